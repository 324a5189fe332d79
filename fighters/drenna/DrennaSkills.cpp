// Drenna's skill-card specials 500..571 and the knife scatter 599: four
// skills in three versions each (slot = skill + 4 x version), each with B and
// C variants and some with air variants. Each runs its sequence-wide rules,
// one animation tick, then the rules of the frame the tick reached.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

constexpr int16_t kActionFall = 9;
constexpr int32_t kCostGauge = 50;
constexpr int32_t kCostSpirit = 200;
constexpr int16_t kCostDelay = 120;

struct Knife {
    float angle, speed;
};
constexpr Knife kFanNarrow[8] = {{2, 30},  {5, 27},  {5.5f, 24},  {4, 21},
                                 {-2, 30}, {-5, 27}, {-5.5f, 24}, {-4, 21}};
constexpr Knife kFanWide[8] = {{3, 30},  {8, 27},  {10, 24},  {11, 21},
                               {-3, 30}, {-8, 27}, {-10, 24}, {-11, 21}};
// Emitters: angle and turn rate.
constexpr Knife kEmittersNarrow[4] = {{15, 1.2f}, {5, 0.6f}, {-5, -0.6f}, {-15, -1.2f}};
constexpr Knife kEmittersWide[4] = {{35, -1.2f}, {20, -0.6f}, {-20, 0.6f}, {-35, 1.2f}};

// One curved column of the knife wall at level 1..4: knife i sits at
// (SinDeg(first + step i) x radius - 50, base + 40 i) and aims p0 - 30 i.
struct Column {
    float first, step, base, p0;
};
constexpr Column kWallColumn[4] = {
    {45, 45, 60, 0}, {22.5f, 45, 40, 0}, {0, 45, 0, 0}, {0, 30, -20, 0}};
constexpr Column kWallOuter[4] = {
    {22.5f, 45, 40, 45}, {0, 45, 20, 60}, {0, 36, 0, 75}, {0, 30, -20, 90}};
constexpr Column kWallInner[4] = {
    {30, 60, 60, 30}, {0, 60, 40, 45}, {0, 45, 20, 60}, {0, 36, 0, 75}};

}  // namespace

int32_t Drenna::SkillLevel(int32_t slot) const {
    return slot >= 0 && slot < 32 ? std::clamp<int32_t>(bonusTable[slot], 0, 4) : 0;
}

void Drenna::SkillCost() {
    AddCardGaugeScaled(kCostGauge);
    ConsumeSpirit(kCostSpirit, kCostDelay);
}

void Drenna::Rearm10() {
    if (contactState == 0 || remainingHits < 1) return;
    if (++actionWork1 >= 10) {
        actionWork1 = 0;
        contactState = 0;
    }
}

bool Drenna::StartSkillSettings() {
    const int16_t id = actionId;
    switch (id) {
        case 500:
        case 501:
        case 502:
        case 503:
            if (id <= 501) {
                ClearVelocity();
            } else {
                ScaleVelocity(0.25f);
            }
            remainingHits = (id == 500 || id == 502) ? 4 : 5;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            return true;
        case 504:
            ClearVelocity();
            Launch(10.0f, 10.0f, 0.55f);
            remainingHits = 1;
            contactState = 1;
            keepMomentum = 0;
            actionWork1 = 0;
            return true;
        case 505:
        case 506: StartStillNoHits(); return true;
        case 510:
        case 511:
            ArmInPlace(0);
            keepMomentum = 0;
            return true;
        case 520:
        case 521:
        case 525:
        case 526:
            ClearVelocity();
            floatWork1 = 0.0f;
            keepMomentum = 0;
            actionWork1 = actionWork2 = 0;
            contactState = 1;
            HoldFlag() = 1;
            return true;
        case 530:
        case 531:
            StartInPlace(1);
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 540:
        case 541:
        case 545:
        case 546:
        case 550:
        case 551:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            return true;
        case 542:
        case 543:
        case 547:
        case 548:
        case 552:
        case 553:
            gravity = 0.0f;
            contactState = 0;
            ScaleVelocity(0.2f);
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            return true;
        case 560:
        case 561:
        case 562:
        case 563:
        case 565:
        case 566:
        case 567:
        case 568:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            HoldFlag() = 1;
            return true;
        case 570:
        case 571:
        case 572:
        case 573: ArmInPlace(1); return true;
        case 599: StartStillContact(); return true;
        default: return false;
    }
}

