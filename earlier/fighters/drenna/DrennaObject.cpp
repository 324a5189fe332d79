// Drenna's objects: the start common to every id and the dispatch, the
// shared object steps, the knives of her normals (800..803), the normals'
// effect 849, the trail emitter 980, the guard flash 998 and the story
// carrier 999.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/ObjectSteps.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "engine/MathUtil.h"

namespace dorna {

// ---- Shared steps -------------------------------------------------------------------

bool DrennaObject::OutOfArea(float x1, float x2, float y1, float y2) {
    if (x > x2 || x < x1 || y > y2 || y < y1) {
        End();
        return true;
    }
    return false;
}

bool DrennaObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

void DrennaObject::Child(int16_t id, std::initializer_list<float> p, int8_t l, int8_t f) {
    SpawnChildObject(id, x, y, f != 0 ? f : facing, l, p.begin(), static_cast<int32_t>(p.size()));
}

void DrennaObject::Free(int16_t id, std::initializer_list<float> p, int8_t l, int8_t f) {
    SpawnObject(id, x, y, f != 0 ? f : facing, l, p.begin(), static_cast<int32_t>(p.size()));
}

void DrennaObject::Sound(int32_t n) {
    if (Drenna* o = Owner()) o->PlayCharacterSe(n);
}

void DrennaObject::KnockBack(float k, float s, float b) {
    speedX = -speedX * (k - RandomFloat(30) * 0.01f);
    speedY = RandomFloat(30) * s + b;
}

void DrennaObject::KnockBackHard(float k) {
    speedX = -speedX * k;
    speedY = RandomFloat(40) * 0.1f + 6.0f;
}

void DrennaObject::Tumble() {
    rotationZ -= 30.0f;
    speedY -= 0.5f;
    Fade(10);
}

void DrennaObject::SpinDown() {
    rotationZ += 30.0f;
    speedY -= 0.5f;
    if (y + speedY <= 0.0f && speedY < 0.0f) speedY = -speedY * 0.5f;
    if (actionTicks >= 30) Fade(20);
}

bool DrennaObject::FollowParent(bool withSpeeds, bool withRotation) {
    if (!parent) {
        End();
        return false;
    }
    facing = parent->facing;
    x = parent->x;
    y = parent->y;
    if (withSpeeds) {
        x += static_cast<float>(facing) * parent->speedX;
        y += parent->speedY;
    }
    if (withRotation) rotationZ = parent->rotationZ;
    return true;
}

int16_t DrennaObject::ParentFrame() const { return parent ? parent->frameIndex : -1; }

int32_t DrennaObject::ParentHitsLeft() const { return parent ? parent->remainingHits : 0; }

int32_t DrennaObject::EdgeBounce(bool top, bool floor, bool bottom) {
    const BattleCamera& cam = g_battleCamera;
    int32_t bounced = 0;
    const float f = static_cast<float>(facing);
    if ((f * speedX > 0.0f && x >= cam.visibleRight) ||
        (f * speedX < 0.0f && x <= cam.visibleLeft)) {
        speedX = -speedX;
        ++bounced;
    }
    if (top && speedY > 0.0f && y >= cam.visibleTop) {
        speedY = -speedY;
        ++bounced;
    }
    if (speedY < 0.0f && ((floor && y <= 0.0f) || (bottom && y <= cam.visibleBottom))) {
        speedY = -speedY;
        ++bounced;
    }
    return bounced;
}

void DrennaObject::FadeTrail() {
    workValues[1] -= 20.0f;
    SetAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(workValues[1]), 0, 255)));
    if (workValues[1] < 0.0f) {
        End();
        return;
    }
    SetTrailAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(workValues[1]), 0, 255)));
}

int16_t DrennaObject::OwnerAction() const {
    const Drenna* o = Owner();
    return o ? o->actionId : -1;
}

// ---- Start values -------------------------------------------------------------------

