// Kardis's story actions: the phase opening 770, the four phase patterns
// (sun rings 710, crossing dash 720, hop 731 into orbit rings 730 and glide
// 732, centre wheels 740) and the scripted moves 780, 788, 791, 795, 797
// and 798.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The phase's screen frame stays this long after a story declaration.
constexpr int32_t kStoryFrameDuration = 90;

// Per match level: orbs per ring and stars of 710; passes, bullet interval,
// bullet life and chase speed of 720; ring size and hold of 730; the wheels'
// cycle of 740.
constexpr float kSunRingOrbs[4] = {4.0f, 6.0f, 6.0f, 8.0f};
constexpr float kSunRingStars[4] = {0.0f, 10.0f, 30.0f, 60.0f};
constexpr int16_t kDashCharge[4] = {180, 180, 120, 120};
constexpr int16_t kDashOffScreen[4] = {90, 90, 60, 60};
constexpr int16_t kDashPasses[4] = {3, 2, 3, 4};
constexpr int16_t kDashBulletEvery[4] = {0, 3, 2, 1};
constexpr float kDashBulletLife[4] = {120.0f, 100.0f, 180.0f, 240.0f};
constexpr float kDashChase[4] = {0.0f, 1.0f, 2.0f, 3.0f};
constexpr int16_t kOrbitCharge[4] = {150, 120, 90, 90};
constexpr int16_t kOrbitHold[4] = {120, 90, 90, 60};
constexpr float kOrbitRing[4] = {6.0f, 8.0f, 10.0f, 12.0f};
constexpr int16_t kWheelCycle[4] = {360, 480, 600, 720};

}  // namespace

// ---- Shared notation ----

void Kardis::StoryObject(int16_t id, float ox, float oy, int8_t l, std::initializer_list<float> p) {
    SpawnObjectWith(id, ox, oy, facing, l, p, 4);
}

void Kardis::StoryBrake() { ScaleVelocity(0.98f); }

bool Kardis::WallAhead() const { return facing * GetWallSide() < 0; }

void Kardis::DeclareStoryPhase(int32_t picture) {
    // The emblem 1202 takes the parameters (0, 0, 1).
    const int32_t emblem[3] = {0, 0, FloatParameter(1.0f)};
    OpenStoryPhase(picture, emblem, 3);
    SpawnDeclarationFrame(kStoryFrameDuration);
}

void Kardis::StoryChargeSparks() {
    if (actionTicks % 2 != 0 || actionTicks > actionWork1 - 30) return;
    // Drawn in this order: angle, distance, kind.
    const float a = RandomFloat(360);
    const float d = 200.0f + RandomFloat(400);
    const float s = RandomFloat(2);
    StoryObject(970, AnchorX() + facing * CosDeg(-a) * d, AnchorY() + SinDeg(-a) * d, 1, {a, d, s});
}

bool Kardis::StoryChargeEnds() {
    if (actionTicks < actionWork1) return false;
    NextSequence();
    return true;
}

// ---- Starts ----

bool Kardis::StartStory() {
    switch (actionId) {
        case 710:
            ClearVelocity();
            TurnToOpponent();
            return true;
        case 720:
            ClearVelocity();
            actionWork5 = 0;
            floatWork3 = 0.0f;
            ArmHits(4);
            return true;
        case 730:
        case 732: return true;
        case 731: ClearVelocity(); return true;
        case 740:
            ClearVelocity();
            if (!phaseStarted) DeclareStoryPhase(2);
            return true;
        case 797:
        case 798: return StartTumbleEntrance();
        default: return false;
    }
}

// ---- Updates ----

