// The graphics device on its own: pixel placement, textures, blending, alpha
// test, depth, stencil, culling, filtering, two stages, effects, loss and
// reset, and textures made and dropped on other threads. Headless: every
// result is read back from the back buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Gfx.h"
#include "platform/GfxTestHooks.h"
#include "platform/Window.h"

namespace gfx = platform::gfx;

namespace {

struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 28);

struct ColorVertex {
    float x, y, z, rhw;
    uint32_t color;
};

constexpr uint32_t kFvfSprite = gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1;
constexpr uint32_t kFvfColor = gfx::kFvfXyzRhw | gfx::kFvfDiffuse;

class Recorder : public gfx::CallRecorder {
public:
    void OnDeviceCall(const gfx::DeviceCall& call) override { calls.push_back(call); }
    std::vector<gfx::DeviceCall> calls;
};

class GfxDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = platform::CreateMainWindow("gfx test", 640, 480, true, &error);
        ASSERT_NE(window_, nullptr) << error;
        system_ = gfx::System::Create(gfx::kSdkVersion);
        ASSERT_NE(system_, nullptr);
        gfx::PresentParameters pp;
        pp.windowed = true;
        pp.deviceWindow = window_;
        pp.enableAutoDepthStencil = true;
        pp.autoDepthStencilFormat = gfx::Format::D24S8;
        pp.presentationInterval = gfx::PresentInterval::Immediate;
        ASSERT_EQ(
            system_->CreateDevice(0, gfx::DeviceType::Hal, window_,
                                  gfx::kCreateHardwareVertexProcessing | gfx::kCreateMultithreaded,
                                  &pp, &device_),
            gfx::Result::Ok);
    }
    static void TearDownTestSuite() {
        if (device_) device_->Release();
        if (system_) system_->Release();
        platform::DestroyMainWindow(window_);
        device_ = nullptr;
        system_ = nullptr;
        window_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(device_, nullptr);
        gfx::PresentParameters pp = device_->Parameters();
        ASSERT_EQ(device_->Reset(&pp), gfx::Result::Ok);  // default states
        device_->Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, 0xFF000000,
                       1.0f, 0);
    }

    gfx::Device* D() { return device_; }

    uint32_t Pixel(int x, int y) {
        if (pixels_.empty()) {
            uint32_t w = 0, h = 0;
            EXPECT_TRUE(device_->ReadBackBuffer(&pixels_, &w, &h));
            EXPECT_EQ(w, 640u);
            EXPECT_EQ(h, 480u);
        }
        return pixels_[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
    }
    void Invalidate() { pixels_.clear(); }

    // Draws an untextured rectangle with sprite-style coordinates: pixels
    // [x0, x1) x [y0, y1) are covered.
    void Rect(float x0, float y0, float x1, float y1, uint32_t color, bool clockwise = true) {
        ColorVertex v[4] = {{x0 - 0.5f, y0 - 0.5f, 0.5f, 1, color},
                            {x1 - 0.5f, y0 - 0.5f, 0.5f, 1, color},
                            {x0 - 0.5f, y1 - 0.5f, 0.5f, 1, color},
                            {x1 - 0.5f, y1 - 0.5f, 0.5f, 1, color}};
        if (!clockwise) std::swap(v[1], v[2]);
        D()->SetTexture(0, nullptr);
        D()->SetFVF(kFvfColor);
        EXPECT_EQ(
            D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof(ColorVertex)),
            gfx::Result::Ok);
    }

    void TexturedRect(gfx::Texture* texture, float x0, float y0, float x1, float y1, float u0,
                      float v0, float u1, float v1, uint32_t color = 0xFFFFFFFF) {
        Vertex v[4] = {{x0 - 0.5f, y0 - 0.5f, 0.5f, 1, color, u0, v0},
                       {x1 - 0.5f, y0 - 0.5f, 0.5f, 1, color, u1, v0},
                       {x0 - 0.5f, y1 - 0.5f, 0.5f, 1, color, u0, v1},
                       {x1 - 0.5f, y1 - 0.5f, 0.5f, 1, color, u1, v1}};
        D()->SetTexture(0, texture);
        D()->SetFVF(kFvfSprite);
        EXPECT_EQ(D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof(Vertex)),
                  gfx::Result::Ok);
    }

    gfx::Texture* MakeTexture(gfx::Format format, uint32_t w, uint32_t h,
                              const std::vector<uint32_t>& texels) {
        gfx::Texture* t = nullptr;
        EXPECT_EQ(D()->CreateTexture(w, h, 1, 0, format, gfx::Pool::Managed, &t), gfx::Result::Ok);
        if (!t) return nullptr;
        Fill(t, texels);
        return t;
    }
    static void Fill(gfx::Texture* t, const std::vector<uint32_t>& texels) {
        gfx::SurfaceDesc desc;
        t->GetLevelDesc(0, &desc);
        gfx::LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), gfx::Result::Ok);
        for (uint32_t y = 0; y < desc.height; ++y)
            for (uint32_t x = 0; x < desc.width; ++x) {
                uint32_t value = texels[y * desc.width + x];
                auto* row = static_cast<uint8_t*>(lr.bits) + static_cast<size_t>(y) * lr.pitch;
                if (desc.format == gfx::Format::A1R5G5B5) {
                    auto v16 = static_cast<uint16_t>(value);
                    std::memcpy(row + 2 * x, &v16, 2);
                } else {
                    std::memcpy(row + 4 * x, &value, 4);
                }
            }
        ASSERT_EQ(t->UnlockRect(0), gfx::Result::Ok);
    }

    void Begin() {
        Invalidate();
        ASSERT_EQ(D()->BeginScene(), gfx::Result::Ok);
    }
    void End() { ASSERT_EQ(D()->EndScene(), gfx::Result::Ok); }

    static platform::WindowHandle window_;
    static gfx::System* system_;
    static gfx::Device* device_;
    std::vector<uint32_t> pixels_;
};

platform::WindowHandle GfxDevice::window_ = nullptr;
gfx::System* GfxDevice::system_ = nullptr;
gfx::Device* GfxDevice::device_ = nullptr;

TEST_F(GfxDevice, PixelCentresLieOnWholeCoordinates) {
    Begin();
    Rect(10, 20, 13, 22, 0xFFFF0000);
    End();
    // Exactly pixels 10..12 x 20..21.
    EXPECT_EQ(Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 21), 0xFF0000u);
    EXPECT_EQ(Pixel(9, 20), 0u);
    EXPECT_EQ(Pixel(13, 20), 0u);
    EXPECT_EQ(Pixel(10, 19), 0u);
    EXPECT_EQ(Pixel(10, 22), 0u);
}

