// Tulva's skill-card moves 500..573 and the ground row 599: the rushing
// aura, arm discharge and sliding dash of the first skill; the aura burst,
// discs and command grab of the second; the lightning, held strike and
// beam of the third; the electric ball, homing volleys and spinning bar of
// the fourth.
#include <algorithm>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// The skill-card slot (skillSlot, the index of the slot's level) of each
// skill action.
struct SkillSlotRow {
    int16_t first, last;
    int8_t slot;
};
constexpr SkillSlotRow kSkillSlots[] = {
    {500, 501, 0}, {505, 506, 4}, {510, 511, 8},  {520, 521, 1}, {525, 528, 5},
    {530, 531, 9}, {540, 541, 2}, {547, 547, 2},  {545, 546, 6}, {550, 551, 10},
    {560, 563, 3}, {565, 568, 7}, {570, 573, 11},
};

int8_t SkillSlotOf(int32_t action) {
    for (const SkillSlotRow& r : kSkillSlots)
        if (action >= r.first && action <= r.last) return r.slot;
    return -1;
}

// The quarter-circle-forward motion with button 2 and with button 3.
constexpr uint32_t kQuarterForwardButton2 = 0x2;
constexpr uint32_t kQuarterForwardButton3 = 0x4;

// The grab's hold (sequence 2): eleven ticks, 30..80 five apart, then the throw.
constexpr int32_t kHoldFirstTick = 30;
constexpr int32_t kHoldLastTick = 80;
constexpr int32_t kHoldEnd = 100;

}  // namespace

bool Tulva::BuiltSkillAction(int32_t action) { return action == 599 || SkillSlotOf(action) >= 0; }

void Tulva::SkillCost() {
    AddCardGaugeScaled(50);
    ConsumeSpirit(200, 120);
}

float Tulva::AnchorX() const {
    const float ax = attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
    return x + ax * static_cast<float>(facing);
}

float Tulva::AnchorY() const {
    return y - (attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f);
}

bool Tulva::StartSkill() {
    if (actionId == 599) {
        StartStillContact();
        return true;
    }
    const int8_t slot = SkillSlotOf(actionId);
    if (slot < 0) return false;
    bonusIndex = slot;
    switch (actionId) {
        case 500:
        case 501:
            StartInPlace();
            keepMomentum = 0;
            actionWork1 = 0;
            remainingHits = actionId == 500 ? 4 : 6;
            break;
        case 505:
        case 506:
            ClearVelocity();
            remainingHits = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 1;
            HoldFlag() = 1;
            break;
        case 510:
        case 511:
            StartStillNoHits();
            HoldFlag() = 1;
            break;
        case 520:
        case 521:
        case 530:
        case 531:
            ClearVelocity();
            remainingHits = 1;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            if (actionId == 520 && SkillLevel(1) >= 1) SelectSequence(SkillLevel(1) >= 3 ? 2 : 1);
            break;
        case 525:
        case 526:
            ClearVelocity();
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            break;
        case 527:
        case 528:
            ScaleVelocity(0.2f);
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            gravity = 0.0f;
            break;
        case 540:
        case 541:
            StartInPlace();
            HoldFlag() = 0;
            break;
        case 547:
            contactState = 0;
            HoldFlag() = 0;
            remainingHits = 1;
            break;
        case 545:
        case 546:
            StartInPlace();
            if (SkillLevel(6) >= 2) SelectSequence(SkillLevel(6) >= 4 ? 2 : 1);
            break;
        case 550:
        case 551:
            ClearVelocity();
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            HoldFlag() = 1;
            break;
        case 565:
        case 566:
            StartInPlace();
            actionWork3 = actionWork2 = actionWork1 = 0;
            HoldFlag() = 1;
            break;
        case 567:
        case 568:
            actionWork3 = 0;
            HangInAir();
            contactState = 0;
            actionWork2 = actionWork1 = 0;
            HoldFlag() = 1;
            break;
        default:  // 560..563, 570..573
            StartHeldInPlace();
            break;
    }
    return true;
}

