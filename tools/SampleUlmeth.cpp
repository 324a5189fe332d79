#include "tools/SampleUlmeth.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace ulmeth {
namespace {

using S = FighterShape;

// clang-format off
const FighterShape kShapes[] = {
    {0, 1, Seq(0), S::kGround},
};

// Ulmeth's cards: twelve skill cards (four slots in three versions) and the
// spell cards 200..219; as a story opponent the phases 0..19.
const SampleCard kCards[] = {
    {100, "Rising Geyser", 1, 0, 1, 104, 1, -1},  {101, "Earth Pillar", 1, 1, 1, 105, 2, -1},
    {102, "Body Slam", 1, 2, 2, 106, 3, -1},      {103, "Snake Shot", 1, 3, 2, 107, 4, -1},
    {104, "Boulder Throw", 1, 0, 3, 108, 1, -1},  {105, "Rising Spin", 1, 1, 3, 109, 2, -1},
    {106, "Stone Burst", 1, 2, 4, 110, 3, -1},    {107, "Crusher", 1, 3, 4, 111, 4, -1},
    {108, "Stone Volley", 1, 0, 4, 0, 0, -1},     {109, "Stone Ring", 1, 1, 4, 0, 0, -1},
    {110, "Stone Wave Rush", 1, 2, 5, 0, 0, -1},  {111, "Curse", 1, 3, 5, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Closing Pairs", 0, 2000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 108, 109, 110, 111, 100, 101, 102, 103};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 20; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace ulmeth

std::vector<ArchiveEntry> SampleUlmethEntries() {
    using namespace ulmeth;
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("ulmeth", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("ulmeth", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/ulmeth/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/ulmeth/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "ulmeth", kDeck);
    AddSampleCardPictures(entries, "ulmeth", kCards);
    return entries;
}

}  // namespace tools