bool Drenna::UpdateSkill() {
    const int16_t id = actionId;
    switch (id) {
        case 500:
        case 501:
        case 502:
        case 503: UpdateRingRise(); return true;
        case 505:
        case 506: UpdateBladeBurst(); return true;
        case 510:
        case 511: UpdateQueuedBlades(); return true;
        case 520:
        case 521: UpdateKnifeVolleys(); return true;
        case 525:
        case 526:
        case 530:
        case 531: UpdateSingleThrow(); return true;
        case 540:
        case 541:
        case 550:
        case 551: UpdateGroundFan(); return true;
        case 542:
        case 543:
        case 552:
        case 553: UpdateAirFan(); return true;
        case 545:
        case 546:
        case 547:
        case 548: UpdateKnifeWall(); return true;
        case 560:
        case 561:
        case 562:
        case 563: UpdateTeleport(); return true;
        case 565:
        case 566:
        case 567:
        case 568: UpdateCounterStance(); return true;
        case 570:
        case 571: UpdateDashImage(); return true;
        case 599: UpdateScatter(); return true;
        default: return false;
    }
}

// ---- Skill 0 --------------------------------------------------------------------------

void Drenna::UpdateRingRise() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if ((s == 5 || (id <= 501 && s == 0)) && StartFallIfUnsupported()) return;
    drenna_steps::RisingSpiral(*this, id);
}

void Drenna::UpdateBladeBurst() {
    if (StartFallIfUnsupported()) return;
    bonusIndex = 4;
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredSequence(1)) return;
    const bool c = actionId == 506;
    Spawn(815, x, y + 118.0f, 1, 1, 0.0f, c ? 20.0f : 14.0f, 0.0f);
    const float a = static_cast<float>(RandomInt(360));
    const float s2 = c ? 20.0f : 15.0f;
    Spawn(815, x, y + 118.0f, facing, 1, a, s2, 2.0f);
    Spawn(815, x, y + 118.0f, facing, 1, a, s2, 3.0f);
    Spawn(815, x, y + 118.0f, facing, 1, a, -s2, 4.0f);
    SpawnEffect(128, x + facing * 200.0f, y, facing, -1);
    SkillCost();
    PlayCharacterSe(14);
}

void Drenna::UpdateQueuedBlades() {
    if (StartFallIfUnsupported()) return;
    bonusIndex = 8;
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredSequence(1)) return;
    const int32_t level = SkillLevel(8);
    const int32_t n = level >= 4 ? 8 : level >= 3 ? 6 : level >= 2 ? 5 : 4;
    for (int32_t i = 0; i < n; ++i)
        Spawn(820, x, y + 100.0f, facing, 1, static_cast<float>(i * 360 / n), 50.0f, 0.0f, 4,
              static_cast<float>(i + 1));
    queuedObjectCount = static_cast<int16_t>(n);
    contactState = 1;
    SpawnEffect(128, x + facing * 200.0f, y, facing, -1);
    SkillCost();
    PlayCharacterSe(14);
}

// ---- Skill 1 --------------------------------------------------------------------------

