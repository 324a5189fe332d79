// Oxtara's special moves 500..599: the dash ring, slashes and lunges of the
// 236 skill, the orbiting bullets, chains and lances of 214, the uppercut,
// pillars and bite of 623, the dives, stomps and twin shots of 22, and the
// scripted volley 599.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr int16_t kObjectRing = 810;
constexpr int16_t kObjectSlash = 811;
constexpr int16_t kObjectOrbiter = 815;
constexpr int16_t kObjectChain = 816;
constexpr int16_t kObjectLance = 817;
constexpr int16_t kObjectFlare = 820;
constexpr int16_t kObjectPillar = 821;
constexpr int16_t kObjectDiveTrail = 825;
constexpr int16_t kObjectStomp = 826;
constexpr int16_t kObjectTwinShot = 827;

// Card id minus 100 of each special (its skill-level entry).
int32_t CardIndexOf(int32_t action) {
    switch (action) {
        case 500:
        case 501: return 0;
        case 505:
        case 506: return 4;
        case 510:
        case 511: return 8;
        case 520:
        case 521: return 1;
        case 525:
        case 526:
        case 527:
        case 528: return 5;
        case 530:
        case 531: return 9;
        case 540:
        case 541:
        case 542: return 2;
        case 545:
        case 546:
        case 547: return 6;
        case 550:
        case 551: return 10;
        case 560:
        case 561:
        case 564: return 3;
        case 565:
        case 566:
        case 567: return 7;
        case 570:
        case 571: return 11;
        default: return -1;
    }
}

}  // namespace

int32_t Oxtara::SkillLevel(int32_t index) const {
    return index >= 0 && index < 32 ? bonusTable[index] : 0;
}

void Oxtara::PayForSpecial(int32_t gauge) {
    ConsumeSpirit(200, 120);
    if (gauge > 0) AddCardGaugeScaled(gauge);
}

void Oxtara::Ring() {
    for (int32_t i = 0; i < 8; ++i) {
        const float a = static_cast<float>(RandomInt(25)) + 45.0f * static_cast<float>(i);
        Spawn(kObjectRing, 0.0f, 0.0f, SinDeg(a) >= 0.0f ? 1 : -1, {a, 30.0f, 0.0f});
    }
}

void Oxtara::FramePoint(float& px, float& py) const {
    const float ax = attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
    const float ay = attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
    px = x + ax * static_cast<float>(facing);
    py = y - ay;
}

