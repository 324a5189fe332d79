// The objects of Kessin's story actions (900 blade, 901 star bursts, 902
// blasts) and of script command 8 (the prop 999 that carries Kessin in).
#include <algorithm>

#include "common/fighters/kessin/KessinSteps.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {

// The star burst's eight waves, turned from its own angle.
constexpr float kStarOffsets[8] = {90.0f, -90.0f, 0.0f, 180.0f, 45.0f, 135.0f, -45.0f, -135.0f};
// The 720 launcher by match level: updates between bursts, bursts.
constexpr int16_t kLauncherPeriod[4] = {30, 25, 20, 15};
constexpr int16_t kLauncherBursts[4] = {4, 7, 10, 12};

}  // namespace

bool KessinObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 1) {
                speedY = 0.0f;
                rotationZ = P(0);
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                rotationZ = P(0);
            } else if (sequenceIndex == 5) {
                rotationZ = RandomFloat(360);
                scaleX = scaleY = 0.75f + 0.01f * RandomFloat(50);
                workValues[1] = 0.1f * RandomFloat(50) - 2.5f;
            }
            return true;
        case 901:
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 1:
                    rotationZ = RandomFloat(360);
                    scaleX = scaleY = 0.5f + 0.1f * RandomFloat(10);
                    VelocityFromParameters01();
                    workValues[0] = 3.0f - RandomFloat(6);
                    break;
                case 2: rotationZ = P(0); break;
                case 3:
                case 4:
                    rotationX = facing * (RandomFloat(80) - 40.0f);
                    rotationY = RandomFloat(80) - 40.0f;
                    remainingHits = 1;
                    break;
                case 6:
                    workCounters[1] = kLauncherPeriod[MatchLevel()];
                    workCounters[2] = kLauncherBursts[MatchLevel()];
                    break;
                case 7:
                    remainingHits = 1;
                    rotationZ = P(0);
                    break;
                default: break;
            }
            return true;
        case 902:
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 1:
                    rotationZ = RandomFloat(360);
                    scaleX = scaleY = 0.5f + 0.01f * RandomFloat(100);
                    VelocityFromParameters01();
                    workValues[0] = 3.0f - RandomFloat(6);
                    remainingHits = 1;
                    break;
                case 2:
                    rotationZ = P(0);
                    workValues[0] = 0.2f;
                    scaleX = 0.5f + 0.1f * RandomFloat(15);
                    scaleY = 0.1f + 0.1f * RandomFloat(5);
                    SetMaskSprite(991);
                    if (maskSprite) {
                        maskSprite->scaleX = maskSprite->scaleY = 10.0f;
                        maskSprite->x = x;
                        maskSprite->y = y;
                        maskSprite->facing = facing;
                    }
                    break;
                case 4:
                case 6: remainingHits = 1; break;
                case 10:
                    StartShard();
                    remainingHits = 1;
                    break;
                default: break;
            }
            return true;
        case 999:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                speedX = P(0);
                speedY = P(1);
            }
            if (sequenceIndex == 3) speedY = -3.0f;
            return true;
        default: return false;
    }
}

bool KessinObject::UpdateStoryObject() {
    static constexpr ActionRow<KessinObject> kRows[] = {
        {900, 900, &KessinObject::Update900},
        {901, 901, &KessinObject::Update901},
        {902, 902, &KessinObject::Update902},
        {999, 999, &KessinObject::Update999},
    };
    return RunActionRow(*this, kRows);
}

bool KessinObject::ShotFlight(float speedStep, float speedFactor, float minimumSpeed,
                              bool ownerHitBreaks) {
    if (frameIndex == 0) {
        if (ownerHitBreaks && OwnerHit(0, 3)) return false;
        if ((!ownerHitBreaks && OwnerDown()) || contactState != 0) {
            NextFrame();
            remainingHits = 0;
        }
        SetParameterFloat(1, std::max(P(1) * speedFactor + speedStep, minimumSpeed));
        if (OutOfBounds()) {
            End();
            return false;
        }
        Steer(P(0), P(1));
        return true;
    }
    scaleX -= 0.01f;
    scaleY -= 0.01f;
    return !FadeOutToBlue(15);
}

// The blade's growth to full height, then its hit.
void KessinObject::GrowBlade(float step) {
    scaleY += step;
    if (scaleY >= 1.0f) {
        workCounters[0] = 1;
        remainingHits = 1;
    }
}

