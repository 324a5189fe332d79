// The earlier game's arcade manager: a ladder of computer opponents, one
// versus match each, played within one battle scene. The next opponent is
// loaded into character slot 2 while the win quote plays, then moved into
// the match behind a fade.
#pragma once

#include <cstdint>
#include <deque>

#include "earlier/battle/BattleManager.h"

namespace dorna {

class CBattleManagerArcade : public CBattleManager {
public:
    ~CBattleManagerArcade() override;

    void Load(const BattleSetup& setup) override;
    int32_t UpdateResult() override;
    void CheckRoundEnd() override;
    void SetState(int32_t state) override;

    // The next opponent into the setup and loader job 4 (nothing once the
    // ladder is empty).
    void PrepareNextOpponent();
    // The prepared opponent joins a new match.
    void StartNextStage();

    std::deque<int32_t> opponents;  // front: the next one
    int32_t stageCounter = 0;       // 1 for the first opponent
    uint8_t nextStagePending = 0;

private:
    // The opponent's stage and music when the score data has unlocked the
    // opponents' own stages; true then.
    bool SetUnlockedStage();
};

}  // namespace dorna
