#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/CsvReader.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/ScrambleKeys.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows RowsOf(const CsvReader& csv) {
    Rows rows;
    for (const CsvReader::Row& row : csv.GetTable()) rows.emplace_back(row.begin(), row.end());
    return rows;
}

TEST(CsvReader, ParsesByTheByteTable) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"no final line feed: the row is dropped", "1,2", {}},
        {"text after the last line feed is dropped", "1\n2,3", {{"1"}}},
        {"empty middle cell", "1,,3\n", {{"1", "", "3"}}},
        {"empty line is one empty cell", "\n", {{""}}},
        {"trailing comma gives a trailing empty cell", "a,\n", {{"a", ""}}},
        {"CR LF and LF give the same rows", "a,b\r\nc\n", {{"a", "b"}, {"c"}}},
        {"quoted line break keeps CR and LF", "\"x\r\ny\",z\r\n", {{"x\r\ny", "z"}}},
        {"quoted comma still splits", "\"a,b\"\n", {{"a", "b"}}},
        {"doubled quote stores nothing", "\"x\"\"y\"\n", {{"xy"}}},
        {"line starting with # gives no row", "#comment,1\n1\n", {{"1"}}},
        {"# mid-line drops the rest of the line; its line feed ends the row",
         "1,2#x,y\n3 # three stages\r\n4\n",
         {{"1", "2"}, {"3 "}, {"4"}}},
        {"a quote in a comment is dropped with it",
         "a # 5\" tall\nb\n#\"\nc\n",
         {{"a "}, {"b"}, {"c"}}},
        {"# inside quotes drops the rest of that line of the cell",
         "\"a#b\"\nc\",d\n",
         {{"a\nc", "d"}}},
        {"CR outside quotes is dropped anywhere", "a\rb\n", {{"ab"}}},
        {"Shift-JIS bytes pass through", "\x83\x5c,\x82\xa0\n", {{"\x83\x5c", "\x82\xa0"}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        CsvReader csv;
        csv.Parse(c.text.c_str());
        EXPECT_EQ(RowsOf(csv), c.rows) << c.what;
    }

    // Each parse starts from clean flags and an empty table.
    CsvReader csv;
    csv.Parse("a\n\"open quote\n#open comment");
    csv.Parse("1\n");
    EXPECT_EQ(RowsOf(csv), (Rows{{"1"}}));
}

// The earlier game's rule: a comment takes its line feed, so the row goes
// on; the rest is the same.
TEST(CsvReader, EarlierRulesCarryARowPastAComment) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"line starting with # gives no row", "#comment,1\n1\n", {{"1"}}},
        {"a row begun before # goes on on the next line", "1,2#x,y\n3\n", {{"1", "23"}}},
        {"a comment after a comma", "1,#c\n2\n", {{"1", "2"}}},
        {"a quote in a comment still toggles", "a#\"\nb\nc\"\n", {{"ab\nc"}}},
        {"quoted comma still splits", "\"a,b\"\n", {{"a", "b"}}},
        {"quoted line feed stays in the cell", "\"x\ny\"\n", {{"x\ny"}}},
        {"no final line feed: the row is dropped", "1,2", {}},
    };
    for (const Case& c : cases) {
        CsvReader csv;
        csv.SetRules(CsvRules::kEarlier);
        csv.Parse(c.text.c_str());
        EXPECT_EQ(RowsOf(csv), c.rows) << c.what;
    }
}

TEST(CsvReader, CursorsStopAtTheEnds) {
    CsvReader csv;
    csv.Parse("1,,3\nx\n");
    csv.Rewind();
    EXPECT_EQ(csv.ReadInt(), 1);
    EXPECT_EQ(csv.ReadInt(), 0);
    EXPECT_EQ(csv.ReadInt(), 3);
    EXPECT_EQ(csv.ReadInt(), 0);  // past the row's end
    std::string s = "stale";
    csv.ReadString(s);
    EXPECT_EQ(s, "");
    ASSERT_TRUE(csv.NextRow());
    csv.ReadString(s);
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(csv.NextRow());  // past the last row
    s = "stale";
    csv.ReadString(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(csv.ReadInt(), 0);
    EXPECT_FALSE(csv.NextRow());

    CsvReader empty;
    empty.Parse("");
    empty.Rewind();
    EXPECT_FALSE(empty.NextRow());
    EXPECT_EQ(empty.ReadInt(), 0);
}

TEST(CsvReader, ReadIntFollowsAtoi) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"\t 9", 9},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    std::string text;
    for (const auto& [cell, value] : cases) text += std::string(cell) + ",";
    text += "\n";
    CsvReader csv;
    csv.Parse(text.c_str());
    csv.Rewind();
    for (const auto& [cell, value] : cases) EXPECT_EQ(csv.ReadInt(), value) << '"' << cell << '"';
}

TEST(CsvReader, LoadReplacesRewindsAndReadsTheConvertedForm) {
    fixtures::TempDir dir(true);
    g_packageIndex.Clear();
    g_useConvertedResources = false;
    fixtures::WriteText(dir.File("a.csv"), "1,2\n3\n");
    fixtures::WriteText(dir.File("b.csv"), "9\n");
    fixtures::WriteText(dir.File("empty.csv"), "");
    std::string converted = "7,8\n";
    scramble::ScrambleText(reinterpret_cast<uint8_t*>(converted.data()),
                           static_cast<uint32_t>(converted.size()));
    fixtures::WriteText(dir.File("c.cv1"), converted);

    CsvReader csv;
    ASSERT_TRUE(csv.Load("a.csv"));
    EXPECT_EQ(csv.ReadInt(), 1);
    ASSERT_TRUE(csv.NextRow());
    ASSERT_TRUE(csv.Load("b.csv"));  // replaces the table and rewinds
    EXPECT_EQ(RowsOf(csv), (Rows{{"9"}}));
    EXPECT_EQ(csv.ReadInt(), 9);

    EXPECT_FALSE(csv.Load("missing.csv"));  // the table stays
    EXPECT_EQ(RowsOf(csv), (Rows{{"9"}}));

    ASSERT_TRUE(csv.Load("empty.csv"));  // empty, not the previous table
    EXPECT_TRUE(csv.GetTable().empty());

    g_useConvertedResources = true;
    ASSERT_TRUE(csv.Load("c.csv"));
    g_useConvertedResources = false;
    EXPECT_EQ(RowsOf(csv), (Rows{{"7", "8"}}));
}

}  // namespace
