// Morvel's specials: the rock runners (500, 501, 505), the boulders and
// satellites (520..527), the beams and keystones (540..548), the rush and
// sweeps (560..567) and the barrage 599.
#include <algorithm>
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using namespace content;
using morvel::Roll;

namespace {

// The skill slot each special writes every update.
int8_t MorvelSpecialSlot(int16_t id) {
    switch (id) {
        case 500:
        case 501: return 0;
        case 520:
        case 521: return 1;
        case 540:
        case 541:
        case 542: return 2;
        case 560:
        case 561: return 3;
        case 505: return 4;
        case 525:
        case 526:
        case 527: return 5;
        case 545:
        case 546:
        case 547:
        case 548: return 6;
        case 565:
        case 566:
        case 567: return 7;
        default: return -1;
    }
}

}  // namespace

bool Morvel::StartSpecialAction() {
    const int16_t id = actionId;
    switch (id) {
        case 500:
        case 501:
            skillSlot = 0;
            ClearVelocity();
            keepMomentum = 0;
            gravity = 0.55f;
            CounterA() = 0;
            remainingHits = 1;
            contactState = 1;
            return true;
        case 505:
        case 525:
        case 526:
        case 527:
            skillSlot = id == 505 ? 4 : 5;
            ClearVelocity();
            remainingHits = 0;
            keepMomentum = 0;
            CounterA() = 0;
            contactState = 1;
            return true;
        case 520:
        case 521:
            skillSlot = 1;
            ClearVelocity();
            keepMomentum = 0;
            CounterA() = 0;
            remainingHits = 99;
            contactState = 1;
            return true;
        case 540:
            skillSlot = 2;
            contactState = 1;
            ClearVelocity();
            CounterA() = CounterB() = CounterD() = CounterE() = 0;
            AttackHeld() = 0;
            return true;
        case 542:
            skillSlot = 2;
            remainingHits = 1;
            contactState = 1;
            AttackHeld() = 0;
            return true;
        case 545:
        case 546:
        case 547:
        case 548:
            skillSlot = 6;
            contactState = 1;
            ClearVelocity();
            AttackHeld() = 1;
            if (id >= 547) SpawnAt(848, x, y, {0.0f, 0.0f, 2.0f}, -1);
            return true;
        case 560:
        case 561:
            skillSlot = 3;
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            CounterA() = CounterB() = CounterD() = 0;
            AttackHeld() = 1;
            return true;
        case 565:
        case 566:
            skillSlot = 7;
            contactState = 0;
            remainingHits = 0;
            ClearVelocity();
            return true;
        case 599:
            contactState = 1;
            ClearVelocity();
            CounterA() = CounterB() = CounterD() = CounterE() = 0;
            return true;
        default: return false;
    }
}

bool Morvel::UpdateSpecial() {
    const int16_t id = actionId;
    if (id < 500 || id > 599) return false;
    const int8_t slot = MorvelSpecialSlot(id);
    if (slot >= 0) skillSlot = slot;
    switch (id) {
        case 500:
        case 501:
        case 505: UpdateRunners(); return true;
        case 520:
        case 521: UpdateBoulders(); return true;
        case 525:
        case 526:
        case 527: UpdateSatellites(); return true;
        case 540:
        case 541:
        case 542: UpdateBeams(); return true;
        case 545:
        case 546:
        case 547:
        case 548: UpdateKeystones(); return true;
        case 560:
        case 561: UpdateRush(); return true;
        case 565:
        case 566: UpdateSweep(); return true;
        case 567: UpdateAirStrike567(); return true;
        case 599: UpdateBarrage599(); return true;
        default: return false;
    }
}

void Morvel::UpdateRunners() {
    if (StartFallIfUnsupported()) return;
    ReleaseHold(kB);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(0, 10)) return;
    if (actionId != 505) {
        const float speed = actionId == 500 ? 15.0f : 30.0f;
        SpawnAt(810, x, y, {0.0f, speed, 0.0f}, 1, facing);
        SpawnAt(810, x, y, {0.0f, speed, 0.0f}, 1, static_cast<int8_t>(-facing));
        EffectPair();
        Cost(kOrbSpirit, 120, 50);
        ShakeCamera(10.0f);
        return;
    }
    if (opponent && opponent->y <= opponent->GetGroundHeight())
        SpawnAt(811, opponent->x, opponent->y, {0.0f, 0.0f, 6.0f});
    morvel::RubbleRows(false, [this](float px, float py, float a, float speed, float seq) {
        SpawnAt(811, px, py, {a, speed, seq});
    });
    EffectPair();
    ConsumeSpirit(kOrbSpirit, 120);
    PlayCharacterSe(18);
    AddCardGaugeScaled(50);
    ShakeCamera(10.0f);
}

