// Zimora's special moves: the "236" objects thrown at a distance, the "623"
// spins, the "214" barrier and gap pair, the "421" passages (vanishing and
// reappearing elsewhere) and the charged spinning strike out of the ground.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"

namespace dorna {

using namespace zimora;

namespace {

constexpr int16_t kPillar = 810, kBladeGap = 811, kPortal = 812, kCharge = 815, kOrb = 816;
constexpr int16_t kBarrier = 820, kGapEnd = 821, kPassage = 825, kGroundGap = 826;
constexpr int16_t kSpecialDelay = 120;

}  // namespace

bool Zimora::UpdateSpecial() {
    const int16_t id = actionId;
    if (In(id, 500, 511)) {
        UpdateDistantObject();
        return true;
    }
    switch (id) {
        case 520: UpdateRisingSpin(); return true;
        case 521: UpdateSpinRush(); return true;
        case 525:
        case 526: UpdateHeldSpin(); return true;
        case 540:
        case 541:
        case 545:
        case 546:
        case 547:
        case 548: UpdatePlacement(); return true;
        case 560:
        case 562: UpdatePassageAhead(); return true;
        case 561:
        case 563: UpdatePassageAbove(); return true;
        case 565:
        case 566: UpdateGroundStrike(); return true;
        default: return false;
    }
}

// ---- Shared steps -----------------------------------------------------------------

void Zimora::Spend(int16_t delay) { ConsumeSpirit(kOrbSpirit, delay); }

void Zimora::SpinRearm() {
    if (contactState == 0) return;
    ++ActionVar0();
    if (ActionVar0() > 5) ActionVar0() = 0, contactState = 0;
}

bool Zimora::StickForward() const { return facing * stickX > 0; }
bool Zimora::StickBack() const { return facing * stickX < 0; }

// ---- Family 0: an object at a distance -------------------------------------------------

void Zimora::UpdateDistantObject() {
    const int16_t id = actionId;
    const bool air = id == 502 || id == 503;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    skillSlot = static_cast<int8_t>(id <= 503 ? 0 : id <= 506 ? 4 : 8);
    HoldWatch(id % 2 == 0 ? kB : kC);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (air ? (EnteredSequence(1) || EnteredSequence(2)) : EnteredSequence(1)) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    auto pay = [this] {
        Spend(kSpecialDelay);
        AddCardGaugeScaled(50);
    };
    if (id <= 503) {
        const bool b = id % 2 == 0;
        if (EnteredFrame(0, air ? 4 : (b ? 3 : 4))) {
            contactState = 1;
            pay();
            const float none[3] = {0.0f, 0.0f, 0.0f};
            SpawnObject(kPillar, Ahead(b ? 300.0f : 600.0f), air ? 640.0f : 0.0f, facing, 1, none,
                        3);
            PlayCharacterSe(10);
        }
        if (air && EnteredFrame(0, 7)) gravity = 0.5f;
        return;
    }
    if (id <= 506) {
        if (EnteredFrame(0, 5)) {
            pay();
            Spawn(kBladeGap, 100.0f, 145.0f, 1, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(17);
        }
        return;
    }
    // 510 and 511: held from the start, a portal of the second kind.
    const float px = id == 510 ? 200.0f : 400.0f;
    const float py = id == 510 ? 120.0f : 360.0f;
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 4) && ButtonStillHeld() == 1) {
            NextSequence();
            Effect(kHeldFlash, -40.0f, 158.0f, facing);
            return;
        }
        if (EnteredFrame(0, 5)) {
            pay();
            Spawn(kPortal, px, py, 1, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(21);
        }
    } else if (EnteredFrame(1, 2)) {
        pay();
        Spawn(kPortal, px, py, 1, {0.0f, 0.0f, 4.0f});
        PlayCharacterSe(21);
    }
}

// ---- Family 1: the spins ---------------------------------------------------------------

void Zimora::UpdateRisingSpin() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    skillSlot = 1;
    if (sequenceIndex == 0 && SkillLevel(1) > 3) meleeInvulnerable = 2;
    if (In(sequenceIndex, 1, 3)) {
        ApplyGravity();
        if (sequenceIndex == 1) {
            if (actionTicks % 12 == 0) PlaySystemSe(29);
            rotationZ -= 40.0f;
            speedY = std::max(speedY, 10.0f);
            SpinRearm();
        }
        if (HasLanded()) {
            ResetParameters();
            Land();
            ClearVelocity();
            SelectSequence(4);
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        Spend(kSpecialDelay);
        AddCardGaugeScaled(50);
        centreX = 0.0f;
        centreY = 135.0f;
        if (SkillLevel(1) > 3) meleeInvulnerable = 5;
        Spawn(kCharge, 0.0f, 135.0f, 1, {0.0f, 0.0f, 1.0f});
        speedY = 20.0f;
        gravity = 0.75f;
        PlayCharacterSe(12);
    }
    if (EnteredSequence(2)) ResetParameters();
}

