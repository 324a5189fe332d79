#include "tools/SampleBexla.h"

#include <algorithm>

#include "tools/SampleBattle.h"

namespace tools {

namespace bexla {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Bexla's rules read them: take-offs
// in sequence 0, flights and falls that hold until a landing, objects whose
// life the code decides.
// clang-format off
const FighterShape kShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    // Rolls, dashes and the forward air dash act on frames 2 to 4.
    {197, 3, Seq(1), S::kGround, 6, 3}, {198, 3, Seq(1), S::kGround, 6, 3},
    {199, 3, 0, S::kGround, 4, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir},
    {225, 3, Seq(2), S::kAir}, {226, 4, Seq(3), S::kAir},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 2, Seq(1), S::kAir}, {212, 2, Seq(1), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround},
    {71, 3, Seq(2), S::kAir}, {72, 3, Seq(2), S::kAir}, {73, 4, Seq(2) | Seq(3), S::kAir},
    {74, 3, Seq(2), S::kAir}, {75, 4, Seq(2) | Seq(3), S::kAir}, {76, 2, Seq(1), S::kAir},
    {77, 2, Seq(1), S::kAir}, {78, 2, Seq(1), S::kAir}, {88, 4, Seq(2) | Seq(3), S::kAir},
    {89, 2, Seq(1), S::kAir}, {145, 6, Seq(2) | Seq(5), S::kAir}, {149, 2, Seq(1), S::kAir},
    {800, 3, Seq(0), S::kObject}, {801, 4, Seq(1), S::kObject}, {807, 2, 0, S::kObject},
    {808, 2, 0, S::kObject}, {810, 5, Seq(1) | Seq(2), S::kObject},
    {811, 6, Seq(0) | Seq(1), S::kObject}, {812, 5, Seq(1) | Seq(2), S::kObject},
    // The barrier's bursts and traces (2, 3, 6, 7) hold until they have
    // faded: the earlier rules have no step for sequence 8, where a trace
    // that ran on stayed for good.
    {815, 5, Seq(3), S::kObject},
    {816, 9, Seq(0) | Seqs(2, 4) | Seqs(6, 8), S::kObject},
    // The mine's sparks (3), sprung mine (6, 7) and shrapnel (8) hold until
    // their fades and counts end them: run on, each stepped into the thrown
    // mine (9), which sprang again on an opponent near it. Only its blast
    // (4) carries hits, and it reaches as far as the mine springs (120).
    {817, 10, Seqs(0, 4) | Seqs(6, 9), S::kObject, 2, 6, 120},
    // The shot's riding ring (3) holds until its owner's move ends it; the
    // flash over her (4) has no end of its own and plays through.
    {821, 5, Seq(3), S::kObject}, {822, 7, Seq(0) | Seq(1), S::kObject, 2, 600},
    {825, 2, Seq(0), S::kObject}, {827, 3, Seq(0), S::kObject},
    {848, 7, Seq(1) | Seq(3) | Seq(5), S::kObject},
    {951, 4, Seq(0) | Seq(1) | Seq(2) | Seq(3), S::kObject},
    {990, 1, 0, S::kObject}, {991, 1, 0, S::kObject}, {992, 1, 0, S::kObject},
    {993, 1, 0, S::kObject}, {996, 1, 0, S::kObject},
    {998, 2, Seq(0), S::kObject}, {999, 9, Seq(0) | Seq(5) | Seq(6), S::kObject},
};
// clang-format on

