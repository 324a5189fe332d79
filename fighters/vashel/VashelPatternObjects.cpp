// The objects of Vashel's story bullet patterns: the shooter dolls 900 with
// their volley bullets 901 and dive trail and blast 902, the bullet ring 910,
// the ring bombs 920, the orbiting dolls 930 with their beams 931, homing
// shots 932 and gathering sparks 933, and the gathering star 970.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

namespace {

// The colour bytes: 0 blue, 1 green.
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

}  // namespace

bool VashelObject::RanOnInto(int32_t before, int32_t s) const {
    return alive && before != s && sequenceIndex == s;
}

void VashelObject::FaceOpponent() {
    if (target) facing = x < target->x ? 1 : -1;
}

bool VashelObject::StartPatternObject() {
    const int32_t p2 = ParameterSequence();
    const int32_t level = Vashel::Difficulty();
    switch (actionId) {
        case 900:
            bonusIndex = 1;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) VelocityFromParameters();
            return true;
        case 901:
            remainingHits = 1;
            rotationZ = ParameterFloat(0);
            SelectSequence(p2);
            if (sequenceIndex < 7) {
                Spawn(901, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 7)});
                scaleX = 3.0f;
                scaleY = 0.5f;
            }
            return true;
        case 902:
            SelectSequence(p2);
            if (sequenceIndex == 2) {
                Spawn(902, x, y, {0.0f, 0.0f, 3.0f});
                Spawn(902, x, y, {0.0f, 0.0f, 4.0f});
                remainingHits = 1;
            } else if (sequenceIndex == 4) {
                rotationZ = RandomFloat(360);
            }
            return true;
        case 910:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                static constexpr float kRadial[4] = {15.0f, 17.5f, 20.0f, 22.5f};
                workValues[0] = kRadial[level];
                workValues[1] = 15.0f;
            } else if (sequenceIndex == 7) {
                rotationZ = ParameterFloat(0);
            } else if (sequenceIndex == 9) {
                static constexpr int32_t kCount[4] = {8, 12, 15, 18};
                const int32_t n = kCount[level];
                workValues[0] = static_cast<float>(n);
                for (int32_t i = 0; i < n; ++i) {
                    Spawn(910, x, y,
                          {360.0f * static_cast<float>(i) / static_cast<float>(n), 0.0f, 0.0f}, -1,
                          true);
                    if (fighter) ++fighter->patternBulletCount;
                }
            }
            return true;
        case 920:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                workValues[1] = x;
                workValues[2] = y;
            } else if (sequenceIndex == 4) {
                static constexpr int16_t kActive[4] = {15, 30, 45, 60};
                remainingHits = 1;
                workCounters[1] = kActive[level];
                Spawn(920, x, y, {0.0f, 0.2f, 5.0f}, -1);
            }
            return true;
        case 930:
            SelectSequence(p2);
            if (sequenceIndex == 0)
                speedX = 14.5f;
            else if (sequenceIndex == 16)
                VelocityFromParameters();
            return true;
        case 931:
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                Spawn(931, x, y, {0.0f, 0.0f, 5.0f}, 1, true);
                Sound(23);
                scaleX = 50.0f;
                scaleY = 0.1f;
                remainingHits = 0;
            } else if (sequenceIndex == 5) {
                SetScale(2.0f);
            } else if (sequenceIndex == 7) {
                rotationY = 70.0f;
            }
            return true;
        case 932:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                remainingHits = 4;
            } else if (sequenceIndex == 5) {
                SetScale(2.5f);
                rotationX = RandomFloat(5) + 70.0f;
                SetAlpha(0);
                rotationZ = RandomFloat(360);
            }
            return true;
        case 933:
        case 970: {
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(12) - 6.0f;
            SetScale(RandomFloat(15) * 0.1f + 0.5f);
            SelectSequence(p2);
            if (actionId == 933) {
                // A doll's spark gathers where the doll was.
                workValues[1] = parentObject ? parentObject->x : x;
                workValues[2] = parentObject ? parentObject->y : y;
                return true;
            }
            const CharacterFrameData* f = fighter ? fighter->attackFrame : nullptr;
            const float hx = f ? static_cast<float>(f->anchorPoints[0].x) : 0.0f;
            const float hy = f ? static_cast<float>(f->anchorPoints[0].y) : 0.0f;
            workValues[1] = (fighter ? fighter->x : x) + static_cast<float>(facing) * hx;
            workValues[2] = (fighter ? fighter->y : y) - hy;
            return true;
        }
        default: return false;
    }
}

