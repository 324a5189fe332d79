#include "tools/SampleUlmeth.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace ulmeth {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Ulmeth's rules read them: hops and
// leaps that hold their airborne sequence until the landing, charges that
// hold until the rules move on, enough frames for every frame the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {4, 4, Seq(2), S::kGround}, {5, 3, 0, S::kGround},
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 12, 3}, {198, 3, 0, S::kGround, 12, 3}, {199, 1, 0, S::kGround, 8, 3},
    {200, 3, 0, S::kGround, 3, 4}, {201, 3, 0, S::kGround, 3, 4},
    {202, 3, Seq(2), S::kAir}, {203, 3, Seq(2), S::kAir}, {204, 1, 0, S::kGround},
    {206, 4, Seq(2), S::kGround}, {207, 4, Seq(2), S::kGround},
    {208, 5, Seq(1) | Seq(2), S::kAir}, {209, 5, Seq(1) | Seq(2), S::kAir},
    {210, 5, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 3, 0, S::kAir, 7, 4}, {215, 1, 0, S::kGround}, {218, 4, Seq(1), S::kAir},
    {223, 3, Seq(1), S::kGround}, {224, 4, 0, S::kAir},
    {225, 3, 0, S::kAir}, {226, 3, 0, S::kAir},
};
// Normal attacks.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {320, 1, 0, S::kGround, 4, 3}, {330, 1, 0, S::kGround, 4, 3},
    {301, 1, 0, S::kGround, 7, 3}, {302, 8, Seq(2) | Seq(6), S::kGround, 4, 3},
    {303, 1, 0, S::kGround, 10, 3}, {304, 1, 0, S::kGround, 7, 3},
    {305, 1, 0, S::kGround, 16, 3}, {306, 1, 0, S::kAir, 12, 3}, {307, 1, 0, S::kAir, 20, 3},
    {308, 4, Seq(2), S::kAir, 8, 3}, {309, 2, Seq(0), S::kAir, 8, 4},
    {321, 2, Seq(1), S::kGround, 11, 3}, {322, 6, Seq(1), S::kAir, 5, 3},
    {331, 1, 0, S::kGround, 7, 3}, {332, 6, Seq(1), S::kGround, 6, 3},
    {400, 2, 0, S::kGround, 11, 3}, {402, 2, 0, S::kGround, 11, 3},
    {401, 6, Seq(1) | Seq(4), S::kGround, 4, 3}, {403, 3, 0, S::kGround, 7, 3},
    {404, 3, 0, S::kAir, 11, 3}, {405, 4, Seq(1), S::kAir, 5, 3}, {406, 4, Seq(1), S::kAir, 5, 3},
    {408, 4, Seq(2), S::kGround, 4, 3}, {410, 2, 0, S::kGround, 9, 3},
    {411, 6, Seq(4), S::kGround, 4, 3}, {412, 3, Seq(1), S::kGround, 4, 3},
    {414, 4, Seq(1), S::kAir, 11, 3}, {415, 2, 0, S::kAir, 18, 3},
    {416, 3, Seq(1), S::kAir, 4, 3}, {418, 1, 0, S::kGround, 12, 3},
};
// Objects of the normal attacks and the shared objects; the ones whose life
// their own rules decide hold their sequences. 820, 825, 827, 941 and 948
// belong to the card and story objects; they stand here so that the moves
// of this set that create them find their sequences.
const FighterShape kObjectShapes[] = {
    {800, 3, Seq(0), S::kObject}, {801, 4, Seq(0) | Seq(3), S::kObject},
    {805, 2, Seq(0), S::kObject, 9}, {806, 4, All(4), S::kObject},
    {807, 5, Seq(0), S::kObject}, {808, 2, All(2), S::kObject},
    {809, 10, Seq(0) | Seqs(5, 9), S::kObject},
    {970, 11, All(11), S::kObject}, {989, 15, Seqs(2, 4) | Seq(13) | Seq(14), S::kObject, 12},
    {990, 9, All(9), S::kObject, 4}, {991, 1, 0, S::kObject}, {995, 1, 0, S::kObject},
    {998, 2, All(2), S::kObject}, {999, 2, Seq(1), S::kObject},
};
// The stance of the frames that carry one: crouching down is the second
// stance, standing up the first. The crouch itself stays in stance 0, so a
// crouching fighter still jumps, dashes and high-jumps as from the stand.
const FrameValues kStances[] = {
    {1, 0, 0, {2, 0, 0}}, {1, 0, 1, {2, 0, 0}}, {3, 0, 0, {1, 0, 0}}, {3, 0, 1, {1, 0, 0}},
};
// clang-format on

