#include "engine/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/TextureManager.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace gfx = platform::gfx;
using gfx::RenderState;

namespace {

struct Direct3DState {
    gfx::System* d3d = nullptr;
    gfx::Device* device = nullptr;
    gfx::SwapChain* swapChain = nullptr;
    gfx::PresentParameters params;
    gfx::DisplayMode mode;
    gfx::Result lastState = gfx::Result::Ok;
    std::vector<IRestore*> restoreList;  // guarded by g_deviceLock

    ~Direct3DState();
};

void DirectXError(const char* textUtf8) {
    platform::ShowErrorBox(platform::Utf8ToCp932(textUtf8), "DirectX-Error");
}

}  // namespace

CCriticalSection g_deviceLock;
CRenderer g_renderer;
std::atomic<uint8_t>& g_frameReady = g_renderer.m_frameReady;

namespace {
// Defined after the lock and the renderer so that it is destroyed first.
Direct3DState g_d3d;
}  // namespace

Direct3DState::~Direct3DState() { ReleaseDirect3D(); }

bool InitDirect3D(platform::WindowHandle window, int32_t backBufferWidth, int32_t backBufferHeight,
                  uint8_t vsync) {
    ReleaseDirect3D();  // a second start-up begins afresh
    g_d3d.d3d = gfx::System::Create(gfx::kSdkVersion);
    if (!g_d3d.d3d) {
        DirectXError("D3Dオブジェクトの作成に失敗");
        return false;
    }
    if (g_d3d.d3d->GetAdapterDisplayMode(0, &g_d3d.mode) != gfx::Result::Ok) {
        DirectXError("ディスプレイモードの取得に失敗");
        return false;
    }

    gfx::PresentParameters pp;
    if (backBufferWidth < 1 || backBufferHeight < 1) {
        int w = 0, h = 0;
        platform::GetClientSize(window, &w, &h);
        backBufferWidth = w;
        backBufferHeight = h;
    }
    pp.backBufferWidth = static_cast<uint32_t>(std::max(backBufferWidth, 0));
    pp.backBufferHeight = static_cast<uint32_t>(std::max(backBufferHeight, 0));
    pp.backBufferFormat = g_d3d.mode.format;
    pp.backBufferCount = 1;
    pp.swapEffect = gfx::SwapEffect::Discard;
    pp.deviceWindow = window;
    pp.windowed = true;
    pp.enableAutoDepthStencil = true;
    pp.autoDepthStencilFormat = gfx::Format::D24S8;
    pp.flags = gfx::kPresentFlagDiscardDepthStencil;
    pp.fullScreenRefreshRate = 0;
    pp.presentationInterval = vsync ? gfx::PresentInterval::One : gfx::PresentInterval::Immediate;

    struct Attempt {
        gfx::DeviceType type;
        uint32_t behavior;
    };
    const Attempt attempts[] = {
        {gfx::DeviceType::Hal, gfx::kCreateHardwareVertexProcessing | gfx::kCreateMultithreaded},
        {gfx::DeviceType::Hal, gfx::kCreateSoftwareVertexProcessing | gfx::kCreateMultithreaded},
        {gfx::DeviceType::Ref, gfx::kCreateSoftwareVertexProcessing | gfx::kCreateMultithreaded},
    };
    for (const Attempt& a : attempts) {
        gfx::PresentParameters tried = pp;
        if (g_d3d.d3d->CreateDevice(0, a.type, window, a.behavior, &tried, &g_d3d.device) ==
            gfx::Result::Ok) {
            pp = tried;
            break;
        }
    }
    if (!g_d3d.device) {
        DirectXError("D3Dデバイスの作成に失敗");
        return false;
    }
    g_d3d.params = pp;
    g_d3d.lastState = gfx::Result::Ok;
    g_d3d.device->GetSwapChain(0, &g_d3d.swapChain);
    g_d3d.device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
    return true;
}

bool ResetDirect3DDevice() {
    if (!g_d3d.d3d || !g_d3d.device || g_d3d.lastState == gfx::Result::DeviceLost) return false;
    g_d3d.params.backBufferFormat =
        g_d3d.params.windowed ? g_d3d.mode.format : gfx::Format::X8R8G8B8;

    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    // Listeners may change the list from their callbacks; walk a copy.
    std::vector<IRestore*> listeners = g_d3d.restoreList;
    for (IRestore* l : listeners) l->OnLostDevice();
    if (g_d3d.swapChain) g_d3d.swapChain->Release();
    g_d3d.swapChain = nullptr;
    if (g_d3d.device->Reset(&g_d3d.params) != gfx::Result::Ok) return false;
    g_d3d.device->GetSwapChain(0, &g_d3d.swapChain);
    listeners = g_d3d.restoreList;
    for (IRestore* l : listeners) l->OnResetDevice();
    return true;
}

void SwitchWindowMode() {
    gfx::PresentParameters& pp = g_d3d.params;
    pp.windowed = !pp.windowed;
    if (!ResetDirect3DDevice()) {
        pp.windowed = !pp.windowed;
        return;
    }
    using platform::GetSystemMetric;
    int frameX = GetSystemMetric(platform::kSmCxEdge) + GetSystemMetric(platform::kSmCxDlgFrame) +
                 GetSystemMetric(platform::kSmCxBorder);
    int frameY = GetSystemMetric(platform::kSmCyEdge) + GetSystemMetric(platform::kSmCyDlgFrame) +
                 GetSystemMetric(platform::kSmCyBorder);
    int caption = GetSystemMetric(platform::kSmCyCaption);
    if (pp.windowed) {
        int outerW = static_cast<int>(pp.backBufferWidth) + frameX;
        int outerH = static_cast<int>(pp.backBufferHeight) + frameY + caption;
        int x = (GetSystemMetric(platform::kSmCxScreen) - outerW) / 2;
        int y = (GetSystemMetric(platform::kSmCyScreen) - outerH) / 2;
        platform::SetWindowPos(pp.deviceWindow, x, y, outerW, outerH, platform::kSwpFrameChanged);
    } else {
        platform::SetWindowPos(pp.deviceWindow, -(frameX / 2), -(frameY / 2 + caption), 0, 0,
                               platform::kSwpNoSize | platform::kSwpFrameChanged);
    }
}

