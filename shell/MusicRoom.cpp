#include "shell/MusicRoom.h"

#include <algorithm>
#include <cstdio>

#include "common/Music.h"
#include "engine/CsvReader.h"
#include "engine/ShellServices.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/ProfileMenu.h"
#include "shell/ScoreData.h"

namespace {

constexpr int32_t kGuide = 21;
constexpr uint32_t kAnchorId = 100;
constexpr float kColumnWidth = 256.0f;
constexpr float kRowHeight = 16.0f;
const std::string& Placeholder() {
    static const std::string text =
        "<color 808080>" + platform::Utf8ToCp932("？？？？？？？？") + "</color>";
    return text;
}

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

MusicList::MusicList() {
    extensionLength = 0;
    nameByteLimit = 0;
    folderBrowsing = 0;
}

MusicList::~MusicList() = default;

const char* MusicList::TablePath() {
    return IsEarlierGameDataMissing() ? "data/csv/system/music_limit.csv"
                                      : "data/csv/system/music.csv";
}

const char* MusicList::GetPath(size_t row) const {
    return row < paths.size() ? paths[row].c_str() : nullptr;
}

bool MusicList::BuildRows(const CsvReader& table, const char* tableName) {
    entryNames.clear();
    folderFlags.clear();
    paths.clear();
    heard.clear();
    error_.clear();
    const ScoreData* score = GetScoreData();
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
            entryNames.clear();
            paths.clear();
            heard.clear();
            return false;
        }
        paths.push_back(cells[0]);
        const bool known = score && score->IsMusicHeard(cells[0].c_str());
        heard.push_back(known ? 1 : 0);
        entryNames.push_back(known ? cells[1] : Placeholder());
    }
    return true;
}

void MusicList::Rescan() {
    const char* path = TablePath();
    CsvReader table;
    if (table.Load(path)) {
        BuildRows(table, path);
    } else {
        entryNames.clear();
        folderFlags.clear();
        paths.clear();
        heard.clear();
        error_ = std::string(path) + ": cannot be read";
        std::fprintf(stderr, "music room: %s; the list stays empty\n", error_.c_str());
    }
    RenderRowTextures();
}

CMenuMusic::CMenuMusic() {
    layout_.Load("data/menu/musicroom/musicroom.dat");
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, kAnchorId);
    anchor_->m_visible = 1;
    list.Rescan();
    count = static_cast<int32_t>(list.GetCount());
    rows = (count + 1) / 2;
    if (count > 0) {
        column.Bind(GetMenuInput(), 2, 0);
        row.BindVertical(GetMenuInput(), rows, kVisibleRows);
    }
    guide.Load(kGuide);
    guide.shown = 1;
}

CMenuMusic::~CMenuMusic() {
    list.ReleaseTextures();
    layout_.Clear();
    objects_.Clear();
}

bool CMenuMusic::Update() {
    guide.Update();
    if (count == 0) return false;
    const bool rowMoved = row.Update();
    const bool columnMoved = column.Update();
    if (rowMoved || columnMoved) {
        // An odd count leaves the right column one title short.
        if (count % 2 == 1 && row.position == rows - 1) column.position = 0;
        PlaySystemSe(39);
    }
    if (Button(0) == 1) {
        // The list's own heard flags: the room shows the set as it was on
        // opening, and plays only what it shows.
        const size_t index = static_cast<size_t>(Selected());
        if (list.IsHeard(index)) PlayBgm(list.GetPath(index));
    } else if (Button(2) == 1) {
        PlaySystemSe(40);
        OpenMenu(MakeProfileMenu());
    } else if (Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        PlayBgm(kTitleMusic);
        return false;
    }
    return true;
}

void CMenuMusic::Draw() {
    if (count == 0) return;
    const float x = anchor_->m_x, y = anchor_->m_y;
    DrawMenuCursor(x + kColumnWidth * static_cast<float>(column.position),
                   y + kRowHeight * static_cast<float>(row.position - row.first), kColumnWidth);
    const int32_t lines = std::min(rows, kVisibleRows);
    for (int32_t i = 0; i < lines; ++i) {
        const float lineY = y + kRowHeight * static_cast<float>(i);
        list.DrawEntry(x + 4.0f, lineY, static_cast<size_t>(row.first + i));
        list.DrawEntry(x + 260.0f, lineY, static_cast<size_t>(rows + row.first + i));
    }
    layout_.Draw();
    guide.Draw();
}

Menu* MakeMusicRoomMenu() { return new CMenuMusic; }
