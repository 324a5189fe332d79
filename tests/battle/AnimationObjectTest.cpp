#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "battle/AttackObject.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/AnimationObject.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/battle/PatternSet.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/Formats.h"
#include "tools/PatternFormat.h"
#include "tools/SampleBattle.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

using battletest::PatternSet;

PatternSequence SequenceOf(std::vector<int16_t> durations, bool loop = false) {
    PatternSequence s;
    s.loop = loop ? 1 : 0;
    for (int16_t d : durations) {
        PatternFrame f;
        f.duration = d;
        s.frames.push_back(f);
    }
    return s;
}

class AnimationProbe : public AttackObject {
public:
    explicit AnimationProbe(const PatternSet& set) : AnimationProbe(set.map, set.textures) {}
    AnimationProbe(const SequenceMap& map, const TextureList& list) {
        sequenceMap = &map;
        textures = &list;
    }
    void StartAction() override {}
    void Update() override { ended = AdvanceFrame(); }
    bool ended = false;
};

// Ticks until AdvanceFrame reports the end, or -1 within the limit.
int TicksToEnd(AnimationProbe& o, int limit = 200) {
    for (int t = 1; t <= limit; ++t)
        if (o.AdvanceFrame()) return t;
    return -1;
}

TEST(AdvanceFrame, DurationsOfZeroOrLessAdvanceEveryTick) {
    struct Case {
        int16_t duration;
        int ticksPerFrame;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        PatternSet set({PatternRecord::Action(1, SequenceOf({c.duration, c.duration}))});
        AnimationProbe o(set);
        o.SetAction(1);
        for (int t = 1; t < c.ticksPerFrame; ++t) {
            ASSERT_FALSE(o.AdvanceFrame());
            EXPECT_EQ(o.frameIndex, 0);
            EXPECT_EQ(o.frameTimer, t);
        }
        ASSERT_FALSE(o.AdvanceFrame());
        EXPECT_EQ(o.frameIndex, 1);
        EXPECT_EQ(o.frameTimer, 0);  // restarts when a frame is entered
        EXPECT_EQ(o.actionTicks, c.ticksPerFrame);
        EXPECT_EQ(TicksToEnd(o), c.ticksPerFrame);
    }
}

TEST(AdvanceFrame, LoopingSequenceNeverEnds) {
    PatternSet set({PatternRecord::Action(1, SequenceOf({2, 1}, true))});
    AnimationProbe o(set);
    o.SetAction(1);
    EXPECT_EQ(TicksToEnd(o, 100), -1);
    EXPECT_EQ(o.actionTicks, 100);
}

TEST(AdvanceFrame, EndsWhenTheChainWrapsToItsFirstSequence) {
    PatternSet set({
        PatternRecord::Action(1, SequenceOf({2})),
        PatternRecord::Continuation(SequenceOf({1, 1})),
        PatternRecord::Continuation(SequenceOf({3}, true)),  // the last sequence loops
        PatternRecord::Action(2, SequenceOf({1})),
        PatternRecord::Continuation(SequenceOf({1})),
    });
    AnimationProbe o(set);
    o.SetAction(2);
    EXPECT_FALSE(o.AdvanceFrame());  // first sequence over: the second entered
    EXPECT_EQ(o.sequenceIndex, 1);
    EXPECT_EQ(o.actionTicks, 0);  // restarts when a sequence is entered
    EXPECT_TRUE(o.AdvanceFrame());
    EXPECT_EQ(o.sequenceIndex, 0);
    EXPECT_EQ(o.currentSequence, set.map.at(2));

    o.SetAction(1);
    EXPECT_FALSE(o.AdvanceFrame());
    EXPECT_FALSE(o.AdvanceFrame());
    EXPECT_EQ(o.sequenceIndex, 1);
    EXPECT_FALSE(o.AdvanceFrame());
    EXPECT_EQ(o.frameIndex, 1);
    EXPECT_FALSE(o.AdvanceFrame());
    EXPECT_EQ(o.sequenceIndex, 2);
    // The last sequence loops, so the chain never wraps.
    EXPECT_EQ(TicksToEnd(o, 50), -1);
}

// The table is the battle's: later tests find it flat again.
class GroundHeight : public ::testing::Test {
protected:
    void TearDown() override { ClearGroundHeights(); }
};

