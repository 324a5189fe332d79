// The stage backgrounds with animated parts that both games show, each
// named after the stage number whose picture folder it reads. Parts are the
// extra sprites of BackgroundBase in the order each constructor loads them.
#pragma once

#include <cstdint>

#include "common/battle/Background.h"
#include "engine/Renderer.h"

// Pivots and draw states the stage classes share.
namespace stageparts {

inline void BottomCentre(float w, float h, float& px, float& py) {
    px = w / 2.0f;
    py = h;
}
inline void TopLeft(float, float, float& px, float& py) { px = py = 0.0f; }
inline void Centre(float w, float h, float& px, float& py) {
    px = w / 2.0f;
    py = h / 2.0f;
}
inline auto Fixed(float x, float y) {
    return [x, y](float, float, float& px, float& py) {
        px = x;
        py = y;
    };
}

inline void SetAddressing(uint32_t u, uint32_t v) {
    g_renderer.SetSamplerState(0, platform::gfx::kSampAddressU, u);
    g_renderer.SetSamplerState(0, platform::gfx::kSampAddressV, v);
}

// The draw states every stage leaves behind.
inline void RestoreStates() {
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(platform::gfx::kFilterPoint);
    SetAddressing(platform::gfx::kAddressWrap, platform::gfx::kAddressWrap);
}

}  // namespace stageparts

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

// Rings and lights in the middle, a glow in front, a faint white shadow.
class BG16 : public CountedBackground {
public:
    BG16();
    void DrawFront() override;
    void DrawMiddle() override;
    void SetupShadow(CSpriteEx& sprite) override;
};
