// TovikObject: the common start and dispatch, the shared steps, and the
// basic projectiles 800..804 (exploding shot, homing missile, lobbed bomb,
// beam, ground-bursting shot), each of which turns into its own pieces by
// spawning further objects of its id.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

using namespace tovik;

namespace {

// Lowers the colour byte at `shift` by k, not below 0.
void LowerByte(uint32_t& color, int shift, int32_t k) {
    const int32_t v = static_cast<int32_t>((color >> shift) & 0xFFu);
    const uint32_t next = static_cast<uint32_t>(std::max(v - k, 0));
    color = (color & ~(0xFFu << shift)) | (next << shift);
}

int32_t ByteOf(uint32_t color, int shift) { return static_cast<int32_t>((color >> shift) & 0xFFu); }

float RandomAngle() { return static_cast<float>(RandomInt(360)); }

}  // namespace

// ---- Shared steps ---------------------------------------------------------------

Tovik* TovikObject::Owner() const { return fighter; }

bool TovikObject::OwnerInHitReaction() const { return fighter && fighter->IsInHitReaction(); }

void TovikObject::Se(int32_t n) {
    if (fighter) fighter->PlayCharacterSe(n);
}

bool TovikObject::OffField() {
    if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

bool TovikObject::FadeBy(int32_t k, bool red, bool green, bool blue) {
    return FadeBelow(k, k, red, green, blue);
}

bool TovikObject::Fades(int32_t n, bool red, bool green, bool blue) {
    if (ByteOf(color, kAlpha) <= n) {
        End();
        return true;
    }
    return FadeBelow(n, n, red, green, blue);
}

int32_t TovikObject::ParamIndex(int32_t i) const {
    const float v = P(i);
    if (!(v > -1.0f)) return 0;
    return v > 1000.0f ? 1000 : static_cast<int32_t>(v);
}

float TovikObject::RollBounceAndFuse() {
    rotationZ += 8.0f;
    const float ground = GetGroundHeight();
    if (ground >= y) {
        speedX = speedX > 0.0f ? std::max(speedX - 0.1f, 0.0f) : std::min(speedX + 0.1f, 0.0f);
    } else {
        speedY -= 0.35f;
    }
    if (speedY < 0.0f && y < ground) {
        Se(37);
        // A slow fall settles; a fast one bounces.
        if (speedY > -2.0f) {
            speedY = 0.0f;
        } else {
            speedX *= 0.85f;
            speedY *= -0.8f;
        }
    }
    const float outward = facing * speedX;
    if ((outward > 0.0f && x > 1280.0f) || (outward < 0.0f && x < 0.0f)) {
        Se(37);
        speedX *= -0.8f;
    }
    if (actionTicks >= 120) {
        // The fuse: a flash that brightens 4 steps a frame and wraps.
        if (colorMode == 0) colorMode = 3;
        const uint8_t glow = static_cast<uint8_t>(((actionTicks - 120) * 4) & 0xFF);
        tintBlue = tintGreen = tintRed = glow;
    }
    return ground;
}

bool TovikObject::TovikIn(int16_t action, int16_t sequence) const {
    return fighter && fighter->actionId == action && fighter->sequenceIndex == sequence;
}

void TovikObject::AtTovik(float dx, float dy) {
    if (!fighter) return;
    x = fighter->x + dx * facing;
    y = fighter->y + dy;
}

float TovikObject::TovikAnchorX() const {
    return fighter ? fighter->x + fighter->facing * fighter->AnchorX() : x;
}

float TovikObject::TovikAnchorY() const { return fighter ? fighter->y - fighter->AnchorY() : y; }

bool TovikObject::TovikFrozen() const { return fighter && fighter->hitStop != 0; }

bool TovikObject::FadeBelow(int32_t below, int32_t k, bool red, bool green, bool blue) {
    if (ByteOf(color, kAlpha) < below) {
        End();
        return true;
    }
    LowerByte(color, kAlpha, k);
    if (red) LowerByte(color, kRed, k);
    if (green) LowerByte(color, kGreen, k);
    if (blue) LowerByte(color, kBlue, k);
    return false;
}

CharacterObject* TovikObject::Spawn(int16_t id, float sx, float sy,
                                    std::initializer_list<float> values, bool byOwner,
                                    int8_t layer) {
    if (byOwner)
        return fighter ? fighter->SpawnObjectWith(id, sx, sy, facing, layer, values, 4) : nullptr;
    return SpawnWith(id, sx, sy, facing, layer, values, 4);
}

CharacterObject* TovikObject::SpawnChild(int16_t id, float sx, float sy,
                                         std::initializer_list<float> values) {
    return SpawnWith(id, sx, sy, facing, 1, values, 4, true);
}

bool TovikObject::FadeAndCool(int32_t below, int32_t step, int32_t coolStep) {
    if (ByteOf(color, kAlpha) < below) {
        End();
        return true;
    }
    LowerByte(color, kAlpha, step);
    if (ByteOf(color, kGreen) >= coolStep) {
        LowerByte(color, kGreen, coolStep);
        LowerByte(color, kRed, coolStep);
    }
    return false;
}

int32_t TovikObject::OwnerLevel(int32_t slot) const {
    return fighter ? fighter->SlotLevel(slot) : 0;
}

void TovikObject::RandomSparkLook() {
    SetScale(1.0f + static_cast<float>(RandomUInt32() % 100u) * 0.01f);
    rotationZ = static_cast<float>(RandomUInt32() % 360u);
}

bool TovikObject::UpdateThrownSpark() {
    VelocityFromParameters();
    SetP(1, std::max(P(1) - 0.5f, 0.5f));
    x += facing * speedX;
    y += speedY * 0.25f;
    SetScale(scaleX + 0.01f);
    return FadeAndCool(10, 10, 20);
}

void TovikObject::UpdateFadingSpark() {
    VelocityFromParameters();
    SetP(1, std::max(P(1) - 0.4f, 0.5f));
    Move();
    SetScale(scaleX * 0.97f);
    FadeBy(5, true, true);
}

// ---- Start and dispatch -------------------------------------------------------------

void TovikObject::StartAction() {
    ClearActionWork(true);
    if (StartSparkTrail()) return;
    if (actionId < 800 || actionId > 999) {
        ResetForAction();
        return;
    }
    if (StartShotObject() || StartSparkObject() || StartStarObject() || StartGroundObject() ||
        StartCometObject() || StartOrbitObject() || StartBeamObject() || StartCardObject() ||
        StartStoryObject())
        return;
    ResetForAction();
}

void TovikObject::Update() {
    if (actionId == kObjectSparkTrail) {
        UpdateTrailEmitter();
        Animate();
        return;
    }
    if (UpdateShotObject() || UpdateSparkObject() || UpdateStarObject() || UpdateGroundObject() ||
        UpdateCometObject() || UpdateOrbitObject() || UpdateBeamObject() || UpdateCardObject() ||
        UpdateStoryObject())
        return;
    HandleCommonAction();
}

// ---- 800..804 ---------------------------------------------------------------------

bool TovikObject::StartShotObject() {
    switch (actionId) {
        case 800:
            SetScale(2.0f);
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0 && P(3) != 0.0f) CreateTrail(989, 15.0f, 5, 1, 2);
            if (sequenceIndex >= 2 && sequenceIndex <= 5) SetScale(1.0f);
            if (sequenceIndex == 7) {
                SetScale(2.0f + RandomInt(200) * 0.01f);
                rotationZ = RandomAngle();
                SetP(1, 10.0f + RandomInt(15) * 0.1f);
            }
            return true;
        case 801:
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex <= 1) CreateTrail(989, 20.0f, 6, 2, 2);
            if (sequenceIndex == 2) rotationZ = P(0) + static_cast<float>(RandomInt(80)) - 40.0f;
            if (sequenceIndex == 3) remainingHits = 3;
            if (sequenceIndex == 4) remainingHits = 5;
            if (sequenceIndex == 5) {
                SetScale(2.0f + RandomInt(200) * 0.01f);
                rotationZ = RandomAngle();
                SetP(1, 10.0f + RandomInt(15) * 0.1f);
                SetP(0, RandomAngle());
            }
            return true;
        case 802:
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex == 0) {
                speedX = P(1) * 6.0f + 6.0f;
                speedY = P(1) * 6.0f + 12.5f;
            }
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                workValues[0] = static_cast<float>(RandomInt(10)) - 5.0f;
                SetScale(1.0f + RandomInt(200) * 0.01f);
                rotationZ = RandomAngle();
                SetP(1, 15.0f + RandomInt(15) * 0.1f);
                SetP(0, RandomAngle());
            }
            return true;
        case 803:
            remainingHits = 10;
            SelectP2();
            if (sequenceIndex <= 2) centreX = -40.0f;
            if (sequenceIndex == 4) {
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                scaleX = 1.0f;
                remainingHits = 10;
                SpawnChild(803, x, y, {0.0f, 0.0f, 3.0f});
                SpawnChild(803, x, y, {0.0f, 0.0f, 5.0f});
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                workValues[2] = 25.0f;
            }
            return true;
        case 804: remainingHits = 1; return true;
        default: return false;
    }
}

