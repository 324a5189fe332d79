// Morvel's skill-card moves of the third and fourth skills: the beam sweep,
// the pendulum rocks and the multi-hit stone (540..551), the charging strike,
// the sweeps, the thrown anchor and the leaping stone burst (560..573), and
// the stone volley 599.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

void Morvel::RingOf(int16_t id, int32_t count, float step, float speed, float sequence, float px,
                    float py, float* last) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = RandomFloat(30) + step * static_cast<float>(i);
        // A piece pointing down the screen is drawn in front of the fighters.
        SpawnObjectWith(id, px, py, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, speed, sequence},
                        3);
        if (last) *last = a;
    }
}

bool Morvel::StartLaterSkills() {
    const int8_t slot = SkillSlotOf(actionId);
    if (actionId == 599) {
        StartInPlace(1);
        actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
        return true;
    }
    // 567 takes the common start: it keeps the velocity it inherits.
    if (slot < 0 || actionId == 567 || actionId < 540) return false;
    bonusIndex = slot;
    ClearVelocity();
    switch (actionId) {
        case 540:
        case 541:
        case 542:
        case 543:
            contactState = 1;
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            if (actionId >= 542) AirFlash();
            break;
        case 545:
        case 546:
        case 547:
        case 548:
            contactState = 1;
            HoldFlag() = 1;
            if (actionId >= 547) AirFlash();
            break;
        case 560:
        case 561:
            remainingHits = 1;
            contactState = 0;
            actionWork1 = actionWork2 = actionWork4 = 0;
            HoldFlag() = 1;
            break;
        case 550:
        case 551:
        case 565:
        case 566:
            contactState = 0;
            remainingHits = 0;
            break;
        default:  // 570..573
            contactState = 0;
            remainingHits = 1;
            break;
    }
    return true;
}

bool Morvel::UpdateLaterSkills() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {540, 541, &Morvel::UpdateBeamSweep},     {542, 543, &Morvel::UpdateAirBeamSweep},
        {545, 546, &Morvel::UpdatePendulum},      {547, 548, &Morvel::UpdateAirPendulum},
        {550, 551, &Morvel::UpdateMultiHitStone}, {560, 561, &Morvel::UpdateChargingStrike},
        {565, 565, &Morvel::UpdateSweep},         {566, 566, &Morvel::UpdateRushingSweep},
        {567, 567, &Morvel::UpdateThrownAnchor},  {570, 573, &Morvel::UpdateStoneBurst},
        {599, 599, &Morvel::UpdateStoneVolley},
    };
    return RunActionRow(*this, kRows);
}

void Morvel::FireBeamEmitter() {
    const float f = static_cast<float>(facing);
    const float last = (actionId & 1) == 0 ? 3.0f : 10.0f;
    SpawnObjectWith(820, x + 70.0f * f, y + 115.0f, facing, 1, {-10.0f, 20.0f, 3.0f, last}, 4);
    SkillCost(120, 50);
}

void Morvel::UpdateBeamSweep() {
    if (SkillGroundHead(1)) return;
    if (EnteredFrame(0, 8)) FireBeamEmitter();
    if (sequenceIndex == 1 && actionTicks >= 30) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2 && actionTicks >= 30) NextSequence();
}

void Morvel::UpdateAirBeamSweep() {
    if (SkillAirHead(4, false, 1)) return;
    if (EnteredFrame(0, 8)) FireBeamEmitter();
    if (sequenceIndex == 1 && actionTicks >= 30) {
        NextSequence();
    } else if (sequenceIndex == 2 && actionTicks >= 30) {
        NextSequence();
        gravity = 0.5f;
    }
}

