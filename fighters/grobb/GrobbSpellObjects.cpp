// Grobb's objects of the spell cards (850..858) and of the story attacks,
// the final phase and the guard (900..998).
#include <algorithm>
#include <cmath>

#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

bool StoryObject(int16_t id) {
    switch (id) {
        case 900:
        case 910:
        case 920:
        case 930:
        case 940:
        case 941:
        case 942:
        case 943:
        case 944:
        case 949:
        case 970:
        case 971:
        case 981:
        case 998: return true;
        default: return false;
    }
}

}  // namespace

bool GrobbObject::StartSpellObject() {
    const int16_t id = actionId;
    if (id >= 850 && id <= 858) {
        StartSpellCardObject();
        return true;
    }
    if (!StoryObject(id)) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 900:
        case 981:
        case 940:
        case 941:
        case 942:
        case 943:
            if (id == 900 || id == 981) {
                if (s >= 2) StartRock();
            } else if (s == 2 || s == 3) {
                StartRock();
            } else if (s >= 4 && id == 943) {
                VelocityFromParameters();
            } else if (s >= 4) {
                remainingHits = 1;
                SetMaskSprite(995);
            } else if (s == 1) {
                remainingHits = 1;
            }
            return true;
        case 910:
            if (s == 1)
                for (int32_t i = 0; i < 13; ++i) {
                    const float dx = RandomFloat(300);
                    Emit(910, x - 150.0f + dx, y,
                         {-30.0f - RandomFloat(120), 3.0f + 0.1f * RandomFloat(50), 3.0f});
                }
            if (s == 2) {
                remainingHits = 1;
                SetScale(0.8f + 0.01f * RandomFloat(30));
                for (int32_t i = 0; i < 11; ++i) {
                    const float dx = RandomFloat(60);
                    Emit(910, x - 30.0f + dx, y,
                         {-60.0f - RandomFloat(60), 10.0f + 0.1f * RandomFloat(50), 3.0f});
                }
            }
            if (s == 3) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(125));
                VelocityFromParameters();
            }
            if (s == 4) {
                remainingHits = 1;
                SetScale(0.9f + 0.01f * RandomFloat(30));
                VelocityFromParameters();
            }
            if (s == 5) SetScale(0.5f);
            return true;
        case 920:
            if (s == 0) {
                remainingHits = 1;
                SetScale(0.75f + 0.01f * RandomFloat(50));
                VelocityFromParameters();
            }
            return true;
        case 930: {
            const int32_t d = MatchLevel();
            workCounters[3] = d == 0 ? 0 : 1;
            static constexpr int16_t kLimits[4] = {15, 5, 10, 15};
            workCounters[2] = kLimits[d];
            if (s == 0 || s == 4) {
                remainingHits = 1;
                VelocityFromParameters();
                SetScale(0.75f + 0.01f * RandomFloat(50));
                if (s == 4) CreateTrailFromFrame(993, 0, 100.0f, 20, 1, 0);
            }
            if (s == 3) {
                remainingHits = 1;
                rotationZ = P(0);
            }
            if (s == 5) rotationZ = RandomFloat(360);
            if (s == 6) SetScale(0.5f);
            return true;
        }
        case 971: VelocityFromParameters(); return true;
        default: return true;
    }
}

void GrobbObject::StartRock() {
    remainingHits = 1;
    rotationZ = RandomFloat(360);
    SetScale(0.9f + 0.01f * RandomFloat(20));
    workValues[0] = static_cast<float>(RandomInt(10)) - 5.0f;
    VelocityFromParameters();
}

bool GrobbObject::UpdateSpellObject() {
    const int16_t id = actionId;
    if (id >= 850 && id <= 858) {
        UpdateSpellCardObject();
        return true;
    }
    if (!StoryObject(id)) return false;
    switch (id) {
        case 900:
        case 981: UpdateRings(0.25f); break;
        case 940:
        case 941:
        case 942: UpdateMeteor(); break;
        case 943: UpdateRings(0.1f); break;
        case 910: Update910(); return true;
        case 920: Update920(); break;
        case 930: Update930(); return true;
        case 944:
            SetScale(scaleX + 0.2f);
            if (!FadeOut(15)) AdvanceOrEnd();
            return true;
        case 949: Update949(); return true;
        case 970: Update970(); return true;
        case 971:
            SetP(1, P(1) * 0.97f);
            VelocityFromParameters();
            speedY *= 0.2f;
            rotationZ *= 0.98f;
            SetScale(scaleX + 0.01f);
            if (FadeOut(5)) return true;
            break;
        case 998: Update998(); return true;
        default: break;
    }
    if (alive) StepAndAdvance();
    return true;
}

