// The objects of Tovik's later spell cards: the homing stars 859 of the
// rapid fire, the large star 860 of the recoil blast, the swirling stars 861
// of the spinning stream, the bomb 863 with its ground chain, the satellites
// 865 of the orbit card and the large beam 869 with its rings, heads and
// sparks; and the same beam of his story gusts (920) with the sparks 921 it
// fires.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tovik/TovikSatellite.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

float WordRemainder(uint32_t n) { return static_cast<float>(RandomUInt32() % n); }

}  // namespace

// ---- Shared steps ----------------------------------------------------------------

bool TovikObject::OutOfBoundsBelow(float top) {
    if (x > 1380.0f || x < -100.0f || y > top || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

void TovikObject::GiveGrazeBack() {
    if (contactState != 6) return;
    contactState = 0;
    remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
}

void TovikObject::CountContacts() {
    if (contactState == 0) return;
    workCounters[1] = SaturateToInt16(workCounters[1] + 1);
    if (workCounters[1] > 4) {
        Rearm();
        workCounters[1] = 0;
    }
}

void TovikObject::PlaceAtParent() {
    if (!parent) return;
    x = parent->x;
    y = parent->y;
}

void TovikObject::SetFrameFrom(float p) {
    const int32_t n = TruncToInt32(p);
    if (n > 0) SetFrame(n);
}

// ---- Start values ----------------------------------------------------------------

bool TovikObject::StartCardObject() {
    auto select = [this](float p) {
        const int32_t n = TruncToInt32(p);
        if (n > 0) SelectSequence(n);
    };
    const Tovik* o = Owner();
    switch (actionId) {
        case 859:
            workValues[0] = RandomInt(100) <= 50 ? 8.0f : -8.0f;
            select(P(2));
            SetFrameFrom(P(3));
            if (sequenceIndex < 4 && frameIndex == 0) {
                rotationZ = RandomFloat(360);
                Rearm();
                OwnerSpawn(859, x, y, {0.0f, 0.0f, 4.0f, static_cast<float>(sequenceIndex)});
            } else if (sequenceIndex < 4 && frameIndex == 1) {
                rotationZ = P(0);
            }
            return true;
        case 860:
            select(P(2));
            SetFrameFrom(P(3));
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = 5.0f;
                    remainingHits = 6;
                    Spawn(860, {0.0f, 0.0f, 3.0f, 0.0f});
                    Spawn(860, {0.0f, 0.0f, 4.0f, 0.0f}, true);
                    break;
                case 2: {
                    rotationZ = RandomFloat(360);
                    SetScale(0.5f + 0.01f * RandomFloat(100));
                    const float angle = RandomFloat(360);
                    const float speed = RandomFloat(30) + 10.0f;
                    SetParameter(0, angle);
                    SetParameter(1, speed);
                    workValues[0] = RandomFloat(20) - 10.0f;
                    workValues[1] = RandomFloat(20) + 5.0f;
                    break;
                }
                case 4: workValues[0] = 5.0f; break;
                default: break;
            }
            return true;
        case 861:
            select(P(2));
            SetFrameFrom(P(3));
            if (sequenceIndex < 4 && frameIndex == 0) {
                rotationZ = RandomFloat(360);
                Rearm();
                workCounters[0] = 0;
            } else if (sequenceIndex < 4 && frameIndex == 1) {
                rotationZ = RandomFloat(360);
                SetScale(0.5f + 0.01f * RandomFloat(100));
            } else if (sequenceIndex == 5) {
                workValues[0] = 0.75f;
            }
            return true;
        case 863:
            select(P(2));
            switch (sequenceIndex) {
                case 0:
                    speedY = 10.0f;
                    if (o && o->opponent)
                        speedX = (o->opponent->x - x) / 50.0f * static_cast<float>(facing);
                    break;
                case 1:
                    speedX = 5.0f;
                    speedY = -25.0f;
                    break;
                case 3:
                    // Re-armed: no contact, one hit.
                    workValues[0] = 1.0f;
                    Rearm();
                    for (int i = 0; i < 3; ++i) {
                        const float a = -WordRemainder(180);
                        const float speed = 15.0f + 0.1f * WordRemainder(50);
                        const float wait = RandomFloat(15);
                        const int8_t l = a < 0.0f ? 1 : -1;
                        workCounters[0] = l;
                        SpawnAt(863, x, y, {a, speed, 5.0f, wait}, l);
                    }
                    break;
                case 4: workValues[0] = 1.0f; break;
                case 5:
                    SetScale(1.0f + 0.01f * WordRemainder(100));
                    rotationZ = WordRemainder(360);
                    break;
                default: break;
            }
            return true;
        case 865:
            select(P(2));
            ::tovik::StartSatellitePiece(*this, parent && o, parent ? parent->Parameter(0) : 0.0f,
                                         o ? o->orbitAngle : 0.0f);
            return true;
        case 869:
        case 920:
            rotationZ = P(0);
            select(P(2));
            switch (sequenceIndex) {
                case 1:
                case 2:
                case 3:
                case 5: scaleX = 10.0f; break;
                case 4: scaleX = 6.0f; break;
                case 6: scaleX = 4.0f; break;
                case 10:
                    scaleX = 10.0f;
                    scaleY = 0.0f;
                    break;
                case 11:
                    Spawn(actionId, {P(0), 0.0f, 10.0f}, true);
                    Spawn(actionId, {P(0), 5.0f, 9.0f, 0.2f}, true);
                    Spawn(actionId, {P(0), 15.0f, 9.0f, 0.4f}, true);
                    break;
                case 12: SetScale(0.5f + 0.1f * RandomFloat(5)); break;
                default: break;
            }
            return true;
        case 921:
            rotationZ = RandomFloat(360);
            select(P(2));
            remainingHits = 1;
            SetVelocityFromAngle(P(0), P(1));
            SetScale(0.75f + 0.01f * RandomFloat(50));
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateCardObject() {
    switch (actionId) {
        case 859: UpdateStar859(); return true;
        case 860: UpdateLargeStar860(); return true;
        case 861: UpdateSwirl861(); return true;
        case 863: UpdateBomb863(); return true;
        case 865: UpdateSatellite865(); return true;
        case 869:
        case 920: UpdateLargeBeam(); return true;
        case 921: UpdateSpark921(); return true;
        default: return false;
    }
}

// ---- 859, 860, 861 ---------------------------------------------------------------

void TovikObject::UpdateStar859() {
    if (BeatenInClash()) return;
    const float look = static_cast<float>(sequenceIndex);
    if (sequenceIndex < 4 && frameIndex == 0) {
        rotationZ += workValues[0];
        SetParameter(1, P(1) + 1.0f);
        SetVelocityFromAngle(P(0), P(1));
        HomeOnOpponent(0.0f, 0.2f, 100.0f);
        if (OutOfBounds()) return;
        if (frameTimer % 2 == 0) OwnerSpawn(859, x, y, {rotationZ, 0.0f, look, 1.0f});
        GiveGrazeBack();
        if (frameTimer > 240 || contactState != 0) {
            End();
            OwnerSpawn(859, x, y, {rotationZ, 0.0f, look, 1.0f});
            return;
        }
        Move();
    } else if (sequenceIndex < 4) {
        if (Alpha() < 31) {
            End();
            return;
        }
        scaleX -= 0.05f;
        scaleY -= 0.05f;
        SetAlpha(static_cast<uint8_t>(Alpha() - 30));
    } else if (sequenceIndex == 4) {
        if (Alpha() < 41) {
            End();
            return;
        }
        Grow(0.1f);
        SetAlpha(static_cast<uint8_t>(Alpha() - 40));
    }
    Animate();
}

void TovikObject::UpdateLargeStar860() {
    if (BeatenInClash()) return;
    switch (sequenceIndex) {
        case 0:
            rotationZ += workValues[0];
            workValues[0] += 0.1f;
            SetParameter(1, P(1) + 1.0f);
            SetVelocityFromAngle(P(0), P(1));
            if (OutOfBoundsBelow(1060.0f)) return;
            if (actionTicks % 10 == 0) Spawn(860, {0.0f, 0.0f, 1.0f, 0.0f}, true);
            GiveGrazeBack();
            if (contactState != 0) {
                if (remainingHits < 1) {
                    End();
                    if (Tovik* o = Owner()) o->PlayCharacterSe(21);
                    for (int i = 0; i < 12; ++i) Spawn(860, {0.0f, 0.0f, 2.0f, 0.0f});
                    return;
                }
                contactState = 0;
            }
            Move();
            break;
        case 1:
            if (!parent) {
                if (Alpha() < 31) {
                    End();
                    return;
                }
                Grow(0.25f);
                SetAlpha(static_cast<uint8_t>(Alpha() - 30));
            } else {
                PlaceAtParent();
                hitStop = parent->hitStop;
                if (Alpha() < 20) {
                    End();
                    return;
                }
                Grow(0.1f);
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            }
            break;
        case 2:
            SetParameter(1, std::max(P(1) - 0.5f, 0.0f));
            SetVelocityFromAngle(P(0), P(1));
            rotationZ += workValues[0];
            if (Alpha() < 11) {
                End();
                return;
            }
            Grow(0.005f);
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            Move();
            break;
        case 3:
            if (Alpha() < 9) {
                End();
                return;
            }
            SetScale(scaleX + 0.25f * CosDeg(3.0f * static_cast<float>(actionTicks)));
            SetAlpha(static_cast<uint8_t>(Alpha() - 8));
            break;
        case 4:
            if (!parent) {
                End();
                return;
            }
            hitStop = parent->hitStop;
            rotationZ -= workValues[0];
            workValues[0] += 0.1f;
            if (Alpha() <= 128)
                SetAlpha(128);
            else
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            PlaceAtParent();
            SetScale(1.2f + 0.1f * CosDeg(20.0f * static_cast<float>(actionTicks)));
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateSwirl861() {
    if (BeatenInClash()) return;
    const Tovik* o = Owner();
    if (sequenceIndex < 4 && frameIndex == 0) {
        // It slows to a stop, then speeds away along its turning course.
        if (workCounters[0] == 0) {
            rotationZ += 12.0f;
            SetParameter(1, P(1) - 0.1f);
            if (P(1) <= 0.0f) {
                workCounters[0] = 1;
                SetParameter(1, 0.0f);
            }
            SetParameter(0, P(0) + 1.0f);
            SetVelocityFromAngle(P(0), P(1));
        }
        if (workCounters[0] == 1) {
            rotationZ += 12.0f;
            SetParameter(1, P(1) + 0.5f);
            SetParameter(0, P(0) + 1.0f);
            SetVelocityFromAngle(P(0), P(1));
        }
        if (OutOfBounds()) return;
        if (frameTimer > 240 || contactState != 0) End();
        Move();
    } else if (sequenceIndex < 4) {
        if (Alpha() < 21) {
            End();
            return;
        }
        SetScale(0.98f * scaleX);
        SetAlpha(static_cast<uint8_t>(Alpha() - 20));
    } else if (sequenceIndex == 4) {
        if (o && o->actionId == 610 && o->sequenceIndex < 2) {
            PlaceAtOwnerPoint(28.0f, 185.0f);
            SetScale(0.9f + 0.01f * RandomFloat(20));
        } else {
            if (Alpha() < 21) {
                End();
                return;
            }
            SetScale(0.85f * scaleX);
            SetAlpha(static_cast<uint8_t>(Alpha() - 20));
        }
    } else if (sequenceIndex == 5) {
        workValues[0] = std::max(workValues[0] - 0.05f, 0.01f);
        Grow(workValues[0]);
        if (!o || o->actionId != 610 || o->sequenceIndex > 1 || actionTicks > 39) {
            if (Alpha() <= 10) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        } else {
            PlaceAtOwnerPoint(28.0f, 185.0f);
            if (Alpha() > 192) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 10));
                SetRed(static_cast<uint8_t>(Red() - 10));
                SetGreen(static_cast<uint8_t>(Green() - 10));
            }
        }
    }
    Animate();
}

// ---- 863 -------------------------------------------------------------------------

void TovikObject::UpdateBomb863() {
    if (BeatenInClash()) return;
    switch (sequenceIndex) {
        case 0:
        case 1:
            rotationZ += 8.0f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            if (actionTicks % 5 == 0) SpawnAt(863, x, y, {0.0f, 0.0f, 6.0f, 0.0f}, -1, true);
            if (sequenceIndex == 0) speedY -= 0.5f;
            if (y <= GetGroundHeight()) {
                SelectSequence(2);
                speedX = speedY = 0.0f;
                y = 0.0f;
                SpawnEffect(127, x, y, facing, -1);
                SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
                SpawnAt(863, x, 0.0f, {0.0f, 0.0f, 4.0f});
                if (Tovik* o = Owner()) o->PlayCharacterSe(8);
                return;
            }
            Move();
            break;
        case 2:
            if (actionTicks % 3 == 0 && actionTicks < 16) {
                const float step =
                    20.0f * static_cast<float>(facing) * static_cast<float>(actionTicks);
                for (float bx : {x + step, x - step})
                    if (bx >= -100.0f && bx <= 1380.0f)
                        SpawnAt(863, bx, y, {0.0f, 0.0f, 3.0f, 0.0f});
            }
            if (actionTicks > 59) {
                End();
                return;
            }
            break;
        case 3:
            if (frameIndex == 0) {
                HitPhase(workCounters[2], 10);
                SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
            } else {
                scaleX *= 1.05f;
                scaleY *= 1.05f;
                if (Alpha() < 30) {
                    End();
                    return;
                }
                if (actionTicks > 10) SetAlpha(static_cast<uint8_t>(Alpha() - 30));
            }
            break;
        case 4:
            Grow(workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.15f, 0.05f);
            if (FadeTint(5, 5)) return;
            break;
        case 5:
            SetVelocityFromAngle(P(0), P(1));
            SetParameter(1, std::max(P(1) - 1.25f, 0.5f));
            Move();
            Grow(0.01f);
            if (Alpha() < 10) {
                End();
                return;
            }
            if (static_cast<float>(actionTicks) >= P(3) && FadeTint(10, 10)) return;
            Move();
            break;
        case 6:
            PlaceAtParent();
            Grow(0.3f);
            if (FadeTint(30, 30)) return;
            break;
        default: break;
    }
    if (Animate()) return;
    if (Entered(1) || Entered(2)) End();
}

// ---- 865 -------------------------------------------------------------------------

void TovikObject::SpawnFacing(int16_t id, int8_t f, std::initializer_list<float> values,
                              bool child) {
    const float* p = values.size() ? values.begin() : nullptr;
    const int32_t n = static_cast<int32_t>(values.size());
    if (child)
        SpawnChildObject(id, x, y, f, 1, p, n);
    else
        SpawnObject(id, x, y, f, 1, p, n);
}

void TovikObject::UpdateSatellite865() {
    Tovik* o = Owner();
    if (!o) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s <= 5) {
        if (o->orbitCommand == 0) workCounters[0] = workCounters[1] = workCounters[2] = 0;
        if (o->health < 1 || (o->opponent && o->opponent->health < 1) || o->orbitLifetime < 1) {
            SpawnFacing(865, o->facing, {0.0f, 0.0f, 6.0f});
            SpawnFacing(865, o->facing, {0.0f, 0.0f, 7.0f});
            End();
            return;
        }
        if (o->orbitCommand == s + 2) {
            o->orbitCommand = 1;
            o->PlayCharacterSe(0);
            float a = 0.0f;
            if (o->opponent)
                a = -Atan2Deg(o->opponent->y - o->y,
                              static_cast<float>(o->facing) * (o->opponent->x - o->x));
            a = std::clamp(a, -30.0f, 30.0f);
            for (float look : {8.0f, 9.0f, 10.0f}) SpawnFacing(865, o->facing, {a, 15.0f, look});
        }
        if (o->orbitCommand == 8 && workCounters[0] == 0) {
            workCounters[0] = 1;
            if (s == 0) o->PlayCharacterSe(4);
            SpawnFacing(865, o->facing, {0.0f, 0.0f, 19.0f}, true);
            SpawnFacing(865, o->facing, {0.0f, 0.0f, 21.0f}, true);
        }
        ::tovik::CircleOwner(*this, *o);
        Animate();
        return;
    }
    switch (sequenceIndex) {
        case 6:
        case 9:
            Shrink(0.9f);
            if (FadeTint(10, 11)) return;
            break;
        case 7:
        case 10:
            Grow(0.2f);
            if (FadeTint(10, 11)) return;
            break;
        case 8:
            CountGrazeAndRearm(5);
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            if (remainingHits > 0) {
                SetParameter(1, P(1) + 0.1f);
                SetVelocityFromAngle(P(0), P(1));
                Move();
                if (OutOfBoundsBelow(1060.0f)) return;
            } else {
                Spawn(865, {0.0f, 0.0f, 9.0f});
                Spawn(865, {0.0f, 0.0f, 10.0f});
                End();
                return;
            }
            break;
        case 19:
        case 20:
            if (!parent) {
                StopBeam();
            } else {
                x = parent->x + 50.0f * static_cast<float>(facing);
                y = parent->y;
                rotationZ = -4.0f * SinDeg(-parent->Parameter(0) - o->orbitAngle);
            }
            if (workCounters[0] != 0) {
                remainingHits = 0;
                scaleY *= 0.9f;
                if (FadeTint(10, 11)) return;
            } else {
                if (o->orbitCommandTimer < 1) {
                    StopBeam();
                    return;
                }
                scaleY = std::min(scaleY + 0.1f, 1.0f);
                CountGrazeAndRearm(0);
                CountContacts();
            }
            break;
        case 21:
            if (parent)
                PlaceAtParent();
            else
                workCounters[0] = 1;
            if (workCounters[0] != 0) {
                scaleY *= 0.98f;
                if (FadeTint(10, 11)) return;
            } else {
                ::tovik::PulseGlow(*this);
                if (o->orbitCommandTimer < 1) {
                    StopBeam();
                    return;
                }
            }
            break;
        default: break;
    }
    Animate();
}

// ---- 869 and 920 -----------------------------------------------------------------

// Held: Tovik in the card's action (619), or in the story gusts 730..733.
bool TovikObject::BeamHeld() const {
    const Tovik* o = Owner();
    if (!o) return false;
    return actionId == 869 ? o->actionId == 619 : In(o->actionId, 730, 733);
}

// The story beam fires once Tovik's gust (731, 733) holds its sequence 1.
bool TovikObject::GustFiring() const {
    const Tovik* o = Owner();
    return o && (o->actionId == 731 || o->actionId == 733) && o->sequenceIndex == 1;
}

void TovikObject::PlaceAtBeamHead() {
    const Tovik* o = Owner();
    if (actionId == 920 && o && (o->actionId == 732 || o->actionId == 733))
        PlaceAtOwnerPoint(90.0f, 130.0f);
    else
        PlaceAtOwnerPoint(100.0f, 105.0f);
}

void TovikObject::UpdateLargeBeam() {
    const Tovik* o = Owner();
    const bool story = actionId == 920;
    int16_t& stage = workCounters[0];
    const int16_t ownerSequence = o ? o->sequenceIndex : -1;
    switch (sequenceIndex) {
        case 1:
        case 3:
        case 5:
            if (parent)
                PlaceAtParent();
            else
                stage = 2;
            if (stage == 0) {
                if (story) {
                    if (!BeamHeld() || ownerSequence > 1) stage = 2;
                } else if (!BeamHeld() || ownerSequence > 4) {
                    stage = 2;
                    return;
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                CountContacts();
            } else if (stage == 2) {
                remainingHits = 0;
                scaleY *= 0.99f;
                scaleX += 0.2f;
                if (Fade(5, 6)) return;
            }
            break;
        case 2:
        case 4:
        case 6:
            scaleY += 0.2f;
            scaleX += 0.05f;
            if (Fade(5, 6)) return;
            break;
        case 7:
            if (stage != 0) {
                if (Fade(10, 11)) return;
                break;
            }
            if (actionTicks % 2 == 0) {
                const float angle = RandomFloat(360);
                const float speed = 10.0f + 0.1f * RandomFloat(70);
                Spawn(actionId, {angle, speed, 12.0f});
            }
            if (story) FireGustSparks();
            if (BeamHeld()) {
                PlaceAtBeamHead();
                if (story ? (o->actionId == 731 || o->actionId == 733) && ownerSequence > 1
                          : ownerSequence >= 5)
                    stage = 1;
            } else {
                stage = 1;
            }
            break;
        case 9: UpdateBeamRing(); return;
        case 10:
            PlaceAtParent();
            if (stage == 0 || stage == 1) {
                if (!BeamHeld()) {
                    stage = 2;
                    if (!story) return;
                }
            }
            if (stage == 0) {
                if (scaleY < 0.1f) {
                    scaleY += 0.005f;
                } else {
                    scaleY = 0.1f;
                    remainingHits = 1;
                    stage = 1;
                }
            } else if (stage == 1) {
                if (story ? GustFiring() : ownerSequence == 4) {
                    FireBeam();
                    return;
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                CountContacts();
            } else {
                remainingHits = 0;
                scaleY *= 0.99f;
                scaleX += 0.2f;
                if (Fade(5, 6)) return;
            }
            break;
        case 11:
            if (stage != 0) {
                if (Fade(10, 11)) return;
                break;
            }
            if (actionTicks % 2 == 0) {
                const float angle = RandomFloat(360);
                const float speed = 2.0f + 0.1f * RandomFloat(30);
                Spawn(actionId, {angle, speed, 12.0f});
            }
            if (!BeamHeld()) {
                stage = 1;
                return;
            }
            PlaceAtBeamHead();
            if (story ? GustFiring() : ownerSequence == 4) {
                SelectSequence(7);
                return;
            }
            break;
        case 12:
            SetVelocityFromAngle(P(0), P(1));
            SetParameter(1, P(1) * 0.95f);
            SetScale(0.98f * scaleX);
            if (actionTicks > 9 && Fade(10, 10)) return;
            Move();
            break;
        default: break;
    }
    Animate();
}

void TovikObject::FireBeam() {
    int16_t look = 5;
    float sx = 4.0f, sy = 2.0f;
    int16_t edge = 6;
    if (actionId == 920) {
        // The story beam's size by the difficulty.
        switch (g_difficulty) {
            case 0: look = 1, sx = 10.0f, sy = 1.0f, edge = 2; break;
            case 1: look = 3, sx = 10.0f, sy = 1.0f, edge = 2; break;
            case 2: look = 3, sx = 6.0f, sy = 1.5f, edge = 4; break;
            default: break;
        }
    }
    SelectSequence(look);
    scaleX = sx;
    scaleY = sy;
    workCounters[0] = workCounters[1] = 0;
    Spawn(actionId, {rotationZ, 0.0f, static_cast<float>(edge)});
    if (Tovik* o = Owner()) o->PlayCharacterSe(11);
    Rearm();
}

void TovikObject::FireGustSparks() {
    const bool three = g_difficulty == 3, two = g_difficulty == 2;
    if (!(three && actionTicks % 3 == 0) && !(two && actionTicks % 5 == 0)) return;
    const float a = three ? P(0) + 240.0f - RandomFloat(120) : P(0) + 220.0f - RandomFloat(80);
    const float speed = RandomFloat(13) + 12.0f;
    const float look = RandomFloat(4);
    const float spin = 0.1f * RandomFloat(60) - 3.0f;
    Spawn(921, {a, speed, look, spin});
}

void TovikObject::UpdateBeamRing() {
    const Tovik* o = Owner();
    int16_t& stage = workCounters[0];
    float& reach = workValues[0];
    if (stage == 0) {
        reach += P(1);
        SetParameter(1, P(1) * 0.95f);
        Grow(P(3));
        SetParameter(3, P(3) * 0.8f);
        const bool release =
            actionId == 869 ? o && o->actionId == 619 && o->sequenceIndex == 4 : GustFiring();
        if (release) {
            SetParameter(3, 0.75f);
            SetParameter(1, 7.0f);
            stage = 1;
        }
        // A ring that is no longer held fades out (the story ring too, which
        // would otherwise wait for good).
        if (!BeamHeld()) {
            stage = 2;
            return;
        }
    } else if (stage == 1) {
        reach += P(1);
        SetParameter(1, P(1) * 0.9f);
        Grow(P(3));
        SetParameter(3, P(3) * 0.95f);
        if (Fade(5, 6)) return;
    }
    if (!parent) {
        // Its head has ended: it fades out where it is.
        stage = 2;
        if (Fade(10, 11)) return;
        Animate();
        return;
    }
    x = parent->x + static_cast<float>(facing) * CosDeg(-P(0)) * reach;
    y = parent->y + SinDeg(-P(0)) * reach;
    if (stage == 2 && Fade(10, 11)) return;
    Animate();
}

// ---- 921 -------------------------------------------------------------------------

void TovikObject::UpdateSpark921() {
    rotationZ += P(3);
    if (frameIndex == 0) {
        if (contactState != 0) {
            NextFrame();
            speedX = speedY = 0.0f;
            return;
        }
    } else {
        if (Fade(5, 5)) return;
        Grow(0.05f);
    }
    Move();
    if (x > 1380.0f || x < -100.0f || y < -200.0f || y > 1000.0f) {
        End();
        return;
    }
    Animate();
}

}  // namespace dorna
