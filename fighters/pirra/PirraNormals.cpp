// Pirra's normal attacks (300..330), shots (400..416) and dash attacks (408,
// 418): their starts and their updates.
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

// The kinds of the shots below.
// The shots of one firing frame: the aim's clamp (an upper bound below the
// lower one: no aim), the spirit's regeneration delay, the card gauge, the
// sound, the object, where it is made and the angles it flies at (relative
// to the aim), all at one speed.
struct PirraShot {
    float aimUpper, aimLower;
    int16_t delay;
    int32_t gauge, sound;
    int16_t object;
    float dx, dy, speed;
    int32_t count;
    float angles[3];
};

// One row per shot attack: the button whose hold makes the strong version,
// the branch frame (-1: none) with its flash, and the weak and strong shots
// with the frames they fire on (sequence 0 and 1; -1: none).
struct PirraShotAttack {
    int16_t id;
    int32_t button;
    int16_t branchFrame;
    float flashX, flashY;
    int16_t weakFrame;
    PirraShot weak;
    int16_t strongFrame;
    PirraShot strong;
};
namespace {

constexpr int16_t kActionFall = 9;
constexpr float kNoAim = -1000.0f;
using Shot = PirraShot;
using ShotAttack = PirraShotAttack;
constexpr int16_t kBullet = 800, kCurvingBullet = 801, kBlade = 804, kSpinningBlade = 807;

// clang-format off
constexpr Shot kAimedOne = {20, -20, 45, 10, 0, kBullet, 83, 126, 20, 1, {0}};
constexpr Shot kAimedThree = {20, -20, 45, 30, 0, kBullet, 83, 126, 20, 3, {0, 15, -15}};
constexpr Shot kCurveStrong = {kNoAim, 0, 60, 50, 2, kCurvingBullet, 116, 105, -4, 2, {50, -50}};
constexpr ShotAttack kShotAttacks[] = {
    {400, 1, 3, 0, 216, 4, kAimedOne, 2, kAimedThree},
    // 401's weak aim is its own (below); its strong one rises 30..70.
    {401, 1, 3, 0, 216, 4, kAimedOne, 2, {-30, -70, 45, 30, 0, kBullet, 83, 126, 20, 3, {0, 15, -15}}},
    {402, 1, -1, 0, 0, 4, {kNoAim, 0, 45, 30, 1, kSpinningBlade, 100, 70, 20, 1, {0}}, -1, {}},
    {410, 2, 2, 12, 172, 4, {kNoAim, 0, 60, 50, 2, kCurvingBullet, 110, 100, 4, 1, {-40}}, 3, kCurveStrong},
    {412, 2, 2, 12, 172, 4, {kNoAim, 0, 60, 50, 2, kCurvingBullet, 110, 50, -4, 1, {40}}, 3, kCurveStrong},
    {411, 2, -1, 0, 0, 4, {kNoAim, 0, 60, 50, 3, kBlade, 110, 0, 25, 1, {0}}, -1, {}},
    {404, 1, 3, -14, 226, 4, {20, -20, 45, 10, 0, kBullet, 70, 126, 20, 1, {0}}, 2,
     {20, -20, 45, 30, 0, kBullet, 70, 126, 20, 3, {0, 15, -15}}},
    {406, 1, 3, -14, 226, 4, {60, 20, 45, 10, 0, kBullet, 70, 126, 20, 1, {0}}, 2,
     {60, 20, 45, 30, 0, kBullet, 70, 126, 20, 3, {0, 15, -15}}},
    {414, 2, 4, 7, 187, 6, {kNoAim, 0, 60, 50, 2, kCurvingBullet, 110, 156, 4, 1, {-50}}, 3, kCurveStrong},
    {416, 2, 4, 7, 187, 6, {kNoAim, 0, 60, 50, 2, kCurvingBullet, 110, 50, -4, 1, {50}}, 3, kCurveStrong},
    {415, 2, -1, 0, 0, 6, {kNoAim, 0, 60, 50, 3, kBlade, 110, 0, 25, 1, {0}}, -1, {}},
};
// clang-format on

const ShotAttack* ShotAttackOf(int32_t id) {
    for (const ShotAttack& a : kShotAttacks)
        if (a.id == id) return &a;
    return nullptr;
}

}  // namespace