// Rings (0, 1) and rocks (2..5) of the shards 900, 940..943 and 981.
void GrobbObject::UpdateRings(float rockGravity) {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        scaleX += P(1);
        SetP(1, P(1) * 0.97f);
        scaleY *= 0.98f;
        FadeOut(5);
        return;
    }
    if (s == 1) {
        if (actionId >= 940 && actionTicks > 1) remainingHits = 0;
        SetScale(scaleX + P(1));
        FadeOut(3);
        return;
    }
    if (actionId == 943 && s >= 4) {
        speedY += 0.25f;
        rotationZ += 5.0f;
        FadeOut(5);
        return;
    }
    rotationZ += workValues[0];
    speedY -= rockGravity;
    if (y + speedY < 0.0f && speedY < 0.0f) {
        speedY *= -0.75f;
        workCounters[0] = 1;
    }
    if (s <= 3) {
        FadeOut(6);
        return;
    }
    if (workCounters[0] != 0 || (fighter && fighter->IsInHitReaction())) {
        remainingHits = 0;
        FadeOut(13);
    }
}

void GrobbObject::UpdateMeteor() {
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        UpdateRings(0.25f);
        return;
    }
    int16_t& w = workCounters[0];
    if (OwnerHit()) {
        remainingHits = 0;
        w = 2;
    }
    rotationZ += 7.0f;
    if (w == 0 && y > 1280.0f) {
        x = RandomFloat(1280);
        speedY = 0.0f;
        if (maskSprite) maskSprite->x = x;
        w = 1;
    }
    if (w == 1) {
        speedY -= actionId == 940 ? 0.1f : actionId == 941 ? 0.075f : 0.05f;
        CountHitAndRearm(0);
        if (y <= 0.0f) {
            remainingHits = 0;
            if (actionId == 940)
                speedY = 3.0f + 0.1f * RandomFloat(50);
            else if (actionId == 941)
                speedY = 2.0f + 0.1f * RandomFloat(30);
            else
                speedY = 2.0f + 0.1f * RandomFloat(20);
            speedX = static_cast<float>(RandomInt(7)) - 3.0f;
            w = 2;
        } else if (remainingHits <= 0) {
            w = 2;
        }
    }
    if (w == 2) {
        if (maskSprite) maskSprite->x = x;
        speedY -= 0.2f;
        FadeOut(13);
    }
}

void GrobbObject::Update910() {
    const int16_t s = sequenceIndex;
    if (s == 3) {
        speedY -= 0.2f;
        SetScale(scaleX + 0.01f);
        if (FadeOut(6)) return;
    } else if (s == 4) {
        if (OwnerHit() || contactState != 0 || y <= GetGroundHeight()) {
            for (int32_t i = 0; i < 4; ++i)
                Emit(910, x, y, {RandomFloat(360), 2.0f + 0.1f * RandomFloat(60), 3.0f});
            End();
            return;
        }
        speedX *= 0.995f;
        speedY -= 0.2f;
    } else if (s == 5) {
        Grobb* g = fighter;
        const bool rising =
            g && g->actionId == 720 && (g->sequenceIndex == 5 || g->sequenceIndex == 6);
        if (workCounters[0] == 0 && rising) {
            SetScale(std::min(scaleX + 0.05f, 1.0f));
            x = g->x;
            y = g->GetGroundHeight();
            facing = g->facing;
        } else {
            workCounters[0] = 1;
            scaleX *= 0.99f;
            scaleY *= 0.98f;
            if (FadeChannels(15, kFadeRed | kFadeGreen, false)) return;
        }
    } else if (s == 2 && actionTicks > 0 && EnteredSequence(2)) {
        End();
        return;
    }
    StepAndAdvance();
}

