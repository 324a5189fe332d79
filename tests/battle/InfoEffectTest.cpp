// HUD effects: the per-tick rules of the announcements, the weather plates
// and the music plates, with the sample HUD patterns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/Hud.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleHud.h"

namespace {

class InfoEffects : public ::testing::Test {
protected:
    void SetUp() override {
        g_battleShellSeam.getWeatherEffectId = [](int32_t w) {
            return w < 10 ? 100 + 10 * w : 210 + 10 * (w - 10);
        };
        for (const tools::ArchiveEntry& e : tools::SampleHudEntries()) {
            if (e.name != "data/infoEffect/effect.pat") continue;
            std::string error;
            ASSERT_TRUE(LoadEffectPatternBytes(e.data.data(), e.data.size(), "", nullptr,
                                               hud_.effects.Textures(), hud_.effects.Sequences(),
                                               hud_.effects.SequenceQueue(), &error));
        }
        g_displayedWeather = g_forecastWeather = g_activeWeather = kWeatherNone;
    }
    InfoEffectObject* Spawn(int32_t id) { return hud_.SpawnEffect(id, 320.0f, 100.0f, 1, 1); }
    // Ticks the HUD's effects until the object ends; the ticks it lived.
    int TicksUntilEnd(InfoEffectObject* o, int limit = 1000) {
        for (int t = 1; t <= limit; ++t) {
            hud_.effects.Update();
            if (!Alive(o)) return t;
        }
        return -1;
    }
    bool Alive(const InfoEffectObject* o) {
        for (EffectObjectBase* b : hud_.effects.Objects())
            if (b == o) return true;
        return false;
    }
    static int Alpha(const InfoEffectObject* o) { return static_cast<int>(o->color >> 24); }

    fixtures::ScopedSeam<BattleShellSeam> shell_{g_battleShellSeam};
    CInfoManager hud_;
};

TEST_F(InfoEffects, PulseBlinksAndBurstFades) {
    InfoEffectObject* pulse = Spawn(101);
    std::vector<int> alphas;
    for (int t = 0; t <= 60; ++t) {
        hud_.effects.Update();
        if (t == 0 || t == 30 || t == 59) alphas.push_back(Alpha(pulse));
    }
    EXPECT_EQ(alphas, (std::vector<int>{0, 255, 13}));
    EXPECT_FALSE(Alive(pulse));  // ends at t = 60
    // A burst starting opaque fades out in 26 ticks.
    EXPECT_EQ(TicksUntilEnd(Spawn(102)), 26);
}

TEST_F(InfoEffects, BlinkingSignsRepeatEveryThirtyTicks) {
    InfoEffectObject* sign = Spawn(30);
    std::vector<int> alphas;
    for (int t = 0; t <= 30; ++t) {
        hud_.effects.Update();
        if (t == 0 || t == 15 || t == 30) alphas.push_back(Alpha(sign));
    }
    EXPECT_EQ(alphas, (std::vector<int>{0, 254, 0}));
    EXPECT_TRUE(Alive(sign));
}

TEST_F(InfoEffects, BannerArrivesHoldsAndLeaves) {
    g_displayedWeather = g_activeWeather = 3;
    InfoEffectObject* banner = Spawn(135);
    int arrived = -1;
    for (int t = 1; t <= 20 && arrived < 0; ++t) {
        hud_.effects.Update();
        if (banner->scaleX == 1.0f) arrived = t;
    }
    EXPECT_EQ(arrived, 16);
    // Held until its phase reaches 90, 89 ticks later: it leaves then.
    for (int t = 0; t < 88; ++t) hud_.effects.Update();
    EXPECT_FLOAT_EQ(banner->scaleX, 1.0f);
    hud_.effects.Update();
    EXPECT_GT(banner->scaleX, 1.0f);
    // Leaving while still displayed: -15 then +10, a net 5 per tick.
    const int before = Alpha(banner);
    hud_.effects.Update();
    EXPECT_EQ(Alpha(banner), before - 5);
}

TEST_F(InfoEffects, NoWeatherPlateShowsOnlyItsName) {
    InfoEffectObject* plate = Spawn(320);
    hud_.effects.Update();
    EXPECT_FALSE(Alive(plate));
    ASSERT_EQ(hud_.effects.Objects().size(), 1u);
    EXPECT_EQ(static_cast<InfoEffectObject*>(hud_.effects.Objects().front())->actionId, 323);
}

TEST_F(InfoEffects, MusicPlateSlidesInHoldsAndFades) {
    InfoEffectObject* plate = hud_.SpawnEffect(905, 2000.0f, 390.0f, 1, 0);
    hud_.effects.Update();
    EXPECT_FLOAT_EQ(plate->x, 1120.0f);
    for (int t = 1; t < 30; ++t) hud_.effects.Update();
    const float settled = plate->x;
    EXPECT_LT(settled, 660.0f);
    hud_.effects.Update();
    EXPECT_FLOAT_EQ(plate->x, settled);
    // Frame ticks 0..150 held, then 51 ticks of fading: 202 updates in all,
    // 31 of them run above.
    EXPECT_EQ(TicksUntilEnd(plate), 202 - 31);
}

TEST_F(InfoEffects, OnlyPanelEffectsFollowTheHudOut) {
    hud_.slideOut = 30;
    struct Case {
        int32_t id;
        float offset;
    };
    for (const Case& c : {Case{150, -200.0f}, Case{12, 0.0f}, Case{905, 0.0f}, Case{1, 200.0f}}) {
        InfoEffectObject* o = Spawn(c.id);
        EXPECT_FLOAT_EQ(o->slideAmplitude * 200.0f, c.offset) << c.id;
    }
}

}  // namespace
