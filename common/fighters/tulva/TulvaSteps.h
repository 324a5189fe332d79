// Steps both games' Tulva take alike, as templates over the game's fighter
// and object layout. O provides the object's fields and slots it names
// (sequenceIndex, remainingHits, scaleY, workValues, workCounters, SetAlpha,
// SetTrailAlpha, End, trail); C the fighter's (sequenceIndex, phaseWon,
// SelectSequence, NextSequence, ShowFrontCardName, ShowSpellBackground,
// RestoreHealth, PlaySystemSe, ClearVelocity).
#pragma once

#include <cstdint>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaControl.h"
#include "engine/MathUtil.h"

namespace tulva_steps {

// The trail carrier's fade: unseen itself, its trail stops growing, loses
// one point an update and fades 5 an update; gone at 0.
template <class O>
void FadeTrailCarrier(O& o) {
    o.SetAlpha(0);
    o.workCounters[0] = static_cast<int16_t>(o.workCounters[0] - 5);
    if (o.workCounters[0] <= 0) {
        o.workCounters[0] = 0;
        o.End();
        return;
    }
    SetTrailRecording(o, 0, 1);
    o.SetTrailAlpha(static_cast<uint8_t>(o.workCounters[0]));
}

// The pillar 817's sequence starts: sequence 6 stands tall and leaves its
// ground piece (sequence 9, from `spawnGround`), which is unseen.
template <class O, class SpawnGround>
void StartPillar817(O& o, SpawnGround spawnGround) {
    switch (o.sequenceIndex) {
        case 0:
        case 3: o.workValues[0] = 0.5f; break;
        case 2:
            o.remainingHits = 1;
            o.scaleY = 4.0f;
            break;
        case 6:
            o.scaleY = 30.0f;
            spawnGround();
            break;
        case 9: o.SetAlpha(0); break;
        default: break;
    }
}

// The pillar 910's sequence starts but its pieces' (7), which each game
// starts itself: sequence 4 stands tall and leaves its ground piece
// (sequence 6, from `spawnGround`), which is unseen.
template <class O, class SpawnGround>
void StartPillar910(O& o, SpawnGround spawnGround) {
    switch (o.sequenceIndex) {
        case 1:
            o.remainingHits = 1;
            o.scaleY = 4.0f;
            break;
        case 2: o.workValues[0] = 0.5f; break;
        case 4:
            o.scaleY = 30.0f;
            spawnGround();
            break;
        case 6: o.SetAlpha(0); break;
        default: break;
    }
}

// The shot 812: three hits in sequence 0 (one in 2), its angle from
// parameter 0, scaled by skill slot 2 (`slot` the game's field for it).
template <class O, class Slot>
void StartShot812(O& o, Slot& slot) {
    o.rotationZ = o.P(0);
    o.remainingHits = 3;
    slot = 2;
    o.SelectSequence(TruncToInt32(o.P(2)));
    o.workValues[0] = 1000.0f;
    if (o.sequenceIndex == 2) o.remainingHits = 1;
}

// The card object 850: its angle from parameter 0, one hit (three in
// sequence 0); sequence 1 keeps its start point, 3 and 5 take a drawn size
// (5 a drawn angle first).
template <class O>
void StartCardObject850(O& o) {
    o.remainingHits = 1;
    o.rotationZ = o.P(0);
    o.SelectSequence(TruncToInt32(o.P(2)));
    switch (o.sequenceIndex) {
        case 0: o.remainingHits = 3; break;
        case 1:
            o.workValues[0] = o.x;
            o.workValues[1] = o.y;
            o.workValues[2] = 1.0f;
            break;
        case 3: o.SetScale(0.5f + RandomFloat(10) * 0.1f); break;
        case 4: o.workValues[0] = 1.0f; break;
        case 5:
            o.rotationZ = RandomFloat(360);
            o.SetScale(1.0f + RandomFloat(60) * 0.01f);
            break;
        default: break;
    }
}

// The card object 851: wide and flat.
template <class O>
void StartCardObject851(O& o) {
    o.scaleX = 2.0f;
    o.scaleY = 0.75f;
}

// The card object 852: one hit, far reach; sequence 5 leaves its sequence 6
// where it stands (from `spawnHere`).
template <class O, class SpawnHere>
void StartCardObject852(O& o, SpawnHere spawnHere) {
    o.remainingHits = 1;
    o.SelectSequence(TruncToInt32(o.P(2)));
    o.workValues[0] = 1000.0f;
    if (o.sequenceIndex == 5) spawnHere();
}

// The bolt 930's sequence starts: one hit in 0; in 2 a wide, flat line
// across its angle with one hit.
template <class O>
void StartBolt930(O& o) {
    if (o.sequenceIndex == 0) o.remainingHits = 1;
    if (o.sequenceIndex == 2) {
        o.rotationZ += 90.0f;
        o.remainingHits = 1;
        o.scaleX = 15.0f;
        o.scaleY = 0.0f;
    }
}

// The bolt 930's strike: on into its line with one hit, tall.
template <class O>
void StrikeBolt930(O& o) {
    o.NextSequence();
    o.remainingHits = 1;
    o.scaleY = 2.0f;
}

// The strikes' flash 899 at its owner's frame 8 of 408: swollen to 1.5, it
// shrinks from the next update. True then.
template <class O, class Owner>
bool SwellAtFrame8(O& o, const Owner& owner) {
    if (owner.frameIndex < 8) return false;
    o.workCounters[0] = 1;
    o.SetScale(1.5f);
    return true;
}

// A lasting hitter in contact in sequence 2 may hit once more every fifth
// update of contact.
template <class O>
void RearmEveryFifthInSequence2(O& o) {
    if (o.sequenceIndex == 2 && o.contactState != 0 && ++o.workCounters[0] >= 5) {
        o.workCounters[0] = 0;
        o.remainingHits = 1;
        o.contactState = 0;
    }
}

// The phase move 740 won: its landing sequence 4, the card named and its
// background held, full health with the declaration's sound, still.
template <class C>
void WinPhaseMove(C& c) {
    c.SelectSequence(4);
    c.phaseWon = 1;
    c.ShowFrontCardName(-1);
    c.ShowSpellBackground(2, -1);
    c.RestoreHealth();
    c.PlaySystemSe(23);
    c.ClearVelocity();
}

// The orbit's turns at the side `side` of its circle: sequence 1 goes on
// into the far half, 3 back to the near one. True when the sequence changed.
template <class C>
bool TurnOnOrbit(C& c, float side) {
    if (c.sequenceIndex == 1 && side > 0.0f) {
        c.NextSequence();
        return true;
    }
    if (c.sequenceIndex == 3 && side < 0.0f) {
        c.SelectSequence(0);
        return true;
    }
    return false;
}

}  // namespace tulva_steps