void GrobbObject::Update920() {
    if (sequenceIndex != 0) return;
    const bool out = OutOfBox(-100.0f, 1380.0f, -1000.0f, 1000.0f) || y <= GetGroundHeight();
    if (OwnerHit() || contactState != 0 || out) {
        speedX = speedY = 0.0f;
        remainingHits = 0;
        NextSequence();
    }
}

void GrobbObject::Update930() {
    const int16_t s = sequenceIndex;
    const float life = P(3);
    if (s == 0) {
        if (CountHitAndRearm(workCounters[2]) || remainingHits <= 0 || health < 0) {
            speedX = speedY = 0.0f;
            remainingHits = 0;
            NextSequence();
            StepAndAdvance();
            return;
        }
        const float dx = facing * speedX;
        if ((x >= 1280.0f && dx > 0.0f) || (x <= 0.0f && dx < 0.0f)) speedX = -speedX;
        if ((y <= 0.0f && speedY < 0) || (y >= 860.0f && speedY > 0)) speedY = -speedY;
        if (actionTicks >= life || OwnerHit()) {
            speedX = speedY = 0.0f;
            remainingHits = 0;
            NextSequence();
            StepAndAdvance();
            return;
        }
        SetP(0, -Atan2Deg(speedY, speedX));
        if (workCounters[3] != 0 && actionTicks % 5 == 0) {
            const FloatParameters p({P(0), 0.0f, 3.0f, life / 5.0f}, 4);
            SpawnChildObject(930, x, y, facing, 1, p.raw, p.count);
        }
        if (actionTicks % 30 == 0) Emit(930, x, y, {RandomFloat(360), 0.2f, 2.0f});
    } else if (s == 2) {
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.96f);
        // Its looping sequence coming round to frame 0 (a beginning needs
        // no tick spent, so EnteredSequence never sees the return).
        if (actionTicks > 0 && EnteredFrame(0)) {
            End();
            return;
        }
    } else if (s == 3) {
        int16_t& w = workCounters[0];
        if (w == 0) {
            remainingHits = std::min<int8_t>(remainingHits, 1);
            if (!parentObject || contactState != 0 || actionTicks >= P(3) || OwnerHit()) {
                remainingHits = 0;
                w = 1;
            }
        } else if (FadeChannels(10, kFadeRed | kFadeGreen, false)) {
            return;
        }
    } else if (s == 4) {
        CountHitAndRearm(5);
        HomeOnOpponent(0.0f, 2.0f, 180.0f);
        SetP(1, std::max(P(1) * 0.98f, 3.0f));
        VelocityFromParameters();
        if (remainingHits <= 0 || actionTicks >= life || OwnerHit()) {
            speedX = speedY = 0.0f;
            remainingHits = 0;
            SelectSequence(1);
        } else {
            if (actionTicks % 20 == 0) {
                const FloatParameters p({0.0f, 0.0f, 5.0f}, 3);
                SpawnChildObject(930, x, y, facing, 1, p.raw, p.count);
            }
            if (actionTicks % 30 == 0) Emit(930, x, y, {RandomFloat(360), 0.2f, 2.0f});
        }
    } else if (s == 1) {
        // A spent shot plays its end once and is gone, rather than run on
        // into the ring's sequence.
        StepAndAdvance();
        if (alive && sequenceIndex != 1) End();
        return;
    } else if (s == 5) {
        if (!SitOnParentOrEnd()) return;
        SetScale(scaleX + 0.025f);
    } else if (s == 6) {
        if (OwnerHit()) {
            End();
            return;
        }
        if (fighter) {
            x = fighter->x + facing * 300.0f * CosDeg(-P(0));
            y = fighter->y + 100.0f + 200.0f * SinDeg(-P(0));
        }
        SetScale(scaleX + 0.02f);
        if (actionTicks >= 60) {
            Emit(930, x, y, {P(0), 5.0f, 0.0f, P(3)});
            Sound(4);
            End();
            return;
        }
    }
    StepAndAdvance();
}

// The final phase's countdown: a second every 60 updates while the boss
// stands; the last ten seconds show the common counter.
void GrobbObject::Update949() {
    Grobb* g = fighter;
    if (!g || g->health <= 0) return;
    if (--g->phaseSecondTicks > 0) return;
    --g->displayCounter;
    g->phaseSecondTicks = 60;
    if (g->displayCounter >= 0 && g->displayCounter <= 9) {
        PlaySystemSe(74);
        SpawnWith(kObjectCounter, 320.0f, 130.0f, 1, 3, {0.0f, 0.0f, 6.0f}, 3);
    }
}

