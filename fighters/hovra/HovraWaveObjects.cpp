// HovraObject: the giant form's objects, the earth wave family 855, the
// smoke 920 and the shot 921 of the story phase. The smoke and the shot
// with its afterimages, rings and sparks are the same pieces in both.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The sequences of object 855 (920 uses its flash and smoke, 921 the shot's
// pieces at its own numbers).
enum : int16_t {
    kFlash = 0,
    kRock = 1,
    kSmoke = 2,
    kWave = 3,
    kWaveFlash = 4,
    kShot = 5,
    kAfterimage = 6,
    kRing = 7,
    kSpark = 8,
};

}  // namespace

// ---- Pieces shared by 855, 920 and 921 ----

void HovraObject::StartSmoke() {
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(10) - 5.0f;
}

void HovraObject::SparkBurst(float kind) {
    for (int i = 0; i < 4; ++i)
        Emit(actionId, x, y, 1, {RandomFloat(360), RandomFloat(8) + 4.0f, kind});
}

void HovraObject::StartShotSpark() {
    workValues[0] = 0.1f * RandomFloat(100) - 5.0f;
    rotationZ = RandomFloat(360);
    SetScale(1.0f + 0.1f * RandomFloat(10));
}

bool HovraObject::FlashStep() {
    Grow(0.6f);
    return Fade(15, 0, true);
}

bool HovraObject::SmokeStep() {
    SetP(1, P(1) * 0.95f);
    VelocityFromParameters();
    if (Fade(4, 0, true)) return true;
    rotationZ += workValues[0];
    workValues[0] *= 0.9f;
    Grow(0.005f);
    x += facing * speedX;
    y += 0.25f * speedY;
    return false;
}

bool HovraObject::ShotStep(int16_t afterimage) {
    if (fighter && fighter->health < 1) {
        End();
        return true;
    }
    if (actionTicks % 5 == 0) {
        Emit(actionId, x, y, 1, {0.0f, 0.0f, static_cast<float>(afterimage), 0.0f});
        Emit(actionId, x, y, 1, {0.0f, 0.0f, static_cast<float>(afterimage + 1), 0.0f});
    }
    if (static_cast<float>(actionTicks) >= P(3)) {
        End();
        return true;
    }
    return false;
}

bool HovraObject::ShotPieceStep(int32_t piece) {
    switch (piece) {
        case 0: Grow(-0.05f); return Fade(20, kBlue | kGreen);
        case 1: Grow(0.4f); return Fade(15, kBlue | kGreen);
        default:
            SetP(1, P(1) * 0.95f);
            workValues[0] *= 0.995f;
            rotationZ += workValues[0];
            Grow(0.01f);
            return Fade(10, kBlue | kGreen);
    }
}

// ---- 855: earth wave, its rocks, smoke and the flying shot ----

void HovraObject::Start855() {
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case kRock:
            rotationZ = RandomFloat(360);
            SetScale(1.0f + 0.1f * RandomFloat(15));
            workValues[0] = RandomFloat(10);
            if (RandomInt(100) <= 50) workValues[0] = -workValues[0];
            workCounters[0] = static_cast<int16_t>(RandomInt(35) + 45);
            VelocityFromParameters();
            return;
        case kSmoke: StartSmoke(); return;
        case kWave:
            remainingHits = 1;
            VelocityFromParameters();
            return;
        case kShot: VelocityFromParameters(); return;
        case kAfterimage:
            remainingHits = 1;
            SparkBurst(kSpark);
            return;
        case kRing:
            rotationX = RandomFloat(360);
            rotationY = RandomFloat(360);
            return;
        case kSpark: StartShotSpark(); return;
        default: return;
    }
}

void HovraObject::Wave855() {
    if (frameTimer == 0) {
        if (remainingHits < 1) ArmHits(1);
        Emit(855, x, y, 1, {0.0f, 0.0f, 4.0f});
        for (int k = 0; k < 6; ++k) {
            const float a = 60.0f * static_cast<float>(k) - 30.0f + RandomFloat(60);
            workCounters[0] = a < 0.0f || a > 180.0f ? -1 : 1;
            Emit(855, x, y, static_cast<int8_t>(workCounters[0]), {a, 30.0f, 2.0f});
        }
        for (int k = 0; k < 6; ++k) {
            const float a = RandomFloat(60) - 120.0f;
            const float s = RandomFloat(10) + 10.0f;
            const float ox = -150.0f + RandomFloat(300);
            Emit(855, x + ox, y, static_cast<int8_t>(workCounters[0]), {a, s, 1.0f});
        }
    }
    // It stops at a step of the ground.
    if (x > 1480.0f || x < -200.0f || GetGroundHeight() != y) {
        End();
        return;
    }
    StepAndAdvance();
}

void HovraObject::Update855() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case kFlash:
            if (FlashStep()) return;
            break;
        case kRock:
            speedY -= 0.5f;
            rotationZ += workValues[0];
            if (speedY < 0.0f && y + speedY <= GetGroundHeight()) speedY *= -0.75f;
            if (actionTicks >= workCounters[0] && Fade(10, 0, true)) return;
            Move();
            break;
        case kSmoke:
            if (SmokeStep()) return;
            break;
        case kWave: Wave855(); return;
        case kWaveFlash:
            scaleX += 0.025f;
            scaleY *= 0.99f;
            if (Fade(6, 0, true)) return;
            break;
        case kShot:
            VelocityFromParameters();
            if (ShotStep(kAfterimage)) return;
            Move();
            break;
        case kAfterimage:
        case kRing:
        case kSpark:
            if (ShotPieceStep(sequenceIndex - kAfterimage)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 920: the phase's smoke and flash (855's flash and smoke) ----

void HovraObject::Start920() {
    SelectSequence(SequenceParameter());
    if (sequenceIndex == kSmoke) StartSmoke();
}

void HovraObject::Update920() {
    if (EndIfErased()) return;
    if (sequenceIndex == kFlash && FlashStep()) return;
    if (sequenceIndex == kSmoke && SmokeStep()) return;
    AdvanceOrEnd();
}

// ---- 921: the phase's shot with afterimages, and the stopping shot ----

void HovraObject::Start921() {
    remainingHits = 1;
    rotationZ = P(0);
    VelocityFromParameters();
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 1: SparkBurst(3.0f); return;
        case 2:
            rotationX = RandomFloat(360);
            rotationY = RandomFloat(360);
            return;
        case 3: StartShotSpark(); return;
        case 4:
            SetScale(0.85f + 0.01f * RandomFloat(30));
            remainingHits = 1;
            return;
        default: return;
    }
}

void HovraObject::Update921() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (ShotStep(1)) return;
            break;
        case 1:
        case 2:
            if (ShotPieceStep(sequenceIndex - 1)) return;
            break;
        case 3:
            if (ShotPieceStep(2)) return;
            VelocityFromParameters();
            break;
        case 4:
            CountHitAndRearm(5);
            if (contactState != 0) {
                NextSequence();
                speedX = 0.0f;
                speedY = 1.0f;
            }
            break;
        case 5:
            Shrink(0.92f);
            if (Fade(10, kBlue | kGreen)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    StepAndAdvance();
}