void Drenna::UpdateKnifeVolleys() {
    const bool c = actionId == 521;
    bonusIndex = 1;
    ReleaseHold(c ? 2 : 1);
    const int32_t level = SkillLevel(1);
    const int32_t limit = level == 0 ? 3 : level == 4 ? 5 : 4;
    const int32_t mode = actionWork1;
    if (mode == 1 || mode == 2) {
        const int32_t n = TruncToInt32(floatWork1);
        if (actionWork2 % 2 == 0 && n < limit) {
            const float ox = c ? -20.0f : 15.0f;
            const int32_t count = mode == 1 ? 3 : 4;
            for (int32_t i = 0; i < count; ++i) {
                float a;
                if (c)
                    a = static_cast<float>(5 * i - 140 - 3 * n);
                else if (mode == 1)
                    a = static_cast<float>(5 * i - 50 - 3 * n);
                else
                    a = static_cast<float>(-45 - 3 * n - 5 * i);
                Spawn(811, x + facing * (CosDeg(-a) * 70.0f + ox), y + SinDeg(-a) * 70.0f + 100.0f,
                      facing, 1, a, static_cast<float>(14 - n), 0.0f);
            }
            floatWork1 = static_cast<float>(n + 1);
        }
        ++actionWork2;
    }
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 4) && HoldFlag() != 0) {
        NextSequence();
        SpawnEffect(62, x + facing * 15.0f, y + 90.0f, facing, 1);
        return;
    }
    if (EnteredFrame(0, 5)) {
        actionWork1 = 1;
        PlayCharacterSe(11);
        SkillCost();
    }
    if (EnteredFrame(1, 2)) {
        actionWork1 = 2;
        PlayCharacterSe(11);
        SkillCost();
    }
}

// 525/526 throw one ricochet knife per release; 530/531 one rising knife
// that splits into a fan.
void Drenna::UpdateSingleThrow() {
    const int16_t id = actionId;
    const bool fan = id >= 530;
    bonusIndex = fan ? 9 : 5;
    ReleaseHold(id == 526 ? 2 : 1);
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionStand)) return;
    if (!fan && EnteredFrame(0, 4) && HoldFlag() != 0) {
        NextSequence();
        SpawnEffect(62, x + facing * 15.0f, y + 90.0f, facing, 1);
        return;
    }
    const bool first = EnteredFrame(0, 5);
    if (!first && !EnteredFrame(1, 2)) return;
    PlayCharacterSe(11);
    SkillCost();
    if (fan) {
        Spawn(821, x + facing * 90.0f, y + 160.0f, facing, 1, 0.0f, id == 531 ? 20.0f : 15.0f,
              0.0f);
        return;
    }
    const float a = id == 525 ? -45.0f : -135.0f;
    const float ox = id == 525 ? -20.0f : 15.0f;
    Spawn(816, x + facing * (CosDeg(-a) * 70.0f + ox), y + SinDeg(-a) * 70.0f + 100.0f, facing, 1,
          a, 15.0f, 4.0f, 4, first ? 0.0f : 1.0f);
}

// ---- Skill 2 --------------------------------------------------------------------------

void Drenna::ThrowFanOrEmitters() {
    const int16_t id = actionId;
    SkillCost();
    contactState = 1;
    if (id <= 543) {
        floatWork1 = SkillLevel(2) == 4 ? 1.15f : 1.0f;
        const Knife* knives = (id == 540 || id == 542) ? kFanNarrow : kFanWide;
        for (int32_t i = 0; i < 8; ++i) {
            const float a = knives[i].angle;
            Spawn(812, x + facing * (CosDeg(-a) * 200.0f - 100.0f),
                  y + SinDeg(-a) * 200.0f + 100.0f, facing, 1, a, floatWork1 * knives[i].speed,
                  0.0f);
        }
    } else {
        const Knife* emitters = (id == 550 || id == 552) ? kEmittersNarrow : kEmittersWide;
        for (int32_t i = 0; i < 4; ++i) {
            const float a = emitters[i].angle;
            Spawn(822, x + facing * (CosDeg(-a) * 100.0f - 100.0f),
                  y + SinDeg(-a) * 100.0f + 100.0f, facing, 1, a, 10.0f, 0.0f, 4,
                  emitters[i].speed);
        }
    }
    PlayCharacterSe(12);
}

void Drenna::UpdateGroundFan() {
    if (StartFallIfUnsupported()) return;
    bonusIndex = actionId <= 541 ? 2 : 10;
    ReleaseHold(1);
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 7)) ThrowFanOrEmitters();
    if (sequenceIndex == 1 && frameIndex == 0 && HoldFlag() == 0) {
        // Back to the throw's last frames (checked: a shorter wind-up keeps
        // the frame it has).
        SelectSequence(0);
        SetFrame(7);
    }
}