void GrobbObject::Update970() {
    Grobb* g = fighter;
    if (actionTicks == 0 && g) {
        float ax = 0.0f, ay = 0.0f;
        if (g->attackFrame) {
            ax = static_cast<float>(g->attackFrame->anchorPoints[0].x);
            ay = static_cast<float>(g->attackFrame->anchorPoints[0].y);
        }
        workValues[1] = g->x + g->facing * ax;
        workValues[2] = g->y - ay;
        SetAlpha(0);
    }
    SetP(1, P(1) * 0.95f);
    x = workValues[1] + facing * P(1) * CosDeg(-P(0));
    y = workValues[2] + P(1) * SinDeg(-P(0));
    rotationZ += 5.0f;
    SetScale(scaleX * 0.98f);
    if (OwnerHit()) workCounters[0] = 1;
    if (workCounters[0] == 0) {
        const int32_t a = Alpha() + 15;
        SetAlpha(static_cast<uint8_t>(std::min(a, 255)));
        if (a >= 255) workCounters[0] = 1;
    } else if (FadeOut(5)) {
        return;
    }
    AdvanceFrame();
}

void GrobbObject::Update998() {
    Grobb* g = fighter;
    if (sequenceIndex == 0) {
        const bool guarding = g && g->actionId >= 150 && g->actionId <= 158;
        if (!guarding) {
            if (g) g->GuardLatch() = 0;
            NextSequence();
            return;
        }
        const float h = g->actionId <= 153 ? 94.0f : g->actionId <= 157 ? 60.0f : 100.0f;
        x = g->x + 57.0f * g->facing;
        y = g->y + h;
        rotationZ += 5.0f;
        AdvanceFrame();
        return;
    }
    if (!FadeOut(10)) AdvanceFrame();
}

// ---- Spell-card objects ---------------------------------------------------------------

// A bullet of the aura (851) or a bolt of the storm (854): a ribbon trail,
// a drawn phase of its wave and its amplitude F1; the aura's bullets fly at
// their speed along x, the bolts up. The draws go in this order.
void GrobbObject::StartWaveBullet(bool bolt) {
    remainingHits = 1;
    if (bolt) {
        const float width = 10.0f + RandomFloat(10);
        const int32_t segments = 5 + RandomInt(10);
        CreateTrailFromFrame(990, 0, width, segments, 1, 0);
        speedY = P(1);
    } else {
        CreateTrailFromFrame(990, 0, 20.0f, 10, 1, 0);
        speedX = P(1);
    }
    actionTicks = RandomInt(360);
    SetScale(1.0f + 0.01f * RandomFloat(bolt ? 100 : 50));
    workValues[1] = 3.0f + RandomFloat(5);
}

// A piece or spark of the spell-card objects: turned and sized at random,
// F0 (its upward drift) from 0.
void GrobbObject::StartPiece() {
    rotationZ = RandomFloat(360);
    SetScale(1.0f + 0.01f * RandomFloat(50));
    workValues[0] = 0.0f;
}

