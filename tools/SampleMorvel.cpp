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
// The movement actions Morvel's rules step through.
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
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
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("morvel", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("morvel", Sounds())) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
