// Kessin's normal attacks: the A melee string and its air forms (300..323),
// the B shots (object 800), the dash rushes and the C orders to the
// companion (400..418).
#include <algorithm>

#include "common/fighters/kessin/KessinSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"

namespace dorna {

using content::In;
using content::kA;

namespace {

constexpr int16_t kShotEmitter = 800;
constexpr int16_t kGroundStrike = 848;

// Lower v by d, never below 0.
void Slow(float& v, float d) { v = std::max(v - d, 0.0f); }

}  // namespace

bool Kessin::StartNormalAction() {
    const int16_t id = actionId;
    auto clearCounters = [this] {
        ActionCounter1() = ActionCounter2() = ActionCounter3() = ActionCounter4() =
            ActionCounter5() = 0;
        ChargeHeld() = 1;
    };
    switch (id) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 311:
        case 321:
        case 322:
        case 323:
            if (!keepMomentum) ClearVelocity();
            Arm(1);
            if (id == 302) {
                ActionCounter5() = 0;
                ChargeHeld() = 1;
            }
            return true;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            ChargeHeld() = 1;
            Arm(1);
            return true;
        case 305:
        case 308: Arm(1); return true;
        case 306:
        case 309:
            ActionCounter1() = 0;
            Arm(1);
            return true;
        case 307:
            ClearVelocity();
            ActionValue1() = 0.0f;
            ActionCounter1() = 0;
            Arm(1);
            return true;
        case 310:
            speedX = speedY = 0.0f;
            gravity = 0.5f;
            contactState = 0;
            ActionCounter1() = 0;
            remainingHits = 99;
            return true;
        case 320:
            keepMomentum = 0;
            Arm(1);
            return true;
        case 400:
        case 401:
        case 402:
        case 410:
        case 411:
        case 412:
            contactState = 1;
            ClearVelocity();
            clearCounters();
            return true;
        case 404:
            contactState = 1;
            clearCounters();
            return true;
        case 408:
        case 418:
            kessin::StartDashRush(*this);
            ActionCounter1() = 0;
            Arm(1);
            return true;
        case 414:
        case 415:
        case 416:
            gravity = 0.0f;
            speedX *= 0.2f;
            speedY *= 0.2f;
            contactState = 1;
            clearCounters();
            return true;
        default: return false;
    }
}

bool Kessin::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 311:
        case 320:
        case 321:
        case 322:
        case 323: UpdateGroundA(); return true;
        case 302:
        case 304: UpdateChargeable(); return true;
        case 305: UpdateDashA(); return true;
        case 306:
        case 309:
        case 409: UpdateAirA(); return true;
        case 307: UpdateDive(); return true;
        case 308: UpdatePlunge(); return true;
        case 310: UpdateRush310(); return true;
        case 400:
        case 401:
        case 402: UpdateBShot(); return true;
        case 404:
        case 406: UpdateAirBShot(); return true;
        case 408:
        case 418:
            StartFallIfUnsupported();
            if (actionId == 408 || frameIndex >= 8) Slow(speedX, actionId == 408 ? 0.75f : 1.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (actionId == 408 && EnteredFrame(4)) speedX = 25.5f;
            if (EnteredFrame(actionId == 408 ? 5 : 6)) PlaySystemSe(29);
            return true;
        case 410:
        case 411:
        case 412: UpdateC(); return true;
        case 414:
        case 415:
        case 416: UpdateAirC(); return true;
        default: return false;
    }
}

// ---- Shared steps ---------------------------------------------------------------

// The high jump weather 10 allows after a contact; true when one started.
bool Kessin::WeatherJump(int32_t mode) { return CheckWeatherHighJump(mode); }

// While the momentum is kept the speed runs down by d, to 0 at most.
void Kessin::Decay(float d) { SlowMomentum(d); }

void Kessin::ClearChargeOnRelease(int button) {
    if (buttons[button] == 0) ChargeHeld() = 0;
}

// ---- A attacks ------------------------------------------------------------------

