// The device's life (creation fall-backs, loss, reset, window-mode switch),
// the device lock and frame presentation, and the renderer's state cache and
// drawing helpers, observed through the recorded device calls and the back
// buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/GfxTestHooks.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace gfx = platform::gfx;
using fixtures::BackBuffer;
using fixtures::CallLog;
using gfx::DeviceCall;
using gfx::RenderState;

namespace {

DeviceCall Rs(RenderState s, uint32_t v) { return DeviceCall::Rs(s, v); }
DeviceCall Samp(uint32_t type, uint32_t v) { return {DeviceCall::kSamplerState, 0, type, v}; }

class Renderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // These tests make and release their own device: not beside the one
        // other suites of this program share.
        fixtures::StopGraphics();
        // A failed creation shows a message box: never on a real display here.
        unsetenv("DISPLAY");
        std::string error;
        window_ = platform::CreateMainWindow("renderer test", 640, 480, true, &error);
        ASSERT_NE(window_, nullptr) << error;
    }
    static void TearDownTestSuite() { platform::DestroyMainWindow(window_); }

    void SetUp() override {
        ASSERT_TRUE(InitDirect3D(window_, 0, 0, 0));
        InitRenderer();
    }
    void TearDown() override {
        RemoveRestoreListener(&g_renderer);
        ReleaseDirect3D();
        gfx::GetTestHooks() = gfx::TestHooks{};
    }

    // Draws through the renderer inside one scene.
    template <class F>
    void Frame(F draw) {
        ASSERT_TRUE(g_renderer.BeginScene());
        draw();
        g_renderer.EndScene();
    }

    static platform::WindowHandle window_;
};

platform::WindowHandle Renderer::window_ = nullptr;

TEST_F(Renderer, DefaultSizeIsTheClientAreaAndCreationFallsBack) {
    const gfx::PresentParameters& pp = GetPresentParameters();
    EXPECT_EQ(pp.backBufferWidth, 640u);
    EXPECT_EQ(pp.backBufferHeight, 480u);
    EXPECT_TRUE(pp.windowed);
    EXPECT_EQ(pp.autoDepthStencilFormat, gfx::Format::D24S8);
    EXPECT_EQ(pp.presentationInterval, gfx::PresentInterval::Immediate);
    EXPECT_EQ(GetDirect3DDevice()->BehaviorFlags() & gfx::kCreateFpuPreserve, 0u);

    struct Case {
        int failures;
        bool created;
        gfx::DeviceType type;
        uint32_t vertexProcessing;
    };
    const Case cases[] = {
        {0, true, gfx::DeviceType::Hal, gfx::kCreateHardwareVertexProcessing},
        {1, true, gfx::DeviceType::Hal, gfx::kCreateSoftwareVertexProcessing},
        {2, true, gfx::DeviceType::Ref, gfx::kCreateSoftwareVertexProcessing},
        {3, false, gfx::DeviceType::Hal, 0},
    };
    for (const Case& c : cases) {
        RemoveRestoreListener(&g_renderer);
        ReleaseDirect3D();
        gfx::GetTestHooks().failDeviceCreations = c.failures;
        EXPECT_EQ(InitDirect3D(window_, 0, 0, 0), c.created) << c.failures;
        if (!c.created) {
            EXPECT_FALSE(HasDirect3DDevice());
            continue;
        }
        gfx::Device* d = GetDirect3DDevice();
        EXPECT_EQ(d->Type(), c.type) << c.failures;
        EXPECT_EQ(d->BehaviorFlags(), c.vertexProcessing | gfx::kCreateMultithreaded);
    }
    gfx::GetTestHooks().failDeviceCreations = 0;
    ASSERT_TRUE(InitDirect3D(window_, 320, 240, 1));
    EXPECT_EQ(GetPresentParameters().backBufferWidth, 320u);
    EXPECT_EQ(GetPresentParameters().presentationInterval, gfx::PresentInterval::One);
    ASSERT_TRUE(InitDirect3D(window_, 0, 0, 0));
    InitRenderer();
}

