// Tovik's round reset of his own fields, the same in both games: no orbiting
// objects and their state, the shadow at its fighters' offset. Each game's
// Tovik runs its CharacterEx reset after it.
#pragma once

namespace tovik {

template <class T>
void ResetOwnFields(T& t) {
    t.orbitCommand = t.orbitLifetime = t.orbitCommandTimer = 0;
    t.orbitAngle = t.orbitSpin = 0.0f;
    t.shadowOffset = -6.0f;
}

}  // namespace tovik