void DrennaObject::StartAction() {
    ClearActionWork();
    if (StartSkillObject() || StartSpellObject()) return;
    const float p0 = Parameter(0);
    switch (actionId) {
        case 800:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex <= 2) {
                Launch();
                Child(800, {p0, 0.0f, 3.0f});
            } else if (sequenceIndex >= 4 && sequenceIndex <= 6) {
                Launch();
                Child(800, {p0, 0.0f, 7.0f});
            }
            return;
        case 801:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex <= 2) {
                Launch();
                Child(801, {p0, 0.0f, 3.0f});
            }
            return;
        case 802:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex <= 2) Launch();
            return;
        case 803:
            remainingHits = 1;
            rotationZ = p0;
            workValues[1] = 255.0f;
            SelectP2();
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                Launch();
                Child(803, {rotationZ, 0.0f, 2.0f});
            }
            return;
        case 849:
            timeStopExemption = 1;
            SelectP2();
            return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        case 999:
            SelectSequence(TruncToInt32(Parameter(2)));
            if (sequenceIndex == 4) {
                speedX = Parameter(0);
                speedY = Parameter(1);
            }
            return;
        default: return;
    }
}

// ---- Update dispatch ------------------------------------------------------------------

void DrennaObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject()) return;
    switch (actionId) {
        case 800: UpdateKnife800(); return;
        case 801: UpdateKnife801(); return;
        case 802: UpdateKnife802(); return;
        case 803: UpdateKnife803(); return;
        case 849: UpdateEffect849(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            Animate();
            return;
        case 998: UpdateGuardFlash998(); return;
        case 999: UpdateCarrier999(); return;
        default: Animate(); return;
    }
}

// ---- Knives of the normals ------------------------------------------------------------

void DrennaObject::UpdateKnife800() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex < 2 && BreakOnOwnerHit(0, 0, 2)) return End();
        if (frameIndex == 0)
            Launch();
        else
            speedY -= 0.5f;
        SetParameter(1, Parameter(1) + 0.5f);
        if (frameIndex < 2 && Countered()) {
            Sound(3);
            SetFrame(2);
            KnockBack(0.5f, 0.1f, 5.0f);
        }
        if (frameIndex == 2) Tumble();
    } else if (s == 3 || s == 7) {
        if (!parent) return End();
        facing = parent->facing;
        if (parent->frameIndex != 0) return End();
        x = parent->x;
        y = parent->y;
    } else if (s <= 6) {
        if (frameIndex < 2 && BreakOnOwnerHit(0, 0, 4)) return End();
        if (EnteredFrame(0)) Trail(4.0f, 5);
        if (frameIndex < 2 && (contactState == 2 || contactState == 4 || contactState == 8)) {
            Sound(3);
            SetFrame(2);
            DestroyTrail();
            KnockBack(0.5f, 0.1f, 5.0f);
        }
        if (frameIndex == 2) Tumble();
    }
    if (Ended()) return;
    Move();
    if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f) || Animate()) return;
    if (EnteredFrame(2)) End();
}

void DrennaObject::UpdateKnife801() {
    if (contactState == 5) return End();
    if (sequenceIndex <= 2) {
        if (frameIndex < 2 && BreakOnOwnerHit(0, 0, 4)) return End();
        if (EnteredFrame(0)) Trail(4.0f, 10);
        if (frameIndex < 2) {
            CountGrazeAndRearm(10);
            if (Countered()) {
                remainingHits = 0;
                SetFrame(2);
                Sound(3);
                actionTicks = 0;
                DestroyTrail();
                speedX = -speedX * 0.5f;
                speedY = RandomFloat(30) * 0.1f + 5.0f;
                return;
            }
        }
        if (frameIndex == 2) Tumble();
    } else if (sequenceIndex == 3) {
        if (!FollowParent(false, false)) return;
        if (ParentFrame() != 0) return End();
    }
    if (Ended()) return;
    Move();
    if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f) || Animate()) return;
    if (EnteredFrame(2)) End();
}

