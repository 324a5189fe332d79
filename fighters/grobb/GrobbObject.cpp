// Grobb's objects: the common start and tail every own object shares, the
// dispatch, and the objects of the normal attacks and skills (800..848); the
// framework's object ids go to the shared code.
#include <algorithm>
#include <cmath>

#include "battle/CharacterObject.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

// ---- Shared steps -------------------------------------------------------------------

bool GrobbObject::InBounds() { return !EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }

void GrobbObject::Tail() {
    if (!InBounds()) return;
    StepAndAdvance();
}

bool GrobbObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

bool GrobbObject::OwnerIn(int16_t first, int16_t last) const {
    return fighter && fighter->actionId >= first && fighter->actionId <= last;
}

int32_t GrobbObject::OwnerLevel(int32_t card) const {
    return fighter ? fighter->SkillLevel(card) : 0;
}

void GrobbObject::ShotStep(float add, float factor) {
    SetP(1, P(1) * factor + add);
    VelocityFromParameters();
    rotationZ = P(0);
}

void GrobbObject::SparkBurst(int32_t n, float sequence) {
    for (int32_t i = 0; i < n; ++i) {
        const float a = RandomFloat(360);
        const float speed = 5.0f + 0.1f * RandomFloat(50);
        Emit(actionId, x, y, {a, speed, sequence});
    }
}

bool GrobbObject::PieceStep() {
    if (FadeOut(13)) return true;
    VelocityFromParameters();
    speedY += workValues[0];
    workValues[0] += 0.2f;
    return false;
}

void GrobbObject::StartSpark() {
    workValues[0] = 0.1f * RandomFloat(100) - 5.0f;
    VelocityFromParameters();
    SetScale(0.5f + 0.1f * RandomFloat(10));
}

void GrobbObject::SparkStep() {
    rotationZ += workValues[0];
    speedX *= 0.97f;
    speedY -= 0.15f;
    SetScale(scaleX - 0.01f);
    if (actionTicks >= 15 && FadeOut(10)) return;
}

void GrobbObject::GlowChild(float sequence, int8_t glowLayer) {
    const FloatParameters p({0.0f, 0.0f, sequence}, 3);
    SpawnChildObject(actionId, x, y, facing, glowLayer, p.raw, p.count);
}

bool GrobbObject::GlowStep() {
    speedX = speedY = 0.0f;
    if (!parentObject) {
        End();
        return true;
    }
    x = parentObject->x + parentObject->facing * parentObject->speedX;
    y = parentObject->y + parentObject->speedY;
    SetScale(1.0f + 0.5f * SinDeg(6.0f * actionTicks));
    return false;
}

// ---- Starts ---------------------------------------------------------------------------

void GrobbObject::StartAction() {
    if (StartSparkTrail()) return;
    if (actionId < 800 || actionId > 998) {
        ResetForAction();
        return;
    }
    ClearActionWork(false);
    // A sequence the pattern lacks lands elsewhere in the action's ring; such
    // an object only plays what it landed on, so that no start makes its own
    // kind again and again.
    const float p2 = P(2);
    const int32_t wanted = p2 >= 0.0f && p2 < 256.0f ? static_cast<int32_t>(p2) : 0;
    SelectSequence(wanted);
    if (sequenceIndex != wanted) return;
    if (StartShotObject() || StartSpellObject()) return;
    // An own object without rules of its own flies its angle and speed in the
    // sequence of parameter 2 until the bounds or its animation end it.
    SelectParameterSequence();
    VelocityFromParameters();
}

void GrobbObject::StartShotFamily(int8_t glowLayer) {
    remainingHits = 1;
    rotationZ = P(0);
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        scaleX = scaleY = 0.1f;
        GlowChild(s + 8.0f, glowLayer);
    } else if (s <= 7) {
        StartSpark();
    } else if (s >= 12 && s <= 15) {
        GlowChild(s - 4.0f, glowLayer);
    }
}

