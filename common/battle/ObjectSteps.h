// Object steps both games' fighters' objects take alike (the story carrier,
// an object riding on its parent). O is a game's object class; the marks a
// carrier sets on its rider are the game's own fields, passed by address.
#pragma once

#include <cstdint>

namespace battle_steps {

// An object riding on `parent`: put on it each update; true once the parent
// reaches `endSequence`, where the object ends (by its own class's rule).
template <class O, class P>
bool RideUntilSequence(O& o, const P& parent, int16_t endSequence) {
    o.x = parent.x;
    o.y = parent.y;
    return parent.sequenceIndex == endSequence;
}

// The story carrier (999) while it carries its rider (its first sequences;
// how many is each carrier's own): the rider keeps to its x, beyond the
// stage's margins (x outside -200..1480) it ends (true), and after its first
// sequence it falls under its gravity.
template <class O, class R>
bool CarrierCarries(O& o, R* rider) {
    if (rider) rider->x = o.x;
    if (o.x > 1480.0f || o.x < -200.0f) {
        o.End();
        return true;
    }
    if (o.sequenceIndex >= 1) o.speedY -= o.gravity;
    return false;
}

// The carrier's later sequences: 4 falls 0.35 faster each update until its
// next step reaches the ground, where it stops there in 5 and marks its rider
// landed; 6 waits for the rider's go mark and moves on facing right; 8 falls
// under its gravity. True when the update ends there. `landed` and `go` are
// the rider's marks (null without a rider).
template <class O, class Landed, class Go>
bool CarrierSetsDown(O& o, Landed* landed, const Go* go) {
    const int16_t s = o.sequenceIndex;
    if (s == 4) {
        o.speedY -= 0.35f;
        const float ground = o.GetGroundHeight();
        if (o.y + o.speedY <= ground) {
            if (landed) *landed = 1;
            o.y = ground;
            o.speedX = o.speedY = o.gravity = 0.0f;
            o.SelectSequence(5);
            return true;
        }
    } else if (s == 6) {
        if (go && *go == 1) {
            o.NextSequence();
            o.facing = 1;
            return true;
        }
    } else if (s == 8) {
        o.speedY -= o.gravity;
    }
    return false;
}

}  // namespace battle_steps