void Oxtara::SpecialEffect(int32_t id, int8_t layer) { SpawnEffect(id, x, y, facing, layer); }

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartSpecial() {
    const int32_t card = CardIndexOf(actionId);
    if (card < 0 && actionId != 599) return false;
    if (card >= 0 && actionId != 564) bonusIndex = card;
    if (IsGroundSkillForm(actionId, 0)) {
        StartInPlace();
        keepMomentum = 0;
        remainingHits = 1;
        if (actionId == 505 || actionId == 506) HoldFlag() = 1;
        return true;
    }
    switch (actionId) {
        case 520:
        case 521:
        case 525:
        case 526:
        case 527:
        case 528:
            HoldFlag() = 1;
            StartInPlace(1);
            keepMomentum = 0;
            return true;
        case 530:
        case 531:
            StartStillNoHits();
            HoldFlag() = 1;
            return true;
        case 540:
        case 541:
            actionWork1 = 0;
            ArmInPlace(4);
            HoldFlag() = 1;
            return true;
        case 542:
        case 547:
            contactState = 0;
            HoldFlag() = 0;
            bonusIndex = 2;  // both, as their start gives it
            remainingHits = 1;
            return true;
        case 545:
        case 546:
        case 599:
            contactState = actionId == 599 ? 1 : 0;
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            if (actionId != 599) HoldFlag() = 0;
            return true;
        case 550:
        case 551: ArmInPlace(0); return true;
        case 560:
        case 561:
            ArmInPlace(1);
            actionWork1 = actionWork2 = actionWork3 = 0;
            HoldFlag() = 1;
            return true;
        case 564: StartCommonAction(); return true;
        case 565:
        case 566:
            StartInPlace();
            remainingHits = 1;
            HoldFlag() = 1;
            return true;
        case 567:
            contactState = 0;
            actionWork1 = actionWork2 = actionWork3 = 0;
            HoldFlag() = 1;
            HangInAir();
            return true;
        case 570:
        case 571: StartHeldInPlace(); return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateSpecial() {
    const int32_t card = CardIndexOf(actionId);
    switch (actionId) {
        case 500:
        case 501:
            bonusIndex = card;
            UpdateRingDash();
            return true;
        case 505:
            bonusIndex = card;
            UpdateSlashes505();
            return true;
        case 506:
            bonusIndex = card;
            UpdateSlash506();
            return true;
        case 510:
        case 511:
            bonusIndex = card;
            UpdateLunge();
            return true;
        case 520:
        case 521:
            bonusIndex = card;
            UpdateOrbiters();
            return true;
        case 525:
        case 526:
        case 527:
        case 528:
            bonusIndex = card;
            UpdateChainThrow();
            return true;
        case 530:
        case 531:
            bonusIndex = card;
            UpdateLances();
            return true;
        case 540:
        case 541:
            bonusIndex = card;
            UpdateUppercut();
            return true;
        case 545:
        case 546:
            bonusIndex = card;
            UpdatePillars();
            return true;
        case 550:
        case 551:
            bonusIndex = card;
            UpdateBite();
            return true;
        case 560:
        case 561:
            bonusIndex = card;
            UpdateDive();
            return true;
        case 564: UpdateRebound(); return true;
        case 565:
        case 566:
            bonusIndex = card;
            UpdateStomp();
            return true;
        case 570:
        case 571:
            bonusIndex = card;
            UpdateTwinShots();
            return true;
        case 599: UpdateVolley599(); return true;
        default: return false;
    }
}

// ---- Skill 0 (236) --------------------------------------------------------------

void Oxtara::UpdateRingDash() {
    const bool c = actionId == 501;
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex < 4) || s == 2) StartFallIfUnsupported();
    speedY -= gravity;
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        gravity = 0.0f;
        if (!c) {
            speedX = 20.0f;
            SelectSequence(2);
        } else if (s <= 1) {
            SelectSequence(2);
        } else if (s <= 4) {
            speedX = 20.0f;
            SelectSequence(5);
        }
    }
    if (!c && sequenceIndex == 1 && (contactState == 2 || contactState == 7)) {
        speedX = 20.0f;
        NextSequence();
        speedY = 0.0f;
        gravity = 0.0f;
        y = GetGroundHeight();
    }
    if (sequenceIndex == 2 || (c && sequenceIndex == 5)) SlowTo(2.0f);
    if (AdvanceInto(0)) return;
    if (EnteredSequence(2) || (c && EnteredSequence(5))) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        Ring();
        speedX = c ? 17.5f : 30.0f;
        speedY = 12.0f;
        gravity = 2.0f;
        PayForSpecial(50);
        PlayCharacterSe(10);
    }
    if (c && EnteredSequence(4)) {
        ArmHits(1);
        Ring();
        Launch(27.5f, 15.0f, 2.0f);
        PlayCharacterSe(10);
    }
}

// Follow-ups of the slash: 236B or 236C late in a slash moves on.
bool Oxtara::SlashFollowUp(int16_t from) {
    if (sequenceIndex != from || frameIndex < 7) return false;
    const bool b = (specialCommandBits & 0x2u) != 0, cc = (specialCommandBits & 0x4u) != 0;
    int16_t next = -1, flag = 0;
    if (from == 0 && (b || cc)) {
        next = 1;
        flag = 1;
    } else if (from == 1 && b) {
        next = 2;
        flag = 2;
    } else if (from == 1 && cc) {
        next = 3;
        flag = 3;
    }
    if (next < 0) return false;
    FlushInputHistory();
    actionWork1 = flag;
    SetActionSequence(505, next);
    return true;
}