TEST_F(GroundHeight, ColumnRuleAtTheFieldEdges) {
    ClearGroundHeights();
    for (int c = 0; c < kGroundColumns; ++c) g_groundHeights[c] = static_cast<float>(c + 1);
    struct Case {
        float x;
        float height;
    } cases[] = {
        {0.0f, 1},
        {-3.0f, 1},
        {0.4f, 1},
        {0.5f, 2},
        {10.49f, 11},
        {1279.4f, 1280},
        {1279.5f, 0},
        {5000.0f, 0},
        {1e20f, 0},
        {-1e20f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Environment::GetGroundHeightAt(c.x), c.height) << c.x;
}

TEST_F(GroundHeight, SetGroundHeightClipsToTheTable) {
    auto run = [](float x0, float x1) {
        ClearGroundHeights();
        Environment::SetGroundHeight(x0, x1, 7.0f);
        std::vector<int> set;
        for (int c = 0; c < kGroundColumns; ++c)
            if (g_groundHeights[c] != 0.0f) set.push_back(c);
        return set;
    };
    EXPECT_EQ(run(10.9f, 12.9f), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(run(20.0f, 19.0f).empty());
    EXPECT_EQ(run(-50.0f, 1.0f), (std::vector<int>{0, 1}));
    EXPECT_EQ(run(1278.0f, 1e9f), (std::vector<int>{1278, 1279}));
    EXPECT_TRUE(run(1280.0f, 2000.0f).empty());
    EXPECT_TRUE(run(std::numeric_limits<float>::quiet_NaN(), 5.0f).empty());
    EXPECT_EQ(run(0.0f, 1279.0f).size(), 1280u);
    ClearGroundHeights();
}

// Records what the environment hands to the shell and the HUD.
struct Calls {
    std::vector<uint32_t> sounds;
    std::vector<std::vector<float>> hud;  // id, x, y
    std::vector<int32_t> weathers;
};
Calls g_calls;

class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = {};
        shellSeam_->playSystemSe = [](uint32_t n) { g_calls.sounds.push_back(n); };
        shellSeam_->getWeatherEffectId = [](int32_t w) { return 100 + 10 * w; };
        worldSeam_->spawnHudEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer) {
            EXPECT_EQ(facing, 1);
            EXPECT_EQ(layer, 1);
            g_calls.hud.push_back({static_cast<float>(id), x, y});
        };
        worldSeam_->setWeather = [](int32_t w) { g_calls.weathers.push_back(w); };
    }

    fixtures::ScopedSeam<BattleShellSeam> shellSeam_{g_battleShellSeam};
    fixtures::ScopedSeam<BattleWorldSeam> worldSeam_{g_battleWorldSeam};
};

TEST_F(EnvironmentTest, ChangeWeatherAnnouncesAndSets) {
    Environment::ChangeWeather(3, true);
    EXPECT_EQ(g_displayedWeather, 3);
    EXPECT_EQ(g_forecastWeather, 3);
    EXPECT_EQ(g_activeWeather, 3);
    EXPECT_EQ(g_calls.sounds, std::vector<uint32_t>{53});
    EXPECT_EQ(g_calls.weathers, std::vector<int32_t>{3});
    EXPECT_EQ(g_calls.hud, (std::vector<std::vector<float>>{{130, 320, 42}, {132, 320, 32}}));

    // 21 (none): no sound and no announcement.
    g_calls = {};
    Environment::ChangeWeather(kWeatherNone, false);
    EXPECT_TRUE(g_calls.sounds.empty());
    EXPECT_TRUE(g_calls.hud.empty());
    EXPECT_EQ(g_activeWeather, kWeatherNone);
    EXPECT_EQ(g_displayedWeather, 3);
}

TEST_F(EnvironmentTest, RandomWeatherKeepsTheForecastAndDrawsOnce) {
    for (uint32_t seed : {1u, 2u, 77u, 12345u}) {
        SeedRandom(seed);
        const uint32_t expected = RandomInt(19);
        const uint32_t next = RandomInt(1000);
        SeedRandom(seed);
        Environment::ChangeWeather(kWeatherRandom, false);
        EXPECT_EQ(g_forecastWeather, kWeatherRandom);
        EXPECT_EQ(g_activeWeather, static_cast<int32_t>(std::min(expected, 18u)));
        EXPECT_LE(g_activeWeather, 18);
        EXPECT_EQ(RandomInt(1000), next);  // exactly one draw
    }
}