void DrennaObject::UpdateKnife802() {
    if (contactState == 5) return End();
    const bool knife = sequenceIndex <= 2;
    if (knife) {
        if (EnteredFrame(0)) Trail(4.0f, 10);
        if (frameIndex < 3) {
            if (BreakOnOwnerHit(0, 2, 5)) return End();
            CountGrazeAndRearm(5);
            if (Countered()) {
                remainingHits = 0;
                SetFrame(4);
                Sound(3);
                DestroyTrail();
                KnockBack(0.5f, 0.05f, 5.0f);
            }
        }
        if (frameIndex == 0 || frameIndex == 2) Launch();
        if (frameIndex == 1) SetVelocityFromAngle(Parameter(0), Parameter(1) * 0.05f);
        if (frameIndex == 4) Tumble();
    } else if (sequenceIndex == 3) {
        if (!FollowParent(false, false)) return;
        if (ParentFrame() != 2) return End();
    }
    if (Ended()) return;
    Move();
    if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f) || Animate()) return;
    if (EnteredFrame(3)) return End();
    if (knife && sequenceIndex <= 2 && EnteredFrame(2)) {
        Trail(4.0f, 10);
        Child(802, {Parameter(0), 0.0f, 3.0f});
    }
}

void DrennaObject::UpdateKnife803() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 3 || s == 4) {
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 0, 3)) return End();
            if (EnteredFrame(0)) Trail(4.0f, 10);
            if (Deflected()) {
                DestroyTrail();
                if (s <= 1)
                    SetFrame(1);
                else
                    NextFrame();
                Sound(3);
                actionTicks = 0;
                KnockBackHard(1.0f);
                return;
            }
            if (remainingHits < 1) {
                FadeTrail();
            } else if (s == 0 && speedY < 0.0f && y <= GetGroundHeight()) {
                Sound(3);
                speedY = -speedY;
                contactState = 0;
                NextSequence();
                AimAlongPath();
            } else if (s == 3 && EdgeBounce(false, false) > 0) {
                Sound(3);
                contactState = 0;
                NextSequence();
                AimAlongPath();
            }
        }
        if (frameIndex == 1) SpinDown();
    } else if (s == 2) {
        if (!FollowParent(false, true)) return;
        const bool parentArmed = ParentFrame() == 0 && ParentHitsLeft() > 0;
        if (!parentArmed) FadeBelow(20, 20);
    }
    if (Ended()) return;
    Move();
    Animate();
}

// ---- The normals' effect, the guard flash and the carrier --------------------------------

void DrennaObject::UpdateEffect849() {
    const Drenna* o = Owner();
    if (!o) return End();
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        x = o->x;
        y = o->y;
        const int16_t id = o->actionId;
        if (s == 0 ? id != 308 : (id != 304 && id != 309)) return End();
    } else if (s == 2) {
        Launch();
        SetParameter(1, std::max(Parameter(1) - 0.5f, 0.5f));
        x += static_cast<float>(facing) * speedX;
        y += 0.25f * speedY;
        scaleX = scaleY = scaleX + 0.02f;
        if (Fade(5)) return;
        x += static_cast<float>(facing) * speedX;
        y += 0.25f * speedY;
    }
    if (o->hitStop != 0) return;
    if (Animate()) return;
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void DrennaObject::UpdateGuardFlash998() {
    Drenna* o = Owner();
    if (!o) return End();
    if (sequenceIndex == 0) {
        const int16_t id = o->actionId;
        if (id >= 150 && id <= 158) {
            x = o->x + 57.0f * static_cast<float>(facing);
            y = o->y + (id <= 153 ? 94.0f : id <= 157 ? 60.0f : 100.0f);
        } else {
            NextSequence();
            o->GuardObjectActive() = 0;
        }
    } else if (sequenceIndex == 1 && FadeBelow(10, 10)) {
        return;
    }
    Animate();
}

void DrennaObject::UpdateCarrier999() {
    Drenna* o = Owner();
    if (sequenceIndex <= 2) {
        if (battle_steps::CarrierCarries(*this, o)) return;
    } else if (battle_steps::CarrierSetsDown(*this, o ? &o->scriptLanded : nullptr,
                                             o ? &o->scriptRelease : nullptr)) {
        return;
    }
    Move();
    if (Animate()) return;
    if (EnteredSequence(1) || EnteredSequence(8)) {
        speedX = 15.0f;
        speedY = 15.0f;
        gravity = 0.2f;
    }
}

}  // namespace dorna
