#include "tools/SampleHovra.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace hovra {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Hovra's rules read them: take-offs
// in sequence 0, rises, flights and falls that hold until a landing or the
// rules move on, and frames up to the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 6, 3}, {198, 3, 0, S::kGround, 6, 3},
    {199, 1, 0, S::kGround, 12, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 2, Seq(1), S::kGround, 4, 3}, {224, 2, Seq(1), S::kGround, 4, 3},
    {204, 1, 0, S::kGround, 3, 3}, {205, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(1) | Seq(2), S::kAir, 3, 3}, {203, 4, Seq(1) | Seq(3), S::kAir, 3, 3},
    {226, 3, 0, S::kAir, 3, 3}, {225, 4, 0, S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: held versions in sequence 1, shots on the frames the
// rules name, the air forms' landing sequence 2, the leaps hold in the air.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 2, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 8, 3},
    {303, 2, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 7, 3},
    {305, 1, 0, S::kGround, 18, 2},
    {320, 1, 0, S::kGround, 6, 3}, {321, 1, 0, S::kGround, 7, 3},
    {322, 4, Seq(2), S::kGround, 3, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, 0, S::kAir, 4, 3},
    {308, 2, 0, S::kAir, 7, 3}, {309, 1, 0, S::kAir, 14, 2},
    {400, 2, 0, S::kGround, 14, 2}, {401, 2, 0, S::kGround, 7, 3},
    {402, 2, 0, S::kGround, 5, 3}, {404, 3, 0, S::kAir, 17, 2},
    {405, 3, 0, S::kAir, 10, 3}, {406, 3, 0, S::kAir, 10, 3},
    {408, 1, 0, S::kGround, 10, 3},
    {410, 2, 0, S::kGround, 7, 3}, {411, 2, 0, S::kGround, 7, 3},
    {412, 2, 0, S::kGround, 4, 3}, {414, 3, 0, S::kAir, 10, 3},
    {415, 3, 0, S::kAir, 10, 3},
    {418, 6, Seq(2) | Seq(4), S::kGround, 3, 3},
    {500, 5, Seq(1), S::kGround, 3, 3},
};
// The skill-card moves: charges hold in sequence 1, leaps and dives hold
// in the air until they land.
const FighterShape kSpecialShapes[] = {
    {501, 5, Seq(1), S::kGround, 5, 3},
    {505, 4, Seq(1), S::kGround, 9, 3}, {506, 4, Seq(1), S::kGround, 9, 3},
    {507, 4, Seq(1), S::kAir, 9, 3},    {508, 4, Seq(1), S::kAir, 9, 3},
    {510, 6, Seq(2), S::kGround, 3, 3}, {511, 6, Seq(2), S::kGround, 3, 3},
    {512, 6, Seq(2), S::kAir, 3, 3},    {513, 6, Seq(2), S::kAir, 3, 3},
    {520, 7, Seq(3) | Seq(5), S::kGround, 3, 3}, {521, 7, Seq(3) | Seq(5), S::kGround, 3, 3},
    {522, 6, Seq(2) | Seq(4), S::kAir, 3, 3},    {523, 6, Seq(2) | Seq(4), S::kAir, 3, 3},
    {525, 1, 0, S::kGround, 8, 3}, {526, 1, 0, S::kGround, 8, 3},
    {530, 2, 0, S::kGround, 8, 3}, {531, 2, 0, S::kGround, 8, 3},
    {540, 2, 0, S::kGround, 7, 3}, {541, 2, 0, S::kGround, 7, 3},
    {542, 2, 0, S::kAir, 10, 3},   {543, 2, 0, S::kAir, 10, 3},
    {545, 4, Seq(1) | Seq(2) | Seq(3), S::kGround, 4, 3},
    {546, 4, Seq(1) | Seq(2) | Seq(3), S::kGround, 4, 3},
    {547, 4, Seq(1) | Seq(2) | Seq(3), S::kAir, 4, 3},
    {548, 4, Seq(1) | Seq(2) | Seq(3), S::kAir, 4, 3},
    {550, 1, 0, S::kGround, 12, 3}, {551, 1, 0, S::kGround, 12, 3},
    {560, 2, 0, S::kGround, 7, 3},  {561, 2, 0, S::kGround, 7, 3},
    {565, 2, 0, S::kGround, 7, 3},  {566, 2, 0, S::kGround, 7, 3},
    {570, 9, Seq(1) | Seq(5) | Seq(8), S::kGround, 7, 3},
    {571, 9, Seq(1) | Seq(5) | Seq(8), S::kGround, 7, 3},
    {562, 6, Seq(1) | Seq(3) | Seq(4), S::kAir, 6, 3}, {599, 1, 0, S::kGround, 10, 3},
};
// The spell cards and system cards: the rise and the spin hold, the grabs
// run out of their rush into the sequence that ends them.
const FighterShape kCardShapes[] = {
    {600, 6, Seq(2) | Seq(4), S::kGround, 3, 3}, {650, 2, 0, S::kAir, 3, 3},
    {601, 4, 0, S::kGround, 7, 3},               {604, 4, 0, S::kGround, 7, 4},
    {602, 1, 0, S::kGround, 20, 2},
    {603, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 7, 3},
    {606, 1, 0, S::kGround, 9, 3},
    {607, 1, 0, S::kGround, 9, 3},
    {608, 14, Seq(4) | Seq(7) | Seq(10) | Seq(13), S::kGround, 8, 3},
    {612, 6, Seq(1), S::kGround, 8, 3},
    // The giant form: as the phase 730, with the kick's fall (16, 17).
    {605, 18, Seq(1) | Seq(2) | Seq(5) | Seq(10) | Seq(12) | Seq(17), S::kGround, 17, 2},
    {695, 1, 0, S::kGround, 5, 3},               {696, 1, 0, S::kGround, 7, 3},
};
// The card-phase declaration and the entrances; 795 and the entrances wait
// in their held sequences for the script.
const FighterShape kStoryShapes[] = {
    {770, 1, 0, S::kGround, 6, 3},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {710, 3, Seq(1), S::kGround, 3, 3}, {711, 3, Seq(1), S::kGround, 3, 3},
    {720, 2, 0, S::kGround, 8, 3},
    {740, 6, Seq(1) | Seq(4), S::kAir, 4, 3},
    {750, 2, Seq(1), S::kAir, 3, 3}, {751, 5, Seq(1) | Seq(3), S::kAir, 10, 3},
    // The giant phase: standing, walking, the jump's rise and the air
    // attacks hold; the rest return to standing.
    {730, 15, Seq(1) | Seq(2) | Seq(5) | Seq(10) | Seq(12), S::kGround, 17, 2},
    {795, 4, Seq(0) | Seq(1) | Seq(2), S::kAir, 3, 3},
    {797, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {798, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
};
// Objects: those that end by fading, a lifetime or the stage's bounds hold
// their sequences; the blasts and flashes run on into the sequence that
// ends them.
const FighterShape kObjectShapes[] = {
    {800, 8, All(8), S::kObject, 2, 6}, {801, 5, All(5), S::kObject, 2, 6},
    {810, 6, All(6), S::kObject, 2, 6}, {811, 6, Seq(1) | Seq(2), S::kObject, 4, 3},
    {815, 14, All(14), S::kObject, 2, 6}, {816, 4, All(4), S::kObject, 2, 6},
    {820, 4, All(4), S::kObject, 2, 6},   {821, 9, All(9), S::kObject, 2, 6},
    {812, 8, All(8) & ~Seq(6), S::kObject, 2, 6}, {813, 6, All(6), S::kObject, 2, 6},
    {817, 6, Seq(5), S::kObject, 2, 6},   {818, 9, All(9), S::kObject, 2, 6},
    {822, 3, Seq(0), S::kObject, 2, 6},   {823, 3, All(3), S::kObject, 2, 6},
    {807, 1, 0, S::kObject, 4, 6},        {808, 5, 0, S::kObject, 4, 6},
    {858, 4, All(4), S::kObject, 2, 6},   {862, 7, All(7), S::kObject, 2, 6},
    {857, 11, All(11), S::kObject, 2, 6},
    {850, 2, All(2), S::kObject, 2, 6},   {851, 1, Seq(0), S::kObject, 2, 6},
    {852, 1, Seq(0), S::kObject, 2, 6},   {853, 2, All(2), S::kObject, 2, 6},
    {854, 2, All(2), S::kObject, 2, 6},   {856, 4, All(4), S::kObject, 2, 6},
    {848, 5, 0, S::kObject, 18, 2},     {999, 2, All(2), S::kObject, 2, 6},
    {855, 9, All(9), S::kObject, 2, 6},   {900, 4, All(4), S::kObject, 2, 6},
    {901, 4, All(4), S::kObject, 2, 6},   {910, 10, All(10), S::kObject, 2, 6},
    // The sequences no action makes run on into the next.
    {920, 3, Seq(0) | Seq(2), S::kObject, 2, 6}, {921, 6, All(6), S::kObject, 2, 6},
    {930, 5, Seq(1) | Seq(4), S::kObject, 2, 6},
    {940, 19, All(19) & ~(Seq(6) | Seq(12) | Seq(13)), S::kObject, 2, 6},
};
// clang-format on

// Hovra's cards: the twelve skill cards and its spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Bloom Shot", 1, 0, 1, 104, 1, -1},     {101, "Diving Petal", 1, 1, 1, 105, 2, -1},
    {102, "Drifting Seed", 1, 2, 2, 106, 3, -1},  {103, "Gale Vortex", 1, 3, 2, 107, 4, -1},
    {104, "Bloom Fan", 1, 4, 3, 108, 1, -1},      {105, "Root Burst", 1, 5, 3, 109, 2, -1},
    {106, "Rising Seed", 1, 6, 4, 110, 3, -1},    {107, "Thorn Vortex", 1, 7, 4, 111, 4, -1},
    {108, "Bloom Leap", 1, 8, 4, 0, 0, -1},       {109, "Boulder Toss", 1, 9, 4, 0, 0, -1},
    {110, "Seeker Seed", 1, 10, 5, 0, 0, -1},     {111, "Great Vortex", 1, 11, 5, 0, 0, -1},
    {200, "Rising Bloom", 2, 2, 2, 0, 0, -1},     {201, "Dragging Root", 2, 3, 3, 0, 0, -1},
    {202, "Swelling Bloom", 2, 2, 2, 0, 0, -1},   {203, "Spinning Seal", 2, 4, 4, 0, 0, -1},
    {204, "Draining Root", 2, 3, 3, 0, 0, -1},    {205, "Giant Stride", 2, 5, 5, 0, 0, -1},
    {206, "Seeker Ring", 2, 3, 3, 0, 0, -1},
    {207, "Boulder Rain", 2, 4, 4, 0, 0, -1},     {208, "Triple Slam", 2, 5, 5, 0, 0, -1},      {212, "Three Waves", 2, 3, 3, 0, 0, -1},
};
// As a story opponent: the vortex charges 0..3, the boulder launchers
// 4..7, the giant 8..11, the homing flight 12..15 and the whirl 16..19,
// their cost the phase's health; 248 fights as the computer does.
const SampleCard kStoryCards[] = {
    {0, "Pulling Gale", 0, 2000, 1, 0, 0, -1},    {1, "Pulling Storm", 0, 2500, 1, 0, 0, -1},
    {2, "Pulling Squall", 0, 3000, 1, 0, 0, -1},  {3, "Pulling Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Rolling Stones", 0, 2500, 1, 0, 0, -1},  {5, "Rolling Rocks", 0, 3000, 1, 0, 0, -1},
    {6, "Rolling Crags", 0, 3500, 1, 0, 0, -1},   {7, "Rolling Peaks", 0, 4000, 1, 0, 0, -1},
    {8, "Giant Step", 0, 3000, 1, 0, 0, -1},      {9, "Giant March", 0, 3500, 1, 0, 0, -1},
    {10, "Giant Quake", 0, 4000, 1, 0, 0, -1},    {11, "Giant Rampage", 0, 4500, 1, 0, 0, -1},
    {12, "Seeking Seed", 0, 3000, 1, 0, 0, -1},   {13, "Seeking Bloom", 0, 3500, 1, 0, 0, -1},
    {14, "Seeking Thorn", 0, 4000, 1, 0, 0, -1},  {15, "Seeking Flower", 0, 4500, 1, 0, 0, -1},
    {16, "Whirling Bud", 0, 3500, 1, 0, 0, -1},   {17, "Whirling Petal", 0, 4000, 1, 0, 0, -1},
    {18, "Whirling Blossom", 0, 4500, 1, 0, 0, -1}, {19, "Whirling Garden", 0, 5000, 1, 0, 0, -1},
    {248, "Open Bout", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 205,
                       200, 201, 202, 203, 204, 206, 207, 208, 212, 0};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace hovra

std::vector<ArchiveEntry> SampleHovraEntries() {
    using namespace hovra;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("hovra", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("hovra", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/hovra/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/hovra/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/hovra/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "hovra", kCards);
    return entries;
}

}  // namespace tools