bool TovikObject::UpdateShotObject() {
    static constexpr ActionRow<TovikObject> kRows[] = {
        {800, 800, &TovikObject::UpdateShot800},      {801, 801, &TovikObject::UpdateMissile801},
        {802, 802, &TovikObject::UpdateBomb802},      {803, 803, &TovikObject::UpdateBeam803},
        {804, 804, &TovikObject::UpdateBurstShot804},
    };
    return RunActionRow(*this, kRows);
}

void TovikObject::UpdateShot800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (EnteredSequence(0)) {
        remainingHits = 1;
        workCounters[0] = 0;
    }
    ++workCounters[0];
    SetVelocityFromAngle(P(0), P(1) + workCounters[0] * 0.2f);
    if (OffField()) return;
    switch (sequenceIndex) {
        case 0:
        case 1: {
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            rotationZ = P(0);
            HomeOnOpponent(0.0f, P(3), 100.0f);
            if (frameTimer <= 180 && contactState == 0 && GetGroundHeight() < y) break;
            Se(41);
            End();
            float angle = 0.0f;
            for (int i = 0; i < 6; ++i) {
                angle = RandomAngle();
                Spawn(800, x, y, {angle, 0.0f, 7.0f});
            }
            Spawn(800, x, y, {angle, 0.0f, 8.0f});
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            rotationZ += 30.0f;
            if (actionTicks == 10) {
                Spawn(800, x, y, {0.0f, 0.0f, 8.0f}, true);
                for (int i = 0; i < 4; ++i) Spawn(800, x, y, {RandomAngle(), 0.0f, 7.0f});
                End();
                return;
            }
            break;
        case 6:
            if (actionTicks < 21) {
                SetScale(2.0f + (actionTicks % 2) * 0.1f);
            } else {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                FadeBy(10);
            }
            break;
        case 7: UpdateFadingSpark(); break;
        case 8:
            scaleX += 0.3f;
            scaleY += 0.3f;
            FadeBy(20, true, true);
            break;
        default: break;
    }
    Move();
    if (!Ended()) Animate();
}

