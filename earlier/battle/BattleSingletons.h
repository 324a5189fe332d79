// The earlier battle's objects and when they exist: the singletons that live
// from loader job 1 to shut-down (fighter manager, stage and weather
// managers, battle effect manager, practice controller, stage-music table)
// and the battle manager, HUD and story runner that loader job 2 makes for
// the game mode.
#pragma once

#include <cstdint>
#include <map>

class BattleCamera;

namespace dorna {

// The singletons and per-mode objects whose classes are built elsewhere:
// each owner fills its entries at the wiring point; an empty entry makes
// (and deletes) nothing.
struct BattleObjectMakers {
    // Loader job 1, in this order, each storing its object in its global.
    void (*createCharacterManager)() = nullptr;
    void (*createStageManager)() = nullptr;
    void (*createWeatherManager)() = nullptr;
    void (*createPracticeController)() = nullptr;
    // WeatherManager::Load after the battle effects are loaded.
    void (*loadWeatherData)() = nullptr;
    // Shut-down: WeatherManager::Release, then the deletions.
    void (*releaseWeatherData)() = nullptr;
    void (*destroyPracticeController)() = nullptr;
    void (*destroyWeatherManager)() = nullptr;
    void (*destroyStageManager)() = nullptr;
    void (*destroyCharacterManager)() = nullptr;

    // Loader job 2: the battle manager, HUD and story runner of a mode
    // (BattleObjectKinds), stored in their globals.
    void (*createBattleManager)(int32_t kind) = nullptr;
    void (*createHud)(int32_t kind) = nullptr;
    void (*createStoryRunner)() = nullptr;
    // DestroyBattleManagers: the battle manager and the HUD, leaving the
    // globals empty, then the story runner when present. The runner's
    // scenes hold pictures: it must go at shut-down with the rest, not at
    // the program's exit after the texture manager.
    void (*destroyBattleManagers)() = nullptr;
    void (*destroyStoryRunner)() = nullptr;
};
extern BattleObjectMakers g_battleObjectMakers;

// What loader job 2 makes for a game mode.
enum : int32_t {
    kBattleManagerVersus = 0,  // CBattleManager
    kBattleManagerArcade = 1,  // CBattleManagerArcade
    kBattleManagerStory = 2,   // CBattleManagerStory
    kHudVersus = 0,            // CInfoManager
    kHudStory = 1,             // CInfoManagerStory
};
struct BattleObjectKinds {
    int32_t manager = kBattleManagerVersus;
    int32_t hud = kHudVersus;
    bool storyRunner = false;
};
// Story (0): story manager, story HUD and a runner; arcade (1): arcade
// manager; 7: story manager and HUD without a runner; every other mode the
// versus manager and HUD.
BattleObjectKinds BattleObjectKindsFor(int32_t gameMode);

// The earlier game's rules on the shared camera: the zoom is kept at most
// full size (a fixed zoom above 1 included).
void SetUpBattleCamera(BattleCamera& camera);

// Fills the makers of the character, stage and weather managers (and their
// data), the deletion of the battle manager and HUD, the fighters' camera
// fixing, and the entries that reach the battle manager's weather timer and
// round-start flag.
void InstallBattleSingletons();

// Loader job 1 and shut-down.
void CreateBattleSingletons();
void DestroyBattleSingletons();

// Loader job 2: the previous per-mode objects are deleted first.
void DestroyBattleManagers();
void CreateBattleObjects(int32_t gameMode);
void CreateVersusBattle();
void CreateArcadeBattle();
void CreateStoryBattle();
void CreateStoryBattleNoRunner();

// Name hash of "data/bgm/st%02d.ogg" -> music id + 900 for music ids 0 .. 22;
// the HUD's music-title plate looks the playing music up here.
extern std::map<uint32_t, int32_t> g_stageMusicTable;
void BuildStageMusicTable();
// The plate id of a music path; -1 for music outside the table.
int32_t StageMusicPlate(const char* path);

}  // namespace dorna
