#include "tools/SampleKardis.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace kardis {
namespace {

using S = FighterShape;

// clang-format off
const FighterShape kObjectShapes[] = {
    {970, 7, All(7), S::kObject, 2, 6}, {990, 2, All(2), S::kObject, 2, 6},
    {992, 1, All(1), S::kObject, 1, 6}, {998, 1, 0, S::kObject, 4, 3},
    {999, 5, Seq(0) | Seq(1) | Seq(4), S::kObject, 2, 6},
};

// Kardis's cards: the skill cards built.
const SampleCard kCards[] = {
    {102, "Skill 102", 1, 2, 2, 106, 3, -1}, {103, "Skill 103", 1, 3, 2, 107, 4, -1},
    {106, "Skill 106", 1, 6, 4, 110, 3, -1}, {107, "Skill 107", 1, 7, 4, 111, 4, -1},
    {110, "Skill 110", 1, 10, 5, 0, 0, -1},  {111, "Skill 111", 1, 11, 5, 0, 0, -1},
};
const int kDeck[20] = {102, 102, 102, 103, 103, 103, 106, 106, 106, 107,
                       107, 107, 110, 110, 110, 111, 111, 111, 102, 103};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace kardis

std::vector<ArchiveEntry> SampleKardisEntries() {
    using namespace kardis;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("kardis", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("kardis", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kardis/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/kardis/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "kardis", kCards);
    return entries;
}

}  // namespace tools
