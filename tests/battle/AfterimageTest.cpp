#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/AttackObject.h"
#include "common/battle/Afterimage.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/DrawingTest.h"

namespace {

// The object a ribbon follows.
class Mover : public AttackObject {
public:
    void StartAction() override {}
    void Update() override {}
};

// Sprites and ribbons land on the back buffer at screen (x, 480 - y).
class CameraAtOrigin {
public:
    CameraAtOrigin()
        : saved_{g_battleCamera.viewOffsetX, g_battleCamera.viewOffsetY, g_battleCamera.scale} {
        g_battleCamera.viewOffsetX = 0.0f;
        g_battleCamera.viewOffsetY = 480.0f;
        g_battleCamera.scale = 1.0f;
    }
    ~CameraAtOrigin() {
        g_battleCamera.viewOffsetX = saved_[0];
        g_battleCamera.viewOffsetY = saved_[1];
        g_battleCamera.scale = saved_[2];
    }

private:
    float saved_[3];
};

TEST(VectorHelpers, HermiteAndNormalise) {
    struct Case {
        Vec2 a, ta, b, tb;
        float s;
        Vec2 expected;
    };
    // clang-format off
    const Case cases[] = {
        {{1, 2}, {5, 5}, {7, 9}, {3, 3}, 0.0f, {1, 2}},      // ends on its points
        {{1, 2}, {5, 5}, {7, 9}, {3, 3}, 1.0f, {7, 9}},
        {{0, 0}, {0, 0}, {4, 8}, {0, 0}, 0.5f, {2, 4}},      // zero tangents: eased line
        {{0, 0}, {1, 0}, {1, 0}, {1, 0}, 0.5f, {0.5f, 0}},   // tangents along the chord
        {{0, 0}, {0, 4}, {1, 0}, {0, 0}, 0.5f, {0.5f, 0.5f}},// the start tangent bends it
    };
    // clang-format on
    for (const Case& c : cases) {
        const Vec2 q = Vec2Hermite(c.a, c.ta, c.b, c.tb, c.s);
        EXPECT_NEAR(q.x, c.expected.x, 1e-6);
        EXPECT_NEAR(q.y, c.expected.y, 1e-6);
    }
    const Vec2 n = Vec2Normalize({3, -4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, -0.8f);
    const Vec2 z = Vec2Normalize({0, 0});
    EXPECT_EQ(z.x, 0.0f) << "a zero vector stays zero, not NaN";
    EXPECT_EQ(z.y, 0.0f);
}

class RibbonTest : public ::testing::Test {
protected:
    void SetUpRibbon(int32_t maxPoints, int32_t samples, float halfWidth) {
        frame.sourceWidth = 8;
        frame.sourceHeight = 8;
        owner.x = 0.0f;
        owner.y = 100.0f;
        ribbon.Setup(&owner, frame, halfWidth, maxPoints, samples, kBlendAlpha);
    }
    void Step(float dx) {
        owner.x += dx;
        ribbon.Update();
    }
    Mover owner;
    FrameData frame;
    RibbonTrail ribbon;
};

TEST_F(RibbonTest, StripGrowsByOneSegmentPerPositionWithAProvisionalNewestSegment) {
    const int b = 4;
    SetUpRibbon(10, b, 5.0f);
    EXPECT_EQ(ribbon.setupMarker, -1);
    EXPECT_EQ(ribbon.positions.size(), 1u);
    EXPECT_EQ(ribbon.strip.size(), 2u) << "one position: two copies of it";
    EXPECT_EQ(ribbon.VertexCapacity(), 2u * 10 * b + 2);
    EXPECT_EQ(ribbon.vertices[2].u, 0.0f);
    EXPECT_EQ(ribbon.vertices[3].u, ribbon.uExtent) << "odd vertices take the u extent";

    Step(10.0f);
    ASSERT_EQ(ribbon.strip.size(), 2u + 2 * b);
    // The oldest pair sits across P1, the newest across P0, half width apart.
    EXPECT_NEAR(ribbon.strip[2 * b].x, 0.0f, 1e-5);
    EXPECT_NEAR(ribbon.strip[2 * b].y, 95.0f, 1e-5);
    EXPECT_NEAR(ribbon.strip[2 * b + 1].y, 105.0f, 1e-5);
    EXPECT_NEAR(ribbon.strip[0].x, 10.0f, 1e-5);
    EXPECT_NEAR(ribbon.strip[0].y, 95.0f, 1e-5);
    EXPECT_NEAR(ribbon.strip[1].y, 105.0f, 1e-5);

    // Three and four positions: the newest segment is redrawn each time.
    for (int positions = 3; positions <= 6; ++positions) {
        Step(10.0f);
        ASSERT_EQ(ribbon.positions.size(), static_cast<size_t>(positions));
        EXPECT_EQ(ribbon.strip.size(), 2u + 2u * b * (positions - 1));
        EXPECT_NEAR(ribbon.strip[0].x, owner.x, 1e-4);
        // A straight path keeps every edge half a width off it.
        for (const Vec2& v : ribbon.strip) EXPECT_NEAR(std::fabs(v.y - 100.0f), 5.0f, 1e-3);
    }
}

TEST_F(RibbonTest, TurningPathBendsTheStripSmoothly) {
    SetUpRibbon(10, 8, 2.0f);
    const float path[][2] = {{10, 0}, {10, 0}, {0, 10}, {0, 10}};
    for (const auto& d : path) {
        owner.y += d[1];
        Step(d[0]);
    }
    // Round the corner the edges move in small steps: no sample jumps.
    for (size_t j = 2; j < ribbon.strip.size(); j += 2) {
        const float dx = ribbon.strip[j].x - ribbon.strip[j - 2].x;
        const float dy = ribbon.strip[j].y - ribbon.strip[j - 2].y;
        EXPECT_LT(std::sqrt(dx * dx + dy * dy), 6.0f) << j;
    }
}

TEST_F(RibbonTest, PositionsBeyondTheMaximumDropTheOldestSegment) {
    const int b = 3;
    SetUpRibbon(4, b, 5.0f);
    for (int i = 0; i < 12; ++i) Step(10.0f);
    EXPECT_EQ(ribbon.positions.size(), 5u);
    EXPECT_EQ(ribbon.strip.size(), ribbon.VertexCapacity());
    EXPECT_NEAR(ribbon.positions.back().x, 80.0f, 1e-4);
}

TEST_F(RibbonTest, StoppedRecordingShrinksToNothingWhateverTheDropCount) {
    for (int8_t drop : {1, 2, 3, 7}) {
        SetUpRibbon(8, 3, 5.0f);
        for (int i = 0; i < 6; ++i) Step(10.0f);
        ribbon.recording = 0;
        ribbon.dropCount = drop;
        int updates = 0;
        while (!ribbon.positions.empty() && updates < 50) {
            const size_t before = ribbon.strip.size();
            ribbon.Update();
            EXPECT_LE(ribbon.strip.size(), before) << int(drop);
            ++updates;
        }
        EXPECT_TRUE(ribbon.positions.empty()) << int(drop);
        EXPECT_TRUE(ribbon.strip.empty()) << int(drop);
    }
}

// What sampling a one-sample segment from a to b puts in front of the strip.
void OneSamplePair(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb, float halfWidth, Vec2 (&pair)[2]) {
    const Vec2 q = Vec2Hermite(a, ta, b, tb, 0.0f);
    Vec2 n = Vec2Normalize({b.y - q.y, q.x - b.x});
    n.x *= halfWidth;
    n.y *= halfWidth;
    pair[0] = {q.x - n.x, q.y - n.y};
    pair[1] = {q.x + n.x, q.y + n.y};
}

bool SameVec2Bits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One sample per segment: the segment behind the newest, which each update
// resamples with its new tangent, holds exactly the pair sampling it again
// gives, down to the signs of zeros, also where the pair is kept as it was.
TEST_F(RibbonTest, OneSampleTrailsHoldExactlyTheResampledPairs) {
    const float nz = -0.0f, inf = INFINITY;
    struct Path {
        const char* name;
        std::vector<Vec2> points;
    };
    const std::vector<Path> paths = {
        {"straight", {{0, 100}, {10, 100}, {20, 100}, {30, 100}, {40, 100}, {50, 100}}},
        {"a stop at minus zero between tangents below zero",
         {{-5, 7}, {nz, 7}, {nz, 7}, {5, 7}, {nz, 7}, {nz, 7}, {-5, 7}}},
        {"along minus zero", {{nz, 0}, {nz, -10}, {0, -20}, {nz, -30}, {nz, nz}, {0, 0}, {nz, 0}}},
        {"standing still", {{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"through infinity", {{1, 1}, {2, 2}, {inf, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    };
    SetUpRibbon(20, 1, 4.0f);
    // The same trail set up again for each path.
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        owner.x = path.points[0].x;
        owner.y = path.points[0].y;
        ribbon.Setup(&owner, frame, 4.0f, 20, 1, kBlendAlpha);
        for (size_t i = 1; i < path.points.size(); ++i) {
            owner.x = path.points[i].x;
            owner.y = path.points[i].y;
            ribbon.Update();
            const RingQueue<Vec2>& p = ribbon.positions;
            if (p.size() < 3) continue;
            const Vec2 t1{p[2].x - p[0].x, p[2].y - p[0].y};
            const Vec2 t2 = p.size() >= 4 ? Vec2{p[3].x - p[1].x, p[3].y - p[1].y} : Vec2{};
            Vec2 newest[2], behind[2];
            OneSamplePair(p[0], {}, p[1], t1, 4.0f, newest);
            OneSamplePair(p[1], t1, p[2], t2, 4.0f, behind);
            ASSERT_GE(ribbon.strip.size(), 4u);
            EXPECT_TRUE(SameVec2Bits(ribbon.strip[0], newest[0])) << "update " << i;
            EXPECT_TRUE(SameVec2Bits(ribbon.strip[1], newest[1])) << "update " << i;
            EXPECT_TRUE(SameVec2Bits(ribbon.strip[2], behind[0])) << "update " << i;
            EXPECT_TRUE(SameVec2Bits(ribbon.strip[3], behind[1])) << "update " << i;
        }
    }
}

class RibbonDrawTest : public fixtures::DrawingTest {};

TEST_F(RibbonDrawTest, StripIsDrawnAlongThePathWithTheTexture) {
    CameraAtOrigin camera;
    TextureList textures{Picture("white.bmp", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF))};
    Mover owner;
    owner.textures = &textures;
    owner.x = 100.0f;
    owner.y = 240.0f;
    FrameData frame;
    frame.sourceWidth = 8;
    frame.sourceHeight = 8;
    RibbonTrail ribbon;
    ribbon.Setup(&owner, frame, 10.0f, 8, 4, kBlendAlpha);
    EXPECT_FLOAT_EQ(ribbon.uExtent, 1.0f);
    {
        fixtures::CallLog log;
        ribbon.Draw();
        EXPECT_TRUE(log.draws.empty()) << "one position draws nothing";
    }
    for (int i = 0; i < 4; ++i) {
        owner.x += 100.0f;
        ribbon.Update();
    }
    ribbon.Draw();
    EndFrame();
    fixtures::BackBuffer back;
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(300, 240), 0xFFFFFF, 8));
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(300, 236), 0xFFFFFF, 8));
    EXPECT_EQ(back.Pixel(300, 220), 0x000000u) << "beyond the half width";
    EXPECT_EQ(back.Pixel(50, 240), 0x000000u) << "behind the oldest position";
}

TEST_F(RibbonDrawTest, AStripLongerThanItsVerticesDrawsOnlyTheNewest) {
    CameraAtOrigin camera;
    Mover owner;
    FrameData frame;
    RibbonTrail ribbon;
    ribbon.Setup(&owner, frame, 3.0f, 3, 2, kBlendAdd);
    for (int i = 0; i < 4; ++i) {
        owner.x += 10.0f;
        ribbon.Update();
    }
    // Recording off with no drop count: the strip keeps growing.
    ribbon.recording = 0;
    for (int i = 0; i < 10; ++i) ribbon.Update();
    ASSERT_GT(ribbon.strip.size(), ribbon.VertexCapacity());
    fixtures::CallLog log;
    ribbon.Draw();
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].vertices.size(), ribbon.VertexCapacity());
    EXPECT_EQ(g_renderer.TextureFilter(), 1u) << "point filtering again after the strip";
}

