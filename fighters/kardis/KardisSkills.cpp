// Kardis's skill cards of slots 0 and 1: the fire balls 500 and the falling
// strike 504, the rush 505..508, the command grab 510, the laser 520..523,
// the eruption 525 and 526 and the dashing blow 530 and 531.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The grab gives the opponent its frame's reaction only from the reaction
// range, so a bad pattern value never starts a move the opponent lacks.
bool IsHeldReaction(int32_t action) { return action >= 50 && action <= 199; }

}  // namespace

// ---- Shared notation ----

bool Kardis::BuiltByCards(int32_t action) {
    switch (action) {
        case 500:
        case 504:
        case 510:
        case 525:
        case 526:
        case 530:
        case 531:
        case 599:
        case 616:
        case 650:
        case 653:
        case 655:
        case 658:
        case 659:
        case 662:
        case 695:
        case 696:
        case 710:
        case 720:
        case 730:
        case 731:
        case 732:
        case 740:
        case 770:
        case 780:
        case 788:
        case 791:
        case 795:
        case 797:
        case 798: return true;
        default:
            return (action >= 505 && action <= 508) || (action >= 520 && action <= 523) ||
                   (action >= 600 && action <= 614);
    }
}

void Kardis::SpendSkill() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Kardis::FallLands(int32_t action) {
    ApplyGravity();
    if (!HasLanded()) return false;
    SettleOnGround();
    SetAction(action);
    return true;
}

int16_t Kardis::FrameParam() const { return attackFrame ? attackFrame->extraValues[2] : 0; }

float Kardis::AnchorDX() const { return static_cast<float>(FramePoint(0).x); }

float Kardis::AnchorDY() const { return static_cast<float>(FramePoint(0).y); }

float Kardis::AnchorX() const { return x + AnchorDX() * facing; }

float Kardis::AnchorY() const { return y - AnchorDY(); }

float Kardis::PointDX() const { return static_cast<float>(FramePoint(1).x); }

float Kardis::PointDY() const { return static_cast<float>(FramePoint(1).y); }

// ---- Starts ----

bool Kardis::StartSkillA() {
    switch (actionId) {
        case 500:
            StartInPlace();
            keepMomentum = 0;
            break;
        case 504:
            ClearVelocity();
            Launch(10.0f, 10.0f, 0.55f);
            actionWork1 = 0;
            remainingHits = 1;
            contactState = 1;
            keepMomentum = 0;
            break;
        case 505:
        case 506:
        case 507:
        case 508:
            actionWork1 = actionWork2 = 0;
            ArmInPlace(1);
            keepMomentum = 0;
            PlayCharacterSe(25);
            break;
        case 510:
        case 512:
            ClearVelocity();
            floatWork1 = 0.0f;
            ArmDroppingMomentum(0);
            break;
        case 520:
        case 521:
        case 522:
        case 523:
            StopDroppingMomentum();
            actionWork1 = 0;
            ArmHits(99);
            HoldFlag() = 1;
            break;
        case 525:
        case 526:
        case 530:
        case 531:
            StartInPlace();
            keepMomentum = 0;
            break;
        default: return false;
    }
    bonusIndex = static_cast<int8_t>(SkillCardIndex());
    return true;
}

int32_t Kardis::SkillCardIndex() const {
    switch (actionId) {
        case 500:
        case 504: return 0;
        case 505:
        case 506:
        case 507:
        case 508: return 4;
        case 510:
        case 512: return 8;
        case 520:
        case 521:
        case 522:
        case 523: return 1;
        case 525:
        case 526: return 5;
        case 530:
        case 531: return 9;
        default: return -1;
    }
}

// ---- Updates ----

bool Kardis::UpdateSkillA() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {500, 500, &Kardis::UpdateFireBalls},   {504, 504, &Kardis::UpdateFallingStrike},
        {505, 508, &Kardis::UpdateRush},        {510, 510, &Kardis::UpdateCommandGrab},
        {520, 523, &Kardis::UpdateLaser},       {525, 526, &Kardis::UpdateEruption},
        {530, 531, &Kardis::UpdateDashingBlow},
    };
    const int32_t index = SkillCardIndex();
    if (index >= 0) bonusIndex = static_cast<int8_t>(index);
    return RunActionRow(*this, kRows);
}

void Kardis::UpdateFireBalls() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1 && actionTicks >= 20) NextSequence();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 5)) {
        const int32_t level = SkillLevel(0);
        const float d = level < 2 ? 180.0f : level < 4 ? 230.0f : 280.0f;
        SpellObject(810, d, 100.0f, 1, {0.0f, d, 0.0f});
        SpellObject(810, -d, 100.0f, 1, {180.0f, d, 0.0f});
        SpawnObjectWith(810, x, GetGroundHeight(), facing, -1, {180.0f, d, 3.0f}, 3);
        SpendSkill();
        PlayCharacterSe(20);
        contactState = 1;
    }
    if (EnteredSequence(3)) SetAction(kActionStand);
}

