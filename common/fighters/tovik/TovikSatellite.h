// The satellites of Tovik's orbit card (object 865), as both games hold
// them: the start of a satellite's shot (sequence 8) and beam (19), the
// circle a satellite keeps round him (its radius opening to 120), and the
// pulse of a beam's glow. The story ring's satellites of the earlier game
// pulse their glow alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/MathUtil.h"

namespace tovik {

// hasParent: the beam's satellite is there (its angle parentAngle);
// orbitAngle: Tovik's.
template <class O>
void StartSatellitePiece(O& o, bool hasParent, float parentAngle, float orbitAngle) {
    if (o.sequenceIndex == 8) {
        o.remainingHits = 1;
        o.rotationZ = o.P(0);
    }
    if (o.sequenceIndex == 19) {
        o.scaleX = 2.0f;
        o.remainingHits = 1;
        if (hasParent) o.rotationZ = SinDeg(-parentAngle - orbitAngle) * -4.0f;
        o.scaleY = 0.1f;
    }
}

// At its angle on the circle of radius p1 round the point 100 above him.
template <class O, class Owner>
void CircleOwner(O& o, const Owner& owner) {
    o.SetP(1, std::min(o.P(1) + 5.0f, 120.0f));
    const float angle = -o.P(0) - owner.orbitAngle;
    o.x = owner.x + o.facing * CosDeg(angle) * o.P(1);
    o.y = owner.y + 100.0f + SinDeg(angle) * o.P(1);
}

template <class O>
void PulseGlow(O& o) {
    o.SetScale(1.0f + SinDeg(o.actionTicks * 3.0f) * 0.2f);
    o.SetAlpha(static_cast<uint8_t>(std::min(o.Alpha() + 10, 255)));
}

}  // namespace tovik