class AfterimageDrawTest : public fixtures::DrawingTest {};

TEST_F(AfterimageDrawTest, EveryIntervalthImageFadesWithItsAge) {
    CameraAtOrigin camera;
    const ManagedHandle white = Picture("w.bmp", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF));
    AfterimageTrail trail;
    trail.SetColor(0x00FFFFFF);
    for (int k = 0; k < 20; ++k) {  // the first five fall out of the 15 kept
        CEffectSprite s;
        s.Setup(white, 0, 0, 8, 8, 0, 0);
        s.ResetTransform();
        s.Translate(20.0f * static_cast<float>(k - 5), -380.0f, 0.0f);
        trail.AddImage(s, 0);
    }
    ASSERT_EQ(trail.images.size(), 15u);
    fixtures::CallLog log;
    trail.Draw();
    ASSERT_EQ(log.draws.size(), 3u);
    const uint32_t alphas[3] = {255 * 4 / 15, 255 * 9 / 15, 255 * 14 / 15};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(log.draws[i].vertices[0].color, alphas[i] << 24 | 0xFFFFFF);
    EndFrame();
    fixtures::BackBuffer back;
    // Images 4, 9 and 14 from the oldest sit at x 80, 180, 280.
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(284, 104), 0xEEEEEE, 3));
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(84, 104), 0x444444, 3));
    EXPECT_EQ(back.Pixel(64, 104), 0x000000u) << "image 3 is not drawn";
}

