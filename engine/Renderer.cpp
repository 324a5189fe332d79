#include "engine/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/TextureManager.h"

namespace gfx = platform::gfx;
using gfx::RenderState;

CRenderer g_renderer;

void InitRenderer() {
    CRenderer& r = g_renderer;
    if (r.m_deviceGeneration != Direct3DDeviceGeneration()) {
        // A new device holds its default states: a cache of the last one's
        // would leave states unsent that the new device does not have.
        r.ForgetStates();
    }
    r.m_device = GetDirect3DDevice();
    r.m_deviceGeneration = Direct3DDeviceGeneration();
    AddRestoreListener(&r);
    r.m_clearColor = 0;
    g_frameReady = 0;
    gfx::Device* device = r.Device();
    if (!device) return;
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
    device->SetRenderState(RenderState::StencilMask, 255);
    device->Clear(gfx::kClearStencil, 0, 1.0f, 0);
}

// ---------------------------------------------------------------- CRenderer

bool CRenderer::BeginScene() {
    if (!g_deviceLock.TryEnter()) return false;
    gfx::Device* d = Device();
    if (!d || d->BeginScene() != gfx::Result::Ok) {
        g_deviceLock.Leave();
        return false;
    }
    return true;
}

void CRenderer::EndScene() {
    if (gfx::Device* d = Device()) d->EndScene();
    g_deviceLock.Leave();
}

void CRenderer::Clear() {
    if (gfx::Device* d = Device())
        d->Clear(gfx::kClearTarget | gfx::kClearZBuffer, m_clearColor, 1.0f, 0);
}

void CRenderer::DrawPrimitiveUP(gfx::PrimitiveType type, uint32_t count, const void* vertices,
                                uint32_t stride, uint32_t fvf) {
    gfx::Device* d = Device();
    if (!d) return;
    d->SetFVF(fvf);
    d->DrawPrimitiveUP(type, count, vertices, stride);
}

void CRenderer::DrawTexturedPrimitiveUP(ManagedHandle texture, gfx::PrimitiveType type,
                                        uint32_t count, const void* vertices, uint32_t stride,
                                        uint32_t fvf) {
    g_textureManager.Bind(texture, 0);
    DrawPrimitiveUP(type, count, vertices, stride, fvf);
}

namespace {

struct LineVertex {
    float x, y, z, rhw;
    uint32_t color;
};
static_assert(sizeof(LineVertex) == 20);
constexpr uint32_t kFvfLine = gfx::kFvfXyzRhw | gfx::kFvfDiffuse;

// The end with the smaller coordinate moves half a pixel back, the other
// half a pixel on; equal coordinates count as falling.
void Widen(float& a, float& b) {
    if (b > a) {
        a -= 0.5f;
        b += 0.5f;
    } else {
        a += 0.5f;
        b -= 0.5f;
    }
}

}  // namespace

void CRenderer::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) {
    Widen(x1, x2);
    Widen(y1, y2);
    LineVertex v[2] = {{x1, y1, 0.0f, 1.0f, argb}, {x2, y2, 0.0f, 1.0f, argb}};
    g_textureManager.Bind(0, 0);
    DrawPrimitiveUP(gfx::PrimitiveType::LineList, 1, v, sizeof(LineVertex), kFvfLine);
}

void CRenderer::DrawRect(float x1, float y1, float x2, float y2, uint32_t argb, uint8_t filled) {
    if (!filled) {
        DrawLine(x1, y1, x1, y2, argb);
        DrawLine(x2, y1, x2, y2, argb);
        DrawLine(x1, y1, x2, y1, argb);
        DrawLine(x1, y2, x2, y2, argb);
        return;
    }
    LineVertex v[4] = {{x1 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, argb},
                       {x2 - 0.5f, y1 - 0.5f, 0.5f, 1.0f, argb},
                       {x1 - 0.5f, y2 - 0.5f, 0.5f, 1.0f, argb},
                       {x2 - 0.5f, y2 - 0.5f, 0.5f, 1.0f, argb}};
    g_textureManager.Bind(0, 0);
    DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof(LineVertex), kFvfLine);
}

void CRenderer::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb,
                         uint8_t filled) {
    DrawRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
             static_cast<float>(bottom), argb, filled);
}

void CRenderer::SetState(RenderState state, uint32_t value) {
    if (gfx::Device* d = Device()) d->SetRenderState(state, value);
}

namespace {

struct BlendStates {
    uint32_t op, src, dst;
};

bool BlendStatesOf(uint32_t mode, BlendStates* out) {
    switch (mode) {
        case kBlendAlpha:
            *out = {gfx::kBlendOpAdd, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha};
            return true;
        case kBlendAdd: *out = {gfx::kBlendOpAdd, gfx::kBlendSrcAlpha, gfx::kBlendOne}; return true;
        case kBlendSubtract:
            *out = {gfx::kBlendOpRevSubtract, gfx::kBlendSrcAlpha, gfx::kBlendOne};
            return true;
        case kBlendMultiply:
            *out = {gfx::kBlendOpAdd, gfx::kBlendZero, gfx::kBlendSrcColor};
            return true;
    }
    return false;
}

}  // namespace

void CRenderer::SetBlendMode(uint32_t mode) {
    if (mode == m_blendMode) return;
    uint32_t previous = m_blendMode;
    m_blendMode = mode;
    BlendStates next, before;
    if (!BlendStatesOf(mode, &next)) return;  // 0 or unknown: the device keeps what it has
    // From a mode whose states are not known (0 or an unknown value) all
    // three go; between known modes only those that differ.
    bool all = !BlendStatesOf(previous, &before);
    if (all || before.op != next.op) SetState(RenderState::BlendOp, next.op);
    if (all || before.src != next.src) SetState(RenderState::SrcBlend, next.src);
    if (all || before.dst != next.dst) SetState(RenderState::DestBlend, next.dst);
}

