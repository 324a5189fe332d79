// Kessin's companion 899 (idle float, the orders of the C attacks and skill
// 3, the mimic of spells 602 and 605, the story rings) and the objects only
// it creates: shots 801, sparks 813, blades 818, fan shots 823 and the line
// and ring pattern 930.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {}  // namespace

bool KessinObject::StartCompanionObject() {
    switch (actionId) {
        case 899:
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            hitImmune = 1;
            if (sequenceIndex == 1) speedY = 4.0f;
            if (sequenceIndex == 4) {
                rotationZ = RandomFloat(360);
                rotationX = facing * P(0);
                rotationY = 50.0f + RandomFloat(30);
            }
            return true;
        case 801:
            remainingHits = 1;
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) Child(801, x, y, {0.0f, 0.0f, 2.0f});
            return true;
        case 813:
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) scaleX = scaleY = 0.5f + 0.01f * RandomFloat(50);
            if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                rotationX = facing * P(0);
                rotationY = 50.0f + RandomFloat(30);
            }
            return true;
        case 818:
            rotationZ = P(0);
            bonusIndex = 7;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                scaleX = scaleY = 0.5f;
                remainingHits = 1;
            } else if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                workValues[0] = 6.0f - RandomFloat(12);
                scaleX = scaleY = 0.5f;
            } else if (sequenceIndex == 2) {
                scaleX = scaleY = 0.5f + 0.1f * RandomFloat(10);
                rotationZ = RandomFloat(360);
            }
            return true;
        case 823:
            rotationZ = P(0);
            bonusIndex = 11;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                SetVelocityFromAngle(P(0), P(1));
                Child(823, x, y, {0.0f, 0.0f, 1.0f});
                remainingHits = 1;
            } else if (sequenceIndex == 1) {
                workValues[0] = 0.25f;
            } else if (sequenceIndex == 3) {
                scaleX = scaleY = 0.25f + 0.1f * RandomFloat(10);
            } else if (sequenceIndex == 4) {
                rotationZ = RandomFloat(360);
                scaleX = scaleY = 1.0f + 0.1f * RandomFloat(5);
            }
            return true;
        case 930:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                rotationZ = P(0);
                scaleX = 20.0f;
                scaleY = 0.1f;
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                rotationZ = P(0);
                SetVelocityFromAngle(P(0), P(1));
                remainingHits = 1;
            } else if (sequenceIndex == 6) {
                workValues[0] = 0.5f;
            }
            return true;
        default: return false;
    }
}

bool KessinObject::UpdateCompanionObject() {
    switch (actionId) {
        case 899: UpdateCompanion(); return true;
        case 801: Update801(); return true;
        case 813:
            if (sequenceIndex == 0) {
                if (FadeOut(8)) return true;
                Shrink(0.99f);
                speedY -= 0.15f;
            } else if (sequenceIndex == 1) {
                if (FadeOut(20)) return true;
                rotationZ += 15.0f;
                Grow(0.05f);
            }
            StepAndAdvance();
            return true;
        case 818: Update818(); return true;
        case 823: Update823(); return true;
        case 930: Update930(); return true;
        default: return false;
    }
}

// The idle float's pulse and its puffs.
void KessinObject::CompanionPulse() {
    workCounters[0] = static_cast<int16_t>((workCounters[0] + 2) % 360);
    scaleX = scaleY = 1.0f + 0.2f * SinDeg(workCounters[0]);
    if (workCounters[0] % 10 == 0) {
        const float px = x - 25.0f + RandomFloat(50);
        const float py = y - 25.0f + RandomFloat(50);
        Child(899, px, py, {0.0f, 0.0f, 1.0f}, -1);
    }
}

// Speeds toward (tx, ty) at a thirtieth of the distance, each within +-30.
void KessinObject::CloseInOn(float tx, float ty) {
    speedX = std::clamp(static_cast<float>(facing) * (tx - x) / 30.0f, -30.0f, 30.0f);
    speedY = std::clamp((ty - y) / 30.0f, -30.0f, 30.0f);
}

void KessinObject::CompanionToIdle() {
    SelectSequence(0);
    workCounters[0] = 0;
}

