// One frame of everything the engine draws with: a layout with a gauge and a
// number font, plain and turned sprites, an effect sprite through each of its
// passes, all into the back buffer headless, then probed and presented.
#include <gtest/gtest.h>

#include "engine/Design.h"
#include "engine/EffectSprite.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Layout.h"

using fixtures::BackBuffer;
using fixtures::NearColor;
using tools::LayoutObject;
namespace gfx = platform::gfx;

namespace {

TEST(Graphics, OneFrameOfEverything) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    g_packageIndex.Clear();
    ASSERT_TRUE(LoadSpriteEffect()) << g_spriteEffect.Errors();
    fixtures::TempDir dir;

    // Pictures: a grey backdrop, a 13-cell digit sheet (cell n at level
    // 16 n + 15), a red-to-green bar, a magenta/blue chip and a yellow overlay.
    std::vector<uint32_t> back(64 * 48, 0xFF202020);
    fixtures::WritePicture32(dir.File("ui/back.bmp"), 64, 48, back);
    std::vector<uint32_t> digits(13 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 52; ++x) {
            uint32_t level = static_cast<uint32_t>(x / 4) * 16 + 15;
            digits[static_cast<size_t>(y) * 52 + x] = 0xFF000000 | level << 16 | level << 8 | level;
        }
    fixtures::WritePicture32(dir.File("ui/digits.bmp"), 52, 4, digits);
    std::vector<uint32_t> bar(32 * 4);
    for (int i = 0; i < 128; ++i) bar[i] = (i % 32) < 16 ? 0xFFFF0000 : 0xFF00FF00;
    fixtures::WritePicture32(dir.File("ui/bar.bmp"), 32, 4, bar);
    fixtures::WritePicture32(dir.File("chip.bmp"), 2, 1, {0xFFFF00FF, 0xFF0000FF});
    fixtures::WritePicture32(dir.File("overlay.bmp"), 4, 4, std::vector<uint32_t>(16, 0xFFFFFF00));

    tools::Layout l;
    l.images = {{"back.bmp", 0, 0, 64, 48}, {"bar.bmp", 0, 0, 32, 4}, {"digits.bmp", 0, 0, 52, 4}};
    l.objects = {LayoutObject::Sprite(0, 0, 0, 0), LayoutObject::Anchor(1, 0, 0),
                 LayoutObject::Gauge(2, 0, 1, 100, 10),
                 LayoutObject::Number(3, 2, 200, 10, 4, 4, 13, 1, 0, 0)};
    fixtures::WriteBytes(dir.File("ui/screen.dat"), tools::EncodeLayout(l));
    CDesignBase layout;
    ASSERT_TRUE(layout.Load(dir.File("ui/screen.dat").c_str())) << layout.LastError();
    CDesignGage* gauge = nullptr;
    CDesignNumber* number = nullptr;
    layout.FindObject(&gauge, 2);
    layout.FindObject(&number, 3);
    ASSERT_TRUE(gauge && number);
    int hp = 50;
    int score = 93;
    gauge->m_gage.SetValue(new TGageValue<int*>(&hp, 0.0f, 100.0f));
    number->m_number.SetValue(new TNumberValue<int*>(&score));
    gauge->m_visible = number->m_visible = 1;

    int32_t w, h;
    ManagedHandle chip = g_textureManager.LoadFromFile(dir.File("chip.bmp").c_str(), &w, &h);
    ManagedHandle overlay = g_textureManager.LoadFromFile(dir.File("overlay.bmp").c_str(), &w, &h);
    ASSERT_TRUE(chip && overlay);

