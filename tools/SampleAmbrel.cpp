#include "tools/SampleAmbrel.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace ambrel {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Ambrel's rules read them: rises,
// flights and falls hold until a landing or the rules move on, and frames
// reach the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(2), S::kGround, 3, 3}, {198, 4, Seq(2), S::kGround, 3, 3},
    {199, 1, 0, S::kGround, 14, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {226, 4, 0, S::kAir, 3, 3}, {225, 4, 0, S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: charged versions in sequence 1, the air forms'
// landing sequence 2, fans long enough to fire all their shots.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 9, 3}, {302, 2, 0, S::kGround, 6, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 5, 3},
    {305, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 9, 3}, {321, 2, 0, S::kGround, 6, 3},
    {322, 2, 0, S::kGround, 12, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, 0, S::kAir, 6, 3},
    {308, 1, 0, S::kAir, 7, 3}, {309, 1, 0, S::kAir, 8, 3},
    {400, 2, 0, S::kGround, 14, 2}, {401, 2, 0, S::kGround, 14, 2},
    {402, 1, 0, S::kGround, 14, 2},
    {404, 3, 0, S::kAir, 16, 2}, {405, 3, 0, S::kAir, 16, 2}, {406, 3, 0, S::kAir, 14, 2},
    {408, 1, 0, S::kGround, 6, 3},
    {410, 1, 0, S::kGround, 8, 3}, {411, 2, 0, S::kGround, 12, 3},
    {412, 1, 0, S::kGround, 11, 3}, {414, 3, 0, S::kAir, 12, 3},
    {415, 3, 0, S::kAir, 11, 3},   {416, 3, 0, S::kAir, 9, 3},
    {418, 1, 0, S::kGround, 10, 3},
    {500, 2, 0, S::kGround, 12, 3},
};
// The card-phase declaration and the entrances; the drop and the jumps
// hold their air sequences until they land.
const FighterShape kStoryShapes[] = {
    {770, 1, 0, S::kGround, 10, 3},
    {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 4, Seq(2), S::kAir, 3, 3}, {798, 4, Seq(2), S::kAir, 3, 3},
};
// Objects: those that end by fading, a burst or the stage's bounds hold
// their sequences; the hit object 811 runs on into the sequence that ends
// it; 991, 993 and 994 are the ribbon trails' pictures.
const FighterShape kObjectShapes[] = {
    {800, 3, All(3), S::kObject, 2, 6}, {801, 5, All(5), S::kObject, 2, 6},
    {810, 5, All(5), S::kObject, 2, 6}, {811, 6, 0, S::kObject, 4, 3},
    {812, 4, All(4), S::kObject, 2, 6}, {815, 3, All(3), S::kObject, 2, 6},
    {817, 3, All(3), S::kObject, 2, 6}, {820, 4, All(4), S::kObject, 2, 6},
    {821, 5, All(5), S::kObject, 2, 6}, {822, 1, All(1), S::kObject, 2, 6},
    {825, 2, All(2), S::kObject, 2, 6}, {826, 4, All(4), S::kObject, 2, 6},
    {827, 4, All(4), S::kObject, 2, 6}, {830, 5, Seq(1) | Seq(2) | Seq(3), S::kObject, 2, 6},
    {850, 2, All(2), S::kObject, 2, 6},
    {991, 1, All(1), S::kObject, 1, 6}, {993, 1, All(1), S::kObject, 1, 6},
    {994, 1, All(1), S::kObject, 1, 6},
};
// The skill-card moves: charges and pulls hold in their sequence 1, the
// barrages in 1 and 3, the dash's hop in 3; the swaps hold where they wait
// (540 and 542 after the swap, 541 and 543 before it).
const FighterShape kSkillShapes[] = {
    {501, 2, 0, S::kGround, 12, 3},
    {505, 2, 0, S::kGround, 12, 3}, {506, 2, 0, S::kGround, 12, 3},
    {507, 3, 0, S::kAir, 13, 3},    {508, 3, 0, S::kAir, 13, 3},
    {510, 2, 0, S::kGround, 12, 3}, {511, 2, 0, S::kGround, 12, 3},
    {520, 1, 0, S::kGround, 20, 3}, {521, 1, 0, S::kGround, 20, 3},
    {525, 5, Seq(1) | Seq(3), S::kGround, 6, 3}, {526, 5, Seq(1) | Seq(3), S::kGround, 6, 3},
    {530, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {531, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {540, 5, Seq(2), S::kGround, 3, 3}, {541, 5, Seq(1), S::kGround, 3, 3},
    {542, 5, Seq(2), S::kAir, 3, 3},    {543, 5, Seq(1), S::kAir, 3, 3},
    {545, 2, 0, S::kGround, 12, 3}, {546, 2, 0, S::kGround, 12, 3},
    {550, 5, Seq(1), S::kGround, 8, 3}, {551, 5, Seq(1), S::kGround, 8, 3},
    {560, 2, 0, S::kGround, 16, 3}, {561, 2, 0, S::kGround, 16, 3},
    {565, 2, 0, S::kGround, 12, 3}, {566, 2, 0, S::kGround, 12, 3},
    {570, 1, 0, S::kGround, 14, 3}, {571, 1, 0, S::kGround, 14, 3},
};
// The spell cards, system cards and story-phase moves: the rushes hold their
// run and hop, 604 its exchange, the story moves their sequence 1.
const FighterShape kCardShapes[] = {
    {600, 5, Seq(1) | Seq(3), S::kGround, 12, 3}, {603, 5, Seq(1) | Seq(3), S::kGround, 12, 3},
    {601, 3, 0, S::kGround, 15, 3}, {604, 4, Seq(2), S::kGround, 15, 3},
    {602, 1, 0, S::kGround, 16, 3}, {605, 1, 0, S::kGround, 16, 3},
    {606, 1, 0, S::kGround, 12, 3}, {607, 3, 0, S::kGround, 5, 3},
    {611, 2, 0, S::kGround, 12, 3},
    {695, 1, 0, S::kGround, 6, 3},  {696, 1, 0, S::kGround, 9, 3},
    {710, 3, Seq(1), S::kGround, 3, 3}, {711, 1, 0, S::kGround, 12, 3},
    {720, 3, Seq(1), S::kGround, 4, 3}, {730, 3, Seq(1), S::kGround, 3, 3},
    {732, 5, 0, S::kGround, 3, 3},
};
// The spell and story objects hold their sequences; the eruption's link
// runs on into its healing orbs' sequence, which ends it; the prop's scene
// runs 0 into its leap 1, and 3 into its wait 4, then 5 and the leap 6.
const FighterShape kSpellObjectShapes[] = {
    {852, 2, All(2), S::kObject, 2, 6},  {853, 4, All(4), S::kObject, 2, 6},
    {854, 6, All(6), S::kObject, 2, 6},  {855, 2, All(2), S::kObject, 2, 6},
    {856, 5, All(5), S::kObject, 2, 6},  {857, 4, Seq(1) | Seq(2) | Seq(3), S::kObject, 8, 3},
    {861, 5, All(5), S::kObject, 2, 6},  {900, 7, All(7), S::kObject, 2, 6},
    {901, 14, All(14), S::kObject, 2, 6}, {902, 4, All(4), S::kObject, 2, 6},
    {930, 4, All(4), S::kObject, 2, 6},
    {999, 7, Seq(1) | Seq(2) | Seq(4), S::kObject, 2, 6},
};
// clang-format on

// Ambrel's cards: the twelve skill cards and its spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Creeping Wave", 1, 0, 1, 104, 1, -1}, {101, "Rising Spray", 1, 1, 1, 105, 2, -1},
    {102, "Mirror Step", 1, 2, 2, 106, 3, -1},   {103, "Aimed Volley", 1, 3, 2, 107, 4, -1},
    {104, "Still Mark", 1, 4, 3, 108, 1, -1},    {105, "Flurry", 1, 5, 3, 109, 2, -1},
    {106, "Long Beam", 1, 6, 4, 110, 3, -1},     {107, "Seeking Orb", 1, 7, 4, 111, 4, -1},
    {108, "Edge Wave", 1, 8, 4, 0, 0, -1},       {109, "Spark Dash", 1, 9, 4, 0, 0, -1},
    {110, "Drawing Void", 1, 10, 5, 0, 0, -1},   {111, "Mending Rise", 1, 11, 5, 0, 0, -1},
    {200, "Spark Rush", 2, 2, 2, 0, 0, -1},      {201, "Halving Blow", 2, 3, 3, 0, 0, -1},
    {202, "Five Discs", 2, 2, 2, 0, 0, -1},      {203, "Long Tide", 2, 4, 4, 0, 0, -1},
    {204, "Exchange", 2, 4, 4, 0, 0, -1},        {205, "Six Mines", 2, 3, 3, 0, 0, -1},
    {206, "Falling Rock", 2, 3, 3, 0, 0, -1},    {207, "Mending Chain", 2, 4, 4, 0, 0, -1},
    {211, "Twin Pillar", 2, 3, 3, 0, 0, -1},
};
// Every built card but the base card 100 (its move is the command's own):
// eleven skill cards and the nine spell cards.
const int kDeck[20] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                       111, 200, 201, 202, 203, 204, 205, 206, 207, 211};
// Ambrel as a story opponent: the phase cards the card-driven control
// reads, four per script (0-3 the orbs, 4-7 the pillar, 8-11 the needles).
const SampleCard kStoryCards[] = {
    {0, "Waiting Lights Sign", 0, 2000, 1, 0, 0, -1}, {1, "Waiting Lights", 0, 2500, 1, 0, 0, -1},
    {2, "Waiting Lights Storm", 0, 3000, 1, 0, 0, -1}, {3, "Waiting Lights Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Falling Pillar Sign", 0, 2000, 1, 0, 0, -1}, {5, "Falling Pillar", 0, 2500, 1, 0, 0, -1},
    {6, "Falling Pillar Storm", 0, 3000, 1, 0, 0, -1}, {7, "Falling Pillar Tempest", 0, 3500, 1, 0, 0, -1},
    {8, "Needle Ring Sign", 0, 2000, 1, 0, 0, -1},  {9, "Needle Ring", 0, 2500, 1, 0, 0, -1},
    {10, "Needle Ring Storm", 0, 3000, 1, 0, 0, -1}, {11, "Needle Ring Tempest", 0, 3500, 1, 0, 0, -1},
};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace ambrel

std::vector<FighterShape> SampleAmbrelShapes() {
    using namespace ambrel;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kSpellObjectShapes), std::end(kSpellObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleAmbrelEntries() {
    using namespace ambrel;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("ambrel", SampleAmbrelShapes());
    for (ArchiveEntry& e : SampleFighterSounds("ambrel", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/ambrel/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/ambrel/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/ambrel/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "ambrel", kCards);
    return entries;
}

}  // namespace tools