TEST_F(GfxDevice, CallersRoundingModeIsKept) {
    // The game loop draws under upward rounding; the device must neither
    // change it for the caller nor hand it to the driver.
    std::fesetround(FE_UPWARD);
    Begin();
    Rect(10.2f, 20.7f, 13.2f, 22.7f, 0xFFFF0000);
    D()->SetRenderState(gfx::RenderState::AlphaRef, 5);  // a state change flushes the draw
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    End();
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(Pixel(10, 21), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 22), 0xFF0000u);
    EXPECT_EQ(Pixel(13, 21), 0u);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

TEST_F(GfxDevice, ClearFillsTargetAndDrawsOutsideASceneFail) {
    ASSERT_EQ(D()->Clear(gfx::kClearTarget, 0xFF123456, 1.0f, 0), gfx::Result::Ok);
    Invalidate();
    EXPECT_EQ(Pixel(0, 0), 0x123456u);
    EXPECT_EQ(Pixel(639, 479), 0x123456u);
    ColorVertex v[3] = {};
    D()->SetFVF(kFvfColor);
    EXPECT_EQ(D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, v, sizeof v[0]),
              gfx::Result::InvalidCall);
    EXPECT_EQ(D()->EndScene(), gfx::Result::InvalidCall);
}

TEST_F(GfxDevice, TexturesOfBothFormatsSampleTexelForPixel) {
    // A1R5G5B5: red opaque, green opaque, transparent, blue opaque.
    gfx::Texture* t16 = MakeTexture(gfx::Format::A1R5G5B5, 2, 2, {0xFC00, 0x83E0, 0x0000, 0x801F});
    gfx::Texture* t32 =
        MakeTexture(gfx::Format::A8R8G8B8, 2, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0});
    Begin();
    TexturedRect(t16, 0, 0, 2, 2, 0, 0, 1, 1);
    TexturedRect(t32, 10, 0, 12, 2, 0, 0, 1, 1);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(Pixel(10, 0), 0x102030u);
    EXPECT_EQ(Pixel(11, 0), 0x405060u);
    EXPECT_EQ(Pixel(10, 1), 0x708090u);
    EXPECT_EQ(Pixel(11, 1), 0xA0B0C0u);
    t16->Release();
    t32->Release();
}

TEST_F(GfxDevice, UnlockBetweenDrawsUpdatesOnlyLaterDraws) {
    gfx::Texture* t = MakeTexture(gfx::Format::A8R8G8B8, 1, 1, {0xFFFF0000});
    Begin();
    TexturedRect(t, 0, 0, 4, 4, 0, 0, 1, 1);
    Fill(t, {0xFF00FF00});
    TexturedRect(t, 8, 0, 12, 4, 0, 0, 1, 1);
    End();
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(9, 1), 0x00FF00u);
    t->Release();
}

TEST_F(GfxDevice, BlendOperationsIncludingReverseSubtract) {
    struct Case {
        uint32_t op, src, dst;
        uint32_t expect;
    };
    // Destination 0x806040, source colour 0x204060 at alpha 0x80.
    const Case cases[] = {
        {gfx::kBlendOpAdd, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, 0x505050},
        {gfx::kBlendOpAdd, gfx::kBlendSrcAlpha, gfx::kBlendOne, 0x908070},
        {gfx::kBlendOpRevSubtract, gfx::kBlendSrcAlpha, gfx::kBlendOne, 0x704010},
        {gfx::kBlendOpAdd, gfx::kBlendZero, gfx::kBlendSrcColor, 0x101818},
    };
    for (const Case& c : cases) {
        D()->Clear(gfx::kClearTarget, 0xFF806040, 1.0f, 0);
        Begin();
        // Stage 0 passes the texture's alpha by default; take the vertex's.
        D()->SetTextureStageState(0, gfx::StageState::AlphaOp, gfx::kTopModulate);
        D()->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
        D()->SetRenderState(gfx::RenderState::BlendOp, c.op);
        D()->SetRenderState(gfx::RenderState::SrcBlend, c.src);
        D()->SetRenderState(gfx::RenderState::DestBlend, c.dst);
        Rect(0, 0, 2, 2, 0x80204060);
        End();
        uint32_t got = Pixel(0, 0);
        for (int shift : {0, 8, 16}) {
            int g = (got >> shift) & 0xFF, e = (c.expect >> shift) & 0xFF;
            EXPECT_NEAR(g, e, 1) << "op " << c.op << " src " << c.src << " dst " << c.dst;
        }
    }
}

TEST_F(GfxDevice, AlphaTestPassesAlphaAtLeastTheReference) {
    gfx::Texture* t =
        MakeTexture(gfx::Format::A8R8G8B8, 3, 1, {0x00FF0000, 0x01FF0000, 0x02FF0000});
    Begin();
    D()->SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
    D()->SetRenderState(gfx::RenderState::AlphaRef, 1);
    D()->SetRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreaterEqual);
    TexturedRect(t, 0, 0, 3, 1, 0, 0, 1, 1);
    End();
    EXPECT_EQ(Pixel(0, 0), 0u);  // alpha 0 fails
    EXPECT_EQ(Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(2, 0), 0xFF0000u);
    t->Release();
}

TEST_F(GfxDevice, DepthTestAndWrites) {
    auto quad = [&](float z, uint32_t color) {
        ColorVertex v[4] = {{-0.5f, -0.5f, z, 1, color},
                            {3.5f, -0.5f, z, 1, color},
                            {-0.5f, 3.5f, z, 1, color},
                            {3.5f, 3.5f, z, 1, color}};
        D()->SetFVF(kFvfColor);
        D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof v[0]);
    };
    Begin();
    D()->SetRenderState(gfx::RenderState::ZEnable, 1);
    D()->SetRenderState(gfx::RenderState::ZWriteEnable, 1);
    D()->SetRenderState(gfx::RenderState::ZFunc, gfx::kCmpLessEqual);
    quad(0.3f, 0xFFFF0000);
    quad(0.6f, 0xFF00FF00);  // behind: hidden
    End();
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
    Begin();
    D()->SetRenderState(gfx::RenderState::ZFunc, gfx::kCmpAlways);
    quad(0.6f, 0xFF0000FF);
    End();
    EXPECT_EQ(Pixel(1, 1), 0x0000FFu);
}