// The ground A attacks: (mode of the weather jump, momentum decay, frame
// from which the speed runs down and by how much, frame of the sound).
void Kessin::UpdateGroundA() {
    const int16_t id = actionId;
    struct Row {
        int16_t id;
        int32_t jumpMode;
        float decay;
        int16_t slowFrom;
        float slow;
        int16_t soundFrame;
        uint32_t sound;
        int16_t end;
    };
    static constexpr Row kRows[] = {
        {300, 0, 0.5f, -1, 0.0f, 2, 28, kActionStand},
        {301, 0, 0.5f, 4, 1.5f, 3, 27, kActionStand},
        {303, 0, 0.6f, -1, 0.0f, 1, 28, kActionCrouch},
        {311, 0, 0.6f, 3, 2.0f, 2, 29, kActionCrouch},
        {320, 0, 0.0f, 2, 2.0f, 2, 28, kActionStand},
        {321, 1, 0.0f, 4, 0.5f, 3, 28, kActionStand},
        {322, 1, 0.0f, 6, 3.0f, 6, 29, kActionStand},
        {323, 1, 0.0f, 4, 3.0f, 2, 29, kActionStand},
    };
    const Row* row = kRows;
    while (row->id != id) ++row;
    StartFallIfUnsupported();
    if (WeatherJump(row->jumpMode)) return;
    if (row->decay > 0.0f) Decay(row->decay);
    if (row->slowFrom >= 0 && frameIndex >= row->slowFrom) Slow(speedX, row->slow);
    if (AdvanceFrame()) {
        SetAction(row->end);
        return;
    }
    if (EnteredFrame(row->soundFrame)) {
        PlaySystemSe(row->sound);
        // The crouching swings keep their slide.
        if (id != 303 && id != 311) keepMomentum = 0;
    }
    switch (id) {
        case 301:
            if (EnteredFrame(4)) speedX = 5.0f;
            if (EnteredFrame(3)) speedX = 10.0f;
            if (frameIndex >= 4) Slow(speedX, 1.0f);
            break;
        case 311:
            if (EnteredFrame(2)) speedX = 10.0f;
            break;
        case 321:
            if (EnteredFrame(3)) speedX = 7.5f;
            break;
        case 322:
        case 323:
            if (EnteredFrame(id == 322 ? 5 : 3)) speedX = 15.0f;
            break;
        default: break;
    }
}

// 302 and 304: held A gives the second, charged sequence; released, the
// lunge of sequence 0. Each leaves a strike 848 that rides on Kessin.
void Kessin::UpdateChargeable() {
    const bool forwardA = actionId == 302;
    StartFallIfUnsupported();
    if (WeatherJump(1)) return;
    ClearChargeOnRelease(kA);
    Decay(0.5f);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    const float seq = forwardA ? 0.0f : 1.0f;
    if (sequenceIndex == 0) {
        const int16_t decide = forwardA ? 4 : 5;
        if (EnteredFrame(decide)) {
            if (ChargeHeld() == 1) {
                NextSequence();
                Effect(62, forwardA ? 70.0f : -95.0f, forwardA ? 106.0f : 118.0f);
                return;
            }
            speedX = forwardA ? 20.0f : 10.0f;
            keepMomentum = 0;
        }
        if (EnteredFrame(decide + 1)) {
            PlaySystemSe(29);
            Spawn(kGroundStrike, 0.0f, 0.0f, {0.0f, 0.0f, seq});
        }
        if (frameIndex >= 5) Slow(speedX, 2.0f);
        return;
    }
    if (EnteredFrame(1, forwardA ? 2 : 1)) {
        speedX = forwardA ? 30.0f : 15.0f;
        keepMomentum = 0;
        PlaySystemSe(29);
    }
    if (EnteredFrame(1, 2)) Spawn(kGroundStrike, 0.0f, 0.0f, {0.0f, 0.0f, seq});
    if (frameIndex >= 2) Slow(speedX, 2.0f);
}

// The dash A: a slide of two parts, the second when the decision restarts
// it in its sequence 1.
void Kessin::UpdateDashA() {
    StartFallIfUnsupported();
    if (WeatherJump(1)) return;
    if (sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0) {
        speedY = 0.0f;
        speedX = 12.5f;
        gravity = 0.0f;
        keepMomentum = 0;
    }
    if (sequenceIndex == 1) Slow(speedX, 1.0f);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(3)) PlaySystemSe(28);
        if (frameIndex >= 4) Slow(speedX, 1.0f);
    } else if (EnteredFrame(1, 4)) {
        speedX = 20.0f;
        PlaySystemSe(27);
    }
}

// 306 and 309 swing in the air, 409 only falls; each lands into 10.
void Kessin::UpdateAirA() {
    ApplyGravity();
    if (LandInto(kActionLand)) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (actionId == 306 && EnteredFrame(3)) PlaySystemSe(27);
    if (actionId != 309) return;
    if (EnteredFrame(3)) {
        PlaySystemSe(29);
        Launch(3.0f, 16.0f, 0.75f);
    }
    if (sequenceIndex == 1 && actionTicks > 14) SetAction(kActionFall);
}

