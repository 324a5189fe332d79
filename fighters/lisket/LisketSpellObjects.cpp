// LisketObject: the objects of the spell cards 206..211 (856..861): the
// draining orb and missile, the pillar and field, the power-up's effects, the
// riding orb and the stealth field.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartSpellObject() {
    switch (actionId) {
        case 856:
        case 857: StartOrbDebris(); return true;
        case 858:
            SelectParameterSequence();
            if (sequenceIndex == 0) SetVelocityFromAngle(P(0), P(1));
            if (sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.01f * RandomFloat(50));
                workValues[0] = 0.1f * RandomFloat(20) - 1.0f;
            }
            if (sequenceIndex == 3) {
                SetScale(3.0f);
                SetAlpha(0);
            }
            return true;
        case 859: Start859(); return true;
        case 860:
            rotationZ = RandomFloat(360);
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 10;
                Emit(860, x, y, 1, {0.0f, 0.4f, 2.0f});
            }
            if (sequenceIndex == 1) {
                CreateTrailFromFrame(991, 1, 5.0f, 120, 1, 2);
                workCounters[0] = 255;
            }
            if (sequenceIndex == 3) {
                scaleX = 0.5f + 0.01f * RandomFloat(100);
                scaleY = 0.5f + 0.01f * RandomFloat(50);
            }
            return true;
        case 861:
            SelectParameterSequence();
            if (sequenceIndex == 3) {
                SetScale(P(0) - 1.0f);
                SetAlpha(0);
            }
            return true;
        default: return false;
    }
}

bool LisketObject::UpdateSpellObject() {
    const int16_t id = actionId;
    if (id < 856 || id > 861) return false;
    // The orb and the missile have no contact-5 end of their own.
    if (id >= 858 && EndIfErased()) return true;
    switch (id) {
        case 858: Update858(); break;
        case 859: Update859(); break;
        case 860: Update860(); break;
        case 861: Update861(); break;
        default: UpdateOrbDebris(); break;
    }
    return true;
}

// ---- 856, 857: the orb, the missile, their blasts and debris ----

void LisketObject::StartOrbDebris() {
    const bool missile = actionId == 857;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        remainingHits = 1;
        Emit(actionId, x, y, 1, {0.0f, 0.0f, 2.0f});
        if (missile)
            for (int32_t i = 0; i < 6; ++i) Emit(857, x, y, 1, {RandomFloat(360), 0.0f, 12.0f});
    } else if (s == 2) {
        workValues[0] = missile ? 0.4f : 0.3f;
    } else if (s >= 3 && s <= 6) {
        rotationZ = RandomFloat(360);
        workValues[0] = 3.0f - RandomFloat(6);
        SetScale(0.5f + 0.1f * RandomFloat(10));
        SetVelocityFromAngle(P(0), P(1));
    } else if (s == 7) {
        SetScale(0.5f + 0.1f * RandomFloat(10));
    } else if (s == 8) {
        SetScale(0.8f + 0.1f * RandomFloat(4));
        rotationZ = RandomFloat(360);
        workValues[1] = RandomInt(100) <= 49 ? 1.0f : -1.0f;
    } else if (missile && s == 9) {
        remainingHits = 1;
    } else if (missile && s == 10) {
        rotationZ = P(0);
        rotationY = 75.0f;
    } else if (missile && s == 11) {
        rotationZ = RandomFloat(360);
    } else if (missile && s == 12) {
        rotationZ = P(0);
        scaleX = 1.0f + 0.1f * RandomFloat(5);
        scaleY = 1.0f + 0.1f * RandomFloat(10);
    }
}

void LisketObject::Explode() {
    const bool missile = actionId == 857;
    const int32_t n = missile ? 15 : 10;
    for (int32_t i = 0; i < n; ++i) {
        const float a = RandomFloat(360);
        const float r = 4.0f + 0.1f * RandomFloat(60);
        const float k = missile ? 4.0f + RandomFloat(5) : 3.0f + RandomFloat(4);
        Emit(856, x + 10.0f * r * CosDeg(-a) * facing, y + 10.0f * r * SinDeg(-a), 1, {a, r, k});
    }
    for (int32_t i = 0; i < 10; ++i) {
        const float a = RandomFloat(360);
        Emit(856, x, y, 1, {a, 6.0f + 0.1f * RandomFloat(100), 7.0f});
    }
    if (contactState != 1 && contactState != 7) return;
    auto* opponent = dynamic_cast<CharacterEx*>(target);
    if (!opponent || opponent->controlMode == 2) return;
    opponent->DrainCardGauge(500);
    if (missile) opponent->DrainCardGauge(500);
    opponent->cardSealTimer = static_cast<int16_t>(missile ? 600 : 360);
}

