// The key configuration screen's page, the same in both games: the layout,
// the first row's anchor, the two combination choices and the sheets of key
// and button names the recorded codes are drawn from.
#pragma once

#include <cstdint>

#include "common/KeyCapture.h"
#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

struct KeyConfigLayout {
    // Loads the page and its two name sheets; both choices are shown.
    KeyConfigLayout();
    ~KeyConfigLayout();
    KeyConfigLayout(const KeyConfigLayout&) = delete;
    KeyConfigLayout& operator=(const KeyConfigLayout&) = delete;

    // The chosen combination option in `chosen`, the other in `other`.
    void Recolour(uint8_t option, uint32_t chosen, uint32_t other);
    // A left or right press of the menu input flips the option, with the
    // move sound, and recolours; nothing without a menu input.
    void FlipOption(uint8_t& option, uint32_t chosen, uint32_t other);
    // The game's cursor on the capture's row, the page, and the codes so far.
    void Draw(const KeyCapture& capture, void (*drawCursor)(float x, float y, float width));

    CDesignBase layout;
    LayoutObjects objects;
    CDesignObjectBase* anchor = nullptr;  // object 103, the first row
    CDesignObjectBase* choices[2] = {};   // objects 120 and 121
    ManagedHandle keyNamesTexture = 0, padNamesTexture = 0;
    CTile keyNames, padNames;
};
