#include "battle/Seams.h"

#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "engine/SeamLog.h"

BattleShellSeam g_battleShellSeam;
BattleWorldSeam g_battleWorldSeam;
FighterSeam g_fighterSeam;

void InstallObjectSeam() {
    SetWeatherIds({kWeatherRandom, kWeatherNone});
    ObjectSeam& o = g_objectSeam;
    o.playSystemSe = [](uint32_t n) {
        if (g_battleShellSeam.playSystemSe) g_battleShellSeam.playSystemSe(n);
    };
    o.getWeatherEffectId = [](int32_t weather) -> int32_t {
        return g_battleShellSeam.getWeatherEffectId ? g_battleShellSeam.getWeatherEffectId(weather)
                                                    : 0;
    };
    o.getCharacterName = [](int32_t id) -> const char* {
        return g_battleShellSeam.getCharacterName ? g_battleShellSeam.getCharacterName(id)
                                                  : nullptr;
    };
    o.setStage = [](int32_t stageId, int32_t fadeFrames) {
        if (g_battleWorldSeam.setStage) g_battleWorldSeam.setStage(stageId, fadeFrames);
    };
    o.setStageOffset = [](float x, float y) {
        if (g_battleWorldSeam.setStageOffset) g_battleWorldSeam.setStageOffset(x, y);
    };
    o.setupShadow = [](CSpriteEx& sprite) {
        if (g_battleWorldSeam.setupShadow) g_battleWorldSeam.setupShadow(sprite);
    };
    o.updateSky = [](int32_t stageId) {
        if (g_battleWorldSeam.updateSky) g_battleWorldSeam.updateSky(stageId);
    };
    o.setWeather = [](int32_t weather) {
        if (g_battleWorldSeam.setWeather) g_battleWorldSeam.setWeather(weather);
    };
    o.spawnHudEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer) {
        if (g_battleWorldSeam.spawnHudEffect)
            g_battleWorldSeam.spawnHudEffect(id, x, y, facing, layer);
    };
    o.spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                             AnimationObject* owner) -> EffectObject* {
        return g_battleWorldSeam.spawnBattleEffect
                   ? g_battleWorldSeam.spawnBattleEffect(id, x, y, facing, layer, owner)
                   : nullptr;
    };
}

// Each list names every entry of its seam: the size checks fail when an entry
// is added without being named here.

std::vector<const char*> EmptyEntries(const BattleShellSeam& s) {
    static_assert(sizeof(BattleShellSeam) == 33 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.playSystemSe) empty.push_back("playSystemSe");
    if (!s.getWeatherEffectId) empty.push_back("getWeatherEffectId");
    if (!s.getCharacterName) empty.push_back("getCharacterName");
    if (!s.createBattleDeck) empty.push_back("createBattleDeck");
    if (!s.setCharacterPlayed) empty.push_back("setCharacterPlayed");
    if (!s.countCardAttempt) empty.push_back("countCardAttempt");
    if (!s.countCardSuccess) empty.push_back("countCardSuccess");
    if (!s.createCardNameBanner) empty.push_back("createCardNameBanner");
    if (!s.addSeenStage) empty.push_back("addSeenStage");
    if (!s.startScreenFadeOut) empty.push_back("startScreenFadeOut");
    if (!s.startScreenFadeIn) empty.push_back("startScreenFadeIn");
    if (!s.playBgm) empty.push_back("playBgm");
    if (!s.getGameMode) empty.push_back("getGameMode");
    if (!s.getReplayState) empty.push_back("getReplayState");
    if (!s.isNetworkPlay) empty.push_back("isNetworkPlay");
    if (!s.isMenuOpen) empty.push_back("isMenuOpen");
    if (!s.openBattleMenu) empty.push_back("openBattleMenu");
    if (!s.closeMenus) empty.push_back("closeMenus");
    if (!s.isEscPressed) empty.push_back("isEscPressed");
    if (!s.getMenuButton) empty.push_back("getMenuButton");
    if (!s.isHalfRateDrawing) empty.push_back("isHalfRateDrawing");
    if (!s.clearScreenFade) empty.push_back("clearScreenFade");
    if (!s.drawFpsCounter) empty.push_back("drawFpsCounter");
    if (!s.prepareBgm) empty.push_back("prepareBgm");
    if (!s.isPlaybackDone) empty.push_back("isPlaybackDone");
    if (!s.playbackFrameInputs) empty.push_back("playbackFrameInputs");
    if (!s.recordFrameInputs) empty.push_back("recordFrameInputs");
    if (!s.clearMatchCards) empty.push_back("clearMatchCards");
    if (!s.awardRandomCard) empty.push_back("awardRandomCard");
    if (!s.awardCommonCardFor) empty.push_back("awardCommonCardFor");
    if (!s.rollDefeatedDeckCards) empty.push_back("rollDefeatedDeckCards");
    if (!s.rollUsedCardDrops) empty.push_back("rollUsedCardDrops");
    if (!s.createWinQuoteScenario) empty.push_back("createWinQuoteScenario");
    return empty;
}