void TovikObject::UpdateBlast(int16_t resetAt, bool countGrazes, bool fadeGreen) {
    if (frameIndex == 0) {
        if (countGrazes) {
            CountHitAndRearm(0);
        } else if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        }
        if (contactState != 0) {
            if (countGrazes && contactState == 4) remainingHits = 0;
            if (++workCounters[2] >= resetAt) {
                workCounters[2] = 0;
                contactState = 0;
            }
        }
        SetScale(1.0f + (actionTicks % 2) * 0.1f);
        if (remainingHits == 0) {
            frameIndex = 1;
            frameTimer = 0;
        }
        return;
    }
    scaleX *= 0.85f;
    scaleY *= 0.85f;
    if (ByteOf(color, kAlpha) < 10) {
        End();
        return;
    }
    if (fadeGreen) {
        if (frameTimer > 10) {
            LowerByte(color, kAlpha, 10);
            if (ByteOf(color, kGreen) >= 20) {
                LowerByte(color, kGreen, 20);
                LowerByte(color, kRed, 20);
            }
        }
    } else if (actionTicks >= 11) {
        LowerByte(color, kAlpha, 10);
    }
}

void TovikObject::UpdateMissile801() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 1: {
            if (contactState == 5 || BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            SetP(1, P(1) + 0.5f);
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            VelocityFromParameters();
            rotationZ += 10.0f;
            SetScale(SinDeg(actionTicks * 10.0f) * 0.5f + 1.0f);
            if (actionTicks % (s == 0 ? 7 : 4) == 0) Spawn(801, x, y, {P(0), 0.0f, 2.0f});
            if (OffField()) return;
            CountHitAndRearm(0);
            if (!(actionTicks <= 180 && contactState == 0 && GetGroundHeight() < y)) {
                Se(3);
                End();
                Spawn(801, x, y, {0.0f, 0.0f, s == 0 ? 3.0f : 4.0f});
                float angle = 0.0f;
                float speed = 0.0f;
                for (int i = 0; i < 12; ++i) {
                    angle = RandomAngle();
                    speed = 5.0f + RandomInt(s == 0 ? 10 : 15);
                    Spawn(801, x, y, {angle, speed, 5.0f});
                }
                Spawn(801, x, y, {angle, speed, s == 0 ? 6.0f : 7.0f});
            }
            Move();
            break;
        }
        case 2:
            scaleX += 0.1f;
            scaleY += 0.1f;
            FadeBy(20, true, false, true);
            break;
        case 3:
        case 4: UpdateBlast(s == 3 ? 6 : 11, true, true); break;
        case 5: UpdateFadingSpark(); break;
        case 6:
        case 7:
            scaleX += 0.3f;
            scaleY += 0.3f;
            FadeBy(20);
            break;
        default: break;
    }
    if (Ended()) return;
    Animate();
    if (sequenceIndex >= 3 && frameTimer == 0 && !Ended()) End();
}

