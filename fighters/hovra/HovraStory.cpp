// Hovra's story side: the card-phase declaration 770 and the entrances
// 795, 797 and 798, the card-driven control of story phases and Hovra's own
// story-script commands.
#include "battle/StoryScriptCommands.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kTimer = 2, kStep = 3 };

}  // namespace

// ---- Story actions ----

bool Hovra::StartOwnStoryAction() {
    switch (actionId) {
        case 795:
            floatWork1 = 200.0f;
            actionWork3 = 0;
            PlayCharacterSe(19);
            return true;
        case 797:
        case 798:
            speedY = 3.0f;
            gravity = 0.1f;
            actionWork3 = 0;
            PlayCharacterSe(19);
            Motes(8, 12, 16.0f);
            return true;
        default: return false;
    }
}

bool Hovra::UpdateOwnStoryAction() {
    switch (actionId) {
        case 770: StoryDeclarationStep(4); return true;
        case 795: UpdateDropIn(); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Hovra::Mote() {
    const float a = static_cast<float>(RandomInt(360));
    const float s = 6.0f + 0.1f * static_cast<float>(RandomInt(50));
    SpawnObjectWith(999, x, y + 100.0f, facing, 1, {a, s, 1.0f}, 3);
}

void Hovra::Motes(int32_t count, int32_t speedRange, float baseSpeed) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = static_cast<float>(RandomInt(40)) + 45.0f * static_cast<float>(i) - 20.0f;
        const float s = static_cast<float>(RandomInt(speedRange)) + baseSpeed;
        SpawnObjectWith(999, x, y + 100.0f, facing, 1, {a, s, 0.0f}, 3);
    }
}

void Hovra::UpdateDropIn() {
    if (sequenceIndex == 0) {
        if (actionTicks % 4 == 0) Mote();
        speedY = -4.0f;
        x = SinDegInt(3 * actionTicks) * floatWork1 + flightAngle;
        floatWork1 *= 0.9f;
        if (GetGroundHeight() >= y) {
            y = GetGroundHeight();
            NextSequence();
            speedY = 0.0f;
            x = flightAngle;
            Motes(8, 13, 12.0f);
        }
    }
    if (sequenceIndex == 1 && actionTicks >= 120) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2 && actionWork3 == 1) {
        NextSequence();
        return;
    }
    AdvanceInto(kActionStoryCardPhase);
}

void Hovra::UpdateEntrance() {
    const bool tumble = actionId == 798;
    if (sequenceIndex == 0) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 1) {
        speedY -= gravity;
        if (HasLanded()) {
            if (tumble) PlaySystemSe(30);
            SelectSequence(2);
            SettleOnGround();
            Fan(811, 40.0f, 10, 36.0f, 30.0f, 8, 1.0f);
            return;
        }
        if (actionTicks % (tumble ? 4 : 5) == 0) Mote();
    }
    if (sequenceIndex == 3 && actionWork3 == 1) {
        NextSequence();
        return;
    }
    AdvanceInto(tumble ? kActionStoryCardPhase : kActionStand);
}

// ---- Card-driven control ----

void Hovra::EdgeJump(int32_t a, int32_t b, int32_t nearRise, int32_t midRise) {
    float sx;
    bool nearEdge = true;
    if (x < 320.0f || x > 960.0f) {
        const float out = static_cast<float>(a) + static_cast<float>(RandomInt(5));
        const bool right = (x < 320.0f) == (facing == 1);
        sx = right ? out : -out;
    } else {
        nearEdge = false;
        sx = static_cast<float>(b) - static_cast<float>(RandomInt(static_cast<uint32_t>(2 * b)));
    }
    const int32_t rise = nearEdge ? nearRise : midRise;
    scriptJumpSpeedX = sx;
    scriptJumpSpeedY = static_cast<float>(rise) + static_cast<float>(RandomInt(4));
    scriptJumpGravity = 0.5f;
    SetAction(701);
}

