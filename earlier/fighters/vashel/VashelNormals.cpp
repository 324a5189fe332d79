// Vashel's normal attacks: the melee attacks 300..322 with the dolls that
// carry them (object 849), the shots 400..406 and heavy shots 410..416 with
// their floating dolls, the dash attacks 408 and 418, the air melee 409, and
// the two system-card actions she runs herself (695, 696).
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"

namespace dorna {

using namespace content;

namespace {

constexpr int16_t kMeleeDoll = 849;

}  // namespace

bool Vashel::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 305:
        case 320:
        case 321: UpdateGroundMelee(); return true;
        case 304: UpdateVolley304(); return true;
        case 306:
        case 307:
        case 409: UpdateAirMelee(); return true;
        case 308:
        case 309: UpdateRing(); return true;
        case 310: UpdateRush(); return true;
        case 322: UpdateCharge322(); return true;
        case 400:
        case 401:
        case 402: UpdateGroundShot(); return true;
        case 404:
        case 406: UpdateAirShot(); return true;
        case 410:
        case 411:
        case 412: UpdateHeavyShot(); return true;
        case 414:
        case 415:
        case 416: UpdateAirHeavyShot(); return true;
        case 408:
        case 418: UpdateDashAttack(); return true;
        case 695:
        case 696: UpdateSystemCard(); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------

// The weather's high jump out of a contact; true when it started one.
bool Vashel::WeatherCheck(int32_t mode) { return CheckWeatherHighJump(mode); }

void Vashel::WatchCharge(int button) {
    if (buttons[button] == 0) CancelReady() = 0;
}

// Voice 2, one orb with the regeneration delay, the shot counts as contact
// and 30 points of card gauge.
void Vashel::Cost(int16_t delay) {
    PlayCharacterSe(2);
    ConsumeSpirit(kOrbSpirit, delay);
    contactState = 1;
    AddCardGaugeScaled(30);
}

// ---- Melee --------------------------------------------------------------------------

void Vashel::UpdateGroundMelee() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (WeatherCheck(id == 302 || id == 305 ? 1 : 0)) return;
    switch (id) {
        case 300:
        case 301:
        case 302: SlowMomentum(0.5f); break;
        case 303:
            if (keepMomentum || speedX > 0.0f) BrakeForward(0.6f);
            break;
        case 305:
            if (frameIndex >= 4) BrakeToZero(0.75f);
            break;
        case 320:
            if (frameIndex >= 2) BrakeToZero(2.0f);
            break;
        default:
            if (frameIndex >= 4) BrakeToZero(1.0f);
            break;
    }
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    if (id == 301) {
        if (EnteredFrame(2)) Spawn(kMeleeDoll, 30.0f, 100.0f, 1, {0.0f, 0.0f, 1.0f});
        return;
    }
    if (id == 303) {
        if (EnteredFrame(2)) speedX = 6.0f;
        if (EnteredFrame(3)) PlaySystemSe(28);
        return;
    }
    // The swish of the others at their frame 2 or 3; 300, 320 and 321 end
    // their run-up there.
    if (!EnteredFrame(id == 302 || id == 321 ? 3 : 2)) return;
    PlaySystemSe(id == 300 ? 27 : id == 302 || id == 305 ? 29 : 28);
    if (id == 302) Spawn(kMeleeDoll, 110.0f, 105.0f, 1, {0.0f, 0.0f, 8.0f});
    if (id == 321) speedX = 10.0f;
    if (id != 302 && id != 305) keepMomentum = 0;
}

// Five dolls at most, one every fourth update of frames 4..6, fanning up.
void Vashel::UpdateVolley304() {
    StartFallIfUnsupported();
    if (WeatherCheck(1)) return;
    if (speedX > 0.0f) BrakeToZero(1.0f);
    if (AdvanceFrame()) {
        SetAction(kActionCrouch);
        return;
    }
    if (!In(frameIndex, 4, 6)) return;
    if (ActionCounter() % 4 == 0 && ActionCounter2() < 5) {
        const float values[3] = {-10.0f - 13.0f * ActionCounter2(), 30.0f, 11.0f};
        SpawnObject(kMeleeDoll, x + 30.0f, y + 100.0f, facing, 1, values, 3);
        ++ActionCounter2();
    }
    ++ActionCounter();
}