void GrobbObject::StartSpellCardObject() {
    const int16_t id = actionId;
    if (id == 850 || id == 853 || id == 856) {
        if (id == 856) bonusIndex = 0;
        StartShotFamily(id == 856 ? int8_t{-1} : int8_t{1});
        if (id == 850 && sequenceIndex <= 3) {
            SetP(0, P(0) + 30.0f);
            workValues[0] = 2.0f;
        }
        return;
    }
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 851:
        case 854:
            if (s == 4) {
                SetScale(0.0f);
                workValues[0] = 1.0f;
            } else if (s == 1) {
                StartWaveBullet(id == 854);
            } else if (s == 2) {
                StartPiece();
            } else if (s == 3) {
                rotationZ = RandomFloat(360);
                workValues[1] = RandomInt(2) == 0 ? 1.0f : -1.0f;
                VelocityFromParameters();
            }
            return;
        case 852:
        case 855:
            if (s == 0) remainingHits = 1;
            if (s == 4) SetAlpha(0);
            if (s == 3) StartSatellite();
            if (s == 1 || s == 2) StartPiece();
            if (id == 855 && s >= 5) StartLatchPiece();
            return;
        case 857:
            if (s <= 3) {
                remainingHits = 1;
                rotationZ = P(0);
                SetScale(0.8f + 0.1f * RandomFloat(4));
                const FloatParameters glow({0.0f, 0.0f, s + 8.0f}, 3);
                SpawnChildObject(816, x, y, facing, -1, glow.raw, glow.count);
            }
            if (s == 12) {
                remainingHits = 1;
                VelocityFromParameters();
                for (int32_t i = 0; i < 6; ++i) {
                    const float a = P(0) - 10.0f + RandomFloat(20);
                    Emit(857, x, y, {a, 10.0f + RandomFloat(20), 0.0f}, -1);
                }
                Emit(857, x, y, {0.0f, 0.0f, 13.0f}, -1);
                Emit(857, x, y, {0.0f, 0.5f, 15.0f});
            }
            if (s == 14) {
                SetScale(0.1f);
                workValues[0] = 1.0f;
                centreX = 200.0f;
            }
            return;
        case 858:
            if (s == 1) {
                workValues[0] = x;
                workValues[1] = y;
                SetAlpha(0);
            }
            return;
        default: return;
    }
}

// The aura (851) and the storm (854): both open from scale 0 (W0 0 to 1)
// and shrink away with W0 = 2. The aura holds while the boss holds its card
// and sprays bullets; the storm lasts 210 frames, stops with the boss's hit
// or either knock-out, drifts toward the opponent and throws bolts and
// swirls.
void GrobbObject::UpdateAuraOrStorm(bool storm) {
    Grobb* g = fighter;
    int16_t& w = workCounters[0];
    if (w == 0) {
        SetScale(1.0f - workValues[0]);
        workValues[0] *= 0.85f;
        if (workValues[0] <= 0.005f) {
            workValues[0] = 0.0f;
            w = 1;
        }
    }
    if (storm) {
        if (w <= 1 && ++workCounters[1] >= 210) w = 2;
        if (OwnerHit() || !g || g->health <= 0 || (target && target->health <= 0)) w = 2;
    } else if (w <= 1 &&
               !(g && (g->actionId == 601 || g->actionId == 651) && g->sequenceIndex == 1)) {
        w = 2;
    }
    if (w <= 1 && !storm) {
        FollowOwner(105, 146);
        if (actionTicks % 5 == 0) {
            const float a = 30.0f - RandomFloat(60);
            const float speed = 2.0f + 0.1f * RandomFloat(40);
            Emit(851, x, y, {a, speed, 1.0f});
        }
    }
    if (w <= 1 && storm && actionTicks >= 20 && actionTicks % 4 == 0) {
        const float bx = x + 100.0f - RandomFloat(200);
        const float a = -60.0f - RandomFloat(60);
        const float speed = 10.0f + 0.1f * RandomFloat(120);
        Emit(854, bx, y, {a, speed, 1.0f});
        const float swirl = 5.0f * actionTicks + RandomFloat(6);
        Emit(854, x, y, {swirl, 25.0f, 3.0f}, swirl >= 0.0f && swirl <= 180.0f ? 1 : -1);
    }
    if (storm && target) {
        const float ahead = (target->x - x) * facing;
        speedX = std::clamp(speedX + (ahead > 0.0f ? 0.1f : -0.1f), -2.0f, 2.0f);
    }
    if (w == 2) SetScale(scaleX * 0.8f);
    StepAndAdvance();
    // Shrinking, it ends with its sequence: the sequence loops while the
    // aura or storm acts, so its end is its return to frame 0.
    if (alive && w == 2 && EnteredFrame(0)) End();
}

// The charge glow of the beam cards (857): on the boss while it charges,
// it opens in y (W0 0), then in x as F0 dies away (W0 1), and once the boss
// leaves the card it narrows and fades (W0 2).
void GrobbObject::UpdateChargeGlow() {
    Grobb* g = fighter;
    int16_t& w = workCounters[0];
    if (g && (g->actionId == 607 || g->actionId == 657) && g->sequenceIndex <= 1)
        FollowOwner(-20, 0);
    else
        w = 2;
    if (w == 0) {
        scaleY = std::min(scaleY + 0.1f, 1.0f);
        if (actionTicks >= 20 && scaleY >= 1.0f) w = 1;
    }
    if (w == 1) {
        scaleX = 0.1f + 0.9f * (1.0f - workValues[0]);
        workValues[0] *= 0.9f;
    }
    if (w == 2) {
        scaleX *= 0.9f;
        FadeOut(10);
    }
}

