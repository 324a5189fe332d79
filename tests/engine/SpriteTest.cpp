// Sprites, tiles, gauges and number fonts: the quads they hand to the device
// (positions, texture coordinates, colours) and what they put on the screen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/DrawingTest.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace gfx = platform::gfx;
using fixtures::BackBuffer;
using fixtures::CallLog;
using fixtures::QuadVertex;

namespace {

using SpriteTest = fixtures::DrawingTest;

void ExpectCorner(const SpriteVertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
}

TEST_F(SpriteTest, QuadIsShiftedHalfAPixelAndTurnsClockwise) {
    CSprite s;
    s.Setup(0, 0, 0, 10, 10);
    CallLog log;
    s.Draw(100, 50);
    ExpectCorner(s.m_vertices[0], 99.5f, 49.5f);
    ExpectCorner(s.m_vertices[3], 109.5f, 59.5f);
    // What reached the device: one strip of the same vertices, format 0x144.
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].fvf, 0x144u);
    EXPECT_EQ(log.Of(gfx::DeviceCall::kDraw)[0],
              (gfx::DeviceCall{gfx::DeviceCall::kDraw,
                               static_cast<uint32_t>(gfx::PrimitiveType::TriangleStrip), 2, 0}));
    EXPECT_EQ(log.draws[0].vertices[3].x, 109.5f);
    EXPECT_EQ(log.draws[0].vertices[0].z, 0.5f);
    EXPECT_EQ(log.draws[0].vertices[0].w, 1.0f);

    s.m_centerX = s.m_centerY = 5;
    s.m_angle = 90;
    s.Draw(100, 50);
    ExpectCorner(s.m_vertices[0], 105.5f, 44.5f);
    ExpectCorner(s.m_vertices[3], 95.5f, 54.5f);

    s.m_angle = 0;
    s.m_centerX = s.m_centerY = 0;
    s.m_scaleX = 2;
    s.m_scaleY = -1;
    s.Draw(0, 0);
    ExpectCorner(s.m_vertices[0], -0.5f, -0.5f);
    ExpectCorner(s.m_vertices[3], 19.5f, -10.5f);

    s.DrawRect(10, 20, 30, 25);  // no scale, no turn
    ExpectCorner(s.m_vertices[0], 9.5f, 19.5f);
    ExpectCorner(s.m_vertices[3], 29.5f, 24.5f);

    s.DrawXyzw(0, 0);
    EXPECT_EQ(log.draws.back().fvf, 0x4142u);
}

TEST_F(SpriteTest, SetupTakesTextureCoordinatesFromTheTextureSize) {
    CSprite s;
    s.m_angle = 30;
    s.SetColor(0x12345678);
    s.SetupCentred(0, 64, 32, 128, 64, 3, 4);  // no texture: 256 x 256
    EXPECT_EQ(s.m_vertices[0].u, 0.25f);
    EXPECT_EQ(s.m_vertices[0].v, 0.125f);
    EXPECT_EQ(s.m_vertices[3].u, 0.75f);
    EXPECT_EQ(s.m_vertices[3].v, 0.375f);
    EXPECT_EQ(s.m_vertices[2].color, 0xFFFFFFFFu);
    EXPECT_EQ(s.m_angle, 0.0f);
    EXPECT_EQ(s.m_centerX, 3.0f);

    ManagedHandle t = Picture("p.bmp", 8, 4, std::vector<uint32_t>(32, 0xFFFFFFFF));
    s.Setup(t, 2, 1, 4, 2);
    EXPECT_EQ(s.m_vertices[0].u, 0.25f);
    EXPECT_EQ(s.m_vertices[3].v, 0.75f);
}

TEST_F(SpriteTest, MultiplyColorScalesVertexZerosColourIntoAllFour) {
    CSprite s;
    s.Setup(0, 0, 0, 1, 1);
    s.SetColors(0xFFFFFFFF, 0x11111111, 0x22222222, 0xFF000000);
    s.MultiplyColor(0x80FFFFFF);
    for (const SpriteVertex& v : s.m_vertices) EXPECT_EQ(v.color, 0x80FFFFFFu);
    s.SetColor(0x80402010);
    s.MultiplyColor(0x80808080);  // each channel x 128 / 255, rounded down
    EXPECT_EQ(s.m_vertices[2].color, 0x40201008u);
}