TEST_F(GfxDevice, StencilMaskingSequence) {
    Begin();
    // Mask: drawing writes the value into the stencil only (depth NEVER).
    D()->SetRenderState(gfx::RenderState::StencilEnable, 1);
    D()->SetRenderState(gfx::RenderState::ZEnable, 1);
    D()->SetRenderState(gfx::RenderState::ZWriteEnable, 0);
    D()->SetRenderState(gfx::RenderState::ZFunc, gfx::kCmpNever);
    D()->SetRenderState(gfx::RenderState::StencilFunc, gfx::kCmpAlways);
    D()->SetRenderState(gfx::RenderState::StencilRef, 7);
    D()->SetRenderState(gfx::RenderState::StencilZFail, gfx::kStencilReplace);
    Rect(0, 0, 4, 4, 0xFFFF0000);
    // Masked content shows only where the stencil holds 7.
    D()->SetRenderState(gfx::RenderState::ZEnable, 0);
    D()->SetRenderState(gfx::RenderState::ZFunc, gfx::kCmpLessEqual);
    D()->SetRenderState(gfx::RenderState::StencilFunc, gfx::kCmpEqual);
    Rect(2, 2, 8, 8, 0xFF00FF00);
    End();
    EXPECT_EQ(Pixel(1, 1), 0u);         // the mask itself drew nothing
    EXPECT_EQ(Pixel(3, 3), 0x00FF00u);  // inside the mask
    EXPECT_EQ(Pixel(5, 5), 0u);         // outside
}

TEST_F(GfxDevice, CullModesFollowScreenWinding) {
    struct Case {
        uint32_t mode;
        bool clockwiseShown, counterShown;
    };
    const Case cases[] = {
        {gfx::kCullNone, true, true}, {gfx::kCullCcw, true, false}, {gfx::kCullCw, false, true}};
    for (const Case& c : cases) {
        D()->Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0);
        Begin();
        D()->SetRenderState(gfx::RenderState::CullMode, c.mode);
        Rect(0, 0, 4, 4, 0xFFFFFFFF, true);
        Rect(10, 0, 14, 4, 0xFFFFFFFF, false);
        End();
        EXPECT_EQ(Pixel(1, 1) != 0, c.clockwiseShown) << c.mode;
        EXPECT_EQ(Pixel(11, 1) != 0, c.counterShown) << c.mode;
    }
    // The device default culls counter-clockwise quads.
    uint32_t cull = 0;
    gfx::PresentParameters pp = D()->Parameters();
    D()->Reset(&pp);
    D()->GetRenderState(gfx::RenderState::CullMode, &cull);
    EXPECT_EQ(cull, gfx::kCullCcw);
}

TEST_F(GfxDevice, PointAndLinearFiltering) {
    gfx::Texture* t = MakeTexture(gfx::Format::A8R8G8B8, 2, 1, {0xFF000000, 0xFFFFFFFF});
    Begin();
    // Four pixels over two texels: point repeats, linear blends between.
    TexturedRect(t, 0, 0, 4, 1, 0, 0, 1, 1);
    D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterLinear);
    D()->SetSamplerState(0, gfx::kSampMinFilter, gfx::kFilterLinear);
    D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressClamp);
    TexturedRect(t, 0, 2, 4, 3, 0, 0, 1, 1);
    End();
    EXPECT_EQ(Pixel(1, 0), 0u);
    EXPECT_EQ(Pixel(2, 0), 0xFFFFFFu);
    uint32_t blended = Pixel(1, 2) & 0xFF;
    EXPECT_GT(blended, 0x20u);
    EXPECT_LT(blended, 0x80u);
    EXPECT_EQ(Pixel(0, 2), 0u);
    t->Release();
}

TEST_F(GfxDevice, SecondStageModulatesTheFirst) {
    // Two rounds of textures new to the GPU in both stages: each upload must
    // leave the other stage's binding alone.
    struct Round {
        uint32_t first, second;
        int red, green;
    };
    const Round rounds[] = {{0xFFFF8000, 0xFF808080, 0x80, 0x40},
                            {0xFF00FF00, 0xFFFFFFFF, 0x00, 0xFF}};
    D()->SetTextureStageState(1, gfx::StageState::ColorOp, gfx::kTopModulate);
    D()->SetTextureStageState(1, gfx::StageState::ColorArg1, gfx::kTaTexture);
    D()->SetTextureStageState(1, gfx::StageState::ColorArg2, gfx::kTaCurrent);
    for (const Round& r : rounds) {
        gfx::Texture* a = MakeTexture(gfx::Format::A8R8G8B8, 1, 1, {r.first});
        gfx::Texture* b = MakeTexture(gfx::Format::A8R8G8B8, 1, 1, {r.second});
        Begin();
        D()->SetTexture(1, b);
        TexturedRect(a, 0, 0, 2, 2, 0, 0, 1, 1);
        End();
        uint32_t p = Pixel(0, 0);
        EXPECT_NEAR(static_cast<int>(p >> 16), r.red, 1);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), r.green, 1);
        D()->SetTexture(1, nullptr);
        a->Release();
        b->Release();
    }
}

