#include "tools/SampleQorvi.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace qorvi {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Qorvi's rules read them: take-offs in
// sequence 0, flights and falls that hold until a landing, charges that hold
// until the rules move on, objects whose life the code decides.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(2), S::kGround, 3}, {198, 4, Seq(2), S::kGround, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir}, {203, 3, Seq(2), S::kAir},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(2) | Seq(4) | Seq(5), S::kAir}, {217, 7, Seq(2) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their handlers name.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {330, 1, 0, S::kGround, 4, 3},
    {301, 1, 0, S::kGround, 5, 3}, {302, 2, 0, S::kGround, 7, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 5, 3},
    {305, 1, 0, S::kGround, 5, 3}, {306, 1, 0, S::kAir, 4, 3},
    {307, 2, 0, S::kAir, 10, 3}, {308, 1, 0, S::kAir, 9, 3},
    {309, 1, 0, S::kAir, 12, 3}, {310, 3, Seq(1), S::kAir, 8, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 5, 3},
    {322, 1, 0, S::kGround, 5, 3}, {323, 1, 0, S::kGround, 6, 3},
    {324, 1, 0, S::kGround, 5, 3},
    {400, 2, 0, S::kGround, 6, 3}, {401, 1, 0, S::kGround, 7, 3},
    {402, 1, 0, S::kGround, 5, 3}, {404, 3, 0, S::kAir, 6, 3},
    {405, 2, 0, S::kAir, 10, 3}, {406, 2, 0, S::kAir, 10, 3},
    {408, 1, 0, S::kGround, 6, 3}, {409, 1, Seq(0), S::kAir, 2, 3},
    {410, 2, 0, S::kGround, 6, 3}, {411, 2, 0, S::kGround, 10, 3},
    {412, 4, Seq(2), S::kGround, 10, 3}, {414, 3, 0, S::kAir, 8, 3},
    {415, 3, 0, S::kAir, 20, 2}, {416, 3, 0, S::kAir, 10, 3},
    {418, 1, 0, S::kGround, 6, 3},
};
// Skill-card specials and the scattered burst.
const FighterShape kSpecialShapes[] = {
    {500, 4, Seq(1), S::kGround, 9, 3}, {501, 4, Seq(1), S::kGround, 9, 3},
    {505, 3, Seq(1), S::kGround, 4, 3}, {506, 3, Seq(1), S::kGround, 4, 3},
    {510, 3, Seq(1), S::kGround, 11, 3}, {511, 3, Seq(1), S::kGround, 11, 3},
    {512, 3, Seq(1), S::kAir, 6, 3}, {513, 3, Seq(1), S::kAir, 6, 3},
    {520, 1, 0, S::kGround, 8, 3}, {521, 1, 0, S::kGround, 8, 3},
    {525, 1, 0, S::kGround, 5, 4}, {526, 1, 0, S::kGround, 5, 6},
    {530, 2, 0, S::kGround, 4, 4}, {531, 2, 0, S::kGround, 4, 4},
    {540, 2, 0, S::kGround, 6, 3}, {541, 2, 0, S::kGround, 6, 3},
    {545, 2, 0, S::kGround, 6, 3}, {546, 2, 0, S::kGround, 6, 3},
    {550, 7, Seq(2) | Seq(5), S::kGround, 3, 3}, {551, 7, Seq(2) | Seq(5), S::kGround, 3, 3},
    {560, 1, 0, S::kGround, 12, 3}, {561, 1, 0, S::kGround, 12, 3},
    {565, 3, Seq(1), S::kGround, 4, 3}, {566, 3, Seq(1), S::kGround, 4, 3},
    {570, 3, 0, S::kGround, 6, 3}, {571, 3, 0, S::kGround, 6, 3},
    {572, 4, 0, S::kAir, 6, 3}, {573, 4, 0, S::kAir, 6, 3},
    {599, 1, 0, S::kGround, 8, 3},
};
// Spell cards: the volleys hold until their own rules move on.
const FighterShape kSpellShapes[] = {
    {600, 3, Seq(1), S::kGround, 5, 3}, {601, 6, Seq(2) | Seq(4), S::kGround, 5, 3},
    {602, 3, 0, S::kGround, 4, 4}, {603, 4, 0, S::kGround, 4, 4},
    {604, 1, 0, S::kGround, 8, 3}, {605, 3, 0, S::kGround, 10, 3},
    {606, 3, Seq(1), S::kGround, 4, 3}, {607, 6, Seq(1) | Seq(2) | Seq(3), S::kGround, 8, 3},
    {608, 1, 0, S::kGround, 8, 3}, {609, 5, Seq(1) | Seq(3), S::kGround, 6, 3},
    {611, 5, 0, S::kGround, 4, 4},
};
// Story, system-card and scripted actions.
const FighterShape kStoryShapes[] = {
    {695, 1, 0, S::kGround, 6, 3}, {696, 1, 0, S::kGround, 7, 3},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 4, Seq(2), S::kAir, 3, 3},
    {710, 7, Seq(1) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {711, 7, Seq(1) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {712, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {720, 7, Seq(1) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {721, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {770, 1, 0, S::kGround, 5, 3},
    {788, 16, Seq(1) | Seq(7) | Seq(8) | Seq(11) | Seq(12), S::kGround, 5, 3},
    {795, 2, Seq(0), S::kAir, 2, 3}, {797, 2, Seq(0), S::kAir, 3, 3},
    {798, 5, Seq(0) | Seq(1) | Seq(3), S::kAir, 3, 3},
};
// Objects: the ones whose life their own rules decide hold their sequences.
const FighterShape kObjectShapes[] = {
    {800, 3, Seq(2), S::kObject, 3}, {801, 14, All(14), S::kObject},
    {802, 5, All(5) & ~Seq(0), S::kObject}, {805, 13, Seq(1) | Seq(4) | Seq(7) | Seq(10) | Seq(12), S::kObject},
    {806, 4, All(4), S::kObject}, {810, 10, All(9), S::kObject, 3},
    {811, 15, All(14), S::kObject, 3}, {812, 3, All(3), S::kObject},
    {815, 4, All(4), S::kObject}, {816, 4, All(4), S::kObject},
    {817, 3, 0, S::kObject}, {820, 7, Seq(6), S::kObject, 20, 2},
    {821, 4, All(4), S::kObject}, {822, 2, All(2), S::kObject},
    {825, 3, Seq(2), S::kObject, 8}, {826, 8, All(8), S::kObject},
    {827, 15, All(15), S::kObject}, {848, 3, All(3), S::kObject},
    {850, 2, Seq(1), S::kObject}, {851, 9, All(9) & ~Seq(0), S::kObject},
    {852, 6, All(6), S::kObject}, {853, 6, All(6), S::kObject},
    {854, 5, All(5) & ~Seq(3), S::kObject}, {855, 5, All(5) & ~Seq(3), S::kObject},
    {856, 15, All(15), S::kObject}, {857, 6, All(6), S::kObject},
    {858, 15, All(15), S::kObject}, {859, 8, All(8) & ~Seq(2), S::kObject},
    {861, 3, 0, S::kObject}, {900, 12, All(12), S::kObject},
    {901, 11, All(11) & ~Seq(9), S::kObject, 3}, {902, 3, Seq(2), S::kObject, 12, 2},
    {910, 14, All(14), S::kObject}, {970, 2, All(2), S::kObject},
    {998, 1, Seq(0), S::kObject}, {999, 5, Seq(1), S::kObject},
    {807, 1, 0, S::kObject, 4}, {993, 1, 0, S::kObject}, {995, 1, 0, S::kObject},
};
// clang-format on

// Qorvi's cards: twelve skill cards (four skills in three versions) and the
// spell cards 200..209 and 211 (210 has no action); as a story opponent
// the phases 0..3 and 4..7, their cost the phase's health.
// clang-format off
const SampleCard kCards[] = {
    {100, "Rush Glow", 1, 0, 1, 104, 1, -1},     {101, "Rising Slash", 1, 1, 1, 105, 2, -1},
    {102, "Ground Burst", 1, 2, 2, 106, 3, -1},  {103, "Three Waves", 1, 3, 2, 107, 4, -1},
    {104, "Sparkle Fan", 1, 4, 3, 108, 1, -1},   {105, "Charged Burst", 1, 5, 3, 109, 2, -1},
    {106, "Wave Strike", 1, 6, 4, 110, 3, -1},   {107, "Hue Orb", 1, 7, 4, 111, 4, -1},
    {108, "Leaping Orb", 1, 8, 4, 0, 0, -1},     {109, "Counter Stance", 1, 9, 4, 0, 0, -1},
    {110, "Rising Charge", 1, 10, 5, 0, 0, -1},  {111, "Upward Spray", 1, 11, 5, 0, 0, -1},
    {200, "Ring Barrage", 2, 2, 1, 0, 0, -1},    {201, "Rising Storm", 2, 4, 2, 0, 0, -1},
    {202, "Great Orb", 2, 3, 2, 0, 0, -1},       {203, "Thrown Orb", 2, 4, 3, 0, 0, -1},
    {204, "Twin Shot", 2, 2, 1, 0, 0, -1},       {205, "Three Stages", 2, 3, 3, 0, 0, -1},
    {206, "Walking Volley", 2, 3, 2, 0, 0, -1},  {207, "Dive and Storm", 2, 4, 4, 0, 0, -1},
    {208, "Wide Ring", 2, 4, 4, 0, 0, -1},       {209, "Seizing Strike", 2, 5, 5, 0, 0, -1},
    {211, "Counter Aura", 2, 3, 3, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Rising Spread", 0, 2000, 1, 0, 0, -1}, {1, "Leaping Spread", 0, 2500, 1, 0, 0, -1},
    {4, "Falling Sparks", 0, 3000, 1, 0, 0, -1}, {5, "Sparkle Rain", 0, 3500, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 200, 200, 204, 204, 205, 211, 0, 1};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 20; ++n) sounds.push_back(n);
    for (int n = 100; n <= 115; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace qorvi

std::vector<ArchiveEntry> SampleQorviEntries() {
    using namespace qorvi;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("qorvi", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("qorvi", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/qorvi/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/qorvi/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "qorvi", kDeck);
    AddSampleCardPictures(entries, "qorvi", kCards);
    return entries;
}

}  // namespace tools
