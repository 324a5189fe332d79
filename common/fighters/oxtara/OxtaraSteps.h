// Rules both games' Oxtara hold to the letter, written once; each game keeps
// its spawns and its own names for the counters and calls these.
#pragma once

#include <cstdint>

namespace oxtara_steps {

// Where the guard flash sits on her for a guard action (dx toward her
// front): the standing guards (150..153) high and close, the crouching ones
// (154..157) low, the air guard (158) farther out; false for any other
// action, which shows no flash.
inline bool GuardFlashPlace(int32_t action, float& dx, float& dy) {
    if (action >= 150 && action <= 153) {
        dx = 35.0f;
        dy = 95.0f;
    } else if (action >= 154 && action <= 157) {
        dx = dy = 55.0f;
    } else if (action == 158) {
        dx = 85.0f;
        dy = 90.0f;
    } else {
        return false;
    }
    return true;
}

// The orbiting body (815) by its sequence: 0 circles at a random turn rate
// (draw360 gives 0..360), 1 is a homing bullet with its trail (launch sets
// its speed and angle from the parameters), 2 and 3 turn slowly.
template <class O, class Draw, class Launch>
void Start815Sequence(O& o, Draw draw360, Launch launch) {
    switch (o.sequenceIndex) {
        case 0:
            o.rotationY = 70.0f;
            o.workValues[0] = 1.0f;
            o.workValues[1] = draw360() - 180.0f;
            o.workValues[3] = o.workValues[1] < 0.0f ? 2.0f : 0.0f;
            o.workValues[4] = 10.0f;
            break;
        case 1:
            o.CreateTrail(991, 10.0f, 20, 1, 2);
            o.remainingHits = 2;
            launch();
            break;
        case 2:
            o.rotationY = 70.0f;
            o.workValues[0] = 0.15f;
            break;
        case 3:
            o.rotationY = 70.0f;
            o.workValues[0] = 0.2f;
            o.workValues[1] = 12.0f;
            break;
        default: break;
    }
}

// The pillar card's burst (853, sequence 6): a random width (draw100 gives
// 0..100), the wide mask 990 over it, rising.
template <class O, class Draw>
void StartPillarBurst(O& o, Draw draw100) {
    o.scaleX = 0.25f + 0.01f * draw100();
    o.SetMaskSprite(990);
    if (o.maskSprite) {
        o.maskSprite->scaleX = o.maskSprite->scaleY = 10.0f;
        o.maskSprite->x = o.x;
        o.maskSprite->y = o.y;
        o.maskSprite->facing = o.facing;
    }
    o.speedY = 30.0f;
}

// The scattered pieces (903) by their sequence, p0 their angle: draw(n)
// gives 0..n, launch sets the speed from the parameters.
template <class O, class Draw, class Launch>
void Start903Sequence(O& o, float p0, Draw draw, Launch launch) {
    switch (o.sequenceIndex) {
        case 0: o.rotationZ = p0; break;
        case 1: o.remainingHits = 1; break;
        case 2: o.SetScale(0.5f + 0.1f * draw(10)); break;
        case 3:
            o.remainingHits = 1;
            o.rotationZ = p0;
            launch();
            break;
        case 5: o.SetScale(0.25f + 0.1f * draw(15)); break;
        case 6:
            o.workValues[0] = 1.0f;
            o.rotationZ = draw(360);
            o.rotationX = draw(140) - 70.0f;
            o.rotationY = draw(140) - 70.0f;
            break;
        case 7:
            o.workValues[0] = 1.0f;
            o.SetAlpha(0);
            break;
        default: break;
    }
}

// The pillar (853) in its first two sequences: on the ground under its
// caster while she casts; once she stops, on into sequence 2 harmless, and
// false (the update ends there).
template <class O, class Owner>
bool HoldPillarOnCaster(O& o, bool casting, const Owner* owner) {
    if (!casting) {
        o.SelectSequence(2);
        o.remainingHits = 0;
        return false;
    }
    o.x = owner->x;
    o.y = o.GetGroundHeight();
    return true;
}

}  // namespace oxtara_steps
