// Kardis's skill-card actions of slots 2 (cards 102, 106, 110: 540..553) and
// 3 (cards 103, 107, 111: 560..573). Built: the sun of card 102 (540..543),
// the orbs of card 110 (550..553),
// the thrown orb of card 106 (545, 546); slot 3, the curving flight of
// card 103 (560..563), the star of card 107 (565..568) and the turret of
// card 111 (570..573).
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The star's card (107) is skill index 7.
constexpr int8_t kStarSkill = 7;

bool IsStar(int32_t a) { return a >= 565 && a <= 568; }
bool IsFlight(int32_t a) { return a >= 560 && a <= 563; }
bool IsThrow(int32_t a) { return a == 545 || a == 546; }
bool IsSun(int32_t a) { return a >= 540 && a <= 543; }
bool IsOrbs(int32_t a) { return a >= 550 && a <= 553; }

// The four orbs of 550..553: drift speeds and the angle each fires at.
constexpr float kOrbRows[2][4][3] = {
    {{2.0f, 1.5f, 0.0f}, {2.0f, -1.5f, 0.0f}, {1.0f, 3.0f, -15.0f}, {1.0f, -3.0f, 15.0f}},
    {{2.0f, 1.5f, -10.0f}, {2.0f, -1.5f, 10.0f}, {1.0f, 3.0f, -45.0f}, {1.0f, -3.0f, 45.0f}}};

// The flight's numbers per action: the angle term's start and the angle
// it gives (g(v) = sign * v + offset), the boost and its decay.
struct CurveFlight {
    float start, sign, offset, boost, decay;
};
constexpr CurveFlight kCurveFlights[4] = {{-70.0f, 1.0f, -10.0f, 20.0f, 0.85f},
                                          {-70.0f, -1.0f, -170.0f, 20.0f, 0.85f},
                                          {70.0f, 1.0f, -10.0f, 15.0f, 0.9f},
                                          {-70.0f, 1.0f, -170.0f, 15.0f, 0.9f}};
bool IsTurret(int32_t a) { return a >= 570 && a <= 573; }

// The turret's card (111) is skill index 11.
constexpr int8_t kTurretSkill = 11;

}  // namespace

bool Kardis::StartSkillB() {
    if (IsOrbs(actionId)) {
        bonusIndex = 10;
        StartHeld();
        if (actionId <= 551) {
            ClearVelocity();
        } else {
            gravity = 0.0f;
            ScaleVelocity(0.1f);
        }
        return true;
    }
    if (IsSun(actionId)) {
        bonusIndex = 2;
        StartHeld();
        if (actionId <= 541) {
            ClearVelocity();
        } else {
            ScaleVelocity(0.1f);
            gravity = 0.01f;
        }
        return true;
    }
    if (IsThrow(actionId)) {
        bonusIndex = 6;
        StartHeldInPlace();
        return true;
    }
    if (IsFlight(actionId)) {
        bonusIndex = 3;
        StartInPlace();
        floatWork1 = flightAngle = floatWork3 = floatWork4 = 0.0f;
        actionWork1 = actionWork2 = 0;
        HoldFlag() = 1;
        return true;
    }
    if (IsTurret(actionId)) {
        bonusIndex = kTurretSkill;
        contactState = 0;
        if (actionId <= 571) {
            ClearVelocity();
        } else {
            gravity = 0.0f;
            ScaleVelocity(0.1f);
        }
        return true;
    }
    if (!IsStar(actionId)) return false;
    bonusIndex = kStarSkill;
    contactState = 0;
    if (actionId <= 566) {
        ClearVelocity();
        return true;
    }
    HoldFlag() = 1;
    actionWork4 = 0;
    gravity = 0.0f;
    actionWork2 = 0;
    actionWork1 = 0;
    ScaleVelocity(0.2f);
    return true;
}

bool Kardis::UpdateSkillB() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {540, 543, &Kardis::UpdateSun},         {545, 546, &Kardis::UpdateThrow},
        {547, 547, &Kardis::UpdateHop},         {550, 553, &Kardis::UpdateOrbs},
        {560, 563, &Kardis::UpdateCurveFlight}, {565, 568, &Kardis::UpdateStar},
        {570, 573, &Kardis::UpdateTurret},
    };
    return RunActionRow(*this, kRows);
}

