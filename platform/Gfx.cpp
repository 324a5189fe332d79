// The device: the system object that makes it, the swap chain, scenes, the
// states as set and their application to OpenGL, draws batched into lists,
// present, reset and read-back. Shaders are GfxShaders.cpp, textures
// GfxTexture.cpp, effects GfxEffect.cpp.
#include "platform/Gfx.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/GfxInternal.h"
#include "platform/GfxTestHooks.h"
#include "platform/WindowInternal.h"

#if defined(__SANITIZE_THREAD__)
#define VELKA_GFX_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELKA_GFX_TSAN 1
#endif
#endif

#ifdef VELKA_GFX_TSAN
// The OpenGL driver is not built for ThreadSanitizer: its own threads
// synchronise in ways the tool cannot see, and it reports its internal fence
// objects as races. Our side of the device is checked all the same.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n"
           "race:libLLVM-15.so.1\n"
           "race:libGLX_mesa.so\n"
           "race:libEGL_mesa.so\n";
}
#endif

namespace platform::gfx {

// ---------------------------------------------------------------- small parts

const char* ResultName(Result r) {
    switch (r) {
        case Result::Ok: return "Ok";
        case Result::InvalidCall: return "InvalidCall";
        case Result::NotAvailable: return "NotAvailable";
        case Result::DeviceLost: return "DeviceLost";
        case Result::DeviceNotReset: return "DeviceNotReset";
        case Result::WasStillDrawing: return "WasStillDrawing";
        case Result::OutOfMemory: return "OutOfMemory";
        case Result::CompileFailed: return "CompileFailed";
    }
    return "?";
}

uint32_t BytesPerPixel(Format format) {
    switch (format) {
        case Format::A1R5G5B5: return 2;
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::D24S8: return 4;
        case Format::Unknown: break;
    }
    return 0;
}

uint32_t RefCounted::AddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t RefCounted::Release() {
    uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

VertexLayout LayoutOf(uint32_t fvf) {
    VertexLayout layout;
    uint32_t offset = 0;
    switch (fvf & kFvfPositionMask) {
        case kFvfXyzRhw:
            layout.kind = kVertexPretransformed;
            offset = 16;
            break;
        case kFvfXyzw:
            layout.kind = kVertexClip;
            offset = 16;
            break;
        case kFvfXyz:
            layout.kind = kVertexClip;
            layout.positionComponents = 3;
            offset = 12;
            break;
        default: return layout;  // blend weights and the like are not drawn
    }
    if (fvf & kFvfNormal) offset += 12;
    if (fvf & kFvfPSize) offset += 4;
    if (fvf & kFvfDiffuse) {
        layout.diffuseOffset = offset;
        offset += 4;
    }
    if (fvf & kFvfSpecular) offset += 4;
    uint32_t sets = (fvf & kFvfTexCountMask) >> kFvfTexCountShift;
    if (sets > 8) return layout;
    for (uint32_t i = 0; i < sets; ++i) {
        if (i < 2) layout.texOffset[i] = offset;
        offset += 8;
    }
    // Only formats made of the parts above (two-float texture coordinates).
    uint32_t known =
        kFvfPositionMask | kFvfNormal | kFvfPSize | kFvfDiffuse | kFvfSpecular | kFvfTexCountMask;
    if (fvf & ~known) return layout;
    layout.texSets = std::min<uint32_t>(sets, 2);
    layout.size = offset;
    layout.valid = true;
    return layout;
}

// ---------------------------------------------------------------- swap chain

SwapChain::SwapChain(Device* device) : device_(device) { device_->AddRef(); }
SwapChain::~SwapChain() { device_->Release(); }
Result SwapChain::Present(uint32_t flags) { return device_->Present(flags); }

namespace {

// A software rasteriser records a copy of its draw state for every texture
// change of a frame (about 30 KB each, tens of MB in a busy frame) and frees
// it all once the frame is drawn. With the allocator's default trim
// threshold that memory goes back to the system every frame and every page is
// faulted in again on the next; keeping it makes a texture change ~6x cheaper.
void KeepSoftwareRasteriserMemory() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe")))
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

}  // namespace

// ---------------------------------------------------------------- system

System* System::Create(uint32_t sdkVersion) {
    if (sdkVersion != kSdkVersion || GetTestHooks().failSystemCreate) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window keeps video running
    return new System;
}

Result System::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) {
    if (adapter != 0 || !mode || GetTestHooks().failDisplayMode) return Result::InvalidCall;
    DesktopMode desktop;
    if (!GetDesktopMode(&desktop)) return Result::NotAvailable;
    mode->width = static_cast<uint32_t>(std::max(desktop.width, 0));
    mode->height = static_cast<uint32_t>(std::max(desktop.height, 0));
    mode->refreshRate = static_cast<uint32_t>(std::max(desktop.refreshRate, 0));
    // The back buffer is always 32-bit; the desktop's depth does not matter.
    mode->format = Format::X8R8G8B8;
    return Result::Ok;
}

Result System::CreateDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                            uint32_t behavior, PresentParameters* params, Device** device) {
    NearestRounding rounding;
    if (!device || !params || adapter != 0) return Result::InvalidCall;
    *device = nullptr;
    TestHooks& hooks = GetTestHooks();
    if (hooks.failDeviceCreations > 0) {
        --hooks.failDeviceCreations;
        return Result::NotAvailable;
    }
    if (!params->deviceWindow) params->deviceWindow = focusWindow;
    if (!params->deviceWindow) return Result::InvalidCall;
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        int w = 0, h = 0;
        GetClientSize(params->deviceWindow, &w, &h);
        params->backBufferWidth = static_cast<uint32_t>(std::max(w, 1));
        params->backBufferHeight = static_cast<uint32_t>(std::max(h, 1));
    }
    if (params->backBufferWidth > kMaxTextureSide || params->backBufferHeight > kMaxTextureSide)
        return Result::InvalidCall;
    if (params->backBufferFormat == Format::Unknown) params->backBufferFormat = Format::X8R8G8B8;

    std::string error;
    SDL_GLContext context = detail::CreateGlContext(params->deviceWindow, &error);
    if (!context) {
        std::fprintf(stderr, "graphics: no OpenGL 3.3 context: %s\n", error.c_str());
        return Result::NotAvailable;
    }
    auto* created = new Device(type, behavior, *params);
    Device::Impl& impl = GfxAccess::Of(created);
    impl.window = params->deviceWindow;
    impl.sdlWindow = detail::SdlWindowOf(params->deviceWindow);
    impl.context = context;
    impl.squareOnly = hooks.squareOnly;

    bool ok = impl.Acquire();
    if (ok && epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        ok = false;
    }
    if (ok) ok = impl.CreateBackBuffer(params->backBufferWidth, params->backBufferHeight, &error);
    if (ok) KeepSoftwareRasteriserMemory();
    if (ok)
        impl.copiesImages = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
    if (ok) {
        glGenVertexArrays(1, &impl.vao);
        glBindVertexArray(impl.vao);
        glGenBuffers(1, &impl.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, impl.vbo);
        glGenSamplers(kDrawStages, impl.samplers);
        for (uint32_t i = 0; i < kDrawStages; ++i) glBindSampler(i, impl.samplers[i]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glEnable(GL_DEPTH_CLAMP);  // pre-transformed depth is not clipped
        SDL_GL_SetSwapInterval(params->presentationInterval == PresentInterval::One ? 1 : 0);
        impl.ResetStates(params->enableAutoDepthStencil);
    }
    if (impl.glDepth > 0) impl.Release();
    if (!ok) {
        std::fprintf(stderr, "graphics: device creation failed: %s\n", error.c_str());
        created->Release();
        return Result::NotAvailable;
    }
    *device = created;
    return Result::Ok;
}

