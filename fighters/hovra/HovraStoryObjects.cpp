// HovraObject: the objects of the story-phase and story actions, the
// vortices 900 and 901, the boulder launcher 910, the seeker orb 930, the
// great charge orb 940 and the rising motes 999 (the giant phase's 920 and
// 921 are HovraWaveObjects.cpp's).
#include <algorithm>
#include <cmath>

#include "common/fighters/hovra/HovraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The vortices by match level: the updates between particles.
constexpr int32_t kPullParticleEvery[4] = {20, 10, 4, 2};
constexpr int32_t kPushParticleEvery[4] = {12, 7, 3, 1};
// The seeker orb 930 bursts after creeping this long.
constexpr int16_t kSeekerLife[4] = {120, 180, 240, 300};

}  // namespace

bool HovraObject::CreatorDown() const { return fighter && fighter->health < 1; }

bool HovraObject::StartStoryObject() {
    switch (actionId) {
        case 900:
        case 901:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) SetScale(0.0f);
            if (sequenceIndex <= 1) rotationZ = RandomFloat(360);
            if (sequenceIndex == 2) {
                remainingHits = 1;
                VelocityFromParameters();
            }
            return true;
        case 910: Start821(); return true;
        case 920: Start920(); return true;
        case 921: Start921(); return true;
        case 930:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 1) {
                workValues[0] = 0.1f * RandomFloat(60) - 3.0f;
                SetScale(1.0f + 0.01f * RandomFloat(75));
                rotationZ = RandomFloat(360);
            } else if (sequenceIndex == 4) {
                SetScale(3.0f);
                SetAlpha(0);
            }
            return true;
        case 940: Start940(); return true;
        case 999:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 1) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.01f * RandomFloat(50));
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        default: return false;
    }
}

bool HovraObject::UpdateStoryObject() {
    switch (actionId) {
        case 900:
        case 901: UpdateVortex(); return true;
        case 910: Update910(); return true;
        case 920: Update920(); return true;
        case 921: Update921(); return true;
        case 930: Update930(); return true;
        case 940: Update940(); return true;
        case 999: Update999(); return true;
        default: return false;
    }
}

// ---- 900 and 901: pulling and pushing vortex with particles ----

void HovraObject::UpdateVortex() {
    const bool pull = actionId == 900;
    const int16_t phase = pull ? 710 : 711;
    const int32_t level = MatchLevel();
    switch (sequenceIndex) {
        case 0:
            rotationZ += pull ? 40.0f : -40.0f;
            if (CreatorDown() || !CreatorIn(phase) || fighter->sequenceIndex > 1)
                workCounters[0] = 1;
            if (workCounters[0] == 0) {
                SitOnCreator(100.0f);
                if (scaleX < 1.0f) {
                    Grow(0.1f);
                    if (scaleX >= 1.0f) {
                        SetScale(1.0f);
                        remainingHits = 1;
                    }
                }
                if (scaleX >= 1.0f) {
                    if (pull && actionTicks % kPullParticleEvery[level] == 0) {
                        const float a = RandomFloat(360);
                        const float r = RandomFloat(15) + 20.0f;
                        // Sixty updates of its flight away, coming in.
                        Emit(900, x + facing * CosDeg(180.0f - a) * 60.0f * r,
                             y + SinDeg(180.0f - a) * 60.0f * r, 1, {a, r, 2.0f});
                    } else if (!pull && actionTicks % kPushParticleEvery[level] == 0) {
                        Emit(901, x, y, 1, {RandomFloat(360), RandomFloat(25) + 15.0f, 2.0f});
                    }
                }
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] > 14) {
                    workCounters[1] = 0;
                    ArmHits(1);
                }
                if (actionTicks % 10 == 0) Emit(actionId, x, y, 1, {0.0f, 0.0f, 1.0f});
                workValues[0] = pull ? std::min(workValues[0] + 0.05f, 8.0f)
                                     : std::min(workValues[0] + 0.25f, 5.0f);
                PullOpponent(pull ? workValues[0] : -workValues[0]);
            } else if (ShrinkAway()) {
                return;
            }
            break;
        case 1:
            SitOnCreator(100.0f);
            rotationZ += pull ? 40.0f : -40.0f;
            Grow(pull ? -0.1f : 0.1f);
            if (Fade(20, 0)) return;
            break;
        case 2:
            if (pull) {
                if (actionTicks > 59 || contactState != 0 || CreatorDown()) {
                    NextSequence();
                    speedX = speedY = 0.0f;
                    return;
                }
                if (CreatorIn(710) && fighter->sequenceIndex > 1) workCounters[0] = 1;
                if (workCounters[0] == 1) {
                    SetP(1, P(1) * 0.98f);
                    VelocityFromParameters();
                    if (P(1) <= 0.1f) {
                        NextSequence();
                        speedX = speedY = 0.0f;
                        return;
                    }
                }
            } else {
                if (contactState != 0 || CreatorDown()) {
                    NextSequence();
                    speedX = speedY = 0.0f;
                    return;
                }
                if (Bounds()) return;
            }
            break;
        case 3:
            Shrink(0.95f);
            if (Fade(10, 0, true)) return;
            break;
        default: break;
    }
    StepAndAdvance();
}

