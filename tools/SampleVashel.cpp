#include "tools/SampleVashel.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace vashel {
namespace {

using S = FighterShape;
constexpr uint64_t Seq(int n) { return uint64_t{1} << n; }
constexpr uint64_t All(int n) { return (uint64_t{1} << n) - 1u; }

// Sequences (and holding sequences) as Vashel's rules read them: take-offs
// in sequence 0, flights and falls that hold until a landing, volleys and
// dolls whose life the code decides.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 1, 0, S::kGround, 15, 3}, {198, 1, 0, S::kGround, 15, 3},
    {199, 1, 0, S::kGround, 7, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 6, 3},
    {201, 4, Seq(2), S::kAir, 3, 4}, {224, 4, Seq(2), S::kAir, 3, 4},
    {202, 3, Seq(2), S::kAir, 3, 4}, {203, 3, Seq(2), S::kAir, 3, 4},
    {225, 3, Seq(2), S::kAir, 3, 4}, {226, 4, Seq(3), S::kAir, 3, 4},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {215, 1, 0, S::kGround},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their scripts name.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {330, 1, 0, S::kGround, 4, 3},
    {301, 1, 0, S::kGround, 5, 3}, {302, 1, 0, S::kGround, 6, 3},
    {303, 1, 0, S::kGround, 5, 3}, {304, 1, 0, S::kGround, 9, 3},
    {305, 1, 0, S::kGround, 7, 3}, {306, 1, 0, S::kAir, 6, 3},
    {307, 2, 0, S::kAir, 13, 2}, {308, 2, 0, S::kAir, 9, 3},
    {309, 5, 0, S::kAir, 6, 3}, {310, 3, Seq(1) | Seq(2), S::kAir, 4, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 6, 3},
    {322, 2, 0, S::kGround, 13, 2},
    {400, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 3, 4},
    {401, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 3, 4},
    {402, 1, 0, S::kGround, 6, 3},
    {404, 9, Seq(2) | Seq(4) | Seq(6), S::kAir, 3, 4},
    {406, 9, Seq(2) | Seq(4) | Seq(6), S::kAir, 3, 4},
    {408, 1, 0, S::kGround, 6, 3}, {409, 1, Seq(0), S::kAir, 2, 3},
    {410, 2, 0, S::kGround, 5, 3}, {411, 2, 0, S::kGround, 5, 3},
    {412, 2, 0, S::kGround, 12, 2},
    {414, 3, 0, S::kAir, 13, 2}, {415, 3, 0, S::kAir, 13, 2}, {416, 3, 0, S::kAir, 13, 2},
    {418, 1, 0, S::kGround, 7, 3},
};
// Skill actions built so far; the firing windows and triggers hold until
// their scripts move on.
const FighterShape kSkillShapes[] = {
    {500, 1, 0, S::kGround, 5, 3}, {501, 1, 0, S::kGround, 5, 3},
    {505, 1, 0, S::kGround, 9, 3}, {506, 1, 0, S::kGround, 9, 3},
    {507, 4, 0, S::kAir, 8, 3}, {508, 4, 0, S::kAir, 8, 3},
    {510, 2, 0, S::kGround, 4, 4}, {511, 2, 0, S::kGround, 4, 4},
    {560, 4, Seq(1) | Seq(2), S::kGround, 3, 4},
    {565, 4, Seq(1) | Seq(2), S::kGround, 7, 3}, {566, 4, Seq(1) | Seq(2), S::kGround, 7, 3},
    {567, 5, Seq(1) | Seq(2), S::kAir, 7, 3}, {569, 5, Seq(1) | Seq(2), S::kAir, 7, 3},
    {568, 1, 0, S::kGround, 10, 3},
    {520, 9, Seq(3) | Seq(7), S::kGround, 4, 4}, {521, 9, Seq(3) | Seq(7), S::kGround, 4, 4},
    {522, 9, Seq(3) | Seq(7), S::kAir, 4, 4}, {523, 9, Seq(3) | Seq(7), S::kAir, 4, 4},
    {525, 3, Seq(1), S::kGround, 11, 3}, {526, 3, Seq(1), S::kGround, 11, 3},
    {530, 1, 0, S::kGround, 5, 3}, {531, 1, 0, S::kGround, 5, 3},
    {540, 5, Seq(2), S::kGround, 4, 4}, {541, 5, Seq(2), S::kGround, 4, 4},
    {542, 9, Seq(2) | Seq(3) | Seq(7), S::kAir, 4, 4},
    {543, 9, Seq(2) | Seq(3) | Seq(7), S::kAir, 4, 4},
    {545, 5, Seq(2), S::kGround, 3, 4}, {546, 5, Seq(1), S::kGround, 3, 4},
    {547, 5, Seq(2) | Seq(3), S::kAir, 3, 4}, {548, 5, Seq(2) | Seq(3), S::kAir, 3, 4},
    {550, 1, 0, S::kGround, 5, 3}, {551, 1, 0, S::kGround, 5, 3},
    {570, 5, Seq(2), S::kGround, 3, 4},
};
// Spell cards: the holds their scripts end by time; the cards that declare
// on a frame number in any sequence play one sequence, so they declare once.
const FighterShape kSpellShapes[] = {
    {600, 3, Seq(1), S::kGround, 3, 4}, {603, 3, Seq(1), S::kGround, 3, 4},
    {601, 1, 0, S::kGround, 8, 4}, {604, 1, 0, S::kGround, 8, 4},
    {602, 4, Seq(1) | Seq(2), S::kGround, 5, 4}, {605, 4, Seq(1) | Seq(2), S::kGround, 5, 4},
    {606, 3, Seq(1), S::kGround, 3, 4}, {607, 1, 0, S::kGround, 10, 4},
    {608, 3, Seq(1), S::kGround, 4, 4},
    {609, 4, Seq(2), S::kGround, 3, 20}, {610, 3, Seq(1), S::kGround, 5, 4},
    {611, 3, Seq(1), S::kGround, 4, 4}, {657, 5, Seq(1) | Seq(3), S::kAir, 3, 4},
    {659, 6, Seq(2) | Seq(4), S::kAir, 3, 20}, {660, 5, Seq(2) | Seq(3), S::kAir, 4, 4},
};
// Card actions, story declarations, the final phase and the scripted moves.
const FighterShape kStoryShapes[] = {
    {695, 1, 0, S::kGround, 8, 3}, {696, 1, 0, S::kGround, 10, 3},
    {750, 5, Seq(3), S::kAir, 2, 4}, {751, 2, Seq(1), S::kGround, 2, 6},
    {752, 2, Seq(1), S::kGround, 2, 6}, {770, 1, 0, S::kGround, 7, 3},
    {771, 1, 0, S::kGround, 7, 3}, {788, 7, 0, S::kGround, 2, 6},
    {795, 2, Seq(0), S::kAir, 2, 6}, {797, 4, Seq(2), S::kAir, 3, 8},
    {798, 4, Seq(2), S::kAir, 3, 8}, {139, 1, 0, S::kGround, 2, 30},
    // The bullet patterns hold while their limits run.
    {710, 3, Seq(1), S::kGround, 2, 6}, {711, 5, Seq(1) | Seq(3), S::kGround, 2, 6},
    {720, 5, Seq(1) | Seq(3), S::kGround, 2, 6},
    {730, 8, Seq(3) | Seq(5), S::kAir, 2, 6}, {731, 3, Seq(1), S::kAir, 2, 4},
    {740, 5, Seq(1) | Seq(3), S::kGround, 2, 6},
};
// The dolls: the ones whose life their own rules decide hold their
// sequences; bullets fly in frame 0 until they meet something.
const FighterShape kObjectShapes[] = {
    // The bullets, their flashes and the steered doll's impact flashes 33..39.
    {800, 40, All(40), S::kObject, 2, 200},
    {801, 13, Seq(0) | Seq(3) | Seq(5) | Seq(6) | Seq(7) | Seq(9) | Seq(10) | Seq(11) | Seq(12),
     S::kObject},
    {802, 7, Seq(0) | Seq(1) | Seq(3) | Seq(5) | Seq(6), S::kObject},
    {803, 7, Seq(0) | Seq(2) | Seq(4) | Seq(5) | Seq(6), S::kObject},
    {804, 14, All(14), S::kObject, 2, 200},
    {805, 11, Seq(0) | Seq(1) | Seq(3) | Seq(5) | Seq(6) | Seq(7) | Seq(8) | Seq(10), S::kObject},
    {806, 14, All(14), S::kObject, 2, 200},
    {807, 1, Seq(0), S::kObject, 3, 70},
    {849, 26,
     Seq(3) | Seq(4) | Seq(5) | Seq(7) | Seq(9) | Seq(10) | Seq(12) | Seq(13) | Seq(15) |
         Seq(18) | Seq(21) | Seq(22) | Seq(23) | Seq(25),
     S::kObject, 3, 12},
    {998, 2, All(2), S::kObject},
    {810, 6, All(6), S::kObject}, {811, 4, All(4), S::kObject},
    {812, 12, Seq(2) | Seq(3) | Seq(5) | Seq(6) | Seq(7) | Seq(8) | Seq(9), S::kObject, 3},
    {825, 6, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kObject},
    {830, 2, All(2), S::kObject},
    {831, 7, All(7) & ~Seq(2), S::kObject}, {834, 7, All(7) & ~Seq(2), S::kObject},
    {815, 7, All(7) & ~Seq(5), S::kObject}, {816, 6, All(5), S::kObject},
    {817, 11, All(11) & ~Seq(5), S::kObject}, {820, 8, All(8), S::kObject},
    {821, 6, All(6) & ~Seq(0), S::kObject}, {822, 8, All(8), S::kObject, 2, 200},
    {827, 7, All(7), S::kObject}, {991, 1, 0, S::kObject},
    {940, 12, Seq(5) | Seq(7) | Seq(9) | Seq(11), S::kObject, 3},
    {941, 6, All(6), S::kObject}, {942, 3, All(3), S::kObject},
    {999, 5, Seq(0), S::kObject},
    // The story patterns' dolls, bullets, rings, bombs and stars: their own
    // rules end them; the shooter's wind-up and the ring glow's end run on.
    {900, 6, All(6) & ~Seq(2), S::kObject}, {901, 14, All(14), S::kObject, 2, 200},
    {902, 7, All(7), S::kObject, 2, 200}, {910, 10, All(10) & ~Seq(8), S::kObject},
    {920, 6, All(6), S::kObject}, {970, 7, All(7), S::kObject},
    {930, 17, All(17) & ~(Seq(8) | Seq(11)), S::kObject, 2, 6},
    {931, 8, All(8), S::kObject}, {932, 6, All(6), S::kObject},
    {933, 7, All(7), S::kObject},
    {850, 6, All(6), S::kObject}, {853, 6, All(6) & ~Seq(2), S::kObject, 2, 10},
    {851, 7, All(7), S::kObject}, {854, 7, All(7), S::kObject},
    {852, 8, All(8) & ~Seq(2), S::kObject}, {855, 8, All(8) & ~Seq(2), S::kObject},
    {856, 10, All(10) & ~Seq(2) & ~Seq(4), S::kObject, 3, 30},
    {857, 9, All(9), S::kObject}, {859, 7, All(7) & ~Seq(1), S::kObject},
    {860, 6, All(6) & ~Seq(0), S::kObject}, {861, 11, All(11) & ~Seq(5), S::kObject},
    // The steered doll: its attacks run on into their next sequence, its
    // children hold until their own rules end them.
    {858, 38, All(38) & ~(Seq(2) | Seq(3) | Seq(5) | Seq(9) | Seq(11) | Seq(13)), S::kObject, 9, 3},
};
// clang-format on

