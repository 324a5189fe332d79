// Pirra's objects of the second to fourth skills: the rush glows 815 and
// 816, the slash wave 817, the charge aura 820, the many-purpose 821, the
// blade beam 822, the homing orb 825, the rings 826 and 861 and the drops
// 827.
#include <algorithm>

#include "common/fighters/pirra/PirraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

namespace {

float Rand(uint32_t n) { return RandomFloat(n); }

bool Between(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void PirraObject::RandomDebrisLook() {
    SetScale(static_cast<float>(RandomUInt32() % 10u) * 0.1f + 1.0f);
    rotationZ = Rand(360);
    workValues[0] = Rand(20) + 10.0f;
    rotationY = Rand(25) + 50.0f;
    rotationX = facing * P(0);
}

void PirraObject::RandomDropLook() {
    rotationZ = Rand(360);
    SetScale(Rand(50) * 0.01f + 0.75f);
}

bool PirraObject::FadeBelow(int32_t n, int32_t threshold) {
    if (Alpha() < threshold) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(std::max(Alpha() - n, 0)));
    return false;
}

bool PirraObject::StartSkillObject() {
    const int16_t id = actionId;
    switch (id) {
        case 815:
        case 816: rotationZ = P(0); return true;
        case 817:
        case 822:
            bonusIndex = id == 817 ? 9 : 10;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                rotationZ = P(0);
                SpawnWith(id, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
            } else if (sequenceIndex == 2) {
                RandomDebrisLook();
            }
            return true;
        case 820:
            workValues[0] = 0.5f;
            bonusIndex = 2;
            remainingHits = 1;
            SelectParameterSequence();
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                SparkLook();
            } else if (sequenceIndex >= 4) {
                rotationZ = P(0);
            }
            return true;
        case 821:
            bonusIndex = 6;
            remainingHits = 1;
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
            } else if (sequenceIndex == 3) {
                speedX = P(1);
                speedY = 0.0f;
            } else if (sequenceIndex == 5 || sequenceIndex == 6) {
                rotationX = 80.0f;
                if (sequenceIndex == 6) SetAlpha(128);
            }
            return true;
        case 825:
        case 858:
            if (id == 825) bonusIndex = 3;
            remainingHits = 1;
            SelectParameterSequence();
            if (id == 858 && sequenceIndex == 1) VelocityFromParameters();
            return true;
        case 852:
            remainingHits = 1;
            SetScale(Rand(50) * 0.01f + 1.0f);
            rotationZ = Rand(360);
            SelectParameterSequence();
            if (sequenceIndex == 1) SetScale(Rand(100) * 0.01f + 1.0f);
            if (sequenceIndex >= 2) VelocityFromParameters();
            if (sequenceIndex == 2) workValues[0] = Rand(20) - 10.0f;
            if (sequenceIndex == 3) workValues[0] = Rand(14) - 7.0f;
            return true;
        case 853:
            workValues[0] = 0.5f;
            SelectParameterSequence();
            if (sequenceIndex == 2 || sequenceIndex == 3) SparkLook();
            if (sequenceIndex == 4 || sequenceIndex == 6) VelocityFromParameters();
            if (sequenceIndex >= 4 && sequenceIndex <= 7) {
                scaleX = Rand(35) * 0.01f + 0.85f;
                remainingHits = 1;
                rotationZ = P(0);
            }
            return true;
        case 854:
            remainingHits = 1;
            rotationZ = P(0);
            SelectParameterSequence();
            return true;
        case 850:
            remainingHits = 1;
            scaleX = 1.0f;
            scaleY = 2.0f;
            speedX = 10.0f;
            return true;
        case 851:
            remainingHits = 1;
            SetScale(1.2f);
            return true;
        case 855:
            remainingHits = 7;
            speedX = 30.0f;
            SetScale(2.0f);
            return true;
        case 856: StartLance856(); return true;
        case 902: StartFountain902(); return true;
        case 857:
            SelectParameterSequence();
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                VelocityFromParameters();
                rotationZ = Rand(360);
                SetScale(Rand(10) * 0.1f + 0.75f);
                SetAlpha(0);
                workValues[0] = Rand(40) * 0.1f - 2.0f;
            }
            return true;
        case 826:
        case 861: {
            if (id == 826) {
                bonusIndex = 7;
                const int32_t level = fighter ? fighter->bonusTable[7] : 0;
                remainingHits = static_cast<int8_t>(level == 3 ? 2 : level > 3 ? 3 : 1);
            } else {
                remainingHits = 10;
            }
            workValues[0] = 0.3f;
            SetScale(0.25f);
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                rotationX = P(0);
                rotationY = P(1);
            }
            return true;
        }
        case 862:
            scaleX = 3.0f;
            scaleY = 2.0f;
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(1)));
            return true;
        case 827:
            SetScale(0.25f);
            bonusIndex = 11;
            remainingHits = 1;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                SetScale(2.0f);
            } else if (sequenceIndex == 1) {
                VelocityFromParameters();
                RandomDropLook();
            } else if (sequenceIndex == 2 || sequenceIndex == 4) {
                RandomDropLook();
            } else if (sequenceIndex == 3) {
                speedY = -20.0f;
                RandomDropLook();
            }
            return true;
        default: return false;
    }
}

