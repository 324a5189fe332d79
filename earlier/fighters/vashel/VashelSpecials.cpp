// Vashel's special moves, four skill families: the thrusts 500..508, the
// hop-back throws 520..531, the satellite formations 540..548 and the
// satellite commands 560..571; their start values and per-update rules.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Vashel::StartSpecial() {
    const int16_t id = actionId;
    // Counters 1, 2, 4 and 5 (3 keeps its value).
    auto clearCounters = [this] {
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        usedCardId = 0;
    };
    auto still = [this](int32_t contact) {
        contactState = contact;
        ClearVelocity();
    };
    switch (id) {
        case 500:
        case 501:
        case 505:
        case 506:
        case 540:
        case 541: still(1); break;
        case 507:
        case 508:
        case 542:
        case 543:
            gravity = 0.0f;
            ScaleVelocity(id <= 508 ? 0.25f : 0.2f);
            contactState = 1;
            break;
        case 525:
        case 526:
        case 520:
        case 521:
        case 522:
        case 523:
            still(0);
            CancelReady() = 1;
            break;
        case 530:
        case 531:
            still(0);
            CancelReady() = 1;
            return true;
        case 545:
        case 546:
        case 568: still(0); break;
        case 547:
        case 548:
            contactState = 0;
            ScaleVelocity(0.25f);
            gravity = 0.5f;
            break;
        case 560:
        case 570: still(0); return true;
        case 565:
        case 566:
            still(0);
            satelliteLaunchRequest = 1;
            break;
        default: return false;
    }
    clearCounters();
    return true;
}

bool Vashel::UpdateSpecial() {
    const int16_t id = actionId;
    if (In(id, 500, 508)) {
        UpdateThrust();
    } else if (In(id, 520, 523)) {
        UpdateHopThrow();
    } else if (id == 525 || id == 526) {
        UpdateChargedThrow();
    } else if (id == 530 || id == 531) {
        UpdateRunner();
    } else if (In(id, 540, 543)) {
        UpdateFormation();
    } else if (In(id, 545, 548)) {
        UpdateSwarm();
    } else if (In(id, 560, 571) && id != 567 && id != 569) {
        UpdateCommand();
    } else {
        return false;
    }
    return true;
}

// Voice n, one orb with a 120-update delay, contact, and the card gauge.
void Vashel::SpecialCost(int32_t voice, int32_t gauge) {
    PlayCharacterSe(voice);
    ConsumeSpirit(kOrbSpirit, 120);
    contactState = 1;
    AddCardGaugeScaled(gauge);
}

// ---- Family 1: the thrusts ---------------------------------------------------------

void Vashel::UpdateThrust() {
    const int16_t id = actionId;
    const bool air = id == 507 || id == 508;
    if (!air) {
        StartFallIfUnsupported();
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            return;
        }
        const bool second = id == 505 || id == 506;
        if (!EnteredFrame(0, second ? 7 : 3)) return;
        const float angle = id == 500 ? 20.0f : id == 501 ? -25.0f : id == 505 ? 0.0f : -45.0f;
        Spawn(second ? 811 : 810, 8.0f, 100.0f, 1, {angle, second ? 25.0f : 30.0f, 0.0f});
        PlayCharacterSe(second ? 10 : 3);
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(30);
        contactState = 1;
        return;
    }
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        GravityLandsInto(3);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 5)) Launch(-5.0f, 5.0f, 0.5f);
    if (EnteredFrame(0, 6)) {
        Spawn(811, 17.0f, 104.0f, 1, {id == 507 ? 0.0f : 45.0f, 25.0f, 0.0f});
        PlayCharacterSe(10);
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(30);
        contactState = 1;
    }
    if (EnteredSequence(3)) SetAction(kActionFall);
}

// ---- Family 2: the throws ----------------------------------------------------------

