// The scenario side's installs: the win quote that the versus battle plays
// after a match.
#pragma once

#include "battle/BattleManager.h"
#include "common/scenario/WinQuotePlayer.h"
#include "scenario/ScenarioData.h"

// The winner's quote, paged with the menu input it is made with; the battle
// clears it when the match unloads.
class WinQuoteScenario : public WinQuotePlayer<IWinQuoteScenario, CScenarioData> {
public:
    explicit WinQuoteScenario(CInputManager* input) { data.Init(input); }

    void Clear() override { data.Clear(); }
};

// Fills BattleShellSeam::createWinQuoteScenario (the quote reads the shell's
// menu input through ScenarioShellSeam).
void InstallScenarioSeams();
