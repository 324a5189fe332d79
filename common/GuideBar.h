// The guide picture "data/guide/%02d.bmp" along the bottom of the screen,
// fading in by 15 an update while shown and out while not. The games place
// it at their own height; dorna's scrolls it left (drawn twice, so the
// picture wraps at its width), velka's stands still.
#pragma once

#include <cstdint>

#include "engine/HandleManager.h"
#include "engine/Sprite.h"

class GuideBarCore {
public:
    GuideBarCore(float y, float scrollStep) : y_(y), scrollStep_(scrollStep) {}
    ~GuideBarCore();
    GuideBarCore(const GuideBarCore&) = delete;
    GuideBarCore& operator=(const GuideBarCore&) = delete;
    void Load(int32_t n);
    void Update();
    void Draw();

    CSprite sprite;
    ManagedHandle texture = 0;
    bool shown = false;
    float offset = 0.0f;  // how far the picture has scrolled
    float width = 0.0f;   // the picture's
    uint8_t alpha = 0;

private:
    float y_;
    float scrollStep_;
};
