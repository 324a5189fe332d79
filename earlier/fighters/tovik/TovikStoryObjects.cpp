// The objects of Tovik's story actions: the bombs 900 of his story shots
// (with their flashes, rings, sparks, the field they leave and the drifting
// mines of the harder levels) and the ring of satellites 901 that his story
// action 720 sets out and fires.
#include <algorithm>

#include "common/fighters/tovik/TovikSatellite.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

bool TovikObject::StartStoryObject() {
    const int32_t look = TruncToInt32(P(2));
    if (actionId == 900) {
        if (look > 0) SelectSequence(look);
        const int16_t s = sequenceIndex;
        if (s <= 3) {
            rotationZ = RandomFloat(360);
            remainingHits = 1;
            if (opponent) {
                workValues[0] = opponent->x;
                workValues[1] = opponent->y + 100.0f;
            }
            CreateTrail(static_cast<int16_t>(991 + s), 30.0f, 10, 1, 2);
            Spawn(900, {0.0f, 0.0f, static_cast<float>(s + 4), 0.0f});
            workValues[2] = RandomFloat(10) - 5.0f;
        } else if (s == 12) {
            workCounters[1] = g_difficulty == 3 ? 240 : g_difficulty == 2 ? 180 : 120;
        } else if (s == 13) {
            remainingHits = 0;
            SetScale(0.1f);
        } else if (In(s, 14, 17)) {
            rotationZ = RandomFloat(360);
            SetScale(0.75f + 0.01f * RandomFloat(50));
        } else if (s == 18) {
            remainingHits = 1;
        }
        return true;
    }
    if (actionId == 901) {
        if (look > 0) SelectSequence(look);
        const int16_t s = sequenceIndex;
        if (s == 8) {
            remainingHits = 1;
            rotationZ = P(0);
        } else if (In(s, 11, 14)) {
            rotationZ = RandomFloat(360);
            remainingHits = 1;
        } else if (In(s, 15, 18)) {
            rotationZ = P(0);
        } else if (s == 19) {
            scaleX = 2.0f;
            remainingHits = 0;
            rotationZ = P(0);
            scaleY = 0.1f;
        }
        return true;
    }
    return false;
}

bool TovikObject::UpdateStoryObject() {
    if (actionId == 900) {
        UpdateStoryBomb900();
        return true;
    }
    if (actionId == 901) {
        UpdateStorySatellite901();
        return true;
    }
    return false;
}

void TovikObject::UpdateStoryBomb900() {
    const Tovik* o = Owner();
    const bool ownerDown = !o || o->health < 1;
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        if (ownerDown) {
            End();
            return;
        }
        if (actionTicks % 5 == 0) {
            const float a = P(0) + 150.0f + RandomFloat(60);
            const float speed = RandomFloat(9) + 6.0f;
            Spawn(900, {a, speed, static_cast<float>(s + 14)}, true);
        }
        if (actionTicks % 20 == 0) Spawn(900, {0.0f, 0.0f, static_cast<float>(s + 8)}, true);
        rotationZ += workValues[2];
        CountGrazeAndRearm(0);
        const float dy = y - workValues[1], dx = x - workValues[0];
        if (dy * dy + dx * dx <= 10000.0f || contactState != 0) {
            if (Tovik* t = Owner()) t->PlayCharacterSe(3);
            Spawn(900, {0.0f, 0.0f, 12.0f});
            Spawn(900, {0.0f, 0.0f, 13.0f});
            // Mines by the difficulty: none at 0, then 6, 10 and 16 evenly
            // spread.
            const int count = g_difficulty == 1   ? 6
                              : g_difficulty == 2 ? 10
                              : g_difficulty == 3 ? 16
                                                  : 0;
            for (int i = 0; i < count; ++i)
                Spawn(900,
                      {360.0f / static_cast<float>(count) * static_cast<float>(i), 6.0f, 18.0f});
            End();
            return;
        }
        SetParameter(1, std::max(P(1) - 0.5f, 6.0f));
        SetVelocityFromAngle(P(0), P(1));
        if (OutOfBoundsBelow(1060.0f)) return;
        Move();
    } else if (s <= 7) {
        SetScale(0.9f * scaleX);
        if (Fade(15, 16)) return;
    } else if (s <= 11) {
        if (!parent) {
            End();
            return;
        }
        PlaceAtParent();
        Grow(0.05f);
        if (Fade(10, 11)) return;
    } else if (s == 12) {
        int16_t& stage = workCounters[0];
        if (stage < 2 && ownerDown) {
            stage = 2;
            remainingHits = 0;
            return;
        }
        if (stage == 0) {
            Grow(0.15f);
            if (scaleX > 1.0f) {
                SetScale(1.0f);
                stage = 1;
                remainingHits = 1;
                return;
            }
        } else if (stage == 1) {
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            int16_t& left = workCounters[1];
            --left;
            if (left < 1) remainingHits = 0;
            if (remainingHits < 1) {
                stage = 2;
                return;
            }
        } else {
            SetScale(0.99f * scaleX);
            if (FadeTint(5, 5)) return;
        }
    } else if (s == 13) {
        Grow(0.2f);
        if (Alpha() <= 10) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    } else if (s <= 17) {
        if (Fade(10, 11)) return;
        SetVelocityFromAngle(P(0), P(1));
        Move();
    } else if (s == 18) {
        if (ownerDown || remainingHits < 1) {
            Spawn(900, {0.0f, 0.0f, 4.0f}, true);
            End();
            return;
        }
        if (actionTicks % 20 == 0) Spawn(900, {0.0f, 0.0f, 10.0f}, true);
        rotationZ += 2.0f;
        SetVelocityFromAngle(P(0), P(1));
        if (OutOfBoundsBelow(1060.0f)) return;
        Move();
    }
    Animate();
}

