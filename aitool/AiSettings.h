// The AI tool's settings: an ordered store of section/key/value texts filled
// from built-in defaults and three files ("VekAddr.ini", "dorna_ai.ini",
// "dev.ini", later files overriding), looked up by key alone. The tool never
// writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aitool {

class AiSettings {
public:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };

    // Replaces the value of an existing key (keeping its section and place)
    // or appends a new entry. Texts are cut to 255 bytes.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::optional<std::string> Get(const std::string& key) const;
    // The setting read as a number (ParseSettingNumber), `fallback` when absent.
    int64_t Number(const std::string& key, int64_t fallback) const;
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    // The built-in defaults, in their order, under section "default".
    void SetDefaults();
    // Stores the key lines of one settings text: the count stored, -1 for a
    // "[" line without "]", -2 for a key line without "=" (lines before it
    // stay stored, none after it are read; `stoppedAt` receives the number
    // of the text's line, from 1). `ReadFile` says such a line on stderr
    // with its file and number, and gives 0 when the file is missing or is
    // not a regular file of at most 64 KiB (said on stderr, never waited on).
    int ReadText(const std::string& text, int* stoppedAt = nullptr);
    int ReadFile(const std::string& path);

private:
    std::vector<Entry> entries_;
};

// What stands at a name where no file could be read: "no such file", or
// the link that is there but leads to none ("a link that loops back on
// itself", "a link that leads to nothing").
std::string NoFileCause(const std::string& path);

// A C integer literal with automatic base; a text that is missing, does not
// start with a decimal digit, or reads as 0 gives the fallback.
int64_t ParseSettingNumber(const char* text, int64_t fallback);
// Removes every space and tab; the count removed.
int RemoveBlanks(std::string& text);

// The earlier game's fighters by character id: the identifiers scripts are
// named after and the names the console shows. Ids outside 0..15 give entry 0.
const char* AsciiNameOf(int64_t id);
const char* DisplayNameOf(int64_t id);

// Fills the store: defaults, then the three files from `folder`; then, when
// exactly two copies of the tool run, the second plays the other side.
void LoadSettings(AiSettings& settings, const std::string& folder, int toolCopies);

}  // namespace aitool
