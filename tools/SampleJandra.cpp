#include "tools/SampleJandra.h"

#include "tools/SampleBattle.h"

namespace tools {

namespace {

using S = FighterShape;
constexpr uint32_t Seq(int n) { return 1u << n; }

// Sequences (and holding sequences) as Jandra's rules read them: take-offs in
// sequence 0, flights, dives and falls that hold until a landing, charges that
// hold until the button lets go, objects whose life the code decides.
// clang-format off
const FighterShape kShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    // The fall the glide starts when down is held at the top of a jump.
    {11, 1, Seq(0), S::kAir},
    {197, 4, Seq(2), S::kGround, 3, 3}, {198, 4, Seq(2), S::kGround, 3, 3},
    {199, 1, 0, S::kGround, 9, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround}, {215, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    // Objects: every sequence holds, so that a piece never plays on into the
    // next role of its id; fades, counters and the owner's state end them.
    // The held flash alone ends when its animation reaches sequence 1.
    {800, 7, 0xFFu, S::kObject}, {801, 7, 0xFFu, S::kObject}, {802, 8, 0xFFu, S::kObject},
    {805, 5, 0xFFu, S::kObject}, {806, 8, 0xFFu, S::kObject}, {807, 8, 0xFFu, S::kObject},
    {808, 8, 0xFFu, S::kObject}, {848, 8, 0xFFu, S::kObject, 2, 8},
    {990, 2, 0, S::kObject, 10, 3}, {998, 2, 0xFFu, S::kObject}, {999, 2, Seq(1), S::kObject},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their handlers name; charges hold until the rules move on.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {301, 1, 0, S::kGround, 8, 3},
    {302, 2, 0, S::kGround, 12, 2}, {303, 1, 0, S::kGround, 4, 3},
    {304, 1, 0, S::kGround, 12, 2}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 2, 0, S::kAir, 14, 2},
    {308, 3, 0, S::kAir, 5, 3}, {309, 3, 0, S::kAir, 4, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 10, 2},
    {322, 1, 0, S::kGround, 9, 2}, {330, 1, 0, S::kGround, 5, 3},
    {400, 3, Seq(1), S::kGround, 3, 3}, {401, 3, Seq(1), S::kGround, 3, 3},
    {402, 1, 0, S::kGround, 7, 3},
    {404, 4, Seq(1), S::kAir, 7, 3}, {405, 4, Seq(1), S::kAir, 7, 3},
    {406, 2, 0, S::kAir, 8, 3}, {408, 2, 0, S::kGround, 4, 6},
    {410, 2, 0, S::kGround, 5, 3}, {411, 2, 0, S::kGround, 5, 3},
    {412, 3, Seq(1), S::kGround, 3, 3},
    {414, 3, 0, S::kAir, 14, 2}, {415, 3, 0, S::kAir, 14, 2},
    {416, 4, Seq(1), S::kAir, 7, 3}, {418, 1, 0, S::kGround, 4, 3},
};
// clang-format on

// The sounds the code of these actions and objects plays.
const std::vector<int> kSounds = {0, 1, 2, 3, 4, 5, 50, 51, 52, 53};

}  // namespace

std::vector<ArchiveEntry> SampleJandraEntries() {
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("jandra", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("jandra", kSounds)) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
