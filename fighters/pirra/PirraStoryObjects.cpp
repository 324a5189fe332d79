// The objects of Pirra's card-driven patterns: the ride 900 that carries her
// across the stage (with its decorations, its fan of bullets and the launch
// that throws her back in), the sweeping shots 901 of the ring bursts and the
// pillars and drops 903 of the closing barrage.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

bool PirraObject::OwnerInPattern(int16_t action) const {
    return fighter && fighter->actionId == action &&
           (fighter->sequenceIndex == 1 || fighter->sequenceIndex == 2);
}

bool PirraObject::OwnerDown() const { return !fighter || fighter->health < 1; }

bool PirraObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                SpawnWith(900, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
                remainingHits = 1;
            } else if (sequenceIndex == 1) {
                scaleX = 3.0f;
                scaleY = 2.0f;
            } else if (sequenceIndex == 3) {
                SetScale(2.0f);
                remainingHits = 1;
                rotationZ = P(0);
            } else if (sequenceIndex == 5) {
                speedX = 30.0f;
                speedY = -2.0f;
            }
            return true;
        case 901:
            SelectParameterSequence();
            rotationZ = P(0);
            if (sequenceIndex == 0) {
                remainingHits = 1;
                workValues[0] = P(0);
                workValues[1] = 270.0f;
            } else if (sequenceIndex == 3) {
                remainingHits = 1;
            }
            return true;
        case 903:
            SelectParameterSequence();
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                remainingHits = 1;
                rotationZ = P(0);
            } else if (sequenceIndex == 4 || sequenceIndex == 5) {
                SetAlpha(0);
            } else if (sequenceIndex == 6) {
                rotationZ = P(0);
                scaleX = RandomFloat(50) * 0.01f + 1.0f;
                scaleY = RandomFloat(50) * 0.01f + 1.0f;
            } else if (sequenceIndex == 7) {
                remainingHits = 1;
                VelocityFromParameters();
                workValues[0] = -5.0f - RandomFloat(50) * 0.1f;
            }
            return true;
        default: return false;
    }
}

bool PirraObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: UpdateRide900(); return true;
        case 901:
            if (EndIfErased()) return true;
            UpdateSweepingShot901();
            return true;
        case 903: UpdatePillar903(); return true;
        default: return false;
    }
}

void PirraObject::UpdateRide900() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (!OwnerInPattern(710)) {
            End();
            return;
        }
        if (fighter->hitStop == 0) x += P(1) * facing;
        fighter->x = x;
        fighter->y = y;
        if (x > 0.0f && x < 1280.0f && fighter->sequenceIndex == 2) fighter->SelectSequence(1);
        const bool farEdge = (facing == 1 && x >= 1280.0f) || (facing == -1 && x <= 0.0f);
        if (farEdge && workCounters[0] == 0) {
            // A fan of bullets aimed back across the stage, wider by level.
            static constexpr int32_t kCount[4] = {2, 4, 5, 6};
            static constexpr float kFirst[4] = {170.0f, 150.0f, 140.0f, 120.0f};
            const int32_t level = MatchLevel();
            for (int32_t i = 0; i < kCount[level]; ++i) {
                SpawnWith(900, x, y + 100.0f, facing, 1,
                          {kFirst[level] + 20.0f * static_cast<float>(i), 6.0f, 3.0f}, 3);
            }
            if (fighter->sequenceIndex == 1) fighter->NextSequence();
            workCounters[0] = 1;
        }
        if (x >= 2000.0f || x <= -720.0f) {
            int16_t& phase = fighter->actionWork1;
            if (phase == 0) {
                phase = MatchLevel() <= 1 ? 3 : 1;
            } else if (phase == 2) {
                phase = 3;
            }
            End();
            return;
        }
    } else if (s == 1 || s == 2) {
        if (!SitOnParentOrEnd()) return;
        y += 100.0f;
    } else if (s == 3) {
        CountGuardAndRearm(2);
        CountHitAndRearm(5);
        if (contactState != 0 || OwnerDown()) {
            NextSequence();
            return;
        }
        if (OutOfStage()) return;
        VelocityFromParameters();
        Move();
    } else if (s == 4) {
        SetScale(scaleX + 0.05f);
        SetP(1, std::max(P(1) - 1.0f, 1.0f));
        VelocityFromParameters();
        Move();
    } else if (s == 5) {
        if (fighter) {
            fighter->x = x;
            fighter->y = y;
        }
        x += facing * speedX;
        y -= speedY;
        speedX = std::max(speedX - 0.75f, 10.0f);
        if (actionTicks >= 20) {
            if (fighter) fighter->actionWork1 = 1;
            End();
            return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(5)) End();
}

