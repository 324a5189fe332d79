#include "battle/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

namespace gfx = platform::gfx;

using namespace stageparts;

namespace {

// A tint component as the sky fills use it: trunc (t x -255), saturated.
int32_t TintShift(float t) {
    const float v = t * -255.0f;
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t ClampByte(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255)); }

float Bottom(const CSpriteEx& s) {
    float y = s.m_work[0].y;
    for (const Corner& c : s.m_work) y = std::max(y, c.y);
    return y;
}

}  // namespace

// ---- BG12 -----------------------------------------------------------------------

BG12::BG12() {
    LoadTiles(12, 86, kTileNamesNumbered);
    AddPart("data/background/BG12/tori1.bmp", BottomCentre);
    AddPart("data/background/BG12/tori2.bmp", BottomCentre);
}

void BG12::Update() {
    switch (g_activeWeather) {
        case 14: break;
        case 10:
        case 11: counter += 4; break;
        case 13: counter += 11; break;
        default: counter += 1; break;
    }
}

void BG12::DrawBack() {
    DrawTiles();
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    for (uint32_t k = 0; k < 2; ++k) DrawBlade(k, 2.0f * static_cast<float>(counter + 45 * k));
    RestoreStates();
}

// ---- BG33 -----------------------------------------------------------------------

BG33::BG33() {
    char path[64];
    for (int i = 0; i < 24; ++i) {
        const int row = i / kStageTileColumns, column = i % kStageTileColumns;
        std::snprintf(path, sizeof path, "data/background/BG33/0000[%02d][%02d].bmp", row + 1,
                      column + 1);
        LoadTile(static_cast<size_t>(i), path, 700.0f - 256.0f * static_cast<float>(column),
                 860.0f - 256.0f * static_cast<float>(row));
    }
    AddPart("data/background/BG33/0001.bmp", Fixed(700.0f, 228.0f));
    AddPart("data/background/BG33/0002.bmp", Fixed(350.0f, 152.0f));
}

void BG33::DrawBack() {
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(gfx::kFilterPoint);
    SetAddressing(gfx::kAddressClamp, gfx::kAddressClamp);
    const float c = static_cast<float>(counter);
    const uint32_t k = counter / 256;
    for (uint32_t i = 0; i < 30; ++i) {
        const uint32_t b = i + 6 * k;
        const size_t tile = b < 24 ? b : b % 24;
        if (tile >= tileTextures.size() || !tileTextures[tile]) continue;
        CEffectSprite& s = tileSprites[tile];
        s.ResetTransform();
        s.Translate(offsetX, b < 24 ? offsetY - c : offsetY + 1024.0f - c, 0.0f);
        ApplyCamera(s);
        if (!OffScreen(s)) DrawTinted(s);
    }
    if (extraSprites.size() >= 2) {
        g_renderer.SetBlendMode(kBlendAdd);
        for (float mirror : {2.0f, -2.0f}) {
            CEffectSprite& s = extraSprites[1];
            s.ResetTransform();
            s.ScaleX(mirror);
            s.ScaleY(2.0f);
            s.ScaleZ(1.0f);
            DrawPart(1, true);
        }
        g_renderer.SetBlendMode(kBlendAlpha);
        extraSprites[0].ResetTransform();
        DrawPart(0, true);
    }
    RestoreStates();
}

// ---- BG34 -----------------------------------------------------------------------

BG34::BG34() {
    char path[80];
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < 30; ++i) {
            const int row = i / kStageTileColumns, column = i % kStageTileColumns;
            std::snprintf(path, sizeof path, "data/background/BG34/000%d[%02d][%02d].bmp", set,
                          row + 1, column + 1);
            const float top = set == 0 ? 2316.0f : 1116.0f;
            LoadTile(static_cast<size_t>(30 * set + i), path,
                     700.0f - 256.0f * static_cast<float>(column),
                     top - 256.0f * static_cast<float>(row));
        }
    }
    AddPart("data/background/BG34/0001.bmp", Fixed(700.0f, 187.0f));
    AddPart("data/background/BG34/0002.bmp", Fixed(350.0f, 230.0f));
    AddPart("data/background/BG34/0003.bmp", Fixed(350.0f, 480.0f));
    AddPart("data/background/BG34/0004.bmp", Centre);
    for (int n = 0; n < 30; ++n) {
        std::snprintf(path, sizeof path, "data/background/BG34/object/objectFa%03d.bmp", n);
        AddPart(path, [](float w, float h, float& px, float& py) {
            px = w / 2.0f;
            py = h / 2.0f - 20.0f;
        });
    }
}