bool Tulva::UpdateSkill() {
    // 531 has a start only; its updates are the shared handler's.
    if (actionId == 531) return false;
    static constexpr ActionRow<Tulva> kRows[] = {
        {500, 501, &Tulva::UpdateAuraRush},       {505, 506, &Tulva::UpdateArmDischarge},
        {510, 511, &Tulva::UpdateSlidingDash},    {520, 520, &Tulva::UpdateAuraBurst},
        {521, 521, &Tulva::UpdateQuickAuraBurst}, {525, 526, &Tulva::UpdateDiscThrow},
        {527, 528, &Tulva::UpdateAirDiscThrow},   {530, 530, &Tulva::UpdateCommandGrab},
        {540, 541, &Tulva::UpdateLightning},      {547, 547, &Tulva::UpdateAirLightning},
        {545, 546, &Tulva::UpdateHeldStrike},     {550, 551, &Tulva::UpdateBeam},
        {560, 561, &Tulva::UpdateElectricBall},   {562, 563, &Tulva::UpdateAirElectricBall},
        {565, 566, &Tulva::UpdateHomingVolley},   {567, 568, &Tulva::UpdateAirHomingVolley},
        {570, 571, &Tulva::UpdateSpinningBar},    {572, 573, &Tulva::UpdateAirSpinningBar},
        {599, 599, &Tulva::UpdateGroundRow},
    };
    if (const int8_t slot = SkillSlotOf(actionId); slot >= 0) bonusIndex = slot;
    return RunActionRow(*this, kRows);
}

// ---- Skill 0 ----

void Tulva::UpdateAuraRush() {
    StartFallIfUnsupported();
    if (sequenceIndex == 0 && frameIndex >= 8)
        speedX = std::max(frameIndex <= 11 ? 1.0f : 0.0f, speedX - 0.75f);
    if (contactState != 0) {
        ++actionWork1;
        if (remainingHits > 0 && actionWork1 >= 5) actionWork1 = contactState = 0;
    }
    if (AdvanceInto(kActionStand)) return;
    // From level 1 frame 7 is skipped: the dash of frame 8 starts at once.
    if (EnteredFrame(0, 7) && SkillLevel(0) >= 1) NextFrame();
    if (EnteredFrame(0, 9)) SpawnObjectWith(810, x + 130.0f * facing, y + 125.0f, facing, 1, {}, 0);
    if (EnteredFrame(0, 8)) {
        SkillCost();
        speedX = actionId == 500 ? 10.0f : 15.0f;
        PlayCharacterSe(10);
    }
}

void Tulva::UpdateArmDischarge() {
    const bool second = actionId == 506;
    StartFallIfUnsupported();
    ReleaseHold(second ? 2 : 1);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 7) && HoldFlag()) {
        NextSequence();
        Effect(62, -41.0f, 192.0f);
        return;
    }
    const bool first = EnteredFrame(0, 10);
    if (!first && !EnteredFrame(1, 4)) return;
    const float p2 = (second ? 3.0f : 0.0f) + (first ? 0.0f : 1.0f);
    Spawn(815, 150.0f, second ? 195.0f : 120.0f, {0.0f, 0.0f, p2});
    SkillCost();
    SparkRing(55.0f, 0.0f, 20.0f);
    PlayCharacterSe(19);
}

void Tulva::UpdateSlidingDash() {
    const bool back = actionId == 511;
    StartFallIfUnsupported();
    if (sequenceIndex == 2) {
        speedX = back ? std::min(0.0f, speedX + 0.75f) : std::max(0.0f, speedX - 0.75f);
        if (spirit >= 200 && SkillLevel(8) >= 2) {
            if (specialCommandBits & kQuarterForwardButton3) {
                SetAction(511);
                return;
            }
            if (specialCommandBits & kQuarterForwardButton2) {
                SetAction(510);
                return;
            }
        }
    }
    if (AdvanceInto(kActionStand)) return;
    const float dir = back ? -1.0f : 1.0f;
    if (EnteredSequence(1)) {
        const int32_t level = SkillLevel(8);
        AddCardGaugeScaled(20);
        ConsumeSpirit(200, level >= 4 ? 45 : level == 3 ? 60 : 120);
        speedX = 20.0f * dir;
        PlayCharacterSe(24);
    }
    if (EnteredSequence(2)) {
        PlayCharacterSe(17);
        speedX = 10.0f * dir;
    }
}

