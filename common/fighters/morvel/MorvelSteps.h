// Object steps both games' Morvel take alike, as templates over the game's
// object layout. O provides the battle object's fields and slots it names
// (x, y, speedX, speedY, facing, scaleX, scaleY, rotationZ, centreX,
// centreY, workValues, workCounters, remainingHits, contactState,
// sequenceIndex, frameIndex, P, SetP, Alpha, SetAlpha, NextSequence,
// SelectSequence, SetFrame).
#pragma once

#include <algorithm>
#include <cstdint>

namespace morvel_steps {

// The shot's contact step while hits remain: it slows to 3 and is rearmed
// every fifth count; the strong sequence 4 with three hits or fewer left
// goes on in its next sequence at the same frame. True when it did (the
// update ends there).
template <class O>
bool ShotContactStep(O& o) {
    if (o.remainingHits <= 0) return false;
    o.SetP(1, 3.0f);
    if (o.workCounters[0] >= 5) {
        o.workCounters[0] = 0;
        o.contactState = 0;
        if (o.sequenceIndex == 4 && o.remainingHits <= 3) {
            const int16_t f = o.frameIndex;
            o.NextSequence();
            o.SetFrame(f);
            return true;
        }
    }
    ++o.workCounters[0];
    return false;
}

// The rearm of the lasting hitters (cannon 857, sequences 9 and 10 of 940): every
// fourth update in contact they may hit once more.
template <class O>
void RearmEveryFourth(O& o) {
    if (o.contactState != 0 && ++o.workCounters[1] >= 4) {
        o.workCounters[1] = 0;
        o.contactState = 0;
        o.remainingHits = 1;
    }
}

// The wheel 900's start: sequence 0 waits unseen, flat and tall; sequence
// 1 is the rolling wheel with one hit. True for sequence 1, which the
// caller sets moving along its parameters.
template <class O>
bool StartWheel(O& o) {
    if (o.sequenceIndex == 0) {
        o.SetAlpha(0);
        o.scaleX = 0.0f;
        o.scaleY = 3.0f;
    } else if (o.sequenceIndex == 1) {
        o.remainingHits = 1;
        return true;
    }
    return false;
}

// The rider 816's sequence 0: unseen, one hit, its rise at 0.25 from 100.
template <class O>
void StartRider(O& o) {
    o.SetAlpha(0);
    o.workValues[0] = 0.25f;
    o.remainingHits = 1;
    o.workValues[1] = 100.0f;
}

// A satellite leaves its orbit on the owner's command: it faces the
// owner's way, shows and may hit once, drawn in front.
template <class O, class Owner>
void ReleaseSatellite(O& o, const Owner& owner) {
    o.facing = owner.facing;
    o.remainingHits = 1;
    o.contactState = 0;
    o.SetAlpha(255);
    o.layer = 1;
}

// A released satellite that is not shot returns to a point 100 above the
// owner (sequence 2), from speed 1.
template <class O, class Owner>
void ReturnSatellite(O& o, const Owner& owner) {
    o.SelectSequence(2);
    o.workValues[1] = 1.0f;
    o.workValues[2] = owner.x;
    o.workValues[3] = owner.y + 100.0f;
}

// The keystone 821 while the owner winds up (sequence 1): it fades in, and
// before the owner's sequence 2 it keeps over the owner, its offset
// growing by a step that slows to 2, on the side P(1) gives.
template <class O, class Owner>
void KeystoneRiseStep(O& o, const Owner& owner) {
    o.SetAlpha(static_cast<uint8_t>(std::min(o.Alpha() + 20, 255)));
    if (owner.sequenceIndex < 2) {
        o.x = owner.x;
        o.workValues[0] += o.workValues[1];
        o.workValues[1] = std::max(o.workValues[1] * 0.85f, 2.0f);
        o.y = owner.y + 100.0f + (o.workValues[0] + 100.0f) * o.P(1);
    }
}

// A boulder's burst (sequence 1): it flattens and widens by a step that
// dies away.
template <class O>
void BoulderBurstStep(O& o) {
    o.scaleY *= 0.95f;
    o.scaleX += o.workValues[0];
    o.workValues[0] *= 0.95f;
}

// The finale's stone 997 as it falls (sequence 0): it turns back at the
// screen's edges (`left`, `right`), spins down under gravity 0.25 about its
// tip, and on the ground lies still and flat in its next sequence. True on
// that landing; the caller then moves it.
template <class O>
bool StoneFallStep(O& o, float left, float right) {
    const float moving = static_cast<float>(o.facing) * o.speedX;
    if ((o.x > right && moving > 0.0f) || (o.x < left && moving < 0.0f)) o.speedX = -o.speedX;
    o.speedY -= 0.25f;
    o.centreX = 3.0f;
    o.centreY = 45.0f;
    o.rotationZ -= 48.0f;
    if (o.y > 0.0f) return false;
    o.speedX = o.speedY = 0.0f;
    o.y = 0.0f;
    o.rotationZ = 0.0f;
    o.NextSequence();
    return true;
}

}  // namespace morvel_steps
