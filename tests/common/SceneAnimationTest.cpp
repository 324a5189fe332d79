#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/SceneAnimation.h"
#include "engine/FileAccess.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

std::vector<std::string> g_music;  // "prepare:PATH" and "play"
void Prepare(const char* path) { g_music.push_back(std::string("prepare:") + path); }
void Play(const char* path) { g_music.push_back(path ? std::string("play:") + path : "play"); }

class SceneAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_sceneMusicSeam;
        g_sceneMusicSeam.prepareBgm = Prepare;
        g_sceneMusicSeam.playBgm = Play;
        g_music.clear();
        g_now = 1000;
        anim_.SetClock(FakeClock);
        anim_.RegisterCommands();
    }
    void TearDown() override { g_sceneMusicSeam = saved_; }

    void Load(const std::string& text) { anim_.LoadFromText(text.data(), text.size()); }
    // Real time since the start; updates until the smoothed time has caught
    // up (it lags the clock by the averaging). Returns the last result.
    bool RunTo(uint32_t ms) {
        g_now = 1000 + ms;
        bool running = true;
        for (int i = 0; i < 40; ++i) running = anim_.Update();
        return running;
    }
    const SceneTrack& Track(int n) {
        const SceneTrack* t = anim_.FindTrack(n);
        EXPECT_NE(t, nullptr);
        return *t;
    }

    SceneAnimation anim_;
    SceneMusicSeam saved_;
};

