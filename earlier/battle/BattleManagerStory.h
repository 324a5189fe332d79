// The earlier game's story manager: a chain of stages in one battle scene,
// each a fight against one card-driven opponent framed by its scenario;
// lives instead of rounds, rounds that follow the opponent's card phases,
// the stage's scores and continues. Without a story runner it plays the one
// story battle of game mode 7.
#pragma once

#include <cstdint>

#include "earlier/battle/BattleManagerBase.h"

namespace dorna {

class CBattleManagerStory : public CBattleManagerBase {
public:
    ~CBattleManagerStory() override;

    BATTLE_MANAGER_STATE_STEPS;

    // The prepared opponent (character slot 2) becomes the next stage's.
    void StartNextStage();
    // The continue menu's answer: the stage starts again at its round call.
    void Continue();

    // The most runs of one scene state within a single update of a replay,
    // and the most steps of the "Continue" scene within Continue: a scene
    // that never ends would hold the game loop.
    static constexpr int32_t kSceneRunLimit = 60 * 60 * 10;

    int8_t roundEndKind = 0;  // from the story runner
    uint8_t playerFell = 0;   // the player was knocked out this opponent round
    int32_t scoreA = 0;       // damage taken
    int32_t scoreB = 0;       // card phases run out of time
    int32_t scoreC = 0;       // card phases not won cleanly
    int32_t continues = 3;
    uint8_t continued = 0;  // the player has continued this story
    BattleSetup setup;
};

}  // namespace dorna
