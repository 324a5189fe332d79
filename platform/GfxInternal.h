// Inside the graphics device: the OpenGL objects, the shadowed device states
// and the effect programs. platform/ only.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cfenv>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Gfx.h"
#include "platform/GfxTestHooks.h"

namespace platform::gfx {

// The game loop computes under upward rounding; the OpenGL driver (vertex
// processing and setup run on the calling thread) expects round-to-nearest.
// Every entry that calls into OpenGL holds one of these.
class NearestRounding {
public:
    NearestRounding() : saved_(std::fegetround()) {
        if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~NearestRounding() {
        if (saved_ != FE_TONEAREST) std::fesetround(saved_);
    }
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

private:
    int saved_;
};

// What outlives the device: GPU names released by textures and effects on
// any thread wait here until the next frame deletes them; once the device is
// gone they are simply dropped with its context.
struct DeviceShared {
    std::mutex mutex;
    bool alive = true;
    std::vector<GLuint> deadTextures;
    std::vector<GLuint> deadPrograms;
    void QueueTexture(GLuint name);
    void QueueProgram(GLuint name);
};

// How a vertex format's position reaches clip space.
enum VertexKind : uint32_t {
    kVertexPretransformed = 0,  // x, y in pixels, z 0..1, rhw
    kVertexClip = 1,            // already in clip space (no transforms set)
};

struct VertexLayout {
    bool valid = false;
    VertexKind kind = kVertexPretransformed;
    uint32_t size = 0;  // bytes the format needs
    GLint positionComponents = 4;
    uint32_t diffuseOffset = 0;  // 0 = no diffuse (the position always comes first)
    uint32_t texOffset[2] = {0, 0};
    uint32_t texSets = 0;
};
VertexLayout LayoutOf(uint32_t fvf);

struct Program {
    GLuint name = 0;
    GLint viewport = -1;
    GLint alphaRef = -1;
    GLint hasTexture[2] = {-1, -1};
    GLint alphaFunc = -1;         // effect programs test alpha by uniform
    std::vector<GLint> params;    // effect parameter locations, in parameter order
    uint64_t uploadedParams = 0;  // effect parameter version last given to it
};

// Compiles and links; 0 with the log in *errors on failure.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string* errors);
// The vertex stage of the fixed-function path for a kind of position.
std::string FixedVertexSource(VertexKind kind);
// The shared part of every vertex stage: inputs, outputs, the viewport and
// the mapping of clip coordinates to the back buffer's pixel centres.
extern const char* const kVertexPrelude;
void LocateCommonUniforms(Program* program);
// The alpha test of a pixel stage (empty when off): compares the alpha in
// whole steps of 1/255, as the reference value is given, with uAlphaRef.
std::string AlphaTestSource(uint32_t func, const char* alpha);

struct Effect::Impl {
    struct Param {
        std::string name;
        int components = 1;  // 1 or 4
        float pending[4] = {0, 0, 0, 0};
        float committed[4] = {0, 0, 0, 0};
    };
    struct Pass {
        std::string name;
        std::string vertexCode;  // empty: the fixed-function vertex stage
        std::string pixelCode;
        Program programs[2];  // by VertexKind; a pass with its own vertex stage uses [0]
        bool failed[2] = {false, false};
    };
    std::shared_ptr<DeviceShared> shared;
    std::string technique;
    std::vector<Param> params;
    std::vector<Pass> passes;
    uint64_t committedVersion = 1;
    bool begun = false;
    bool inPass = false;

    Param* Find(const char* name);
    // The pass's program for the kind, compiled on first use. Context held.
    Program* ProgramFor(uint32_t pass, VertexKind kind, std::string* errors);
    void Commit();
};

// The device's enums in OpenGL's terms; unknown values map to the default
// state's.
GLenum GlBlend(uint32_t blend);
GLenum GlBlendOp(uint32_t op);
GLenum GlCompare(uint32_t func);
GLenum GlStencilOp(uint32_t op);
GLint GlAddress(uint32_t mode);

constexpr size_t Rs(RenderState s) { return static_cast<size_t>(s); }
constexpr size_t Ss(StageState s) { return static_cast<size_t>(s); }

// Parses the effect text into parameters and passes.
bool ParseEffect(std::string_view text, Effect::Impl* out, std::string* error);

struct Device::Impl {
    WindowHandle window = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext context = nullptr;

    // Held from acquiring the context until releasing it; a scene holds it
    // from BeginScene to EndScene.
    std::recursive_mutex glMutex;
    int glDepth = 0;
    bool inScene = false;

    enum class Health { Ok, Lost, NotReset } health = Health::Ok;
    bool lostReported = false;

    // Test hooks (GfxTestHooks.h).
    CallRecorder* recorder = nullptr;
    bool failNextReset = false;
    bool squareOnly = false;
    void Record(DeviceCall::Kind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
        if (recorder) recorder->OnDeviceCall({kind, a, b, c});
    }

