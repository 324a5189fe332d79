// The configuration record and its file "configvlk.dat", and the keys the
// game reads from the user's settings file "configexvlk.ini" (never written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ConfigFile.h"

// The shared fields (the history holds "host:port"), then the later game's.
struct Config : ConfigBase {
    uint8_t everyOtherFrame = 0;
    uint8_t showFrameRate = 0;
    uint8_t replaySaving = 4;  // 0 all, 1 local, 2 network, 3 none, 4 ask
};

// The file's bytes for a record: version word first, names cut to 260
// bytes, at most 10 history entries each cut to 1024 bytes.
std::vector<uint8_t> EncodeConfig(const Config& config, uint32_t dataVersion);
// The record a file holds, or nothing when a length or count runs past the
// bytes left or past its limit, or bytes follow the last field. Values out
// of their range come back clamped (difficulty 3, volumes 100, replay
// saving 4, ports outside 1..65535 the default 10800).
std::optional<Config> DecodeConfig(const uint8_t* data, size_t size);

// Reads "configvlk.dat" into the record; false, with the record unchanged,
// when the file is missing, unreadable or invalid. One that is there but
// unusable is kept aside as ".bad" (logged, saying which it was), so that
// the next save does not replace its bytes.
bool LoadConfig(Config& config);
// Writes "configvlk.dat" through a temporary file; false when it cannot be
// written (logged, and the cause for the player in cause when given).
bool SaveConfig(const Config& config, std::string* cause = nullptr);

// "configexvlk.ini": the earlier game's folder ("dornapath" "path", empty
// when the file or key is missing), the replay file-name templates
// ("replay" "file_vs" / "file_story", empty for the built-in pattern), and
// the client's local UDP port ("network" "clientport"; 0, any port, when the
// file or key is missing or the value lies outside 1..65535).
std::string ReadEarlierGameFolder();
std::string ReadReplayNameTemplate(bool story);
uint16_t ReadClientPort();
