#include "shell/Config.h"

#include <cstdio>
#include <cstdlib>

#include "engine/FileAccess.h"
#include "platform/Ini.h"
#include "shell/GameFiles.h"
#include "shell/GameState.h"
#include "shell/SaveFiles.h"

namespace {

const char kConfigFile[] = "configvlk.dat";
const char kSettingsFile[] = "configexvlk.ini";
constexpr uint32_t kDefaultPort = 10800;

// The longest file the writer makes, with room to spare.
constexpr size_t kConfigFileLimit = 64 * 1024;

// A length and its bytes; false when the length passes its limit or the
// bytes left.
bool ReadName(SaveReader& in, uint32_t limit, uint32_t& n, std::string& out) {
    n = 0;
    if (!in.U32(n) || n > limit || !in.Text(out, n)) return false;
    // The text up to the first zero byte, as the fixed buffer it was read into.
    size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return true;
}

uint32_t ValidPort(uint32_t port) { return port >= 1 && port <= 65535 ? port : kDefaultPort; }

void PutName(SaveBuilder& out, const std::string& name, uint32_t limit) {
    uint32_t n = name.size() < limit ? static_cast<uint32_t>(name.size()) : limit;
    out.U32(n).Raw(name.data(), n);
}

}  // namespace

std::vector<uint8_t> EncodeConfig(const Config& c, uint32_t dataVersion) {
    SaveBuilder out;
    out.U32(dataVersion);
    for (const std::string& name : c.profileNames) PutName(out, name, Config::kMaxNameLength);
    out.U32(c.hostPort);
    for (uint16_t part : c.lastAddress) out.U16(part);
    out.U32(c.connectPort);
    const size_t count = c.hostHistory.size() < Config::kMaxHistoryEntries
                             ? c.hostHistory.size()
                             : Config::kMaxHistoryEntries;
    out.U32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) PutName(out, c.hostHistory[i], Config::kMaxHistoryLength);
    for (uint8_t b : c.reserved) out.U8(b);
    out.U32(c.reservedWord).U32(c.difficulty).U32(c.musicVolume).U32(c.soundVolume);
    out.U8(c.fullScreen).U8(c.everyOtherFrame).U8(c.showFrameRate).U8(c.replaySaving);
    return out.bytes;
}

std::optional<Config> DecodeConfig(const uint8_t* data, size_t size) {
    SaveReader in(data, size);
    Config c;
    uint32_t version = 0;
    in.U32(version);  // not compared: either version loads the same way
    for (std::string& name : c.profileNames) {
        std::string read;
        uint32_t n = 0;
        if (!ReadName(in, Config::kMaxNameLength, n, read)) return std::nullopt;
        if (n != 0) name = read;  // a length of 0 keeps the default
    }
    in.U32(c.hostPort);
    for (uint16_t& part : c.lastAddress) in.U16(part);
    in.U32(c.connectPort);
    uint32_t count = 0;
    if (!in.U32(count) || count > Config::kMaxHistoryEntries) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        std::string entry;
        uint32_t n = 0;
        if (!ReadName(in, Config::kMaxHistoryLength, n, entry)) return std::nullopt;
        if (n != 0) c.hostHistory.push_back(entry);
    }
    for (uint8_t& b : c.reserved) in.U8(b);
    in.U32(c.reservedWord);
    in.U32(c.difficulty);
    in.U32(c.musicVolume);
    in.U32(c.soundVolume);
    in.U8(c.fullScreen);
    in.U8(c.everyOtherFrame);
    in.U8(c.showFrameRate);
    in.U8(c.replaySaving);
    if (!in.AtEnd()) return std::nullopt;
    // The difficulty indexes the fighters' tables; the ports go to sockets.
    if (c.difficulty > 3) c.difficulty = 3;
    if (c.musicVolume > 100) c.musicVolume = 100;
    if (c.soundVolume > 100) c.soundVolume = 100;
    if (c.replaySaving > 4) c.replaySaving = 4;
    c.hostPort = ValidPort(c.hostPort);
    c.connectPort = ValidPort(c.connectPort);
    return c;
}

bool LoadConfig(Config& config) {
    const std::string path = ResolveGameFile(kConfigFile);
    std::vector<uint8_t> bytes;
    std::string cause;
    SaveFileRead r = ReadSaveFile(path, kConfigFileLimit, bytes, &cause);
    if (r == SaveFileRead::kMissing) return false;
    std::optional<Config> read;
    if (r == SaveFileRead::kOk) read = DecodeConfig(bytes.data(), bytes.size());
    if (!read) {
        // Kept aside before the save at shut-down can replace it.
        const std::string why = r == SaveFileRead::kOk
                                    ? "not a valid configuration, the defaults are used"
                                    : "unreadable (" + cause + "), the defaults are used";
        KeepUnreadableFile(path, why.c_str());
        return false;
    }
    config = *read;
    return true;
}

bool SaveConfig(const Config& config, std::string* cause) {
    return WriteSaveFile(ResolveGameFile(kConfigFile), EncodeConfig(config, GetDataVersion()),
                         cause);
}

std::string ReadEarlierGameFolder() {
    IniFile ini;
    if (!ini.Open(kSettingsFile)) return {};
    // Read whole: a long path must not be cut to another folder.
    return platform::ReadProfileValue(ini.Path(), "dornapath", "path").value_or("");
}

std::string ReadReplayNameTemplate(bool story) {
    IniFile ini;
    if (!ini.Open(kSettingsFile)) return {};
    return platform::ReadProfileValue(ini.Path(), "replay", story ? "file_story" : "file_vs")
        .value_or("");
}

uint16_t ReadClientPort() {
    IniFile ini;
    if (!ini.Open(kSettingsFile)) return 0;
    std::optional<std::string> value =
        platform::ReadProfileValue(ini.Path(), "network", "clientport");
    if (!value || value->empty()) return 0;
    const int port = ini.GetInt("network", "clientport");
    if (port < 1 || port > 65535) {
        std::fprintf(stderr, "%s: clientport %s is not a port (1 to 65535); any port is used\n",
                     kSettingsFile, value->c_str());
        return 0;
    }
    return static_cast<uint16_t>(port);
}
