// The graphics device the engine draws through: shaped like the fixed-function
// 3D device the renderer was written for (pre-transformed vertices, render,
// sampler and texture-stage states, user-pointer primitives, textures with a
// lockable system copy, effects with numbered passes, present without waiting,
// device loss and reset), implemented over OpenGL 3.3 core.
//
// Threads: the context belongs to whoever holds the engine's device lock.
// BeginScene/EndScene, Clear, Present, Reset, ReadBackBuffer and effect
// creation make it current on the calling thread for their duration. State
// setters and draws are made by that holder. Textures may be created and
// released, and effects released, on any thread: that touches only CPU-side
// objects, and the GPU side follows on the next frame.
//
// Screen convention: pixel (x, y) of the back buffer has its centre at (x, y),
// y downward; clip space maps x -1..1 to the left and right edges of the
// back buffer, y 1..-1 to the top and bottom, z 0..1 to the depth range.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"

namespace platform::gfx {

enum class Result : int32_t {
    Ok = 0,
    InvalidCall,
    NotAvailable,
    DeviceLost,
    DeviceNotReset,
    WasStillDrawing,
    OutOfMemory,
    CompileFailed,
};
inline bool Succeeded(Result r) { return r == Result::Ok; }
const char* ResultName(Result r);

constexpr uint32_t kSdkVersion = 32;

enum class Format : uint32_t { Unknown, A1R5G5B5, A8R8G8B8, X8R8G8B8, D24S8 };
uint32_t BytesPerPixel(Format format);

enum class Pool : uint32_t { Default, Managed, SystemMem };
enum class DeviceType : uint32_t { Hal = 1, Ref = 2 };
enum class SwapEffect : uint32_t { Discard = 1, Flip, Copy };
enum class PresentInterval : uint32_t { Default, One, Immediate };

// Device creation behaviour.
enum : uint32_t {
    kCreateFpuPreserve = 0x02,
    kCreateMultithreaded = 0x04,
    kCreateSoftwareVertexProcessing = 0x20,
    kCreateHardwareVertexProcessing = 0x40,
};
enum : uint32_t { kPresentFlagDiscardDepthStencil = 0x02 };
enum : uint32_t { kPresentDoNotWait = 0x01 };
enum : uint32_t { kClearTarget = 0x1, kClearZBuffer = 0x2, kClearStencil = 0x4 };
enum : uint32_t { kTextureCapsPow2 = 0x02, kTextureCapsSquareOnly = 0x20 };

// Vertex formats: position kind, then diffuse colour and texture coordinate
// sets (two floats each), in that order in memory.
enum : uint32_t {
    kFvfXyz = 0x002,
    kFvfXyzRhw = 0x004,
    kFvfXyzw = 0x4002,
    kFvfPositionMask = 0x400E,
    kFvfNormal = 0x010,
    kFvfPSize = 0x020,
    kFvfDiffuse = 0x040,
    kFvfSpecular = 0x080,
    kFvfTexCountMask = 0xF00,
    kFvfTexCountShift = 8,
    kFvfTex1 = 0x100,
    kFvfTex2 = 0x200,
};

enum class PrimitiveType : uint32_t {
    PointList = 1,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    TriangleFan,
};

// Comparison functions, sampler states, addressing, filters and cull modes
// keep the numbers that engine code passes through unchanged.
enum Cmp : uint32_t {
    kCmpNever = 1,
    kCmpLess,
    kCmpEqual,
    kCmpLessEqual,
    kCmpGreater,
    kCmpNotEqual,
    kCmpGreaterEqual,
    kCmpAlways,
};
enum SamplerState : uint32_t {
    kSampAddressU = 1,
    kSampAddressV,
    kSampAddressW,
    kSampBorderColor,
    kSampMagFilter,
    kSampMinFilter,
    kSampMipFilter,
    kSampCount
};
enum TextureAddress : uint32_t {
    kAddressWrap = 1,
    kAddressMirror,
    kAddressClamp,
    kAddressBorder,
    kAddressMirrorOnce
};
enum TextureFilter : uint32_t { kFilterNone = 0, kFilterPoint, kFilterLinear };
enum Cull : uint32_t { kCullNone = 1, kCullCw, kCullCcw };

enum class RenderState : uint32_t {
    ZEnable,
    ZWriteEnable,
    ZFunc,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    BlendOp,
    CullMode,
    StencilEnable,
    StencilFail,
    StencilZFail,
    StencilPass,
    StencilFunc,
    StencilRef,
    StencilMask,
    StencilWriteMask,
    Count
};
enum Blend : uint32_t {
    kBlendZero = 1,
    kBlendOne,
    kBlendSrcColor,
    kBlendInvSrcColor,
    kBlendSrcAlpha,
    kBlendInvSrcAlpha,
    kBlendDestAlpha,
    kBlendInvDestAlpha,
    kBlendDestColor,
    kBlendInvDestColor,
};
enum BlendOp : uint32_t {
    kBlendOpAdd = 1,
    kBlendOpSubtract,
    kBlendOpRevSubtract,
    kBlendOpMin,
    kBlendOpMax
};
enum StencilOp : uint32_t {
    kStencilKeep = 1,
    kStencilZero,
    kStencilReplace,
    kStencilIncrSat,
    kStencilDecrSat,
    kStencilInvert,
    kStencilIncr,
    kStencilDecr,
};

// Fixed-function texture stages: each stage combines two arguments into the
// colour and alpha it hands to the next.
enum class StageState : uint32_t {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    Count
};
enum TextureOp : uint32_t {
    kTopDisable = 1,
    kTopSelectArg1,
    kTopSelectArg2,
    kTopModulate,
    kTopModulate2x,
    kTopAdd,
};
enum TextureArg : uint32_t { kTaDiffuse = 0, kTaCurrent, kTaTexture };

constexpr uint32_t kMaxTextureStages = 8;
constexpr uint32_t kDrawStages = 2;  // stages the device samples from
constexpr uint32_t kMaxTextureSide = 8192;

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
};