// ---------------------------------------------------------------- device

Device::Device(DeviceType type, uint32_t behavior, const PresentParameters& params)
    : impl_(std::make_unique<Impl>()),
      shared_(std::make_shared<DeviceShared>()),
      type_(type),
      behavior_(behavior),
      params_(params) {}

Device::~Device() {
    NearestRounding rounding;
    Impl& d = *impl_;
    for (Texture*& t : d.textures) {
        if (t) t->Release();
        t = nullptr;
    }
    if (d.context) {
        if (d.Acquire()) {
            d.DeleteDeadObjects(*shared_);
            for (auto& [key, program] : d.fixedPrograms) glDeleteProgram(program.name);
            glDeleteSamplers(kDrawStages, d.samplers);
            glDeleteBuffers(1, &d.vbo);
            glDeleteVertexArrays(1, &d.vao);
            glDeleteFramebuffers(1, &d.fbo);
            glDeleteFramebuffers(1, &d.colorFbo);
            glDeleteRenderbuffers(1, &d.colorBuffer);
            glDeleteRenderbuffers(1, &d.depthBuffer);
            d.Release();
        }
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->alive = false;
            shared_->deadTextures.clear();
            shared_->deadPrograms.clear();
        }
        detail::DeleteGlContext(d.window, d.context);
    }
}

bool Device::Impl::Acquire() {
    glMutex.lock();
    if (glDepth++ == 0) {
        if (SDL_GL_MakeCurrent(sdlWindow, context) != 0) {
            std::fprintf(stderr, "graphics: cannot take the context: %s\n", SDL_GetError());
            --glDepth;
            glMutex.unlock();
            return false;
        }
        if (boundFbo) glBindFramebuffer(GL_FRAMEBUFFER, boundFbo);
    }
    return true;
}

void Device::Impl::BindTarget(bool depthStencil) {
    GLuint want = depthStencil ? fbo : colorFbo;
    if (boundFbo == want) return;
    glBindFramebuffer(GL_FRAMEBUFFER, want);
    boundFbo = want;
}

void Device::Impl::Release() {
    if (--glDepth == 0) SDL_GL_MakeCurrent(sdlWindow, nullptr);
    glMutex.unlock();
}

void Device::Impl::DeleteDeadObjects(DeviceShared& shared) {
    std::vector<GLuint> textures, programs;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        textures.swap(shared.deadTextures);
        programs.swap(shared.deadPrograms);
    }
    if (!textures.empty()) {
        // A name may still be bound in the cache of applied states.
        for (GLuint& bound : applied.textures)
            if (std::find(textures.begin(), textures.end(), bound) != textures.end()) bound = 0;
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    }
    for (GLuint p : programs) {
        if (applied.program == p) applied.program = 0;
        glDeleteProgram(p);
    }
}

bool Device::Impl::CreateBackBuffer(uint32_t width, uint32_t height, std::string* error) {
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!colorFbo) glGenFramebuffers(1, &colorFbo);
    if (!colorBuffer) glGenRenderbuffers(1, &colorBuffer);
    if (!depthBuffer) glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, colorFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    boundFbo = fbo;
    if (!complete) {
        if (error) *error = "back buffer incomplete";
        return false;
    }
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    bbWidth = width;
    bbHeight = height;
    return true;
}

void Device::Impl::ResetStates(bool autoDepthStencil) {
    using RS = RenderState;
    rs[Rs(RS::ZEnable)] = autoDepthStencil ? 1 : 0;
    rs[Rs(RS::ZWriteEnable)] = 1;
    rs[Rs(RS::ZFunc)] = kCmpLessEqual;
    rs[Rs(RS::AlphaTestEnable)] = 0;
    rs[Rs(RS::AlphaRef)] = 0;
    rs[Rs(RS::AlphaFunc)] = kCmpAlways;
    rs[Rs(RS::AlphaBlendEnable)] = 0;
    rs[Rs(RS::SrcBlend)] = kBlendOne;
    rs[Rs(RS::DestBlend)] = kBlendZero;
    rs[Rs(RS::BlendOp)] = kBlendOpAdd;
    rs[Rs(RS::CullMode)] = kCullCcw;
    rs[Rs(RS::StencilEnable)] = 0;
    rs[Rs(RS::StencilFail)] = kStencilKeep;
    rs[Rs(RS::StencilZFail)] = kStencilKeep;
    rs[Rs(RS::StencilPass)] = kStencilKeep;
    rs[Rs(RS::StencilFunc)] = kCmpAlways;
    rs[Rs(RS::StencilRef)] = 0;
    rs[Rs(RS::StencilMask)] = 0xFFFFFFFFu;
    rs[Rs(RS::StencilWriteMask)] = 0xFFFFFFFFu;
    for (auto& s : samp) {
        std::fill(std::begin(s), std::end(s), 0u);
        s[kSampAddressU] = s[kSampAddressV] = s[kSampAddressW] = kAddressWrap;
        s[kSampMagFilter] = s[kSampMinFilter] = kFilterPoint;
        s[kSampMipFilter] = kFilterNone;
    }
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        auto& st = stage[i];
        st[Ss(StageState::ColorOp)] = i == 0 ? kTopModulate : kTopDisable;
        st[Ss(StageState::ColorArg1)] = kTaTexture;
        st[Ss(StageState::ColorArg2)] = kTaCurrent;
        st[Ss(StageState::AlphaOp)] = i == 0 ? kTopSelectArg1 : kTopDisable;
        st[Ss(StageState::AlphaArg1)] = kTaTexture;
        st[Ss(StageState::AlphaArg2)] = kTaCurrent;
    }
    for (Texture*& t : textures) {
        if (t) t->Release();
        t = nullptr;
    }
    if (effect) effect->Release();
    effect = nullptr;
    fvf = 0;
    applied = Applied{};
    glDisable(GL_SCISSOR_TEST);  // as Applied{} has it
}

