// Tulva's skill-card objects 810..816: the rushing aura, the aura pieces,
// the lightning, the electric ball, the arm discharge (and the spark many
// actions throw) and the skill disc.
#include <algorithm>

#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// The disc's life by the level of card 105: sequence 0, sequence 6.
constexpr int32_t kDiscLife[5][2] = {{20, 30}, {20, 30}, {30, 60}, {45, 80}, {60, 90}};

}  // namespace

// ---- Shared steps of the card objects ----

bool TulvaObject::OwnerIn(int16_t first, int16_t last) const {
    return fighter && fighter->actionId >= first && fighter->actionId <= last;
}

bool TulvaObject::OwnerAtStart(int16_t first, int16_t last) const {
    return OwnerIn(first, last) && fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
}

int32_t TulvaObject::OwnerLevel(int32_t slot) const {
    return fighter ? fighter->SkillLevel(slot) : 0;
}

bool TulvaObject::EndUnlessOwnerIn(int16_t first, int16_t last) {
    if (OwnerIn(first, last)) return false;
    End();
    return true;
}

// ---- 810..816 ----

bool TulvaObject::StartSkillObject() {
    switch (actionId) {
        case 810:
            bonusIndex = 0;
            scaleX = 2.0f;
            scaleY = 0.75f;
            return true;
        case 811:
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0) timeStopExemption = 1;
            return true;
        case 812: tulva_steps::StartShot812(*this, bonusIndex); return true;
        case 813:
            rotationZ = P(0);
            remainingHits = 1;
            bonusIndex = 3;
            SelectParameterSequence();
            if (sequenceIndex == 0) SpawnHere(813, {RandomFloat(360), 0.0f, 1.0f});
            return true;
        case 815: {
            bonusIndex = 4;
            SelectParameterSequence();
            const bool strong = OwnerLevel(4) >= 3;
            const int16_t s = sequenceIndex;
            if (s == 0 || s == 3) remainingHits = strong ? 5 : 4;
            if (s == 1 || s == 4) remainingHits = strong ? 6 : 5;
            if (s == 2) {
                rotationZ = P(0);
                TurnSpin();
            }
            return true;
        }
        case 816: {
            bonusIndex = 5;
            SelectParameterSequence();
            const int16_t s = sequenceIndex;
            if (s == 0 || s == 6) {
                SpawnWith(816, x, y, facing, 1, {0.0f, 0.0f, 3.0f}, 3, true);
                remainingHits = 1;
            }
            if (s == 2 || s == 5) {
                rotationZ = P(0);
                TurnSpin();
            }
            if (s == 3 || s == 4) rotationY = 70.0f;
            if (s == 4) {
                rotationZ = P(0);
                speedX = -4.0f;
            }
            return true;
        }
        default: return false;
    }
}

bool TulvaObject::UpdateSkillObject() {
    static constexpr ActionRow<TulvaObject> kRows[] = {
        {810, 810, &TulvaObject::Update810}, {811, 811, &TulvaObject::Update811},
        {812, 812, &TulvaObject::Update812}, {813, 813, &TulvaObject::Update813},
        {815, 815, &TulvaObject::Update815}, {816, 816, &TulvaObject::Update816},
    };
    return RunActionRow(*this, kRows);
}

void TulvaObject::Update810() { UpdateAura(500, 501, 13); }

// The aura of 500 and 501 (810) and of 601 (851): it rides on Tulva and
// turns to its last sequence once her frame `lastFrame` is reached.
void TulvaObject::UpdateAura(int16_t first, int16_t last, int16_t lastFrame) {
    if (EndIfErased() || EndUnlessOwnerIn(first, last)) return;
    FollowOwner(130, 125);
    if (sequenceIndex == 1 && fighter->frameIndex >= lastFrame) {
        SelectSequence(2);
        return;
    }
    // The aura freezes with Tulva's hit-stop.
    if (fighter->hitStop > 0 && sequenceIndex <= 1) return;
    AdvanceOrEnd();
}

