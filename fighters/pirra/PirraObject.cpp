// PirraObject: the start every object shares, the dispatch, the shots of the
// normals (800, 801, 804, 807) and the small utility objects (the burst ring
// 990, the guard shield 998; 999 stays as placed and 980 is the shared trail
// emitter).
#include <algorithm>

#include "common/fighters/pirra/PirraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

void PirraObject::StartAction() {
    ClearActionWork(true);
    switch (actionId) {
        case 800:
        case 801:
        case 804:
        case 807:
        case 810:
        case 811:
        case 812:
            remainingHits = 1;
            if (actionId == 810) {
                bonusIndex = 0;
                SetScale(1.5f);
            }
            if (actionId == 811) bonusIndex = 4;
            if (actionId == 812) {
                bonusIndex = 8;
                SelectParameterSequence();
                StartBladeLook();
                return;
            }
            if (actionId == 800 || actionId == 807) SetScale(2.0f);
            if (actionId == 807) {
                rotationZ = static_cast<float>(RandomUInt32() % 360u);
                rotationX = 65.0f;
                VelocityFromParameters();
            } else {
                rotationZ = P(0);
            }
            if (actionId != 804) SelectParameterSequence();
            return;
        case 980: StartTrailEmitter(); return;
        case 990:
        case 997:
        case 998: pirra_steps::StartSmallObject(*this); return;
        default:
            if (!StartSkillObject() && !StartStoryObject()) ResetForAction();
            return;
    }
}

void PirraObject::Update() {
    // The shots end when a stronger attack erases them.
    if ((actionId >= 800 && actionId <= 807) || (actionId >= 810 && actionId <= 812)) {
        if (EndIfErased()) return;
    }
    switch (actionId) {
        case 800: UpdateBullet800(); return;
        case 801: UpdateCurvingBullet801(); return;
        case 804: UpdateBlade804(); return;
        case 807: UpdateSpinningBlade807(); return;
        case 810: UpdateBomb810(); return;
        case 811: UpdateFanShot811(); return;
        case 812: UpdateBlade812(); return;
        case 980:
            // The emitter's life counts its own ticks.
            UpdateTrailEmitter();
            if (alive) AdvanceOrEnd();
            return;
        case 990:
            SetScale(scaleX + 0.3f);
            AdvanceOrEnd();
            return;
        case 997:
            // The flourish's streak flies off the stage.
            if (sequenceIndex == 0 && EndOutside(-200.0f, 1480.0f, -1.0e30f, 1.0e30f)) return;
            StepAndAdvance();
            return;
        case 998: UpdateShield998(); return;
        default:
            if (!UpdateSkillObject() && !UpdateStoryObject()) HandleCommonAction();
            return;
    }
}

void PirraObject::UpdateShield998() {
    rotationZ += 15.0f;
    if (sequenceIndex == 0 && fighter) {
        const int16_t a = fighter->actionId;
        if (a >= 150 && a <= 158) {
            x = fighter->x + 57.0f * fighter->facing;
            y = fighter->y + (a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f);
        } else {
            NextSequence();
            fighter->GuardLatch() = 0;
        }
    } else if (sequenceIndex >= 1 && FadeOut(10)) {
        return;
    }
    AdvanceOrEnd();
}

bool PirraObject::OutOfStage() { return EndOutside(-100.0f, 1380.0f, -160.0f, 1000.0f); }

// Flies at its parameters for up to 60 updates, then fizzles (sequence 1),
// slowing to 1 and swelling.
void PirraObject::UpdateBullet800() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 5)) {
            End();
            return;
        }
        CountGuardAndRearm(1);
        if (contactState != 0 || actionTicks >= 60) {
            NextSequence();
            return;
        }
        if (OutOfStage()) return;
    } else if (sequenceIndex == 1) {
        SetScale(scaleX + 0.05f);
        SetP(1, std::max(P(1) - 1.0f, 1.0f));
    }
    VelocityFromParameters();
    StepAndAdvance();
}

// Turns by parameter 1 a frame at speed 40, leaving a trail copy (sequence
// 2) every other update; a contact (the fifth graze) moves it on to fade.
void PirraObject::UpdateCurvingBullet801() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 3, 7)) {
            End();
            return;
        }
        if (actionTicks % 2 == 0) SpawnWith(801, x, y, facing, 1, {P(0), 0.0f, 2.0f}, 3, false);
        CountHitAndRearm(5);
        if (contactState != 0) {
            NextSequence();
            return;
        }
        SetP(0, P(0) + P(1));
        SetVelocityFromAngle(P(0), 40.0f);
        rotationZ = P(0);
        Move();
        // Its curve never ends it by itself: a miss that circled on would
        // hold a pool slot and keep leaving trails for the rest of the
        // round, so the stage bounds end it as they end the other shots.
        OutOfStage();
        return;
    }
    UpdateTrailFade();
}

void PirraObject::UpdateTrailFade() {
    if (sequenceIndex == 1) {
        SetScale(scaleX + 0.1f);
        if (FadeOut(5)) return;
    } else if (FadeOut(20)) {
        return;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) End();
}

int32_t PirraObject::OwnerSkillLevel(int32_t k) const {
    return fighter ? fighter->SkillLevel(k) : 0;
}

