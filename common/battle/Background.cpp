#include "common/battle/Background.h"

#include <cstdio>

#include "common/battle/BattleCamera.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace gfx = platform::gfx;

BackgroundBase::~BackgroundBase() {
    for (ManagedHandle h : tileTextures)
        if (h) g_textureManager.Release(h);
    for (ManagedHandle h : extraTextures)
        if (h) g_textureManager.Release(h);
}

ManagedHandle BackgroundBase::LoadPicture(const char* path, int32_t* w, int32_t* h) {
    *w = *h = 0;
    return g_textureManager.LoadFromFile(path, w, h);
}

void BackgroundBase::AddPartSprite(ManagedHandle texture, float w, float h, float px, float py) {
    extraTextures.push_back(texture);
    extraSprites.emplace_back();
    if (texture) extraSprites.back().Setup(texture, 0.0f, 0.0f, w, h, px, py);
}

void BackgroundBase::AddEmptyPart() {
    extraTextures.push_back(0);
    extraSprites.emplace_back();
}

void BackgroundBase::LoadTile(size_t i, const char* path, float px, float py) {
    if (tileTextures.size() <= i) {
        tileTextures.resize(i + 1, 0);
        tileSprites.resize(i + 1);
    }
    int32_t w = 0, h = 0;
    const ManagedHandle texture = LoadPicture(path, &w, &h);
    if (!texture) return;
    tileTextures[i] = texture;
    tileSprites[i].Setup(texture, 0.0f, 0.0f, 256.0f, 256.0f, px, py);
}

void BackgroundBase::LoadTiles(int32_t stage, int32_t yOffset, int32_t naming) {
    tileTextures.assign(kStageTiles, 0);
    tileSprites.assign(kStageTiles, CEffectSprite());
    const float b = static_cast<float>(yOffset);
    char path[96];
    for (int i = 0; i < kStageTiles; ++i) {
        const int row = i / kStageTileColumns, column = i % kStageTileColumns;
        const float px = 700.0f - 256.0f * static_cast<float>(column);
        const float py = 860.0f + b - 256.0f * static_cast<float>(row);
        if (naming > 0) {
            std::snprintf(path, sizeof path, "data/background/BG%02d/0000[%02d][%02d].bmp", stage,
                          row + 1, column + 1);
        } else {
            std::snprintf(path, sizeof path, "data/background/BG%02d/0000_%02d.bmp", stage, i);
        }
        int32_t w = 0, h = 0;
        const ManagedHandle texture = LoadPicture(path, &w, &h);
        if (!texture) continue;
        tileTextures[static_cast<size_t>(i)] = texture;
        if (naming > 0 && i == 0 && (w > 256 || h > 256)) {
            // The whole stage is this one picture.
            tileSprites[0].Setup(texture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
                                 700.0f, 860.0f + b);
            return;
        }
        tileSprites[static_cast<size_t>(i)].Setup(texture, 0.0f, 0.0f, 256.0f, 256.0f, px, py);
    }
}

void BackgroundBase::ApplyFadeColour() {
    // Truncated toward zero, as the fade's other integer steps, within a byte.
    const float v = alpha * 255.0f;
    const uint32_t a = v >= 255.0f ? 255u : v > 0.0f ? static_cast<uint32_t>(v) : 0u;
    const uint32_t argb = a << 24 | 0xFFFFFFu;
    for (CEffectSprite& s : extraSprites) s.SetColor(argb);
    for (CEffectSprite& s : tileSprites) s.SetColor(argb);
}

void BackgroundBase::SetFade(int32_t mode, float step) {
    fadeMode = mode;
    switch (mode) {
        case kFadeShown: alpha = 1.0f; break;
        case kFadeHidden: alpha = 0.0f; break;
        case kFadeIn:
        case kFadeOut: fadeStep = step; break;
        default: break;
    }
    ApplyFadeColour();
}

void BackgroundBase::UpdateFade() {
    if (fadeMode == kFadeIn) {
        alpha += fadeStep;
        if (alpha >= 1.0f) {
            alpha = 1.0f;
            fadeMode = kFadeShown;
        }
    } else if (fadeMode == kFadeOut) {
        alpha += fadeStep;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            fadeMode = kFadeHidden;
        }
    } else {
        return;
    }
    ApplyFadeColour();
}

void BackgroundBase::ApplyCamera(CSpriteEx& sprite) {
    g_battleCamera.ApplyToSpriteParallax(sprite, 1.0f, 1.0f);
}

bool BackgroundBase::OffScreen(const CSpriteEx& sprite) {
    float left = sprite.m_work[0].x, right = left, top = sprite.m_work[0].y, bottom = top;
    for (const Corner& c : sprite.m_work) {
        if (c.x < left) left = c.x;
        if (c.x > right) right = c.x;
        if (c.y < top) top = c.y;
        if (c.y > bottom) bottom = c.y;
    }
    return right < 0.0f || left > 640.0f || bottom < 0.0f || top > 480.0f;
}

void BackgroundBase::DrawTiles() {
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(gfx::kFilterPoint);
    g_renderer.SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressClamp);
    g_renderer.SetSamplerState(0, gfx::kSampAddressV, gfx::kAddressClamp);
    for (size_t i = 0; i < tileTextures.size() && i < tileSprites.size(); ++i) {
        if (!tileTextures[i]) continue;
        CEffectSprite& s = tileSprites[i];
        s.ResetTransform();
        AddOffset(s);
        ApplyCamera(s);
        if (!OffScreen(s)) DrawTinted(s);
    }
    g_renderer.SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressWrap);
    g_renderer.SetSamplerState(0, gfx::kSampAddressV, gfx::kAddressWrap);
}

// ---- BGCommon -------------------------------------------------------------------

BGCommon::BGCommon(int32_t stage, int32_t yOffset, int32_t naming) {
    LoadTiles(stage, yOffset, naming);
}

void ShapeCommonShadow(CSpriteEx& sprite, uint32_t argb) {
    sprite.ScaleX(1.0f);
    sprite.ScaleY(0.3f);
    sprite.ScaleZ(1.0f);
    sprite.Rotate(160.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    sprite.SetColor(argb);
}

void BGCommon::SetupShadow(CSpriteEx& sprite) { ShapeCommonShadow(sprite, 0x80000000u); }
