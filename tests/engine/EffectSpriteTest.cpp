// Effect sprites: corner transforms, the quads they draw, the short cuts that
// skip the effect, every pass of the sprite shader effect on tiny textures
// read back from the screen, and the effect's part in device resets.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <string>

#include "engine/EffectSprite.h"
#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/DrawingTest.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace gfx = platform::gfx;
using fixtures::BackBuffer;
using fixtures::CallLog;
using fixtures::NearColor;

namespace {

void ExpectCorner(const Corner& c, float x, float y, float z) {
    EXPECT_NEAR(c.x, x, 1e-4f);
    EXPECT_NEAR(c.y, y, 1e-4f);
    EXPECT_NEAR(c.z, z, 1e-4f);
}

TEST(SpriteEx, RectAndSourceWithAndWithoutTexture) {
    CSpriteEx s;
    s.m_vertices[0].u = 0.5f;
    s.Setup(0, 10, 20, 30, 40, 5, 6);  // no texture: size 0 x 0
    EXPECT_EQ(s.m_textureWidth, 0.0f);
    EXPECT_EQ(s.m_uSize, 0.0f);
    EXPECT_EQ(s.m_vSize, 0.0f);
    EXPECT_EQ(s.m_vertices[0].u, 0.5f);  // texture coordinates stay
    ExpectCorner(s.m_local[0], -5, -6, 0);
    ExpectCorner(s.m_local[3], 25, 34, 0);
    EXPECT_EQ(s.m_vertices[1].color, 0xFFFFFFFFu);
    s.SetSourcePosition(1, 1);  // nothing to move
    EXPECT_EQ(s.m_vertices[0].u, 0.5f);

    // With a texture size, the source rectangle in texture coordinates.
    s.m_textureWidth = 200;
    s.m_textureHeight = 100;
    s.SetRect(20, 10, 50, 25, 0, 0);
    EXPECT_FLOAT_EQ(s.m_uSize, 0.25f);
    EXPECT_FLOAT_EQ(s.m_vSize, 0.25f);
    EXPECT_FLOAT_EQ(s.m_vertices[0].u, 0.1f);
    EXPECT_FLOAT_EQ(s.m_vertices[3].u, 0.35f);
    EXPECT_FLOAT_EQ(s.m_vertices[3].v, 0.35f);
    s.SetSourcePosition(100, 50);
    EXPECT_FLOAT_EQ(s.m_vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(s.m_vertices[1].u, 0.75f);
    EXPECT_FLOAT_EQ(s.m_vertices[2].v, 0.75f);
}

TEST(SpriteEx, TransformsActOnTheWorkingCorners) {
    CSpriteEx s;
    s.Setup(0, 0, 0, 1, 1, 0, 0);
    for (Corner& c : s.m_local) c = {1, 0, 0};
    s.ResetTransform();
    s.Rotate(0, 0, 0, 0, 0, 0);
    ExpectCorner(s.m_work[0], 1, 0, 0);
    s.Rotate(0, 0, 90, 0, 0, 0);  // z turn: x toward y
    ExpectCorner(s.m_work[0], 0, 1, 0);
    s.ResetTransform();
    s.Rotate(90, 90, 0, 0, 0, 0);  // y first, then x
    ExpectCorner(s.m_work[0], 0, -1, 0);
    s.ResetTransform();
    s.Rotate(0, 0, 180, 2, 0, 0);  // about a centre
    ExpectCorner(s.m_work[0], 3, 0, 0);

    s.Setup(0, 0, 0, 10, 20, 5, 10);
    s.ResetTransform();
    s.ScaleAbout(2, 3, 4, 1, 1, 1);
    ExpectCorner(s.m_work[0], -11, -32, -3);
    s.ScaleX(0.5f);
    s.ScaleY(-1);
    s.ScaleZ(0);
    ExpectCorner(s.m_work[0], -5.5f, 32, 0);
    s.Translate(1, 2, 3);
    ExpectCorner(s.m_work[3], 1 + 0.5f * (1 + (5 - 1) * 2), 2 - (1 + (10 - 1) * 3), 3);
    s.BakeTransform();
    s.ResetTransform();
    ExpectCorner(s.m_work[3], s.m_local[3].x, s.m_local[3].y, s.m_local[3].z);
}

// SetupShape against the steps it stands for, bit for bit (signs of zero
// included), under both rounding modes the game computes in.
TEST(SpriteEx, SetupShapeMatchesTheStepsItReplaces) {
    using Shape = CSpriteEx::BaseShape;
    const Shape cases[] = {
        {Shape::kAsIs},
        {Shape::kDoubled},
        {Shape::kScaledTurned, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {Shape::kScaledTurned, 1.3f, 0.7f, 0.0f, 0.0f, 33.3f, 31.0f, 47.0f},
        {Shape::kScaledTurned, -0.45f, 2.2f, 80.0f, -70.0f, 359.9f, -12.0f, 5.0f},
        {Shape::kScaledTurned, 0.0f, 0.1f, 15.0f, 0.0f, 0.0f, 64.0f, -64.0f},
    };
    const struct { float x, y, w, h; } rects[] = {{0, 0, 0, 0}, {16, 32, 63, 47}, {250, 3, 1, 255}};
    const int savedRounding = std::fegetround();
    for (int rounding : {FE_UPWARD, FE_TONEAREST}) {
        std::fesetround(rounding);
        for (const Shape& shape : cases) {
            for (const auto& r : rects) {
                CSpriteEx expected;
                expected.Setup(0, r.x, r.y, r.w, r.h, 0.0f, 0.0f);
                expected.ResetTransform();
                if (shape.kind == Shape::kDoubled) {
                    expected.ScaleX(2.0f);
                    expected.ScaleY(2.0f);
                } else if (shape.kind == Shape::kScaledTurned) {
                    expected.ScaleAbout(shape.scaleX, shape.scaleY, 1.0f, shape.pivotX,
                                        shape.pivotY, 0.0f);
                    expected.Rotate(shape.rotationX, shape.rotationY, shape.rotationZ, shape.pivotX,
                                    shape.pivotY, 0.0f);
                }
                expected.BakeTransform();

                CSpriteEx actual;
                for (Corner& c : actual.m_work) c = {9.0f, 9.0f, 9.0f};  // a previous frame's
                actual.SetupShape(0, r.x, r.y, r.w, r.h, shape);
                const std::string where = "kind " + std::to_string(shape.kind) + " scale " +
                                          std::to_string(shape.scaleX) + " rect " +
                                          std::to_string(r.w) + " rounding " +
                                          std::to_string(rounding);
                EXPECT_EQ(std::memcmp(actual.m_local, expected.m_local, sizeof actual.m_local), 0)
                    << where;
                EXPECT_EQ(std::memcmp(actual.m_work, expected.m_work, sizeof actual.m_work), 0)
                    << where;
                EXPECT_EQ(
                    std::memcmp(actual.m_vertices, expected.m_vertices, sizeof actual.m_vertices),
                    0)
                    << where;
            }
        }
    }
    std::fesetround(savedRounding);
    // The table is not vacuous: a turned shape moves the corners off the rectangle.
    CSpriteEx turned;
    turned.SetupShape(0, 0, 0, 10, 10, cases[3]);
    EXPECT_NE(turned.m_local[3].x, 10.0f);
}

class EffectSpriteTest : public fixtures::DrawingTest {
protected:
    void SetUp() override {
        fixtures::DrawingTest::SetUp();
        ASSERT_TRUE(LoadSpriteEffect()) << g_spriteEffect.Errors();
    }
    void TearDown() override {
        fixtures::DrawingTest::TearDown();
        ReleaseSpriteEffect();
    }

    // A sprite of the whole w x h texture scaled to 4 pixels per texel, its
    // top-left corner at (x, y).
    CEffectSprite At(ManagedHandle texture, int w, int h, float x, float y) {
        CEffectSprite s;
        s.Setup(texture, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0);
        s.ResetTransform();
        s.ScaleX(4);
        s.ScaleY(4);
        s.Translate(x, y, 0);
        return s;
    }
};

TEST_F(EffectSpriteTest, DrawPutsTheWorkingCornersHalfAPixelBack) {
    CEffectSprite s;
    s.Setup(0, 0, 0, 8, 8, 4, 4);
    s.ResetTransform();
    s.Translate(10, 0, 0);
    CallLog log;
    s.Draw();
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].fvf, 0x144u);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].x, -4 + 9.5f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].y, -4.5f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].z, 0.5f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].w, 1.0f);
    s.DrawXyzw();
    EXPECT_EQ(log.draws[1].fvf, 0x4142u);
    EXPECT_EQ(std::memcmp(log.draws[0].vertices.data(), log.draws[1].vertices.data(), 4 * 28), 0);

    CEffectSprite copy;
    copy.CopyFrom(s);
    CSpriteEx constructed(s);
    EXPECT_EQ(std::memcmp(&copy.m_work, &s.m_work, sizeof s.m_work), 0);
    EXPECT_EQ(constructed.m_local[3].x, s.m_local[3].x);
    EXPECT_EQ(copy.m_vertices[2].u, s.m_vertices[2].u);
}

