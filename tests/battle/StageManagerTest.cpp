#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Backgrounds.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "battle/StateHash.h"
#include "battle/Weather.h"
#include "battle/WeatherIds.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"
#include "tools/SampleStage.h"

namespace {

std::vector<int32_t>* g_seen = nullptr;

// A folder of stage pictures in the working directory and the graphics
// device that turns them into textures.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_packageIndex.Clear();
        savedWorld_ = g_battleWorldSeam;
        savedShell_ = g_battleShellSeam;
        savedCamera_ = g_battleCamera;
        g_seen = &seen;
        g_battleShellSeam.addSeenStage = [](int32_t id) { g_seen->push_back(id); };
        g_currentStageId = 0;
    }
    void TearDown() override {
        g_battleWorldSeam = savedWorld_;
        g_battleShellSeam = savedShell_;
        // A test binds the camera to its own locals: no later test may read them.
        g_battleCamera = savedCamera_;
        g_seen = nullptr;
        g_currentStageId = 0;
    }
    // A 256 x 256 tile of one colour.
    void Tile(const std::string& name, uint32_t argb, int size = 256) {
        fixtures::WritePicture24(dir.File(name), size, size,
                                 std::vector<uint32_t>(static_cast<size_t>(size) * size, argb));
    }

    fixtures::TempDir dir{true};
    std::vector<int32_t> seen;
    BattleWorldSeam savedWorld_;
    BattleShellSeam savedShell_;
    BattleCamera savedCamera_;
};

TEST_F(StageTest, StagesWithoutAClassOrRowOfTheTableShowStageZero) {
    Tile("data/background/BG00/0000_00.bmp", 0xFF102030u);
    Tile("data/background/BG01/0000_03.bmp", 0xFF405060u);
    for (int32_t id : {7, 9, 19, 25, 29, 39, 200}) {
        SCOPED_TRACE(id);
        std::unique_ptr<BackgroundBase> b(CreateBackground(id));
        ASSERT_EQ(30u, b->tileTextures.size());
        EXPECT_NE(0u, b->tileTextures[0]);
        EXPECT_EQ(-700.0f, b->tileSprites[0].m_local[0].x);
        EXPECT_EQ(-860.0f, b->tileSprites[0].m_local[0].y);
    }
    // Stage 1 has its own numbered tiles: tile 3 only.
    std::unique_ptr<BackgroundBase> one(CreateBackground(1));
    EXPECT_EQ(0u, one->tileTextures[0]);
    EXPECT_NE(0u, one->tileTextures[3]);
    // Tile (row 0, column 3) has its top-left at (3 x 256 - 700, -860).
    EXPECT_EQ(68.0f, one->tileSprites[3].m_local[0].x);
}

TEST_F(StageTest, TileNamingAndThePictureOfAWholeStage) {
    // Stage 31 (grid names, y offset 86): 256-pixel tiles in their cells.
    Tile("data/background/BG31/0000[01][01].bmp", 0xFF0000FFu);
    Tile("data/background/BG31/0000[02][03].bmp", 0xFF00FF00u);
    std::unique_ptr<BackgroundBase> grid(CreateBackground(31));
    EXPECT_NE(0u, grid->tileTextures[0]);
    EXPECT_NE(0u, grid->tileTextures[8]);
    EXPECT_EQ(512.0f - 700.0f, grid->tileSprites[8].m_local[0].x);
    EXPECT_EQ(256.0f - 860.0f - 86.0f, grid->tileSprites[8].m_local[0].y);

    // Stage 30: a first picture over 256 wide is the whole stage.
    Tile("data/background/BG30/0000[01][01].bmp", 0xFFFF0000u, 300);
    Tile("data/background/BG30/0000[01][02].bmp", 0xFF00FF00u);
    std::unique_ptr<BackgroundBase> whole(CreateBackground(30));
    EXPECT_NE(0u, whole->tileTextures[0]);
    EXPECT_EQ(0u, whole->tileTextures[1]);
    EXPECT_EQ(-700.0f, whole->tileSprites[0].m_local[0].x);
    EXPECT_EQ(-946.0f, whole->tileSprites[0].m_local[0].y);
    EXPECT_EQ(-400.0f, whole->tileSprites[0].m_local[3].x);
    EXPECT_EQ(-646.0f, whole->tileSprites[0].m_local[3].y);
}

