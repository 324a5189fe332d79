// Feldra's input decision: the movement cancels, system cards from the hand
// and the normal attacks on A, B and C. Her skill and spell cards and the
// special-move commands are not built yet, so no input reaches them.
#include <cmath>

#include "fighters/feldra/Feldra.h"

void Feldra::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
}

namespace {

struct Stick {
    bool toward, back, down, up;
};

}  // namespace

bool Feldra::TryButtonA(int16_t level) {
    if (!DecisionPressed(0)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const Stick st{
        f * stickX > 0 || f * bufferedInput.stickX > 0,
        f * stickX < 0 || f * bufferedInput.stickX<0, stickY> 0 || bufferedInput.stickY > 0,
        stickY < 0 || bufferedInput.stickY < 0};
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && st.toward && allowed(305)) return start(305);
        if (open && st.down && st.toward && allowed(304)) return start(304);
        if (open && st.down && allowed(303)) return start(303);
        if (open && stickY == 0 && st.toward && allowed(302)) return start(302);
        if (open && stickY >= 0 && st.back && allowed(330)) return start(330);
        const bool connected = contactState != 0 && contactState != 3;
        if (connected && actionId == 320) return start(321);
        if (connected && actionId == 300) return start(320);
        const float distance = target ? std::fabs(target->x - x) : 0.0f;
        if (distance > 180.0f && allowed(301) && open) return start(301);
        if (allowed(300) && open) return start(300);
        return false;
    }
    if (open && st.up && stickX == 0 && allowed(309)) return start(309);
    if (open && st.down && allowed(308)) return start(308);
    if (open && stickY == 0 && st.toward && allowed(307)) return start(307);
    if (allowed(306) && open) return start(306);
    return false;
}

bool Feldra::TryButtonB(int16_t level) {
    if (!DecisionPressed(1)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && toward) return start(408);
        if (spirit < 200) return false;
        if (open && down && allowed(402)) return start(402);
        if (open && allowed(400)) return start(400);
        return false;
    }
    if (spirit < 200) return false;
    if (open && down && allowed(406)) return start(406);
    if (open && allowed(404)) return start(404);
    return false;
}

// `stop` is set when a C press without the spirit for it ends the decision.
bool Feldra::TryButtonC(int16_t level, bool& stop) {
    if (!DecisionPressed(2)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && toward) return start(418);
        if (spirit < 200) {
            stop = true;
            return false;
        }
        if (open && down && allowed(412)) return start(412);
        if (open && stickY == 0 && toward && allowed(411)) return start(411);
        if (open && allowed(410)) return start(410);
        return false;
    }
    if (spirit < 200) {
        stop = true;
        return false;
    }
    if (open && stickY <= 0 && toward && allowed(415)) return start(415);
    if (open && stickY > 0 && allowed(416)) return start(416);
    if (open && allowed(414)) return start(414);
    return false;
}

void Feldra::DecideAction() {
    if (TryCycleHand()) return;
    const int16_t level = currentSequence ? currentSequence->cancelLevel : 0;
    const uint32_t flags = TestFrameFlags(kFrameAcceptsActions | kFrameMovementCancel);
    if (flags != 0) {
        const bool movementCancel = (flags & kFrameMovementCancel) != 0;
        if (specialCommandBits >= 700 && specialCommandBits <= 799) {
            SetAction(static_cast<int32_t>(specialCommandBits));
            FlushInputHistory();
            return;
        }
        if (IsOnGround() && !floating) {
            if (movementCancel && level >= 10 && TryHighJumpCancel()) return;
            if (TryGuardCancel() || TryHighJump(level, movementCancel) ||
                TryGroundDash(level, movementCancel))
                return;
        } else {
            const int32_t limit = weather == 10 ? 3 : 2;
            if (TryAirGuardCancel() || TryAirDashForward(level, movementCancel, limit, 2) ||
                TryAirDashBackward(level, movementCancel, limit, 1) ||
                TryFlight(level, movementCancel, limit))
                return;
        }
    }
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    // Only system cards have actions yet; skill and spell cards wait in the
    // hand (the card-use press does nothing for them).
    if (cardSealTimer == 0 && IsStandingOnGround()) {
        const bool cardPress = buttons[5] == 1 || buttons[5] == 2 || bufferedInput.pressed[5] != 0;
        if (cardPress && CanUseHandCard(0) && !dashCardFlag && UseSystemCard(level)) return;
    }
    if (TryButtonA(level) || TryButtonB(level)) return;
    bool stop = false;
    TryButtonC(level, stop);
}
