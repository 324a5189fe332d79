// The shockwave of the steered beam's air start (object 853, sequence 10),
// the same in both games: it turns 2 degrees an update and ends once Tovik
// has left action 603; while he winds up (his sequence 0) it opens toward
// full size, each size leaving an echo that the caller spawns in its game's
// way; after that it fades.
#pragma once

namespace tovik {

enum class ShockwaveStep { kEnd, kEcho, kFade };

template <class O, class Owner>
ShockwaveStep StepShockwave(O& o, const Owner* owner) {
    o.rotationZ += 2.0f;
    if (!owner || owner->actionId != 603) return ShockwaveStep::kEnd;
    if (owner->sequenceIndex != 0) return ShockwaveStep::kFade;
    o.SetScale(1.0f - o.workValues[0]);
    o.workValues[0] *= 0.8f;
    return ShockwaveStep::kEcho;
}

}  // namespace tovik