// Consecutive draws of one picture join into one batch, and batches whose
// every fragment has full alpha are drawn without blending and alpha test:
// both give the pixels the same draws give one by one and exactly as set;
// so do draws made without the depth-stencil buffer bound when they neither
// test nor write it, and solid rectangles copied texel for pixel from their
// picture. What must not change (a translucent picture or vertex colour, another
// blend, a second stage, a border colour) stays as it is. Each scene runs
// from fresh textures and default states.
TEST_F(GfxDevice, JoinedAndSolidDrawsMatchSeparateDrawsPixelForPixel) {
    struct Pictures {
        gfx::Texture *soft, *soft2, *opaque, *opaque16, *x32, *holes16, *noise, *sheet;
        gfx::Texture *island, *rim, *clear;  // alpha 0 but for a middle, an edge, nowhere
        gfx::Texture* backdrop;              // opaque, neighbouring texels all differ
    };
    auto pattern = [](uint32_t seed, bool opaque) {
        std::vector<uint32_t> px(64);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                uint32_t alpha = opaque ? 0xFF : 0x40 + (x * 24 + y * 7 + seed * 50) % 0xC0;
                px[y * 8 + x] = alpha << 24 | ((x * 29 + seed * 90) & 0xFF) << 16 |
                                ((y * 31 + seed * 40) & 0xFF) << 8 | ((seed * 70 + x * y) & 0xFF);
            }
        return px;
    };
    auto pattern16 = [](bool holes) {
        std::vector<uint32_t> px(64);
        for (uint32_t i = 0; i < 64; ++i)
            px[i] = (holes && i % 5 == 0 ? 0u : 0x8000u) | (i * 977) % 0x8000;
        return px;
    };
    auto make = [&]() {
        Pictures p;
        p.soft = MakeTexture(gfx::Format::A8R8G8B8, 8, 8, pattern(1, false));
        p.soft2 = MakeTexture(gfx::Format::A8R8G8B8, 8, 8, pattern(2, false));
        p.opaque = MakeTexture(gfx::Format::A8R8G8B8, 8, 8, pattern(3, true));
        p.opaque16 = MakeTexture(gfx::Format::A1R5G5B5, 8, 8, pattern16(false));
        p.x32 = MakeTexture(gfx::Format::X8R8G8B8, 8, 8, pattern(4, false));  // alpha unused
        p.holes16 = MakeTexture(gfx::Format::A1R5G5B5, 8, 8, pattern16(true));
        // Neighbouring texels all differ, so a filter reading any texel
        // beside the nearest one shows.
        std::vector<uint32_t> noise(37 * 23), sheet(20 * 36);
        uint32_t bits = 12345;
        for (auto* px : {&noise, &sheet})
            for (uint32_t& texel : *px) {
                bits = bits * 1103515245u + 12345u;
                texel = (0x40u + (bits >> 24) % 0xC0u) << 24 | (bits >> 8 & 0xFFFFFF);
            }
        p.noise = MakeTexture(gfx::Format::A8R8G8B8, 37, 23, noise);
        p.sheet = MakeTexture(gfx::Format::A8R8G8B8, 20, 36, sheet);
        auto cut = [&](int x0, int y0, int x1, int y1) {
            std::vector<uint32_t> px(40 * 30, 0x00FFFFFFu);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) px[y * 40 + x] = noise[(y * 40 + x) % noise.size()];
            return MakeTexture(gfx::Format::A8R8G8B8, 40, 30, px);
        };
        p.island = cut(10, 8, 26, 21);
        p.rim = cut(0, 8, 12, 30);
        p.clear = cut(0, 0, 0, 0);
        for (uint32_t& texel : noise) texel |= 0xFF000000u;
        p.backdrop = MakeTexture(gfx::Format::A8R8G8B8, 37, 23, noise);
        return p;
    };
    auto sprite = [&](gfx::Texture* t, float x, float y, uint32_t color = 0xFFF0E0D0) {
        TexturedRect(t, x, y, x + 24, y + 24, 0, 0, 1.5f, 1.25f, color);
    };
    // The engine's usual states: modulated alpha, source-alpha blending,
    // alpha test at least 1.
    auto usual = [&]() {
        D()->SetTextureStageState(0, gfx::StageState::AlphaOp, gfx::kTopModulate);
        D()->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
        D()->SetRenderState(gfx::RenderState::SrcBlend, gfx::kBlendSrcAlpha);
        D()->SetRenderState(gfx::RenderState::DestBlend, gfx::kBlendInvSrcAlpha);
        D()->SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
        D()->SetRenderState(gfx::RenderState::AlphaRef, 1);
        D()->SetRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreaterEqual);
    };
    // An untextured opaque quad of pixels [x0, x1) x [y0, y1) at depth z.
    auto quad = [&](float x0, float y0, float x1, float y1, float z, uint32_t color) {
        ColorVertex v[4] = {{x0 - 0.5f, y0 - 0.5f, z, 1, color},
                            {x1 - 0.5f, y0 - 0.5f, z, 1, color},
                            {x0 - 0.5f, y1 - 0.5f, z, 1, color},
                            {x1 - 0.5f, y1 - 0.5f, z, 1, color}};
        D()->SetTexture(0, nullptr);
        D()->SetFVF(kFvfColor);
        D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof(ColorVertex));
    };
    auto set = [&](gfx::RenderState state, uint32_t value) { D()->SetRenderState(state, value); };
    using RS = gfx::RenderState;
    struct Scene {
        const char* name;
        std::function<void(Pictures&)> draw;
        uint64_t separate, joined, solid;  // batches; of the joined, drawn solid
        uint64_t colorOnly = 0;            // of the joined, drawn without depth and stencil
        uint64_t nearest = 0;              // of the joined, sampled nearest for linear
        uint64_t trimmed = 0;              // of the joined, drawn where their texels show
        uint64_t copied = 0;               // of the joined, copied from their texture
    };
    const Scene scenes[] = {
        {"opaque and soft pictures overlapping",
         [&](Pictures& p) {
             usual();
             gfx::Texture* order[] = {p.opaque, p.opaque, p.soft,    p.soft,  p.opaque16,
                                      p.x32,    p.soft2,  p.holes16, p.opaque};
             for (int i = 0; i < 9; ++i) sprite(order[i], 10.0f + 9 * i, 10.0f + 5 * (i % 4));
         },
         9, 7, 4},
        {"translucent vertex colours and other blends stay blended",
         [&](Pictures& p) {
             usual();
             sprite(p.opaque, 10, 10, 0xC0FFFFFF);
             sprite(p.opaque, 20, 14);  // joins the translucent one
             D()->SetRenderState(gfx::RenderState::BlendOp, gfx::kBlendOpRevSubtract);
             D()->SetRenderState(gfx::RenderState::DestBlend, gfx::kBlendOne);
             sprite(p.opaque, 30, 18);
             D()->SetRenderState(gfx::RenderState::BlendOp, gfx::kBlendOpAdd);
             D()->SetRenderState(gfx::RenderState::SrcBlend, gfx::kBlendZero);
             D()->SetRenderState(gfx::RenderState::DestBlend, gfx::kBlendSrcColor);
             sprite(p.opaque, 40, 22);
             D()->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
             sprite(p.opaque, 50, 26);  // no blending: solid, the alpha test goes
             D()->SetRenderState(gfx::RenderState::AlphaTestEnable, 0);
             sprite(p.soft, 60, 30);
         },
         6, 5, 1},
        {"an alpha test that full alpha fails, a border colour, a second stage",
         [&](Pictures& p) {
             usual();
             D()->SetRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpLess);
             D()->SetRenderState(gfx::RenderState::AlphaRef, 0x80);
             sprite(p.opaque, 10, 10);
             D()->SetRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreaterEqual);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressBorder);
             D()->SetSamplerState(0, gfx::kSampBorderColor, 0x00FF00FF);
             sprite(p.opaque, 20, 14);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressWrap);
             D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterLinear);
             sprite(p.opaque, 30, 18);  // solid
             D()->SetTextureStageState(1, gfx::StageState::ColorOp, gfx::kTopModulate);
             D()->SetTextureStageState(1, gfx::StageState::ColorArg1, gfx::kTaTexture);
             D()->SetTextureStageState(1, gfx::StageState::AlphaOp, gfx::kTopModulate);
             D()->SetTextureStageState(1, gfx::StageState::AlphaArg1, gfx::kTaTexture);
             D()->SetTexture(1, p.soft);
             sprite(p.opaque, 40, 22);
             D()->SetTexture(1, nullptr);
         },
         4, 4, 1},
        {"fans, strips and lists join; lines do not",
         [&](Pictures& p) {
             usual();
             D()->SetFVF(kFvfSprite);
             Vertex fan[5] = {{30, 30, 0.5f, 1, 0xFFFFFFFF, 0.5f, 0.5f},
                              {10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                              {50, 10, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                              {50, 50, 0.5f, 1, 0xFFFFFFFF, 1, 1},
                              {10, 50, 0.5f, 1, 0xFFFFFFFF, 0, 1}};
             D()->SetTexture(0, p.opaque);
             D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 3, fan, sizeof(Vertex));
             D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, fan + 1, sizeof(Vertex));
             sprite(p.opaque, 20, 20);  // a strip
             D()->DrawPrimitiveUP(gfx::PrimitiveType::LineStrip, 3, fan + 1, sizeof(Vertex));
             sprite(p.opaque, 40, 40);
         },
         5, 3, 3},
        {"a picture changed between its draws",
         [&](Pictures& p) {
             usual();
             sprite(p.opaque, 10, 10);
             Fill(p.opaque, pattern(5, false));
             sprite(p.opaque, 20, 10);  // the earlier draw keeps the old picture
             sprite(p.opaque, 30, 10);
         },
         3, 2, 1},
        {"depth and stencil written and tested between draws that use neither",
         [&](Pictures& p) {
             usual();
             set(RS::ZEnable, 0);
             sprite(p.opaque, 10, 10);
             set(RS::ZEnable, 1);
             set(RS::ZWriteEnable, 1);
             set(RS::ZFunc, gfx::kCmpAlways);
             quad(20, 20, 60, 60, 0.3f, 0xFF2040C0);  // leaves depth 0.3
             set(RS::ZEnable, 0);
             sprite(p.soft, 30, 30);  // over it, depth untouched
             set(RS::ZEnable, 1);
             set(RS::ZWriteEnable, 0);
             set(RS::ZFunc, gfx::kCmpLessEqual);
             quad(10, 10, 80, 80, 0.5f, 0xFFC0A020);  // hidden where depth is 0.3
             set(RS::ZEnable, 0);
             sprite(p.soft2, 70, 10);
             D()->Clear(gfx::kClearZBuffer, 0, 1.0f, 0);  // while drawing without depth
             set(RS::ZEnable, 1);
             quad(15, 40, 90, 90, 0.5f, 0xFF30C030);  // passes everywhere
             // A stencil mask and a draw it masks, then one without either.
             set(RS::StencilEnable, 1);
             set(RS::ZFunc, gfx::kCmpNever);
             set(RS::StencilFunc, gfx::kCmpAlways);
             set(RS::StencilRef, 7);
             set(RS::StencilZFail, gfx::kStencilReplace);
             quad(100, 10, 140, 50, 0.5f, 0xFFFF0000);
             set(RS::ZEnable, 0);
             set(RS::ZFunc, gfx::kCmpLessEqual);
             set(RS::StencilFunc, gfx::kCmpEqual);
             sprite(p.opaque, 110, 20);
             set(RS::StencilEnable, 0);
             sprite(p.soft, 120, 30);
         },
         9, 9, 6, 4},
        {"linear filtering of pictures placed texel for pixel samples nearest",
         [&](Pictures& p) {
             usual();
             auto linear = [&](uint32_t filter) {
                 D()->SetSamplerState(0, gfx::kSampMagFilter, filter);
                 D()->SetSamplerState(0, gfx::kSampMinFilter, filter);
             };
             linear(gfx::kFilterLinear);
             // Whole pixels, twice across with wrapping, at the screen's edge.
             TexturedRect(p.noise, 100, 100, 137, 123, 0, 0, 1, 1);
             TexturedRect(p.noise, 200, 40, 274, 63, 0, 0, 2, 1);
             TexturedRect(p.noise, 603, 457, 640, 480, 0, 0, 1, 1);
             // Rows of a sheet, as the menus draw their items.
             for (int row = 0; row < 12; ++row)
                 TexturedRect(p.sheet, 300, 300.0f + 3 * row, 320, 303.0f + 3 * row, 0,
                              static_cast<float>(11 - row) / 12.0f, 1,
                              static_cast<float>(12 - row) / 12.0f, 0xFFC0E0FF);
             // Scaled, half a pixel off, and sampled past a border: linear.
             TexturedRect(p.noise, 10, 200, 84, 246, 0, 0, 1, 1);
             TexturedRect(p.sheet, 150.5f, 200, 170.5f, 236, 0, 0, 1, 1);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressBorder);
             TexturedRect(p.noise, 400, 200, 437, 223, 0, 0, 1, 1);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressWrap);
             linear(gfx::kFilterPoint);
             TexturedRect(p.sheet, 500, 200, 520, 236, 0, 0, 1, 1);  // nearest as set
         },
         19, 6, 0, 0, 2, 5},
        {"rectangles draw only where their texels of alpha not 0 can show",
         [&](Pictures& p) {
             usual();
             D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterLinear);
             D()->SetSamplerState(0, gfx::kSampMinFilter, gfx::kFilterLinear);
             // Placed texel for pixel, scaled at a fraction of a pixel,
             // mirrored, and twice in one batch.
             TexturedRect(p.island, 10, 10, 50, 40, 0, 0, 1, 1);
             TexturedRect(p.island, 60.3f, 10.6f, 163.1f, 81.7f, 0, 0, 1, 1);
             TexturedRect(p.island, 170, 10, 210, 40, 1, 0, 0, 1);
             // Shown texels at the edge: the filter wraps there.
             TexturedRect(p.rim, 230.5f, 10, 290.5f, 55, 0, 0, 1, 1);
             TexturedRect(p.rim, 300, 10, 340, 40, 0, 0, 1, 1);
             TexturedRect(p.clear, 350, 10, 390, 40, 0, 0, 1, 1);  // nothing to show
             // Turned: drawn whole.
             Vertex turned[4] = {{420, 100, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                 {450, 110, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                 {410, 130, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                 {440, 140, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
             D()->SetTexture(0, p.island);
             D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, turned, sizeof(Vertex));
             // Without the alpha test alpha 0 still blends: drawn whole.
             set(RS::AlphaTestEnable, 0);
             TexturedRect(p.rim, 500, 10, 540, 40, 0, 0, 1, 1);
         },
         8, 5, 0, 0, 1, 3},
        {"opaque pictures placed texel for pixel on whole pixels are copied",
         [&](Pictures& p) {
             usual();
             set(RS::ZEnable, 0);
             set(RS::CullMode, gfx::kCullNone);
             D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterLinear);
             D()->SetSamplerState(0, gfx::kSampMinFilter, gfx::kFilterLinear);
             const float w = 37, h = 23;
             // Whole, a part, and past the screen's bottom-right corner: one
             // batch, copied; then a small picture of its own.
             TexturedRect(p.backdrop, 100, 100, 137, 123, 0, 0, 1, 1);
             TexturedRect(p.backdrop, 10, 200, 20, 210, 5 / w, 3 / h, 15 / w, 13 / h);
             TexturedRect(p.backdrop, 620, 470, 657, 493, 0, 0, 1, 1);
             TexturedRect(p.opaque, 300, 300, 308, 308, 0, 0, 1, 1);
             // Past the top-left corner too, sampled nearest as set.
             D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterPoint);
             D()->SetSamplerState(0, gfx::kSampMinFilter, gfx::kFilterPoint);
             TexturedRect(p.backdrop, -7, -5, 30, 18, 0, 0, 1, 1);
             // Drawn: tinted, half a pixel off, wrapping, depth-tested, a
             // picture without alpha and linear filtering with mirrored
             // addressing; each kept from joining the last by a small picture
             // between them (copied) or a state.
             auto apart = [&] { TexturedRect(p.opaque, 600, 10, 608, 18, 0, 0, 1, 1); };
             apart();
             TexturedRect(p.backdrop, 200, 10, 237, 33, 0, 0, 1, 1, 0xFFF0E0D0);
             apart();
             TexturedRect(p.backdrop, 150.5f, 250, 187.5f, 273, 0, 0, 1, 1);
             apart();
             TexturedRect(p.backdrop, 400, 200, 474, 223, 0, 0, 2, 1);
             set(RS::ZEnable, 1);
             TexturedRect(p.backdrop, 400, 300, 437, 323, 0, 0, 1, 1);
             set(RS::ZEnable, 0);
             TexturedRect(p.x32, 500, 300, 508, 308, 0, 0, 1, 1);
             // Filtered linearly where that is not drawn as nearest.
             D()->SetSamplerState(0, gfx::kSampMagFilter, gfx::kFilterLinear);
             D()->SetSamplerState(0, gfx::kSampMinFilter, gfx::kFilterLinear);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressMirror);
             TexturedRect(p.backdrop, 450, 400, 487, 423, 0, 0, 1, 1);
             D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressWrap);
         },
         14, 12, 12, 11, 2, 0, 6},
    };

    struct Run {
        std::vector<uint32_t> pixels;
        uint64_t batches = 0, solid = 0, colorOnly = 0, nearest = 0, trimmed = 0, copied = 0;
    };
    auto run = [&](const Scene& scene, bool joined) {
        gfx::PresentParameters pp = D()->Parameters();
        EXPECT_EQ(D()->Reset(&pp), gfx::Result::Ok);
        D()->Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, 0xFF406080, 1.0f,
                   0);
        Pictures p = make();
        gfx::SetBatching(D(), joined);
        Run r;
        gfx::DeviceStats before = gfx::GetDeviceStats(D());
        Begin();
        scene.draw(p);
        End();
        gfx::DeviceStats after = gfx::GetDeviceStats(D());
        r.batches = after.batches - before.batches;
        r.solid = after.solidBatches - before.solidBatches;
        r.colorOnly = after.colorOnlyBatches - before.colorOnlyBatches;
        r.nearest = after.nearestBatches - before.nearestBatches;
        r.trimmed = after.trimmedBatches - before.trimmedBatches;
        r.copied = after.copiedBatches - before.copiedBatches;
        gfx::SetBatching(D(), true);
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(D()->ReadBackBuffer(&r.pixels, &w, &h));
        for (gfx::Texture* t : {p.soft, p.soft2, p.opaque, p.opaque16, p.x32, p.holes16, p.noise,
                                p.sheet, p.island, p.rim, p.clear, p.backdrop})
            t->Release();
        return r;
    };
    for (const Scene& scene : scenes) {
        Run separate = run(scene, false), joined = run(scene, true);
        EXPECT_EQ(separate.batches, scene.separate) << scene.name;
        EXPECT_EQ(separate.solid, 0u) << scene.name;
        EXPECT_EQ(joined.batches, scene.joined) << scene.name;
        EXPECT_EQ(joined.solid, scene.solid) << scene.name;
        EXPECT_EQ(separate.colorOnly, 0u) << scene.name;
        EXPECT_EQ(joined.colorOnly, scene.colorOnly) << scene.name;
        EXPECT_EQ(separate.nearest, 0u) << scene.name;
        EXPECT_EQ(joined.nearest, scene.nearest) << scene.name;
        EXPECT_EQ(separate.trimmed, 0u) << scene.name;
        EXPECT_EQ(joined.trimmed, scene.trimmed) << scene.name;
        EXPECT_EQ(separate.copied, 0u) << scene.name;
        EXPECT_EQ(joined.copied, scene.copied) << scene.name;
        ASSERT_EQ(separate.pixels.size(), joined.pixels.size());
        size_t differ = 0, first = 0, drawn = 0;
        for (size_t i = 0; i < joined.pixels.size(); ++i) {
            if (separate.pixels[i] != 0xFF406080u) ++drawn;
            if (separate.pixels[i] == joined.pixels[i]) continue;
            if (differ++ == 0) first = i;
        }
        EXPECT_EQ(differ, 0u) << scene.name << ": first at (" << first % 640 << ", " << first / 640
                              << ")";
        EXPECT_GT(drawn, 400u) << scene.name;
    }
}

