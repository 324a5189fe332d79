// Object steps both games' attack objects take alike. O has the current
// sequence (`currentSequence`, linked `previous`/`next`), `sequenceIndex`,
// `actionTicks` and RestartSequence; entering the sequence landed on is the
// game's own.
#pragma once

#include <cstdint>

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

// A glow's pulse: the alpha climbs by 5 to full (work counter 0 then marks
// it lit), then sinks by 4; false once it has faded out, when the object
// ends. O has Alpha, SetAlpha and `workCounters`.
template <class O>
bool PulseAlpha(O& o) {
    const uint8_t alpha = o.Alpha();
    if (o.workCounters[0] == 0) {
        if (alpha > 250) {
            o.SetAlpha(255);
            o.workCounters[0] = 1;
        } else {
            o.SetAlpha(static_cast<uint8_t>(alpha + 5));
        }
        return true;
    }
    if (alpha < 4) return false;
    o.SetAlpha(static_cast<uint8_t>(alpha - 4));
    return true;
}

}  // namespace battle_steps
