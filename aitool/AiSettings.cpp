#include "aitool/AiSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/File.h"
#include "platform/Ini.h"

namespace aitool {

namespace {

constexpr size_t kTextLimit = 255;
const char kNoSuchFile[] = "no such file";
// A settings file holds a few dozen lines of at most 255 bytes each.
constexpr size_t kSettingsFileLimit = 64 * 1024;

std::string Cut(const std::string& s) {
    return s.size() > kTextLimit ? s.substr(0, kTextLimit) : s;
}

struct Default {
    const char* key;
    const char* value;
};
// The game's window class and title are the ones dorna gives its window.
const Default kDefaults[] = {
    {"VEK_WINDOW_CLASS", "dorna_106"},
    {"VEK_WINDOW_TEXT", "dorna 1.06"},
    {"VEK_ADDR_PBATTLEMGR", "0x006E6244"},
    {"VEK_ADDR_PNETOBJECT", "0x006E62FC"},
    {"VEK_ADDR_COMMMODE", "0x006E62EC"},
    {"VEK_ADDR_LCHARID", "0x006E6FF0"},
    {"VEK_ADDR_RCHARID", "0x006E7010"},
    {"VEK_ADDR_SCENEID", "0x006ECE7C"},
    {"VEK_ADDR_LCHAROFS", "0x0c"},
    {"VEK_ADDR_RCHAROFS", "0x10"},
    {"VEK_ADDR_BTLMODEOFS", "0x88"},
    {"VEK_ADDR_LPROFOFS", "0x04"},
    {"VEK_ADDR_RPROFOFS", "0x24"},
    {"VEK_ADDR_NETUDPOFS", "0x3B4"},
    {"VEK_ADDR_ADRBEGOFS", "0x4B0"},
    {"VEK_ADDR_TOADDROFS", "0x3E0"},
    {"VEK_ADDR_WINCNTOFS", "0x4E8"},
    {"StartupAI", "dialog"},
    {"Player", "1"},
};

const char kAsciiNames[16][11] = {"bexla",  "tovik",  "drenna", "vashel", "gilvane", "kessin",
                                  "oxtara", "feldra", "zimora", "hovra",  "lisket",  "pirra",
                                  "ambrel", "tulva",  "morvel", ""};
// Each name in katakana, code page 932.
const char* const kDisplayNames[16] = {
    "\x83\x78\x83\x4e\x83\x89",                          // ベクラ
    "\x83\x67\x83\x72\x83\x4e",                          // トビク
    "\x83\x68\x83\x8c\x83\x93\x83\x69",                  // ドレンナ
    "\x83\x94\x83\x40\x83\x56\x83\x46\x83\x8b",          // ヴァシェル
    "\x83\x4d\x83\x8b\x83\x94\x83\x46\x83\x43\x83\x93",  // ギルヴェイン
    "\x83\x50\x83\x56\x83\x93",                          // ケシン
    "\x83\x49\x83\x4e\x83\x58\x83\x5e\x83\x89",          // オクスタラ
    "\x83\x74\x83\x46\x83\x8b\x83\x68\x83\x89",          // フェルドラ
    "\x83\x57\x83\x82\x81\x5b\x83\x89",                  // ジモーラ
    "\x83\x7a\x83\x94\x83\x89",                          // ホヴラ
    "\x83\x8a\x83\x58\x83\x50\x83\x62\x83\x67",          // リスケット
    "\x83\x73\x83\x8b\x83\x89",                          // ピルラ
    "\x83\x41\x83\x93\x83\x75\x83\x8b",                  // アンブル
    "\x83\x67\x83\x44\x83\x8b\x83\x94\x83\x40",          // トゥルヴァ
    "\x83\x82\x83\x8b\x83\x94\x83\x46\x83\x8b",          // モルヴェル
    "",
};

int64_t NameIndex(int64_t id) { return id >= 0 && id <= 15 ? id : 0; }

}  // namespace

void AiSettings::Set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string k = Cut(key);
    for (Entry& e : entries_)
        if (e.key == k) {
            e.value = Cut(value);
            return;
        }
    entries_.push_back({Cut(section), k, Cut(value)});
}

