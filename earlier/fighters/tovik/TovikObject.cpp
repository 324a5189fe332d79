// Tovik's objects: the start values every object shares, the shared object
// steps, the shots and glows of his normal attacks (800..804, 848, 849) and
// the common ids (980 trail emitter, 990 halo, 998 guard spark, 999 story
// carrier).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }

}  // namespace

// ---- Shared object steps ----------------------------------------------------

bool TovikObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool TovikObject::Fade(int n, int m) {
    const int alpha = Alpha();
    if (alpha < m) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(alpha - n));
    return false;
}

bool TovikObject::FadeTint(int n, int m) {
    if (Fade(n, m)) return true;
    SetRed(static_cast<uint8_t>(Red() - n));
    SetGreen(static_cast<uint8_t>(Green() - n));
    return false;
}

bool TovikObject::OutOfBounds() {
    if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

void TovikObject::HitPhase(int16_t& counter, int limit) {
    if (contactState == 6) {
        contactState = 0;
        remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        return;
    }
    if (contactState == 0) return;
    counter = SaturateToInt16(counter + 1);
    if (counter > limit) {
        counter = 0;
        contactState = 0;
    }
}

void TovikObject::Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                        int8_t l) {
    SpawnObject(id, sx, sy, facing, l, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void TovikObject::OwnerSpawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                             int8_t l) {
    Tovik* o = Owner();
    if (!o) return;
    o->SpawnObject(id, sx, sy, facing, l, values.size() ? values.begin() : nullptr,
                   static_cast<int32_t>(values.size()));
}

void TovikObject::PlaceAtOwnerPoint(float a, float b) {
    const Tovik* o = Owner();
    if (!o) return;
    x = o->x + a * static_cast<float>(facing);
    y = o->y + b;
}

bool TovikObject::OwnerIn(int16_t action) const {
    const Tovik* o = Owner();
    return o && o->actionId == action;
}

// ---- Start values -----------------------------------------------------------

void TovikObject::StartAction() {
    ClearActionWork();
    if (!StartSkillObject() && !StartSpellObject() && !StartCardObject() && !StartStoryObject())
        StartOwn();
}

void TovikObject::StartOwn() {
    auto select = [this](float p) {
        const int32_t n = TruncToInt32(p);
        if (n > 0) SelectSequence(n);
    };
    switch (actionId) {
        case 800:
            SetScale(2.0f);
            remainingHits = 1;
            rotationZ = P(0);
            select(P(2));
            if (In(sequenceIndex, 2, 5)) SetScale(1.0f);
            if (sequenceIndex == 7) {
                SetScale(2.0f + 0.01f * Roll(200));
                rotationZ = Roll(360);
                SetParameter(1, 10.0f + 0.1f * Roll(15));
            }
            return;
        case 801:
            remainingHits = 1;
            select(P(2));
            switch (sequenceIndex) {
                case 0:
                case 1: CreateTrail(989, 20.0f, 6, 2, 2); return;
                case 2: rotationZ = Roll(80) + P(0) - 40.0f; return;
                case 3: remainingHits = 3; return;
                case 4: remainingHits = 5; return;
                case 5:
                    SetScale(2.0f + 0.01f * Roll(200));
                    rotationZ = Roll(360);
                    SetParameter(1, 10.0f + 0.1f * Roll(15));
                    SetParameter(0, Roll(360));
                    return;
                default: return;
            }
        case 802:
            remainingHits = 1;
            select(P(2));
            if (sequenceIndex == 0) {
                speedX = 6.0f;
                speedY = 12.5f;
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                workValues[0] = Roll(10) - 5.0f;
                SetScale(1.0f + 0.01f * Roll(200));
                rotationZ = Roll(360);
                SetParameter(1, 15.0f + 0.1f * Roll(15));
                SetParameter(0, Roll(360));
            }
            return;
        case 803:
            centreX = -40.0f;
            remainingHits = 10;
            return;
        case 804: remainingHits = 1; return;
        case 848:
            rotationZ = P(0);
            select(P(2));
            if (sequenceIndex == 2) {
                rotationZ = P(0);
                workValues[1] = RandomInt(100) <= 49 ? 1.0f : -1.0f;
            }
            return;
        case 849:
            rotationZ = P(0);
            select(P(2));
            if (sequenceIndex == 2) SetScale(2.0f);
            if (In(sequenceIndex, 3, 5)) {
                skillSlot = 5;
                remainingHits = 5;
            }
            return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        case 990: screenSpace = 0; return;
        case 998:
            rotationZ = 0.0f;
            rotationY = 60.0f;
            return;
        case 999:
            select(P(2));
            if (sequenceIndex == 4) {
                speedX = P(0);
                speedY = P(1);
            }
            return;
        default: return;
    }
}

// ---- Per-update behaviour -----------------------------------------------------

void TovikObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateCardObject() || UpdateStoryObject())
        return;
    switch (actionId) {
        case 800: UpdateStarShot800(); return;
        case 801: UpdateStar801(); return;
        case 802: UpdateBomb802(); return;
        case 803: UpdateHandBlast803(); return;
        case 804: UpdateBurstShot804(); return;
        case 848: UpdateGlow848(); return;
        case 849: UpdateSpecialGlow849(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (!Ended()) Animate();
            return;
        case 990: UpdateHalo990(); return;
        case 998: UpdateGuardSpark998(); return;
        case 999: UpdateCarrier999(); return;
        default:
            // An id without a branch only plays its animation.
            AdvanceFrame();
            return;
    }
}

