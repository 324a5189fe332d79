// The setup of the next match: fighters, decks, palettes, controls and
// input sources, stage, music, computer difficulty and the match seed. One
// game-wide instance; replays store it and network peers exchange it, so a
// match started from the same record plays the same.
#pragma once

#include <cstdint>
#include <deque>

class CInputManager;

// Where a player's input comes from: the manager that drives it and the
// profile's combination option. Owned by a profile, the replay recorder or
// the network object.
struct InputBinding {
    CInputManager* input = nullptr;
    uint8_t comboOption = 0;
};

using CardDeck = std::deque<int16_t>;

// Control kinds of a fighter without an input binding.
constexpr uint8_t kControlComputer = 1;
constexpr uint8_t kControlStoryCards = 2;
constexpr uint8_t kControlPracticeDummy = 3;

// The character select's random entry, until it is resolved.
constexpr int32_t kRandomCharacterId = 20;

struct PlayerSetup {
    int32_t character = 0;
    uint8_t side = 0;
    int8_t palette = 0;
    uint8_t controlKind = 0;
    int8_t deckSlot = 0;
    CardDeck deck;
    InputBinding* input = nullptr;  // not owned; null for the computer
};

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
