// The story's results wait for the loader's next opponent, in both games.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace battle_steps {

// How long the story's results wait for the loader's next opponent.
constexpr int32_t kNextOpponentWaitMs = 60 * 1000;

// The story's results block the game loop in 16 ms steps until the loader's
// job (the next opponent's load) is done. A load that never ends must not
// hold the game for ever: after limitMs the wait gives up, logged, and
// returns false; the caller then leaves the battle.
template <class LoaderJob>
bool WaitForNextOpponent(LoaderJob loaderJob, int32_t limitMs = kNextOpponentWaitMs) {
    for (int32_t waited = 0; loaderJob() != 0; waited += 16) {
        if (waited >= limitMs) {
            std::fprintf(stderr, "battle: the next story opponent did not load\n");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
}

}  // namespace battle_steps
