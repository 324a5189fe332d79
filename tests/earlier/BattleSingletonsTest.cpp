#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleSingletons.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const char* what) { g_log->push_back(what); }

class DornaBattleSingletons : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    fixtures::ScopedSeam<dorna::BattleObjectMakers> makers{dorna::g_battleObjectMakers};
    std::vector<std::string> log;
};

TEST_F(DornaBattleSingletons, MadeAndDestroyedInOrder) {
    makers->createCharacterManager = [] { Log("characters"); };
    makers->createStageManager = [] { Log("stage"); };
    makers->createWeatherManager = [] { Log("weather"); };
    makers->createPracticeController = [] {
        Log(dorna::g_effectManager ? "practice after effects" : "practice");
    };
    makers->loadWeatherData = [] { Log("weather data"); };
    makers->releaseWeatherData = [] { Log("release weather data"); };
    makers->destroyPracticeController = [] { Log("~practice"); };
    makers->destroyWeatherManager = [] {
        Log(dorna::g_effectManager ? "~weather before effects" : "~weather");
    };
    makers->destroyStageManager = [] { Log("~stage"); };
    makers->destroyCharacterManager = [] { Log("~characters"); };
    makers->destroyBattleManagers = [] { Log("~battle objects"); };

    dorna::CreateBattleSingletons();
    ASSERT_NE(nullptr, dorna::g_effectManager);
    EXPECT_EQ((std::vector<std::string>{"characters", "stage", "weather", "practice after effects",
                                        "weather data"}),
              log);
    // The stage-music table: tracks 0 .. 22 to their plates 900 .. 922.
    EXPECT_EQ(900, dorna::StageMusicPlate("data/bgm/st00.ogg"));
    EXPECT_EQ(922, dorna::StageMusicPlate("DATA/BGM/ST22.OGG"));  // the hash ignores case
    EXPECT_EQ(-1, dorna::StageMusicPlate("data/bgm/st23.ogg"));
    EXPECT_EQ(-1, dorna::StageMusicPlate(nullptr));

    log.clear();
    dorna::DestroyBattleSingletons();
    EXPECT_EQ(nullptr, dorna::g_effectManager);
    EXPECT_EQ((std::vector<std::string>{"~battle objects", "release weather data", "~practice",
                                        "~weather", "~stage", "~characters"}),
              log);
}

TEST_F(DornaBattleSingletons, LoaderJobTwoMakesTheObjectsOfTheMode) {
    static std::vector<std::vector<int32_t>>* made;
    std::vector<std::vector<int32_t>> calls;
    made = &calls;
    makers->destroyBattleManagers = [] { made->push_back({-1}); };
    makers->createBattleManager = [](int32_t kind) { made->push_back({0, kind}); };
    makers->createHud = [](int32_t kind) { made->push_back({1, kind}); };
    makers->createStoryRunner = [] { made->push_back({2}); };

    using dorna::kBattleManagerArcade, dorna::kBattleManagerStory, dorna::kBattleManagerVersus;
    using dorna::kHudStory, dorna::kHudVersus;
    struct Case {
        int32_t mode;
        std::vector<std::vector<int32_t>> calls;
    };
    const Case cases[] = {
        {0, {{-1}, {0, kBattleManagerStory}, {1, kHudStory}, {2}}},
        {1, {{-1}, {0, kBattleManagerArcade}, {1, kHudVersus}}},
        {7, {{-1}, {0, kBattleManagerStory}, {1, kHudStory}}},
        {3, {{-1}, {0, kBattleManagerVersus}, {1, kHudVersus}}},
        {8, {{-1}, {0, kBattleManagerVersus}, {1, kHudVersus}}},
        {-4, {{-1}, {0, kBattleManagerVersus}, {1, kHudVersus}}},
    };
    for (const Case& c : cases) {
        calls.clear();
        dorna::CreateBattleObjects(c.mode);
        EXPECT_EQ(c.calls, calls) << "mode " << c.mode;
    }
    calls.clear();
    dorna::CreateStoryBattleNoRunner();
    EXPECT_EQ(cases[2].calls, calls);
}

}  // namespace
