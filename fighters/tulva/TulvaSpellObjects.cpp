// Tulva's spell-card objects 850..856: the shot that bursts into orbiting
// shots, the aura of 601, the spell lightning, the rising orb with its
// striking ring and the re-aiming ball.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

bool TulvaObject::FadeBlueThrough(int32_t n) {
    if (Alpha() > n) return FadeOutToBlue(n);
    End();
    return true;
}

bool TulvaObject::StageEnd() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }

void TulvaObject::BurstInPlace(int16_t s) {
    rotationZ = RandomFloat(360);
    SelectSequence(s);
    speedX = speedY = 0.0f;
}

bool TulvaObject::StartSpellObject() {
    switch (actionId) {
        case 850: tulva_steps::StartCardObject850(*this); return true;
        case 851: tulva_steps::StartCardObject851(*this); return true;
        case 852:
            tulva_steps::StartCardObject852(*this, [this] { SpawnHere(852, {0.0f, 0.0f, 6.0f}); });
            return true;
        case 853:
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0) SetScale(0.0f);
            if (sequenceIndex == 1) scaleY = 4.0f;
            if (sequenceIndex == 2) {
                workValues[0] = 1.0f;
                remainingHits = 26;
            }
            return true;
        case 856:
            rotationZ = P(0);
            remainingHits = 1;
            SelectParameterSequence();
            if (sequenceIndex == 0) SpawnHere(856, {RandomFloat(360), 0.0f, 1.0f});
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: Update850(); return true;
        case 851: UpdateAura(601, 601, 12); return true;
        case 852: Update852(); return true;
        case 853: Update853(); return true;
        case 856: Update856(); return true;
        default: return false;
    }
}

void TulvaObject::Update850() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            SetP(1, P(1) - 1.0f);
            if (P(1) < 1.0f) {
                SetP(1, 1.0f);
                Sound(2);
                for (int32_t k = 0; k < 8; ++k)
                    SpawnHere(850, {45.0f * static_cast<float>(k), 0.0f, 1.0f});
                SpawnHere(850, {315.0f, 0.0f, 4.0f});
                Sound(51);
                End();
                return;
            }
            VelocityFromParameters();
            if (actionTicks % 5 == 0) SpawnHere(850, {0.0f, 0.0f, 5.0f});
            if (CountHitAndRearm(15)) {
                BurstInPlace(2);
                return;
            }
            ContactHold(15, workCounters[0]);
            if (StageEnd()) return;
            break;
        case 1:
            // The radius grows toward 250: 250 (1 - 0.96^n) after n updates.
            SetP(1, 250.0f * (1.0f - workValues[2]));
            workValues[2] *= 0.96f;
            SetP(0, P(0) + 4.0f);
            CountHitAndRearm(0);
            CountGuardAndRearm(2);
            x = workValues[0] + facing * CosDeg(-P(0)) * P(1);
            y = workValues[1] + SinDeg(-P(0)) * P(1);
            if (actionTicks >= 60 || remainingHits < 1) {
                SelectSequence(2);
                for (int32_t k = 0; k < 6; ++k) {
                    const float a = RandomFloat(360);
                    SpawnHere(850, {a, RandomFloat(6) + 6.0f, 3.0f});
                }
                rotationZ = RandomFloat(360);
            }
            break;
        case 2: SetScale(scaleX + 0.05f); break;
        case 3:
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            if (actionTicks >= 15) {
                SetScale(scaleX * 0.99f);
                if (FadeOutToBlue(10)) return;
            }
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            if (actionTicks >= 15 && FadeOutToBlue(10)) return;
            break;
        case 5:
            if (actionTicks >= 6 && FadeOutToBlue(10)) return;
            break;
        default: break;
    }
    Move();
    EndEntering({3});
}

