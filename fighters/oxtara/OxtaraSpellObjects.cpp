// Oxtara's objects of the spell cards: pillar 850, thrown heads 851 and
// 854, flashes 852, 855 and 856, the rain 853, the chain 857, the drain aura
// 858 and the burst 859.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/oxtara/OxtaraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

// The spell objects take their sequence from p2 only when it is non-zero.
void OxtaraObject::SpellSequence() {
    if (TruncToInt32(P(2)) != 0) SequenceFromParameter();
}

// A standing pillar that stays in contact hits again every 6 updates.
void OxtaraObject::PillarRearm() {
    CountHitAndRearm(0);
    if (contactState == 0) return;
    if (++workCounters[0] >= 6) {
        ArmHits(1);
        workCounters[0] = 0;
    }
}

// Spinning, growing, fading flash (852, 855, 856 in their first sequences).
void OxtaraObject::StartFlash(float rotationY0, float rotationX0, float grow) {
    rotationZ = Random(360);
    rotationY = rotationY0;
    rotationX = rotationX0 * static_cast<float>(facing);
    workValues[0] = grow;
    workValues[1] = 12.0f;
}

bool OxtaraObject::UpdateFlash() {
    if (Fade(10, true)) return true;
    SetScale(scaleX + workValues[0]);
    rotationZ -= workValues[1];
    workValues[1] *= 0.9f;
    workValues[0] *= 0.9f;
    return false;
}

// ---- 850 ------------------------------------------------------------------------------

void OxtaraObject::Start850() {
    timeStopExemption = 1;
    remainingHits = 1;
    SpellSequence();
}

void OxtaraObject::Update850() {
    PillarRearm();
    if (sequenceIndex <= 1) {
        if (!OwnerIn(600, 600) || fighter->sequenceIndex >= 4) {
            SelectSequence(2);
            remainingHits = 0;
            return;
        }
        x = fighter->x;
    }
    y = GetGroundHeight();
    Advance();
}

// ---- 851 and 854: thrown heads --------------------------------------------------------

void OxtaraObject::Start851() {
    SpellSequence();
    const int16_t s = sequenceIndex;
    if (s <= 1) timeStopExemption = 1;
    if (s == 2 || s == 3) {
        remainingHits = 1;
        rotationZ = P(0);
    }
    if (s == 4) workValues[0] = 0.25f;
}

// A trail copy behind a head (sequence 3 of 851 and 854).
bool OxtaraObject::UpdateTrailCopy() {
    if (Fade(5, true)) return true;
    scaleY *= 0.95f;
    scaleX += 0.01f;
    rotationZ = P(0);
    SetP(1, P(1) * 0.95f);
    SetVelocityFromAngle(P(0), P(1));
    return false;
}

void OxtaraObject::Update851() {
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (!OwnerIn(601, 601)) return End();
            FollowOwner(0, 0);
            break;
        case 2:
            CountHitAndRearm(0);
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
            if (x < -400.0f || x > 1680.0f) return End();
            Emit(851, x, y, 1, {P(0), 5.0f, 3.0f});
            break;
        case 3:
            if (UpdateTrailCopy()) return;
            break;
        case 4:
            if (Fade(5, true)) return;
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            break;
        default: break;
    }
    Move();
    if (Advance()) return;
    if (AnimationEntered(2)) End();
}

void OxtaraObject::Start854() {
    SpellSequence();
    switch (sequenceIndex) {
        case 0:
        case 1: timeStopExemption = 1; break;
        case 2:
            rotationZ = P(0);
            remainingHits = 5;
            Emit(854, x, y, 1, {P(0), 0.0f, 6.0f}, true);
            break;
        case 3:
        case 6: rotationZ = P(0); break;
        case 4: workValues[0] = 0.25f; break;
        case 5:
            rotationY = 70.0f;
            workValues[0] = 0.4f;
            workValues[1] = 12.0f;
            break;
        case 7: workValues[0] = 0.4f; break;
        default: break;
    }
}

void OxtaraObject::Update854() {
    float* w = workValues;
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (!OwnerIn(604, 604)) return End();
            FollowOwner(0, 0);
            break;
        case 2: {
            CountHitAndRearm(0);
            if (contactState != 0 && remainingHits >= 1 && ++workCounters[0] >= 2) {
                contactState = 0;
                workCounters[0] = 0;
            }
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
            if (x < -400.0f || x > 1680.0f) return End();
            Emit(854, x, y, 1, {P(0), 5.0f, 3.0f});
            const float ground = GetGroundHeight();
            if (actionTicks % 2 == 0 && y >= ground && y <= ground + 300.0f)
                Emit(854, x, ground, 1, {0.0f, 0.0f, 7.0f});
            break;
        }
        case 3:
            if (UpdateTrailCopy()) return;
            break;
        case 4:
            if (Fade(5, true)) return;
            scaleX += w[0];
            scaleY = scaleX;
            w[0] *= 0.9f;
            break;
        case 5:
            if (Fade(5, true)) return;
            SetScale(scaleX + w[0]);
            rotationZ -= w[1];
            w[1] *= 0.9f;
            w[0] *= 0.9f;
            break;
        case 6:
            if (!parentObject) return End();
            x = parentObject->x;
            y = parentObject->y;
            break;
        case 7:
            if (Fade(5, true)) return;
            scaleX += w[0];
            scaleY *= 0.95f;
            w[0] *= 0.9f;
            break;
        default: break;
    }
    Move();
    if (Advance()) return;
    if (AnimationEntered(2)) End();
}