namespace {

// The alpha test's verdict on a fragment of the alpha.
bool AlphaTestPasses(uint32_t func, uint32_t alpha, uint32_t ref) {
    switch (func) {
        case kCmpNever: return false;
        case kCmpLess: return alpha < ref;
        case kCmpEqual: return alpha == ref;
        case kCmpLessEqual: return alpha <= ref;
        case kCmpGreater: return alpha > ref;
        case kCmpNotEqual: return alpha != ref;
    }
    return alpha >= ref || func == kCmpAlways || func > kCmpAlways;
}

// Whether a pre-transformed draw puts stage 0's texture on the screen at
// scale one and a whole number of texels from its place: every pixel centre
// (on whole device coordinates) then falls on a texel centre (on halves), to
// well within the 1/256 of a texel a filter resolves, where linear filtering
// reads exactly the texel nearest filtering reads.
bool TexelAligned(const VertexLayout& layout, Texture* texture, const void* vertices,
                  uint32_t count, uint32_t stride) {
    if (layout.kind != kVertexPretransformed || layout.texSets == 0 || !texture) return false;
    const double w = GfxAccess::Width(texture), h = GfxAccess::Height(texture);
    constexpr double kSlack = 1.0 / 1024;
    double offsetU = 0, offsetV = 0;
    float rhw = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const auto* v = static_cast<const uint8_t*>(vertices) + size_t{i} * stride;
        float position[4], uv[2];
        std::memcpy(position, v, sizeof position);
        std::memcpy(uv, v + layout.texOffset[0], sizeof uv);
        const double du = uv[0] * w - position[0] - 0.5, dv = uv[1] * h - position[1] - 0.5;
        if (i == 0) {
            offsetU = std::round(du);
            offsetV = std::round(dv);
            rhw = position[3];
        }
        // Equal rhw keeps the interpolation affine; NaNs fail every test.
        if (!(std::fabs(du - offsetU) <= kSlack && std::fabs(dv - offsetV) <= kSlack &&
              position[3] == rhw))
            return false;
    }
    return true;
}

// Where a pre-transformed draw of a rectangle (vertices on its four corners,
// u following x and v following y, within one copy of the texture) can show
// any of stage 0's texels whose alpha is not 0: the pixels whose filtering
// reads such a texel, with a pixel to spare on every side, joined to `shown`
// (left, top, right, bottom; the last two past the end). False for any other
// draw.
bool ShownPixels(const VertexLayout& layout, Texture* texture, const void* vertices, uint32_t count,
                 uint32_t stride, int32_t* shown) {
    if (layout.kind != kVertexPretransformed || layout.texSets == 0 || !texture) return false;
    float x[2] = {}, y[2] = {}, u[2] = {}, v[2] = {}, rhw = 0;
    int xs = 0, ys = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const auto* p = static_cast<const uint8_t*>(vertices) + size_t{i} * stride;
        float position[4], uv[2];
        std::memcpy(position, p, sizeof position);
        std::memcpy(uv, p + layout.texOffset[0], sizeof uv);
        if (!(uv[0] >= 0.0f && uv[0] <= 1.0f && uv[1] >= 0.0f && uv[1] <= 1.0f)) return false;
        if (i == 0) rhw = position[3];
        if (position[3] != rhw) return false;
        auto corner = [](float at, float value, float* ats, float* values, int* n) {
            for (int k = 0; k < *n; ++k)
                if (ats[k] == at) return values[k] == value;
            if (*n == 2 || !std::isfinite(at)) return false;
            ats[*n] = at, values[*n] = value, ++*n;
            return true;
        };
        if (!corner(position[0], uv[0], x, u, &xs) || !corner(position[1], uv[1], y, v, &ys))
            return false;
    }
    if (xs != 2 || ys != 2) return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GfxAccess::Shown(texture, &left, &top, &right, &bottom);
    if (right < left) return true;  // nothing to show
    // One axis: the pixels (centres on whole coordinates) between the corner
    // coordinates a[0] and a[1], texture coordinates t[0] and t[1], whose
    // filtering may read texels first..last of size texels; a texel to
    // spare each way, and the whole span where that reaches the edge (the
    // filter wraps or clamps there).
    auto span = [](const float* a, const float* t, int32_t first, int32_t last, uint32_t size,
                   int32_t* from, int32_t* to) {
        double lo = std::min(a[0], a[1]), hi = std::max(a[0], a[1]);
        const double dt = static_cast<double>(t[1]) - t[0];
        if (first >= 1 && last + 2 <= static_cast<int32_t>(size) && dt != 0.0) {
            const double scale = (static_cast<double>(a[1]) - a[0]) / dt;
            const double p = a[0] + (static_cast<double>(first - 1) / size - t[0]) * scale;
            const double q = a[0] + (static_cast<double>(last + 2) / size - t[0]) * scale;
            lo = std::max(lo, std::min(p, q));
            hi = std::min(hi, std::max(p, q));
        }
        *from = static_cast<int32_t>(std::max(std::floor(lo) - 1.0, -1.0e6));
        *to = static_cast<int32_t>(std::min(std::ceil(hi) + 2.0, 1.0e6));
    };
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(x, u, left, right, GfxAccess::Width(texture), &x0, &x1);
    span(y, v, top, bottom, GfxAccess::Height(texture), &y0, &y1);
    if (x1 <= x0 || y1 <= y0) return true;
    shown[0] = std::min(shown[0], x0), shown[1] = std::min(shown[1], y0);
    shown[2] = std::max(shown[2], x1), shown[3] = std::max(shown[3], y1);
    return true;
}

}  // namespace

// A batch of rectangles whose texels of alpha 0 draw nothing (the alpha test
// discards them, stage 0's alpha being the texture's times something) is
// drawn only within the pixels that can show its other texels: the same
// picture, and the rasteriser skips the rest.
bool Device::Impl::DiscardsClearTexels() const {
    if (!batching || !batch.trimmable || effect || !textures[0]) return false;
    if (!rs[Rs(RenderState::AlphaTestEnable)] ||
        AlphaTestPasses(rs[Rs(RenderState::AlphaFunc)], 0, rs[Rs(RenderState::AlphaRef)] & 0xFF))
        return false;
    const uint32_t* st = stage[0];
    if (st[Ss(StageState::ColorOp)] == kTopDisable) return false;
    if (stage[1][Ss(StageState::ColorOp)] != kTopDisable) return false;
    const uint32_t op = st[Ss(StageState::AlphaOp)], a1 = st[Ss(StageState::AlphaArg1)],
                   a2 = st[Ss(StageState::AlphaArg2)];
    switch (op) {
        case kTopSelectArg1: return a1 == kTaTexture;
        case kTopSelectArg2: return a2 == kTaTexture;
        case kTopModulate:
        case kTopModulate2x: return a1 == kTaTexture || a2 == kTaTexture;
    }
    return false;
}