void Drenna::UpdateAirFan() {
    if (sequenceIndex == 1 && StartFallIfUnsupported()) return;
    ApplyGravity();
    if (HasLanded() && sequenceIndex < 1) {
        SettleOnGround();
        SelectSequence(1);
        airActionCount = 0;
        return;
    }
    ReleaseHold(2);
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionFall)) return;
    if (EnteredFrame(0, 5)) ThrowFanOrEmitters();
    if (EnteredFrame(0, 7)) gravity = 0.5f;
}

void Drenna::ThrowWall() {
    const int32_t level = SkillLevel(6);
    AddCardGaugeScaled(kCostGauge);
    ConsumeSpirit(kCostSpirit, level >= 3 ? 60 : kCostDelay);
    contactState = 1;
    if (level >= 1) {
        auto column = [this](const Column& c, float radius, int32_t n) {
            for (int32_t i = 0; i < n; ++i) {
                const float dx = SinDeg(c.first + c.step * i) * radius - 50.0f;
                Spawn(817, x + facing * dx, y + c.base + 40.0f * i, facing, 1, c.p0 - 30.0f * i,
                      15.0f, 0.0f);
            }
        };
        if (actionId == 545 || actionId == 547) {
            column(kWallColumn[level - 1], 150.0f, level + 2);
            for (int32_t i = 0; i < level + 1; ++i) {
                const float dy = static_cast<float>(RandomInt(250));
                const float dx = static_cast<float>(RandomInt(100)) + 50.0f;
                Spawn(817, x + facing * dx, y + dy, facing, 1, 0.0f, 15.0f, 0.0f);
            }
        } else {
            column(kWallOuter[level - 1], 150.0f, level + 3);
            column(kWallInner[level - 1], 120.0f, level + 2);
        }
    }
    PlayCharacterSe(15);
}

void Drenna::UpdateKnifeWall() {
    const bool air = actionId >= 547;
    if ((!air || sequenceIndex == 4) && StartFallIfUnsupported()) return;
    bonusIndex = 6;
    ReleaseHold(1);
    if (air) {
        ApplyGravity();
        if (HasLanded() && sequenceIndex < 4) {
            airActionCount = 0;
            SettleOnGround();
            SelectSequence(4);
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 0 && frameIndex == 1 && SkillLevel(6) >= 2 && frameTimer >= 2) {
        NextFrame();
        return;
    }
    if (air && EnteredSequence(4)) {
        SetAction(kActionFall);
        return;
    }
    if (!EnteredSequence(1)) return;
    if (air) {
        Launch(-10.0f, 5.0f, 0.5f);
    }
    ThrowWall();
}

// ---- Skill 3 and the scatter ----------------------------------------------------------

void Drenna::UpdateTeleport() {
    const int16_t id = actionId;
    const bool air = id >= 562;
    const int32_t level = SkillLevel(3);
    if (!air && (sequenceIndex == 0 || sequenceIndex == 4) && StartFallIfUnsupported()) return;
    bonusIndex = 3;
    if (EnteredSequence(2)) speedX = speedY = 0.0f;
    if (sequenceIndex == 1 && actionTicks >= 10) {
        const float ox = air ? 22.0f : 0.0f;
        const float oy = air ? 6.0f : 0.0f;
        Spawn(813, x + facing * ox, y + oy, facing, 1, 10.0f, 0.0f, 6.0f);
        Spawn(813, x + facing * ox, y + oy, facing, 1, -10.0f, 0.0f, 7.0f);
        NextSequence();
        speedX = (id == 560 || id == 562) ? 350.0f : -350.0f;
        speedY = level == 4 ? 15.0f : 30.0f;
        gravity = air ? 0.5f : 0.25f;
        PlayCharacterSe(13);
        return;
    }
    if (sequenceIndex == 3) {
        if (FallSettlingIntoNext()) return;
    }
    if (AdvanceInto(air ? kActionFall : int16_t{kActionStand})) return;
    if (EnteredSequence(3)) {
        Spawn(813, x, y + 100.0f, facing, 1, 0.0f, 0.0f, 8.0f);
        Spawn(813, x, y, facing, 1, 10.0f, 0.0f, 9.0f);
        Spawn(813, x, y, facing, 1, -10.0f, 0.0f, 10.0f);
    }
    if (EnteredSequence(1)) {
        SkillCost();
        for (int32_t i = 0; i < 6; ++i)
            Spawn(813, x - facing * 8.0f, y + 115.0f, facing, 1, 0.0f, 0.0f, static_cast<float>(i));
    }
    if (air && EnteredSequence(4)) TurnToOpponent();
    if (sequenceIndex >= 3 && level == 4) strikeInvulnerability = 2;
}

void Drenna::UpdateCounterStance() {
    const int16_t id = actionId;
    const bool air = id >= 567;
    const int32_t level = SkillLevel(7);
    const int16_t s = sequenceIndex;
    const bool fallCheck = air ? s >= 2 : (s == 0 || s == 2);
    if (fallCheck && StartFallIfUnsupported()) return;
    bonusIndex = 7;
    if (sequenceIndex == 0 && contactState == 3) {
        Spawn(818, x, y + 200.0f, 1, 1, 0.0f, 20.0f, 2.0f);
        StopTime(60);
        NextSequence();
        PlayCharacterSe(16);
    }
    const int16_t fallFrame = id == 567 ? 9 : 11;
    if (air && sequenceIndex == 0 && frameIndex >= fallFrame) {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceInto(kActionStand) ||
        EnteredSequenceInto(1, air ? kActionFall : int16_t{kActionStand}))
        return;
    if (EnteredSequence(2) && target) {
        const float ox = target->x;
        const float oy = target->y;
        for (float radius : {300.0f, 400.0f}) {
            const float base = radius == 300.0f ? 176.0f : 184.0f;
            for (int32_t i = 0; i < 20; ++i) {
                const float a = -18.0f * i;
                Spawn(818, ox + facing * CosDeg(a) * radius, oy + SinDeg(a) * radius + 100.0f,
                      facing, 1, base + 18.0f * i, 20.0f, 0.0f);
            }
        }
        PlayCharacterSe(2);
        x = ox + facing * 150.0f;
        y = GetGroundHeight();
    }
    if (air && EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(1) && level >= 3) NextFrame();
        if (EnteredFrame(4)) SkillCost();
        if (air && EnteredFrame(fallFrame)) gravity = 0.5f;
    }
}

