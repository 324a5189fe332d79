// Ambrel's skill-card moves 501..571: the thrown and edge-to-edge waves of
// the first skill, the spray, barrage and spark dash of the second, the
// place swap, beam and vacuum of the third, and the volley, homing orbs and
// rising object of the fourth.
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// The card of each skill action: its skillIndex (also the index of its
// effective level).
struct SkillCardRow {
    int16_t first, last;
    int8_t card;
};
constexpr SkillCardRow kSkillCards[] = {
    {501, 501, 0}, {505, 508, 4}, {510, 511, 8},  {520, 521, 1}, {525, 526, 5}, {530, 531, 9},
    {540, 543, 2}, {545, 546, 6}, {550, 551, 10}, {560, 561, 3}, {565, 566, 7}, {570, 571, 11},
};

int8_t SkillIndexOf(int32_t action) {
    for (const SkillCardRow& r : kSkillCards)
        if (action >= r.first && action <= r.last) return r.card;
    return -1;
}

}  // namespace

bool Ambrel::BuiltCardAction(int32_t action) {
    static constexpr int16_t kCardMoves[] = {600, 601, 602, 603, 604, 605, 606, 607,
                                             611, 695, 696, 710, 711, 720, 730, 732};
    return SkillIndexOf(action) >= 0 ||
           std::find(std::begin(kCardMoves), std::end(kCardMoves), action) != std::end(kCardMoves);
}

void Ambrel::CardCost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

void Ambrel::SparkRing(float px, float py, int32_t count, float step, uint32_t range, float speed,
                       int8_t ringFacing, float* last) {
    if (ringFacing == 0) ringFacing = facing;
    for (int32_t k = 0; k < count; ++k) {
        const float a = step * static_cast<float>(k) + 30.0f + RandomFloat(range);
        SpawnObjectWith(817, px, py, ringFacing, a >= 0.0f && a <= 180.0f ? 1 : -1,
                        {a, speed, 2.0f}, 3);
        if (last) *last = a;
    }
}

bool Ambrel::StartSkill() {
    const int8_t skill = SkillIndexOf(actionId);
    if (skill < 0) return false;
    bonusIndex = skill;
    switch (actionId) {
        case 507:
        case 508:
            ScaleVelocity(0.1f);
            gravity = 0.0f;
            break;
        default: ClearVelocity(); break;
    }
    switch (actionId) {
        case 501:
        case 505:
        case 506:
        case 507:
        case 508:
        case 510:
        case 511:
            contactState = 1;
            remainingHits = 0;
            keepMomentum = 0;
            if (actionId >= 505 && actionId <= 508) ButtonHeld() = 1;
            break;
        case 520:
        case 521:
            contactState = 1;
            keepMomentum = 0;
            actionWork1 = actionWork2 = actionWork3 = 0;
            break;
        case 525:
        case 526:
            contactState = 0;
            remainingHits = actionId == 525 ? 8 : 12;
            keepMomentum = 0;
            actionWork1 = 0;
            break;
        case 530:
        case 531:
            ArmDroppingMomentum(1);
            actionWork1 = 0;
            break;
        case 540:
        case 541:
        case 542:
        case 543:
            contactState = 1;
            actionWork5 = 0;
            ButtonHeld() = 0;
            break;
        case 545:
        case 546:
            contactState = 1;
            ButtonHeld() = 1;
            break;
        case 550:
        case 551:
            ArmHits(1);
            floatWork1 = actionId == 550 ? 0.0f : 1.0f;
            ButtonHeld() = 1;
            break;
        case 560:
        case 561:
        case 565:
        case 566:
            contactState = 1;
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            ButtonHeld() = 1;
            break;
        default:  // 570, 571
            contactState = 0;
            ButtonHeld() = 1;
            break;
    }
    return true;
}

bool Ambrel::UpdateSkill() {
    static constexpr ActionRow<Ambrel> kRows[] = {
        {501, 501, &Ambrel::UpdateThrownWave},   {505, 506, &Ambrel::UpdateHitMark},
        {507, 508, &Ambrel::UpdateAirHitMark},   {510, 511, &Ambrel::UpdateEdgeWave},
        {520, 521, &Ambrel::UpdateSpray},        {525, 526, &Ambrel::UpdateBarrage},
        {530, 531, &Ambrel::UpdateSparkDash},    {540, 543, &Ambrel::UpdatePlaceSwap},
        {545, 546, &Ambrel::UpdateBeam},         {550, 551, &Ambrel::UpdateVacuum},
        {560, 561, &Ambrel::UpdateVolley},       {565, 566, &Ambrel::UpdateHomingOrbs},
        {570, 571, &Ambrel::UpdateRisingObject},
    };
    return RunActionRow(*this, kRows);
}