void Zimora::UpdateSpinRush() {
    StartFallIfUnsupported();
    skillSlot = 1;
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        if (actionTicks % 12 == 0) PlaySystemSe(29);
        rotationZ -= 40.0f;
    }
    if (sequenceIndex == 1) SpinRearm();
    speedX = std::max(speedX - 0.75f, 0.0f);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        Spend(kSpecialDelay);
        AddCardGaugeScaled(50);
        Spawn(kCharge, 0.0f, 135.0f, 1, {0.0f, 0.0f, 0.0f});
        centreX = 0.0f;
        centreY = 135.0f;
        speedX = 20.0f;
        PlayCharacterSe(12);
    }
    if (EnteredSequence(3)) ResetParameters();
}

// 525 and 526: the spin lasts from 15 to 120 ticks, as long as the button
// stays held.
void Zimora::UpdateHeldSpin() {
    StartFallIfUnsupported();
    skillSlot = 5;
    HoldWatch(actionId == 525 ? kB : kC);
    if (sequenceIndex == 1) {
        rotationZ -= 40.0f;
        if ((ActionVar0() > 14 && ButtonStillHeld() == 0) || ActionVar0() > 119) {
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
        ++ActionVar0();
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1) && ActionVar0() == 0) {
        Spend(kSpecialDelay);
        AddCardGaugeScaled(50);
        const float k = SkillLevel(5) > 3 ? 2.0f : 0.0f;
        Spawn(kOrb, 0.0f, 135.0f, 1, {actionId == 525 ? 0.0f : -45.0f, 15.0f, k});
        centreX = 0.0f;
        centreY = 135.0f;
        PlayCharacterSe(12);
    }
    if (EnteredFrame(2, 8)) {
        PlayCharacterSe(18);
        contactState = 1;
    }
}

// ---- Family 2: the barrier and the gap pair -------------------------------------------------

void Zimora::UpdatePlacement() {
    const int16_t id = actionId;
    const bool air = id >= 547;
    const bool pair = id >= 545;
    if (!air || sequenceIndex == 1) StartFallIfUnsupported();
    skillSlot = static_cast<int8_t>(pair ? 6 : 2);
    if (air && sequenceIndex == 0) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            NextSequence();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (air && EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    // The ground forms' frame 7 counts in whatever sequence they are in.
    if (air ? EnteredFrame(0, 7) : EnteredFrame(7)) {
        contactState = 1;
        Spend(kSpecialDelay);
        AddCardGaugeScaled(pair ? 50 : 25);
        if (pair) {
            pairCount = static_cast<uint16_t>(std::min(pairCount + 1, 0xFFFF));
            Spawn(kGapEnd, 65.0f, 100.0f, 1, {0.0f, static_cast<float>(pairCount), 0.0f});
            PlayCharacterSe(19);
        } else {
            Spawn(kBarrier, 65.0f, 100.0f, 1, {0.0f, 0.0f, id == 540 ? 0.0f : 3.0f});
            PlayCharacterSe(id == 540 ? 13 : 14);
        }
    }
    if (air && EnteredFrame(0, 14)) gravity = 0.5f;
}

// ---- Family 3: the passages ----------------------------------------------------------------

// 560 and 562: she narrows into a gap and steps out ahead, behind or a
// little ahead by the stick, never past 980 (200 facing left).
void Zimora::UpdatePassageAhead() {
    if (sequenceIndex >= 1) StartFallIfUnsupported();
    skillSlot = 3;
    if (sequenceIndex >= 1) speedX = std::max(speedX - 0.3f, 0.0f);
    if (sequenceIndex == 0 && frameIndex >= 5) {
        centreX = 0.0f;
        centreY = 100.0f;
        scaleX *= 0.8f;
    }
    if (sequenceIndex == 1 && actionTicks > 35) NextSequence();
    if (AdvanceFrame()) SetAction(kActionStand);
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 2)) {
            PlayCharacterSe(15);
            Spawn(kPassage, 0.0f, 100.0f, -1, {0.0f, 0.0f, 0.0f});
        }
        if (EnteredFrame(0, 5)) {
            Spend(kSpecialDelay);
            AddCardGaugeScaled(50);
        }
        if (EnteredFrame(0, 7)) {
            const float f = static_cast<float>(facing);
            x += StickForward() ? 450.0f * f : StickBack() ? -300.0f * f : 250.0f * f;
            x = facing == 1 ? std::min(x, 980.0f) : std::max(x, 200.0f);
            Land();
        }
        return;
    }
    if (EnteredFrame(1, 3) && ActionVar0() == 1) {
        remainingHits = 1;
        ActionVar0() = 2;
    }
    if (EnteredSequence(1) && ActionVar0() == 0) {
        PlayCharacterSe(16);
        Spawn(kPassage, 70.0f, 100.0f, -1, {0.0f, 0.0f, 1.0f});
        actionTicks = 0;
        scaleX = 1.0f;
        speedX = 20.0f;
        meleeInvulnerable = bulletInvulnerable = 6;
        ActionVar0() = 1;
    }
}

