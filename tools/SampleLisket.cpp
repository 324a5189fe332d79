#include "tools/SampleLisket.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace lisket {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Lisket's rules read them: take-offs
// in sequence 0, rises, flights and falls that hold until a landing or the
// rules move on, and frames up to the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {11, 1, Seq(0), S::kAir},
    {197, 4, Seq(1) | Seq(2), S::kGround, 4, 3}, {198, 4, Seq(1) | Seq(2), S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 12, 3},
    {200, 3, Seq(2), S::kGround, 4, 3}, {223, 3, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(1) | Seq(2), S::kGround, 4, 3}, {224, 4, Seq(1) | Seq(2), S::kGround, 4, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {226, 3, Seq(2), S::kAir, 4, 3},
    {203, 4, Seq(1) | Seq(2), S::kAir, 3, 3}, {225, 4, Seq(1) | Seq(2), S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: charged versions in their own sequences, the glides
// and rebounds hold until the rules move on, the air forms' landing
// sequence 2.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 6, 3}, {330, 1, 0, S::kGround, 6, 3},
    {301, 1, 0, S::kGround, 8, 3}, {303, 1, 0, S::kGround, 5, 3},
    {302, 6, Seq(1) | Seq(4), S::kGround, 4, 3},
    {304, 6, Seq(1) | Seq(3), S::kGround, 5, 3},
    {305, 1, 0, S::kGround, 10, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 8, 3},
    {322, 1, 0, S::kGround, 8, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, 0, S::kAir, 8, 3},
    {308, 2, Seq(0), S::kAir, 10, 3}, {309, 3, 0, S::kAir, 7, 3},
    {310, 3, Seq(1) | Seq(2), S::kGround, 4, 3}, {409, 1, Seq(0), S::kAir, 4, 3},
    {400, 2, 0, S::kGround, 14, 2}, {401, 2, 0, S::kGround, 14, 2},
    {402, 2, 0, S::kGround, 14, 2},
    {404, 3, 0, S::kAir, 16, 2}, {406, 3, 0, S::kAir, 16, 2},
    {408, 3, Seq(1), S::kGround, 4, 3},
    {410, 2, 0, S::kGround, 6, 3}, {411, 2, 0, S::kGround, 6, 3},
    {412, 1, 0, S::kGround, 6, 3},
    {414, 3, 0, S::kAir, 6, 3}, {415, 3, 0, S::kAir, 6, 3}, {416, 3, 0, S::kAir, 6, 3},
    {418, 6, Seq(1) | Seq(3), S::kGround, 10, 3},
};
// The card-phase declaration and the entrances.
const FighterShape kStoryShapes[] = {
    {770, 1, 0, S::kGround, 8, 3},
    {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 1, Seq(0), S::kGround, 4, 3}, {798, 1, Seq(0), S::kGround, 4, 3},
};
// Objects: the shots fly and hold their sequences until their rules end
// them; the clones, the aura and the guard glow hold too.
const FighterShape kObjectShapes[] = {
    {800, 5, Seq(0) | Seq(2) | Seq(3) | Seq(4), S::kObject, 2, 6},
    {801, 13, All(13), S::kObject, 2, 12}, {802, 7, Seq(0) | Seq(1) | Seq(4) | Seq(5), S::kObject, 2, 6},
    {810, 9, All(9), S::kObject, 2, 12}, {811, 12, All(12), S::kObject, 2, 12},
    {812, 8, All(8), S::kObject, 2, 12}, {991, 1, 0, S::kObject},
    {847, 4, All(4), S::kObject, 2, 6}, {848, 12, All(12), S::kObject, 2, 6},
    {849, 8, All(8), S::kObject, 2, 6}, {859, 6, All(6), S::kObject, 2, 6},
    {998, 2, All(2), S::kObject, 2, 6}, {910, 2, All(2), S::kObject, 2, 6},
    {999, 1, Seq(0), S::kObject, 2, 6},
};
// clang-format on

// Lisket's cards: the twelve skill cards and her spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Veil Shot", 1, 0, 1, 104, 1, -1},      {101, "Mirror Step", 1, 1, 1, 105, 2, -1},
    {102, "Shade Lance", 1, 2, 2, 106, 3, -1},    {103, "Hollow Ring", 1, 3, 2, 107, 4, -1},
    {104, "Veil Fan", 1, 4, 3, 108, 1, -1},       {105, "Sweeping Veil", 1, 5, 3, 109, 2, -1},
    {106, "Twin Shade", 1, 6, 4, 110, 3, -1},     {107, "Hollow Bloom", 1, 7, 4, 111, 4, -1},
    {108, "Veil Burst", 1, 8, 4, 0, 0, -1},       {109, "Mirror Sweep", 1, 9, 4, 0, 0, -1},
    {110, "Shade Storm", 1, 10, 5, 0, 0, -1},     {111, "Hollow Crown", 1, 11, 5, 0, 0, -1},
    {200, "Glass Rain", 2, 2, 2, 0, 0, -1},       {202, "Silent Lance", 2, 3, 3, 0, 0, -1},
    {203, "Mirror Maze", 2, 4, 4, 0, 0, -1},      {204, "Pale Bloom", 2, 3, 3, 0, 0, -1},
    {205, "Falling Veil", 2, 3, 3, 0, 0, -1},     {206, "Shade Parade", 2, 4, 4, 0, 0, -1},
    {207, "Hollow Moon", 2, 4, 4, 0, 0, -1},      {208, "Endless Mirror", 2, 5, 5, 0, 0, -1},
    {209, "Rising Glow", 2, 2, 2, 0, 0, -1},      {210, "Twin Mirage", 2, 3, 3, 0, 0, -1},
    {211, "Vanishing Veil", 2, 3, 3, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 102, 103, 104, 105, 106, 107, 108,
                       200, 202, 203, 204, 205, 206, 207, 209, 210, 211};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace lisket

std::vector<ArchiveEntry> SampleLisketEntries() {
    using namespace lisket;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("lisket", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("lisket", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/lisket/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/lisket/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "lisket", kCards);
    return entries;
}

}  // namespace tools