bool GrobbObject::StartShotObject() {
    const int16_t id = actionId;
    switch (id) {
        case 800: StartShotFamily(-1); return true;
        case 810:
            bonusIndex = 0;
            StartShotFamily(-1);
            return true;
        case 801:
            SelectParameterSequence();
            if (sequenceIndex == 3) remainingHits = 3;
            if (sequenceIndex == 1 || sequenceIndex == 5) remainingHits = 1;
            VelocityFromParameters();
            return true;
        case 811:
            bonusIndex = 4;
            SelectParameterSequence();
            StartSplitter();
            return true;
        case 812:
            bonusIndex = 8;
            SelectParameterSequence();
            if (sequenceIndex == 1 || sequenceIndex == 4 || sequenceIndex == 5) remainingHits = 1;
            if (sequenceIndex == 2) StartSpark();
            if (sequenceIndex == 0 || sequenceIndex == 3) VelocityFromParameters();
            return true;
        case 815:
            bonusIndex = 1;
            remainingHits = 5;
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                scaleX = 10.0f;
                scaleY = 0.1f;
            }
            return true;
        case 816:
            bonusIndex = 5;
            remainingHits = 1;
            SelectParameterSequence();
            if (sequenceIndex <= 3) GlowChild(sequenceIndex + 8.0f, -1);
            if (sequenceIndex == 12) {
                VelocityFromParameters();
                Emit(816, x, y, {0.0f, 0.0f, 13.0f});
                Emit(816, x, y, {0.0f, 0.5f, 14.0f});
            }
            if (sequenceIndex == 16) remainingHits = 0;
            return true;
        case 820:
            bonusIndex = 2;
            remainingHits = 3;
            SelectParameterSequence();
            if (fighter) {
                workValues[0] = fighter->x + 50.0f * fighter->facing;
                workValues[1] = fighter->y + 170.0f;
            }
            workValues[2] = 1.0f;
            return true;
        case 821:
            bonusIndex = 6;
            SelectParameterSequence();
            VelocityFromParameters();
            if (sequenceIndex == 1) {
                remainingHits = 1;
                workValues[0] = 255.0f;
            }
            return true;
        case 825:
            bonusIndex = 3;
            SelectParameterSequence();
            if (sequenceIndex == 0) rotationZ = RandomFloat(360);
            if (sequenceIndex == 1) StartSpark();
            return true;
        case 826:
            bonusIndex = 7;
            SelectParameterSequence();
            if (sequenceIndex == 0)
                SparkBurst(8, 1.0f + static_cast<float>(RandomInt(4)));
            else
                StartSpark();
            return true;
        // 562's bolts: sequences 0..3 fly their angle and speed; the flash
        // at the hand as the charge starts (sequence 4) is the shot
        // family's spark, which fades out.
        case 808:
            SelectParameterSequence();
            if (sequenceIndex >= 4 && sequenceIndex <= 7)
                StartSpark();
            else
                VelocityFromParameters();
            return true;
        case 848: SelectParameterSequence(); return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------------

void GrobbObject::Update() {
    if (UpdateSparkTrail()) return;
    if (actionId < 800 || actionId > 998) {
        HandleCommonAction();
        return;
    }
    // Cancelled from outside: gone without effects.
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateShotObject() || UpdateSpellObject()) return;
    Tail();
}

bool GrobbObject::UpdateShotObject() {
    switch (actionId) {
        case 800: UpdateShotFamily(4, 120, 4); break;
        case 810: Update810(); break;
        case 801: Update801(); break;
        // These two take their own steps and have no bounds test.
        case 811: Update811(); return true;
        case 812: Update812(); break;
        case 815: Update815(); return true;
        case 816: Update816(); break;
        case 820: Update820(); break;
        case 821: Update821(); return true;
        case 825:
            if (sequenceIndex >= 1) SparkStep();
            if (alive) StepAndAdvance();
            return true;
        case 826:
            // The burst itself shrinks away in 10 ticks, whatever its
            // sequence's length; its sparks fade by the spark step.
            if (sequenceIndex == 0) {
                if (actionTicks >= 10) {
                    End();
                    return true;
                }
                SetScale(scaleX * 0.6f);
            } else {
                SparkStep();
            }
            if (alive) StepAndAdvance();
            return true;
        case 808:
            if (sequenceIndex >= 4 && sequenceIndex <= 7) SparkStep();
            break;
        case 848: Update848(); return true;
        default: return false;
    }
    if (alive) Tail();
    return true;
}

