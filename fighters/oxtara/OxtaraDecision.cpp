// Oxtara's input decision: the movement entries and the melee normals on
// button A. Her B and C attacks, specials and cards are not built yet, so no
// input reaches them.
#include <cmath>

#include "fighters/oxtara/Oxtara.h"

bool Oxtara::Pressed(int32_t button) const {
    const int32_t released = releasedButtons[button];
    return released == 1 || released == 2 || buttons[button] == 2 ||
           bufferedInput.pressed[button] != 0;
}

bool Oxtara::Allows(int32_t action, int16_t level) const {
    return GetActionCancelLevel(action) >= level;
}

void Oxtara::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
}

bool Oxtara::TryButtonA(int16_t level) {
    if (!Pressed(0)) return false;
    // An attack may only be cancelled once it has made contact.
    const bool open = actionId < 300 || (contactState != 0 && contactState != 3);
    if (!open) return false;
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool back = f * stickX < 0 || f * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool level0 = stickY == 0;
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    if (IsStandingOnGround()) {
        if (down && toward && Allows(304, level)) return start(304);
        if (down && Allows(303, level)) return start(303);
        if (level0 && toward && Allows(302, level)) return start(302);
        if (stickY >= 0 && back && (Allows(330, level) || actionId == 330)) return start(330);
        if (contactState != 0 && contactState != 3) {
            // The chain follows on contact alone; 321 waits for its frame 8.
            if (actionId == 321 && frameIndex >= 8) return start(322);
            if (actionId == 320) return start(321);
            if (actionId == 300) return start(320);
        }
        const float distance = target ? std::fabs(x - target->x) : 0.0f;
        if (distance > 90.0f && Allows(301, level)) return start(301);
        if (Allows(300, level)) return start(300);
        return false;
    }
    if (up && f * stickX == 0 && Allows(309, level)) return start(309);
    if (down && Allows(308, level)) return start(308);
    if (level0 && toward && Allows(307, level)) return start(307);
    if (actionId == 306) return start(325);
    if (Allows(306, level)) return start(306);
    return false;
}

void Oxtara::DecideAction() {
    int16_t level = 0;
    uint32_t flags = 0;
    if (TryCommonDecisionStart(level, flags)) return;
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    TryButtonA(level);
}
