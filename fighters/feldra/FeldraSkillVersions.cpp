// Feldra's special moves of the skill cards' second and third versions: the
// beam seeker (505..508), the great orb (525, 526), the bouncing orbs (530,
// 531), the steered wisp (545, 546), the leaping grab (550, 551), the petal
// burst (565..567) and the riding strike (570, 571); and the moves no input
// of hers starts: the held air barrage 562 and the paired volley 599.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kBeamSeeker = 811;
constexpr int16_t kGreatOrb = 816;
constexpr int16_t kBouncer = 817;
constexpr int16_t kSteered = 821;
constexpr int16_t kGrabGlow = 822;
constexpr int16_t kPetalBurst = 826;
constexpr int16_t kStrike = 827;

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Feldra::StartSkillVersion() {
    auto clearWork = [this] { ActionFlag() = ActionCounter() = actionWork4 = actionWork5 = 0; };
    switch (actionId) {
        case 505:
        case 506:
        case 507:
        case 508:
            bonusIndex = 4;
            StartStillOrHanging(actionId >= 507, 1);
            ActionFlag() = 0;
            return true;
        case 525:
        case 526:
        case 530:
        case 531:
            bonusIndex = actionId <= 526 ? 5 : 9;
            StartInPlace();
            keepMomentum = 0;
            if (actionId >= 530) ActionFlag() = ActionCounter() = ActionCounter2() = 0;
            return true;
        case 545:
        case 546:
        case 550:
        case 551:
            bonusIndex = actionId <= 546 ? 6 : 10;
            if (actionId >= 550) remainingHits = 0;
            StartInPlace();
            clearWork();
            HoldFlag() = 1;
            return true;
        case 547:
            bonusIndex = 2;
            contactState = 0;
            HoldFlag() = 0;
            remainingHits = 1;
            return true;
        case 562:
            bonusIndex = 3;
            actionWork4 = 0;
            ActionCounter() = 0;
            gravity = 0.0f;
            ActionFlag() = 0;
            StartHeld();
            ScaleVelocity(0.2f);
            return true;
        case 565:
        case 566:
        case 567:
        case 570:
        case 571:
            bonusIndex = actionId <= 567 ? 7 : 11;
            ArmInPlace(1);
            HoldFlag() = 1;
            return true;
        case 599:
            StartInPlace(1);
            clearWork();
            return true;
        default: return false;
    }
}

bool Feldra::UpdateSkillVersion() {
    switch (actionId) {
        case 505:
        case 506:
        case 507:
        case 508: UpdateBeamSeeker(); return true;
        case 525:
        case 526: UpdateGreatOrb(); return true;
        case 530:
        case 531: UpdateBouncers(); return true;
        case 545:
        case 546: UpdateSteeredWisp(); return true;
        case 550:
        case 551: UpdateGrab(); return true;
        case 562: UpdateAirBarrage562(); return true;
        case 565:
        case 566:
        case 567: UpdatePetalBurst(); return true;
        case 570:
        case 571: UpdateStrike(); return true;
        case 599: UpdatePairs599(); return true;
        default: return false;
    }
}

// ---- Skill 0, version 1 -------------------------------------------------------

// One seeker that flies to the screen's edge and fans out into beam heads.
void Feldra::UpdateBeamSeeker() {
    bonusIndex = 4;
    const bool ground = actionId <= 506;
    if (ground ? GroundSpecialStep() : AirSpecialStep(11, 11)) return;
    if (!EnteredFrame(0, 4)) return;
    const bool b = actionId == 505 || actionId == 507;
    Spawn(kBeamSeeker, 38.0f, 177.0f, b ? -60.0f : -45.0f, 6.0f, 12.0f);
    PayForMove();
    PlayCharacterSe(6);
}

// ---- Skill 1, versions 1 and 2 -------------------------------------------------

void Feldra::UpdateGreatOrb() {
    bonusIndex = 5;
    if (GroundSpecialStep()) return;
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    Spawn(kGreatOrb, 95.0f, 145.0f, 0.0f, 20.0f, 12.0f);
    PlayCharacterSe(16);
    PayForMove();
}

