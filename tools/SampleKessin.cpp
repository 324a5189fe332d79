#include "tools/SampleKessin.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace kessin {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Kessin's rules read them: take-offs
// in sequence 0, rises, flights and falls that hold until a landing or the
// rules move on, and frames up to the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(1) | Seq(2), S::kAir, 3, 3}, {198, 4, Seq(1) | Seq(2), S::kAir, 3, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 3, 3}, {223, 2, Seq(1), S::kGround, 3, 3},
    {201, 1, 0, S::kGround, 4, 4}, {204, 1, 0, S::kGround, 3, 3},
    {202, 4, Seq(3), S::kAir, 3, 3}, {203, 4, Seq(3), S::kAir, 3, 3},
    {225, 4, 0, S::kAir, 3, 3}, {226, 4, 0, S::kAir, 3, 3},
    {224, 4, Seq(2), S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
    // The pose of story-script command 8, held while the prop carries Kessin.
    {139, 1, Seq(0), S::kGround},
};
// The A attacks: the held cuts of 302 and 304 and the follow-up of 305 are
// sequence 1; the dive, plunge and rush hold until they land.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 8, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 9, 3},
    {305, 2, 0, S::kGround, 7, 3}, {311, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 6, 3},
    {322, 1, 0, S::kGround, 8, 3}, {323, 1, 0, S::kGround, 6, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, Seq(0), S::kAir, 8, 3},
    {308, 3, Seq(1), S::kAir, 6, 3}, {309, 2, Seq(1), S::kAir, 5, 3},
    {310, 3, Seq(1) | Seq(2), S::kAir, 4, 3},
    // B fires in sequence 0; the air forms land into sequence 1.
    {400, 2, 0, S::kGround, 5, 3}, {401, 2, 0, S::kGround, 6, 3},
    {402, 2, 0, S::kGround, 6, 3}, {404, 2, 0, S::kAir, 6, 3},
    {406, 2, 0, S::kAir, 6, 3}, {408, 1, 0, S::kGround, 7, 3},
    {409, 1, 0, S::kAir, 3, 3}, {418, 1, 0, S::kGround, 9, 3},
    // C: the order, a held sequence, the air forms float, fall and land.
    {410, 4, Seq(2), S::kGround, 3, 3}, {411, 3, Seq(1), S::kGround, 6, 3},
    {412, 1, 0, S::kGround, 7, 3}, {414, 5, Seq(2) | Seq(3), S::kAir, 3, 3},
    {415, 4, Seq(1) | Seq(2), S::kAir, 5, 3}, {416, 5, Seq(2) | Seq(3), S::kAir, 3, 3},
};
// The special moves: rises and dives hold until they land, held orders
// until their time is up, the throw's attempts are sequences 0 and 2 to 4.
const FighterShape kSpecialShapes[] = {
    {500, 1, 0, S::kGround, 6, 3}, {501, 1, 0, S::kGround, 6, 3},
    {505, 1, 0, S::kGround, 9, 3}, {506, 1, 0, S::kGround, 9, 3},
    {510, 1, 0, S::kGround, 9, 3}, {511, 1, 0, S::kGround, 9, 3},
    {520, 4, Seq(2), S::kGround, 4, 3}, {521, 4, Seq(2), S::kGround, 15, 2},
    {525, 5, 0, S::kGround, 8, 3}, {526, 5, 0, S::kGround, 8, 3},
    {529, 3, Seq(1), S::kGround, 5, 3}, {530, 2, 0, S::kGround, 13, 2},
    {531, 2, 0, S::kGround, 13, 2}, {540, 9, Seq(3) | Seq(7), S::kGround, 8, 3},
    {541, 1, 0, S::kGround, 4, 3}, {545, 2, 0, S::kGround, 9, 3},
    {546, 2, 0, S::kGround, 9, 3}, {550, 9, Seq(1) | Seq(4) | Seq(8), S::kGround, 3, 3},
    {551, 9, Seq(1) | Seq(4) | Seq(8), S::kGround, 3, 3}, {560, 3, Seq(1), S::kGround, 6, 3},
    {561, 3, Seq(1), S::kGround, 6, 3}, {565, 4, Seq(2), S::kGround, 3, 3},
    {566, 4, Seq(2), S::kGround, 3, 3}, {570, 4, Seq(2), S::kGround, 3, 3},
    {571, 4, Seq(2), S::kGround, 3, 3}, {572, 5, Seq(3), S::kAir, 3, 3},
    {573, 5, Seq(3), S::kAir, 3, 3},
};
// Spell cards, system cards 695 and 696, and the story actions: frames up to
// the ones the rules name, held sequences where the rules move on.
const FighterShape kCardShapes[] = {
    {600, 1, 0, S::kGround, 12, 3},       {601, 1, 0, S::kGround, 14, 3},
    {602, 4, Seq(1), S::kGround, 4, 4},   {603, 6, Seq(2) | Seq(4), S::kGround, 11, 3},
    {604, 1, 0, S::kGround, 14, 3},       {605, 4, 0, S::kGround, 4, 6},
    {606, 1, 0, S::kGround, 12, 3},       {607, 1, 0, S::kGround, 9, 3},
    {608, 5, Seq(2) | Seq(3), S::kGround, 13, 3},
    {612, 3, Seq(1), S::kGround, 9, 3},   {695, 1, 0, S::kGround, 7, 3},
    {696, 2, 0, S::kGround, 7, 3},        {710, 2, 0, S::kGround, 8, 3},
    {720, 5, Seq(1) | Seq(2), S::kGround, 8, 3},
    {730, 1, 0, S::kGround, 12, 3},       {731, 1, 0, S::kGround, 8, 3},
    {740, 3, Seq(1), S::kGround, 8, 3},
    {770, 1, 0, S::kGround, 9, 3},        {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 2, Seq(0), S::kAir, 3, 3},      {798, 2, Seq(0), S::kAir, 3, 3},
};
// Objects: those that end by fading or leaving the field hold their
// sequences; the shots' first frame lasts their flight.
const FighterShape kObjectShapes[] = {
    {800, 4, All(4), S::kObject, 2, 120}, {801, 3, All(3), S::kObject, 2, 120},
    {810, 2, 0, S::kObject, 8, 4},        {811, 2, 0, S::kObject, 3, 4},
    {812, 3, 0, S::kObject, 3, 4},        {813, 2, All(2), S::kObject},
    {815, 6, Seq(1) | Seq(4), S::kObject}, {817, 3, All(3), S::kObject},
    {818, 3, All(3), S::kObject},         {820, 2, Seq(0), S::kObject},
    {821, 3, 0, S::kObject, 4, 4},        {822, 2, All(2), S::kObject},
    {823, 5, All(5), S::kObject},         {848, 2, 0, S::kObject, 3, 3},
    {899, 13, All(13), S::kObject},       {930, 8, All(8) & ~Seq(5), S::kObject},
    {850, 2, 0, S::kObject, 3, 4},        {851, 1, 0, S::kObject, 8, 4},
    {852, 3, All(3), S::kObject},         {853, 4, Seq(1) | Seq(3), S::kObject, 2, 8},
    {854, 1, 0, S::kObject, 8, 4},        {855, 3, All(3), S::kObject},
    {856, 6, Seq(1) | Seq(2) | Seq(4) | Seq(5), S::kObject, 2, 8}, {857, 5, Seq(1) | Seq(3) | Seq(4), S::kObject, 2, 8},
    {858, 11, All(11), S::kObject, 2, 8}, {862, 3, Seq(2), S::kObject, 2, 4},
    {900, 6, All(6), S::kObject, 2, 120}, {901, 9, All(9), S::kObject, 2, 120},
    {902, 11, All(11) & ~Seq(8), S::kObject, 2, 8}, {991, 1, 0, S::kObject},
    {999, 8, Seq(2) | Seq(3) | Seq(5) | Seq(7), S::kObject},
};
// clang-format on