void Kardis::UpdateFallingStrike() {
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else if (FallIntoSequence(2)) {
        return;
    }
    AdvanceInto(kActionStand);
}

void Kardis::UpdateRush() {
    const bool variant = actionId >= 507;
    const float k = variant ? 0.98f : 0.95f;
    if (FallLands(10)) return;
    const auto damp = [this, variant, k] {
        speedX *= k;
        if (variant)
            scaleY *= k;
        else
            speedY *= k;
    };
    if (sequenceIndex == 1) {
        speedX += actionId == 506 ? 3.0f : 1.5f;
        if (!variant && contactState != 0) actionWork2 = 1;
        if (WallAhead()) {
            contactState = 0;
            strikeInvulnerability = projectileInvulnerability = 2;
            if (!variant && (x > 2080.0f || x < -800.0f)) {
                speedX = -17.5f;
                speedY = 2.0f;
                NextSequence();
                actionWork1 = 0;
                if (actionId == 506) y = std::max(y, 160.0f);
            } else if (variant && ++actionWork1 >= 30) {
                Launch(-12.5f, 2.0f, 0.5f);
                NextSequence();
                actionWork1 = 0;
            }
            return;
        }
    } else if (sequenceIndex == 2) {
        if (WallAhead()) {
            contactState = 0;
            strikeInvulnerability = projectileInvulnerability = 2;
            if (actionId == 505) groundAwareMovement = 0;
        } else {
            groundAwareMovement = 1;
            damp();
            if (++actionWork1 >= 10) {
                NextSequence();
                if (!variant && actionWork2 != 0) contactState = 1;
                return;
            }
        }
    } else if (sequenceIndex == 3 && frameIndex <= 3) {
        damp();
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 1)) SpawnObjectWith(811, x, y + 120.0f, facing, 1, {0.0f, 0.0f, 2.0f}, 3);
    if (EnteredFrame(0, 3)) {
        groundAwareMovement = 0;
        speedX = 3.0f;
        SpendSkill();
        PlayCharacterSe(26);
    }
    if (EnteredSequence(1)) {
        for (const float a : {90.0f, -90.0f})
            SpawnObjectWith(811, x, y + 100.0f, facing, 1, {a, 0.0f, 1.0f}, 3);
        SpawnObjectWith(811, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    }
    if (EnteredFrame(3, 4)) {
        TurnToOpponent();
        gravity = 0.5f;
    }
}

// The held opponent at the frame's anchor, on Kardis's ground line.
void Kardis::HoldGrabbed() {
    if (target) {
        target->x = x + AnchorDX() * facing;
        target->y = y;
    }
}

void Kardis::GiveGrabbedReaction() {
    const int16_t reaction = FrameParam();
    if (target && IsHeldReaction(reaction)) target->SetAction(reaction);
}

void Kardis::UpdateCommandGrab() {
    const int32_t level = SkillLevel(8);
    const bool strong = weather == 4 && weatherImmunity == 0;
    const float blow = strong ? 62.5f : 50.0f;
    const float throwBase = strong ? 1562.5f : 1250.0f;
    const float scale = 1.0f + 0.1f * static_cast<float>(level);
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
        if (target && GetGroundHeight() < target->y)
            remainingHits = 0;
        else if (TestFrameFlags(1))
            remainingHits = 1;
        else if (TestFrameFlags(2))
            remainingHits = 0;
        if (contactState != 0) {
            NextSequence();
            GiveGrabbedReaction();
            if (target) {
                target->ClearVelocity();
                target->groundAwareMovement = target->snapToGround = 0;
                target->facing = static_cast<int8_t>(-facing);
            }
        }
    }
    if (speedX > 0.0f) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 0 && frameIndex == 0) {
        const int16_t shortened = level == 4 ? 4 : level == 3 ? 6 : level == 2 ? 8 : 0;
        if (shortened != 0 && frameTimer >= shortened) NextFrame();
    }
    if (EnteredFrame(0, 1)) {
        SpawnObjectWith(812, x + PointDX() * facing, y - PointDY(), facing, 1, {0.0f, 0.0f, 0.0f},
                        3);
        speedX = 15.0f;
        PlayCharacterSe(30);
    }
    if (EnteredFrame(0, 7)) {
        speedX = 0.0f;
        SpawnEffect(58, x, y, facing, -1);
        ShakeCamera(4.0f);
        PlaySystemSe(22);
    }
    if (EnteredSequenceInto(1, 199)) return;
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 2 || s == 3 || (s == 4 && frameIndex <= 1)) HoldGrabbed();
    const float anchorX = x + AnchorDX() * facing;
    if (s == 1 && frameTimer == 0) GiveGrabbedReaction();
    if (EnteredFrame(1, 3)) {
        SpawnEffect(58, anchorX, y, facing, -1);
        SpawnEffect(4, anchorX, AnchorY(), facing, 1);
        ShakeCamera(8.0f);
        speedX = 0.0f;
        PlaySystemSe(4);
    }
    if (s == 2 && actionTicks >= 30) NextSequence();
    if (s == 3) {
        if (actionTicks <= 60 && actionTicks % 5 == 0) {
            SpawnEffect(58, anchorX, y, facing, -1);
            SpawnEffect(3, anchorX, AnchorY(), facing, 1);
            ShakeCamera(4.0f);
            PlaySystemSe(3);
            GiveGrabbedReaction();
            DamageOpponent(TruncToInt32(blow * scale), 990.0f, 1, 1);
        }
        if (actionTicks <= 60 && actionTicks % 10 == 0) PlayCharacterSe(31);
        if (actionTicks >= 90) NextSequence();
    }
    if (EnteredFrame(4, 2)) {
        SpawnEffect(4, anchorX, AnchorY(), facing, 1);
        ShakeCamera(10.0f);
        PlaySystemSe(4);
        DamageOpponent(TruncToInt32(throwBase * scale), 800.0f, 1, 1);
        if (target) {
            target->recoveryDelay = 6000;
            target->facing = static_cast<int8_t>(-facing);
            target->knockBackX = 24.5f;
            target->knockBackY = 12.5f;
            target->limit = 100;
            GiveGrabbedReaction();
            target->groundAwareMovement = target->snapToGround = 1;
        }
        PlayCharacterSe(32);
        ShakeCamera(10.0f);
    }
}

