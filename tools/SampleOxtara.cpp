#include "tools/SampleOxtara.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace oxtara {
namespace {

using S = FighterShape;

// Sequences as Oxtara's movement reads them: take-offs in sequence 0, air
// sequences that hold until a landing, the flights' poses that hold until
// the dash button lets go or the spirit runs out, and the flight's frames 7
// and 8 that slow and drop it.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(2), S::kGround, 4, 3}, {198, 4, Seq(2), S::kGround, 4, 3},
    {199, 4, Seq(2), S::kGround, 4, 3},
    {200, 4, Seq(2), S::kGround, 3, 3}, {201, 4, Seq(2), S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir, 4, 3}, {226, 3, Seq(2), S::kAir, 4, 3},
    {204, 1, 0, S::kGround}, {215, 2, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {223, 3, Seq(1), S::kGround, 4, 3}, {224, 4, Seq(2), S::kAir, 4, 3},
    {214, 5, Seq(3), S::kAir, 10, 3},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir, 4, 3},
};
// The melee normals: frames up to the ones their events name (321 waits
// for frame 8 before the chain goes on), held versions in sequence 1, the
// dive's slide and rebound in sequences 1 and 2, the air strikes' landing
// in sequence 1.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 7, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 1, 0, S::kGround, 7, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 10, 3},
    {322, 2, 0, S::kGround, 8, 3},
    {306, 1, 0, S::kAir, 5, 3}, {325, 1, 0, S::kAir, 4, 3},
    {307, 3, Seq(2), S::kAir, 8, 3}, {308, 2, 0, S::kAir, 5, 3},
    {309, 2, 0, S::kAir, 5, 3},
    {305, 1, 0, S::kGround, 4, 3}, {310, 3, Seq(1) | Seq(2), S::kAir, 3, 3},
    {400, 2, 0, S::kGround, 7, 3}, {401, 2, 0, S::kGround, 7, 3},
    {402, 1, 0, S::kGround, 6, 3},
    {404, 3, 0, S::kAir, 6, 3}, {406, 3, 0, S::kAir, 6, 3},
    {408, 1, 0, S::kGround, 7, 3}, {409, 1, 0, S::kAir, 4, 3},
    {410, 2, 0, S::kGround, 8, 3}, {411, 2, 0, S::kGround, 8, 3},
    {412, 1, 0, S::kGround, 6, 3},
    {414, 3, 0, S::kAir, 13, 2}, {415, 3, 0, S::kAir, 13, 2},
    {416, 3, 0, S::kAir, 6, 3}, {418, 1, 0, S::kGround, 6, 3},
    // The specials: airborne and held sequences loop until the landing, the
    // wall, the hold or the tick count their rules wait for.
    {500, 3, Seq(1), S::kGround, 5, 3}, {501, 6, Seq(1) | Seq(4), S::kGround, 5, 3},
    {505, 5, 0, S::kGround, 10, 2}, {506, 1, 0, S::kGround, 8, 3},
    {510, 3, 0, S::kGround, 5, 3}, {511, 3, 0, S::kGround, 5, 3},
    {520, 2, 0, S::kGround, 6, 3}, {521, 2, 0, S::kGround, 6, 3},
    {525, 4, Seq(2), S::kGround, 5, 3}, {526, 4, Seq(2), S::kGround, 5, 3},
    {527, 5, Seq(2), S::kAir, 5, 3}, {528, 5, Seq(2), S::kAir, 5, 3},
    {530, 2, 0, S::kGround, 13, 2}, {531, 2, 0, S::kGround, 13, 2},
    {540, 7, Seq(5), S::kGround, 3, 3}, {541, 7, Seq(5), S::kGround, 3, 3},
    {542, 1, 0, S::kGround}, {547, 1, 0, S::kGround}, {567, 1, 0, S::kAir},
    {545, 1, 0, S::kGround, 6, 3}, {546, 1, 0, S::kGround, 6, 3},
    {550, 6, Seq(2) | Seq(4), S::kGround, 14, 2}, {551, 6, Seq(2) | Seq(4), S::kGround, 14, 2},
    {560, 6, Seq(2) | Seq(4), S::kGround, 3, 3}, {561, 6, Seq(2) | Seq(4), S::kGround, 3, 3},
    {564, 4, Seq(2), S::kAir, 3, 3},
    {565, 7, Seq(3) | Seq(5), S::kGround, 3, 3}, {566, 7, Seq(3) | Seq(5), S::kGround, 3, 3},
    {570, 4, Seq(2), S::kGround, 12, 2}, {571, 4, Seq(2), S::kGround, 12, 2},
    {599, 1, 0, S::kGround, 8, 3},
    // The spell cards: hovers, rushes and holds loop until their tick counts,
    // falls until the landing.
    {600, 7, Seq(3) | Seq(5), S::kGround, 3, 3}, {601, 1, 0, S::kGround, 13, 2},
    {602, 7, Seq(3) | Seq(4), S::kGround, 4, 3}, {603, 7, Seq(2) | Seq(3) | Seq(5), S::kGround, 4, 3},
    {604, 1, 0, S::kGround, 13, 2}, {605, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {606, 6, Seq(2) | Seq(4), S::kGround, 4, 3}, {607, 3, Seq(1), S::kGround, 4, 3},
    {608, 1, 0, S::kGround, 8, 3}, {609, 3, Seq(1), S::kGround, 7, 3},
    {610, 1, 0, S::kGround}, {612, 1, 0, S::kGround}, {613, 1, 0, S::kGround},
    {615, 1, 0, S::kGround},
    // System-card and story actions: rushes, holds and falls loop until
    // their tick counts or landings; the final spell's hang plays long.
    {695, 1, 0, S::kGround, 8, 3}, {696, 1, 0, S::kGround, 9, 3},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 4, 3},
    {709, 4, Seq(0) | Seq(1) | Seq(2), S::kAir, 3, 3},
    {710, 4, Seq(1) | Seq(2), S::kGround, 4, 3}, {711, 6, Seq(2) | Seq(4), S::kGround, 4, 3},
    {720, 7, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {721, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 3, 3},
    {730, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {731, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {740, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {741, 5, Seq(3), S::kAir, 10, 10},
    {770, 1, 0, S::kGround, 8, 3}, {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 4, Seq(2), S::kAir, 3, 3}, {798, 4, Seq(2), S::kAir, 3, 3},
    // The pose of the shared story-script command 8.
    {139, 1, 0, S::kGround},
};
// The melee trail has one sequence per attack that spawns it; the guard
// flash plays once and ends.
const FighterShape kObjectShapes[] = {
    // The B shot's first frame lasts past its burst tick 24; its glow rides
    // along; splinters fade. The C bolt flies until it is spent or leaves;
    // its shell fades out.
    {800, 4, Seq(0) | Seq(1), S::kObject, 2, 30}, {801, 3, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 4},
    {807, 1, 0, S::kObject, 2, 4}, {819, 1, 0, S::kObject, 2, 4}, {999, 1, 0, S::kObject, 2, 4},
    {991, 1, 0, S::kObject},
    // Objects of the specials: bodies that fly or follow loop, pieces fade.
    {810, 1, 0, S::kObject, 2, 20}, {811, 3, 0, S::kObject, 3, 3},
    {815, 4, Seq(0) | Seq(1), S::kObject, 2, 4}, {816, 5, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 4},
    {817, 3, Seq(0), S::kObject, 2, 4}, {820, 2, Seq(0) | Seq(1), S::kObject, 2, 4},
    {821, 5, Seq(0) | Seq(3) | Seq(4), S::kObject, 2, 4}, {825, 1, Seq(0), S::kObject},
    {826, 8, Seq(2), S::kObject, 2, 6}, {827, 5, Seq(0) | Seq(3), S::kObject, 2, 4},
    // Objects of the spell cards; 990 is the rain's mask.
    {850, 3, Seq(0) | Seq(1), S::kObject, 2, 4}, {851, 5, 0x1Fu, S::kObject, 2, 4},
    {852, 2, Seq(0) | Seq(1), S::kObject, 2, 4},
    {853, 7, Seq(0) | Seq(1) | Seq(4) | Seq(6), S::kObject, 2, 4},
    {854, 8, 0xFFu, S::kObject, 2, 4}, {855, 3, 0x7u, S::kObject, 2, 4},
    {856, 3, 0x7u, S::kObject, 2, 4}, {857, 5, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 4},
    {858, 1, Seq(0), S::kObject, 2, 4}, {859, 4, Seq(1) | Seq(2) | Seq(3), S::kObject, 3, 3},
    {990, 1, 0, S::kObject},
    // Objects of the story actions.
    {900, 5, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 4},
    {901, 11, Seq(2) | Seq(6) | Seq(7) | Seq(9), S::kObject, 2, 4},
    {902, 6, Seq(0) | Seq(1) | Seq(4) | Seq(5), S::kObject, 2, 4},
    {903, 8, Seq(0) | Seq(1) | Seq(3) | Seq(5) | Seq(7), S::kObject, 2, 4},
    {848, 5, 0, S::kObject, 3, 3},
    {998, 1, 0, S::kObject, 4, 3},
};
// clang-format on

// Oxtara's skill cards (four skills in three versions).
// clang-format off
const SampleCard kCards[] = {
    {100, "Lantern Shot", 1, 0, 1, 104, 1, -1},   {101, "Veil Step", 1, 1, 1, 105, 2, -1},
    {102, "Rising Ember", 1, 2, 2, 106, 3, -1},   {103, "Mask Drop", 1, 3, 2, 107, 4, -1},
    {104, "Lantern Shot II", 1, 4, 3, 108, 1, -1}, {105, "Veil Step II", 1, 5, 3, 109, 2, -1},
    {106, "Rising Ember II", 1, 6, 4, 110, 3, -1}, {107, "Mask Drop II", 1, 7, 4, 111, 4, -1},
    {108, "Lantern Shot III", 1, 8, 4, 0, 0, -1}, {109, "Veil Step III", 1, 9, 4, 0, 0, -1},
    {110, "Rising Ember III", 1, 10, 5, 0, 0, -1}, {111, "Mask Drop III", 1, 11, 5, 0, 0, -1},
    {200, "Lantern Pillar", 2, 2, 1, 0, 0, -1},   {201, "Twin Comet", 2, 3, 2, 0, 0, -1},
    {202, "Ember Rush", 2, 3, 2, 0, 0, -1},       {203, "Lantern Rain", 2, 4, 3, 0, 0, -1},
    {204, "Triple Comet", 2, 4, 3, 0, 0, -1},     {205, "Flare Rush", 2, 4, 3, 0, 0, -1},
    {206, "Mask Dive", 2, 3, 3, 0, 0, -1},        {207, "Veil Fan", 2, 4, 4, 0, 0, -1},
    {208, "Drinking Veil", 2, 5, 4, 0, 0, -1},    {209, "Ember Burst", 2, 5, 5, 0, 0, -1},
};
// As a story opponent: phase cards 0..3 jump and fan, 4..7 crash and dive,
// 8..11 vanish and burst, 12..15 the final spell.
const SampleCard kStoryCards[] = {
    {0, "Lantern Jump", 0, 2000, 1, 0, 0, -1}, {1, "Lantern Leap", 0, 2500, 1, 0, 0, -1},
    {2, "Lantern Bound", 0, 3000, 1, 0, 0, -1}, {3, "Lantern Vault", 0, 3500, 1, 0, 0, -1},
    {4, "Falling Mask", 0, 2500, 1, 0, 0, -1}, {5, "Crashing Mask", 0, 3000, 1, 0, 0, -1},
    {6, "Diving Mask", 0, 3500, 1, 0, 0, -1}, {7, "Shattering Mask", 0, 4000, 1, 0, 0, -1},
    {8, "Vanishing Veil", 0, 3000, 1, 0, 0, -1}, {9, "Bursting Veil", 0, 3500, 1, 0, 0, -1},
    {10, "Scattered Veil", 0, 4000, 1, 0, 0, -1}, {11, "Veiled Storm", 0, 4500, 1, 0, 0, -1},
    {12, "Final Halo", 0, 3500, 1, 0, 0, -1}, {13, "Final Crown", 0, 4000, 1, 0, 0, -1},
    {14, "Final Ring", 0, 4500, 1, 0, 0, -1}, {15, "Final Lantern", 0, 5000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 200, 200, 202, 203, 206, 208, 0, 1};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 24; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace oxtara

std::vector<ArchiveEntry> SampleOxtaraEntries() {
    using namespace oxtara;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("oxtara", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("oxtara", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/oxtara/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/oxtara/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "oxtara", kDeck);
    AddSampleCardPictures(entries, "oxtara", kCards);
    return entries;
}

}  // namespace tools