// 307 dives 15 degrees down and slides on when it lands.
void Kessin::UpdateDive() {
    if (sequenceIndex == 1) {
        StartFallIfUnsupported();
        Slow(speedX, 0.7f);
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(1);
            Land();
            speedY = gravity = 0.0f;
            speedX *= 0.5f;
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex != 0) return;
    if (EnteredFrame(3)) {
        PlaySystemSe(29);
        ActionValue1() = 30.0f;
    }
    if (EnteredFrame(6)) gravity = 0.4f;
    if (In(frameIndex, 3, 5)) {
        SetVelocityFromAngle(15.0f, ActionValue1());
        ActionValue1() = std::max(ActionValue1() - 2.5f, 2.0f);
    }
}

// 308 plunges straight down and recovers on the ground.
void Kessin::UpdatePlunge() {
    if (sequenceIndex == 0) {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
    } else if (sequenceIndex == 1 && HasLanded()) {
        SelectSequence(2);
        Land();
        ClearVelocity();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 4)) {
        PlaySystemSe(29);
        speedY = -40.0f;
        speedX = 0.0f;
    }
}

// 310: a rushing attack that hits again after a few updates of contact.
void Kessin::UpdateRush310() {
    if (actionTicks == 0 && sequenceIndex == 0 && frameIndex == 0 && frameTimer == 0) {
        speedX = speedY = 0.0f;
        gravity = 0.5f;
        ActionCounter1() = 0;
        remainingHits = 99;
        contactState = 0;
    }
    // The action counter is counter 1.
    RearmAfterContact(5);
    if (sequenceIndex == 1) {
        RearmAfterContact(5);
        AirRushStep(17.5f);
    } else if (sequenceIndex == 2) {
        ApplyGravity();
        if (y + speedY <= GetGroundHeight()) {
            speedY = 0.0f;
            Land();
            SetAction(kActionFall);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionFall);
}

// ---- B and C attacks -------------------------------------------------------------

void Kessin::Fire800(float dx, float dy, std::initializer_list<float> values) {
    ConsumeSpirit(200, 45);
    AddCardGaugeScaled(50);
    Spawn(kShotEmitter, dx, dy, values);
}

void Kessin::OrderC(int16_t command) {
    Order(command);
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
}

void Kessin::UpdateBShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(id == 402 && !EnteredSequence(1) ? kActionCrouch : kActionStand);
        return;
    }
    if (id == 400 && EnteredFrame(3)) Fire800(-80.0f, 210.0f, {35.0f, 40.0f, 0.0f, 5.0f, 0.0f});
    if (id == 401 && EnteredFrame(4)) Fire800(-150.0f, 25.0f, {-35.0f, 40.0f, 0.0f, 5.0f, 0.0f});
    if (id == 402 && EnteredFrame(4)) Fire800(170.0f, 25.0f, {-120.0f, 30.0f, 0.0f, 5.0f, -25.0f});
}

void Kessin::UpdateAirBShot() {
    if (sequenceIndex == 1) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 0) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            airActions[0] = 0;
            Land();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredFrame(0, 4))
        Fire800(-45.0f, 225.0f, {70.0f, 30.0f, 0.0f, 5.0f, actionId == 404 ? 10.0f : 60.0f});
}

void Kessin::UpdateC() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 410 && sequenceIndex == 2 && actionTicks > 23) {
        NextSequence();
        return;
    }
    if (id == 411 && sequenceIndex == 1 && actionTicks > 14) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (id == 410 && EnteredSequence(1)) OrderC(1);
    if (id != 410 && EnteredFrame(0, 5)) OrderC(id == 411 ? 2 : 3);
}

// The air C orders; 414 and 416 land into their sequence 4, 415 into 3.
void Kessin::UpdateAirC() {
    const int16_t id = actionId;
    const int16_t landSequence = id == 415 ? 3 : 4;
    if (sequenceIndex == landSequence) StartFallIfUnsupported();
    if (id == 415 && sequenceIndex == 1 && actionTicks > 14) {
        gravity = 0.6f;
        NextSequence();
        return;
    }
    if (sequenceIndex < landSequence) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(landSequence);
            airActions[0] = 0;
            Land();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(landSequence)) {
        SetAction(kActionFall);
        return;
    }
    if (id == 415) {
        if (EnteredFrame(0, 4)) OrderC(2);
        return;
    }
    if (EnteredSequence(1)) OrderC(id == 414 ? 1 : 3);
    if (sequenceIndex == 2 && actionTicks > 23) {
        NextSequence();
        gravity = 0.6f;
    }
}

}  // namespace dorna