// Air melee 306 and 307, and 409.
void Vashel::UpdateAirMelee() {
    const int16_t id = actionId;
    const bool falls = id != 307 || frameIndex >= 11;
    if (falls) {
        ApplyGravity();
        if (Landing()) return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (id == 306 && EnteredFrame(4)) PlaySystemSe(27);
    if (id == 307 && EnteredFrame(3)) {
        PlaySystemSe(29);
        Spawn(kMeleeDoll, 50.0f, 140.0f, 1, {0.0f, 0.0f, 16.0f});
    }
}

// The rings of six dolls, 308 and its strong form 309.
void Vashel::UpdateRing() {
    const bool strong = actionId == 309;
    ApplyGravity();
    if (Landing()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(29);
    if (EnteredFrame(0, strong ? 3 : 4)) {
        for (int i = 0; i < 6; ++i) {
            if (strong)
                Spawn(kMeleeDoll, 30.0f, 120.0f, 1, {-60.0f * i, 13.0f, 24.0f});
            else
                Spawn(kMeleeDoll, 25.0f, 95.0f, 1, {-60.0f * i, 13.0f, 17.0f});
            ++ActionCounter2();
        }
    }
    if (!strong && EnteredFrame(0, 5)) {
        speedX = -4.0f;
        speedY = 8.0f;
    }
    if (strong && EnteredFrame(2, 4)) gravity = 0.5f;
    if (sequenceIndex == 1 && frameTimer == 0) contactState = 0;
}

void Vashel::UpdateRush() {
    // Once a contact is 6 counts old, the rush may hit again.
    RearmAfterContact(5);
    if (sequenceIndex == 1) {
        RearmAfterContact(5);
        AirRushStep(15.0f);
    }
    if (sequenceIndex == 2) {
        ApplyGravity();
        if (GetGroundHeight() >= y + speedY) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SetAction(kActionFall);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionFall);
}

void Vashel::UpdateCharge322() {
    StartFallIfUnsupported();
    if (WeatherCheck(1)) return;
    BrakeToZero(1.5f);
    WatchCharge(kA);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 7)) {
        if (CancelReady()) {
            NextSequence();
            Effect(62, -33.0f, 112.0f, facing, -1);
            return;
        }
        speedX = 15.0f;
    }
    if (EnteredFrame(0, 9)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
    if (EnteredFrame(1, 11)) speedX = 19.0f;
    if (EnteredFrame(1, 12)) PlaySystemSe(29);
}

// ---- Shots --------------------------------------------------------------------------

// The long waits of the shots' later sequences.
namespace {

bool HoldsOn(int16_t id, int16_t sequence, int32_t ticks) {
    if (id == 401) return sequence == 2 && ticks >= 30;
    return (sequence == 2 && ticks >= 20) || (sequence == 4 && ticks >= 25) ||
           (sequence == 6 && ticks >= 40);
}

}  // namespace

void Vashel::UpdateGroundShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 400) WatchCharge(kB);
    if (AdvanceFrame()) {
        SetAction(id == 402 ? kActionCrouch : kActionStand);
        return;
    }
    if (id == 402) {
        if (EnteredFrame(4)) {
            Spawn(801, 20.0f, 90.0f, 1, {0.0f, 0.0f, 7.0f});
            Cost(45);
        }
        return;
    }
    // The uncharged end; the charged branch's own selection of 4 is seen a
    // tick later and never ends it.
    if (EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        int16_t doll = id == 401 ? 803 : 801;
        if (id == 400 && CancelReady()) {
            SelectSequence(4);
            Effect(62, 25.0f, 148.0f, facing);
            doll = 802;
        }
        Spawn(doll, -74.0f, 104.0f, 1, {-74.0f, 100.0f, 0.0f});
        Cost(45);
    }
    if (HoldsOn(id, sequenceIndex, actionTicks)) NextSequence();
}