// ---- Skill 1 ----

void Tulva::FireAuraPieces(float p2) {
    SparkRing(55.0f, 0.0f);
    AddCardGaugeScaled(50);
    Spawn(811, 0.0f, 0.0f, {0.0f, 0.0f, p2}, -1);
    PlayCharacterSe(11);
}

void Tulva::UpdateAuraBurst() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex > 2) return;
    if (EnteredFrame(3)) ConsumeSpirit(200, 120);
    if (EnteredFrame(10)) FireAuraPieces(static_cast<float>(sequenceIndex + 1));
}

void Tulva::UpdateQuickAuraBurst() {
    StartFallIfUnsupported();
    // Tested before the frame step.
    if (EnteredFrame(0, 3)) ConsumeSpirit(200, 120);
    if (EnteredFrame(0, 10)) FireAuraPieces(1.0f);
    AdvanceInto(kActionStand);
}

void Tulva::FireDisc() {
    Spawn(816, 90.0f, 105.0f, {0.0f, 10.0f, actionId == 526 || actionId == 528 ? 6.0f : 0.0f});
    SkillCost();
    PlayCharacterSe(16);
    contactState = 1;
}

void Tulva::UpdateDiscThrow() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) FireDisc();
}

void Tulva::UpdateAirDiscThrow() {
    if (sequenceIndex != 1) {
        if (FallSettlingIntoNext()) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (EnteredFrame(0, 4)) FireDisc();
    if (EnteredFrame(0, 8)) gravity = 0.5f;
}

// The grab's damage: base × (1 + 0.1 level of slot 9) × 1.25 in weather 4,
// in single precision.
int32_t Tulva::GrabDamage(float base) const {
    const float w = weather == 4 ? 1.0f : 0.0f;
    const float level = static_cast<float>(SkillLevel(9));
    return TruncToInt32(base * (1.0f + 0.1f * level) * (1.0f + 0.25f * w));
}

int16_t Tulva::GrabHoldAction() const {
    // The frame's hold action: a hit reaction only, so a bad pattern value
    // never starts an action the opponent has no sequence for.
    const int32_t a = attackFrame ? attackFrame->groundReaction : 0;
    return a >= kActionFirstHitReaction && a <= 149 ? static_cast<int16_t>(a) : int16_t{-1};
}

void Tulva::HoldGrabbed(bool restart) {
    if (!target) return;
    if (restart) {
        if (const int16_t hold = GrabHoldAction(); hold >= 0) target->SetAction(hold);
    }
    target->facing = static_cast<int8_t>(-facing);
    target->x = AnchorX();
    target->y = AnchorY();
}

void Tulva::GrabSpark(float ax, float ay, bool effect) {
    const float dy = 50.0f - RandomFloat(150);
    const float dx = 100.0f - RandomFloat(200);
    if (effect)
        SpawnEffect(2, ax + dx, ay + dy, facing, 1);
    else
        SpawnObjectWith(821, ax + dx, ay + dy, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
}

void Tulva::UpdateCommandGrab() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (sequenceIndex == 0 && contactState == 1 && target) {
        target->groundAwareMovement = 0;
        NextSequence();
        target->ClearVelocity();
        HoldGrabbed(true);
        SpawnObjectWith(821, AnchorX(), AnchorY() - 75.0f, facing, 1, {0.0f, 0.0f, 3.0f}, 3);
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 5)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(200, 120);
        PlayCharacterSe(16);
    }
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (!target) return;
    if (sequenceIndex == 2) {
        HoldGrabbed(true);
        if (actionTicks % 5 == 0 && actionTicks >= kHoldFirstTick && actionTicks <= kHoldLastTick) {
            PlaySystemSe(3);
            DamageOpponent(GrabDamage(100.0f), 990.0f, 1, 1);
            const float ax = AnchorX(), ay = AnchorY();
            GrabSpark(ax, ay, true);
            GrabSpark(ax, ay, false);
        }
        if (actionTicks >= kHoldEnd) NextSequence();
        return;
    }
    if (sequenceIndex != 3) return;
    if (frameIndex == 0) HoldGrabbed(true);
    if (!EnteredFrame(3, 1)) return;
    PlaySystemSe(29);
    target->knockBackX = 24.0f;
    target->knockBackY = -24.0f;
    target->recoveryDelay = 6000;
    target->limit = 100;
    target->SetAction(73);
    HoldGrabbed(false);
    DamageOpponent(GrabDamage(600.0f), 850.0f, 1, 1);
    for (int32_t i = 0; i < 360; i += 30) {
        const float a = static_cast<float>(i + 30) + RandomFloat(30);
        Spawn(815, 55.0f, 0.0f, {a, 25.0f, 2.0f}, SinDeg(-a) < 0.0f ? 1 : -1);
    }
    target->groundAwareMovement = 1;
}

