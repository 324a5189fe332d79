// Oxtara's objects of the special moves: orbs 810, slash 811, orbiting
// bullets 815, chain 816, lances 817, flare 820, pillar 821, dive trail 825,
// stomp waves 826 and twin shots 827.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/oxtara/OxtaraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

// A whole number of degrees brought into -180..180.
int32_t Wrap180(int32_t a) {
    a %= 360;
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

bool OxtaraObject::OwnerIn(int32_t low, int32_t high) const {
    return fighter && fighter->actionId >= low && fighter->actionId <= high;
}

bool OxtaraObject::AnimationEntered(int16_t s) const {
    return sequenceIndex == s && actionTicks == 0 && frameIndex == 0 && frameTimer == 0;
}

bool OxtaraObject::Advance() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

// ---- 810: orb of the ring ---------------------------------------------------------

void OxtaraObject::Start810() {
    bonusIndex = 0;
    SequenceFromParameter();
    if (sequenceIndex == 0) {
        rotationZ = Random(360);
        SetScale(1.0f + 0.05f * Random(10));
    }
}

void OxtaraObject::Update810() {
    if (contactState == 5) return End();
    if (sequenceIndex == 0) {
        SetP(1, 0.9f * P(1));
        SetVelocityFromAngle(P(0), P(1));
        if (actionTicks >= 15 && FadeOut(10)) return;
        x += static_cast<float>(facing) * speedX;
        y += 0.15f * speedY;
    }
    Advance();
}

// ---- 811: slash piece ----------------------------------------------------------------

void OxtaraObject::Update811() {
    if (!OwnerIn(505, 506)) return End();
    const int16_t s = sequenceIndex, os = fighter->sequenceIndex;
    if ((s == 0 && os == 0) || (s == 1 && os == 1) || (s == 2 && (os == 2 || os == 4)))
        FollowOwner(0, 0);
    if (Advance()) return;
    if (AnimationEntered(1) || AnimationEntered(2)) End();
}

// ---- 815: orbiting body and its homing bullets ---------------------------------------

void OxtaraObject::Start815() {
    bonusIndex = 1;
    remainingHits = 1;
    rotationZ = P(0);
    SequenceFromParameter();
    oxtara_steps::Start815Sequence(
        *this, [] { return Random(360); },
        [this] {
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
        });
}

void OxtaraObject::Update815() {
    if (contactState == 5) return End();
    float* w = workValues;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 1, 2)) return End();
            SetScale(1.0f - w[0]);
            w[0] *= 0.85f;
            rotationZ = w[2] + w[1];
            w[1] *= 0.95f;
            w[2] += w[3];
            if (actionTicks == TruncToInt32(P(3))) {
                if (fighter) fighter->PlayCharacterSe(1);
                for (float n : {1.0f, 2.0f, 3.0f}) Emit(815, x, y, 1, {0.0f, 15.0f, n});
                return End();
            }
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            speedX += w[4];
            w[4] *= 0.95f;
            x += static_cast<float>(facing) * speedX * 0.25f;
            y += speedY;
            break;
        case 1:
            if (BreakOnOwnerHit(0, 1, 2)) return End();
            CountHitAndRearm(10);
            CountGuardAndRearm(3);
            Rearm(3, false, true, false);
            if (remainingHits < 1) return End();
            HomingStep(0.5f);
            Move();
            break;
        case 2:
        case 3:
            if (Fade(5, true)) return;
            SetScale(scaleX + w[0]);
            w[0] *= 0.9f;
            if (sequenceIndex == 3) {
                rotationZ -= w[1];
                w[1] *= 0.9f;
            }
            break;
        default: break;
    }
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return;
    Advance();
}

// ---- Chains (816; 857 and 900 grow by the same rule) ---------------------------------

void OxtaraObject::StartChain(int32_t cardIndex) {
    remainingHits = 1;
    if (cardIndex >= 0) bonusIndex = static_cast<int8_t>(cardIndex);
    rotationZ = P(0);
    SequenceFromParameter();
}