float BG34::Height(float offsetY) {
    return offsetY > 1200.0f ? std::fmod(offsetY, 1200.0f) + 1200.0f : offsetY;
}

uint8_t BG34::TopAlpha(float c) {
    if (c < 50.0f) return 255;
    if (c < 177.0f) return static_cast<uint8_t>(static_cast<int32_t>(255.0f - 2.0f * (c - 50.0f)));
    return 0;
}

bool BG34::DrawTileRange(size_t first, size_t last, float ty) {
    for (size_t i = first; i < last && i < tileTextures.size(); ++i) {
        if (!tileTextures[i]) continue;
        CEffectSprite& s = tileSprites[i];
        s.ResetTransform();
        s.Translate(offsetX, ty, 0.0f);
        ApplyCamera(s);
        float left = s.m_work[0].x, right = left, top = s.m_work[0].y, bottom = top;
        for (const Corner& c : s.m_work) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        if (right < 0.0f || left > 640.0f) continue;
        if (bottom < 0.0f) {
            // The rest of this row lies above the screen too.
            i = (i / kStageTileColumns + 1) * kStageTileColumns - 1;
            continue;
        }
        if (top > 480.0f) return false;
        DrawTinted(s);
    }
    return true;
}

void BG34::DrawBack() {
    const float c = Height(offsetY);
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(gfx::kFilterPoint);
    SetAddressing(gfx::kAddressClamp, gfx::kAddressClamp);
    if (DrawTileRange(0, 30, c - 1200.0f)) DrawTileRange(0, 60, c);
    if (extraSprites.size() >= 34) {
        g_renderer.SetTextureFilter(gfx::kFilterLinear);
        g_renderer.SetBlendMode(kBlendAlpha);
        for (float mirror : {2.0f, -2.0f}) {
            CEffectSprite& s = extraSprites[2];
            s.ResetTransform();
            s.ScaleX(mirror);
            s.ScaleY(2.0f);
            s.ScaleZ(1.0f);
            s.Translate(0.0f, c, 0.0f);
            DrawPart(2, true);
        }
        g_renderer.SetBlendMode(kBlendAdd);
        const size_t object = 4 + (counter % 60) / 2;
        CEffectSprite& o = extraSprites[object];
        o.ResetTransform();
        o.Translate(0.0f, -std::min(c / 100.0f, 10.0f), 0.0f);
        o.ScaleX(3.0f);
        o.ScaleY(3.0f);
        o.ScaleZ(1.0f);
        DrawPart(object, true);
        for (float mirror : {2.0f, -2.0f}) {
            CEffectSprite& s = extraSprites[1];
            s.ResetTransform();
            s.ScaleX(mirror);
            s.ScaleY(2.0f);
            s.ScaleZ(1.0f);
            DrawPart(1, true);
        }
        g_renderer.SetTextureFilter(gfx::kFilterPoint);
        g_renderer.SetBlendMode(kBlendAlpha);
        const uint32_t colour = static_cast<uint32_t>(TopAlpha(c)) << 24 | 0xFFFFFFu;
        for (float mirror : {1.0f, -1.0f}) {
            CEffectSprite& s = extraSprites[0];
            s.SetColor(colour);
            s.ResetTransform();
            if (mirror < 0.0f) {
                s.ScaleX(-1.0f);
                s.ScaleY(1.0f);
                s.ScaleZ(1.0f);
            }
            s.Translate(0.0f, c, 0.0f);
            DrawPart(0, true);
        }
    }
    RestoreStates();
}

void BG34::DrawFront() {
    if (extraSprites.size() < 4) return;
    const float c = Height(offsetY);
    CEffectSprite& s = extraSprites[3];
    s.ResetTransform();
    s.ScaleX(20.0f);
    s.ScaleY(3.0f);
    s.ScaleZ(1.0f);
    s.Translate(0.0f, c, 0.1f);
    ApplyCamera(s);
    g_renderer.SetDepthMode(1, 0);
    g_renderer.SetDepthFunc(gfx::kCmpGreater);
    SetAddressing(gfx::kAddressClamp, gfx::kAddressClamp);
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    g_renderer.SetBlendMode(kBlendAdd);
    DrawTinted(s);
    RestoreStates();
    g_renderer.SetDepthFunc(gfx::kCmpAlways);
    g_renderer.SetDepthMode(0, 0);
}

void BG34::SetupShadow(CSpriteEx& sprite) {
    sprite.ScaleX(1.0f);
    sprite.ScaleY(0.05f);
    sprite.ScaleZ(1.0f);
    sprite.SetColor(0);
}

// ---- Clouds: BG36, BG37, BG38 ------------------------------------------------------

