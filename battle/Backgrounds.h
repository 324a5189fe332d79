// The stages with animated parts of their own, each named after the stage
// number whose picture folder it reads. Parts are the extra sprites of
// BackgroundBase in the order each constructor loads them.
#pragma once

#include <cstdint>

#include "battle/Background.h"

// A background with the per-stage frame counter.
class CountedBackground : public BackgroundBase {
public:
    void Update() override { ++counter; }
    void DrawFront() override {}
    void DrawMiddle() override {}
    void DrawBack() override { DrawTiles(); }
    void SetupShadow(CSpriteEx& sprite) override;

    // Unsigned so that the arithmetic on it stays defined however long a
    // stage is shown; every use reduces it first.
    uint32_t counter = 0;

protected:
    // Part k: reset, the listed transform, + offset when asked, camera, then
    // tinted (DrawMask) or plain.
    void DrawPart(size_t k, bool tinted);
    // The turning blades of stages 12 and 36: about y, then -8 degrees about
    // z, at picture position (492, -401) plus the offset.
    void DrawBlade(size_t k, float turn);
};

// Three animated pictures of 16 frames over the tiles.
class BG02 : public CountedBackground {
public:
    BG02();
    void DrawBack() override;
    // The animation frame shown: (counter / 6) mod 16.
    int32_t AnimationFrame() const { return static_cast<int32_t>(counter / 6 % 16); }
};

// A drifting cloud band in front.
class BG04 : public CountedBackground {
public:
    BG04();
    void DrawFront() override;
};

// Two blades turning with the weather's wind.
class BG12 : public CountedBackground {
public:
    BG12();
    // Faster in weathers 10, 11 and 13; still in weather 14.
    void Update() override;
    void DrawBack() override;
};

// Rings and lights in the middle, a glow in front, a faint white shadow.
class BG16 : public CountedBackground {
public:
    BG16();
    void DrawFront() override;
    void DrawMiddle() override;
    void SetupShadow(CSpriteEx& sprite) override;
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