TEST_F(EnvironmentTest, ForecastAndRandomRange) {
    Environment::SetWeatherForecast(kWeatherNone);
    EXPECT_TRUE(g_calls.hud.empty());
    Environment::SetWeatherForecast(5);
    EXPECT_EQ(g_forecastWeather, 5);
    EXPECT_EQ(g_calls.hud, (std::vector<std::vector<float>>{{154, 320, 32}}));

    SeedRandom(9);
    const uint32_t word = RandomInt(7);
    SeedRandom(9);
    EXPECT_EQ(Environment::RandomRange(3, 10), 3 + static_cast<int32_t>(word));
}

TEST(RandomRange, StaysWithinTheHalfOpenRangeWithOneDraw) {
    // RandomInt (n) reaches n for the topmost words, and for spans over a
    // third of the word range it runs well past n; the range stays [a, b),
    // and an empty or reversed range gives a.
    struct Case {
        int32_t a, b;
    } cases[] = {{3, 10}, {-5, -4}, {0, 0x60000000}, {-0x30000000, 0x30000000}, {7, 7}, {10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        for (uint32_t seed = 1; seed <= 64; ++seed) {
            SeedRandom(seed);
            RandomInt(1);
            const uint32_t next = RandomInt(1000);
            SeedRandom(seed);
            const int32_t r = Environment::RandomRange(c.a, c.b);
            if (c.b > c.a) {
                EXPECT_GE(r, c.a);
                EXPECT_LT(r, c.b);
            } else {
                EXPECT_EQ(r, c.a);
            }
            EXPECT_EQ(RandomInt(1000), next);
        }
    }
}

TEST(AnimationObjectBase, ResetKeepsTheTintAndVelocityFollowsTheAngle) {
    PatternSet set({PatternRecord::Action(1, SequenceOf({1}))});
    AnimationProbe o(set);
    o.tintRed = 9;
    o.color = 0x12345678;
    o.colorMode = kColorModeFlash;
    o.scaleX = 3;
    o.rotationZ = 45;
    o.centreY = 2;
    o.ResetParameters();
    EXPECT_EQ(o.color, 0xFFFFFFFFu);
    EXPECT_EQ(o.colorMode, kColorModePlain);
    EXPECT_EQ(o.scaleX, 1.0f);
    EXPECT_EQ(o.rotationZ, 0.0f);
    EXPECT_EQ(o.centreY, 0.0f);
    EXPECT_EQ(o.tintRed, 9);

    o.SetVelocityFromAngle(90.0f, 4.0f);
    EXPECT_EQ(o.speedX, 0.0f);
    EXPECT_EQ(o.speedY, -4.0f);
}

// The working corners after UpdateTransform, in screen space.
std::vector<Corner> Corners(AnimationProbe& o) {
    o.UpdateTransform();
    return std::vector<Corner>(std::begin(o.sprite.m_work), std::end(o.sprite.m_work));
}

// A scrolling picture (a beam) moves the frame's window across its texture,
// keeping the window's size.
TEST(AnimationObjectBase, TheSourcePositionScrollsTheWindowAcrossTheTexture) {
    const SequenceMap map;
    const TextureList list;
    AnimationProbe o(map, list);
    o.sprite.m_textureWidth = 200.0f;
    o.sprite.m_textureHeight = 100.0f;
    o.sprite.SetRect(0.0f, 0.0f, 50.0f, 25.0f, 0.0f, 0.0f);
    o.SetSourcePosition(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(o.sprite.m_vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(o.sprite.m_vertices[3].u, 0.75f);
    EXPECT_FLOAT_EQ(o.sprite.m_vertices[3].v, 0.75f);
}

TEST(UpdateTransform, LeftFacingMirrorsPivotCentreAndRotation) {
    PatternSequence s = SequenceOf({1});
    s.frames[0].sourceWidth = 40;
    s.frames[0].sourceHeight = 30;
    s.frames[0].pivotX = 10;
    s.frames[0].pivotY = 25;
    PatternSet set({PatternRecord::Action(1, s)});
    AnimationProbe o(set);
    o.SetAction(1);
    o.screenSpace = 1;
    o.x = 200;
    o.y = 100;

    // Facing right, no scaling: the pivot lands on the position.
    std::vector<Corner> right = Corners(o);
    EXPECT_FLOAT_EQ(right[0].x, 190);
    EXPECT_FLOAT_EQ(right[0].y, 75);
    EXPECT_FLOAT_EQ(right[3].x, 230);
    EXPECT_FLOAT_EQ(right[3].y, 105);

    // Turning around keeps the pivot on the position, also with a centre,
    // scale and rotation: the left-facing shape is the mirror image.
    for (bool transformed : {false, true}) {
        SCOPED_TRACE(transformed);
        if (transformed) {
            o.centreX = 6;
            o.centreY = -4;
            o.scaleX = 1.5f;
            o.scaleY = 0.5f;
            o.rotationZ = 30;
        }
        o.facing = 1;
        right = Corners(o);
        o.facing = -1;
        std::vector<Corner> left = Corners(o);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(left[i].x, 2 * o.x - right[i].x, 1e-3f) << i;
            EXPECT_NEAR(left[i].y, right[i].y, 1e-3f) << i;
        }
    }
}

TEST(ApplyFrameToSprite, RenderTypesShapeTheBaseQuad) {
    PatternSequence s = SequenceOf({1, 1, 1});
    for (PatternFrame& f : s.frames) {
        f.sourceWidth = 20;
        f.sourceHeight = 10;
        f.pivotX = 10;
        f.pivotY = 10;
        f.textureIndex = 5;  // outside the list: no texture
    }
    s.frames[0].renderType = kRenderHalfSize;
    s.frames[1].renderType = kRenderPlain;
    s.frames[2].renderType = kRenderBlended;
    s.frames[2].blend.scaleX = 200;
    s.frames[2].blend.scaleY = 50;
    PatternSet set({PatternRecord::Action(1, s)});
    set.textures = {77};
    AnimationProbe o(set);
    o.SetAction(1);
    EXPECT_EQ(o.sprite.m_texture, 0u);
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].x, 40);  // stored at half size
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].y, 20);
    o.SetFrame(1);
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].x, 20);
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].y, 10);
    o.SetFrame(2);  // scaled about the pivot (10, 10)
    EXPECT_FLOAT_EQ(o.sprite.m_local[0].x, -10);
    EXPECT_FLOAT_EQ(o.sprite.m_local[0].y, 5);
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].x, 30);
    EXPECT_FLOAT_EQ(o.sprite.m_local[3].y, 10);
}

