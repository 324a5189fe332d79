// What the computer-run tests share: the built battlerun's output lines and a
// fixture that writes the sample game once per suite and loads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "shell/BattleJobs.h"
#include "tests/apps/ToolRun.h"
#include "tests/battlerun/BattleRun.h"
#include "tests/fixtures/Fixtures.h"

namespace computerrun {

inline std::vector<std::string> BattlerunLines(const std::string& args) {
    return toolrun::Lines(toolrun::Run("battlerun", args).out);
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
    using FighterPair = std::pair<const char*, const char*>;
    // Each pairing's per-update hashes at `seed` repeat in two fresh
    // battlerun processes, and the next seed plays another match.
    static void ExpectHashesRepeat(std::initializer_list<FighterPair> pairs, uint32_t seed,
                                   size_t updates, int32_t level) {
        for (const auto& [p1, p2] : pairs) {
            const battlerun::Result here = battlerun::Run(Computers(p1, p2, seed, updates, level));
            ASSERT_EQ(here.hashes.size(), updates) << p1 << " vs " << p2;
            const battlerun::Result other =
                battlerun::Run(Computers(p1, p2, seed + 1, updates, level));
            EXPECT_NE(statehash::FirstDifference(here.hashes, other.hashes), -1)
                << p1 << " vs " << p2 << ": another seed plays another match";
            const std::string args = "'" + dir_->Path() + "' --seed " + std::to_string(seed) +
                                     " --updates " + std::to_string(updates) + " --level " +
                                     std::to_string(level) + " --p1 " + p1 + " --p2 " + p2 +
                                     " --computer both --hashes";
            for (int process = 0; process < 2; ++process) {
                const std::vector<std::string> lines = BattlerunLines(args);
                ASSERT_GE(lines.size(), updates) << p1 << " vs " << p2;
                for (size_t u = 0; u < updates; ++u)
                    ASSERT_EQ(lines[u], HashLine(u, here.hashes[u]))
                        << p1 << " vs " << p2 << " process " << process << " update " << u;
            }
        }
    }
    // Seeded matches of each pairing at every difficulty end with a winner or
    // a draw within 100,000 updates.
    static void ExpectSeededMatchesEnd(std::initializer_list<FighterPair> pairs) {
        constexpr uint32_t kBound = 100000;
        for (const auto& [p1, p2] : pairs) {
            for (uint32_t seed = 1; seed <= SweepSeeds(); ++seed) {
                battlerun::Options o =
                    Computers(p1, p2, seed, kBound, static_cast<int32_t>(seed % 4));
                o.hashes = false;
                const battlerun::Result r = battlerun::Run(o);
                EXPECT_LT(r.updates, kBound) << p1 << " vs " << p2 << " seed " << seed;
                EXPECT_TRUE(r.rounds[0] == 2 || r.rounds[1] == 2 || r.rounds[0] == r.rounds[1])
                    << p1 << " vs " << p2 << " seed " << seed << " rounds " << r.rounds[0] << " "
                    << r.rounds[1];
            }
        }
    }
    static inline fixtures::TempDir* dir_ = nullptr;
    std::filesystem::path previous_;
    int32_t savedLevel_ = 0;
};

}  // namespace computerrun
