// The story battle manager: a chain of stages in one battle scene, each a
// fight against one opponent framed by its scenario; a stock of lives
// instead of rounds, rounds that follow the opponent's card phases, scripted
// outcomes chosen by per-stage values, stage scores and continues. Without a
// story runner it plays one story battle (game mode 7).
#pragma once

#include <cstdint>

#include "battle/BattleManager.h"
#include "common/LoaderWait.h"

class CInfoManagerStory;

class CBattleManagerStory : public CBattleManagerBase {
public:
    ~CBattleManagerStory() override;

    BATTLE_MANAGER_STATE_STEPS;
    void Unload() override;

    void StartNextStage();
    void Continue();
    int32_t UpdateDialogue();

    // The most scenario steps the "Continue" scene gets within Continue.
    static constexpr int32_t kContinueSceneSteps = 6000;

    // The damage score of a damage tally: -3 above 5000, -2 above 2500, -1
    // above 0, else the score as it is.
    static int32_t DamageScore(int32_t tally, int32_t current);
    // The slow-motion span of the round-over state for a stage value.
    static uint32_t RoundOverSlowFrames(int32_t stageValue);
    // The round-over announcement after the opponent's knock-out, -1 none.
    static int32_t RoundOverEffect(int32_t stageValue);

    CInfoManagerStory* hud = nullptr;
    int8_t stageValue = 0;
    uint8_t playerDowned = 0;
    int32_t damageScore = 0;
    int32_t timeoutPenalty = 0;
    int32_t phasePenalty = 0;
    int32_t continues = 3;
    uint8_t continued = 0;
    MatchSetup setup;
    // A fighter slot left empty (an id without a class): Update returns this
    // result instead of stepping (2 at load, 1 at a stage change).
    int32_t failedResult = 0;
    // How long the results wait for the next opponent's load before leaving
    // the battle.
    int32_t loaderWaitMs = kLoaderWaitMs;

private:
    int32_t RunState();
    void AddScores();
};