bool Kardis::UpdateStory() {
    switch (actionId) {
        case 710: UpdateSunRings(); return true;
        case 720: UpdateCrossingDash(); return true;
        case 730: UpdateOrbitRings(); return true;
        case 731:
            if (sequenceIndex == 1) ApplyGravity();
            if (AdvanceInto(730)) return true;
            if (EnteredSequence(1)) {
                speedX = 0.1f * RandomFloat(40) - 2.0f;
                speedY = 13.0f;
                gravity = 0.35f;
            }
            return true;
        case 732: UpdateGlide(); return true;
        case 740: UpdateCentreWheels(); return true;
        case 770:
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 5)) DeclareStoryPhase(0);
            return true;
        case 780: UpdateLandingShot(); return true;
        case 788:
            pushSpeed = 0.0f;
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (EnteredSequence(1)) SetAction(kActionStoryCardPhase);
            return true;
        case 791: StoryLeapStep(10.0f, 15.0f, 0.1f); return true;
        case 795: StoryDropStep(false, true); return true;
        case 797: StoryTumbleStep(480.0f, kActionStand, true); return true;
        case 798: StoryTumbleStep(800.0f, kActionStoryCardPhase, true); return true;
        default: return false;
    }
}

// Two rings of orbs 900 from the anchor, turning one way and the other.
void Kardis::SunRingPair(float kind) {
    const float n = floatWork1;
    for (const float turn : {3.0f, -3.0f})
        for (int32_t i = 0; static_cast<float>(i) < n; ++i)
            StoryObject(900, AnchorX(), AnchorY(), 1,
                        {static_cast<float>(i) * 360.0f / n + flightAngle, 10.0f, kind, turn});
}

void Kardis::UpdateSunRings() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1) {
        StoryChargeSparks();
        if (actionTicks % 4 == 0) {
            if (actionTicks % 8 == 0) PlayCharacterSe(1);
            SunRingPair(5.0f);
        }
        if (actionTicks >= actionWork1) {
            StoryObject(900, AnchorX(), AnchorY(), 1, {0.0f, 0.4f, 3.0f});
            NextSequence();
            PlayCharacterSe(8);
            return;
        }
    } else if (sequenceIndex == 3) {
        if (actionTicks % 4 == 0) {
            if (actionTicks % 8 == 0) PlayCharacterSe(40);
            SunRingPair(0.0f);
        }
        if (actionTicks >= actionWork2) {
            for (int32_t i = 0; static_cast<float>(i) < floatWork3; ++i) {
                const float a = RandomFloat(360);
                const float v = 3.0f + 0.1f * RandomFloat(40);
                StoryObject(900, AnchorX(), AnchorY(), 1, {a, v, 4.0f});
            }
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredSequence(1)) return;
    StoryObject(900, AnchorX(), AnchorY(), 1, {0.0f, 0.0f, 2.0f});
    const int32_t level = MatchLevel();
    actionWork1 = 180;
    actionWork2 = 120;
    floatWork1 = kSunRingOrbs[level];
    flightAngle = RandomFloat(360);
    floatWork3 = kSunRingStars[level];
}

// The recovery after the last pass (sequences 4..6): the fighter bounces
// inside the stage until it restarts the pattern. True when the update ends.
bool Kardis::DashRecoveryStep() {
    if (sequenceIndex == 4) {
        if (WallAhead()) {
            strikeInvulnerability = projectileInvulnerability = 2;
            actionTicks = 0;
        } else {
            groundAwareMovement = snapToGround = 1;
            if (actionTicks >= 30) {
                NextSequence();
                return true;
            }
        }
    } else {
        StoryBrake();
    }
    if (y > 480.0f && speedY > 0.0f) speedY = -speedY;
    if (HasLanded()) speedY *= -0.5f;
    if (facing * GetWallSide() > 0 && speedX < 0.0f) speedX = -speedX;
    if (WallAhead() && speedX > 0.0f) speedX = -speedX;
    if (sequenceIndex == 6 && actionTicks >= 90 && target && target->health > 0) {
        floatWork3 = 0.0f;
        actionWork5 = 0;
        SelectSequence(0);
        TurnToOpponent();
        return true;
    }
    return false;
}