TEST(AfterimageTrail, FighterTrailEmptiesOnceItsTimeRunsOut) {
    testfighter::Registration reg;
    auto f = testfighter::MakeFighter(0);
    f->SetAfterimages(40, 5, 0x00FFFFFF);
    for (int i = 0; i < 20; ++i) f->UpdateTransform();
    EXPECT_EQ(f->afterimages.images.size(), 15u);
    f->hitStop = 3;
    f->UpdateTransform();
    EXPECT_EQ(f->afterimages.images.size(), 15u) << "nothing added in hit-stop";
    f->hitStop = 0;
    f->afterimageTime = 0;
    for (int i = 0; i < 13; ++i) f->UpdateTransform();
    EXPECT_EQ(f->afterimages.images.size(), 1u) << "two dropped for one added";
    f->UpdateTransform();
    f->UpdateTransform();
    EXPECT_TRUE(f->afterimages.images.empty());
}

TEST(CutIn, SlidesInHoldsAndFades) {
    struct Case {
        uint8_t side;
        float first, middle, last;
    };
    const float mid = (SinDegInt(45) - 1.0f) * 480.0f - 64.0f;
    const Case cases[] = {{0, -544.0f, mid, -64.0f}, {1, 1184.0f, 640.0f - mid, 704.0f}};
    for (const Case& c : cases) {
        CutInPicture cut;
        cut.side = c.side;
        cut.Start();
        EXPECT_EQ(cut.alpha, 128);
        std::vector<float> xs;
        int updates = 0;
        while (cut.state == 0) {
            cut.Update();
            xs.push_back(cut.x);
            ++updates;
        }
        ASSERT_EQ(xs.size(), 31u);
        EXPECT_FLOAT_EQ(xs[0], c.first);
        EXPECT_FLOAT_EQ(xs[15], c.middle);
        EXPECT_FLOAT_EQ(xs[30], c.last);
        cut.Update();
        EXPECT_EQ(cut.state, 2) << "holds for one update";
        int fading = 0;
        while (cut.state == 2 && fading < 200) {
            cut.Update();
            ++fading;
        }
        EXPECT_EQ(fading, 65) << "64 steps of 2 from 128, then hidden";
        EXPECT_EQ(cut.state, -1);
        EXPECT_EQ(cut.sprite.m_vertices[0].color, 0x00FFFFFFu);
    }
}

TEST(CutIn, StartsForSpellCardsOnly) {
    testfighter::Registration reg;
    auto f = testfighter::MakeFighter(0);
    f->hand = {HandCard{150, 1, {}}, HandCard{201, 1, {}}, HandCard{202, 1, {}}};
    f->handCount = 3;
    f->UseHandCard(0, 0, 60);
    EXPECT_EQ(f->cutIn.state, -1) << "skill card";
    f->UseHandCard(0, 0, 0);
    EXPECT_EQ(f->cutIn.state, -1) << "no banner frames";
    f->UseHandCard(0, 0, 60);
    EXPECT_EQ(f->cutIn.state, 0);
}

}  // namespace