TEST_F(Renderer, EarlierCreationStepsFailCleanly) {
    RemoveRestoreListener(&g_renderer);
    ReleaseDirect3D();
    gfx::GetTestHooks().failSystemCreate = true;
    EXPECT_FALSE(InitDirect3D(window_, 0, 0, 0));
    gfx::GetTestHooks().failSystemCreate = false;
    gfx::GetTestHooks().failDisplayMode = true;
    EXPECT_FALSE(InitDirect3D(window_, 0, 0, 0));
    EXPECT_FALSE(HasDirect3DDevice());
    EXPECT_FALSE(ResetDirect3DDevice());
    EXPECT_FALSE(TryPresentFrame());
    gfx::GetTestHooks().failDisplayMode = false;
    ASSERT_TRUE(InitDirect3D(window_, 0, 0, 0));
    InitRenderer();
}

// The renderer draws only on the device it was handed: once that device is
// released it draws on none, also when a later device takes its place before
// InitRenderer runs again.
TEST_F(Renderer, DrawsOnNoDeviceOnceItsOwnIsReleased) {
    ASSERT_EQ(g_renderer.Device(), GetDirect3DDevice());
    ReleaseDirect3D();
    EXPECT_EQ(g_renderer.Device(), nullptr);
    EXPECT_FALSE(g_renderer.BeginScene());
    ASSERT_TRUE(InitDirect3D(window_, 0, 0, 0));
    EXPECT_EQ(g_renderer.Device(), nullptr);
    EXPECT_FALSE(g_renderer.BeginScene());
    InitRenderer();
    EXPECT_EQ(g_renderer.Device(), GetDirect3DDevice());
    EXPECT_TRUE(g_renderer.BeginScene());
    g_renderer.EndScene();
}

// A new device starts from its default states, so the states the last device
// held are sent again.
TEST_F(Renderer, ANewDeviceHasTheStatesOfTheLastOneSentAgain) {
    g_renderer.SetBlendMode(3);
    g_renderer.SetCullMode(1);
    ReleaseDirect3D();
    ASSERT_TRUE(InitDirect3D(window_, 0, 0, 0));
    InitRenderer();
    EXPECT_EQ(g_renderer.BlendMode(), 0u);
    EXPECT_EQ(g_renderer.CullMode(), 0u);
    CallLog log;
    g_renderer.SetBlendMode(3);
    g_renderer.SetCullMode(1);
    EXPECT_EQ(log.calls.size(), 4u) << log.Text();
}

TEST_F(Renderer, StartClearsOpensTheStencilMaskAndPresentsWithoutWaiting) {
    g_renderer.SetClearColor(0xFF123456);
    g_frameReady = 1;
    CallLog log;
    InitRenderer();
    std::vector<DeviceCall> start = {
        {DeviceCall::kClear, gfx::kClearTarget | gfx::kClearZBuffer, 0, 0},
        Rs(RenderState::StencilMask, 255),
        {DeviceCall::kClear, gfx::kClearStencil, 0, 0}};
    EXPECT_EQ(log.calls, start) << log.Text();
    EXPECT_EQ(g_renderer.ClearColor(), 0u);
    EXPECT_EQ(g_frameReady.load(), 0);

    log.calls.clear();
    g_frameReady = 1;
    EXPECT_TRUE(TryPresentFrame());
    EXPECT_EQ(log.calls, (std::vector<DeviceCall>{{DeviceCall::kPresent, gfx::kPresentDoNotWait}}))
        << log.Text();
}