void TovikObject::UpdateBomb802() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 4, 5)) {
                End();
                return;
            }
            rotationZ += 12.0f;
            speedY -= 0.85f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            if (contactState != 0 || GetGroundHeight() >= y) {
                End();
                Se(3);
                Spawn(802, x, y, {0.0f, 0.0f, 1.0f}, true);
                float angle = 0.0f;
                for (int i = 0; i < 8; ++i) {
                    angle = static_cast<float>(RandomUInt32() % 360u);
                    Spawn(802, x, y, {angle, 0.0f, 2.0f}, true);
                }
                for (int i = 0; i < 8; ++i) {
                    angle = static_cast<float>(RandomUInt32() % 360u);
                    Spawn(802, x, y, {angle, 0.0f, 3.0f}, true);
                }
                Spawn(802, x, y, {angle, 0.0f, 4.0f}, true);
                return;
            }
            break;
        case 1: UpdateBlast(6, false, false); break;
        case 2:
        case 3: {
            const bool fast = sequenceIndex == 2;
            VelocityFromParameters();
            SetP(1, fast ? std::max(P(1) - 0.75f, 0.25f) : std::max(P(1) - 0.25f, 0.5f));
            workValues[0] *= 0.995f;
            rotationZ += workValues[0];
            SetScale(scaleX * (fast ? 1.005f : 0.97f));
            if (ByteOf(color, kAlpha) < 5) {
                End();
                break;
            }
            LowerByte(color, kAlpha, 5);
            if (ByteOf(color, kRed) >= 10) {
                LowerByte(color, kRed, 10);
                LowerByte(color, kGreen, 10);
            }
            break;
        }
        case 4:
            scaleX += 0.5f;
            scaleY += 0.5f;
            FadeBy(25);
            break;
        default: break;
    }
    if (Ended()) return;
    Move();
    Animate();
}

bool TovikObject::FollowBeamHand() {
    const Tovik* o = Owner();
    if (!o) return false;
    // 803 follows the beam normals 411/415 up to their sequence 5; the
    // great beam 826 the aimed shots 565..568 up to their sequence 4.
    const bool great = actionId == 826;
    const int16_t a = o->actionId;
    if (o->sequenceIndex >= (great ? 4 : 5)) return false;
    const bool ground = great ? (a == 565 || a == 566) : a == 411;
    const bool air = great ? (a == 567 || a == 568) : a == 415;
    if (!ground && !air) return false;
    x = o->x + facing * (ground ? 44.0f : 48.0f);
    y = o->y + (ground ? 85.0f : 104.0f);
    return true;
}