bool VashelObject::UpdatePatternObject() {
    switch (actionId) {
        case 900: UpdateShooter900(); return true;
        case 901: UpdateVolley901(); return true;
        case 902: UpdateDiveBlast902(); return true;
        case 910: UpdateRing910(); return true;
        case 920: UpdateRingBomb920(); return true;
        case 930: UpdateOrbitDoll930(); return true;
        case 931: UpdateBeam931(); return true;
        case 932: UpdateHoming932(); return true;
        case 933:
        case 970: UpdateStar970(); return true;
        default: return false;
    }
}

// The tail of these kinds: the animation advance, the object ending when it
// ran out; returns the sequence before the advance.
int32_t VashelObject::PatternTail() {
    const int32_t before = sequenceIndex;
    if (AdvanceFrame()) End();
    return before;
}

void VashelObject::UpdateShooter900() {
    const int32_t level = Vashel::Difficulty();
    if (sequenceIndex <= 4 && (OwnerHit() || health < 0)) {
        SelectSequence(5);
        ScaleVelocity(0.25f);
        return;
    }
    switch (sequenceIndex) {
        case 0:
            rotationZ += 20.0f;
            SetParameterFloat(1, ParameterFloat(1) * 0.97f);
            VelocityFromParameters();
            if (ParameterFloat(1) <= 1.0f) {
                speedX = speedY = 0.0f;
                rotationZ = 0.0f;
                NextSequence();
                layer = 1;
                return;
            }
            Move();
            break;
        case 1:
            // The hover lasts kShooterHover updates (its creators pass no
            // hold time of their own).
            if (actionTicks >= kShooterHover) {
                NextSequence();
                FaceOpponent();
                return;
            }
            break;
        case 3: {
            static constexpr int16_t kShots[4] = {4, 4, 5, 6};
            static constexpr int16_t kExtra[4] = {0, 1, 2, 2};
            static constexpr int32_t kLength[4] = {150, 120, 100, 80};
            if (actionTicks % 4 == 0 && workCounters[3] < kShots[level]) {
                workValues[2] = std::clamp(AimAt(target), -90.0f, 90.0f);
                const float a = workValues[2] + RandomFloat(20) - 10.0f;
                const float mx = x + 20.0f * static_cast<float>(facing), my = y + 5.0f;
                Spawn(901, mx, my, {a, 15.0f, workValues[1]});
                Spawn(901, mx, my, {a, 15.0f, 7.0f});
                Sound(0);
                ++workCounters[3];
            }
            if (actionTicks >= kLength[level]) {
                if (workCounters[4] < kExtra[level]) {
                    SelectSequence(2);
                    workCounters[3] = 0;
                    ++workCounters[4];
                    FaceOpponent();
                } else if (level >= 2) {
                    FaceOpponent();
                    SelectSequence(4);
                    HomeOnOpponent(0.0f, 180.0f, 100.0f);
                    rotationZ = ParameterFloat(0);
                } else {
                    SelectSequence(5);
                }
                return;
            }
            break;
        }
        case 4: {
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            SetParameterFloat(1, ParameterFloat(1) + 0.75f);
            VelocityFromParameters();
            rotationZ = ParameterFloat(0);
            if (x > 1480.0f || x < -100.0f || y > 1000.0f) {
                End();
                return;
            }
            if (actionTicks % 3 == 0) Spawn(902, x, y, {0.0f, 0.0f, 6.0f}, -1);
            bool impact = y <= GetGroundHeight();
            if (target) {
                const float dx = target->x - x, dy = target->y + 100.0f - y;
                impact = impact || dx * dx + dy * dy <= 5625.0f;
            }
            if (impact) {
                ShakeCamera(5.0f);
                NextSequence();
                Spawn(902, x, y, {0.0f, 0.0f, 2.0f});
                Sound(6);
                return;
            }
            Move();
            break;
        }
        case 5:
            KnockedAway(20);
            if (!alive) return;
            break;
        default: break;
    }
    const int32_t before = PatternTail();
    if (RanOnInto(before, 3)) workValues[1] = RandomFloat(7);
}

