// The defender's reaction to a guard, alike in both games' hit checks.
#pragma once

#include <cstdint>

namespace battle_steps {

// Guard kind g (1 to 4: the stances, 2 and 4 the wrong ones; 5 in the air)
// picks the guard action by the hit's level, or the crushed-guard action
// when the guard broke. Another kind keeps the action unless the guard broke,
// when the defender staggers on the ground (143) or in the air (145),
// `onGround()` telling which; only kinds 1 to 5 reset its parameters.
template <class F, class OnGround>
void ApplyGuardReaction(F& d, int32_t g, bool crushed, int32_t level, OnGround onGround) {
    int32_t action = -1;
    bool reset = true;
    switch (g) {
        case 1: action = crushed ? 143 : 150 + level; break;
        case 2: action = crushed ? 143 : 159 + level; break;
        case 3: action = crushed ? 143 : 154 + level; break;
        case 4: action = crushed ? 143 : 163 + level; break;
        case 5: action = crushed ? 145 : 158; break;
        default:
            reset = false;
            if (crushed) action = onGround() ? 143 : 145;
            break;
    }
    if (action >= 0) d.SetAction(action);
    if (reset) d.ResetParameters();
}

}  // namespace battle_steps
