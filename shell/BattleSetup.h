// The setup of the next match: fighters, decks, palettes, controls and
// input sources, stage, music, computer difficulty and the match seed. One
// game-wide instance; replays store it and network peers exchange it, so a
// match started from the same record plays the same.
#pragma once

#include <cstdint>

#include "battle/CharacterSetup.h"

struct BattleSetup {
    int32_t difficulty = 0;
    int8_t stage = 0;
    int8_t music = 0;
    PlayerSetup players[2];
    uint32_t seed = 0;
    uint8_t randomCharacter[2] = {};
    uint8_t randomDeck[2] = {};
    uint8_t randomStage = 0;
    uint8_t randomMusic = 0;
};

// Fills decks, controls, inputs, seed and difficulty for the current game
// mode (arcade, the versus modes, network and practice), after the select
// scenes have set the fighters and deck slots.
void PrepareMatch();
// The same for a one-player story match (story mode and mode 7).
void PrepareStoryMatch();
// Both players on the same fighter and palette: player 2 takes palette 1,
// unless only player 1 was drawn at random, which then takes it.
void ResolvePaletteClash(BattleSetup& setup);
