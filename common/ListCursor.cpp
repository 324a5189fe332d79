#include "common/ListCursor.h"

#include "engine/InputManager.h"

void ListCursor::BindCounter(const int32_t* c, int32_t itemCount, int32_t visibleRows) {
    counter = c;
    count = itemCount;
    rows = visibleRows;
    position = 0;
    first = 0;
}

void ListCursor::Bind(CInputManager* input, int32_t itemCount, int32_t visibleRows) {
    BindCounter(input ? &input->horizontal : nullptr, itemCount, visibleRows);
}

void ListCursor::BindVertical(CInputManager* input, int32_t itemCount, int32_t visibleRows) {
    BindCounter(input ? &input->vertical : nullptr, itemCount, visibleRows);
}

void ListCursor::FollowWindow() {
    if (position >= first + rows) first = position - rows + 1;
    if (position < first) first = position;
}

bool ListCursor::Update() {
    // An empty list has nowhere to move.
    if (!counter || count <= 0) return false;
    const int32_t c = *counter;
    if (c == 1 || (c >= 31 && c % 6 == 0)) {
        position = (position + 1) % count;
    } else if (c == -1 || (c <= -31 && c % 6 == 0)) {
        position = (position + count - 1) % count;
    } else {
        return false;
    }
    FollowWindow();
    return true;
}

void ListCursor::PageUp() {
    if (!counter || rows <= 0 || rows > count) return;
    position -= rows;
    if (position < 0) {
        if (first == 0) {
            position += count;
            first = count - rows;
        } else {
            position = first = 0;
        }
    } else {
        first -= rows;
        if (first < 0) first += count;
    }
    FollowWindow();
}

void ListCursor::PageDown() {
    if (!counter || rows <= 0 || rows > count) return;
    position += rows;
    first += rows;
    if (position >= count) {
        if (first < count) {
            position = count - 1;
        } else {
            position -= first;
            first = 0;
        }
    }
    if (first >= count) first -= count;
    FollowWindow();
}

int32_t ListCursorPair::Update() {
    int32_t moved = second.Update() ? 2 : 0;
    if (first.Update()) moved |= 1;
    return moved;
}
