// Feldra's objects of the first version of each skill: the seekers and their
// shots (810), the hand glow and sweeping beams (815), the wisp ring (820)
// and the petals of the rush (825); and the bombs of skill 0's third version
// (812).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {}  // namespace

// A point near the object, RandomFloat(2r) - r on each axis, x drawn first.
void FeldraObject::SpawnNear(int16_t id, float r, int8_t l, float sequence) {
    const float ox = RandomFloat(static_cast<uint32_t>(2.0f * r)) - r;
    const float oy = RandomFloat(static_cast<uint32_t>(2.0f * r)) - r;
    Spawn(id, x + ox, y + oy, l, 0.0f, 0.0f, sequence);
}

// ---- 810 and 856: skill 0's and spell card 206's seekers and their shots ----------

void FeldraObject::StartSeeker() {
    remainingHits = 1;
    rotationZ = P(0);
    if (actionId == 810) bonusIndex = 0;
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3)
        Spawn(actionId, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
    else if (s <= 7)
        StartFragment();
    else if (s == 13)
        speedY = 5.0f;
}

// The skill's pieces break when Feldra is hit, the spell card's when she is
// defeated.
void FeldraObject::UpdateSeeker() {
    const bool spell = actionId == 856;
    const bool defeated = fighter && fighter->health < 1;
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    if (s <= 3) {
        if (!spell && BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if ((spell && defeated) || contactState != 0 || actionTicks >= 180) {
            Burst(3);
            return;
        }
        SetP(1, P(1) + 0.2f);
        VelocityFromParameters();
        rotationZ = P(0);
    } else if (s <= 7) {
        UpdateFragment();
    } else if (s <= 11) {
        UpdateGlow();
    } else if (s == 12) {
        if (spell ? defeated : BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (actionTicks % 3 == 0) SpawnNear(actionId, 25.0f, -1, 13.0f);
        const BattleCamera& cam = g_battleCamera;
        if (x >= cam.visibleRight || x <= cam.visibleLeft || y >= cam.visibleTop) {
            End();
            if (fighter) fighter->PlayCharacterSe(11);
            float a = 0.0f;
            if (target)
                a = -Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
            const float n = RandomFloat(4);
            for (int i = 0; i < 3; ++i)
                Spawn(actionId, x, y, 1, a - 15.0f + 15.0f * static_cast<float>(i), 0.0f, n);
            return;
        }
        VelocityFromParameters();
    } else if (s == 13) {
        if (FadeOut(13)) return;
        SetScale(scaleX * 0.94f);
        speedY -= 0.1f;
    }
    if (alive <= 0 || OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 812: skill 0's third version, the bombs and their blasts ----------------------

void FeldraObject::StartBomb812() {
    rotationZ = P(0);
    bonusIndex = 8;
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s == 1 || s == 4 || s == 5)
        remainingHits = 1;
    else if (s == 2)
        StartFragment();
    else if (s == 3)
        SetScale(RandomFloat(10) * 0.1f + 0.5f);
}

// A bomb drifts and slows for 90 frames, then bursts: the blast grows with
// the card's level (small, medium, large) and throws two fragments and two
// sparks.
void FeldraObject::UpdateBomb812() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 1, 0)) {
            End();
            return;
        }
        SetP(1, P(1) * 0.97f);
        VelocityFromParameters();
        speedY *= 0.25f;
        if (t == 90) {
            End();
            const int32_t level = fighter ? fighter->bonusTable[8] : 0;
            const float blast = level <= 1 ? 1.0f : level == 2 ? 4.0f : 5.0f;
            Spawn(812, x, y, 1, 0.0f, 0.0f, blast);
            for (int i = 0; i < 2; ++i) SpawnFragment(812, 2);
            for (int i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(150) * 0.1f + 5.0f;
                Spawn(812, x, y, 1, a, v, 3.0f);
            }
            return;
        }
    } else if (s == 1 || s == 4 || s == 5) {
        CountHitAndRearm(0);
        const int32_t spent = s == 1 ? 2 : s == 4 ? 4 : 10;
        if (t >= spent) remainingHits = 0;
        if (s == 1 || t >= spent) SetScale(scaleX * 0.8f);
        if (t >= (s == 1 ? 10 : 30) && FadeOut(6)) return;
    } else if (s == 2) {
        UpdateFragment();
        if (alive <= 0) return;
    } else if (s == 3) {
        SetP(1, P(1) * 0.9f);
        VelocityFromParameters();
        SetScale(scaleX - 0.01f);
        if (t >= 15 && FadeOut(10)) return;
    }
    if (OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 815: skill 1, the hand glow and the sweeping beams ---------------------------

void FeldraObject::StartSkill815() {
    remainingHits = 5;
    bonusIndex = 1;
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() >= 1 && Sequence() <= 3) {
        scaleX = 10.0f;
        scaleY = 0.1f;
    }
}

