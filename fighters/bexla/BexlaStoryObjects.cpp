// Objects of Bexla's card-phase attacks and story actions: the volley shots
// (900), the rain (901), the sparkles (970) and the collapse's dust (971).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

bool BexlaObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

bool BexlaObject::StartStoryObject() {
    const int32_t p2 = static_cast<int32_t>(ParameterFloat(2));
    const int32_t d = Bexla::Difficulty();
    switch (actionId) {
        case 900:
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex == 0) {
                rotationZ = ParameterFloat(0);
                workValues[0] = 0.75f + 0.01f * static_cast<float>(RandomInt(225));
                SpawnWith(900, x, y, 0.0f, 0.0f, 1.0f, 0.0f, true, -1);
            } else if (sequenceIndex == 2 || sequenceIndex == 5 || sequenceIndex == 6) {
                remainingHits = 8;
                rotationZ = ParameterFloat(0);
                workCounters[0] = kBloomLife[d];
            } else if (sequenceIndex == 3) {
                rotationZ = ParameterFloat(0);
            }
            return true;
        case 901:
            remainingHits = 1;
            SetScale(2.5f);
            HomeOnOpponent(0.0f, kRainTurn[d], 100.0f);
            rotationZ = 0.0f;
            if (p2 > 0) SelectSequence(p2);
            return true;
        case 910:
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex <= 2) {
                workCounters[0] = 1;
                SetScale(0.1f);
                workCounters[1] = kOrbDashStartCounter;
                remainingHits = 1;
            } else if (sequenceIndex <= 5) {
                workCounters[2] = kStormFragments[d];
                workCounters[4] = kStormOrbDamage[d];
            } else if (sequenceIndex >= 15 && sequenceIndex <= 17) {
                remainingHits = 1;
                rotationZ = ParameterFloat(0);
                VelocityFromParameters();
                SetScale(0.8f + 0.01f * static_cast<float>(RandomInt(31)));
            }
            return true;
        case 920:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                rotationZ = static_cast<float>(RandomInt(360));
                SpawnWith(920, x, y, ParameterFloat(0) - 135.0f, 0.0f, 3.0f, 0.0f, true);
                workValues[3] = x;
                workValues[4] = y;
            } else if (sequenceIndex == 3) {
                rotationZ = ParameterFloat(0);
                scaleY = 0.1f;
            }
            return true;
        case 921: return true;
        case 922: {
            rotationZ = ParameterFloat(0);
            remainingHits = 1;
            SetScale(0.8f + 0.01f * static_cast<float>(RandomInt(40)));
            const int32_t l = kShotLife[d];
            workCounters[1] = static_cast<int16_t>(l + static_cast<int32_t>(RandomInt(l)));
            SelectSequence(p2);
            return true;
        }
        case 930:
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex == 0 || sequenceIndex == 3) remainingHits = kBombHits[d];
            // The side shots fly from their start.
            if (sequenceIndex == 3) workCounters[1] = 1;
            return true;
        case 931:
        case 932:
        case 933:
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex == 0) remainingHits = 99;
            return true;
        case 970:
            if (sequenceIndex <= 2) {
                rotationZ = static_cast<float>(RandomInt(360));
                workValues[0] = static_cast<float>(RandomInt(12)) - 6.0f;
                SetScale(0.5f + 0.1f * static_cast<float>(RandomInt(15)));
                float fx = 0.0f, fy = 0.0f;
                if (fighter) {
                    fighter->FirePoint(&fx, &fy);
                    workValues[1] = fighter->x + fighter->facing * fx;
                    workValues[2] = fighter->y - fy;
                }
                SetAlpha(0);
            }
            return true;
        case 971:
            SetScale(0.75f + 0.01f * static_cast<float>(RandomInt(100)));
            rotationZ = static_cast<float>(RandomInt(360));
            if (p2 != 0) SelectSequence(p2);
            VelocityFromParameters();
            return true;
        default: return false;
    }
}

bool BexlaObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: UpdateVolleyShot900(); return true;
        case 901: UpdateRain901(); return true;
        case 910: UpdateStormOrb910(); return true;
        case 920: UpdateRing920(); return true;
        case 921:
            FadeOut(10);
            if (alive) AdvanceOrEnd();
            return true;
        case 922: UpdateShot922(); return true;
        case 930: UpdateBomb930(); return true;
        case 931:
        case 932:
        case 933: UpdateSpecial931(); return true;
        case 970: UpdateSparkle970(); return true;
        case 971: UpdateDust971(); return true;
        default: return false;
    }
}

