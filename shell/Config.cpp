#include "shell/Config.h"

#include <cstdio>
#include <cstdlib>

#include "common/GameFiles.h"
#include "common/SaveFiles.h"
#include "engine/FileAccess.h"
#include "platform/Ini.h"
#include "shell/GameState.h"

namespace {

const char kConfigFile[] = "configvlk.dat";
const char kSettingsFile[] = "configexvlk.ini";

}  // namespace

std::vector<uint8_t> EncodeConfig(const Config& c, uint32_t dataVersion) {
    SaveBuilder out;
    EncodeConfigBase(out, c, dataVersion);
    out.U8(c.everyOtherFrame).U8(c.showFrameRate).U8(c.replaySaving);
    return out.bytes;
}

std::optional<Config> DecodeConfig(const uint8_t* data, size_t size) {
    SaveReader in(data, size);
    Config c;
    if (!DecodeConfigBase(in, c)) return std::nullopt;
    in.U8(c.everyOtherFrame);
    in.U8(c.showFrameRate);
    in.U8(c.replaySaving);
    if (!in.AtEnd()) return std::nullopt;
    if (c.replaySaving > 4) c.replaySaving = 4;
    return c;
}

bool LoadConfig(Config& config) { return LoadConfigInto(kConfigFile, config, DecodeConfig); }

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

uint16_t ReadClientPort() { return ReadClientPortFrom(kSettingsFile); }
