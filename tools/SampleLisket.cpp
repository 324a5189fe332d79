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
    // The fall 11 that the air attacks end in, held like 9.
    {11, 1, Seq(0), S::kAir},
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
// The skill-card moves: firing frames where the rules name them, held
// beams, rings and teleports in the sequences the rules leave themselves,
// the air forms' landing sequences.
const FighterShape kSkillShapes[] = {
    {500, 2, 0, S::kGround, 6, 3}, {501, 2, 0, S::kGround, 6, 3},
    {505, 2, 0, S::kGround, 6, 3}, {506, 2, 0, S::kGround, 6, 3},
    {507, 3, 0, S::kAir, 14, 2},   {508, 3, 0, S::kAir, 14, 2},
    {510, 2, 0, S::kGround, 6, 3}, {511, 2, 0, S::kGround, 6, 3},
    {520, 5, Seq(2), S::kGround, 9, 3}, {521, 5, Seq(2), S::kGround, 9, 3},
    {525, 3, Seq(1), S::kGround, 9, 3}, {526, 3, Seq(1), S::kGround, 9, 3},
    {527, 4, Seq(1), S::kAir, 9, 3},    {528, 4, Seq(1), S::kAir, 9, 3},
    {529, 1, 0, S::kGround, 3, 3},
    {530, 2, 0, S::kGround, 7, 3}, {531, 2, 0, S::kGround, 7, 3},
    {532, 3, 0, S::kAir, 10, 3},   {533, 3, 0, S::kAir, 10, 3},
    {540, 5, Seq(2), S::kGround, 3, 3}, {541, 5, Seq(2), S::kGround, 3, 3},
    {545, 5, Seq(2), S::kGround, 3, 3}, {546, 5, Seq(2), S::kGround, 3, 3},
    {550, 3, Seq(1), S::kGround, 5, 3}, {551, 3, Seq(1), S::kGround, 5, 3},
    {560, 3, Seq(2), S::kAir, 4, 3},    {561, 3, 0, S::kGround, 4, 3},
    {565, 3, Seq(1), S::kGround, 3, 3}, {566, 3, Seq(1), S::kGround, 3, 3},
    {567, 5, Seq(1) | Seq(3), S::kAir, 7, 3}, {568, 5, Seq(1) | Seq(3), S::kAir, 7, 3},
    {570, 3, Seq(1), S::kGround, 3, 3}, {571, 3, Seq(1), S::kGround, 3, 3},
};
// The spell-card and card-use actions and the story attacks: declarations
// and spawns on the frames the rules name, the volleys held in sequence 1.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 8, 3}, {650, 3, Seq(2), S::kAir, 8, 3},
    {602, 3, Seq(1), S::kGround, 8, 3}, {652, 3, Seq(1) | Seq(2), S::kAir, 8, 3},
    {603, 3, Seq(1), S::kGround, 4, 3}, {604, 5, Seq(1), S::kGround, 5, 3},
    {605, 3, Seq(1), S::kGround, 8, 3}, {655, 3, Seq(1) | Seq(2), S::kAir, 8, 3},
    {606, 1, 0, S::kGround, 6, 3}, {607, 1, 0, S::kGround, 5, 3},
    {608, 1, 0, S::kGround, 7, 3}, {609, 4, Seq(1) | Seq(3), S::kGround, 4, 3},
    {610, 3, Seq(1), S::kGround, 5, 3}, {611, 3, Seq(1), S::kGround, 5, 3},
    {695, 1, 0, S::kGround, 6, 3}, {696, 1, 0, S::kGround, 8, 3},
    {710, 3, Seq(1), S::kGround, 3, 3}, {725, 3, Seq(1), S::kGround, 3, 3},
    {726, 3, Seq(1), S::kGround, 9, 3}, {730, 3, Seq(1), S::kGround, 3, 3},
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
    {999, 1, Seq(0), S::kObject, 2, 6},
    {847, 4, All(4), S::kObject, 2, 6}, {848, 12, All(12) & ~Seq(9), S::kObject, 2, 6},
    {849, 8, All(8) & ~Seq(0), S::kObject, 2, 6},
    {998, 2, All(2), S::kObject, 2, 6},
    // Beams, spheres, wheels and blasts hold their first frame until their
    // rules move them on; closing sequences and swirls run out.
    {815, 4, Seq(0) | Seq(1) | Seq(3), S::kObject, 2, 6}, {816, 5, All(5), S::kObject, 2, 300},
    {817, 4, All(4), S::kObject, 2, 300}, {820, 4, All(4), S::kObject, 2, 6},
    {821, 4, All(4), S::kObject, 2, 6},   {822, 4, All(3), S::kObject, 2, 6},
    {825, 11, Seq(8) | Seq(9), S::kObject, 24, 3}, {826, 6, All(6) & ~Seq(4), S::kObject, 2, 6},
    {827, 3, Seq(1) | Seq(2), S::kObject, 2, 6},
    {850, 3, All(3), S::kObject, 2, 300}, {852, 6, All(6), S::kObject, 2, 300},
    {853, 4, All(4), S::kObject, 2, 300},
    {854, 5, Seq(0) | Seq(1) | Seq(3) | Seq(4), S::kObject, 2, 6},
    {855, 2, 0, S::kObject, 4, 3},
    {856, 9, All(9) & ~Seq(0), S::kObject, 2, 15}, {857, 13, All(13) & ~Seq(0), S::kObject, 2, 15},
    {858, 4, All(4), S::kObject, 2, 6},   {859, 11, All(11) & ~Seq(9), S::kObject, 2, 6},
    {860, 4, All(4), S::kObject, 2, 6},   {861, 4, All(4), S::kObject, 2, 6},
    {900, 9, All(9), S::kObject, 2, 300},
    {910, 5, Seq(2) | Seq(3) | Seq(4), S::kObject, 2, 6}, {911, 4, All(4), S::kObject, 2, 6},
    {912, 5, All(5), S::kObject, 2, 300},
    {920, 18, Seq(1) | Seq(11) | Seq(13) | Seq(14) | Seq(16) | Seq(17), S::kObject, 2, 6},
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
// As a story opponent: five groups of four phase cards, one group per attack
// of the card-driven control.
const SampleCard kStoryCards[] = {
    {0, "Pale Pair Sign", 0, 2000, 1, 0, 0, -1},    {1, "Pale Pair", 0, 2500, 1, 0, 0, -1},
    {2, "Pale Pair Flurry", 0, 3000, 1, 0, 0, -1},  {3, "Pale Pair Torrent", 0, 3500, 1, 0, 0, -1},
    {4, "Drift Sign", 0, 2000, 1, 0, 0, -1},        {5, "Drifting Shade", 0, 2500, 1, 0, 0, -1},
    {6, "Drifting Hollow", 0, 3000, 1, 0, 0, -1},   {7, "Drifting Abyss", 0, 3500, 1, 0, 0, -1},
    {8, "Sweep Sign", 0, 2000, 1, 0, 0, -1},        {9, "Sweeping Glass", 0, 2500, 1, 0, 0, -1},
    {10, "Sweeping Prism", 0, 3000, 1, 0, 0, -1},   {11, "Sweeping Halo", 0, 3500, 1, 0, 0, -1},
    {12, "Decoy Sign", 0, 2000, 1, 0, 0, -1},       {13, "Falling Decoys", 0, 2500, 1, 0, 0, -1},
    {14, "Scattered Decoys", 0, 3000, 1, 0, 0, -1}, {15, "Endless Decoys", 0, 3500, 1, 0, 0, -1},
    {16, "Shower Sign", 0, 2000, 1, 0, 0, -1},      {17, "Pale Shower", 0, 2500, 1, 0, 0, -1},
    {18, "Glass Shower", 0, 3000, 1, 0, 0, -1},     {19, "Hollow Shower", 0, 3500, 1, 0, 0, -1},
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

std::vector<FighterShape> SampleLisketShapes() {
    using namespace lisket;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleLisketEntries() {
    using namespace lisket;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("lisket", SampleLisketShapes());
    for (ArchiveEntry& e : SampleFighterSounds("lisket", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/lisket/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/lisket/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/lisket/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "lisket", kCards);
    return entries;
}

}  // namespace tools
