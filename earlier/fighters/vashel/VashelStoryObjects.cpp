// The dolls of Vashel's story patterns: the homing shots (900), the dolls
// sent out and back (901), the spiralling dolls (902) and their shots (903).
#include <algorithm>
#include <cmath>

#include "earlier/battle/Seams.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool VashelObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            skillSlot = 1;
            remainingHits = 1;
            SelectFromParameter();
            if (sequenceIndex == 0) SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (sequenceIndex == 3) {
                Make(900, x, y, {0.0f, 0.0f, 4.0f});
                Make(900, x, y, {0.0f, 0.0f, 5.0f});
            }
            if (sequenceIndex == 5) rotationZ = static_cast<float>(RandomInt(360));
            return true;
        case 901:
            remainingHits = 1;
            SelectFromParameter();
            if (sequenceIndex == 0) Child(901, {0.0f, 0.0f, 2.0f});
            StartThread(2);
            if (sequenceIndex == 3 || sequenceIndex == 4) StartFlat(2.0f);
            return true;
        case 902:
            SelectFromParameter();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                rotationZ = Parameter(0);
                SetVelocityFromAngle(Parameter(0), 10.0f);
                workValues[0] = x;
                workValues[1] = y;
            }
            if (sequenceIndex == 5) rotationZ = Parameter(0);
            return true;
        case 903:
            remainingHits = 1;
            rotationZ = Parameter(0);
            SelectFromParameter();
            if (sequenceIndex < 7) {
                Make(903, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 7)});
                scaleY = 0.5f;
                scaleX = 3.0f;
            }
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateStoryPatternObject() {
    switch (actionId) {
        case 900: UpdateHoming(); return true;
        case 901: UpdateSentOut(); return true;
        case 902: UpdateSpiralShooter(); return true;
        case 903: UpdateSpiralShot(); return true;
        default: return false;
    }
}

// 900: launched back and up, then homing on the opponent as hard as the
// difficulty says, bursting on the ground or near the opponent.
void VashelObject::UpdateHoming() {
    Vashel* o = Owner();
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s > 6) {
        AdvanceOrEnd();
        return;
    }
    if (s <= 1 && ((o && o->health < 1) || health < -500)) {
        SelectSequence(2);
        return;
    }
    if (s == 0) {
        if (actionTicks < 60) {
            speedX *= 0.9f;
            speedY *= 0.9f;
            Move();
            AdvanceOrEnd();
            return;
        }
        NextSequence();
        if (o) o->PlayCharacterSe(34);
        const float aim =
            15.0f - (opponent ? Atan2Deg(opponent->y + 100.0f - y,
                                         (opponent->x - x) * static_cast<float>(facing))
                              : 0.0f);
        SetParameter(0, std::clamp(aim - static_cast<float>(RandomInt(30)), -60.0f, 60.0f));
        SetParameter(1, 0.0f);
        return;
    }
    if (s == 1) {
        if (actionTicks % 3 == 0) Make(900, x, y, {0.0f, 0.0f, 6.0f}, -1);
        const float dx = opponent ? opponent->x - x : 1.0e9f;
        const float dy = opponent ? opponent->y + 100.0f - y : 0.0f;
        if (GetGroundHeight() >= y + speedY || health < 0 || dy * dy + dx * dx <= 2500.0f) {
            ShakeCamera(5.0f);
            NextSequence();
            Make(900, x, y, {0.0f, 0.0f, 3.0f});
            if (o) o->PlayCharacterSe(6);
            speedY = 8.0f + static_cast<float>(RandomInt(5));
            speedX *= 0.2f;
            return;
        }
        if (x > 1580.0f || x < -300.0f || y > 1000.0f) {
            End();
            return;
        }
        static constexpr float kTurn[4] = {0.25f, 0.5f, 1.0f, 1.5f};
        static constexpr float kGain[4] = {0.3f, 0.3f, 0.4f, 0.5f};
        static constexpr float kTop[4] = {15.0f, 20.0f, 25.0f, 30.0f};
        if (g_difficulty >= 0 && g_difficulty <= 3) {
            HomeOnOpponent(0.0f, kTurn[g_difficulty], 100.0f);
            SetParameter(1, std::min(Parameter(1) + kGain[g_difficulty], kTop[g_difficulty]));
        }
        SetParameter(0, std::clamp(Parameter(0), -90.0f, 90.0f));
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
        AdvanceOrEnd();
        return;
    }
    switch (s) {
        case 2:
            rotationZ += 15.0f;
            if (FadeBy(5, true)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 3:
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            Grow(-0.01f);
            if (Alpha() <= 10) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            DimGreenBlue(10);
            break;
        case 4:
            Grow(0.02f);
            if (actionTicks >= 1 && Flicker(20)) return;
            break;
        case 5:
            Grow(0.1f);
            if (FlashFade(30, 25)) return;
            break;
        default:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (FadeBy(10)) return;
            break;
    }
    AdvanceOrEnd();
}