TEST(SceneEase, Curves) {
    struct Case {
        int32_t easing;
        float f, expected;
    };
    const Case cases[] = {
        {0, 0.25f, 0.25f},
        {1, 0.5f, 1.0f - std::cos(3.14159265f / 4)},
        {2, 0.5f, std::sin(3.14159265f / 4)},
        {7, 0.5f, 1.0f},
        {1, -0.5f, 0.0f},
        {2, 1.5f, 1.0f},
        {-3, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SceneEase(c.easing, c.f), c.expected, 2e-3f) << c.easing << " " << c.f;
}

TEST_F(SceneAnimationTest, TheFirstUpdateAppliesBeatZeroAndStartsTheMusic) {
    Load(
        "bgm:data/bgm/m.ogg\nplay:0\nrect:1,10,10,0,0,1\nalpha:1,0,0,200,0\nx:1,0,0,50,0\n"
        "y:1,0,2,100,0\nend:8\n");
    EXPECT_TRUE(anim_.Update());
    EXPECT_EQ(g_music, (std::vector<std::string>{"prepare:data/bgm/m.ogg", "play"}));
    EXPECT_EQ(anim_.elapsed, 0u);
    EXPECT_EQ(Track(1).alpha, 200);
    EXPECT_FLOAT_EQ(Track(1).x, 50.0f);
    EXPECT_FLOAT_EQ(Track(1).y, 0.0f);
    // Zero-length tweens are done; the running one stays.
    EXPECT_EQ(anim_.PendingKeyframes(), 1u);
}

TEST_F(SceneAnimationTest, TweensFollowTheBeatsWithTheirEasing) {
    // 120 beats a minute: beat 1 is 500 ms.
    Load("rect:1,8,8,0,0,1\nx:1,0,2,100,0\nalpha:1,0,2,255,0\nsx:1,0,2,3,2\nend:8\n");
    anim_.Update();
    RunTo(484);  // the smoothed time settles 16 ms ahead: 500
    EXPECT_NEAR(Track(1).x, 50.0f, 0.2f);
    EXPECT_EQ(Track(1).alpha, 127);  // 127.5 truncated
    EXPECT_NEAR(Track(1).sx, 1.0f + 2.0f * std::sin(3.14159265f / 4), 0.01f);
    RunTo(2000);
    EXPECT_FLOAT_EQ(Track(1).x, 100.0f);
    EXPECT_EQ(Track(1).alpha, 255);
    EXPECT_EQ(anim_.PendingKeyframes(), 0u);
}

TEST_F(SceneAnimationTest, OverlappingTweensStartFromOneBaseAndTheLaterStartWins) {
    Load("rect:1,8,8,0,0,1\nx:1,0,4,100,0\nx:1,1,2,200,0\nend:8\n");
    anim_.Update();
    RunTo(984);  // 1000 ms: halfway through both
    EXPECT_NEAR(Track(1).x, 100.0f, 0.5f);
    RunTo(1734);  // 1750 ms: the second has finished and is the first's base
    EXPECT_NEAR(Track(1).x, 200.0f + 0.875f * (100.0f - 200.0f), 0.5f);
}

TEST_F(SceneAnimationTest, ATempoChangeMovesOnlyTheLinesAfterIt) {
    Load("rect:1,8,8,0,0,1\nx:1,2,0,10,0\nbpm:4,60\nx:1,6,0,20,0\nbpm:5,0\nbpm:5,-3\nend:20\n");
    anim_.Update();
    RunTo(1200);
    EXPECT_FLOAT_EQ(Track(1).x, 10.0f);  // beat 2 at 120: 1,000 ms
    EXPECT_EQ(anim_.tempo, 60);          // a tempo of 0 or less is ignored
    EXPECT_EQ(anim_.errors, (std::vector<std::string>{"(script):5: bpm 0 ignored",
                                                      "(script):6: bpm -3 ignored"}));
    RunTo(3900);
    EXPECT_FLOAT_EQ(Track(1).x, 10.0f);
    RunTo(4000);
    EXPECT_FLOAT_EQ(Track(1).x, 20.0f);  // beat 4 at 2,000 ms, then 1,000 ms a beat
}

TEST_F(SceneAnimationTest, PicturesChangeByInterval) {
    Load(
        "rect:1,8,8,0,0,1\nrect:1,8,8,0,0,1\ninterval:1,500\nrect:2,8,8,0,0,1\ninterval:2,0\n"
        "interval:9,100\nx:9,0,1,5,0\nend:20\n");
    anim_.Update();
    EXPECT_EQ(Track(1).pictures.size(), 2u);
    EXPECT_EQ(anim_.FindTrack(9), nullptr);  // tweens of unknown tracks are dropped
    EXPECT_EQ(anim_.PendingKeyframes(), 0u);
    RunTo(490);  // about 505 ms
    EXPECT_EQ(Track(1).pictureIndex, 1u);
    RunTo(990);
    EXPECT_EQ(Track(1).pictureIndex, 2u);  // shown: picture 2 mod 2 = 0
    EXPECT_EQ(Track(2).pictureIndex, 0u);  // interval 0 stops at the first picture
    ASSERT_EQ(anim_.errors.size(), 1u);
    EXPECT_EQ(anim_.errors[0], "(script):5: interval 0 of track 2: its pictures stop");
}

TEST_F(SceneAnimationTest, NotifyIsRaisedForOneUpdate) {
    Load("notify:1\nend:4\n");
    anim_.Update();
    g_now = 1000 + 600;
    int raised = 0;
    for (int i = 0; i < 10; ++i) {
        anim_.Update();
        raised += anim_.notifyFlag;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(anim_.notifyFlag, 0);
}

TEST_F(SceneAnimationTest, EndsAtItsEndBeat) {
    Load("rect:1,8,8,0,0,1\nalpha:1,0,1,255,0\nend:2\n");
    EXPECT_TRUE(anim_.Update());
    EXPECT_TRUE(RunTo(900));
    EXPECT_FALSE(RunTo(1000));
    EXPECT_FALSE(anim_.Update());
}

TEST_F(SceneAnimationTest, WithoutEndItEndsWithItsLastKeyframe) {
    Load("rect:1,8,8,0,0,1\nalpha:1,0,6,255,0\n");
    anim_.Update();
    EXPECT_TRUE(RunTo(2800));
    EXPECT_FALSE(RunTo(3000));
}

TEST_F(SceneAnimationTest, AFailedLoadChangesNothingAndEndsAtOnce) {
    g_useConvertedResources = false;
    Load("rect:1,8,8,0,0,1\nend:2\n");
    EXPECT_FALSE(anim_.Load("no/such/script.txt"));
    EXPECT_NE(anim_.FindTrack(1), nullptr);

    SceneAnimation empty;
    empty.SetClock(FakeClock);
    empty.RegisterCommands();
    EXPECT_FALSE(empty.Load("no/such/script.txt"));
    EXPECT_TRUE(empty.Update());
    EXPECT_FALSE(empty.Update());
    EXPECT_TRUE(g_music.empty());  // no music named: nothing prepared
}

TEST_F(SceneAnimationTest, BadAddressModesAndPivotsAreHarmless) {
    Load("rect:1,8,8,7,9,1\nrect:1,8,8,3,1,2\nend:2\n");
    const SceneTrack& t = Track(1);
    ASSERT_EQ(t.pictureReady.size(), 2u);
    EXPECT_EQ(t.pictureReady[0], 0);  // not set up: never drawn
    EXPECT_EQ(t.pictureReady[1], 1);
    EXPECT_EQ(t.addressU, 3);
    EXPECT_EQ(t.addressV, 3);
    EXPECT_EQ(t.blendMode, 2);
    // Centre pivot: the corners lie about the picture's middle.
    EXPECT_FLOAT_EQ(t.pictures[1].m_local[0].x, -4.0f);
    EXPECT_FLOAT_EQ(t.pictures[1].m_local[3].y, 4.0f);
}

}  // namespace
