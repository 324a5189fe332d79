// The objects of Kessin's spell cards: the hit effect of 600, the riding
// strikes of 601 and 604, the flashes of 602 and 605, the cut lines of 603,
// the cuts of 606 and the storm of 607 (850..857).
#include <algorithm>

#include "common/fighters/kessin/KessinSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

void KessinObject::Update850() {
    if (ClashEnd()) return;
    if (!Advance()) RollOverEnd({1});
}

// The strikes of 601 (851) and 604 (854) ride on Kessin and freeze with its
// hit stop.
void KessinObject::Update851() {
    if (ClashEnd()) return;
    if (!OwnerIn({static_cast<int16_t>(actionId == 851 ? 601 : 604)})) {
        End();
        return;
    }
    RideOnOwner();
    const Kessin* o = Owner();
    if (o && o->hitStop != 0) return;
    Advance();
}

// The flashes of 602 (852) and 605 (855): a flash that turns red as it
// fades, spinning rings, and 605's long streaks.
void KessinObject::Update852() {
    const bool long605 = actionId == 855;
    switch (sequenceIndex) {
        case 0:
            Grow(0.4f);
            if (actionTicks >= (long605 ? 15 : 5) && Fade(long605 ? 20 : 25, kGreen | kBlue, true))
                return;
            break;
        case 1:
            kessin::SpinRingStep(*this);
            if (Fade(5, 0, true)) return;
            break;
        case 2:
            if (!long605) break;
            SetVelocityFromAngle(Parameter(0), 6.0f);
            scaleX += 0.05f;
            scaleY *= 0.99f;
            if (actionTicks >= 10 && Fade(5, 0, true)) return;
            Move();
            break;
        default: break;
    }
    Advance();
}

void KessinObject::Update853() {
    if (ClashEnd()) return;
    if (sequenceIndex == 1) {
        if (!kessin::CutLineStep(*this, Parameter(0))) {
            End();
            return;
        }
        Move();
    } else if (sequenceIndex == 3) {
        kessin::CutAfterglowStep(*this);
        if (actionTicks >= 5 && Fade(10)) return;
    }
    if (!Advance()) RollOverEnd({1, 2, 3});
}

void KessinObject::Update856() {
    switch (sequenceIndex) {
        case 0:
            Grow(0.2f);
            if (frameIndex >= 1 && Fade(15)) return;
            break;
        case 1:
            speedY -= 0.2f;
            speedX *= 0.98f;
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            Grow(0.001f);
            if (Fade(5)) return;
            Move();
            break;
        case 2:
            kessin::StreakStep(*this, 0.9f);
            if (actionTicks >= 5 && Fade(15)) return;
            break;
        case 4:
            CountGrazeAndRearm(0);
            Grow(0.2f);
            if (Fade(10)) return;
            break;
        case 5:
            if (EndWhenOwnerDown()) return;
            if (static_cast<float>(actionTicks) >= Parameter(1)) {
                Spawn(856, {0.0f, 0.0f, 4.0f});
                const float sx = x + 100.0f - RandomFloat(200);
                const float sy = y + RandomFloat(400);
                SpawnAt(856, sx, sy, {0.0f, 0.0f, 0.0f});
                End();
                return;
            }
            break;
        default: break;
    }
    if (Advance() || RollOverEnd({3})) return;
    if (sequenceIndex == 0 && EnteredFrame(1))
        for (int i = 0; i < 6; ++i) {
            const float a = RandomFloat(360);
            Spawn(856, {a, RandomFloat(50) * 0.1f + 5.0f, 1.0f});
        }
}

// The storm of 607: it grinds along with Kessin, throwing bursts ahead and
// debris about, until 607 has passed its frame 9.
void KessinObject::Update857() {
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (s <= 1 && workCounters[0] % 20 == 0)
            SpawnAt(857, x + static_cast<float>(facing) * 110.0f, y, {0.0f, 0.0f, 3.0f});
        ++workCounters[0];
        CountGrazeAndRearm(0);
        CountClashAndRearm(0);
        if (contactState != 0 && ++workCounters[1] >= 5) {
            workCounters[1] = 0;
            contactState = 0;
            remainingHits = 1;
        }
        if (s <= 1) {
            const float a = RandomFloat(40) - 100.0f;
            const float speed = RandomFloat(25) + 5.0f;
            const float dx = RandomFloat(150) + 25.0f;
            SpawnAt(857, x + static_cast<float>(facing) * dx, y + 50.0f, {a, speed, 4.0f});
            FollowOwner(50.0f, 0.0f);
            const Kessin* o = Owner();
            if (s == 1 && (!o || o->actionId != 607 || o->frameIndex > 9)) {
                remainingHits = 0;
                NextSequence();
            }
        }
    } else if (s == 3) {
        Grow(0.2f);
        if (Fade(15)) return;
    } else if (s == 4) {
        speedY -= 0.4f;
        speedX *= 0.99f;
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        if (actionTicks >= 60 && Fade(10)) return;
        Move();
    }
    if (!Advance()) RollOverEnd({3});
}

}  // namespace dorna
