// Zimora's objects of her story and boss actions and of her card-driven
// control: the story gap (899), the rings of orbiting bullets (900), the
// boss ground gap with its fountain (910), the control's blade gap (920)
// and portal (930), and the rotating beams that shed bullets (940). 910,
// 920 and 930 run the sequences of 826, 856 and 857 with their own
// differences there.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "engine/MathUtil.h"

namespace dorna {

// ---- Start values -----------------------------------------------------------------

bool ZimoraObject::StartStoryObject() {
    const int16_t id = actionId;
    if (id != 899 && id != 900 && id != 910 && id != 920 && id != 930 && id != 940) return false;
    const int32_t s = TruncToInt32(Parameter(2));
    if (s > 0) SelectSequence(s);
    const int16_t q = sequenceIndex;
    switch (id) {
        case 899:
            if (q == 0) {
                scaleX = 0.0f;
                workValues[0] = 0.1f;
                // She is seen only inside the opening gap.
                if (Zimora* o = Owner()) PlaceMask(*o, 993, x, y, 2.0f, 2.0f, o->facing);
            } else if (q == 4) {
                rotationX = 85.0f;
                rotationZ = static_cast<float>(RandomInt(360));
                workValues[0] = static_cast<float>(RandomInt(20)) - 10.0f;
            } else if (q == 5) {
                PlaceOwnMask(992, x, y, 2.0f, 2.0f);
            }
            return true;
        case 900:
            if (q == 0 || q == 1) {
                remainingHits = 1;
                workValues[2] = q == 0 ? 10.0f : 12.0f;
                workValues[0] = x;
                workValues[1] = y;
            }
            return true;
        case 910:
            if (q == 12 || q == 13) {
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                if (q == 12) remainingHits = 1;
                SetScale(static_cast<float>(RandomInt(6)) * 0.1f + 0.75f);
                if (q == 12) {
                    for (int i = 0; i < 3; ++i) {
                        const float a = -10.0f - static_cast<float>(RandomInt(80));
                        const float speed = static_cast<float>(RandomInt(8) + 5);
                        Spawn(910, {a, speed, 13.0f});
                    }
                }
                return true;
            }
            StartGroundGap();
            return true;
        case 920: StartBladeGap(); return true;
        case 930: StartPortal(); return true;
        default:  // 940
            rotationZ = Parameter(0);
            if (q == 1) {
                workValues[0] = workValues[1] = 1.0f;
                scaleX = 0.0f;
                scaleY = 0.1f;
            } else if (q == 3) {
                remainingHits = 1;
                SetVelocityFromAngle(Parameter(0), Parameter(1));
            }
            return true;
    }
}

bool ZimoraObject::UpdateStoryObject() {
    switch (actionId) {
        case 899: UpdateStoryGap899(); return true;
        case 900: UpdateRing900(); return true;
        case 910: UpdateGroundGap(); return true;
        case 920: UpdateBladeGap856(); return true;
        case 930: UpdatePortal(); return true;
        case 940: UpdateBeam940(); return true;
        default: return false;
    }
}

// ---- 899: the gap of her entrances and of 794 -----------------------------------------

void ZimoraObject::UpdateStoryGap899() {
    Zimora* o = Owner();
    switch (sequenceIndex) {
        case 0:
            // It opens in width only, then fades and lets her be seen whole.
            scaleX += workValues[0];
            workValues[0] *= 0.9f;
            if (actionTicks >= 60) {
                if (o) o->ReleaseMaskSprite();
                if (Fade(5)) return;
            }
            break;
        case 1:
            if (o) x = o->x;
            break;
        case 2:
            if (o) x = o->x;
            if (!OwnerIn(794) || o->sequenceIndex == 1) {
                NextSequence();
                return;
            }
            break;
        case 4:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            SetScale(scaleX + Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            if (Fade(5)) return;
            break;
        case 5:
            speedY = std::max(speedY - 0.3f, -5.0f);
            if (y <= -230.0f) {
                End();
                return;
            }
            y += speedY;
            break;
        default: break;
    }
    if (StepOrEnd()) return;
    if (JustEntered(4)) End();
}

// ---- 900: the rings of 710 ---------------------------------------------------------------

void ZimoraObject::UpdateRing900() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        // On the ring about its centre; the ring turns by its facing, the
        // offset itself is a screen offset.
        x = workValues[0] + CosDeg(-Parameter(0)) * Parameter(1);
        y = workValues[1] + SinDeg(-Parameter(0)) * Parameter(1);
        if (workCounters[0] == 0) {
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            SetParameter(0, Parameter(0) + 2.0f * static_cast<float>(facing));
            SetParameter(1, Parameter(1) + workValues[2]);
            if (s == 1) {
                // The second ring widens in surges with rests of 40.
                workValues[2] = std::max(workValues[2] - 0.2f, 0.0f);
                if (workValues[2] == 0.0f && ++workCounters[3] >= 40) {
                    workCounters[3] = 0;
                    workValues[2] = 10.0f;
                }
            }
            RearmEvery(workCounters[1], 15, true);
            const Zimora* o = Owner();
            if ((o && o->health <= 0) || Parameter(1) >= 1280.0f) {
                workCounters[0] = 1;
                SetScale(4.0f);
                remainingHits = 0;
            }
        } else {
            remainingHits = 0;
            SetScale(scaleX * 0.9f);
            if (Fade(10)) return;
        }
    }
    if (StepOrEnd()) return;
    if (JustEntered(4)) End();
}