    // The frame drawn draw by draw, then with draws joined and opaque ones
    // drawn without blending: the same pixels in fewer batches.
    gfx::Device* device = g_renderer.Device();
    auto drawFrame = [&](bool joined) {
        gfx::SetBatching(device, joined);
        uint64_t before = gfx::GetDeviceStats(device).batches;
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(g_renderer.BeginScene());
        g_renderer.SetCullMode(1);
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetBlendMode(1);
        g_renderer.SetTextureFilter(1);
        layout.DrawUpTo(1);  // the backdrop, then our own drawing, then the rest
        CSprite sprite;
        sprite.Setup(chip, 0, 0, 2, 1);
        sprite.m_scaleX = sprite.m_scaleY = 8;  // 16 x 8
        sprite.Draw(300, 100);
        sprite.m_angle = 90;
        sprite.Draw(400, 100);  // turned: 8 wide, 16 high, left of x = 400
        // The effect sprite through each pass, one row of 8 x 4 chips.
        auto effect = [&](float x) {
            CEffectSprite s;
            s.Setup(chip, 0, 0, 2, 1, 0, 0);
            s.ResetTransform();
            s.ScaleX(4);
            s.ScaleY(4);
            s.Translate(x, 200, 0);
            return s;
        };
        g_textureManager.Bind(overlay, 1);
        effect(0).DrawMask(0, 1, 0);
        effect(20).DrawFlash(1, 1, 1, 1);
        effect(40).DrawDP(1, 0, 0);
        effect(60).DrawEx0(0, 0, 4, 4);
        effect(80).DrawEx0Mask(0, 0, 4, 4, 0, 0, 1);
        effect(100).DrawEx0DP(0, 0, 4, 4, 0, 0, 1);
        g_textureManager.Bind(0, 1);
        layout.Draw();
        g_renderer.EndScene();
        gfx::SetBatching(device, true);
        return gfx::GetDeviceStats(device).batches - before;
    };
    uint64_t separateBatches = drawFrame(false);
    BackBuffer separate;
    uint64_t joinedBatches = drawFrame(true);
    EXPECT_LT(joinedBatches, separateBatches);
    BackBuffer bb;
    int differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differ += bb.Pixel(x, y) != separate.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(bb.Pixel(10, 10), 0x202020u);   // the backdrop
    EXPECT_EQ(bb.Pixel(100, 11), 0u);         // the gauge's empty half
    EXPECT_EQ(bb.Pixel(120, 11), 0x00FF00u);  // its full half shows the right of the bar
    EXPECT_EQ(bb.Pixel(197, 11), 0x3F3F3Fu);  // "93": the 3 (cell 3) ends at 200
    EXPECT_EQ(bb.Pixel(192, 11), 0x9F9F9Fu);  // then the 9
    EXPECT_EQ(bb.Pixel(300, 100), 0xFF00FFu);
    EXPECT_EQ(bb.Pixel(315, 107), 0x0000FFu);
    EXPECT_EQ(bb.Pixel(397, 101), 0xFF00FFu);  // turned clockwise: the first texel on top
    EXPECT_EQ(bb.Pixel(397, 114), 0x0000FFu);
    const struct {
        int x;
        uint32_t magenta, blue;
    } passes[] = {
        {0, 0xFFFFFF, 0x00FFFF},    // + green
        {20, 0xFFFFFF, 0xFFFFFF},   // all the way to white
        {40, 0xFFFFFF, 0x000000},   // red weight only
        {60, 0xFFFF00, 0x0000FF},   // keyed texel shows the overlay
        {80, 0xFFFFFF, 0x0000FF},   // overlay + blue
        {100, 0x000000, 0xFFFFFF},  // blue weight of the overlay / of blue
    };
    for (const auto& p : passes) {
        EXPECT_TRUE(NearColor(bb.Pixel(p.x + 1, 201), p.magenta))
            << p.x << ": " << std::hex << bb.Pixel(p.x + 1, 201);
        EXPECT_TRUE(NearColor(bb.Pixel(p.x + 5, 201), p.blue))
            << p.x << ": " << std::hex << bb.Pixel(p.x + 5, 201);
    }

    g_frameReady = 1;
    EXPECT_TRUE(TryPresentFrame());
    layout.Clear();
    g_textureManager.Release(chip);
    g_textureManager.Release(overlay);
    ReleaseSpriteEffect();
}

}  // namespace
