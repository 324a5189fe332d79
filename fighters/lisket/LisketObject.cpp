// LisketObject: the steps every Lisket object shares, the start and update
// dispatch, and the objects of the normal attacks (800, 801, 802) and the
// first skill (810, 811, 812).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

// ---- Shared steps ----

bool LisketObject::CreatorIn(int16_t action) const {
    return fighter && fighter->actionId == action;
}

bool LisketObject::CreatorInHitReaction() const { return fighter && fighter->IsInHitReaction(); }

int32_t LisketObject::CreatorSkillLevel(int32_t k) const {
    return fighter ? fighter->SkillLevel(k) : 0;
}

void LisketObject::Dim(int32_t n) {
    const auto down = [this, n](int shift) {
        const int32_t v = static_cast<int32_t>(color >> shift & 0xFFu) - n;
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(std::max(v, 0)) << shift;
    };
    down(0);  // blue
    down(8);  // green
}

void LisketObject::SlowP1(float d, float floor) { SetP(1, std::max(P(1) - d, floor)); }

bool LisketObject::Bounds(float bottom) { return EndOutside(-100.0f, 1380.0f, bottom, 1060.0f); }

float LisketObject::BehindX() const { return x - 35.0f * facing * CosDeg(-P(0)); }

float LisketObject::BehindY() const { return y - 35.0f * SinDeg(-P(0)); }

void LisketObject::GrowToFull(int8_t hits) {
    int16_t& pulsing = workCounters[1];
    if (scaleX < 1.0f) {
        SetScale(scaleX + 0.2f);
        if (scaleX >= 1.0f) {
            SetScale(1.0f);
            remainingHits = hits;
            pulsing = 1;
        }
    }
    if (pulsing == 1) SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
}

bool LisketObject::Blast(int32_t k, bool rearm, bool lostClashDisarms) {
    // The pulse holds in frame 0 only: in frame 1 it would undo the shrink
    // every update and the blast would never close.
    if (frameIndex == 0) GrowToFull(static_cast<int8_t>(k));
    CountHitAndRearm(0);
    if (rearm && contactState != 0) {
        if (lostClashDisarms && contactState == 4) remainingHits = 0;
        if (remainingHits > 0 && ++workCounters[0] > 5) {
            workCounters[0] = 0;
            contactState = 0;
        }
    }
    // Closing moves frame 0 on once: a blast caught at the pulse's 1.1 is
    // still 1.0 after its first shrink, and a second step would wrap the
    // sequence back to its open frame.
    if (remainingHits == 0 && scaleX >= 1.0f && frameIndex == 0) {
        if (rearm)
            SetFrame(1);
        else
            NextFrame();
    }
    if (frameIndex == 1) {
        SetScale(scaleX - 0.1f);
        if (scaleX <= 0.0f) {
            End();
            return true;
        }
    }
    return false;
}

bool LisketObject::TrailPuff() {
    SlowP1(0.5f, 1.0f);
    VelocityFromParameters();
    Move();
    SetScale(scaleX + 0.05f);
    if (FadeOutThrough(10)) return true;
    Dim(10);
    return false;
}

void LisketObject::StartDebris(float growBase, uint32_t growRange) {
    rotationZ = RandomFloat(360);
    rotationX = 30.0f - RandomFloat(60);
    rotationY = 30.0f - RandomFloat(60);
    workValues[0] = 4.0f + RandomFloat(8);
    workValues[1] = growBase + 0.01f * RandomFloat(growRange);
    SetScale(1.0f + 0.01f * RandomFloat(100));
}

bool LisketObject::Debris(bool spinning) {
    float& spin = workValues[0];
    float& grow = workValues[1];
    rotationZ += spinning ? spin : -spin;
    spin *= spinning ? 0.9f : 0.95f;
    SetScale(scaleX + grow);
    grow *= spinning ? 0.95f : 0.85f;
    return FadeOut(5);
}

bool LisketObject::Spark(float slow, int32_t fadeFrom) {
    SlowP1(slow, 0.5f);
    VelocityFromParameters();
    if (actionTicks >= fadeFrom) {
        SetScale(scaleX * 0.95f);
        if (FadeOut(10)) return true;
    }
    Move();
    return false;
}