void LisketObject::UpdateOrbDebris() {
    const bool missile = actionId == 857;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (actionTicks % 2 == 0) rotationZ = RandomFloat(360);
        CountHitAndRearm(0);
    } else if (s == 1) {
        rotationZ = RandomFloat(360);
        SetScale(scaleX * 0.85f);
        if (actionTicks >= 10 && FadeChannels(10, kGreenBlue, true)) return;
    } else if (s == 2) {
        Grow(workValues[0]);
        workValues[0] = std::max(workValues[0] * 0.85f, 0.01f);
        if (FadeChannels(5, kGreenBlue, true)) return;
    } else if (s <= 6) {
        rotationZ += workValues[0];
        workValues[0] *= 0.97f;
        if (FadeChannels(5, kGreenBlue, true)) return;
        speedX += missile ? 0.35f : 0.25f;
        speedY *= 0.98f;
        Move();
    } else if (s == 7) {
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) * 0.95f);
        if (FadeChannels(8, kGreenBlue, true)) return;
        Move();
    } else if (s == 8) {
        SetVelocityFromAngle(P(0), P(1));
        SlowP1(0.5f, 0.5f);
        x += facing * speedX;
        y += 0.25f * speedY;
        rotationZ += workValues[1];
        Grow(0.02f);
        if (FadeChannels(5, 0, false)) return;
    } else if (missile && s == 9) {
        if (EnteredSequence(9)) CreateTrail(991, 15.0f, 5, 1, 2);
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, std::min(P(1) + 2.5f, 40.0f));
        Emit(857, x + 20.0f * facing, y, 1, {10.0f * static_cast<float>(actionTicks), 0.0f, 10.0f});
        CountHitAndRearm(0);
        CountGuardAndRearm(3);
        if (contactState != 0) {
            Emit(857, x, y, 1, {0.0f, 0.0f, 0.0f});
            Sound(55);
            End();
            return;
        }
        if (EndOutside(-100.0f, 1380.0f, -200.0f, 1280.0f)) return;
        Move();
    } else if (missile && s == 10) {
        Grow(0.1f);
        rotationZ += 1.0f;
        if (FadeChannels(10, 0, false)) return;
    } else if (missile && s == 11) {
        SetScale(scaleX * 0.5f);
        if (actionTicks >= 3) {
            End();
            return;
        }
    } else if (missile && s == 12) {
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) * 0.95f);
        Move();
        scaleX += 0.01f;
        scaleY *= 0.95f;
        if (FadeChannels(5, 0, false)) return;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1)) Explode();
}

// ---- 858: the pillar and the field ----

void LisketObject::Update858() {
    switch (sequenceIndex) {
        case 0:
            if (GetGroundHeight() >= y + speedY) {
                Emit(858, x, y, 1, {0.0f, 0.0f, 1.0f});
                Emit(858, 640.0f, -200.0f, 1, {0.0f, 0.0f, 3.0f});
                Sound(52);
                End();
                return;
            }
            Move();
            break;
        case 1:
            if (actionTicks % 3 == 0) {
                const float a = -70.0f - RandomFloat(40);
                Emit(858, x, y, 1, {a, 10.0f + RandomFloat(5), 2.0f});
            }
            if (actionTicks % 30 == 0) Sound(53);
            if ((target && target->health <= 0) || actionTicks >= 600) {
                End();
                return;
            }
            break;
        case 2:
            SetVelocityFromAngle(P(0), P(1));
            Grow(0.1f);
            rotationZ += workValues[0];
            if (FadeChannels(10, 0, true)) return;
            Move();
            break;
        case 3:
            if (workCounters[0] == 0) {
                const int32_t a = Alpha();
                SetAlpha(static_cast<uint8_t>(a > 250 ? 255 : a + 5));
                // Two a frame while it is low, never below 1.
                if (target && target->y <= 200.0f && target->health >= 3)
                    target->health = static_cast<int16_t>(target->health - 2);
                if ((target && target->health <= 0) || actionTicks >= 600) workCounters[0] = 1;
            } else if (FadeChannels(10, 0, true)) {
                return;
            }
            scaleY = 3.0f + 0.1f * SinDeg(2.0f * actionTicks);
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 859: the power-up's effects and aura ----

void LisketObject::Start859() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: rotationZ = RandomFloat(360); break;
        case 1:
        case 7:
            rotationZ = RandomFloat(360);
            SetScale(1.0f + 0.01f * RandomFloat(50));
            rotationY = RandomFloat(60) - 30.0f;
            rotationX = RandomFloat(60) - 30.0f;
            if (RandomInt(100) >= 50) rotationY += 180.0f;
            break;
        case 3:
            SetScale(1.0f + 0.01f * RandomFloat(100));
            rotationZ = RandomFloat(360);
            break;
        case 4:
            SetAlpha(static_cast<uint8_t>((fighter ? TruncToInt32(fighter->powerLevel) : 0) * 60 &
                                          0xFF));
            break;
        case 5: scaleX = 0.05f; break;
        case 6:
            remainingHits = 1;
            for (int32_t i = 0; i < 3; ++i) Emit(859, x, y, 1, {0.0f, 0.0f, 7.0f});
            for (int32_t j = 0; j < 4; ++j) {
                const float b = RandomFloat(40) - 60.0f * static_cast<float>(j) - 20.0f;
                for (int32_t i = 0; i < 8; ++i) {
                    const float a = RandomFloat(30) + b - 15.0f;
                    Emit(859, x, y, 1,
                         {a, 12.0f + 7.0f * static_cast<float>(i) + RandomFloat(6), 10.0f});
                }
            }
            break;
        case 10:
            SetScale(1.0f + 0.1f * RandomFloat(10));
            rotationZ = RandomFloat(360);
            workValues[0] = 20.0f - RandomFloat(10);
            break;
        default: break;
    }
}