// 565 (B) and 566 (C) on the ground, 567 (B) and 568 (C) in the air: a glow
// on Kardis, then the star (566 and 568: two or three) and ten sparks.
void Kardis::UpdateStar() {
    const int16_t id = actionId;
    const bool air = id >= 567;
    const bool b = id == 565 || id == 567;
    bonusIndex = kStarSkill;
    ReleaseHold(b ? 1 : 2);
    if (!air || sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (air && EnteredSequenceInto(3, 9)) return;
    if (air && EnteredFrame(2, 2)) gravity = 0.25f;
    if (EnteredFrame(0, 1)) Spawn(826, 0.0f, 125.0f, {0.0f, 0.0f, 3.0f}, -1);
    const int32_t level = SkillLevel(kStarSkill);
    if (b && ((EnteredFrame(0, 4) && level == 4) || (EnteredFrame(0, 5) && level >= 3) ||
              (EnteredFrame(0, 6) && level >= 2)))
        SetFrame(7);
    if (!EnteredFrame(0, b ? 8 : 14)) return;
    AddCardGaugeScaled(50);
    PlayCharacterSe(62);
    contactState = 1;
    ConsumeSpirit(200, 120);
    Spawn(826, 0.0f, 125.0f, {0.0f, 0.0f, 0.0f});
    if (!b) {
        if (level == 4) {
            Spawn(826, 0.0f, 125.0f, {0.0f, 120.0f, 0.0f});
            Spawn(826, 0.0f, 125.0f, {0.0f, 240.0f, 0.0f});
        } else {
            Spawn(826, 0.0f, 125.0f, {0.0f, 180.0f, 0.0f});
        }
    }
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = static_cast<float>(RandomInt(12) + 6);
        Spawn(826, CosDeg(-a) * 2.0f * r, 125.0f + SinDeg(-a) * r, {a, r, 2.0f});
    }
}

// 570 and 572 set the turret (with its sight first), 571 and 573 trigger
// it; the air forms land into their last sequence.
void Kardis::UpdateTurret() {
    const int16_t id = actionId;
    bonusIndex = kTurretSkill;
    const int16_t landing = id == 572 ? 4 : 3;
    if (id <= 571 || sequenceIndex == landing) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(landing);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (id == 572 && EnteredSequence(3)) gravity = 0.5f;
    if (id == 573 && EnteredFrame(2, 3)) gravity = 0.5f;
    if (id >= 572 && EnteredSequenceInto(landing, 9)) return;
    const AnchorPoint a = FramePoint(0);
    const auto atAnchor = [this, &a](std::initializer_list<float> p) {
        SpawnObjectWith(827, x + facing * a.x, y - a.y, facing, 1, p, 3);
    };
    const bool set = id == 570 || id == 572;
    if (set) {
        if (EnteredFrame(0, 1)) atAnchor({0.0f, 0.0f, 4.0f});
        if (EnteredSequence(1)) {
            PlayCharacterSe(65);
            ConsumeSpirit(200, id == 572 ? 120 : 60);
            contactState = 1;
            AddCardGaugeScaled(30);
            atAnchor({0.0f, 0.0f, 0.0f});
        }
        return;
    }
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        contactState = 1;
        AddCardGaugeScaled(30);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks >= 20)
        NextSequence();
    else if (actionTicks % 10 == 1)
        atAnchor({0.0f, 0.25f, 5.0f});
}

// 560 (B) and 561 (C) on the ground, 562 (B) and 563 (C) in the air: the
// boosted climb (sequence 1), the glide (2) and the fall (3, 4), dropping
// the two satellites 825 that lay mines. Its values: floatWork1 the angle
// term, flightAngle the base speed, floatWork3 the boost, floatWork4 the
// vertical acceleration, floatWork5 the last angle (the satellites read it).
void Kardis::UpdateCurveFlight() {
    const CurveFlight& c = kCurveFlights[actionId - 560];
    const bool b = actionId == 560 || actionId == 562;
    bonusIndex = 3;
    ReleaseHold(b ? 1 : 2);
    float& term = floatWork1;
    float& base = flightAngle;
    float& boost = floatWork3;
    const auto angle = [&] {
        floatWork5 = c.sign * term + c.offset;
        return floatWork5;
    };
    switch (sequenceIndex) {
        case 1:
            if (actionWork1 == 0) {
                term *= 0.93f;
                boost *= c.decay;
                if (boost <= 4.0f) actionWork1 = 1;
                SetVelocityFromAngle(angle(), base + boost);
            }
            if (actionWork1 == 1) {
                term *= 0.95f;
                base = std::min(base + 0.75f, 15.0f);
                boost *= c.decay;
                SetVelocityFromAngle(angle(), boost + base);
            }
            break;
        case 2:
            floatWork4 -= 0.2f;
            base = std::max(base * 0.98f, 3.0f);
            SetVelocityFromAngle(angle(), base);
            speedY += floatWork4;
            break;
        case 3:
        case 4:
            ApplyGravity();
            if (LandOnceLanded()) return;
            break;
        default: break;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        PlayCharacterSe(60);
        AddCardGaugeScaled(50);
        const AnchorPoint a = FramePoint(0);
        for (const float side : {0.0f, 180.0f})
            SpawnObjectWith(825, x + facing * a.x, y - a.y, facing, 1, {side, 0.0f, 0.0f}, 3);
        term = c.start;
        base = 2.0f;
        boost = c.boost;
        contactState = 1;
    }
    if (EnteredSequence(4)) TurnToOpponent();
    if (sequenceIndex == 1 && !EnteredSequence() &&
        ((actionTicks >= 40 && !HoldFlag()) || actionTicks >= 80)) {
        NextSequence();
    } else if (sequenceIndex == 2 && actionTicks >= 30) {
        NextSequence();
        gravity = 0.5f;
    }
}

