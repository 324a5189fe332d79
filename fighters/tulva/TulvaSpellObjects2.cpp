// Tulva's spell-card objects 857..861: the aura of the evade state, the
// aura of the reversal state, the striking orb above Tulva, the spiral
// shots and the homing pentagram.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

void TulvaObject::StartSwirl() {
    SetScale(0.5f + 0.1f * RandomFloat(5));
    rotationZ = RandomFloat(360);
    rotationY = RandomFloat(90) - 45.0f;
    rotationX = RandomFloat(90) - 45.0f;
}

bool TulvaObject::Swirl() {
    x = fighter ? fighter->x : x;
    y = fighter ? fighter->y + 100.0f : y;
    rotationZ += 15.0f;
    SetScale(scaleX + 0.05f);
    return FadeOutThrough(15);
}

// The start of a striking orb (859, 920) by its sequence: the column, the
// orb with its shadow, glow, flare and halo, and the pieces; 859's orb also
// clears its contact.
void TulvaObject::StartStrikingOrb(bool clearContact) {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 1:
            scaleY = 4.0f;
            remainingHits = 1;
            break;
        case 2:
            if (clearContact) contactState = 0;
            remainingHits = 1;
            SpawnWith(actionId, x, GetGroundHeight(), facing, -1, {0.0f, 0.0f, 3.0f}, 3, true);
            SpawnWith(actionId, x, y, facing, 1, {0.0f, 0.0f, 5.0f}, 3, true);
            SpawnWith(actionId, x, y, facing, 1, {0.0f, 0.0f, 6.0f}, 3, true);
            SpawnWith(actionId, x, y, facing, -1, {0.0f, 0.0f, 9.0f}, 3, true);
            break;
        case 3: SetAlpha(0); break;
        case 4: SetScale(0.5f + 0.01f * RandomFloat(50)); break;
        case 7: StartPiece(); break;
        default: break;
    }
}

void TulvaObject::StartPiece() {
    SetScale(0.5f + 0.01f * RandomFloat(50));
    rotationZ = RandomFloat(360);
    remainingHits = 1;
}

bool TulvaObject::StartSpellObject2() {
    switch (actionId) {
        case 857:
        case 858:
            if (actionId == 857) timeStopExemption = 1;
            SelectParameterSequence();
            if (sequenceIndex == 1) StartSwirl();
            return true;
        case 859: StartStrikingOrb(true); return true;
        case 860:
            rotationZ = P(0);
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = x;
                    workValues[1] = y;
                    VelocityFromParameters();
                    break;
                case 2:
                case 6: remainingHits = 1; break;
                case 3: SetScale(0.5f + 0.1f * RandomFloat(10)); break;
                case 4: SetScale(0.0f); break;
                default: break;
            }
            return true;
        case 861:
            rotationZ = P(0);
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    SpawnWith(861, x, y, facing, 1, {P(0) + 162.0f, 0.0f, 2.0f}, 3, true);
                    workValues[0] = 8.0f;
                    break;
                case 2:
                    scaleX = 0.0f;
                    remainingHits = 99;
                    break;
                case 3: SetScale(0.75f + 0.1f * RandomFloat(5)); break;
                case 4:
                    for (int32_t i = 0; i < 5; ++i)
                        SpawnWith(861, x, y, facing, 1,
                                  {72.0f * static_cast<float>(i) - 90.0f, 0.0f, 0.0f}, 3, true);
                    VelocityFromParameters();
                    break;
                default: break;
            }
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateSpellObject2() {
    static constexpr ActionRow<TulvaObject> kRows[] = {
        {857, 857, &TulvaObject::Update857}, {858, 858, &TulvaObject::Update858},
        {859, 859, &TulvaObject::Update859}, {860, 860, &TulvaObject::Update860},
        {861, 861, &TulvaObject::Update861},
    };
    return RunActionRow(*this, kRows);
}

