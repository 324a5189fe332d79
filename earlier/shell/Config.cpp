#include "earlier/shell/Config.h"

#include "common/GameFiles.h"
#include "common/SaveFiles.h"
#include "earlier/shell/GameData.h"
#include "engine/FileAccess.h"
#include "platform/Ini.h"

namespace dorna {

namespace {

const char kConfigFile[] = "config.dat";
const char kSettingsFile[] = "configex.ini";

Config g_config;

std::string ReadSetting(const char* section, const char* key) {
    IniFile ini;
    if (!ini.Open(kSettingsFile)) return {};
    return platform::ReadProfileValue(ini.Path(), section, key).value_or("");
}

}  // namespace

Config* GetConfig() { return &g_config; }

std::vector<uint8_t> EncodeConfig(const Config& c) {
    SaveBuilder out;
    EncodeConfigBase(out, c, kDataVersion);
    out.U8(c.autoSaveReplay);
    return out.bytes;
}

std::optional<Config> DecodeConfig(const uint8_t* data, size_t size) {
    SaveReader in(data, size);
    Config c;
    if (!DecodeConfigBase(in, c)) return std::nullopt;
    in.U8(c.autoSaveReplay);
    if (!in.AtEnd()) return std::nullopt;
    return c;
}

bool LoadConfig(Config& config) { return LoadConfigInto(kConfigFile, config, DecodeConfig); }

bool SaveConfig(const Config& config, std::string* cause) {
    return WriteSaveFile(ResolveGameFile(kConfigFile), EncodeConfig(config), cause);
}

uint16_t ReadClientPort() { return ReadClientPortFrom(kSettingsFile); }

bool ReadSaveNetworkReplay() {
    IniFile ini;
    if (!ini.Open(kSettingsFile)) return false;
    return ini.GetInt("network", "savereplay") != 0;
}

std::string ReadReplayNameTemplate(bool story) {
    return ReadSetting("replay", story ? "file_story" : "file_vs");
}

std::string ReadReplayFolderTemplate() { return ReadSetting("replay", "dir"); }

}  // namespace dorna