// ---- 910: boulder launcher, boulders and pieces ----

void HovraObject::Update910() {
    if (EndIfErased()) return;
    const int32_t level = MatchLevel();
    switch (sequenceIndex) {
        case 9:
            if (CreatorDown() || x < -100.0f || x > 1380.0f) {
                End();
                return;
            }
            SetVelocityFromAngle(0.0f, P(1));
            if (actionTicks % 20 == 0) {
                static constexpr float kRise[4] = {10.0f, 15.0f, 20.0f, 25.0f};
                float a = -90.0f;
                if (level == 1) a = RandomFloat(6) - 93.0f;
                if (level >= 2) a = RandomFloat(10) - 95.0f;
                const float s = kRise[level] + 0.1f * RandomFloat(50);
                Emit(910, x, y, 1, {a, s, 0.0f});
                Sound(23);
                ShakeCamera(3.0f);
            }
            x += facing * speedX;
            AdvanceOrEnd();
            return;
        case 0:
            rotationZ -= 2.0f;
            if (CreatorDown()) {
                for (int i = 0; i < 5; ++i) Debris(100.0f, 0.0f, 10.0f);
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (actionTicks % 10 == 0) Sparkle(100.0f, 2.0f);
            speedY -= 0.8f;
            if (y + speedY <= GetGroundHeight() && actionTicks > 1) {
                Sound(24);
                for (int i = 0; i < 4; ++i) Debris(100.0f, 0.0f, 10.0f);
                for (int a = 0; a <= 120; a += 60)
                    Emit(910, x, y, 1, {static_cast<float>(a + 30), RandomFloat(5) + 10.0f, 4.0f});
                Debris(100.0f, 0.0f, 10.0f);
                Emit(910, x, y, 1, {0.0f, 0.0f, 5.0f});
                if (level >= 1) {
                    Emit(910, x, y, 1, {-50.0f, 12.0f, 6.0f});
                    Emit(910, x, y, 1, {-70.0f, 13.0f, 6.0f});
                    Emit(910, x, y, 1, {-110.0f, 13.0f, 6.0f});
                    Emit(910, x, y, 1, {-130.0f, 12.0f, 6.0f});
                }
                End();
                return;
            }
            break;
        case 6:
            if (CreatorDown()) {
                for (int i = 0; i < 3; ++i) Debris(10.0f, 10.0f, 5.0f);
                End();
                return;
            }
            CountHitAndRearm(5);
            CountGuardAndRearm(1);
            if (remainingHits < 1) {
                for (int i = 0; i < 3; ++i) Debris(10.0f, 10.0f, 5.0f);
                End();
                return;
            }
            if (actionTicks % 10 == 0) Sparkle(20.0f, 7.0f);
            speedY -= 0.5f;
            if (y + speedY <= GetGroundHeight() && actionTicks > 1) {
                Sound(24);
                Emit(910, x, y, 1, {0.0f, 0.0f, 8.0f});
                for (int i = 0; i < 3; ++i) Debris(10.0f, 10.0f, 5.0f);
                End();
                return;
            }
            break;
        default:
            // The boulder's pieces move themselves, as 821's do.
            if (!BoulderPieceStep(sequenceIndex, -1, 9)) AdvanceOrEnd();
            return;
    }
    StepAndAdvance();
}

// ---- 930: seeker orb and motes ----

void HovraObject::Burst930() {
    Grow(scaleX);
    workCounters[0] = 2;
    remainingHits = 0;
}

void HovraObject::Update930() {
    if (EndIfErased()) return;
    if (sequenceIndex == 1) {
        if (workCounters[0] == 0) {
            if (Alpha() <= 220) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 35));
            } else {
                SetAlpha(255);
                workCounters[0] = 1;
            }
        } else if (Fade(4, 0, true)) {
            return;
        }
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        AdvanceOrEnd();
        return;
    }
    if (sequenceIndex == 4) {
        if (workCounters[0] < 2 && CreatorDown()) {
            Burst930();
            SetAlpha(255);
        }
        if (workCounters[0] == 0) {
            Grow(-0.02f);
            if (Alpha() < 252) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 3));
            } else {
                SetAlpha(255);
                workCounters[0] = 1;
                remainingHits = 1;
            }
        }
        if (workCounters[0] == 1) {
            SetP(1, 0.1f);
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            VelocityFromParameters();
            if (contactState != 0) Burst930();
            if (++workCounters[1] == kSeekerLife[MatchLevel()]) Burst930();
        }
        if (workCounters[0] == 2) {
            Shrink(0.9f);
            if (Fade(10, 0, true)) return;
        }
        Move();
    }
    AdvanceOrEnd();
}