void TulvaObject::Update857() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0 && fighter) {
        x = fighter->x;
        y = fighter->y;
        if (fighter->evadeTimer <= 0) workCounters[0] = 1;
        if (workCounters[0] != 0) {
            if (FadeOutThrough(10)) return;
        } else {
            if (actionTicks % 10 == 0) {
                const float a = RandomFloat(360);
                const int8_t f = RandomInt(100) <= 50 ? static_cast<int8_t>(-facing) : facing;
                SpawnWith(857, x, y + 100.0f, f, 1, {a, 0.0f, 1.0f}, 3);
            }
            if (fighter->y == fighter->GetGroundHeight()) {
                SetAlpha(static_cast<uint8_t>(std::min(255, Alpha() + 10)));
                if (actionTicks % 60 == 0) RingOfSix(815, x, y, 12.0f, 2.0f);
            } else {
                SetAlpha(static_cast<uint8_t>(std::max(0, Alpha() - 10)));
            }
        }
    } else if (sequenceIndex == 1 && Swirl()) {
        return;
    }
    AdvanceOrEnd();
}

void TulvaObject::Update858() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.96f);
    } else if (sequenceIndex == 1 && Swirl()) {
        return;
    }
    AdvanceOrEnd();
}

void TulvaObject::OrbSparkle(int16_t id) {
    if (actionTicks % 4 != 0) return;
    rotationZ = RandomFloat(360);
    SetScale(0.75f + 0.01f * RandomFloat(75));
    const float a = RandomFloat(360);
    SpawnHere(id, {a, RandomFloat(15) + 10.0f, 4.0f});
}

bool TulvaObject::OwnerDown() const { return fighter && fighter->health <= 0; }

void TulvaObject::UpdateStrikingOrb() {
    int16_t& state = workCounters[0];
    FollowOwner(0, 100);
    ++workCounters[2];
    if (state < 2) {
        const bool spell = OwnerIn(600, 689) && fighter->actionId != 609;
        if (workCounters[2] >= 300 || OwnerDown() || (target && target->health <= 0) || spell ||
            OwnerAtStart(609, 609)) {
            state = 2;
            remainingHits = 0;
        }
    }
    if (state == 0) {
        OrbSparkle(859);
        if (contactState == 6) {
            remainingHits = 1;
            contactState = 0;
            ++workCounters[1];
        } else if (contactState != 0) {
            workCounters[1] = static_cast<int16_t>(workCounters[1] + 15);
        }
        if (workCounters[1] >= 15) {
            workCounters[1] = 0;
            remainingHits = 0;
            state = 1;
            workCounters[3] = 0;
            return;
        }
    }
    if (state == 1) {
        scaleX -= 0.1f;
        if (scaleX < 0.5f) scaleX = 1.0f;
        scaleY = scaleX;
        remainingHits = 0;
        if (++workCounters[3] == 40) {
            Sound(0);
            workCounters[3] = workCounters[1] = state = 0;
            remainingHits = 1;
            contactState = 0;
            SpawnWith(859, x, y, facing, 1, {0.0f, 0.0f, 6.0f}, 3, true);
            SpawnWith(859, x, y, facing, 1, {0.0f, 0.0f, 5.0f}, 3, true);
            SpawnWith(859, x, y, facing, -1, {0.0f, 0.0f, 9.0f}, 3, true);
            return;
        }
    }
    if (state == 2) {
        remainingHits = 0;
        SetScale(scaleX * 0.95f);
        if (FadeOutToBlue(10)) return;
    }
    EndEntering({1, 2, 9});
}

bool TulvaObject::OrbColumn(int16_t action) {
    if (fighter && fighter->actionId != action && workCounters[0] == 0) workCounters[0] = 1;
    SetScale(scaleX * 0.9f);
    if (workCounters[0] == 1) return FadeOutToBlue(10);
    FollowOwner(0, 275);
    return false;
}

void TulvaObject::OrbShadowAt(const TulvaObject& orb) {
    x = orb.x;
    y = GetGroundHeightAt(orb.x);
    if (orb.y < 150.0f) {
        SetScale((150.0f - orb.y) / 150.0f + 1.0f);
        SetAlpha(255);
    } else {
        SetScale(1.0f);
        SetAlpha(orb.y > 405.0f ? 0 : static_cast<uint8_t>(TruncToInt32(405.0f - orb.y)));
    }
}