bool Pirra::StartNormal() {
    const auto fresh = [this](bool clearIfStill) {
        if (clearIfStill && !keepMomentum) ClearVelocity();
        contactState = 0;
        remainingHits = 1;
    };
    const auto shotCounters = [this] { actionWork1 = actionWork2 = actionWork4 = 0; };
    const auto airShot = [this, &shotCounters](uint8_t hold) {
        ScaleVelocity(0.25f);
        contactState = 0;
        gravity = 0.5f;
        shotCounters();
        HoldFlag() = hold;
    };
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 320:
        case 321:
        case 330: fresh(true); return true;
        case 302:
        case 322:
            fresh(true);
            keepMomentum = 0;
            speedX = 0.0f;
            if (actionId == 302) HoldFlag() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            fresh(false);
            ClearVelocity();
            HoldFlag() = 1;
            return true;
        case 305: StartDashAttack(17.5f); return true;
        case 306:
            actionWork1 = 0;
            fresh(false);
            return true;
        case 307:
        case 418:
            speedY = 0.0f;
            gravity = 0.0f;
            floatWork1 = 25.0f;
            fresh(false);
            if (actionId == 307) {
                speedX = 0.0f;
                actionWork1 = 0;
            } else {
                keepMomentum = 0;
            }
            return true;
        case 308:
            fresh(false);
            speedX = speedY = 0.0f;
            return true;
        case 309: fresh(false); return true;
        case 310:
            speedX = speedY = 0.0f;
            actionWork1 = 0;
            contactState = 0;
            remainingHits = 99;
            gravity = 0.5f;
            return true;
        case 400:
        case 401:
        case 410:
        case 411:
        case 412:
            StartInPlace();
            shotCounters();
            HoldFlag() = actionId == 411 ? 0 : 1;
            return true;
        case 402:
            StartInPlace();
            shotCounters();
            actionWork5 = 0;
            return true;
        case 404:
        case 406:
        case 414:
        case 416: airShot(1); return true;
        case 415: airShot(0); return true;
        case 408:
            // A fresh start sets the dash off; any start runs one update of it.
            if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex == 0) {
                speedX = 17.5f;
                keepMomentum = 0;
                actionWork1 = 0;
                remainingHits = 1;
                speedY = 0.0f;
                contactState = 0;
            }
            SlowTo(0.5f);
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        case 409:
            gravity = 0.35f;
            keepMomentum = 0;
            actionWork1 = 0;
            fresh(false);
            return true;
        default: return false;
    }
}

bool Pirra::UpdateNormal() {
    static constexpr ActionRow<Pirra> kRows[] = {
        {300, 301, &Pirra::UpdateGroundA},    {303, 303, &Pirra::UpdateGroundA},
        {305, 305, &Pirra::UpdateGroundA},    {320, 321, &Pirra::UpdateGroundA},
        {330, 330, &Pirra::UpdateGroundA},    {302, 302, &Pirra::UpdateHeldStrike},
        {322, 322, &Pirra::UpdateHeldStrike}, {304, 304, &Pirra::UpdateTwoPartStrike},
        {306, 306, &Pirra::UpdateAirA},       {308, 309, &Pirra::UpdateAirA},
        {307, 307, &Pirra::UpdateDive},       {418, 418, &Pirra::UpdateDive},
        {310, 310, &Pirra::UpdateRoll},       {400, 402, &Pirra::UpdateGroundShot},
        {410, 412, &Pirra::UpdateGroundShot}, {404, 404, &Pirra::UpdateAirShot},
        {406, 406, &Pirra::UpdateAirShot},    {414, 416, &Pirra::UpdateAirShot},
        {408, 409, &Pirra::UpdateDashB},
    };
    return RunActionRow(*this, kRows);
}

