// Rules both games' Vashel hold to the letter, written once over the game's
// layout: O is a game's Vashel object class, F its Vashel, P an object of
// its pool. Each game passes its own owner and parent links.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/MathUtil.h"

namespace vashel_steps {

// Faces the owner from the object's side; level with it, the facing stays.
template <class O, class F>
void FaceOwner(O& o, const F& owner) {
    if (o.x > owner.x)
        o.facing = -1;
    else if (o.x < owner.x)
        o.facing = 1;
}

// A thread from the owner's hand point (100 above the owner) to its doll,
// the parent: turned toward it and stretched over the distance (a thread
// picture is 256 wide). True, with the object ended, when there is no
// parent or the parent has reached sequence n.
template <class O, class F, class P>
bool StretchToTarget(O& o, const F* owner, const P* parent, int32_t n) {
    if (owner) {
        o.x = owner->x;
        o.y = owner->y + 100.0f;
    }
    if (!parent) {
        o.End();
        return true;
    }
    const float dx = parent->x - o.x, dy = parent->y - o.y;
    o.rotationZ = o.facing == 1 ? -Atan2Deg(dy, dx) : Atan2Deg(dy, dx) + 180.0f;
    o.workValues[0] = dx * dx;
    o.workValues[1] = dy * dy;
    o.workValues[2] = std::sqrt(o.workValues[0] + o.workValues[1]);
    o.scaleX = o.workValues[2] * 0.00390625f;
    if (parent->sequenceIndex == n) {
        o.End();
        return true;
    }
    return false;
}

// One update of the flight back to the owner's hand point, speeding up by 2
// to 20; true, with the object ended, once within 20 of it both ways (or
// without an owner). The caller moves the object otherwise.
template <class O, class F>
bool ReturnToOwner(O& o, const F* owner) {
    if (!owner) {
        o.End();
        return true;
    }
    const float hx = owner->x, hy = owner->y + 100.0f;
    const float a = Atan2Deg(hy - o.y, hx - o.x);
    o.workValues[2] = -a;
    o.workValues[0] = std::min(o.workValues[0] + 2.0f, 20.0f);
    o.SetVelocityFromAngle(-a, o.workValues[0]);
    FaceOwner(o, *owner);
    if (std::fabs(hx - o.x) < 20.0f && std::fabs(hy - o.y) < 20.0f) {
        o.End();
        return true;
    }
    return false;
}

// The story object (999): it drops until it lands, marking its owner
// `landed`; waits in sequence 2 for the owner's `release` mark, then flies
// off facing right and falls in sequence 4. The marks are each game's own
// fields (null without an owner).
template <class O, class Landed, class Release>
void StoryObjectStep(O& o, Landed* landed, const Release* release) {
    if (o.sequenceIndex == 0) {
        o.speedY -= 0.3f;
        if (o.y + o.speedY <= o.GetGroundHeight()) {
            if (landed) *landed = 1;
            o.y = o.GetGroundHeight();
            o.speedX = o.speedY = o.gravity = 0.0f;
            o.SelectSequence(1);
            return;
        }
    } else if (o.sequenceIndex == 2) {
        if (release && *release == 1) {
            o.NextSequence();
            o.facing = 1;
            return;
        }
    } else if (o.sequenceIndex == 4) {
        o.speedY -= o.gravity;
    }
    o.Move();
    if (o.AdvanceOrEnd()) return;
    if (o.sequenceIndex == 4 && o.EnteredSequence()) {
        o.speedX = o.speedY = 15.0f;
        o.gravity = 0.2f;
    }
}

}  // namespace vashel_steps
