#include "tools/SampleMorvel.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace morvel {
namespace {

using S = FighterShape;

// clang-format off
// Movement: rises, flights and falls hold until a landing or the rules move
// on; frames reach the frame numbers the rules name.
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 4, 3}, {198, 3, Seq(1), S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 12, 3},
    {200, 2, Seq(1), S::kGround, 5, 3}, {223, 2, Seq(1), S::kGround, 6, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, 0, S::kAir, 3, 3}, {226, 3, 0, S::kAir, 4, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: held variants in sequence 1, the air forms' landing
// sequences, the stones' held sequences the rules cut.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 2, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 9, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 6, 3},
    {305, 1, 0, S::kGround, 6, 3}, {322, 1, 0, S::kGround, 5, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 4, 3}, {307, 2, 0, S::kAir, 10, 3},
    {308, 3, Seq(1), S::kAir, 3, 3}, {309, 1, 0, S::kAir, 5, 3},
    {310, 3, Seq(1), S::kAir, 3, 3},
    {400, 2, 0, S::kGround, 8, 3}, {401, 2, 0, S::kGround, 8, 3},
    {402, 1, 0, S::kGround, 6, 3},
    {404, 3, 0, S::kAir, 16, 2}, {405, 3, 0, S::kAir, 16, 2}, {406, 3, 0, S::kAir, 16, 2},
    {408, 4, 0, S::kGround, 6, 3}, {409, 1, 0, S::kAir, 4, 3},
    {410, 4, Seq(1) | Seq(2), S::kGround, 10, 3}, {411, 4, Seq(1) | Seq(2), S::kGround, 10, 3},
    {412, 1, 0, S::kGround, 8, 3},
    {414, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 10, 3},
    {415, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 10, 3},
    {416, 2, 0, S::kAir, 10, 3}, {418, 1, 0, S::kGround, 7, 3},
};
// Objects: those that end by fading, bounds or their owner hold their
// sequences.
const FighterShape kObjectShapes[] = {
    {800, 9, All(9), S::kObject, 2, 6}, {801, 5, All(5), S::kObject, 2, 6},
    {848, 4, All(4), S::kObject, 8, 6}, {899, 2, All(2), S::kObject, 2, 6},
    {997, 6, All(6), S::kObject, 2, 6}, {998, 2, All(2), S::kObject, 2, 6},
};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 10; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace morvel

std::vector<ArchiveEntry> SampleMorvelEntries() {
    using namespace morvel;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("morvel", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("morvel", Sounds())) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