// ---- 852, 855, 856: flashes -----------------------------------------------------------

void OxtaraObject::Start852() {
    timeStopExemption = 1;
    SpellSequence();
    if (sequenceIndex <= 1) StartFlash(45.0f, -45.0f, 0.3f);
}

void OxtaraObject::Update852() {
    if (sequenceIndex <= 1 && UpdateFlash()) return;
    Advance();
}

void OxtaraObject::Start855() {
    SpellSequence();
    const bool first = actionId == 855;
    if (sequenceIndex <= 1) StartFlash(60.0f, first ? -50.0f : 50.0f, 0.6f);
    if (sequenceIndex == 2) {
        rotationZ = first ? -120.0f : -60.0f;
        workValues[0] = 1.0f;
    }
}

void OxtaraObject::Update855() {
    if (sequenceIndex <= 1) {
        if (UpdateFlash()) return;
    } else if (sequenceIndex == 2) {
        SetScale(1.0f - workValues[0]);
        workValues[0] *= 0.9f;
        const bool first = actionId == 855;
        const bool held = first ? OwnerIn(605, 605) && fighter->sequenceIndex < 3
                                : OwnerIn(606, 606) && fighter->sequenceIndex == 4;
        if (!held) return End();
        FollowOwner(90, first ? 125 : 25);
    }
    Advance();
}

// ---- 853: the rain -------------------------------------------------------------------

void OxtaraObject::Start853() {
    timeStopExemption = 1;
    remainingHits = 1;
    SpellSequence();
    if (sequenceIndex == 4) workValues[0] = 1.0f;
    if (sequenceIndex == 6) oxtara_steps::StartPillarBurst(*this, [] { return Random(100); });
}

void OxtaraObject::Update853() {
    PillarRearm();
    const bool ownerCasting = OwnerIn(603, 603) && fighter->sequenceIndex < 3;
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (!oxtara_steps::HoldPillarOnCaster(*this, ownerCasting, fighter)) return;
            break;
        case 4:
            SetScale(1.0f - workValues[0]);
            workValues[0] *= 0.85f;
            if (workCounters[1] == 0) {
                if (ownerCasting)
                    x = fighter->x;
                else
                    workCounters[1] = 1;
            }
            if (workCounters[1] == 1) {
                if (Alpha() < 21) return End();
                FadeOut(20);
            }
            y = GetGroundHeight();
            break;
        case 5:
            if (frameIndex >= 17) {
                if (Alpha() < 11) return End();
                Fade(10, true);
            }
            SetScale(scaleX + 0.6f);
            if (fighter) {
                x = fighter->x;
                y = fighter->y + 200.0f;
            }
            break;
        case 6:
            speedY += 0.25f;
            y += speedY;
            if (y >= 1400.0f) return End();
            break;
        default: break;
    }
    Advance();
}

// ---- 857: the chain of 607 ------------------------------------------------------------

void OxtaraObject::Update857() {
    ChainRule rule;
    const bool casting = OwnerIn(607, 607) && fighter->sequenceIndex < 2;
    rule.rootFollows = casting;
    rule.grows = casting && P(3) <= 45.0f;
    rule.breakCheck = false;
    rule.maxTurn = 7;
    rule.linkLife = 30;
    UpdateChain(rule);
}

// ---- 858: the drain aura ---------------------------------------------------------------

void OxtaraObject::Start858() {
    SequenceFromParameter();
    if (sequenceIndex == 0) SetAlpha(0);
}

void OxtaraObject::Update858() {
    if (sequenceIndex == 0 && workCounters[0] == 0) {
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
        if (fighter) {
            x = fighter->x;
            y = fighter->y;
        }
        if (!fighter || fighter->drainTimer <= 0) workCounters[0] = 1;
    } else if (FadeOut(5)) {
        return;
    }
    Advance();
}

// ---- 859: charge and burst --------------------------------------------------------------

void OxtaraObject::Start859() {
    SequenceFromParameter();
    switch (sequenceIndex) {
        case 1: SetScale(0.5f); break;
        case 2:
            SetScale(0.75f + 0.1f * Random(5));
            rotationZ = Random(360);
            break;
        case 6:
            SetScale(0.5f + 0.1f * Random(15));
            rotationZ = Random(360);
            break;
        default: break;
    }
}

void OxtaraObject::Update859() {
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] != 0) return End();
            if (!OwnerIn(609, 609)) workCounters[0] = 1;
            if (fighter) {
                x = fighter->x;
                y = fighter->y;
            }
            break;
        case 1:
            if (workCounters[0] != 0) return End();
            SetScale(scaleX + 0.02f);
            if (!OwnerIn(609, 609) || (fighter->sequenceIndex == 2 && fighter->frameIndex >= 2))
                workCounters[0] = 1;
            if (fighter) fighter->FramePoint(x, y);
            break;
        case 2:
            SetScale(scaleX + 0.01f);
            if (FadeOut(5)) return;
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) * 0.97f);
            speedY *= 0.15f;
            break;
        case 3:
            if (FadeOut(2)) return;
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) * 0.98f);
            break;
        default: break;
    }
    Move();
    if (Advance()) return;
    if (sequenceIndex == 0 && frameIndex == 2 && frameTimer == 0) {
        // A fan into the upper half-plane.
        for (int32_t i = 0; i < 20; ++i) {
            const float a = -Random(180);
            Emit(859, x + 170.0f * static_cast<float>(facing), y, 1,
                 {a, 18.0f + 0.1f * Random(40), 3.0f});
        }
    }
    if (AnimationEntered(1)) End();
}