// The shot family: flying shots (0..3), sparks (4..7), glow children
// (8..11), slow shots (12..15) and after-images (16..19). `breakCount`
// effects 201 when the owner is hit; flying shots burst into `burst` sparks
// on contact or at `life` ticks.
void GrobbObject::UpdateShotFamily(int32_t breakCount, int32_t life, int32_t burst) {
    const int16_t s = sequenceIndex;
    if (s <= 3 || (s >= 12 && s <= 15)) {
        const bool slow = s >= 12;
        if (breakCount >= 0 && BreakOnOwnerHit(0, 0, breakCount)) {
            End();
            return;
        }
        if (contactState != 0 || static_cast<int32_t>(actionTicks) >= (slow ? 60 : life)) {
            SparkBurst(slow ? 3 : burst, slow ? s - 8.0f : s + 4.0f);
            End();
            return;
        }
        SetScale(scaleX < 1.0f ? std::min(scaleX + 0.02f, 1.0f) : scaleX + 0.01f);
        if (slow)
            ShotStep(0.0f, 0.92f);
        else
            ShotStep(0.2f, 1.0f);
        return;
    }
    if (s <= 7) {
        SparkStep();
        return;
    }
    if (s <= 11) {
        GlowStep();
        return;
    }
    if (s >= 16 && s <= 19) {
        SetScale(scaleX * 0.98f);
        if (actionTicks >= 15) FadeOut(10);
    }
}

bool GrobbObject::CarrierLeavesView(int32_t sound, bool breaks) {
    if (breaks && BreakOnOwnerHit(0, 0, 4)) {
        End();
        return false;
    }
    if (actionTicks % 3 == 0) {
        const float dx = RandomFloat(50);
        const float dy = RandomFloat(50);
        Emit(actionId, x - 25.0f + dx, y - 25.0f + dy, {0.0f, 0.0f, 13.0f});
    }
    const BattleCamera& c = g_battleCamera;
    if (x <= c.visibleRight && x >= c.visibleLeft && y <= c.visibleTop) return false;
    End();
    Sound(sound);
    return true;
}

void GrobbObject::Update810(bool breaks) {
    const int16_t s = sequenceIndex;
    // Without the break (856) the boss's knock-out ends the splitting shot
    // quietly and bursts the shots.
    const bool bossDown = !breaks && (!fighter || fighter->health <= 0);
    if (s == 12) {
        if (bossDown) {
            End();
            return;
        }
        if (CarrierLeavesView(11, breaks)) {
            const float aim =
                target ? -Atan2Deg(target->y + 100.0f - y, facing * (target->x - x)) : 0.0f;
            for (float d : {-15.0f, 0.0f, 15.0f})
                Emit(actionId, x, y, {aim + d, 0.0f, static_cast<float>(RandomInt(4))});
            return;
        }
        if (alive) VelocityFromParameters();
        return;
    }
    if (s == 13) {
        SetScale(scaleX * 0.94f);
        speedY -= 0.1f;
        FadeOut(13);
        return;
    }
    if (bossDown && s <= 3) {
        SparkBurst(3, s + 4.0f);
        End();
        return;
    }
    UpdateShotFamily(breaks ? 3 : -1, 180, 3);
}

void GrobbObject::Update801() {
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX - 0.03f);
            FadeOut(15);
            return;
        case 1:
        case 5: {
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (actionTicks == 0) CreateTrailFromFrame(990, 0, 20.0f, 10, 1, 0);
            SetScale(0.8f + 0.1f * SinDeg(6.0f * actionTicks));
            speedX += 0.3f;
            if (sequenceIndex == 5) {
                speedX *= 0.98f;
                speedY += workValues[0];
                workValues[0] += 0.1f;
            }
            if (target) {
                const float want = target->y + 100.0f;
                speedY += want > y ? 0.3f : -0.3f;
                speedY = std::clamp(speedY, -8.0f, 8.0f);
            }
            if (CountHitAndRearm(5) || contactState != 0) End();
            return;
        }
        case 2: PieceStep(); return;
        case 3: UpdateOrb801(); return;
        case 4:
            SetScale(scaleX * 0.97f);
            speedY += 0.5f;
            FadeOut(10);
            return;
        default: return;
    }
}