// ---- Skill 2 ----

void Tulva::UpdateLightning() {
    StartFallIfUnsupported();
    const int32_t level = SkillLevel(2);
    if (actionId == 541 && sequenceIndex == 0 &&
        ((frameIndex >= 2 && frameIndex <= 13 && level >= 4) ||
         (frameIndex >= 6 && frameIndex <= 13 && level >= 2)))
        strikeInvulnerability = 2;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (actionId == 540 && sequenceIndex == 0) {
        if ((EnteredFrame(3) && level >= 3) || (frameIndex == 4 && level >= 1 && frameTimer >= 2)) {
            NextFrame();
            return;
        }
    }
    if (EnteredFrame(0, 8)) {
        SkillCost();
        Spawn(812, 0.0f, 1320.0f, {0.0f, 0.0f, 1.0f});
    }
    if (!EnteredFrame(0, 12)) return;
    contactState = 1;
    Spawn(812, 0.0f, 320.0f, {0.0f, 0.0f, 2.0f});
    SpawnObjectWith(812, x, y + 320.0f, static_cast<int8_t>(-facing), 1, {0.0f, 0.0f, 3.0f}, 3);
    PlayCharacterSe(13);
    floatWork1 = RandomFloat(360);
    for (int32_t i = 0; i < 360; i += 45) {
        const float a = static_cast<float>(i) + 22.5f + floatWork1;
        Spawn(812, 0.0f, 0.0f, {a, 30.0f, 4.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
}

void Tulva::UpdateAirLightning() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1) {
        speedY -= gravity;
        if (GetGroundHeight() >= y + speedY && speedY < 0.0f) {
            ClearVelocity();
            SelectSequence(2);
            y = GetGroundHeight();
            return;
        }
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    PlayCharacterSe(7);
    HopBack();
    SpawnObjectWith(816, x + 30.0f * facing, y + 62.0f, facing, 1, {}, 0);
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

void Tulva::UpdateHeldStrike() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(12)) return;
    SkillCost();
    contactState = 1;
    const float p1 = actionId == 546 ? 1.0f : 0.0f;
    Spawn(817, 0.0f, 320.0f, {0.0f, p1, 0.0f});
    Spawn(817, 0.0f, 320.0f, {0.0f, p1, 5.0f});
    PlayCharacterSe(17);
}

void Tulva::UpdateBeam() {
    StartFallIfUnsupported();
    ReleaseHold(actionId == 551 ? 2 : 1);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        SkillCost();
        contactState = 1;
        const float ax = AnchorX(), ay = AnchorY();
        SpawnObjectWith(822, ax, ay, facing, 1, {0.0f, 0.0f, 2.0f}, 3);
        PlayCharacterSe(14);
        const int32_t level = SkillLevel(10);
        const float v = level >= 4 ? 0.35f : level >= 2 ? 0.3f : 0.25f;
        SpawnObjectWith(822, ax, ay, facing, 1, {0.0f, v, 1.0f, 0.0f}, 4);
    }
    if (sequenceIndex == 1 && actionTicks >= (actionId == 551 ? 180 : 60)) NextSequence();
}

// ---- Skill 3 ----

