// Kessin's special moves 500..571: the spinning object, the wave and the
// volley (family 1), the rising strikes, the grab and the counter (2), the
// three-stage strike and the dashing cut (3), and the orders to the
// companion (4).
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"

namespace dorna {

using content::In;
using content::kB;
using content::kC;

namespace {

constexpr int16_t kSpin = 810, kRider = 811, kStages = 812, kWave = 815, kAfterimage = 817;
constexpr int16_t kVolleyShot = 820, kStretch = 821;

}  // namespace

bool Kessin::StartSpecialAction() {
    const int16_t id = actionId;
    switch (id) {
        case 500:
        case 501:
            contactState = 0;
            ClearVelocity();
            ChargeHeld() = 1;
            return true;
        case 505:
        case 506:
        case 510:
        case 511:
        case 560:
        case 561:
        case 565:
        case 566:
        case 570:
        case 571:
            contactState = 0;
            ClearVelocity();
            ActionCounter1() = 0;
            ChargeHeld() = 1;
            return true;
        case 520:
        case 521:
        case 540:
        case 541:
        case 545:
        case 525:
        case 526:
            Arm(1);
            ClearVelocity();
            ChargeHeld() = 1;
            if ((id == 525 || id == 526) && Level(5) >= 2) SelectSequence(Level(5));
            return true;
        case 529:
            keepMomentum = 0;
            ChargeHeld() = 1;
            Arm(1);
            ClearVelocity();
            return true;
        case 530:
        case 531:
            contactState = 0;
            remainingHits = 0;
            ClearVelocity();
            ChargeHeld() = 1;
            return true;
        case 546:
            Arm(3);
            ClearVelocity();
            ActionCounter1() = 0;
            ChargeHeld() = 1;
            return true;
        default: return false;
    }
}

bool Kessin::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501: UpdateSpin(); return true;
        case 505:
        case 506: UpdateWave(); return true;
        case 510:
        case 511: UpdateVolley(); return true;
        case 520:
        case 521: UpdateRisingStrike(); return true;
        case 525:
        case 526: UpdateGrab(); return true;
        case 529: UpdateGrabLeap(); return true;
        case 530:
        case 531: UpdateCounter(); return true;
        case 540: UpdateThreeStage(); return true;
        case 545:
        case 546: UpdateDashCut(); return true;
        case 560:
        case 561:
        case 565:
        case 566:
        case 570:
        case 571: UpdateCompanionOrder(); return true;
        default: return false;
    }
}

void Kessin::UpdateSpin() {
    skillSlot = 0;
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(3)) return;
    Spawn(kSpin, 30.0f, 150.0f, {0.0f});
    contactState = 1;
    PlayCharacterSe(3);
    Effect(127, 0.0f, 0.0f, -1);
    SpecialCost();
    AddCardGaugeScaled(50);
}

void Kessin::UpdateWave() {
    skillSlot = 4;
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(6)) return;
    Spawn(kWave, 80.0f, 0.0f, {actionId == 505 ? 15.0f : 25.0f, 0.0f, Level(4) > 1 ? 3.0f : 0.0f});
    contactState = 1;
    PlayCharacterSe(7);
    Effect(127, 0.0f, 0.0f, -1);
    SpecialCost();
    AddCardGaugeScaled(50);
}

// A shot every fourth update while sequences 1 and 2 last; no card gauge.
void Kessin::UpdateVolley() {
    skillSlot = 8;
    StartFallIfUnsupported();
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        if (ActionCounter1() == 0) SpecialCost();
        if (ActionCounter1() % 4 == 0) {
            PlayCharacterSe(13);
            Spawn(kVolleyShot, 170.0f, 74.0f, {0.0f, static_cast<float>(ActionCounter1()) + 30.0f});
        }
        ++ActionCounter1();
        if (actionTicks > 15) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame() || EnteredSequence(4)) SetAction(kActionStand);
}