// 901: out, a pause, and back to her; its effect pulses while it is out.
void VashelObject::UpdateSentOut() {
    Vashel* o = Owner();
    const auto* p = static_cast<const VashelObject*>(parent);
    const int16_t s = sequenceIndex;
    // Knocked down, it falls from the next update; this one still flies.
    if (s == 0 && (health <= -500 || (o && o->health <= 0))) SelectSequence(1);
    if (s == 0) {
        if (actionTicks == 0) Child(901, {0.0f, 0.0f, Parameter(3) == 0.0f ? 3.0f : 4.0f});
        CountGrazeAndRearm(0);
        if (contactState != 0 && ++workCounters[2] > 2) {
            workCounters[2] = 0;
            remainingHits = 1;
            contactState = 0;
        }
        const int16_t phase = workCounters[0];
        if (phase == 2 && o) {
            const float hx = o->x - x, hy = o->y + 100.0f - y;
            SetParameter(0, -Atan2Deg(hy, hx));
            SetParameter(1, std::min(Parameter(1) + 0.25f, 6.0f));
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            MoveUnmirrored();
            if (hy * hy + hx * hx <= 400.0f) {
                End();
                return;
            }
        } else {
            if (phase == 0) {
                SetParameter(1, Parameter(1) - 0.1f);
                if (Parameter(1) < 1.0f) {
                    SetParameter(1, 1.0f);
                    workCounters[0] = 1;
                }
            } else if (++workCounters[1] > 29) {
                remainingHits = 1;
                contactState = 0;
                workCounters[0] = 2;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
        }
    } else if (s == 1) {
        FallAway(10);
        if (!alive) return;
    } else if (s == 2) {
        if (StretchToTarget(1)) return;
    } else if (s == 3 || s == 4) {
        if (p && p->sequenceIndex == 0) {
            x = p->x;
            y = p->y;
            scaleX += 0.1f;
            if (scaleX > 2.5f) scaleX = 2.0f;
            scaleY = scaleX;
            SetAlpha(Alpha() > 225 ? 255 : static_cast<uint8_t>(Alpha() + 30));
        } else if (p) {
            if (FadeBy(10)) return;
            scaleX += 0.1f;
        } else {
            if (FadeBy(15)) return;
            Grow(0.1f);
        }
        rotationZ += 25.0f;
    }
    AdvanceOrEnd();
}

// 902: spirals out around its start point, trailing sparks and firing.
void VashelObject::UpdateSpiralShooter() {
    const Vashel* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 3 && o && o->health <= 0) {
        SelectSequence(4);
        return;
    }
    if (s > 5) {
        AdvanceOrEnd();
        return;
    }
    const float f = static_cast<float>(facing);
    auto spiral = [this, f] {
        const float dx = x - workValues[0], dy = y - workValues[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.0f) {
            speedX = (dx - 3.0f * f * dy) / d;
            speedY = (dy + 3.0f * f * dx) / d;
        }
        rotationZ = 90.0f - Atan2Deg(speedY, f * speedX);
        SetParameter(0, rotationZ);
    };
    switch (s) {
        case 0:
        case 1:
            SetParameter(1, Parameter(1) * 0.9f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            rotationZ += 25.0f;
            MoveUnmirrored();
            break;
        case 2:
            if (actionTicks == 400) {
                NextSequence();
                return;
            }
            spiral();
            if (actionTicks % 2 == 0) {
                workValues[2] = Parameter(0) + static_cast<float>(RandomInt(90)) - 45.0f;
                Make(902, x + CosDeg(-workValues[2]) * 100.0f * f,
                     y + SinDeg(-workValues[2]) * 100.0f, {workValues[2], 0.0f, 5.0f});
            }
            if (g_difficulty >= 0 && g_difficulty <= 3 && actionTicks % 6 == 0) {
                workValues[2] = Parameter(0) + static_cast<float>(RandomInt(20)) - 10.0f;
                const float speed = 7.0f + 0.1f * static_cast<float>(RandomInt(60));
                Make(903, x + CosDeg(-workValues[2]) * 50.0f * f,
                     y + SinDeg(-workValues[2]) * 50.0f,
                     {workValues[2], speed, static_cast<float>(workCounters[2] % 7)});
                ++workCounters[2];
                if (o) Owner()->PlayCharacterSe(0);
            }
            if (contactState != 0 && ++workCounters[0] >= 5) {
                workCounters[0] = 0;
                remainingHits = 1;
                contactState = 0;
            }
            MoveUnmirrored();
            break;
        case 3:
            spiral();
            if (FadeBy(5)) return;
            break;
        case 4:
            FallAway(10);
            if (!alive) return;
            break;
        default:
            if (Thin(0.01f, 0.8f, 0.05f)) return;
            SetVelocityFromAngle(Parameter(0), 15.0f);
            Move();
            break;
    }
    AdvanceOrEnd();
}

// 903: the spiralling dolls' shots (0..6) and their trails (7..13).
void VashelObject::UpdateSpiralShot() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex >= 7) {
        scaleX *= 0.9f;
        scaleY *= 0.9f;
        if (FadeBy(10, true)) return;
        AdvanceOrEnd();
        return;
    }
    if (frameIndex == 0) {
        if (contactState == 0 && actionTicks < 60) {
            if (OffStage()) {
                End();
                return;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
        } else {
            NextFrame();
            return;
        }
    } else if (frameIndex == 1) {
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (FadeBy(20, true)) return;
    }
    AdvanceOrEnd();
}

}  // namespace dorna