// ---- Drawing, checked on the back buffer ---------------------------------

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        LoadSpriteEffect();
        // A 40 x 20 picture: left half red, right half blue.
        std::vector<uint32_t> argb(40 * 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) argb[y * 40 + x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
        fixtures::WritePicture32(dir_.File("two.bmp"), 40, 20, argb);
        int32_t w = 0, h = 0;
        texture_ = g_textureManager.LoadFromFile("two.bmp", &w, &h);
        ASSERT_NE(texture_, 0u);
        fixtures::ClearBackBuffer();

        // Camera: ground at screen y 420, world x 320 at the left edge.
        ground0_ = 600, ground1_ = 680, zero_ = 0;
        g_battleCamera.Reset(&ground0_, &zero_, &ground1_, &zero_);
    }
    void TearDown() override {
        if (texture_) g_textureManager.Release(texture_);
        ReleaseSpriteEffect();
    }

    PatternSet Set() {
        PatternSequence whole = SequenceOf({1});
        whole.frames[0].sourceWidth = 40;
        whole.frames[0].sourceHeight = 20;
        whole.frames[0].pivotY = 20;  // bottom-left corner on the position
        PatternSequence half = whole;
        half.frames[0].sourceWidth = 20;
        half.frames[0].renderType = kRenderHalfSize;
        PatternSequence blended = whole;
        blended.frames[0].renderType = kRenderBlended;
        blended.frames[0].blend.code = 0;  // alpha
        blended.frames[0].blend.alpha = 0x80;
        PatternSet set({PatternRecord::Action(1, whole), PatternRecord::Action(2, half),
                        PatternRecord::Action(3, blended)});
        set.textures = {texture_};
        return set;
    }

    template <class F>
    void Frame(F draw) {
        ASSERT_TRUE(g_renderer.BeginScene());
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetCullMode(1);  // mirrored quads are wound the other way
        draw();
        g_renderer.EndScene();
    }

    fixtures::TempDir dir_{true};
    ManagedHandle texture_ = 0;
    float ground0_ = 0, ground1_ = 0, zero_ = 0;
};

