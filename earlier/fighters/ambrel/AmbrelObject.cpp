// Ambrel's objects: the start every object shares and the dispatch, the
// shared object steps, the shots of her bullet normals (800, 801), the souls
// her bursting objects leave (826), the framework's spark trail (980) and the
// story carrier (999).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using ambrel::Roll;

using namespace content;

// ---- Shared object steps ----------------------------------------------------

bool AmbrelObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

void AmbrelObject::EndOnSequenceChange(int16_t last) {
    if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex >= 1 &&
        sequenceIndex <= last)
        End();
}

bool AmbrelObject::OutOf(float left, float right, float bottom, float top) {
    if (x > right || x < left || y > top || y < bottom) {
        End();
        return true;
    }
    return false;
}

bool AmbrelObject::BreakOnSoulTimer() {
    const Ambrel* o = Owner();
    if (!o || o->objectSignalTime == 0) return false;
    SpawnAt(826, x, y, {0.0f, 1.0f, 1.0f});
    SpawnAt(826, x, y, {0.0f, 1.0f, 2.0f});
    return true;
}

void AmbrelObject::RingBurst(int16_t id, float seq, int n, float step, float base, int spread) {
    for (int i = 0; i < n; ++i) {
        const float a = Roll(40) + static_cast<float>(i) * step;
        SpawnAt(id, x, y, {a, base + Roll(static_cast<uint32_t>(spread)) * 0.01f, seq});
    }
}

void AmbrelObject::SoulDrop() {
    SpawnAt(826, x, y, {speedX, speedY, 0.0f});
    End();
}

void AmbrelObject::SnakeStep(bool mirrored) {
    const float t = static_cast<float>(actionTicks);
    SetScale(1.0f + 0.2f * SinDeg(3.0f * t));
    AimAlongParams();
    const float f = static_cast<float>(facing);
    workValues[0] += f * speedX;
    workValues[1] += speedY;
    workValues[2] = SinDeg(4.0f * t) * 0.75f * t;
    const float a = (-P(0) - 90.0f) * f;
    x = workValues[0] + CosDeg(a) * workValues[2] * (mirrored ? f : 1.0f);
    y = workValues[1] + SinDeg(a) * workValues[2];
}

void AmbrelObject::HomingStep() {
    if (const Character* foe = Foe()) {
        const float dx = static_cast<float>(facing) * (x - foe->x);
        if (dx < 0.0f) speedX = std::min(speedX + 0.2f, 6.0f);
        if (dx > 0.0f) speedX = std::max(speedX - 0.2f, -6.0f);
        const float dy = y - foe->y - 100.0f;
        if (dy > 0.0f) speedY = std::max(speedY - 0.2f, -6.0f);
        if (dy < 0.0f) speedY = std::min(speedY + 0.2f, 6.0f);
    }
    SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
}

void AmbrelObject::DriftFragmentStep() {
    if (FadeBelow(10, 10)) return;
    Shrink(0.995f);
    workValues[0] += 0.25f;
    SetParameter(0, std::max(P(0) - 0.2f, 0.2f));
    AimAlongParams();
    speedY += workValues[0];
    Move();
}

bool AmbrelObject::Overpowered() {
    if (contactState != 5) return false;
    End();
    return true;
}

int32_t AmbrelObject::OwnerSkill(int slot) const {
    const Ambrel* o = Owner();
    return o ? o->SkillLevel(slot) : 0;
}

void AmbrelObject::OwnerSe(int32_t n) {
    if (Ambrel* o = Owner()) o->PlayCharacterSe(n);
}

const Character* AmbrelObject::Foe() const { return opponent; }

bool AmbrelObject::OwnerRestarts(int16_t a, int16_t b) const {
    const Ambrel* o = Owner();
    return o && (o->actionId == a || o->actionId == b) && o->sequenceIndex == 0 &&
           o->frameIndex == 0;
}

// ---- Start and dispatch -------------------------------------------------------

void AmbrelObject::StartAction() {
    ClearActionWork();
    if (actionId == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    if (StartSkillObject() || StartSpellObject()) return;
    const int16_t id = actionId;
    if (id != 800 && id != 801 && id != 826 && id != 999) return;
    SelectSequence(TruncToInt32(P(2)));
    switch (id) {
        case 800: remainingHits = 1; return;
        case 801:
            remainingHits = 1;
            switch (sequenceIndex) {
                case 0:
                    CreateTrail(991, 20.0f, 30, 2, 2);
                    workValues[0] = x;
                    workValues[1] = y;
                    AimAlongParams();
                    return;
                case 1:
                    AimAlongParams();
                    rotationZ = Roll(360);
                    SetScale(1.25f);
                    return;
                case 3: rotationZ = P(0); return;
                case 4:
                    rotationY = P(0);
                    rotationX = P(1);
                    return;
                default: return;
            }
        case 826:
            remainingHits = 1;
            if (sequenceIndex == 1) {
                AimAlongParams();
                rotationZ = Roll(360);
            }
            if (sequenceIndex == 3) rotationZ = P(0);
            return;
        default:
            if (sequenceIndex == 2) {
                speedX = P(0);
                speedY = P(1);
            }
            return;
    }
}

void AmbrelObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject()) return;
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 826: UpdateSoul826(); return;
        case 999: UpdateCarrier999(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            Animate();
            return;
        default: AdvanceFrame(); return;
    }
}