void Morvel::PendulumEvents() {
    const bool held3 = actionId == 546 || actionId == 548;
    if (EnteredFrame(0, 8)) {
        const float last = held3 ? 100.0f : 0.0f;
        SpawnObjectWith(821, x, y + 200.0f, facing, 1, {0.0f, 1.0f, 1.0f, last}, 4);
        SpawnObjectWith(821, x, y - 100.0f, facing, 1, {0.0f, -1.0f, 1.0f, last}, 4);
        SkillCost(120, 50);
    }
    // Held, the rocks stay up to the longest hold; let go, after the shortest.
    const int32_t shortest = held3 ? 12 : 6;
    const int32_t longest = held3 ? 120 : 40;
    if (sequenceIndex == 1 && actionTicks >= shortest &&
        (actionTicks >= longest || HoldFlag() == 0)) {
        contactState = 1;
        NextSequence();
    }
}

int32_t Morvel::PendulumButton() const { return actionId == 546 || actionId == 548 ? 2 : 1; }

void Morvel::UpdatePendulum() {
    if (SkillGroundHead(PendulumButton())) return;
    PendulumEvents();
}

void Morvel::UpdateAirPendulum() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    bonusIndex = SkillSlotOf(actionId);
    ReleaseHold(PendulumButton());
    speedY -= gravity;
    if (sequenceIndex == 3 && frameIndex >= 2 && HasLanded()) {
        SettleOnGround();
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, 9)) return;
    PendulumEvents();
    if (EnteredFrame(3, 2)) gravity = 0.5f;
}

void Morvel::UpdateMultiHitStone() {
    if (SkillGroundHead(-1)) return;
    const int32_t level = CardLevel(10);
    if (EnteredFrame(0, 2)) {
        SkillCost(120, 50);
        PlaySystemSe(29);
        contactState = 1;
        SpawnObjectWith(822, x, y, facing, 1, {0.0f, 0.0f, level >= 3 ? 4.0f : 0.0f, 0.0f}, 4);
        PlayCharacterSe(17);
    }
    if (EnteredFrame(0, 7)) {
        contactState = 1;
        SparkRing(8, 45.0f, 20.0f, 3.0f, x + 100.0f * static_cast<float>(facing), y);
        const float hits = level >= 4 ? 16.0f : level >= 2 ? 8.0f : 4.0f;
        SpawnObjectWith(822, x, y, facing, 1, {0.0f, 15.0f, level >= 3 ? 5.0f : 1.0f, hits}, 4);
        PlayCharacterSe(17);
    }
}

void Morvel::UpdateChargingStrike() {
    const bool strong = actionId == 561;
    StartFallIfUnsupported();
    bonusIndex = SkillSlotOf(actionId);
    ReleaseHold(2);
    if (sequenceIndex == 2) SlowTo(0.75f);
    if (sequenceIndex == 3) SlowTo(0.5f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(3, kActionStand)) return;
    const int32_t level = CardLevel(3);
    const float f = static_cast<float>(facing);
    if (EnteredFrame(0, 1)) {
        SkillCost(120, 50);
        const float base = strong ? 15.0f : 10.0f;
        const float step = strong ? 2.0f : 1.5f;
        speedX = base + (level >= 4 ? 2.0f * step : level >= 2 ? step : 0.0f);
        PlayCharacterSe(19);
        SpawnEffect(127, x, y, facing, -1);
    }
    if (sequenceIndex == 1) {
        if (level >= 4)
            SpawnObjectWith(825, x + 36.0f * f, y + 112.0f, facing, -1,
                            {RandomFloat(360), RandomFloat(6), 0.0f}, 3);
        // The strike comes within reach, or after the run's longest stretch.
        if ((target && AbsFloat(x - target->x) <= 200.0f) || actionTicks >= (strong ? 8 : 4)) {
            NextSequence();
            speedX = 25.0f;
            SpawnEffect(127, x, y, facing, -1);
            return;
        }
    }
    if (EnteredFrame(2, 1)) PlayCharacterSe(14);
    if (EnteredFrame(2, 2) && level >= 4) SparkRing(8, 45.0f, 20.0f, 3.0f, x + 150.0f * f, y);
}

void Morvel::UpdateSweep() {
    if (SkillGroundHead(-1)) return;
    if (EnteredFrame(0, 2)) {
        SkillCost(120, 50);
        PlaySystemSe(29);
        ArmHits(1);
    }
    if (EnteredFrame(0, 7)) {
        ArmHits(1);
        SparkRing(8, 45.0f, 20.0f, 3.0f, x + 100.0f * static_cast<float>(facing), y);
        PlayCharacterSe(17);
    }
}