bool LisketObject::Flare() {
    rotationZ += 10.0f;
    SetScale(scaleX + 0.25f);
    if (FadeOutThrough(10)) return true;
    Dim(10);
    return false;
}

void LisketObject::StartFlare() {
    SetScale(0.8f + 0.01f * RandomFloat(40));
    rotationX = P(0);
    rotationY = 45.0f + RandomFloat(30);
    rotationZ = RandomFloat(360);
}

bool LisketObject::MuzzleFlash(int32_t life) {
    SetScale(scaleX * 0.5f);
    if (actionTicks < life) return false;
    End();
    return true;
}

// ---- Dispatch ----

void LisketObject::StartAction() {
    ClearActionWork(true);
    if (StartSparkTrail()) return;
    if (StartNormalObject() || StartCloneObject() || StartSkillObject() || StartSpellObject() ||
        StartStoryObject())
        return;
    ResetForAction();
}

void LisketObject::Update() {
    if (UpdateSparkTrail()) return;
    if (UpdateNormalObject() || UpdateCloneObject() || UpdateSkillObject() || UpdateSpellObject() ||
        UpdateStoryObject())
        return;
    HandleCommonAction();
}

bool LisketObject::StartNormalObject() {
    switch (actionId) {
        case 800: Start800(); return true;
        case 801: Start801(); return true;
        case 802:
            SelectParameterSequence();
            remainingHits = 1;
            return true;
        case 810: Start810(); return true;
        case 811: Start811(); return true;
        case 812: Start812(); return true;
        default: return false;
    }
}

bool LisketObject::UpdateNormalObject() {
    static constexpr ActionRow<LisketObject> kRows[] = {
        {800, 800, &LisketObject::Update800}, {801, 801, &LisketObject::Update801},
        {802, 802, &LisketObject::Update802}, {810, 810, &LisketObject::Update810},
        {811, 811, &LisketObject::Update811}, {812, 812, &LisketObject::Update812},
    };
    return RunActionRow(*this, kRows);
}

// ---- 800: the bullet of the button 2 normals ----

void LisketObject::Sparks800() {
    for (int i = 0; i < 5; ++i) {
        const float a = RandomFloat(360);
        const float s = 10.0f + RandomFloat(15);
        Emit(800, x, y, 1, {a, s, 2.0f});
    }
}

void LisketObject::Start800() {
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
        case 4:
            remainingHits = 1;
            Emit(800, x, y, -1, {rotationZ, 0.0f, 3.0f}, true);
            CreateTrail(991, 10.0f, 5, 1, 2);
            return;
        case 1:
            Sound(2);
            rotationZ = RandomFloat(360);
            SetScale(0.8f + 0.1f * RandomFloat(20));
            Sparks800();
            return;
        case 2: SetScale(0.5f + 0.01f * RandomFloat(50)); return;
        case 3: scaleX = 2.0f; return;
        default: return;
    }
}

void LisketObject::Update800() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 4:
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            SlowP1(0.5f, 3.0f);
            VelocityFromParameters();
            if (Bounds()) return;
            CountGuardAndRearm(2);
            if (actionTicks > 120 || contactState != 0) {
                Sparks800();
                End();
                return;
            }
            Move();
            AdvanceEnding({1, 2});
            return;
        case 1:
            SetScale(scaleX - 0.1f);
            AdvanceOrEnd();
            return;
        case 2:
            SetScale(scaleX - 0.01f);
            if ((scaleX < 0.5f || actionTicks > 10) && FadeOut(10)) return;
            if (scaleX <= 0.0f || Alpha() == 0) {
                End();
                return;
            }
            SlowP1(1.25f, 1.0f);
            VelocityFromParameters();
            if (Bounds()) return;
            StepAndAdvance();
            return;
        case 3:
            if (!parentObject) {
                End();
                return;
            }
            facing = parentObject->facing;
            rotationZ = parentObject->rotationZ;
            SetAlpha(parentObject->Alpha());
            x = parentObject->x + parentObject->speedX * parentObject->facing;
            y = parentObject->y + parentObject->speedY;
            AdvanceOrEnd();
            return;
        default: AdvanceOrEnd(); return;
    }
}

