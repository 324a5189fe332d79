// What both games' whole-story runs share: the player's taps by scene, the
// scenario pages seen in order, and the replay's battle states compared
// with the recorded run's.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/HeadlessDriver.h"

namespace storyrun {

// Battle states by (stage, battle frame).
using StateHashes = std::map<std::pair<int32_t, uint32_t>, uint64_t>;

// A run's taps and turns (the shared driver's script), and what the story
// showed it (the game loop's thread writes it).
struct TapRun : headless::TapScript {
    // The scenario pages shown, in order, with the stage they showed in.
    std::vector<std::pair<int32_t, std::string>> pages;
    // The stage (the runner's counter) whose first fight the player loses;
    // 0 for none.
    int32_t loseStage = 0;
    bool lostOnce = false;
    bool sawContinue = false;
    bool continueChosen = false;
    // Per battle update of the fight states.
    StateHashes hashes;
    int32_t stagesStarted = 0;
    int32_t stageTotal = 0;
    int32_t difficulty = -1;
    bool sawStaffRoll = false;

    void NotePage(int32_t stage, const std::string& text) {
        if (text.empty()) return;
        if (!pages.empty() && pages.back().second == text) return;
        pages.push_back({stage, text});
    }
};

// Each page (stage, a text it holds) was shown, in this order.
inline void ExpectPagesInOrder(const TapRun& run,
                               std::initializer_list<std::pair<int32_t, const char*>> wanted) {
    int previous = -1;
    size_t n = 0;
    for (const auto& [stage, text] : wanted) {
        int found = -1;
        for (size_t i = 0; i < run.pages.size() && found < 0; ++i)
            if (run.pages[i].first == stage && run.pages[i].second.find(text) != std::string::npos)
                found = static_cast<int>(i);
        EXPECT_GE(found, 0) << "scene " << n << " (\"" << text << "\") never shown";
        if (n > 0) {
            EXPECT_LT(previous, found) << "scene " << n << " (\"" << text << "\") out of order";
        }
        previous = found;
        ++n;
    }
}

// Every battle update both runs saw has the same state hash, nearly all the
// recorded ones were played back, and the playback reached the recorded end.
inline void ExpectSameStates(const StateHashes& recorded, const StateHashes& played) {
    size_t compared = 0, differing = 0;
    for (const auto& [key, hash] : played) {
        const auto it = recorded.find(key);
        if (it == recorded.end()) continue;
        ++compared;
        if (it->second != hash && ++differing <= 3)
            std::printf("story replay: stage %d update %u differs\n", key.first, key.second);
    }
    std::printf("story replay: %zu battle updates recorded, %zu played back, %zu compared\n",
                recorded.size(), played.size(), compared);
    EXPECT_GT(compared, recorded.size() * 9 / 10);
    EXPECT_EQ(differing, 0u);
    ASSERT_FALSE(recorded.empty());
    const auto last = played.find(recorded.rbegin()->first);
    ASSERT_NE(last, played.end());
    EXPECT_EQ(last->second, recorded.rbegin()->second);
}

}  // namespace storyrun
