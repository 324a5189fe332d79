// Generated cards for the sample game: the common card table, each sample
// fighter's card tables (its own and as a story opponent) and default deck,
// a picture per card and the card-name bar.
#pragma once

#include <span>
#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms (CSV, BMP): "data/csv/common/spellcard.csv",
// "data/csv/<fighter>/spellcard.csv", "data/csv/<fighter>/storySpell.csv",
// "data/csv/<fighter>/deck.csv", "data/card/<folder>/card%03d.bmp" for every
// card, and "data/battle/cardbar.bmp".
std::vector<ArchiveEntry> SampleCardEntries();

// One row of a sample card table.
struct SampleCard {
    int id;
    const char* name;
    int type;  // 0 system, 1 skill (cost = slot), 2 spell
    int cost;
    int rarity;
    int related;  // 0: none
    int relatedClass;
    int awardKey;  // -1: none
};
// A card table in the game's CSV form, and a framed picture per card under
// "data/card/<folder>/"; the fighters' sample data writes theirs with these.
std::vector<uint8_t> SampleCardTableCsv(std::span<const SampleCard> cards);
// The same for a fighter's story-opponent table ("storySpell.csv"): every
// phase card (id below 200) is a timed phase, so the story HUD counts it
// down and the records keep the time left when it is won. A phase of more
// health runs longer: 20 seconds and one more per 100 health.
std::vector<uint8_t> SampleStoryCardTableCsv(std::span<const SampleCard> cards);
// The earlier game's form of a card table: id, name, type, cost, text, value
// and rarity.
std::vector<uint8_t> SampleEarlierCardTableCsv(std::span<const SampleCard> cards);
// The earlier form with the phase cards (id below 200) timed as in
// SampleStoryCardTableCsv: the rows a story opponent's phases read.
std::vector<uint8_t> SampleEarlierStoryCardTableCsv(std::span<const SampleCard> cards);
void AddSampleCardPictures(std::vector<ArchiveEntry>& out, const char* folder,
                           std::span<const SampleCard> cards);
// A fighter's starting deck, "data/csv/<folder>/deck.csv": one row of ids.
void AddSampleDeck(std::vector<ArchiveEntry>& out, const char* folder, std::span<const int> deck);

}  // namespace tools