// Kessin's cards: the twelve skill cards and its spell cards; the default
// deck holds skill and spell cards besides two system cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Echo Cut", 1, 0, 1, 104, 1, -1},      {101, "Rising Echo", 1, 1, 1, 105, 2, -1},
    {102, "Mirror Step", 1, 2, 2, 106, 3, -1},   {103, "Twin Fall", 1, 3, 2, 107, 4, -1},
    {104, "Echo Cut II", 1, 4, 3, 108, 1, -1},   {105, "Rising Echo II", 1, 5, 3, 109, 2, -1},
    {106, "Mirror Step II", 1, 6, 4, 110, 3, -1}, {107, "Twin Fall II", 1, 7, 4, 111, 4, -1},
    {108, "Echo Cut III", 1, 8, 4, 0, 0, -1},    {109, "Rising Echo III", 1, 9, 4, 0, 0, -1},
    {110, "Mirror Step III", 1, 10, 5, 0, 0, -1}, {111, "Twin Fall III", 1, 11, 5, 0, 0, -1},
    {200, "Severing Dash", 2, 2, 1, 0, 0, -1},   {201, "Echo Storm", 2, 3, 2, 0, 0, -1},
    {202, "Shadow Mimic", 2, 4, 3, 0, 0, -1},    {203, "Warp Barrage", 2, 4, 3, 0, 0, -1},
    {204, "Echo Tempest", 2, 4, 3, 0, 0, -1},    {205, "Long Mimic", 2, 5, 4, 0, 0, -1},
    {206, "Scatter Dash", 2, 3, 2, 0, 0, -1},    {207, "Single Blast", 2, 2, 1, 0, 0, -1},
    {208, "Crushing Fall", 2, 5, 5, 0, 0, -1},   {212, "Flurry", 2, 3, 2, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 200, 200, 201, 207, 207, 212, 0, 1};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace kessin

std::vector<ArchiveEntry> SampleKessinEntries() {
    using namespace kessin;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("kessin", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("kessin", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kessin/spellcard.csv", SampleCardTableCsv(kCards)});
    AddSampleDeck(entries, "kessin", kDeck);
    AddSampleCardPictures(entries, "kessin", kCards);
    return entries;
}

}  // namespace tools