// The dash (sequence 3): out through the far edge, back at the opponent's
// height after a warning, for the level's passes. True when the update ends.
bool Kardis::DashPassStep() {
    speedX = std::min(speedX + 1.5f, 60.0f);
    groundAwareMovement = snapToGround = 0;
    if (WallAhead()) {
        strikeInvulnerability = projectileInvulnerability = 2;
        if ((facing > 0 && x > 2280.0f) || (facing < 0 && x < -800.0f)) {
            ++actionWork5;
            speedX = speedY = 0.0f;
            if (actionWork5 == actionWork2 - 45 && actionWork3 > 0) {
                y = target ? std::min(target->y, 480.0f) : y;
                const float f = static_cast<float>(facing);
                SpawnObjectWith(910, 0.0f, y + 100.0f, 1, 1, {0.0f, f, 7.0f, 60.0f}, 4);
                SpawnObjectWith(910, 0.0f, y + 100.0f, 1, 1, {0.0f, f, 6.0f, 60.0f}, 4);
            }
            if (actionWork5 > actionWork2) {
                if (actionWork3 < 1) {
                    NextSequence();
                    speedY = RandomFloat(5) - 3.0f;
                    speedX = -20.0f;
                    return true;
                }
                speedX = 60.0f;
                PlayCharacterSe(112);
                --actionWork3;
                actionWork5 = 0;
                ArmHits(4);
                facing = static_cast<int8_t>(-facing);
            }
        }
    } else {
        if (actionWork4 != 0 && actionTicks % actionWork4 == 0) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(10);
            StoryObject(911, AnchorX(), AnchorY(), 1, {a, v, 0.0f, floatWork1});
        }
        if (actionWork3 > 0 && target) {
            const float dy = target->y - y;
            speedY = dy > 50.0f ? flightAngle : dy < -50.0f ? -flightAngle : 0.0f;
            if (y > 480.0f && speedY > 0.0f) speedY = 0.0f;
        }
    }
    if (contactState != 0 && contactState != 3) {
        floatWork3 += 1.0f;
        if (floatWork3 == 2.0f) {
            floatWork3 = 0.0f;
            contactState = 0;
        }
    }
    return false;
}

void Kardis::UpdateCrossingDash() {
    const int16_t s = sequenceIndex;
    if (s <= 1) StoryBrake();
    if (s == 1) {
        if (StoryChargeEnds()) return;
        StoryChargeSparks();
    }
    if (s >= 4 && s <= 6 && DashRecoveryStep()) return;
    if (s == 3 && DashPassStep()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        const int32_t level = MatchLevel();
        actionWork1 = kDashCharge[level];
        actionWork2 = kDashOffScreen[level];
        actionWork3 = kDashPasses[level];
        actionWork4 = kDashBulletEvery[level];
        floatWork1 = kDashBulletLife[level];
        flightAngle = kDashChase[level];
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(112);
        StoryObject(910, x, y + 120.0f, 1, {0.0f, 0.0f, 5.0f});
        StoryObject(910, x, y + 100.0f, 1, {90.0f, 0.0f, 0.0f});
        StoryObject(910, x, y + 100.0f, 1, {-90.0f, 0.0f, 0.0f});
        StoryObject(910, x, y + 100.0f, 1, {0.0f, 0.0f, 3.0f});
        StoryObject(910, x, y + 100.0f, 1, {0.0f, 0.0f, 4.0f});
    }
}

void Kardis::UpdateOrbitRings() {
    const int16_t s = sequenceIndex;
    if (s <= 1) StoryBrake();
    if (s == 1) {
        StoryChargeSparks();
        if (StoryChargeEnds()) return;
    }
    if (s == 3 && actionTicks >= actionWork2) {
        NextSequence();
        return;
    }
    if (AdvanceInto(732)) return;
    if (EnteredSequence(3)) {
        ClampOpponentAngle(180.0f, -180.0f);
        const int32_t level = MatchLevel();
        if (level >= 2) StoryObject(920, AnchorX(), AnchorY(), 1, {aimAngle, 3.0f, 8.0f});
        if (level == 3) {
            StoryObject(920, AnchorX(), AnchorY(), 1, {aimAngle + 15.0f, 2.0f, 8.0f});
            StoryObject(920, AnchorX(), AnchorY(), 1, {aimAngle - 15.0f, 2.0f, 8.0f});
        }
    }
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(117);
    const int32_t level = MatchLevel();
    actionWork1 = kOrbitCharge[level];
    actionWork2 = kOrbitHold[level];
    floatWork1 = kOrbitRing[level];
    // The level step draws once more than it uses.
    RandomInt(360);
    for (int32_t i = 0; static_cast<float>(i) < floatWork1; ++i)
        StoryObject(920, AnchorX(), AnchorY(), 1,
                    {static_cast<float>(i) * 360.0f / floatWork1, 20.0f, 6.0f});
}