void Oxtara::UpdateSlashes505() {
    StartFallIfUnsupported();
    const int16_t s = sequenceIndex;
    if (speedX > 0.0f) {
        if (s == 0 || s == 1 || s == 2 || s == 4) SlowTo(0.4f);
        if (s == 3 && frameIndex >= 9) SlowTo(0.7f);
    }
    ReleaseHold(1);
    if (AdvanceFrame() || EnteredSequence(1) || EnteredSequence(2) || EnteredSequence(3) ||
        EnteredSequence(4)) {
        SetAction(0);
        return;
    }
    if (SlashFollowUp(0) || SlashFollowUp(1)) return;
    if (EnteredFrame(0, 4)) {
        speedX = 10.0f;
        SpecialEffect(127, -1);
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(21);
        speedX = 4.0f;
        PayForSpecial(30);
        Spawn(kObjectSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    }
    if (EnteredFrame(1, 5)) {
        speedX = 30.0f;
        SpecialEffect(127, -1);
        Spawn(kObjectSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
    }
    if (EnteredFrame(1, 6)) {
        PlayCharacterSe(21);
        speedX = 5.0f;
        AddCardGaugeScaled(30);
    }
    if (EnteredFrame(2, 6)) {
        if (HoldFlag() == 1) {
            float px = 0.0f, py = 0.0f;
            FramePoint(px, py);
            SelectSequence(4);
            SpawnEffect(62, px, py, facing, 1);
            return;
        }
        speedX = 20.0f;
        SpecialEffect(127, -1);
        Spawn(kObjectSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
    }
    if (EnteredFrame(2, 8) || EnteredFrame(4, 3)) {
        PlayCharacterSe(22);
        speedX = 5.0f;
        AddCardGaugeScaled(30);
    }
    if (EnteredFrame(3, 7)) speedX = 20.0f;
    if (EnteredFrame(3, 9)) {
        PlayCharacterSe(22);
        AddCardGaugeScaled(30);
    }
    if (EnteredFrame(4, 1)) {
        speedX = 20.0f;
        SpecialEffect(127, -1);
        Spawn(kObjectSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
    }
}

void Oxtara::UpdateSlash506() {
    StartFallIfUnsupported();
    if (sequenceIndex == 0 && speedX > 0.0f) SlowTo(0.4f);
    if (AdvanceInto(0)) return;
    if (SlashFollowUp(0)) return;
    if (EnteredFrame(0, 4)) {
        speedX = 30.0f;
        SpecialEffect(127, -1);
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(21);
        speedX = 5.0f;
        PayForSpecial(30);
        Spawn(kObjectSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    }
}

void Oxtara::UpdateLunge() {
    StartFallIfUnsupported();
    const int16_t s = sequenceIndex;
    if (s == 0 && frameIndex >= 4)
        speedX = speedX > 0.0f ? std::max(speedX - 1.0f, 0.0f) : std::min(speedX + 1.0f, 0.0f);
    if (s == 1 && frameIndex >= 3) SlowTo(1.0f);
    if (s == 2 && frameIndex >= 2) SlowTo(1.0f);
    if (s == 1 && contactState != 0) {
        NextSequence();
        ArmHits(1);
        speedX = 25.0f;
    }
    if (AdvanceFrame() || EnteredSequence(2)) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, 2)) {
        speedX = actionId == 510 ? 40.0f : -30.0f;
        PayForSpecial(50);
        PlayCharacterSe(10);
        Ring();
    }
    if (EnteredFrame(0, 4)) speedX *= 0.5f;
    if (EnteredSequence(1)) {
        if (actionId == 510) facing = static_cast<int8_t>(-facing);
        speedX = 25.0f;
        PlayCharacterSe(24);
        Ring();
    }
    if (EnteredFrame(2, 3)) {
        PlayCharacterSe(21);
        Ring();
    }
}

// ---- Skill 1 (214) --------------------------------------------------------------

void Oxtara::OrbiterBurst(const int32_t (&counts)[5]) {
    const int32_t level = SkillLevel(1);
    if (level >= 0 && level <= 4) flightAngle = static_cast<float>(counts[level]);
    // A count kept from elsewhere stays within what the move can throw.
    const int32_t n = std::clamp(TruncToInt32(flightAngle), 1, 7);
    const float s = actionId == 520 ? 7.0f : 9.0f;
    PlayCharacterSe(11);
    contactState = 1;
    PayForSpecial(50);
    for (int32_t i = 0; i < n; ++i)
        Spawn(kObjectOrbiter, 40.0f, 102.0f, 1,
              {static_cast<float>(i) * 360.0f / static_cast<float>(n), s, 0.0f,
               60.0f + 5.0f * static_cast<float>(i)});
    const float last = static_cast<float>(n - 1) * 360.0f / static_cast<float>(n);
    Spawn(kObjectOrbiter, 40.0f, 102.0f, 1, {last, s, 2.0f});
    Spawn(kObjectOrbiter, 40.0f, 102.0f, 1, {last, s, 3.0f});
}

void Oxtara::UpdateOrbiters() {
    StartFallIfUnsupported();
    if (buttons[actionId == 520 ? 1 : 2] == 0) HoldFlag() = 0;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (HeldCheck(3, 0.0f, 107.0f)) return;
    static constexpr int32_t kUnheld[5] = {3, 4, 4, 4, 5};
    static constexpr int32_t kHeld[5] = {5, 6, 6, 6, 7};
    if (EnteredFrame(0, 5)) OrbiterBurst(kUnheld);
    if (EnteredFrame(1, 3)) OrbiterBurst(kHeld);
}

void Oxtara::UpdateChainThrow() {
    const bool air = actionId >= 527;
    const int16_t s = sequenceIndex;
    if (!air) {
        StartFallIfUnsupported();
    } else if (s == 4) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        LandIntoSequence(4);
    }
    const bool usesB = actionId == 525 || actionId == 527;
    if (buttons[usesB ? 1 : 2] == 0) HoldFlag() = 0;
    if (sequenceIndex == 2) {
        // The chain stays out while the button is held, for at most
        // (level + 1) x 10 ticks.
        const int32_t limit = (SkillLevel(5) + 1) * 10;
        if (actionTicks < limit && HoldFlag() == 1) {
            AdvanceFrame();
        } else {
            NextSequence();
            if (air) gravity = 0.5f;
        }
        return;
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(4)) {
        SetAction(9);
        return;
    }
    if (air && EnteredFrame(3, 4)) gravity = 0.5f;
    if (EnteredSequence(1)) {
        const float a = actionId == 526 ? -45.0f : actionId == 528 ? 45.0f : 0.0f;
        Spawn(kObjectChain, 20.0f, 100.0f, 1, {a, 0.0f, 0.0f, 0.0f});
        Spawn(kObjectChain, 20.0f, 100.0f, 1, {a, 0.0f, 1.0f, 0.0f});
        PlayCharacterSe(16);
        PayForSpecial(50);
    }
}

void Oxtara::LanceVolley(int32_t count) {
    contactState = 1;
    PayForSpecial(0);
    PlayCharacterSe(20);
    AddCardGaugeScaled(50);
    floatWork3 = std::clamp(AimAtOpponent(), -15.0f, 0.0f);
    const float shift = actionId == 531 ? -20.0f : 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const float b = floatWork3 - 6.0f * static_cast<float>(i) + shift;
        Spawn(kObjectLance, CosDeg(-b) * 200.0f - 120.0f, 100.0f + SinDeg(-b) * 200.0f, 1,
              {b, 35.0f, 0.0f});
    }
}

void Oxtara::UpdateLances() {
    StartFallIfUnsupported();
    if (buttons[actionId == 530 ? 1 : 2] == 0) HoldFlag() = 0;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (HeldCheck(10, -140.0f, 160.0f)) return;
    // Level + 1 lances (a level beyond 4 throws no more than level 4).
    if (EnteredFrame(0, 12)) LanceVolley(std::clamp(SkillLevel(9), 0, 4) + 1);
    if (EnteredFrame(1, 3)) LanceVolley(6);
}

// ---- Skill 2 (623) --------------------------------------------------------------

void Oxtara::UpdateUppercut() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        LandIntoSequence(6);
    }
    if ((sequenceIndex == 2 || sequenceIndex == 3) && remainingHits > 0 && contactState != 0) {
        // The next hit is armed every 4 updates.
        if (++actionWork1 > 3) {
            actionWork1 = 0;
            contactState = 0;
        }
    }
    if (AdvanceInto(0)) return;
    const bool c = actionId == 541;
    if (EnteredSequence(1)) {
        AddCardGaugeScaled(50);
        PayForSpecial(0);
        PlayCharacterSe(12);
        speedX = c ? 15.0f : 10.0f;
        speedY = c ? 11.0f : 12.5f;
        gravity = c ? 0.35f : 0.4f;
        Spawn(kObjectFlare, 0.0f, 0.0f, 1, {0.0f, 0.0f, c ? 1.0f : 0.0f});
    }
    if (EnteredSequence(4)) speedX *= 0.5f;
}

