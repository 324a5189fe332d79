// The scenario side's installs: the win quote that the versus battle plays
// after a match.
#pragma once

#include <string>

#include "battle/BattleManager.h"
#include "scenario/ScenarioData.h"

// The winner's quote: a scenario over the winner's "win.txt" with the two
// fighters as the characters "win" and "lose".
class WinQuoteScenario : public IWinQuoteScenario {
public:
    explicit WinQuoteScenario(CInputManager* input) { data.Init(input); }

    void Load(const char* path) override;
    void AddCharacter(const char* key, const char* name, int32_t side, float x, float y, int32_t a,
                      int32_t b, int32_t c) override;
    bool JumpToLabel(const char* label) override;
    int32_t Update() override;
    void Draw() override { data.Draw(); }
    void Clear() override { data.Clear(); }

    CScenarioData data;

private:
    std::string path_;  // the script asked for, named by the log
    bool loaded_ = false;
    bool found_ = false;
    bool checked_ = false;
};

// Fills BattleShellSeam::createWinQuoteScenario (the quote reads the shell's
// menu input through ScenarioShellSeam).
void InstallScenarioSeams();