std::optional<std::string> AiSettings::Get(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.value;
    return std::nullopt;
}

int64_t AiSettings::Number(const std::string& key, int64_t fallback) const {
    const std::optional<std::string> v = Get(key);
    return ParseSettingNumber(v ? v->c_str() : nullptr, fallback);
}

void AiSettings::SetDefaults() {
    for (const Default& d : kDefaults) Set("default", d.key, d.value);
}

int AiSettings::ReadText(const std::string& text, int* stoppedAt) {
    std::string section = "root";
    int stored = 0;
    int number = 0;  // of the text's own lines, for the reader
    auto stop = [stoppedAt, &number](int result) {
        if (stoppedAt) *stoppedAt = number;
        return result;
    };
    // Lines as the games take their settings' lines: a byte-order mark
    // before the first would hide its key, and a CR alone ends a line.
    for (const std::string_view whole : platform::ProfileLines(text)) {
        ++number;
        // A line of more than 255 bytes is read in pieces, each a line.
        for (size_t at = 0; at == 0 || at < whole.size(); at += kTextLimit) {
            std::string line(whole.substr(at, kTextLimit));
            if (section != "VekName") RemoveBlanks(line);
            if (line.empty() || line[0] == ';' || line[0] == '#' || line.rfind("//", 0) == 0)
                continue;
            if (line[0] == '[') {
                const size_t close = line.find(']');
                if (close == std::string::npos) return stop(-1);
                section = line.substr(1, close - 1);
                continue;
            }
            const size_t eq = line.find('=');
            if (eq == std::string::npos) return stop(-2);
            Set(section, line.substr(0, eq), line.substr(eq + 1));
            ++stored;
        }
    }
    return stored;
}

int AiSettings::ReadFile(const std::string& path) {
    std::string text, cause;
    switch (platform::ReadRegularFile(path, kSettingsFileLimit, text, &cause)) {
        case platform::RegularFileRead::kMissing:
            // A link to no file is no missing file: it is there, and never
            // will be read.
            cause = NoFileCause(path);
            if (cause == kNoSuchFile) return 0;
            break;
        case platform::RegularFileRead::kUnreadable: break;
        case platform::RegularFileRead::kOk: {
            int line = 0;
            const int result = ReadText(text, &line);
            if (result < 0)
                // The reader's rule stands: what follows the line is not read.
                std::fprintf(stderr, "%s: line %d %s; it and the lines after it are not read\n",
                             path.c_str(), line,
                             result == -1 ? "opens a section without \"]\"" : "has no \"=\"");
            return result;
        }
    }
    std::fprintf(stderr, "%s: not used (%s); its settings keep their defaults\n", path.c_str(),
                 cause.c_str());
    return 0;
}

std::string NoFileCause(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kNoSuchFile;
    return stat(path.c_str(), &st) != 0 && errno == ELOOP ? "a link that loops back on itself"
                                                          : "a link that leads to nothing";
}

int64_t ParseSettingNumber(const char* text, int64_t fallback) {
    if (!text || !std::isdigit(static_cast<unsigned char>(text[0]))) return fallback;
    errno = 0;
    const long long v = std::strtoll(text, nullptr, 0);
    if (errno != 0 || v == 0) return fallback;
    return v;
}

int RemoveBlanks(std::string& text) {
    const size_t before = text.size();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return static_cast<int>(before - text.size());
}

const char* AsciiNameOf(int64_t id) { return kAsciiNames[NameIndex(id)]; }
const char* DisplayNameOf(int64_t id) { return kDisplayNames[NameIndex(id)]; }

void LoadSettings(AiSettings& settings, const std::string& folder, int toolCopies) {
    settings.Clear();
    settings.SetDefaults();
    for (const char* name : {"VekAddr.ini", "dorna_ai.ini", "dev.ini"})
        settings.ReadFile(folder.empty() ? name : folder + "/" + name);
    if (toolCopies == 2)
        settings.Set("default", "Player", settings.Number("Player", 1) == 2 ? "1" : "2");
}

}  // namespace aitool
