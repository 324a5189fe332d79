#include "common/ConfigFile.h"

#include <cstdio>

#include "common/GameFiles.h"
#include "common/SaveFiles.h"
#include "engine/FileAccess.h"
#include "platform/Ini.h"

namespace {

constexpr uint32_t kDefaultPort = 10800;

// The longest file the writers make, with room to spare.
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

void EncodeConfigBase(SaveBuilder& out, const ConfigBase& c, uint32_t dataVersion) {
    out.U32(dataVersion);
    for (const std::string& name : c.profileNames) PutName(out, name, ConfigBase::kMaxNameLength);
    out.U32(c.hostPort);
    for (uint16_t part : c.lastAddress) out.U16(part);
    out.U32(c.connectPort);
    const size_t count = c.hostHistory.size() < ConfigBase::kMaxHistoryEntries
                             ? c.hostHistory.size()
                             : ConfigBase::kMaxHistoryEntries;
    out.U32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
        PutName(out, c.hostHistory[i], ConfigBase::kMaxHistoryLength);
    for (uint8_t b : c.reserved) out.U8(b);
    out.U32(c.reservedWord).U32(c.difficulty).U32(c.musicVolume).U32(c.soundVolume);
    out.U8(c.fullScreen);
}

bool DecodeConfigBase(SaveReader& in, ConfigBase& c) {
    uint32_t version = 0;
    in.U32(version);  // not compared: every version loads the same way
    for (std::string& name : c.profileNames) {
        std::string read;
        uint32_t n = 0;
        if (!ReadName(in, ConfigBase::kMaxNameLength, n, read)) return false;
        if (n != 0) name = read;  // a length of 0 keeps the default
    }
    in.U32(c.hostPort);
    for (uint16_t& part : c.lastAddress) in.U16(part);
    in.U32(c.connectPort);
    uint32_t count = 0;
    if (!in.U32(count) || count > ConfigBase::kMaxHistoryEntries) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string entry;
        uint32_t n = 0;
        if (!ReadName(in, ConfigBase::kMaxHistoryLength, n, entry)) return false;
        if (n != 0) c.hostHistory.push_back(entry);
    }
    for (uint8_t& b : c.reserved) in.U8(b);
    in.U32(c.reservedWord);
    in.U32(c.difficulty);
    in.U32(c.musicVolume);
    in.U32(c.soundVolume);
    in.U8(c.fullScreen);
    if (in.Failed()) return false;
    // The difficulty indexes the fighters' tables; the ports go to sockets.
    if (c.difficulty > 3) c.difficulty = 3;
    if (c.musicVolume > 100) c.musicVolume = 100;
    if (c.soundVolume > 100) c.soundVolume = 100;
    c.hostPort = ValidPort(c.hostPort);
    c.connectPort = ValidPort(c.connectPort);
    return true;
}

bool LoadConfigFile(const char* name, const std::function<bool(const uint8_t*, size_t)>& decode) {
    const std::string path = ResolveGameFile(name);
    std::vector<uint8_t> bytes;
    std::string cause;
    SaveFileRead r = ReadSaveFile(path, kConfigFileLimit, bytes, &cause);
    if (r == SaveFileRead::kMissing) return false;
    if (r == SaveFileRead::kOk && decode(bytes.data(), bytes.size())) return true;
    // Kept aside before the save at shut-down can replace it.
    const std::string why = r == SaveFileRead::kOk
                                ? "not a valid configuration, the defaults are used"
                                : "unreadable (" + cause + "), the defaults are used";
    KeepUnreadableFile(path, why.c_str());
    return false;
}

uint16_t ReadClientPortFrom(const char* settingsFile) {
    IniFile ini;
    if (!ini.Open(settingsFile)) return 0;
    std::optional<std::string> value =
        platform::ReadProfileValue(ini.Path(), "network", "clientport");
    if (!value || value->empty()) return 0;
    const int port = ini.GetInt("network", "clientport");
    if (port < 1 || port > 65535) {
        std::fprintf(stderr, "%s: clientport %s is not a port (1 to 65535); any port is used\n",
                     settingsFile, value->c_str());
        return 0;
    }
    return static_cast<uint16_t>(port);
}