TEST_F(GfxDevice, ClipSpaceVerticesLandLikePretransformedOnes) {
    // Clip coordinates of the emulated device: pixel x = (cx + 1) * 320.
    auto clipX = [](float px) { return px / 320.0f - 1.0f; };
    auto clipY = [](float py) { return 1.0f - py / 240.0f; };
    ColorVertex v[4] = {{clipX(19.5f), clipY(9.5f), 0.5f, 1, 0xFF00FF00},
                        {clipX(23.5f), clipY(9.5f), 0.5f, 1, 0xFF00FF00},
                        {clipX(19.5f), clipY(12.5f), 0.5f, 1, 0xFF00FF00},
                        {clipX(23.5f), clipY(12.5f), 0.5f, 1, 0xFF00FF00}};
    Begin();
    D()->SetFVF(gfx::kFvfXyzw | gfx::kFvfDiffuse);
    D()->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof v[0]);
    End();
    EXPECT_EQ(Pixel(20, 10), 0x00FF00u);
    EXPECT_EQ(Pixel(23, 12), 0x00FF00u);
    EXPECT_EQ(Pixel(19, 10), 0u);
    EXPECT_EQ(Pixel(24, 10), 0u);
    EXPECT_EQ(Pixel(20, 9), 0u);
    EXPECT_EQ(Pixel(20, 13), 0u);
}

