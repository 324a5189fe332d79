// The earlier game's start-up wiring: each owner's install fills its
// entries of the seams the battle calls up through, and they reach the
// owner's objects.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/InfoEffect.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/Cards.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna {

namespace {

// Every seam the wiring point fills, emptied for the test and put back.
class DornaWiring : public ::testing::Test {
protected:
    void SetUp() override { savedIds_ = ::g_weatherIds; }
    void TearDown() override { ::SetWeatherIds(savedIds_); }

    // The wiring point's installs (apps/dorna.cpp), without the engine's.
    static void Install() {
        InstallBattleShellSeams();
        ::SetWeatherIds(kWeatherIds);
        InstallStageSeams();
        InstallBattleEffectServices();
        InstallBattleSingletons();
        InstallCharacterManagerMakers();
        InstallHudSeams();
    }

    fixtures::ScopedSeam<::ObjectSeam> objects_{::g_objectSeam};
    fixtures::ScopedSeam<CharacterSeam> characters_{g_characterSeam};
    fixtures::ScopedSeam<FighterWorldSeam> world_{g_fighterWorldSeam};
    fixtures::ScopedSeam<BattleObjectMakers> makers_{g_battleObjectMakers};
    fixtures::ScopedSeam<BattleEffectHooks> effects_{g_battleEffectHooks};
    fixtures::ScopedSeam<InfoEffectHooks> info_{g_infoEffectHooks};
    fixtures::ScopedSeam<HudSeam> hud_{g_hudSeam};
    ::WeatherIds savedIds_;
};

TEST_F(DornaWiring, EveryOwnedEntryIsFilled) {
    Install();
    const ::ObjectSeam& o = ::g_objectSeam;
    const CharacterSeam& c = g_characterSeam;
    const FighterWorldSeam& w = g_fighterWorldSeam;
    const BattleObjectMakers& m = g_battleObjectMakers;
    const std::vector<std::pair<const char*, bool>> entries = {
        {"playSystemSe", o.playSystemSe != nullptr},
        {"getWeatherEffectId", o.getWeatherEffectId != nullptr},
        {"getCharacterName", o.getCharacterName != nullptr},
        {"setStage", o.setStage != nullptr},
        {"setStageOffset", o.setStageOffset != nullptr},
        {"setupShadow", o.setupShadow != nullptr},
        {"updateSky", o.updateSky != nullptr},
        {"setWeather", o.setWeather != nullptr},
        {"spawnBattleEffect", o.spawnBattleEffect != nullptr},
        {"createBattleDeck", c.createBattleDeck != nullptr},
        {"countCardAttempt", c.countCardAttempt != nullptr},
        {"countCardSuccess", c.countCardSuccess != nullptr},
        {"setSpellBackground", c.setSpellBackground != nullptr},
        {"currentStageId", w.currentStageId != nullptr},
        {"fixCamera", w.fixCamera != nullptr},
        {"playBgm", w.playBgm != nullptr},
        {"createCharacterManager", m.createCharacterManager != nullptr},
        {"destroyCharacterManager", m.destroyCharacterManager != nullptr},
        {"createStageManager", m.createStageManager != nullptr},
        {"createWeatherManager", m.createWeatherManager != nullptr},
        {"loadWeatherData", m.loadWeatherData != nullptr},
        {"releaseWeatherData", m.releaseWeatherData != nullptr},
        {"destroyWeatherManager", m.destroyWeatherManager != nullptr},
        {"destroyStageManager", m.destroyStageManager != nullptr},
        {"showCardName", c.showCardName != nullptr},
        {"showPlayerEffect", c.showPlayerEffect != nullptr},
        {"createHud", m.createHud != nullptr},
        {"readOwnerLimit", g_battleEffectHooks.readOwnerLimit != nullptr},
        {"getGameMode", g_infoEffectHooks.getGameMode != nullptr},
        {"spawn", g_infoEffectHooks.spawn != nullptr},
        {"createCardNameBanner", g_hudSeam.createCardNameBanner != nullptr},
    };
    for (const auto& [name, set] : entries) EXPECT_TRUE(set) << name;
    EXPECT_EQ(::g_weatherIds.random, kWeatherRandom);
    EXPECT_EQ(::g_weatherIds.none, kWeatherNone);
}

// The entries reach the earlier game's own tables and objects.
TEST_F(DornaWiring, TheEntriesReachTheGamesOwnPieces) {
    Install();
    EXPECT_STREQ(::g_objectSeam.getCharacterName(14), "morvel");
    EXPECT_EQ(::g_objectSeam.getCharacterName(15), nullptr);
    EXPECT_EQ(::g_objectSeam.getWeatherEffectId(17), 200);
    EXPECT_EQ(::g_objectSeam.getWeatherEffectId(10), 210);
    EXPECT_EQ(g_fighterWorldSeam.currentStageId, &g_currentStageId);

    IBattleDeck* deck = g_characterSeam.createBattleDeck();
    EXPECT_NE(dynamic_cast<BattleDeck*>(deck), nullptr);
    delete deck;
    ICardNameBanner* banner = g_hudSeam.createCardNameBanner();
    EXPECT_NE(dynamic_cast<CardNameBanner*>(banner), nullptr);
    delete banner;

    const BattleCamera saved = g_battleCamera;
    g_fighterWorldSeam.fixCamera(640.0f, 30.0f, 0.75f);
    EXPECT_TRUE(g_battleCamera.centrePinned && g_battleCamera.heightPinned &&
                g_battleCamera.scalePinned);
    EXPECT_EQ(g_battleCamera.pinnedCentreX, 640.0f);
    EXPECT_EQ(g_battleCamera.pinnedHeight, 30.0f);
    EXPECT_EQ(g_battleCamera.pinnedScale, 0.75f);
    g_battleCamera = saved;
}

// Loader job 1 makes the character, stage and weather managers through the
// installed makers, and shut-down deletes them; the spell backgrounds reach the
// stage manager's two slots only.
TEST_F(DornaWiring, TheSingletonsAreMadeAndDeletedThroughTheMakers) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    Install();
    CreateBattleSingletons();
    ASSERT_NE(g_stageManager, nullptr);
    EXPECT_NE(g_characterManager, nullptr);
    EXPECT_NE(g_weatherManager, nullptr);
    EXPECT_NE(g_effectManager, nullptr);
    g_characterSeam.setSpellBackground(1, 77);
    g_characterSeam.setSpellBackground(2, 78);
    g_characterSeam.setSpellBackground(-1, 79);
    EXPECT_EQ(g_stageManager->spellBackgroundA, 0u);
    EXPECT_EQ(g_stageManager->spellBackgroundB, 77u);
    g_stageManager->spellBackgroundB = 0;
    DestroyBattleSingletons();
    EXPECT_EQ(g_stageManager, nullptr);
    EXPECT_EQ(g_characterManager, nullptr);
    EXPECT_EQ(g_weatherManager, nullptr);
    EXPECT_EQ(g_effectManager, nullptr);
}

}  // namespace

}  // namespace dorna
