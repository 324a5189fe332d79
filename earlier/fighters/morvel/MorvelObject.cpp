// Morvel's objects: the start every object shares and the dispatch, the
// shared object steps, the bullets of its normals (800, 801), the shards
// (848), the marker 899, the framework's trail emitter (980) and the guard
// spark (998).
#include <algorithm>

#include "common/fighters/morvel/MorvelSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

namespace {

// The colour bytes of the ARGB word, by shift.
constexpr int kRedShift = 16, kGreenShift = 8, kBlueShift = 0;

void MorvelLowerByte(uint32_t& color, int shift, int n) {
    const uint32_t byte = ((color >> shift) - static_cast<uint32_t>(n)) & 0xFFu;
    color = (color & ~(0xFFu << shift)) | byte << shift;
}

}  // namespace

// ---- Shared object steps ----------------------------------------------------

bool MorvelObject::Advance() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool MorvelObject::Fade(int n, bool atN, int tint) {
    const int a = Alpha();
    if (atN ? a <= n : a < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    if (tint == 1) {
        MorvelLowerByte(color, kGreenShift, n);
        MorvelLowerByte(color, kBlueShift, n);
    } else if (tint == 2) {
        MorvelLowerByte(color, kRedShift, n);
        MorvelLowerByte(color, kGreenShift, n);
    }
    return false;
}

void MorvelObject::TintRed(int n) {
    MorvelLowerByte(color, kGreenShift, n);
    MorvelLowerByte(color, kBlueShift, n);
}

bool MorvelObject::OutOf(float x0, float x1, float y0, float y1) {
    if (x > x1 || x < x0 || y > y1 || y < y0) {
        End();
        return true;
    }
    return false;
}

bool MorvelObject::Overpowered() {
    if (contactState != 5) return false;
    End();
    return true;
}

void MorvelObject::DebrisSetup() {
    SetScale(Roll(20) * 0.01f + 0.75f);
    Velocity();
    workValues[1] = Roll(20) - 10.0f;
}

bool MorvelObject::DebrisStep(int fade, bool bounce) {
    Spin();
    speedY -= 0.25f;
    if (bounce && speedY < 0.0f && y <= Ground()) speedY *= -0.75f;
    if (Fade(fade)) return true;
    Move();
    return false;
}

bool MorvelObject::DustStep(float yFactor) {
    Velocity();
    SetP(1, std::max(P(1) - 0.5f, 0.5f));
    x += static_cast<float>(facing) * speedX;
    y += speedY * yFactor;
    Spin();
    scaleX += 0.02f;
    scaleY += 0.02f;
    return Fade(5, true);
}

void MorvelObject::GroundMask(float n) {
    SetMaskSprite(990);
    if (!maskSprite) return;
    maskSprite->scaleX = maskSprite->scaleY = n;
    maskSprite->x = x;
    maskSprite->y = Ground();
    maskSprite->facing = facing;
}

void MorvelObject::MaskFollows() {
    if (!maskSprite) return;
    maskSprite->x = x;
    maskSprite->y = Ground();
}

void MorvelObject::PolarAround(float cx, float cy, float c, float r) {
    x = PolarX(cx, c, r);
    y = PolarY(cy, c, r);
}

int32_t MorvelObject::OwnerAction() const {
    const Morvel* o = Owner();
    return o ? o->actionId : -1;
}

int32_t MorvelObject::OwnerSequence() const {
    const Morvel* o = Owner();
    return o ? o->sequenceIndex : -1;
}

int32_t MorvelObject::OwnerFrame() const {
    const Morvel* o = Owner();
    return o ? o->frameIndex : -1;
}

int32_t MorvelObject::OwnerHealth() const {
    const Morvel* o = Owner();
    return o ? o->health : 0;
}

int32_t MorvelObject::OwnerLevel(int slot) const {
    const Morvel* o = Owner();
    return o ? o->Level(slot) : 0;
}

void MorvelObject::OwnerSe(int32_t n) {
    if (Morvel* o = Owner()) o->PlayCharacterSe(n);
}

// ---- Start and dispatch -------------------------------------------------------

void MorvelObject::StartAction() {
    ClearActionWork();
    const int16_t id = actionId;
    if (id == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    if (StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
    if (id != 800 && id != 801 && id != 848 && id != 899 && id != 998) return;
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    switch (id) {
        case 800:
            rotationZ = P(0);
            if (s != 0 && s != 4) return;
            remainingHits = s == 0 ? 1 : 6;
            EmitHere(800, {0.0f, 0.0f, 2.0f});
            EmitHere(800, {0.0f, 0.0f, 3.0f});
            return;
        case 801:
            if (s == 0) {
                Velocity();
                remainingHits = 1;
                rotationZ = P(0);
                scaleY = 0.1f;
            } else if (s == 3) {
                SetScale(Roll(10) * 0.1f + 0.5f);
            } else if (s == 4) {
                if (const Morvel* o = Owner()) {
                    workValues[0] = x - o->x;
                    workValues[1] = y - o->y;
                }
                RandomInt(100);
            }
            return;
        case 848:
            if (s == 0) workValues[0] = P(0);
            if (s == 1 || s == 3) RandomSpin();
            if (s == 2) {
                SetScale(0.0f);
                workValues[0] = 1.0f;
            }
            return;
        case 899:
            remainingHits = 1;
            if (s == 1) rotationZ = Roll(360);
            return;
        default: return;
    }
}

void MorvelObject::Update() {
    const int16_t id = actionId;
    switch (id) {
        case kObjectTrailEmitter: UpdateTrailEmitter(); return;
        case 800: UpdateBullet800(); return;
        case 801: UpdateBullet801(); return;
        case 848: UpdateShard848(); return;
        case 998: UpdateGuardSpark998(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    AdvanceFrame();
}

// ---- The normals' bullets ---------------------------------------------------------

void MorvelObject::UpdateBullet800() {
    if (Overpowered()) return;
    auto bounds = [this] { return OutOf(-100.0f, 1380.0f, -200.0f, 1260.0f); };
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            Velocity();
            rotationZ = P(0);
            if (contactState != 0) {
                NextSequence();
                speedX = -(Roll(50) * 0.1f) - 2.0f;
                speedY = Roll(50) * 0.1f + 4.0f;
                return;
            }
            Move();
            if (!bounds()) Advance();
            return;
        case 1:
            speedY -= 0.4f;
            rotationZ += 12.0f;
            if (Fade(10, true)) return;
            Move();
            if (!bounds()) Advance();
            return;
        case 2:
            scaleX -= 0.005f;
            scaleY -= 0.005f;
            if (frameIndex >= 1 && Fade(20, true, 2)) return;
            if (!bounds()) Advance();
            return;
        case 3:
            workValues[0] = std::min(workValues[0] + 6.0f, 90.0f);
            scaleX += CosDeg(workValues[0]) * 0.2f + 0.01f;
            scaleY += CosDeg(workValues[0]) * 0.2f + 0.01f;
            if (Fade(10, true, 2)) return;
            if (!bounds()) Advance();
            return;
        case 4:
        case 5:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            Velocity();
            SetP(1, std::min(P(1) + 2.0f, 17.5f));
            rotationZ = P(0);
            if (contactState != 0) {
                CountGrazeAndRearm(15);
                if (morvel_steps::ShotContactStep(*this)) return;
            }
            if (remainingHits <= 0) {
                SetP(1, 1.0f);
                if (Fade(10)) return;
            }
            Move();
            if (!bounds()) Advance();
            return;
        default:
            if (!bounds()) Advance();
            return;
    }
}

void MorvelObject::UpdateBullet801() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            CountGrazeAndRearm(5);
            if (remainingHits > 0) {
                if (OutOf(-100.0f, 1380.0f, -200.0f, 960.0f)) return;
                Move();
                Advance();
                return;
            }
            EmitHere(801, {0.0f, 0.0f, 1.0f});
            EmitHere(801, {0.0f, 0.0f, 2.0f});
            for (int i = 0; i < 6; ++i) {
                const float a = Roll(360);
                EmitHere(801, {a, Roll(10) + 5.0f, 3.0f});
            }
            End();
            return;
        case 1:
        case 2:
            if (sequenceIndex == 1) {
                scaleX += 0.1f;
                scaleY += 0.1f;
            } else {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
            }
            if (FadeRed(15)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.95f);
            Velocity();
            if (actionTicks >= 20 && FadeRed(10)) return;
            break;
        case 4: UpdateCharge801(); return;
        default: break;
    }
    Move();
    Advance();
}

// The charge of 410, 411, 414 and 415: it flies out, stops, then opens into
// a ring of bullets and rides with the fighter until the attack ends.
void MorvelObject::UpdateCharge801() {
    const Morvel* o = Owner();
    const int32_t action = OwnerAction();
    const bool ownerCharging = action == 410 || action == 411 || action == 414 || action == 415;
    int16_t& stage = workCounters[0];
    if (stage == 0) {
        if (!ownerCharging || !o) {
            stage = 2;
            return;
        }
        Velocity();
        SetP(1, P(1) - 3.0f);
        if (P(1) <= 0.0f) {
            SetP(1, 0.0f);
            stage = 1;
            for (int i = 0; i < 10; ++i) {
                const float a = 36.0f * static_cast<float>(i) + 18.0f;
                const float px = x + static_cast<float>(facing) * CosDeg(-a) * 20.0f;
                const float py = y + SinDeg(-a) * 45.0f;
                const int8_t l = a <= 90.0f || a >= 270.0f ? -1 : 1;
                const float angle = SinDeg(a) * 10.0f;
                const float speed = CosDeg(a) * 2.0f + 20.0f;
                Emit(801, px, py, {angle, speed, 0.0f}, l);
                Emit(801, px, py, {angle, speed, 2.0f}, l);
            }
            OwnerSe(1);
            return;
        }
        workValues[0] += static_cast<float>(facing) * speedX;
        workValues[1] += speedY;
        x = o->x + workValues[0];
        y = o->y + workValues[1];
    } else if (stage == 1) {
        if (!ownerCharging || !o) {
            stage = 2;
            return;
        }
        x = o->x + workValues[0];
        y = o->y + workValues[1];
        speedX = speedY = 0.0f;
        if (o->sequenceIndex == 3) stage = 2;
    }
    if (stage == 2) {
        speedX = speedY = 0.0f;
        if (Fade(10)) return;
    }
    Move();
    Advance();
}

void MorvelObject::UpdateShard848() {
    const Morvel* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (!o || o->actionId != 307) {
                End();
                return;
            }
            float& turn = workValues[0];
            if (o->hitStop == 0) {
                turn += 15.0f;
                if (turn >= 360.0f) turn = 0.0f;
            }
            layer = turn < 0.0f || turn > 180.0f ? 1 : -1;
            if (o->frameIndex < 7) {
                x = o->x + static_cast<float>(facing) * CosDeg(turn) * P(1);
                y = o->y + 100.0f + P(1) * 0.5f * SinDeg(turn) + CosDeg(turn) * P(1) * 0.25f;
            } else {
                scaleX *= 0.85f;
                scaleY += 0.1f;
                if (scaleX < 0.05f) {
                    End();
                    return;
                }
            }
            break;
        }
        case 1:
        case 3:
            if (DustStep(0.15f)) return;
            break;
        case 2: {
            int16_t& stage = workCounters[0];
            if (stage == 0) {
                workValues[0] *= 0.85f;
                if (workValues[0] <= 0.01f) workValues[0] = 0.0f;
                SetScale(1.0f - workValues[0]);
                const int32_t a = OwnerAction();
                if (a == 547 || a == 548 || a == 414 || a == 415) {
                    FollowOwner(0.0f, 0.0f);
                    if (OwnerSequence() == 3 && OwnerFrame() > 1) stage = 1;
                } else if (a == 404 || a == 406) {
                    FollowOwner(0.0f, 0.0f);
                    if (OwnerSequence() == 0 && OwnerFrame() > 14) stage = 1;
                } else {
                    stage = 1;
                }
            } else {
                scaleX += 0.1f;
                scaleY *= 0.95f;
                if (Fade(10, true)) return;
            }
            break;
        }
        default: break;
    }
    if (o && o->hitStop != 0) return;
    if (Advance()) return;
    if (sequenceIndex == 1 && FirstTick()) End();
}

void MorvelObject::UpdateGuardSpark998() {
    Morvel* o = Owner();
    if (sequenceIndex == 0 && o) {
        const int16_t a = o->actionId;
        const float height = a >= 154 && a <= 157 ? 60.0f : a == 158 ? 100.0f : 94.0f;
        x = o->x + 57.0f * static_cast<float>(o->facing);
        y = o->y + height;
        if (a < 150 || a > 158) {
            NextSequence();
            o->GuardSparkShown() = 0;
        }
    }
    if (sequenceIndex == 1 && Fade(10)) return;
    Advance();
}

}  // namespace dorna