TEST_F(GfxDevice, LinesCoverTheirPixels) {
    ColorVertex v[2] = {{9.5f, 5.0f, 0, 1, 0xFFFFFFFF}, {14.5f, 5.0f, 0, 1, 0xFFFFFFFF}};
    Begin();
    D()->SetFVF(kFvfColor);
    D()->DrawPrimitiveUP(gfx::PrimitiveType::LineList, 1, v, sizeof v[0]);
    End();
    EXPECT_EQ(Pixel(10, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(14, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 4), 0u);
    EXPECT_EQ(Pixel(10, 6), 0u);
}

TEST_F(GfxDevice, ResetRestoresDefaultsAndEmptiesStages) {
    gfx::Texture* t = MakeTexture(gfx::Format::A8R8G8B8, 1, 1, {0xFFFFFFFF});
    D()->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    D()->SetRenderState(gfx::RenderState::StencilEnable, 1);
    D()->SetTexture(0, t);
    D()->SetTexture(5, t);
    gfx::PresentParameters pp = D()->Parameters();
    ASSERT_EQ(D()->Reset(&pp), gfx::Result::Ok);
    uint32_t v = 9;
    D()->GetRenderState(gfx::RenderState::AlphaBlendEnable, &v);
    EXPECT_EQ(v, 0u);
    D()->GetRenderState(gfx::RenderState::StencilEnable, &v);
    EXPECT_EQ(v, 0u);
    D()->GetRenderState(gfx::RenderState::ZEnable, &v);
    EXPECT_EQ(v, 1u);  // automatic depth buffer
    EXPECT_EQ(D()->GetTexture(0), nullptr);
    EXPECT_EQ(D()->GetTexture(5), nullptr);
    t->Release();

    // A refused size changes nothing, the window mode included.
    gfx::PresentParameters big = D()->Parameters();
    big.windowed = false;
    big.backBufferWidth = gfx::kMaxTextureSide + 1;
    EXPECT_EQ(D()->Reset(&big), gfx::Result::InvalidCall);
    EXPECT_FALSE(platform::IsWindowFullscreen(window_));
    EXPECT_EQ(D()->Parameters().backBufferWidth, pp.backBufferWidth);
}

TEST_F(GfxDevice, LossReportsLostThenNotResetUntilReset) {
    Recorder rec;
    gfx::SimulateDeviceLost(D());
    EXPECT_EQ(D()->BeginScene(), gfx::Result::DeviceLost);
    gfx::SwapChain* chain = nullptr;
    ASSERT_EQ(D()->GetSwapChain(0, &chain), gfx::Result::Ok);
    EXPECT_EQ(chain->Present(gfx::kPresentDoNotWait), gfx::Result::DeviceLost);
    EXPECT_EQ(D()->TestCooperativeLevel(), gfx::Result::DeviceLost);
    EXPECT_EQ(D()->TestCooperativeLevel(), gfx::Result::DeviceNotReset);
    gfx::PresentParameters pp = D()->Parameters();
    gfx::FailNextReset(D());
    EXPECT_NE(D()->Reset(&pp), gfx::Result::Ok);
    EXPECT_EQ(D()->TestCooperativeLevel(), gfx::Result::DeviceNotReset);
    ASSERT_EQ(D()->Reset(&pp), gfx::Result::Ok);
    EXPECT_EQ(D()->TestCooperativeLevel(), gfx::Result::Ok);
    EXPECT_EQ(chain->Present(gfx::kPresentDoNotWait), gfx::Result::Ok);
    chain->Release();
}

TEST_F(GfxDevice, RecorderSeesEveryStateCallEvenUnchanged) {
    Recorder rec;
    gfx::SetCallRecorder(D(), &rec);
    D()->SetRenderState(gfx::RenderState::BlendOp, gfx::kBlendOpAdd);
    D()->SetRenderState(gfx::RenderState::BlendOp, gfx::kBlendOpAdd);
    D()->SetSamplerState(0, gfx::kSampAddressU, gfx::kAddressClamp);
    D()->SetTexture(3, nullptr);
    gfx::SetCallRecorder(D(), nullptr);
    ASSERT_EQ(rec.calls.size(), 4u);
    EXPECT_EQ(rec.calls[0], gfx::DeviceCall::Rs(gfx::RenderState::BlendOp, gfx::kBlendOpAdd));
    EXPECT_EQ(rec.calls[1], rec.calls[0]);
    EXPECT_EQ(rec.calls[2], (gfx::DeviceCall{gfx::DeviceCall::kSamplerState, 0, gfx::kSampAddressU,
                                             gfx::kAddressClamp}));
    EXPECT_EQ(rec.calls[3], (gfx::DeviceCall{gfx::DeviceCall::kTexture, 3, 0, 0}));
}

TEST_F(GfxDevice, TextureValidationAndSquareOnlyDevices) {
    gfx::Texture* t = nullptr;
    EXPECT_EQ(D()->CreateTexture(0, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t),
              gfx::Result::InvalidCall);
    EXPECT_EQ(D()->CreateTexture(gfx::kMaxTextureSide + 1, 4, 1, 0, gfx::Format::A8R8G8B8,
                                 gfx::Pool::Managed, &t),
              gfx::Result::InvalidCall);
    EXPECT_EQ(D()->CreateTexture(4, 4, 1, 0, gfx::Format::D24S8, gfx::Pool::Managed, &t),
              gfx::Result::InvalidCall);
    ASSERT_EQ(D()->CreateTexture(100, 50, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t),
              gfx::Result::Ok);
    gfx::SurfaceDesc desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.width, 100u);
    EXPECT_EQ(desc.height, 50u);
    gfx::LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), gfx::Result::Ok);
    EXPECT_EQ(lr.pitch, 400);
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), gfx::Result::InvalidCall);  // already locked
    EXPECT_EQ(t->UnlockRect(0), gfx::Result::Ok);
    EXPECT_EQ(t->UnlockRect(0), gfx::Result::InvalidCall);
    gfx::Rect outside{90, 0, 101, 1};
    EXPECT_EQ(t->LockRect(0, &lr, &outside, 0), gfx::Result::InvalidCall);
    t->Release();
}