bool TulvaObject::OrbSpark() {
    VelocityFromParameters();
    SetP(1, P(1) * 0.98f);
    if (StageEnd()) return true;
    if (actionTicks >= 10 && FadeOutToBlue(10)) return true;
    Move();
    return false;
}

bool TulvaObject::OrbShot(bool groundBursts, float slow) {
    VelocityFromParameters();
    if (slow < 1.0f) SetP(1, std::max(0.5f, P(1) * slow));
    if (StageEnd()) return true;
    if (contactState != 0 || (groundBursts && y <= 0.0f) || workCounters[0] == 1) {
        rotationZ = RandomFloat(360);
        NextSequence();
        speedX = speedY = 0.0f;
        return true;
    }
    Move();
    return false;
}

bool TulvaObject::OrbHalo() {
    const TulvaObject* orb = parentObject;
    if (orb) {
        x = orb->x;
        y = orb->y;
    }
    if (!orb || orb->workCounters[0] != 0) workCounters[0] = 1;
    if (workCounters[0] == 0) {
        SetAlpha(static_cast<uint8_t>(std::min(255, Alpha() + 5)));
        SetScale(1.2f + 0.3f * SinDeg(3.0f * static_cast<float>(actionTicks)));
        return false;
    }
    SetScale(scaleX * 0.995f);
    return FadeOutToBlue(10);
}

// The spark (4), glow (5), flash (6), shot (7) and burst (8) of the orbs
// 859 and 920 (true: the update ends).
bool TulvaObject::OrbPiece() {
    switch (sequenceIndex) {
        case 4: return OrbSpark();
        case 5:
            if (!parentObject || parentObject->workCounters[0] != 0) {
                End();
                return true;
            }
            x = parentObject->x;
            y = parentObject->y;
            if (frameTimer == 0 && frameIndex == 4) rotationZ = RandomFloat(360);
            return false;
        case 6: SetScale(scaleX + 0.35f); return actionTicks >= 10 && FadeOutToBlue(10);
        case 7: return OrbShot(true, 1.0f);
        case 8: SetScale(scaleX + 0.05f); return false;
        default: return false;
    }
}

void TulvaObject::Update859() {
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
    switch (sequenceIndex) {
        case 2: UpdateStrikingOrb(); return;
        case 1:
            if (OrbColumn(609)) return;
            break;
        case 3:
            // A shadow whose orb has gone fades: left alone it would stay
            // for ever and hold a pool slot.
            if (!parentObject) workCounters[0] = 2;
            if (workCounters[0] < 2 && parentObject) {
                if (parentObject->workCounters[0] == 2) {
                    workCounters[0] = 2;
                    return;
                }
                OrbShadowAt(*parentObject);
            }
            if (workCounters[0] == 2 && FadeOutToBlue(10)) return;
            break;
        case 9:
            if (OrbHalo()) return;
            break;
        default:
            if (OrbPiece()) return;
            break;
    }
    EndEntering({1, 2, 9});
}

void TulvaObject::SpiralStep() {
    const float dx = x - workValues[0], dy = y - workValues[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0.0f) return;
    const float f = static_cast<float>(facing);
    // One unit away from the centre and seven along the circle an update.
    speedX = (dx + 7.0f * f * dy) / d;
    speedY = (dy - 7.0f * f * dx) / d;
    SetP(0, -Atan2Deg(speedY, f * speedX));
}