TEST_F(DrawTest, WorldObjectLandsThroughTheCameraAndMirrors) {
    PatternSet set = Set();
    AnimationProbe right(set), left(set);
    right.SetAction(1);
    right.x = 440;  // screen x 120
    right.y = 100;  // screen y 320 at the bottom edge
    left.SetAction(1);
    left.x = 540;  // screen x 220
    left.y = 100;
    left.facing = -1;
    Frame([&] {
        right.Draw();
        left.Draw();
    });
    fixtures::BackBuffer b;
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(122, 310), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(157, 310), 0x0000FF));
    EXPECT_EQ(b.Pixel(122, 296), 0u);  // above the quad
    EXPECT_EQ(b.Pixel(162, 310), 0u);
    // Facing left, the picture turns around its pivot: it spans 180..220
    // with the blue half on the left.
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(183, 310), 0x0000FF));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(217, 310), 0xFF0000));
    EXPECT_EQ(b.Pixel(222, 310), 0u);
}

TEST_F(DrawTest, ColourModesAndHalfSizeFrames) {
    PatternSet set = Set();
    AnimationProbe half(set), tinted(set), blended(set);
    blended.SetAction(3);
    blended.x = 840;  // screen x 520
    blended.y = 100;
    blended.color = 0xFFFFFF00u;  // the object's colour multiplies the record's
    half.SetAction(2);
    half.x = 340;  // screen x 20..60, y 300..340: doubled about the source's corner
    half.y = 100;
    tinted.SetAction(1);
    tinted.x = 640;  // screen x 320
    tinted.y = 100;
    tinted.colorMode = kColorModeSolid;
    tinted.tintGreen = 255;
    Frame([&] {
        half.Draw();
        tinted.Draw();
        blended.Draw();
    });
    fixtures::BackBuffer b;
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(58, 302), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(22, 338), 0xFF0000));
    EXPECT_EQ(b.Pixel(62, 320), 0u);
    EXPECT_EQ(b.Pixel(40, 342), 0u);
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(325, 310), 0xFFFF00));  // red plus green, saturated
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(525, 310), 0x800000, 3))
        << std::hex << b.Pixel(525, 310);
    EXPECT_EQ(b.Pixel(555, 310), 0u);  // blue times the object's colour without blue
}

TEST_F(DrawTest, ShadowIsShapedByTheStage) {
    PatternSet set = Set();
    AnimationProbe o(set);
    o.SetAction(1);
    o.x = 440;
    o.y = 100;
    static int shaped = 0;
    shaped = 0;
    fixtures::ScopedSeam<BattleWorldSeam> worldSeam(g_battleWorldSeam);
    worldSeam->setupShadow = [](CSpriteEx& sprite) {
        ++shaped;
        sprite.Translate(0.0f, 60.0f, 0.0f);
    };
    Frame([&] { o.DrawShadow(); });
    EXPECT_EQ(shaped, 0);  // no shadow flag, no shadow
    o.shadow = 1;
    o.shadowOffset = 10;
    Frame([&] { o.DrawShadow(); });
    EXPECT_EQ(shaped, 1);
    fixtures::BackBuffer b;
    // At (x, -y - offset), then 60 lower by the stage: screen y 350..370.
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(122, 352), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(122, 368), 0xFF0000));
    EXPECT_EQ(b.Pixel(122, 340), 0u);
    EXPECT_EQ(b.Pixel(122, 372), 0u);
}

TEST_F(DrawTest, MaskLimitsTheObjectToItsShape) {
    PatternSet set = Set();
    AnimationProbe masked(set), plain(set);
    masked.SetAction(1);
    masked.x = 440;
    masked.y = 100;
    masked.SetMaskSprite(1);  // the same picture, placed 20 units to the right
    masked.maskSprite->x = 460;
    masked.maskSprite->y = 100;
    plain.SetAction(1);
    plain.x = 440;
    plain.y = 200;
    const uint8_t refBefore = g_maskStencilRef;
    Frame([&] {
        masked.Draw();
        plain.Draw();
    });
    EXPECT_EQ(g_maskStencilRef, static_cast<uint8_t>(refBefore + 2));
    fixtures::BackBuffer b;
    // Only the part of the object under the mask (screen x 140..160) shows.
    EXPECT_EQ(b.Pixel(125, 310), 0u);
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(150, 310), 0x0000FF));
    EXPECT_EQ(b.Pixel(170, 310), 0u);
    // Masking ends with the object: the next one is whole.
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(125, 210), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(155, 210), 0x0000FF));
}

