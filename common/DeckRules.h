// The rules both games' deck editors keep: a deck while it is edited is a
// map card id -> copies in ascending ids, a card goes in at most 4 times and
// never more often than the player owns it, and only a deck of exactly 20
// cards is saved. Also the pieces both editors draw the same way: the digit
// strip of the count columns and the deck as small pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "common/ProfileFile.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

class TextRenderer;

using DeckMap = std::map<uint16_t, int8_t>;
using OwnedCardCounts = std::map<uint32_t, uint32_t>;

constexpr int32_t kDeckSize = 20;
constexpr int8_t kDeckMaxCopies = 4;

// Copies beyond 4 of one id are dropped.
DeckMap DeckMapFromCards(const ProfileDeck& ids);
// Ascending ids, each repeated by its copies (at most 4).
void StoreDeckMap(const DeckMap& map, ProfileDeck* out);
int32_t DeckMapCount(const DeckMap& map);
int32_t DeckMapCopies(const DeckMap& map, uint16_t id);
// One more copy while the card has fewer than owned and fewer than 4;
// false when none was added.
bool AddDeckCopy(DeckMap& map, uint16_t id, int32_t owned);
// One copy less when it has one; false otherwise.
bool RemoveDeckCopy(DeckMap& map, uint16_t id);
// Every count 0 (the entries stay until the list is built again).
void EmptyDeckMap(DeckMap& map);
void DropEmptyDeckEntries(DeckMap& map);
// A card can be picked for its count when it is owned or already in the deck.
inline bool CanAdjustCard(int32_t owned, int32_t copies) { return owned >= 1 || copies >= 1; }

// The fighter's count when its table lists the card (even 0), else the
// common count; 0 when neither lists it or without a fighter table.
uint32_t OwnedCardCopies(const OwnedCardCounts* fighter, const OwnedCardCounts& common,
                         uint16_t id);

// The list categories both editors number alike: 0 every card, 4 the cards
// in the deck, 3 the category before it.
constexpr int32_t kDeckCategoryAll = 0;
constexpr int32_t kDeckCategoryBeforeInDeck = 3;
constexpr int32_t kDeckCategoryInDeck = 4;
// The category the list shows when asked for wanted while showing from: an
// empty deck skips the in-deck category in the direction of travel.
int32_t DeckCategoryToShow(int32_t wanted, int32_t from, bool deckEmpty);

// The count columns' digits: cell (column, row d) shows digit d plain (0),
// red (1), after a slash (2) or red after a slash (3); a grey "?" row below.
class DeckDigitStrip {
public:
    DeckDigitStrip() = default;
    ~DeckDigitStrip() { Release(); }
    DeckDigitStrip(const DeckDigitStrip&) = delete;
    DeckDigitStrip& operator=(const DeckDigitStrip&) = delete;

    // Rendered with the editor's text style into a 256 x 256 texture.
    void Make(TextRenderer* renderer);
    void Release();
    void DrawDigit(float x, float y, int32_t column, int32_t digit);
    // The row for a card the player does not own.
    void DrawUnknown(float x, float y);

private:
    ManagedHandle texture_ = 0;
    CTile digits_;
    CSprite unknown_;
};

// The highlighted fighter's standing picture behind the fighter choice and
// the editor: "data/stand/<name>.bmp", 512 x 480, tinted grey.
class DeckEditorPortrait {
public:
    DeckEditorPortrait() = default;
    ~DeckEditorPortrait() { Release(); }
    DeckEditorPortrait(const DeckEditorPortrait&) = delete;
    DeckEditorPortrait& operator=(const DeckEditorPortrait&) = delete;

    // The old picture released; null or "" loads none.
    void Load(const char* fighterName);
    void Release();
    // At (-64, 0) when there is one.
    void Draw();
    bool Shown() const { return texture_ != 0; }

private:
    ManagedHandle texture_ = 0;
    CSprite sprite_;
};

// The deck as half-size pictures from (x, y): ascending ids, one per copy,
// at most 40, ten to a row, the last seven fading out. picture(id) gives a
// card's picture (0 leaves its place empty).
void DrawDeckPictures(const DeckMap& deck, float x, float y, int32_t pictureWidth,
                      int32_t pictureHeight, const std::function<ManagedHandle(uint16_t)>& picture);