// The card and story actions: charges, hovers, volleys and flights hold in
// their sequences until the rules move on; air sequences hold until they
// land; frames reach the numbers the rules name.
const FighterShape kCardActionShapes[] = {
    {500, 5, Seq(2) | Seq(3), S::kGround},
    {501, 5, Seq(2) | Seq(3), S::kGround},
    {502, 6, Seq(1) | Seq(3), S::kAir, 4, 4},
    {503, 6, Seq(1) | Seq(3), S::kAir, 4, 4},
    {505, 1, 0, S::kGround, 10, 3},
    {506, 1, 0, S::kGround, 10, 3},
    {510, 5, Seq(3), S::kGround},
    {511, 5, Seq(3), S::kGround},
    {512, 5, Seq(3), S::kGround},
    {513, 5, Seq(3), S::kGround},
    {520, 5, Seq(1) | Seq(3), S::kGround, 3, 4},
    {522, 6, Seq(1) | Seq(3) | Seq(4), S::kGround, 3, 4},
    {525, 4, Seq(1) | Seq(2), S::kGround, 3, 4},
    {527, 4, Seq(1) | Seq(2), S::kAir, 3, 4},
    {532, 4, Seq(2), S::kAir, 3, 4},
    {533, 4, Seq(2), S::kAir, 3, 4},
    {540, 6, Seq(2), S::kGround, 3, 4},
    {541, 6, Seq(2), S::kGround, 3, 4},
    {542, 6, Seq(1), S::kAir, 3, 6},
    {543, 6, Seq(1), S::kAir, 3, 6},
    {545, 5, Seq(2), S::kGround, 4, 6},
    {546, 5, Seq(2), S::kGround, 4, 6},
    {547, 4, Seq(1), S::kAir, 3, 8},
    {548, 4, Seq(1), S::kAir, 3, 8},
    {550, 5, Seq(1) | Seq(3), S::kGround, 4, 4},
    {551, 5, Seq(1) | Seq(3), S::kGround, 4, 4},
    {560, 2, 0, S::kGround, 9, 3},
    {562, 2, 0, S::kGround, 9, 3},
    {565, 2, 0, S::kGround, 9, 3},
    {566, 2, 0, S::kGround, 9, 3},
    {599, 1, 0, S::kGround, 8, 3},
    {600, 6, Seq(3) | Seq(4), S::kGround},
    {602, 6, Seq(2) | Seq(4), S::kGround},
    {652, 6, Seq(2) | Seq(4), S::kGround},
    {603, 5, Seq(3), S::kGround},
    {653, 5, Seq(1) | Seq(3), S::kAir, 5, 4},
    {604, 6, Seq(4), S::kGround, 3, 12},
    {654, 5, Seq(3), S::kAir, 3, 4},
    {605, 3, Seq(1), S::kGround, 6, 3},
    {655, 3, Seq(1), S::kGround, 10, 3},
    {606, 3, Seq(1), S::kGround, 6, 3},
    {608, 5, Seq(1) | Seq(3), S::kGround, 9, 3},
    {609, 6, Seq(3) | Seq(4), S::kGround},
    {659, 6, Seq(3) | Seq(4), S::kAir},
    {612, 3, Seq(1), S::kGround},
    {613, 3, Seq(1), S::kGround, 7, 3},
    {619, 7, Seq(1) | Seq(4) | Seq(5), S::kGround, 6, 3},
    {651, 5, Seq(1) | Seq(3), S::kAir, 8, 3},
    {657, 5, Seq(1) | Seq(3), S::kAir, 5, 3},
    {695, 1, 0, S::kGround, 6, 4},
    {696, 1, 0, S::kGround, 6, 4},
    {710, 6, Seq(1) | Seq(3), S::kGround},
    {711, 6, Seq(1) | Seq(3), S::kGround},
    {720, 9, Seq(1) | Seq(3) | Seq(5) | Seq(7), S::kGround, 4, 3},
    {730, 7, Seq(1) | Seq(3), S::kGround},
    {731, 7, Seq(1) | Seq(3), S::kGround},
    {740, 7, Seq(1) | Seq(3) | Seq(5), S::kGround},
    {741, 7, Seq(2) | Seq(4), S::kGround},
    {742, 3, Seq(1), S::kGround, 4, 4},
    {750, 1, Seq(0), S::kAir},
    {751, 5, Seq(1) | Seq(3), S::kAir},
    {758, 2, 0, S::kAir, 2, 40},
    {759, 3, Seq(1), S::kAir},
    {770, 1, 0, S::kGround, 6, 3},
    {772, 1, Seq(0), S::kGround},
    {773, 1, 0, S::kGround, 6, 3},
    {780, 18, Seq(1) | Seq(6) | Seq(10) | Seq(14), S::kGround, 10, 2},
    {788, 26, 0, S::kGround, 13, 2},
    {795, 2, Seq(0), S::kAir},
    {797, 5, Seq(0) | Seq(1) | Seq(3), S::kAir},
};
// The card and story objects: those that end by their rules (fades, bursts,
// the stage's bounds) hold their sequences; those that end with their
// animation run on into the sequence that ends them.
const FighterShape kCardObjectShapes[] = {
    {810, 6, All(6), S::kObject},
    {811, 11, Seq(0) | Seq(2) | Seq(3) | Seq(4), S::kObject, 32, 2},
    {812, 4, All(4), S::kObject},
    {815, 10, Seq(1) | Seq(4) | Seq(7) | Seq(9), S::kObject},
    {816, 2, All(2), S::kObject},
    {817, 5, Seq(0) | Seq(3) | Seq(4), S::kObject, 4, 4},
    {820, 7, Seq(0) | Seq(5), S::kObject, 2, 40},
    {821, 7, All(7), S::kObject},
    {822, 4, All(4), S::kObject},
    {825, 8, Seqs(0, 3), S::kObject, 3, 8},
    {826, 4, Seq(0), S::kObject, 2, 230},
    {827, 6, Seq(5), S::kObject, 3, 8},
    {850, 5, Seq(1) | Seq(3) | Seq(4), S::kObject},
    {851, 2, All(2), S::kObject},
    {852, 8, All(8), S::kObject},
    {853, 8, All(8), S::kObject},
    {854, 4, All(4), S::kObject},
    {855, 6, All(6), S::kObject},
    {856, 11, All(11), S::kObject},
    {857, 4, All(4), S::kObject},
    {858, 7, All(7), S::kObject},
    {859, 6, Seq(0) | Seqs(2, 5), S::kObject},
    {862, 2, All(2), S::kObject},
    {863, 7, Seqs(1, 6), S::kObject, 2, 20},
    {869, 13, All(13), S::kObject},
    {900, 14, All(14), S::kObject},
    {910, 4, Seqs(1, 3), S::kObject},
    {911, 4, All(4), S::kObject},
    {920, 13, All(12), S::kObject},
    {930, 8, All(8), S::kObject},
    {940, 6, All(6), S::kObject},
    {941, 4, All(4), S::kObject},
    {948, 1, All(1), S::kObject},
    {949, 1, All(1), S::kObject},
};
// The closing walls rise until this frame of the spell.
const FrameValues kCardFrameValues[] = {
    {602, 3, 0, {0, 0, 1}},
    {652, 3, 0, {0, 0, 1}},
};

