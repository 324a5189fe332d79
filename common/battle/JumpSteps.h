// Steps of a fighter's jump that fighters of both games take alike: templates
// over the game's fighter (StartFallIfUnsupported, ClearVelocity,
// `sequenceIndex`, `keepMomentum`).
#pragma once

namespace battle_steps {

// A jump's take-off (its sequence 0): the fall where the ground gives way,
// and no speed unless the momentum is kept. True while the take-off lasts.
template <class C>
bool JumpTakingOff(C& c) {
    if (c.sequenceIndex != 0) return false;
    c.StartFallIfUnsupported();
    if (c.sequenceIndex == 0 && !c.keepMomentum) c.ClearVelocity();
    return true;
}

}  // namespace battle_steps