// ---- 940: great charge orb, its shots, blast zones and sparks ----

void HovraObject::Start940() {
    rotationZ = P(0);
    VelocityFromParameters();
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 2: remainingHits = 1; return;
        case 4:
        case 5: StartOrbSpark(); return;
        case 10:
            speedX = speedY = 0.0f;
            SetScale(0.5f + 0.1f * RandomFloat(15));
            PlaceOnParentRing();
            return;
        case 14:
            remainingHits = 1;
            workValues[0] = 0.55f;
            SetScale(0.1f);
            return;
        case 16:
            workValues[0] = 0.4f;
            SetAlpha(0);
            SetScale(0.1f);
            return;
        case 17:
            remainingHits = 1;
            scaleX = 2.0f;
            return;
        case 18: SetScale(0.1f); return;
        default: return;
    }
}

bool HovraObject::CreatorReleases() const {
    return fighter && fighter->sequenceIndex == 2 && fighter->frameIndex > 0;
}

void HovraObject::SitAboveCreator() {
    x = fighter->x - 10.0f * fighter->facing;
    y = fighter->y + 250.0f;
}

void HovraObject::UpdateChargeOrb() {
    const int16_t stage = sequenceIndex;
    if (CreatorDown() || !CreatorIn(751)) {
        End();
        return;
    }
    Grow(0.005f);
    SitAboveCreator();
    if (actionTicks % 2 == 0) {
        const float a = RandomFloat(360);
        const float r = stage == 8 ? RandomFloat(300) + 200.0f : RandomFloat(200) + 50.0f;
        Emit(940, x, y, 1, {a, r, 10.0f}, true);
    }
    if (actionTicks % 4 == 0) {
        const int32_t level = MatchLevel();
        int32_t n = 0;
        float step = 0.0f;
        if (stage == 7 && level == 0) n = 3, step = 120.0f;
        if (stage == 7 && level == 1) n = 4, step = 90.0f;
        if (stage == 8) n = 5, step = 72.0f;
        if (stage == 9) n = 6, step = 60.0f;
        if (n > 0) {
            for (int32_t i = 0; i < n; ++i) {
                const float a = workValues[0] + static_cast<float>(i) * step;
                Emit(940, x + facing * CosDeg(180.0f - a) * 1800.0f,
                     y + SinDeg(180.0f - a) * 1800.0f, 1, {a, 30.0f, 17.0f}, true);
            }
            workValues[0] += 3.0f;
        }
    }
    if (actionTicks % 8 == 0) Emit(940, x, y, 1, {RandomFloat(360), 15.0f, 11.0f}, true);
    if (CreatorReleases()) {
        const Character* opponent = fighter->target;
        const float a =
            opponent ? -Atan2Deg(opponent->y + 100.0f - y, facing * (opponent->x - x)) : 0.0f;
        static constexpr float kSpeed[3] = {7.0f, 8.5f, 10.0f};
        const int32_t k = stage - 7;
        Emit(940, x, y, 1, {a, kSpeed[k], static_cast<float>(k)});
        Sound(17);
        End();
        return;
    }
    AdvanceOrEnd();
}

