// Bexla's spell-card objects: the homing orbs (850, 853, 854) with their
// explosion pulses and streaks (860, 861), the riding fields (851, 856), the
// beam (852), the opening ring (855), the bouncing ball (858), the slow wall
// (859), the hovering eye (866) and the orbiting stars (869).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

bool BexlaObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853:
        case 854: UpdateHomingOrb(); return true;
        case 851:
        case 856: UpdateRidingField(); return true;
        case 852: UpdateBeam852(); return true;
        case 855: UpdateRing855(); return true;
        case 858: UpdateBall858(); return true;
        case 859: UpdateWall859(); return true;
        case 860:
        case 861: UpdateBurstPiece(); return true;
        case 866: UpdateEye866(); return true;
        case 869: UpdateStar869(); return true;
        default: return false;
    }
}

// The frame index is the orb's phase; the explosion jumps to frame 2
// without a frame change, so the frame's own data stays as it was.
void BexlaObject::ExplodeOrb(bool pieces) {
    ShakeCamera(2.0f);
    frameTimer = 0;
    frameIndex = 2;
    rotationX = rotationY = rotationZ = 0.0f;
    SetScale(4.0f);
    if (!pieces) return;
    const auto colour = static_cast<float>(sequenceIndex);
    Spawn(860, {0.0f, 0.0f, colour});
    for (int i = 0; i < 4; ++i)
        Spawn(861, {static_cast<float>(RandomUInt32() % 360u), 0.0f, colour});
}

void BexlaObject::UpdateHomingOrb() {
    const int16_t id = actionId;
    if (contactState == 5) {
        End();
        return;
    }
    if (id == 853) {
        CountGrazeAndRearm(0);
    } else if (contactState == 6) {
        contactState = 0;  // a graze is ignored
        remainingHits = 1;
    }
    int16_t& speed = workCounters[1];  // hundredths
    if (id == 853 && FirstTickOfFrame(1)) {
        contactState = 0;
        CreateTrail(static_cast<int16_t>(993 - sequenceIndex), 40.0f, 15, 1, 2);
    }
    if (contactState != 0 && frameIndex <= 1) {
        ExplodeOrb(id != 854);
        return;
    }
    auto addSpeed = [&speed](int d) { speed = SaturateToInt16(speed + d); };
    if (frameIndex == 0) {
        if (id == 850) {
            HomeOnOpponent(0.0f, workValues[0] + 1.0f, 100.0f);
            workValues[0] = std::min(workValues[0] + 0.05f, 2.5f);
            addSpeed(15);
            Grow(0.1f);
            // Each update in which the growth passes 1 starts the trail anew.
            if (scaleX > 1.0f) {
                SetScale(1.0f);
                CreateTrail(static_cast<int16_t>(993 - sequenceIndex), 40.0f, 15, 1, 2);
            }
        } else if (id == 853) {
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            addSpeed(-50);
            if (speed < 0) {
                speed = 0;
                frameIndex = 1;
                frameTimer = 0;
                SetScale(1.5f);
                return;
            }
            scaleX = std::min(scaleX + 0.1f, 1.5f);
            scaleY = std::min(scaleY + 0.1f, 1.5f);
        } else {
            Grow(0.1f);
            if (scaleX > 1.0f) {
                SetScale(1.0f);
                frameTimer = 0;
                frameIndex = 1;
                CreateTrail(static_cast<int16_t>(993 - sequenceIndex), 40.0f, 15, 1, 2);
            }
        }
    } else if (frameIndex == 1 && id != 854) {
        addSpeed(75);
        HomeOnOpponent(0.0f, id == 850 ? 2.0f : 4.5f, 100.0f);
    }
    if (id == 854 && frameIndex <= 1) {
        HomeOnOpponent(0.0f, 0.25f, 50.0f);
        addSpeed(50);
    }
    if (frameIndex == 2) {
        speedX = speedY = 0.0f;
        speed = 0;
        scaleX -= 0.2f;
        scaleY -= 0.2f;
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        if (scaleX < 0.0f) {
            End();
            return;
        }
    }
    SetVelocityFromAngle(Parameter(0), static_cast<float>(speed) / 100.0f);
    Move();
    rotationZ += 10.0f;
    const bool out = id == 850   ? OutOfArea(-200.0f, 1480.0f, -640.0f, 1580.0f)
                     : id == 853 ? OutOfArea(-400.0f, 1680.0f, -520.0f, 1480.0f)
                                 : OutOfArea(-200.0f, 1480.0f, -320.0f, 1280.0f);
    if (!out) StepOrEnd();
}