void TovikObject::UpdateStarShot800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (FirstTick()) {
        remainingHits = 1;
        workCounters[0] = 0;
    }
    workCounters[0] = SaturateToInt16(workCounters[0] + 1);
    SetVelocityFromAngle(P(0), P(1) + 0.2f * static_cast<float>(workCounters[0]));
    if (OutOfBounds()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (frameTimer > 180 || contactState != 0 || y <= GetGroundHeight()) {
            if (Tovik* o = Owner()) o->PlayCharacterSe(1);
            End();
            float last = 0.0f;
            for (int i = 0; i < 6; ++i) {
                last = Roll(360);
                Spawn(800, x, y, {last, 0.0f, 7.0f});
            }
            Spawn(800, x, y, {last, 0.0f, 8.0f});
            return;
        }
    } else if (In(s, 2, 5)) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        rotationZ += 30.0f;
        if (actionTicks == 10) {
            OwnerSpawn(800, x, y, {0.0f, 0.0f, 8.0f});
            for (int i = 0; i < 4; ++i) Spawn(800, x, y, {Roll(360), 0.0f, 7.0f});
            End();
            return;
        }
    } else if (s == 6) {
        if (actionTicks <= 20) {
            SetScale(2.0f + 0.1f * static_cast<float>(actionTicks % 2));
        } else {
            scaleX *= 0.85f;
            scaleY *= 0.85f;
            if (Fade(10, 10)) return;
        }
    } else if (s == 7) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, std::max(P(1) - 0.4f, 0.5f));
        Move();
        SetScale(0.97f * scaleX);
        if (FadeTint(5, 5)) return;
    } else if (s == 8) {
        Grow(0.3f);
        if (FadeTint(20, 20)) return;
    }
    Move();
    Animate();
}

void TovikObject::UpdateStar801() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (contactState == 5) {
            End();
            return;
        }
        if (BreakOnOwnerHit(0, 3, 5)) {
            End();
            return;
        }
        SetParameter(1, P(1) + 0.5f);
        SetVelocityFromAngle(P(0), P(1));
        rotationZ += 10.0f;
        SetScale(1.0f + 0.5f * SinDeg(10.0f * static_cast<float>(actionTicks)));
        if (actionTicks % (s == 0 ? 7 : 4) == 0) Spawn(801, x, y, {P(0), 0.0f, 2.0f});
        if (OutOfBounds()) return;
        CountGrazeAndRearm(0);
        if (actionTicks > 180 || contactState != 0 || y <= GetGroundHeight()) {
            if (Tovik* o = Owner()) o->PlayCharacterSe(3);
            End();
            Spawn(801, x, y, {0.0f, 0.0f, s == 0 ? 3.0f : 4.0f});
            float angle = 0.0f, speed = 0.0f;
            for (int i = 0; i < 12; ++i) {
                angle = Roll(360);
                speed = Roll(s == 0 ? 10 : 15) + 5.0f;
                Spawn(801, x, y, {angle, speed, 5.0f});
            }
            Spawn(801, x, y, {angle, speed, s == 0 ? 6.0f : 7.0f});
            return;
        }
        Move();
    } else if (s == 2) {
        Grow(0.1f);
        if (Alpha() <= 20) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 20));
        SetRed(static_cast<uint8_t>(Red() - 20));
        SetBlue(static_cast<uint8_t>(Blue() - 20));
    } else if (s == 3 || s == 4) {
        if (frameIndex == 0) {
            HitPhase(workCounters[2], s == 3 ? 5 : 10);
            SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
            if (remainingHits == 0) {
                frameTimer = 0;
                frameIndex = 1;
            }
        } else {
            scaleX *= 0.85f;
            scaleY *= 0.85f;
            if (Alpha() < 10) {
                End();
                return;
            }
            if (frameTimer > 10) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 10));
                if (Green() >= 20) {
                    SetGreen(static_cast<uint8_t>(Green() - 20));
                    SetRed(static_cast<uint8_t>(Red() - 20));
                }
            }
        }
    } else if (s == 5) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, std::max(P(1) - 0.4f, 0.5f));
        Move();
        SetScale(0.97f * scaleX);
        if (FadeTint(5, 5)) return;
    } else if (s == 6 || s == 7) {
        Grow(0.3f);
        if (Fade(20, 20)) return;
    }
    if (Animate()) return;
    if (sequenceIndex >= 3 && frameTimer == 0) End();
}

