// Objects of Bexla's spell cards (850..891): the exploding orbs with their
// rings and sparks, the field, pillar and shield that stay with her, the
// turning lights and their beams, the bouncing balls, the far orb and the
// chain counter orbs.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

int32_t RandomAngle() { return static_cast<int32_t>(RandomInt(360)); }

}  // namespace

bool BexlaObject::OwnerIn(int32_t action) const { return fighter && fighter->actionId == action; }

// ---- Starts -------------------------------------------------------------------

bool BexlaObject::StartSpellObject() {
    const int32_t p2 = static_cast<int32_t>(ParameterFloat(2));
    const int32_t p0 = static_cast<int32_t>(ParameterFloat(0));
    switch (actionId) {
        case 850:
            workCounters[0] = 1;
            remainingHits = 1;
            SetScale(0.1f);
            if (p2 != 0) SelectSequence(p2);
            return true;
        case 853:
            SetScale(0.1f);
            workCounters[0] = 1;
            workCounters[1] = kOrbDashStartCounter;
            remainingHits = 1;
            if (p2 != 0) SelectSequence(p2);
            return true;
        case 890:
            if (p2 != 0) SelectSequence(p2);
            return true;
        case 891:
            SetParameterFloat(1, 40.0f + static_cast<float>(RandomInt(20)));
            if (p2 != 0) SelectSequence(p2);
            return true;
        case 852:
            remainingHits = 5;
            SetScale(2.0f);
            if (p2 != 0) SelectSequence(p2);
            return true;
        case 854:
            if (p0 != 0) SelectSequence(p0);
            if (sequenceIndex == 0) {
                SpawnObject(854, x, y, facing, layer,
                            std::array<int32_t, 1>{FloatParameter(3.0f)}.data(), 1);
                remainingHits = 1;
            }
            return true;
        case 856:
            if (p0 != 0) SelectSequence(p0);
            if (sequenceIndex == 0) remainingHits = 99;
            if (sequenceIndex == 2) remainingHits = 1;
            return true;
        case 857:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                rotationZ = static_cast<float>(RandomAngle());
                SpawnWith(857, x, y, ParameterFloat(0) - 135.0f, 0.0f, 3.0f, 0.0f, true);
            } else if (sequenceIndex == 3) {
                rotationZ = ParameterFloat(0);
                scaleY = 0.1f;
            }
            return true;
        case 858:
            remainingHits = 2;
            rotationZ = ParameterFloat(1);
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex == 0) CreateTrail(992, 60.0f, 20, 1, 0);
            return true;
        case 859:
            remainingHits = 99;
            SetScale(1.5f);
            return true;
        case 869:
            timeStopExemption = 1;
            if (p2 != 0) SelectSequence(p2);
            switch (sequenceIndex) {
                case 0: SpinSetup869(*this); break;
                case 2: rotationZ = static_cast<float>(RandomAngle()); break;
                case 3:
                    rotationZ = ParameterFloat(0);
                    VelocityFromParameters();
                    remainingHits = 1;
                    break;
                case 5: workValues[0] = static_cast<float>(RandomInt(20)) - 10.0f; break;
                default: break;
            }
            return true;
        default: return false;
    }
}

// ---- Per frame ----------------------------------------------------------------

bool BexlaObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateExplodingOrb(); return true;
        case 890: UpdateRing890(); return true;
        case 891: UpdateSpark891(); return true;
        case 852: UpdateField852(); return true;
        case 854: UpdatePillar854(); return true;
        case 856: UpdateShield856(); return true;
        case 857: UpdateLight857(); return true;
        case 858: UpdateBall858(); return true;
        case 859: UpdateOrb859(); return true;
        case 869: UpdateChainOrb869(); return true;
        default: return false;
    }
}

void BexlaObject::Explode(int32_t sequence) {
    ShakeCamera(2.0f);
    SetFrame(2);
    frameTimer = 0;
    rotationX = rotationY = rotationZ = 0.0f;
    SetScale(4.0f);
    DestroyTrail();
    SpawnWith(890, x, y, 0.0f, 0.0f, static_cast<float>(sequence));
    for (int i = 0; i < 4; ++i)
        SpawnWith(891, x, y, static_cast<float>(RandomAngle()), 0.0f, static_cast<float>(sequence));
}