// 520..523: a hop back with a volley of lobbed dolls; held, a higher hop
// and a longer volley.
void Vashel::UpdateHopThrow() {
    const int16_t id = actionId;
    const bool air = id >= 522;
    const int16_t s = sequenceIndex;
    if (s == 8 || (!air && (s == 0 || s == 4))) StartFallIfUnsupported();
    WatchCharge(kB);
    const int32_t level = SkillLevel(1);
    const bool charged = s == 6 || s == 7;
    if (In(s, 2, 3) || charged) {
        const int32_t most = (charged ? 5 : 3) + (level >= 3 ? 2 : level >= 1 ? 1 : 0);
        const int32_t every = charged ? 3 : 6;
        if (actionTicks % every == 0 && ActionCounter() < most) {
            contactState = 1;
            AddCardGaugeScaled(10);
            ++ActionCounter();
            const float base = id == 520 || id == 522 ? 70.0f : 40.0f;
            const float n = static_cast<float>(ActionCounter());
            const float angle = charged ? (5.0f - n) * 15.0f : base - 25.0f * n;
            Spawn(815, 14.0f, 111.0f, 1, {angle, 15.0f, 0.0f});
            PlayCharacterSe(5);
            if (ActionCounter() == 1) ConsumeSpirit(kOrbSpirit, 120);
        }
    }
    if (In(s, 1, 3) || In(s, 5, 7)) {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(8);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3) && CancelReady()) {
        SelectSequence(4);
        Effect(62, -4.0f, 116.0f, facing, -1);
    }
    if (EnteredSequence(1)) Launch(-7.5f, 12.5f, 0.7f);
    if (EnteredSequence(5)) Launch(-6.0f, 17.5f, 0.7f);
}

// 525 and 526: dolls thrown high to come down on the opponent; held, more.
void Vashel::UpdateChargedThrow() {
    const bool second = actionId == 526;
    StartFallIfUnsupported();
    WatchCharge(second ? kC : kB);
    if (sequenceIndex == 1 && actionTicks > 15) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 8) && CancelReady()) {
        NextSequence();
        Effect(62, -33.0f, 112.0f, facing, -1);
        return;
    }
    const int32_t level = SkillLevel(5);
    auto throwDolls = [&](int32_t count, float firstSpeed) {
        for (int32_t i = 0; i < count; ++i) {
            const float twice = 2.0f * static_cast<float>(i);
            Spawn(816, 124.0f, 100.0f, 1, {twice + firstSpeed, twice + 21.0f, 0.0f});
        }
        SpecialCost(3, 50);
    };
    if (EnteredFrame(0, 10)) throwDolls(level + 1, second ? 10.0f : 2.0f);
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(2, 2)) throwDolls(level + 3, second ? 2.0f : 1.0f);
}

// 530 and 531: a doll that runs along the ground.
void Vashel::UpdateRunner() {
    StartFallIfUnsupported();
    WatchCharge(actionId == 530 ? kB : kC);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(0, 3)) return;
    const float values[3] = {3.0f, 5.0f, actionId == 530 ? 0.0f : 9.0f};
    SpawnObject(817, x, y + 100.0f, facing, 1, values, 3);
    SpecialCost(3, 50);
}

// ---- Family 3: the formations ------------------------------------------------------

void Vashel::FormationDolls(bool second) {
    // clang-format off
    static constexpr float kFirst[4][4] = {
        {4, 15, 0, 30}, {-4, 15, 0, 15}, {8, 14, 0, 45}, {-8, 14, 0, 0}};
    static constexpr float kSecond[4][4] = {
        {5, 17, 0, 0}, {10, 17, 0, 5}, {5, 12, 0, 10}, {10, 12, 0, 15}};
    // clang-format on
    SpecialCost(3, 50);
    for (const auto& values : second ? kSecond : kFirst)
        SpawnObject(820, x, y + 120.0f, facing, -1, values, 4);
}

// 540, 541 on the ground, 542, 543 in the air: four dolls in formation.
void Vashel::UpdateFormation() {
    const int16_t id = actionId;
    const bool air = id >= 542;
    const int16_t s = sequenceIndex;
    if (air) {
        if (s == 8) StartFallIfUnsupported();
        if (s == 2 && actionTicks >= 20) {
            gravity = 0.5f;
            NextSequence();
        }
        if (sequenceIndex == 3 || sequenceIndex == 7) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(8);
                y = GetGroundHeight();
                ClearVelocity();
            }
        }
    } else {
        StartFallIfUnsupported();
        if (s == 2 && actionTicks >= (id == 540 ? 20 : 10)) NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) FormationDolls(id == 541 || id == 543);
    if (EnteredSequence(4) || (air && EnteredSequence(8)))
        SetAction(air ? kActionFall : kActionStand);
}

