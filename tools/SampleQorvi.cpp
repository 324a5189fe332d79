#include "tools/SampleQorvi.h"

#include "tools/SampleBattle.h"

namespace tools {

namespace {

using S = FighterShape;
constexpr uint32_t Seq(int n) { return 1u << n; }
constexpr uint32_t All(int n) { return (1u << n) - 1u; }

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

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 20; ++n) sounds.push_back(n);
    for (int n = 100; n <= 115; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace

std::vector<ArchiveEntry> SampleQorviEntries() {
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("qorvi", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("qorvi", Sounds())) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