// Normal attacks and special moves: enough sequences and frames for every
// sequence and frame number their handlers name; the runs that wait for a
// landing, a release or a time limit hold.
// clang-format off
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 6, 3}, {301, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 6, 3}, {303, 1, 0, S::kGround, 12, 2},
    {304, 7, Seq(1) | Seq(4) | Seq(5), S::kGround, 3, 3}, {305, 1, 0, S::kGround, 7, 3},
    // 306 and 308 go on from their held sequence 1 into a last one.
    {306, 3, Seq(1), S::kAir, 4, 3}, {307, 1, 0, S::kAir, 6, 3},
    {308, 3, Seq(1), S::kAir, 6, 3}, {309, 1, 0, S::kAir, 5, 3},
    {310, 3, Seq(1), S::kAir, 3, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 4, 3},
    {322, 2, 0, S::kGround, 6, 3}, {330, 1, 0, S::kGround, 5, 3},
    {400, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 3, 3},
    {401, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 3, 3},
    {402, 5, Seq(2), S::kGround, 3, 3},
    {404, 9, Seq(2) | Seq(4) | Seq(6), S::kAir, 3, 3},
    {406, 9, Seq(2) | Seq(4) | Seq(6), S::kAir, 3, 3},
    {408, 3, Seq(1), S::kGround, 3, 3},
    {410, 3, Seq(1), S::kGround, 9, 2}, {412, 4, Seq(1), S::kGround, 6, 3},
    {414, 4, Seq(1), S::kAir, 9, 2}, {416, 4, Seq(1), S::kAir, 5, 3},
    {418, 3, Seq(1), S::kGround, 4, 3},
    {500, 6, Seq(1) | Seq(3), S::kGround, 3, 3}, {501, 6, Seq(1) | Seq(3), S::kGround, 3, 3},
    {502, 6, Seq(1) | Seq(3), S::kAir, 3, 3},    {503, 6, Seq(1) | Seq(3), S::kAir, 3, 3},
    {505, 6, Seq(1) | Seq(3), S::kGround, 3, 3}, {506, 6, Seq(1) | Seq(3), S::kGround, 3, 3},
    {507, 6, Seq(1) | Seq(3), S::kAir, 3, 3},    {508, 6, Seq(1) | Seq(3), S::kAir, 3, 3},
    {510, 6, Seq(1) | Seq(3), S::kGround, 3, 3}, {511, 6, Seq(1) | Seq(3), S::kGround, 3, 3},
    {512, 6, Seq(1) | Seq(3), S::kAir, 3, 3},    {513, 6, Seq(1) | Seq(3), S::kAir, 3, 3},
    {520, 5, 0, S::kGround, 3, 3}, {521, 5, 0, S::kGround, 3, 3},
    {522, 6, 0, S::kAir, 3, 3},    {523, 6, 0, S::kAir, 3, 3},
    {525, 4, Seq(1) | Seq(2), S::kGround, 8, 2}, {526, 4, Seq(1) | Seq(2), S::kGround, 8, 2},
    {527, 5, Seq(1) | Seq(2), S::kAir, 8, 2},    {528, 5, Seq(1) | Seq(2), S::kAir, 8, 2},
    {530, 3, Seq(1), S::kGround, 3, 3}, {531, 3, Seq(1), S::kGround, 3, 3},
    {540, 5, Seq(3), S::kGround, 8, 2}, {541, 6, Seq(2), S::kGround, 8, 2},
    {545, 7, Seq(3) | Seq(4), S::kGround, 8, 2}, {546, 7, Seq(3) | Seq(4), S::kGround, 8, 2},
    {550, 4, Seq(3), S::kGround, 4, 10}, {551, 4, Seq(3), S::kGround, 4, 10},
    {560, 4, Seq(2), S::kGround, 4, 3}, {561, 4, Seq(2), S::kGround, 4, 3},
    {565, 9, Seq(1) | Seq(5), S::kGround, 5, 3}, {566, 9, Seq(1) | Seq(5), S::kGround, 5, 3},
    {570, 6, Seq(2) | Seq(3), S::kGround, 3, 3}, {571, 6, Seq(2) | Seq(3), S::kGround, 3, 3},
    {572, 6, Seq(2) | Seq(3), S::kAir, 3, 3},    {573, 6, Seq(2) | Seq(3), S::kAir, 3, 3},
};
// clang-format on

// The sounds the code of these actions and objects plays.
constexpr int kSounds[] = {5, 16, 19, 20, 25, 26};