void VashelObject::UpdateVolley901() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex >= 7) {
        SetScale(scaleX * 0.9f);
        if (FadeOrEnd(10)) return;
    } else if (frameIndex == 0) {
        if (contactState != 0 || actionTicks >= 20 || OwnerHit()) {
            NextFrame();
            return;
        }
        if (OutOfBounds()) {
            End();
            return;
        }
        VelocityFromParameters();
        Move();
    } else if (frameIndex == 1) {
        SetScale(scaleX * 0.85f);
        if (FadeOrEnd(20)) return;
    }
    PatternTail();
}

void VashelObject::UpdateDiveBlast902() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 2:
            CountHitAndRearm(0);
            SetScale(scaleX - 0.01f);
            if (FadeColour(10, false)) return;
            break;
        case 3:
            SetScale(scaleX + 0.02f);
            if (actionTicks > 0) {
                if (Byte(color, kBlue) <= 20) {
                    // The bytes wrap, so the flash flickers red and bright.
                    color = WithByte(color, kGreen, Byte(color, kGreen) - 20u);
                    color = WithByte(color, kBlue, Byte(color, kBlue) - 20u);
                } else {
                    if (FadeOrEnd(20)) return;
                    color = WithByte(WithByte(color, kGreen, 0), kBlue, 0);
                }
            }
            break;
        case 4:
            SetScale(scaleX + 0.1f);
            if (Byte(color, kBlue) < 30) {
                color = WithByte(WithByte(color, kGreen, 0), kBlue, 0);
            } else {
                color = WithByte(color, kGreen, Byte(color, kGreen) - 30u);
                color = WithByte(color, kBlue, Byte(color, kBlue) - 30u);
            }
            if (FadeOut(25)) return;
            break;
        case 6:
            SetScale(scaleX * 0.98f);
            if (FadeColour(8)) return;
            break;
        default: break;
    }
    PatternTail();
}

void VashelObject::RingPosition(const CharacterObject& centre) {
    const float a = ParameterFloat(0), r = ParameterFloat(1);
    x = centre.x + CosDeg(-a) * r;
    y = centre.y + SinDeg(-a) * r;
    facing = centre.facing;
}

bool VashelObject::LostCentre() {
    if (parentObject) return false;
    SelectSequence(5);
    if (fighter) --fighter->patternBulletCount;
    return true;
}