void Ambrel::UpdateThrownWave() {
    StartFallIfUnsupported();
    if (EndRule()) return;
    if (!EnteredFrame(0, 10)) return;
    Spawn(810, 200.0f, 0.0f, {0.0f, 20.0f, 0.0f});
    CardCost();
    PlayCharacterSe(10);
}

void Ambrel::FireHitMarks(float first) {
    Spawn(811, 0.0f, 0.0f, {0.0f, 0.0f, first});
    if (SkillLevel(4) >= 4) Spawn(811, 0.0f, 0.0f, {0.0f, 0.0f, first + 3.0f});
    CardCost();
    PlayCharacterSe(16);
}

void Ambrel::UpdateHitMark() {
    StartFallIfUnsupported();
    if (EndRule()) return;
    if (EnteredFrame(0, 10)) FireHitMarks(actionId == 505 ? 0.0f : 2.0f);
}

void Ambrel::UpdateAirHitMark() {
    const bool first = actionId == 507;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex < 2) {
        speedY -= gravity;
        if (LandIntoSequence(2)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, first ? 7 : 6)) FireHitMarks(first ? 0.0f : 1.0f);
    if (EnteredFrame(0, first ? 12 : 11)) gravity = 0.25f;
}

void Ambrel::UpdateEdgeWave() {
    StartFallIfUnsupported();
    if (EndRule()) return;
    if (!EnteredFrame(0, 10)) return;
    // 510 enters from the edge ahead and travels back; 511 from the edge
    // behind, travelling forward.
    const bool fromRight = (facing == 1) == (actionId == 510);
    const BattleCamera& cam = g_battleCamera;
    const float edgeX = fromRight ? cam.visibleRight + 100.0f : cam.visibleLeft - 100.0f;
    SpawnObjectWith(812, edgeX, y, fromRight ? -1 : 1, 1,
                    {0.0f, 10.0f, SkillLevel(8) >= 4 ? 2.0f : 0.0f}, 3);
    CardCost();
    PlayCharacterSe(10);
}