void BexlaObject::UpdateExplodingOrb() {
    const bool first = actionId == 850;
    const bool delayed = first && sequenceIndex >= 3 && sequenceIndex <= 5;
    int16_t& speed = workCounters[1];
    auto addSpeed = [&speed](int32_t d) { speed = SaturateToInt16(speed + d); };
    if (delayed) {
        CountHitAndRearm(0);
        CountGuardAndRearm(2);
    } else if (first && contactState == 6) {
        // The orbs of the first form pass through opposing objects.
        ArmHits(1);
    } else if (!first) {
        CountHitAndRearm(0);
    }
    const int32_t family = delayed ? sequenceIndex - 3 : sequenceIndex;
    if (frameIndex <= 1 && contactState != 0) {
        Explode(family);
        return;
    }
    if (frameIndex == 0) {
        if (delayed) {
            SetParameterFloat(1, ParameterFloat(1) - 0.5f);
            if (ParameterFloat(1) <= 0.0f) {
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
                SetScale(1.0f);
                SetFrame(1);
                frameTimer = 0;
            }
        } else if (first) {
            workValues[0] = std::min(workValues[0] + 0.05f, 2.5f);
            HomeOnOpponent(0.0f, workValues[0] + 1.0f, 100.0f);
            addSpeed(15);
        } else {
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            addSpeed(-50);
            if (speed < 0) {
                SetFrame(1);
                frameTimer = 0;
                SetScale(1.5f);
            }
        }
    } else if (frameIndex == 1) {
        addSpeed(75);
        if (delayed) {
            workValues[0] = std::min(workValues[0] + 0.05f, 2.0f);
            SetParameterFloat(1, ParameterFloat(1) + 0.5f);
            HomeOnOpponent(0.0f, workValues[0], 100.0f);
        } else {
            HomeOnOpponent(0.0f, first ? 2.0f : 4.5f, 100.0f);
        }
        if (!first && frameTimer == 0 && !trail) {
            contactState = 0;
            CreateTrail(993 - sequenceIndex, 40.0f, 15, 1, 0);
        }
    }
    if (frameIndex <= 1) {
        // Growth to full size; the first form then lays its trail.
        const float full = first ? 1.0f : 1.5f;
        if (scaleX < full) {
            SetScale(std::min(scaleX + 0.1f, full));
            if (first && scaleX >= full && !trail)
                CreateTrail((delayed ? 996 : 993) - sequenceIndex, 40.0f, 15, 1, 0);
        }
        SetVelocityFromAngle(ParameterFloat(0), static_cast<float>(speed) * 0.01f);
        rotationZ += 10.0f;
        Move();
    } else {
        speedX = speedY = 0.0f;
        SetScale(scaleX - 0.2f);
        FadeOut(10);
        if (!alive) return;
        if (scaleX < 0.0f) {
            End();
            return;
        }
    }
    const bool out = first ? (x < -200.0f || x > 1480.0f || y < -640.0f || y > 1580.0f)
                           : (x < -400.0f || x > 1680.0f || y < -520.0f || y > 1480.0f);
    if (out) {
        End();
        return;
    }
    // The orb's frame is its phase: the explosion frame holds until it fades.
    if (frameIndex < 2) AdvanceOrEnd();
}

void BexlaObject::UpdateRing890() {
    SetScale(1.0f + 2.0f * SinDeg(6.0f * actionTicks));
    FadeOut(25);
    if (alive) AdvanceOrEndAt(1);
}

void BexlaObject::UpdateSpark891() {
    rotationZ = ParameterFloat(0);
    Fly();
    scaleX += 0.1f;
    scaleY *= 0.8f;
    FadeOut(10);
    if (alive) AdvanceOrEnd();
}

void BexlaObject::UpdateField852() {
    Bexla* b = fighter;
    if (OwnerIn(609)) {
        x = b->x + b->facing * kFieldAhead;
        y = b->y + kFieldHeight;
    }
    rotationZ -= 2.0f;
    RefundClashHit();
    RearmAfter(5, workCounters[4]);
    if (sequenceIndex <= 1) {
        if (!OwnerIn(609) || b->sequenceIndex > 1 || remainingHits == 0) {
            if (b) b->actionWork5 = 1;
            SelectSequence(2);
            SetScale(3.0f);
            return;
        }
        if (actionTicks % 10 == 0) SpawnWith(852, x, y, 0.0f, 0.0f, 3.0f);
    } else if (sequenceIndex == 2) {
        SetScale(scaleX * 0.8f);
        FadeOut(15);
    } else if (sequenceIndex == 3) {
        SetScale(scaleX + 0.1f);
        FadeOut(20);
    }
    if (alive) AdvanceOrEndAt(3);
}