void Oxtara::UpdatePillars() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (!EnteredFrame(0, 4)) return;
    AddCardGaugeScaled(50);
    PayForSpecial(0);
    contactState = 1;
    const int32_t level = SkillLevel(6);
    const float k = level >= 4 ? 4.0f : level >= 2 ? 3.0f : 0.0f;
    Spawn(kObjectPillar, 110.0f, 227.0f, 1, {actionId == 545 ? -70.0f : -50.0f, 20.0f, k});
    Spawn(kObjectPillar, 80.0f, 0.0f, -1, {0.0f, 0.5f, 2.0f});
    PlayCharacterSe(23);
}

int32_t Oxtara::BiteDamage(float base) const {
    const float level = static_cast<float>(SkillLevel(10));
    int32_t d = TruncToInt32((level * 0.1f + 1.0f) * base * firstOptionalFactor);
    if (weather == 4) d = TruncToInt32(static_cast<float>(d) * 1.25f);
    return d;
}

void Oxtara::UpdateBite() {
    const bool c = actionId == 551;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (s == 4 || (s == 3 && frameIndex >= 3)) speedX = std::min(speedX + 0.1f, -2.0f);
        if (s == 4 && HasLanded()) {
            SettleOnGround();
            SelectSequence(5);
        }
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 5)) {
            AddCardGaugeScaled(50);
            PayForSpecial(0);
            speedX = c ? 17.5f : 10.0f;
            if (!c) PlayCharacterSe(26);
        }
        if (frameIndex >= (c ? 13 : 11)) SlowTo(0.5f);
        // The grab catches only a grounded opponent.
        remainingHits = target && target->IsStandingOnGround() ? 1 : 0;
        if ((contactState == 1 || contactState == 7) && target) {
            ClearVelocity();
            NextSequence();
            target->SetAction(100);
            target->hitStop = 600;
            x = target->x - 50.0f * static_cast<float>(facing);
            y = target->y;
        }
        return;
    }
    float px = 0.0f, py = 0.0f;
    if (EnteredFrame(1, 4)) {
        FramePoint(px, py);
        SpawnEffect(6, px, py, facing, 1);
        PlaySystemSe(6);
    }
    if (sequenceIndex == 2) {
        if (EnteredSequence(2)) PlayCharacterSe(25);
        const int32_t level = SkillLevel(10);
        drainFactor = level <= 1 ? 0.5f : level == 2 ? 0.65f : level == 3 ? 0.75f : 0.8f;
        DamageOpponent(BiteDamage(10.0f), 1000.0f, 0, 1);
        if (actionTicks >= 90) NextSequence();
        return;
    }
    if (EnteredFrame(3, 2)) {
        DamageOpponent(BiteDamage(100.0f), 850.0f, 1, 1);
        FramePoint(px, py);
        SpawnEffect(2, px, py, facing, 1);
        PlaySystemSe(3);
        if (target) {
            target->knockBackX = 24.5f;
            target->knockBackY = 12.5f;
            target->limit = 100;
            target->SetAction(74);
            target->hitStop = 5;
        }
        Launch(-12.0f, 12.5f, 0.75f);
    }
}