TEST_F(GfxDevice, TexturesMadeAndDroppedOnOtherThreadsWhileDrawing) {
    // Loader threads create and fill textures, a deleter drops them, while
    // this thread draws with some of them; nothing may race.
    std::atomic<bool> stop{false};
    std::vector<gfx::Texture*> made;
    std::mutex madeMutex;
    std::thread loader([&] {
        for (int i = 0; i < 200; ++i) {
            gfx::Texture* t = nullptr;
            if (D()->CreateTexture(8, 8, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t) !=
                gfx::Result::Ok)
                continue;
            Fill(t, std::vector<uint32_t>(64, 0xFF00FF00));
            std::lock_guard<std::mutex> lock(madeMutex);
            made.push_back(t);
        }
        stop = true;
    });
    std::thread deleter([&] {
        while (!stop) {
            gfx::Texture* t = nullptr;
            {
                std::lock_guard<std::mutex> lock(madeMutex);
                if (made.size() > 4) {
                    t = made.front();
                    made.erase(made.begin());
                }
            }
            if (t) t->Release();
        }
    });
    // The last frames start after the loader has finished, so that they draw
    // one of its textures however the threads were scheduled.
    int framesAfterStop = 0;
    while (framesAfterStop < 3) {
        const bool stopped = stop;
        gfx::Texture* t = nullptr;
        {
            std::lock_guard<std::mutex> lock(madeMutex);
            if (!made.empty()) {
                t = made.back();
                t->AddRef();
            }
        }
        Begin();
        if (t) TexturedRect(t, 0, 0, 8, 8, 0, 0, 1, 1);
        End();
        if (t) t->Release();
        if (stopped) ++framesAfterStop;
    }
    loader.join();
    deleter.join();
    for (gfx::Texture* t : made) t->Release();
    Invalidate();
    EXPECT_EQ(Pixel(4, 4), 0x00FF00u);
}