void Morvel::UpdateBoulders() {
    if (StartFallIfUnsupported()) return;
    ReleaseHold(kB);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(0, 6)) return;
    const float first = actionId == 520 ? -150.0f : 150.0f;
    SpawnAt(815, Ahead(first), 1000.0f, {90.0f, 30.0f, 0.0f});
    if (Level(1) >= 4) SpawnAt(815, Ahead(-first), 1000.0f, {90.0f, 30.0f, 0.0f});
    Cost(kOrbSpirit, 120, 50);
    PlayCharacterSe(11);
}

void Morvel::UpdateSatellites() {
    if (StartFallIfUnsupported()) return;
    const int16_t id = actionId;
    const int16_t lasting = SaturateToInt16(60 * Level(5) + 120);
    if (id == 525 && sequenceIndex == 0 && frameIndex >= 6) satelliteTimer = lasting;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(0, 6)) return;
    if (id == 525) {
        for (int k = 0; k < 4; ++k) {
            const float a = -90.0f * static_cast<float>(k);
            Spawn(816, 100.0f * CosDeg(-a), 25.0f * SinDeg(-a), {a, 100.0f, 0.0f});
            if (satelliteCount < INT32_MAX) ++satelliteCount;
        }
        satelliteTimer = lasting;
        Cost(kOrbSpirit, 45, 50);
        PlayCharacterSe(16);
        return;
    }
    contactState = 1;
    satelliteCommand = id == 526 ? 1 : 2;
    Cost(kOrbSpirit, id == 526 ? 45 : 60, id == 526 ? 25 : 50);
    PlayCharacterSe(11);
}

void Morvel::UpdateBeams() {
    if (actionId == 542) {
        if (sequenceIndex == 2) {
            if (StartFallIfUnsupported()) return;
        } else {
            Fall();
            if (speedY < 0.0f && GetGroundHeight() >= y + speedY) {
                ClearVelocity();
                SelectSequence(2);
                y = GetGroundHeight();
                return;
            }
        }
        if (sequenceIndex <= 1) ReleaseHold(kB);
        if (AdvanceFrame() || Entered(1)) {
            SetAction(kActionFall);
            return;
        }
        if (!Frame(0, 6)) return;
        PlayCharacterSe(7);
        speedX = -4.0f;
        speedY = 8.0f;
        gravity = 0.5f;
        contactState = 1;
        // Created without values: its set-up reads sequence 0.
        Spawn(816, 30.0f, 62.0f, {});
        Cost(kOrbSpirit, 120, 50);
        return;
    }
    if (StartFallIfUnsupported()) return;
    ReleaseHold(kB);
    if ((sequenceIndex == 1 || sequenceIndex == 2) && actionTicks > 29) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(0, 8)) return;
    Spawn(820, 70.0f, 115.0f, {-10.0f, 20.0f, 3.0f});
    Cost(kOrbSpirit, 120, 50);
}