void Device::Impl::ResetBatch() {
    batch.bytes.clear();
    batch.vertices = 0;
    batch.opaque = true;
    batch.texelAligned = true;
    batch.trimmable = true;
    batch.shown[0] = batch.shown[1] = INT32_MAX;
    batch.shown[2] = batch.shown[3] = INT32_MIN;
}

void Device::Impl::DisableScissor() {
    if (applied.scissor) glDisable(GL_SCISSOR_TEST);
    applied.scissor = false;
}

// Linear filtering of stage 0 where every draw of the batch is texel-aligned
// (TexelAligned) reads only the texels nearest filtering reads: the batch is
// sampled nearest, the same picture, which a software rasteriser draws about
// twice as fast. Only for the plain wrap and clamp addressing and without an
// effect, whose passes may sample elsewhere.
bool Device::Impl::SamplesNearest() const {
    if (!batching || !batch.texelAligned || effect || !textures[0]) return false;
    const uint32_t* s = samp[0];
    if (s[kSampMagFilter] < kFilterLinear && s[kSampMinFilter] < kFilterLinear) return false;
    for (uint32_t a : {s[kSampAddressU], s[kSampAddressV]})
        if (a != kAddressWrap && a != kAddressClamp) return false;
    return true;
}

// A batch whose every fragment has alpha 1 (opaque pictures, opaque vertex
// colours, a stage-0 alpha made of nothing else, no border colour to sample)
// gives under source-alpha blending exactly the source colour, and passes an
// alpha test that 255 passes: it is drawn without either. That is the same
// picture, and a software rasteriser draws it several times faster.
bool Device::Impl::DrawsSolid() const {
    if (!batching || !batch.opaque || effect) return false;
    if (stage[0][Ss(StageState::ColorOp)] != kTopDisable &&
        stage[1][Ss(StageState::ColorOp)] != kTopDisable)
        return false;  // a second stage may bring its own alpha
    for (uint32_t a : {samp[0][kSampAddressU], samp[0][kSampAddressV]})
        if (a == kAddressBorder) return false;
    if (rs[Rs(RenderState::AlphaTestEnable)] &&
        !AlphaTestPasses(rs[Rs(RenderState::AlphaFunc)], 0xFF,
                         rs[Rs(RenderState::AlphaRef)] & 0xFF))
        return false;
    if (!rs[Rs(RenderState::AlphaBlendEnable)]) return true;
    return GlBlendOp(rs[Rs(RenderState::BlendOp)]) == GL_FUNC_ADD &&
           GlBlend(rs[Rs(RenderState::SrcBlend)]) == GL_SRC_ALPHA &&
           GlBlend(rs[Rs(RenderState::DestBlend)]) == GL_ONE_MINUS_SRC_ALPHA;
}

// A solid batch (DrawsSolid) of texel-aligned rectangles (TexelAligned) with
// their edges on pixel edges, whose stage 0 passes the texel on untinted,
// writes into each pixel it covers exactly the texel nearest filtering reads
// there, and neither depth nor stencil: the same picture comes of copying
// those texels, which a software rasteriser does many times faster than it
// shades them. Only for whole rectangles within the texture (no wrapping)
// and pictures of 32-bit texels, as the back buffer holds them.
bool Device::Impl::CopyTexels() {
    Texture* texture = textures[0];
    if (!copiesImages || !batching || !batch.texelAligned || effect || !texture) return false;
    if (GfxAccess::FormatOf(texture) != Format::A8R8G8B8 || !GfxAccess::GlName(texture))
        return false;
    if (batch.mode != GL_TRIANGLES || batch.vertices % 6 != 0) return false;
    if (rs[Rs(RenderState::ZEnable)] || rs[Rs(RenderState::StencilEnable)]) return false;
    if (rs[Rs(RenderState::CullMode)] != kCullNone) return false;
    // Linear filtering reads the nearest texel alone only where it is drawn
    // as nearest (SamplesNearest).
    const uint32_t* filter = samp[0];
    if ((filter[kSampMagFilter] >= kFilterLinear || filter[kSampMinFilter] >= kFilterLinear) &&
        !SamplesNearest())
        return false;
    const VertexLayout layout = LayoutOf(batch.fvf);
    if (layout.kind != kVertexPretransformed || layout.texSets == 0) return false;
    // Stage 0's colour must be the texel itself; vertex colours are checked
    // white below, and the batch's alpha is 1 throughout (solid).
    const uint32_t* st = stage[0];
    const uint32_t op = st[Ss(StageState::ColorOp)], a1 = st[Ss(StageState::ColorArg1)],
                   a2 = st[Ss(StageState::ColorArg2)];
    const bool plain = (op == kTopSelectArg1 && a1 == kTaTexture) ||
                       (op == kTopSelectArg2 && a2 == kTaTexture) ||
                       (op == kTopModulate && (a1 == kTaTexture) != (a2 == kTaTexture));
    if (!plain) return false;

    struct Copy {
        int32_t srcX, srcY, dstX, dstY, width, height;
    };
    std::vector<Copy> copies;
    const int32_t tw = static_cast<int32_t>(GfxAccess::Width(texture));
    const int32_t th = static_cast<int32_t>(GfxAccess::Height(texture));
    for (uint32_t q = 0; q < batch.vertices / 6; ++q) {
        float x[6], y[6], u[6], v[6];
        for (uint32_t i = 0; i < 6; ++i) {
            const uint8_t* p = batch.bytes.data() + (size_t{q} * 6 + i) * batch.stride;
            float position[4];
            std::memcpy(position, p, sizeof position);
            if (!(position[3] > 0.0f) || !std::isfinite(position[3])) return false;
            if (layout.diffuseOffset) {
                uint32_t colour = 0;
                std::memcpy(&colour, p + layout.diffuseOffset, sizeof colour);
                if (colour != 0xFFFFFFFFu) return false;
            }
            float uv[2];
            std::memcpy(uv, p + layout.texOffset[0], sizeof uv);
            x[i] = position[0], y[i] = position[1], u[i] = uv[0], v[i] = uv[1];
        }
        // Four corners on pixel edges (device pixel centres lie on whole
        // coordinates), each triangle three of them, the two meeting on a
        // diagonal: together the rectangle, each pixel once.
        const float left = *std::min_element(x, x + 6), right = *std::max_element(x, x + 6);
        const float top = *std::min_element(y, y + 6), bottom = *std::max_element(y, y + 6);
        auto edge = [](float c) {
            return std::isfinite(c) && std::fabs(c) < 1.0e6f && c + 0.5f == std::floor(c + 0.5f);
        };
        if (!(left < right && top < bottom) || !edge(left) || !edge(right) || !edge(top) ||
            !edge(bottom))
            return false;
        int missing[2] = {-1, -1};
        for (int t = 0; t < 2; ++t) {
            bool seen[4] = {};
            for (int k = 0; k < 3; ++k) {
                const int i = t * 3 + k;
                if ((x[i] != left && x[i] != right) || (y[i] != top && y[i] != bottom))
                    return false;
                const int corner = (x[i] == right ? 1 : 0) + (y[i] == bottom ? 2 : 0);
                if (seen[corner]) return false;
                seen[corner] = true;
            }
            for (int c = 0; c < 4; ++c)
                if (!seen[c]) missing[t] = c;
        }
        if ((missing[0] ^ missing[1]) != 3) return false;  // not opposite corners
        // The texel under the top-left pixel: texel-aligned puts u w and v h
        // there within a small slack of whole numbers.
        int k = 0;
        while (x[k] != left || y[k] != top) ++k;
        const double su = std::round(static_cast<double>(u[k]) * tw);
        const double sv = std::round(static_cast<double>(v[k]) * th);
        Copy c;
        c.dstX = static_cast<int32_t>(left + 0.5f), c.dstY = static_cast<int32_t>(top + 0.5f);
        c.width = static_cast<int32_t>(right - left), c.height = static_cast<int32_t>(bottom - top);
        if (std::fabs(su) > 1.0e6 || std::fabs(sv) > 1.0e6) return false;
        c.srcX = static_cast<int32_t>(su), c.srcY = static_cast<int32_t>(sv);
        // Clipped to the back buffer.
        const int32_t cutX = std::max(0, -c.dstX), cutY = std::max(0, -c.dstY);
        c.srcX += cutX, c.dstX += cutX, c.width -= cutX;
        c.srcY += cutY, c.dstY += cutY, c.height -= cutY;
        c.width = std::min(c.width, static_cast<int32_t>(bbWidth) - c.dstX);
        c.height = std::min(c.height, static_cast<int32_t>(bbHeight) - c.dstY);
        if (c.width <= 0 || c.height <= 0) continue;  // off screen
        if (c.srcX < 0 || c.srcY < 0 || c.srcX + c.width > tw || c.srcY + c.height > th)
            return false;
        copies.push_back(c);
    }
    const GLuint name = GfxAccess::GlName(texture);
    for (const Copy& c : copies)
        glCopyImageSubData(name, GL_TEXTURE_2D, 0, c.srcX, c.srcY, 0, colorBuffer, GL_RENDERBUFFER,
                           0, c.dstX, c.dstY, 0, c.width, c.height, 1);
    return true;
}