// Vashel's cards: four skills in three versions (100 + skill + 4 x
// version) and her spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Spinning Doll", 1, 0, 1, 104, 1, -1},  {101, "Doll Bombs", 1, 1, 1, 105, 2, -1},
    {102, "Charging Dolls", 1, 2, 2, 106, 3, -1}, {103, "Relay Spin", 1, 3, 2, 107, 4, -1},
    {104, "Thrown Doll", 1, 4, 2, 108, 1, -1},    {105, "Lobbed Bombs", 1, 5, 2, 109, 2, -1},
    {106, "Dashing Dolls", 1, 6, 3, 110, 3, -1},  {107, "Orbiting Dolls", 1, 7, 3, 111, 4, -1},
    {108, "Doll Ring", 1, 8, 3, 0, 0, -1},        {109, "Walking Bomb", 1, 9, 4, 0, 0, -1},
    {110, "Lance Fan", 1, 10, 4, 0, 0, -1},       {111, "Relay Bolt", 1, 11, 4, 0, 0, -1},
    {200, "Bursting Doll", 2, 2, 1, 0, 0, -1},    {201, "Doll Circle", 2, 3, 2, 0, 0, -1},
    {202, "Beam Doll", 2, 3, 2, 0, 0, -1},        {203, "Heavy Burst", 2, 4, 3, 0, 0, -1},
    {204, "Double Circle", 2, 4, 3, 0, 0, -1},    {205, "Six Beams", 2, 5, 4, 0, 0, -1},
    {206, "Fan of Beams", 2, 4, 3, 0, 0, -1},     {207, "Cross Beams", 2, 3, 2, 0, 0, -1},
    {208, "Steered Doll", 2, 4, 3, 0, 0, -1},     {209, "Relay Trigger", 2, 2, 1, 0, 0, -1},    {210, "Doll Charge", 2, 3, 2, 0, 0, -1},
    {211, "Doll March", 2, 5, 4, 0, 0, -1},
};
// As a story opponent: the final phase, its cost the phase's health.
const SampleCard kStoryCards[] = {
    {0, "Doll Volley", 0, 3000, 1, 0, 0, -1},
    {4, "Doll Ring", 0, 3000, 1, 0, 0, -1},
    {8, "Ring Bombs", 0, 3000, 1, 0, 0, -1},
    {12, "Orbiting Beams", 0, 3000, 1, 0, 0, -1},
    {16, "Final Countdown", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 103, 104, 105, 106, 107,
                       107, 108, 111, 200, 201, 205, 207, 208, 209, 210};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 14; ++n) sounds.push_back(n);
    for (int n : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 36, 37, 38, 39, 40})
        sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace vashel

std::vector<ArchiveEntry> SampleVashelEntries() {
    using namespace vashel;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("vashel", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("vashel", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/vashel/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/vashel/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "vashel", kDeck);
    AddSampleCardPictures(entries, "vashel", kCards);
    return entries;
}

}  // namespace tools