void Drenna::UpdateDashImage() {
    const bool second = actionId == 571;
    const int32_t level = SkillLevel(11);
    if (StartFallIfUnsupported()) return;
    bonusIndex = 11;
    if (AdvanceInto(kActionStand)) return;
    if (!second) {
        if (EnteredFrame(0, 2)) {
            SkillCost();
            Spawn(823, x, y, facing, 1, 0.0f, 0.0f, 0.0f);
            PlayCharacterSe(18);
        }
        if (EnteredFrame(0, 4)) {
            SpawnEffect(127, x, y, facing, -1);
            speedX = 17.5f;
        }
    } else {
        if (EnteredSequence(1)) {
            SkillCost();
            Spawn(823, x, y, facing, 1, 0.0f, 0.0f, 6.0f);
            PlayCharacterSe(18);
            SpawnEffect(127, x, y, facing, -1);
        }
        if (EnteredFrame(2, 2)) {
            speedX = 17.5f;
            SpawnEffect(127, x, y, facing, -1);
        }
    }
    const int16_t dash = second ? 3 : 1;
    const int16_t stop = second ? 4 : 2;
    if (sequenceIndex == dash) {
        const bool near = target && ((facing == 1 && x < target->x && target->x - x <= 200.0f) ||
                                     (facing == -1 && x > target->x && x - target->x <= 200.0f));
        if (actionTicks >= 15 || near) NextSequence();
        return;
    }
    if (sequenceIndex != stop) return;
    speedX = std::max(speedX - 0.5f, 0.0f);
    if (EnteredFrame(4)) PlayCharacterSe(55);
    const int16_t cut = second ? (level == 4 ? 6 : 9) : (level == 4 ? 20 : 25);
    // The recovery cut short ends the action where frame 7 is its last, as
    // the animation's end would.
    if (level >= 2 && frameIndex == 7 && frameTimer >= cut && CutFrameShort())
        SetAction(kActionStand);
}

void Drenna::UpdateScatter() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