TEST_F(EffectSpriteTest, ShortCutsDrawPlainlyWithoutTheEffect) {
    CEffectSprite s = At(0, 2, 2, 10, 10);
    CallLog log;
    s.DrawMask(0, 0, 0);
    s.DrawFlash(0, 1, 1, 1);
    EXPECT_TRUE(log.Of(gfx::DeviceCall::kBeginPass).empty()) << log.Text();
    ASSERT_EQ(log.draws.size(), 2u);
    EXPECT_EQ(log.draws[0].fvf, 0x144u);

    // DrawEx0Mask with no colour is DrawEx0 with the same rectangle.
    CallLog a;
    s.DrawEx0Mask(8, 16, 32, 64, 0, 0, 0);
    CallLog b;
    s.DrawEx0(8, 16, 32, 64);
    auto passA = a.Of(gfx::DeviceCall::kBeginPass), passB = b.Of(gfx::DeviceCall::kBeginPass);
    ASSERT_EQ(passA.size(), 1u);
    EXPECT_EQ(passA, passB);
    EXPECT_EQ(passA[0].a, 4u);
    EXPECT_EQ(a.draws[0].fvf, 0x4142u);
}

struct PassCase {
    const char* name;
    uint32_t texel;  // sprite texel
    uint32_t vertex;
    uint32_t expected;
};

