#include "tools/SampleTulva.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace tulva {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Tulva's rules read them: rises,
// flights and falls hold until a landing or the rules move on, and frames
// reach the frame numbers the rules name. The steered flight has its three
// headings (1, 4, 6), their turns (3, 5, 8) and exits (9..11).
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 4, 3}, {198, 3, 0, S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir, 9, 3}, {226, 3, Seq(2), S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 12, All(10) & ~Seq(0), S::kAir}, {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The attacks: charged versions in sequence 1, the air fans' landing
// sequence 2, the rising strike's climb and the multi-hit's run.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 8, 3}, {330, 1, 0, S::kGround, 8, 3},
    {301, 1, 0, S::kGround, 8, 3}, {302, 2, 0, S::kGround, 9, 3},
    {304, 2, 0, S::kGround, 8, 3},
    {303, 1, 0, S::kGround, 7, 3}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 2, 0, S::kAir, 9, 3}, {308, 2, 0, S::kAir, 9, 3},
    {309, 3, Seq(1), S::kAir, 4, 3}, {310, 3, Seq(1) | Seq(2), S::kGround, 3, 3},
    {320, 1, 0, S::kGround, 8, 3}, {321, 1, 0, S::kGround, 9, 3},
    {322, 1, 0, S::kGround, 6, 3}, {323, 1, 0, S::kGround, 9, 3},
    {400, 2, 0, S::kGround, 9, 3}, {401, 2, 0, S::kGround, 9, 3},
    {402, 2, 0, S::kGround, 9, 3},
    {404, 3, 0, S::kAir, 16, 2},   {406, 3, 0, S::kAir, 16, 2},
    {408, 1, 0, S::kGround, 10, 3}, {409, 1, 0, S::kAir, 6, 3},
    {410, 2, 0, S::kGround, 8, 3}, {411, 2, 0, S::kGround, 8, 3},
    {412, 3, 0, S::kGround, 12, 3},
    {414, 3, 0, S::kAir, 12, 3},   {415, 3, 0, S::kAir, 12, 3},
    {416, 3, 0, S::kAir, 10, 3},   {417, 3, 0, S::kAir, 10, 3},
    {418, 3, Seq(1), S::kGround, 10, 3},
};
// Objects: the bullet flies and bursts; the flash holds its three forms;
// the guard flash fades in its sequence 1.
const FighterShape kObjectShapes[] = {
    {800, 3, Seq(0), S::kObject, 2, 6}, {899, 7, Seq(4) | Seq(5) | Seq(6), S::kObject, 2, 6},
    {998, 2, Seq(1), S::kObject, 3, 4},
    // The orbs: each form holds until its rule ends it; the trail's picture.
    {801, 7, Seq(0) | Seq(1) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kObject, 2, 6},
    {802, 6, All(6), S::kObject, 2, 6}, {991, 1, All(1), S::kObject, 1, 6},
};
// clang-format on

