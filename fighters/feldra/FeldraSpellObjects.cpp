// Feldra's objects of the spell cards that are built: the curling shots of
// cards 200 (850) and 203 (853); card 206's seekers (856) share the skill
// seekers' rules (FeldraSkillObjects.cpp).
#include "battle/Saturate.h"
#include "fighters/feldra/Feldra.h"

void FeldraObject::StartCurl() {
    remainingHits = 1;
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3) {
        Spawn(actionId, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
        SetP(0, P(0) + 30.0f);
        workValues[0] = 2.0f;
    } else if (s <= 7) {
        StartFragment();
    }
    rotationZ = P(0);
}

// 850 curls at a falling rate of turn while it slows and bursts at 90
// frames; 853 curls the same for 90 frames, then flies off straight and
// faster until it leaves the field (a shot that has hit bursts then).
void FeldraObject::UpdateCurl() {
    if (contactState == 5) {
        End();
        return;
    }
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s <= 3) {
        const bool flyOff = actionId == 853;
        if (!flyOff && t >= 90) {
            Burst(3);
            return;
        }
        if (t < 90) {
            SetP(0, P(0) + workValues[0]);
            workValues[0] *= 0.99f;
            SetP(1, P(1) * 0.99f);
        } else {
            SetP(1, P(1) + 0.3f);
            if (remainingHits < 1) {
                Burst(3);
                return;
            }
            if (OutOfBounds()) return;
        }
        Velocity(P(0), P(1));
        rotationZ = P(0);
    } else if (s <= 7) {
        UpdateFragment();
    } else if (s <= 11) {
        UpdateGlow();
    }
    if (alive <= 0) return;
    Move();
    Advance();
}