TEST_F(StageTest, SynchronousLoadsShowAtOnceAndQueuedOnesCrossFade) {
    Tile("data/background/BG03/0000_00.bmp", 0xFF333333u);
    Tile("data/background/BG05/0000_00.bmp", 0xFF555555u);
    StageManager stages;
    stages.Clear();
    // An empty list loads at once even when asked to fade.
    stages.SetStage(3, 40, 1);
    ASSERT_EQ(1u, stages.Backgrounds().size());
    EXPECT_EQ(kFadeShown, stages.Backgrounds().front()->fadeMode);
    EXPECT_EQ(3, g_currentStageId);
    // Fade frames 0 load at once and show at once over the old stage.
    stages.SetStage(3, 0, 1);
    ASSERT_EQ(2u, stages.Backgrounds().size());
    EXPECT_EQ(kFadeShown, stages.Backgrounds().back()->fadeMode);
    EXPECT_EQ(kFadeOut, stages.Backgrounds().front()->fadeMode);

    stages.Clear();
    stages.SetStage(3, 0, 1);
    stages.SetStage(5, 50, 1);
    EXPECT_EQ(5, g_currentStageId);
    EXPECT_EQ(1u, stages.Backgrounds().size());  // still building on the loader
    stages.WaitForLoads();
    ASSERT_EQ(2u, stages.Backgrounds().size());
    BackgroundBase* old = stages.Backgrounds().front();
    BackgroundBase* fresh = stages.Backgrounds().back();
    EXPECT_EQ(kFadeIn, fresh->fadeMode);
    EXPECT_EQ(0.0f, fresh->alpha);
    stages.Update();
    EXPECT_FLOAT_EQ(0.02f, fresh->alpha);
    EXPECT_FLOAT_EQ(0.99f, old->alpha);
    EXPECT_EQ(0x05FFFFFFu, fresh->tileSprites[0].m_vertices[0].color);
    // 1 / 50 a frame in, 0.01 out: shown after 50 updates (51 when the
    // float sum falls just short), gone to the deleter after 100 (or 101).
    int updates = 1;
    while (fresh->fadeMode != kFadeShown && updates < 200) {
        stages.Update();
        ++updates;
    }
    EXPECT_GE(updates, 50);
    EXPECT_LE(updates, 51);
    EXPECT_EQ(2u, stages.Backgrounds().size());
    while (stages.Backgrounds().size() == 2 && updates < 200) {
        stages.Update();
        ++updates;
    }
    EXPECT_GE(updates, 100);
    EXPECT_LE(updates, 101);  // the old one is the deleter's now: not read again
    EXPECT_EQ(fresh, stages.Backgrounds().front());
    EXPECT_EQ((std::vector<int32_t>{3, 3, 3, 5}), seen);
}

TEST_F(StageTest, ClearHandsEveryStageToTheDeleterAndDropsLoadsOfTheOldMatch) {
    Tile("data/background/BG03/0000_00.bmp", 0xFF333333u);
    Tile("data/background/BG05/0000_00.bmp", 0xFF555555u);
    Tile("data/background/BG06/0000_00.bmp", 0xFF666666u);
    StageManager stages;
    stages.Clear();
    stages.SetStage(3, 0, 0);
    const ManagedHandle oldTile = stages.Backgrounds().front()->tileTextures[0];
    ASSERT_NE(nullptr, g_textureManager.Get(oldTile));
    stages.SetStage(5, 30, 1);  // queued for this match
    stages.Clear();             // the next match starts before it is shown
    EXPECT_TRUE(stages.Backgrounds().empty());
    stages.SetStage(6, 0, 1);
    stages.WaitForLoads();
    stages.WaitForDeletions();
    for (int i = 0; i < 3; ++i) stages.Update();
    ASSERT_EQ(1u, stages.Backgrounds().size());
    EXPECT_EQ(kFadeShown, stages.Backgrounds().front()->fadeMode);
    EXPECT_EQ(0u, stages.PendingLoads());
    // The old match's stage has been destroyed with its textures.
    EXPECT_EQ(nullptr, g_textureManager.Get(oldTile));

    // Without a stage there is nothing to shape a shadow with.
    stages.Clear();
    stages.WaitForDeletions();
    CSpriteEx shadow;
    shadow.SetColor(0xFF123456u);
    stages.SetupShadow(shadow);
    EXPECT_EQ(0xFF123456u, shadow.m_vertices[0].color);
}