// The ring may fire while Tovik stands in 720's sequence 7 with its firing
// flag set and his health left.
bool TovikObject::RingBeamHeld() const {
    const Tovik* o = Owner();
    return o && o->health > 0 && o->ActionCounter5Value() != 0 && o->actionId == 720 &&
           o->sequenceIndex == 7;
}

void TovikObject::BurstSatellite() {
    Spawn(901, {0.0f, 0.0f, 6.0f});
    Spawn(901, {0.0f, 0.0f, 7.0f});
    End();
}

void TovikObject::UpdateStorySatellite901() {
    Tovik* o = Owner();
    if (!o) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    const float ring = o->ActionValue();
    if (s <= 5) {
        if (o->health < 1) {
            BurstSatellite();
            return;
        }
        if (o->actionId == 720) {
            const int16_t os = o->sequenceIndex;
            const bool firing = o->ActionCounter5Value() == 1;
            if (In(os, 2, 4)) workCounters[0] = 0;
            if (os == 5 && firing && o->ActionCounter4() == s + 1) {
                o->ActionCounter4() = 0;
                o->PlayCharacterSe(0);
                float a = 0.0f;
                if (opponent)
                    a = -Atan2Deg(opponent->y - o->y,
                                  static_cast<float>(facing) * (opponent->x - o->x));
                for (float look : {8.0f, 9.0f, 10.0f}) Spawn(901, {a, 7.0f, look});
            }
            if (os == 6 && firing && actionTicks % 5 == 0) {
                workCounters[0] =
                    static_cast<int16_t>(std::min<int32_t>(workCounters[0] + 1, INT16_MAX));
                o->PlayCharacterSe(0);
                const float needle = static_cast<float>(workCounters[0] % 4 + 11);
                Spawn(901, {P(0) + ring, 4.0f, needle}, true);
                Spawn(901, {P(0) + ring, 4.0f, 9.0f});
            }
            if (os == 7 && firing && workCounters[0] == 0) {
                workCounters[0] = 1;
                if (s == 0) o->PlayCharacterSe(10);
                Spawn(901, {P(0) + ring, 0.0f, 19.0f}, true);
                Spawn(901, {P(0) + ring, 0.0f, 21.0f}, true);
            }
        }
        const float angle = -P(0) - ring;
        x = o->x + static_cast<float>(facing) * CosDeg(angle) * o->FlightAngle();
        y = o->y + 100.0f + SinDeg(angle) * o->FlightAngle();
        Animate();
        return;
    }
    switch (s) {
        case 6:
        case 9:
            SetScale(0.9f * scaleX);
            if (FadeTint(10, 11)) return;
            break;
        case 7:
        case 10:
            Grow(0.2f);
            if (FadeTint(10, 11)) return;
            break;
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
            if (s != 8) rotationZ += workValues[0];
            CountGrazeAndRearm(s == 8 ? 5 : 1);
            if (o->health > 0 && remainingHits > 0) {
                if (s == 8) SetParameter(1, P(1) + 0.1f);
                SetVelocityFromAngle(P(0), P(1));
                Move();
                if (OutOfBoundsBelow(1060.0f)) return;
            } else {
                if (s == 8) {
                    Spawn(901, {0.0f, 0.0f, 9.0f});
                    Spawn(901, {0.0f, 0.0f, 10.0f});
                } else {
                    Spawn(901, {rotationZ, 0.0f, static_cast<float>(s + 4)});
                }
                End();
                return;
            }
            break;
        case 15:
        case 16:
        case 17:
        case 18:
            Grow(0.2f);
            if (Fade(15, 16)) return;
            break;
        case 19:
        case 20:
            if (!parent) {
                StopBeam();
            } else {
                const float a = -parent->Parameter(0) - ring;
                x = parent->x + 50.0f * static_cast<float>(facing) * CosDeg(a);
                y = parent->y + 50.0f * SinDeg(a);
                rotationZ = parent->Parameter(0) + ring;
            }
            if (workCounters[0] != 0) {
                remainingHits = 0;
                scaleY *= 0.9f;
                if (FadeTint(10, 11)) return;
                break;
            }
            if (!RingBeamHeld()) {
                StopBeam();
                return;
            }
            // It charges for 60 updates before it may hit.
            if (actionTicks <= 60) {
                if (actionTicks == 60) remainingHits = 1;
                break;
            }
            scaleY = std::min(scaleY + 0.1f, 1.0f);
            CountGrazeAndRearm(0);
            CountContacts();
            break;
        case 21:
            if (parent)
                PlaceAtParent();
            else
                workCounters[0] = 1;
            if (workCounters[0] != 0) {
                scaleY *= 0.98f;
                if (FadeTint(10, 11)) return;
                break;
            }
            ::tovik::PulseGlow(*this);
            if (!RingBeamHeld()) {
                StopBeam();
                return;
            }
            break;
        default: break;
    }
    Animate();
}

}  // namespace dorna
