#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Backgrounds.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

// ---- Counters and wraps (no pictures needed) ----------------------------------

TEST(BackgroundCounterTest, AnimationFramesAndSpeeds) {
    BG02 bg02;
    // clang-format off
    const std::pair<uint32_t, int32_t> frames[] = {
        {0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {95, 15}, {96, 0}, {0xFFFFFFFFu, 10}};
    // clang-format on
    for (auto [counter, frame] : frames) {
        bg02.counter = counter;
        EXPECT_EQ(frame, bg02.AnimationFrame()) << counter;
    }

    BG12 bg12;
    const int32_t saved = g_activeWeather;
    const std::pair<int32_t, uint32_t> speeds[] = {{0, 1},  {21, 1},  {10, 4},
                                                   {11, 4}, {13, 11}, {14, 0}};
    for (auto [weather, step] : speeds) {
        g_activeWeather = weather;
        bg12.counter = 100;
        bg12.Update();
        EXPECT_EQ(100 + step, bg12.counter) << "weather " << weather;
    }
    g_activeWeather = saved;

    BG33 bg33;
    bg33.counter = 1022;
    bg33.Update();
    EXPECT_EQ(1023u, bg33.counter);
    bg33.Update();
    EXPECT_EQ(0u, bg33.counter);
}

TEST(BackgroundCounterTest, StageThirtyFourHeightAndTopPictureAlpha) {
    // clang-format off
    const std::pair<float, float> heights[] = {
        {0, 0}, {300, 300}, {1200, 1200}, {1500, 1500}, {2400, 1200}, {2500, 1300}, {-40, -40}};
    const std::pair<float, int> alphas[] = {
        {-10, 255}, {0, 255}, {49.9f, 255}, {50, 255}, {114, 127}, {176, 3}, {177, 0}, {900, 0}};
    // clang-format on
    for (auto [offset, c] : heights) EXPECT_EQ(c, BG34::Height(offset)) << offset;
    for (auto [c, alpha] : alphas) EXPECT_EQ(alpha, BG34::TopAlpha(c)) << c;
}

TEST(BackgroundCounterTest, CloudsWrapToTheRightEdge) {
    BG36 bg36;
    for (int i = 0; i < 533; ++i) bg36.Update();
    EXPECT_EQ(-1199.5f, bg36.largeCloudX);
    bg36.Update();
    EXPECT_EQ(800.0f, bg36.largeCloudX);  // instead of -1,201 after 534 frames
    EXPECT_EQ(534u, bg36.counter);

    BG38 bg38;
    for (int i = 0; i < 500; ++i) bg38.Update();
    EXPECT_EQ(-800.0f, bg38.smallCloudX);
    bg38.Update();
    EXPECT_EQ(800.0f, bg38.smallCloudX);  // instead of -801 after 501 frames
    EXPECT_EQ(0u, bg38.counter);          // stage 38 counts no frames
}

TEST(BackgroundCounterTest, ShadowsPerStage) {
    struct Case {
        int32_t stage;
        uint32_t colour;
        float y;  // of a corner 100 below the shadow's origin
    };
    const Case cases[] = {
        {0, 0x80000000u, 100.0f * 0.3f * CosDeg(160.0f)},
        {12, 0x80000000u, 100.0f * 0.3f * CosDeg(160.0f)},
        {16, 0x40FFFFFFu, 100.0f * 0.3f * CosDeg(160.0f)},
        {34, 0x00000000u, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        std::unique_ptr<BackgroundBase> b(CreateBackground(c.stage));
        CSpriteEx sprite;
        sprite.SetRect(0.0f, 0.0f, 10.0f, 100.0f, 0.0f, 0.0f);
        sprite.ResetTransform();
        b->SetupShadow(sprite);
        EXPECT_EQ(c.colour, sprite.m_vertices[3].color);
        EXPECT_NEAR(c.y, sprite.m_work[3].y, 1e-3f);
    }
}

TEST(BackgroundCounterTest, FadeColourFollowsTheAlphaTruncated) {
    BGCommon bg(0, 0, kTileNamesNumbered);
    bg.SetFade(kFadeIn, 0.3f);
    EXPECT_EQ(0.0f, bg.alpha);
    bg.UpdateFade();
    EXPECT_EQ(0x4CFFFFFFu, bg.tileSprites[5].m_vertices[0].color);  // trunc(76.5)
    for (int i = 0; i < 3; ++i) bg.UpdateFade();
    EXPECT_EQ(kFadeShown, bg.fadeMode);
    EXPECT_EQ(1.0f, bg.alpha);
    bg.SetFade(kFadeOut, -0.5f);
    bg.UpdateFade();
    bg.UpdateFade();
    EXPECT_EQ(kFadeHidden, bg.fadeMode);
    EXPECT_EQ(0x00FFFFFFu, bg.tileSprites[0].m_vertices[0].color);
}

// ---- Pixel probes ---------------------------------------------------------------------

constexpr uint32_t kTileColour = 0xFF20C040u;

// The camera at the stage centre, scale 1: a stage point (x, y) relative
// to the centre lands on screen at (x + 320, y + 420).
class BackgroundDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_packageIndex.Clear();
        savedCamera_ = g_battleCamera;
        static const float side0 = 540.0f, side1 = 740.0f, ground = 0.0f;
        g_battleCamera.Reset(&side0, &ground, &side1, &ground);
    }
    void TearDown() override { g_battleCamera = savedCamera_; }

    void Picture(const std::string& name, int w, int h, uint32_t argb) {
        fixtures::WritePicture24(dir.File(name), w, h,
                                 std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
    }
    // Draws with the layer calls and returns the back buffer.
    fixtures::BackBuffer Draw(const std::function<void()>& draw) {
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(g_renderer.BeginScene());
        g_renderer.SetCullMode(1);
        g_renderer.SetAlphaMode(1, 0);
        draw();
        g_renderer.EndScene();
        return fixtures::BackBuffer();
    }

    fixtures::TempDir dir{true};
    BattleCamera savedCamera_;
};

// Tile 14 (row 2, column 2) covers screen (320, 200) on every stage with
// the common geometry, whatever its y offset.
TEST_F(BackgroundDrawTest, EveryStageClassDrawsItsTilesWhereTheGridPutsThem) {
    const std::pair<int32_t, const char*> stages[] = {
        {1, "0000_14.bmp"},       {10, "0000_14.bmp"},      {31, "0000[03][03].bmp"},
        {2, "0000_14.bmp"},       {4, "0000_14.bmp"},       {12, "0000_14.bmp"},
        {16, "0000_14.bmp"},      {33, "0000[03][03].bmp"}, {36, "0000[03][03].bmp"},
        {37, "0000[03][03].bmp"}, {38, "0000[03][03].bmp"}, {34, "0001[04][03].bmp"},
    };
    for (auto [stage, file] : stages) {
        SCOPED_TRACE(stage);
        char folder[32];
        std::snprintf(folder, sizeof folder, "data/background/BG%02d/", stage);
        Picture(std::string(folder) + file, 256, 256, kTileColour);
        std::unique_ptr<BackgroundBase> b(CreateBackground(stage));
        b->SetFade(kFadeShown, 0.0f);
        const fixtures::BackBuffer shot = Draw([&] { b->DrawBack(); });
        EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, 200), kTileColour & 0xFFFFFF))
            << std::hex << shot.Pixel(320, 200);
        // Moved by the stage offset.
        b->offsetX = 300.0f;
        const fixtures::BackBuffer moved = Draw([&] { b->DrawBack(); });
        EXPECT_FALSE(fixtures::NearColor(moved.Pixel(320, 200), kTileColour & 0xFFFFFF));
    }
}