void Device::Impl::Flush() {
    if (batch.vertices == 0) return;
    NearestRounding rounding;
    VertexLayout layout = LayoutOf(batch.fvf);
    Program* program = nullptr;
    const bool solid = DrawsSolid();
    const bool nearest = SamplesNearest();
    if (solid && CopyTexels()) {
        ++stats.batches, ++stats.solidBatches, ++stats.colorOnlyBatches, ++stats.copiedBatches;
        if (nearest) ++stats.nearestBatches;
        ResetBatch();
        return;
    }
    const bool trimmed = !solid && DiscardsClearTexels();
    if (trimmed && (batch.shown[2] <= batch.shown[0] || batch.shown[3] <= batch.shown[1])) {
        ++stats.batches, ++stats.trimmedBatches;  // nothing it draws can show
        ResetBatch();
        return;
    }
    if (effect) {
        std::string errors;
        program = GfxAccess::Of(effect).ProgramFor(effectPass, layout.kind, &errors);
        if (!errors.empty()) std::fprintf(stderr, "graphics: effect pass: %s\n", errors.c_str());
    } else {
        program = FixedProgram(layout, !solid);
    }
    if (program) {
        // Without its test, OpenGL neither reads nor writes depth or stencil.
        const bool depthStencil = !batching || rs[Rs(RenderState::ZEnable)] != 0 ||
                                  rs[Rs(RenderState::StencilEnable)] != 0;
        BindTarget(depthStencil);
        ApplyStates(program, !solid && rs[Rs(RenderState::AlphaBlendEnable)] != 0, nearest,
                    trimmed ? batch.shown : nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.bytes.size()),
                     batch.bytes.data(), GL_STREAM_DRAW);
        ApplyLayout(layout, batch.stride);
        glDrawArrays(batch.mode, 0, static_cast<GLsizei>(batch.vertices));
        ++stats.batches;
        if (solid) ++stats.solidBatches;
        if (!depthStencil) ++stats.colorOnlyBatches;
        if (nearest) ++stats.nearestBatches;
        if (trimmed) ++stats.trimmedBatches;
    }
    ResetBatch();
}

