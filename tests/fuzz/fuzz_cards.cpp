// Card CSVs: read any table into a card table (all rows, and only a deck's
// ids), check that the first row of each id is the one kept, and index the
// skill cards of a deck of every id read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/CsvReader.h"
#include "shell/Cards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CsvReader csv;
    csv.Parse(text.c_str());

    // The first row of each id, read cell by cell as the table reads them.
    std::map<uint16_t, std::string> firstNames;
    CsvReader rows;
    rows.Parse(text.c_str());
    if (!rows.GetTable().empty()) {
        do {
            const auto id = static_cast<uint16_t>(rows.ReadInt());
            std::string name;
            rows.ReadString(name);
            firstNames.emplace(id, name);
        } while (rows.NextRow());
    }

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
    return 0;
}