    // The back buffer as two framebuffers over one colour buffer: fbo with
    // the depth-stencil buffer, colorFbo without. Draws that neither test
    // nor write depth or stencil go to colorFbo: that is the same picture,
    // and a software rasteriser drops the hidden work under a later opaque
    // draw only while no depth-stencil buffer is bound.
    GLuint fbo = 0, colorFbo = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint boundFbo = 0;
    // Binds fbo when the depth-stencil buffer is wanted, colorFbo otherwise.
    void BindTarget(bool depthStencil);
    uint32_t bbWidth = 0, bbHeight = 0;
    GLuint vao = 0, vbo = 0;
    GLuint samplers[kDrawStages] = {0, 0};
    bool batching = true;       // off: every draw goes to OpenGL on its own (tests)
    bool copiesImages = false;  // the context copies between textures and renderbuffers
    DeviceStats stats;

    // The device states as set.
    uint32_t rs[static_cast<size_t>(RenderState::Count)] = {};
    uint32_t samp[kDrawStages][kSampCount] = {};
    uint32_t stage[kMaxTextureStages][static_cast<size_t>(StageState::Count)] = {};
    Texture* textures[kMaxTextureStages] = {};
    uint32_t fvf = 0;
    Effect* effect = nullptr;  // active pass's effect, referenced while active
    uint32_t effectPass = 0;

    // What OpenGL has been given, to skip unchanged calls.
    struct Applied {
        bool valid = false;
        GLuint program = 0;
        GLuint textures[kDrawStages] = {0, 0};
        bool blend = false;
        GLenum blendEquation = 0, blendSrc = 0, blendDst = 0;
        bool depthTest = false;
        GLenum depthFunc = 0;
        GLboolean depthMask = GL_TRUE;
        bool stencilTest = false;
        GLenum stencilFunc = 0;
        GLint stencilRef = 0;
        GLuint stencilMask = 0, stencilWriteMask = 0;
        GLenum stencilFail = 0, stencilZFail = 0, stencilPass = 0;
        bool cull = false;
        GLenum cullFace = 0;
        uint32_t layoutFvf = 0xFFFFFFFF, layoutStride = 0;
        bool samplerDirty[kDrawStages] = {true, true};
        bool nearestFirstStage = false;  // stage 0 sampled nearest whatever its filter
        bool scissor = false;
    } applied;

    std::unordered_map<uint64_t, Program> fixedPrograms;

    // Consecutive draws with the same states go to OpenGL as one.
    struct Batch {
        std::vector<uint8_t> bytes;
        uint32_t vertices = 0;
        GLenum mode = GL_TRIANGLES;
        uint32_t fvf = 0;
        uint32_t stride = 0;
        bool opaque = true;  // its pictures and vertex colours have full alpha
        // Every draw maps stage 0's texel centres onto pixel centres one to
        // one (see TexelAligned in Gfx.cpp).
        bool texelAligned = true;
        // Every draw is a rectangle whose stage-0 texels of alpha not 0 fall
        // within `shown` (pixels: left, top, right, bottom, the last two
        // past the end; see ShownPixels in Gfx.cpp).
        bool trimmable = true;
        int32_t shown[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    } batch;

    bool Acquire();
    void Release();
    void DeleteDeadObjects(DeviceShared& shared);
    void ResetStates(bool autoDepthStencil);
    bool CreateBackBuffer(uint32_t width, uint32_t height, std::string* error);
    void Flush();
    void Upload(Texture* texture);
    // Whether the batch may be drawn without blending and alpha test: see
    // Flush.
    bool DrawsSolid() const;
    // Copies the batch's texels into the back buffer when that is what
    // drawing it would write; false, having done nothing, otherwise.
    bool CopyTexels();
    // Whether stage 0 of the batch may be sampled nearest: see Gfx.cpp.
    bool SamplesNearest() const;
    // Whether the batch draws nothing where stage 0's alpha is 0: see Gfx.cpp.
    bool DiscardsClearTexels() const;
    void ResetBatch();
    Program* FixedProgram(const VertexLayout& layout, bool alphaTest);
    // A scissor, when not null: left, top, right, bottom in pixels.
    void ApplyStates(Program* program, bool blend, bool nearestFirstStage, const int32_t* scissor);
    void DisableScissor();
    void ApplyLayout(const VertexLayout& layout, uint32_t stride);
};

}  // namespace platform::gfx

namespace platform::gfx {

// The implementation's access to the private parts of the public classes.
struct GfxAccess {
    static Device::Impl& Of(Device* device) { return *device->impl_; }
    static Effect::Impl& Of(Effect* effect) { return *effect->impl_; }
    static GLuint& GlName(Texture* texture) { return texture->glName_; }
    static void Upload(Texture* texture);
    static bool Opaque(Texture* texture) { return texture->opaque_; }
    static bool NeedsUpload(Texture* texture) {
        return texture->uploadedVersion_ != texture->version_.load(std::memory_order_acquire);
    }
    static Format FormatOf(Texture* texture) { return texture->format_; }
    static void Shown(Texture* texture, int32_t* left, int32_t* top, int32_t* right,
                      int32_t* bottom) {
        *left = texture->shownLeft_, *top = texture->shownTop_;
        *right = texture->shownRight_, *bottom = texture->shownBottom_;
    }
    static uint32_t Width(Texture* texture) { return texture->width_; }
    static uint32_t Height(Texture* texture) { return texture->height_; }
};

}  // namespace platform::gfx