void FeldraObject::UpdateSkill815() {
    bonusIndex = 1;
    Feldra* f = fighter;
    if (!f) {
        End();
        return;
    }
    const bool sweeping = f->actionId >= 520 && f->actionId <= 523;
    const float fx = static_cast<float>(f->facing);
    if (Sequence() == 0) {
        if (OwnerInHitReaction()) {
            End();
            return;
        }
        int16_t& state = workCounters[0];
        int16_t& shrunk = workCounters[1];
        if (state == 0 && sweeping && f->frameIndex >= 1 && f->frameIndex <= 16) {
            x = f->x + 95.0f * fx;
            y = f->y + 145.0f;
        } else {
            state = 1;
            if (shrunk < 10) {
                ++shrunk;
                SetScale(scaleX * 0.9f);
            } else {
                SetScale(scaleX + 0.01f);
                const uint8_t a = Alpha();
                if (a <= 15) {
                    End();
                    return;
                }
                const uint32_t blue = std::max<int32_t>((color & 0xFF) - 15, 0);
                const uint32_t green = std::max<int32_t>(((color >> 8) & 0xFF) - 15, 0);
                color = (color & 0xFFFF0000u) | green << 8 | blue;
                SetAlpha(static_cast<uint8_t>(a - 15));
            }
        }
        AdvanceOrEnd();
        return;
    }
    if (frameIndex < 2) {
        if (OwnerInHitReaction()) {
            for (int i = 0; i < 12; ++i) {
                const float d = 130.0f * static_cast<float>(i);
                SpawnEffect(201, x + static_cast<float>(facing) * d * CosDeg(rotationZ),
                            y + d * SinDeg(rotationZ), facing, 1);
            }
            End();
            return;
        }
        if (sweeping) {
            x = f->x + 95.0f * fx;
            y = f->y + 145.0f;
            if (f->frameIndex >= 1 && f->frameIndex <= 14) {
                workValues[0] = std::min(workValues[0] + 3.0f, 90.0f);
                rotationZ = SinDeg(workValues[0]) * P(0);
            }
        }
        if (frameIndex >= 1) {
            workValues[1] = std::min(workValues[1] + 9.0f, 90.0f);
            scaleY = 2.0f * SinDeg(workValues[1]);
        }
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[0] >= 10) {
            workCounters[0] = 0;
            contactState = 0;
        }
        if (!sweeping || f->frameIndex == 0 || f->frameIndex >= 15) {
            actionTicks = 0;
            SetFrame(2);
        }
    } else {
        scaleY *= 0.85f;
        if (actionTicks >= 20) {
            End();
            return;
        }
    }
    AdvanceOrEnd();
}

// ---- 820: skill 2, the wisp ring ------------------------------------------------------

void FeldraObject::StartSkill820() {
    bonusIndex = 2;
    remainingHits = 3;
    if (fighter) {
        workValues[0] = fighter->x + 50.0f * static_cast<float>(fighter->facing);
        workValues[1] = fighter->y + 170.0f;
    }
    workValues[2] = 1.0f;
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 3) speedY = 5.0f;
}

void FeldraObject::Orbit820() {
    ++workCounters[4];
    const float a = P(0) + 4.0f * static_cast<float>(workCounters[4]);
    x = workValues[0] + static_cast<float>(facing) * CosDeg(a) * P(1);
    y = workValues[1] + SinDeg(a) * P(1);
}

void FeldraObject::UpdateSkill820() {
    bonusIndex = 2;
    Feldra* f = fighter;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s == 0 || s == 4) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        SetP(1, 150.0f + 150.0f * CosDegInt(9 * t));
        Orbit820();
        if (t > 9) {
            NextSequence();
            return;
        }
    } else if (s == 1 || s == 5) {
        if (OwnerInHitReaction()) {
            for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
            End();
            return;
        }
        const int32_t limit = f && f->bonusTable[2] >= 4 ? 90 : 60;
        if (s == 1) {
            workValues[2] *= 0.94f;
            workValues[0] += static_cast<float>(facing) * workValues[2] * 7.5f;
            workValues[1] += workValues[2] * 15.0f;
        } else {
            const bool held = f && (f->actionId == 540 || f->actionId == 542) &&
                              f->sequenceIndex != 0 && f->sequenceIndex != 3;
            if (!held || t >= limit) {
                SelectSequence(2);
                return;
            }
        }
        Orbit820();
        if (t % 3 == 0) SpawnNear(820, 25.0f, -1, 3.0f);
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[0] > 19) {
            workCounters[0] = 0;
            contactState = 0;
        }
        if (s == 1 && t >= limit) {
            NextSequence();
            return;
        }
    } else if (s == 2) {
        if (FadeOut(13)) return;
        SetScale(scaleX * 0.94f);
    } else if (s == 3) {
        if (FadeOut(13)) return;
        SetScale(scaleX * 0.94f);
        speedY += 0.1f;
    }
    StepAndAdvance();
}

// ---- 825: skill 3, the flash at the hand and the petals ---------------------------------

void FeldraObject::StartSkill825() {
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 0) {
        rotationX = 40.0f;
        rotationY = -40.0f * static_cast<float>(facing);
        rotationZ = RandomFloat(360);
    } else {
        StartFragment();
    }
}

void FeldraObject::UpdateSkill825() {
    bonusIndex = 3;
    if (Sequence() == 1) UpdateFragment();
    if (alive <= 0) return;
    Move();
    const int32_t before = Sequence();
    AdvanceOrEnd();
    if (before == 0 && Sequence() == 1 && frameIndex == 0 && frameTimer == 0) End();
}