void BexlaObject::UpdatePillar854() {
    Bexla* b = fighter;
    if (OwnerIn(604)) {
        x = b->x;
        y = b->y;
    }
    CountHitAndRearm(0);
    CountGuardAndRearm(2);
    if (sequenceIndex == 1 && (!OwnerIn(604) || b->sequenceIndex > 2)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2) {
        SetScale(scaleX + 0.025f * CosDeg(3.0f * actionTicks));
        FadeOutToBlue(20);
    } else if (sequenceIndex == 3) {
        SetScale(scaleX + 0.4f);
        FadeOutToBlue(30);
    }
    if (alive) AdvanceOrEnd();
}

void BexlaObject::UpdateShield856() {
    Bexla* b = fighter;
    if (OwnerIn(606)) {
        x = b->x;
        y = b->y;
    }
    RearmAfter(2, workCounters[4]);
    if (sequenceIndex == 1) {
        if (actionTicks <= kShieldHold && (actionTicks == kShieldHold || !OwnerIn(606))) {
            actionTicks = kShieldHold + 1;
            SpawnObject(856, x, y, facing, layer,
                        std::array<int32_t, 1>{FloatParameter(2.0f)}.data(), 1);
        }
        if (actionTicks > kShieldHold) {
            remainingHits = 0;
            workCounters[2] = static_cast<int16_t>(workCounters[2] + 4);
            scaleX *= 0.75f;
            if (workCounters[2] > 90) {
                End();
                return;
            }
        }
    } else if (sequenceIndex == 2) {
        SetScale(scaleX + 0.05f * CosDeg(3.0f * actionTicks));
        FadeOut(10);
    }
    if (alive) AdvanceOrEnd();
}

void BexlaObject::UpdateLight857() {
    if (sequenceIndex == 3) {
        UpdateBeam(false);
        return;
    }
    int16_t& phase = workCounters[0];
    if (actionTicks % 4 == 0) rotationZ = static_cast<float>(RandomAngle());
    if (phase == 0) {
        SetParameterFloat(1, ParameterFloat(1) * 0.85f);
        if (actionTicks > 14) {
            phase = 1;
            SetParameterFloat(1, std::min(ParameterFloat(1), 2.0f));
            actionTicks = 0;
        }
    } else if (phase == 1) {
        if (actionTicks > 59) phase = 2;
    } else {
        SetScale(scaleX * 0.92f);
        FadeOut(5);
        if (!alive) return;
    }
    Fly();
    workValues[0] += ParameterFloat(1);
    AdvanceOrEnd();
}

// The beam of a light (857) or a ring (920): it hangs on its parent, scrolls
// its texture along itself and is armed while the parent is in phase 1.
void BexlaObject::UpdateBeam(bool ring) {
    CharacterObject* p = parentObject;
    int16_t& state = workCounters[0];  // 0 waiting, 1 armed, 2 harmless
    int16_t& harmless = workCounters[1];
    workValues[1] -= 6.0f;
    if (p) {
        x = p->x;
        y = p->y;
        workValues[0] = 2.0f * SinDeg(45.0f) * p->workValues[0];
    }
    const int16_t parentPhase = p ? p->workCounters[0] : 2;
    if (state != 2 && (parentPhase >= 2 || (ring && fighter && fighter->IsInHitReaction()))) {
        state = 2;
        remainingHits = 0;
    } else if (state == 0 && parentPhase == 1) {
        state = 1;
        remainingHits = 1;
    }
    if (state == 1) {
        scaleY = std::min(scaleY + 0.1f, ring ? 2.0f : 1.0f);
        const int32_t half = TruncToInt32(16.0f * scaleY);
        SetHitRect(0, -half, TruncToInt32(workValues[0]), half,
                   static_cast<int16_t>(TruncToInt32(rotationZ)), 0, 0);
        CountHitAndRearm(0);
    } else if (state == 2) {
        scaleY *= 0.95f;
        if (++harmless > 12) FadeOut(15);
        if (!alive) return;
    }
    SetSourceRect(workValues[1], 0.0f, workValues[0], 128.0f);
    AdvanceFrame();
}

