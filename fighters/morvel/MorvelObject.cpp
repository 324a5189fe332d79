// MorvelObject: the common start, the start and update dispatch, the shared
// sequence kinds (dust puff, chips, shard, flash, ring) and the objects of
// the normal attacks and the system: 800, 801, 848, 899, 980, 997, 998.
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/fighters/morvel/MorvelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

// ---- Shared sequence kinds ----

void MorvelObject::StartDustPuff() { workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f; }

bool MorvelObject::DustPuff(float k) {
    VelocityFromParameters();
    SetP(1, std::max(P(1) - 0.5f, 0.5f));
    x += facing * speedX;
    y += speedY * k;
    rotationZ += workValues[1];
    scaleX += 0.02f;
    scaleY += 0.02f;
    if (Alpha() <= 5) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 5));
    return false;
}

void MorvelObject::StartChip() {
    SetScale(0.75f + RandomFloat(20) / 100.0f);
    VelocityFromParameters();
    workValues[1] = RandomFloat(20) - 10.0f;
}

bool MorvelObject::Chip(bool bounce, int32_t fade) {
    rotationZ += workValues[1];
    speedY -= 0.25f;
    if (bounce && speedY < 0.0f && y <= GetGroundHeight()) speedY *= -0.75f;
    if (FadeOut(fade)) return true;
    Move();
    return false;
}

void MorvelObject::StartShard() {
    rotationZ = RandomFloat(360);
    VelocityFromParameters();
}

bool MorvelObject::Shard(int32_t fade) {
    speedY -= 0.35f;
    rotationZ = workValues[0];
    if (FadeOut(fade)) return true;
    Move();
    return false;
}

bool MorvelObject::Flash() {
    SetScale(scaleX - 0.005f);
    return frameIndex >= 1 && FadeChannels(20, kFadeRed | kFadeGreen, false);
}

bool MorvelObject::Ring() {
    workValues[0] = std::min(workValues[0] + 6.0f, 90.0f);
    SetScale(scaleX + CosDeg(workValues[0]) * 0.2f + 0.01f);
    return FadeChannels(10, kFadeRed | kFadeGreen, false);
}

void MorvelObject::ScatterShards(int16_t id, int32_t count, uint32_t speedRange) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = -RandomFloat(180);
        const float v = RandomFloat(speedRange) + 5.0f;
        const float q = RandomFloat(2) + 7.0f;
        const float py = y + 10.0f - RandomFloat(20);
        const float px = x + 10.0f - RandomFloat(20);
        SpawnWith(id, px, py, facing, 1, {a, v, q}, 3);
    }
}

// ---- Dispatch ----

void MorvelObject::StartAction() {
    ClearActionWork(false);
    switch (actionId) {
        case kObjectSparkTrail: StartTrailEmitter(); return;
        case 807:
        case 824:
        case 998:
        case 999: ResetForAction(); return;
        default: break;
    }
    if (StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
    switch (actionId) {
        case 800:
            SelectParameterSequence();
            Start800();
            return;
        case 801:
            SelectParameterSequence();
            Start801();
            return;
        case 848:
            SelectParameterSequence();
            Start848();
            return;
        case 899:
            SelectParameterSequence();
            remainingHits = 1;
            if (sequenceIndex == 1) rotationZ = RandomFloat(360);
            return;
        case 997:
            SelectParameterSequence();
            Start997();
            return;
        default: ResetForAction(); return;
    }
}

void MorvelObject::Update() {
    switch (actionId) {
        case kObjectSparkTrail:
            // The emitter's life counts its own ticks.
            UpdateTrailEmitter();
            if (alive) AdvanceOrEnd();
            return;
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 848: Update848(); return;
        case 997: Update997(); return;
        case 998: Update998(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    // The card and story objects whose own rules are not written yet end
    // once their animation has run out (a looping sequence never does).
    if ((actionId >= 810 && actionId <= 859) || (actionId >= 900 && actionId <= 962)) {
        AdvanceOrEnd();
        return;
    }
    HandleCommonAction();
}

// ---- 800: the bullets and boulders ----

void MorvelObject::Start800() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4 || s == 6) {
        if (s == 0) rotationZ = P(0);
        remainingHits = s == 4 ? (P(3) != 0.0f ? 8 : 6) : 1;
        Emit3(800, 0.0f, 0.0f, 2.0f);
        Emit3(800, 0.0f, 0.0f, 3.0f);
    }
    if (s == 7 || s == 8) StartShard();
}

void MorvelObject::Update800() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            if (BreakOnOwnerHit(0, 1, 4)) return End();
            VelocityFromParameters();
            rotationZ = P(0);
            if (contactState != 0) {
                NextSequence();
                speedX = -(RandomFloat(50) * 0.1f) - 2.0f;
                speedY = RandomFloat(50) * 0.1f + 4.0f;
                return;
            }
            break;
        case 1:
            speedY -= 0.4f;
            rotationZ += 12.0f;
            if (FadeChannels(10, 0, false)) return;
            break;
        case 2:
            if (Flash() || BoundsA()) return;
            AdvanceOrEnd();
            return;
        case 3:
            if (Ring() || BoundsA()) return;
            AdvanceOrEnd();
            return;
        case 4:
        case 5:
            if (BreakOnOwnerHit(0, 2, 5)) return End();
            VelocityFromParameters();
            SetP(1, std::min(P(1) + 2.0f, 17.5f));
            rotationZ = P(0);
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                CountHitAndRearm(15);
                if (morvel_steps::ShotContactStep(*this)) return;
            }
            if (remainingHits <= 0) {
                SetP(1, 1.0f);
                if (FadeOut(10)) return;
            }
            break;
        case 6:
            if (BreakOnOwnerHit(0, 1, 2)) return End();
            VelocityFromParameters();
            if (contactState != 0) {
                NextSequence();
                ScatterShards(800, 4, 7);
                return End();
            }
            break;
        case 7:
        case 8:
            if (Shard(7) || BoundsA()) return;
            AdvanceOrEnd();
            return;
        default: break;
    }
    Move();
    if (BoundsA()) return;
    AdvanceOrEnd();
}