void TovikObject::BeamBreakSparks(bool limited) {
    for (int i = 0; i < 40; ++i) {
        SpawnEffect(201, x + facing * 30.0f * i + RandomInt(15), y, facing, 1);
        if (limited && 30.0f * i < 256.0f * scaleX) break;
    }
}

void TovikObject::UpdateBeam803() {
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (workCounters[0] % 3 == 0) contactState = 0;
            if (OwnerInHitReaction()) {
                BeamBreakSparks(false);
                End();
                return;
            }
            if (!FollowBeamHand()) SelectSequence(2);
            ++workCounters[0];
            break;
        case 2:
            remainingHits = 0;
            scaleY *= 0.8f;
            scaleX += 0.1f;
            if (actionTicks == 40) {
                End();
                return;
            }
            break;
        case 3:
            if (UpdateBeamMouth()) return;
            break;
        case 4: {
            float growth = workValues[2];
            const bool ended = UpdateBeamBody(growth, P(0));
            workValues[2] = growth;
            if (ended) return;
            break;
        }
        case 5:
            if (UpdateBeamTip()) return;
            break;
        default: break;
    }
    Animate();
    if (sequenceIndex == 4) SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
}

bool TovikObject::UpdateBeamMouth() {
    TovikObject* parent = parentObject;
    rotationZ = RandomAngle();
    if (BreakOnOwnerHit(0, 0, 0)) {
        End();
        return true;
    }
    if (parent) {
        x = parent->x;
        y = parent->y;
    }
    if (!parent || parent->workCounters[0] != 0) {
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (scaleX < 0.01f) {
            End();
            return true;
        }
    }
    return false;
}

bool TovikObject::UpdateBeamBody(float& growth, float hitAngle) {
    workValues[0] -= 20.0f;
    workValues[1] += growth;
    if (workCounters[0] != 0) return CloseLaser(growth);
    growth += 3.0f;
    SetHitRect(0, static_cast<int32_t>(scaleY * 35.0f),
               static_cast<int32_t>(std::clamp(workValues[1], -1.0e9f, 1.0e9f)),
               static_cast<int32_t>(scaleY * -35.0f),
               static_cast<int16_t>(std::clamp(hitAngle, -32768.0f, 32767.0f)), 0, 0);
    CountHitAndRearm(0);
    if (contactState != 0 && ++workCounters[1] >= 3) {
        contactState = 0;
        workCounters[1] = 0;
    }
    if (CountGuardAndRearm(2)) {
        remainingHits = 0;
        workCounters[0] = 1;
        return true;
    }
    if (remainingHits < 1 || !FollowBeamHand()) {
        workCounters[0] = 1;
        return true;
    }
    if (OwnerInHitReaction()) {
        BeamBreakSparks(true);
        End();
        return true;
    }
    return false;
}

bool TovikObject::UpdateBeamTip() {
    TovikObject* parent = parentObject;
    rotationZ = RandomAngle();
    if (!parent) {
        End();
        return true;
    }
    x = parent->x + parent->workValues[1] * CosDeg(-parent->rotationZ) * parent->facing;
    y = parent->y + parent->workValues[1] * SinDeg(-parent->rotationZ);
    if (parent->workCounters[0] != 0) {
        scaleX *= 0.8f;
        scaleY *= 0.8f;
        if (scaleY <= 0.01f) {
            End();
            return true;
        }
    }
    return false;
}

void TovikObject::UpdateBurstShot804() {
    if (sequenceIndex == 0) {
        VelocityFromParameters();
        Move();
        SetScale(0.7f + RandomInt(60) * 0.01f);
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        }
        if (!(contactState == 0 && GetGroundHeight() < y + speedY)) {
            NextSequence();
            SetScale(2.0f);
            return;
        }
    } else if (sequenceIndex == 1) {
        ++workCounters[0];
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (FadeBy(10)) return;
    }
    if (OffField()) return;
    Animate();
}