void Hovra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (actionId >= 50 && actionId <= 149) SetAlpha(255);
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    if (card > 19) return;
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    const bool alive = target && target->health > 0;
    if (step == 0) {
        if (idle) {
            SetAction(770);
            step = 1;
        }
        return;
    }
    const auto rearm = [this] {
        contactState = 0;
        ArmHits(1);
    };
    switch (card / 4) {
        case 0:
            if (!alive || !idle) return;
            TurnToOpponent();
            if (step == 1) {
                SetAction(710);
                step = 2;
            } else if (step == 2) {
                EdgeJump(5, 5, 8, 8);
                step = 3;
            } else if (step == 3) {
                SetAction(711);
                step = 4;
            } else if (step == 4) {
                EdgeJump(5, 5, 12, 10);
                step = 1;
            }
            return;
        case 1:
            if (!alive || !idle) return;
            TurnToOpponent();
            if (step == 1) {
                SetAction(720);
                step = 2;
            } else if (step == 2) {
                EdgeJump(10, 10, 10, 12);
                step = 1;
            }
            return;
        case 2: {
            const bool seated = actionId == 730 && sequenceIndex == 1;
            if (step == 1) {
                if (!idle) return;
                TurnToOpponent();
                SetAction(730);
                step = 2;
                return;
            }
            if (step == 2) {
                if (!alive || !seated || timer > 0) return;
                TurnToOpponent();
                if (RandomInt(100) < 50) {
                    SelectSequence(2);
                    step = 3;
                    timer = static_cast<int16_t>(60 + RandomInt(60));
                } else {
                    SelectSequence(3);
                    rearm();
                    step = 4;
                }
                return;
            }
            if (step == 3) {
                if (timer > 0 || sequenceIndex != 2) return;
                TurnToOpponent();
                SelectSequence(1);
                speedX = 0.0f;
                step = 5;
                if (RandomInt(100) <= 20) {
                    SelectSequence(3);
                    rearm();
                    step = 4;
                }
                return;
            }
            if (step == 4) {
                if (!seated) return;
                step = 5;
                if (RandomInt(100) < 20) {
                    SelectSequence(2);
                    step = 3;
                    timer = static_cast<int16_t>(60 + RandomInt(60));
                    return;
                }
            }
            if (step == 5) {
                TurnToOpponent();
                const bool high = target && target->y >= 200.0f && x - target->x <= 350.0f &&
                                  RandomInt(100) <= 80;
                SelectSequence(high ? 9 : 7);
                step = 2;
                ClearVelocity();
            }
            return;
        }
        case 3:
            if (step == 1 && idle) SetAction(740);
            return;
        default:
            if (step == 1) {
                if (!idle) return;
                SetAction(750);
                step = 2;
            } else if (step == 2) {
                if (!alive || !idle) return;
                TurnToOpponent();
                EdgeJump(3, 6, 10, 12);
                step = 1;
            }
            return;
    }
}

// ---- Script commands ----

// The story commands whose meaning Hovra shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 107, 110, 111};

bool Hovra::RunCharacterScriptCommand(int32_t command) {
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9:
            speedX = 6.0f;
            EnterFromLeft(*this);
            return false;
        case 50:
            x = 480.0f;
            y = 180.0f;
            facing = 1;
            SetAction(797);
            return false;
        case 51: return !(actionId == 797 && sequenceIndex == 3);
        case 101:
            x = 800.0f;
            y = 180.0f;
            SetAction(798);
            return false;
        case 102: return !(actionId == 798 && sequenceIndex == 3);
        case 103: StartStoryParticles(*this, 9); return false;
        case 105:
            if (target) {
                y = 960.0f;
                flightAngle = target->x + static_cast<float>(target->facing) * 250.0f;
                facing = static_cast<int8_t>(-target->facing);
            }
            SetAction(795);
            return false;
        case 106: return !(actionId == 795 && sequenceIndex == 1);
        case 113: SetDisplayedWeather(9); return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