// Ulmeth's cards: twelve skill cards (four slots in three versions) and the
// spell cards 200..219; as a story opponent the phases 0..19.
const SampleCard kCards[] = {
    {100, "Rising Geyser", 1, 0, 1, 104, 1, -1},   {101, "Earth Pillar", 1, 1, 1, 105, 2, -1},
    {102, "Body Slam", 1, 2, 2, 106, 3, -1},       {103, "Snake Shot", 1, 3, 2, 107, 4, -1},
    {104, "Boulder Throw", 1, 0, 3, 108, 1, -1},   {105, "Rising Spin", 1, 1, 3, 109, 2, -1},
    {106, "Stone Burst", 1, 2, 4, 110, 3, -1},     {107, "Crusher", 1, 3, 4, 111, 4, -1},
    {108, "Stone Volley", 1, 0, 4, 0, 0, -1},      {109, "Stone Ring", 1, 1, 4, 0, 0, -1},
    {110, "Stone Wave Rush", 1, 2, 5, 0, 0, -1},   {111, "Curse", 1, 3, 5, 0, 0, -1},
    {200, "Great Quake", 2, 3, 3, 0, 0, -1},       {201, "Stone Barrage", 2, 3, 3, 0, 0, -1},
    {202, "Closing Walls", 2, 4, 4, 0, 0, -1},     {203, "Stone Fountain", 2, 2, 2, 0, 0, -1},
    {204, "Bouncing Boulders", 2, 2, 2, 0, 0, -1}, {205, "Sweeping Wave", 2, 3, 3, 0, 0, -1},
    {206, "Rising Spikes", 2, 4, 4, 0, 0, -1},     {207, "Rainbow Stones", 2, 3, 3, 0, 0, -1},
    {208, "Earth Prison", 2, 5, 5, 0, 0, -1},      {209, "Twin Orbs", 2, 3, 3, 0, 0, -1},
    {212, "Healing Spring", 2, 4, 4, 0, 0, -1},    {213, "Falling Stone", 2, 2, 2, 0, 0, -1},
    {219, "Pillar of Light", 2, 5, 5, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Closing Pairs Sign", 0, 2000, 1, 0, 0, -1},
    {1, "Closing Pairs", 0, 2500, 1, 0, 0, -1},
    {2, "Closing Pairs Storm", 0, 3000, 1, 0, 0, -1},
    {3, "Closing Pairs Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Bouncing Orbs Sign", 0, 2000, 1, 0, 0, -1},
    {5, "Bouncing Orbs", 0, 2500, 1, 0, 0, -1},
    {6, "Bouncing Orbs Storm", 0, 3000, 1, 0, 0, -1},
    {7, "Bouncing Orbs Tempest", 0, 3500, 1, 0, 0, -1},
    {8, "Orbiting Drops Sign", 0, 2000, 1, 0, 0, -1},
    {9, "Orbiting Drops", 0, 2500, 1, 0, 0, -1},
    {10, "Orbiting Drops Storm", 0, 3000, 1, 0, 0, -1},
    {11, "Orbiting Drops Tempest", 0, 3500, 1, 0, 0, -1},
    {12, "Stomps Sign", 0, 2000, 1, 0, 0, -1},
    {13, "Stomps", 0, 2500, 1, 0, 0, -1},
    {14, "Stomps Storm", 0, 3000, 1, 0, 0, -1},
    {15, "Stomps Tempest", 0, 3500, 1, 0, 0, -1},
    {16, "Hue Volleys Sign", 0, 2000, 1, 0, 0, -1},
    {17, "Hue Volleys", 0, 2500, 1, 0, 0, -1},
    {18, "Hue Volleys Storm", 0, 3000, 1, 0, 0, -1},
    {19, "Hue Volleys Tempest", 0, 3500, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                       110, 111, 200, 201, 202, 203, 204, 206, 208, 219};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 51; ++n) sounds.push_back(n);
    for (int n = 100; n <= 114; ++n) sounds.push_back(n);
    for (int n : {150, 151}) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace ulmeth

std::vector<ArchiveEntry> SampleUlmethEntries() {
    using namespace ulmeth;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kCardActionShapes), std::end(kCardActionShapes));
    shapes.insert(shapes.end(), std::begin(kCardObjectShapes), std::end(kCardObjectShapes));
    std::vector<FrameValues> values(std::begin(kStances), std::end(kStances));
    values.insert(values.end(), std::begin(kCardFrameValues), std::end(kCardFrameValues));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("ulmeth", shapes, values);
    for (ArchiveEntry& e : SampleFighterSounds("ulmeth", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/ulmeth/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/ulmeth/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "ulmeth", kDeck);
    AddSampleCardPictures(entries, "ulmeth", kCards);
    return entries;
}

}  // namespace tools