TEST_F(DrawTest, FighterImagesTakeTheColoursOfTheChosenPalette) {
    // Palette 0 paints index 1 red, palette 1 green; the image is all index 1.
    fixtures::WriteBytes(dir_.File("data/character/bob/palette000.bmp"),
                         tools::EncodeBitmap8(1, 1, {0}, {0, 0xFF0000}));
    fixtures::WriteBytes(dir_.File("data/character/bob/palette001.bmp"),
                         tools::EncodeBitmap8(1, 1, {0}, {0, 0x00FF00}));
    fixtures::WriteBytes(dir_.File("data/character/bob/body.bmp"),
                         tools::EncodeBitmap8(8, 8, std::vector<uint8_t>(64, 1), {0, 0x808080}));
    PatternFile file;
    file.images = {"body.bmp", "missing.bmp"};
    PatternSequence seq = SequenceOf({1});
    seq.frames[0].sourceWidth = seq.frames[0].sourceHeight = 8;
    seq.frames[0].pivotY = 8;
    file.records = {PatternRecord::Action(0, seq)};
    fixtures::WriteBytes(dir_.File("data/character/bob/bob.pat"), tools::EncodePatternFile(file));

    SequenceMap map;
    CharacterSequenceQueue queue;
    TextureList textures = {texture_};  // a texture held before: the file's images follow it
    LoadCharacterPatterns("bob", 1, map, queue, textures);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_NE(textures[1], 0u);
    EXPECT_EQ(textures[2], 0u);  // an image that cannot be loaded leaves 0
    ASSERT_EQ(map.count(0), 1u);
    EXPECT_EQ(map.at(0)->frames[0].textureIndex, 1);

    AnimationProbe o(map, textures);
    o.SetAction(0);
    o.x = 440;
    o.y = 100;
    Frame([&] { o.Draw(); });
    fixtures::BackBuffer b;
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(124, 316), 0x00FF00));
    ReleasePatternTextures(textures, 1);

    // A fighter without a file keeps what it had.
    LoadCharacterPatterns("nobody", 0, map, queue, textures);
    EXPECT_EQ(textures.size(), 3u);
    EXPECT_EQ(map.size(), 1u);

    // One whose file is empty or holds no sequence is refused in one line
    // naming the file, as the match start then refuses the fighter.
    PatternFile none;
    none.images = {"body.bmp"};
    for (const auto& [bytes, said] :
         {std::pair{std::vector<uint8_t>{}, "the file is empty"},
          std::pair{tools::EncodePatternFile(none), "holds no sequences"}}) {
        fixtures::WriteBytes(dir_.File("data/character/hollow/hollow.pat"), bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadCharacterPatterns("hollow", 0, map, queue, textures));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("pattern data/character/hollow/hollow.pat: ") + said + "\n");
    }
    ReleasePatternTextures(textures, 3);
}

TEST_F(DrawTest, CommonSetLoadsFromTheSampleDataAndReleases) {
    for (const tools::ArchiveEntry& e : tools::SampleBattleEntries())
        fixtures::WriteBytes(dir_.File(e.name), e.data);
    LoadCommonPatterns();
    ASSERT_FALSE(g_commonPatterns.textures.empty());
    for (ManagedHandle h : g_commonPatterns.textures) EXPECT_NE(h, 0u);
    EXPECT_EQ(g_commonPatterns.map.count(0), 1u);
    EXPECT_EQ(g_commonPatterns.map.count(150), 1u);
    const ManagedHandle first = g_commonPatterns.textures[0];
    ReleaseCommonPatterns();
    EXPECT_TRUE(g_commonPatterns.textures.empty());
    EXPECT_TRUE(g_commonPatterns.map.empty());
    EXPECT_TRUE(g_commonPatterns.queue.empty());
    EXPECT_EQ(g_textureManager.Get(first), nullptr);
}

}  // namespace