void HovraObject::UpdateChargeShot() {
    const int16_t shot = sequenceIndex;
    if (x > 1380.0f || x < -100.0f || y > 1460.0f || y < -100.0f) {
        End();
        return;
    }
    rotationZ += 40.0f;
    if (workCounters[0] != 0) {
        if (hovra::OrbFadesAway(*this)) return;
        const auto drop = [this](int shift) {
            const int32_t v = static_cast<int32_t>(color >> shift & 0xFFu) - 5;
            color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(std::max(v, 0)) << shift;
        };
        drop(8);
        drop(0);
        StepAndAdvance();
        return;
    }
    if (CreatorDown()) {
        workCounters[0] = 1;
        return;
    }
    static constexpr float kSpread[3] = {50.0f, 100.0f, 150.0f};
    if (actionTicks % 4 == 0) {
        const float w = kSpread[shot];
        const uint32_t range = static_cast<uint32_t>(2.0f * w);
        const float oy = RandomFloat(range) - w;
        const float ox = RandomFloat(range) - w;
        Emit(940, x + ox, y + oy, 1, {0.0f, 0.0f, 5.0f, 1.0f});
    }
    CountHitAndRearm(0);
    CountGuardAndRearm(0);
    if (contactState != 0 && ++workCounters[1] > 9) {
        workCounters[1] = 0;
        ArmHits(1);
    }
    if (y <= GetGroundHeight() || x < 0.0f || x > 1280.0f) {
        static constexpr float kZone[3] = {90.0f, 180.0f, 210.0f};
        const float zone = shot == 0 && MatchLevel() == 1 ? 150.0f : kZone[shot];
        ShakeCamera(4.0f);
        Sound(12);
        Emit(940, x, y, 1, {0.0f, 0.0f, 14.0f, zone});
        Emit(940, x, y, 1, {0.0f, 0.0f, 15.0f, 1.0f});
        Emit(940, x, y, 1, {0.0f, 0.0f, 16.0f, 1.0f});
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 60.0f - 20.0f + RandomFloat(40);
            Emit(940, x, y, 1, {a, RandomFloat(20) + 10.0f, 4.0f, 1.0f});
        }
        End();
        return;
    }
    StepAndAdvance();
}

void HovraObject::UpdateBlastZone() {
    if (CreatorDown()) workCounters[0] = 1;
    if (workCounters[0] == 0) {
        if (speedY > 0.0f) speedY = 0.0f;
        Grow(workValues[0] + 0.005f);
        workValues[0] *= 0.85f;
        // The hit area follows the growing zone.
        SetHitRect(TruncToInt32(-130.0f * scaleX), TruncToInt32(130.0f * scaleY),
                   TruncToInt32(130.0f * scaleX), TruncToInt32(-130.0f * scaleY), 0, 0, 0);
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (contactState != 0 && ++workCounters[1] > 4) {
            workCounters[1] = 0;
            ArmHits(1);
        }
        if (static_cast<float>(actionTicks) >= P(3)) workCounters[0] = 1;
    } else {
        remainingHits = 0;
        if (Fade(5, kGreen | kBlue, true)) return;
    }
    StepAndAdvance();
}

void HovraObject::Update940() {
    if (EndIfErased()) return;
    const int16_t seq = sequenceIndex;
    switch (seq) {
        case 7:
        case 8:
        case 9: UpdateChargeOrb(); return;
        case 0:
        case 1:
        case 2: UpdateChargeShot(); return;
        case 14: UpdateBlastZone(); return;
        case 15:
            Grow(0.75f);
            if (Fade(10, kGreen | kBlue, true)) return;
            break;
        case 16:
            if (workCounters[0] == 0) {
                Grow(workValues[0]);
                workValues[0] *= 0.9f;
                SetAlpha(255);
                workCounters[0] = 1;
            } else {
                Grow(0.005f);
                if (Fade(5, 0, true)) return;
            }
            break;
        case 17:
            if (workCounters[0] != 0) {
                Shrink(0.9f);
                if (Fade(10, kGreen | kBlue, true)) return;
            } else if (contactState != 0 || CreatorDown() || !objectParent || actionTicks >= 55) {
                workCounters[0] = 1;
                SetScale(2.0f * scaleX);
                speedX = speedY = 0.0f;
                remainingHits = 0;
            }
            break;
        case 18:
            rotationZ -= 20.0f;
            if (workCounters[0] == 0) {
                if (CreatorDown() || !CreatorIn(751)) workCounters[0] = 2;
                scaleX = std::min(scaleX + 0.1f, 1.0f);
                scaleY = scaleX;
                if (fighter) SitAboveCreator();
                if (workCounters[0] == 0 && CreatorReleases()) workCounters[0] = 1;
            } else if (workCounters[0] == 1) {
                if (Fade(10, 0, true)) return;
            } else {
                Grow(0.1f);
                if (Fade(5, 0, true)) return;
            }
            break;
        default:
            if (OrbPieceStep(seq)) return;
            break;
    }
    StepAndAdvance();
}

// ---- 999: rising motes ----

void HovraObject::Update999() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        const bool first = sequenceIndex == 0;
        rotationZ += workValues[0];
        workValues[1] += 0.1f;
        workValues[0] *= 0.95f;
        Grow(0.005f);
        SetP(1, std::max(P(1) * 0.95f, first ? 1.0f : 0.0f));
        VelocityFromParameters();
        speedY += workValues[1];
        if (actionTicks > (first ? 4 : 1) && Fade(first ? 3 : 12, 0, true)) return;
        Move();
    }
    AdvanceOrEnd();
}