bool PirraObject::UpdateSkillObject() {
    switch (actionId) {
        case 815:
        case 816: UpdateRushGlow(); return true;
        case 817: UpdateSlashWave817(); return true;
        case 820: UpdateChargeAura820(); return true;
        case 821: Update821(); return true;
        case 822: UpdateBladeBeam822(); return true;
        case 825:
        case 858: UpdateHomingOrb(); return true;
        case 850: UpdateRollingWave850(); return true;
        case 852: UpdateStorm852(); return true;
        case 853: UpdateBurstAura853(); return true;
        case 854: UpdateCurvingBullet854(); return true;
        case 851: UpdateField851(); return true;
        case 855: UpdateStageWave855(); return true;
        case 856: UpdateLance856(); return true;
        case 902: UpdateFountain902(); return true;
        case 857: UpdateSparkles857(); return true;
        case 826:
        case 861: UpdateRing(); return true;
        case 827: UpdateDrop827(); return true;
        case 862: UpdateGlow862(); return true;
        default: return false;
    }
}

// The glows stand on Pirra while her rush runs and fade out in sequence 2.
void PirraObject::UpdateRushGlow() {
    if (EndIfErased()) return;
    if (sequenceIndex < 2 && fighter) {
        const Pirra& o = *fighter;
        const int16_t a = o.actionId;
        const int16_t s = o.sequenceIndex;
        const bool over = actionId == 815         ? (!Between(a, 520, 524) || s >= 2)
                          : !Between(a, 525, 529) ? true
                          : a == 529              ? (s == 0 || s >= 16)
                                                  : s >= 3;
        if (over) {
            SelectSequence(2);
            return;
        }
        x = o.x;
        y = o.y + (actionId == 816 && a == 529 ? P(1) : 90.0f);
    }
    AdvanceOrEnd();
}

void PirraObject::UpdateSlashWave817() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        if (BreakOnOwnerHit(0, 4, 3)) {
            End();
            return;
        }
        if (actionTicks % 2 == 0) SpawnWith(817, x, y, facing, 1, {P(0), 0.0f, 2.0f}, 3);
        CountHitAndRearm(10);
        CountGuardAndRearm(3);
        if (contactState != 0) {
            if (s == 0 && fighter && fighter->bonusTable[9] == 4) {
                // At level 4 the wave breaks through once more at half speed.
                remainingHits = 2;
                SelectSequence(3);
                SetP(1, P(1) * 0.5f);
                return;
            }
            if (remainingHits >= 1 && ++workCounters[0] >= 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
        }
        if (actionTicks >= 10) remainingHits = 0;
        if (FlyOrFadeSpent()) return;
    }
    UpdateWaveTail();
}

bool PirraObject::FlyOrFadeSpent() {
    if (remainingHits == 0) {
        SetP(1, P(1) * 0.85f);
        if (FadeBelow(10, 10)) return true;
    }
    VelocityFromParameters();
    Move();
    return false;
}

void PirraObject::UpdateWaveTail() {
    if (sequenceIndex == 1) {
        SetScale(scaleX + 0.1f);
        rotationZ += 10.0f;
        if (FadeBelow(15, 15)) return;
    } else if (sequenceIndex == 2) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        SetScale(scaleX + 0.1f);
        if (FadeBelow(20, 20)) return;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) End();
}