void Kessin::UpdateRisingStrike() {
    const bool second = actionId == 521;
    skillSlot = 1;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (second && s == 0 && actionTicks == 0 && frameIndex == 0 && frameTimer == 0) {
        SpecialCost();
        AddCardGaugeScaled(50);
        speedX = 15.0f;
        Effect(128, 200.0f, 0.0f, -1);
    }
    if (second && s == 0) speedX -= 0.75f;
    if (s == 1 || s == 2) {
        speedX -= 0.4f;
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        if (second) PlayCharacterSe(4);
        Spawn(kRider, 0.0f, 0.0f, {0.0f, 0.0f, second ? 1.0f : 0.0f});
    }
    if (second && EnteredFrame(0, 14)) Spawn(kRider, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
    if (!EnteredSequence(1)) return;
    if (second) {
        PlayCharacterSe(4);
        Arm(1);
        Launch(15.0f, 17.5f, 0.75f);
    } else {
        SpecialCost();
        AddCardGaugeScaled(50);
        PlayCharacterSe(4);
        Launch(15.0f, 15.0f, 0.75f);
    }
    Effect(127, 0.0f, 0.0f, -1);
}

// The grab: a connecting grab moves to the next sequence and holds the
// opponent; sequence 1 throws it; the button held since the start leaps
// after it (529).
void Kessin::UpdateGrab() {
    const bool withB = actionId == 525;
    skillSlot = 5;
    const int16_t s = sequenceIndex;
    if (s == 0 || (s == 1 && frameIndex >= 6) || (withB && In(s, 2, 4))) StartFallIfUnsupported();
    if (buttons[withB ? kB : kC] == 0) ChargeHeld() = 0;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (In(sequenceIndex, 1, 4) && EnteredSequence()) {
        SetAction(kActionStand);
        return;
    }
    Character* o = opponent;
    if (sequenceIndex != 1) {
        if (EnteredFrame(2)) {
            SpecialCost();
            AddCardGaugeScaled(25);
            // An opponent in the air cannot be grabbed.
            if (o && !o->IsOnGround()) remainingHits = 0;
        }
        if (contactState == 1 && o) {
            NextSequence();
            o->SetAction(100);
            o->ClearVelocity();
            o->facing = static_cast<int8_t>(-facing);
            o->x = Ahead(95.0f);
            o->y = y;
        }
        return;
    }
    if (!o) return;
    if (frameTimer == 0) {
        switch (frameIndex) {
            case 1:
                o->SetAction(102);
                o->x = Ahead(55.0f);
                break;
            case 2: o->x = Ahead(25.0f); break;
            case 3: o->x = Ahead(20.0f); break;
            case 4:
                if (withB) {
                    o->SetAction(100);
                    o->x = Ahead(25.0f);
                } else {
                    o->x = Ahead(-5.0f);
                    o->facing = facing;
                }
                break;
            case 5:
                o->x = Ahead(withB ? 45.0f : -25.0f);
                if (o->health > 0) {
                    o->SetAction(53);
                } else {
                    o->knockBackX = -10.0f;
                    o->knockBackY = 7.0f;
                    o->SetAction(71);
                    o->facing = withB ? static_cast<int8_t>(-facing) : facing;
                }
                break;
            default: break;
        }
    }
    if (EnteredFrame(1, 7) && ChargeHeld() == 1) {
        TurnToOpponent();
        SetAction(529);
    }
}

void Kessin::UpdateGrabLeap() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2) StartFallIfUnsupported();
    if (speedX > 0.0f) speedX = std::max(speedX - 1.0f, 0.0f);
    if (s == 1) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            speedX *= 0.5f;
            speedY = 0.0f;
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        Launch(25.0f, 8.5f, 0.85f);
        PlaySystemSe(29);
    }
    if (EnteredSequence(2)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredFrame(4)) PlaySystemSe(28);
}