// ---- 801: the shot of the button 3 normals ----

void LisketObject::Start801() {
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
        case 7:
        case 8:
        case 9: remainingHits = 1; return;
        case 1:
        case 10:
        case 12: SetScale(0.2f); return;
        case 2: workValues[0] = 0.4f; return;
        case 3: SetScale(1.0f + 0.01f * RandomFloat(100)); return;
        case 5:
        case 6: StartDebris(0.04f, 8); return;
        default: return;
    }
}

void LisketObject::Update801() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 7:
        case 8:
        case 9: {
            const bool main = s == 0 || s == 8;
            if (s == 0 && actionTicks == 0) CreateTrail(991, 15.0f, 10, 1, 2);
            if (BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            SetP(1, P(1) + 0.75f);
            rotationZ = P(0);
            VelocityFromParameters();
            if (actionTicks % 4 == 0) Emit(801, x, y, 1, {rotationZ, 0.0f, 3.0f});
            Move();
            CountHitAndRearm(0);
            if (contactState != 0 || actionTicks >= 30) {
                Sound(main ? 4 : 2);
                const float speed = main && contactState != 0 ? P(1) * 0.25f : P(1);
                const float blast = s == 0 ? 1.0f : s == 8 ? 10.0f : s == 7 ? 12.0f : 11.0f;
                Emit(801, x, y, 1, {P(0), speed, blast});
                for (const float debris : {5.0f, 5.0f, 6.0f, 6.0f})
                    Emit(801, x, y, 1, {P(0), speed, debris});
                End();
                return;
            }
            if (Bounds(-300.0f)) return;
            break;
        }
        case 1:
        case 10:
        case 11:
        case 12:
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            if (Blast(4, true)) return;
            Move();
            break;
        case 2:
            SetScale(scaleX + workValues[0]);
            workValues[0] = std::max(workValues[0] * 0.85f, 0.02f);
            if (actionTicks >= 10 && FadeOut(8)) return;
            break;
        case 3:
        case 4:
            SetScale(scaleX + (s == 3 ? 0.04f : 0.01f));
            if (FadeOut(s == 3 ? 10 : 40)) return;
            Dim(s == 3 ? 10 : 40);
            break;
        case 5:
        case 6:
            if (Debris(s == 5)) return;
            break;
        default: break;
    }
    AdvanceEnding({1});
}

// ---- 802: the strike of normal attack 412 ----

void LisketObject::Update802() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 4 || s == 5) {
        if (CreatorInHitReaction()) {
            for (int d = 80; d <= 290; d += 15) {
                const float ex = x + static_cast<float>(facing * d) + RandomFloat(15);
                const float ey = y + RandomFloat(60);
                SpawnEffect(201, ex, ey, facing, 1);
            }
            End();
            return;
        }
        if (CreatorIn(412)) {
            x = fighter->x + P(0);
            y = fighter->y;
            CountHitAndRearm(0);
            if ((s == 1 || s == 5) && actionTicks >= 15) NextSequence();
            return;
        }
        SelectSequence(s <= 1 ? 2 : 6);
        return;
    }
    AdvanceEnding({3});
}

// ---- 810: the homing shot of card 100 ----

void LisketObject::Start810() {
    bonusIndex = 0;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
            remainingHits = 1;
            rotationZ = P(0);
            return;
        case 1:
        case 8: SetScale(0.2f); return;
        case 2: SetScale(1.0f + 0.01f * RandomFloat(100)); return;
        case 3:
            SetScale(0.8f + 0.01f * RandomFloat(40));
            rotationZ = RandomFloat(360);
            return;
        case 4: StartFlare(); return;
        case 5: rotationZ = RandomFloat(360); return;
        case 6:
        case 7: StartDebris(0.1f, 15); return;
        default: return;
    }
}