void Device::Impl::ApplyStates(Program* program, bool blend, bool nearestFirstStage,
                               const int32_t* scissor) {
    Applied& a = applied;
    bool all = !a.valid;
    a.valid = true;

    if (scissor) {
        if (all || !a.scissor) glEnable(GL_SCISSOR_TEST);
        a.scissor = true;
        // Rows are stored top first: window y is the row.
        const int32_t x0 = std::max(scissor[0], 0), y0 = std::max(scissor[1], 0);
        const int32_t x1 = std::min(scissor[2], static_cast<int32_t>(bbWidth));
        const int32_t y1 = std::min(scissor[3], static_cast<int32_t>(bbHeight));
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (all || a.scissor) {
        glDisable(GL_SCISSOR_TEST);
        a.scissor = false;
    }

    if (all || a.program != program->name) {
        glUseProgram(program->name);
        a.program = program->name;
    }
    if (program->viewport >= 0)
        glUniform2f(program->viewport, static_cast<float>(bbWidth), static_cast<float>(bbHeight));
    if (program->alphaRef >= 0)
        glUniform1f(program->alphaRef, static_cast<float>(rs[Rs(RenderState::AlphaRef)] & 0xFF));
    if (program->alphaFunc >= 0) {
        uint32_t f = rs[Rs(RenderState::AlphaTestEnable)] ? rs[Rs(RenderState::AlphaFunc)] : 0;
        glUniform1i(program->alphaFunc, static_cast<GLint>(f <= kCmpAlways ? f : 0));
    }
    for (uint32_t s = 0; s < kDrawStages; ++s)
        if (program->hasTexture[s] >= 0) glUniform1i(program->hasTexture[s], textures[s] ? 1 : 0);
    if (effect) {
        Effect::Impl& e = GfxAccess::Of(effect);
        if (program->uploadedParams != e.committedVersion) {
            for (size_t i = 0; i < e.params.size() && i < program->params.size(); ++i) {
                GLint loc = program->params[i];
                if (loc < 0) continue;
                const float* v = e.params[i].committed;
                if (e.params[i].components == 4)
                    glUniform4f(loc, v[0], v[1], v[2], v[3]);
                else
                    glUniform1f(loc, v[0]);
            }
            program->uploadedParams = e.committedVersion;
        }
    }

    for (uint32_t s = 0; s < kDrawStages; ++s) {
        GLuint name = textures[s] ? GfxAccess::GlName(textures[s]) : 0;
        if (all || a.textures[s] != name) {
            glActiveTexture(GL_TEXTURE0 + s);
            glBindTexture(GL_TEXTURE_2D, name);
            a.textures[s] = name;
        }
        const bool nearest = s == 0 && nearestFirstStage;
        if (all || a.samplerDirty[s] || (s == 0 && a.nearestFirstStage != nearest)) {
            const uint32_t* sp = samp[s];
            GLuint smp = samplers[s];
            GLint mag = !nearest && sp[kSampMagFilter] >= kFilterLinear ? GL_LINEAR : GL_NEAREST;
            GLint min = !nearest && sp[kSampMinFilter] >= kFilterLinear ? GL_LINEAR : GL_NEAREST;
            if (s == 0) a.nearestFirstStage = nearest;
            glSamplerParameteri(smp, GL_TEXTURE_MAG_FILTER, mag);
            glSamplerParameteri(smp, GL_TEXTURE_MIN_FILTER, min);
            glSamplerParameteri(smp, GL_TEXTURE_WRAP_S, GlAddress(sp[kSampAddressU]));
            glSamplerParameteri(smp, GL_TEXTURE_WRAP_T, GlAddress(sp[kSampAddressV]));
            uint32_t c = sp[kSampBorderColor];
            float border[4] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                               (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f};
            glSamplerParameterfv(smp, GL_TEXTURE_BORDER_COLOR, border);
            a.samplerDirty[s] = false;
        }
    }

    if (all || a.blend != blend) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        a.blend = blend;
    }
    if (blend) {
        GLenum eq = GlBlendOp(rs[Rs(RenderState::BlendOp)]);
        GLenum src = GlBlend(rs[Rs(RenderState::SrcBlend)]);
        GLenum dst = GlBlend(rs[Rs(RenderState::DestBlend)]);
        if (all || a.blendEquation != eq) glBlendEquation(eq), a.blendEquation = eq;
        if (all || a.blendSrc != src || a.blendDst != dst)
            glBlendFunc(src, dst), a.blendSrc = src, a.blendDst = dst;
    }

    bool depth = rs[Rs(RenderState::ZEnable)] != 0;
    if (all || a.depthTest != depth) {
        depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        a.depthTest = depth;
    }
    GLenum depthFunc = GlCompare(rs[Rs(RenderState::ZFunc)]);
    if (all || a.depthFunc != depthFunc) glDepthFunc(depthFunc), a.depthFunc = depthFunc;
    GLboolean depthMask = rs[Rs(RenderState::ZWriteEnable)] ? GL_TRUE : GL_FALSE;
    if (all || a.depthMask != depthMask) glDepthMask(depthMask), a.depthMask = depthMask;

    bool stencil = rs[Rs(RenderState::StencilEnable)] != 0;
    if (all || a.stencilTest != stencil) {
        stencil ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
        a.stencilTest = stencil;
    }
    if (stencil) {
        GLenum func = GlCompare(rs[Rs(RenderState::StencilFunc)]);
        GLint ref = static_cast<GLint>(rs[Rs(RenderState::StencilRef)] & 0xFF);
        GLuint mask = rs[Rs(RenderState::StencilMask)] & 0xFF;
        if (all || a.stencilFunc != func || a.stencilRef != ref || a.stencilMask != mask) {
            glStencilFunc(func, ref, mask);
            a.stencilFunc = func, a.stencilRef = ref, a.stencilMask = mask;
        }
        GLenum fail = GlStencilOp(rs[Rs(RenderState::StencilFail)]);
        GLenum zfail = GlStencilOp(rs[Rs(RenderState::StencilZFail)]);
        GLenum pass = GlStencilOp(rs[Rs(RenderState::StencilPass)]);
        if (all || a.stencilFail != fail || a.stencilZFail != zfail || a.stencilPass != pass) {
            glStencilOp(fail, zfail, pass);
            a.stencilFail = fail, a.stencilZFail = zfail, a.stencilPass = pass;
        }
        GLuint write = rs[Rs(RenderState::StencilWriteMask)] & 0xFF;
        if (all || a.stencilWriteMask != write) glStencilMask(write), a.stencilWriteMask = write;
    }

    // Rows are stored top first, so window winding equals screen winding:
    // what the screen shows clockwise OpenGL counts as counter-clockwise.
    uint32_t cullMode = rs[Rs(RenderState::CullMode)];
    bool cull = cullMode == kCullCw || cullMode == kCullCcw;
    if (all || a.cull != cull) {
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        a.cull = cull;
    }
    if (cull) {
        GLenum face = cullMode == kCullCw ? GL_FRONT : GL_BACK;
        if (all || a.cullFace != face) {
            glFrontFace(GL_CCW);
            glCullFace(face);
            a.cullFace = face;
        }
    }
}

void Device::Impl::ApplyLayout(const VertexLayout& layout, uint32_t stride) {
    if (applied.layoutFvf == batch.fvf && applied.layoutStride == stride) return;
    applied.layoutFvf = batch.fvf;
    applied.layoutStride = stride;
    auto at = [](uint32_t offset) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
    };
    GLsizei s = static_cast<GLsizei>(stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, layout.positionComponents, GL_FLOAT, GL_FALSE, s, at(0));
    if (layout.diffuseOffset) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s, at(layout.diffuseOffset));
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);  // no diffuse: opaque white
    }
    for (uint32_t i = 0; i < 2; ++i) {
        GLuint loc = 2 + i;
        if (layout.texSets == 0) {
            glDisableVertexAttribArray(loc);
            glVertexAttrib2f(loc, 0.0f, 0.0f);
        } else {
            // A second stage without its own set reads the first.
            uint32_t set = i < layout.texSets ? i : 0;
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 2, GL_FLOAT, GL_FALSE, s, at(layout.texOffset[set]));
        }
    }
}

Result Device::TestCooperativeLevel() {
    std::lock_guard<std::recursive_mutex> lock(impl_->glMutex);
    switch (impl_->health) {
        case Impl::Health::Ok: return Result::Ok;
        case Impl::Health::Lost:
            // Reported once; after that the device can be reset.
            impl_->health = Impl::Health::NotReset;
            return Result::DeviceLost;
        case Impl::Health::NotReset: return Result::DeviceNotReset;
    }
    return Result::Ok;
}

