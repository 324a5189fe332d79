// Rules both games' Pirra hold to the letter, written once; each game keeps
// its own names for the rest of the action or object and calls these.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/battle/Saturate.h"

namespace pirra_steps {

// The ground wind blade (850): while it blows (sequences 0, 1) it slows to
// 1 and throws a gust every 10 updates, mirrored 5 updates later; after,
// it slows to a stop.
template <class O>
void WindBladeSlowing(O& o) {
    if (o.sequenceIndex <= 1) {
        o.speedX = std::max(o.speedX - 0.4f, 1.0f);
        if (o.actionTicks % 10 == 0) o.SpawnEffect(129, o.x, o.y, o.facing, 1);
        if (o.actionTicks % 10 == 5)
            o.SpawnEffect(129, o.x, o.y, static_cast<int8_t>(-o.facing), 1);
    } else {
        o.speedX = std::max(o.speedX - 0.2f, 0.0f);
    }
}

// The ground tornado's tail (855): spent in sequence 1 it moves on (true,
// the update stops), in sequence 2 it flattens out; outside -300..1680 it
// ends (true).
template <class O>
bool TornadoTail(O& o) {
    if (o.sequenceIndex == 1) {
        if (o.remainingHits < 1) {
            o.NextSequence();
            return true;
        }
    } else if (o.sequenceIndex == 2) {
        o.remainingHits = 0;
        o.scaleY *= 0.9f;
        o.scaleX += 0.2f;
    }
    if (o.x < -300.0f || o.x >= 1680.0f) {
        o.End();
        return true;
    }
    return false;
}

// The homing gust's first sequence (825): broken (health below 0) it drops
// still into sequence 2; after 120 updates it strikes out in sequence 1.
// True when the update stops.
template <class O>
bool HomingGustTurns(O& o) {
    if (o.health < 0) {
        o.SelectSequence(2);
        o.speedX = o.speedY = 0.0f;
        return true;
    }
    if (o.actionTicks >= 120) {
        o.NextSequence();
        o.speedX = 30.0f;
        o.speedY = -30.0f;
        return true;
    }
    return false;
}

// The ground wave (821, sequence 3) stops on contact, after 90 updates, off
// the ground or under it: spent, into its next sequence (true).
template <class O>
bool GroundWaveStops(O& o) {
    if (o.contactState != 0 || o.actionTicks >= 90 || !o.IsOnGround() ||
        o.GetGroundHeight() > o.y) {
        o.remainingHits = 0;
        o.NextSequence();
        return true;
    }
    return false;
}

// The head of the spell rush (612 on the ground, 662 in the air): held on
// the ground where it stands, the spell background up to its rush, the rush
// trailing effect 127 every 5 updates and rebounding once it is guarded or
// meets a wall (true, the update stops), and the rebound's drift back.
template <class C>
bool SpellRushHead(C& c, bool air) {
    const int16_t s = c.sequenceIndex;
    if (air ? s == 6 : (s == 0 || s == 4 || s == 5)) c.StartFallIfUnsupported();
    if (s < 2) c.ShowSpellBackground(2, 2);
    if (s == 1) {
        if (c.actionTicks % 5 == 0) c.SpawnEffect(127, c.x, 0.0f, c.facing, -1);
        if (c.contactState == 2 || c.contactState == 7 || c.GetWallSide() != 0) {
            c.NextSequence();
            c.speedX = -10.0f;
            c.speedY = 14.0f;
            return true;
        }
    }
    if (s == 2 || s == 3) c.speedX = std::min(c.speedX + 0.15f, 0.0f);
    return false;
}

// The starts of her small objects: the burst ring 990 and the guard flash
// 998 stand turned 60 about the vertical; the flourish's streak 997 takes
// the sequence its parameter 2 names and, in sequence 0, flies off at 30
// forward and 15 up. False for any other id.
template <class O>
bool StartSmallObject(O& o) {
    switch (o.actionId) {
        case 990:
        case 998:
            o.rotationZ = 0.0f;
            o.rotationY = 60.0f;
            return true;
        case 997:
            o.SelectSequence(TruncToInt32(o.P(2)));
            if (o.sequenceIndex == 0) {
                o.speedX = 30.0f;
                o.speedY = 15.0f;
            }
            return true;
        default: return false;
    }
}

// The starts of her story entrances: the flourish 791 still; the drops 797
// and 798 from above at 6 forward and 30 down, their counter (`count`) at
// 0, with her sound 14. False for any other id.
template <class C>
bool StartStoryEntrance(C& c, int16_t& count) {
    switch (c.actionId) {
        case 791: c.ClearVelocity(); return true;
        case 797:
        case 798:
            c.ClearVelocity();
            c.speedX = 6.0f;
            c.speedY = -30.0f;
            count = 0;
            c.PlayCharacterSe(14);
            return true;
        default: return false;
    }
}

}  // namespace pirra_steps