void Pirra::UpdateGroundA() {
    StartFallIfUnsupported();
    const int16_t id = actionId;
    if (id == 305)
        SlowTo(0.75f);
    else
        MomentumBrake(id == 303 ? 0.6f : 0.5f);
    if (AdvanceInto(id == 303 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 301:
        case 321:
            if (EnteredFrame(3)) speedX = 10.0f;
            SwingAt(3, 27);
            if (frameIndex > 3) SlowTo(1.0f);
            return;
        case 303:
            if (EnteredFrame(2)) PlaySystemSe(27);
            return;
        case 305:
            if (EnteredFrame(3)) PlaySystemSe(27);
            return;
        default: SwingAt(2, 27); return;
    }
}

// The lunge of sequence 0 (302 and 322) and 302's strong lunge (sequence 1),
// reached only while button 1 is held through frame 4.
void Pirra::UpdateHeldStrike() {
    StartFallIfUnsupported();
    if (actionId == 302 && frameIndex < 4) ReleaseHold(0);
    if (speedX > 0.0f) SlowTo(1.5f);
    if (frameTimer == 0) {
        const bool strong = sequenceIndex == 1;
        if (frameIndex == (strong ? 1 : 4)) speedX = strong ? 25.0f : 15.5f;
        if (frameIndex == (strong ? 3 : 6)) PlaySystemSe(27);
    }
    if (AdvanceInto(kActionStand)) return;
    if (actionId == 302 && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (actionId == 302 && EnteredFrame(0, 4) && HoldFlag() == 1) {
        SpawnEffect(62, x + 7.0f * facing, y + 180.0f, facing, 1);
        NextSequence();
    }
}

void Pirra::UpdateTwoPartStrike() {
    StartFallIfUnsupported();
    if (frameIndex < 4) ReleaseHold(0);
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredSequenceInto(1, kActionCrouch)) return;
    if (EnteredFrame(0, 3)) {
        if (HoldFlag() == 1) {
            NextSequence();
            SpawnEffect(62, x + 64.0f * facing, y + 108.0f, facing, 1);
        }
        speedX = 10.0f;
        PlaySystemSe(28);
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(5)) speedX = 5.0f;
        if (frameIndex >= 5) SlowTo(0.75f);
        return;
    }
    if (EnteredFrame(1, 1)) {
        speedX = 20.0f;
        PlaySystemSe(28);
    }
    if (EnteredFrame(1, 3)) speedX = 10.0f;
    if (frameIndex >= 3) SlowTo(0.75f);
}

void Pirra::UpdateAirA() {
    switch (actionId) {
        case 306:
            if (AirAttackStep()) return;
            if (EnteredFrame(2)) PlaySystemSe(27);
            return;
        case 309:
            if (sequenceIndex == 0) {
                speedY -= gravity;
                if (LandOnceLanded()) return;
            }
            if (AdvanceInto(kActionStand)) return;
            if (EnteredSequenceInto(1, kActionFall)) return;
            if (EnteredFrame(0, 3)) {
                PlaySystemSe(29);
                speedY = 7.5f;
                gravity = 0.75f;
            }
            if (EnteredFrame(0, 7)) gravity = 0.5f;
            return;
        default:  // 308, the stamp straight down
            if (sequenceIndex == 2) StartFallIfUnsupported();
            if (sequenceIndex <= 1 && LandIntoSequence(2)) return;
            if (AdvanceInto(kActionStand)) return;
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(14);
                speedX = 6.0f;
                speedY = -18.0f;
            }
            return;
    }
}

// The dives: 307 in the air, 418 out of the dash; both at -20 degrees,
// slowing by 1.5 down to 6.
void Pirra::UpdateDive() {
    const bool air = actionId == 307;
    const auto dive = [this] {
        SetVelocityFromAngle(-20.0f, floatWork1);
        floatWork1 = std::max(floatWork1 - 1.5f, 6.0f);
    };
    if (air) {
        if (AirAttackStep()) return;
        if (frameIndex >= 3 && frameIndex <= 7) dive();
        if (EnteredFrame(3)) PlaySystemSe(28);
        if (EnteredFrame(8)) gravity = 0.6f;
        return;
    }
    if ((sequenceIndex == 0 && frameIndex <= 2) || sequenceIndex == 2) StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex <= 1) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(2);
            y = GetGroundHeight();
            speedY = 0.0f;
        }
    }
    if (sequenceIndex == 0 && frameIndex < 3) SlowTo(1.0f);
    if (sequenceIndex == 2) SlowTo(2.0f);
    if (sequenceIndex == 0 && frameIndex >= 3 && frameIndex <= 8) dive();
    if (EnteredFrame(0, 4)) PlaySystemSe(28);
    if (EnteredFrame(0, 9)) gravity = 0.5f;
}