// 561 and 563: she reappears 600 above and drops at a fixed speed.
void Zimora::UpdatePassageAbove() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    skillSlot = 3;
    if (sequenceIndex == 0 && frameIndex >= 5) {
        centreX = 0.0f;
        centreY = 100.0f;
        scaleX *= 0.8f;
    }
    if (sequenceIndex == 1) {
        centreX = 0.0f;
        centreY = 100.0f;
        rotationZ -= 35.0f;
        if (HasLanded()) {
            rotationZ = 0.0f;
            Land();
            speedY = 0.0f;
            NextSequence();
        }
    }
    if (sequenceIndex == 2 && speedX != 0.0f) {
        speedX *= 0.8f;
        if (std::fabs(speedX) < 0.01f) speedX = 0.0f;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 2)) {
            PlayCharacterSe(15);
            Spawn(kPassage, 0.0f, 100.0f, -1, {0.0f, 0.0f, 0.0f});
        }
        if (EnteredFrame(0, 5)) {
            Spend(kSpecialDelay);
            AddCardGaugeScaled(50);
        }
        if (EnteredFrame(0, 7)) {
            if (StickForward()) ActionFloat1() = 1.0f;
            if (StickBack()) ActionFloat1() = -1.0f;
            y = GetGroundHeight() + 600.0f;
        }
        return;
    }
    if (sequenceIndex == 1 && actionTicks == 6) {
        remainingHits = 1;
        ActionVar0() = SaturateToInt16(ActionVar0() + 1);
    }
    if (EnteredSequence(1) && ActionVar0() == 0) {
        PlayCharacterSe(16);
        Spawn(kPassage, 0.0f, 0.0f, -1, {0.0f, 0.0f, 2.0f});
        actionTicks = 0;
        scaleX = 1.0f;
        speedY = -25.0f;
        speedX = 25.0f * ActionFloat1();
        meleeInvulnerable = bulletInvulnerable = 6;
        ActionVar0() = 1;
    }
}

// 565 and 566: she sinks into a ground gap, runs under the ground while the
// button is held and rises spinning out of a second gap.
void Zimora::UpdateGroundStrike() {
    const bool charged = actionId == 566;
    if (sequenceIndex == 3) StartFallIfUnsupported();
    skillSlot = 7;
    HoldWatch(charged ? kC : kB);
    auto release = [this, charged] {
        speedX = 6.0f;
        Spawn(kGroundGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
        Spawn(kGroundGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
        Spawn(kGroundGap, 0.0f, -250.0f, 1, {0.0f, 0.25f, charged ? 10.0f : 9.0f});
        PlayCharacterSe(1);
    };
    if (sequenceIndex == 2) {
        ApplyGravity();
        if (actionTicks % 12 == 0) PlaySystemSe(29);
        rotationZ -= 40.0f;
        SpinRearm();
        if (HasLanded()) {
            ResetParameters();
            Land();
            ClearVelocity();
            NextSequence();
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 1)) {
            centreX = 0.0f;
            centreY = 135.0f;
            Spawn(kGroundGap, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
            Spawn(kGroundGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
            Spawn(kGroundGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
            PlayCharacterSe(1);
            Spend(kSpecialDelay);
            AddCardGaugeScaled(50);
        }
        if (EnteredFrame(0, 5)) {
            Spawn(kGroundGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
            PlayCharacterSe(5);
        }
        return;
    }
    if (sequenceIndex != 1) return;
    if (frameIndex == 0) {
        if (EnteredSequence(1)) Spawn(kGroundGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
        speedX = StickForward() ? 6.0f : StickBack() ? -6.0f : 0.0f;
        if (!charged) {
            // Let go after 15 ticks, the charge ends early.
            if (actionTicks >= 15 && ButtonStillHeld() == 0) NextFrame();
        } else {
            if (frameTimer > 14 && frameTimer < 75 && ButtonStillHeld() == 0) frameTimer = 75;
            if (frameTimer == 75) release();
        }
    }
    if (!charged && EnteredFrame(1, 1)) release();
    if (frameIndex == 1 && charged) {
        speedX = std::min(speedX + 0.5f, 15.0f);
        SpinRearm();
    }
}

}  // namespace dorna