// The skill-card moves: charges in sequence 1, the air forms' landing
// sequences, the grab's hold (2) and the beam's stream (1) hold.
// clang-format off
const FighterShape kSkillShapes[] = {
    {500, 1, 0, S::kGround, 14, 3}, {501, 1, 0, S::kGround, 14, 3},
    {505, 2, 0, S::kGround, 12, 3}, {506, 2, 0, S::kGround, 12, 3},
    {510, 3, 0, S::kGround, 6, 3},  {511, 3, 0, S::kGround, 6, 3},
    {520, 3, 0, S::kGround, 12, 3}, {521, 1, 0, S::kGround, 12, 3},
    {525, 1, 0, S::kGround, 6, 3},  {526, 1, 0, S::kGround, 6, 3},
    {527, 2, 0, S::kAir, 10, 3},    {528, 2, 0, S::kAir, 10, 3},
    {530, 4, Seq(2), S::kGround, 6, 3}, {531, 1, 0, S::kGround, 4, 3},
    {540, 2, 0, S::kGround, 14, 3}, {541, 2, 0, S::kGround, 14, 3},
    {547, 3, Seq(1), S::kAir, 8, 3},
    {545, 3, 0, S::kGround, 14, 3}, {546, 3, 0, S::kGround, 14, 3},
    {550, 3, Seq(1), S::kGround, 6, 3}, {551, 3, Seq(1), S::kGround, 6, 3},
    {560, 2, 0, S::kGround, 10, 3}, {561, 2, 0, S::kGround, 10, 3},
    {562, 3, Seq(1), S::kAir, 11, 3}, {563, 3, Seq(1), S::kAir, 11, 3},
    {565, 2, 0, S::kGround, 12, 3}, {566, 2, 0, S::kGround, 12, 3},
    {567, 3, 0, S::kAir, 12, 3},    {568, 3, 0, S::kAir, 12, 3},
    {570, 1, 0, S::kGround, 9, 3},  {571, 1, 0, S::kGround, 9, 3},
    {572, 2, 0, S::kAir, 10, 3},    {573, 2, 0, S::kAir, 10, 3},
    {599, 1, 0, S::kGround, 10, 3},
};
// The spell and system cards and the card-driven and story actions: the
// pillars' rain, the orb's rise, the volleys and the storm hold sequence 1;
// the chase holds its burst (5) and chase (8), the phase move its glide
// (3), the hovering circle its turns (1, 3), the stage its two sequences,
// the fly-in each of its pairs.
const FighterShape kCardShapes[] = {
    {600, 1, 0, S::kGround, 8, 3},  {601, 1, 0, S::kGround, 14, 3},
    {602, 3, Seq(1), S::kGround, 14, 3}, {603, 3, Seq(1), S::kGround, 14, 3},
    {605, 1, 0, S::kGround, 4, 3},  {606, 1, 0, S::kGround, 8, 3},
    {607, 1, 0, S::kGround, 5, 3},  {608, 2, 0, S::kGround, 5, 3},
    {609, 3, Seq(1), S::kGround, 5, 3}, {610, 3, Seq(1), S::kGround, 6, 3},
    {611, 1, 0, S::kGround, 8, 3},
    {612, 1, 0, S::kGround, 4, 3},  {613, 1, 0, S::kGround, 4, 3}, {615, 1, 0, S::kGround, 4, 3},
    {650, 2, 0, S::kAir, 10, 3},    {660, 3, Seq(1), S::kAir, 6, 3}, {661, 2, 0, S::kAir, 10, 3},
    {695, 1, 0, S::kGround, 10, 3}, {696, 1, 0, S::kGround, 6, 3},
    {710, 1, 0, S::kGround, 8, 3},  {720, 3, Seq(1), S::kGround, 4, 3},
    {730, 11, Seq(5) | Seq(8), S::kGround, 3, 3},
    {740, 6, Seq(3), S::kGround, 3, 3}, {770, 1, 0, S::kGround, 12, 3},
    {780, 4, Seq(1) | Seq(3), S::kAir, 3, 3}, {781, 2, Seq(0) | Seq(1), S::kGround, 3, 3},
    {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 6, Seq(1) | Seq(3) | Seq(5), S::kAir, 3, 3},
    {798, 6, Seq(1) | Seq(3) | Seq(5), S::kAir, 3, 3},
};
// The card objects: those that end by fading, their owner's action or a
// burst hold their sequences; the flashes and bursts that end by running on
// into the next sequence (811, 813's 1, 821's 0, 850's 2, 856's 1, 858's
// 0, 859's and 920's 8, 860's 1, 910's 8, 930's 1) do not; 990 is the
// homing shots' ribbon picture. The bar thrower 900 throws at frame 3.
const FighterShape kCardObjectShapes[] = {
    {810, 3, All(3), S::kObject, 2, 6}, {811, 5, 0, S::kObject, 4, 3},
    {812, 5, All(5), S::kObject, 2, 6},
    {813, 6, All(6) & ~Seq(1), S::kObject, 2, 6},
    {815, 5, All(5), S::kObject, 2, 6}, {816, 7, All(7), S::kObject, 2, 6},
    {817, 10, All(10) & ~Seq(1), S::kObject, 2, 6}, {818, 5, All(5), S::kObject, 2, 6},
    {821, 4, All(4) & ~Seq(0), S::kObject, 2, 6}, {822, 4, All(4) & ~Seq(0), S::kObject, 2, 6},
    {823, 4, All(4), S::kObject, 2, 6},
    {850, 6, All(6) & ~Seq(2), S::kObject, 2, 6}, {851, 3, All(3), S::kObject, 2, 6},
    {852, 7, All(7), S::kObject, 2, 6}, {853, 5, All(5), S::kObject, 2, 6},
    {856, 6, All(6) & ~Seq(1), S::kObject, 2, 6},
    {857, 2, All(2), S::kObject, 2, 6}, {858, 2, Seq(1), S::kObject, 2, 6},
    {859, 10, All(10) & ~Seq(8) & ~Seq(0), S::kObject, 2, 6},
    {860, 7, All(7) & ~Seq(1), S::kObject, 2, 6}, {861, 5, All(5), S::kObject, 2, 6},
    {898, 3, Seq(1) | Seq(2), S::kObject, 5, 6}, {900, 8, All(8), S::kObject, 4, 6},
    {910, 9, All(8), S::kObject, 2, 6}, {920, 10, All(10) & ~Seq(8) & ~Seq(0), S::kObject, 2, 6},
    {930, 5, All(5) & ~Seq(1), S::kObject, 2, 6}, {995, 3, All(3), S::kObject, 2, 6},
    {990, 1, All(1), S::kObject, 1, 6},
    // 599's markers: no rules of their own, they hold until the round ends.
    {807, 1, All(1), S::kObject, 2, 6},
};
// clang-format on