// ---- Skill 3 (22) ---------------------------------------------------------------

void Oxtara::UpdateDive() {
    const int16_t s = sequenceIndex;
    if (s == 5) StartFallIfUnsupported();
    ReleaseHold(1);
    if (s == 1 || s == 2) speedY -= gravity;
    if (s == 2) {
        if (GetWallSide() != 0) {
            ClearVelocity();
            gravity = 0.0f;
            NextSequence();
        } else if (HasLanded()) {
            ClearVelocity();
            SelectSequence(5);
            y = GetGroundHeight();
        }
    } else if (s == 4) {
        if (HasLanded()) {
            ResetParameters();
            y = GetGroundHeight();
            speedY = 0.0f;
            NextSequence();
        } else if (GetWallSide() != 0 || contactState == 2 || contactState == 7) {
            ResetParameters();
            SetAction(564);
            Launch(-12.5f, 10.0f, 0.5f);
            return;
        } else if (actionTicks > 44) {
            ResetParameters();
            SetActionSequence(564, 2);
            return;
        }
    } else if (s == 5) {
        SlowTo(5.0f);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        actionWork1 = 1;
        PayForSpecial(0);
        Launch(-25.0f, 15.0f, 0.3f);
        PlayCharacterSe(13);
    }
    if (EnteredSequence(4)) {
        floatWork3 = std::clamp(AimAtOpponent(), 10.0f, 70.0f);
        SetVelocityFromAngle(floatWork3, 50.0f);
        AddCardGaugeScaled(50);
        centreX = 0.0f;
        centreY = 80.0f;
        rotationZ = floatWork3;
        PlayCharacterSe(14);
        Spawn(kObjectDiveTrail, 0.0f, 0.0f, -1, {rotationZ, 0.0f, 0.0f});
    }
}