void KessinObject::UpdateCompanion() {
    Kessin* k = fighter;
    if (!k) return;
    target = k->target;
    const int16_t s = sequenceIndex;
    if (s != 1 && s != 4 && s != 6 && s != 7 && (k->actionId == 602 || k->actionId == 605)) {
        health = 0;
        k->companionOrder = 0;
        SelectSequence(6);
        workCounters[0] = 0;
        timeStopExemption = 1;
        return;
    }
    const bool ownerHit = OwnerInHitReaction();
    switch (s) {
        case 0: CompanionIdle(); break;
        case 1:
            if (FadeOut(13)) return;
            Shrink(0.94f);
            speedY -= 0.1f;
            Move();
            break;
        case 2:
        case 5: {
            k->companionOrder = 0;
            ScaleVelocity(0.5f);
            const bool small = s == 2;
            const int32_t from = small ? 10 : 30, shots = small ? 11 : 18;
            if (actionTicks >= from && actionTicks % 5 == 0 && workCounters[0] < shots) {
                Sound(0);
                const float a = static_cast<float>(workCounters[0]) * (small ? 20.0f : 25.0f);
                for (float angle : {a, a + 180.0f})
                    Child(801, x + facing * 50.0f * CosDeg(-angle), y + 50.0f * SinDeg(-angle),
                          {angle, 0.0f, 1.0f});
                ++workCounters[0];
            }
            if (ownerHit || actionTicks > 89) CompanionToIdle();
            break;
        }
        case 3:
            k->companionOrder = 0;
            CountHitAndRearm(0);
            if (health >= 0 && actionTicks < 14 && x >= -100.0f && x <= 1380.0f && !ownerHit) {
                Child(899, x, y, {P(1), 0.0f, 4.0f});
                Steer(P(0), P(1));
            } else {
                StopCompanionDash();
            }
            break;
        case 4:
            if (FadeOut(20)) return;
            rotationZ += 15.0f;
            Grow(0.05f);
            Move();
            break;
        case 6:
            k->companionOrder = 0;
            layer = 1;
            if (k->actionId != 602 && k->actionId != 605) {
                colorMode = 0;
                SelectSequence(0);
                layer = -1;
                workCounters[0] = 0;
            } else if (k->mimicTimer > 0) {
                layer = -1;
                SetAlpha(128);
                SelectSequence(7);
            } else {
                facing = k->facing;
                speedX = 0.1f * (k->x - x) * static_cast<float>(facing);
                speedY = 0.1f * (k->y + 100.0f - y);
                Move();
            }
            break;
        case 7:
            k->companionOrder = 0;
            if (k->mimicTimer > 0) {
                colorMode = 1;
                ApplySnapshot(10);
            }
            if (k->mimicTimer < 1) {
                timeStopExemption = 0;
                colorMode = 0;
                SetAlpha(255);
                CompanionToIdle();
            }
            return;  // no animation step while mimicking
        case 8: {
            k->companionOrder = 0;
            CountHitAndRearm(0);
            if (contactState == 1) k->companionStalkTimer = 180;
            const float endure = -150.0f * static_cast<float>(OwnerSkillLevel(3)) - 1.0f;
            if (actionTicks < 14 && x >= -100.0f && x <= 1380.0f && health > endure && !ownerHit) {
                Child(813, x, y, {P(1), 0.0f, 1.0f});
                if (actionTicks % 2 == 0) {
                    const float sx = x + 50.0f - RandomFloat(100);
                    const float sy = y + 50.0f - RandomFloat(100);
                    Child(813, sx, sy, {RandomFloat(360), 0.0f, 0.0f});
                }
            } else {
                SetParameterFloat(1, P(1) - 4.0f);
                if (P(1) <= 0.0f) {
                    StopCompanionDash();
                    break;
                }
            }
            Steer(P(0), P(1));
            break;
        }
        case 9:
            k->companionOrder = 0;
            ScaleVelocity(0.5f);
            if (actionTicks >= 10) {
                speedX = speedY = 0.0f;
                if (workCounters[0] < 5 && actionTicks % 7 == 0) {
                    const float grow = OwnerSkillLevel(7) > 2 ? 0.6f : 0.5f;
                    Child(818, x, y, {workCounters[0] * 20.0f, grow, 0.0f});
                    ++workCounters[0];
                }
                if (actionTicks % 10 == 0) Child(818, x, y, {RandomFloat(360), 0.0f, 1.0f});
                if (actionTicks % 2 == 0) {
                    const float a = RandomFloat(360);
                    Child(818, x, y, {a, 10.0f + 0.1f * RandomFloat(60), 2.0f});
                }
            }
            if (ownerHit || actionTicks > 119) CompanionToIdle();
            break;
        case 10: {
            k->companionOrder = 0;
            ScaleVelocity(0.5f);
            if (actionTicks >= 5) speedX = speedY = 0.0f;
            const int32_t level = OwnerSkillLevel(11);
            const int32_t limit = level < 2 ? 2 : level <= 3 ? 3 : 4;
            if (workCounters[0] <= limit && actionTicks % 7 == 0) {
                Child(823, x, y, {30.0f - workValues[0], 15.0f, 0.0f});
                ++workCounters[0];
                workValues[0] += 10.0f;
                Sound(0);
            }
            if (ownerHit || actionTicks > 149) CompanionToIdle();
            break;
        }
        case 11:
            bonusIndex = -1;
            facing = -1;
            CloseInOn(640.0f, 350.0f);
            CompanionPulse();
            if (k->actionId != 740) {
                k->companionOrder = 0;
                SelectSequence(0);
            } else if (k->sequenceIndex == 2) {
                NextSequence();
            }
            Move();
            break;
        case 12: CompanionRings(); break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::CompanionIdle() {
    Kessin* k = fighter;
    SetAlpha(k->Alpha());
    bonusIndex = -1;
    facing = k->facing;
    if (k->actionId == 720 && (k->sequenceIndex == 1 || k->sequenceIndex == 2)) {
        speedX += 1.5f;
        speedY = 0.0f;
        if (x > 1380.0f || x < -100.0f) speedX = 0.0f;
    } else {
        const Character* anchor = k->companionStalkTimer > 0 && k->target ? k->target : k;
        const float tx = anchor->x - 100.0f * k->facing, ty = anchor->y + 200.0f;
        speedX = 0.025f * (tx - x) * static_cast<float>(facing);
        speedY = 0.025f * (ty - y);
    }
    CompanionPulse();
    const int16_t order = k->companionOrder;
    switch (order) {
        case 1:
        case 3:
        case 5:
        case 6: {
            health = 0;
            k->companionOrder = 0;
            const int16_t seq[] = {0, 2, 0, 5, 0, 9, 10};
            SelectSequence(seq[order]);
            workCounters[0] = 0;
            if (order == 6) workValues[0] = 0.0f;
            Sound(1);
            break;
        }
        case 2:
        case 4: {
            health = 0;
            k->companionOrder = 0;
            ArmHits(1);
            layer = 1;
            SetParameterFloat(0, std::clamp(AimAtOpponent(x, y), -10.0f, 10.0f));
            SetParameterFloat(1, 40.0f);
            SelectSequence(order == 2 ? 3 : 8);
            bonusIndex = static_cast<int8_t>(order == 2 ? -1 : 3);
            workCounters[0] = 0;
            Sound(2);
            break;
        }
        case 10:
            SelectSequence(11);
            workCounters[0] = 0;
            break;
        default: break;
    }
    Move();
}

void KessinObject::StopCompanionDash() {
    remainingHits = 0;
    SetParameterFloat(1, 0.0f);
    speedX = speedY = 0.0f;
    SelectSequence(0);
    layer = -1;
}

void KessinObject::CompanionRings() {
    Kessin* k = fighter;
    CompanionPulse();
    if (k->actionId != 740) {
        k->companionOrder = 0;
        SelectSequence(0);
    }
    if (k->target) CloseInOn(k->x, k->y);
    const int32_t level = MatchLevel();
    const int32_t sizes[] = {8, 12, 16, 20}, periods[] = {150, 120, 90, 90};
    const int32_t ring = sizes[level];
    if (actionTicks % periods[level] == 0) {
        float angle = 0.0f, speed = 0.0f;
        for (int32_t i = 0; i < ring; ++i) {
            angle = static_cast<float>(i * 360 / ring);
            speed = 3.0f + 0.1f * RandomFloat(15);
            Child(930, x, y, {angle, speed, 3.0f});
        }
        Child(930, x, y, {angle, speed, 7.0f});
        Sound(1);
    }
    if (actionTicks % (level == 0 ? 180 : 120) == 0 && k->target) {
        Child(930, k->target->x, k->target->y + 100.0f, {RandomFloat(80) - 40.0f, 0.0f, 0.0f});
        Sound(50);
    }
    Move();
}

void KessinObject::Update801() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 0) {
        if (!ShotFlight(0.5f, 1.0f, -1000.0f, true)) return;
    } else if (sequenceIndex == 1) {
        Shrink(0.9f);
        if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
            Child(801, x, y, {P(0), 6.0f, 0.0f});
        if (FadeOutToBlue(15)) return;
    } else if (sequenceIndex == 2) {
        Grow(0.25f);
        if (FadeOutToBlue(40)) return;
    }
    AdvanceOrEnd();
}