// The spell-card objects: their shots fly, hit and end on contact, at a
// lifetime or with the boss's knock-out; their auras, drains and spirals
// end when the boss leaves the card or is hit.
void GrobbObject::UpdateSpellCardObject() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    Grobb* g = fighter;
    const bool bossDown = !g || g->health <= 0;
    if (id == 856) {
        Update810(false);
        if (alive) Tail();
        return;
    }
    if (id == 850 || id == 853) {
        // 850 curves for its 90 ticks; 853 curves as long and then speeds up
        // along the angle it had.
        if (s <= 3 && (id == 850 || actionTicks < 90)) {
            SetP(0, P(0) + workValues[0]);
            workValues[0] *= 0.99f;
            SetP(1, P(1) * 0.99f);
            VelocityFromParameters();
            rotationZ = P(0);
            if (id == 850 && actionTicks >= 90) {
                SparkBurst(3, s + 4.0f);
                End();
            }
        } else if (s <= 3) {
            if (remainingHits <= 0) {
                SparkBurst(3, s + 4.0f);
                End();
            } else {
                ShotStep(0.3f, 1.0f);
            }
        } else {
            UpdateShotFamily(-1, 180, 3);
        }
        if (alive) (id == 850 || (id == 853 && actionTicks < 90) ? StepAndAdvance() : Tail());
        return;
    }
    switch (id) {
        case 851:
        case 854:
            if (s == 4) {
                UpdateAuraOrStorm(id == 854);
                return;
            }
            if (s == 1) {
                if (id == 851 ? x < -200.0f || x > 1480.0f : y > 1000.0f) {
                    End();
                    return;
                }
                if (remainingHits > 0) {
                    const float wave = workValues[1] * SinDeg(3.0f * actionTicks);
                    if (id == 851) {
                        speedX += 0.05f;
                        speedY = wave + 5.0f * SinDeg(-P(0));
                    } else {
                        speedY += 0.05f;
                        speedX = facing * (5.0f * CosDeg(-P(0)) + wave);
                    }
                }
                if (CountHitAndRearm(10) || remainingHits <= 0) {
                    Emit(id, x, y, {360.0f, 7.0f + RandomFloat(7), 2.0f});
                    End();
                    return;
                }
            } else if (s == 2) {
                if (PieceStep()) return;
            } else if (s == 3) {
                SetP(1, std::max(P(1) - 0.5f, 0.5f));
                VelocityFromParameters();
                speedY *= 0.2f;
                rotationZ += workValues[1];
                SetScale(scaleX + 0.02f);
                if (FadeOutThrough(5)) return;
            } else if (FadeOut(13)) {
                return;
            }
            StepAndAdvance();
            return;
        case 852:
        case 855:
            if (s == 0) {
                if (OutOfBox(-200.0f, 1480.0f, -1000.0f, 1000.0f)) {
                    End();
                    return;
                }
                if (actionTicks % 2 == 0) Emit(id, x, y, {RandomFloat(360), RandomFloat(10), 1.0f});
                CountHitAndRearm(0);
                if ((contactState == 1 || contactState == 7) && target) {
                    x = target->x;
                    y = target->y + 100.0f;
                    SetAlpha(0);
                    layer = -1;
                    SelectSequence(4);
                    Sound(53);
                    if (id == 855)
                        for (int32_t i = 0; i < 8; ++i)
                            Satellite(45.0f * i, 40.0f * i + 40.0f, 0.0f);
                    return;
                }
                if (remainingHits <= 0) {
                    Emit(id, x, y, {360.0f, 7.0f + RandomFloat(7), 2.0f});
                    End();
                    return;
                }
                VelocityFromParameters();
                StepAndAdvance();
                return;
            }
            if (s == 4) {
                UpdateLatch();
                return;
            }
            if (s == 3) {
                UpdateSatellite();
                return;
            }
            if (id == 855 && s >= 5) {
                UpdateLatchPiece();
                return;
            }
            if (s == 2 ? PieceStep() : FadeOut(13)) return;
            if (s == 1) VelocityFromParameters();
            StepAndAdvance();
            return;
        case 857:
            if (EndOutside(-600.0f, 1880.0f, -100.0f, 1060.0f)) return;
            if (s <= 3) {
                if (bossDown) {
                    End();
                    return;
                }
                if (contactState != 0 || actionTicks >= 180) {
                    SparkBurst(3, s + 4.0f);
                    End();
                    return;
                }
                SetP(1, std::max(P(1) - 0.02f, 2.0f));
                VelocityFromParameters();
            } else if (s == 12) {
                if (workCounters[0] == 0) {
                    SetScale(std::min(scaleX + 0.5f, 10.0f));
                    CountHitAndRearm(0);
                    CountGuardAndRearm(3);
                    SetBeamHitRect();
                    if (bossDown) {
                        remainingHits = 0;
                        workCounters[0] = 1;
                    }
                } else if (ThinningBeamStep()) {
                    return;
                }
            } else if (s == 14) {
                UpdateChargeGlow();
                if (!alive) return;
            } else if (s == 13) {
                if (ShrinkingSparkStep()) return;
            } else if (s == 15) {
                if (WideningRingStep()) return;
            } else if (FadeOut(10)) {
                return;
            }
            StepAndAdvance();
            return;
        case 858:
            if (s == 1) {
                ++workCounters[4];
                SetP(1, P(1) - 2.0f);
                const float a = P(0) + 6.0f * workCounters[4];
                x = workValues[0] + facing * P(1) * CosDeg(a);
                y = workValues[1] + P(1) * SinDeg(a);
                if (workCounters[0] == 0) {
                    const int32_t al = Alpha() + 5;
                    SetAlpha(static_cast<uint8_t>(std::min(al, 255)));
                    if (al >= 255) {
                        remainingHits = 1;
                        workCounters[0] = 1;
                    }
                } else {
                    CountHitAndRearm(0);
                    if (actionTicks % 3 == 0) {
                        const float dx = RandomFloat(50);
                        const float dy = RandomFloat(50);
                        SpawnWith(858, x - 25.0f + dx, y - 25.0f + dy, facing, -1,
                                  {0.0f, 0.0f, 3.0f}, 4);
                    }
                    if (contactState != 0 && ++workCounters[1] >= 10) {
                        contactState = 0;
                        ++remainingHits;
                        workCounters[1] = 0;
                    }
                }
                if (P(1) <= 100.0f || bossDown || (target && target->health <= 0)) {
                    remainingHits = 0;
                    SelectSequence(2);
                }
                AdvanceFrame();
                return;
            }
            if (s == 3) speedY += 0.1f;
            SetScale(scaleX * 0.94f);
            if (FadeOut(13)) return;
            StepAndAdvance();
            return;
        default: StepAndAdvance(); return;
    }
}