struct PresentParameters {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    WindowHandle deviceWindow = nullptr;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    PresentInterval presentationInterval = PresentInterval::Default;
};

struct Caps {
    uint32_t textureCaps = 0;
    uint32_t maxTextureWidth = kMaxTextureSide;
    uint32_t maxTextureHeight = kMaxTextureSide;
    uint32_t maxSimultaneousTextures = kDrawStages;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    Pool pool = Pool::Managed;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct LockedRect {
    int32_t pitch = 0;  // bytes per row
    void* bits = nullptr;
};

struct Rect {
    int32_t left, top, right, bottom;
};

// Reference counted: objects start with one reference; the last Release
// deletes. AddRef and Release may be called on any thread.
class RefCounted {
public:
    uint32_t AddRef();
    uint32_t Release();

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    std::atomic<uint32_t> refs_{1};
};

class Device;
struct DeviceShared;
struct GfxAccess;  // the implementation's view of the private parts

// A 2D texture of one level. The system copy is what the device samples;
// LockRect/UnlockRect edit it and the device uploads it before the next draw
// that uses it.
class Texture : public RefCounted {
public:
    Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const;
    // A null rect locks the whole level. One lock at a time; the thread that
    // locks unlocks.
    Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags);
    Result UnlockRect(uint32_t level);
    // A number for the texture, unique in the process; never 0.
    uint32_t Id() const { return id_; }

private:
    friend class Device;
    friend struct GfxAccess;
    Texture(std::shared_ptr<DeviceShared> shared, uint32_t width, uint32_t height, Format format,
            Pool pool);
    ~Texture() override;

    std::shared_ptr<DeviceShared> shared_;
    const uint32_t id_;
    const uint32_t width_;
    const uint32_t height_;
    const Format format_;
    const Pool pool_;
    std::mutex pixelsMutex_;
    bool locked_ = false;
    std::unique_ptr<uint8_t[]> pixels_;
    std::atomic<uint32_t> version_{1};  // bumped by every unlock
    // GPU side: touched only by the thread holding the context.
    uint32_t glName_ = 0;
    uint32_t uploadedVersion_ = 0;
    bool opaque_ = false;  // every texel of the last upload has full alpha
    // The columns and rows, first and last, holding every texel of the last
    // upload whose alpha is not 0 (first above last: none).
    int32_t shownLeft_ = 0, shownTop_ = 0, shownRight_ = -1, shownBottom_ = -1;
};

