// What the computer-run tests share: the built battlerun's output lines and a
// fixture that writes the sample game once per suite and loads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "shell/BattleJobs.h"
#include "tests/battlerun/BattleRun.h"
#include "tests/fixtures/Fixtures.h"

namespace computerrun {

inline std::string ToolsDir() {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    return tools ? tools : "tools";
}

inline std::vector<std::string> BattlerunLines(const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + ToolsDir() +
                                "/battlerun' " + args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return lines;
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    size_t start = 0;
    for (size_t i; (i = out.find('\n', start)) != std::string::npos; start = i + 1)
        lines.push_back(out.substr(start, i - start));
    return lines;
}

// Seeds 1..N of the seeded-match sweeps play at difficulty seed % 4: the
// sanitizer build runs the first four (each difficulty once), others twenty.
inline uint32_t SweepSeeds() { return fixtures::ShortRuns() ? 4 : 20; }

// The hashes of a run as battlerun prints them, "UPDATE HASH".
inline std::string HashLine(size_t update, uint64_t hash) {
    char line[40];
    std::snprintf(line, sizeof line, "%zu %016llx", update, static_cast<unsigned long long>(hash));
    return line;
}

template <class Base>
class Fixture : public Base {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_->Path());
        g_useConvertedResources = true;
        for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"})
            LoadPackageDirectory(name);
        CreateBattleSingletons();
        savedLevel_ = g_cpuLevel;
    }
    void TearDown() override {
        g_cpuLevel = savedLevel_;
        DestroyBattleSingletons();
        std::filesystem::current_path(previous_);
    }
    static battlerun::Options Computers(const char* p1, const char* p2, uint32_t seed,
                                        uint32_t updates, int32_t level = 0) {
        battlerun::Options o;
        o.seed = seed;
        o.updates = updates;
        o.level = level;
        o.fighters[0] = battlerun::FighterIdByName(p1);
        o.fighters[1] = battlerun::FighterIdByName(p2);
        o.computer[0] = o.computer[1] = true;
        o.hashes = true;
        return o;
    }
    static inline fixtures::TempDir* dir_ = nullptr;
    std::filesystem::path previous_;
    int32_t savedLevel_ = 0;
};

}  // namespace computerrun