void Pirra::UpdateRoll() {
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) RushRunStep(15.0f);
    if (sequenceIndex == 2 && RushLeapLands()) return;
    AdvanceInto(kActionFall);
}

void Pirra::FireShot(const PirraShot& s) {
    if (s.aimUpper >= s.aimLower) ClampOpponentAngle(s.aimUpper, s.aimLower);
    const float base = s.aimUpper >= s.aimLower ? aimAngle : 0.0f;
    ConsumeSpirit(200, s.delay);
    contactState = 1;
    AddCardGaugeScaled(s.gauge);
    for (int32_t i = 0; i < s.count; ++i)
        SpawnObjectWith(s.object, x + s.dx * facing, y + s.dy, facing, 1,
                        {base + s.angles[i], s.speed, 0.0f}, 3);
    PlayCharacterSe(s.sound);
}

// 401's weak shot rises between 30 and 60 degrees, its angle truncated.
void Pirra::FireRisingShot() {
    if (target)
        actionWork3 = SaturateToInt16(
            std::clamp(-TruncToInt32(Atan2Deg(target->y - y, facing * (target->x - x))), -60, -30));
    ConsumeSpirit(200, 45);
    contactState = 1;
    AddCardGaugeScaled(10);
    SpawnObjectWith(kBullet, x + 83.0f * facing, y + 126.0f, facing, 1,
                    {static_cast<float>(actionWork3), 20.0f, 0.0f}, 3);
    PlayCharacterSe(0);
}

// The branch and the shots of one update of a shot attack, after its step.
void Pirra::ShotEvents(const PirraShotAttack& a) {
    if (a.branchFrame >= 0 && EnteredFrame(0, a.branchFrame) && HoldFlag() == 1) {
        SpawnEffect(62, x + a.flashX * facing, y + a.flashY, facing, 1);
        NextSequence();
    }
    const bool anySequence = a.id == 415;
    if (anySequence ? EnteredFrame(a.weakFrame) : EnteredFrame(0, a.weakFrame)) {
        if (a.id == 401)
            FireRisingShot();
        else
            FireShot(a.weak);
    }
    if (a.strongFrame >= 0 && EnteredFrame(1, a.strongFrame)) FireShot(a.strong);
}

void Pirra::UpdateGroundShot() {
    const ShotAttack* a = ShotAttackOf(actionId);
    if (!a) return;
    StartFallIfUnsupported();
    if (sequenceIndex <= 1 && a->id != 402 && a->id != 411) ReleaseHold(a->button);
    if (AdvanceInto(a->id == 402 ? kActionCrouch : kActionStand)) return;
    if (a->id != 402 && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    ShotEvents(*a);
}

void Pirra::UpdateAirShot() {
    const ShotAttack* a = ShotAttackOf(actionId);
    if (!a) return;
    const bool bullets = a->id == 404 || a->id == 406;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1 && a->id != 415) ReleaseHold(a->button);
    const int16_t late0 = bullets ? 6 : 8, late1 = bullets ? 4 : 5;
    if ((sequenceIndex == 0 && frameIndex > late0) || (sequenceIndex == 1 && frameIndex > late1))
        speedY -= gravity;
    if (sequenceIndex <= 1 && LandIntoSequence(2)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(kActionFall);
        return;
    }
    ShotEvents(*a);
}

void Pirra::UpdateDashB() {
    if (actionId == 409) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
        AdvanceInto(kActionFall);
        return;
    }
    StartFallIfUnsupported();
    SlowTo(0.5f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(6)) PlaySystemSe(29);
}