void BexlaObject::UpdateBall858() {
    CountHitAndRearm(0);
    if (contactState == 4) remainingHits = 0;
    if (sequenceIndex == 0) {
        // The frame is the ball's phase and is held here, so the ball keeps
        // its own frame count (workCounters[2]) and start flag ([3]).
        int16_t& bounces = workCounters[1];
        int16_t& ticks = workCounters[2];
        auto toFrame1 = [this, &ticks] {
            SetFrame(1);
            frameTimer = 0;
            ticks = 0;
        };
        if (workCounters[3] == 0) {
            workCounters[3] = 1;
            SetVelocityFromAngle(ParameterFloat(0), 15.0f);
        }
        speedY -= 0.5f;
        if (HasLanded()) {
            ++bounces;
            DestroyTrail();
            speedY = std::min(-speedY, 17.5f);
            contactState = 0;
            CreateTrail(992, 60.0f, 20, 1, 0);
            if (bounces >= 2 && frameIndex == 0) {
                toFrame1();
                remainingHits = 0;
            }
        }
        if ((x > 1260.0f && facing == 1) || (x < 20.0f && facing == -1)) {
            facing = static_cast<int8_t>(-facing);
            contactState = 0;
        }
        if (frameIndex == 0 && remainingHits == 0) {
            toFrame1();
            DestroyTrail();
        }
        if (frameIndex == 1 && ticks > 29) {
            SetScale(scaleX - 0.1f);
            FadeOut(10);
            if (!alive) return;
            if (scaleX < 0.0f) {
                End();
                return;
            }
        }
        ticks = SaturateToInt16(ticks + 1);
        rotationZ += 10.0f;
        Move();
    } else if (sequenceIndex == 1) {
        FadeOutToBlue(12);
    } else if (sequenceIndex == 2) {
        SetScale(scaleX + 0.25f);
        FadeOutToBlue(20);
    }
    if (!alive) return;
    if (x < -200.0f || x > 1480.0f || y < -320.0f || y > 1280.0f) {
        End();
        return;
    }
    // The ball's frame is its phase (armed, fading): only the other
    // sequences play their animation through.
    if (sequenceIndex != 0) AdvanceOrEnd();
}

void BexlaObject::UpdateOrb859() {
    if (sequenceIndex == 1) {
        speedX += 0.05f;
        Move();
    }
    RefundClashHit();
    RearmAfter(5, workCounters[4]);
    rotationZ -= 1.0f;
    if (x < -400.0f || x > 1680.0f) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateChainOrb869() {
    Bexla* b = fighter;
    switch (sequenceIndex) {
        case 0: {
            if (!b) {
                End();
                return;
            }
            const bool finisher = b->actionId == kChainFinisherAction;
            float p0 = ParameterFloat(0);
            float p1 = ParameterFloat(1);
            x = b->x + CosDeg(-p0) * p1;
            y = b->y + 100.0f + SinDeg(-p0) * p1 * workValues[0];
            workValues[0] = std::min(workValues[0] + 0.05f, 1.0f);
            rotationZ = SinDeg(4.0f * actionTicks) * workValues[1];
            layer = SinDeg(p0) >= 0.0f ? 1 : -1;
            p1 += workValues[2];
            workValues[2] = std::max(workValues[2] - 0.4f, 0.0f);
            if (finisher)
                workValues[3] = std::max(workValues[3] - 0.5f, -15.0f);
            else
                workValues[3] = 10.0f * SinDeg(static_cast<float>(actionTicks));
            p0 += workValues[3];
            SetParameterFloat(0, p0);
            SetParameterFloat(1, p1);
            if (workCounters[0] == 0 && ParameterFloat(3) < b->chainHits) {
                workCounters[0] = 1;
                SpawnWith(869, x, y, 0.0f, 0.0f, 1.0f, 0.0f, true);
                SpawnWith(869, x, y, 0.0f, 0.0f, 2.0f);
                b->PlayCharacterSe(23);
            }
            if ((b->chainTimer < 1 && !finisher) || (finisher && b->sequenceIndex > 1)) {
                SpawnWith(869, x, y, 0.0f, 0.0f, 2.0f);
                End();
                return;
            }
            break;
        }
        case 1: {
            CharacterObject* p = parentObject;
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            layer = p->layer;
            const int32_t v = TruncToInt32(127.0f + 127.0f * SinDeg(3.0f * p->actionTicks));
            const uint32_t c = static_cast<uint32_t>(std::clamp(v, 0, 255));
            // Alpha and the red and green bytes pulse together.
            color = (color & 0x000000FFu) | c << 24 | c << 16 | c << 8;
            break;
        }
        case 2:
            SetScale(scaleX + 0.15f);
            FadeOutToBlue(15);
            break;
        case 3:
            CountHitAndRearm(0);
            Move();
            if (x < -100.0f || x > 1380.0f || y < -200.0f || y > 1000.0f) {
                End();
                return;
            }
            break;
        case 4:
            SetScale(scaleX + 0.5f);
            FadeOut(10);
            break;
        case 5:
            SparkSpinDown(*this);
            // As the card has it: the spin ends before its fade can start.
            if (actionTicks < 15) {
                End();
                return;
            }
            FadeOut(15);
            break;
        default: break;
    }
    // A burst that plays on into the volley sequence ends there: volley orbs
    // only come from the finisher, with their speed.
    if (alive) AdvanceOrEndAt(sequenceIndex == 2 ? 3 : -1);
}
