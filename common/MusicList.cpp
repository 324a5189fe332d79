#include "common/MusicList.h"

#include <algorithm>
#include <cstdio>

#include "engine/CsvReader.h"
#include "platform/Text.h"

namespace {

bool IsBlank(const CsvReader::Row& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
}

// A path the music player may open: relative and staying under the game
// folder, so a table cannot make the room read files elsewhere.
bool IsGamePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// A title is one row of the list: a line break in it would shift every row
// after it within its texture.
bool IsOneLine(const std::string& title) {
    if (title.find_first_of("\r\n") != std::string::npos) return false;
    std::string lower = title;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("<br") == std::string::npos;
}

}  // namespace

MusicTableList::MusicTableList(const char* (*tablePath)(), bool (*heardMusic)(const char* path))
    : tablePath_(tablePath), heardMusic_(heardMusic) {
    extensionLength = 0;
    nameByteLimit = 0;
    folderBrowsing = 0;
}

MusicTableList::~MusicTableList() = default;

const std::string& MusicTableList::Placeholder() {
    static const std::string text =
        "<color 808080>" + platform::Utf8ToCp932("？？？？？？？？") + "</color>";
    return text;
}

const char* MusicTableList::GetPath(size_t row) const {
    return row < paths.size() ? paths[row].c_str() : nullptr;
}

void MusicTableList::Empty() {
    entryNames.clear();
    folderFlags.clear();
    paths.clear();
    heard.clear();
}

bool MusicTableList::BuildRows(const CsvReader& table, const char* tableName) {
    Empty();
    error_.clear();
    size_t line = 0;
    for (const CsvReader::Row& cells : table.GetTable()) {
        ++line;
        if (IsBlank(cells)) continue;
        const char* fault = nullptr;
        if (cells.size() < 2 || cells[1].empty())
            fault = "needs a music path and a title";
        else if (!IsGamePath(cells[0]))
            fault = "the music path is not a relative path inside the game folder";
        else if (!IsOneLine(cells[1]))
            fault = "the title holds a line break";
        if (fault) {
            error_ = std::string(tableName) + ": row " + std::to_string(line) + ": " + fault;
            std::fprintf(stderr, "music room: %s; the list stays empty\n", error_.c_str());
            Empty();
            return false;
        }
        paths.push_back(cells[0]);
        const bool known = heardMusic_ && heardMusic_(cells[0].c_str());
        heard.push_back(known ? 1 : 0);
        entryNames.push_back(known ? cells[1] : Placeholder());
    }
    return true;
}

void MusicTableList::Rescan() {
    const char* path = tablePath_ ? tablePath_() : "";
    CsvReader table;
    if (table.Load(path)) {
        BuildRows(table, path);
    } else {
        Empty();
        error_ = std::string(path) + ": cannot be read";
        std::fprintf(stderr, "music room: %s; the list stays empty\n", error_.c_str());
    }
    RenderRowTextures();
}