class SwapChain : public RefCounted {
public:
    // Shows the back buffer scaled to the window. With kPresentDoNotWait it
    // never blocks; a lost device gives DeviceLost.
    Result Present(uint32_t flags);

private:
    friend class Device;
    explicit SwapChain(Device* device);
    ~SwapChain() override;
    Device* device_;
};

class Effect;

class Device : public RefCounted {
public:
    // Ok, DeviceLost (draws and presents fail) or DeviceNotReset (Reset now).
    Result TestCooperativeLevel();
    // Back to the default states with no textures bound; applies a new window
    // mode, back-buffer size and present interval.
    Result Reset(PresentParameters* params);
    Result GetSwapChain(uint32_t index, SwapChain** chain);
    Result GetDeviceCaps(Caps* caps) const;

    Result BeginScene();
    Result EndScene();
    // Clears the whole back buffer whatever the states say.
    Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil);

    Result SetRenderState(RenderState state, uint32_t value);
    Result GetRenderState(RenderState state, uint32_t* value) const;
    Result SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value);
    // The device holds a reference to a bound texture.
    Result SetTexture(uint32_t stage, Texture* texture);
    Texture* GetTexture(uint32_t stage) const;
    Result SetFVF(uint32_t fvf);
    // Only inside a scene. The vertices are copied before the call returns.
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                           uint32_t stride);

    // Any thread: the texture exists on the CPU at once. Levels 0 and 1 give
    // one level; a square-only device makes the texture square.
    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                         Format format, Pool pool, Texture** texture);

    // Back buffer as 0xAARRGGBB rows, top row first; alpha is always 0xFF.
    bool ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height);

    DeviceType Type() const { return type_; }
    uint32_t BehaviorFlags() const { return behavior_; }
    const PresentParameters& Parameters() const { return params_; }

    struct Impl;

private:
    friend class System;
    friend class SwapChain;
    friend class Effect;
    friend struct GfxAccess;
    Device(DeviceType type, uint32_t behavior, const PresentParameters& params);
    ~Device() override;
    Result Present(uint32_t flags);

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<DeviceShared> shared_;
    DeviceType type_;
    uint32_t behavior_;
    PresentParameters params_;
};

// The graphics system object through which the device is made.
class System : public RefCounted {
public:
    // Null when the version differs or the video system cannot start.
    static System* Create(uint32_t sdkVersion);
    Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode);
    // Main thread. Makes an OpenGL 3.3 core context on the window given in
    // the parameters (the focus window when there is none).
    Result CreateDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                        uint32_t behavior, PresentParameters* params, Device** device);

private:
    System() = default;
    ~System() override = default;
};

// Effects: numbered passes, each a pixel stage and optionally a vertex stage,
// with named float and float4 parameters. The source is the effect text
// described in GfxEffect.cpp.
class Effect : public RefCounted {
public:
    Result SetFloat(const char* name, float value);
    Result SetVector(const char* name, const float value[4]);
    // Makes parameter changes made inside a pass reach the next draw.
    Result CommitChanges();
    Result Begin(uint32_t* passes, uint32_t flags);
    Result BeginPass(uint32_t pass);
    Result EndPass();
    Result End();
    Result OnLostDevice();
    Result OnResetDevice();
    uint32_t PassCount() const;

    struct Impl;

    // Parses and compiles; see CreateEffect.
    static Result Create(Device* device, const void* data, uint32_t size, Effect** effect,
                         std::string* errors);

private:
    friend class Device;
    friend struct GfxAccess;
    Effect(Device* device, std::unique_ptr<Impl> impl);
    ~Effect() override;
    Device* device_;
    std::unique_ptr<Impl> impl_;
};

// Parses and compiles an effect. Takes the context, so call it from the
// thread that may hold it (under the engine's device lock).
Result CreateEffect(Device* device, const void* data, uint32_t size, Effect** effect,
                    std::string* errors = nullptr);

// The sprite shader effect held in the program.
std::string_view SpriteEffectSource();

}  // namespace platform::gfx