void VashelObject::UpdateRing910() {
    const int32_t level = Vashel::Difficulty();
    const int32_t s = sequenceIndex;
    if (s <= 4 && (OwnerHit() || health < 0)) {
        if (fighter) --fighter->patternBulletCount;
        SelectSequence(5);
        return;
    }
    auto turn = [this](float d) { SetParameterFloat(0, ParameterFloat(0) + d); };
    switch (s) {
        case 0:
            if (LostCentre()) return;
            RingPosition(*parentObject);
            rotationZ += 20.0f;
            turn(workValues[1]);
            workValues[1] = std::max(workValues[1] - 0.5f, 1.0f);
            SetParameterFloat(1, ParameterFloat(1) + workValues[0]);
            workValues[0] = std::max(workValues[0] - 1.0f, 0.0f);
            if (actionTicks == 60) {
                rotationZ = 0.0f;
                SelectSequence(4);
                layer = 1;
                return;
            }
            break;
        case 1:
            if (LostCentre()) return;
            RingPosition(*parentObject);
            if (parentObject->workCounters[0] == 2) {
                NextSequence();
                return;
            }
            turn(1.0f);
            break;
        case 2:
            if (LostCentre()) return;
            RingPosition(*parentObject);
            if (parentObject->workCounters[1] == 2) {
                NextSequence();
                rotationZ = parentObject->ParameterFloat(0);
                ArmHits(1);
                Spawn(910, x, y, {rotationZ, 0.0f, 7.0f}, 1, true);
                return;
            }
            turn(1.0f);
            rotationZ += 40.0f;
            break;
        case 3:
            CountHitAndRearm(0);
            if (LostCentre()) return;
            facing = parentObject->facing;
            rotationZ = parentObject->ParameterFloat(0);
            RingPosition(*parentObject);
            if (parentObject->workCounters[0] == 3) {
                NextSequence();
                return;
            }
            break;
        case 4:
            rotationZ = std::min(rotationZ + 20.0f, 360.0f);
            if (LostCentre()) return;
            RingPosition(*parentObject);
            if (parentObject->workCounters[0] == 1) {
                SelectSequence(2);
                return;
            }
            turn(1.0f);
            break;
        case 5:
            KnockedAway(20);
            if (!alive) return;
            break;
        case 7:
            if (!parentObject || parentObject->sequenceIndex != 3) {
                NextSequence();
                return;
            }
            facing = parentObject->facing;
            rotationZ = parentObject->rotationZ;
            x = parentObject->x;
            y = parentObject->y;
            break;
        case 9: {
            if (OwnerHit()) {
                End();
                return;
            }
            int16_t& state = workCounters[0];
            int16_t& count = workCounters[1];
            if (state == 0 && ++count >= 90) {
                state = 1;
                count = 30;
            }
            if (state == 1 && --count <= 0) {
                static constexpr float kDash[4] = {20.0f, 20.0f, 30.0f, 40.0f};
                state = 2;
                FaceOpponent();
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
                Sound(7);
                SetParameterFloat(1, kDash[level]);
                count = 30;
            }
            if (state == 2) {
                if (--count <= 0) {
                    static constexpr int16_t kRest[4] = {210, 180, 150, 120};
                    state = 3;
                    count = kRest[level];
                    speedX = speedY = 0.0f;
                }
                const float v = ParameterFloat(1);
                SetParameterFloat(1, v >= 10.0f ? v - 1.5f : std::max(v - 0.5f, 0.0f));
                VelocityFromParameters();
            }
            if (state == 3 && --count <= 0) {
                static constexpr int16_t kAim[4] = {60, 60, 45, 30};
                state = 1;
                count = kAim[level];
                speedX = speedY = 0.0f;
            }
            Move();
            break;
        }
        default: break;
    }
    const int32_t before = PatternTail();
    if (RanOnInto(before, 9)) End();
}

void VashelObject::RingBombStep() {
    SetParameterFloat(0, ParameterFloat(0) + 0.25f);
    SetParameterFloat(1, ParameterFloat(1) + ParameterFloat(3));
    SetParameterFloat(3, ParameterFloat(3) * 0.97f);
    const float a = ParameterFloat(0), r = ParameterFloat(1);
    x = workValues[1] + static_cast<float>(facing) * CosDeg(-a) * r;
    y = workValues[2] + SinDeg(-a) * r;
}

