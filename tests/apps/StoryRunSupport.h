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

#include "engine/App.h"
#include "engine/InputManager.h"

namespace storyrun {

struct Tap {
    int32_t scene;
    InputWord word;
    int wait;
    bool menuOpen = false;  // only once a menu is open
    bool stop = false;      // ends the game instead of a key
};

// A run's taps and turns, and the pages it saw (the game loop's thread
// writes it).
struct TapRun {
    std::vector<Tap> taps;
    size_t next = 0;
    int32_t lastScene = -1;
    int turnsHere = 0;
    int turns = 0;
    // The scenario pages shown, in order, with the stage they showed in.
    std::vector<std::pair<int32_t, std::string>> pages;

    // A new turn with the scene shown.
    void BeginTurn(int32_t shown) {
        ++turns;
        if (shown != lastScene) {
            lastScene = shown;
            turnsHere = 0;
        }
        ++turnsHere;
    }
    // The next tap, once its scene has shown for its wait (and a menu is
    // open when it asks for one): its word in *word, and the game stopped
    // when it says so.
    bool TakeTap(int32_t shown, bool menuOpen, App* app, InputWord* word) {
        if (next >= taps.size()) return false;
        const Tap& t = taps[next];
        if (t.scene != shown || turnsHere < t.wait || (t.menuOpen && !menuOpen)) return false;
        *word = t.word;
        if (t.stop && app) app->Stop();
        ++next;
        turnsHere = 0;
        return true;
    }
    void NotePage(int32_t stage, const std::string& text) {
        if (text.empty()) return;
        if (!pages.empty() && pages.back().second == text) return;
        pages.push_back({stage, text});
    }
    // How far the player got, for a run that did not end.
    std::string Where() const {
        return std::to_string(turns) + " turns, tap " + std::to_string(next) + " on scene " +
               std::to_string(lastScene);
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

// Battle states by (stage, battle frame).
using StateHashes = std::map<std::pair<int32_t, uint32_t>, uint64_t>;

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
