#include "engine/CsvReader.h"

#include <climits>
#include <cstdint>

#include "engine/FileAccess.h"
#include "engine/Resource.h"

bool CsvReader::Load(const char* path) {
    FileImage file;
    if (!LoadCsvResource(file, path)) return false;
    // An empty file reads with size 0 and no buffer.
    Parse(file.size != 0 && file.data ? file.data.get() : "");
    file.Free();
    Rewind();
    return true;
}

void CsvReader::Parse(const char* text) {
    table_.clear();
    row_ = 0;
    cell_ = 0;
    inComment_ = false;
    inQuotes_ = false;
    if (!text) return;

    std::string cell;
    Row row;
    // A comment that opens a line outside quotes drops the whole line.
    bool wholeLine = false;
    for (const char* p = text; *p != '\0'; ++p) {
        char c = *p;
        if (inComment_ && rules_ == CsvRules::kEarlier) {
            if (c == '\n')
                inComment_ = false;
            else if (c == '"')
                inQuotes_ = !inQuotes_;
            continue;
        }
        if (inComment_) {
            // A comment runs to its line's end and no further: the line feed
            // is read as if the comment were not there, and quotes in the
            // comment are dropped with it, so it never swallows the next row.
            if (c != '\n') continue;
            inComment_ = false;
            if (wholeLine) continue;
        }
        switch (c) {
            case '#':
                inComment_ = true;
                wholeLine = !inQuotes_ && row.empty() && cell.empty();
                break;
            case '"': inQuotes_ = !inQuotes_; break;
            case ',':
                row.push_back(std::move(cell));
                cell.clear();
                break;
            case '\r':
                if (inQuotes_) cell.push_back(c);
                break;
            case '\n':
                if (inQuotes_) {
                    cell.push_back(c);
                } else {
                    row.push_back(std::move(cell));
                    cell.clear();
                    table_.push_back(std::move(row));
                    row.clear();
                }
                break;
            default: cell.push_back(c); break;
        }
    }
    // A row without its line feed is dropped.
}

void CsvReader::Rewind() {
    row_ = 0;
    cell_ = 0;
}

const std::string* CsvReader::NextCell() {
    if (row_ >= table_.size()) return nullptr;
    const Row& row = table_[row_];
    if (cell_ >= row.size()) return nullptr;
    return &row[cell_++];
}

int CsvReader::ReadInt() {
    const std::string* cell = NextCell();
    if (!cell) return 0;
    const char* p = cell->c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void CsvReader::ReadString(std::string& out) {
    const std::string* cell = NextCell();
    if (cell)
        out = *cell;
    else
        out.clear();
}

bool CsvReader::NextRow() {
    if (row_ >= table_.size()) return false;
    ++row_;
    if (row_ >= table_.size()) return false;
    cell_ = 0;
    return true;
}