TEST_F(StageTest, ShutDownWithWorkQueuedDestroysEverything) {
    Tile("data/background/BG03/0000_00.bmp", 0xFF333333u);
    ManagedHandle tile = 0;
    {
        StageManager stages;
        stages.Clear();
        stages.SetStage(3, 0, 0);
        tile = stages.Backgrounds().front()->tileTextures[0];
        for (int i = 0; i < 4; ++i) stages.SetStage(3, 20, 1);
    }
    EXPECT_EQ(nullptr, g_textureManager.Get(tile));
}

TEST_F(StageTest, OverlayRampsDownWhileRequestedAndHidesTheWeather) {
    StageManager stages;
    WeatherManager weather;
    stages.Clear();
    weather.currentWeather = 3;  // a weather that spawns nothing here
    std::vector<int> levels;
    for (int i = 0; i < 25; ++i) {
        stages.overlayRequest = -10;
        stages.Update();
        levels.push_back(stages.overlayLevel);
        EXPECT_EQ(kWeatherNone, g_weatherSpawnerWeather);
    }
    EXPECT_EQ(245, levels[0]);
    EXPECT_EQ(60, levels[19]);
    EXPECT_EQ(60, levels[24]);
    int frames = 0;
    while (stages.overlayLevel != 255) {
        stages.Update();
        ++frames;
    }
    EXPECT_EQ(20, frames);
    EXPECT_EQ(3, g_weatherSpawnerWeather);

    // At the deepest level the quad is 146 alpha; one picture fills both
    // stages, the second mirrored and offset by 0.3.
    stages.overlayLevel = 60;
    stages.spellBackgroundB = 0;
    stages.DrawSpellBackgrounds();
    const OverlayVertex* q = stages.overlayQuad;
    EXPECT_EQ(0x92FFFFFFu, q[0].diffuse);
    EXPECT_FLOAT_EQ(q[0].u0 + 2.5f, q[1].u0);  // 640 / 256
    EXPECT_FLOAT_EQ(q[1].u1 + 2.5f, q[0].u1);
    EXPECT_FLOAT_EQ(q[0].v0 + 480.0f / 256.0f, q[2].v0);
    EXPECT_FLOAT_EQ(q[0].u0 + 0.3f, q[1].u1);
    g_weatherSpawnerWeather = kWeatherNone;
    g_weatherSpawnerFrame = 0;
}

TEST_F(StageTest, TintEasesTowardTheWeathersTargetAndReachesEveryStage) {
    Tile("data/background/BG00/0000_00.bmp", 0xFF333333u);
    StageManager stages;
    WeatherManager weather;
    stages.Clear();
    stages.SetStage(0, 0, 0);
    weather.currentWeather = 21;
    weather.SetTargetTint(-0.03f, 0.05f, 0.0f);  // replaced by the spawner
    stages.SetStageOffset(12.0f, -7.0f);
    stages.Update();
    // Weather 21 sets the target tint to 0.
    EXPECT_EQ(0.0f, stages.tintR);
    weather.currentWeather = 2;  // tint -0.03, nothing spawned
    for (int i = 0; i < 2; ++i) stages.Update();
    EXPECT_NEAR(-0.02f, stages.tintR, 1e-6f);
    for (int i = 0; i < 30; ++i) stages.Update();
    EXPECT_EQ(-0.03f, stages.tintR);  // reached, never passed
    BackgroundBase* b = stages.Backgrounds().front();
    EXPECT_EQ(stages.tintB, b->tintB);
    EXPECT_EQ(12.0f, b->offsetX);
    EXPECT_EQ(-7.0f, b->offsetY);
    g_weatherSpawnerWeather = kWeatherNone;
    g_weatherSpawnerFrame = 0;
}

TEST_F(StageTest, SeamsReachTheStageAndWeatherManagers) {
    Tile("data/background/BG34/0001[01][01].bmp", 0xFF333333u);
    std::vector<int> skies(22, 3);
    std::string row = "34";
    for (int s : skies) row += "," + std::to_string(s);
    StageManager stages;
    WeatherManager weather;
    weather.skyTable = ParseSkyTable((row + "\n").c_str());
    weather.skySprites.resize(kSkyPictures);
    g_stageManager = &stages;
    InstallStageSeams();
    stages.Clear();
    Environment::SetStage(34, 0);
    EXPECT_EQ(34, g_currentStageId);
    ASSERT_EQ(1u, stages.Backgrounds().size());
    EXPECT_EQ(3, weather.currentSky);
    Environment::SetStageOffset(0.0f, 1500.0f);
    EXPECT_EQ(1500.0f, stages.stageOffsetY);
    CSpriteEx shadow;
    shadow.SetColor(0xFFFFFFFFu);
    g_battleWorldSeam.setupShadow(shadow);
    EXPECT_EQ(0u, shadow.m_vertices[0].color);  // stage 34 hides shadows
    g_battleWorldSeam.setWeather(2);
    EXPECT_EQ(2, weather.currentWeather);
    g_stageManager = nullptr;
}

