#include "tools/SampleElvask.h"

#include "tools/SampleBattle.h"

namespace tools {

namespace {

using S = FighterShape;
constexpr uint32_t Seq(int n) { return 1u << n; }

// Sequences (and holding sequences) as Elvask's rules read them: take-offs
// in sequence 0, flights and falls that hold until a landing, charges that
// hold until the button lets go, objects whose life the code decides.
// clang-format off
const FighterShape kShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 6, 3}, {198, 3, Seq(1), S::kGround, 6, 3},
    {199, 1, 0, S::kGround, 5, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 3, Seq(1) | Seq(2), S::kAir}, {215, 1, 0, S::kGround},
    {800, 4, Seq(0) | Seq(1), S::kObject}, {805, 5, Seq(0) | Seq(1) | Seq(4), S::kObject},
    {806, 6, Seq(0) | Seq(1) | Seq(4) | Seq(5), S::kObject},
    {950, 1, Seq(0), S::kObject},
    {996, 9, 0x1FEu, S::kObject}, {998, 2, Seq(0) | Seq(1), S::kObject},
    {991, 1, 0, S::kObject},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their handlers name; the charges hold until the rules move on.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {301, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 6, 3}, {303, 1, 0, S::kGround, 6, 3},
    {304, 2, 0, S::kGround, 6, 3}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 2, 0, S::kAir, 6, 3},
    {308, 1, 0, S::kAir, 8, 3}, {309, 1, 0, S::kAir, 7, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 7, 3},
    {322, 1, 0, S::kGround, 7, 3}, {330, 1, 0, S::kGround, 4, 3},
    {400, 4, Seq(1), S::kGround, 4, 3}, {401, 4, Seq(1), S::kGround, 4, 3},
    {402, 4, Seq(1), S::kGround, 4, 3},
    {404, 5, Seq(1) | Seq(3), S::kAir, 4, 3}, {406, 5, Seq(1) | Seq(3), S::kAir, 4, 3},
    {408, 1, 0, S::kGround, 6, 3}, {418, 1, 0, S::kGround, 10, 3},
    {410, 2, 0, S::kGround, 7, 3}, {411, 2, 0, S::kGround, 7, 3},
    {414, 3, 0, S::kAir, 14, 2}, {415, 3, 0, S::kAir, 14, 2},
    {412, 3, Seq(1), S::kGround, 4, 3}, {416, 4, Seq(1) | Seq(3), S::kAir, 7, 3},
};
// clang-format on

// The sounds the code of these actions and objects plays.
const std::vector<int> kSounds = {0, 1, 2, 3};

}  // namespace

std::vector<ArchiveEntry> SampleElvaskEntries() {
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("elvask", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("elvask", kSounds)) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
