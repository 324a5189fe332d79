#include "tools/SampleDrenna.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace drenna {
namespace {

using S = FighterShape;

// Sequences as Drenna's rules read them: take-offs in sequence 0, flights and
// falls that hold until a landing, throws long enough for their volleys,
// objects whose life their own rules decide.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 5}, {198, 3, Seq(1), S::kGround, 5},
    {199, 1, 0, S::kGround, 10, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir, 3}, {224, 4, Seq(2), S::kAir, 3},
    {202, 3, Seq(2), S::kAir, 3}, {203, 3, Seq(2), S::kAir, 3},
    {225, 3, Seq(2), S::kAir, 3}, {226, 3, Seq(2), S::kAir, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4), S::kAir},
    {215, 1, 0, S::kGround},
};
// Normal attacks: enough frames for every frame their rules name, and for
// the volleys and streams that follow the throw.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 6, 3}, {321, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 4, 3}, {322, 1, 0, S::kGround, 5, 3},
    {303, 1, 0, S::kGround, 6, 3}, {305, 1, 0, S::kGround, 7, 3},
    {302, 5, Seq(1), S::kGround, 4, 3}, {304, 8, Seq(2) | Seq(6), S::kGround, 5, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, 0, S::kAir, 4, 3},
    {308, 2, 0, S::kAir, 10, 3}, {309, 2, 0, S::kAir, 6, 3},
    {400, 2, 0, S::kGround, 10, 4}, {401, 2, 0, S::kGround, 10, 4},
    {402, 2, 0, S::kGround, 10, 4},
    {404, 3, 0, S::kAir, 10, 4}, {406, 3, 0, S::kAir, 10, 4},
    {408, 1, 0, S::kGround, 8, 3},
    {410, 2, 0, S::kGround, 10, 3}, {411, 2, 0, S::kGround, 9, 3},
    {412, 2, 0, S::kGround, 7, 3},
    {414, 3, 0, S::kAir, 10, 3}, {415, 3, 0, S::kAir, 9, 3}, {416, 3, 0, S::kAir, 9, 3},
    {418, 1, 0, S::kGround, 9, 3},
};
// Skill cards: wind-ups long enough for the frames their rules name, climbs
// and falls that hold until their rules or a landing move on, the teleport's
// vanish longer than its 10-tick wait.
const FighterShape kSkillShapes[] = {
    {500, 6, Seq(2) | Seq(4), S::kGround, 3, 3}, {501, 6, Seq(2) | Seq(4), S::kGround, 3, 3},
    {502, 6, Seq(2) | Seq(4), S::kAir, 3, 3}, {503, 6, Seq(2) | Seq(4), S::kAir, 3, 3},
    {505, 2, 0, S::kGround, 4, 4}, {506, 2, 0, S::kGround, 4, 4},
    {510, 2, 0, S::kGround, 4, 4}, {511, 2, 0, S::kGround, 4, 4},
    {520, 2, 0, S::kGround, 12, 2}, {521, 2, 0, S::kGround, 12, 2},
    {525, 2, 0, S::kGround, 8, 3}, {526, 2, 0, S::kGround, 8, 3},
    {530, 2, 0, S::kGround, 8, 3}, {531, 2, 0, S::kGround, 8, 3},
    {540, 2, 0, S::kGround, 10, 3}, {541, 2, 0, S::kGround, 10, 3},
    {542, 2, 0, S::kAir, 10, 3}, {543, 2, 0, S::kAir, 10, 3},
    {545, 2, 0, S::kGround, 10, 3}, {546, 2, 0, S::kGround, 10, 3},
    {547, 5, 0, S::kAir, 10, 3}, {548, 5, 0, S::kAir, 12, 3},
    {550, 2, 0, S::kGround, 14, 6}, {551, 2, 0, S::kGround, 14, 6},
    {552, 2, 0, S::kAir, 14, 6}, {553, 2, 0, S::kAir, 14, 6},
    {560, 5, Seq(3), S::kGround, 4, 3}, {561, 5, Seq(3), S::kGround, 4, 3},
    {562, 5, Seq(3), S::kAir, 4, 3}, {563, 5, Seq(3), S::kAir, 4, 3},
    {565, 4, 0, S::kGround, 12, 3}, {566, 4, 0, S::kGround, 12, 3},
    {567, 4, 0, S::kAir, 12, 3}, {568, 4, 0, S::kAir, 12, 3},
    {570, 3, 0, S::kGround, 8, 3}, {571, 5, 0, S::kGround, 8, 3},
    {599, 1, 0, S::kGround, 10, 2},
};
// Spell cards: the releasing sequences hold until their rules move on.
const FighterShape kSpellShapes[] = {
    {600, 3, Seq(1), S::kGround, 4, 3}, {601, 6, Seq(4), S::kGround, 3, 3},
    {603, 3, Seq(1), S::kGround, 4, 3}, {604, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {606, 3, Seq(1), S::kGround, 9, 3}, {656, 4, Seq(1), S::kAir, 9, 3},
    {609, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {602, 5, Seq(1) | Seq(3), S::kGround, 5, 3}, {605, 5, Seq(1) | Seq(3), S::kGround, 5, 3},
    {607, 5, Seq(1) | Seq(3), S::kGround, 5, 3},
    {608, 1, 0, S::kGround, 8, 3}, {610, 1, 0, S::kGround, 8, 3},
    {611, 6, Seq(4), S::kGround, 3, 3}, {612, 1, 0, S::kGround, 14, 3},
};
// Story and card-driven actions.
const FighterShape kStoryShapes[] = {
    {710, 3, Seq(1), S::kGround, 8, 3}, {711, 6, Seq(4), S::kAir, 8, 3},
    {722, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {730, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {740, 6, Seq(1) | Seq(3) | Seq(4), S::kGround, 3, 3},
    {720, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {721, 6, Seq(4), S::kAir, 8, 3},
    {695, 1, 0, S::kGround, 9, 3}, {696, 1, 0, S::kGround, 4, 3},
    {770, 1, 0, S::kGround, 8, 3}, {139, 1, Seq(0), S::kGround},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {795, 2, Seq(0), S::kAir, 2, 3}, {797, 4, Seq(2), S::kAir, 2, 3},
    {798, 3, Seq(1), S::kGround, 3, 3},
};
// Objects: a knife's flight is its first frame, long enough to cross the
// stage; the sequences that end by their rules loop.
const FighterShape kObjectShapes[] = {
    {800, 8, 0, S::kObject, 3, 60}, {801, 4, 0, S::kObject, 3, 60},
    {802, 4, 0, S::kObject, 5, 10}, {803, 5, 0, S::kObject, 2, 90},
    // The homing knife winds up for one frame and homes for the next; its
    // burst and afterimage follow. The pushed-out knife is held, flies and
    // fades until its rules end it; its afterimage is short.
    {804, 3, 0, S::kObject, 2, 16}, {805, 4, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 8},
    {807, 1, 0, S::kObject, 2, 20},
    {810, 4, Seq(2) | Seq(3), S::kObject, 2, 10}, {811, 4, 0, S::kObject, 2, 200},
    {812, 2, 0, S::kObject, 3, 60},
    {813, 11, All(11), S::kObject, 2},
    {815, 5, 0, S::kObject, 4, 40}, {816, 9, 0, S::kObject, 2, 120},
    {817, 4, 0, S::kObject, 5, 20}, {818, 3, 0, S::kObject, 5, 10},
    {820, 5, 0, S::kObject, 2, 600}, {821, 4, 0, S::kObject, 2, 120},
    {822, 4, 0, S::kObject, 3, 60}, {823, 10, 0, S::kObject, 5, 3},
    {849, 3, Seq(0) | Seq(1), S::kObject, 2},
    {850, 6, Seq(0) | Seq(1) | Seq(2) | Seq(4) | Seq(5), S::kObject, 2, 60},
    {851, 1, Seq(0), S::kObject}, {854, 1, Seq(0), S::kObject},
    {852, 2, 0, S::kObject, 2, 10}, {855, 3, 0, S::kObject, 2, 20},
    {853, 8, All(8), S::kObject, 2, 60},
    {857, 4, 0, S::kObject, 3, 60}, {858, 4, 0, S::kObject, 2, 200},
    {860, 8, 0, S::kObject, 2, 200}, {861, 4, 0, S::kObject, 3, 40},
    {856, 4, 0, S::kObject, 2, 200}, {859, 7, All(7), S::kObject, 2},
    {900, 3, 0, S::kObject, 2, 200}, {901, 9, All(7) | Seq(8), S::kObject, 3, 60},
    {862, 11, All(11) & ~(Seq(0) | Seq(7)), S::kObject, 2, 60},
    {920, 4, 0, S::kObject, 4, 400}, {930, 4, 0, S::kObject, 4, 400},
    {998, 2, Seq(0), S::kObject}, {999, 9, Seq(4) | Seq(6), S::kObject},
    // The knives' trail textures.
    {990, 1, 0, S::kObject}, {994, 1, 0, S::kObject},
};
// clang-format on

// Drenna's skill cards, her spell cards and, as a story opponent, the walker
// phases 0..3, the aimed attacker 4 and the time-stop attackers 8 and 12.
// clang-format off
const SampleCard kCards[] = {
    {100, "Knife Ring", 1, 0, 1, 104, 1, -1},     {101, "Knife Volley", 1, 1, 1, 105, 2, -1},
    {102, "Knife Fan", 1, 2, 2, 106, 3, -1},      {103, "Blink Step", 1, 3, 2, 107, 4, -1},
    {104, "Twin Rings", 1, 4, 3, 108, 1, -1},     {105, "Ricochet", 1, 5, 3, 109, 2, -1},
    {106, "Knife Wall", 1, 6, 4, 110, 3, -1},     {107, "Frozen Counter", 1, 7, 4, 111, 4, -1},
    {108, "Waiting Blades", 1, 8, 4, 0, 0, -1},   {109, "Splitting Knife", 1, 9, 4, 0, 0, -1},
    {110, "Knife Stream", 1, 10, 5, 0, 0, -1},    {111, "Grey Dash", 1, 11, 5, 0, 0, -1},
    {200, "Knife Whirl", 2, 2, 1, 0, 0, -1},   {201, "Slowed Hours", 2, 4, 3, 0, 0, -1},
    {202, "Blade Swirl", 2, 3, 2, 0, 0, -1},   {203, "Bursting Blades", 2, 3, 2, 0, 0, -1},
    {204, "Stopped Clock", 2, 5, 4, 0, 0, -1},  {205, "Blade Tempest", 2, 4, 3, 0, 0, -1},
    {206, "Blade Halo", 2, 3, 2, 0, 0, -1},     {207, "Knife Rain", 2, 3, 2, 0, 0, -1},
    {208, "Ricochet Knife", 2, 2, 2, 0, 0, -1}, {209, "Holding Clocks", 2, 4, 3, 0, 0, -1},
    {210, "Bouncing Hour", 2, 3, 3, 0, 0, -1},  {211, "Frozen Stream", 2, 4, 4, 0, 0, -1},
    {212, "Clock Snare", 2, 4, 4, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Knife Ring", 0, 2000, 1, 0, 0, -1}, {1, "Leaping Ring", 0, 2500, 1, 0, 0, -1},
    {2, "Ring Dance", 0, 3000, 1, 0, 0, -1}, {3, "Ring Storm", 0, 3500, 1, 0, 0, -1},
    {4, "Frozen Faces", 0, 3000, 1, 0, 0, -1},
    {8, "Frozen Wall", 0, 3000, 1, 0, 0, -1}, {12, "Frozen Circle", 0, 3500, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 212, 101, 102, 103, 104, 106, 108, 200, 202,
                       205, 207, 208, 210, 211, 201, 203, 204, 206, 209};
// clang-format on

// Launch cues of the waiting knives (power, angle) on her A attacks and the
// dash lunge 408.
std::vector<FrameValues> LaunchCues() {
    std::vector<FrameValues> cues;
    for (int id : {300, 301, 302, 303, 304, 305, 320, 321, 322, 330})
        cues.push_back({id, 0, 1, {2, 0, 0}});
    for (int id : {306, 307, 308, 309}) cues.push_back({id, 0, 1, {2, 30, 0}});
    cues.push_back({408, 0, 4, {3, 0, 0}});
    return cues;
}

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 20; ++n) sounds.push_back(n);
    for (int n = 50; n <= 57; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace drenna

std::vector<FighterShape> SampleDrennaShapes() {
    using namespace drenna;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleDrennaEntries() {
    using namespace drenna;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("drenna", SampleDrennaShapes(), LaunchCues());
    for (ArchiveEntry& e : SampleFighterSounds("drenna", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/drenna/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/drenna/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "drenna", kDeck);
    AddSampleCardPictures(entries, "drenna", kCards);
    return entries;
}

}  // namespace tools
