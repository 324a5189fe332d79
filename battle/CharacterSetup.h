// What a fighter is built from and the deck it draws from. The game shell
// owns the setup records and the deck with its card tables; the battle sees
// them through these shapes, which the shell fills and implements.
#pragma once

#include <cstdint>
#include <deque>

#include "common/CardNameBanner.h"

class CInputManager;

// Where a player's input comes from: the manager that drives it and the
// profile's combination option (non-zero: the device supplies buttons 5 and
// 6 itself). Owned by a profile, the replay recorder or the network object.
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

// One player's part of the match setup; fighters are built from it.
struct PlayerSetup {
    int32_t character = 0;
    uint8_t side = 0;  // 0 left, 1 right
    int8_t palette = 0;
    uint8_t controlKind = 0;  // used when input is null
    int8_t deckSlot = 0;      // which of the profile's four decks (0 to 3)
    CardDeck deck;
    InputBinding* input = nullptr;  // not owned; null for the computer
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
    virtual void SetDeck(const CardDeck& deck) = 0;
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
    // Cards left in the draw pile (the HUD counts them with the hand).
    virtual int32_t PileCount() const = 0;
    // Cards in the chosen deck (the hand capacity of story card phases).
    virtual int32_t DeckSize() const = 0;
};

// The banner that names the card a fighter uses; the HUD owns one per side,
// the shell provides its kind.
class ICardNameBanner : public TCardNameBannerSlot<IBattleDeck> {};