// The drain (852) and the latch (855) on the opponent.
void GrobbObject::UpdateLatch() {
    Grobb* g = fighter;
    if (target) {
        x = target->x;
        y = target->y + 100.0f;
    }
    scaleX = 1.0f + 0.25f * SinDeg(6.0f * actionTicks);
    scaleY = 1.0f + 0.25f * SinDeg(6.0f * actionTicks + 45.0f);
    int16_t& w = workCounters[0];
    if (w == 0) {
        const int32_t a = Alpha() + 20;
        SetAlpha(static_cast<uint8_t>(std::min(a, 255)));
        if (!target || target->health <= 0 || OwnerHit()) w = 1;
        if (actionId == 852 && target && w == 0) {
            if (target->health >= 7)
                target->health = static_cast<int16_t>(target->health - 6);
            else if (target->health >= 1)
                target->health = 1;
            const bool spell = g && g->actionId >= 600 && g->actionId <= 689 &&
                               g->sequenceIndex == 0 && g->frameIndex == 0;
            if (target->health <= 1 || actionTicks >= 300 || spell) w = 1;
            if (w == 0 && actionTicks % 15 == 0) {
                const float radius = 100.0f + RandomFloat(175);
                const float height = 50.0f + RandomFloat(150);
                Satellite(radius, height, 1.0f);
            }
        }
        if (actionId == 855 && actionTicks >= 360) {
            Sound(54);
            Emit(855, x, y, {0.0f, 0.0f, 7.0f});
            Emit(855, x, y, {0.0f, 0.0f, 8.0f});
            for (int32_t i = 0; i < 16; ++i)
                Emit(855, x, y, {RandomFloat(360), 7.0f + RandomFloat(25), 9.0f});
            End();
            return;
        }
    } else {
        scaleX = scaleY;
        if (FadeOut(5)) return;
    }
    AdvanceFrame();
}