TEST_F(SpriteTest, TexelsLandOnPixelsAndTurnWithTheSprite) {
    // 2 x 2 picture: red, green / blue, white.
    ManagedHandle t = Picture("q.bmp", 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    CSprite s;
    s.Setup(t, 0, 0, 2, 2);
    s.m_scaleX = s.m_scaleY = 4;  // 8 x 8 pixels
    s.Draw(20, 20);
    CSprite turned = s;  // copied field by field
    turned.m_centerX = turned.m_centerY = 1;
    turned.m_angle = 90;
    turned.Draw(64, 24);  // a quarter turn about (64, 24): pixels 61..68 x 20..27
    EndFrame();
    BackBuffer bb;
    EXPECT_EQ(bb.Pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(27, 20), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(20, 27), 0x0000FFu);
    EXPECT_EQ(bb.Pixel(27, 27), 0xFFFFFFu);
    EXPECT_EQ(bb.Pixel(19, 20), 0u);
    EXPECT_EQ(bb.Pixel(28, 28), 0u);
    // Clockwise: the top-left texel goes to the top right.
    EXPECT_EQ(bb.Pixel(66, 21), 0xFF0000u);
    EXPECT_EQ(bb.Pixel(66, 26), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(61, 21), 0x0000FFu);
    EXPECT_EQ(bb.Pixel(61, 26), 0xFFFFFFu);
}

TEST_F(SpriteTest, TileCellsAndTheirPlace) {
    CTile tile;
    tile.SetupCentred(0, 32, 16, 16, 8, 8, 4);  // 256 x 256 without texture
    CallLog log;
    tile.DrawCell(100, 100, 2, 3);
    ExpectCorner(tile.m_vertices[0], 91.5f, 95.5f);
    ExpectCorner(tile.m_vertices[3], 107.5f, 103.5f);
    EXPECT_FLOAT_EQ(tile.m_vertices[0].u, (32 + 2 * 16) / 256.0f);
    EXPECT_FLOAT_EQ(tile.m_vertices[3].u, (32 + 3 * 16) / 256.0f);
    EXPECT_FLOAT_EQ(tile.m_vertices[0].v, (16 + 3 * 8) / 256.0f);
    EXPECT_FLOAT_EQ(tile.m_vertices[3].v, (16 + 4 * 8) / 256.0f);
    EXPECT_EQ(log.draws.size(), 1u);
    CTile copy = tile;
    EXPECT_EQ(copy.m_vertices[3].u, tile.m_vertices[3].u);
}

class Ratio : public IGageValue {
public:
    explicit Ratio(float r, int* deleted = nullptr) : r_(r), deleted_(deleted) {}
    ~Ratio() override {
        if (deleted_) ++*deleted_;
    }
    float GetRatio() override { return r_; }

private:
    float r_;
    int* deleted_;
};

TEST_F(SpriteTest, GaugeDirectionsKeepOneEdgeAndShowPartOfTheTexture) {
    struct Case {
        int32_t direction;
        float ratio;
        float x0, y0, x1, y1;  // drawn corners 0 and 3
        float u0, v0, u1, v1;  // their texture coordinates
    };
    // A 64 x 32 gauge at (100, 50) on a 256 x 256 sheet: U = 0.25, V = 0.125.
    const Case cases[] = {
        {0, 0.5f, 131.5f, 49.5f, 163.5f, 81.5f, 0.125f, 0.0f, 0.25f, 0.125f},
        {0, 1.5f, 99.5f, 49.5f, 163.5f, 81.5f, 0.0f, 0.0f, 0.25f, 0.125f},
        {1, 0.25f, 99.5f, 73.5f, 163.5f, 81.5f, 0.0f, 0.09375f, 0.25f, 0.125f},
        {2, 0.5f, 99.5f, 49.5f, 131.5f, 81.5f, 0.125f, 0.0f, 0.25f, 0.125f},
        {3, 0.5f, 99.5f, 49.5f, 163.5f, 65.5f, 0.0f, 0.0f, 0.25f, 0.0625f},
    };
    for (const Case& c : cases) {
        CGage g;
        g.SetupGauge(0, 64, 32, c.direction);
        g.SetValue(new Ratio(c.ratio));
        CallLog log;
        g.Draw(100, 50);
        ASSERT_EQ(log.draws.size(), 1u) << c.direction;
        const auto& v = log.draws[0].vertices;
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " ratio " << c.ratio);
        EXPECT_FLOAT_EQ(v[0].x, c.x0);
        EXPECT_FLOAT_EQ(v[0].y, c.y0);
        EXPECT_FLOAT_EQ(v[3].x, c.x1);
        EXPECT_FLOAT_EQ(v[3].y, c.y1);
        EXPECT_FLOAT_EQ(v[0].u, c.u0);
        EXPECT_FLOAT_EQ(v[0].v, c.v0);
        EXPECT_FLOAT_EQ(v[3].u, c.u1);
        EXPECT_FLOAT_EQ(v[3].v, c.v1);
    }
    // No source, nothing filled, NaN: nothing drawn. The source goes with the gauge.
    int deleted = 0;
    {
        CGage g;
        g.SetupGauge(0, 64, 32, 0);
        CallLog log;
        g.Draw(0, 0);
        for (float r : {0.0f, -1.0f, std::nanf("")}) {
            g.SetValue(new Ratio(r, &deleted));
            g.Draw(0, 0);
        }
        EXPECT_TRUE(log.draws.empty());
        EXPECT_EQ(deleted, 2);  // replaced sources are deleted
        g.DrawXyzw(0, 0);       // the whole quad, as a plain sprite
        ASSERT_EQ(log.draws.size(), 1u);
        EXPECT_EQ(log.draws[0].fvf, 0x144u);
    }
    EXPECT_EQ(deleted, 3);
}

