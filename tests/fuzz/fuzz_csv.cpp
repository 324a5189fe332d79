// CSV tables under both games' rules: parse, read every cell, and check that
// writing the rows back out parses to the same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CsvReader.h"
#include "tools/Formats.h"

namespace {

void CheckTable(const std::string& text, CsvRules rules) {
    CsvReader csv;
    csv.SetRules(rules);
    csv.Parse(text.c_str());
    csv.Rewind();
    std::string cell;
    // Unsigned, so that adding any cells cannot overflow.
    volatile uint32_t sum = 0;
    do {
        for (size_t i = 0; i < 4; ++i) sum = sum + static_cast<uint32_t>(csv.ReadInt());
        csv.ReadString(cell);
    } while (csv.NextRow());
    if (csv.NextRow() || csv.ReadInt() != 0) __builtin_trap();

    // Parsed cells never hold the bytes the writer refuses.
    std::vector<std::vector<std::string>> rows;
    for (const CsvReader::Row& row : csv.GetTable()) rows.emplace_back(row.begin(), row.end());
    std::string again = tools::EncodeCsv(rows);
    CsvReader back;
    back.SetRules(rules);
    back.Parse(again.c_str());
    if (back.GetTable() != csv.GetTable()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckTable(text, CsvRules::kLater);
    CheckTable(text, CsvRules::kEarlier);
    return 0;
}