// The sweeping shot turns 270 degrees while it slows and leaves trail copies
// (1); the straight shot (3) flies on; both fizzle (2) on contact.
void PirraObject::UpdateSweepingShot901() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        if (actionTicks % 10 == 0) SpawnWith(901, x, y, facing, 1, {P(0), 0.0f, 1.0f}, 3);
        if (s == 0) {
            SetP(0, workValues[0] + workValues[1] - 90.0f);
            workValues[1] = std::max(workValues[1] - 2.0f, 0.0f);
        }
        CountHitAndRearm(s == 0 ? 5 : 20);
        CountGuardAndRearm(5);
        if (contactState != 0 || OwnerDown()) {
            NextSequence();
            return;
        }
        SetP(1, std::max(P(1) - 0.5f, 5.0f));
        VelocityFromParameters();
        rotationZ = P(0);
        Move();
        if (s == 3) {
            if (OutOfStage()) return;
        } else if (workValues[1] <= 0.0f && ++workCounters[0] >= 300 && OutOfStage()) {
            return;
        }
    } else if (s == 1) {
        if (FadeOut(20)) return;
    } else if (s == 2) {
        SetScale(scaleX + 0.1f);
        if (FadeOut(5)) return;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(3)) End();
}

void PirraObject::UpdatePillar903() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        x += 40.0f * facing;
        y += 8.0f;
        if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 1.0e30f)) return;
    } else if (s == 1 || s == 2 || s == 3 || s == 6) {
        if (OwnerDown()) {
            End();
            return;
        }
        CountHitAndRearm(0);
        VelocityFromParameters();
        Move();
        if (s == 1 || s == 6) {
            if (actionTicks >= 180) {
                End();
                return;
            }
        } else {
            // The beam widens and thins, and after 180 updates fades away.
            scaleX += s == 2 ? 0.025f : 0.05f;
            const float thin = s == 2 ? 0.95f : 0.98f;
            scaleY *= thin;
            if (actionTicks >= 180) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                scaleY *= thin;
                if (FadeChannels(20, kFadeGreen | kFadeBlue, true)) return;
            }
        }
    } else if (s == 4 || s == 5) {
        if (!OwnerInPattern(740)) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y + 100.0f;
        rotationZ += s == 4 ? 1.0f : -1.0f;
        const int32_t a = Alpha();
        SetAlpha(static_cast<uint8_t>(a + 10 > 245 ? 255 : a + 10));
    } else if (s == 7) {
        if (contactState != 0) {
            NextSequence();
            return;
        }
        speedY = std::max(speedY - 0.2f, workValues[0]);
        Move();
        if (OutOfStage()) return;
    } else if (s == 8) {
        // The splash: it swells and fades, without hits.
        remainingHits = 0;
        SetScale(scaleX + 0.05f);
        if (FadeOut(20)) return;
    } else if (s == 9) {
        VelocityFromParameters();
        Move();
        if (actionTicks % 3 == 0) {
            const float a = -RandomFloat(40) - 70.0f;
            SpawnWith(903, x, y, facing, 1, {a, RandomFloat(60) * 0.1f + 4.0f, 7.0f}, 3);
        }
        if (OutOfStage() || actionTicks >= 60) {
            End();
            return;
        }
    }
    AdvanceOrEnd();
}
