#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/MusicSeam.h"
#include "battle/Seams.h"
#include "battle/ShellSeamCalls.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

using Names = std::vector<std::string>;

template <class Seam>
struct Entry {
    const char* name;
    std::function<void(Seam&)> fill;
};

// An empty seam names all its entries in order; filling one drops exactly
// its name.
template <class Seam>
void CheckEmptyEntries(const std::vector<Entry<Seam>>& entries) {
    Names all;
    for (const auto& e : entries) all.push_back(e.name);
    auto names = [](const Seam& s) {
        std::vector<const char*> n = EmptyEntries(s);
        return Names(n.begin(), n.end());
    };
    EXPECT_EQ(names(Seam{}), all);
    for (size_t i = 0; i < entries.size(); ++i) {
        Seam one;
        entries[i].fill(one);
        Names expected = all;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_EQ(names(one), expected) << entries[i].name;
    }
}

int32_t g_timer = 0;

TEST(BattleSeams, EmptyEntriesNameEachNullEntry) {
    CheckEmptyEntries<BattleShellSeam>({
        {"playSystemSe", [](auto& s) { s.playSystemSe = [](uint32_t) {}; }},
        {"getWeatherEffectId", [](auto& s) { s.getWeatherEffectId = [](int32_t) { return 0; }; }},
        {"getCharacterName",
         [](auto& s) { s.getCharacterName = [](int32_t) -> const char* { return nullptr; }; }},
        {"createBattleDeck",
         [](auto& s) { s.createBattleDeck = []() -> IBattleDeck* { return nullptr; }; }},
        {"setCharacterPlayed", [](auto& s) { s.setCharacterPlayed = [](int32_t) {}; }},
        {"countCardAttempt",
         [](auto& s) { s.countCardAttempt = [](int32_t, int32_t, int32_t) {}; }},
        {"countCardSuccess",
         [](auto& s) { s.countCardSuccess = [](int32_t, int32_t, int32_t, int32_t) {}; }},
        {"createCardNameBanner",
         [](auto& s) { s.createCardNameBanner = []() -> ICardNameBanner* { return nullptr; }; }},
        {"addSeenStage", [](auto& s) { s.addSeenStage = [](int32_t) {}; }},
        {"startScreenFadeOut", [](auto& s) { s.startScreenFadeOut = [](uint32_t, int32_t) {}; }},
        {"startScreenFadeIn", [](auto& s) { s.startScreenFadeIn = [](uint32_t, int32_t) {}; }},
        {"playBgm", [](auto& s) { s.playBgm = [](const char*) {}; }},
        {"getGameMode", [](auto& s) { s.getGameMode = []() { return 0; }; }},
        {"getReplayState", [](auto& s) { s.getReplayState = []() { return 0; }; }},
        {"isNetworkPlay", [](auto& s) { s.isNetworkPlay = []() { return false; }; }},
        {"isMenuOpen", [](auto& s) { s.isMenuOpen = []() { return false; }; }},
        {"openBattleMenu", [](auto& s) { s.openBattleMenu = [](int32_t) {}; }},
        {"closeMenus", [](auto& s) { s.closeMenus = []() {}; }},
        {"isEscPressed", [](auto& s) { s.isEscPressed = []() { return false; }; }},
        {"getMenuButton", [](auto& s) { s.getMenuButton = [](int32_t) { return 0; }; }},
        {"isHalfRateDrawing", [](auto& s) { s.isHalfRateDrawing = []() { return false; }; }},
        {"clearScreenFade", [](auto& s) { s.clearScreenFade = []() {}; }},
        {"drawFpsCounter", [](auto& s) { s.drawFpsCounter = []() {}; }},
        {"prepareBgm", [](auto& s) { s.prepareBgm = [](const char*) {}; }},
        {"isPlaybackDone", [](auto& s) { s.isPlaybackDone = []() { return false; }; }},
        {"playbackFrameInputs", [](auto& s) { s.playbackFrameInputs = []() {}; }},
        {"recordFrameInputs", [](auto& s) { s.recordFrameInputs = []() {}; }},
        {"clearMatchCards", [](auto& s) { s.clearMatchCards = []() {}; }},
        {"awardRandomCard", [](auto& s) { s.awardRandomCard = []() {}; }},
        {"awardCommonCardFor", [](auto& s) { s.awardCommonCardFor = [](int32_t) {}; }},
        {"rollDefeatedDeckCards",
         [](auto& s) { s.rollDefeatedDeckCards = [](const Character*) {}; }},
        {"rollUsedCardDrops", [](auto& s) { s.rollUsedCardDrops = [](const Character*) {}; }},
        {"createWinQuoteScenario",
         [](auto& s) {
             s.createWinQuoteScenario = []() -> IWinQuoteScenario* { return nullptr; };
         }},
    });
    CheckEmptyEntries<BattleWorldSeam>({
        {"setStage", [](auto& s) { s.setStage = [](int32_t, int32_t) {}; }},
        {"setStageOffset", [](auto& s) { s.setStageOffset = [](float, float) {}; }},
        {"setupShadow", [](auto& s) { s.setupShadow = [](CSpriteEx&) {}; }},
        {"updateSky", [](auto& s) { s.updateSky = [](int32_t) {}; }},
        {"setWeather", [](auto& s) { s.setWeather = [](int32_t) {}; }},
        {"spawnHudEffect",
         [](auto& s) { s.spawnHudEffect = [](int32_t, float, float, int8_t, int8_t) {}; }},
        {"spawnBattleEffect",
         [](auto& s) {
             s.spawnBattleEffect = [](int32_t, float, float, int8_t, int8_t,
                                      AnimationObject*) -> EffectObject* { return nullptr; };
         }},
        {"showPlayerEffect",
         [](auto& s) { s.showPlayerEffect = [](int32_t, int32_t, int32_t) {}; }},
        {"showCardName", [](auto& s) { s.showCardName = [](int32_t, int32_t, int32_t) {}; }},
        {"setSpellBackground", [](auto& s) { s.setSpellBackground = [](int32_t, uint32_t) {}; }},
        {"applyDamage",
         [](auto& s) {
             s.applyDamage = [](Character*, Character*, int32_t, float, int32_t, int32_t) {};
         }},
        {"readPracticeDummy", [](auto& s) { s.readPracticeDummy = [](PracticeDummySettings*) {}; }},
        {"hudHideCounter", [](auto& s) { s.hudHideCounter = []() -> int32_t { return 0; }; }},
    });
    CheckEmptyEntries<FighterSeam>({
        {"readDamageValues",
         [](auto& s) { s.readDamageValues = [](const Character*, FighterDamageValues*) {}; }},
    });
    CheckEmptyEntries<BattleEffectSeam>({
        {"readOwnerStatus",
         [](auto& s) { s.readOwnerStatus = [](const AnimationObject*, EffectOwnerStatus*) {}; }},
        {"weatherTimer", [](auto& s) { s.weatherTimer = &g_timer; }},
    });
    CheckEmptyEntries<BattleModeSeam>({
        {"isKeyPressed", [](auto& s) { s.isKeyPressed = [](uint8_t) { return false; }; }},
        {"setKeyState", [](auto& s) { s.setKeyState = [](uint8_t, int32_t) {}; }},
        {"bindSecondPlayerInput",
         [](auto& s) { s.bindSecondPlayerInput = []() -> InputBinding* { return nullptr; }; }},
        {"getCharacterStage", [](auto& s) { s.getCharacterStage = [](int32_t) { return 0; }; }},
        {"getCharacterBgm", [](auto& s) { s.getCharacterBgm = [](int32_t) { return 0; }; }},
        {"loadDefaultDeck", [](auto& s) { s.loadDefaultDeck = [](int32_t, CardDeck*) {}; }},
        {"setNextOpponent", [](auto& s) { s.setNextOpponent = [](const MatchSetup&) {}; }},
        {"startLoaderJob", [](auto& s) { s.startLoaderJob = [](int32_t) {}; }},
        {"getLoaderJob", [](auto& s) { s.getLoaderJob = []() { return 0; }; }},
        {"isScreenFadingOut", [](auto& s) { s.isScreenFadingOut = []() { return false; }; }},
        {"fadeOutBgm", [](auto& s) { s.fadeOutBgm = [](int32_t, int32_t) {}; }},
        {"setReplayState", [](auto& s) { s.setReplayState = [](int32_t) {}; }},
        {"loadReplayMatchSetup",
         [](auto& s) { s.loadReplayMatchSetup = [](int32_t, MatchSetup*) {}; }},
        {"storeReplayMatchSetup",
         [](auto& s) { s.storeReplayMatchSetup = [](int32_t, const MatchSetup&) {}; }},
        {"beginReplayRecording", [](auto& s) { s.beginReplayRecording = [](int32_t, int32_t) {}; }},
        {"getReplaySaving", [](auto& s) { s.getReplaySaving = []() { return 0; }; }},
        {"saveCurrentReplay", [](auto& s) { s.saveCurrentReplay = []() {}; }},
        {"getPlayerInput",
         [](auto& s) { s.getPlayerInput = [](int32_t) -> CInputManager* { return nullptr; }; }},
        {"readBattleSetup", [](auto& s) { s.readBattleSetup = [](MatchSetup*) {}; }},
    });
}

