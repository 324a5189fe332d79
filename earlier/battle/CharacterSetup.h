// What a fighter of the earlier game is built from, and the deck it draws
// from. The game shell owns the setup records and implements the deck over
// its card tables; the battle sees them through these shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/HandleManager.h"

class CInputManager;

namespace dorna {

// What drives a player: an input manager and the option byte (1 when the
// player's buttons 5 and 6 have keys of their own).
struct InputSlot {
    CInputManager* manager = nullptr;
    uint8_t option = 0;
};

// One player's part of the match setup; fighters are built from it.
struct PlayerSetup {
    uint32_t character = 0;
    uint8_t side = 0;
    uint8_t palette = 0;
    uint8_t opponentKind = 1;  // 1 in general, 2 story opponent, 3 practice dummy
    std::vector<uint16_t> deck;
    InputSlot* input = nullptr;  // null: the computer plays this side
};

// The setup of a match: the shell fills it, the battle managers load it.
struct BattleSetup {
    int32_t level = 1;
    uint8_t stage = 0;
    uint8_t music = 0;
    PlayerSetup players[2];
    uint32_t seed = 0;
    uint8_t randomPick[2] = {};
    uint8_t selectFlag = 0;
};

// Control modes of a fighter (Character::controlMode).
constexpr uint8_t kControlInput = 0;
constexpr uint8_t kControlComputer = 1;
constexpr uint8_t kControlStoryCards = 2;
constexpr uint8_t kControlPracticeDummy = 3;

// The parts of a card definition the battle reads.
struct BattleCardInfo {
    int32_t type = 0;  // 1 system card (costs 1); 255 a story phase card
    int32_t cost = 0;  // story phase cards: the phase health
    int32_t timeValue = -1;
    ManagedHandle picture = 0;  // 0 none
};

// A fighter's deck: its card table, the chosen deck and the draw pile.
class IBattleDeck {
public:
    virtual ~IBattleDeck() = default;
    // Copies the card ids into the chosen deck and the draw pile.
    virtual void SetDeck(const std::vector<uint16_t>& deck) = 0;
    // The fighter's card table (the story set when asked).
    virtual void LoadCards(int32_t characterId, bool storySet) = 0;
    // Releases the card table's pictures and names (a deck without a table
    // has nothing to release).
    virtual void ReleaseCards() {}
    // Refills the draw pile from the chosen deck, shuffled (with the match's
    // generator) when asked.
    virtual void ResetDrawPile(bool shuffle) = 0;
    // The next card id off the front of the pile, -1 when it is empty.
    virtual int32_t DrawCard() = 0;
    // The card's definition (own table, then the common one); false when none.
    virtual bool FindCard(int32_t cardId, BattleCardInfo* out) const = 0;
    virtual bool IsPileEmpty() const = 0;
    // Cards left in the draw pile (the HUD counts them with the hand).
    virtual int32_t PileCount() const = 0;
    // Cards in the chosen deck.
    virtual int32_t DeckSize() const = 0;
};

}  // namespace dorna
