// What a fighter is built from and the deck it draws from. The game shell
// owns the setup records and the deck with its card tables; the battle sees
// them through these shapes, which the shell fills and implements.
#pragma once

#include <cstdint>
#include <deque>

class CInputManager;

// The device that drives a player, or none (computer, dummy, story phases).
struct PlayerInputSource {
    CInputManager* device = nullptr;  // null: no input source
    uint8_t suppliesButtons56 = 0;    // 1: buttons 5 and 6 come from the device
};

// The player setup record fighters are built from.
struct PlayerSetup {
    int32_t characterId = 0;
    uint8_t side = 0;     // 0 left, 1 right
    uint8_t palette = 0;  // palette index
    uint8_t control = 0;  // without an input source: 2 story phases, 3 dummy, else computer
    std::deque<uint16_t> deck;
    PlayerInputSource input;
};

// The parts of a card definition the battle reads.
struct BattleCardInfo {
    int32_t type = 0;  // 1 system card (cost counts as 1); -1 a story phase entry
    int32_t cost = 0;  // story phase entries: the phase health
    int32_t phaseTime = -1;
    uint32_t picture = 0;  // texture handle, 0 none
};

// A fighter's deck: its card table, the chosen deck and the draw pile.
class IBattleDeck {
public:
    virtual ~IBattleDeck() = default;
    // Copies the card ids into the chosen deck and the draw pile.
    virtual void SetDeck(const std::deque<uint16_t>& deck) = 0;
    // The fighter's card table (the story set when asked).
    virtual void LoadCards(int32_t characterId, bool storySet) = 0;
    // Refills the draw pile from the chosen deck, shuffled when asked.
    virtual void ResetDrawPile(bool shuffle) = 0;
    // The next card id off the front of the pile, -1 when it is empty.
    virtual int32_t DrawCard() = 0;
    virtual void Shuffle() = 0;
    virtual void ReturnCard(int32_t cardId) = 0;
    // The card's definition (own table, then the common one); false when none.
    virtual bool FindCard(int32_t cardId, BattleCardInfo* out) const = 0;
    virtual bool IsPileEmpty() const = 0;
    // Cards in the chosen deck (the hand capacity of story card phases).
    virtual int32_t DeckSize() const = 0;
};