// A satellite (sequence 3) of the drain 852 or the latch 855, a child of it:
// the drain's with a radius and a height, the latch's with an angle and a
// lifetime.
void GrobbObject::Satellite(float a, float b, float drain) {
    const FloatParameters p({a, b, 3.0f, drain}, 4);
    SpawnChildObject(actionId, x, y, facing, 1, p.raw, p.count);
}

void GrobbObject::StartSatellite() {
    SetAlpha(0);
    if (actionId == 852) {
        SetScale(1.0f + 0.01f * RandomFloat(100));
        workCounters[1] = static_cast<int16_t>(60 + RandomInt(180));
        workValues[0] = RandomFloat(360);
        workValues[1] = 1.0f + 0.1f * RandomFloat(20);
        if (RandomInt(100) < 50) workValues[1] = -workValues[1];
    } else {
        workValues[2] = 200.0f;
        workCounters[1] = static_cast<int16_t>(P(1));
    }
}

// Round the opponent on a flat ring, in front of it on the near half.
void GrobbObject::UpdateSatellite() {
    GrobbObject* parent = parentObject;
    if (!parent || !target) {
        if (!FadeOut(5)) AdvanceFrame();
        return;
    }
    float angle, radius, height;
    if (actionId == 852) {
        workValues[0] += workValues[1];
        angle = workValues[0];
        radius = P(0);
        height = P(1);
    } else {
        SetP(0, P(0) + 2.0f);
        workValues[2] *= 0.95f;
        angle = P(0);
        radius = 200.0f - workValues[2];
        height = 100.0f;
    }
    x = target->x + facing * CosDeg(-angle) * radius;
    y = target->y + 0.2f * SinDeg(-angle) * radius + height;
    const int32_t turn = TruncToInt32(angle) % 360;
    layer = (turn >= 0 && turn <= 179) || (turn >= -359 && turn <= -181) ? 1 : -1;
    const bool lasting = static_cast<int32_t>(actionTicks) < workCounters[1];
    if (lasting && parent->workCounters[0] == 0) {
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
    } else if (actionId == 855) {
        for (int32_t i = 0; i < 6; ++i)
            Emit(855, x, y, {RandomFloat(360), 5.0f + 0.1f * RandomFloat(50), 5.0f});
        for (int32_t i = 0; i < 8; ++i)
            Emit(855, x, y, {RandomFloat(360), 5.0f + 0.1f * RandomFloat(125), 6.0f});
        End();
        return;
    } else if (FadeOut(5)) {
        return;
    }
    AdvanceFrame();
}

void GrobbObject::StartLatchPiece() {
    const int16_t s = sequenceIndex;
    if (s == 7) remainingHits = 1;
    if (s == 9) SetScale(1.0f + 0.1f * RandomFloat(15));
    if (s == 5 || s == 6 || s == 9) VelocityFromParameters();
    if (s == 5 || s == 9) workValues[0] = 0.1f * RandomFloat(100) - 5.0f;
}

// The latch's sparks (5, 6), explosion (7), flash (8) and falling sparks (9).
void GrobbObject::UpdateLatchPiece() {
    const int16_t s = sequenceIndex;
    const int32_t t = static_cast<int32_t>(actionTicks);
    if (s == 5 || s == 9) {
        workValues[0] *= 0.95f;
        rotationZ += workValues[0];
    }
    if (BurstPieceStep()) return;
    if (s == 9) {
        if (t >= 60) workValues[1] -= 0.01f;
        speedY += workValues[1];
        if (t >= 60 && FadeOut(2)) return;
    }
    StepAndAdvance();
}
