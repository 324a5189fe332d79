// Feldra's card-driven control of story battles, her story-script commands
// and the entrances those commands start (795, 797, 798).
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kVolleyRing = 920;

}  // namespace

// The card-driven control: by the front card, hops and aimed barrages
// (0..3), vanishes and spirals (4..7), the leap to the final stand and its
// volleys (8..11); 248..255 hand her to the computer.
void Feldra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    int16_t& phase = fighterCounters[3];
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentUp = target && target->health > 0;
    if (card >= 0 && card <= 3) {
        if (phase == 0 && idle) {
            SetAction(770);
            phase = 1;
        } else if (phase == 1 && opponentUp && idle) {
            TurnToOpponent();
            SetStoryJump();
            SetAction(701);
            phase = 2;
        } else if (phase == 2 && StoryHopLanded(phase, idle, opponentUp)) {
            SetAction(710);
        }
    } else if (card >= 4 && card <= 7) {
        if (phase == 0 && idle) {
            SetAction(770);
            phase = 1;
        } else if (phase == 1 && idle) {
            SetAction(720);
            phase = 2;
        } else if (phase == 2 && opponentUp && idle) {
            TurnToOpponent();
            SetAction(VanishDirection());
            phase = 1;
        }
    } else if (card >= 8 && card <= 11) {
        if (phase == 0 && idle) {
            SetAction(730);
            phase = 1;
        }
        VolleyStep();
    }
}

// Near either edge the jump carries her toward the centre; in the middle it
// goes either way. The draws come in the order written.
void Feldra::SetStoryJump() {
    if (x < 320.0f || x > 960.0f) {
        const bool towardRight = x < 320.0f;
        const float speed = 5.0f + RandomFloat(5);
        scriptJumpSpeedX = (facing == 1) == towardRight ? speed : -speed;
        scriptJumpSpeedY = 12.0f + RandomFloat(4);
    } else {
        scriptJumpSpeedX = 5.0f - RandomFloat(10);
        scriptJumpSpeedY = 10.0f + RandomFloat(4);
    }
    scriptJumpGravity = 0.3f;
}

// 725 reappears to the right, 726 to the left.
int16_t Feldra::VanishDirection() {
    if (x < 320.0f) return facing == 1 ? 725 : 726;
    if (x > 960.0f) return facing == 1 ? 726 : 725;
    return RandomInt(100) > 50 ? 726 : 725;
}

// Bursts of volley rings 30 updates apart, their count by the match level,
// then a pause of 180 updates.
void Feldra::VolleyStep() {
    if (actionId != 731 || sequenceIndex != 2) return;
    if (--volleyTimer > 0) return;
    static constexpr int32_t kBurst[4] = {1, 3, 4, 6};
    if (volleyTimer % 30 != 0) return;
    if (volleyCount < kBurst[MatchLevel()]) {
        const float cx = 240.0f + static_cast<float>(RandomInt(800));
        const float cy = 100.0f + static_cast<float>(RandomInt(400));
        const float radius = 650.0f + static_cast<float>(RandomInt(100));
        for (int i = 0; i < 12; ++i) {
            const int32_t p[3] = {FloatParameter(30.0f * static_cast<float>(i)),
                                  FloatParameter(radius), FloatParameter(0.0f)};
            SpawnObject(kVolleyRing, cx, cy, facing, 1, p, 3);
        }
        ++volleyCount;
        PlayCharacterSe(13);
    } else {
        volleyCount = 0;
        volleyTimer = 180;
    }
}

bool Feldra::UpdateStoryEntrance() {
    switch (actionId) {
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798:
            if (actionId == 798) {
                if (sequenceIndex == 2) {
                    speedX -= 0.75f;
                    if (speedX < 0.0f) {
                        speedX = 0.0f;
                        x = 800.0f;
                    }
                }
                if (x < 800.0f) x = 800.0f;
            }
            if (sequenceIndex <= 1) {
                speedY -= gravity;
                if (HasLanded()) {
                    SelectSequence(2);
                    PlaySystemSe(30);
                    y = GetGroundHeight();
                    speedY = 0.0f;
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(actionId == 797 ? 0 : 700);
            return true;
        default: return false;
    }
}

// The story commands whose meaning Feldra shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {1,  2,  4,   5,   6,   7,   8,   9,
                                            11, 51, 102, 105, 106, 110, 111, 121};

bool Feldra::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 50: DropFromAbove(*this, 480.0f, 797); return false;
        case 101: DropFromAbove(*this, 800.0f, 798); return false;
        case 103: StartStoryParticles(*this, 7); return false;
        case 113: SetDisplayedWeather(7); return false;
        case 120: JumpBackInFromLeft(*this); return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
