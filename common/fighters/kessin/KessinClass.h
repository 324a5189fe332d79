// What both games' Kessin hold to the letter around its class: the round
// reset of its own fields, the upkeep of the companion's timers at the head
// of every update and the story-script commands both answer alike.
// Templates over the game's Kessin, which provides, besides the battle
// object's fields and slots (x, y, speeds, gravity, facing, actionId,
// health, shadowOffset, SetAction, SelectSequence, ClearVelocity,
// SpawnObject), its own fields of the same names in both games and
// Target() (the opponent, or null).
#pragma once

#include <cstdint>

#include "common/battle/StoryPlacings.h"

namespace kessin {

// The round reset of Kessin's own fields and its shadow: no companion (the
// next action start spawns one), no order, mirror or anchor, and the pose
// being recorded cleared. The history is kept: the last round's poses are
// pushed out. The game's fields of its own and its CharacterEx reset follow.
template <class K>
void ResetOwnFields(K& k) {
    k.shadowOffset = -6.0f;
    k.snapshot.frameData = nullptr;
    k.snapshot.rearm = 0;
    k.anchorX = k.anchorY = k.anchorRotation = 0.0f;
    k.companionSpawned = 0;
    k.companionOrder = k.companionStalkTimer = k.mimicTimer = k.mimicStopsCardGain = 0;
    k.anchorSet = 0;
}

// The head of every update: the companion's stalking runs down, and so
// does the mirror, which holds the card gauge (`cardGain`, the game's
// factor) while asked to. A knock-out ends the mirror, as does any spell
// card but 602 and 605 past their first sequence.
template <class K>
void CompanionUpkeep(K& k, float& cardGain) {
    if (k.companionStalkTimer > 0) --k.companionStalkTimer;
    if (k.mimicTimer <= 0) {
        k.mimicStopsCardGain = 0;
        return;
    }
    if (k.mimicStopsCardGain > 0) cardGain = 0.0f;
    --k.mimicTimer;
    const auto* target = k.Target();
    const bool inSpell = k.actionId >= 600 && k.actionId <= 699;
    const bool kept = (k.actionId == 602 || k.actionId == 605) && k.sequenceIndex != 0;
    if (k.health <= 0 || (target && target->health <= 0) || (inSpell && !kept)) k.mimicTimer = 0;
}

// The story-script commands both games' Kessin answer alike: the placings
// and waits both games' story opponents share, and its own entrances 9, 50,
// 101, 104 and 120. False when the command is not one of them; otherwise
// `wait` says whether the script polls it again.
template <class K>
bool RunScriptCommand(K& k, int32_t command, bool& wait) {
    if (story_steps::RunPlacingCommand(k, command, wait)) return true;
    switch (command) {
        case 9:
            k.SetAction(795);
            k.x = 70.0f;
            k.y = 240.0f;
            k.ClearVelocity();
            k.speedX = 15.0f;
            k.speedY = 0.0f;
            k.gravity = 0.5f;
            return true;
        case 50:
            k.SetAction(797);
            k.x = 1218.0f;
            k.y = 160.0f;
            return true;
        case 101:
            k.x = 1218.0f;
            k.y = 160.0f;
            k.SetAction(798);
            return true;
        case 104: story_steps::LeapInFromLeft(k, 796, 0.0f, 13.0f, 15.0f); return true;
        case 120:
            k.facing = 1;
            k.SetAction(796);
            return true;
        default: return false;
    }
}

}  // namespace kessin