// Three or four orbs six frames apart, one more from level 3 of card 109;
// each hops once more per level step.
void Feldra::UpdateBouncers() {
    bonusIndex = 9;
    if (StartFallIfUnsupported()) return;
    const int32_t level = bonusTable[9];
    if (ActionFlag() == 1) {
        if (ActionCounter2() % 6 == 0 && ActionCounter() > 0) {
            const float a = 7.0f + 0.1f * RandomFloat(30);
            const float b = 10.0f + 0.1f * RandomFloat(30);
            const float hops = level > 3 ? 4.0f : level > 1 ? 3.0f : 2.0f;
            const int32_t p[4] = {FloatParameter(a), FloatParameter(b), FloatParameter(1.0f),
                                  FloatParameter(hops)};
            SpawnObject(kBouncer, x + 54.0f * static_cast<float>(facing), y + 162.0f, facing, 1, p,
                        4);
            --ActionCounter();
        }
        ++ActionCounter2();
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(7)) {
        PayForMove();
        PlayCharacterSe(19);
        contactState = 1;
        ActionFlag() = 1;
        ActionCounter() = static_cast<int16_t>((actionId == 530 ? 3 : 4) + (level >= 3 ? 1 : 0));
    }
}

// ---- Skill 2, versions 1 and 2 -------------------------------------------------

