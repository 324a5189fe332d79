// The list cursor both games' menus use: a position over a list that steps
// with a hold counter of the menu input, wrapping at both ends, and the
// visible window of rows that follows it.
#pragma once

#include <cstdint>

class CInputManager;

// A cursor over count items following a hold counter: it moves on the
// first frame and then every 6 frames from the 31st, wrapping.
struct ListCursor {
    void Bind(CInputManager* input, int32_t itemCount, int32_t visibleRows);
    void BindVertical(CInputManager* input, int32_t itemCount, int32_t visibleRows);
    // Also binds a plain counter (tests, menus with their own counters).
    void BindCounter(const int32_t* counter, int32_t itemCount, int32_t visibleRows);
    bool Update();
    void PageUp();
    void PageDown();

    int32_t count = 0;
    int32_t rows = 0;
    const int32_t* counter = nullptr;
    int32_t position = 0;
    int32_t first = 0;

private:
    void FollowWindow();
};

// Two cursors side by side: bit 1 the second moved, bit 0 the first.
struct ListCursorPair {
    int32_t Update();
    ListCursor first;
    ListCursor second;
};
