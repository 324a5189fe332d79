// Steps of Kessin's actions and objects that stand to the letter in both
// games' Kessin: templates over the game's fighter and object layout, which
// each game's Kessin calls where its rules take the step.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kessin {

// ---- Fighter ----------------------------------------------------------------------

// The dash rushes 408 and 418 start 14 forward on the level; 408 also
// drops its gravity.
template <class K>
void StartDashRush(K& k) {
    k.keepMomentum = 0;
    k.speedX = 14.0f;
    k.speedY = 0.0f;
    if (k.actionId == 408) k.gravity = 0.0f;
}

// The entrances 797 and 798 slide in at 17.5 under gravity 1.2, their
// counter at 0, with the dash sound.
template <class K>
void StartSlideIn(K& k, int16_t& counter) {
    k.ClearVelocity();
    k.PlaySystemSe(31);
    k.speedX = 17.5f;
    counter = 0;
    k.speedY = 0.0f;
    k.gravity = 1.2f;
}

// One update of the entrances 797 (from the left, to x 480) and 798 (from
// the right, to x 800): the fall lands into the slide, sequence 1, which
// brakes by 0.2 and never passes its mark; the end stands Kessin (797) or
// puts it in the story pose 700 (798).
template <class K>
void SlideInStep(K& k) {
    const bool right = k.actionId == 798;
    if (k.sequenceIndex == 0) {
        k.ApplyGravity();
        if (k.HasLanded()) {
            k.PlaySystemSe(30);
            k.SelectSequence(1);
            k.y = k.GetGroundHeight();
            k.speedY = 0.0f;
            return;
        }
    } else if (k.sequenceIndex == 1) {
        k.speedX = std::max(k.speedX - 0.2f, 0.0f);
        if (right ? k.x < 800.0f : k.x > 480.0f) {
            k.x = right ? 800.0f : 480.0f;
            k.speedX = 0.0f;
        }
    }
    if (k.AdvanceFrame()) k.SetAction(right ? 700 : 0);
}

// ---- Objects ----------------------------------------------------------------------

// Object 810's start by the owner's skill level of slot 0: how long it
// spins and how fast it goes; from level 4 the strong version (its next
// sequence, two hits).
template <class O>
void StartSpinnerByLevel(O& o, int32_t level) {
    if (level <= 0) {
        o.workCounters[0] = 30;
        o.speedX = 2.0f;
    } else if (level <= 3) {
        o.workCounters[0] = 50;
        o.speedX = 3.0f;
    } else {
        o.workCounters[0] = 80;
        o.speedX = 4.0f;
        o.NextSequence();
        o.remainingHits = 2;
    }
}

// The spinning ring of the mirror spell cards: its spin slows (never below
// 0.1) and its growth dies away.
template <class O>
void SpinRingStep(O& o) {
    o.rotationZ += o.workValues[0];
    o.workValues[0] = std::max(o.workValues[0] * 0.98f, 0.1f);
    o.scaleX += o.workValues[1];
    o.scaleY += o.workValues[1];
    o.workValues[1] *= 0.9f;
}

// A cut line of spell card 603: 100 along its angle, stretching and
// thinning; false once it has thinned away (the caller ends it), else the
// caller moves it.
template <class O>
bool CutLineStep(O& o, float angle) {
    o.SetVelocityFromAngle(angle, 100.0f);
    o.scaleX += 0.2f;
    o.scaleY -= 0.1f;
    return o.scaleY > 0.0f;
}

// The afterglow of a cut of spell card 603: it lengthens and thins.
template <class O>
void CutAfterglowStep(O& o) {
    o.scaleX += 0.1f;
    o.scaleY *= 0.98f;
}

// A storm particle of 730 and 731: it rises, slows, and its spin dies away.
template <class O>
void StormParticleStep(O& o) {
    o.speedY -= 0.1f;
    o.speedX *= 0.98f;
    o.rotationZ += o.workValues[0];
    o.workValues[0] *= 0.98f;
    o.scaleX += 0.001f;
    o.scaleY += 0.001f;
}

// A masked streak: it lengthens by a dying step and narrows by `narrow`.
template <class O>
void StreakStep(O& o, float narrow) {
    o.scaleY += o.workValues[0];
    o.workValues[0] *= 0.95f;
    o.scaleX *= narrow;
}

// The dropper of story action 720 drops its next object on this update:
// every workCounters[1] updates while fewer than workCounters[2] have
// fallen (a zero spacing drops none).
template <class O>
bool DropDue(const O& o) {
    return o.workCounters[1] > 0 && o.actionTicks % o.workCounters[1] == 0 &&
           o.workCounters[0] < o.workCounters[2];
}

}  // namespace kessin
