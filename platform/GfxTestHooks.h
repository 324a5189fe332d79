// What tests and benchmarks use of the graphics device beyond its contract:
// a recorder of the calls that reach it, failure injection and simulated
// loss, and a wait for the GPU. Only tests and benchmarks include this (the
// layering check holds it to them); the device's own files implement it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Gfx.h"

namespace platform::gfx {

// One device call as the recording hook sees it. a, b and c hold the
// arguments: (state, value) for render states, (stage, state, value) for
// sampler and stage states, (stage, texture id) for textures, (fvf) for
// formats, (primitive type, count) for draws, (flags, colour, stencil) for
// clears, (pass) for effect passes. Texture id 0 is "no texture".
struct DeviceCall {
    enum Kind : uint32_t {
        kRenderState,
        kSamplerState,
        kStageState,
        kTexture,
        kFvf,
        kDraw,
        kClear,
        kBeginScene,
        kEndScene,
        kPresent,
        kReset,
        kBeginPass,
        kEndPass,
        kEffectLost,
        kEffectReset,
    };
    Kind kind;
    uint32_t a = 0, b = 0, c = 0;

    bool operator==(const DeviceCall&) const = default;
    static DeviceCall Rs(RenderState s, uint32_t v) {
        return {kRenderState, static_cast<uint32_t>(s), v, 0};
    }
};
std::string ToString(const DeviceCall& call);

// Receives every call as it reaches the device, on the calling thread.
class CallRecorder {
public:
    virtual ~CallRecorder() = default;
    virtual void OnDeviceCall(const DeviceCall& call) = 0;
    // The vertices of each accepted draw, as the caller handed them over.
    virtual void OnDrawVertices(uint32_t /*fvf*/, const void* /*vertices*/,
                                uint32_t /*vertexCount*/, uint32_t /*stride*/) {}
};

// The recorder sees every call on the device from now on (null stops it).
void SetCallRecorder(Device* device, CallRecorder* recorder);
// The device becomes lost; TestCooperativeLevel reports DeviceLost once,
// then DeviceNotReset until a Reset.
void SimulateDeviceLost(Device* device);
// The next Reset fails (with the device still lost).
void FailNextReset(Device* device);
// Waits until everything submitted has been drawn (benchmarks).
void WaitIdle(Device* device);

// What reached OpenGL since the device was made.
struct DeviceStats {
    uint64_t batches = 0;       // draw calls, each with its vertex upload
    uint64_t solidBatches = 0;  // of them drawn without blending (see Flush)
    // Of them drawn with no depth-stencil buffer bound (see Device::Impl::fbo).
    uint64_t colorOnlyBatches = 0;
    // Of them sampled nearest where linear was set, their texels landing
    // one to one on pixel centres (see Device::Impl::Batch::texelAligned).
    uint64_t nearestBatches = 0;
    // Of them drawn only within the rectangle of their texels whose alpha is
    // not 0, where alpha 0 draws nothing (see Device::Impl::Batch::shown).
    uint64_t trimmedBatches = 0;
    // Of the solid ones, copied from their texture instead of drawn, their
    // rectangles on whole pixels and texel for pixel (see CopyTexels).
    uint64_t copiedBatches = 0;
};
DeviceStats GetDeviceStats(Device* device);
// Off: every draw goes to OpenGL on its own and exactly as set, always with
// the depth-stencil buffer bound, as the reference the joined and shortened
// drawing is compared with.
void SetBatching(Device* device, bool on);

// Failure injection for tests of the start-up fall-backs, and device
// capabilities to pretend.
struct TestHooks {
    bool failSystemCreate = false;
    bool failDisplayMode = false;
    int failDeviceCreations = 0;  // so many CreateDevice calls fail first
    bool squareOnly = false;      // devices made from now on report square-only textures
};
TestHooks& GetTestHooks();

}  // namespace platform::gfx