// 851 rides on card 604 and turns into its afterglow at t = 60; 856 rides on
// card 606 and does so at t = 120, or early when the card ends before.
void BexlaObject::UpdateRidingField() {
    const bool shield = actionId == 856;
    const int16_t card = shield ? 606 : 604;
    Bexla* o = Owner();
    const bool riding = o && o->actionId == card;
    if (riding) {
        x = o->x;
        y = o->y;
    }
    RearmAfter(workCounters[0], 2);
    if (sequenceIndex == 1) {
        const int32_t turn = shield ? 120 : 60;
        const bool early = shield && actionTicks <= turn - 1 && !riding;
        if (actionTicks == turn || early) {
            if (shield) actionTicks = turn + 1;
            if (o) {
                const float glow[1] = {2.0f};
                o->SpawnObject(actionId, x, y, facing, 1, glow, 1);
            }
        }
        if (actionTicks >= turn + 1) {
            remainingHits = 0;
            workCounters[2] = SaturateToInt16(workCounters[2] + 4);
            if (workCounters[2] > 90) {
                End();
                return;
            }
            scaleX *= 0.75f;
        }
    } else if (sequenceIndex == 2) {
        Grow(CosDeg(3.0f * static_cast<float>(actionTicks)) * 0.05f);
        if (Fade(10, true)) return;
    }
    StepOrEnd();
}

void BexlaObject::UpdateBeam852() {
    Bexla* o = Owner();
    const bool held = o && o->actionId == 609;
    if (held) {
        x = o->x + 228.0f * static_cast<float>(facing);
        y = o->y + 93.0f;
    }
    if (sequenceIndex <= 1) {
        if (!held || o->sequenceIndex > 1 || remainingHits == 0) {
            SetScale(3.0f);
            if (o) o->ActionCounter5() = 1;  // ends the card
            SelectSequence(2);
            return;
        }
        if (actionTicks % 10 == 0) Spawn(852, {0.0f, 0.0f, 3.0f});
    }
    rotationZ -= 2.0f;
    GrazeGivesHitBack();
    RearmAfter(workCounters[0], 5);
    if (sequenceIndex == 2) {
        scaleX *= 0.8f;
        scaleY *= 0.8f;
        if (Fade(15)) return;
    } else if (sequenceIndex == 3) {
        Grow(0.1f);
        if (Fade(20)) return;
    }
    if (StepOrEnd()) return;
    if (Entered(3)) End();
}

void BexlaObject::UpdateRing855() {
    if (contactState == 5) {
        End();
        return;
    }
    ClearGraze();
    int16_t& opening = workCounters[3];
    opening = static_cast<int16_t>(std::min(opening + 5, 90));
    scaleY = SinDeg(static_cast<float>(opening));
    scaleX = 4.0f - 3.0f * SinDeg(static_cast<float>(opening));
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        speedX = 1.5f;
        speedY = 0.0f;
        if (actionTicks > 10) {
            SetScale(1.0f);
            workCounters[2] = 0;
            workCounters[1] = 0;
            phase = 1;
        }
    }
    if (phase == 1) {
        remainingHits = 1;
        ClearGraze();
        RearmAfter(workCounters[2], 10);
        workCounters[1] = SaturateToInt16(workCounters[1] + 1);
        if (workCounters[1] > 300) phase = 2;
    }
    if (phase == 2) {
        remainingHits = 0;
        if (Fade(8)) return;
        DimGreenAndRed(8);
    }
    Move();
    if (!OutOfArea(-200.0f, 1480.0f, -320.0f, 1280.0f)) StepOrEnd();
}

