// Rules both games' Oxtara hold to the letter, written once; each game keeps
// its spawns and its own names for the counters and calls these.
#pragma once

#include <cstdint>

namespace oxtara_steps {

// Where the guard flash sits on her for a guard action (dx toward her
// front): the standing guards (150..153) high and close, the crouching ones
// (154..157) low, the air guard (158) farther out; false for any other
// action, which shows no flash.
inline bool GuardFlashPlace(int32_t action, float& dx, float& dy) {
    if (action >= 150 && action <= 153) {
        dx = 35.0f;
        dy = 95.0f;
    } else if (action >= 154 && action <= 157) {
        dx = dy = 55.0f;
    } else if (action == 158) {
        dx = 85.0f;
        dy = 90.0f;
    } else {
        return false;
    }
    return true;
}

}  // namespace oxtara_steps