void LisketObject::Update810() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 0.4f, 100.0f);
            rotationZ = P(0);
            const int32_t t = actionTicks;
            if (t == 0 || t == 5 || t == 10) Emit(810, x, y, 1, {P(0), 0.0f, 4.0f});
            if (t % 2 == 0)
                Emit(810, BehindX(), BehindY(), 1, {P(0) + 173.0f + RandomFloat(14), 10.0f, 3.0f});
            SetP(1, P(1) + 0.5f);
            VelocityFromParameters();
            Move();
            CountHitAndRearm(0);
            if (contactState != 0 || t >= 179) {
                Sound(6);
                Emit(810, x, y, 1, {0.0f, 0.0f, CreatorSkillLevel(0) >= 3 ? 8.0f : 1.0f});
                float a = 0.0f, s = 0.0f;
                for (int i = 0; i < 8; ++i) {
                    a = RandomFloat(360);
                    s = 15.0f + 0.1f * RandomFloat(50);
                    Emit(810, x, y, 1, {a, s, 2.0f});
                }
                for (const float debris : {6.0f, 6.0f, 7.0f, 7.0f})
                    Emit(810, x, y, 1, {a, s, debris});
                End();
                return;
            }
            break;
        }
        case 1:
        case 8:
            if (Blast(4, true)) return;
            break;
        case 2:
            if (Spark(0.5f, 15)) return;
            break;
        case 3:
            if (TrailPuff()) return;
            break;
        case 4:
            if (Flare()) return;
            break;
        case 5:
            if (MuzzleFlash(2)) return;
            break;
        case 6:
        case 7:
            if (Debris(sequenceIndex == 6)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    AdvanceEnding({1, 2, 8});
}

// ---- 811: the shot of card 104 ----

void LisketObject::Start811() {
    bonusIndex = 4;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
            remainingHits = 1;
            rotationZ = P(0);
            return;
        case 1:
        case 6: remainingHits = 1; return;
        case 3: StartFlare(); return;
        case 4: rotationZ = RandomFloat(360); return;
        case 8:
        case 10:
        case 11:
            SetScale(0.2f);
            remainingHits = 1;
            return;
        case 9: SetScale(1.0f + 0.01f * RandomFloat(100)); return;
        default: return;
    }
}

void LisketObject::Update811() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            SlowP1(0.4f, 2.0f);
            VelocityFromParameters();
            Move();
            CountHitAndRearm(0);
            if (actionTicks % 2 == 0)
                Emit(811, BehindX(), BehindY(), 1, {P(0) + 173.0f + RandomFloat(14), 10.0f, 5.0f});
            if (actionTicks >= 30 || contactState != 0) {
                Emit(811, x, y, 1, {0.0f, 0.0f, 2.0f});
                Emit(811, x, y, 1, {0.0f, 0.0f, 6.0f});
                RandomInt(360);  // drawn and not used
                for (int i = 0; i < 8; ++i)
                    Emit(811, x, y, 1, {P(0) + 45.0f * static_cast<float>(i), 25.0f, 7.0f, 15.0f});
                End();
                return;
            }
            break;
        case 1:
        case 6:
            SetScale(scaleX * 0.99f);
            if (frameIndex >= 1) {
                if (FadeOut(10)) return;
                Dim(10);
            }
            break;
        case 2:
            SetScale(scaleX + 0.3f);
            if (FadeOut(20)) return;
            break;
        case 3:
            if (Flare()) return;
            break;
        case 4:
            if (MuzzleFlash(4)) return;
            break;
        case 5:
            if (TrailPuff()) return;
            break;
        case 7:
            SetP(1, std::max(P(1) * 0.9f, 0.0f));
            VelocityFromParameters();
            Move();
            SetP(3, P(3) - 1.0f);
            if (!(P(3) > 0.0f)) {
                Sound(16);
                Emit(811, x, y, 1, {0.0f, 0.0f, 6.0f});
                const int32_t level = CreatorSkillLevel(4);
                const float blast = level <= 1 ? 8.0f : level <= 3 ? 10.0f : 11.0f;
                Emit(811, x, y, -1, {0.0f, 0.0f, blast});
                for (int i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    const float s = 10.0f + RandomFloat(10);
                    Emit(811, x, y, -1, {a, s, 9.0f});
                }
                End();
                return;
            }
            break;
        case 8:
        case 10:
        case 11:
            if (Blast(1, false)) return;
            break;
        case 9:
            if (Spark(1.0f, 5)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    AdvanceEnding({1});
}

