// Zimora's objects of the story: the gap of her entrances (899), the
// orbiting blades (900), the barrage gate (920, the star gap's story form)
// and the ring beams (940).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

// The mask's place and scale, facing `f`.
void PlaceMask(AttackObject& o, float x, float y, float scale, int8_t f) {
    if (!o.maskSprite) return;
    o.maskSprite->x = x;
    o.maskSprite->y = y;
    o.maskSprite->scaleX = o.maskSprite->scaleY = scale;
    o.maskSprite->facing = f;
}

bool OwnerDown(const Zimora* z) { return z && z->health <= 0; }

}  // namespace

bool ZimoraObject::StartStoryObject() {
    switch (actionId) {
        case 899:
            SelectParameterSequence();
            if (Sequence() == 0) {
                scaleX = 0.0f;
                workValues[0] = 0.1f;
                if (fighter) {
                    fighter->SetMaskSprite(993);
                    PlaceMask(*fighter, x, y, 2.0f, fighter->facing);
                }
            } else if (Sequence() == 4) {
                rotationX = 85.0f;
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(20) - 10.0f;
            } else if (Sequence() == 5) {
                SetMaskSprite(992);
                PlaceMask(*this, x, y, 2.0f, facing);
            }
            return true;
        case 900:
            SelectParameterSequence();
            if (Sequence() <= 1) {
                remainingHits = 1;
                workValues[2] = Sequence() == 0 ? 10.0f : 12.0f;
                workValues[0] = x;
                workValues[1] = y;
            }
            return true;
        case 940:
            rotationZ = P(0);
            SelectParameterSequence();
            if (Sequence() == 1) {
                workValues[0] = workValues[1] = 1.0f;
                scaleX = 0.0f;
                scaleY = 0.1f;
            } else if (Sequence() == 3) {
                remainingHits = 1;
                VelocityFromParameters();
            }
            return true;
        default: return false;
    }
}

bool ZimoraObject::UpdateStoryObject() {
    switch (actionId) {
        case 899: UpdateGap899(); return true;
        case 900: UpdateBlade900(); return true;
        case 920: UpdateStar856(-1, -1, true); return true;
        case 940: UpdateBeam940(); return true;
        default: return false;
    }
}

// 899: opens (her mask lets her step out of it), follows her, or falls as
// debris out of sight.
void ZimoraObject::UpdateGap899() {
    const int32_t s = Sequence();
    if (s == 0) {
        scaleX += workValues[0];
        workValues[0] *= 0.9f;
        if (actionTicks >= 60) {
            if (fighter) fighter->ReleaseMaskSprite();
            if (FadeOut(5)) return;
        }
    } else if (s == 1 || s == 2) {
        if (fighter) x = fighter->x;
        if (s == 2 && (OwnerAction() != 794 || fighter->sequenceIndex == 1)) NextSequence();
    } else if (s == 4) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.95f);
        if (FadeOut(5)) return;
    } else if (s == 5) {
        speedY = std::max(speedY - 0.3f, -5.0f);
        if (y <= -230.0f) {
            End();
            return;
        }
        y += speedY;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

// 900: a blade on a widening circle round where it was made (the kind-1
// circle widens in bursts), a hit every 15 ticks; it retires once the
// radius passes 1280 or she is down.
void ZimoraObject::UpdateBlade900() {
    const int32_t s = Sequence();
    if (s <= 1) {
        x = workValues[0] + CosDeg(-P(0)) * P(1);
        y = workValues[1] + SinDeg(-P(0)) * P(1);
        if (workCounters[0] == 0) {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            SetP(0, P(0) + 2.0f * static_cast<float>(facing));
            SetP(1, P(1) + workValues[2]);
            if (s == 1) {
                workValues[2] = std::max(workValues[2] - 0.2f, 0.0f);
                if (workValues[2] <= 0.0f && ++workCounters[3] >= 40) {
                    workCounters[3] = 0;
                    workValues[2] = 10.0f;
                }
            }
            if (contactState != 0 && ++workCounters[1] > 14) {
                workCounters[1] = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (OwnerDown(fighter) || P(1) > 1280.0f) {
                workCounters[0] = 1;
                remainingHits = 0;
                SetScale(4.0f);
            }
        } else {
            remainingHits = 0;
            SetScale(scaleX * 0.9f);
            if (FadeOut(10)) return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

// 940: a beam line swings once round into place and widens, then fires
// pairs of shots sideways along itself, farther out every n-th tick (n by
// level); the shots burst on contact or the floor.
void ZimoraObject::UpdateBeam940() {
    const int32_t s = Sequence();
    int16_t& spent = workCounters[0];
    const auto fade = [this] {
        remainingHits = 0;
        scaleY *= 0.9f;
        return FadeOutToBlue(5);
    };
    if (s == 1) {
        if (OwnerDown(fighter)) spent = 1;
        if (spent == 0) {
            scaleX = (1.0f - workValues[0]) * 15.0f;
            workValues[0] *= 0.95f;
            rotationZ = (1.0f - workValues[1]) * 360.0f + P(0);
            workValues[1] *= 0.92f;
            if (actionTicks > 59) {
                scaleY += 0.05f;
                if (scaleY >= 2.0f) {
                    scaleY = 2.0f;
                    spent = 0;
                    NextSequence();
                    remainingHits = 1;
                    return;
                }
            }
        } else if (fade()) {
            return;
        }
    } else if (s == 2) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (spent != 0 && fade()) return;
        if (OwnerDown(fighter)) spent = 1;
        static constexpr int32_t kEvery[4] = {20, 10, 8, 6};
        const int32_t t = actionTicks;
        const float d = static_cast<float>(t - 20) * 10.0f;
        if (t >= 30 && t % kEvery[MatchLevel()] == 0 && d <= 1480.0f) {
            if (fighter) fighter->PlayCharacterSe(2);
            const float px = x + CosDeg(-rotationZ) * d;
            const float py = y + SinDeg(-rotationZ) * d;
            const float side = 90.0f + P(1) / 2.0f;
            SpawnWith(940, px, py, facing, 1, {rotationZ + side, 3.0f, 3.0f}, 3);
            SpawnWith(940, px, py, facing, 1, {rotationZ - side, 3.0f, 3.0f}, 3);
            SpawnWith(940, px, py, facing, 1, {0.0f, 0.0f, 4.0f}, 3);
        }
        if (t > 89) spent = 1;
    } else if (s == 3) {
        scaleX += 0.01f;
        if (contactState != 0 || y <= 0.0f || OwnerDown(fighter)) {
            SetScale(2.0f);
            SelectSequence(4);
            return;
        }
        Move();
        if (EndOutside(-200.0f, 1480.0f, -150.0f, 1100.0f)) return;
    } else if (s == 4 || s == 5) {
        SetScale(s == 4 ? scaleX * 0.9f : scaleX + 0.2f);
        if (FadeOutToBlue(10)) return;
    }
    AdvanceOrEnd();
}
