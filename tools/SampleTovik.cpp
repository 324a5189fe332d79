#include "tools/SampleTovik.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace tovik {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Tovik's rules read them: take-offs in
// sequence 0, flights, falls and slides that hold until a landing or a stop,
// charges that hold until the button lets go, and frames up to the frame
// numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 6, 3}, {198, 3, Seq(1), S::kGround, 6, 3},
    {199, 1, 0, S::kGround, 13, 2},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, 0, S::kAir}, {226, 3, 0, S::kAir},
    {204, 1, 0, S::kGround}, {215, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4), S::kAir},
};
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 6, 3}, {301, 1, 0, S::kGround, 7, 3},
    {302, 6, Seq(1) | Seq(2) | Seq(3), S::kGround, 3, 3}, {303, 1, 0, S::kGround, 5, 3},
    {304, 2, 0, S::kGround, 6, 3}, {305, 1, 0, S::kGround, 6, 3},
    {306, 3, Seq(1), S::kAir, 3, 3}, {307, 2, 0, S::kAir, 6, 6}, {308, 2, 0, S::kAir, 6, 6},
    {309, 1, 0, S::kAir, 6, 3}, {310, 3, Seq(1), S::kAir, 8, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 5, 3},
    {322, 1, 0, S::kGround, 7, 3}, {330, 1, 0, S::kGround, 6, 3},
    {400, 3, Seq(1), S::kGround, 8, 3}, {401, 3, Seq(1), S::kGround, 8, 3},
    {402, 5, Seq(3), S::kGround, 4, 3},
    {404, 4, Seq(1), S::kAir, 8, 3}, {406, 4, Seq(1), S::kAir, 8, 3},
    {408, 1, 0, S::kGround, 8, 3}, {409, 1, 0, S::kAir, 6, 3},
    {410, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {411, 6, Seq(1) | Seq(4), S::kGround, 4, 3},
    {412, 4, Seq(1), S::kGround, 4, 3}, {414, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {415, 7, Seq(1) | Seq(4), S::kAir, 6, 3}, {416, 2, 0, S::kAir, 8, 3},
    {418, 1, 0, S::kGround, 6, 3},
    {420, 3, Seq(1), S::kGround, 4, 3}, {421, 3, 0, S::kGround, 4, 3},
    {422, 4, Seq(1), S::kAir, 4, 3},
    {430, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {431, 5, Seq(3), S::kGround, 4, 3},
    {432, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {500, 6, Seq(1) | Seq(4), S::kGround, 9, 3}, {504, 4, Seq(2), S::kAir, 3, 3},
    {505, 4, Seq(1) | Seq(2), S::kAir, 3, 3}, {506, 4, Seq(1) | Seq(2), S::kAir, 3, 3},
    {510, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {511, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {512, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {513, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {520, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {521, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {525, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {526, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {530, 2, 0, S::kGround, 7, 3}, {531, 2, 0, S::kGround, 7, 3},
    {540, 3, Seq(1), S::kGround, 5, 3}, {541, 3, Seq(1), S::kGround, 5, 3},
    {542, 4, Seq(1), S::kAir, 5, 3}, {543, 4, Seq(1), S::kAir, 5, 3},
    {545, 2, 0, S::kGround, 7, 3}, {547, 2, 0, S::kAir, 8, 3},
    {550, 3, Seq(1), S::kGround, 5, 3}, {551, 3, Seq(1), S::kGround, 5, 3},
    {560, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {561, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {562, 6, Seq(1) | Seq(3), S::kAir, 6, 3}, {563, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {565, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {566, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {567, 6, Seq(1) | Seq(3), S::kAir, 6, 3}, {568, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {570, 5, Seq(3), S::kGround, 4, 3}, {571, 5, Seq(3), S::kGround, 4, 3},
    {572, 6, Seq(3), S::kAir, 6, 3}, {573, 6, Seq(3), S::kAir, 6, 3},
    {599, 1, 0, S::kGround, 10, 3},
    {600, 3, Seq(1), S::kGround, 3, 3}, {601, 3, Seq(1), S::kGround, 3, 3},
    {602, 3, Seq(1), S::kGround, 4, 3},
    {603, 7, Seq(3) | Seq(4) | Seq(5), S::kAir, 10, 3},
    {604, 6, Seq(3) | Seq(4), S::kGround, 3, 3},
    {605, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {606, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {607, 5, Seq(1) | Seq(3), S::kAir, 10, 6},
    {608, 6, Seq(1) | Seq(3), S::kGround, 3, 3}, {658, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {609, 4, 0, S::kGround, 5, 3}, {610, 6, Seq(1), S::kGround, 6, 3},
    {611, 4, Seq(2), S::kAir, 10, 3}, {612, 3, 0, S::kGround, 3, 3},
    {613, 3, Seq(1), S::kGround, 7, 3}, {614, 1, 0, S::kGround, 8, 3},
    {615, 1, 0, S::kGround, 10, 3},
    // Cards 216..218 start these; the common handling holds them as they are.
    {616, 1, 0, S::kGround}, {617, 1, 0, S::kGround}, {618, 1, 0, S::kGround},
    {619, 7, Seq(1) | Seq(4) | Seq(5), S::kGround, 6, 3},
};
const FighterShape kStoryShapes[] = {
    {139, 1, 0, S::kGround}, {695, 1, 0, S::kGround, 5, 3}, {696, 1, 0, S::kGround, 9, 3},
    {770, 1, 0, S::kGround, 8, 3}, {788, 8, 0, S::kGround},
    {795, 2, Seq(0), S::kAir}, {797, 5, Seq(0) | Seq(1) | Seq(3), S::kAir},
    {798, 5, Seq(0) | Seq(1) | Seq(3), S::kAir},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 2, 3},
    {710, 5, Seq(1) | Seq(3), S::kGround, 2, 3}, {720, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {721, 9, Seq(3) | Seq(5) | Seq(7), S::kAir, 2, 3},
    {730, 7, Seq(1) | Seq(3), S::kGround, 3, 3},
    {733, 9, Seq(3) | Seq(5) | Seq(7), S::kAir, 2, 3},
};
// Objects: the pieces hold their sequence; fades, counters and Tovik's
// state end them. The emitter 848 alone plays on from its sequences 0 and 1
// (it ends as it passes into the next one), and 999 waits in sequence 0.
const FighterShape kObjectShapes[] = {
    {800, 9, All(9), S::kObject}, {801, 8, All(8), S::kObject},
    {802, 5, All(5), S::kObject}, {803, 6, All(6), S::kObject},
    {804, 2, All(2), S::kObject}, {807, 1, All(1), S::kObject}, {809, 1, All(1), S::kObject}, {810, 4, All(4), S::kObject},
    {811, 6, All(6) & ~Seq(1), S::kObject}, {812, 3, All(3), S::kObject},
    {817, 7, All(7), S::kObject},
    {820, 12, All(12) & ~(Seq(8) | Seq(9) | Seq(10)), S::kObject, 2, 12},
    {821, 9, All(9), S::kObject}, {822, 4, All(4), S::kObject},
    {825, 8, All(8), S::kObject}, {826, 12, All(12), S::kObject},
    {827, 8, All(8), S::kObject},
    {848, 3, Seq(2), S::kObject, 6, 3}, {849, 6, All(6), S::kObject},
    {850, 6, All(6), S::kObject}, {851, 6, All(6), S::kObject}, {852, 6, All(6), S::kObject},
    {853, 12, All(12), S::kObject}, {854, 10, All(10), S::kObject},
    {855, 2, All(2), S::kObject}, {856, 9, All(9) & ~Seq(6), S::kObject, 3, 70},
    {857, 6, Seq(3) | Seq(4) | Seq(5), S::kObject, 10, 6},
    {858, 5, All(5), S::kObject, 4, 250},
    {859, 10, Seq(2) | Seq(3) | Seq(6) | Seq(8) | Seq(9), S::kObject, 14, 2},
    {861, 6, All(5), S::kObject}, {862, 5, All(5) & ~Seq(1), S::kObject},
    {863, 2, All(2), S::kObject},
    {864, 6, Seq(0) | Seq(2) | Seq(3), S::kObject, 14, 2},
    {865, 22, All(22), S::kObject}, {869, 13, All(13), S::kObject},
    {900, 19, All(19), S::kObject}, {910, 10, All(10) & ~Seq(6), S::kObject},
    {920, 13, All(13), S::kObject}, {921, 3, All(3), S::kObject},
    {970, 8, All(8), S::kObject}, {990, 1, All(1), S::kObject}, {995, 1, 0, S::kObject},
    {989, 1, 0, S::kObject}, {991, 1, 0, S::kObject}, {992, 1, 0, S::kObject},
    {993, 1, 0, S::kObject}, {994, 1, 0, S::kObject}, {998, 2, All(2), S::kObject}, {999, 5, Seq(1), S::kObject},
};
// clang-format on

// Tovik's cards: the twelve skill cards (four skills in three versions) and
// the spell cards with rules of their own; the deck holds three skills and
// every one of those spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Star Charge", 1, 0, 1, 104, 1, -1},   {101, "Rising Star", 1, 1, 1, 105, 2, -1},
    {102, "Star Fan", 1, 2, 2, 106, 3, -1},      {103, "Comet Shot", 1, 3, 2, 107, 4, -1},
    {104, "Star Charge II", 1, 4, 3, 108, 1, -1}, {105, "Rising Star II", 1, 5, 3, 109, 2, -1},
    {106, "Star Fan II", 1, 6, 4, 110, 3, -1},   {107, "Comet Shot II", 1, 7, 4, 111, 4, -1},
    {108, "Star Charge III", 1, 8, 4, 0, 0, -1}, {109, "Rising Star III", 1, 9, 4, 0, 0, -1},
    {110, "Star Fan III", 1, 10, 5, 0, 0, -1},   {111, "Comet Shot III", 1, 11, 5, 0, 0, -1},
    {200, "Triple Ray", 2, 2, 2, 0, 0, -1},      {201, "Turning Ray", 2, 3, 2, 0, 0, -1},
    {202, "Falling Rays", 2, 3, 3, 0, 0, -1},    {203, "Steered Flight", 2, 4, 3, 0, 0, -1},
    {204, "Five Bits", 2, 4, 4, 0, 0, -1},       {205, "Ramming Star", 2, 3, 3, 0, 0, -1},
    {206, "Rising Trail", 2, 2, 2, 0, 0, -1},    {207, "Comet Dive", 2, 5, 5, 0, 0, -1},
    {208, "Weaving Stars", 2, 2, 2, 0, 0, -1},   {209, "Meteor Fall", 2, 4, 4, 0, 0, -1},
    {210, "Spinning Spray", 2, 3, 3, 0, 0, -1},  {211, "Recoil Blast", 2, 2, 2, 0, 0, -1},
    {212, "Five Bombs", 2, 3, 3, 0, 0, -1},      {213, "Hop Shot", 2, 1, 1, 0, 0, -1},
    {214, "Fuse Bomb", 2, 2, 2, 0, 0, -1},       {215, "Star Ring", 2, 3, 3, 0, 0, -1},
    {219, "Charged Ray", 2, 5, 5, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Star Spiral", 0, 2000, 1, 0, 0, -1}, {4, "Star Fan", 0, 2500, 1, 0, 0, -1},
    {8, "Star Bomber", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 200, 201, 202, 203, 204, 205, 206,
                       207, 208, 209, 210, 211, 212, 213, 214, 215, 219};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 41; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace tovik

std::vector<FighterShape> SampleTovikShapes() {
    using namespace tovik;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleTovikEntries() {
    using namespace tovik;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("tovik", SampleTovikShapes());
    for (ArchiveEntry& e : SampleFighterSounds("tovik", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tovik/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/tovik/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "tovik", kDeck);
    AddSampleCardPictures(entries, "tovik", kCards);
    return entries;
}

}  // namespace tools
