// The movement cancels and the system-card use that every fighter's
// DecideAction tries, in the same order and with the same arguments.
#include <algorithm>
#include <iterator>

#include "earlier/battle/CharacterEx.h"

namespace dorna {

namespace {

// A rising fighter this low can neither air dash nor fly.
constexpr float kAirActionHeight = 100.0f;
// From this cancel level the stick alone starts a high jump.
constexpr int32_t kStickHighJumpLevel = 40;
constexpr int16_t kActionNoForwardDash = 204;
constexpr int16_t kActionFlight = 214;

constexpr uint32_t kCommandRightRight = 0x01;
constexpr uint32_t kCommandLeftLeft = 0x02;
constexpr uint32_t kCommandUp = 0x04;
constexpr uint32_t kCommandUpBack = 0x08;
constexpr uint32_t kCommandUpForward = 0x10;
constexpr uint32_t kCommandDownDown = 0x20;

// What starting one of the system cards needs beside its card id.
struct SystemCardRow {
    int16_t firstId;
    int16_t lastId;
    int16_t action;
    bool needsGroundGuard;
};

// Looked up in this order; the first row whose ids hold the front card decides.
constexpr SystemCardRow kSystemCards[] = {
    {100, 199, kActionSkillCardUse, false},  // any skill card
    {0, 0, 691, false},
    {1, 1, 695, false},
    {2, 2, 696, true},
    {3, 3, 692, false},
    {4, 4, 693, false},
    {5, 5, 694, false},
};

bool InGroundGuard(int16_t action) {
    return action >= kActionFirstGuard && action < kActionAirGuard;
}

}  // namespace

bool CharacterEx::ContactAllowsCancel() const {
    return actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
}

bool CharacterEx::CancelAllows(int32_t action, int32_t level, bool force) const {
    return force || level <= GetActionCancelLevel(action);
}

void CharacterEx::StartFlushed(int32_t action) {
    FlushInputHistory();
    SetAction(action);
}

bool CharacterEx::TryHighJumpCancel() {
    if (stickY >= 0) return false;
    const int32_t toward = StickTowardFront();
    StartFlushed(toward > 0   ? kActionHighJumpForward
                 : toward < 0 ? kActionHighJumpBack
                              : kActionHighJumpUp);
    return true;
}

bool CharacterEx::TryGuardCancel() {
    if (!(commandBits & kCommandDownDown) || opponentInSpell || !InGroundGuard(actionId))
        return false;
    if (spiritCapacity < kOrbSpirit && weather != 0) return false;
    const int32_t toward = StickTowardFront();
    if (stickY > 0)
        StartFlushed(toward >= 0 ? 220 : 222);
    else
        StartFlushed(toward > 0 ? 223 : 224);
    if (weather != 0) SpendSpiritOrbs(1);
    return true;
}

bool CharacterEx::TryAirGuardCancel() {
    if (!(commandBits & kCommandDownDown) || opponentInSpell || actionId != kActionAirGuard)
        return false;
    if (spiritCapacity < kOrbSpirit && weather != 0) return false;
    StartFlushed(StickTowardFront() > 0 ? 226 : 225);
    if (weather != 0) SpendSpiritOrbs(1);
    return true;
}

bool CharacterEx::TryHighJump(int32_t level, bool force) {
    const bool up = stickY < 0;
    const bool dashHeld = buttons[3] != 0;
    const bool highLevel = level >= kStickHighJumpLevel;
    const int32_t toward = StickTowardFront();
    struct Candidate {
        uint32_t command;
        int32_t direction;
        int16_t action;
    };
    static constexpr Candidate kCandidates[] = {
        {kCommandUp, 0, kActionHighJumpUp},
        {kCommandUpForward, 1, kActionHighJumpForward},
        {kCommandUpBack, -1, kActionHighJumpBack},
    };
    for (const Candidate& c : kCandidates) {
        const bool stick = up && toward == c.direction && (dashHeld || highLevel);
        if (!(commandBits & c.command) && !stick) continue;
        if (!CancelAllows(c.action, level, force) || !ContactAllowsCancel()) continue;
        StartFlushed(c.action);
        return true;
    }
    return false;
}

bool CharacterEx::TryGroundDash(int32_t level, bool force) {
    const bool right = facing == 1;
    const bool left = facing == -1;
    const bool dashHeldLevel = buttons[3] != 0 && stickY == 0;
    const int32_t toward = StickTowardFront();
    const bool forward = ((commandBits & kCommandRightRight) && right) ||
                         ((commandBits & kCommandLeftLeft) && left) ||
                         (dashHeldLevel && toward > 0);
    // The forward dash always needs the level, whatever force says.
    if (forward && actionId != kActionNoForwardDash &&
        CancelAllows(kActionDashForward, level, false) && ContactAllowsCancel()) {
        StartFlushed(kActionDashForward);
        return true;
    }
    const bool back = ((commandBits & kCommandLeftLeft) && right) ||
                      ((commandBits & kCommandRightRight) && left) || (dashHeldLevel && toward < 0);
    if (back && CancelAllows(kActionDashBack, level, force) && ContactAllowsCancel()) {
        StartFlushed(kActionDashBack);
        return true;
    }
    return false;
}

void CharacterEx::ShowGuardFlash() {
    if (actionId < 150 || actionId > 158 || GuardObjectActive() != 0) return;
    GuardObjectActive() = 1;
    // Standing guards 150..153, crouching 154..157, the air guard 158.
    const float height = actionId <= 153 ? 94.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(998, x + 57.0f * static_cast<float>(facing), y + height, facing, 1, nullptr, 0);
}

void CharacterEx::TurnToOpponent() {
    if (!opponent) return;
    if ((facing == 1 && opponent->x < x) || (facing == -1 && opponent->x > x)) {
        facing = static_cast<int8_t>(-facing);
        speedX = -speedX;
    }
}

bool CharacterEx::TryGroundDashWallAware(int32_t level, bool force) {
    if (!TryGroundDash(level, force)) return false;
    if (actionId == kActionDashBack && GetWallSide() == facing) SelectSequence(4);
    return true;
}

bool CharacterEx::TryAirDash(int32_t action, uint32_t bitFacingRight, int32_t level, bool force,
                             int32_t airActionLimit, int32_t minimumSequence) {
    if (airActions[0] >= airActionLimit) return false;
    if (actionId == action && sequenceIndex < minimumSequence) return false;
    // Facing left the two double taps swap meaning.
    const uint32_t bit = facing == 1    ? bitFacingRight
                         : facing == -1 ? (bitFacingRight ^ (kCommandRightRight | kCommandLeftLeft))
                                        : 0;
    if (!(commandBits & bit)) return false;
    if (!CancelAllows(action, level, force)) return false;
    if (speedY > 0.0f && y <= kAirActionHeight) return false;
    if (!ContactAllowsCancel()) return false;
    FlushInputHistory();
    if (airActions[0] < UINT8_MAX) ++airActions[0];
    SetAction(action);
    return true;
}

bool CharacterEx::TryAirDashForward(int32_t level, bool force, int32_t airActionLimit,
                                    int32_t minimumSequence) {
    return TryAirDash(kActionAirDashForward, kCommandRightRight, level, force, airActionLimit,
                      minimumSequence);
}

bool CharacterEx::TryAirDashBackward(int32_t level, bool force, int32_t airActionLimit,
                                     int32_t minimumSequence) {
    return TryAirDash(kActionAirDashBack, kCommandLeftLeft, level, force, airActionLimit,
                      minimumSequence);
}

bool CharacterEx::TryFlight(int32_t level, bool force, int32_t airActionLimit) {
    if (airActions[0] >= airActionLimit || buttons[3] == 0) return false;
    if (stickX == 0 && stickY == 0) return false;
    if (speedY > 0.0f && y <= kAirActionHeight) return false;
    if (!CancelAllows(kActionFlight, level, force) || !ContactAllowsCancel()) return false;
    // clang-format off
    static constexpr float kAngles[3][3] = {
        // toward, neutral, away
        {45.0f, 90.0f, 135.0f},     // up
        {0.0f, 180.0f, 180.0f},     // level (neutral is ruled out above)
        {-45.0f, -90.0f, -135.0f},  // down
    };
    // clang-format on
    const int row = stickY < 0 ? 0 : stickY == 0 ? 1 : 2;
    flightAngle = kAngles[row][1 - StickTowardFront()];
    FlushInputHistory();
    if (airActions[0] < UINT8_MAX) ++airActions[0];
    SetAction(kActionFlight);
    return true;
}

void CharacterEx::StartSpellCardAction(int16_t action, int16_t level) {
    if (level >= 10) comboFlags |= 0x10;
    SetAction(action);
    FlushInputHistory();
    rotationZ = 0.0f;
}

bool CharacterEx::UseSystemCard(int32_t level) {
    // Callers ask CanUseHandCard first; an empty hand starts nothing.
    if (hand.empty()) return false;
    const int32_t id = hand.front().id;
    const auto row =
        std::find_if(std::begin(kSystemCards), std::end(kSystemCards),
                     [id](const SystemCardRow& r) { return id >= r.firstId && id <= r.lastId; });
    if (row == std::end(kSystemCards)) return false;
    if (row->needsGroundGuard && !InGroundGuard(actionId)) return false;
    if (!CancelAllows(row->action, level, false) || !ContactAllowsCancel()) return false;
    StartFlushed(row->action);
    return true;
}

void CharacterEx::AirRushStep(float speed) {
    if (actionTicks == 0) speedX = speed;
    if (actionTicks % 8 == 0) PlaySystemSe(27);
    if (actionTicks > 30) {
        NextSequence();
        speedY = 6.0f;
        speedX *= 0.5f;
    }
}

void CharacterEx::AirRushAction(float speed) {
    RearmAfterContact(5);
    if (sequenceIndex == 1) {
        RearmAfterContact(5);
        AirRushStep(speed);
    } else if (sequenceIndex == 2) {
        ApplyGravity();
        if (speedY < 0.0f && y + speedY <= GetGroundHeight()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SetAction(kActionFall);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionFall);
}

void CharacterEx::RearmAfterContact(int32_t after) {
    if (contactState == 0) return;
    if (++ActionCounter() > after) {
        contactState = 0;
        ActionCounter() = 0;
    }
}

}  // namespace dorna