void Vashel::UpdateAirShot() {
    if (sequenceIndex == 8) StartFallIfUnsupported();
    if (sequenceIndex == 3 || sequenceIndex == 7) ApplyGravity();
    if (sequenceIndex <= 7 && HasLanded()) {
        SelectSequence(8);
        y = GetGroundHeight();
        ClearVelocity();
    }
    WatchCharge(kB);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(4) || EnteredSequence(8)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredSequence(1)) {
        const float start = actionId == 406 ? 1.0f : 0.0f;
        int16_t doll = 801;
        if (CancelReady()) {
            SelectSequence(4);
            Effect(62, 25.0f, 148.0f, facing);
            doll = 802;
        }
        Spawn(doll, -74.0f, 104.0f, 1, {-74.0f, 100.0f, start});
        Cost(45);
    }
    if (HoldsOn(400, sequenceIndex, actionTicks)) NextSequence();
}

// The heavy shots place a doll that may stay on the stage (object 805).
void Vashel::UpdateHeavyShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    WatchCharge(kC);
    // 412's lunge lasts one update.
    if (id == 412 && speedX == 34.0f) speedX = 0.0f;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, id == 412 ? 9 : 3)) {
        const float angle = id == 410 ? -45.0f : id == 411 ? 0.0f : -80.0f;
        Spawn(805, 5.0f, 108.0f, 1, {angle, 40.0f, 0.0f});
        Cost(60);
    }
    if (id == 412 && EnteredFrame(0, 10)) speedX = 34.0f;
    if (EnteredSequence(1)) {
        if (CancelReady())
            Effect(62, -66.0f, 148.0f, facing);
        else
            SetAction(kActionStand);
    }
}

void Vashel::UpdateAirHeavyShot() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    WatchCharge(kC);
    const bool falling = sequenceIndex == 1 && frameIndex >= 12;
    if (falling) ApplyGravity();
    if ((sequenceIndex == 0 || falling) && HasLanded()) {
        SelectSequence(2);
        y = GetGroundHeight();
        ClearVelocity();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, id == 416 ? 5 : 6)) {
        const float angle = id == 414 ? 45.0f : id == 415 ? 0.0f : 80.0f;
        Spawn(805, 20.0f, 100.0f, 1, {angle, 40.0f, 0.0f});
        Cost(60);
    }
    if (EnteredFrame(0, id == 416 ? 8 : 11) && CancelReady()) {
        Effect(62, -47.0f, 185.0f, facing);
        NextSequence();
        return;
    }
    if (EnteredSequence(1) || EnteredSequence(2)) SetAction(kActionFall);
}

// The dash attacks: 408 sends one doll, 418 four threads in a circle.
void Vashel::UpdateDashAttack() {
    const bool circle = actionId == 418;
    StartFallIfUnsupported();
    if (WeatherCheck(1)) return;
    speedX -= circle ? 0.35f : 0.25f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!circle) {
        if (EnteredFrame(2)) Spawn(kMeleeDoll, 30.0f, 100.0f, 1, {0.0f, 0.0f, 19.0f});
        return;
    }
    for (int16_t f = 2; f <= 5; ++f) {
        if (!EnteredFrame(f)) continue;
        const bool front = f % 2 == 1;
        const float values[3] = {0.0f, 0.0f, front ? 23.0f : 21.0f};
        SpawnObject(kMeleeDoll, x, y + 50.0f, facing, front ? 1 : -1, values, 3);
        PlaySystemSe(29);
    }
}

// System card 1 (695) and the guard-cancel lunge of card 2 (696).
void Vashel::UpdateSystemCard() {
    StartFallIfUnsupported();
    const bool lunge = actionId == 696;
    if (lunge) BrakeToZero(1.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!lunge) {
        if (EnteredFrame(0, 7)) {
            PlaySystemSe(55);
            for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
            SpawnEffect(141, x, y + 100.0f, facing, -1);
            SpawnEffect(142, x, y, facing, -1);
        }
        return;
    }
    if (EnteredFrame(0, 8)) speedX = 15.0f;
    if (EnteredFrame(0, 9)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
}

}  // namespace dorna
