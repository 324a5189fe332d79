// The configuration record. Its file ("configvlk.dat") is read and written
// by the configuration issue's LoadConfig/SaveConfig; until those land the
// record keeps its defaults and nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Config {
    std::string profileNames[2] = {"Profile1P.dat", "Profile2P.dat"};
    uint32_t hostPort = 10800;
    uint16_t lastAddress[4] = {192, 168, 0, 1};
    uint32_t connectPort = 10800;
    std::vector<std::string> hostHistory;
    uint8_t reserved[3] = {1, 1, 1};
    uint32_t reservedWord = 1;
    uint32_t difficulty = 1;     // 0..3
    uint32_t musicVolume = 100;  // percent
    uint32_t soundVolume = 100;  // percent
    uint8_t fullScreen = 0;
    uint8_t everyOtherFrame = 0;
    uint8_t showFrameRate = 0;
    uint8_t replaySaving = 4;
};

// Interim bodies until the configuration file issue: loading keeps the
// record as it is and reports no file; saving writes nothing.
bool LoadConfig(Config& config);
void SaveConfig(const Config& config);