// ---- 812: the steered orb of card 108 ----

void LisketObject::Start812() {
    bonusIndex = 8;
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: VelocityFromParameters(); return;
        case 1:
            remainingHits = 1;
            VelocityFromParameters();
            speedX *= 0.5f;
            speedY += 5.0f;
            return;
        case 3: remainingHits = 1; return;
        case 4: StartFlare(); return;
        case 5: rotationZ = RandomFloat(360); return;
        case 7:
            SetScale(0.8f + 0.01f * RandomFloat(40));
            rotationZ = RandomFloat(360);
            return;
        default: return;
    }
}

void LisketObject::Pop812(float blast) {
    Emit(812, x, y, 1, {0.0f, 0.0f, blast});
    Emit(812, x, y, 1, {0.0f, 0.0f, 6.0f});
}

void LisketObject::Update812() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 3, 8)) {
                End();
                return;
            }
            const int32_t t = actionTicks;
            if (t == 0 || t == 5 || t == 10) Emit(810, x, y, 1, {P(0), 0.0f, 4.0f});
            if (t % 2 == 0)
                Emit(812, BehindX(), BehindY(), 1,
                     {rotationZ + 173.0f + RandomFloat(14), 10.0f, 7.0f});
            rotationZ = -Atan2Deg(speedY, speedX);
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            // The orb flies on while the button that fired it stays held.
            if (fighter && P(3) == 1.0f && fighter->buttons[1] == 0) SetP(3, 0.0f);
            if (fighter && P(3) == 2.0f && fighter->buttons[2] == 0) SetP(3, 0.0f);
            if ((t >= 45 || contactState != 0) && P(3) == 0.0f) {
                Sound(2);
                Pop812(2.0f);
                const int32_t n = std::max(8 + CreatorSkillLevel(8), 1);
                for (int32_t i = 0; i < n; ++i) {
                    const float a = RandomFloat(40) + 360.0f * static_cast<float>(i) / n;
                    const float s = 6.0f + 0.1f * RandomFloat(20);
                    Emit(812, x, y, 1, {a, s, 1.0f});
                }
                End();
                return;
            }
            if (t >= 120) {
                Pop812(2.0f);
                End();
                return;
            }
            Move();
            if (contactState == 6) {
                contactState = 0;
                ++remainingHits;
            }
            break;
        }
        case 1:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            speedY -= 0.5f;
            rotationZ = -Atan2Deg(speedY, speedX);
            if (GetGroundHeight() < y + speedY && contactState == 0) {
                Move();
            } else {
                Sound(2);
                Pop812(3.0f);
                End();
                return;
            }
            break;
        case 2:
        case 3:
            if (frameIndex == 0) {
                SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
                if (contactState == 6) {
                    contactState = 0;
                    ++remainingHits;
                }
                if (contactState != 0 && remainingHits > 0 && ++workCounters[0] > 5) {
                    workCounters[0] = 0;
                    contactState = 0;
                }
            }
            if (frameIndex == 1) {
                if (sequenceIndex == 2) {
                    SetScale(scaleX - 0.1f);
                    if (scaleX <= 0.0f) {
                        End();
                        return;
                    }
                } else {
                    SetScale(scaleX * 0.99f);
                    if (FadeOut(8)) return;
                    Dim(8);
                }
            }
            break;
        case 4:
            if (Flare()) return;
            break;
        case 5:
            if (MuzzleFlash(2)) return;
            break;
        case 6:
            SetScale(scaleX + 0.2f);
            if (FadeOut(20)) return;
            break;
        case 7:
            if (TrailPuff()) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    AdvanceEnding({1});
}
