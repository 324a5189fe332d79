#include "engine/Device.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace gfx = platform::gfx;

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

// Destruction at exit, written down here for the whole engine. Ordinary
// globals go first, in an order the language leaves open between files: the
// renderer and the texture manager touch no device when destroyed, and the
// sprite effect leaves the restore list and releases its effect. The two
// marked below are made before and destroyed after all of those
// (init_priority): the device state first (its destructor releases the
// device under the lock), the lock last. The atomics are constant-initialised
// and never destroyed.
#define VELKA_DEVICE_GLOBAL __attribute__((init_priority(200)))
CCriticalSection g_deviceLock VELKA_DEVICE_GLOBAL;
std::atomic<uint8_t> g_frameReady{0};

namespace {
std::atomic<uint32_t> g_deviceGeneration{0};
Direct3DState g_d3d VELKA_DEVICE_GLOBAL;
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
    ++g_deviceGeneration;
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

namespace {

std::atomic<WindowSwitchRules> g_windowSwitchRules{WindowSwitchRules::kLater};

}  // namespace

void SetWindowSwitchRules(WindowSwitchRules rules) { g_windowSwitchRules.store(rules); }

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
        uint32_t flags = platform::kSwpFrameChanged;
        if (g_windowSwitchRules.load() == WindowSwitchRules::kEarlier)
            flags |= platform::kSwpNoSize;
        platform::SetWindowPos(pp.deviceWindow, x, y, outerW, outerH, flags);
    } else {
        platform::SetWindowPos(pp.deviceWindow, -(frameX / 2), -(frameY / 2 + caption), 0, 0,
                               platform::kSwpNoSize | platform::kSwpFrameChanged);
    }
}

void ReleaseDirect3D() {
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    // Holders of the old pointer see that it is gone.
    if (g_d3d.device) ++g_deviceGeneration;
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
uint32_t Direct3DDeviceGeneration() { return g_deviceGeneration.load(); }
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