// ---- 801: the stones ----

void MorvelObject::Start801() {
    switch (sequenceIndex) {
        case 0:
            VelocityFromParameters();
            remainingHits = 1;
            rotationZ = P(0);
            scaleY = 0.1f;
            return;
        case 3: SetScale(RandomFloat(10) * 0.1f + 0.5f); return;
        case 4:
            if (fighter) {
                workValues[0] = x - fighter->x;
                workValues[1] = y - fighter->y;
            }
            RandomInt(100);  // drawn and not used
            return;
        default: return;
    }
}

void MorvelObject::Update801() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 5)) return End();
            CountHitAndRearm(5);
            if (remainingHits <= 0) {
                Emit3(801, 0.0f, 0.0f, 1.0f);
                Emit3(801, 0.0f, 0.0f, 2.0f);
                for (int32_t i = 0; i < 6; ++i) {
                    const float a = RandomFloat(360);
                    Emit3(801, a, RandomFloat(10) + 5.0f, 3.0f);
                }
                return End();
            }
            if (EndOutside(-100.0f, 1380.0f, -200.0f, 960.0f)) return;
            break;
        case 1:
            SetScale(scaleX + 0.1f);
            if (FadeChannels(15, kFadeGreen | kFadeBlue, true)) return;
            break;
        case 2:
            SetScale(scaleX * 0.85f);
            if (FadeChannels(15, kFadeGreen | kFadeBlue, true)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            if (actionTicks > 19 && FadeChannels(10, kFadeGreen | kFadeBlue, true)) return;
            break;
        case 4: Update801Riding(); return;
        default: break;
    }
    MoveStep();
}

void MorvelObject::Update801Riding() {
    const int16_t a = fighter ? fighter->actionId : 0;
    const bool owned = a == 410 || a == 411 || a == 414 || a == 415;
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        if (!owned) {
            phase = 2;
            return;
        }
        VelocityFromParameters();
        SetP(1, P(1) - 3.0f);
        if (P(1) < 0.0f) {
            SetP(1, 0.0f);
            phase = 1;
            for (int32_t i = 0; i < 10; ++i) {
                const float t = 36.0f * static_cast<float>(i) + 18.0f;
                const float px = x + facing * CosDeg(-t) * 20.0f;
                const float py = y + SinDeg(-t) * 45.0f;
                const int8_t l = t >= 90.0f && t <= 270.0f ? 1 : -1;
                SpawnWith(801, px, py, facing, l,
                          {SinDeg(t) * 10.0f, 2.0f * CosDeg(t) + 20.0f, 0.0f}, 3);
                SpawnWith(801, px, py, facing, l,
                          {SinDeg(t) * 10.0f, 2.0f * CosDeg(t) + 20.0f, 2.0f}, 3);
            }
            if (fighter) fighter->PlayCharacterSe(1);
            return;
        }
        workValues[0] += facing * speedX;
        workValues[1] += speedY;
        if (fighter) {
            x = fighter->x + workValues[0];
            y = fighter->y + workValues[1];
        }
    } else if (phase == 1) {
        if (!owned) {
            phase = 2;
            return;
        }
        speedX = speedY = 0.0f;
        if (fighter) {
            x = fighter->x + workValues[0];
            y = fighter->y + workValues[1];
            if (fighter->sequenceIndex == 3) phase = 2;
        }
    } else {
        speedX = speedY = 0.0f;
        if (FadeOut(10)) return;
    }
    MoveStep();
}

// ---- 848: sparks and the aura ----