void Ambrel::UpdateSpray() {
    StartFallIfUnsupported();
    if (actionWork1 == 1) {
        const int32_t level = SkillLevel(1);
        const int16_t limit = level >= 4 ? 8 : level >= 2 ? 6 : 5;
        if (actionWork2 < limit) {
            if (actionWork3 % 3 == 0) {
                const float angle = -80.0f - RandomFloat(20);
                const float speed = (actionId == 520 ? 20.0f : 25.0f) + 0.1f * RandomFloat(50);
                Spawn(815, 113.0f, 0.0f, {angle, speed, 0.0f});
                ++actionWork2;
            }
            ++actionWork3;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredFrame(10)) return;
    actionWork1 = 1;
    PlayCharacterSe(12);
    CardCost();
}

void Ambrel::UpdateBarrage() {
    StartFallIfUnsupported();
    const bool longer = actionId == 526;
    if (longer) SlowTo(0.25f);
    if (sequenceIndex == 1 || sequenceIndex == 3) {
        if (remainingHits > 0 && contactState != 0 && ++actionWork1 > 4) {
            contactState = 0;
            actionWork1 = 0;
        }
        const bool strong = sequenceIndex == 3;
        if (actionTicks % 5 == 0) {
            PlayCharacterSe(29);
            const float speed = (strong ? 20.0f : 10.0f) + RandomFloat(5);
            Spawn(817, 120.0f, 140.0f, {strong ? 1.5f : 1.0f, speed, 0.0f});
        }
        if (actionTicks % 15 == 0) SparkRing(x + 120.0f * facing, y, 6, 60.0f, 30, 10.0f);
        if (actionTicks >= (longer ? 65 : 40)) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(3, kActionStand)) return;
    if (EnteredSequence(1)) {
        Effect(127, 0.0f, 0.0f, -1);
        PlayCharacterSe(18);
        CardCost();
        if (SkillLevel(5) >= 4) SelectSequence(3);
    }
    if (longer && EnteredFrame(0, 5)) speedX = 10.0f;
}

void Ambrel::TrailRunStep(int16_t spark, float q, float accel, float top, float reset, bool rearm) {
    speedX += accel;
    if (speedX > top) speedX = reset;
    if (rearm && contactState != 0 && ++actionWork1 >= 10) {
        actionWork1 = 0;
        ArmHits(1);
    }
    if (actionTicks % 2 == 0)
        Spawn(spark, 80.0f, 0.0f, {-45.0f - RandomFloat(90), 5.0f + RandomFloat(5), q});
}

bool Ambrel::TrailStopStep(int16_t spark, float q, float brake) {
    if (sequenceIndex == 2 && (frameIndex == 0 || frameIndex == 1)) {
        SlowTo(brake);
        const float angle = -10.0f - RandomFloat(60);
        Spawn(spark, 80.0f, 0.0f, {angle, 10.0f + RandomFloat(5), q});
    }
    if (sequenceIndex != 3) return false;
    speedY -= gravity;
    if (!HasLanded()) return false;
    ClearVelocity();
    y = GetGroundHeight();
    NextSequence();
    return true;
}

bool Ambrel::SparkRush(float top, float reset, bool rearm, int32_t runTicks) {
    if (sequenceIndex == 1) {
        TrailRunStep(850, 1.0f, accelerationX, top, reset, rearm);
        if (actionTicks >= runTicks) {
            ArmHits(1);
            NextSequence();
            return true;
        }
    }
    if (TrailStopStep(850, 1.0f, 1.0f)) return true;
    if (!AdvanceInto(kActionStand)) return false;
    ClearVelocity();
    return true;
}

void Ambrel::UpdateSparkDash() {
    const bool far = actionId == 531;
    if (sequenceIndex == 4) StartFallIfUnsupported();
    const float top = far ? 17.5f : 12.5f;
    if (SparkRush(top, top, false, 20)) return;
    if (sequenceIndex == 0 && frameTimer == 0) {
        if (frameIndex == 1 && SkillLevel(9) >= 3) NextFrame();
        if (frameIndex == 2) {
            speedX = far ? 9.0f : 6.5f;
            accelerationX = 0.5f;
            PlayCharacterSe(50);
            CardCost();
        }
    }
    if (EnteredSequence(3)) {
        speedX = far ? -4.0f : -3.0f;
        speedY = 7.5f;
        gravity = 0.75f;
    }
}

bool Ambrel::SwapPlaces(int16_t beacon) {
    if (!target || target->actionId > 599) return false;
    const float tx = target->x, ty = target->y;
    SpawnObjectWith(beacon, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    SpawnObjectWith(beacon, tx, ty + 100.0f, facing, 1, {0.0f, 1.0f, 1.0f}, 3);
    SpawnObjectWith(beacon, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 2.0f}, 3);
    SpawnObjectWith(beacon, tx, ty + 100.0f, facing, 1, {0.0f, 1.0f, 2.0f}, 3);
    if (IsStandingOnGround()) SparkRing(x, y, 8, 45.0f, 40, 13.0f);
    if (target->IsStandingOnGround()) SparkRing(tx, ty, 8, 45.0f, 40, 13.0f);
    floatWork1 = x;
    flightAngle = y;
    x = tx;
    y = ty;
    target->x = floatWork1;
    target->y = flightAngle;
    return true;
}

void Ambrel::UpdatePlaceSwap() {
    // 540 and 542 wait after the swap (in sequence 2), 541 and 543 before it
    // (in sequence 1).
    const bool waitFirst = actionId == 541 || actionId == 543;
    if (sequenceIndex == 3) StartFallIfUnsupported();
    if (AdvanceInto(9)) return;
    const int32_t level = SkillLevel(2);
    const int32_t wait = level <= 0 ? 40 : level >= 4 ? 10 : 25;
    if (sequenceIndex == (waitFirst ? 1 : 2) && actionTicks >= wait) NextSequence();
    if (EnteredSequence(2)) {
        if (SwapPlaces(820)) TurnToOpponent();
        PlayCharacterSe(13);
        CardCost();
        actionWork5 = 1;
    }
    if (EnteredSequence(3) && !IsStandingOnGround()) {
        SelectSequence(4);
        return;
    }
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredFrame(4, 1)) gravity = 0.5f;
    if (EnteredFrame(0, 2)) {
        Spawn(820, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f}, -1);
        Spawn(820, 0.0f, 100.0f, {0.0f, 1.0f, 0.0f}, -1);
    }
}

void Ambrel::FireBeam(float width) {
    Spawn(821, 200.0f, 0.0f, {width, 10.0f, 0.0f});
    Spawn(821, 200.0f, 0.0f, {width, 10.0f, 4.0f}, -1);
    CardCost();
    PlayCharacterSe(19);
}

void Ambrel::UpdateBeam() {
    StartFallIfUnsupported();
    ReleaseHold(actionId == 545 ? 1 : 2);
    if (EndRule()) return;
    const bool wide = SkillLevel(6) >= 3;
    if (EnteredFrame(0, 7) && ButtonHeld() == 1) {
        NextSequence();
        Effect(62, -100.0f, 164.0f, 1);
        return;
    }
    if (EnteredFrame(0, 10)) FireBeam(wide ? 1.5f : 1.2f);
    if (EnteredFrame(1, 4)) FireBeam(wide ? 2.25f : 2.0f);
}

