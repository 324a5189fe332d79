#include "platform/GfxTestHooks.h"

#include <cstdio>
#include <iterator>

#include "platform/GfxInternal.h"

namespace platform::gfx {

std::string ToString(const DeviceCall& call) {
    static const char* const kKinds[] = {"RenderState", "SamplerState", "StageState", "Texture",
                                         "Fvf",         "Draw",         "Clear",      "BeginScene",
                                         "EndScene",    "Present",      "Reset",      "BeginPass",
                                         "EndPass",     "EffectLost",   "EffectReset"};
    char text[96];
    const char* kind = call.kind < std::size(kKinds) ? kKinds[call.kind] : "?";
    std::snprintf(text, sizeof text, "%s(%u, %u, %u)", kind, call.a, call.b, call.c);
    return text;
}

TestHooks& GetTestHooks() {
    static TestHooks hooks;
    return hooks;
}

void SetCallRecorder(Device* device, CallRecorder* recorder) {
    GfxAccess::Of(device).recorder = recorder;
}

void SimulateDeviceLost(Device* device) {
    Device::Impl& d = GfxAccess::Of(device);
    std::lock_guard<std::recursive_mutex> lock(d.glMutex);
    d.health = Device::Impl::Health::Lost;
}

void FailNextReset(Device* device) { GfxAccess::Of(device).failNextReset = true; }

DeviceStats GetDeviceStats(Device* device) { return GfxAccess::Of(device).stats; }

void SetBatching(Device* device, bool on) {
    Device::Impl& d = GfxAccess::Of(device);
    std::lock_guard<std::recursive_mutex> lock(d.glMutex);
    if (d.batch.vertices != 0) {
        NearestRounding rounding;
        if (d.Acquire()) {
            d.Flush();
            d.Release();
        }
    }
    d.batching = on;
}

void WaitIdle(Device* device) {
    NearestRounding rounding;
    Device::Impl& d = GfxAccess::Of(device);
    if (!d.Acquire()) return;
    d.Flush();
    glFinish();
    d.Release();
}

}  // namespace platform::gfx