void PirraObject::UpdateChargeAura820() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 5, 10)) {
            End();
            return;
        }
        UpdateAuraCore(540);
    } else if (s == 1) {
        rotationZ += 10.0f;
        SetScale(scaleX + 0.2f);
        if (FadeBelow(15, 16)) return;
    } else if (s == 2 || s == 3) {
        if (UpdateSpark()) return;
    } else if (s == 4 || s == 6) {
        if (s == 4 && BreakOnOwnerHit(0, 5, 10)) {
            End();
            return;
        }
        CountHitAndRearm(20);
        if (frameTimer >= 31 || contactState != 0 || GetGroundHeight() >= y) {
            SelectSequence(5);
            return;
        }
        if (EndOutside(-100.0f, 1380.0f, -1.0e9f, 1000.0f)) return;
        VelocityFromParameters();
        Move();
    } else if (s == 5) {
        SetScale(scaleX + 0.05f);
        SetP(1, std::max(P(1) - 3.0f, 1.0f));
        VelocityFromParameters();
        Move();
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(6)) End();
}

void PirraObject::UpdateAuraCore(int16_t ownerAction) {
    rotationZ += 10.0f;
    if (fighter) {
        x = fighter->x;
        y = fighter->y;
    }
    if (actionTicks % 5 == 0) {
        const float seq = 2.0f + static_cast<float>(RandomUInt32() & 1u);
        SpawnWith(actionId, x, y, facing, 1, {0.0f, 0.0f, seq}, 3);
    }
    if (!fighter || fighter->actionId != ownerAction || fighter->sequenceIndex >= 2) NextSequence();
}

void PirraObject::SparkLook() {
    SetScale(static_cast<float>(RandomUInt32() % 50u) * 0.01f);
    rotationX = static_cast<float>(RandomUInt32() % 60u) + 60.0f;
    rotationY = static_cast<float>(RandomUInt32() % 60u) - 30.0f;
    rotationZ = static_cast<float>(RandomUInt32() % 360u);
}

bool PirraObject::UpdateSpark() {
    rotationZ += 30.0f;
    scaleX += workValues[0];
    workValues[0] = std::max(workValues[0] - 0.05f, 0.01f);
    scaleY = scaleX;
    return FadeBelow(15, 16);
}

void PirraObject::Update821() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 7:
            workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 6, 90));
            workValues[0] += 0.05f;
            SetScale(SinDegInt(workCounters[0]) + 1.0f + workValues[0]);
            break;
        case 1:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            x += facing * speedX;
            y += speedY * 0.25f;
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (FadeBelow(5, 6)) return;
            break;
        case 2:
            if (!fighter || fighter->actionId != 545 || fighter->sequenceIndex == 2) {
                End();
                return;
            }
            x = fighter->x + 20.0f * fighter->facing;
            y = fighter->y;
            break;
        case 3:
            speedX = std::max(speedX - 0.5f, 10.0f);
            if (EndOutside(-200.0f, 1480.0f, -1.0e9f, 1.0e9f)) return;
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            CountHitAndRearm(20);
            if (pirra_steps::GroundWaveStops(*this)) return;
            Move();
            break;
        case 4: Move(); break;
        case 5:
            SetScale(scaleX + 0.2f);
            rotationZ += 15.0f;
            if (FadeBelow(20, 21)) return;
            break;
        case 6:
            SetScale(scaleX + 0.15f);
            rotationZ += 25.0f;
            if (FadeBelow(10, 11)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1) || EnteredSequence(5)) End();
}

void PirraObject::UpdateBladeBeam822() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 4, 3)) {
            End();
            return;
        }
        if (actionTicks % 2 == 0) SpawnWith(822, x, y, facing, 1, {P(0), 0.0f, 2.0f}, 3);
        CountHitAndRearm(0);
        if (FlyOrFadeSpent()) return;
        if (EndOutside(-200.0f, 1480.0f, -400.0f, 1480.0f)) return;
    }
    UpdateWaveTail();
}