void TovikObject::UpdateBomb802() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 4, 5)) {
            End();
            return;
        }
        rotationZ += 12.0f;
        speedY -= 0.85f;
        if (x > 1380.0f || x < -100.0f) {
            End();
            return;
        }
        if (contactState != 0 || y <= GetGroundHeight()) {
            End();
            if (Tovik* o = Owner()) o->PlayCharacterSe(3);
            OwnerSpawn(802, x, y, {0.0f, 0.0f, 1.0f});
            for (int i = 0; i < 8; ++i)
                OwnerSpawn(802, x, y, {static_cast<float>(RandomUInt32() % 360), 0.0f, 2.0f});
            float last = 0.0f;
            for (int i = 0; i < 8; ++i) {
                last = static_cast<float>(RandomUInt32() % 360);
                OwnerSpawn(802, x, y, {last, 0.0f, 3.0f});
            }
            OwnerSpawn(802, x, y, {last, 0.0f, 4.0f});
            return;
        }
    } else if (s == 1) {
        if (frameIndex == 0) {
            HitPhase(workCounters[2], 5);
            SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
            if (remainingHits == 0) {
                frameTimer = 0;
                frameIndex = 1;
            }
        } else {
            scaleX *= 0.85f;
            scaleY *= 0.85f;
            if (Alpha() < 10) {
                End();
                return;
            }
            if (actionTicks > 10) SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        }
    } else if (s == 2 || s == 3) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, s == 2 ? std::max(P(1) - 0.75f, 0.25f) : std::max(P(1) - 0.25f, 0.5f));
        workValues[0] *= 0.995f;
        rotationZ += workValues[0];
        SetScale((s == 2 ? 1.005f : 0.97f) * scaleX);
        if (Alpha() < 5) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 5));
        if (Red() > 9) {
            SetRed(static_cast<uint8_t>(Red() - 10));
            SetGreen(static_cast<uint8_t>(Green() - 10));
        }
    } else if (s == 4) {
        Grow(0.5f);
        if (Fade(25, 25)) return;
    }
    Move();
    Animate();
}

void TovikObject::UpdateHandBlast803() {
    const Tovik* o = Owner();
    if (sequenceIndex == 0 || sequenceIndex == 1) {
        if (workCounters[0] % 3 == 0) contactState = 0;
        if (o && In(o->actionId, 50, 149)) {
            for (int i = 0; i < 40; ++i)
                SpawnEffect(201, x + 30.0f * static_cast<float>(i * facing) + Roll(15), y, facing,
                            1);
            End();
            return;
        }
        if (o && o->actionId == 411 && o->sequenceIndex < 5)
            PlaceAtOwnerPoint(44.0f, 85.0f);
        else if (o && o->actionId == 415 && o->sequenceIndex < 5)
            PlaceAtOwnerPoint(48.0f, 104.0f);
        else
            SelectSequence(2);
        workCounters[0] = SaturateToInt16(workCounters[0] + 1);
    } else if (sequenceIndex == 2) {
        remainingHits = 0;
        scaleY *= 0.8f;
        scaleX += 0.1f;
        if (actionTicks >= 40) {
            End();
            return;
        }
    }
    Animate();
}

void TovikObject::UpdateBurstShot804() {
    if (sequenceIndex == 0) {
        SetVelocityFromAngle(P(0), P(1));
        Move();
        SetScale(0.7f + 0.01f * Roll(60));
        if (contactState == 6) {
            contactState = 0;
            remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        }
        if (contactState != 0 || y + speedY <= GetGroundHeight()) {
            NextSequence();
            SetScale(2.0f);
            return;
        }
    } else if (sequenceIndex == 1) {
        workCounters[0] = SaturateToInt16(workCounters[0] + 1);
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (Fade(10, 10)) return;
    }
    if (OutOfBounds()) return;
    Animate();
}