// ---- Spell cards, card-use and story actions and their objects ----
// Frames per sequence reach the frames the rules act on (declarations,
// releases, launches); the releasing, hovering and falling sequences hold.
// clang-format off
const FighterShape kCardShapes[] = {
    {600, 3, Seq(1), S::kGround, 3}, {650, 5, Seq(1) | Seq(3), S::kAir, 3},
    {601, 3, Seq(1), S::kGround, 3}, {651, 5, Seq(1) | Seq(3), S::kAir, 3},
    {604, 4, Seq(2), S::kGround, 9}, {606, 4, Seq(1) | Seq(2), S::kGround, 9},
    {607, 3, Seq(1), S::kGround, 6}, {657, 5, Seq(1) | Seq(3), S::kAir, 6},
    {608, 4, Seq(1) | Seq(2), S::kGround, 11}, {658, 4, Seq(1) | Seq(2), S::kAir, 11},
    {609, 4, Seq(1) | Seq(2), S::kGround, 6}, {610, 3, Seq(1), S::kGround, 8},
    {614, 8, Seq(2) | Seq(6), S::kAir, 9}, {619, 3, Seq(1), S::kGround, 6},
    {669, 5, Seq(1) | Seq(3), S::kGround, 3},
    {695, 1, 0, S::kGround, 7}, {696, 1, 0, S::kGround, 5}, {770, 1, 0, S::kGround, 8},
    // The volley's recovery (sequence 3) goes on into a last sequence.
    {710, 5, Seq(1) | Seq(3), S::kGround, 3}, {711, 7, Seq(3), S::kAir},
    {720, 6, Seq(1) | Seq(2) | Seq(4), S::kAir}, {730, 6, Seq(2) | Seq(4), S::kAir, 3},
    {740, 6, Seq(1) | Seq(2) | Seq(4), S::kAir, 9},
    {780, 11, Seq(0) | Seq(3), S::kAir}, {788, 10, 0, S::kGround},
    {795, 2, Seq(0), S::kAir}, {797, 2, Seq(0), S::kAir}, {798, 2, Seq(0), S::kAir},
    {850, 6, 0, S::kObject, 3}, {853, 3, 0, S::kObject, 3}, {890, 3, 0, S::kObject},
    {891, 3, 0, S::kObject}, {852, 4, Seq(0) | Seq(1), S::kObject},
    {854, 4, Seq(1), S::kObject}, {856, 3, Seq(1), S::kObject},
    {857, 4, Seq(0) | Seq(1) | Seq(3), S::kObject}, {858, 3, Seq(0), S::kObject},
    {859, 2, Seq(1), S::kObject}, {869, 6, Seq(0) | Seq(1) | Seq(3), S::kObject},
    // The volley's blooms (2, 5, 6) hold for their life, and its puffs (4)
    // until they have faded; the ring (3) runs on into a puff.
    {900, 7, Seqs(0, 2) | Seqs(4, 6), S::kObject}, {901, 2, 0, S::kObject},
    {910, 18, 0x3F8u | Seq(15) | Seq(16) | Seq(17), S::kObject, 3},
    {920, 4, Seq(0) | Seq(1) | Seq(3), S::kObject}, {921, 1, 0, S::kObject},
    {922, 4, Seq(0) | Seq(1) | Seq(2) | Seq(3), S::kObject},
    {930, 4, Seq(0) | Seq(1) | Seq(3), S::kObject}, {931, 1, Seq(0), S::kObject},
    {932, 1, Seq(0), S::kObject}, {933, 1, Seq(0), S::kObject},
    {970, 3, 0, S::kObject}, {971, 2, 0, S::kObject},
};
// clang-format on
constexpr int kCardSounds[] = {3, 4, 7, 8, 9, 10, 11, 12, 13, 22, 23, 24, 28};

}  // namespace
}  // namespace bexla

std::vector<FighterShape> SampleBexlaShapes() {
    using namespace bexla;
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleBexlaEntries() {
    using namespace bexla;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("bexla", SampleBexlaShapes());
    std::vector<int> sounds(std::begin(kSounds), std::end(kSounds));
    for (int n : kCardSounds)
        if (std::find(sounds.begin(), sounds.end(), n) == sounds.end()) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("bexla", sounds)) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
