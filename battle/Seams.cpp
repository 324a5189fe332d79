#include "battle/Seams.h"

#include "engine/SeamLog.h"

// Each list names every entry of its seam: the size checks fail when an entry
// is added without being named here.

std::vector<const char*> EmptyEntries(const BattleShellSeam& s) {
    static_assert(sizeof(BattleShellSeam) == 12 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.playSystemSe) empty.push_back("playSystemSe");
    if (!s.getWeatherEffectId) empty.push_back("getWeatherEffectId");
    if (!s.getCharacterName) empty.push_back("getCharacterName");
    if (!s.createBattleDeck) empty.push_back("createBattleDeck");
    if (!s.setCharacterPlayed) empty.push_back("setCharacterPlayed");
    if (!s.countCardAttempt) empty.push_back("countCardAttempt");
    if (!s.countCardSuccess) empty.push_back("countCardSuccess");
    if (!s.showCardName) empty.push_back("showCardName");
    if (!s.addSeenStage) empty.push_back("addSeenStage");
    if (!s.startScreenFadeOut) empty.push_back("startScreenFadeOut");
    if (!s.startScreenFadeIn) empty.push_back("startScreenFadeIn");
    if (!s.playBgm) empty.push_back("playBgm");
    return empty;
}

std::vector<const char*> EmptyEntries(const BattleWorldSeam& s) {
    static_assert(sizeof(BattleWorldSeam) == 12 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.setStage) empty.push_back("setStage");
    if (!s.setStageOffset) empty.push_back("setStageOffset");
    if (!s.setupShadow) empty.push_back("setupShadow");
    if (!s.updateSky) empty.push_back("updateSky");
    if (!s.setWeather) empty.push_back("setWeather");
    if (!s.spawnHudEffect) empty.push_back("spawnHudEffect");
    if (!s.spawnBattleEffect) empty.push_back("spawnBattleEffect");
    if (!s.showPlayerEffect) empty.push_back("showPlayerEffect");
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

void LogEmptyBattleSeams() {
    LogEmptySeamEntries("BattleShellSeam", EmptyEntries(g_battleShellSeam));
    LogEmptySeamEntries("BattleWorldSeam", EmptyEntries(g_battleWorldSeam));
    LogEmptySeamEntries("FighterSeam", EmptyEntries(g_fighterSeam));
    LogEmptySeamEntries("BattleEffectSeam", EmptyEntries(g_battleEffectSeam));
}