void GrobbObject::UpdateOrb801() {
    int16_t& phase = workCounters[0];
    if (BreakOnOwnerHit(0, 3, 5)) {
        End();
        return;
    }
    const bool restart = fighter && (fighter->actionId == 411 || fighter->actionId == 415) &&
                         fighter->EnteredFrame(0, 0) && fighter->actionTicks == 0;
    if (phase < 2 && (remainingHits <= 0 || actionTicks >= 150 || restart)) phase = 2;
    if (phase == 2) {
        remainingHits = 0;
        speedX = speedY = 0.0f;
        SetScale(scaleX * 0.9f);
        FadeOut(15);
        return;
    }
    if (phase == 0) {
        SetP(1, std::max(P(1) - 0.5f, 0.0f));
        if (P(1) <= 0.0f) phase = 1;
    } else {
        HomeOnOpponent(0.0f, 10.0f, 100.0f);
        SetP(1, std::min(P(1) + 0.05f, 3.0f));
    }
    VelocityFromParameters();
    SetScale(0.9f + 0.1f * SinDeg(10.0f * actionTicks));
    CountHitAndRearm(0);
    if (contactState != 0 && remainingHits > 0 && ++workCounters[1] >= 4) {
        contactState = 0;
        workCounters[1] = 0;
    }
    if (actionTicks % 5 == 0) {
        const float dx = RandomFloat(70);
        const float dy = RandomFloat(70);
        Emit(801, x - 35.0f + dx, y - 35.0f + dy, {0.0f, 0.0f, 4.0f});
    }
}

void GrobbObject::StartSplitter() {
    const int16_t s = sequenceIndex;
    if (s == 14) {
        const int32_t level = OwnerLevel(104);
        const int32_t bombs = level >= 4 ? 5 : level >= 2 ? 4 : 3;
        for (int32_t i = 0; i < bombs; ++i) {
            const FloatParameters p({15.0f * i - P(0), 20.0f, static_cast<float>(i % 4)}, 3);
            SpawnChildObject(811, x, y, facing, 1, p.raw, p.count);
        }
        workCounters[4] = static_cast<int16_t>(bombs);
        return;
    }
    if (s <= 3) {
        VelocityFromParameters();
        const FloatParameters p({0.0f, 0.0f, s + 8.0f}, 3);
        SpawnChildObject(811, x, y, facing, 1, p.raw, p.count);
        return;
    }
    if (s >= 8 && s <= 11) {
        remainingHits = 1;
        scaleX = 0.0f;
        scaleY = 2.0f;
        workValues[0] = x;
        workValues[1] = y;
    }
}