void MorvelObject::Start848() {
    const int16_t s = sequenceIndex;
    if (s == 0) workValues[0] = P(0);
    if (s == 1 || s == 3) StartDustPuff();
    if (s == 2) {
        SetScale(0.0f);
        workValues[0] = 1.0f;
    }
}

namespace {

// The aura 848 (sequence 2) lets go of Morvel at these points of its action.
bool AuraLetsGo(int16_t a, int16_t s, int16_t f) {
    switch (a) {
        case 522:
        case 523: return s == 0 && f >= 13;
        case 528:
        case 529: return (s == 0 && f >= 13) || s > 0;
        case 502:
        case 503: return (s == 0 && f >= 14) || s > 0;
        case 404:
        case 405:
        case 406: return (s == 0 && f >= 15) || (s == 1 && f >= 13);
        case 542:
        case 543: return s >= 3;
        case 547:
        case 548:
        case 414:
        case 415: return s == 3 && f >= 2;
        default: return true;
    }
}

}  // namespace

void MorvelObject::Update848() {
    Morvel* o = fighter;
    switch (sequenceIndex) {
        case 0: {
            if (!o || o->actionId != 307) return End();
            if (o->hitStop == 0) {
                workValues[0] += 15.0f;
                if (workValues[0] >= 360.0f) workValues[0] = 0.0f;
            }
            const float a = workValues[0];
            layer = a < 0.0f || a > 180.0f ? 1 : -1;
            if (o->frameIndex < 7) {
                x = o->x + facing * CosDeg(a) * P(1);
                y = o->y + 100.0f + SinDeg(a) * P(1) * 0.5f + CosDeg(a) * P(1) * 0.25f;
            } else {
                scaleX *= 0.85f;
                scaleY += 0.1f;
                if (scaleX < 0.05f) return End();
            }
            break;
        }
        case 1:
        case 3:
            if (DustPuff(0.15f)) return;
            break;
        case 2:
            if (workCounters[0] == 0) {
                workValues[0] *= 0.85f;
                if (workValues[0] <= 0.01f) workValues[0] = 0.0f;
                SetScale(1.0f - workValues[0]);
                if (!o || AuraLetsGo(o->actionId, o->sequenceIndex, o->frameIndex))
                    workCounters[0] = 1;
                else
                    FollowOwner(0, 0);
            } else {
                scaleX += 0.1f;
                scaleY *= 0.95f;
                if (Alpha() <= 10) return End();
                SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            }
            break;
        default: break;
    }
    if (o && o->hitStop != 0) return;
    AdvanceOrEnd();
    if (alive && EnteredSequence(1)) End();
}

// ---- 997: the finale keystone ----

void MorvelObject::Start997() {
    speedX = 5.0f;
    speedY = 20.0f;
    if (sequenceIndex == 3) {
        SetScale(RandomFloat(10) * 0.1f + 0.5f);
        rotationZ = RandomFloat(360);
        workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
    }
    if (sequenceIndex == 4) rotationZ = -90.0f;
}

void MorvelObject::Update997() {
    Morvel* o = fighter;
    switch (sequenceIndex) {
        case 0:
            if (morvel_steps::StoneFallStep(*this, g_battleCamera.visibleLeft,
                                            g_battleCamera.visibleRight) &&
                o)
                o->finaleState = 2;
            MoveStep();
            return;
        case 2:
            y = GetGroundHeight();
            if (!o || o->actionId == 750) return End();
            if (o->actionWork2 == 3) SpawnWith(997, x, y, facing, 1, {-90.0f, 0.0f, 4.0f}, 3, true);
            if (o->actionWork2 == 2 && actionTicks % 2 == 0) {
                const float a = -75.0f - RandomFloat(30);
                Emit3(997, a, RandomFloat(30) + 20.0f, 3.0f);
            }
            AdvanceOrEnd();
            return;
        case 3:
            rotationZ += workValues[1];
            workValues[1] *= 0.99f;
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            if (actionTicks > 14 && FadeOut(10)) return;
            Move();
            if (EndOutside(-100.0f, 1380.0f, -280.0f, 1080.0f)) return;
            AdvanceOrEnd();
            return;
        case 4:
        case 5:
            if (!SitOnParentOrEnd() || (o && o->actionId == 750)) return End();
            AdvanceOrEnd();
            return;
        default: AdvanceOrEnd(); return;
    }
}

// ---- 998: the guard shield ----

void MorvelObject::Update998() {
    Morvel* o = fighter;
    if (sequenceIndex == 0) {
        const int16_t a = o ? o->actionId : 0;
        if (a >= 150 && a <= 158) {
            const float h = a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f;
            x = o->x + 57.0f * facing;
            y = o->y + h;
        } else {
            NextSequence();
            if (o) o->GuardLatch() = 0;
        }
    } else if (FadeOut(10)) {
        return;
    }
    AdvanceOrEnd();
}
