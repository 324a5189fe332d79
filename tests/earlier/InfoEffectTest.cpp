#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <tuple>
#include <vector>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/InfoEffect.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"

namespace {

using dorna::InfoEffectObject;
using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

// Every id 1 .. 930 one frame held for `duration` updates.
std::vector<uint8_t> HudPatterns(int16_t duration) {
    PatternFile file;
    file.characterVariant = false;
    for (int id = 1; id <= 930; ++id) {
        PatternSequence s;
        PatternFrame f;
        f.duration = duration;
        f.sourceWidth = f.sourceHeight = 8;
        s.frames.push_back(f);
        file.records.push_back(PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

CEffectManager<InfoEffectObject>* g_manager = nullptr;
int g_roundStartCalls = 0;
int32_t g_mode = 3;

class DornaInfoEffect : public ::testing::Test {
protected:
    void SetUp() override {
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        const std::vector<uint8_t> bytes = HudPatterns(1000);
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(bytes.data(), bytes.size(), "data/infoEffect/", nullptr,
                                           manager.Textures(), manager.Sequences(),
                                           manager.SequenceQueue(), &error))
            << error;
        g_manager = &manager;
        g_roundStartCalls = 0;
        g_mode = 3;
        savedHooks_ = dorna::g_infoEffectHooks;
        dorna::g_infoEffectHooks = {};
        dorna::g_infoEffectHooks.spawn = [](int32_t id, float x, float y, int8_t facing,
                                            int8_t layer) {
            return g_manager->CreateObject(id, x, y, facing, layer, nullptr);
        };
        dorna::g_infoEffectHooks.setRoundStartFlag = [](int32_t flag) {
            if (flag == 1) ++g_roundStartCalls;
        };
        dorna::g_infoEffectHooks.getGameMode = [] { return g_mode; };
        saved_ = {g_displayedWeather, g_forecastWeather, g_activeWeather};
        g_displayedWeather = g_forecastWeather = g_activeWeather = 16;
    }
    void TearDown() override {
        std::tie(g_displayedWeather, g_forecastWeather, g_activeWeather) = saved_;
        dorna::g_infoEffectHooks = savedHooks_;
        g_manager = nullptr;
        std::fesetround(savedRounding_);
    }
    InfoEffectObject* Create(int32_t id, float x = 320.0f, float y = 42.0f) {
        return manager.CreateObject(id, x, y, 1, 1, nullptr);
    }
    struct Placed {
        int32_t id;
        float x, y;
        int8_t layer;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> Others(const InfoEffectObject* except) {
        std::vector<Placed> out;
        for (EffectObjectBase* b : manager.Objects()) {
            auto* e = static_cast<InfoEffectObject*>(b);
            if (e != except) out.push_back({e->actionId, e->x, e->y, e->layer});
        }
        return out;
    }
    bool Alive(const InfoEffectObject* e) {
        for (EffectObjectBase* b : manager.Objects())
            if (b == static_cast<const EffectObjectBase*>(e)) return true;
        return false;
    }

    fixtures::ScopedSeam<ObjectSeam> objectSeam{g_objectSeam};
    CEffectManager<InfoEffectObject> manager;
    dorna::InfoEffectHooks savedHooks_;
    std::tuple<int32_t, int32_t, int32_t> saved_;
    int savedRounding_ = FE_TONEAREST;
};

TEST_F(DornaInfoEffect, RoundCallLeadsToTheRoundStartOnce) {
    InfoEffectObject* call = Create(10, 320.0f, 200.0f);
    EXPECT_EQ(2.0f, call->scaleX);
    manager.Update();
    EXPECT_EQ((std::vector<Placed>{{20, 320.0f, 200.0f, 1}}), Others(call));
    for (int t = 1; t < 90; ++t) manager.Update();
    ASSERT_TRUE(Alive(call));
    manager.Update();  // finds elapsed 90
    EXPECT_FALSE(Alive(call));
    std::vector<int32_t> ids;
    for (const Placed& p : Others(nullptr)) ids.push_back(p.id);
    // Its flash (20) ends on the same update.
    EXPECT_EQ((std::vector<int32_t>{15, 21}), ids);

    InfoEffectObject* fight = nullptr;
    for (EffectObjectBase* b : manager.Objects())
        if (static_cast<InfoEffectObject*>(b)->actionId == 15)
            fight = static_cast<InfoEffectObject*>(b);
    ASSERT_NE(nullptr, fight);
    // Spawned and updated once on that update (elapsed 0).
    for (int t = 1; t < 30; ++t) manager.Update();
    EXPECT_EQ(0, g_roundStartCalls);
    manager.Update();  // finds elapsed 30
    EXPECT_EQ(1, g_roundStartCalls);
    for (int t = 0; t < 200; ++t) manager.Update();
    EXPECT_EQ(1, g_roundStartCalls);
    EXPECT_FALSE(Alive(fight));  // faded out
}

TEST_F(DornaInfoEffect, BannerSpawnsItsIconAndPlateByTheWeather) {
    struct Case {
        int32_t banner;
        int32_t active, displayed, mode;
        bool plate;
    };
    const Case cases[] = {
        {130, 3, 3, 3, true},     // weather 3 active
        {130, 4, 4, 3, false},    //
        {200, 17, 17, 0, true},   // the block of weather 17
        {100, 0, 0, 3, true},     // weather 0: shown, active, outside the story
        {100, 0, 0, 0, false},    // never in story mode
        {100, 16, 0, 3, false},   // nor without an active weather
        {250, 14, 14, 1, true},   // weather 14 likewise
        {260, 15, 15, 3, false},  // weather 15 has no plate
    };
    // The plate is looked at while its weather is shown: otherwise it fades
    // out on the update it is made.
    for (const Case& c : cases) {
        manager.Clear();
        g_activeWeather = c.active;
        g_displayedWeather = c.displayed;
        g_mode = c.mode;
        InfoEffectObject* banner = Create(c.banner, 320.0f, 42.0f);
        manager.Update();
        std::vector<Placed> expected = {{c.banner + 3, 320.0f, 32.0f, 1}};
        if (c.plate) expected.push_back({c.banner + 5, 320.0f, 120.0f, 1});
        // The pulse of elapsed 0 follows (15's only while it is shown).
        if (c.banner != 260 || c.displayed == 15)
            expected.push_back({c.banner + 1, 320.0f, 42.0f, 2});
        EXPECT_EQ(expected, Others(banner)) << c.banner << " active " << c.active;
    }
}

TEST_F(DornaInfoEffect, BlocksFollowTheirWeather) {
    EXPECT_EQ(0, dorna::WeatherOfBlock(100));
    EXPECT_EQ(9, dorna::WeatherOfBlock(190));
    EXPECT_EQ(17, dorna::WeatherOfBlock(200));
    EXPECT_EQ(10, dorna::WeatherOfBlock(210));
    EXPECT_EQ(16, dorna::WeatherOfBlock(270));
    for (int32_t notABase : {90, 105, 280, 900, -100})
        EXPECT_EQ(-1, dorna::WeatherOfBlock(notABase));

    // Weather 5 shown, then 6: the banner fades by 10 from the next update,
    // the icon and the plate by 20.
    g_displayedWeather = g_activeWeather = 5;
    InfoEffectObject* banner = Create(150);
    InfoEffectObject* icon = Create(153);
    InfoEffectObject* plate = Create(155);
    for (int t = 0; t < 40; ++t) manager.Update();
    ASSERT_EQ(255, banner->Alpha());
    ASSERT_EQ(255, icon->Alpha());
    ASSERT_EQ(255, plate->Alpha());
    g_displayedWeather = 6;
    manager.Update();  // notices the change
    manager.Update();
    EXPECT_EQ(245, banner->Alpha());
    EXPECT_EQ(235, icon->Alpha());
    EXPECT_EQ(215, plate->Alpha());  // already fading on the first update
}

TEST_F(DornaInfoEffect, PulsesAndPromptsKeepTheirTime) {
    // A pulse lives 60 updates.
    g_displayedWeather = 3;
    Create(131);
    int lived = 0;
    while (!manager.Objects().empty() && lived < 100) {
        manager.Update();
        ++lived;
    }
    EXPECT_EQ(61, lived);  // ends on the update that finds elapsed 60

    // A prompt blinks from 0 to 254 and back every 30 updates, for ever.
    InfoEffectObject* prompt = Create(30);
    std::vector<int> alphas;
    for (int t = 0; t < 61; ++t) {
        manager.Update();
        alphas.push_back(prompt->Alpha());
    }
    EXPECT_EQ(0, alphas[0]);
    EXPECT_EQ(254, alphas[15]);
    EXPECT_EQ(0, alphas[30]);
    EXPECT_EQ(254, alphas[45]);
    EXPECT_TRUE(Alive(prompt));
}

TEST_F(DornaInfoEffect, SlideInPlateComesInHoldsAndFades) {
    InfoEffectObject* plate = Create(905, 2000.0f, 100.0f);
    EXPECT_EQ(0.0f, plate->amplitude);
    std::vector<float> xs;
    for (int t = 0; t <= 40; ++t) {
        manager.Update();
        xs.push_back(plate->x);
    }
    EXPECT_EQ(1120.0f, xs[0]);
    EXPECT_NEAR(880.0f, xs[10], 0.01f);
    EXPECT_NEAR(640.0f, xs[29], 1.0f);
    EXPECT_EQ(xs[29], xs[40]);  // held
    while (plate->frameTimer <= 150) manager.Update();
    int fading = 0;
    while (Alive(plate) && fading < 100) {
        manager.Update();
        ++fading;
    }
    EXPECT_EQ(51, fading);

    // An alpha that is not a multiple of 5 ends at 0 instead of wrapping.
    plate = Create(910);
    while (plate->frameTimer <= 150) manager.Update();
    plate->SetAlpha(3);
    manager.Update();
    EXPECT_FALSE(Alive(plate));
}

TEST_F(DornaInfoEffect, IdsWithoutARuleDoNothing) {
    for (int32_t id : {3, 9, 14, 19, 23, 99, 106, 109, 265, 271, 272, 275, 299, 899, 923}) {
        manager.Clear();
        InfoEffectObject* e = Create(id);
        for (int t = 0; t < 1200; ++t) manager.Update();
        ASSERT_TRUE(Alive(e)) << id;
        EXPECT_EQ(0, e->actionTicks) << id;
        EXPECT_EQ(1, e->screenSpace) << id;
    }
}

}  // namespace