void GrobbObject::Update811() {
    const int16_t s = sequenceIndex;
    if (s == 12) {
        if (CarrierLeavesView(15)) {
            Emit(811, x, y, {P(0), 0.0f, 14.0f});
            return;
        }
        if (!alive) return;
        VelocityFromParameters();
        StepAndAdvance();
        return;
    }
    if (s == 13) {
        SetScale(scaleX * 0.94f);
        speedY -= 0.1f;
        if (!FadeOut(13)) StepAndAdvance();
        return;
    }
    if (s == 14) {
        if (OwnerHit() || workCounters[1] >= workCounters[4]) {
            SetScale(scaleX * 0.98f);
            if (++workCounters[2] >= 15 && FadeOut(10)) return;
        }
        StepAndAdvance();
        return;
    }
    if (s <= 3) {
        if (BreakOnOwnerHit(1, 0, 4)) {
            End();
            return;
        }
        if (workCounters[0] == 0) {
            if (y <= GetGroundHeight() || OutOfBox(-100.0f, 1380.0f, -100.0f, 1060.0f)) {
                workCounters[0] = 1;
            } else {
                VelocityFromParameters();
                if (actionTicks % 5 == 0) Emit(811, x, y, {RandomFloat(360), 2.0f, 13.0f});
            }
        }
        if (workCounters[0] != 0) {
            SetP(1, 0.0f);
            speedX = speedY = 0.0f;
            if (workCounters[1] == 0) {
                workCounters[1] = 1;
                if (auto* splitter = parentObject) ++splitter->workCounters[1];
                SparkBurst(8, 13.0f);
            }
            SetScale(scaleX * 0.95f);
            if (scaleX < 0.3f && FadeOut(12)) return;
        }
        StepAndAdvance();
        return;
    }
    if (s >= 8 && s <= 11) {
        GrobbObject* bomb = parentObject;
        if (!bomb) {
            End();
            return;
        }
        const float dx = bomb->x - workValues[0];
        const float dy = bomb->y - workValues[1];
        x = workValues[0];
        y = workValues[1];
        scaleX = std::sqrt(dx * dx + dy * dy) / 32.0f;
        scaleY = 1.0f;
        rotationZ = -Atan2Deg(dy, facing * dx);
        SetHitRect(static_cast<int32_t>(-32.0f * scaleX), -10, 0, 10,
                   static_cast<int16_t>(rotationZ), 0, 0);
        if (CountHitAndRearm(20)) bomb->workCounters[0] = 1;
        if (bomb->workCounters[0] != 0) {
            remainingHits = 0;
            if (FadeOut(10)) return;
        }
        AdvanceOrEnd();
    }
}

void GrobbObject::Update812() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(1, 0, 0)) {
            End();
            return;
        }
        SetP(1, P(1) * 0.97f);
        VelocityFromParameters();
        speedY *= 0.25f;
        if (actionTicks >= 90) {
            const int32_t level = OwnerLevel(108);
            const float blast = level >= 4 ? 5.0f : level == 3 ? 4.0f : 1.0f;
            Emit(812, x, y, {0.0f, 0.0f, blast});
            SparkBurst(2, 2.0f);
            for (int32_t i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                Emit(812, x, y, {a, 5.0f + 0.1f * RandomFloat(150), 3.0f});
            }
            End();
        }
        return;
    }
    if (s == 1 || s == 4 || s == 5) {
        CountHitAndRearm(0);
        if (s == 1) {
            SetScale(scaleX * 0.8f);
            if (actionTicks > 1) remainingHits = 0;
            if (actionTicks >= 10) FadeOut(6);
            return;
        }
        if (static_cast<int32_t>(actionTicks) >= (s == 4 ? 4 : 10)) {
            remainingHits = 0;
            SetScale(scaleX * 0.8f);
        }
        if (actionTicks >= 30) FadeOut(6);
        return;
    }
    if (s == 2) {
        SparkStep();
        return;
    }
    if (s == 3) {
        SetP(1, P(1) * 0.9f);
        VelocityFromParameters();
        SetScale(scaleX - 0.01f);
        if (actionTicks >= 15) FadeOut(10);
    }
}

