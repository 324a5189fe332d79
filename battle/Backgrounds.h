// The later game's stages with animated parts of their own (the ones both
// games show are in StageBackgrounds.h) and its stage-id rule.
#pragma once

#include <cstdint>

#include "common/battle/StageBackgrounds.h"

// Two blades turning with the weather's wind.
class BG12 : public CountedBackground {
public:
    BG12();
    // Faster in weathers 10, 11 and 13; still in weather 14.
    void Update() override;
    void DrawBack() override;
};

// A picture that scrolls up without end (period 1,024 pixels).
class BG33 : public CountedBackground {
public:
    BG33();
    void Update() override { counter = (counter + 1) % 1024; }
    void DrawBack() override;
};

// A stage that moves vertically with the stage offset; no visible shadow.
class BG34 : public CountedBackground {
public:
    BG34();
    void DrawFront() override;
    void DrawBack() override;
    void SetupShadow(CSpriteEx& sprite) override;
    // The height value the drawing uses for the stage offset y.
    static float Height(float offsetY);
    // The alpha of the top picture at height c.
    static uint8_t TopAlpha(float c);

private:
    // Tiles [first, last) translated by (offset x, ty); false when a tile
    // below the screen stopped the drawing.
    bool DrawTileRange(size_t first, size_t last, float ty);
};

// Clouds drifting left and wrapping; shared by stages 36 to 38.
class CloudBackground : public CountedBackground {
public:
    void Update() override;
    float largeCloudX = -400.0f;
    float smallCloudX = -300.0f;

protected:
    // The opaque fill colour of a base colour moved by the tint.
    uint32_t TintedFill(int32_t r, int32_t g, int32_t b) const;
    // The bottom y on screen of tile i placed like DrawTiles places it.
    float TileBottom(size_t i);
    void DrawClouds(size_t large, size_t small);
    bool countsFrames_ = true;
};

class BG36 : public CloudBackground {
public:
    BG36();
    void DrawBack() override;
};

class BG37 : public CloudBackground {
public:
    BG37();
    void DrawBack() override;
};

class BG38 : public CloudBackground {
public:
    BG38();
    void DrawBack() override;
};

// The background object of a stage id (unknown ids: stage 0's pictures).
BackgroundBase* CreateBackground(int32_t stageId);
