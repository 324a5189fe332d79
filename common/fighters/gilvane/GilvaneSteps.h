// Rules both games' Gilvane hold to the letter, written once over the game's
// fighter layout: C is a game's Gilvane, O its object class. Each game keeps
// what differs (its spawns, its own names for the counters) and calls these.
// The object steps that end the object answer true then.
#pragma once

#include <algorithm>

namespace gilvane_steps {

// ---- Fighter ------------------------------------------------------------------

// The air up melee (309) at its frame 4: half the run-up, a small hop that
// hangs (the held beam is the game's own spawn).
template <class C>
void HangingHop309(C& c) {
    c.PlayCharacterSe(18);
    c.speedX *= 0.5f;
    c.speedY = 3.0f;
    c.gravity = 0.0f;
}

// The entrances from above (797, 798) reaching 150 high: into the slow
// descent of sequence 1 (the ring of shots is the game's own).
template <class C>
void EntranceDescent(C& c) {
    c.PlayCharacterSe(6);
    c.SelectSequence(1);
    c.ClearVelocity();
    c.gravity = 0.2f;
    c.speedY = 4.0f;
}

// ---- Objects ----------------------------------------------------------------

// The homing orb (800) met something in its frame 1: it stops and bursts
// (the shards are the game's own spawns).
template <class O>
void StopForBurst800(O& o) {
    o.speedX = o.speedY = 0.0f;
    o.SetFrame(2);
    o.DestroyTrail();
}

// The strong orb's splash (801 sequence 6) met something: it stops, large.
template <class O>
void StopForSplash801(O& o) {
    o.speedX = o.speedY = 0.0f;
    o.SetFrame(1);
    o.SetScale(2.0f);
}

// 801's rising spark (sequence 8).
template <class O>
bool RisingSpark801(O& o) {
    float& w1 = o.workValues[0];
    o.Grow(w1);
    o.speedY -= 0.3f;
    w1 = std::max(w1 - 0.3f, 0.05f);
    return o.actionTicks >= 30 && o.Fade(15);
}

// 801's curling spark (sequence 10): its turn and growth.
template <class O>
void Curl801(O& o) {
    float& w1 = o.workValues[0];
    o.rotationZ += w1;
    o.workValues[1] += 0.1f;
    w1 *= 0.95f;
    o.Grow(0.005f);
}

// The flowers of 820 (sequence 1) and 848 (sequence 13): still, turning at
// least half a degree, growing, fading.
template <class O>
bool Flower(O& o) {
    o.speedX = o.speedY = 0.0f;
    o.workValues[0] = std::max(o.workValues[0], 0.5f);
    o.rotationZ += o.workValues[0];
    o.Grow(0.03f);
    return o.Fade(10, 11);
}

// 848's turning ring (sequence 11).
template <class O>
bool Ring848(O& o) {
    o.rotationZ -= 10.0f;
    o.Grow(0.1f);
    return o.Fade(15);
}

// The pillar's collapse (815 sequence 1).
template <class O>
bool Collapse815(O& o) {
    o.scaleX *= 0.95f;
    o.speedY = -2.0f;
    return o.Fade(15);
}

// The pillar's debris (815 sequence 5), reddening as it fades.
template <class O>
bool Debris815(O& o) {
    o.speedX *= 0.95f;
    o.speedY -= 0.35f;
    return o.Fade(5, 0, 4 | 2);
}

// The halo shot's trail (825 sequence 4).
template <class O>
bool Trail825(O& o) {
    o.Grow(0.05f);
    return o.Fade(20);
}

// The column (830) at the top: it turns into the falling column, maskless.
template <class O>
void ColumnFalls830(O& o) {
    o.NextSequence();
    o.y = 1300.0f;
    o.rotationZ = 0.0f;
    o.speedY = -20.0f;
    o.ReleaseMaskSprite();
}

// The lobbed blob (830 sequence 2): true when it splashes.
template <class O>
bool Blob830(O& o) {
    o.speedY -= 0.85f;
    o.rotationZ += o.workValues[0];
    o.speedX *= 0.95f;
    return o.HasLanded() || o.remainingHits < 1;
}

// The splash (830 sequence 5).
template <class O>
bool Splash830(O& o) {
    o.speedX *= 0.98f;
    if (o.Fade(10)) return true;
    o.speedY -= 0.5f;
    o.rotationZ += o.workValues[0];
    if (!o.HasLanded()) return false;
    o.End();
    return true;
}

// The column (831) after its rise: turning ever faster, sinking, fading.
template <class O>
bool Sinking831(O& o) {
    o.rotationZ -= o.workValues[0];
    o.workValues[0] += 0.01f;
    o.speedY -= 0.05f;
    return o.Fade(5);
}

}  // namespace gilvane_steps
