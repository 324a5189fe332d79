// The placing and waiting story-script commands that both games' story
// opponents answer alike where their own commands take them. C is a game's
// fighter class with the battle object's fields and slots (x, y, speeds,
// gravity, facing, actionId, SetAction, SelectSequence, ClearVelocity,
// SpawnObject) and Target() (the opponent, or null).
#pragma once

#include <cstdint>

namespace story_steps {

// Three zero creation parameters in the form the game's SpawnObject takes.
struct ZeroParameters {
    int32_t words[3] = {};
    float values[3] = {};
    operator const int32_t*() const { return words; }
    operator const float*() const { return values; }
};

// 5 (at the origin, still, standing), 6 (the fall of 790 from high above),
// 8 (action 139 with the carrier 999), 105 (high above, 250 in front of the
// opponent and facing it, action 795), 110 (action 796), and the waits 7
// and 51 (for the stand) and 102, 106, 111 and 121 (for the story pose
// 700). False when the command is not one of them; otherwise `wait` says
// whether the script polls it again.
template <class C>
bool RunPlacingCommand(C& c, int32_t command, bool& wait) {
    wait = false;
    switch (command) {
        case 5:
            c.x = 0.0f;
            c.y = 0.0f;
            c.ClearVelocity();
            c.SetAction(0);
            return true;
        case 6:
            c.SetAction(790);
            c.SelectSequence(2);
            c.x = 480.0f;
            c.y = 800.0f;
            c.speedX = c.speedY = 0.0f;
            c.gravity = 0.25f;
            return true;
        case 7:
        case 51: wait = c.actionId != 0; return true;
        case 8:
            c.SetAction(139);
            c.SpawnObject(999, c.x, c.y, 1, 1, ZeroParameters{}, 3);
            return true;
        case 102:
        case 106:
        case 111:
        case 121: wait = c.actionId != 700; return true;
        case 105:
            c.y = 960.0f;
            if (const auto* target = c.Target()) {
                c.x = target->x + 250.0f * static_cast<float>(target->facing);
                c.facing = static_cast<int8_t>(-target->facing);
            }
            c.SetAction(795);
            return true;
        case 110: c.SetAction(796); return true;
        default: return false;
    }
}

// A leap in from the left edge: facing right at (100, y), `speedX` forward
// and `speedY` up under gravity 0.5, then `action` starts.
template <class C>
void LeapInFromLeft(C& c, int16_t action, float y, float speedX, float speedY) {
    c.facing = 1;
    c.x = 100.0f;
    c.y = y;
    c.speedX = speedX;
    c.speedY = speedY;
    c.gravity = 0.5f;
    c.SetAction(action);
}

}  // namespace story_steps