void VashelObject::UpdateRingBomb920() {
    const int32_t level = Vashel::Difficulty();
    if (sequenceIndex <= 1 && (OwnerHit() || health < 0)) {
        if (fighter) --fighter->patternBulletCount;
        SelectSequence(2);
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (actionTicks >= 120) {
                rotationZ = 0.0f;
                NextSequence();
                return;
            }
            rotationZ += 20.0f;
            RingBombStep();
            break;
        case 1: {
            static constexpr int32_t kFuse[4] = {300, 240, 180, 180};
            const int32_t t = kFuse[level];
            if (actionTicks >= t - 127) {
                colorMode = 3;
                tintRed = tintGreen = tintBlue = static_cast<uint8_t>((actionTicks - t) * 2 - 2);
            }
            if (actionTicks >= t) {
                Spawn(920, x, y, {0.0f, 0.1f, 4.0f});
                Sound(21);
                ShakeCamera(6.0f);
                speedX = RandomFloat(10) - 5.0f;
                speedY = RandomFloat(50) * 0.1f + 12.5f;
                colorMode = 1;
                SelectSequence(3);
                return;
            }
            rotationZ = 0.0f;
            RingBombStep();
            break;
        }
        case 2:
            if (KnockedAwayAlong(20)) return;
            break;
        case 3:
            // The shell's fade: 10 an update, ending below that.
            speedY -= 0.5f;
            rotationZ += 30.0f;
            if (FadeOut(10)) return;
            Move();
            break;
        case 4:
            if (workCounters[0] == 0) {
                CountHitAndRearm(0);
                CountGuardAndRearm(3);
                SetScale(scaleX + ParameterFloat(1));
                SetParameterFloat(1, ParameterFloat(1) * 0.92f);
                if (remainingHits == 0 || OwnerHit() || actionTicks > workCounters[1]) {
                    remainingHits = 0;
                    workCounters[0] = 1;
                }
            } else {
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                if (FadeColour(7)) return;
            }
            break;
        case 5:
            SetScale(scaleX + ParameterFloat(1));
            SetParameterFloat(1, std::max(ParameterFloat(1) * 0.92f, 0.05f));
            if (FadeColour(7)) return;
            break;
        default: break;
    }
    PatternTail();
}

void VashelObject::UpdateStar970() {
    SetParameterFloat(1, ParameterFloat(1) * 0.95f);
    SetScale(scaleX * 0.98f);
    rotationZ += workValues[0];
    if (OwnerHit()) workCounters[0] = 2;
    int16_t& state = workCounters[0];
    auto place = [this] {
        const float a = ParameterFloat(0), r = ParameterFloat(1);
        x = workValues[1] + static_cast<float>(facing) * CosDeg(-a) * r;
        y = workValues[2] + SinDeg(-a) * r;
    };
    if (state == 0) {
        place();
        if (Alpha() <= 240) {
            SetAlpha(static_cast<uint8_t>(Alpha() + 15));
        } else {
            SetAlpha(255);
            state = 1;
        }
    }
    if (state == 1) {
        place();
        ++workCounters[1];
        state = 2;
    }
    if (state == 2) {
        place();
        if (FadeOrEnd(5)) return;
    }
    PatternTail();
}

float VashelObject::FramePointX(const AttackObject& o) {
    const float h = o.attackFrame ? static_cast<float>(o.attackFrame->anchorPoints[0].x) : 0.0f;
    return o.x + static_cast<float>(o.facing) * h;
}

float VashelObject::FramePointY(const AttackObject& o) {
    return o.y - (o.attackFrame ? static_cast<float>(o.attackFrame->anchorPoints[0].y) : 0.0f);
}

void VashelObject::OrbitStep(float step) {
    workValues[0] += (640.0f - workValues[0]) * 0.02f;
    workValues[1] += (300.0f - workValues[1]) * 0.02f;
    float a = ParameterFloat(0) + step;
    if (a > 360.0f) a -= 360.0f;
    SetParameterFloat(0, a);
    const float r = ParameterFloat(1);
    const float s = SinDeg(-a);
    speedX = (workValues[0] + CosDeg(-a) * r - x) * 0.01f;
    speedY = (workValues[1] + 0.3f * r * s - y) * 0.01f;
    layer = s <= 0.0f ? 1 : -1;
    if (sequenceIndex == 5) facing = s > 0.0f ? 1 : -1;
}

bool VashelObject::BurstOnOwnerHit() {
    if (!OwnerHit()) return false;
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        Spawn(930, x + static_cast<float>(facing) * CosDeg(-a) * 100.0f, y + SinDeg(-a) * 100.0f,
              {a, 8.0f, 16.0f});
    }
    for (int32_t i = 0; i < 4; ++i) Spawn(930, x, y, {90.0f * static_cast<float>(i), 4.0f, 16.0f});
    End();
    return true;
}

