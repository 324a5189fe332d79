// The configuration file both games keep ("configvlk.dat", "config.dat"): the
// same packing up to the full-screen flag, then each game's own bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SaveBuilder;
class SaveReader;

struct ConfigBase {
    static constexpr uint32_t kMaxNameLength = 260;
    static constexpr uint32_t kMaxHistoryEntries = 10;
    static constexpr uint32_t kMaxHistoryLength = 1024;

    std::string profileNames[2] = {"Profile1P.dat", "Profile2P.dat"};
    uint32_t hostPort = 10800;
    uint16_t lastAddress[4] = {192, 168, 0, 1};
    uint32_t connectPort = 10800;
    std::vector<std::string> hostHistory;  // newest first
    uint8_t reserved[3] = {1, 1, 1};
    uint32_t reservedWord = 1;
    uint32_t difficulty = 1;     // 0..3
    uint32_t musicVolume = 100;  // percent
    uint32_t soundVolume = 100;  // percent
    uint8_t fullScreen = 0;
};

// The version word, then the shared fields: names cut to 260 bytes, at most
// 10 history entries each cut to 1024 bytes.
void EncodeConfigBase(SaveBuilder& out, const ConfigBase& config, uint32_t dataVersion);
// False when a length or count runs past the bytes left or past its limit.
// A name of length 0 keeps the default, a history entry of length 0 is
// dropped; values out of their range come back clamped (difficulty 3,
// volumes 100, ports outside 1..65535 the default 10800).
bool DecodeConfigBase(SaveReader& in, ConfigBase& config);

// Reads the game's configuration file and hands its bytes to decode (true
// when they were a valid configuration). False when the file is missing, or
// unreadable or invalid: such a file is kept aside as ".bad" (logged, saying
// which it was) so that the next save does not replace its bytes.
bool LoadConfigFile(const char* name, const std::function<bool(const uint8_t*, size_t)>& decode);

// The same into a game's record through its decoder; false, with the record
// unchanged, when the file is missing or unusable.
template <class Config>
bool LoadConfigInto(const char* name, Config& config,
                    std::optional<Config> (*decode)(const uint8_t*, size_t)) {
    return LoadConfigFile(name, [&config, decode](const uint8_t* data, size_t size) {
        std::optional<Config> read = decode(data, size);
        if (read) config = *read;
        return read.has_value();
    });
}

// The client's local UDP port from the settings file's "network"
// "clientport": 0 (any port) when the file or key is missing or the value
// lies outside 1..65535 (logged).
uint16_t ReadClientPortFrom(const char* settingsFile);

// Leaving a settings screen: the settings stored through `store` (true on
// success, else the cause given) or, when they could not be, "Not saved: "
// and the cause told through `tell` and false. The changes hold until the
// game closes; the player learns they were not kept before the screen goes.
template <class Store, class Tell>
bool StoreOrTell(Store&& store, Tell&& tell) {
    std::string cause;
    if (store(&cause)) return true;
    tell(("Not saved: " + cause).c_str());
    return false;
}