void OxtaraObject::UpdateChain(const ChainRule& rule) {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (rule.rootFollows) {
            FollowOwner(rule.rootDx, rule.rootDy);
        } else {
            SetScale(0.9f * scaleX);
            if (FadeOut(30)) return;
        }
    } else if (s == 1 || s == 2) {
        if (rule.breakCheck && BreakOnOwnerHit(0, 0, 2)) return End();
        if (!rule.breakCheck && fighter && fighter->health <= 0) return End();
        const float endX = x + static_cast<float>(facing) * 28.0f * CosDeg(-P(0));
        const float endY = y + 28.0f * SinDeg(-P(0));
        if (actionTicks == 1 && rule.grows && target) {
            const float aim =
                -Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
            const int32_t diff = Wrap180(TruncToInt32(aim - P(0)));
            const float step = static_cast<float>(rule.maxTurn);
            const float next = std::abs(diff) <= rule.maxTurn ? aim
                               : diff > 0                     ? P(0) + step
                                                              : P(0) - step;
            const float count = P(3) + 1.0f;
            Emit(actionId, endX, endY, 1, {next, 0.0f, s == 1 ? 2.0f : 1.0f, count});
            Emit(actionId, endX, endY, 1, {next, 0.0f, 3.0f, count});
            NextFrame();
        }
        if (actionTicks >= rule.linkLife) {
            Emit(actionId, endX, endY, 1, {0.0f, 0.0f, 4.0f, 0.0f});
            if (fighter) fighter->PlayCharacterSe(17);
            return End();
        }
    } else if (s == 3 || s == 4) {
        SetScale(0.9f * scaleX);
        if (actionTicks >= 4) {
            if (FadeOut(30)) return;
            if (s == 4) remainingHits = 0;
        }
    }
    Advance();
}

void OxtaraObject::Update816() {
    ChainRule rule;
    const bool moving = OwnerIn(525, 529);
    rule.rootFollows = moving && fighter->sequenceIndex < 3;
    rule.grows = moving && (fighter->sequenceIndex == 1 || fighter->sequenceIndex == 2);
    UpdateChain(rule);
}

// ---- 817: lance head and its pieces -------------------------------------------------

void OxtaraObject::Start817() {
    remainingHits = 1;
    rotationZ = P(0);
    bonusIndex = 9;
    SequenceFromParameter();
    if (sequenceIndex == 0) SetVelocityFromAngle(P(0), P(1));
}

void OxtaraObject::Update817() {
    if (contactState == 5 || EndOutside(-200.0f, 1480.0f, -400.0f, 1160.0f)) return End();
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 1, 4)) return End();
        if (contactState == 6) {
            ++remainingHits;
            contactState = 0;
        }
        if (remainingHits >= 1) {
            if (actionTicks % 2 == 0) Emit(817, x, y, 1, {rotationZ, 0.0f, 2.0f});
        } else if (Fade(15, true)) {
            return;
        }
        SetVelocityFromAngle(P(0), P(1));
        Move();
    } else if (sequenceIndex == 2) {
        scaleX += 0.05f;
        scaleY *= 0.95f;
        if (Fade(15, true)) return;
    }
    Advance();
}

// ---- 820: flare on the uppercut -----------------------------------------------------

void OxtaraObject::Update820() {
    const int32_t needed = sequenceIndex == 0 ? 540 : 541;
    if (!OwnerIn(needed, needed)) return End();
    if (fighter->sequenceIndex < 4) {
        FollowOwner(0, 0);
    } else {
        if (Alpha() < 21) return End();
        Fade(20, true);
    }
    if (fighter->hitStop != 0) return;
    Advance();
}

// ---- 821: pillar body and pieces ----------------------------------------------------

void OxtaraObject::Start821() {
    bonusIndex = 6;
    rotationZ = P(0);
    SequenceFromParameter();
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4) remainingHits = 4;
}

void OxtaraObject::Update821() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4) {
        if (BreakOnOwnerHit(0, 3, 5)) return End();
        CountHitAndRearm(0);
        CountGuardAndRearm(5);
        Rearm(3, false, false, true);
        if (remainingHits >= 1) {
            const int32_t every = s == 0 ? 10 : s == 3 ? 7 : 5;
            if (actionTicks % every == 0) Emit(821, x, y, 1, {rotationZ, 0.0f, 1.0f});
        } else {
            SetP(1, P(1) * 0.97f);
            scaleY *= 0.92f;
            if (Fade(10, true)) return;
        }
        SetVelocityFromAngle(P(0), P(1));
        rotationZ = P(0);
    } else if (s == 1) {
        SetScale(scaleX + 0.05f);
        if (actionTicks >= 10 && Fade(10, true)) return;
    } else if (s == 2) {
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.8f);
        if (Fade(10, true)) return;
    }
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return;
    Move();
    Advance();
}

// ---- 825: dive trail ----------------------------------------------------------------

void OxtaraObject::Start825() {
    bonusIndex = 3;
    SequenceFromParameter();
    if (sequenceIndex == 0) {
        centreX = 0.0f;
        centreY = 80.0f;
        rotationZ = P(0);
    }
}

void OxtaraObject::Update825() {
    if (sequenceIndex == 0) {
        if (!OwnerIn(560, 561) || fighter->sequenceIndex != 4) return End();
        FollowOwner(0, 0);
    }
    Advance();
}

// ---- 826: stomp waves and debris ----------------------------------------------------