TEST_F(Renderer, BlendModeSendsOnlyTheStatesThatDiffer) {
    using gfx::kBlendOne, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendZero,
        gfx::kBlendSrcColor, gfx::kBlendOpAdd, gfx::kBlendOpRevSubtract;
    struct Step {
        uint32_t mode;
        std::vector<DeviceCall> sent;
    };
    const Step steps[] = {
        {1,
         {Rs(RenderState::BlendOp, kBlendOpAdd), Rs(RenderState::SrcBlend, kBlendSrcAlpha),
          Rs(RenderState::DestBlend, kBlendInvSrcAlpha)}},
        {1, {}},
        {4, {Rs(RenderState::SrcBlend, kBlendZero), Rs(RenderState::DestBlend, kBlendSrcColor)}},
        {3,
         {Rs(RenderState::BlendOp, kBlendOpRevSubtract), Rs(RenderState::SrcBlend, kBlendSrcAlpha),
          Rs(RenderState::DestBlend, kBlendOne)}},
        {2, {Rs(RenderState::BlendOp, kBlendOpAdd)}},
        {0, {}},  // the states of mode 2 stay
        {2,
         {Rs(RenderState::BlendOp, kBlendOpAdd), Rs(RenderState::SrcBlend, kBlendSrcAlpha),
          Rs(RenderState::DestBlend, kBlendOne)}},
        {7, {}},  // unknown: remembered only
        {7, {}},
        {1,
         {Rs(RenderState::BlendOp, kBlendOpAdd), Rs(RenderState::SrcBlend, kBlendSrcAlpha),
          Rs(RenderState::DestBlend, kBlendInvSrcAlpha)}},
    };
    for (const Step& step : steps) {
        CallLog log;
        g_renderer.SetBlendMode(step.mode);
        EXPECT_EQ(log.calls, step.sent) << "to mode " << step.mode << "\n" << log.Text();
        EXPECT_EQ(g_renderer.BlendMode(), step.mode);
    }
}

TEST_F(Renderer, FilterAndCullAreCachedUnknownValuesRemembered) {
    {
        CallLog log;
        g_renderer.SetTextureFilter(3);
        g_renderer.SetTextureFilter(3);
        EXPECT_TRUE(log.calls.empty()) << log.Text();
        EXPECT_EQ(g_renderer.TextureFilter(), 3u);
    }
    {
        CallLog log;
        g_renderer.SetTextureFilter(1);
        g_renderer.SetTextureFilter(1);
        std::vector<DeviceCall> point = {Samp(gfx::kSampMagFilter, gfx::kFilterPoint),
                                         Samp(gfx::kSampMinFilter, gfx::kFilterPoint),
                                         Samp(gfx::kSampMipFilter, gfx::kFilterPoint)};
        EXPECT_EQ(log.calls, point) << log.Text();
    }
    {
        CallLog log;
        g_renderer.SetTextureFilter(2);
        EXPECT_EQ(log.calls.size(), 3u);
        EXPECT_EQ(log.calls[0], Samp(gfx::kSampMagFilter, gfx::kFilterLinear));
    }
    CallLog log;
    g_renderer.SetCullMode(1);
    g_renderer.SetCullMode(1);
    g_renderer.SetCullMode(9);
    g_renderer.SetCullMode(2);
    g_renderer.SetCullMode(3);
    std::vector<DeviceCall> cull = {Rs(RenderState::CullMode, gfx::kCullNone),
                                    Rs(RenderState::CullMode, gfx::kCullCw),
                                    Rs(RenderState::CullMode, gfx::kCullCcw)};
    EXPECT_EQ(log.calls, cull) << log.Text();
}

TEST_F(Renderer, AlphaAndDepthSettersAlwaysSend) {
    CallLog log;
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetAlphaMode(1, 1);
    std::vector<DeviceCall> alpha = {
        Rs(RenderState::AlphaBlendEnable, 1),
        Rs(RenderState::AlphaTestEnable, 1),
        Rs(RenderState::AlphaRef, 1),
        Rs(RenderState::AlphaFunc, gfx::kCmpGreaterEqual),
        {DeviceCall::kStageState, 0, static_cast<uint32_t>(gfx::StageState::AlphaOp),
         gfx::kTopModulate}};
    ASSERT_EQ(log.calls.size(), 10u) << log.Text();
    EXPECT_EQ(std::vector<DeviceCall>(log.calls.begin(), log.calls.begin() + 5), alpha);
    EXPECT_EQ(std::vector<DeviceCall>(log.calls.begin() + 5, log.calls.end()), alpha);
    log.calls.clear();
    g_renderer.SetDepthMode(1, 0);
    g_renderer.SetDepthMode(1, 0);
    g_renderer.SetDepthFunc(8);
    g_renderer.SetDepthFunc(8);
    std::vector<DeviceCall> depth = {Rs(RenderState::ZEnable, 1), Rs(RenderState::ZWriteEnable, 0),
                                     Rs(RenderState::ZEnable, 1), Rs(RenderState::ZWriteEnable, 0),
                                     Rs(RenderState::ZFunc, 8),   Rs(RenderState::ZFunc, 8)};
    EXPECT_EQ(log.calls, depth) << log.Text();
}

