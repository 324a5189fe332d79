// Feldra under the card-driven (story) control, and her own story-script
// commands.
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

// By the front card: hops and barrages (0..3), fans and shifts (4..7), the
// leap to the final phase and its barrage (8..11); 248..255 hand her to the
// computer.
void Feldra::UpdateCardDrivenControl() {
    if (!StepCardDrivenControl()) return;
    const uint16_t card = hand.front().id;
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    int16_t& step = ControlStep();
    const bool idle = actionId == kActionStoryStand || actionId == kActionStand;
    if (card <= 7 && step == 0) {
        // The phase opens with its declaration, which sets step 1.
        if (idle) SetAction(770);
        return;
    }
    if (card <= 3) {
        if (step == 1 && idle) {
            TurnToOpponent();
            scriptedJumpSpeedX = 5.0f - RandomFloat(10);
            scriptedJumpSpeedY = 10.0f + RandomFloat(4);
            scriptedJumpGravity = 0.3f;
            SetAction(701);
            step = 2;
        } else if (step == 2 && idle) {
            TurnToOpponent();
            SetAction(710);
            step = 1;
        }
    } else if (card <= 7) {
        if (step == 1 && idle) {
            TurnToOpponent();
            SetAction(720);
            step = 2;
        } else if (step == 2 && idle) {
            TurnToOpponent();
            SetAction(RandomInt(100) < 50 ? 725 : 726);
            step = 1;
        }
    } else if (card <= 11) {
        if (step == 0 && idle) {
            SetAction(730);
        }
        BarrageStep();
    }
}

// In 731's hover: a volley of twelve circling shots every 30 updates, as
// many as the battle level allows, then 180 updates' rest.
void Feldra::BarrageStep() {
    if (actionId != 731 || sequenceIndex != 2) return;
    --barrageTimer;
    if (barrageTimer > 0 || barrageTimer % 30 != 0) return;
    static constexpr int32_t kLimit[4] = {1, 3, 4, 6};
    if (volleyCount < kLimit[BattleLevel()]) {
        const float cx = 240.0f + RandomFloat(800);
        const float cy = 100.0f + RandomFloat(400);
        const float radius = 650.0f + RandomFloat(100);
        for (int k = 0; k < 12; ++k)
            Spawn(920, cx, cy, {30.0f * static_cast<float>(k), radius, 0.0f});
        ++volleyCount;
        PlayCharacterSe(13);
    } else {
        volleyCount = 0;
        barrageTimer = 180;
    }
}

// Commands that wait answer 1 while their condition does not hold yet; an
// unknown command answers 1 as well.
uint8_t Feldra::RunCharacterScriptCommand(int32_t command) {
    const int32_t shared = RunSetStoryCommand(command);
    if (shared >= 0) return static_cast<uint8_t>(shared);
    switch (command) {
        case 9: StoryEnterFromLeft(795); return 0;
        case 50:
        case 101:
            // From high above the stage, falling slowly.
            x = command == 50 ? 480.0f : 800.0f;
            y = 960.0f;
            gravity = 0.1f;
            SetAction(command == 50 ? 797 : 798);
            return 0;
        case 120:
            SetAction(796);
            x = 100.0f;
            y = 0.0f;
            facing = 1;
            speedX = 7.0f;
            speedY = 15.0f;
            gravity = 0.3f;
            return 0;
        default: return 1;
    }
}

}  // namespace dorna