void Ambrel::UpdateVacuum() {
    const bool first = actionId == 550;
    const int32_t level = SkillLevel(10);
    StartFallIfUnsupported();
    ReleaseHold(first ? 1 : 2);
    if ((sequenceIndex == 0 && frameIndex >= 4) || sequenceIndex == 1) {
        floatWork1 = std::min(floatWork1 + 0.2f, 4.0f + 1.5f * static_cast<float>(level));
        carrySpeed = floatWork1;
        if (target &&
            ((x < target->x && target->facing == 1) || (target->x < x && target->facing == -1)))
            carrySpeed = -floatWork1;
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 3 == 0)
            Spawn(822, 0.0f, 0.0f, {RandomFloat(360), 250.0f + RandomFloat(150), 0.0f});
        if (actionTicks > 3) {
            if (ButtonHeld() == 0 || actionTicks > 89) {
                NextSequence();
                contactState = 0;
                return;
            }
            if (buttons[first ? 2 : 1] != 0) {
                SelectSequence(level >= 2 ? 4 : 3);
                contactState = 0;
                return;
            }
        }
    }
    if (sequenceIndex == 2) {
        floatWork1 = std::max(floatWork1 - 0.4f, 0.0f);
        carrySpeed = target && facing == target->facing ? -floatWork1 : floatWork1;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(3) || EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 5)) CardCost();
    if (EnteredFrame(0, 7) && level >= 3) NextSequence();
    if (EnteredSequence(1)) {
        PlayCharacterSe(20);
        contactState = 1;
    }
    if (EnteredFrame(2, 3)) {
        PlayCharacterSe(16);
        SparkRing(x + 120.0f * facing, y, 6, 60.0f, 30, 10.0f);
    }
    if (sequenceIndex == 2 && frameIndex == 7 && frameTimer >= 5 && level >= 2) NextFrame();
}

void Ambrel::UpdateVolley() {
    StartFallIfUnsupported();
    if (sequenceIndex < 2) ReleaseHold(actionId == 560 ? 1 : 2);
    if (actionWork1 == 1) {
        const int16_t k = static_cast<int16_t>(actionWork2 % 6);
        ++actionWork2;
        if (k == 0) {
            contactState = 1;
            const int16_t m = SkillLevel(3) >= 4 ? 4 : 3;
            if (actionWork3 < m) {
                PlayCharacterSe(14);
                const float a = floatWork3 - 25.0f * static_cast<float>(actionWork3) + 25.0f;
                Spawn(825, 90.0f, 180.0f, {a, 7.0f, 0.0f});
                ++actionWork3;
            } else if (sequenceIndex == 1 && actionWork4 < m - 1) {
                PlayCharacterSe(14);
                const float a = floatWork3 - 25.0f * static_cast<float>(actionWork4) + 12.5f;
                Spawn(825, 90.0f, 180.0f, {a, 7.0f, 0.0f});
                ++actionWork4;
            }
        }
    }
    if (EndRule()) return;
    if (EnteredFrame(0, 3) && ButtonHeld() == 1) {
        NextSequence();
        Effect(62, 10.0f, 135.0f, 1);
        return;
    }
    if (EnteredFrame(0, 5) || EnteredFrame(1, 2)) {
        actionWork1 = 1;
        CardCost();
        AimBetween(-20.0f, 10.0f);
    }
}

void Ambrel::UpdateHomingOrbs() {
    StartFallIfUnsupported();
    ReleaseHold(actionId == 565 ? 1 : 2);
    if (actionWork1 == 1) {
        const bool split = sequenceIndex == 1;
        if ((sequenceIndex == 0 || split) && actionWork2 % 5 == 0 &&
            actionWork3 < (split ? 2 : 1)) {
            PlayCharacterSe(14);
            const float n = static_cast<float>(actionWork3);
            Spawn(827, 90.0f, 180.0f, {split ? 45.0f - 90.0f * n : -60.0f * n, 7.0f, 0.0f});
            ++actionWork3;
        }
        ++actionWork2;
    }
    if (EndRule()) return;
    if (EnteredFrame(0, 3) && ButtonHeld() == 1) {
        NextSequence();
        Effect(62, 10.0f, 135.0f, 1);
        return;
    }
    if (EnteredFrame(0, 4) || EnteredFrame(1, 2)) {
        actionWork1 = 1;
        CardCost();
    }
}

void Ambrel::UpdateRisingObject() {
    const bool first = actionId == 570;
    StartFallIfUnsupported();
    ReleaseHold(1);  // both forms test button 2
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredFrame(0, first ? 7 : 11)) return;
    CardCost();
    contactState = 1;
    PlayCharacterSe(21);
    SparkRing(x + 180.0f * facing, y, 6, 60.0f, 30, 10.0f);
    Spawn(830, 0.0f, 0.0f, {0.0f, 0.0f, first ? 4.0f : 0.0f});
}