void Morvel::UpdateKeystones() {
    const int16_t id = actionId;
    const bool air = id >= 547;
    const bool strong = id == 546 || id == 548;
    if (air && sequenceIndex == 4) {
        if (StartFallIfUnsupported()) return;
    } else if (!air && StartFallIfUnsupported()) {
        return;
    }
    ReleaseHold(strong ? kC : kB);
    if (air) {
        Fall();
        if (sequenceIndex == 3 && frameIndex > 1 && HasLanded()) {
            Ground();
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 1) {
        const int32_t least = strong ? 19 : 11;
        const int32_t most = strong ? 119 : 39;
        if (actionTicks > least && (AttackHeld() == 0 || actionTicks > most)) {
            contactState = 1;
            NextSequence();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && Entered(4)) {
        SetAction(kActionFall);
        return;
    }
    if (air && Frame(3, 2)) gravity = 0.5f;
    if (!Frame(0, 8)) return;
    Spawn(821, 0.0f, 200.0f, {0.0f, 1.0f, 1.0f});
    Spawn(821, 0.0f, -100.0f, {0.0f, -1.0f, 1.0f});
    Cost(kOrbSpirit, 120, 50);
}

void Morvel::UpdateRush() {
    if (StartFallIfUnsupported()) return;
    const bool strong = actionId == 561;
    ReleaseHold(kC);
    if (sequenceIndex == 2) Slow(0.75f);
    if (sequenceIndex == 3) Slow(0.5f);
    if (AdvanceFrame() || Entered(3)) {
        SetAction(kActionStand);
        return;
    }
    const int32_t level = Level(3);
    if (Frame(0, 1)) {
        Cost(kOrbSpirit, 120, 50);
        speedX = level > 3 ? 13.0f : level > 1 ? 11.5f : 10.0f;
        if (strong) speedX += 5.0f + (level > 3 ? 1.0f : level > 1 ? 0.5f : 0.0f);
        PlayCharacterSe(19);
        SpawnEffect(127, x, y, facing, -1);
    }
    if (sequenceIndex == 1) {
        if (level > 3) {
            const float a = Roll(360);
            Spawn(825, 36.0f, 112.0f, {a, Roll(6), 0.0f}, -1);
        }
        if (opponent && std::fabs(opponent->x - x) <= 200.0f) {
            NextSequence();
            speedX = 25.0f;
            SpawnEffect(127, x, y, facing, -1);
        } else if (actionTicks > (strong ? 39 : 19)) {
            SelectSequence(3);
        }
        return;
    }
    if (Frame(2, 1)) PlayCharacterSe(14);
    if (Frame(2, 2) && level >= 4) ShardFan(8, 150.0f, 0.0f, 45.0f, 20.0f, 3.0f);
}

void Morvel::UpdateSweep() {
    if (StartFallIfUnsupported()) return;
    const bool strong = actionId == 566;
    if (strong && sequenceIndex == 0 && frameIndex >= 8 && frameIndex <= 11) Slow(4.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    auto rearm = [this] {
        remainingHits = 1;
        contactState = 0;
    };
    if (Frame(0, 2)) {
        Cost(kOrbSpirit, 120, 50);
        PlaySystemSe(29);
        rearm();
    }
    if (Frame(0, 7)) {
        rearm();
        if (strong) {
            PlaySystemSe(29);
            speedX = 20.0f;
        }
    }
    if (Frame(0, strong ? 12 : 7)) {
        rearm();
        ShardFan(8, 100.0f, 0.0f, 45.0f, 20.0f, 3.0f);
        PlayCharacterSe(17);
    }
}

void Morvel::UpdateAirStrike567() {
    if (sequenceIndex == 5) {
        if (StartFallIfUnsupported()) return;
    } else {
        Fall();
        if (speedY < 0.0f && GetGroundHeight() >= y + speedY) {
            SelectSequence(5);
            airActions[0] = 0;
            Ground();
            return;
        }
    }
    if (sequenceIndex < 2) ReleaseHold(kC);
    if (sequenceIndex == 1 && actionTicks > 10 && (AttackHeld() == 0 || actionTicks > 25))
        NextSequence();
    if (sequenceIndex == 3 && actionTicks > 40) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(5)) {
        SetAction(kActionFall);
        return;
    }
    if (Entered(1)) Spawn(824, -48.0f, 104.0f, {0.0f, 0.0f, 4.0f});
    if (Frame(2, 2)) {
        CounterC() = static_cast<int16_t>(TruncToInt32(Aim(-10.0f, 10.0f)));
        PlaySystemSe(29);
        contactState = 1;
        Cost(kOrbSpirit, 60, 50);
        Spawn(824, 48.0f, 104.0f, {0.0f, 0.0f, 0.0f});
    }
    if (Frame(4, 5)) gravity = 0.6f;
}

void Morvel::UpdateBarrage599() {
    if (StartFallIfUnsupported()) return;
    if (frameIndex < 7 && CounterA() > 0 && CounterA() < 12) {
        const uint32_t r = RandomUInt32() % 35;
        CounterC() = static_cast<int16_t>(r);
        const float dx = 20.0f * static_cast<float>(CounterA() + 1);
        const float speed = static_cast<float>(RandomUInt32() % 5 + 10);
        Spawn(807, dx, 0.0f, {-static_cast<float>(r) - 20.0f, speed, 0.0f});
        Spawn(801, dx, 0.0f, {static_cast<float>(RandomUInt32() % 360), 0.0f, 1.0f});
        if (CounterA() == 1) {
            PlayCharacterSe(0);
            ConsumeSpirit(kOrbSpirit, 120);
        }
        ++CounterA();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(5)) CounterA() = 1;
}

}  // namespace dorna