TEST_F(BackgroundDrawTest, StageTwoSidePicturesFollowTheOffsetButTheCentreStays) {
    Picture("data/background/BG02/left/a00.bmp", 32, 32, 0xFFFF0000u);
    Picture("data/background/BG02/center/b00.bmp", 32, 32, 0xFF00FF00u);
    Picture("data/background/BG02/left/a01.bmp", 32, 32, 0xFF0000FFu);
    BG02 bg;
    bg.SetFade(kFadeShown, 0.0f);
    // Left at (-332, -472) scaled 2: screen (-12, -52) to (52, 12).
    fixtures::BackBuffer shot = Draw([&] { bg.DrawBack(); });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(20, 5), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(400, 5), 0x00FF00));
    bg.offsetX = 100.0f;
    shot = Draw([&] { bg.DrawBack(); });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(120, 5), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(20, 5), 0x000000));
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(400, 5), 0x00FF00));
    bg.counter = 6;  // frame 1
    shot = Draw([&] { bg.DrawBack(); });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(120, 5), 0x0000FF));
}

TEST_F(BackgroundDrawTest, StageFourCloudBandCoversTheLowerScreen) {
    Picture("data/background/BG04/0000_14.bmp", 256, 256, kTileColour);
    Picture("data/background/BG04/cloud2.bmp", 640, 192, 0xFFFFFFFFu);
    BG04 bg;
    bg.SetFade(kFadeShown, 0.0f);
    const fixtures::BackBuffer shot = Draw([&] {
        bg.DrawBack();
        bg.DrawFront();
    });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, 200), kTileColour & 0xFFFFFF));
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, 300), 0xFFFFFF));
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(10, 470), 0xFFFFFF));
}