void TulvaObject::Update811() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        workValues[0] = std::min(90.0f, workValues[0] + 3.0f);
        SetScale(2.0f * SinDeg(workValues[0]));
        if (actionTicks >= 5 && FadeOut(15)) return;
    } else if (sequenceIndex <= 3) {
        if (EndUnlessOwnerIn(520, 521)) return;
        FollowOwner(0, 0);
    }
    if (fighter && fighter->hitStop != 0) return;
    EndEntering({2, 3, 4});
}

void TulvaObject::Update812() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (fighter && fighter->IsInHitReaction()) {
                // The falling bolt breaks into a column of sparks.
                for (int32_t i = 0; i < 30; ++i) {
                    const float dy = RandomFloat(15);
                    const float dx = RandomFloat(30) - 15.0f;
                    SpawnEffect(201, x + dx, y + 30.0f * static_cast<float>(i) * facing + dy,
                                facing, 1);
                }
                End();
                return;
            }
            if (FallingBolt()) return;
            break;
        case 1:
            if (DescendingColumn(540, 541, true)) return;
            break;
        case 2:
        case 3:
            if (EndUnlessOwnerIn(540, 541)) return;
            x = fighter->x;
            y = fighter->y;
            if (sequenceIndex == 2) {
                CountHitAndRearm(0);
                CountGuardAndRearm(5);
            }
            if (actionTicks >= 20 && FadeOutToBlue(15)) return;
            break;
        case 4:
            if (BoltSpark()) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

bool TulvaObject::FallingBolt() {
    y -= 160.0f;
    y = std::max(y, GetGroundHeight());
    CountHitAndRearm(0);
    ContactHold(10, workCounters[0]);
    if (actionTicks < 30) return false;
    scaleX *= 0.95f;
    return FadeOut(15);
}

bool TulvaObject::DescendingColumn(int16_t first, int16_t last, bool hold) {
    if (EndUnlessOwnerIn(first, last)) return true;
    workValues[0] = std::max(0.0f, workValues[0] - 120.0f);
    x = fighter->x;
    y = fighter->y + 320.0f + workValues[0];
    CountHitAndRearm(0);
    if (hold) ContactHold(10, workCounters[0]);
    if (actionTicks >= 20) scaleX *= 0.95f;
    return actionTicks >= 25 && FadeOut(15);
}

bool TulvaObject::BoltSpark() {
    VelocityFromParameters();
    SetP(1, std::max(0.5f, P(1) * 0.9f));
    x += facing * speedX;
    y += speedY * 0.2f;
    SetScale(scaleX * 0.99f);
    return actionTicks >= 12 && FadeOutThrough(5);
}

bool TulvaObject::BallSpark() {
    SetP(1, P(1) * 0.9f);
    VelocityFromParameters();
    scaleX += 0.1f;
    scaleY *= 0.9f;
    if (actionTicks >= 25 && FadeOutToBlue(5)) return true;
    Move();
    return false;
}

bool TulvaObject::BallGlow() {
    if (sequenceIndex == 1) {
        SetScale(scaleX + 0.01f);
        return false;
    }
    return GreenFade(20);
}

void TulvaObject::BallTrail(int16_t id, bool sparkEvery2) {
    if (actionTicks % 5 == 0) SpawnHere(id, {P(0), 0.0f, 2.0f});
    if (sparkEvery2 ? actionTicks % 2 == 0 : actionTicks % 10 == 0) {
        const float a = RandomFloat(360);
        SpawnHere(id, {a, RandomFloat(10) + 2.0f, 4.0f});
    }
}