void KessinObject::Update900() {
    const bool down = OwnerDown();
    switch (sequenceIndex) {
        case 0:
            scaleX += 0.01f;
            if (workCounters[0] == 0) {
                GrowBlade(0.1f);
                if (down) workCounters[0] = 2;
            } else if (workCounters[0] == 1) {
                if (++workCounters[3] > 90 || down) workCounters[0] = 2;
                SetHitRect(0, -10, static_cast<int32_t>(330.0f * scaleX), 10,
                           static_cast<int16_t>(std::clamp(P(0), -3600.0f, 3600.0f)), 0, 0);
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                RearmEvery(10, workCounters[1]);
                if (workCounters[2] == 0 && OwnerInAction({710}) && fighter->actionWork1 == 1) {
                    workCounters[2] = 1;
                    FireFromBladeTip();
                }
            } else {
                remainingHits = 0;
                scaleY *= 0.98f;
                if (FadeOut(15)) return;
            }
            break;
        case 1:
            scaleX += 0.1f;
            if (workCounters[0] == 0) GrowBlade(0.2f);
            if (contactState != 0) workCounters[0] = 2;
            if (workCounters[0] == 2) {
                scaleY *= 0.99f;
                if (FadeOut(5)) return;
            }
            VelocityFromParameters01();
            // Nothing else ends a shot that missed: it would fly on for ever.
            if (OutOfBounds()) {
                End();
                return;
            }
            Move();
            break;
        case 2:
            if (!ShotFlight(0.01f, 1.0f, -1000.0f, false)) return;
            break;
        case 3:
            Shrink(0.95f);
            if (FadeOutToBlue(15)) return;
            break;
        case 4:
            Grow(P(1));
            SetParameterFloat(1, P(1) * 0.95f);
            if (FadeOutToBlue(10)) return;
            break;
        case 5:
            VelocityFromParameters01();
            SetParameterFloat(1, std::max(P(1) - 0.5f, 0.5f));
            x += speedX * static_cast<float>(facing);
            y += speedY * 0.25f;
            rotationZ += workValues[1];
            Grow(0.02f);
            if (FadeOut(5)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::FireFromBladeTip() {
    const float reach = 300.0f * scaleX;
    const float px = x + facing * reach * CosDeg(-P(0));
    const float py = y + reach * SinDeg(-P(0));
    const float a = AimAtOpponent(px, py);
    Child(900, px, py, {a, 2.0f, 1.0f});
    Child(900, px, py, {a, 0.5f, 4.0f});
    Child(900, px, py, {a, 0.75f, 4.0f});
    const int32_t level = MatchLevel();
    if (level == 0) return;
    const int32_t ring = level == 1 ? 10 : 18;
    const float base = RandomFloat(9);
    float angle = base;
    for (int32_t i = 0; i < ring; ++i) {
        angle = static_cast<float>(i * 360 / ring) + base;
        Child(900, px, py, {angle, 5.0f, 2.0f});
    }
    Child(900, px, py, {angle, 5.0f, 3.0f});
}

void KessinObject::Update901() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            Grow(0.35f);
            if (FadeOut(15)) return;
            break;
        case 1:
            if (FallingShardStep()) return;
            break;
        case 2:
            Steer(P(0), P(1));
            scaleX += 0.1f;
            scaleY *= 0.98f;
            if (actionTicks >= 10 && FadeOut(20)) return;
            break;
        case 3:
        case 4:
            Grow(P(1));
            SetParameterFloat(1, P(1) * 0.95f);
            CountHitAndRearm(0);
            if (FadeOut(10)) return;
            break;
        case 5:
        case 8: {
            if (OwnerDown()) {
                End();
                return;
            }
            if (actionTicks % 2 == 0 && workCounters[0] < 8) {
                workValues[0] = P(0) + kStarOffsets[workCounters[0]];
                if (workCounters[0] % 2 == 0) Sound(1);
                const float wx = x + facing * 100.0f * CosDeg(-workValues[0]);
                const float wy = y + 100.0f * SinDeg(-workValues[0]);
                Child(901, wx, wy, {workValues[0] + 90.0f, 0.5f, 2.0f});
                ++workCounters[0];
            }
            if (actionTicks >= P(1)) {
                Child(901, x, y, {0.0f, 0.0f, 0.0f});
                SparkBurst901(6);
                if (s == 5) {
                    Child(901, x, y, {0.0f, 0.5f, 3.0f});
                    Child(901, x, y, {0.0f, 1.0f, 3.0f});
                } else {
                    Child(901, x, y, {0.0f, 0.5f, 4.0f});
                    SparkBurst901(1);
                }
                if (s == 5 || MatchLevel() == 3) {
                    for (int i = 0; i < 4; ++i) {
                        const float a = RandomFloat(360);
                        Child(901, x, y, {a, 5.0f + 0.1f * RandomFloat(50), 7.0f});
                    }
                }
                Sound(4);
                End();
                return;
            }
            break;
        }
        case 6:
            if (OwnerDown()) {
                End();
                return;
            }
            if (kessin::DropDue(*this)) {
                Child(901, x, y, {RandomFloat(360), 20.0f, 5.0f});
                if (++workCounters[0] >= workCounters[2]) {
                    End();
                    return;
                }
            }
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            Steer(P(0), P(1));
            break;
        case 7:
            if (!ShotFlight(0.0f, 0.98f, 1.0f, false)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::SparkBurst901(int n) {
    for (int i = 0; i < n; ++i) {
        const float a = RandomFloat(360);
        Child(901, x, y, {a, 10.0f + 0.1f * RandomFloat(50), 1.0f});
    }
}

void KessinObject::Update902() {
    const int16_t s = sequenceIndex;
    const bool down = OwnerDown();
    switch (s) {
        case 0:
            Grow(0.2f);
            if (frameIndex >= 1 && FadeOut(15)) return;
            if (frameIndex == 1 && frameTimer == 0) {
                for (int i = 0; i < 3; ++i) {
                    const float a = -RandomFloat(90) - 45.0f;
                    Child(902, x, y, {a, 10.0f + 0.1f * RandomFloat(70), 1.0f});
                }
            }
            break;
        case 1:
            kessin::StormParticleStep(*this);
            if ((actionTicks > 120 || remainingHits <= 0) && FadeOut(5)) return;
            Move();
            break;
        case 2:
            kessin::StreakStep(*this, 0.98f);
            if (actionTicks >= 5 && FadeOut(5)) return;
            break;
        case 3:
            Grow(P(1));
            SetParameterFloat(1, P(1) * 0.95f);
            scaleY *= 0.99f;
            if (actionTicks >= 10 && FadeOut(10)) return;
            break;
        case 4:
            CountHitAndRearm(0);
            Grow(0.2f);
            if (FadeOut(10)) return;
            break;
        case 9:
            Grow(0.2f);
            if (FadeOut(15)) return;
            break;
        case 5: {
            if (down) {
                End();
                return;
            }
            if (actionTicks % 4 == 0) {
                const float a = 10.0f - RandomFloat(45);
                const float tx = x + RandomFloat(100) - 50.0f;
                const float ty = y + 20.0f - RandomFloat(40);
                Child(902, tx, ty, {a, 0.0f, 2.0f}, ty <= y ? 1 : -1);
            }
            if (actionTicks % 5 == 0) {
                Child(902, x, y, {0.0f, 0.0f, 4.0f});
                const float fx = x + 100.0f - RandomFloat(200);
                const float fy = y + RandomFloat(200);
                Child(902, fx, fy, {0.0f, 0.0f, 4.0f});
            }
            if (actionTicks % 10 == 0) {
                const float grow = 0.2f + 0.01f * RandomFloat(15);
                const float gx = x + 100.0f - RandomFloat(200);
                Child(902, gx, y, {0.0f, grow, 3.0f});
            }
            VelocityFromParameters01();
            Move();
            if (x < -100.0f || x > 1380.0f) {
                End();
                return;
            }
            break;
        }
        case 6:
        case 7:
        case 8:
            if (workCounters[0] % 20 == 0 && s <= 7) Child(902, x, y, {0.0f, 0.0f, 9.0f});
            ++workCounters[0];
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 15) {
                workCounters[1] = 0;
                contactState = 0;
            }
            if (s == 7 && actionTicks % 5 == 0) {
                const float a = RandomFloat(20) - 90.0f;
                const float speed = 20.0f + RandomFloat(15);
                const float dx = x + facing * (25.0f + RandomFloat(150));
                Child(902, dx, y + 50.0f, {a, speed, 10.0f});
            }
            if (actionTicks >= P(1) || down) {
                remainingHits = 0;
                NextSequence();
            }
            break;
        case 10:
            speedY = std::max(speedY - 0.4f, -3.0f);
            speedX *= 0.99f;
            if (workValues[0] > -0.5f && workValues[0] < 0.5f)
                workValues[0] = workValues[0] < 0.0f ? -0.5f : 0.5f;
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            if (actionTicks > 300 || remainingHits <= 0 || down) {
                remainingHits = 0;
                if (FadeOut(5)) return;
            }
            Move();
            break;
        default: break;
    }
    AnimateEndOnEntry({9});
}

void KessinObject::Update999() {
    Kessin* k = fighter;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (k) k->x = x;
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (s >= 1) speedY -= gravity;
    } else if (s == 3) {
        speedY -= 0.1f;
        const float floor = GetGroundHeight();
        if (y + speedY <= floor) {
            if (k) k->fighterWord1 = 1;
            y = floor;
            speedX = speedY = gravity = 0.0f;
            SelectSequence(4);
        }
    } else if (s == 5) {
        if (k && k->fighterWord == 1) {
            NextSequence();
            facing = 1;
        }
    } else if (s == 6 || s == 7) {
        speedY -= gravity;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1)) {
        Launch(17.5f, 15.0f, 0.2f);
    }
    if (EnteredSequence(7)) {
        Launch(10.0f, 14.0f, 0.05f);
    }
}