void OxtaraObject::Start826() {
    bonusIndex = 7;
    SequenceFromParameter();
    switch (sequenceIndex) {
        case 0:
            rotationZ = Random(360);
            rotationX = 85.0f * static_cast<float>(facing);
            break;
        case 1:
            rotationZ = Random(360);
            workValues[1] = 0.1f * Random(20) - 1.0f;
            break;
        case 3: StartDebrisSpin(); break;
        case 4:
        case 6: remainingHits = 1; break;
        case 5:
        case 7:
            scaleX = 1.0f + 0.01f * Random(200);
            scaleY = 1.0f + 0.01f * Random(100);
            break;
        default: break;
    }
}

// Random spin, tilt and size of a piece of debris.
void OxtaraObject::StartDebrisSpin() {
    rotationZ = Random(360);
    rotationX = (50.0f + Random(20)) * static_cast<float>(facing);
    if (RandomInt(100) < 50) rotationY = 180.0f;
    SetScale(0.8f + 0.01f * Random(40));
}

void OxtaraObject::UpdateGroundWave(int16_t debrisSequence) {
    if (contactState == 6) {
        ++remainingHits;
        contactState = 0;
    }
    const float ground = GetGroundHeight();
    const bool ends = y > ground + 10.0f || y < ground - 10.0f || remainingHits < 1;
    SetVelocityFromAngle(P(0), P(1));
    SetP(1, std::max(P(1) - 3.0f, 0.5f));
    Move();
    Emit(actionId, x - 20.0f + Random(40), y, 1, {0.0f, 0.0f, static_cast<float>(debrisSequence)});
    if (ends) End();
}

void OxtaraObject::Update826() {
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return End();
    switch (sequenceIndex) {
        case 0:
            if (ShardSwell()) return;
            break;
        case 1:
            if (ShardDrift()) return;
            break;
        case 2:
            if (!OwnerIn(565, 566) || fighter->sequenceIndex != 3) return End();
            x = fighter->x + fighter->speedX * static_cast<float>(facing);
            y = fighter->y + fighter->speedY;
            break;
        case 3:
            if (ShardSpin()) return;
            break;
        case 4:
        case 6:
            UpdateGroundWave(sequenceIndex == 4 ? 5 : 7);
            if (!alive) return;
            break;
        case 5:
        case 7:
            if (ShardFlatten()) return;
            break;
        default: break;
    }
    if (Advance()) return;
    if (AnimationEntered(5) || AnimationEntered(7)) End();
}

bool OxtaraObject::ShardSwell() {
    SetScale(scaleX + 0.2f);
    return Fade(15, true);
}

bool OxtaraObject::ShardDrift() {
    SetVelocityFromAngle(P(0), P(1));
    SetP(1, std::max(P(1) - 0.5f, 0.5f));
    x += static_cast<float>(facing) * speedX;
    y += 0.25f * speedY;
    rotationZ += workValues[1];
    SetScale(scaleX + 0.02f);
    return FadeOut(5);
}

bool OxtaraObject::ShardSpin() {
    rotationZ += 5.0f;
    SetScale(scaleX + 0.05f);
    return FadeOut(10);
}

bool OxtaraObject::ShardFlatten() {
    scaleX += 0.05f;
    scaleY *= 0.98f;
    return Fade(10, true);
}

// ---- 827: twin shots ----------------------------------------------------------------

void OxtaraObject::Start827() {
    bonusIndex = 11;
    SequenceFromParameter();
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(P(0), P(1));
            remainingHits = fighter && fighter->SkillLevel(11) > 2 ? 5 : 4;
            break;
        case 2:
            rotationZ = Random(360);
            SetScale(0.75f + 0.01f * Random(50));
            break;
        case 4: rotationZ = P(0); break;
        default: break;
    }
}

void OxtaraObject::Update827() {
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return End();
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 4, 5)) return End();
            CountHitAndRearm(0);
            if (contactState != 0) {
                SetP(1, 2.0f);
                if (++workCounters[1] >= 6) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            SetP(1, std::min(P(1) + 0.75f, 20.0f));
            SetVelocityFromAngle(P(0), P(1));
            if (remainingHits < 1) {
                NextSequence();
                return;
            }
            rotationZ += 15.0f;
            break;
        case 1:
            SetP(1, P(1) * 0.9f);
            SetVelocityFromAngle(P(0), P(1));
            rotationZ += 15.0f;
            break;
        case 3: {
            if (!OwnerIn(570, 574) || fighter->sequenceIndex != 1 || fighter->frameIndex >= 11)
                return End();
            float px = 0.0f, py = 0.0f;
            fighter->FramePoint(px, py);
            x = px;
            y = py;
            break;
        }
        case 4:
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) - 0.1f, 0.025f));
            if (Fade(8, true)) return;
            break;
        default: break;
    }
    Move();
    if (Advance()) return;
    if (AnimationEntered(2) || AnimationEntered(3)) End();
}