void VashelObject::GatheringSparks() {
    if (actionTicks % 2 != 0 || actionTicks > 45) return;
    const float a = RandomFloat(360);
    const float r = RandomFloat(400) + 200.0f;
    const float k = RandomFloat(7);
    Spawn(933, x, y, {a, r, k}, 1, true);
}

void VashelObject::UpdateOrbitDoll930() {
    const int32_t level = Vashel::Difficulty();
    const int32_t s = sequenceIndex;
    if (s >= 5 && s <= 11) {
        if (BurstOnOwnerHit()) return;
        OrbitStep(s == 5 ? 1.0f : 0.5f);
    }
    switch (s) {
        case 0:
            rotationZ += 20.0f;
            if (rotationZ > 360.0f) rotationZ -= 360.0f;
            speedX = std::max(speedX - 0.4f, 0.0f);
            if (actionTicks >= 30) {
                NextSequence();
                return;
            }
            Move();
            break;
        case 1:
            rotationZ = std::min(rotationZ + 20.0f, 360.0f);
            if (actionTicks >= 20) {
                NextSequence();
                return;
            }
            speedX = std::max(speedX - 0.5f, 0.0f);
            break;
        case 2:
            if (actionTicks >= 30) {
                NextSequence();
                Sound(36);
                ShakeCamera(10.0f);
                return;
            }
            speedX = std::max(speedX - 0.5f, 0.0f);
            break;
        case 3:
            scaleX += 0.5f;
            if (scaleX > 4.0f) {
                SetScale(1.0f);
                NextSequence();
                return;
            }
            scaleY = scaleX;
            break;
        case 4:
            if (actionTicks >= 90) {
                workValues[0] = x;
                workValues[1] = y;
                NextSequence();
                return;
            }
            break;
        case 5: {
            const int32_t phase = fighter ? fighter->actionWork1 : 0;
            if (phase == 1) {
                facing = target && target->x < x ? -1 : 1;
                SelectSequence(6);
                return;
            }
            if (phase == 2) {
                SelectSequence(9);
                return;
            }
            MoveWorld();
            break;
        }
        case 6:
        case 7:
        case 8:
            if (s == 6) {
                GatheringSparks();
                if (actionTicks >= 60) {
                    static constexpr float kBeam[4] = {1.0f, 1.0f, 2.0f, 3.0f};
                    Spawn(931, FramePointX(*this), FramePointY(*this), {0.0f, 0.0f, kBeam[level]},
                          1, true);
                    NextSequence();
                    workCounters[0] = 0;
                    return;
                }
            } else if (s == 7) {
                static constexpr int32_t kFire[4] = {40, 80, 120, 180};
                if (actionTicks >= kFire[level]) workCounters[0] = 1;
                if (actionTicks >= 180) {
                    NextSequence();
                    return;
                }
            }
            MoveWorld();
            break;
        case 9:
        case 10:
        case 11:
            if (s == 9) {
                GatheringSparks();
                if (actionTicks >= 60) {
                    static constexpr int16_t kInterval[4] = {30, 20, 15, 15};
                    static constexpr int16_t kShots[4] = {3, 4, 5, 6};
                    NextSequence();
                    workCounters[0] = 0;
                    workCounters[1] = kInterval[level];
                    workCounters[2] = kShots[level];
                    return;
                }
            } else if (s == 10) {
                if (workCounters[1] > 0 && actionTicks % workCounters[1] == 0 &&
                    workCounters[2] > 0) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(70) * 0.1f + 8.0f;
                    Spawn(932, x, y, {a, v, 0.0f}, -1);
                    Sound(3);
                    --workCounters[2];
                }
                if (actionTicks >= 150) {
                    NextSequence();
                    return;
                }
            }
            MoveWorld();
            break;
        case 16:
            if (FadeColour(3)) return;
            Move();
            break;
        default: break;
    }
    const int32_t before = PatternTail();
    if (RanOnInto(before, 9) || RanOnInto(before, 12) || RanOnInto(before, 16)) SelectSequence(5);
}

