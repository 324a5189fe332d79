// The arcade battle manager: a series of nine computer opponents, one match
// each on the opponent's home stage, without leaving the battle scene.
#pragma once

#include <cstdint>
#include <deque>

#include "battle/BattleManager.h"

class CBattleManagerArcade : public CBattleManager {
public:
    void Load(const MatchSetup& setup) override;
    int32_t UpdateResult() override;
    void CheckRoundEnd() override;
    void SetState(int32_t state) override;

    // Draws the opponent order (the candidates depend on whether the earlier
    // game's data is present).
    void DrawOpponents();
    // Drops the drawn opponents that no fighter class can build yet (after the
    // draws, so they stay the same); with none buildable the order stays and
    // the load reports the missing fighter.
    void SkipMissingOpponents();
    void PrepareNextOpponent();
    void StartNextStage();
    // Puts character 6's matches on one of its stages unless its deck holds
    // card 6.
    void OverrideStage(MatchSetup& setup);

    std::deque<int32_t> opponents;  // front = next
    int32_t stageCounter = 0;
    uint8_t advancing = 0;
    MatchSetup setup;  // the battle setup of the current (or next) match
};
