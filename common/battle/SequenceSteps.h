// Sequence steps both games' attack objects take alike. O has the current
// sequence (`currentSequence`, linked `previous`/`next`), `sequenceIndex`,
// `actionTicks` and RestartSequence; entering the sequence landed on is the
// game's own.
#pragma once

namespace battle_steps {

// The end of a step forward: true (sequence index and ticks back at 0) when
// the step came round to the action's first sequence, so its animation is
// over.
template <class O>
bool CameRoundToFirstSequence(O& o) {
    if (o.currentSequence->previous) return false;
    o.sequenceIndex = 0;
    o.actionTicks = 0;
    return true;
}

// A step back: the current sequence (the action's first when there is none)
// gives way to its previous one; at the first it stays.
template <class O>
void StepSequenceBack(O& o) {
    if (!o.currentSequence) o.RestartSequence();
    if (o.currentSequence->previous) {
        --o.sequenceIndex;
        o.actionTicks = 0;
        o.currentSequence = o.currentSequence->previous;
    }
}

}  // namespace battle_steps