Result Device::Reset(PresentParameters* params) {
    NearestRounding rounding;
    if (!params) return Result::InvalidCall;
    Impl& d = *impl_;
    if (!d.Acquire()) return Result::NotAvailable;
    struct Releaser {
        Impl& d;
        ~Releaser() { d.Release(); }
    } releaser{d};
    if (d.inScene) return Result::InvalidCall;
    if (d.health == Impl::Health::Lost) return Result::DeviceLost;
    d.ResetBatch();
    if (d.failNextReset) {
        d.failNextReset = false;
        d.health = Impl::Health::NotReset;
        return Result::DeviceLost;
    }
    if (!params->deviceWindow) params->deviceWindow = params_.deviceWindow;
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        params->backBufferWidth = params_.backBufferWidth;
        params->backBufferHeight = params_.backBufferHeight;
    }
    // Checked before the window mode changes, so a refused call changes nothing.
    if (params->backBufferWidth > kMaxTextureSide || params->backBufferHeight > kMaxTextureSide)
        return Result::InvalidCall;
    if (params->windowed == IsWindowFullscreen(d.window)) {
        if (!SetWindowFullscreen(d.window, !params->windowed)) {
            d.health = Impl::Health::NotReset;
            return Result::NotAvailable;
        }
    }
    if (params->backBufferWidth != d.bbWidth || params->backBufferHeight != d.bbHeight) {
        std::string error;
        if (!d.CreateBackBuffer(params->backBufferWidth, params->backBufferHeight, &error)) {
            d.health = Impl::Health::NotReset;
            return Result::NotAvailable;
        }
    }
    if (params->backBufferFormat == Format::Unknown) params->backBufferFormat = Format::X8R8G8B8;
    SDL_GL_SetSwapInterval(params->presentationInterval == PresentInterval::One ? 1 : 0);
    d.ResetStates(params->enableAutoDepthStencil);
    params_ = *params;
    d.health = Impl::Health::Ok;
    impl_->Record(DeviceCall::kReset);
    return Result::Ok;
}

Result Device::GetSwapChain(uint32_t index, SwapChain** chain) {
    if (index != 0 || !chain) return Result::InvalidCall;
    *chain = new SwapChain(this);
    return Result::Ok;
}

Result Device::GetDeviceCaps(Caps* caps) const {
    if (!caps) return Result::InvalidCall;
    *caps = Caps{};
    if (impl_->squareOnly) caps->textureCaps |= kTextureCapsSquareOnly;
    return Result::Ok;
}

Result Device::BeginScene() {
    NearestRounding rounding;
    Impl& d = *impl_;
    {
        std::lock_guard<std::recursive_mutex> lock(d.glMutex);
        if (d.health != Impl::Health::Ok) return Result::DeviceLost;
        if (d.inScene) return Result::InvalidCall;
    }
    if (!d.Acquire()) return Result::NotAvailable;
    d.inScene = true;
    d.DeleteDeadObjects(*shared_);
    impl_->Record(DeviceCall::kBeginScene);
    return Result::Ok;
}

Result Device::EndScene() {
    NearestRounding rounding;
    Impl& d = *impl_;
    std::lock_guard<std::recursive_mutex> lock(d.glMutex);
    if (!d.inScene) return Result::InvalidCall;
    d.Flush();
    d.inScene = false;
    d.Release();
    impl_->Record(DeviceCall::kEndScene);
    return Result::Ok;
}

Result Device::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
    NearestRounding rounding;
    Impl& d = *impl_;
    if (!d.Acquire()) return Result::NotAvailable;
    d.Flush();
    GLbitfield bits = 0;
    if (flags & kClearTarget) {
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                     (argb & 0xFF) / 255.0f, ((argb >> 24) & 0xFF) / 255.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearZBuffer) {
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        glDepthMask(GL_TRUE);
        d.applied.depthMask = GL_TRUE;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil) {
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        glStencilMask(0xFF);
        d.applied.stencilWriteMask = 0xFF;
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits & (GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)) d.BindTarget(true);
    d.DisableScissor();  // a clear takes the whole target
    if (bits) glClear(bits);
    d.Release();
    impl_->Record(DeviceCall::kClear, flags, argb, stencil);
    return Result::Ok;
}

Result Device::SetRenderState(RenderState state, uint32_t value) {
    size_t i = Rs(state);
    if (i >= Rs(RenderState::Count)) return Result::InvalidCall;
    impl_->Record(DeviceCall::kRenderState, static_cast<uint32_t>(state), value);
    Impl& d = *impl_;
    if (d.rs[i] != value) {
        d.Flush();
        d.rs[i] = value;
    }
    return Result::Ok;
}

Result Device::GetRenderState(RenderState state, uint32_t* value) const {
    size_t i = Rs(state);
    if (i >= Rs(RenderState::Count) || !value) return Result::InvalidCall;
    *value = impl_->rs[i];
    return Result::Ok;
}

Result Device::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
    if (sampler >= kMaxTextureStages || type == 0 || type >= kSampCount) return Result::InvalidCall;
    impl_->Record(DeviceCall::kSamplerState, sampler, type, value);
    Impl& d = *impl_;
    if (sampler >= kDrawStages) return Result::Ok;  // never sampled
    if (d.samp[sampler][type] != value) {
        d.Flush();
        d.samp[sampler][type] = value;
        d.applied.samplerDirty[sampler] = true;
    }
    return Result::Ok;
}

Result Device::SetTextureStageState(uint32_t stage, StageState state, uint32_t value) {
    size_t i = Ss(state);
    if (stage >= kMaxTextureStages || i >= Ss(StageState::Count)) return Result::InvalidCall;
    impl_->Record(DeviceCall::kStageState, stage, static_cast<uint32_t>(state), value);
    Impl& d = *impl_;
    if (d.stage[stage][i] != value) {
        d.Flush();
        d.stage[stage][i] = value;
    }
    return Result::Ok;
}

Result Device::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxTextureStages) return Result::InvalidCall;
    impl_->Record(DeviceCall::kTexture, stage, texture ? texture->Id() : 0);
    Impl& d = *impl_;
    if (d.textures[stage] == texture) return Result::Ok;
    if (stage < kDrawStages) d.Flush();
    if (texture) texture->AddRef();
    if (d.textures[stage]) d.textures[stage]->Release();
    d.textures[stage] = texture;
    return Result::Ok;
}

Texture* Device::GetTexture(uint32_t stage) const {
    return stage < kMaxTextureStages ? impl_->textures[stage] : nullptr;
}

Result Device::SetFVF(uint32_t fvf) {
    impl_->Record(DeviceCall::kFvf, fvf);
    impl_->fvf = fvf;
    return Result::Ok;
}