void CRenderer::SetTextureFilter(uint32_t filter) {
    if (filter == m_textureFilter) return;
    m_textureFilter = filter;
    uint32_t value;
    if (filter == 1)
        value = gfx::kFilterPoint;
    else if (filter == 2)
        value = gfx::kFilterLinear;
    else
        return;
    gfx::Device* d = Device();
    if (!d) return;
    d->SetSamplerState(0, gfx::kSampMagFilter, value);
    d->SetSamplerState(0, gfx::kSampMinFilter, value);
    d->SetSamplerState(0, gfx::kSampMipFilter, value);
}

void CRenderer::SetCullMode(uint32_t mode) {
    if (mode == m_cullMode) return;
    m_cullMode = mode;
    if (mode == 1)
        SetState(RenderState::CullMode, gfx::kCullNone);
    else if (mode == 2)
        SetState(RenderState::CullMode, gfx::kCullCw);
    else if (mode == 3)
        SetState(RenderState::CullMode, gfx::kCullCcw);
}

void CRenderer::SetAlphaMode(uint8_t blendEnabled, uint8_t testEnabled) {
    m_alphaBlend = blendEnabled;
    m_alphaTest = testEnabled;
    SetState(RenderState::AlphaBlendEnable, blendEnabled);
    SetState(RenderState::AlphaTestEnable, testEnabled);
    SetState(RenderState::AlphaRef, 1);
    SetState(RenderState::AlphaFunc, gfx::kCmpGreaterEqual);
    if (gfx::Device* d = Device())
        d->SetTextureStageState(0, gfx::StageState::AlphaOp, gfx::kTopModulate);
}

void CRenderer::SetDepthMode(uint8_t testEnabled, uint8_t writeEnabled) {
    m_depthTest = testEnabled;
    m_depthWrite = writeEnabled;
    SetState(RenderState::ZEnable, testEnabled);
    SetState(RenderState::ZWriteEnable, writeEnabled);
}

void CRenderer::SetDepthFunc(uint32_t function) {
    m_depthFunc = function;
    SetState(RenderState::ZFunc, function);
}

void CRenderer::SetSamplerState(uint32_t stage, uint32_t type, uint32_t value) {
    if (gfx::Device* d = Device()) d->SetSamplerState(stage, type, value);
}

void CRenderer::RestoreDepthStates() {
    if (!m_depthTest) SetState(RenderState::ZEnable, 0);
    if (m_depthWrite) SetState(RenderState::ZWriteEnable, 1);
    SetState(RenderState::ZFunc, m_depthFunc);
}

void CRenderer::SetStencilMode(uint32_t operation, uint8_t value) {
    m_stencilMode = operation;
    m_stencilValue = value;
    switch (operation) {
        case 1:
            if (value != 0) {
                // Shapes drawn now fail the depth test and only mark the stencil.
                SetState(RenderState::StencilEnable, 1);
                SetState(RenderState::ZEnable, 1);
                SetState(RenderState::ZWriteEnable, 0);
                SetState(RenderState::ZFunc, gfx::kCmpNever);
            } else {
                RestoreDepthStates();
                SetState(RenderState::StencilEnable, 0);
            }
            break;
        case 2:
            SetState(RenderState::StencilFunc, gfx::kCmpAlways);
            SetState(RenderState::StencilRef, value);
            SetState(RenderState::StencilZFail, gfx::kStencilReplace);
            break;
        case 3:
            RestoreDepthStates();
            SetState(RenderState::StencilFunc, gfx::kCmpEqual);
            SetState(RenderState::StencilRef, value);
            break;
        case 4:
            if (gfx::Device* d = Device()) d->Clear(gfx::kClearStencil, 0, 1.0f, value);
            break;
        default: break;
    }
}

void CRenderer::ForgetStates() {
    m_blendMode = m_textureFilter = m_cullMode = m_stencilMode = m_depthFunc = 0;
    m_depthTest = m_depthWrite = m_alphaBlend = m_alphaTest = m_stencilValue = 0;
}

void CRenderer::OnLostDevice() { g_textureManager.Bind(0, 0); }

void CRenderer::OnResetDevice() {
    if (gfx::Device* d = Device())
        for (uint32_t stage = 0; stage < gfx::kMaxTextureStages; ++stage)
            d->SetTexture(stage, nullptr);
    g_textureManager.ClearBindCache();

    uint32_t blend = m_blendMode, filter = m_textureFilter, cull = m_cullMode;
    uint8_t depthTest = m_depthTest, depthWrite = m_depthWrite;
    uint32_t depthFunc = m_depthFunc;
    uint8_t alphaBlend = m_alphaBlend, alphaTest = m_alphaTest;
    ForgetStates();
    g_frameReady = 0;

    SetAlphaMode(alphaBlend, alphaTest);
    SetDepthMode(depthTest, depthWrite);
    SetDepthFunc(depthFunc);
    SetTextureFilter(filter);
    SetBlendMode(blend);
    if (cull >= 1 && cull <= 3) SetCullMode(cull);

    SetState(RenderState::StencilMask, 255);
    if (gfx::Device* d = Device()) d->Clear(gfx::kClearStencil, 0, 1.0f, 0);
}