void Morvel::UpdateRushingSweep() {
    StartFallIfUnsupported();
    bonusIndex = SkillSlotOf(actionId);
    ReleaseHold(1);
    if (sequenceIndex == 0 && frameIndex >= 8 && frameIndex <= 11) SlowTo(4.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) {
        PlaySystemSe(29);
        SkillCost(120, 50);
        ArmHits(1);
    }
    if (EnteredFrame(0, 7)) {
        PlaySystemSe(29);
        ArmHits(1);
        speedX = 20.0f;
    }
    if (EnteredFrame(0, 12)) {
        ArmHits(1);
        SparkRing(8, 45.0f, 20.0f, 3.0f, x + 100.0f * static_cast<float>(facing), y);
        PlayCharacterSe(17);
    }
    // A hit with the stick up cancels into the straight high jump.
    if (EnteredFrame(0, 14) && CardLevel(7) >= 2 && stickY < 0 && contactState == 1) SetAction(208);
}

void Morvel::UpdateThrownAnchor() {
    if (sequenceIndex == 5) StartFallIfUnsupported();
    bonusIndex = SkillSlotOf(actionId);
    speedY -= gravity;
    if (LandsNextStep() && sequenceIndex < 5) {
        SelectSequence(5);
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (sequenceIndex <= 1) ReleaseHold(2);
    if (AdvanceInto(kActionStand)) return;
    const float f = static_cast<float>(facing);
    if (EnteredFrame(2, 2)) {
        const float aim = target ? Atan2Deg(target->y - y, (target->x - x) * f) : 0.0f;
        actionWork3 = static_cast<int16_t>(std::clamp(-std::trunc(aim), -10.0f, 10.0f));
        PlayCharacterSe(29);
        contactState = 1;
        SkillCost(60, 50);
        SpawnObjectWith(824, x + 48.0f * f, y + 104.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    }
    if (EnteredSequence(1))
        SpawnObjectWith(824, x - 48.0f * f, y + 104.0f, facing, 1, {0.0f, 0.0f, 4.0f}, 3);
    if (EnteredSequenceInto(5, 9)) return;
    if (sequenceIndex == 1 && actionTicks > 10 && (HoldFlag() == 0 || actionTicks > 25))
        NextSequence();
    else if (sequenceIndex == 3 && actionTicks > 40)
        NextSequence();
    if (EnteredFrame(4, 5)) gravity = 0.6f;
}

void Morvel::UpdateStoneBurst() {
    const bool air = actionId >= 572;
    const bool strong = (actionId & 1) != 0;  // 571, 573
    const bool grounded =
        air ? sequenceIndex == 4 : (sequenceIndex == 0 && frameIndex <= 6) || sequenceIndex == 4;
    if (grounded) {
        StartFallIfUnsupported();
    } else if (air && sequenceIndex == 3 && actionTicks >= 60) {
        SetAction(9);
        return;
    } else if (FallIntoSequence(4)) {
        return;
    }
    bonusIndex = SkillSlotOf(actionId);
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        gravity = 0.5f;
        SlowTo(0.1f);
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 7)) {
        SkillCost(120, 50);
        PlayCharacterSe(20);
        ArmHits(1);
        speedX = strong ? 8.0f : 7.0f;
        speedY = strong ? 14.5f : 12.0f;
        const int32_t count = strong ? 18 : 15;
        const float step = strong ? 20.0f : 24.0f;
        const float speed = strong ? 15.0f : 12.5f;
        for (int32_t i = 0; i < count; ++i) {
            const float a = RandomFloat(10) + step * static_cast<float>(i);
            const float s = RandomFloat(20) * 0.1f + speed;
            SpawnObjectWith(827, x, y, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, s, 0.0f}, 3);
        }
    }
    if (EnteredSequence(3)) speedY *= 0.5f;
}

void Morvel::UpdateStoneVolley() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 5)) actionWork1 = 1;
}