// The per-frame hash of the stage and the weather over a script of weather
// changes and spell-card overlays is the same in two runs from one seed,
// and differs with another seed.
// The sample data's busiest stage under its busiest weather, drawn with the
// device's shortcuts (joined and solid batches, draws without the
// depth-stencil buffer) and as the plain reference: the same pixels.
TEST_F(StageTest, BusiestStageDrawsThePixelsOfThePlainReference) {
    const bool converted = g_useConvertedResources;
    // Under the sanitizers the other stages' tiles are left unmade: this one
    // reads its own (and the parts, skies and weather, made either way).
    for (tools::ArchiveEntry& e : tools::SampleOneStageEntries(fixtures::ShortRuns() ? 34 : -1)) {
        std::string error;
        ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
        fixtures::WriteBytes(dir.File(e.name), e.data);
    }
    g_useConvertedResources = true;
    WeatherManager weather;
    weather.Load();
    StageManager stages;
    g_stageManager = &stages;
    stages.Clear();
    stages.SetStage(34, 0, 1);
    weather.Reset();
    weather.SetWeather(7);
    float side0 = 540.0f, side1 = 740.0f, ground = 0.0f;
    g_battleCamera.Reset(&side0, &ground, &side1, &ground);
    SeedRandom(1);
    for (int i = 0; i < 600; ++i) stages.Update();

    namespace gfx = platform::gfx;
    gfx::Device* device = g_renderer.Device();
    const auto draw = [&](bool shortcuts) {
        gfx::SetBatching(device, shortcuts);
        fixtures::ClearBackBuffer();
        const gfx::DeviceStats before = gfx::GetDeviceStats(device);
        EXPECT_TRUE(g_renderer.BeginScene());
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetCullMode(1);
        stages.DrawBackLayer();
        stages.DrawMiddleLayer();
        stages.DrawFrontLayer();
        g_renderer.EndScene();
        gfx::SetBatching(device, true);
        return gfx::GetDeviceStats(device).colorOnlyBatches - before.colorOnlyBatches;
    };
    // The first frame leaves the depth function its last layer tests with.
    draw(false);
    EXPECT_EQ(0u, draw(false));
    const fixtures::BackBuffer plain;
    EXPECT_GT(draw(true), 5u);
    const fixtures::BackBuffer fast;
    int differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differ += plain.Pixel(x, y) != fast.Pixel(x, y);
    EXPECT_EQ(0, differ);
    EXPECT_GT(plain.CountLit(0, 0, 640, 480), 640 * 480 * 9 / 10);

    stages.Clear();
    g_stageManager = nullptr;
    weather.Release();
    g_useConvertedResources = converted;
}

TEST_F(StageTest, StageAndWeatherRunTheSameFromTheSameSeed) {
    std::vector<uint8_t> effects;
    for (tools::ArchiveEntry& e : tools::SampleWeatherEffectEntries())
        if (e.name == "data/weather/effect/effect.pat") effects = std::move(e.data);
    ASSERT_FALSE(effects.empty());
    const auto run = [&effects](uint32_t seed) {
        StageManager stages;
        WeatherManager weather;
        std::string error;
        EXPECT_TRUE(LoadEffectPatternBytes(effects.data(), effects.size(), "", nullptr,
                                           weather.effects.Textures(), weather.effects.Sequences(),
                                           weather.effects.SequenceQueue(), &error))
            << error;
        stages.Clear();
        stages.SetStage(36, 0, 1);
        weather.Reset();
        SeedRandom(seed);
        std::vector<uint64_t> hashes;
        for (int frame = 0; frame < 900; ++frame) {
            if (frame % 150 == 0) weather.SetWeather((frame / 150 * 7) % 20);
            if (frame % 200 < 30) stages.overlayRequest = -10;
            stages.Update();
            hashes.push_back(statehash::StateHash().StageAndWeather(&stages, &weather).Value());
        }
        return hashes;
    };
    const std::vector<uint64_t> first = run(42), second = run(42), other = run(43);
    EXPECT_EQ(-1, statehash::FirstDifference(first, second));
    EXPECT_NE(-1, statehash::FirstDifference(first, other));
    g_weatherSpawnerWeather = kWeatherNone;
    g_weatherSpawnerFrame = 0;
}

}  // namespace