TEST_F(Renderer, StencilOperationsSendTheMaskingStates) {
    g_renderer.SetDepthMode(0, 1);
    g_renderer.SetDepthFunc(gfx::kCmpLessEqual);
    struct Step {
        uint32_t op;
        uint8_t value;
        std::vector<DeviceCall> sent;
    };
    const Step steps[] = {
        {1,
         1,
         {Rs(RenderState::StencilEnable, 1), Rs(RenderState::ZEnable, 1),
          Rs(RenderState::ZWriteEnable, 0), Rs(RenderState::ZFunc, gfx::kCmpNever)}},
        {2,
         5,
         {Rs(RenderState::StencilFunc, gfx::kCmpAlways), Rs(RenderState::StencilRef, 5),
          Rs(RenderState::StencilZFail, gfx::kStencilReplace)}},
        // Depth test was off and writes on: both come back, with the function.
        {3,
         5,
         {Rs(RenderState::ZEnable, 0), Rs(RenderState::ZWriteEnable, 1),
          Rs(RenderState::ZFunc, gfx::kCmpLessEqual), Rs(RenderState::StencilFunc, gfx::kCmpEqual),
          Rs(RenderState::StencilRef, 5)}},
        {1,
         0,
         {Rs(RenderState::ZEnable, 0), Rs(RenderState::ZWriteEnable, 1),
          Rs(RenderState::ZFunc, gfx::kCmpLessEqual), Rs(RenderState::StencilEnable, 0)}},
        {4, 9, {{DeviceCall::kClear, gfx::kClearStencil, 0, 9}}},
        {5, 1, {}},
    };
    for (const Step& step : steps) {
        CallLog log;
        g_renderer.SetStencilMode(step.op, step.value);
        EXPECT_EQ(log.calls, step.sent) << "operation " << step.op << "\n" << log.Text();
        EXPECT_EQ(g_renderer.StencilMode(), step.op);
        EXPECT_EQ(g_renderer.StencilValue(), step.value);
    }
    // With the depth test on and writes off nothing of the two is sent back.
    g_renderer.SetDepthMode(1, 0);
    CallLog log;
    g_renderer.SetStencilMode(1, 0);
    std::vector<DeviceCall> end = {Rs(RenderState::ZFunc, gfx::kCmpLessEqual),
                                   Rs(RenderState::StencilEnable, 0)};
    EXPECT_EQ(log.calls, end) << log.Text();
}

