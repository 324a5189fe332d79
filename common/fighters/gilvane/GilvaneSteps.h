// Rules both games' Gilvane hold to the letter, written once over the game's
// fighter layout: C is a game's Gilvane, O its object class. Each game keeps
// what differs (its spawns, its own names for the counters) and calls these.
// The object steps that end the object answer true then.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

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

// A splashing shot (801 sequence 6, 851 sequence 1) met something: it
// stops, large.
template <class O>
void StopForSplash(O& o) {
    o.speedX = o.speedY = 0.0f;
    o.SetFrame(1);
    o.SetScale(2.0f);
}

// The rising sparks (801 sequence 8, 851 sequence 3): growing less and
// less, falling back, fading from update `from` on.
template <class O>
bool RisingSpark(O& o, int32_t from) {
    float& w1 = o.workValues[0];
    o.Grow(w1);
    o.speedY -= 0.3f;
    w1 = std::max(w1 - 0.3f, 0.05f);
    return o.actionTicks >= from && o.Fade(15);
}

// The reddening rings (801 sequence 7, 851 sequence 2).
template <class O>
bool FadingRing(O& o) {
    o.Grow(0.01f);
    return o.Fade(30, 0, 2 | 4);
}

// 600's landing ring (850 sequence 3).
template <class O>
bool Ring850(O& o) {
    o.Grow(o.workValues[0]);
    o.workValues[0] *= 0.9f;
    return o.Fade(8, 0, 2 | 1);
}

// 600's smoke (850 sequence 6): it rises faster and faster.
template <class O>
bool Smoke850(O& o) {
    if (o.Fade(8, 0, 2 | 1)) return true;
    o.Grow(0.02f);
    o.speedY -= 0.3f;
    o.y += o.speedY;
    return false;
}

// 604's halos (854 sequences 1 and 2) about their core `p`: they turn
// with it (the second against it), take its size and ride on the owner
// while it holds, the first pulsing; they fade out with the core.
template <class O, class P>
bool Halo854(O& o, const P* p) {
    if (!p) {
        o.End();
        return true;
    }
    o.rotationZ = o.sequenceIndex == 1 ? p->rotationZ : -p->rotationZ;
    if (p->workCounters[0] == 0) {
        o.SetScale(p->scaleX);
        o.FollowOwner(0, 0);
        if (o.sequenceIndex == 1)
            o.SetAlpha(static_cast<uint8_t>(
                TruncToInt32(127.0f - 127.0f * CosDeg(4.0f * static_cast<float>(o.actionTicks)))));
    }
    return p->workCounters[0] == 2 && o.Fade(10, 0, 2 | 4);
}

// 604's pieces without their core dwindle away (854 sequences 4 to 6).
template <class O>
bool Dwindle854(O& o) {
    o.remainingHits = 0;
    o.scaleX *= 0.8f;
    if (o.scaleX >= 0.01f) return false;
    o.End();
    return true;
}

// 604's afterimages (854 sequence 9) drift up as they fade.
template <class O>
bool Afterimage854(O& o) {
    o.rotationZ -= 2.0f;
    if (o.Fade(7, 0, 2 | 4)) return true;
    o.y += 12.0f;
    return false;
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
