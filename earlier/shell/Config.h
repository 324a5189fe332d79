// The earlier game's configuration: "config.dat" (the shared packing, then
// whether a finished match's replay is saved without asking) and the keys it
// reads from "configex.ini", which it never writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ConfigFile.h"

namespace dorna {

struct Config : ConfigBase {
    uint8_t autoSaveReplay = 0;
};

Config* GetConfig();

std::vector<uint8_t> EncodeConfig(const Config& config);
// Nothing when the shared fields are bad (ConfigBase's rules) or bytes
// follow the last field.
std::optional<Config> DecodeConfig(const uint8_t* data, size_t size);

// "config.dat" in the working folder: false, with the record unchanged, when
// it is missing or unusable (an unusable one is kept aside as ".bad").
bool LoadConfig(Config& config);
// Through a temporary file; false when it cannot be written (cause, when
// given, says why).
bool SaveConfig(const Config& config, std::string* cause = nullptr);

// "configex.ini": the client's local port ("network" "clientport"; 0, any
// port, when the file or key is missing or the value is not a port); whether
// a network match is saved as a replay ("network" "savereplay": not without
// the file, yes when the key is missing, else when not 0); the replay name
// templates ("replay" "file_vs" / "file_story") and folder ("replay" "dir"),
// empty when missing.
uint16_t ReadClientPort();
bool ReadSaveNetworkReplay();
std::string ReadReplayNameTemplate(bool story);
std::string ReadReplayFolderTemplate();

}  // namespace dorna