void GrobbObject::Update815() {
    bonusIndex = 1;
    Grobb* g = fighter;
    const bool waving = g && g->actionId >= 520 && g->actionId <= 523;
    if (sequenceIndex == 0) {
        if (OwnerHit()) {
            End();
            return;
        }
        if (workCounters[0] == 0 && waving && g->frameIndex >= 1 && g->frameIndex <= 16) {
            x = g->x + 95.0f * g->facing;
            y = g->y + 145.0f;
        } else {
            workCounters[0] = 1;
            if (workCounters[1] < 10) {
                ++workCounters[1];
                SetScale(scaleX * 0.9f);
            } else {
                SetScale(scaleX + 0.01f);
                if (FadeChannels(15, kFadeRed | kFadeGreen, false)) return;
            }
        }
        AdvanceOrEnd();
        return;
    }
    if (frameIndex <= 1) {
        if (OwnerHit()) {
            for (int32_t i = 0; i < 12; ++i)
                SpawnEffect(201, x + facing * CosDeg(rotationZ) * 130.0f * i,
                            y + SinDeg(rotationZ) * 130.0f * i, facing, 1);
            End();
            return;
        }
        if (!waving || g->frameIndex == 0 || g->frameIndex >= 15) {
            actionTicks = 0;
            SetFrame(2);
        } else {
            x = g->x + 95.0f * g->facing;
            y = g->y + 145.0f;
            workValues[0] = std::min(workValues[0] + 3.0f, 90.0f);
            rotationZ = SinDeg(workValues[0]) * P(0);
            if (frameIndex >= 1) {
                workValues[1] = std::min(workValues[1] + 9.0f, 90.0f);
                scaleY = 2.0f * SinDeg(workValues[1]);
            }
            if (contactState == 6) {
                ++remainingHits;
                contactState = 0;
            } else if (contactState != 0 && ++workCounters[0] >= 10) {
                contactState = 0;
                workCounters[0] = 0;
            }
        }
    }
    if (frameIndex >= 2) {
        scaleY *= 0.85f;
        if (actionTicks >= 20) {
            End();
            return;
        }
    }
    AdvanceOrEnd();
}

void GrobbObject::Update816() {
    const int16_t s = sequenceIndex;
    if (EndOutside(-600.0f, 1880.0f, -100.0f, 1060.0f)) return;
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 0, 2)) {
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
        rotationZ = P(0);
        return;
    }
    if (s >= 8 && s <= 11) {
        if (!GlowStep() && parentObject) SetAlpha(parentObject->Alpha());
        return;
    }
    if (s == 13) {
        SetScale(scaleX * 0.9f);
        if (scaleX < 0.2f) FadeOut(10);
        return;
    }
    if (s == 14) {
        SetScale(scaleX + P(1));
        SetP(1, std::max(P(1) * 0.85f, 0.05f));
        if (actionTicks >= 10) FadeOut(10);
        return;
    }
    if (s == 15) {
        scaleX += 0.15f;
        scaleY *= 0.9f;
        FadeOut(20);
        return;
    }
    if (s == 16) {
        rotationZ = P(0) + 180.0f;
        int16_t& w = workCounters[0];
        if (w == 0) {
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            const int32_t a = Alpha() + 20;
            SetAlpha(static_cast<uint8_t>(std::min(a, 255)));
            if (a >= 255) {
                remainingHits = 1;
                w = 1;
            }
        } else {
            ++w;
            SetP(1, std::max(P(1) * 0.9f, 1.0f));
            if (remainingHits > 0 && w < 10 && BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (w >= 10) {
                remainingHits = 0;
                if (FadeOut(10)) return;
            }
        }
        VelocityFromParameters();
        return;
    }
    if (s != 12) return;
    if (BreakOnOwnerHit(3, 0, 4)) {
        End();
        return;
    }
    if (workCounters[0] == 0)
        SetScale(scaleX < 6.0f ? std::min(scaleX + 0.25f, 6.0f) : scaleX + 0.02f);
    else
        SetScale(scaleX * 0.92f);
    CountHitAndRearm(0);
    if (workCounters[0] == 0 && CountGuardAndRearm(1)) {
        workCounters[0] = 1;
        remainingHits = 0;
    }
    if (remainingHits <= 0 && workCounters[0] != 0) {
        SetScale(scaleX * 0.95f);
        if (FadeOut(10)) return;
    } else if (actionTicks % 2 == 0) {
        Emit(816, x, y, {0.0f, scaleX, 15.0f});
        const int32_t level = OwnerLevel(105);
        const int32_t every = level <= 2 ? 3 : level == 3 ? 2 : 1;
        const float speed = level <= 2 ? 4.0f : level == 3 ? 7.0f : 10.0f;
        if (actionTicks % every == 0) {
            const float px = x + facing * 100.0f * scaleX;
            for (float phase : {0.0f, 180.0f})
                Emit(816, px, y,
                     {180.0f + 45.0f * SinDeg(27.0f * actionTicks + phase), speed, 16.0f});
        }
    }
    SetBeamHitRect();
}