void BexlaObject::UpdateVolleyShot900() {
    const int32_t d = Bexla::Difficulty();
    switch (sequenceIndex) {
        case 0: {
            if (OwnerHit() || health < 0) {
                End();
                return;
            }
            int16_t& phase = workCounters[1];
            if (phase == 0) {
                SetParameterFloat(0, ParameterFloat(0) - 2.0f * workValues[0]);
                if (static_cast<float>(actionTicks) >= ParameterFloat(3)) phase = 1;
            } else {
                SetParameterFloat(1, ParameterFloat(1) * 0.99f);
                SetParameterFloat(0, ParameterFloat(0) + workValues[0]);
            }
            if (ParameterFloat(1) <= 1.0f) {
                const float bloom = d == 2 ? 5.0f : d == 3 ? 6.0f : 2.0f;
                SpawnWith(900, x, y, static_cast<float>(RandomInt(360)), 0.2f, bloom);
                SpawnWith(900, x, y, ParameterFloat(0), 0.2f, 3.0f);
                End();
                return;
            }
            rotationZ = ParameterFloat(0);
            Fly();
            break;
        }
        case 1:
            if (!SitOnParentOrEnd()) return;
            if (actionTicks % 5 == 0) SpawnWith(900, x, y, 0.0f, 0.0f, 4.0f, 0.0f, false, -1);
            break;
        case 2:
        case 5:
        case 6: {
            int16_t& harmless = workCounters[2];
            if (!harmless) {
                CountHitAndRearm(10);
                if (contactState == 4 || contactState == 8 || contactState == 6) harmless = 1;
                RearmAfter(2, workCounters[4]);
                if (remainingHits == 0 || OwnerHit() || actionTicks >= workCounters[0])
                    harmless = 1;
            }
            if (harmless) {
                remainingHits = 0;
                SetScale(scaleX + 0.1f);
                FadeOutToBlue(20);
            }
            break;
        }
        case 3:
            SetScale(scaleX + ParameterFloat(1));
            SetParameterFloat(1, ParameterFloat(1) * 0.9f);
            break;
        case 4:
            SetScale(scaleX * 0.96f);
            FadeOut(10);
            break;
        default: break;
    }
    if (!alive) return;
    if (OutOfStage(-200.0f)) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateRain901() {
    if (sequenceIndex == 0) {
        if (OwnerHit()) {
            End();
            return;
        }
        Fly();
        rotationZ += 5.0f;
        CountHitAndRearm(0);
        if (actionTicks == 4 && x >= -200.0f && x <= 1480.0f && y >= -200.0f && y <= 960.0f) {
            // 80 further along the path, in the path's own direction.
            const float sx = speedX, sy = speedY;
            SetVelocityFromAngle(ParameterFloat(0), 80.0f);
            const float nx = x + facing * speedX, ny = y + speedY;
            speedX = sx;
            speedY = sy;
            SpawnWith(901, nx, ny, ParameterFloat(0), 0.0f, 0.0f);
            SpawnWith(901, nx, ny, ParameterFloat(0), 0.0f, 1.0f);
        }
    } else if (sequenceIndex == 1) {
        speedY = 3.0f;
        y += speedY;
        rotationZ += 5.0f;
    }
    if (actionTicks > 10) {
        remainingHits = 0;
        FadeOut(15);
        if (!alive) return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateSparkle970() {
    SetParameterFloat(1, ParameterFloat(1) * 0.95f);
    SetScale(scaleX * 0.98f);
    rotationZ += workValues[0];
    x = workValues[1] + facing * CosDeg(-ParameterFloat(0)) * ParameterFloat(1);
    y = workValues[2] + SinDeg(-ParameterFloat(0)) * ParameterFloat(1);
    if (OwnerHit()) {
        End();
        return;
    }
    int16_t& fadingOut = workCounters[1];
    if (!fadingOut) {
        const int32_t a = std::min(Alpha() + 15, 255);
        SetAlpha(static_cast<uint8_t>(a));
        if (a == 255) fadingOut = 1;
    } else {
        FadeOut(5);
        if (!alive) return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateDust971() {
    if (sequenceIndex == 0) {
        speedX *= 0.995f;
        speedY += 0.25f;
        SetScale(scaleX + 0.01f);
        Move();
        if (actionTicks > 19) FadeOut(5);
    } else {
        SetParameterFloat(1, ParameterFloat(1) * 0.99f);
        Fly();
        SetScale(scaleX + 0.02f);
        FadeOut(5);
    }
    if (alive) AdvanceOrEnd();
}

bool BexlaObject::OwnerLaunches() const {
    return fighter && fighter->actionId == 740 && fighter->sequenceIndex == 3 &&
           fighter->frameIndex == 8 && fighter->frameTimer == 0;
}

void BexlaObject::SitAtFirePoint() {
    float fx, fy;
    fighter->FirePoint(&fx, &fy);
    x = fighter->x + fighter->facing * fx;
    y = fighter->y - fy;
}

void BexlaObject::UpdateBomb930() {
    const int32_t d = Bexla::Difficulty();
    int16_t& launched = workCounters[1];
    if (sequenceIndex != 2) {
        CountHitAndRearm(0);
        RearmAfter(4, workCounters[4]);
        if (health < -kBombDurability[d]) {
            if (fighter) fighter->damageTally += 200;
            End();
            return;
        }
        if (remainingHits == 0) {
            SelectSequence(2);
            return;
        }
    }
    if (sequenceIndex == 0 && !launched) {
        if (!OwnerIn(740)) {
            End();
            return;
        }
        SitAtFirePoint();
        if (OwnerLaunches()) {
            launched = 1;
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            fighter->PlayCharacterSe(12);
            SetParameterFloat(1, 3.0f);
            const float a = ParameterFloat(0);
            const int sides = d <= 1 ? 2 : d == 2 ? 1 : 0;
            for (int k = 1; k <= sides; ++k)
                for (float sign : {1.0f, -1.0f})
                    SpawnWith(930, x, y, a + sign * 30.0f * k, 3.0f, 3.0f);
        }
    } else if (sequenceIndex != 2) {
        if (OwnerHit()) {
            remainingHits = 0;
            SelectSequence(2);
            return;
        }
        Fly();
    } else {
        SetScale(scaleX * 0.97f);
        speedX = speedY = 0.0f;
        FadeOut(10);
        if (!alive) return;
    }
    if (x < -300.0f || x > 1580.0f || y < -500.0f || y > 1280.0f) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateSpecial931() {
    int16_t& launched = workCounters[1];
    int16_t& harmless = workCounters[2];
    if (!harmless) {
        CountHitAndRearm(0);
        RearmAfter(4, workCounters[4]);
    }
    if (!launched) {
        if (!OwnerIn(740)) {
            harmless = 1;
            remainingHits = 0;
        } else {
            SitAtFirePoint();
            if (OwnerLaunches()) {
                launched = 1;
                HomeOnOpponent(0.0f, 360.0f, 100.0f);
                SetParameterFloat(1, 2.0f);
                fighter->PlayCharacterSe(13);
            }
        }
    } else {
        if (OwnerHit()) {
            harmless = 1;
            remainingHits = 0;
        }
        Fly();
    }
    if (harmless) {
        SetScale(scaleX * 0.98f);
        FadeOut(10);
        if (!alive) return;
    }
    if (x < -300.0f || x > 1580.0f || y < -500.0f || y > 1280.0f) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateRing920() {
    if (sequenceIndex == 3) {
        // The ring's beam: as the light's, and it also counts guards and
        // re-arms after 20 frames of contact.
        CountGuardAndRearm(0);
        if (contactState != 0 && ++workCounters[3] > 20) {
            workCounters[3] = 0;
            ArmHits(1);
        }
        UpdateBeam(true);
        return;
    }
    int16_t& phase = workCounters[0];
    int16_t& near = workCounters[1];
    float& radius = workValues[2];
    if (OwnerHit()) phase = 2;
    if (actionTicks % 4 == 0) rotationZ = static_cast<float>(RandomInt(360));
    auto capAndRestart = [this] {
        SetParameterFloat(1, std::min(ParameterFloat(1), 3.0f));
        actionTicks = 0;
    };
    if (phase == 0) {
        radius += ParameterFloat(1);
        const Character* t = fighter ? fighter->target : nullptr;
        if (t) {
            const float dx = t->x - workValues[3], dy = t->y + 100.0f - workValues[4];
            if (dx * dx + dy * dy <= radius * radius) {
                ++near;
                capAndRestart();
            }
        }
        if (near >= 20) {
            phase = 1;
        } else if (actionTicks > 120) {
            phase = 1;
            capAndRestart();
        }
    } else if (phase == 1) {
        if (static_cast<float>(actionTicks) >= ParameterFloat(3)) phase = 2;
    } else {
        SetScale(scaleX * 0.92f);
        FadeOut(5);
        if (!alive) return;
    }
    Fly();
    workValues[0] += ParameterFloat(1);
    AdvanceOrEnd();
}

void BexlaObject::UpdateShot922() {
    if (remainingHits == 0 || actionTicks >= workCounters[1]) {
        remainingHits = 0;
        SetParameterFloat(1, std::min(ParameterFloat(1), 1.0f));
        FadeOut(10);
        if (!alive) return;
    }
    Fly();
    if (x < -40.0f || x > 1280.0f || y < -200.0f || y > 960.0f) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateStormOrb910() {
    const int32_t d = Bexla::Difficulty();
    const int16_t s = sequenceIndex;
    Bexla* b = fighter;
    if (s <= 2) {
        // The exploding orb; it also bursts when Bexla is hit.
        if (frameIndex <= 1 && OwnerHit()) {
            Explode(s);
            return;
        }
        UpdateExplodingOrb();
        return;
    }
    if (s >= 3 && s <= 11) {
        if (!b || OwnerHit()) {
            End();
            return;
        }
        if (actionTicks % 4 == 0) rotationZ = static_cast<float>(RandomInt(360));
        workValues[0] = std::min(workValues[0] + 0.01f, 1.0f);
        SetParameterFloat(0, ParameterFloat(0) + workValues[0]);
        if (s <= 5) SetParameterFloat(1, 200.0f - 200.0f * CosDeg(static_cast<float>(actionTicks)));
        x = b->x + CosDeg(-ParameterFloat(0)) * ParameterFloat(1);
        y = b->y + 100.0f + SinDeg(-ParameterFloat(0)) * ParameterFloat(1);
        if (s <= 5) {
            if (actionTicks > 89) {
                SetParameterFloat(1, 200.0f);
                SelectSequence(s + 6);
                return;
            }
        } else {
            if (b->actionId == 720 && b->sequenceIndex == 2) {
                SpawnWith(910, x, y, ParameterFloat(0), 0.0f,
                          static_cast<float>(s <= 8 ? s - 6 : s - 9));
                SpawnWith(890, x, y, 0.0f, 0.0f, static_cast<float>(s <= 8 ? s - 6 : s - 9));
                End();
                return;
            }
        }
        if (s >= 6 && s <= 8) {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            RearmAfter(4, workCounters[4]);
            if (contactState == 0 && remainingHits == 0) remainingHits = 1;
            SetParameterFloat(3, ParameterFloat(3) + 1.0f);
            if (ParameterFloat(3) >= 60.0f) {
                SetParameterFloat(3, 180.0f);
                remainingHits = 0;
                SelectSequence(s + 3);
                return;
            }
        } else if (s >= 9) {
            if (health < kStormOrbBreak[d]) {
                b->damageTally += workCounters[4];
                End();
                return;
            }
            SetParameterFloat(3, ParameterFloat(3) - 1.0f);
            if (ParameterFloat(3) <= 0.0f) {
                b->PlayCharacterSe(28);
                SpawnWith(910, x, y, 0.0f, 0.5f, static_cast<float>(s + 3));
                for (int i = 0; i < workCounters[2]; ++i) {
                    const float a = ParameterFloat(0) + 5.0f - static_cast<float>(RandomInt(10));
                    const float v = 3.0f + 0.1f * static_cast<float>(RandomInt(50));
                    SpawnWith(910, x, y, a, v, static_cast<float>(s + 6));
                }
                SetParameterFloat(3, 0.0f);
                remainingHits = 1;
                SelectSequence(s - 3);
                return;
            }
        }
        AdvanceFrame();
        return;
    }
    if (s >= 12 && s <= 14) {
        SetScale(scaleX + ParameterFloat(1));
        SetParameterFloat(1, std::max(ParameterFloat(1) - 0.05f, 0.01f));
        FadeOut(10);
    } else if (s >= 15 && s <= 17) {
        int16_t& harmless = workCounters[3];
        if (!harmless) {
            if (d == 2) CountHitAndRearm(5);
            if (d == 3) CountHitAndRearm(0);
            if (remainingHits == 0 || actionTicks >= 179 || OwnerHit()) {
                harmless = 1;
                remainingHits = 0;
                ScaleVelocity(0.25f);
            }
        } else {
            FadeOutToBlue(20);
        }
        if (!alive) return;
        Move();
        if (x < -400.0f || x > 1680.0f || y < -520.0f || y > 1480.0f) {
            End();
            return;
        }
    }
    if (alive) AdvanceOrEnd();
}