TEST_F(SpriteTest, HalfGaugeShowsTheRightHalfOfItsPicture) {
    // Left half red, right half green; a gauge at half shows green only.
    std::vector<uint32_t> px(8 * 2);
    for (int i = 0; i < 16; ++i) px[i] = (i % 8) < 4 ? 0xFFFF0000 : 0xFF00FF00;
    ManagedHandle t = Picture("g.bmp", 8, 2, px);
    CGage g;
    g.SetupGauge(t, 8, 2, 0);
    int hp = 50;
    g.SetValue(new TGageValue<int*>(&hp, 0.0f, 100.0f));
    g.Draw(10, 10);
    EndFrame();
    BackBuffer bb;
    EXPECT_EQ(bb.CountLit(10, 10, 14, 12), 0);
    EXPECT_EQ(bb.Pixel(14, 10), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(17, 11), 0x00FF00u);
    EXPECT_EQ(bb.Pixel(18, 10), 0u);
}

// Which sheet cells a number font drew, right to left, read back from the
// texture coordinates of its quads.
std::vector<int> CellsDrawn(const CallLog& log, const CNumber& n) {
    std::vector<int> cells;
    for (const auto& d : log.draws) {
        const QuadVertex& v = d.vertices[0];
        int column = static_cast<int>(std::lround((v.u - n.m_sheet.m_originU) / n.m_sheet.m_cellU));
        int row = static_cast<int>(std::lround((v.v - n.m_sheet.m_originV) / n.m_sheet.m_cellV));
        cells.push_back(row * std::max(n.m_cellsPerRow, 1) + column);
    }
    return cells;
}

TEST_F(SpriteTest, NumberFontCellSequences) {
    CNumber n;
    n.Setup(0, 0, 100, 10, 114, 5, 0, 0, 0, 0);  // 10 x 14 cells, 5 per row
    struct Case {
        int32_t value, digits;
        uint8_t plus;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {-5, 3, 0, {5, 0, 0, 11}},
        {1234, 2, 0, {4, 3}},
        {1234, 0, 0, {4, 3, 2, 1}},
        {0, 0, 0, {0}},
        {7, 0, 1, {7, 10}},
        {0, 0, 1, {0, 10}},
        {INT_MIN, 0, 0, {8, 4, 6, 3, 8, 4, 7, 4, 1, 2, 11}},
    };
    for (const Case& c : cases) {
        CallLog log;
        n.DrawInt(c.value, 200, 50, c.digits, c.plus);
        EXPECT_EQ(CellsDrawn(log, n), c.cells) << c.value << " in " << c.digits;
    }
    // The pen: the last digit ends at x, steps of advance + spacing.
    n.m_spacing = 2;
    CallLog log;
    n.DrawInt(42, 200, 50, 0, 0);
    ASSERT_EQ(log.draws.size(), 2u);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].x, 189.5f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[3].x, 199.5f);
    EXPECT_FLOAT_EQ(log.draws[1].vertices[0].x, 177.5f);
}