void LisketObject::Update859() {
    const int32_t t = actionTicks;
    switch (sequenceIndex) {
        case 0:
            if (t == 0) Emit(859, x, y, 1, {0.0f, 0.0f, 2.0f});
            if (t == 0 || t == 10 || t == 20) Emit(859, x, y, 1, {0.0f, 0.0f, 1.0f});
            if (t >= 15 && t % 5 == 0 && fighter) {
                const float ry = RandomFloat(200);
                const float rx = RandomFloat(200);
                Emit(859, fighter->x - 100.0f + rx, fighter->y + 50.0f + ry, 1, {0.0f, 0.0f, 3.0f});
            }
            SetScale(scaleX * 0.9f);
            DimAlpha(30);
            if (t >= 50) {
                End();
                return;
            }
            break;
        case 1:
            rotationZ += 5.0f;
            Grow(0.05f);
            if (FadeChannels(10, 0, true)) return;
            break;
        case 2:
            Grow(0.2f);
            if (FadeChannels(15, 0, true)) return;
            break;
        case 3:
            SetScale(scaleX * 0.9f);
            if (FadeChannels(30, 0, true)) return;
            break;
        case 4:
            FollowOwner(0, TruncToInt32(workValues[0]));
            workValues[0] += 8.0f;
            if (FadeChannels(6, 0, true)) return;
            break;
        case 5:
            scaleY += 0.05f;
            scaleX *= 0.995f;
            if (FadeChannels(6, 0, true)) return;
            break;
        case 6:
            if (t >= 2) remainingHits = 0;
            SetScale(scaleX * 0.98f);
            if (FadeChannels(6, kBlueRed, true)) return;
            break;
        case 7:
        case 8:
            Grow(0.2f);
            if (FadeChannels(6, kBlueRed, true)) return;
            break;
        case 10:
            SetP(1, P(1) * 0.95f);
            rotationZ += workValues[0];
            workValues[0] *= 0.99f;
            Grow(0.01f);
            SetVelocityFromAngle(P(0), P(1));
            if (FadeChannels(6, kBlueRed, true)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 860: the riding orb and its zigzag sparks ----

void LisketObject::Update860() {
    switch (sequenceIndex) {
        case 0: {
            if (actionTicks % 2 == 0) rotationZ = RandomFloat(360);
            if (workCounters[1] == 0 && (contactState == 1 || contactState == 7) && fighter) {
                workCounters[1] = 1;
                fighter->cloneSpellTimer = 360;
            }
            if (!CreatorAction(610, 610) || fighter->sequenceIndex > 1) {
                End();
                return;
            }
            FollowOwner(0, 120);
            if (actionTicks % 2 == 0 && actionTicks <= 20)
                Emit(860, x, y, 1, {RandomFloat(360), 50.0f, 1.0f});
            if (actionTicks % 8 == 0) {
                const float a = RandomFloat(360);
                const int8_t f = RandomInt(100) <= 50 ? 1 : -1;
                SpawnWith(860, x, y, f, 1, {a, 0.0f, 3.0f}, 3, true);
            }
            if (contactState != 0 && ++workCounters[0] == 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            break;
        }
        case 1:
            if (actionTicks % 2 == 0) rotationZ = RandomFloat(360);
            SetScale(0.75f + 0.01f * RandomFloat(50));
            SetP(0, P(0) + RandomFloat(80) - 40.0f);
            SetP(1, 40.0f + RandomFloat(200));
            SetVelocityFromAngle(P(0), P(1));
            if (workCounters[0] < 7) {
                End();
                return;
            }
            workCounters[0] = static_cast<int16_t>(workCounters[0] - 7);
            SetTrailAlpha(static_cast<uint8_t>(workCounters[0]));
            Move();
            break;
        case 2:
            scaleX += P(1);
            SetP(1, std::max(P(1) - 0.05f, 0.02f));
            scaleY = scaleX;
            if (FadeChannels(6, 0, true)) return;
            break;
        case 3:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            rotationZ += 4.0f;
            scaleX += 0.1f;
            scaleY *= 0.95f;
            if (FadeChannels(10, kGreenBlue, true)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 861: the stealth field ----

void LisketObject::Update861() {
    // A defeated Lisket closes the field once; re-selecting the close on
    // every update would hold it open for good.
    if (fighter && fighter->health <= 0 && sequenceIndex != 2) {
        SelectSequence(2);
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (OpenCircle()) return;
            break;
        case 1:
            if (actionTicks % 15 == 0) Emit(861, x, y, 1, {P(0), 0.0f, 3.0f});
            DimAlpha(10);
            if (fighter && fighter->stealthSpellTimer <= 0) {
                NextSequence();
                return;
            }
            break;
        default:
            if (CircleEnding()) return;
            break;
    }
    AdvanceOrEnd();
}