void TovikObject::UpdateGlow848() {
    const Tovik* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (o) {
            x = o->x;
            y = o->y;
        }
        if (!o || (o->actionId != 322 && o->actionId != 418 && o->actionId != 696)) {
            End();
            return;
        }
    } else if (s == 1 && o) {
        const int32_t which = TruncToInt32(P(1));
        if (which == 0 && o->actionId == 307 && o->frameIndex > 4) PlaceAtOwnerPoint(67.0f, 110.0f);
        if (which == 1 && o->actionId == 308 && o->frameIndex > 4) PlaceAtOwnerPoint(30.0f, 30.0f);
        if (which == 2 && o->actionId == 408 && o->sequenceIndex >= 1)
            PlaceAtOwnerPoint(106.0f, 103.0f);
    } else if (s == 2) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
        x += static_cast<float>(facing) * speedX;
        y += 0.25f * speedY;
        rotationZ += workValues[1];
        Grow(0.02f);
        if (Alpha() <= 5) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 5));
        x += static_cast<float>(facing) * speedX;
        y += 0.25f * speedY;
    }
    if (o && o->hitStop != 0) return;
    if (Animate()) return;
    if (Entered(1) || Entered(2)) {
        End();
        return;
    }
    if (sequenceIndex == 1 && frameTimer == 0 && frameIndex == 3)
        Spawn(848, x, y, {Roll(360), 1.0f + 0.1f * Roll(10), 2.0f});
}

void TovikObject::UpdateSpecialGlow849() {
    const Tovik* o = Owner();
    auto ownerAt = [o](int16_t a, int16_t b, int16_t seq) {
        return o && (o->actionId == a || o->actionId == b) && o->sequenceIndex == seq;
    };
    switch (sequenceIndex) {
        case 0:
            PlaceAtOwnerPoint(109.0f, 84.0f);
            if (!ownerAt(500, 500, 1)) {
                End();
                return;
            }
            break;
        case 1:
            PlaceAtOwnerPoint(61.0f, 232.0f);
            if (!ownerAt(520, 521, 1)) {
                End();
                return;
            }
            break;
        case 2:
            PlaceAtOwnerPoint(61.0f, 232.0f);
            if (!ownerAt(606, 606, 1)) {
                End();
                return;
            }
            break;
        default:
            skillSlot = 5;
            HitPhase(workCounters[0], 5);
            if (o) {
                facing = o->facing;
                x = o->x + (speedX + 38.0f) * static_cast<float>(o->facing);
                y = o->y + 54.0f + speedY;
            }
            if (!ownerAt(525, 526, 1)) {
                End();
                return;
            }
            break;
    }
    if (o && o->hitStop != 0) return;
    Animate();
}

void TovikObject::UpdateHalo990() {
    PlaceAtOwnerPoint(-82.0f, 132.0f);
    const Tovik* o = Owner();
    const int16_t a = o ? o->actionId : 0;
    const int16_t s = o ? o->sequenceIndex : -1;
    const bool stays = ((a == 600 || a == 601 || a == 602) && s == 1) ||
                       (a == 619 && (s == 4 || s == 5)) ||
                       ((a == 731 || a == 733) && (s == 1 || s == 2));
    if (!stays) {
        End();
        return;
    }
    Animate();
}

void TovikObject::UpdateGuardSpark998() {
    rotationZ += 5.0f;
    Tovik* o = Owner();
    if (sequenceIndex == 0 && o) {
        const int16_t a = o->actionId;
        if (In(a, 154, 157))
            PlaceAtOwnerPoint(57.0f, 60.0f);
        else if (In(a, 150, 153))
            PlaceAtOwnerPoint(57.0f, 94.0f);
        else if (a == 158)
            PlaceAtOwnerPoint(57.0f, 100.0f);
        else {
            NextSequence();
            o->GuardObjectActive() = 0;
        }
    }
    if (sequenceIndex == 1 && Fade(10, 10)) return;
    Animate();
}

void TovikObject::UpdateCarrier999() {
    if (sequenceIndex == 0 || sequenceIndex == 1) {
        if (Tovik* o = Owner()) o->x = x;
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (sequenceIndex == 1) speedY -= gravity;
    }
    Move();
    if (Animate()) return;
    if (Entered(1)) {
        speedX = 15.0f;
        speedY = 15.0f;
        gravity = 0.2f;
    }
}

}  // namespace dorna