void BexlaObject::UpdateBall858() {
    if (contactState == 5) {
        End();
        return;
    }
    GrazeGivesHitBack();
    if (contactState == 4 && remainingHits > 0) contactState = 0;
    if (sequenceIndex == 0) {
        if (FirstTickOf(0)) SetVelocityFromAngle(Parameter(0), 15.0f);
        speedY -= 0.5f;
        if (HasLanded()) {
            int16_t& landings = workCounters[0];
            landings = SaturateToInt16(landings + 1);
            DestroyTrail();
            speedY = std::min(-speedY, 17.5f);
            contactState = 0;
            if (landings >= 2 && frameIndex == 0) {
                SetFrame(1);
                remainingHits = 0;
                actionTicks = 0;
                return;
            }
            CreateTrail(992, 60.0f, 20, 1, 2);
        }
        if ((x > 1260.0f && facing == 1) || (x < 20.0f && facing == -1)) {
            facing = static_cast<int8_t>(-facing);
            contactState = 0;
        }
        if (frameIndex == 0 && remainingHits == 0) {
            NextFrame();
            actionTicks = 0;
            DestroyTrail();
        }
        if (frameIndex == 1 && actionTicks >= 30) {
            scaleX -= 0.1f;
            scaleY -= 0.1f;
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            if (scaleX < 0.0f) {
                End();
                return;
            }
        }
        Move();
        rotationZ += 10.0f;
    } else if (sequenceIndex == 1) {
        if (Fade(12)) return;
        DimGreenAndRed(12);
    } else if (sequenceIndex == 2) {
        Grow(0.25f);
        if (Fade(20)) return;
        DimGreenAndRed(20);
    }
    if (OutOfArea(-200.0f, 1480.0f, -320.0f, 1280.0f) || StepOrEnd()) return;
    if (sequenceIndex == 0 && FirstTickOfFrame(1)) DestroyTrail();
}

void BexlaObject::UpdateWall859() {
    if (FirstTickOf(0)) {
        remainingHits = 99;
        workCounters[0] = 0;
    }
    if (sequenceIndex == 0) {
        speedX = speedY = 0.0f;
    } else if (sequenceIndex == 1) {
        speedX += 0.05f;
    }
    GrazeGivesHitBack();
    RearmAfter(workCounters[0], 5);
    rotationZ -= 1.0f;
    Move();
    if (x > 1680.0f || x < -400.0f) {
        End();
        return;
    }
    StepOrEnd();
}

// 860 pulses, 861 streaks away; both are the explosion of an orb.
void BexlaObject::UpdateBurstPiece() {
    if (actionId == 860) {
        SetScale(SinDeg(6.0f * static_cast<float>(actionTicks)) * 2.0f + 1.0f);
        if (Fade(25)) return;
    } else {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        scaleX += 0.1f;
        scaleY *= 0.8f;
        if (Fade(10)) return;
        Move();
    }
    if (StepOrEnd()) return;
    if (Entered(1) || Entered(2)) End();
}

void BexlaObject::UpdateEye866() {
    RearmAfter(workCounters[1], 15);
    const Bexla* o = Owner();
    if (sequenceIndex <= 1 && workCounters[0] == 0) {
        if (!o || o->actionId != 616 || o->sequenceIndex > 5) {
            workCounters[0] = 1;
            remainingHits = 0;
        }
        if (o && o->sequenceIndex <= 2) {
            x = o->x;
        } else if (o && o->sequenceIndex <= 5) {
            // It squashes once as the owner opens, then springs back.
            if (o->sequenceIndex == 3 && o->frameIndex == 1 && o->frameTimer == 0) {
                scaleX = 1.05f;
                scaleY = 0.95f;
            }
            if (scaleX > 1.0f) scaleX -= 0.005f;
            if (scaleY < 1.0f) scaleY += 0.005f;
            if (o->sequenceIndex == 5) {
                int16_t& beat = workCounters[2];
                if (beat % 30 == 0) {
                    const float ground = GetGroundHeightAt(x);
                    for (int i = 0; i < 8; ++i) {
                        const float wave[3] = {45.0f * static_cast<float>(i), 30.0f, 2.0f};
                        SpawnObject(866, x, ground, facing, 1, wave, 3);
                    }
                }
                remainingHits = 99;
                rotationZ += 2.0f;
            }
            x = o->x;
            y = o->y - 150.0f;
            workCounters[2] = SaturateToInt16(workCounters[2] + 1);
        }
    } else if (sequenceIndex <= 1) {
        if (Fade(10)) return;
        DimGreenAndRed(10);
    } else if (sequenceIndex == 2) {
        scaleX += 0.01f;
        scaleY = scaleX;
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        SetParameter(1, std::max(Parameter(1) - 1.5f, 0.5f));
        x += static_cast<float>(facing) * speedX;
        y += 0.2f * speedY;
        if (Fade(5)) return;
    }
    StepOrEnd();
}

