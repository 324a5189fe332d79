// Textures from images and text: formats, sizes on square-only devices,
// failures, the bound-texture cache, release from every stage, palette
// colours fixed at creation, and textures loaded and released on other
// threads while a frame is drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/GfxTestHooks.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"

namespace gfx = platform::gfx;
using fixtures::BackBuffer;
using fixtures::CallLog;

namespace {

struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class TextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
    }
    void TearDown() override { g_useConvertedResources = false; }

    // Draws the whole texture over [x, x + w) x [y, y + h).
    void DrawTexture(ManagedHandle handle, float x, float y, float w, float h) {
        Vertex v[4] = {{x - 0.5f, y - 0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                       {x + w - 0.5f, y - 0.5f, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                       {x - 0.5f, y + h - 0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                       {x + w - 0.5f, y + h - 0.5f, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
        g_renderer.DrawTexturedPrimitiveUP(handle, gfx::PrimitiveType::TriangleStrip, 2, v,
                                           sizeof(Vertex),
                                           gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1);
    }

    static gfx::SurfaceDesc Desc(ManagedHandle handle) {
        gfx::SurfaceDesc desc;
        gfx::Texture* t = g_textureManager.Get(handle);
        if (t) t->GetLevelDesc(0, &desc);
        return desc;
    }

    fixtures::TempDir dir_{true};
};

TEST_F(TextureManagerTest, FormatsFollowTheImageDepth) {
    std::vector<uint32_t> px = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    fixtures::WritePicture24("p24.bmp", 2, 2, px);
    fixtures::WritePicture32("p32.bmp", 2, 2, px);
    tools::Image img16 = tools::Image::Blank(16, 2, 1);
    img16.pixels = {0xFC00, 0x83E0};
    fixtures::WriteBytes("p16.cv2", tools::EncodeConvertedImage(img16));
    fixtures::WriteBytes("p04.cv2", fixtures::Bytes().U8(4).U32(1).U32(1).U32(1).U32(0).U8(0));

    int32_t w = -1, h = -1;
    ManagedHandle h24 = g_textureManager.LoadFromFile("p24.bmp", &w, &h);
    EXPECT_EQ(Desc(h24).format, gfx::Format::A8R8G8B8);
    ManagedHandle h32 = g_textureManager.LoadFromFile("p32.bmp", &w, &h);
    EXPECT_EQ(Desc(h32).format, gfx::Format::A8R8G8B8);
    g_useConvertedResources = true;
    ManagedHandle h16 = g_textureManager.LoadFromFile("p16.bmp", &w, &h);
    EXPECT_EQ(Desc(h16).format, gfx::Format::A1R5G5B5);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    // A 4-bit converted image is not an image the loaders deliver.
    w = h = -1;
    EXPECT_EQ(g_textureManager.LoadFromFile("p04.bmp", &w, &h), 0u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    g_useConvertedResources = false;
    EXPECT_EQ(g_textureManager.LoadFromFile("missing.bmp", &w, &h), 0u);

    fixtures::ClearBackBuffer();
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetAlphaMode(0, 0);
    DrawTexture(h24, 0, 0, 2, 2);
    DrawTexture(h16, 10, 0, 2, 1);
    g_renderer.EndScene();
    BackBuffer bb;
    EXPECT_EQ(bb.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(0, 1), 0x0000FFu);
    EXPECT_EQ(bb.Pixel(10, 0), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(11, 0), 0x00FF00u);
    for (ManagedHandle handle : {h24, h32, h16}) EXPECT_TRUE(g_textureManager.Release(handle));
}

TEST_F(TextureManagerTest, SquareOnlyDeviceGivesASquareTextureButTheImageSize) {
    fixtures::WritePicture24("wide.bmp", 100, 50, std::vector<uint32_t>(100 * 50, 0xFF808080));
    int32_t w = 0, h = 0, tw = 0, th = 0;
    ManagedHandle normal = g_textureManager.LoadFromFile("wide.bmp", &w, &h);
    g_textureManager.GetSize(normal, &tw, &th);
    EXPECT_EQ(tw, 100);
    EXPECT_EQ(th, 50);
    g_textureManager.Release(normal);

    // A device made square-only.
    fixtures::StopGraphics();
    gfx::GetTestHooks().squareOnly = true;
    ASSERT_TRUE(fixtures::StartGraphics());
    gfx::GetTestHooks().squareOnly = false;
    ManagedHandle square = g_textureManager.LoadFromFile("wide.bmp", &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    g_textureManager.GetSize(square, &tw, &th);
    EXPECT_EQ(tw, 100);
    EXPECT_EQ(th, 100);
    EXPECT_EQ(Desc(square).format, gfx::Format::A8R8G8B8);
    g_textureManager.Release(square);
    fixtures::StopGraphics();
    ASSERT_TRUE(fixtures::StartGraphics());
}

TEST_F(TextureManagerTest, TextOnASquareOnlyDeviceUsesTheWholeSquare) {
    fixtures::StopGraphics();
    gfx::GetTestHooks().squareOnly = true;
    ASSERT_TRUE(fixtures::StartGraphics());
    gfx::GetTestHooks().squareOnly = false;
    TextRenderer renderer;
    renderer.SetStyle(fixtures::WhiteGameText(24));

    // Asked for 128 x 32, the device gives 128 x 128: the second line lies
    // below row 32 and still fits the texture the text is rendered into.
    int32_t usedWidth = -1, usedHeight = -1;
    ManagedHandle handle =
        g_textureManager.CreateFromText("A<br>B", &renderer, 128, 32, &usedWidth, &usedHeight);
    ASSERT_NE(handle, 0u);
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(handle, &tw, &th);
    EXPECT_EQ(tw, 128);
    EXPECT_EQ(th, 128);
    EXPECT_GT(usedHeight, 32);
    EXPECT_LE(usedHeight, 128);
    gfx::Texture* texture = g_textureManager.Get(handle);
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), gfx::Result::Ok);
    int inkBelow = 0;
    for (int y = 32; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (static_cast<const uint32_t*>(locked.bits)[y * (locked.pitch / 4) + x] >> 24)
                ++inkBelow;
    texture->UnlockRect(0);
    EXPECT_GT(inkBelow, 10);

    EXPECT_TRUE(g_textureManager.Release(handle));
    renderer.Release();
    fixtures::StopGraphics();
    ASSERT_TRUE(fixtures::StartGraphics());
}

TEST_F(TextureManagerTest, BindSkipsTheSameHandleButAlwaysUnbinds) {
    fixtures::WritePicture24("a.bmp", 1, 1, {0xFFFFFFFF});
    fixtures::WritePicture24("b.bmp", 1, 1, {0xFFFFFFFF});
    int32_t w, h;
    ManagedHandle a = g_textureManager.LoadFromFile("a.bmp", &w, &h);
    ManagedHandle b = g_textureManager.LoadFromFile("b.bmp", &w, &h);
    ASSERT_TRUE(a && b);
    g_textureManager.Bind(0, 0);
    CallLog log;
    g_textureManager.Bind(a, 0);
    g_textureManager.Bind(a, 0);
    g_textureManager.Bind(b, 0);
    g_textureManager.Bind(0, 0);
    g_textureManager.Bind(0, 0);
    g_textureManager.Bind(a, 9);  // no such stage
    auto sets = log.Of(gfx::DeviceCall::kTexture);
    ASSERT_EQ(sets.size(), 4u) << log.Text();
    EXPECT_EQ(sets[0].b, g_textureManager.Get(a)->Id());
    EXPECT_EQ(sets[1].b, g_textureManager.Get(b)->Id());
    EXPECT_EQ(sets[2].b, 0u);
    EXPECT_EQ(sets[3].b, 0u);
    g_textureManager.Release(a);
    g_textureManager.Release(b);
}

TEST_F(TextureManagerTest, ReleaseClearsEveryStageHoldingTheTexture) {
    fixtures::WritePicture24("a.bmp", 1, 1, {0xFFFFFFFF});
    int32_t w, h;
    ManagedHandle a = g_textureManager.LoadFromFile("a.bmp", &w, &h);
    ASSERT_NE(a, 0u);
    g_textureManager.Bind(a, 0);
    g_textureManager.Bind(a, 3);
    gfx::Device* device = GetDirect3DDevice();
    EXPECT_NE(device->GetTexture(3), nullptr);
    CallLog log;
    EXPECT_TRUE(g_textureManager.Release(a));
    std::vector<gfx::DeviceCall> unbound = {{gfx::DeviceCall::kTexture, 0, 0, 0},
                                            {gfx::DeviceCall::kTexture, 3, 0, 0}};
    EXPECT_EQ(log.Of(gfx::DeviceCall::kTexture), unbound);
    EXPECT_EQ(g_textureManager.BoundHandle(0), 0u);
    EXPECT_EQ(g_textureManager.BoundHandle(3), 0u);
    EXPECT_EQ(device->GetTexture(0), nullptr);
    EXPECT_EQ(device->GetTexture(3), nullptr);

    // Released, never issued, or 0: nothing to release, 256 x 256, unbinds.
    EXPECT_FALSE(g_textureManager.Release(a));
    EXPECT_FALSE(g_textureManager.Release(0));
    EXPECT_FALSE(g_textureManager.Release(0x7FFF1234));
    for (ManagedHandle stale : {ManagedHandle{0}, a}) {
        int32_t tw = 0, th = 0;
        g_textureManager.GetSize(stale, &tw, &th);
        EXPECT_EQ(tw, 256);
        EXPECT_EQ(th, 256);
    }
    log.calls.clear();
    g_textureManager.Bind(a, 1);
    EXPECT_EQ(log.Of(gfx::DeviceCall::kTexture),
              (std::vector<gfx::DeviceCall>{{gfx::DeviceCall::kTexture, 1, 0, 0}}));
}

// The size is kept with the handle it belongs to: a slot reused by a new
// texture does not answer for the old handle, and asking does not wait for
// the device lock another thread holds.
TEST_F(TextureManagerTest, SizeBelongsToTheHandleAndIsReadWithoutTheDeviceLock) {
    fixtures::WritePicture24("small.bmp", 3, 2, std::vector<uint32_t>(3 * 2, 0xFFFFFFFF));
    fixtures::WritePicture24("large.bmp", 5, 4, std::vector<uint32_t>(5 * 4, 0xFFFFFFFF));
    int32_t w = 0, h = 0;
    ManagedHandle first = g_textureManager.LoadFromFile("small.bmp", &w, &h);
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(g_textureManager.Release(first));
    ManagedHandle second = g_textureManager.LoadFromFile("large.bmp", &w, &h);
    ASSERT_NE(second, 0u);
    ASSERT_EQ(handle_detail::SlotOf(first), handle_detail::SlotOf(second));
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(first, &tw, &th);
    EXPECT_EQ(tw, 256);
    EXPECT_EQ(th, 256);

    fixtures::DeviceLockHeldElsewhere lock;
    std::atomic<bool> answered{false};
    std::thread asker([&] {
        g_textureManager.GetSize(second, &tw, &th);
        answered = true;
    });
    for (int i = 0; i < 2000 && !answered; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(answered);
    lock.Release();
    asker.join();
    EXPECT_EQ(tw, 5);
    EXPECT_EQ(th, 4);
    EXPECT_TRUE(g_textureManager.Release(second));
}

TEST_F(TextureManagerTest, EightBitColoursComeFromThePaletteAtCreation) {
    std::vector<uint32_t> colours(256, 0);
    colours[1] = 0x00FF0000;
    colours[2] = 0x0000FF00;
    fixtures::WriteBytes("palette000.bmp", tools::EncodeBitmap8(2, 1, {1, 2}, colours));
    fixtures::WriteBytes("indexed.bmp",
                         tools::EncodeBitmap8(3, 1, {0, 1, 2}, std::vector<uint32_t>(256, 0)));
    {
        g_currentPaletteLock.Enter();
        ScopedLock lock(&g_currentPaletteLock);
        ASSERT_TRUE(LoadPaletteResource("palette000.bmp", g_currentPalette, 16));
    }
    int32_t w, h;
    ManagedHandle indexed = g_textureManager.LoadFromFile("indexed.bmp", &w, &h);
    ASSERT_NE(indexed, 0u);
    EXPECT_EQ(Desc(indexed).format, gfx::Format::A1R5G5B5);
    {
        // A later palette does not change the texture.
        g_currentPaletteLock.Enter();
        ScopedLock lock(&g_currentPaletteLock);
        g_currentPalette.table.reset();
        g_currentPalette.format = 0;
    }
    fixtures::ClearBackBuffer(0xFF0000FF);
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    DrawTexture(indexed, 0, 0, 3, 1);
    g_renderer.EndScene();
    BackBuffer bb;
    EXPECT_EQ(bb.Pixel(0, 0), 0x0000FFu);  // index 0 is transparent
    EXPECT_EQ(bb.Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(2, 0), 0x00FF00u);
    g_textureManager.Release(indexed);
}

TEST_F(TextureManagerTest, LoadersAndDeleterRunBesideTheDrawingThread) {
    // Loader threads create textures, a deletion thread releases them, while
    // this thread draws frames with the live ones.
    fixtures::WritePicture24("green.bmp", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00));
    std::mutex m;
    std::vector<ManagedHandle> live;
    std::atomic<int> loadersLeft{2};
    auto loader = [&] {
        for (int i = 0; i < 60; ++i) {
            int32_t w, h;
            ManagedHandle handle = g_textureManager.LoadFromFile("green.bmp", &w, &h);
            int32_t tw, th;
            g_textureManager.GetSize(handle, &tw, &th);
            EXPECT_EQ(tw, 4);
            std::lock_guard<std::mutex> lock(m);
            live.push_back(handle);
        }
        --loadersLeft;
    };
    std::thread l1(loader), l2(loader);
    std::thread deleter([&] {
        while (loadersLeft > 0) {
            ManagedHandle handle = 0;
            {
                std::lock_guard<std::mutex> lock(m);
                if (live.size() > 8) {
                    handle = live.front();
                    live.erase(live.begin());
                }
            }
            if (handle) {
                EXPECT_TRUE(g_textureManager.Release(handle));
            }
            std::this_thread::yield();
        }
    });
    int frames = 0;
    while (loadersLeft > 0 || frames < 2) {
        if (!g_renderer.BeginScene()) continue;  // a loader holds the lock: skip the frame
        std::vector<ManagedHandle> snapshot;
        {
            std::lock_guard<std::mutex> lock(m);
            snapshot = live;
        }
        // The deleter takes the device lock before it releases, so what we
        // copied stays alive for this frame.
        for (size_t i = 0; i < snapshot.size(); ++i)
            DrawTexture(snapshot[i], static_cast<float>(4 * (i % 100)), 0, 4, 4);
        g_renderer.EndScene();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest of a tick
    }
    l1.join();
    l2.join();
    deleter.join();
    for (ManagedHandle handle : live) EXPECT_TRUE(g_textureManager.Release(handle));
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(g_renderer.BeginScene());
    fixtures::WritePicture24("red.bmp", 1, 1, {0xFFFF0000});
    int32_t w, h;
    ManagedHandle red = g_textureManager.LoadFromFile("red.bmp", &w, &h);
    DrawTexture(red, 0, 0, 2, 2);
    g_renderer.EndScene();
    EXPECT_EQ(BackBuffer().Pixel(1, 1), 0xFF0000u);
    g_textureManager.Release(red);
}

// A state one suite leaves on the shared device is gone when the next suite
// starts graphics: the test program ends each suite on a released device.
TEST(SharedDevice, TheNextSuiteStartsOnAFreshDevice) {
    ASSERT_TRUE(fixtures::StartGraphics());
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* const perSuite = fixtures::GraphicsSuiteListener();
    ASSERT_EQ(listeners.Release(perSuite), perSuite) << "not installed";
    listeners.Append(perSuite);
    uint32_t fresh = 0;
    ASSERT_EQ(GetDirect3DDevice()->GetRenderState(gfx::RenderState::StencilEnable, &fresh),
              gfx::Result::Ok);
    GetDirect3DDevice()->SetRenderState(gfx::RenderState::StencilEnable, fresh ? 0 : 1);
    perSuite->OnTestSuiteEnd(*::testing::UnitTest::GetInstance()->current_test_suite());
    ASSERT_TRUE(fixtures::StartGraphics());
    uint32_t now = 0;
    GetDirect3DDevice()->GetRenderState(gfx::RenderState::StencilEnable, &now);
    EXPECT_EQ(now, fresh);
}

}  // namespace