TEST_F(EffectSpriteTest, ColourPassesOnATinyTexture) {
    // T = (0x80, 0x40, 0xC0) = (0.502, 0.251, 0.753).
    ManagedHandle t = Picture("t.bmp", 1, 1, {0xFF8040C0});
    auto draw = [&](float x, uint32_t vertex, auto op) {
        CEffectSprite s = At(t, 1, 1, x, 10);
        s.SetColor(vertex);
        op(s);
    };
    draw(0, 0xFFFFFFFF, [](CEffectSprite& s) { s.DrawMask(0.25f, 0.0f, 0.5f); });
    draw(10, 0xFF808080, [](CEffectSprite& s) { s.DrawMask(0.25f, 0.0f, 0.5f); });
    draw(20, 0xFFFFFFFF, [](CEffectSprite& s) { s.DrawFlash(0.5f, 1.0f, 0.0f, 0.0f); });
    draw(30, 0xFFFFFFFF, [](CEffectSprite& s) { s.DrawDP(0.299f, 0.587f, 0.114f); });
    draw(40, 0xFF808080, [](CEffectSprite& s) { s.DrawDP(0.299f, 0.587f, 0.114f); });
    // Pass 3: grey, then toward blue by half; at strength 0 grey alone.
    draw(50, 0xFFFFFFFF,
         [](CEffectSprite& s) { s.DrawDPFlash(0.299f, 0.587f, 0.114f, 0.5f, 0, 0, 1); });
    draw(60, 0xFFFFFFFF,
         [](CEffectSprite& s) { s.DrawDPFlash(0.299f, 0.587f, 0.114f, 0.0f, 0, 0, 1); });
    EndFrame();
    BackBuffer bb;
    const PassCase cases[] = {
        // saturate(T + c) * V
        {"mask", 0, 0, 0xBF40FF},
        {"mask x V", 0, 0, 0x602080},
        // lerp(T, red, 0.5)
        {"flash", 0, 0, 0xBF2060},
        // dot(T, weights) = 0.3818
        {"grey", 0, 0, 0x616161},
        {"grey x V", 0, 0, 0x303030},
        // lerp(grey, blue, 0.5)
        {"grey flash", 0, 0, 0x3030B0},
        {"grey flash at 0", 0, 0, 0x616161},
    };
    for (int i = 0; i < 7; ++i) {
        uint32_t got = bb.Pixel(10 * i + 1, 11);
        EXPECT_TRUE(NearColor(got, cases[i].expected)) << cases[i].name << ": " << std::hex << got;
    }
}