// ---- 800, 801, 826 ------------------------------------------------------------------

void AmbrelObject::UpdateShot800() {
    if (Overpowered()) return;
    if (sequenceIndex <= 2) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        rotationZ += 2.0f;
        if (frameIndex == 0) {
            SetParameter(1, P(1) + 0.05f);
            AimAlongParams();
            if (contactState != 0) {
                OwnerSe(3);
                speedX = -0.5f * speedX;
                actionTicks = 0;
                speedY = 5.0f + Roll(25) * 0.1f;
                NextFrame();
                return;
            }
        } else if (frameIndex == 1) {
            speedY -= 0.3f;
            if (actionTicks > 29 && FadeBelow(5, 5)) return;
        }
        Move();
    }
    if (OutOf(-100.0f, 1380.0f, -100.0f, 1060.0f) || Animate()) return;
    EndOnSequenceChange();
}

void AmbrelObject::UpdateShot801() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 3, 5) || BreakOnSoulTimer()) {
                End();
                return;
            }
            SnakeStep(false);
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                UsualBurst(801, 1.0f);
                SoulDrop();
                return;
            }
            break;
        case 1:
            DriftFragmentStep();
            if (Ended()) return;
            break;
        case 2:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            rotationZ -= 40.0f;
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);  // the third clash stays a contact
            if (frameIndex == 0) {
                SetParameter(1, std::max(P(1) - 0.1f, 10.0f));
                if (contactState != 0) {
                    NextFrame();
                    return;
                }
                if (actionTicks % 6 == 1) SpawnAt(801, x, y, {rotationZ, 0.0f, 3.0f});
            } else if (frameIndex == 1) {
                SetParameter(1, std::max(P(1) - 0.75f, 0.5f));
                Grow(0.1f);
                if (FadeBelow(15, 16)) return;
            }
            AimAlongParams();
            Move();
            break;
        case 3:
            rotationZ -= 10.0f;
            if (FadeBelow(15, 16)) return;
            break;
        case 4:
            Grow(0.5f);
            if (FadeBelow(8, 9)) return;
            break;
        default: break;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f) || Animate()) return;
    EndOnSequenceChange();
}

void AmbrelObject::UpdateSoul826() {
    if (Overpowered()) return;
    const Ambrel* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 0)) {
                End();
                return;
            }
            if (actionTicks > 89) {
                if (FadeBelow(10, 10)) return;
            } else if (o && o->objectSignalTime != 0) {
                SelectSequence(1);
                SpawnAt(826, x, y, {0.0f, 0.0f, 2.0f});
                speedX = speedY = 0.0f;
                SetScale(1.0f);
                return;
            }
            Shrink(0.995f);
            speedY += 0.025f;
            SetParameter(0, P(0) * 0.95f);
            SetParameter(1, P(1) * 0.95f);
            x += static_cast<float>(facing) * P(0);
            y += P(1) + speedY;
            break;
        case 1:
            if (actionTicks < 15) {
                CountGrazeAndRearm(0);
            } else {
                remainingHits = 0;
                Shrink(0.95f);
                if (FadeBelow(10, 10)) return;
            }
            break;
        case 2:
            Grow(0.15f);
            if (Alpha() > 19) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            } else {
                End();
                return;
            }
            break;
        default: break;
    }
    Animate();
}

// ---- 999 -------------------------------------------------------------------------

void AmbrelObject::UpdateCarrier999() {
    Ambrel* o = Owner();
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (o) o->x = x;
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            if (sequenceIndex == 1) speedY -= gravity;
            break;
        case 2:
            speedY -= 0.35f;
            if (GetGroundHeight() >= y + speedY) {
                if (o) o->scriptLanded = 1;
                y = GetGroundHeight();
                speedX = speedY = gravity = 0.0f;
                SelectSequence(3);
                return;
            }
            break;
        case 4:
            if (o && o->scriptRelease == 1) {
                NextSequence();
                facing = 1;
                return;
            }
            break;
        case 6: speedY -= gravity; break;
        default: break;
    }
    Move();
    if (Animate()) return;
    if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 &&
        (sequenceIndex == 1 || sequenceIndex == 6)) {
        speedX = 15.0f;
        speedY = 15.0f;
        gravity = 0.2f;
    }
}

}  // namespace dorna