// A battle start names every entry still empty, each once. The log names an
// entry once per process, and any battle an earlier test started has named
// them already: the check runs in a freshly started copy of this program (the
// thread-safe death-test style re-executes it), which reports what it found
// and ends with status 0 only when all holds.
TEST(BattleSeams, BattleStartNamesEmptyEntriesOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
            fixtures::ScopedSeam<BattleWorldSeam> world(g_battleWorldSeam);
            fixtures::ScopedSeam<FighterSeam> fighter(g_fighterSeam);
            fixtures::ScopedSeam<BattleEffectSeam> effect(g_battleEffectSeam);
            shell->playSystemSe = [](uint32_t) {};
            world->setStage = [](int32_t, int32_t) {};
            effect->weatherTimer = &g_timer;
            testing::internal::CaptureStderr();
            LogEmptyBattleSeams();
            const std::string first = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            LogEmptyBattleSeams();
            const std::string second = testing::internal::GetCapturedStderr();
            std::string wrong;
            for (const char* line : {"seam: BattleShellSeam.getWeatherEffectId is empty\n",
                                     "seam: BattleWorldSeam.setStageOffset is empty\n",
                                     "seam: FighterSeam.readDamageValues is empty\n",
                                     "seam: BattleEffectSeam.readOwnerStatus is empty\n"})
                if (first.find(line) == std::string::npos)
                    wrong += std::string("not named: ") + line;
            // Filled entries are not named.
            for (const char* entry : {"playSystemSe", "setStage ", "weatherTimer"})
                if (first.find(entry) != std::string::npos)
                    wrong += std::string("named: ") + entry + "\n";
            if (!second.empty()) wrong += "named again: " + second;
            std::fputs(wrong.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The fade and music calls of the battle side reach the shell's entries
// unchanged, and do nothing while an entry is empty.
std::vector<std::string> g_shellCalls;

TEST(BattleSeams, FadeAndMusicCallsForwardOrDoNothing) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    fixtures::ScopedSeam<BattleMusicSeam> music(g_battleMusicSeam);
    g_shellCalls.clear();
    BattleScreenFadeOut(0xFFFFFFFFu, 15);
    BattleScreenFadeIn(0xFFFFFFFFu, 120);
    BattlePlayBgm("data/bgm/st36.ogg");
    BattleSetBgmVolume(3000, 0);
    EXPECT_TRUE(g_shellCalls.empty());
    shell->startScreenFadeOut = [](uint32_t c, int32_t n) {
        g_shellCalls.push_back("out " + std::to_string(c) + " " + std::to_string(n));
    };
    shell->startScreenFadeIn = [](uint32_t c, int32_t n) {
        g_shellCalls.push_back("in " + std::to_string(c) + " " + std::to_string(n));
    };
    shell->playBgm = [](const char* p) { g_shellCalls.push_back(std::string("bgm ") + p); };
    music->setBgmVolume = [](int32_t ms, int32_t percent) {
        g_shellCalls.push_back("volume " + std::to_string(ms) + " " + std::to_string(percent));
    };
    BattleScreenFadeOut(0xFFFFFFFFu, 15);
    BattleScreenFadeIn(0xFF000000u, 120);
    BattlePlayBgm("data/bgm/st36.ogg");
    BattleSetBgmVolume(3000, 0);
    const std::vector<std::string> expected = {"out 4294967295 15", "in 4278190080 120",
                                               "bgm data/bgm/st36.ogg", "volume 3000 0"};
    EXPECT_EQ(g_shellCalls, expected);
}

}  // namespace
