// Game tables: CSV text read into rows of string cells, then read strictly
// in order through a row cursor and a cell cursor.
//
// Parsing is byte by byte over code page 932 text. Quotes only let a cell
// hold line breaks (commas and '#' still act inside them, and the quote
// bytes are never stored); '#' drops the rest of its line, and a line that
// begins with it gives no row; a row ends at a line feed outside quotes, so
// text after the last line feed is dropped; CR outside quotes is ignored.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The earlier game reads its tables with one rule of its own: a comment
// takes the line feed that ends it, so a row begun before the '#' goes on on
// the next line, and quotes inside a comment still toggle.
enum class CsvRules { kLater, kEarlier };

class CsvReader {
public:
    // For the tables read from now on.
    void SetRules(CsvRules rules) { rules_ = rules; }

    using Row = std::deque<std::string>;
    using Table = std::deque<Row>;

    // Reads the table through LoadCsvResource (the converted form when
    // converted resources are in use) and rewinds. False, with the table
    // unchanged, when the file cannot be read; an empty file gives an
    // empty table.
    bool Load(const char* path);
    // Replaces the table with the rows of a zero-terminated text.
    void Parse(const char* text);
    void Rewind();

    // The next cell of the current row as atoi reads it (0 when it does not
    // begin with a number; out-of-range values saturate); 0 without moving
    // at the end of the row or table.
    int ReadInt();
    // The next cell, or an empty string at the end of the row or table.
    void ReadString(std::string& out);
    // False at the end of the table; otherwise moves to the next row and
    // returns whether there is one.
    bool NextRow();

    const Table& GetTable() const { return table_; }

private:
    const std::string* NextCell();

    Table table_;
    size_t row_ = 0;   // table_.size() when past the last row
    size_t cell_ = 0;  // next cell of the current row
    bool inComment_ = false;
    bool inQuotes_ = false;
    CsvRules rules_ = CsvRules::kLater;
};