// A charge held on its button: the wisp she steers lives while it lasts.
void Feldra::UpdateSteeredWisp() {
    bonusIndex = 6;
    if (StartFallIfUnsupported()) return;
    ReleaseHold(actionId == 545 ? 1 : 2);
    if (sequenceIndex == 1) {
        const bool released = actionTicks >= 24 && HoldFlag() == 0;
        if (released || actionTicks >= 20 * (bonusTable[6] + 3)) {
            if (NextSequence()) SetAction(0);
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PayForMove();
        PlayCharacterSe(18);
        contactState = 1;
        Spawn(kSteered, 55.0f, 180.0f, actionId == 545 ? 0.0f : -90.0f, 10.0f, 0.0f);
    }
}

// The held opponent stands at the frame's first point.
void Feldra::HoldOpponent() {
    if (!target) return;
    const float px = attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
    const float py = attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
    target->x = x + px * static_cast<float>(facing);
    target->y = y - py;
}

// A hold that ends other than by the throw (Feldra hit out of it) gives the
// opponent back its walls and the camera its height.
void Feldra::ReleaseGrabHold() {
    if (!grabHolding) return;
    grabHolding = false;
    if (target) target->groundAwareMovement = 1;
    FixCameraHeight(0, 0.0f);
}

// A leap that catches an airborne opponent, rises with it and throws it down.
void Feldra::UpdateGrab() {
    bonusIndex = 10;
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 6) && StartFallIfUnsupported()) return;
    if (s == 1 && (contactState == 1 || contactState == 7)) {
        SelectSequence(3);
        PlayCharacterSe(21);
        ClearVelocity();
        if (target) target->SetAction(101);
        HoldOpponent();
        grabHolding = true;
        FixCameraHeight(1, y);
        Spawn(kGrabGlow, 67.0f, -150.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (s == 2 || s == 4 || s == 5) {
        speedY -= gravity;
        if (LandIntoSequence(6)) return;
    }
    if (s == 3) {
        if (target) target->groundAwareMovement = 0;
        floatWork1 = std::max(floatWork1 - 0.5f, 0.0f);
        SetVelocityFromAngle(-45.0f, floatWork1);
        HoldOpponent();
        if (actionTicks > 59) {
            NextSequence();
            if (target) target->SetAction(101);
            HoldOpponent();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PayForMove();
        PlayCharacterSe(20);
        floatWork1 = actionId == 550 ? 10.0f : 15.0f;
        SetVelocityFromAngle(-45.0f, floatWork1);
        gravity = 0.4f;
        Spawn(kGrabGlow, 51.0f, -157.0f, 0.0f, 0.0f, 2.0f, -1);
    }
    if (EnteredSequenceInto(3, 9)) return;
    if (sequenceIndex == 1) {
        if (actionTicks > 29) {
            speedX *= 0.75f;
            speedY *= 0.8f;
            NextSequence();
        } else {
            const bool airborne = target && target->y > target->GetGroundHeight();
            remainingHits = airborne ? 1 : 0;
        }
    }
    if (sequenceIndex == 4 && frameIndex == 0) {
        if (target) target->groundAwareMovement = 0;
        HoldOpponent();
    }
    if (EnteredFrame(4, 1) && target) {
        grabHolding = false;
        target->groundAwareMovement = 1;
        target->knockBackX = 3.0f;
        target->knockBackY = 7.5f;
        target->recoveryDelay = 6000;
        target->limit = 100;
        target->SetAction(71);
        HoldOpponent();
        FixCameraHeight(0, 0.0f);
        const float w = weather == 4 ? 1.25f : 1.0f;
        const float level = static_cast<float>(bonusTable[10]);
        DamageOpponent(TruncToInt32((1.0f + 0.1f * level) * 1000.0f * w), 850.0f, 1, 1);
        Launch(-3.0f, 2.0f, 0.3f);
    }
}

// ---- Skill 3, versions 1 and 2, and the barrage 562 ------------------------------

// A back-flip that leaves five bursts of petals along its arc.
void Feldra::UpdatePetalBurst() {
    bonusIndex = 7;
    struct Point {
        float dx, dy;
    };
    static constexpr Point kGround[5] = {
        {45.0f, 26.0f}, {58.0f, 217.0f}, {5.0f, 266.0f}, {-64.0f, 234.0f}, {-90.0f, 132.0f}};
    static constexpr Point kAir[5] = {
        {80.0f, 40.0f}, {95.0f, 230.0f}, {20.0f, 290.0f}, {-80.0f, 250.0f}, {-110.0f, 160.0f}};
    const bool air = actionId == 567;
    if (air) {
        if (sequenceIndex == 2) {
            if (StartFallIfUnsupported()) return;
        } else if (FallIntoSequence(2)) {
            return;
        }
    } else if (frameIndex >= 7 && StartFallIfUnsupported()) {
        return;
    }
    speedX = std::min(speedX + 0.5f, 0.0f);
    if (AdvanceInto(0)) return;
    if (air && (EnteredSequence(1) || (sequenceIndex == 1 && actionTicks >= 50))) {
        SetAction(9);
        return;
    }
    if (!air && EnteredFrame(1)) speedX = -20.0f;
    const bool frameEvent = air ? sequenceIndex == 0 && frameTimer == 0 : frameTimer == 0;
    if (!frameEvent || frameIndex < 2 || frameIndex > 6) return;
    if (frameIndex == 2) {
        if (air) {
            Launch(-20.0f, 10.0f, 0.35f);
        }
        PlayCharacterSe(17);
        PayForMove();
    }
    const Point& p = (air ? kAir : kGround)[frameIndex - 2];
    Spawn(kPetalBurst, p.dx, p.dy, RandomFloat(360), 0.0f, 0.0f);
}

// A strike that the flash rides with.
void Feldra::UpdateStrike() {
    bonusIndex = 11;
    if (StartFallIfUnsupported()) return;
    if (speedX > 0.0f) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(0)) return;
    const bool strike = actionId == 570 ? EnteredFrame(8) : EnteredFrame(2, 1);
    if (!strike) return;
    Spawn(kStrike, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    speedX = actionId == 570 ? 8.0f : 12.5f;
    PayForMove();
    PlayCharacterSe(22);
    Effect(127, 0.0f, 0.0f, facing, -1);
}

// An airborne barrage held with C: a shot every fourth frame, aimed at the
// opponent within ten degrees and scattered by a raw word.
void Feldra::UpdateAirBarrage562() {
    bonusIndex = 3;
    if (sequenceIndex == 5 && StartFallIfUnsupported()) return;
    speedY -= gravity;
    if (speedY < 0.0f && GetGroundHeight() >= y + speedY && sequenceIndex < 5) {
        SelectSequence(5);
        gravity = 0.0f;
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (sequenceIndex <= 1) ReleaseHold(2);
    if ((sequenceIndex == 2 || sequenceIndex == 3) && ActionFlag() > 0) {
        if (ActionFlag() % 4 == 1) {
            AddCardGaugeScaled(10);
            contactState = 1;
            int32_t aim = 0;
            if (target)
                aim = -TruncToInt32(
                    Atan2Deg(target->y - y, static_cast<float>(facing) * (target->x - x)));
            ActionCounter2() = static_cast<int16_t>(std::clamp(aim, -10, 10));
            PlayCharacterSe(9);
            const float a = static_cast<float>(ActionCounter2() + 30 -
                                               static_cast<int32_t>(RandomUInt32() % 60u));
            const float look = RandomFloat(4);
            Spawn(808, 44.0f, 85.0f, a, 15.0f, look);
        }
        ++ActionFlag();
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(5, 9)) return;
    if (sequenceIndex == 1 && actionTicks > 4 && (HoldFlag() == 0 || actionTicks > 25)) {
        NextSequence();
    } else if (EnteredSequence(1)) {
        if (HoldFlag() == 1) Effect(62, -23.0f, 107.0f);
        Spawn(808, -23.0f, 107.0f, 0.0f, 0.0f, 4.0f);
    }
    if (EnteredFrame(2, 2)) {
        ActionFlag() = 1;
        ConsumeSpirit(200, 120);
    }
    if (sequenceIndex == 3 && ((actionTicks > 10 && HoldFlag() == 0) || actionTicks > 25))
        NextSequence();
    if (EnteredFrame(4, 5)) gravity = 0.6f;
}

// Pairs of a shot and a homing bolt stepping forward from frame 5.
void Feldra::UpdatePairs599() {
    // ActionCounter2 keeps the last angle drawn.
    ThrowScatterKnife(ActionFlag(), 807, 801);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(5)) ActionFlag() = 1;
}