Result Device::DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices,
                               uint32_t stride) {
    Impl& d = *impl_;
    if (!d.inScene || !vertices || count == 0) return Result::InvalidCall;
    VertexLayout layout = LayoutOf(d.fvf);
    if (!layout.valid || stride < layout.size || stride > 1024) return Result::InvalidCall;
    constexpr uint32_t kMaxPrimitives = 1u << 20;
    if (count > kMaxPrimitives) return Result::InvalidCall;
    GLenum mode;
    uint32_t given;  // vertices the call reads
    switch (type) {
        case PrimitiveType::PointList: mode = GL_POINTS, given = count; break;
        case PrimitiveType::LineList: mode = GL_LINES, given = 2 * count; break;
        case PrimitiveType::LineStrip: mode = GL_LINES, given = count + 1; break;
        case PrimitiveType::TriangleList: mode = GL_TRIANGLES, given = 3 * count; break;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan: mode = GL_TRIANGLES, given = count + 2; break;
        default: return Result::InvalidCall;
    }
    impl_->Record(DeviceCall::kDraw, static_cast<uint32_t>(type), count);
    if (d.recorder) d.recorder->OnDrawVertices(d.fvf, vertices, given, stride);
    if (d.health != Impl::Health::Ok) return Result::Ok;  // dropped, as a lost device does
    // Textures changed since their last upload go up now, after the draws
    // that still show their old contents.
    for (uint32_t s = 0; s < kDrawStages; ++s) {
        Texture* t = d.textures[s];
        if (t && GfxAccess::NeedsUpload(t)) {
            NearestRounding rounding;
            d.Flush();
            // The upload binds the texture to the active unit: make that the
            // stage's own, so the other unit keeps what it has.
            glActiveTexture(GL_TEXTURE0 + s);
            GfxAccess::Upload(t);
            d.applied.textures[s] = GfxAccess::GlName(t);
            glBindTexture(GL_TEXTURE_2D, d.applied.textures[s]);
        }
    }
    if (d.batch.vertices != 0 &&
        (d.batch.mode != mode || d.batch.fvf != d.fvf || d.batch.stride != stride))
        d.Flush();
    d.batch.mode = mode;
    d.batch.fvf = d.fvf;
    d.batch.stride = stride;
    if (d.batch.opaque) {
        Texture* t = d.textures[0];
        bool opaque = !t || GfxAccess::Opaque(t);
        if (opaque && layout.diffuseOffset) {
            const auto* alpha = static_cast<const uint8_t*>(vertices) + layout.diffuseOffset + 3;
            for (uint32_t i = 0; i < given && opaque; ++i)
                opaque = alpha[size_t{i} * stride] == 0xFF;
        }
        d.batch.opaque = opaque;
    }
    if (d.batch.texelAligned)
        d.batch.texelAligned = TexelAligned(layout, d.textures[0], vertices, given, stride);
    if (d.batch.trimmable)
        d.batch.trimmable = mode == GL_TRIANGLES && ShownPixels(layout, d.textures[0], vertices,
                                                                given, stride, d.batch.shown);

    // Strips, fans and line strips become lists so that draws can join;
    // triangle winding is kept as the strip gives it.
    const auto* src = static_cast<const uint8_t*>(vertices);
    std::vector<uint8_t>& out = d.batch.bytes;
    auto put = [&](uint32_t index) {
        const uint8_t* v = src + static_cast<size_t>(index) * stride;
        out.insert(out.end(), v, v + stride);
        ++d.batch.vertices;
    };
    switch (type) {
        case PrimitiveType::PointList:
            for (uint32_t i = 0; i < count; ++i) put(i);
            break;
        case PrimitiveType::LineList:
            for (uint32_t i = 0; i < 2 * count; ++i) put(i);
            break;
        case PrimitiveType::LineStrip:
            for (uint32_t i = 0; i < count; ++i) put(i), put(i + 1);
            break;
        case PrimitiveType::TriangleList:
            for (uint32_t i = 0; i < 3 * count; ++i) put(i);
            break;
        case PrimitiveType::TriangleStrip:
            for (uint32_t i = 0; i < count; ++i) {
                if (i % 2 == 0)
                    put(i), put(i + 1), put(i + 2);
                else
                    put(i + 1), put(i), put(i + 2);
            }
            break;
        case PrimitiveType::TriangleFan:
            for (uint32_t i = 0; i < count; ++i) put(0), put(i + 1), put(i + 2);
            break;
    }
    if (!d.batching) d.Flush();
    return Result::Ok;
}

Result Device::Present(uint32_t flags) {
    NearestRounding rounding;
    Impl& d = *impl_;
    if (!d.Acquire()) return Result::NotAvailable;
    struct Releaser {
        Impl& d;
        ~Releaser() { d.Release(); }
    } releaser{d};
    if (d.health != Impl::Health::Ok) return Result::DeviceLost;
    d.Flush();
    d.DisableScissor();  // the copy to the window takes the whole picture
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(d.sdlWindow, &w, &h);
    if (w > 0 && h > 0) {
        // Letterboxed to keep the back buffer's shape.
        int64_t bw = d.bbWidth, bh = d.bbHeight;
        int dw = w, dh = h;
        if (int64_t{w} * bh > int64_t{h} * bw)
            dw = static_cast<int>(int64_t{h} * bw / bh);
        else
            dh = static_cast<int>(int64_t{w} * bh / bw);
        int x0 = (w - dw) / 2, y0 = (h - dh) / 2;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.boundFbo);
        if (dw != w || dh != h) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        GLenum filter =
            (dw == static_cast<int>(bw) && dh == static_cast<int>(bh)) ? GL_NEAREST : GL_LINEAR;
        glBlitFramebuffer(0, 0, static_cast<GLint>(bw), static_cast<GLint>(bh), x0, y0 + dh,
                          x0 + dw, y0, GL_COLOR_BUFFER_BIT, filter);
        glBindFramebuffer(GL_FRAMEBUFFER, d.boundFbo);
    }
    SDL_GL_SwapWindow(d.sdlWindow);
    impl_->Record(DeviceCall::kPresent, flags);
    return Result::Ok;
}

bool Device::ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height) {
    NearestRounding rounding;
    Impl& d = *impl_;
    if (!argb || !d.Acquire()) return false;
    d.Flush();
    argb->assign(static_cast<size_t>(d.bbWidth) * d.bbHeight, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.boundFbo);
    glReadPixels(0, 0, static_cast<GLsizei>(d.bbWidth), static_cast<GLsizei>(d.bbHeight), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, argb->data());
    // The back buffer is X8R8G8B8 (the display mode's format): no alpha.
    for (uint32_t& p : *argb) p |= 0xFF000000u;
    if (width) *width = d.bbWidth;
    if (height) *height = d.bbHeight;
    d.Release();
    return true;
}

}  // namespace platform::gfx