// 545..548: dolls let go one by one around her, in front and behind.
void Vashel::UpdateSwarm() {
    const int16_t id = actionId;
    const bool air = id >= 547;
    const int16_t s = sequenceIndex;
    const int32_t most = id == 546 ? 8 : id == 548 ? 11 : 7;
    const bool releasing = id == 546 ? s == 1 : In(s, 1, 2);
    if (releasing && actionTicks % 7 == 0 && ActionCounter() < most) {
        const float across = static_cast<float>(static_cast<int32_t>(RandomUInt32() % 110) - 60);
        const float up = static_cast<float>(RandomUInt32() % 170 + 10);
        ActionCounter2() = RandomInt(100) < 51 ? 1 : -1;
        Spawn(821, across, up, static_cast<int8_t>(ActionCounter2()), {across, up, 0.0f});
        ++ActionCounter();
    }
    if (air) {
        if (s == 4) StartFallIfUnsupported();
        if (s == 2 && actionTicks >= (id == 547 ? 30 : 50)) NextSequence();
        if (sequenceIndex <= 2) speedY -= 0.1f;
        if (sequenceIndex == 3) {
            ApplyGravity();
            if (HasLanded()) {
                ClearVelocity();
                y = GetGroundHeight();
                NextSequence();
            }
        }
    } else {
        StartFallIfUnsupported();
        if (id == 545 && s == 2 && actionTicks >= 40) NextSequence();
        if (id == 546 && s == 1 && actionTicks > 59) {
            NextSequence();
            speedX = 0.0f;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
        if (id == 546) speedX = 5.0f;
    }
    if (id != 546 && EnteredSequence(4)) SetAction(air ? kActionFall : kActionStand);
}

// ---- Family 4: the satellite commands --------------------------------------------

// The tether shot of 570 and 571 toward the newest stationed satellite.
void Vashel::TetherShot() {
    SpecialCost(13, 50);
    float angle = 0.0f;
    const int32_t newest = satelliteCount - 1;
    if (ValidSlot(newest)) {
        const float f = static_cast<float>(facing);
        const float dx = (satelliteX[newest] - x - f * 13.0f) * f;
        const float dy = satelliteY[newest] - y - 115.0f;
        angle = -Atan2Deg(dy, dx);
    }
    const bool full = SkillLevel(11) >= 4;
    const float kind = actionId == 570 ? (full ? 3.0f : 0.0f) : (full ? 6.0f : 5.0f);
    const float shot[4] = {angle, 30.0f, kind, 0.0f};
    const float burst[4] = {0.0f, 0.0f, 2.0f, 0.0f};
    SpawnObject(827, Ahead(13.0f), y + 115.0f, facing, -1, shot, 4);
    SpawnObject(827, Ahead(13.0f), y + 115.0f, facing, -1, burst, 4);
}

void Vashel::UpdateCommand() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    // 566's request stands until its second update.
    if (id == 566 && sequenceIndex == 0 && actionTicks == 1) satelliteLaunchRequest = 0;
    const int32_t s = sequenceIndex;
    if (id == 560 && (s == 1 || s == 2) && actionTicks >= 10) NextSequence();
    if ((id == 565 || id == 566) && s == 1 && actionTicks > 12) NextSequence();
    if ((id == 565 || id == 566) && s == 2 && actionTicks > (id == 565 ? 18 : 33)) NextSequence();
    if ((id == 570 || id == 571) && s == 2 && actionTicks >= 18) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    switch (id) {
        case 560:
            if (EnteredSequence(1)) SpecialCost(3, 50);
            return;
        case 565:
        case 566:
            if (EnteredFrame(0, 6)) SpecialCost(3, 50);
            return;
        case 568:
            if (EnteredFrame(8)) {
                PlayCharacterSe(3);
                ConsumeSpirit(kOrbSpirit, 45);
                contactState = 1;
                AddCardGaugeScaled(50);
                readySatelliteCount = static_cast<int16_t>(std::min(readySatelliteCount + 1, 3));
                const float values[3] = {0.0f, 0.0f, static_cast<float>(readySatelliteCount)};
                SpawnObject(830, x, y + 120.0f, facing, -1, values, 3);
            }
            break;
        default:
            if (EnteredSequence(1)) TetherShot();
            break;
    }
    if (EnteredSequence(4)) SetAction(kActionStand);
}

}  // namespace dorna