// 545 (B) and 546 (C): an orb held overhead while the button stays held
// (sequence 1), thrown at frame 2 of sequence 2.
// 547: a hop backwards that leaves the eruption of object 816 where it
// started; holding button 2 through its eighth frame cuts it into the fall.
// No input starts it.
void Kardis::UpdateHop() {
    bonusIndex = 2;
    if (sequenceIndex <= 1) ReleaseHold(1);
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else if (FallIntoSequence(2)) {
        return;
    }
    // The held button's cut began sequence 1 at the end of the last update.
    if (EnteredSequenceInto(1, 9)) return;
    if (AdvanceInto(9) || EnteredSequenceInto(1, 9)) return;
    if (EnteredFrame(0, 8) && HoldFlag() == 1) {
        NextSequence();
        return;
    }
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    PlayCharacterSe(7);
    HopBack();
    // The eruption's first look (sequence 0), as the spin of card 105 makes it.
    Spawn(816, 30.0f, 62.0f, {0.0f, 0.0f, 0.0f});
    SpendSkill();
}

void Kardis::UpdateThrow() {
    bonusIndex = 6;
    ReleaseHold(actionId == 545 ? 1 : 2);
    StartFallIfUnsupported();
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(200, 120);
        contactState = 1;
        Spawn(821, 38.0f, 294.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(50);
    }
    if (sequenceIndex == 1 && actionTicks >= 4 && (!HoldFlag() || actionTicks >= 150))
        NextSequence();
    if (EnteredFrame(2, 2)) PlayCharacterSe(52);
}

// 540 (B) and 541 (C) on the ground, 542 (B) and 543 (C) in the air: the sun
// 820 charges over Kardis while the button is held (sequence 1) and bursts
// when Kardis reaches sequence 2. The air forms sink slowly and do not land.
void Kardis::UpdateSun() {
    const bool air = actionId >= 542;
    bonusIndex = 2;
    ReleaseHold(actionId == 540 || actionId == 542 ? 1 : 2);
    if (air)
        ApplyGravity();
    else
        StartFallIfUnsupported();
    if (AdvanceFrame()) SetAction(air ? 9 : kActionStand);
    if (air && EnteredFrame(2, 7)) gravity = 0.5f;
    if (EnteredSequence(1)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(200, 120);
        contactState = 1;
        Spawn(820, 38.0f, 294.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(50);
    }
    if (sequenceIndex == 1 && actionTicks >= 20 &&
        (!HoldFlag() || actionTicks >= (air ? 180 : 150))) {
        PlayCharacterSe(51);
        NextSequence();
    }
}

// 550 (B) and 551 (C) on the ground, 552 (B) and 553 (C) in the air: four
// orbs 822 gather (sequence 1, held at most 140 - 20 x level(110) updates)
// and at frame 3 of sequence 2 fire shots, or beams while the button is
// still held.
void Kardis::UpdateOrbs() {
    const int16_t id = actionId;
    const bool air = id >= 552;
    bonusIndex = 10;
    if (sequenceIndex <= 1) ReleaseHold(id == 550 || id == 552 ? 1 : 2);
    if (!air || sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(3)) return;
    }
    actionWork1 = static_cast<int16_t>(140 - 20 * SkillLevel(10));
    if (sequenceIndex == 1 && ((actionTicks >= 12 && !HoldFlag()) || actionTicks >= actionWork1)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (air && EnteredSequenceInto(3, 9)) return;
    if (air && EnteredFrame(2, 11)) gravity = 0.5f;
    if (!EnteredSequence(1)) return;
    contactState = 1;
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
    PlayCharacterSe(63);
    for (const auto& orb : kOrbRows[id == 551 || id == 553 ? 1 : 0])
        Spawn(822, 55.0f, 176.0f, {orb[0], orb[1], 1.0f, orb[2]});
}