void BexlaObject::UpdateStar869() {
    if (contactState == 5) {
        End();
        return;
    }
    Bexla* o = Owner();
    const float t = static_cast<float>(actionTicks);
    switch (sequenceIndex) {
        case 0: {
            if (!o) {
                End();
                return;
            }
            float& spin = workValues[3];
            const bool held = o->actionId == 669;
            if (held) {
                spin = std::max(spin - 0.5f, -15.0f);
                workValues[0] = std::min(workValues[0] + 0.05f, 1.0f);
            } else {
                spin = SinDeg(t) * 10.0f;
            }
            SetParameter(0, Parameter(0) + spin);
            const float a = Parameter(0);
            const float r = Parameter(1);
            rotationZ = SinDeg(4.0f * t) * workValues[1];
            x = o->x + CosDeg(-a) * r;
            y = o->y + 100.0f + SinDeg(-a) * r * workValues[0];
            if (held) {
                if (o->sequenceIndex >= 2) {
                    Spawn(869, {0.0f, 0.0f, 2.0f});
                    End();
                    return;
                }
            } else {
                // Behind the fighters on the upper half of the orbit.
                layer = SinDeg(a) < 0.0f ? -1 : 1;
                SetParameter(1, r + workValues[2]);
                workValues[2] = std::max(workValues[2] - 0.4f, 0.0f);
            }
            if (workCounters[0] == 0 && Parameter(3) < static_cast<float>(o->hitWindowCount)) {
                workCounters[0] = 1;
                Spawn(869, {0.0f, 0.0f, 1.0f}, true);
                Spawn(869, {0.0f, 0.0f, 2.0f});
                o->PlayCharacterSe(23);
            }
            if (o->hitWindowTimer <= 0 && o->actionId != 669) {
                Spawn(869, {0.0f, 0.0f, 2.0f});
                End();
                return;
            }
            break;
        }
        case 1: {
            const auto* p = static_cast<const BexlaObject*>(parent);
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            const auto glow = static_cast<uint8_t>(
                TruncToInt32(SinDeg(3.0f * static_cast<float>(p->actionTicks)) * 127.0f + 127.0f));
            SetAlpha(glow);
            SetRed(glow);
            SetGreen(glow);
            break;
        }
        case 2:
            scaleX += 0.15f;
            scaleY = scaleX;
            if (Fade(15)) return;
            DimGreenAndRed(15);
            break;
        case 3:
            CountGrazeAndRearm(0);
            Move();
            if (OutOfArea(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
            break;
        case 4:
            scaleX += 0.5f;
            scaleY = scaleX;
            if (Fade(10)) return;
            break;
        case 5:
            SparkSpinDown(*this);
            // A spark shows whole for 15 updates, then fades.
            if (actionTicks >= 15 && Fade(15)) return;
            break;
        default: break;
    }
    // A burst that the pattern carries on into the shot sequence ends there:
    // shots come only from the finisher, with their speed, and a still one
    // would stand until it left an area it never leaves.
    const bool burst = sequenceIndex == 2;
    if (!StepOrEnd() && burst && Entered(3)) End();
}

}  // namespace dorna