void VashelObject::UpdateBeam931() {
    const int32_t s = sequenceIndex;
    int16_t& state = workCounters[0];
    auto followParent = [this] {
        facing = parentObject->facing;
        x = FramePointX(*parentObject);
        y = FramePointY(*parentObject);
    };
    if (s >= 1 && s <= 3) {
        if (state <= 1) {
            if (OwnerHit()) {
                End();
                return;
            }
            if (parentObject && parentObject->sequenceIndex != 7) state = 2;
        }
        if (state == 0) {
            if (parentObject)
                followParent();
            else
                state = 2;
            scaleY += 0.15f;
            if (scaleY > 1.0f) {
                scaleY = 1.0f;
                state = 1;
                remainingHits = 20;
                return;
            }
        }
        if (state == 1) {
            if (actionTicks % 2 == 0) {
                const float dx = RandomFloat(960);
                Spawn(931, x + static_cast<float>(facing) * dx, y, {0.0f, 0.0f, 7.0f}, 1, true);
            }
            if (parentObject) followParent();
            if (!parentObject || parentObject->workCounters[0] == 1) state = 2;
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 3) {
                workCounters[1] = 0;
                contactState = 0;
            }
        }
        if (state == 2) {
            if (NarrowOut(0.01f)) return;
        }
    } else if (s == 5) {
        if (state == 0) {
            if (!SitOnParentOrEnd()) return;
            if (parentObject->workCounters[0] == 2) state = 1;
            SetScale(1.0f + 0.2f * static_cast<float>(actionTicks & 2));
            if (OwnerHit()) {
                End();
                return;
            }
        }
        if (state == 1) {
            SetScale(scaleX * 0.85f);
            if (scaleX < 0.02f) {
                End();
                return;
            }
        }
    } else if (s == 7) {
        SetScale(scaleX + 0.05f);
        rotationZ += 30.0f;
        if (parentObject) y = parentObject->y;
        if (OwnerHit()) {
            End();
            return;
        }
        if (FadeColour(10)) return;
        x += 25.0f * static_cast<float>(facing);
        if (x > 1380.0f || x < -100.0f) {
            End();
            return;
        }
    }
    PatternTail();
}

void VashelObject::UpdateHoming932() {
    const int32_t s = sequenceIndex;
    if (s <= 2 && (OwnerHit() || health < 0)) {
        SelectSequence(3);
        return;
    }
    switch (s) {
        case 0:
            rotationZ += 30.0f;
            if (actionTicks >= 120) {
                NextSequence();
                layer = -1;
                facing = fighter && x > fighter->x ? -1 : 1;
                Sound(8);
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
                rotationZ = 0.0f;
                return;
            }
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) * 0.95f);
            Move();
            break;
        case 1:
            if (actionTicks == 0) Spawn(932, x, y, {0.0f, 0.0f, 5.0f}, 1, true);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            VelocityFromParameters();
            SetParameterFloat(1, std::min(ParameterFloat(1) + 0.2f, 15.0f));
            Move();
            if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -300.0f) {
                End();
                return;
            }
            break;
        case 3:
            KnockedAway(20);
            if (!alive) return;
            break;
        case 5:
            rotationZ += 25.0f;
            if (!parentObject) {
                End();
                return;
            }
            if (parentObject->sequenceIndex == 1) {
                x = parentObject->x;
                y = parentObject->y;
                scaleX += 0.1f;
                if (scaleX > 3.0f) scaleX = 2.5f;
                scaleY = scaleX;
                SetAlpha(Alpha() < 226 ? static_cast<uint8_t>(Alpha() + 30) : 255);
            } else {
                if (Alpha() < 20) {
                    End();
                    return;
                }
                scaleX += 0.1f;
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
                // The fading glow turns blue.
                color = WithByte(color, kRed, Byte(color, kRed) - 20u);
                color = WithByte(color, kGreen, Byte(color, kGreen) - 20u);
            }
            break;
        default: break;
    }
    PatternTail();
}