void Kardis::UpdateLaser() {
    const bool air = actionId >= 522;
    const float height = air ? 146.0f : 136.0f;
    if (!air) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex == 9) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(9)) return;
    }
    ReleaseHold(actionId % 2 == 0 ? 1 : 2);
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (EnteredSequence(4) || (air && EnteredSequence(9))) {
        SetAction(air ? 9 : kActionStand);
        return;
    }
    if (EnteredFrame(0, 5) && HoldFlag() == 1) {
        SpawnEffect(62, x - 6.0f * facing, y + (air ? 310.0f : 300.0f), facing, 1);
        SelectSequence(4);
    }
    if (EnteredSequence(1) || EnteredSequence(5)) {
        contactState = 1;
        SpendSkill();
        PlayCharacterSe(40);
        SpellObject(815, 137.0f, height, 1, {80.0f, 0.0f, 5.0f});
    }
    if (air && (EnteredFrame(3, 4) || EnteredFrame(8, 4))) gravity = 0.5f;
}

void Kardis::UpdateEruption() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    const float d = actionId == 525 ? 125.0f : 500.0f;
    const float ex = x + d * facing;
    if (EnteredFrame(0, 4)) {
        SpawnObjectWith(816, ex, GetGroundHeightAt(ex), facing, 1, {0.0f, 0.0f, 9.0f}, 3);
        PlayCharacterSe(41);
        ShakeCamera(5.0f);
    }
    if (EnteredFrame(0, 7)) {
        if (actionId == 525)
            SpawnObjectWith(816, ex, GetGroundHeightAt(ex), facing, 1, {45.0f, 0.0f, 0.0f}, 3);
        else
            SpawnObjectWith(816, ex, GetGroundHeightAt(ex), facing, 1, {-45.0f, 0.0f, 3.0f}, 3);
        SpawnObjectWith(816, x, y, facing, -1, {0.0f, 0.0f, 6.0f}, 3);
        SpendSkill();
        contactState = 1;
    }
}

void Kardis::UpdateDashingBlow() {
    if (StartFallIfUnsupported()) return;
    switch (sequenceIndex) {
        case 1: {
            speedX = std::max(speedX - 0.5f, 7.0f);
            bool close = false;
            if (actionTicks >= 4 && target) {
                const bool ahead = facing > 0 ? x < target->x : x > target->x;
                close = AbsFloat(target->x - x) < 200.0f && ahead;
            }
            if (close || actionTicks >= 25) NextSequence();
            break;
        }
        case 2:
            if (frameIndex < 2) speedX = std::max(speedX - 0.5f, 7.0f);
            break;
        case 3:
            speedX += 0.75f;
            if (speedX > -2.0f) NextSequence();
            break;
        case 4: speedX = std::min(speedX + 0.4f, 0.0f); break;
        default: break;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 1)) {
        PlayCharacterSe(42);
        speedX = 15.0f;
        SpendSkill();
    }
    if (EnteredSequence(1)) SpawnObjectWith(817, x, y, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    if (EnteredFrame(2, 2)) {
        const int32_t level = SkillLevel(9);
        const float kind = level >= 4 ? 6.0f : level >= 3 ? 5.0f : 4.0f;
        SpawnObjectWith(817, AnchorX(), AnchorY(), facing, 1, {0.0f, 15.0f, kind}, 3);
        PlayCharacterSe(43);
        contactState = 1;
        speedX = -15.0f;
    }
}