TEST_F(SpriteTest, NumberFontDecimalsAreTruncatedAroundThePoint) {
    CNumber n;
    n.Setup(0, 0, 0, 10, 10, 13, 0, 0, 0, 0);
    struct Case {
        float value;
        int32_t digits, decimals;
        uint8_t plus;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {2.75f, 0, 1, 1, {7, 12, 2, 10}},
        {-0.5f, 2, 2, 0, {0, 5, 12, 0, 0, 11}},
        {12.999f, 0, 2, 0, {9, 9, 12, 2, 1}},
        {3.0f, 0, 0, 0, {3}},
    };
    for (const Case& c : cases) {
        CallLog log;
        n.DrawFloat(c.value, 100, 0, c.digits, c.decimals, c.plus);
        EXPECT_EQ(CellsDrawn(log, n), c.cells) << c.value;
    }
    // The point sits 0.67 of a step right of the pen; the integer digits
    // continue one step left of it.
    CallLog log;
    n.DrawFloat(2.75f, 100, 0, 0, 1, 0);
    ASSERT_EQ(log.draws.size(), 3u);
    float step = 10;
    float pen = 100 - 10 - step;
    EXPECT_FLOAT_EQ(log.draws[1].vertices[0].x, pen + step * (1.0f - 0.33f) - 0.5f);
    EXPECT_FLOAT_EQ(log.draws[2].vertices[0].x, pen + step * (1.0f - 0.33f) - step - 0.5f);
}

class Value : public INumberValue {
public:
    int32_t GetInt() override { return 36; }
    float GetFloat() override { return 1.5f; }
};

TEST_F(SpriteTest, NumberDrawsItsSourceAndSurvivesOddSheets) {
    CNumber n;
    n.Setup(0, 0, 0, 8, 8, 0, 0, 0, 0, 0);  // no cells per row: one row
    {
        CallLog log;
        n.Draw(50, 50);  // no source: nothing
        EXPECT_TRUE(log.draws.empty());
    }
    n.SetValue(new Value);
    {
        CallLog log;
        n.Draw(50, 50);
        EXPECT_EQ(CellsDrawn(log, n), (std::vector<int>{6, 3}));
    }
    n.m_decimals = 1;
    {
        CallLog log;
        n.Draw(50, 50);
        EXPECT_EQ(CellsDrawn(log, n), (std::vector<int>{5, 12, 1}));
    }
    float rate = -12.7f;
    TNumberValue<float*> f(&rate);
    EXPECT_EQ(f.GetInt(), -12);
    EXPECT_EQ(f.GetFloat(), -12.7f);
    rate = 3e10f;
    EXPECT_EQ(f.GetInt(), INT32_MAX);
    signed char byte = -3;
    EXPECT_EQ(TNumberValue<signed char*>(&byte).GetInt(), -3);
    short orbs = 300;
    EXPECT_FLOAT_EQ(TGageValue<short*>(&orbs, 200.0f, 200.0f).GetRatio(), 0.5f);
    // Huge digit counts are capped rather than drawn for ever.
    CallLog log;
    n.DrawInt(1, 50, 50, INT32_MAX, 0);
    EXPECT_EQ(log.draws.size(), 32u);
}

TEST_F(SpriteTest, NumberFontOnScreen) {
    // Cells 0..12 in one row, each 4 x 4 of its own grey level n * 16 + 15.
    std::vector<uint32_t> px(13 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 52; ++x) {
            uint32_t level = static_cast<uint32_t>(x / 4) * 16 + 15;
            px[static_cast<size_t>(y) * 52 + x] = 0xFF000000 | level << 16 | level << 8 | level;
        }
    ManagedHandle t = Picture("digits.bmp", 52, 4, px);
    CNumber n;
    n.Setup(t, 0, 0, 4, 4, 13, 1, 0, 0, 0);
    n.DrawInt(-307, 100, 10, 0, 0);
    EndFrame();
    BackBuffer bb;
    // Cells of 4 pixels every 5: 7, 0, 3, minus from the right.
    const int cells[] = {7, 0, 3, 11};
    for (int i = 0; i < 4; ++i) {
        int x = 96 - 5 * i;
        uint32_t level = static_cast<uint32_t>(cells[i]) * 16 + 15;
        EXPECT_EQ(bb.Pixel(x + 1, 11), level << 16 | level << 8 | level) << i;
        EXPECT_EQ(bb.Pixel(x - 1, 11), 0u) << "gap " << i;
    }
}

}  // namespace