// The rebound off a dive: falls drifting back, kneels on landing.
void Oxtara::UpdateRebound() {
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
        if (AdvanceFrame()) SetAction(0);
        return;
    }
    if (!IsOnGround()) {
        speedY -= gravity;
        speedX = std::min(speedX + 0.5f, -2.0f);
    }
    const bool reaches = speedY <= 0.0f && y + speedY <= GetGroundHeight();
    if (reaches) {
        SelectSequence(3);
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (AdvanceFrame()) SetAction(0);
}

void Oxtara::UpdateStomp() {
    const int16_t s = sequenceIndex;
    // Only the kneel after the landing keeps to the floor: the move is also
    // used in the air, where it leaps from wherever it starts.
    if (s == 6) StartFallIfUnsupported();
    if (s == 3 && HasLanded()) {
        NextSequence();
        Environment::ShakeCamera(8.0f);
        PlayCharacterSe(18);
        y = GetGroundHeight();
        Launch(-15.0f, 12.5f, 0.5f);
        Spawn(kObjectStomp, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
        for (int32_t i = 0; i < 6; ++i) {
            const float p =
                60.0f * static_cast<float>(i) + 30.0f + static_cast<float>(RandomInt(30));
            Spawn(kObjectStomp, 0.0f, 0.0f, p >= 0.0f && p <= 180.0f ? 1 : -1, {p, 15.0f, 1.0f});
        }
        const int32_t level = SkillLevel(7);
        const float w = level >= 4 ? 50.0f : level >= 2 ? 42.5f : 35.0f;
        const float k = level >= 4 ? 6.0f : 4.0f;
        Spawn(kObjectStomp, 50.0f, 0.0f, 1, {0.0f, w, k});
        Spawn(kObjectStomp, 50.0f, 0.0f, 1, {0.0f, w, k}, static_cast<int8_t>(-facing));
    } else if (s == 3 && actionTicks % 2 == 0) {
        Spawn(kObjectStomp, 0.0f, 100.0f, -1, {0.0f, 0.0f, 3.0f});
    } else if (s == 4 || s == 5) {
        speedX = std::min(speedX + 0.3f, 0.0f);
        speedY -= gravity;
        LandIntoSequence(6);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PayForSpecial(0);
        PlayCharacterSe(13);
        speedX = actionId == 566 ? 40.0f : 20.0f;
        speedY = (700.0f - y) * 0.05f;
    }
    if (EnteredSequence(2)) ClearVelocity();
    if (EnteredSequence(3)) {
        Spawn(kObjectStomp, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
        speedY = -50.0f;
        AddCardGaugeScaled(50);
    }
}

void Oxtara::UpdateTwinShots() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        LandIntoSequence(3);
    }
    if (AdvanceInto(0)) return;
    const bool c = actionId == 571;
    if (EnteredSequence(1)) {
        PlayCharacterSe(13);
        speedX = c ? -6.0f : -4.0f;
        speedY = 17.5f;
        gravity = 0.5f;
    }
    if (EnteredFrame(1, 11)) {
        PayForSpecial(50);
        contactState = 1;
        const float a = c ? 30.0f : 45.0f;
        Spawn(kObjectTwinShot, 60.0f, 20.0f, 1, {a, 20.0f, 0.0f});
        Spawn(kObjectTwinShot, 60.0f, 20.0f, 1, {a, 0.3f, 4.0f});
        speedY = 10.0f;
        speedX = -7.5f;
        gravity = 0.75f;
    }
}

// ---- 599 (scripts only) ---------------------------------------------------------

void Oxtara::UpdateVolley599() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 5)) actionWork1 = 1;
    ThrowScatterKnife(actionWork1, 807, 801, actionWork2, 120);
}