void ReleaseDirect3D() {
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    // The renderer keeps no pointer to a released device.
    if (g_renderer.m_device == g_d3d.device) g_renderer.m_device = nullptr;
    if (g_d3d.swapChain) g_d3d.swapChain->Release();
    if (g_d3d.device) g_d3d.device->Release();
    if (g_d3d.d3d) g_d3d.d3d->Release();
    g_d3d.swapChain = nullptr;
    g_d3d.device = nullptr;
    g_d3d.d3d = nullptr;
}

void AddRestoreListener(IRestore* listener) {
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    auto& list = g_d3d.restoreList;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void RemoveRestoreListener(IRestore* listener) {
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    auto& list = g_d3d.restoreList;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

gfx::Result TestDeviceCooperativeLevel() {
    g_d3d.lastState = g_d3d.device ? g_d3d.device->TestCooperativeLevel() : gfx::Result::Ok;
    return g_d3d.lastState;
}

gfx::Result LastDeviceState() { return g_d3d.lastState; }
bool HasDirect3DDevice() { return g_d3d.device != nullptr; }
bool IsWindowedMode() { return g_d3d.params.windowed; }
gfx::Device* GetDirect3DDevice() { return g_d3d.device; }
const gfx::PresentParameters& GetPresentParameters() { return g_d3d.params; }

bool TryPresentFrame() {
    if (!g_frameReady.load()) return false;
    if (!g_deviceLock.TryEnter()) return false;
    ScopedLock lock(&g_deviceLock);
    // Without a swap chain (a reset failed) nothing can be shown; the frame
    // stays ready for a later try.
    if (!g_frameReady.load() || !g_d3d.swapChain) return false;
    if (g_d3d.swapChain->Present(gfx::kPresentDoNotWait) != gfx::Result::Ok) return false;
    g_frameReady = 0;
    return true;
}

void InitRenderer() {
    CRenderer& r = g_renderer;
    r.m_device = g_d3d.device;
    AddRestoreListener(&r);
    r.m_clearColor = 0;
    r.m_frameReady = 0;
    if (!r.m_device) return;
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    r.m_device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
    r.m_device->SetRenderState(RenderState::StencilMask, 255);
    r.m_device->Clear(gfx::kClearStencil, 0, 1.0f, 0);
}

// ---------------------------------------------------------------- CRenderer

bool CRenderer::BeginScene() {
    if (!g_deviceLock.TryEnter()) return false;
    if (!m_device || m_device->BeginScene() != gfx::Result::Ok) {
        g_deviceLock.Leave();
        return false;
    }
    return true;
}

void CRenderer::EndScene() {
    if (m_device) m_device->EndScene();
    g_deviceLock.Leave();
}

void CRenderer::Clear() {
    if (m_device) m_device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, m_clearColor, 1.0f, 0);
}

void CRenderer::DrawPrimitiveUP(gfx::PrimitiveType type, uint32_t count, const void* vertices,
                                uint32_t stride, uint32_t fvf) {
    if (!m_device) return;
    m_device->SetFVF(fvf);
    m_device->DrawPrimitiveUP(type, count, vertices, stride);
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
    if (m_device) m_device->SetRenderState(state, value);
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
    if (!m_device) return;
    m_device->SetSamplerState(0, gfx::kSampMagFilter, value);
    m_device->SetSamplerState(0, gfx::kSampMinFilter, value);
    m_device->SetSamplerState(0, gfx::kSampMipFilter, value);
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
    if (m_device) m_device->SetTextureStageState(0, gfx::StageState::AlphaOp, gfx::kTopModulate);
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
    if (m_device) m_device->SetSamplerState(stage, type, value);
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
            if (m_device) m_device->Clear(gfx::kClearStencil, 0, 1.0f, value);
            break;
        default: break;
    }
}

void CRenderer::OnLostDevice() { g_textureManager.Bind(0, 0); }

void CRenderer::OnResetDevice() {
    if (m_device)
        for (uint32_t stage = 0; stage < gfx::kMaxTextureStages; ++stage)
            m_device->SetTexture(stage, nullptr);
    g_textureManager.ClearBindCache();

    uint32_t blend = m_blendMode, filter = m_textureFilter, cull = m_cullMode;
    uint8_t depthTest = m_depthTest, depthWrite = m_depthWrite;
    uint32_t depthFunc = m_depthFunc;
    uint8_t alphaBlend = m_alphaBlend, alphaTest = m_alphaTest;
    m_blendMode = m_textureFilter = m_cullMode = m_stencilMode = 0;
    m_depthTest = m_depthWrite = 0;
    m_depthFunc = 0;
    m_alphaBlend = m_alphaTest = 0;
    m_stencilValue = 0;
    m_frameReady = 0;

    SetAlphaMode(alphaBlend, alphaTest);
    SetDepthMode(depthTest, depthWrite);
    SetDepthFunc(depthFunc);
    SetTextureFilter(filter);
    SetBlendMode(blend);
    if (cull >= 1 && cull <= 3) SetCullMode(cull);

    SetState(RenderState::StencilMask, 255);
    if (m_device) m_device->Clear(gfx::kClearStencil, 0, 1.0f, 0);
}
