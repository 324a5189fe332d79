#include "tools/SampleCards.h"

#include <cstdio>
#include <span>
#include <string>

#include "tools/Formats.h"

namespace tools {

namespace cards {
namespace {

// clang-format off
const SampleCard kCommon[] = {
    {0, "Guard Up", 0, 1, 1, 0, 0, 0},
    {1, "Quick Step", 0, 1, 1, 0, 0, 1},
    {2, "Recover", 0, 1, 2, 0, 0, 15},
    {3, "Focus", 0, 2, 3, 0, 0, -1},
    {4, "Second Wind", 0, 3, 4, 0, 0, -1},
    {5, "Last Stand", 0, 4, 5, 0, 0, -1},
};
const SampleCard kBexla[] = {
    {100, "Skill Shot", 1, 0, 1, 104, 1, -1},  {101, "Skill Rush", 1, 1, 1, 105, 2, -1},
    {102, "Skill Rise", 1, 2, 2, 106, 3, -1},  {103, "Skill Wave", 1, 3, 2, 107, 4, -1},
    {104, "Skill Shot II", 1, 4, 3, 0, 0, -1}, {105, "Skill Rush II", 1, 5, 3, 0, 0, -1},
    {106, "Skill Rise II", 1, 6, 4, 0, 0, -1}, {107, "Skill Wave II", 1, 7, 4, 0, 0, -1},
    {200, "Spark Sign", 2, 2, 1, 201, 1, -1},  {201, "Flare Sign", 2, 3, 2, 202, 5, -1},
    {202, "Nova Sign", 2, 4, 3, 0, 0, -1},     {203, "Storm Sign", 2, 5, 5, 0, 0, -1},
};
// Story opponents' cards: ids below 200 are story phases, their cost the
// phase's health. Bexla's phase attack follows the id: 0..3 the hop and
// volley, 4..7 the storm, 8..11 the crossing, 12..15 the bombardment.
const SampleCard kBexlaStory[] = {
    {0, "Hop Volley", 0, 1500, 1, 0, 0, -1},     {1, "Hop Barrage", 0, 2000, 1, 0, 0, -1},
    {2, "Hop Tempest", 0, 2500, 1, 0, 0, -1},    {3, "Hop Deluge", 0, 3000, 1, 0, 0, -1},
    {4, "Storm Call", 0, 2000, 1, 0, 0, -1},     {5, "Storm Front", 0, 2500, 1, 0, 0, -1},
    {6, "Storm Surge", 0, 3000, 1, 0, 0, -1},    {7, "Storm Eye", 0, 3500, 1, 0, 0, -1},
    {10, "Opening Phase", 0, 2000, 1, 0, 0, -1}, {11, "Middle Phase", 0, 2500, 1, 0, 0, -1},
    {12, "Final Phase", 0, 3000, 1, 0, 0, -1},   {13, "Last Phase", 0, 3500, 1, 0, 0, -1},
    {200, "Spark Sign", 2, 2, 1, 0, 0, -1},      {201, "Flare Sign", 2, 3, 2, 0, 0, -1},
};
const int kBexlaDeck[20] = {100, 100, 101, 101, 102, 103, 200, 200, 201, 201,
                            202, 203, 0, 0, 1, 1, 2, 2, 3, 4};
// Elvask's skills in three versions each (100 + s, 104 + s, 108 + s) and
// the spell cards that have an action; 209 and 214..219 are left out, as
// the decision refuses them and a deck holding one would carry a dead card.
const SampleCard kElvask[] = {
    {100, "Orbit Ball", 1, 0, 1, 104, 1, -1},     {101, "Flare Shell", 1, 1, 1, 105, 2, -1},
    {102, "Charge Gauge", 1, 2, 2, 106, 3, -1},   {103, "Barrier Wall", 1, 3, 2, 107, 4, -1},
    {104, "Pillar Chain", 1, 4, 2, 108, 1, -1},   {105, "Dart Fan", 1, 5, 2, 109, 2, -1},
    {106, "Beam Gauge", 1, 6, 3, 110, 3, -1},     {107, "Stone Wall", 1, 7, 3, 111, 4, -1},
    {108, "Orb Rain", 1, 8, 3, 0, 0, -1},         {109, "Ground Runner", 1, 9, 4, 0, 0, -1},
    {110, "Rock Drop", 1, 10, 4, 0, 0, -1},       {111, "Spinning Column", 1, 11, 4, 0, 0, -1},
    {200, "Spiral Sign", 2, 2, 1, 0, 0, -1},      {201, "Orbit Sign", 2, 2, 1, 0, 0, -1},
    {202, "Pentagram Sign", 2, 3, 2, 0, 0, -1},   {203, "Firework Sign", 2, 2, 2, 0, 0, -1},
    {204, "Pillar March", 2, 4, 3, 0, 0, -1},     {205, "Blast Leap", 2, 3, 2, 0, 0, -1},
    {206, "Raining Sphere", 2, 4, 3, 0, 0, -1},   {207, "Great Orb", 2, 5, 4, 0, 0, -1},
    {208, "Spray Stream", 2, 3, 2, 0, 0, -1},     {210, "Prism Lasers", 2, 5, 4, 0, 0, -1},
    {211, "Streak Slide", 2, 2, 2, 0, 0, -1},     {212, "Falling Star", 2, 3, 3, 0, 0, -1},
    {213, "Leaping Star", 2, 3, 3, 0, 0, -1},
};
// As a story opponent: phase cards 0..3 (the spreads) and 4..7 (the volleys).
const SampleCard kElvaskStory[] = {
    {0, "Dart Spread", 0, 2000, 1, 0, 0, -1},  {1, "Dart Storm", 0, 2500, 1, 0, 0, -1},
    {2, "Dart Crown", 0, 3000, 1, 0, 0, -1},   {3, "Dart Veil", 0, 3500, 1, 0, 0, -1},
    {4, "Mine Volley", 0, 3000, 1, 0, 0, -1},  {5, "Mine Field", 0, 3500, 1, 0, 0, -1},
    {6, "Mine Garden", 0, 4000, 1, 0, 0, -1},  {7, "Mine Rain", 0, 4500, 1, 0, 0, -1},
};
const int kElvaskDeck[20] = {100, 101, 102, 103, 104, 106, 108, 200, 201, 202,
                             203, 204, 205, 206, 207, 208, 210, 211, 212, 213};
// clang-format on

// One fighter's card files: its folder (the game's fighter name), own cards,
// story cards and default deck.
struct FighterCards {
    const char* folder;
    std::span<const SampleCard> own;
    std::span<const SampleCard> story;
    const int* deck;
};
const FighterCards kFighters[] = {
    {"bexla", kBexla, kBexlaStory, kBexlaDeck},
    {"elvask", kElvask, kElvaskStory, kElvaskDeck},
};

std::vector<uint8_t> Csv(const std::vector<std::vector<std::string>>& rows) {
    const std::string text = EncodeCsv(rows);
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace
}  // namespace cards

namespace cards {
namespace {

// Column 6, the phase value, is read for story phases only. The earlier
// game's tables end after the rarity.
std::vector<uint8_t> CardTableCsv(std::span<const SampleCard> cards, bool story,
                                  bool earlier = false) {
    std::vector<std::vector<std::string>> rows;
    for (const SampleCard& c : cards) {
        auto n = [](int v) { return std::to_string(v); };
        const int phaseTime = story && c.id < 200 ? 60 * (20 + c.cost / 100) : 0;
        rows.push_back({n(c.id), c.name, n(c.type), n(c.cost),
                        std::string("The card ") + c.name + "<br>A sample card.", n(phaseTime),
                        n(c.rarity), n(c.related), n(c.relatedClass), "0", "0", "0", "0",
                        n(c.awardKey), n(c.id)});
        if (earlier) rows.back().resize(7);
    }
    return Csv(rows);
}

}  // namespace
}  // namespace cards

std::vector<uint8_t> SampleCardTableCsv(std::span<const SampleCard> cards) {
    return cards::CardTableCsv(cards, false);
}

std::vector<uint8_t> SampleStoryCardTableCsv(std::span<const SampleCard> cards) {
    return cards::CardTableCsv(cards, true);
}

std::vector<uint8_t> SampleEarlierCardTableCsv(std::span<const SampleCard> cards) {
    return cards::CardTableCsv(cards, false, true);
}

std::vector<uint8_t> SampleEarlierStoryCardTableCsv(std::span<const SampleCard> cards) {
    return cards::CardTableCsv(cards, true, true);
}

namespace cards {
namespace {

// A framed card face whose colour follows its type and id.
std::vector<uint8_t> CardPicture(const SampleCard& c) {
    const int w = 32, h = 48;
    const uint32_t base = c.type == 0 ? 0x3060A0u : c.type == 1 ? 0x30A060u : 0xA03050u;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const uint32_t shade = static_cast<uint32_t>((c.id * 29 + y * 3) & 0x3F);
            argb[static_cast<size_t>(y) * w + x] =
                frame ? 0xFFE0E0E0u : 0xFF000000u | (base + (shade << 16 | shade << 8 | shade));
        }
    }
    return EncodeBitmap24(w, h, argb);
}

std::vector<uint8_t> CardBar() {
    const int w = 200, h = 40;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[static_cast<size_t>(y) * w + x] =
                0xFF000000u | static_cast<uint32_t>(40 + y * 3) << 16 | 0x1020u;
    return EncodeBitmap24(w, h, argb);
}

}  // namespace
}  // namespace cards

void AddSampleCardPictures(std::vector<ArchiveEntry>& out, const char* folder,
                           std::span<const SampleCard> cards) {
    using namespace cards;
    for (const SampleCard& c : cards) {
        char name[64];
        std::snprintf(name, sizeof name, "data/card/%s/card%03d.bmp", folder, c.id);
        out.push_back({name, CardPicture(c)});
    }
}

std::vector<ArchiveEntry> SampleCardEntries() {
    using namespace cards;
    std::vector<ArchiveEntry> out;
    out.push_back({"data/csv/common/spellcard.csv", SampleCardTableCsv(kCommon)});
    AddSampleCardPictures(out, "common", kCommon);
    for (const FighterCards& f : kFighters) {
        const std::string csv = std::string("data/csv/") + f.folder;
        out.push_back({csv + "/spellcard.csv", SampleCardTableCsv(f.own)});
        out.push_back({csv + "/storySpell.csv", SampleStoryCardTableCsv(f.story)});
        std::vector<std::string> deck;
        for (int i = 0; i < 20; ++i) deck.push_back(std::to_string(f.deck[i]));
        out.push_back({csv + "/deck.csv", Csv({deck})});
        AddSampleCardPictures(out, f.folder, f.own);
    }
    out.push_back({"data/battle/cardbar.bmp", CardBar()});
    return out;
}

void AddSampleDeck(std::vector<ArchiveEntry>& out, const char* folder, std::span<const int> deck) {
    std::vector<std::string> row;
    for (int id : deck) row.push_back(std::to_string(id));
    const std::string text = EncodeCsv({row});
    out.push_back({std::string("data/csv/") + folder + "/deck.csv", {text.begin(), text.end()}});
}

}  // namespace tools