TEST_F(Renderer, MaskedDrawingShowsOnlyInsideTheMask) {
    fixtures::ClearBackBuffer();
    Frame([] {
        g_renderer.SetAlphaMode(0, 0);
        g_renderer.SetStencilMode(1, 1);
        g_renderer.SetStencilMode(2, 3);
        g_renderer.DrawRect(100.0f, 100.0f, 120.0f, 120.0f, 0xFFFF0000, 1);  // the mask
        g_renderer.SetStencilMode(3, 3);
        g_renderer.DrawRect(110.0f, 110.0f, 140.0f, 140.0f, 0xFF00FF00, 1);  // masked content
        g_renderer.SetStencilMode(1, 0);
        g_renderer.DrawRect(200.0f, 200.0f, 210.0f, 210.0f, 0xFF0000FF, 1);  // unmasked again
    });
    BackBuffer bb;
    EXPECT_EQ(bb.Pixel(105, 105), 0u);         // mask shapes draw nothing
    EXPECT_EQ(bb.Pixel(115, 115), 0x00FF00u);  // inside both
    EXPECT_EQ(bb.Pixel(119, 119), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(120, 120), 0u);  // content outside the mask
    EXPECT_EQ(bb.Pixel(135, 135), 0u);
    EXPECT_EQ(bb.Pixel(205, 205), 0x0000FFu);
    // A second mask with another value does not admit the first's content.
    fixtures::ClearBackBuffer();
    Frame([] {
        g_renderer.SetStencilMode(1, 1);
        g_renderer.SetStencilMode(2, 4);
        g_renderer.DrawRect(0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 1);
        g_renderer.SetStencilMode(3, 5);
        g_renderer.DrawRect(0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 1);
        g_renderer.SetStencilMode(1, 0);
    });
    EXPECT_EQ(BackBuffer().CountLit(0, 0, 20, 20), 0);
}

TEST_F(Renderer, RectanglesAndLinesCoverTheirPixels) {
    fixtures::ClearBackBuffer();
    Frame([] {
        g_renderer.SetAlphaMode(0, 0);
        g_renderer.DrawRect(10, 20, 14, 23, 0xFFFF0000, 1);  // integer form
        g_renderer.DrawRect(50.0f, 50.0f, 60.0f, 56.0f, 0xFF00FF00, 0);
        g_renderer.DrawLine(100.0f, 80.0f, 100.0f, 90.0f, 0xFF0000FF);
    });
    BackBuffer bb;
    EXPECT_EQ(bb.CountLit(0, 0, 40, 40), 4 * 3);
    EXPECT_EQ(bb.Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(13, 22), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(14, 22), 0u);
    // The outline's corners and edges are drawn, its inside is not.
    EXPECT_EQ(bb.Pixel(50, 50), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(60, 56), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(55, 50), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(50, 53), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(55, 53), 0u);
    // A vertical line reaches both ends and stays one column wide.
    EXPECT_EQ(bb.Pixel(100, 80), 0x0000FFu);
    EXPECT_EQ(bb.Pixel(100, 90), 0x0000FFu);
    EXPECT_EQ(bb.CountLit(95, 70, 99, 100) + bb.CountLit(101, 70, 106, 100), 0);
}

TEST_F(Renderer, BeginSceneOnlyTriesTheLock) {
    std::atomic<int> stage{0};
    std::thread holder([&] {
        g_deviceLock.Enter();
        stage = 1;
        while (stage != 2) std::this_thread::yield();
        g_deviceLock.Leave();
    });
    while (stage != 1) std::this_thread::yield();
    EXPECT_FALSE(g_renderer.BeginScene());
    g_frameReady = 1;
    EXPECT_FALSE(TryPresentFrame());
    EXPECT_EQ(g_frameReady.load(), 1);
    stage = 2;
    holder.join();
    // Held by this thread: the lock is recursive for its holder.
    ASSERT_TRUE(g_renderer.BeginScene());
    EXPECT_TRUE(TryPresentFrame());
    g_renderer.EndScene();
    EXPECT_EQ(g_frameReady.load(), 0);
    EXPECT_FALSE(TryPresentFrame());  // nothing waits
    // The lock is free again after EndScene.
    std::thread other([] {
        EXPECT_TRUE(g_deviceLock.TryEnter());
        g_deviceLock.Leave();
    });
    other.join();
}