void TulvaObject::Update852() {
    switch (sequenceIndex) {
        case 0:
            if (FallingBolt()) return;
            break;
        case 1:
            if (DescendingColumn(602, 602, false)) return;
            break;
        case 2:
        case 3:
            if (EndUnlessOwnerIn(602, 602)) return;
            if (fighter->sequenceIndex >= 2) {
                if (FadeOutToBlue(15)) return;
                break;
            }
            if (sequenceIndex == 2) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
            }
            x = fighter->x;
            y = fighter->y;
            tulva_steps::RearmEveryFifthInSequence2(*this);
            break;
        case 4:
            if (BoltSpark()) return;
            break;
        case 5:
            SetScale(scaleX * 0.9f);
            if (actionTicks >= 5 && FadeBlueThrough(10)) return;
            break;
        case 6:
            SetScale(scaleX + 0.15f);
            if (FadeBlueThrough(15)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void TulvaObject::UpdateRisingOrb() {
    int16_t& state = workCounters[0];
    if (state < 2 && fighter && fighter->health < 1) state = 2;
    if (state == 0) {
        SetScale(scaleX + 0.25f);
        if (scaleX >= 1.0f) {
            state = 1;
            for (int32_t k = 0; k < 8; ++k) {
                const float a = 45.0f * static_cast<float>(k) + 22.5f;
                SpawnWith(853, x, y, facing, a <= 180.0f ? 1 : -1, {a, 40.0f, 4.0f}, 3);
            }
            SpawnWith(853, x, y, facing, 1, {0.0f, 0.0f, 2.0f}, 3, true);
            SpawnHere(853, {0.0f, 0.0f, 1.0f});
        }
    }
    if (state == 1) {
        speedY = std::min(1.0f, speedY + 0.1f);
        if (actionTicks % 2 == 0) {
            rotationZ = RandomFloat(360);
            SetScale(2.0f + 0.1f * RandomFloat(10));
        }
        if (actionTicks >= 300) state = 2;
    }
    if (state == 2) {
        SetScale(scaleX * 0.9f);
        if (FadeOutToBlue(15)) return;
    }
    // The orb rises, never sideways.
    y += speedY;
    AdvanceOrEnd();
}

void TulvaObject::UpdateOrbRing() {
    int16_t& ending = workCounters[0];
    TulvaObject* orb = parentObject;
    if (orb) {
        x = orb->x;
        y = orb->y;
        if (orb->workCounters[0] == 2) ending = 1;
    } else {
        ending = 1;
    }
    if (ending == 0) {
        if (actionTicks % 7 == 0) SpawnHere(853, {0.0f, 0.0f, 3.0f});
        SetScale(2.0f - workValues[0]);
        workValues[0] *= 0.9f;
        const int32_t r = TruncToInt32(80.0f * scaleX);
        SetHitRect(-r, r, r, -r, 0, 0, 0);
        if (orb && orb->workCounters[0] == 1) {
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 5) workCounters[1] = contactState = 0;
            if (remainingHits <= 0) orb->workCounters[0] = 2;
        } else {
            ending = 1;
        }
    }
    if (ending == 1) {
        remainingHits = 0;
        SetScale(scaleX * 0.98f);
        if (FadeOutToBlue(15)) return;
    }
    AdvanceOrEnd();
}

void TulvaObject::Update853() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: UpdateRisingOrb(); return;
        case 1:
            scaleX *= 0.99f;
            if (EndUnlessOwnerIn(603, 603)) return;
            if (fighter->sequenceIndex <= 1) {
                x = fighter->x;
                y = fighter->y + 360.0f;
            }
            if (frameIndex == 4 && FadeOutToBlue(15)) return;
            break;
        case 2: UpdateOrbRing(); return;
        case 3:
            SetScale(scaleX + 0.3f);
            if (FadeOutToBlue(20)) return;
            break;
        case 4:
            if (BoltSpark()) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void TulvaObject::PauseToAim() {
    remainingHits = 0;
    contactState = 0;
    SelectSequence(3);
    clashCounter = 0;
    speedX = speedY = 0.0f;
}

void TulvaObject::Update856() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            BallTrail(856, true);
            if (actionTicks >= 30) {
                PauseToAim();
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
            if (actionTicks >= 180) {
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (actionTicks <= 5) {
                remainingHits = 0;
                if (actionTicks == 5) {
                    AimAtOpponent();
                    remainingHits = 1;
                    SpawnHere(856, {RandomFloat(360), 0.0f, 1.0f});
                }
                break;
            }
            VelocityFromParameters();
            BallTrail(856, true);
            // Three aims in all: two more pauses after the first flight.
            if (actionTicks >= 30 && workCounters[0] < 2) {
                ++workCounters[0];
                PauseToAim();
                return;
            }
            Move();
            break;
        case 4:
            if (BallSpark()) return;
            break;
        case 5:
            if (actionTicks >= 6 && FadeOutToBlue(10)) return;
            break;
        default: break;
    }
    EndEntering({2, 3});
}
