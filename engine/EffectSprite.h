// Sprites moved, scaled and turned in three dimensions before they are
// flattened to the screen, and drawn through the passes of the sprite shader
// effect (tint, flash, grey, and colour-keyed areas filled from a second
// texture).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Device.h"
#include "engine/Sprite.h"
#include "platform/Gfx.h"

struct Corner {
    float x, y, z;
};

// A quad with explicit corners: local corners (the untransformed shape
// about the pivot) and working corners (after the transforms since the last
// reset), in vertex order.
class CSpriteEx : public CSpriteBase {
public:
    CSpriteEx() = default;
    CSpriteEx(const CSpriteEx& other);
    CSpriteEx& operator=(const CSpriteEx& other) = default;
    ~CSpriteEx() override = default;

    // Texture size from the manager (0 x 0 without a texture), white
    // corners, local z 0, then SetRect.
    void Setup(ManagedHandle texture, float x, float y, float w, float h, float px, float py);
    // A picture's base shape: Setup with the pivot at the top-left, then the
    // shape's steps baked into the local corners; the working corners come
    // out equal to them. The same arithmetic as Setup, ResetTransform, the
    // steps and BakeTransform, without the round trip through the working
    // corners (a frame change does this for every animated object).
    struct BaseShape {
        enum Kind : uint8_t { kAsIs, kDoubled, kScaledTurned } kind = kAsIs;
        // kScaledTurned: ScaleAbout (scaleX, scaleY, 1) about (pivotX,
        // pivotY, 0), then Rotate by the angles about the same point.
        float scaleX = 1.0f, scaleY = 1.0f;
        float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
        float pivotX = 0.0f, pivotY = 0.0f;
    };
    void SetupShape(ManagedHandle texture, float x, float y, float w, float h,
                    const BaseShape& shape);
    // Source rectangle (x, y, w, h) in pixels and pivot (px, py).
    void SetRect(float x, float y, float w, float h, float px, float py);
    // Moves the source rectangle keeping its size.
    void SetSourcePosition(float x, float y);
    void ResetTransform();
    void BakeTransform();
    void Translate(float dx, float dy, float dz);
    void ScaleX(float s);
    void ScaleY(float s);
    void ScaleZ(float s);
    void ScaleXAbout(float s, float c);
    void ScaleYAbout(float s, float c);
    void ScaleZAbout(float s, float c);
    void ScaleAbout(float sx, float sy, float sz, float cx, float cy, float cz);
    // About z, then y, then x; each step skipped when its angle is 0.
    void Rotate(float ax, float ay, float az, float cx, float cy, float cz);
    void Draw();
    void DrawXyzw();

    float m_textureWidth = 0, m_textureHeight = 0;
    Corner m_local[4] = {};
    Corner m_work[4] = {};
    float m_uSize = 0, m_vSize = 0;

    // Nothing below overrides the colour, so the quad's own calls to it
    // need no virtual dispatch.
    void SetColor(uint32_t argb) final { CSpriteBase::SetColor(argb); }

private:
    // The texture, its size from the manager (0 x 0 without one) and white
    // corners.
    void SetTextureWhite(ManagedHandle texture);
    // The source rectangle in texture coordinates (none without a size).
    void SetSourceRect(float x, float y, float w, float h);
    void FillVertices();
};

// Draws through the sprite shader effect's passes. Without the effect the
// passes fall back to the plain draw.
class CEffectSprite : public CSpriteEx {
public:
    void CopyFrom(const CEffectSprite& other);

    // Pass 0: colour added (plain draw when r = g = b = 0).
    void DrawMask(float r, float g, float b);
    // Pass 1: colour moved toward (r, g, b) by strength (plain draw at 0).
    void DrawFlash(float strength, float r, float g, float b);
    // Pass 2: grey by the weights (r, g, b).
    void DrawDP(float r, float g, float b);
    // Pass 3: grey as pass 2, then moved toward (fr, fg, fb) by strength
    // (pass 2 alone at strength 0). The earlier game's battle objects.
    void DrawDPFlash(float r, float g, float b, float strength, float fr, float fg, float fb);
    // Pass 4: magenta-keyed texels show the stage-1 texture's (x, y, width,
    // height) area, in pixels of a 256-wide texture.
    void DrawEx0(float x, float y, float width, float height);
    // Pass 5 (DrawEx0 when r = g = b = 0).
    void DrawEx0Mask(float x, float y, float width, float height, float r, float g, float b);
    // Pass 6.
    void DrawEx0DP(float x, float y, float width, float height, float r, float g, float b);

private:
    void RunPass(uint32_t pass, bool xyzw);
};

// One effect and its part in device resets.
class CBaseEffect : public IRestore {
public:
    CBaseEffect() = default;
    ~CBaseEffect() override;
    CBaseEffect(const CBaseEffect&) = delete;
    CBaseEffect& operator=(const CBaseEffect&) = delete;

    void OnLostDevice() override;
    void OnResetDevice() override;
    // False when an effect already exists or the creation failed (the object
    // then stays a listener without an effect).
    bool Create(const void* data, uint32_t size);
    void Release();
    platform::gfx::Effect* Effect() const { return m_effect; }
    const std::string& Errors() const { return m_errors; }

private:
    platform::gfx::Effect* m_effect = nullptr;
    bool m_registered = false;
    std::string m_errors;
};

extern CBaseEffect g_spriteEffect;

// The game shell's start-up and shut-down.
bool LoadSpriteEffect();
void ReleaseSpriteEffect();