TEST_F(BackgroundDrawTest, StageThirtyThreeScrollsAndWrapsEvery1024Pixels) {
    Picture("data/background/BG33/0000[03][03].bmp", 256, 256, 0xFFFF0000u);  // tile 14
    Picture("data/background/BG33/0000[04][03].bmp", 256, 256, 0xFF0000FFu);  // tile 20
    BG33 bg;
    bg.SetFade(kFadeShown, 0.0f);
    struct Case {
        uint32_t counter;
        int y;
        uint32_t rgb;
    };
    // Tile 14 spans y 72..328 at counter 0; the picture moves up a pixel a
    // frame and the tiles scrolled off the top return 1,024 lower.
    const Case cases[] = {
        {0, 200, 0xFF0000},   {0, 400, 0x0000FF},   {256, 200, 0x0000FF},
        {768, 200, 0x000000}, {768, 400, 0xFF0000}, {1023, 200, 0xFF0000},
    };
    for (const Case& c : cases) {
        bg.counter = c.counter;
        const fixtures::BackBuffer shot = Draw([&] { bg.DrawBack(); });
        EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, c.y), c.rgb))
            << "counter " << c.counter << " y " << c.y << std::hex << " got "
            << shot.Pixel(320, c.y);
    }
}

TEST_F(BackgroundDrawTest, StageThirtyFourTopPictureFadesAsTheStageRises) {
    Picture("data/background/BG34/0001[04][03].bmp", 256, 256, 0xFF00FF00u);  // tile 50
    Picture("data/background/BG34/0001.bmp", 1400, 400, 0xFFFF0000u);
    BG34 bg;
    bg.SetFade(kFadeShown, 0.0f);
    // Part 0 (pivot (700, 187)) spans screen y 233 + c .. 633 + c.
    bg.offsetY = 40.0f;
    fixtures::BackBuffer shot = Draw([&] { bg.DrawBack(); });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, 450), 0xFF0000));
    bg.offsetY = 180.0f;  // invisible from 177: the tile shows through
    shot = Draw([&] { bg.DrawBack(); });
    EXPECT_TRUE(fixtures::NearColor(shot.Pixel(320, 450), 0x00FF00));
    // 1,300 draws as 1,300 and 2,500 as 1,300.
    bg.offsetY = 2500.0f;
    const fixtures::BackBuffer high = Draw([&] { bg.DrawBack(); });
    bg.offsetY = 1300.0f;
    const fixtures::BackBuffer same = Draw([&] { bg.DrawBack(); });
    for (int y = 0; y < 480; y += 40) EXPECT_EQ(high.Pixel(320, y), same.Pixel(320, y)) << y;
}

TEST_F(BackgroundDrawTest, SkyFillsTakeTheTintClamped) {
    struct Case {
        int32_t stage;
        float tint[3];
        float offsetY;
        int y;
        uint32_t rgb;
    };
    const Case cases[] = {
        {36, {0, 0, 0}, 0, 100, 0x7ECEF4},          // (126, 206, 244)
        {36, {-0.5f, -0.5f, 0}, 0, 100, 0x004FF4},  // (0, 79, 244)
        {37, {0.1f, 0, 0}, 0, 100, 0x97CEF4},       // 126 + 25
        {38, {0, 0, 0}, -100, 100, 0x7ECEF4},
        {38, {0, 0, 0}, -100, 440, 0xCCE198},  // below tile 23: (204, 225, 152)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        std::unique_ptr<BackgroundBase> b(CreateBackground(c.stage));
        b->SetFade(kFadeShown, 0.0f);
        b->tintR = c.tint[0];
        b->tintG = c.tint[1];
        b->tintB = c.tint[2];
        b->offsetY = c.offsetY;
        const fixtures::BackBuffer shot = Draw([&] { b->DrawBack(); });
        EXPECT_TRUE(fixtures::NearColor(shot.Pixel(500, c.y), c.rgb))
            << std::hex << shot.Pixel(500, c.y);
    }
}

}  // namespace