void KessinObject::Update818() {
    if (sequenceIndex == 0) {
        CountHitAndRearm(0);
        SetHitRect(static_cast<int32_t>(-80.0f * scaleX), static_cast<int32_t>(-80.0f * scaleY),
                   static_cast<int32_t>(80.0f * scaleX), static_cast<int32_t>(80.0f * scaleY), 0, 0,
                   0);
        if (FadeOut(8)) return;
        if (Alpha() <= 64) remainingHits = 0;
        scaleX += P(1);
        scaleY = scaleX;
        SetParameterFloat(1, std::max(P(1) - 0.15f, 0.02f));
    } else if (sequenceIndex == 1) {
        if (FadeOut(10)) return;
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        scaleX += 0.1f;
        scaleY *= 0.85f;
    } else if (sequenceIndex == 2) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameterFloat(1, P(1) * 0.9f);
        Shrink(0.98f);
        if (FadeOut(10)) return;
    }
    StepAndAdvance();
}

void KessinObject::Update823() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit(1, 5)) return;
            CountHitAndRearm(4);
            if (x > 1480.0f || x < -200.0f || y > 1300.0f || y < -200.0f) {
                End();
                return;
            }
            if (actionTicks % 3 == 0) {
                const float a = RandomFloat(360);
                Child(823, x, y, {a, 5.0f + 0.1f * RandomFloat(60), 3.0f});
            }
            if (remainingHits <= 0) {
                Child(823, x, y, {0.0f, 0.0f, 4.0f});
                for (int i = 0; i < 6; ++i) {
                    const float a = RandomFloat(360);
                    Child(823, x, y, {a, 3.0f + 0.1f * RandomFloat(60), 1.0f});
                }
                End();
                return;
            }
            scaleX = scaleY = 0.8f + 0.2f * CosDeg(6.0f * static_cast<float>(actionTicks));
            Steer(P(0), P(1));
            break;
        case 1:
            workValues[0] = std::max(workValues[0] * 0.9f, 0.02f);
            Grow(workValues[0]);
            if (actionTicks >= 2 && FadeOutToBlue(15)) return;
            break;
        case 2:
            scaleX += 0.01f;
            scaleY *= 0.95f;
            if (FadeOut(20)) return;
            break;
        case 3:
        case 4:
            SetVelocityFromAngle(P(0), P(1));
            SetParameterFloat(1, P(1) * 0.9f);
            if (FadeOut(10)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::Update930() {
    Kessin* k = fighter;
    const bool ownerDown = OwnerDown();
    auto bounded = [this] {
        if (x < -100.0f || x > 1380.0f || y < -200.0f || y > 1000.0f) {
            End();
            return false;
        }
        Move();
        return true;
    };
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                if (ownerDown) {
                    workCounters[0] = 1;
                    return;
                }
                scaleX += 0.2f;
                scaleY += 0.005f;
                if (actionTicks >= 60) {
                    Child(930, x, y, {rotationZ, 0.0f, 6.0f});
                    Sound(51);
                    scaleY = 3.0f;
                    remainingHits = 1;
                    NextSequence();
                }
            } else {
                scaleY *= 0.99f;
                if (FadeOut(15)) return;
            }
            break;
        case 1:
            speedY *= 0.9f;
            speedX *= 0.98f;
            if (actionTicks <= 9 && !ownerDown) {
                k->anchorSet = 1;
                k->anchorX = x;
                k->anchorY = y;
                k->anchorRotation = rotationZ;
            } else {
                if (k) k->anchorSet = 0;
                if (FadeOut(15)) return;
            }
            break;
        case 2:
            if (frameIndex == 0) {
                if (actionTicks > 299 || remainingHits <= 0 || ownerDown) {
                    NextFrame();
                    remainingHits = 0;
                }
            } else {
                remainingHits = 0;
                Shrink(0.95f);
                speedX = speedY = 0.0f;
                if (FadeOut(5)) return;
            }
            if (!bounded()) return;
            break;
        case 3:
            if (workCounters[0] == 0) {
                if (MatchLevel() != 0 && k && k->anchorSet == 1) {
                    const float dx = x - k->anchorX, dy = y - k->anchorY;
                    // The line runs along its rotation (downward positive).
                    const float along =
                        dx * facing * CosDeg(k->anchorRotation) - dy * SinDeg(k->anchorRotation);
                    if (dx * dx + dy * dy - along * along < 2500.0f) {
                        Child(930, x, y, {0.0f, 0.0f, 4.0f});
                        const int32_t count = 1 + 2 * MatchLevel();
                        for (int32_t i = 0; i < count; ++i) {
                            const float a = RandomFloat(360);
                            Child(930, x, y, {a, 3.0f + 0.1f * RandomFloat(20), 2.0f});
                        }
                        End();
                        return;
                    }
                }
                if (actionTicks > 299 || remainingHits < 1 || ownerDown) {
                    Child(930, x, y, {0.0f, 0.0f, 4.0f});
                    workCounters[0] = 1;
                    scaleX = scaleY = 2.0f;
                }
            } else {
                remainingHits = 0;
                Shrink(0.95f);
                speedX = speedY = 0.0f;
                if (FadeOut(5)) return;
            }
            if (!bounded()) return;
            break;
        case 4:
            Grow(0.2f);
            if (FadeOut(10)) return;
            break;
        case 6:
            scaleX += 0.5f;
            scaleY += workValues[0];
            workValues[0] *= 0.95f;
            if (actionTicks >= 15 && FadeOut(5)) return;
            break;
        case 7:
            Grow(0.2f);
            if (FadeOut(15)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}
