// Card CSVs of both games: read any table into a card table (all rows, and
// for the later game only a deck's ids), check that the first row of each id
// is the one kept, and index or look up the cards of a deck of every id read.
// The earlier game reads its tables by path, and its rarities from a fighter
// folder's table.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "earlier/shell/Cards.h"
#include "earlier/shell/ScoreData.h"
#include "engine/CsvReader.h"
#include "shell/Cards.h"
#include "tests/fuzz/MemoryFile.h"

namespace {

// The first row of each id, read cell by cell as the tables read them.
std::map<uint16_t, std::string> FirstNames(const std::string& text, CsvRules rules) {
    std::map<uint16_t, std::string> firstNames;
    CsvReader rows;
    rows.SetRules(rules);
    rows.Parse(text.c_str());
    if (rows.GetTable().empty()) return firstNames;
    do {
        const int id = rows.ReadInt();
        std::string name;
        rows.ReadString(name);
        // The earlier game skips ids outside 16 bits; the later one cuts them.
        if (rules == CsvRules::kEarlier && (id < 0 || id > 0xFFFF)) continue;
        firstNames.emplace(static_cast<uint16_t>(id), name);
    } while (rows.NextRow());
    return firstNames;
}

void CheckLater(const std::string& text) {
    CsvReader csv;
    csv.Parse(text.c_str());
    const std::map<uint16_t, std::string> firstNames = FirstNames(text, CsvRules::kLater);
    BattleDeck deck;
    deck.cards.ReadRows(csv, "fuzz", false, nullptr);
    CardDeck all;
    for (const auto& [id, card] : deck.cards.Cards()) {
        auto first = firstNames.find(id);
        if (first == firstNames.end() || first->second != card.name) __builtin_trap();
        all.push_back(static_cast<int16_t>(id));
    }
    deck.SetDeck(&all);
    deck.IndexSkillCards();

    std::set<uint16_t> some;
    for (const auto& [id, name] : firstNames)
        if (id % 2 == 0) some.insert(id);
    CardTable filtered;
    filtered.ReadRows(csv, "fuzz", false, &some);
    for (const auto& [id, card] : filtered.Cards())
        if (!some.count(id)) __builtin_trap();
}

void CheckEarlier(const std::string& text, const fuzz::MemoryFile& file) {
    const std::map<uint16_t, std::string> firstNames = FirstNames(text, CsvRules::kEarlier);
    dorna::BattleDeck deck;
    if (!deck.cards.LoadCsv("fuzz", file.Path(), false)) __builtin_trap();
    if (deck.cards.Cards().size() != firstNames.size()) __builtin_trap();
    std::vector<uint16_t> all;
    for (const auto& [id, card] : deck.cards.Cards()) {
        auto first = firstNames.find(id);
        if (first == firstNames.end() || first->second != card.name) __builtin_trap();
        all.push_back(id);
    }
    deck.SetDeck(all);
    deck.ResetDrawPile(true);
    dorna::BattleCardInfo info;
    for (int32_t id = deck.DrawCard(); id >= 0; id = deck.DrawCard())
        if (!deck.FindCard(id, &info) || info.cost != deck.Find(static_cast<uint16_t>(id))->cost)
            __builtin_trap();

    // The same table as a fighter folder's: one rarity for each row of a
    // 16-bit id, in the table's order.
    const fuzz::MemoryFile::InFolder inFolder(file);
    const auto rarities = dorna::ReadCardRarities("fuzz");
    std::set<uint16_t> seen;
    for (const auto& [id, rarity] : rarities) {
        const dorna::CardDef* card = deck.cards.Find(static_cast<uint16_t>(id));
        if (!card || (seen.insert(static_cast<uint16_t>(id)).second && card->rarity != rarity))
            __builtin_trap();
    }
    if (seen.size() != firstNames.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file = [] {
        fuzz::MemoryFile f("fuzz_cards");
        f.LinkInFolder({"data/csv/fuzz/spellcard.csv"});
        return f;
    }();
    file.Set(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLater(text);
    CheckEarlier(text, file);
    return 0;
}