class CountingListener : public IRestore {
public:
    explicit CountingListener(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void OnLostDevice() override { log_->push_back(name_ + " lost"); }
    void OnResetDevice() override { log_->push_back(name_ + " reset"); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

TEST_F(Renderer, LossAndResetCallListenersInOrder) {
    std::vector<std::string> log;
    CountingListener a(&log, "a"), b(&log, "b");
    AddRestoreListener(&a);
    AddRestoreListener(&b);
    AddRestoreListener(&a);     // already listed
    RemoveRestoreListener(&a);  // now only b
    AddRestoreListener(&a);
    RemoveRestoreListener(nullptr);

    gfx::SimulateDeviceLost(GetDirect3DDevice());
    EXPECT_FALSE(g_renderer.BeginScene());
    EXPECT_EQ(TestDeviceCooperativeLevel(), gfx::Result::DeviceLost);
    EXPECT_FALSE(ResetDirect3DDevice());  // cannot be reset yet
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TestDeviceCooperativeLevel(), gfx::Result::DeviceNotReset);
    ASSERT_TRUE(ResetDirect3DDevice());
    EXPECT_EQ(log, (std::vector<std::string>{"b lost", "a lost", "b reset", "a reset"}));
    EXPECT_EQ(TestDeviceCooperativeLevel(), gfx::Result::Ok);
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.EndScene();
    RemoveRestoreListener(&a);
    RemoveRestoreListener(&b);
}

TEST_F(Renderer, ResetReappliesSavedStatesButNotTheStencil) {
    fixtures::TempDir dir;
    fixtures::WritePicture32(dir.File("t.bmp"), 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
    int32_t w, h;
    ManagedHandle tex = g_textureManager.LoadFromFile(dir.File("t.bmp").c_str(), &w, &h);
    ASSERT_NE(tex, 0u);
    Frame([&] {
        g_textureManager.Bind(tex, 0);
        g_textureManager.Bind(tex, 3);
    });
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetDepthMode(1, 0);
    g_renderer.SetDepthFunc(gfx::kCmpLess);
    g_renderer.SetTextureFilter(2);
    g_renderer.SetBlendMode(3);
    g_renderer.SetCullMode(1);
    g_renderer.SetStencilMode(3, 5);
    g_frameReady = 1;

    CallLog log;
    ASSERT_TRUE(ResetDirect3DDevice());
    // After the device's own reset: eight empty stages, then the saved states.
    auto reset = std::find(log.calls.begin(), log.calls.end(), DeviceCall{DeviceCall::kReset});
    ASSERT_NE(reset, log.calls.end()) << log.Text();
    std::vector<DeviceCall> after(reset + 1, log.calls.end());
    std::vector<DeviceCall> expected;
    for (uint32_t stage = 0; stage < 8; ++stage)
        expected.push_back({DeviceCall::kTexture, stage, 0, 0});
    expected.insert(expected.end(),
                    {Rs(RenderState::AlphaBlendEnable, 1),
                     Rs(RenderState::AlphaTestEnable, 1),
                     Rs(RenderState::AlphaRef, 1),
                     Rs(RenderState::AlphaFunc, gfx::kCmpGreaterEqual),
                     {DeviceCall::kStageState, 0, static_cast<uint32_t>(gfx::StageState::AlphaOp),
                      gfx::kTopModulate},
                     Rs(RenderState::ZEnable, 1),
                     Rs(RenderState::ZWriteEnable, 0),
                     Rs(RenderState::ZFunc, gfx::kCmpLess),
                     Samp(gfx::kSampMagFilter, gfx::kFilterLinear),
                     Samp(gfx::kSampMinFilter, gfx::kFilterLinear),
                     Samp(gfx::kSampMipFilter, gfx::kFilterLinear),
                     Rs(RenderState::BlendOp, gfx::kBlendOpRevSubtract),
                     Rs(RenderState::SrcBlend, gfx::kBlendSrcAlpha),
                     Rs(RenderState::DestBlend, gfx::kBlendOne),
                     Rs(RenderState::CullMode, gfx::kCullNone),
                     Rs(RenderState::StencilMask, 255),
                     {DeviceCall::kClear, gfx::kClearStencil, 0, 0}});
    EXPECT_EQ(after, expected) << log.Text();

    uint32_t stencil = 1;
    GetDirect3DDevice()->GetRenderState(RenderState::StencilEnable, &stencil);
    EXPECT_EQ(stencil, 0u);
    EXPECT_EQ(g_renderer.StencilMode(), 0u);
    EXPECT_EQ(g_renderer.BlendMode(), 3u);
    EXPECT_EQ(g_frameReady.load(), 0);
    for (uint32_t stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(g_textureManager.BoundHandle(stage), 0u);
        EXPECT_EQ(GetDirect3DDevice()->GetTexture(stage), nullptr);
    }
    g_textureManager.Release(tex);
}

TEST_F(Renderer, FailedResetKeepsTheFrameReadyUntilAPresentCanHappen) {
    gfx::FailNextReset(GetDirect3DDevice());
    EXPECT_FALSE(ResetDirect3DDevice());
    g_frameReady = 1;
    EXPECT_FALSE(TryPresentFrame());  // no swap chain
    EXPECT_EQ(g_frameReady.load(), 1);
    EXPECT_EQ(TestDeviceCooperativeLevel(), gfx::Result::DeviceNotReset);
    ASSERT_TRUE(ResetDirect3DDevice());
    g_frameReady = 1;
    EXPECT_TRUE(TryPresentFrame());
    EXPECT_EQ(g_frameReady.load(), 0);
}

TEST_F(Renderer, WindowModeSwitchesBackToACentredWindowOfTheSameSize) {
    int x0 = 0, y0 = 0;
    platform::GetWindowPos(window_, &x0, &y0);
    SwitchWindowMode();
    EXPECT_FALSE(IsWindowedMode());
    EXPECT_TRUE(platform::IsWindowFullscreen(window_));
    SwitchWindowMode();
    EXPECT_TRUE(IsWindowedMode());
    EXPECT_FALSE(platform::IsWindowFullscreen(window_));
    int w = 0, h = 0;
    platform::GetClientSize(window_, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    int outerW = 640 + platform::GetSystemMetric(platform::kSmCxEdge);
    int outerH = 480 + platform::GetSystemMetric(platform::kSmCyEdge) +
                 platform::GetSystemMetric(platform::kSmCyCaption);
    int x = 0, y = 0;
    platform::GetWindowPos(window_, &x, &y);
    EXPECT_EQ(x, (platform::GetSystemMetric(platform::kSmCxScreen) - outerW) / 2);
    EXPECT_EQ(y, (platform::GetSystemMetric(platform::kSmCyScreen) - outerH) / 2);

    // A switch whose reset fails leaves the mode as it was.
    gfx::FailNextReset(GetDirect3DDevice());
    SwitchWindowMode();
    EXPECT_TRUE(IsWindowedMode());
    EXPECT_FALSE(platform::IsWindowFullscreen(window_));
}

// The earlier game's switch back to a window keeps the window's size, where
// the later game's sizes it to the back buffer.
TEST_F(Renderer, EarlierRulesKeepTheWindowsSizeGoingBackToAWindow) {
    const int frameW = platform::GetSystemMetric(platform::kSmCxEdge);
    const int frameH = platform::GetSystemMetric(platform::kSmCyEdge) +
                       platform::GetSystemMetric(platform::kSmCyCaption);
    for (WindowSwitchRules rules : {WindowSwitchRules::kEarlier, WindowSwitchRules::kLater}) {
        SetWindowSwitchRules(rules);
        ASSERT_TRUE(platform::SetWindowPos(window_, 10, 10, 800 + frameW, 600 + frameH, 0));
        SwitchWindowMode();
        SwitchWindowMode();
        SetWindowSwitchRules(WindowSwitchRules::kLater);
        ASSERT_TRUE(IsWindowedMode());
        int w = 0, h = 0;
        platform::GetClientSize(window_, &w, &h);
        const bool earlier = rules == WindowSwitchRules::kEarlier;
        EXPECT_EQ(w, earlier ? 800 : 640);
        EXPECT_EQ(h, earlier ? 600 : 480);
        int x = 0, y = 0;
        platform::GetWindowPos(window_, &x, &y);
        EXPECT_EQ(x, (platform::GetSystemMetric(platform::kSmCxScreen) - frameW - 640) / 2);
        EXPECT_EQ(y, (platform::GetSystemMetric(platform::kSmCyScreen) - frameH - 480) / 2);
    }
}

}  // namespace