// The bomb: flies (0) or falls (1); a fallen bomb slides on the ground (2)
// by the level, with a second slider the other way at level 4 and a landing
// burst; sliders (2, 4, 5) burst (3) on a contact, off the ground or after
// 60 updates of a frame.
void PirraObject::UpdateBomb810() {
    const int16_t s = sequenceIndex;
    if (s < 3 && BreakOnOwnerHit(0, 5, 10)) {
        End();
        return;
    }
    if (s == 0 || s == 2 || s == 4 || s == 5) {
        CountHitAndRearm(s == 4 ? 10 : s == 5 ? 12 : 5);
        if (contactState != 0) {
            SelectSequence(3);
            return;
        }
        if (OutOfStage()) return;
        if (frameTimer > 60 || (s == 2 && (!IsOnGround() || GetGroundHeight() > y))) {
            SelectSequence(3);
            return;
        }
    } else if (s == 1) {
        CountHitAndRearm(10);
        if (contactState != 0) {
            SelectSequence(3);
            return;
        }
        if (HasLanded()) {
            const int32_t level = OwnerSkillLevel(0);
            if (level == 0) {
                SelectSequence(3);
                return;
            }
            SelectSequence(2);
            y = GetGroundHeight();
            SetP(0, 0.0f);
            SetP(1, 6.0f);
            rotationZ = 0.0f;
            if (level == 4 && fighter)
                fighter->SpawnObjectWith(810, x, y, static_cast<int8_t>(-facing), 1,
                                         {0.0f, 6.0f, 2.0f}, 3);
            if (fighter) fighter->SpawnObjectWith(810, x, y, facing, 1, {0.0f, 0.0f, 3.0f}, 3);
            return;
        }
        if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 1000.0f)) return;
        if (frameTimer > 60) SelectSequence(2);
    } else if (s == 3) {
        SetScale(scaleX + 0.05f);
        SetP(1, std::max(P(1) - 1.0f, 1.0f));
    }
    VelocityFromParameters();
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

// The fan's shot: slows to 2 and bends while it slows, leaving afterimages
// every third update; it lives 60 updates (90 at level 4) and gives way to
// the next cast. It takes the animation step in flight too: its ticks are
// what count its life and its afterimages, and without the step a miss
// crawled on at speed 2 for the rest of the round, shedding an afterimage
// every update.
void PirraObject::UpdateFanShot811() {
    if (sequenceIndex != 0) {
        UpdateTrailFade();
        return;
    }
    if (BreakOnOwnerHit(0, 0, 7)) {
        End();
        return;
    }
    if (actionTicks % 3 == 0) SpawnWith(811, x, y, facing, 1, {P(0), 0.0f, 2.0f}, 3, false);
    CountHitAndRearm(5);
    const int32_t life = OwnerSkillLevel(4) == 4 ? 90 : 60;
    const bool newCast = fighter && fighter->actionId >= 505 && fighter->actionId <= 509 &&
                         fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
    if (contactState != 0 || actionTicks >= life || newCast) {
        NextSequence();
        return;
    }
    SetP(1, std::max(P(1) - 1.0f, 2.0f));
    if (P(1) > 2.0f) SetP(0, P(0) - 1.0f);
    VelocityFromParameters();
    rotationZ = P(0);
    Move();
    AdvanceOrEnd();
}

void PirraObject::UpdateBlade804() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 3, 10)) {
            End();
            return;
        }
        CountHitAndRearm(10);
        if (contactState != 0) {
            NextSequence();
            return;
        }
        if (OutOfStage()) return;
        if (actionTicks > 40) {
            NextSequence();
            return;
        }
    }
    VelocityFromParameters();
    SetP(1, std::max(P(1) - 1.0f, 1.0f));
    StepAndAdvance();
}

// The boomerang: slows, stops and comes back, leaving afterimages
// (sequence 1); a contact sends it into its recoil (2).
void PirraObject::UpdateSpinningBlade807() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 10)) {
                End();
                return;
            }
            CountHitAndRearm(5);
            if (contactState != 0) {
                SelectSequence(2);
                return;
            }
            if (actionTicks % 5 == 0 && fighter)
                fighter->SpawnObjectWith(807, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
            speedX -= 0.6f;
            rotationZ += 40.0f;
            break;
        case 1:
            if (Alpha() < 16) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 15));
            rotationZ += 10.0f;
            SetScale(scaleX + 0.05f);
            break;
        case 2: speedX *= 0.9f; break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) End();
}

// A blade's look: the standing blade (0) larger, the shard (2) smaller, both
// tilted a little at random.
void PirraObject::StartBladeLook() {
    if (sequenceIndex != 0 && sequenceIndex != 2) return;
    rotationZ = RandomFloat(20) - 10.0f;
    const float base = sequenceIndex == 0 ? 1.0f : 0.75f;
    SetScale(RandomFloat(sequenceIndex == 0 ? 75u : 50u) * 0.01f + base);
}

// The column of blades: a standing blade (0) adds the next one 75..94 units
// above it after 6 updates while blades are left (P(3)) and no clash stopped
// it, and breaks after 20; the shards (2) slow, sink and fade.
void PirraObject::UpdateBlade812() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 1, 2)) {
            NextSequence();
            return;
        }
        if (actionTicks == 6 && contactState != 4 && contactState != 8 && P(3) > 0.0f) {
            const float a = RandomFloat(20) - 100.0f;
            const float r = RandomFloat(20) + 75.0f;
            SpawnWith(812, x + CosDeg(-a) * r * facing, y + SinDeg(-a) * r, facing, 1,
                      {a, r, 0.0f, P(3) - 1.0f}, 4);
        }
        CountHitAndRearm(3);
        if (actionTicks >= 20) {
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2) {
        SetP(1, P(1) * 0.97f);
        VelocityFromParameters();
        speedY *= 0.15f;
        if (FadeBelow(10, 10)) return;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) End();
}
