// The order of the input decision the fighters of the newer shape share.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

namespace {

// The card-switch button.
constexpr int kButtonE = 4;

}  // namespace

void CharacterEx::DecideInOrder() {
    if (buttons[kButtonE] == 1 && actionId <= 599) {
        buttons[kButtonE] = 4;
        RotateHand();
        return;
    }
    const uint32_t flags = currentFrameData ? currentFrameData->frameFlags : 0;
    if (!(flags & (kFrameAttacksOpen | kFrameMovementOpen))) return;
    if (xCommandBits >= 700 && xCommandBits <= 799) {
        SetAction(static_cast<int16_t>(xCommandBits));
        FlushInputHistory();
        return;
    }
    const int16_t level = currentSequence ? currentSequence->cancelLevel : 0;
    if (TryMovementCancels(level, (flags & kFrameMovementOpen) != 0)) return;
    if (!(flags & kFrameAttacksOpen)) return;
    DecideAttack(level);
}

bool CharacterEx::TryMovementCancels(int16_t level, bool movementOpen) {
    if (IsOnGround()) {
        if (movementOpen && level >= 10 && TryHighJumpCancel()) return true;
        return TryGuardCancel() || TryHighJump(level, movementOpen) ||
               TryGroundDash(level, movementOpen);
    }
    const int32_t limit = weather == 10 ? 3 : 2;
    return TryAirGuardCancel() || TryAirDashForward(level, movementOpen, limit, 2) ||
           TryAirDashBackward(level, movementOpen, limit, 2) ||
           TryFlight(level, movementOpen, limit);
}

CharacterEx::NormalsInput CharacterEx::ReadNormalsInput() const {
    NormalsInput in{};
    in.forward = facing * stickX > 0 || facing * BufferedStickX() > 0;
    in.down = stickY > 0 || BufferedStickY() > 0;
    in.up = stickY < 0 || BufferedStickY() < 0;
    in.levelStick = stickY == 0;
    in.open = Open();
    in.ground = IsOnGround();
    in.dashing = actionId == kActionDashForward;
    in.orb = spirit >= kOrbSpirit;
    return in;
}

bool CharacterEx::StartNormal(int16_t action) {
    SetAction(action);
    ClearRecordedInput();
    return true;
}

bool CharacterEx::StartButtonANormal() {
    const auto clearUnlessKept = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 321:
        case 322: clearUnlessKept(); break;
        case 302:
            clearUnlessKept();
            keepMomentum = 0;
            CancelReady() = 1;
            break;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            CancelReady() = 1;
            break;
        case 305:
            speedY = 0.0f;
            keepMomentum = 0;
            speedX = 17.5f;
            gravity = 0.0f;
            break;
        case 306: ActionCounter() = 0; break;
        case 307:
        case 308: CancelReady() = 1; break;
        case 320: keepMomentum = 0; break;
        default: return false;
    }
    contactState = 0;
    remainingHits = 1;
    return true;
}

bool CharacterEx::StartDashAttack() {
    switch (actionId) {
        case 408:
            speedX = 17.5f;
            keepMomentum = 0;
            ActionCounter() = 0;
            speedY = 0.0f;
            break;
        case 418:
            speedX = 17.5f;
            if (!keepMomentum) ClearVelocity();
            break;
        default: return false;
    }
    contactState = 0;
    remainingHits = 1;
    return true;
}

bool CharacterEx::TryGroundAOpener(int16_t level) {
    const NormalsInput in = ReadNormalsInput();
    if (in.dashing && in.levelStick && in.forward && Allowed(305, level)) return StartNormal(305);
    if (in.open) {
        if (in.down && in.forward && Allowed(304, level)) return StartNormal(304);
        if (in.down && Allowed(303, level)) return StartNormal(303);
        if (in.levelStick && in.forward && Allowed(302, level)) return StartNormal(302);
    }
    return false;
}

bool CharacterEx::NormalPressed(int button) const {
    if (button < 0 || button >= 6) return false;
    return releaseDurations[button] == 1 || releaseDurations[button] == 2 || buttons[button] == 2 ||
           BufferedButton(button) != 0;
}