TEST_F(EffectSpriteTest, KeyedPassesShowTheSecondTextureThroughMagenta) {
    // Sprite: a magenta texel and a grey one. Second texture, 256 wide:
    // yellow on its left half, cyan on its right.
    ManagedHandle sprite = Picture("s.bmp", 2, 1, {0xFFFF00FF, 0xFF808080});
    std::vector<uint32_t> overlay(256 * 2);
    for (int i = 0; i < 512; ++i) overlay[i] = (i % 256) < 128 ? 0xFFFFFF00 : 0xFF00FFFF;
    ManagedHandle second = Picture("o.bmp", 256, 2, overlay);
    g_textureManager.Bind(second, 1);

    auto at = [&](float x, uint32_t vertex) {
        CEffectSprite s = At(sprite, 2, 1, x, 10);
        s.SetColor(vertex);
        return s;
    };
    at(0, 0xFFFFFFFF).DrawEx0(0, 0, 16, 1);     // left area: yellow
    at(10, 0xFFFFFFFF).DrawEx0(160, 0, 16, 1);  // right area: cyan
    at(20, 0xFF808080).DrawEx0Mask(160, 0, 16, 1, 0.25f, 0, 0);
    at(30, 0xFFFFFFFF).DrawEx0DP(0, 0, 16, 1, 0.5f, 0.5f, 0);
    at(40, 0xFF808080).DrawEx0DP(160, 0, 16, 1, 0, 1, 0);
    EndFrame();
    BackBuffer bb;
    const PassCase cases[] = {
        {"ex0 yellow", 0, 0, 0xFFFF00},
        {"ex0 cyan", 0, 0, 0x00FFFF},
        // saturate(S * V + c) * V: (0.25, 0.5, 0.5) * 0.5
        {"ex0 mask", 0, 0, 0x204040},
        // dot(yellow, (0.5, 0.5, 0)) = 1
        {"ex0 grey", 0, 0, 0xFFFFFF},
        // dot(cyan * 0.5, green) * 0.5
        {"ex0 grey x V", 0, 0, 0x404040},
    };
    for (int i = 0; i < 5; ++i) {
        uint32_t keyed = bb.Pixel(10 * i + 1, 11);
        EXPECT_TRUE(NearColor(keyed, cases[i].expected))
            << cases[i].name << ": " << std::hex << keyed;
    }
    // The grey texel is not keyed: plain in pass 4, tinted by the later ones.
    EXPECT_TRUE(NearColor(bb.Pixel(5, 11), 0x808080));
    EXPECT_TRUE(NearColor(bb.Pixel(15, 11), 0x808080));
    EXPECT_TRUE(NearColor(bb.Pixel(25, 11), 0x402020)) << std::hex << bb.Pixel(25, 11);
}

TEST_F(EffectSpriteTest, WithoutTheEffectPassesDrawThePlainPicture) {
    ReleaseSpriteEffect();
    ManagedHandle t = Picture("t.bmp", 1, 1, {0xFF8040C0});
    CallLog log;
    At(t, 1, 1, 0, 0).DrawDP(0.3f, 0.6f, 0.1f);
    At(t, 1, 1, 10, 0).DrawEx0DP(0, 0, 16, 16, 1, 0, 0);
    EXPECT_TRUE(log.Of(gfx::DeviceCall::kBeginPass).empty());
    EXPECT_EQ(log.draws[1].fvf, 0x144u);  // not handed to a vertex stage that is not there
    EndFrame();
    BackBuffer bb;
    EXPECT_EQ(bb.Pixel(1, 1), 0x8040C0u);
    EXPECT_EQ(bb.Pixel(11, 1), 0x8040C0u);
}

TEST_F(EffectSpriteTest, EffectJoinsResetsAndIsCreatedOnce) {
    EndFrame();
    const std::string source(gfx::SpriteEffectSource());
    EXPECT_FALSE(g_spriteEffect.Create(source.data(), static_cast<uint32_t>(source.size())));
    {
        CallLog log;
        ASSERT_TRUE(ResetDirect3DDevice());
        EXPECT_EQ(log.Of(gfx::DeviceCall::kEffectLost).size(), 1u);
        EXPECT_EQ(log.Of(gfx::DeviceCall::kEffectReset).size(), 1u);
    }
    ReleaseSpriteEffect();
    {
        CallLog log;
        ASSERT_TRUE(ResetDirect3DDevice());
        EXPECT_TRUE(log.Of(gfx::DeviceCall::kEffectLost).empty());
    }
    // A broken effect: false, no effect, still listed, and resets go on.
    CBaseEffect broken;
    const char text[] = "pass 0 a\npixel\n    R = nothing;\nend\n";
    EXPECT_FALSE(broken.Create(text, sizeof text - 1));
    EXPECT_EQ(broken.Effect(), nullptr);
    EXPECT_FALSE(broken.Errors().empty());
    EXPECT_TRUE(ResetDirect3DDevice());
    broken.Release();
}

}  // namespace