// The homing orbs 825 (card 103) and 858 (its spell form), which differ in
// when the strike gives up.
void PirraObject::UpdateHomingOrb() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        speedX = (P(0) - x) / 1280.0f * 40.0f * facing;
        speedY = (P(1) - y) / 1280.0f * 40.0f;
        if (pirra_steps::HomingGustTurns(*this)) return;
    } else if (s == 1) {
        const bool over = actionId == 825
                              ? health < 0 || actionTicks >= 15 || remainingHits < 1
                              : health < 0 || GetGroundHeight() >= y || remainingHits < 1;
        if (over) {
            SelectSequence(2);
            ScaleVelocity(0.1f);
            return;
        }
    } else if (s == 2) {
        speedY += 0.5f;
        speedX += 0.25f;
        if (EndOutside(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
    }
    StepAndAdvance();
}

// 826 (card 107) and 861 (its spell form) ring Pirra with hits; sequence 1
// is a ring picture the hitting one leaves now and then.
void PirraObject::UpdateRing() {
    const bool skill = actionId == 826;
    if (sequenceIndex == 0) {
        if (!fighter) {
            End();
            return;
        }
        const Pirra& o = *fighter;
        bool over = remainingHits == 0 || o.IsInHitReaction();
        if (skill) {
            if (o.actionId == 565 || o.actionId == 567) {
                over = remainingHits == 0 || (o.sequenceIndex == 0 && o.frameIndex == 0);
            } else {
                over = over || Between(o.actionId, 500, 700);
            }
        }
        const float ground = GetGroundHeight();
        if (P(0) == 1.0f && ground >= o.y) over = true;
        if (P(0) == 0.0f && ground < o.y) over = true;
        if (over) {
            End();
            return;
        }
        x = o.x;
        y = o.y + 100.0f;
        const float r1 = Rand(100);
        const float r2 = Rand(100);
        if (actionTicks % (skill ? 20 : 15) == 0)
            SpawnWith(861, x, y, facing, 1, {r1 - 50.0f, r2 - 50.0f, 1.0f}, 3);
        if (skill && CountHitAndRearm(5)) {
            End();
            return;
        }
        if (contactState != 0 && ++workCounters[0] >= 6) {
            workCounters[0] = 0;
            contactState = 0;
        }
    } else if (sequenceIndex == 1 && fighter) {
        x = fighter->x;
        y = fighter->y + 100.0f;
        // Alpha stops at 0 rather than wrapping round to opaque.
        SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 10, 0)));
        SetScale(scaleX + workValues[0]);
        workValues[0] = std::max(workValues[0] - 0.03f, 0.01f);
        rotationZ += 20.0f;
    }
    AdvanceOrEnd();
}

void PirraObject::UpdateDrop827() {
    Pirra* o = fighter;
    switch (sequenceIndex) {
        case 0: SetScale(scaleX + 0.2f); break;
        case 1:
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            if (y >= 720.0f) {
                End();
                if (o) o->objectStock = static_cast<int16_t>(std::min(o->objectStock + 1, 20));
                return;
            }
            break;
        case 2:
        case 4:
            SetP(1, P(1) * (sequenceIndex == 2 ? 0.95f : 0.995f));
            VelocityFromParameters();
            speedY *= 0.15f;
            SetScale(scaleX + (sequenceIndex == 2 ? 0.02f : 0.005f));
            if (FadeBelow(12, 12)) return;
            break;
        case 3:
            if (workCounters[0] == 0) {
                speedY -= 0.75f;
                if (BreakOnOwnerHit(0, 0, 5)) {
                    End();
                    return;
                }
                if (!(remainingHits > 0 && GetGroundHeight() < y)) {
                    workCounters[0] = 1;
                    speedY = Rand(4) + 5.0f;
                    remainingHits = 0;
                    speedX = Rand(7) - 3.0f;
                    rotationZ = Rand(360);
                    if (IsOnGround()) {
                        for (int k = 0; k < 2; ++k) {
                            const float a = Rand(360);
                            const float speed = Rand(20) * 0.1f + 3.0f;
                            SpawnWith(827, x, y, facing, SinDeg(-a) > 0.0f ? -1 : 1,
                                      {a, speed, 4.0f}, 3);
                        }
                    }
                }
            }
            if (workCounters[0] == 1) {
                speedY -= 0.5f;
                if (FadeBelow(10, 10)) return;
            }
            break;
        case 5:
            if (!o || o->IsInHitReaction()) {
                End();
                if (o) o->objectStock = 0;
                return;
            }
            if (actionTicks % 3 == 0) {
                if (o->objectStock <= 0) {
                    End();
                    return;
                }
                const float dropY = Rand(25) + 700.0f;
                const float dropX = x + 150.0f - Rand(300);
                SpawnWith(827, dropX, dropY, facing, 1, {0.0f, 0.0f, 3.0f}, 3);
                --o->objectStock;
            }
            break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1)) End();
}