void CloudBackground::Update() {
    if (countsFrames_) ++counter;
    largeCloudX -= 1.5f;
    if (largeCloudX < -1200.0f) largeCloudX = 800.0f;
    smallCloudX -= 1.0f;
    if (smallCloudX < -800.0f) smallCloudX = 800.0f;
}

uint32_t CloudBackground::TintedFill(int32_t r, int32_t g, int32_t b) const {
    const uint32_t R = static_cast<uint32_t>(ClampByte(int64_t{r} - TintShift(tintR)));
    const uint32_t G = static_cast<uint32_t>(ClampByte(int64_t{g} - TintShift(tintG)));
    const uint32_t B = static_cast<uint32_t>(ClampByte(int64_t{b} - TintShift(tintB)));
    return 0xFF000000u | R << 16 | G << 8 | B;
}

float CloudBackground::TileBottom(size_t i) {
    if (i >= tileSprites.size()) return 0.0f;
    CEffectSprite& s = tileSprites[i];
    s.ResetTransform();
    AddOffset(s);
    ApplyCamera(s);
    return Bottom(s);
}

void CloudBackground::DrawClouds(size_t large, size_t small) {
    if (extraSprites.size() <= std::max(large, small)) return;
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    const float pos[2][2] = {{largeCloudX, -750.0f}, {smallCloudX, -320.0f}};
    const size_t parts[2] = {large, small};
    for (int i = 0; i < 2; ++i) {
        CEffectSprite& s = extraSprites[parts[i]];
        s.ResetTransform();
        s.Translate(pos[i][0], pos[i][1], 0.0f);
        AddOffset(s);
        DrawPart(parts[i], true);
    }
    g_renderer.SetTextureFilter(gfx::kFilterPoint);
}

BG36::BG36() {
    LoadTiles(36, 86, kTileNamesGrid);
    AddPart("data/background/BG36/tori1.bmp", BottomCentre);
    AddPart("data/background/BG36/tori2.bmp", BottomCentre);
    AddPart("data/background/BG36/clowd_l.bmp", TopLeft);
    AddPart("data/background/BG36/clowd_s.bmp", BottomCentre);
}

void BG36::DrawBack() {
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, TileBottom(17), TintedFill(126, 206, 244), 1);
    DrawClouds(2, 3);
    DrawTiles();
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    for (uint32_t k = 0; k < 2; ++k) DrawBlade(k, 2.0f * static_cast<float>(counter + 45 * k));
    RestoreStates();
}

BG37::BG37() {
    LoadTiles(37, 86, kTileNamesGrid);
    AddPart("data/background/BG37/tori1.bmp", BottomCentre);
    AddEmptyPart();
    AddPart("data/background/BG37/clowd_l.bmp", TopLeft);
    AddPart("data/background/BG37/clowd_s.bmp", BottomCentre);
}

void BG37::DrawBack() {
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, TileBottom(17), TintedFill(126, 206, 244), 1);
    DrawClouds(2, 3);
    DrawTiles();
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    DrawBlade(0, 2.0f * static_cast<float>(counter));
    RestoreStates();
}

BG38::BG38() {
    countsFrames_ = false;
    LoadTiles(38, 86, kTileNamesGrid);
    AddPart("data/background/BG38/clowd_l.bmp", TopLeft);
    AddPart("data/background/BG38/clowd_s.bmp", BottomCentre);
}

void BG38::DrawBack() {
    const float y23 = TileBottom(23);
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, y23, TintedFill(126, 206, 244), 1);
    g_renderer.DrawRect(0.0f, y23, 640.0f, 480.0f, TintedFill(204, 225, 152), 1);
    DrawTiles();
    // In front of the stage picture here, behind it on stages 36 and 37.
    DrawClouds(0, 1);
    RestoreStates();
}

// ---- Stage table ----------------------------------------------------------------

BackgroundBase* CreateBackground(int32_t stageId) {
    switch (stageId) {
        case 0:
        case 1:
        case 3:
        case 5:
        case 6:
        case 14:
        case 18: return new BGCommon(stageId, 0, kTileNamesNumbered);
        case 10:
        case 11:
        case 13:
        case 15:
        case 17: return new BGCommon(stageId, 86, kTileNamesNumbered);
        case 30:
        case 31:
        case 32:
        case 35: return new BGCommon(stageId, 86, kTileNamesGrid);
        case 2: return new BG02();
        case 4: return new BG04();
        case 12: return new BG12();
        case 16: return new BG16();
        case 33: return new BG33();
        case 34: return new BG34();
        case 36: return new BG36();
        case 37: return new BG37();
        case 38: return new BG38();
        default: return new BGCommon(0, 0, kTileNamesNumbered);
    }
}