// Tulva's cards: the twelve skill cards and the spell cards built (204
// starts no action and 205's action has no update: neither is built).
// clang-format off
const SampleCard kCards[] = {
    {100, "Rushing Aura", 1, 0, 1, 104, 1, -1},  {101, "Aura Burst", 1, 1, 1, 105, 2, -1},
    {102, "Sky Bolt", 1, 2, 2, 106, 3, -1},      {103, "Seeking Spark", 1, 3, 2, 107, 4, -1},
    {104, "Arm Discharge", 1, 4, 3, 108, 1, -1}, {105, "Skimming Disc", 1, 5, 3, 109, 2, -1},
    {106, "Held Strike", 1, 6, 4, 110, 3, -1},   {107, "Homing Volley", 1, 7, 4, 111, 4, -1},
    {108, "Sliding Dash", 1, 8, 4, 0, 0, -1},    {109, "Storm Grip", 1, 9, 4, 0, 0, -1},
    {110, "Steered Beam", 1, 10, 5, 0, 0, -1},   {111, "Spinning Bar", 1, 11, 5, 0, 0, -1},
    {200, "Orbit Burst", 2, 2, 2, 0, 0, -1},     {201, "Aura Charge", 2, 3, 3, 0, 0, -1},
    {202, "Pillar Rain", 2, 3, 3, 0, 0, -1},     {203, "Rising Ring", 2, 4, 4, 0, 0, -1},
    {206, "Seeking Ball", 2, 3, 3, 0, 0, -1},    {207, "Evasion", 2, 4, 4, 0, 0, -1},
    {208, "Reversal", 2, 2, 2, 0, 0, -1},        {209, "Striking Orb", 2, 3, 3, 0, 0, -1},
    {210, "Spiral", 2, 4, 4, 0, 0, -1},          {211, "Pentagram", 2, 4, 4, 0, 0, -1},
};
// clang-format on
// Twenty of the built cards (a deck holds twenty): every spell card and the
// skill cards but the base card 100 (its move is the command's own) and
// 108 (the sliding dash, the one skill the deck has no room for).
const int kDeck[20] = {101, 102, 103, 104, 105, 106, 107, 109, 110, 111,
                       200, 201, 202, 203, 206, 207, 208, 209, 210, 211};
// Tulva as a story opponent: the phase cards the card-driven control
// reads, four per pattern (0-3 the bars, 4-7 the storm, 8-11 the chase,
// 12-15 the bullet pattern).
// clang-format off
const SampleCard kStoryCards[] = {
    {0, "Spinning Bars Sign", 0, 2000, 1, 0, 0, -1},  {1, "Spinning Bars", 0, 2500, 1, 0, 0, -1},
    {2, "Spinning Bars Storm", 0, 3000, 1, 0, 0, -1}, {3, "Spinning Bars Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Thunder Sign", 0, 2000, 1, 0, 0, -1},        {5, "Thunder", 0, 2500, 1, 0, 0, -1},
    {6, "Thunder Storm", 0, 3000, 1, 0, 0, -1},       {7, "Thunder Tempest", 0, 3500, 1, 0, 0, -1},
    {8, "Orb Chase Sign", 0, 2000, 1, 0, 0, -1},      {9, "Orb Chase", 0, 2500, 1, 0, 0, -1},
    {10, "Orb Chase Storm", 0, 3000, 1, 0, 0, -1},    {11, "Orb Chase Tempest", 0, 3500, 1, 0, 0, -1},
    {12, "Warning Lines Sign", 0, 2000, 1, 0, 0, -1}, {13, "Warning Lines", 0, 2500, 1, 0, 0, -1},
    {14, "Warning Lines Storm", 0, 3000, 1, 0, 0, -1}, {15, "Warning Lines Tempest", 0, 3500, 1, 0, 0, -1},
};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace tulva

std::vector<FighterShape> SampleTulvaShapes() {
    using namespace tulva;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kCardObjectShapes), std::end(kCardObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleTulvaEntries() {
    using namespace tulva;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("tulva", SampleTulvaShapes());
    for (ArchiveEntry& e : SampleFighterSounds("tulva", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tulva/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/tulva/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "tulva", kDeck);
    AddSampleCardPictures(entries, "tulva", kCards);
    return entries;
}

}  // namespace tools
