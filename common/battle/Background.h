// Stage backgrounds: the tiled stage picture (a 6 x 5 grid of 256-pixel
// tiles, or one large picture), its fade in and out, the weather tint and
// the stage offset. Each stage is one object derived from BackgroundBase;
// BGCommon draws the plain picture, StageBackgrounds.h holds the animated
// stages both games show; each game has its own stage-id rule.
#pragma once

#include <cstdint>
#include <vector>

#include "common/battle/Environment.h"
#include "engine/EffectSprite.h"
#include "engine/HandleManager.h"

// Fade modes.
enum : int32_t { kFadeIn = 0, kFadeShown = 1, kFadeOut = 2, kFadeHidden = 3 };

// Tile naming of LoadTiles: > 0 grid names "0000[row][column].bmp", <= 0
// numbered names "0000_NN.bmp".
constexpr int32_t kTileNamesNumbered = 0;
constexpr int32_t kTileNamesGrid = 1;

constexpr int kStageTileColumns = 6;
constexpr int kStageTiles = 30;

class BackgroundBase : public Environment {
public:
    BackgroundBase() = default;
    // Releases every texture of both lists.
    virtual ~BackgroundBase();
    BackgroundBase(const BackgroundBase&) = delete;
    BackgroundBase& operator=(const BackgroundBase&) = delete;

    virtual void Update() = 0;
    virtual void DrawFront() = 0;
    virtual void DrawMiddle() = 0;
    virtual void DrawBack() = 0;
    // Shapes a battle object's shadow sprite for this stage.
    virtual void SetupShadow(CSpriteEx& sprite) = 0;

    void LoadTiles(int32_t stage, int32_t yOffset, int32_t naming);
    void SetFade(int32_t mode, float step);
    void UpdateFade();
    // The 30 tiles, moved by the stage offset, through the camera, tinted;
    // tiles wholly off the screen are skipped.
    void DrawTiles();

    std::vector<ManagedHandle> tileTextures;
    std::vector<CEffectSprite> tileSprites;
    std::vector<ManagedHandle> extraTextures;
    std::vector<CEffectSprite> extraSprites;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float alpha = 0.0f;
    float tintR = 0.0f;
    float tintG = 0.0f;
    float tintB = 0.0f;
    int32_t fadeMode = kFadeIn;
    float fadeStep = 0.0f;

protected:
    // Loads a part picture into the extra lists with source (0, 0, w, h) and
    // the pivot the callback gives for the picture's size; a missing picture
    // keeps handle 0 and an empty sprite.
    template <class Pivot>
    void AddPart(const char* path, Pivot pivot) {
        int32_t w = 0, h = 0;
        ManagedHandle texture = LoadPicture(path, &w, &h);
        float px = 0.0f, py = 0.0f;
        pivot(static_cast<float>(w), static_cast<float>(h), px, py);
        AddPartSprite(texture, static_cast<float>(w), static_cast<float>(h), px, py);
    }
    void AddPartSprite(ManagedHandle texture, float w, float h, float px, float py);
    void AddEmptyPart();
    static ManagedHandle LoadPicture(const char* path, int32_t* w, int32_t* h);
    // Loads tile i of a tile list (grown as needed) with a 256 x 256 source
    // and the pivot; a missing picture leaves handle 0.
    void LoadTile(size_t i, const char* path, float px, float py);

    // The camera step of every background sprite: parallax (1, 1).
    static void ApplyCamera(CSpriteEx& sprite);
    // True when the sprite's corners lie wholly off the 640 x 480 screen.
    static bool OffScreen(const CSpriteEx& sprite);
    void DrawTinted(CEffectSprite& sprite) { sprite.DrawMask(tintR, tintG, tintB); }
    // Translation by the stage offset.
    void AddOffset(CSpriteEx& sprite) const { sprite.Translate(offsetX, offsetY, 0.0f); }

private:
    void ApplyFadeColour();
};

// The plain stage: tiles only, the common shadow.
class BGCommon : public BackgroundBase {
public:
    BGCommon(int32_t stage, int32_t yOffset, int32_t naming);
    void Update() override {}
    void DrawFront() override {}
    void DrawMiddle() override {}
    void DrawBack() override { DrawTiles(); }
    void SetupShadow(CSpriteEx& sprite) override;
};

// The shadow shape of most stages: flattened, flipped upward, in the colour.
void ShapeCommonShadow(CSpriteEx& sprite, uint32_t argb);