// The counter stance: a clash with an opposing attack turns into the
// counter of sequence 1.
void Kessin::UpdateCounter() {
    skillSlot = 9;
    StartFallIfUnsupported();
    if (sequenceIndex == 0 && contactState == 3) {
        remainingHits = 1;
        contactState = 0;
        NextSequence();
        PlayCharacterSe(11);
        return;
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 2)) {
        SpecialCost();
        AddCardGaugeScaled(30);
        PlayCharacterSe(10);
    }
    if (EnteredFrame(1, 10)) speedX = 20.0f;
    if (EnteredFrame(1, 11)) {
        speedX = 0.0f;
        PlayCharacterSe(12);
        Arm(1);
    }
    if (EnteredFrame(1, 12)) Spawn(kStretch, 150.0f, 115.0f, {60.0f, 0.0f, 0.0f});
}

void Kessin::UpdateThreeStage() {
    skillSlot = 2;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 4 || (s == 2 && frameIndex < 3)) StartFallIfUnsupported();
    if (s == 2 || s == 3 || s == 6 || s == 7) ApplyGravity();
    if ((In(s, 2, 4) || In(s, 6, 8)) && HasLanded()) {
        SelectSequence(s <= 4 ? 4 : 8);
        Land();
        ClearVelocity();
        return;
    }
    if (s == 0 && frameIndex >= 6) speedX -= 0.5f;
    if (s == 1 && frameIndex >= 3) speedX -= 1.0f;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1) || EnteredSequence(2) || EnteredSequence(5)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 4)) {
        SpecialCost();
        AddCardGaugeScaled(25);
        Spawn(kStages, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        speedX = 12.5f;
        Effect(128, 100.0f, 0.0f, -1);
        PlayCharacterSe(5);
    }
    if (EnteredFrame(1, 3)) {
        Spawn(kStages, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
        speedX = 12.5f;
        Effect(127, 0.0f, 0.0f, -1);
        AddCardGaugeScaled(25);
        PlayCharacterSe(5);
    }
    if (EnteredFrame(2, 3)) {
        Launch(12.5f, 10.0f, 0.75f);
        Effect(127, 0.0f, 0.0f, -1);
    }
    if (EnteredFrame(6, 3)) {
        Launch(5.0f, 21.0f, 1.5f);
        Effect(127, 0.0f, 0.0f, -1);
    }
    if (EnteredFrame(2, 7) || EnteredFrame(6, 7)) {
        PlayCharacterSe(6);
        AddCardGaugeScaled(25);
        Spawn(kStages, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f});
    }
}

void Kessin::UpdateDashCut() {
    skillSlot = 6;
    StartFallIfUnsupported();
    if (actionId == 546 && frameIndex == 6 && contactState != 0 && remainingHits > 0 &&
        ++ActionCounter1() > 5) {
        contactState = 0;
        ActionCounter1() = 0;
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0) return;
    if (frameIndex <= 7 && actionTicks % 5 == 0 && speedX > 0.0f) Effect(127, 0.0f, 0.0f, -1);
    if (frameIndex >= 7) speedX = std::max(speedX - 1.0f, 0.0f);
    if (EnteredFrame(5)) {
        SpecialCost();
        AddCardGaugeScaled(50);
        speedX = 30.0f;
        PlayCharacterSe(9);
        Spawn(kAfterimage, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, actionId == 545 ? 1.0f : 1.5f});
    }
    if (EnteredFrame(7)) speedX *= 0.5f;
}

// Family 4 orders the companion: a skilled rush (560), rings (565) or orbs
// (570).
void Kessin::UpdateCompanionOrder() {
    StartFallIfUnsupported();
    const bool basic = actionId <= 561;
    const int16_t holdSequence = basic ? 1 : 2;
    if (sequenceIndex == holdSequence && actionTicks > (basic ? 14 : 23)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (basic ? EnteredFrame(0, 5) : EnteredSequence(1)) {
        Order(basic ? 4 : actionId <= 566 ? 5 : 6);
        SpecialCost();
        contactState = 1;
        AddCardGaugeScaled(50);
    }
}

}  // namespace dorna
