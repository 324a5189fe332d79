// The pause menu's layout and items by game mode, the same in both games:
// story, arcade and versus against the computer (0 to 2) leave out the
// second player's keys, the story battle without a runner (7) also the way
// back to the select.
#pragma once

#include <cstdint>
#include <vector>

// Items: 0 resume, 1 player 1's keys, 2 player 2's keys, 3 back to the
// select, 4 back to the title.
struct PauseMenuItems {
    const char* layout;
    std::vector<int32_t> items;
};

inline PauseMenuItems PauseMenuItemsFor(int32_t gameMode) {
    if (gameMode >= 0 && gameMode <= 2) return {"data/menu/battle/pauseStory.dat", {0, 1, 3, 4}};
    if (gameMode == 7) return {"data/menu/battle/pausePractice.dat", {0, 1, 4}};
    return {"data/menu/battle/pause.dat", {0, 1, 2, 3, 4}};
}