void GrobbObject::SetBeamHitRect() {
    SetHitRect(0, static_cast<int32_t>(-5.0f * scaleY), static_cast<int32_t>(100.0f * scaleX),
               static_cast<int32_t>(5.0f * scaleY), static_cast<int16_t>(rotationZ), 0, 0);
}

void GrobbObject::Update820() {
    const int16_t s = sequenceIndex;
    if (s == 2 || s == 3) {
        SetScale(scaleX * 0.94f);
        if (s == 3) speedY += 0.1f;
        FadeOut(13);
        return;
    }
    const int32_t level = OwnerLevel(102);
    const int32_t life = level >= 4 ? 90 : 60;
    if (s == 0 || s == 4) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        SetP(1, 150.0f + 150.0f * CosDeg(static_cast<float>(9 * actionTicks)));
        if (actionTicks >= 10) NextSequence();
    } else if (s == 1 || s == 5) {
        if (s == 1) {
            if (OwnerHit()) {
                for (int32_t i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            workValues[2] *= 0.94f;
            workValues[0] += facing * 7.5f * workValues[2];
            workValues[1] += 15.0f * workValues[2];
        }
        if (actionTicks % 3 == 0) {
            const float dx = RandomFloat(50);
            const float dy = RandomFloat(50);
            SpawnWith(820, x - 25.0f + dx, y - 25.0f + dy, facing, -1, {0.0f, 0.0f, 3.0f}, 4);
        }
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[1] >= 20) {
            contactState = 0;
            workCounters[1] = 0;
        }
        const bool let = s == 5 && (!OwnerIn(540, 540) || fighter->sequenceIndex == 0 ||
                                    fighter->sequenceIndex == 3);
        if (let || static_cast<int32_t>(actionTicks) >= life) {
            SelectSequence(2);
            return;
        }
    }
    ++workCounters[4];
    const float a = P(0) + 4.0f * workCounters[4];
    const float r = P(1);
    x = workValues[0] + facing * CosDeg(a) * r;
    y = workValues[1] + SinDeg(a) * r;
}

void GrobbObject::Update821() {
    const int16_t s = sequenceIndex;
    Grobb* g = fighter;
    if (s == 0) {
        const bool steering = g && g->actionId >= 545 && g->actionId <= 548 && g->sequenceIndex < 3;
        if (!steering) workCounters[0] = 1;
        if (workCounters[0] == 0) {
            SetScale(0.8f + 0.2f * SinDeg(3.0f * actionTicks));
            const float wantX = static_cast<float>((g->stickX > 0) - (g->stickX < 0)) * g->facing;
            const float wantY = static_cast<float>((g->stickY < 0) - (g->stickY > 0));
            const auto steer = [](float& v, float want) {
                if (want > 0)
                    v = std::min(v + 0.25f, 10.0f);
                else if (want < 0)
                    v = std::max(v - 0.25f, -10.0f);
                else
                    v = v > 0 ? std::max(v - 0.25f, 0.0f) : std::min(v + 0.25f, 0.0f);
            };
            steer(speedX, wantX);
            steer(speedY, wantY);
            if (actionTicks % 4 == 0) {
                const FloatParameters p({RandomFloat(360), 50.0f + RandomFloat(125), 3.0f}, 3);
                SpawnChildObject(821, x, y, facing, 1, p.raw, p.count);
            }
            if (actionTicks % 6 == 0 && workValues[0] < 5.0f) {
                const FloatParameters p({P(0) + 144.0f - 72.0f * workValues[0], 6.0f, 1.0f}, 3);
                SpawnChildObject(821, g->x + 55.0f * g->facing, g->y + 180.0f, facing, 1, p.raw,
                                 p.count);
                workValues[0] += 1.0f;
            }
        } else {
            SetScale(scaleX * 0.9f);
            if (FadeOut(25)) return;
        }
        StepAndAdvance();
        return;
    }
    if (s == 1) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (actionTicks == 0) CreateTrailFromFrame(990, 0, 15.0f, 60, 1, 0);
        CountHitAndRearm(20);
        if (remainingHits > 0) {
            if (parentObject) {
                const float dx = (parentObject->x - x) * facing;
                const float dy = parentObject->y - y;
                speedX = std::clamp(speedX + (dx > 0 ? 0.2f : -0.2f), -6.0f, 6.0f);
                speedY = std::clamp(speedY + (dy > 0 ? 0.2f : -0.2f), -6.0f, 6.0f);
            } else {
                ScaleVelocity(0.98f);
                if (++workCounters[1] >= 10) remainingHits = 0;
            }
        } else {
            speedX *= 0.95f;
            speedY *= 0.98f;
            SetScale(scaleX * 0.95f);
            workValues[0] = std::max(workValues[0] - 25.0f, 0.0f);
            SetTrailAlpha(static_cast<uint8_t>(workValues[0]));
            if (scaleX < 0.1f) {
                End();
                return;
            }
        }
        StepAndAdvance();
        return;
    }
    if (s == 3) {
        if (parentObject) {
            x = parentObject->x + CosDeg(P(0)) * P(1);
            y = parentObject->y + SinDeg(P(0)) * P(1);
            SetP(1, P(1) * 0.95f);
            if (FadeOut(5)) return;
        } else if (FadeOut(35)) {
            return;
        }
        AdvanceOrEnd();
        return;
    }
    StepAndAdvance();
}

