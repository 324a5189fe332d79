// The renderer through which every frame is drawn: a cache of device states
// and the primitive helpers. The device itself is engine/Device.h.
#pragma once

#include <cstdint>

#include "engine/Device.h"
#include "engine/HandleManager.h"
#include "platform/Gfx.h"

// After InitDirect3D: hands the device to the renderer and clears it.
void InitRenderer();

// Blend modes of CRenderer::SetBlendMode.
enum : uint32_t {
    kBlendNone = 0,
    kBlendAlpha = 1,
    kBlendAdd = 2,
    kBlendSubtract = 3,
    kBlendMultiply = 4
};

class CRenderer : public IRestore {
public:
    // Takes the device lock without waiting and begins a scene; false (lock
    // not kept) when the lock is busy or the device cannot draw.
    bool BeginScene();
    void EndScene();
    void Clear();

    void DrawPrimitiveUP(platform::gfx::PrimitiveType type, uint32_t count, const void* vertices,
                         uint32_t stride, uint32_t fvf);
    void DrawTexturedPrimitiveUP(ManagedHandle texture, platform::gfx::PrimitiveType type,
                                 uint32_t count, const void* vertices, uint32_t stride,
                                 uint32_t fvf);
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb);
    void DrawRect(float x1, float y1, float x2, float y2, uint32_t argb, uint8_t filled);
    void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb,
                  uint8_t filled);

    // Cached: unchanged values are not sent; values outside the known ones
    // are only remembered.
    void SetBlendMode(uint32_t mode);
    void SetTextureFilter(uint32_t filter);
    void SetCullMode(uint32_t mode);
    // Always sent, and remembered for the re-application after a reset.
    void SetAlphaMode(uint8_t blendEnabled, uint8_t testEnabled);
    void SetDepthMode(uint8_t testEnabled, uint8_t writeEnabled);
    void SetDepthFunc(uint32_t function);
    void SetSamplerState(uint32_t stage, uint32_t type, uint32_t value);
    // 1 begin (value != 0) or end (value 0) a mask; 2 draw the mask with the
    // value; 3 draw only where the stencil holds the value; 4 clear the
    // stencil to the value.
    void SetStencilMode(uint32_t operation, uint8_t value);

    void OnLostDevice() override;
    void OnResetDevice() override;

    uint32_t BlendMode() const { return m_blendMode; }
    uint32_t TextureFilter() const { return m_textureFilter; }
    uint32_t CullMode() const { return m_cullMode; }
    uint32_t StencilMode() const { return m_stencilMode; }
    uint8_t StencilValue() const { return m_stencilValue; }
    uint32_t DepthFunc() const { return m_depthFunc; }
    uint32_t ClearColor() const { return m_clearColor; }
    void SetClearColor(uint32_t argb) { m_clearColor = argb; }
    // Null once the device it was given is released.
    platform::gfx::Device* Device() const {
        return m_deviceGeneration == Direct3DDeviceGeneration() ? m_device : nullptr;
    }

private:
    friend void InitRenderer();
    void SetState(platform::gfx::RenderState state, uint32_t value);
    void RestoreDepthStates();
    // Forgets every cached state, so that the next set of each is sent.
    void ForgetStates();

    platform::gfx::Device* m_device = nullptr;
    uint32_t m_deviceGeneration = 0;
    uint32_t m_blendMode = 0;
    uint32_t m_textureFilter = 0;
    uint32_t m_cullMode = 0;
    uint32_t m_stencilMode = 0;
    uint8_t m_depthTest = 0;
    uint8_t m_depthWrite = 0;
    uint32_t m_depthFunc = 0;
    uint8_t m_alphaBlend = 0;
    uint8_t m_alphaTest = 0;
    uint8_t m_stencilValue = 0;
    uint32_t m_clearColor = 0;
};

extern CRenderer g_renderer;