void Kardis::UpdateGlide() {
    if (sequenceIndex == 1) {
        SetVelocityFromAngle(flightAngle, floatWork1);
        floatWork1 = std::min(floatWork1 * 0.98f, -1.0f);
        if (actionTicks >= 60) {
            SetAction(730);
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredSequence(1)) return;
    flightAngle = y > 240.0f ? -10.0f - RandomFloat(20) : 10.0f + RandomFloat(20);
    facing = x > 640.0f ? 1 : -1;
    floatWork1 = -10.0f - RandomFloat(7);
}

void Kardis::UpdateCentreWheels() {
    facing = -1;
    speedX = (640.0f - x) * -0.05f;
    speedY = (240.0f - y) * 0.05f;
    const int16_t s = sequenceIndex;
    if (s <= 1) StoryBrake();
    if (s == 1) {
        StoryChargeSparks();
        if (StoryChargeEnds()) return;
    }
    if (s == 3) {
        if (actionWork3 != 0 && actionTicks % actionWork3 == 0) {
            StoryObject(930, x, y + 110.0f, -1, {RandomFloat(360), 0.0f, 0.0f, floatWork1});
            floatWork1 = -floatWork1;
            PlayCharacterSe(20);
        }
        if (actionTicks >= actionWork2) {
            NextSequence();
            return;
        }
    }
    if (s == 4 && actionTicks >= actionWork4) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SelectSequence(0);
        return;
    }
    if (!EnteredSequence(1)) return;
    actionWork1 = 120;
    actionWork3 = 120;
    actionWork4 = 240;
    floatWork1 = 1.5f;
    actionWork2 = kWheelCycle[MatchLevel()];
}

// The aimed shot 809 of the landing shot, from 100 above Kardis.
void Kardis::LandingShot() {
    if (target)
        aimAngle = -Atan2Deg(target->y - y - 100.0f, static_cast<float>(facing) * (target->x - x));
    StoryObject(809, x, y + 100.0f, 1, {aimAngle, 25.0f, 0.0f});
}

// Landed: at rest on the ground at x 800 in the landing 10 (true).
bool Kardis::LandAt800() {
    if (!HasLanded()) return false;
    ClearVelocity();
    y = GetGroundHeight();
    x = 800.0f;
    SetAction(10);
    return true;
}

void Kardis::UpdateLandingShot() {
    const bool first = actionTicks == 0 && frameIndex == 0 && frameTimer == 0;
    switch (sequenceIndex) {
        case 0:
            if (first) LandingShot();
            ApplyGravity();
            if (HasLanded()) {
                speedY = gravity = 0.0f;
                y = GetGroundHeight();
                NextSequence();
                speedX *= 0.5f;
                return;
            }
            break;
        case 1:
            speedX = std::max(speedX - 0.5f, 0.0f);
            x = std::max(x, 800.0f);
            break;
        case 2:
            if (actionWork1 == 0) {
                actionWork1 = 1;
                LandingShot();
            }
            speedY *= 0.97f;
            break;
        case 3:
        case 4:
            if (sequenceIndex == 4 && first) {
                speedX = 1.0f;
                facing = -1;
                gravity = 0.25f;
            }
            ApplyGravity();
            if (LandAt800()) return;
            break;
        case 5:
            gravity = 0.25f;
            speedY -= 0.25f;
            if (LandAt800()) return;
            break;
        default: break;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(2)) SetAction(kActionStoryCardPhase);
}
