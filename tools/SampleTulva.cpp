#include "tools/SampleTulva.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace tulva {
namespace {

// Tulva's cards: the skill cards and spell cards built.
const SampleCard kCards[] = {
    {100, "Skill A", 1, 0, 1, 104, 1, -1},
};
// Every built card but the base card 100 (its move is the command's own).
const int kDeck[] = {100};

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace tulva

std::vector<ArchiveEntry> SampleTulvaEntries() {
    using namespace tulva;
    std::vector<FighterShape> shapes;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("tulva", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("tulva", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tulva/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/tulva/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "tulva", kCards);
    return entries;
}

}  // namespace tools