std::vector<const char*> EmptyEntries(const BattleWorldSeam& s) {
    static_assert(sizeof(BattleWorldSeam) == 13 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.setStage) empty.push_back("setStage");
    if (!s.setStageOffset) empty.push_back("setStageOffset");
    if (!s.setupShadow) empty.push_back("setupShadow");
    if (!s.updateSky) empty.push_back("updateSky");
    if (!s.setWeather) empty.push_back("setWeather");
    if (!s.spawnHudEffect) empty.push_back("spawnHudEffect");
    if (!s.spawnBattleEffect) empty.push_back("spawnBattleEffect");
    if (!s.showPlayerEffect) empty.push_back("showPlayerEffect");
    if (!s.showCardName) empty.push_back("showCardName");
    if (!s.setSpellBackground) empty.push_back("setSpellBackground");
    if (!s.applyDamage) empty.push_back("applyDamage");
    if (!s.readPracticeDummy) empty.push_back("readPracticeDummy");
    if (!s.hudHideCounter) empty.push_back("hudHideCounter");
    return empty;
}

std::vector<const char*> EmptyEntries(const FighterSeam& s) {
    static_assert(sizeof(FighterSeam) == 1 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.readDamageValues) empty.push_back("readDamageValues");
    return empty;
}

std::vector<const char*> EmptyEntries(const BattleEffectSeam& s) {
    static_assert(sizeof(BattleEffectSeam) == 2 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.readOwnerStatus) empty.push_back("readOwnerStatus");
    if (!s.weatherTimer) empty.push_back("weatherTimer");
    return empty;
}

std::vector<const char*> EmptyEntries(const BattleModeSeam& s) {
    static_assert(sizeof(BattleModeSeam) == 19 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.isKeyPressed) empty.push_back("isKeyPressed");
    if (!s.setKeyState) empty.push_back("setKeyState");
    if (!s.bindSecondPlayerInput) empty.push_back("bindSecondPlayerInput");
    if (!s.getCharacterStage) empty.push_back("getCharacterStage");
    if (!s.getCharacterBgm) empty.push_back("getCharacterBgm");
    if (!s.loadDefaultDeck) empty.push_back("loadDefaultDeck");
    if (!s.setNextOpponent) empty.push_back("setNextOpponent");
    if (!s.startLoaderJob) empty.push_back("startLoaderJob");
    if (!s.getLoaderJob) empty.push_back("getLoaderJob");
    if (!s.isScreenFadingOut) empty.push_back("isScreenFadingOut");
    if (!s.fadeOutBgm) empty.push_back("fadeOutBgm");
    if (!s.setReplayState) empty.push_back("setReplayState");
    if (!s.loadReplayMatchSetup) empty.push_back("loadReplayMatchSetup");
    if (!s.storeReplayMatchSetup) empty.push_back("storeReplayMatchSetup");
    if (!s.beginReplayRecording) empty.push_back("beginReplayRecording");
    if (!s.getReplaySaving) empty.push_back("getReplaySaving");
    if (!s.saveCurrentReplay) empty.push_back("saveCurrentReplay");
    if (!s.getPlayerInput) empty.push_back("getPlayerInput");
    if (!s.readBattleSetup) empty.push_back("readBattleSetup");
    return empty;
}

void LogEmptyBattleSeams() {
    LogEmptySeamEntries("BattleShellSeam", EmptyEntries(g_battleShellSeam));
    LogEmptySeamEntries("BattleWorldSeam", EmptyEntries(g_battleWorldSeam));
    LogEmptySeamEntries("FighterSeam", EmptyEntries(g_fighterSeam));
    LogEmptySeamEntries("BattleEffectSeam", EmptyEntries(g_battleEffectSeam));
    LogEmptySeamEntries("BattleModeSeam", EmptyEntries(g_battleModeSeam));
}