// ---- 910: the fountain of the boss gap -------------------------------------------------

// While 721 holds its dash, the gap throws bullets at a rate and strength
// by battle level (none at level 0); per bullet the angle, then the speed.
void ZimoraObject::ThrowFountain() {
    struct Rate {
        int32_t every;
        uint32_t range;
        float base;
    };
    static constexpr Rate kRates[4] = {{0, 1, 0.0f}, {6, 50, 5.0f}, {4, 80, 8.0f}, {2, 100, 10.0f}};
    const Rate& rate = kRates[Zimora::BattleLevel()];
    if (rate.every == 0 || actionTicks % rate.every != 0) return;
    const Zimora* o = Owner();
    const float a = -50.0f - static_cast<float>(RandomInt(50));
    const float speed = static_cast<float>(RandomInt(rate.range)) * 0.1f + rate.base;
    const float values[3] = {a, speed, 12.0f};
    SpawnObject(910, x + 150.0f * static_cast<float>(facing), o ? o->y : y, facing, 1, values, 3);
}

// Sequence 12 is a fountain bullet that bursts on contact, on her defeat
// or when it comes down to the floor; 13 its debris.
void ZimoraObject::UpdateFountain() {
    auto offField = [this] {
        if (x >= -50.0f && x <= 1330.0f) return false;
        End();
        return true;
    };
    if (sequenceIndex == 12) {
        if (workCounters[0] == 0) {
            const Zimora* o = Owner();
            if (contactState != 0 || (o && o->health <= 0) || (speedY < 0.0f && y <= 0.0f)) {
                SetScale(3.0f);
                workCounters[0] = 1;
            }
            speedY -= 0.15f;
            Move();
        } else {
            SetScale(scaleX * 0.9f);
            if (Fade(10, true)) return;
        }
        if (offField()) return;
    } else if (sequenceIndex == 13) {
        speedY -= 0.15f;
        Move();
        SetScale(scaleX * 0.9f);
        if (Fade(10, true) || offField()) return;
    }
    if (StepOrEnd()) return;
    if (JustEntered(4) || JustEntered(9)) End();
}

// ---- 940: the rotating beams of cards 16..19 ----------------------------------------------

void ZimoraObject::UpdateBeam940() {
    const Zimora* o = Owner();
    const bool fallen = o && o->health <= 0;
    const int16_t s = sequenceIndex;
    auto fading = [this] {
        remainingHits = 0;
        scaleY *= 0.9f;
        return Fade(5, true);
    };
    if (s == 1) {
        if (workCounters[0] == 0) {
            if (fallen) {
                workCounters[0] = 1;
                return;
            }
            // The line stretches out to 15 and sweeps one full turn onto p0.
            scaleX = (1.0f - workValues[0]) * 15.0f;
            workValues[0] *= 0.95f;
            rotationZ = Parameter(0) + (1.0f - workValues[1]) * 360.0f;
            workValues[1] *= 0.92f;
            if (actionTicks >= 60) {
                if (scaleY < 2.0f) scaleY += 0.05f;
                if (scaleY >= 2.0f) {
                    scaleY = 2.0f;
                    NextSequence();
                    remainingHits = 1;
                    return;
                }
            }
        } else if (fading()) {
            return;
        }
    } else if (s == 2) {
        CountGrazeAndRearm(0);
        CountClashAndRearm(0);
        if (workCounters[0] == 1) {
            if (fading()) return;
        } else {
            if (fallen) {
                workCounters[0] = 1;
                return;
            }
            static constexpr int32_t kEvery[4] = {20, 10, 8, 6};
            const int32_t t = actionTicks;
            if (t >= 30 && t % kEvery[Zimora::BattleLevel()] == 0) {
                // The release point runs outward along the beam.
                const float d = static_cast<float>(t - 20) * 10.0f;
                const float px = x + CosDeg(-rotationZ) * d;
                const float py = y + SinDeg(-rotationZ) * d;
                if (Zimora* owner = Owner()) owner->PlayCharacterSe(2);
                const float half = Parameter(1) / 2.0f;
                const float left[3] = {rotationZ + 90.0f + half, 3.0f, 3.0f};
                const float right[3] = {rotationZ - 90.0f - half, 3.0f, 3.0f};
                const float flash[3] = {0.0f, 0.0f, 4.0f};
                SpawnObject(940, px, py, facing, 1, left, 3);
                SpawnObject(940, px, py, facing, 1, right, 3);
                SpawnObject(940, px, py, facing, 1, flash, 3);
            }
            if (t >= 90) workCounters[0] = 1;
        }
    } else if (s == 3) {
        scaleX += 0.01f;
        if (contactState != 0 || y <= 0.0f || fallen) {
            SetScale(2.0f);
            SelectSequence(4);
            return;
        }
        Move();
        if (x > 1480.0f || x < -200.0f || y > 1100.0f || y < -150.0f) {
            End();
            return;
        }
    } else if (s == 4) {
        SetScale(scaleX * 0.9f);
        if (Fade(10, true)) return;
    } else if (s == 5) {
        SetScale(scaleX + 0.2f);
        if (Fade(10, true)) return;
    }
    StepOrEnd();
}

}  // namespace dorna