bool CharacterEx::TryGroundANormal(const NormalsInput& in, int16_t level, float farDistance) {
    if (in.dashing && in.levelStick && in.forward && Allowed(305, level)) return StartNormal(305);
    if (in.open) {
        if (in.down && in.forward && Allowed(304, level)) return StartNormal(304);
        if (in.down && (Allowed(303, level) || actionId == 303)) return StartNormal(303);
        if (in.levelStick && in.forward && Allowed(302, level)) return StartNormal(302);
    }
    if (contactState != 0 && contactState != 3) {
        if (actionId == 321) return StartNormal(322);
        if (actionId == 320) return StartNormal(321);
        if (actionId == 300) return StartNormal(320);
    }
    if (!in.open) return false;
    const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
    if (distance > farDistance && Allowed(301, level)) return StartNormal(301);
    if (Allowed(300, level)) return StartNormal(300);
    return false;
}

bool CharacterEx::TryAirANormal(const NormalsInput& in, int16_t level) {
    if (!in.open) return false;
    if (in.up && stickX == 0 && Allowed(309, level)) return StartNormal(309);
    if (in.down && Allowed(308, level)) return StartNormal(308);
    if (in.levelStick && in.forward && Allowed(307, level)) return StartNormal(307);
    if (Allowed(306, level)) return StartNormal(306);
    return false;
}

bool CharacterEx::TryGroundBNormal(const NormalsInput& in, int16_t level) {
    if (!in.open) return false;
    if (in.down && in.orb && Allowed(402, level)) return StartNormal(402);
    if (in.levelStick && in.forward) {
        if (!in.orb) return false;
        if (Allowed(401, level)) return StartNormal(401);
    }
    if (in.orb && Allowed(400, level)) return StartNormal(400);
    return false;
}

bool CharacterEx::TryDashShot(const NormalsInput& in) { return StartDashNormal(in, 408); }

bool CharacterEx::TryAirDownBNormal(const NormalsInput& in, int16_t level) {
    if (!in.down || !in.orb || !Allowed(406, level)) return false;
    return StartNormal(406);
}

bool CharacterEx::TryGroundCNormal(const NormalsInput& in, int16_t level) {
    if (!in.open) return false;
    if (in.down && in.orb && Allowed(412, level)) return StartNormal(412);
    if (in.levelStick && in.forward) {
        if (!in.orb) return false;
        if (Allowed(411, level)) return StartNormal(411);
    }
    if (in.orb && Allowed(410, level)) return StartNormal(410);
    return false;
}

bool CharacterEx::ContinueAString() {
    if (contactState == 0 || contactState == 3) return false;
    if (actionId == 320) return StartNormal(321);
    if (actionId == 300) return StartNormal(320);
    return false;
}

bool CharacterEx::TryGroundCNormals(const NormalsInput& in, int16_t level) {
    return StartDashNormal(in, 418) || TryGroundCNormal(in, level);
}

int CharacterEx::SpecialGroup(int16_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

bool CharacterEx::TakeSpecialRow(const SpecialRow& row, int16_t level) {
    const auto skill = [this](int slot) { return RowSkillLevel(slot); };
    if (row.needs >= 0 && skill(row.needs) < 1) return false;
    // Not learned: level 0, or unavailable because another version of the
    // skill is held.
    if (row.unlearned1 >= 0 && (skill(row.unlearned1) > 0 || skill(row.unlearned2) > 0))
        return false;
    uint8_t& groupUsed = actionPermissions[SpecialGroup(row.action) & 3];
    const bool fromSpecial = actionId >= 500 && actionId <= 599 && groupUsed == 0;
    if (!Allowed(row.levelOf ? row.levelOf : row.action, level) && !fromSpecial) return false;
    groupUsed = 1;
    FlushInputHistory();
    return true;
}

bool CharacterEx::StartSpecial(std::span<const SpecialRow> ground, std::span<const SpecialRow> air,
                               int16_t level) {
    return OfferEnteredSpecials(ground, air, [this, level](const SpecialRow& row) {
        if (!TakeSpecialRow(row, level)) return false;
        if (level >= 10) comboFlags |= 0x08;
        SetAction(row.action);
        return true;
    });
}

}  // namespace dorna