// The strike object of the close attacks: the sequence (its strength) names
// the action it follows.
void GrobbObject::Update848() {
    Grobb* g = fighter;
    const int16_t s = sequenceIndex;
    if (s == 10) {
        if (g) facing = g->facing;
        speedX = std::max(speedX - 2.0f, 0.0f);
        speedY = std::min(speedY + 0.2f, 0.0f);
        workValues[0] += facing * speedX;
        workValues[1] += speedY;
        if (g) {
            x = g->x + workValues[0];
            y = g->y + workValues[1];
        }
        if (actionTicks % 2 == 0) {
            const float dx = RandomFloat(60);
            const float dy = RandomFloat(60);
            Emit(848, x - 30.0f + dx, y - 30.0f + dy, {0.0f, 0.0f, 11.0f});
        }
        if (!g || g->actionId != 305) workCounters[0] = 1;
        if (workCounters[0] != 0) {
            SetScale(scaleX * 0.9f);
            if (++workCounters[1] > 15) {
                End();
                return;
            }
        }
        AdvanceOrEnd();
        return;
    }
    if (s == 11) {
        speedY += 0.35f;
        y += speedY;
        SetScale(scaleX * 0.98f);
        if (!FadeOut(12)) AdvanceOrEnd();
        return;
    }
    int16_t a1 = -1, a2 = -1, a3 = -1;
    int32_t dx = 0, dy = 0;
    switch (s) {
        case 1:
            a1 = 300;
            a2 = 330;
            break;
        case 2: a1 = 303; break;
        case 3:
            a1 = 301;
            a2 = 320;
            dx = 30;
            dy = 120;
            break;
        case 4:
            a1 = 302;
            a2 = 408;
            a3 = 696;
            dx = 20;
            dy = 100;
            break;
        case 5: a1 = 304; break;
        case 6: a1 = 306; break;
        case 7:
            a1 = 307;
            a2 = 418;
            break;
        case 8: a1 = 308; break;
        case 12:
            a1 = 321;
            dx = 30;
            dy = 120;
            break;
        default: break;
    }
    const int16_t now = g ? g->actionId : -1;
    const bool stays = now >= 0 && (now == a1 || now == a2 || now == a3) && g->frameIndex != 0;
    if (a1 >= 0 && !stays) {
        End();
        return;
    }
    if (a1 >= 0) FollowOwner(dx, dy);
    if (g && g->hitStop != 0) return;
    const int16_t before = frameIndex;
    if (AdvanceOrEnd()) return;
    if (s >= 1 && s <= 9 && before != 0 && frameIndex == 0) End();
    if (s == 12 && EnteredSequence(12)) End();
}