void TulvaObject::Update860() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                if (actionTicks >= 2) SpiralStep();
                CountHitAndRearm(0);
                CountGuardAndRearm(3);
                if (actionTicks >= 8 && actionTicks % 8 == 0) SpawnHere(860, {P(0), 0.0f, 2.0f});
                if (actionTicks >= 600) {
                    workCounters[0] = 1;
                    return;
                }
            } else {
                SetScale(scaleX * 0.99f);
                if (FadeOutToBlue(10)) return;
            }
            x += speedX;
            y += speedY;
            break;
        case 1: SetScale(scaleX + 0.01f); break;
        case 2:
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (GreenFade(0)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            if (actionTicks >= 10) {
                SetScale(scaleX * 0.98f);
                if (FadeOutToBlue(5)) return;
            }
            x += speedX;
            y += speedY;
            break;
        case 4:
            if (workCounters[0] == 0) {
                SetScale(scaleX + 0.1f);
                if (scaleX >= 1.0f) workCounters[0] = 1;
            }
            if (workCounters[0] == 1 && actionTicks % 2 == 0) {
                rotationZ = RandomFloat(360);
                SetScale(2.0f + 0.1f * RandomFloat(10));
            }
            if (workCounters[0] <= 1) {
                if ((OwnerIn(610, 610) || OwnerIn(660, 660)) && fighter->sequenceIndex <= 1) {
                    x = fighter->x;
                    y = fighter->y + 275.0f;
                } else {
                    workCounters[0] = 2;
                }
            }
            if (workCounters[0] == 2) {
                SetScale(scaleX * 0.9f);
                if (FadeOutToBlue(15)) return;
            }
            break;
        case 5:
            SetScale(scaleX + 0.5f);
            if (FadeOutToBlue(15)) return;
            break;
        case 6:
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (actionTicks >= 4) remainingHits = 0;
            SetScale(scaleX * 0.95f);
            if (FadeOutToBlue(15)) return;
            break;
        default: break;
    }
    EndEntering({2});
}

void TulvaObject::UpdatePentagramPoint() {
    SetScale(scaleX + 0.005f);
    if (workCounters[0] != 0) {
        SetScale(scaleX * 0.9f);
        if (scaleX <= 0.5f && FadeOutToBlue(10)) return;
    }
    const TulvaObject* centre = parentObject;
    if (!centre) {
        workCounters[0] = 1;
        remainingHits = 0;
    } else {
        if (actionTicks % 60 == 0) SpawnWith(861, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
        if (centre->workCounters[0] == 1) {
            workCounters[0] = 1;
            remainingHits = 0;
            return;
        }
        x = centre->x + facing * CosDeg(-P(0)) * P(1);
        y = centre->y + SinDeg(-P(0)) * P(1);
        SetP(0, P(0) + 2.0f);
        SetP(1, P(1) + workValues[0]);
        workValues[0] = std::max(0.5f, workValues[0] * 0.97f);
        if (actionTicks % 5 == 0) {
            const float a = RandomFloat(360);
            SpawnHere(861, {a, RandomFloat(7) + 4.0f, 3.0f});
        }
    }
    AdvanceOrEnd();
}

void TulvaObject::UpdateStarEdge() {
    if (workCounters[0] != 0) {
        scaleY *= 0.9f;
        if (scaleY <= 0.5f && FadeOutToBlue(10)) return;
    }
    const TulvaObject* point = parentObject;
    if (!point) {
        workCounters[0] = 1;
    } else if (point->workCounters[0] != 0) {
        workCounters[0] = 1;
        remainingHits = 0;
        return;
    } else {
        scaleY = std::min(2.0f, scaleY + 0.05f);
        x = point->x;
        y = point->y;
        // The edge reaches two points further along the circle.
        scaleX = 2.0f * SinDegInt(72) * point->P(1) / 100.0f;
        SetP(0, point->P(0) + 162.0f);
        rotationZ = P(0);
        SetHitRect(0, TruncToInt32(10.0f * scaleY), TruncToInt32(100.0f * scaleX),
                   TruncToInt32(-10.0f * scaleY), static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
        if (ContactHalt(workCounters[1])) return;
    }
    AdvanceOrEnd();
}

void TulvaObject::Update861() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 4:
            if (workCounters[0] != 0) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            VelocityFromParameters();
            SetP(1, P(1) + 0.01f);
            if (actionTicks >= 180) workCounters[0] = 1;
            StepAndAdvance();
            return;
        case 0: UpdatePentagramPoint(); return;
        case 1: UpdateEndGlow(); return;
        case 2: UpdateStarEdge(); return;
        case 3: UpdateSpark(0.9f, 0.9f); return;
        default: AdvanceOrEnd(); return;
    }
}