bool Tulva::ElectricBallEvents() {
    if (EnteredFrame(0, 5) && SkillLevel(3) >= 1) {
        NextFrame();
        return true;
    }
    if (EnteredFrame(0, 7)) {
        // The aim is kept for show; the ball flies along its own p0.
        const bool air = actionId >= 562;
        const bool second = actionId == 561 || actionId == 563;
        const float lo = second ? (air ? 45.0f : -60.0f) : -10.0f;
        const float hi = second ? (air ? 60.0f : -45.0f) : 10.0f;
        if (target)
            floatWork3 = std::clamp(
                -Atan2Deg(target->y - y, (target->x - x) * static_cast<float>(facing)), lo, hi);
        AddCardGaugeScaled(50);
        Spawn(813, 99.0f, 145.0f, {second ? (air ? 45.0f : -45.0f) : 0.0f, 17.5f, 0.0f});
        contactState = 1;
        PlayCharacterSe(14);
        ConsumeSpirit(200, 120);
    }
    if (EnteredFrame(0, 8) && HoldFlag()) {
        NextSequence();
        return true;
    }
    return false;
}

void Tulva::UpdateElectricBall() {
    StartFallIfUnsupported();
    ReleaseHold(actionId == 561 ? 2 : 1);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    ElectricBallEvents();
}

void Tulva::UpdateAirElectricBall() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ReleaseHold(actionId == 563 ? 2 : 1);
    if (sequenceIndex <= 1 && FallIntoSequence(2)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (ElectricBallEvents()) return;
    if (EnteredFrame(0, 9) || EnteredFrame(1, 2)) gravity = 0.5f;
}

void Tulva::HomingVolleys() {
    if (actionWork1 != 1 || sequenceIndex > 1) return;
    struct Volley {
        float v, a1, a2;
    };
    static constexpr Volley kVolleys[] = {{10.0f, -30.0f, -15.0f},
                                          {20.0f, -20.0f, -10.0f},
                                          {30.0f, -10.0f, -5.0f},
                                          {40.0f, -5.0f, -2.5f}};
    const int32_t most = sequenceIndex == 0 ? 3 : 4;
    if (actionWork2 % 6 == 0 && actionWork3 >= 0 && actionWork3 < most) {
        const Volley& k = kVolleys[actionWork3];
        Spawn(818, 99.0f, 145.0f, {k.a1, k.v, 0.0f});
        Spawn(818, 99.0f, 145.0f, {k.a2, k.v, 0.0f});
        ++actionWork3;
    }
    ++actionWork2;
}

bool Tulva::HomingVolleyEvents() {
    if (EnteredFrame(0, 5) && HoldFlag()) {
        Effect(62, 0.0f, 150.0f);
        NextSequence();
        return true;
    }
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        ConsumeSpirit(200, 120);
        actionWork1 = 1;
        AddCardGaugeScaled(50);
        PlayCharacterSe(18);
        contactState = 1;
    }
    return false;
}

void Tulva::UpdateHomingVolley() {
    StartFallIfUnsupported();
    ReleaseHold(actionId == 566 ? 2 : 1);
    HomingVolleys();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    HomingVolleyEvents();
}

void Tulva::UpdateAirHomingVolley() {
    if (sequenceIndex == 2)
        StartFallIfUnsupported();
    else if (FallIntoSequence(2))
        return;
    ReleaseHold(actionId == 568 ? 2 : 1);
    HomingVolleys();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (EnteredSequence(2)) SetAction(9);
    if (HomingVolleyEvents()) return;
    if (EnteredFrame(0, 10) || EnteredFrame(1, 6)) gravity = 0.6f;
}

void Tulva::FireSpinningBar() {
    const bool second = actionId == 571 || actionId == 573;
    Spawn(823, 99.0f, 145.0f, {second ? -2.0f : 2.0f, 0.0f, 2.0f});
    contactState = 1;
    AddCardGaugeScaled(50);
    PlayCharacterSe(22);
    ConsumeSpirit(200, 120);
}

void Tulva::UpdateSpinningBar() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 7)) FireSpinningBar();
}

void Tulva::UpdateAirSpinningBar() {
    if (sequenceIndex == 1)
        StartFallIfUnsupported();
    else if (sequenceIndex == 0 && FallIntoSequence(1))
        return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (EnteredFrame(0, 7)) FireSpinningBar();
    if (EnteredFrame(0, 9)) gravity = 0.5f;
}

// ---- 599: a row of eleven object pairs along the ground ----

void Tulva::UpdateGroundRow() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
