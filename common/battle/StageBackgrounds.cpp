#include "common/battle/StageBackgrounds.h"

#include <cstdio>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"

namespace gfx = platform::gfx;

using namespace stageparts;

// ---- Shared ---------------------------------------------------------------------

void CountedBackground::SetupShadow(CSpriteEx& sprite) { ShapeCommonShadow(sprite, 0x80000000u); }

void CountedBackground::DrawPart(size_t k, bool tinted) {
    // A part without a picture shows nothing; no draw is sent for it.
    if (k >= extraSprites.size() || k >= extraTextures.size() || !extraTextures[k]) return;
    CEffectSprite& s = extraSprites[k];
    ApplyCamera(s);
    if (tinted)
        DrawTinted(s);
    else
        s.Draw();
}

void CountedBackground::DrawBlade(size_t k, float turn) {
    if (k >= extraSprites.size()) return;
    CEffectSprite& s = extraSprites[k];
    s.ResetTransform();
    s.Rotate(0.0f, turn, 0.0f, 0.0f, 0.0f, 0.0f);
    s.Rotate(0.0f, 0.0f, -8.0f, 0.0f, 0.0f, 0.0f);
    s.Translate(492.0f, -401.0f, 0.0f);
    AddOffset(s);
    DrawPart(k, true);
}

// ---- BG02 -----------------------------------------------------------------------

BG02::BG02() {
    LoadTiles(2, 0, kTileNamesNumbered);
    char path[64];
    for (int n = 0; n < 16; ++n) {
        std::snprintf(path, sizeof path, "data/background/BG02/left/a%02d.bmp", n);
        AddPart(path, TopLeft);
        std::snprintf(path, sizeof path, "data/background/BG02/center/b%02d.bmp", n);
        AddPart(path, TopLeft);
        std::snprintf(path, sizeof path, "data/background/BG02/right/c%02d.bmp", n);
        AddPart(path, TopLeft);
    }
}

void BG02::DrawBack() {
    DrawTiles();
    g_renderer.SetBlendMode(kBlendAdd);
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    const size_t f = static_cast<size_t>(AnimationFrame());
    // The centre picture stays put; the sides move with the stage offset.
    const float tx[3] = {-332.0f, 54.0f, 312.0f};
    for (size_t k = 0; k < 3; ++k) {
        const size_t part = 3 * f + k;
        if (part >= extraSprites.size()) break;
        CEffectSprite& s = extraSprites[part];
        s.ResetTransform();
        s.ScaleX(2.0f);
        s.ScaleY(2.0f);
        s.ScaleZ(1.0f);
        s.Translate(tx[k], -472.0f, 0.0f);
        if (k != 1) AddOffset(s);
        DrawPart(part, true);
    }
    RestoreStates();
}

// ---- BG04 -----------------------------------------------------------------------

BG04::BG04() {
    LoadTiles(4, 0, kTileNamesNumbered);
    int32_t w = 0, h = 0;
    const ManagedHandle t = LoadPicture("data/background/BG04/cloud2.bmp", &w, &h);
    AddPartSprite(t, 640.0f, 192.0f, 320.0f, 80.0f);
}

void BG04::DrawFront() {
    if (extraSprites.empty()) return;
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    SetAddressing(gfx::kAddressWrap, gfx::kAddressClamp);
    const float v = g_battleCamera.viewOffsetX;
    CEffectSprite& s = extraSprites[0];
    s.SetSourcePosition(static_cast<float>(counter) * 0.25f - v / 2.5f, 0.0f);
    s.ResetTransform();
    s.ScaleX(2.5f);
    s.ScaleY(2.5f);
    s.ScaleZ(1.0f);
    s.Translate(offsetX - v, offsetY, 0.0f);
    DrawPart(0, true);
    RestoreStates();
}

// ---- BG16 -----------------------------------------------------------------------

BG16::BG16() {
    LoadTiles(16, 0, kTileNamesNumbered);
    AddPart("data/background/BG16/0001.bmp", Fixed(128.0f, 128.0f));
    AddPart("data/background/BG16/0002.bmp", Fixed(128.0f, 128.0f));
    AddPart("data/background/BG16/0003.bmp", Fixed(0.0f, 64.0f));
    AddPart("data/background/BG16/0004.bmp", Fixed(32.0f, 32.0f));
}

void BG16::DrawMiddle() {
    if (extraSprites.size() < 4) return;
    g_renderer.SetBlendMode(kBlendAdd);
    const float turn = static_cast<float>(counter) / 5.0f;
    const float ring[2][3] = {{turn, 3.5f, 0.21875f}, {-turn, 4.0f, 0.25f}};
    for (size_t k = 0; k < 2; ++k) {
        CEffectSprite& s = extraSprites[k];
        s.ResetTransform();
        s.Rotate(0.0f, 0.0f, ring[k][0], 0.0f, 0.0f, 0.0f);
        s.ScaleX(ring[k][1]);
        s.ScaleY(ring[k][2]);
        s.ScaleZ(1.0f);
        AddOffset(s);
        DrawPart(k, false);
    }
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    // clang-format off
    struct Light { float base, x, y; };
    static constexpr Light kLights[4] = {
        {1.2f, 190.0f, 511.0f},
        {0.8f, 546.0f, 582.0f},
        {0.8f, 852.0f, 582.0f},
        {1.2f, 1209.0f, 511.0f},
    };
    // clang-format on
    for (int w = 0; w < 4; ++w) {
        // The angle reduced mod 360 first: the sine is the same and the
        // product cannot overflow.
        const int64_t angle =
            (static_cast<int64_t>(w + 4) * static_cast<int64_t>(counter) + 90 * w) % 360;
        const float s = SinDegInt(static_cast<int>(angle)) * 0.1f + kLights[w].base;
        CEffectSprite& light = extraSprites[3];
        light.ResetTransform();
        light.ScaleX(s);
        light.ScaleY(s);
        light.ScaleZ(1.0f);
        light.Translate(kLights[w].x - 700.0f, kLights[w].y - 860.0f, 0.0f);
        AddOffset(light);
        DrawPart(3, false);
    }
    RestoreStates();
}

void BG16::DrawFront() {
    if (extraSprites.size() < 3) return;
    g_renderer.SetDepthMode(1, 0);
    g_renderer.SetDepthFunc(gfx::kCmpGreater);
    g_renderer.SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressClamp);
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    g_renderer.SetBlendMode(kBlendAdd);
    const float a = SinDegInt(static_cast<int>(2u * (counter % 180u)));
    for (float mirror : {2.0f, -2.0f}) {
        CEffectSprite& s = extraSprites[2];
        s.ResetTransform();
        s.ScaleX(mirror);
        s.ScaleY((a + 6.0f) * 0.1f);
        s.ScaleZ(1.0f);
        s.Translate(offsetX, offsetY, 0.1f);
        DrawPart(2, false);
    }
    g_renderer.SetDepthFunc(gfx::kCmpAlways);
    g_renderer.SetDepthMode(0, 0);
    RestoreStates();
}

void BG16::SetupShadow(CSpriteEx& sprite) { ShapeCommonShadow(sprite, 0x40FFFFFFu); }