TEST_F(GfxDevice, EffectTextErrorsAreRejected) {
    const char* bad[] = {
        "pass 1 skipped\npixel\nR = T;\nend\n",            // numbering
        "pass 0 a\npixel\nR = T;\n",                       // missing end
        "param float3 v\npass 0 a\npixel\nR = T;\nend\n",  // type
        "pass 0 a\nvertex\nCLIP = P;\nend\n",              // no pixel stage
        "pass 0 a\npixel\nR = undefined_name;\nend\n",     // does not compile
        "",
    };
    for (const char* text : bad) {
        gfx::Effect* e = nullptr;
        std::string errors;
        EXPECT_NE(gfx::CreateEffect(D(), text,
                                    static_cast<uint32_t>(std::strlen(text) + (text[0] ? 0 : 1)),
                                    &e, &errors),
                  gfx::Result::Ok)
            << text;
        EXPECT_EQ(e, nullptr);
    }
}

TEST_F(GfxDevice, EffectPassUsesCommittedParameters) {
    const char* text =
        "param float4 tint\n"
        "pass 0 tinted\npixel\n    R = vec4(tint.rgb, 1.0) * V;\nend\n";
    gfx::Effect* e = nullptr;
    std::string errors;
    ASSERT_EQ(gfx::CreateEffect(D(), text, static_cast<uint32_t>(std::strlen(text)), &e, &errors),
              gfx::Result::Ok)
        << errors;
    EXPECT_EQ(e->SetVector("missing", std::array<float, 4>{}.data()), gfx::Result::InvalidCall);
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    Begin();
    e->SetVector("tint", red);
    uint32_t passes = 0;
    ASSERT_EQ(e->Begin(&passes, 0), gfx::Result::Ok);
    EXPECT_EQ(passes, 1u);
    ASSERT_EQ(e->BeginPass(0), gfx::Result::Ok);
    Rect(0, 0, 2, 2, 0xFFFFFFFF);
    e->SetVector("tint", green);
    e->CommitChanges();
    Rect(4, 0, 6, 2, 0xFFFFFFFF);
    e->EndPass();
    e->End();
    Rect(8, 0, 10, 2, 0xFF0000FF);  // fixed function again
    End();
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 1), 0x00FF00u);
    EXPECT_EQ(Pixel(9, 1), 0x0000FFu);
    e->Release();
}

TEST_F(GfxDevice, SpriteEffectCompiles) {
    std::string_view source = gfx::SpriteEffectSource();
    gfx::Effect* e = nullptr;
    std::string errors;
    ASSERT_EQ(
        gfx::CreateEffect(D(), source.data(), static_cast<uint32_t>(source.size()), &e, &errors),
        gfx::Result::Ok)
        << errors;
    EXPECT_EQ(e->PassCount(), 7u);
    e->Release();
}

TEST(GfxSystem, VersionAndInjectedFailures) {
    EXPECT_EQ(gfx::System::Create(31), nullptr);
    gfx::GetTestHooks().failSystemCreate = true;
    EXPECT_EQ(gfx::System::Create(gfx::kSdkVersion), nullptr);
    gfx::GetTestHooks().failSystemCreate = false;
}

}  // namespace
