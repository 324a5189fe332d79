// dorna's Morvel through the runner on the sample data: computer matches
// against Bexla and against itself (decks in play) repeat in fresh processes
// and another seed plays another match; seeded computer matches across the
// difficulties end; the second stage of its story, played from an input
// script, reaches the finale's stage change, repeats in a fresh process, and
// its replay file plays back to the same hashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ComputerRun.h"
#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

std::vector<std::string> MorvelRunLines(const std::string& args) {
    return toolrun::Lines(toolrun::Run("dornarun", args).out);
}

class DornaMorvelRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Game() { return "'" + dir_->File("dorna") + "'"; }
    static std::vector<std::string> Versus(const char* p2, uint32_t seed, uint32_t updates,
                                           int level, bool hashes) {
        return MorvelRunLines(Game() + " --seed " + std::to_string(seed) + " --updates " +
                              std::to_string(updates) + " --level " + std::to_string(level) +
                              " --p1 morvel --p2 " + p2 + " --computer both" +
                              (hashes ? " --hashes" : ""));
    }
    static inline fixtures::TempDir* dir_ = nullptr;
};

// Every line but the last (the result, with a timing that may differ).
bool SameHashes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end() - 1, b.begin());
}

TEST_F(DornaMorvelRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    constexpr uint32_t kUpdates = 3000;
    for (const char* p2 : {"bexla", "morvel"}) {
        const std::vector<std::string> a = Versus(p2, 41, kUpdates, 2, true);
        const std::vector<std::string> b = Versus(p2, 41, kUpdates, 2, true);
        const std::vector<std::string> c = Versus(p2, 42, kUpdates, 2, true);
        ASSERT_GE(a.size(), 1000u) << p2;
        EXPECT_TRUE(SameHashes(a, b)) << p2;
        bool differs = false;
        for (size_t u = 0; u + 1 < std::min(a.size(), c.size()); ++u)
            differs = differs || a[u] != c[u];
        EXPECT_TRUE(differs) << p2 << ": another seed plays another match";
    }
}

TEST_F(DornaMorvelRun, SeededMatchesAcrossDifficultiesEnd) {
    constexpr uint32_t kBound = 100000;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        const int level = static_cast<int>(seed % 4);
        const char* p2 = seed % 2 ? "bexla" : "morvel";
        const std::vector<std::string> lines = Versus(p2, seed, kBound, level, false);
        ASSERT_FALSE(lines.empty()) << "seed " << seed;
        int p1 = -1, q = -1;
        unsigned updates = 0;
        ASSERT_EQ(
            std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1, &q, &updates),
            3)
            << lines.back();
        EXPECT_LT(updates, kBound) << "seed " << seed << " level " << level << " " << p2;
        EXPECT_TRUE(p1 == 2 || q == 2 || p1 == q)
            << "seed " << seed << " level " << level << " rounds " << p1 << " " << q;
    }
}

// The battle frame's hash per "FRAME HASH" line (--by-frame), the first line
// of each frame kept; the result and story lines are left out.
std::map<uint32_t, std::string> MorvelFrameHashes(const std::vector<std::string>& lines) {
    std::map<uint32_t, std::string> out;
    for (const std::string& line : lines) {
        unsigned frame = 0;
        char hash[17] = {};
        if (std::sscanf(line.c_str(), "%u %16[0-9a-f]", &frame, hash) == 2)
            out.emplace(frame, hash);
    }
    return out;
}

// The stage id at the fight's end from the story line.
int MorvelStoryStageAtEnd(const std::string& storyLine) {
    const size_t at = storyLine.find(" stage id ");
    return at == std::string::npos ? -1 : std::atoi(storyLine.c_str() + at + 10);
}

// The sample story's second stage at difficulty 0: Morvel's last phase (card
// 16) collapses into the finale, which loads stage 6 mid-battle, scrolls and
// reshapes the floor and changes the weather. Player 1 walks in pressing A
// on and off, recorded by the game's replay recorder to a replay file; the
// same script and seed replay the same battle update for update in a fresh
// process, and the replay file, played back in a third, gives the same
// state on every battle frame (its story scenes pass within one update, so
// the frames line up, not the updates) through the finale to the last one
// recorded.
TEST_F(DornaMorvelRun, TheFinaleRecordedToAReplayFilePlaysBackToTheSameHashes) {
    std::ostringstream script;
    for (uint32_t u = 0; u < 3000; u += 8)
        script << u << " 0x" << std::hex << (0x8 | ((u / 8) % 2 == 0 ? 0x10 : 0)) << std::dec
               << " 0\n";
    const std::string path = dir_->File("morvel-finale.txt");
    std::ofstream(path) << script.str();
    // A name of its own: the recorder never replaces a file, it takes the
    // next free one.
    const std::string replay = "Replay/morvel-finale.rep";
    std::filesystem::remove(dir_->File("dorna/" + replay));
    const std::string played =
        Game() + " --seed 3 --updates 3000 --p1 morvel --story 2 --level 0 --inputs '" + path +
        "' --hashes --by-frame";
    const toolrun::Output recording = toolrun::Run("dornarun", played + " --record " + replay);
    ASSERT_EQ(recording.status, 0);
    const std::vector<std::string> a = toolrun::Lines(recording.out);
    const std::vector<std::string> b = MorvelRunLines(played);
    ASSERT_GE(a.size(), 2000u);
    int stage = 0, phases = 0;
    char opponent[32] = {};
    ASSERT_EQ(std::sscanf(a.back().c_str(), "story: stage %d opponent %31s phases %d", &stage,
                          opponent, &phases),
              3)
        << a.back();
    EXPECT_STREQ(opponent, "morvel");
    EXPECT_EQ(MorvelStoryStageAtEnd(a.back()), 6) << "the finale loads stage 6";
    ASSERT_EQ(a.size(), b.size());
    // The result and story lines carry a timing; the hashes are compared.
    for (size_t u = 0; u + 2 < a.size(); ++u) ASSERT_EQ(a[u], b[u]) << "update " << u;

    ASSERT_TRUE(std::filesystem::exists(dir_->File("dorna/" + replay)));
    const std::vector<std::string> c = MorvelRunLines(
        Game() + " --replay " + replay + " --story 2 --updates 3000 --hashes --by-frame");
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(MorvelStoryStageAtEnd(c.back()), 6) << c.back();
    const std::map<uint32_t, std::string> recorded = MorvelFrameHashes(a);
    const std::map<uint32_t, std::string> playedBack = MorvelFrameHashes(c);
    ASSERT_GE(recorded.size(), 2900u);
    size_t compared = 0;
    for (const auto& [frame, hash] : playedBack) {
        const auto it = recorded.find(frame);
        if (it == recorded.end()) continue;
        ++compared;
        ASSERT_EQ(hash, it->second) << "the playback differs from frame " << frame;
    }
    // Only the frames the playback's first update passed at once are
    // missing; the last recorded frame is played back.
    EXPECT_GT(compared, recorded.size() - 10);
    EXPECT_TRUE(playedBack.count(recorded.rbegin()->first));
}

}  // namespace