void TulvaObject::Update813() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakEnds(3, 5)) return;
            if (!OwnerIn(560, 563) || OwnerAtStart(560, 563)) workCounters[0] = 1;
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            BallTrail(813, true);
            if (actionTicks >= 25 && fighter && fighter->HoldFlag() && workCounters[0] == 0) {
                // The ball stops and takes aim.
                remainingHits = 0;
                contactState = 0;
                SelectSequence(3);
                speedX = speedY = 0.0f;
                return;
            }
            if (actionTicks >= 180) {
                End();
                return;
            }
            VelocityFromParameters();
            Move();
            break;
        case 1:
        case 2:
            if (BallGlow()) return;
            break;
        case 3:
            if (BreakEnds(3, 5)) return;
            if (actionTicks >= 180) {
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (actionTicks <= 10) {
                remainingHits = 0;
                const bool full = OwnerLevel(3) >= 4;
                if (full) actionTicks = 10;
                if (actionTicks == 10) {
                    AimAtOpponent();
                    remainingHits = 1;
                    SpawnHere(813, {RandomFloat(360), 0.0f, 1.0f});
                    if (full) {
                        SpawnHere(813, {P(0) + 20.0f, P(1), 5.0f});
                        SpawnHere(813, {P(0) - 20.0f, P(1), 5.0f});
                    }
                }
                break;
            }
            VelocityFromParameters();
            BallTrail(813, true);
            Move();
            break;
        case 4:
            if (BallSpark()) return;
            break;
        case 5:
            if (BreakEnds(1, 2)) return;
            if (actionTicks >= 180) {
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(1);
            VelocityFromParameters();
            BallTrail(813, false);
            Move();
            break;
        default: break;
    }
    EndEntering({2, 3});
}

void TulvaObject::AimAtOpponent() {
    if (!target) return;
    SetP(0, -Atan2Deg(target->y + 100.0f - y, (target->x - x) * static_cast<float>(facing)));
}

void TulvaObject::Update815() {
    const int16_t s = sequenceIndex;
    if (s == 2) {
        VelocityFromParameters();
        SetP(1, std::max(0.5f, P(1) - 0.5f));
        rotationZ += workValues[1];
        SetScale(scaleX + 0.02f);
        if (FadeOutThrough(5)) return;
        x += facing * speedX;
        y += speedY * 0.25f;
        EndEntering({2, 3});
        return;
    }
    if (s == 0 || s == 1 || s == 3 || s == 4) {
        const bool second = s >= 3;
        if (BreakEnds(3, 5) || EndUnlessOwnerIn(second ? 506 : 505, second ? 506 : 505)) return;
        const bool early = s == 0 || s == 3;
        const int16_t os = fighter->sequenceIndex, of = fighter->frameIndex;
        if ((early && os == 0 && of >= 13) || (os == 1 && of >= 7)) {
            workCounters[1] = 1;
            remainingHits = 0;
        } else {
            FollowOwner(150, second ? 195 : 120);
            CountHitAndRearm(0);
            const int32_t limit = !second && OwnerLevel(4) >= 3 ? 5 : 6;
            if (contactState != 0 && ++workCounters[0] >= limit) workCounters[0] = contactState = 0;
        }
        if (workCounters[1] != 0) {
            SetScale(scaleX * 0.85f);
            if (FadeOutToBlue(20)) return;
        }
    }
    EndEntering({2, 3});
}

void TulvaObject::DiscRing(float py) { RingOfSix(816, x, py, 20.0f, 2.0f); }

void TulvaObject::Update816() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 6: {
            if (BreakEnds(3, 5)) return;
            if (y < GetGroundHeight()) {
                SelectSequence(1);
                return;
            }
            rotationZ += 38.0f;
            CountHitAndRearm(0);
            const int32_t level = std::clamp(OwnerLevel(5), 0, 4);
            const int32_t life = kDiscLife[level][sequenceIndex == 6 ? 1 : 0];
            if (contactState != 0 || actionTicks >= life || OwnerAtStart(525, 529)) {
                DiscRing(y);
                SelectSequence(1);
                return;
            }
            const float ground = GetGroundHeight();
            if (actionTicks % 20 == 0 && y - ground <= 200.0f) DiscRing(ground);
            SetP(1, std::max(1.5f, P(1) - 0.5f));
            VelocityFromParameters();
            Move();
            break;
        }
        default:
            if (DiscPieceStep(true)) return;
            break;
    }
    AdvanceOrEnd();
}
