// Steps of Bexla's moves and objects that both games' Bexla run alike; the
// parts around them (how a game lands a fighter, spawns, fades) stay with
// each game. B is a game's Bexla class, O its object class.
#pragma once

#include <cstdint>

// Sequences 5 and 6 of the hop that starts in 304, then its speed cap: sequence
// 5 moves on after 12 updates on the ground (true: the update ends there), 6
// brakes by 1 to a stop; faster than 14 eases by 0.5. `seq` is the sequence
// the update began in.
template <class B>
bool HopSkidStep(B& b, int16_t seq) {
    if (seq == 5 && b.actionTicks >= 12) {
        b.NextSequence();
        return true;
    }
    if (seq == 6) {
        b.speedX -= 1.0f;
        if (b.speedX < 0.0f) {
            b.speedX = 0.0f;
            b.keepMomentum = 0;
        }
    }
    if (b.speedX > 14.0f) b.speedX -= 0.5f;
    return false;
}

// The spinning fall of the dive 310: half gravity, a turn of 40, the dash
// sound every 15 updates; true once it reaches the ground.
template <class B>
bool DiveSpinLands(B& b) {
    b.speedY -= b.gravity * 0.5f;
    b.rotationZ += 40.0f;
    if (b.actionTicks % 15 == 0) b.PlaySystemSe(27);
    return b.HasLanded();
}

// The rebound of a wall slam (76, else 78) as it enters sequence 1: turned
// round and thrown off the wall, slower and higher from 76; true then.
template <class B>
bool WallRebound(B& b, int16_t id) {
    b.AdvanceFrame();
    if (!b.EnteredSequence(1)) return false;
    b.facing = static_cast<int8_t>(-b.facing);
    b.speedX = id == 76 ? -3.0f : -5.0f;
    b.speedY = id == 76 ? 10.0f : 3.0f;
    b.gravity = 0.5f;
    return true;
}

// The reappearance of the dive from above (its sequence 2), once placed
// across from the opponent: at height 200, drifting up and on, with its sound.
template <class B>
void ReappearAbove(B& b) {
    b.y = 200.0f;
    b.speedX = 6.0f;
    b.speedY = 8.0f;
    b.PlayCharacterSe(6);
}

// The dive itself, from frame 7 of sequence 2, which fills the card gauge.
template <class B>
void DiveFromAbove(B& b) {
    if (!b.EnteredFrame(2, 7)) return;
    b.speedX = 7.5f;
    b.speedY = -24.0f;
    b.AddCardGaugeScaled(50);
}

// The chain finisher's hold (sequence 1) ends after 240 updates: on into the
// fall at gravity 0.2 (true).
template <class B>
bool ChainHoldEnds(B& b) {
    if (b.actionTicks < 240) return false;
    b.NextSequence();
    b.gravity = 0.2f;
    return true;
}

// The 848 trail's orbit (sequence 3) turns by 6 an update; true while it
// still follows Bexla, before its release mark (workCounters[0]) is set.
template <class O>
bool TrailOrbits(O& o) {
    o.rotationZ += 6.0f;
    return o.workCounters[0] == 0;
}

// A streak's shrink as it flies out: wider and flatter each update, gone
// once flat (true: the object ended).
template <class O>
bool StreakShrinks(O& o) {
    o.scaleX += 0.01f;
    o.scaleY *= 0.85f;
    if (o.scaleY >= 0.02f) return false;
    o.End();
    return true;
}

// A spark's spin down (sequence 5): the turn slows by 5 % an update while it
// stretches wide and flattens.
template <class O>
void SparkSpinDown(O& o) {
    o.rotationZ += o.workValues[0];
    o.workValues[0] *= 0.95f;
    o.scaleX += 0.15f;
    o.scaleY *= 0.97f;
}

// The set-up of the 817 barrier's sequences: 3 starts opaque, 4 makes it
// hit again from scratch, five times.
template <class O>
void BarrierSetup817(O& o) {
    if (o.sequenceIndex == 3) o.workValues[0] = 255.0f;
    if (o.sequenceIndex == 4) {
        o.contactState = 0;
        o.workValues[0] = 1.0f;
        o.remainingHits = 5;
    }
}

// The set-up of the 869 spin's first sequence: growth 0.2, a full turn, 10.
template <class O>
void SpinSetup869(O& o) {
    o.workValues[0] = 0.2f;
    o.workValues[1] = 360.0f;
    o.workValues[2] = 10.0f;
}
