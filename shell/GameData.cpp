// Start-up and shut-down of the game data, in the order the game needs.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "common/GameFiles.h"
#include "common/Music.h"
#include "engine/App.h"
#include "engine/EffectSprite.h"
#include "engine/FatalError.h"
#include "engine/Sprite.h"
#include "engine/StartupTrace.h"
#include "engine/TextureManager.h"
#include "platform/Events.h"
#include "platform/File.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "shell/BattleJobs.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"
#include "shell/ScoreData.h"

namespace {

// The start-up's data load. Idle (never started, or shut down) counts as
// ready: tests and tools load what they use themselves. The state is read
// every turn; the lock and signal serve waiters.
enum DataState : int { kDataIdle, kDataLoading, kDataReady, kDataFailed };
std::atomic<int> g_dataState{kDataIdle};
std::mutex g_dataLock;
std::condition_variable g_dataDone;

void SetDataState(int state) {
    {
        std::lock_guard<std::mutex> lock(g_dataLock);
        g_dataState.store(state, std::memory_order_release);
    }
    g_dataDone.notify_all();
}

CNumber g_numberFont;
// Loaded on the loader thread, released at shut-down after the join.
std::atomic<ManagedHandle> g_numberFontTexture{0};

// A folder of the game's own, found ignoring case; made when missing.
void EnsureFolder(const char* name, const char* failureText) {
    std::string path = ResolveGameFile(name);
    if (platform::IsDirectory(path)) return;
    if (!platform::MakeSureDirectoryPathExists(path + "/") || !platform::IsDirectory(path))
        FatalError(platform::Utf8ToCp932(failureText).c_str(), "Error");
}

}  // namespace

CNumber& GetNumberFont() { return g_numberFont; }

void LoadNumberFont() {
    ManagedHandle texture = g_textureManager.LoadFromFile("data/number/0000.bmp", nullptr, nullptr);
    g_numberFontTexture.store(texture, std::memory_order_release);
    g_numberFont.Setup(texture, 0.0f, 148.0f, 10.0f, 162.0f, 9, 0.0f, 0, 0, 0);
}

void ReleaseNumberFont() {
    ManagedHandle texture = g_numberFontTexture.exchange(0, std::memory_order_acq_rel);
    if (texture) g_textureManager.Release(texture);
}

void StartGameData() {
    GetCharacterName(0);  // the start-up tables
    InitInputs();
    // The folders come before the profiles, so that a first run can write
    // its default profiles into them.
    EnsureFolder("profile", "profileフォルダの生成に失敗");
    EnsureFolder("replay", "replayフォルダの生成に失敗");
    SetDataState(kDataLoading);
}

void LoadGameData() {
    LoadMenuResources(GetMenuInput());
    StartupTrace("menu resources loaded");
    LoadSpriteEffect();
    StartupTrace("sprite effect built");
    LoadConfigAndProfiles();
    LoadCommonCards(255, 96, 96);
    LoadScore(*GetScoreData());
    Config* config = GetConfig();
    if (config->fullScreen) SendAltEnter();
    SetBgmMasterVolume(config->musicVolume);
    SetSeMasterVolume(config->soundVolume);
    StartupTrace("game data loaded");
}

void InitGameData() {
    StartGameData();
    try {
        LoadGameData();
    } catch (...) {
        EndGameDataLoad(false);
        throw;
    }
    EndGameDataLoad(true);
}

void EndGameDataLoad(bool loaded) {
    if (g_dataState.load(std::memory_order_acquire) == kDataLoading)
        SetDataState(loaded ? kDataReady : kDataFailed);
}

bool IsGameDataReady() {
    const int state = g_dataState.load(std::memory_order_acquire);
    return state == kDataIdle || state == kDataReady;
}

bool WaitForGameData() {
    std::unique_lock<std::mutex> lock(g_dataLock);
    g_dataDone.wait(lock, [] { return g_dataState.load() != kDataLoading; });
    return g_dataState.load() != kDataFailed;
}

void ShutdownGameData() {
    JoinLoaderThread();
    SetDataState(kDataIdle);
    SaveScore(*GetScoreData());
    DeleteNetwork();
    DestroyBattleSingletons();
    ReleaseMenuResources();
    ReleaseCommonCards();
    ReleaseSpriteEffect();
    GetPlayerProfile(0)->ReleaseNameTexture();
    GetPlayerProfile(1)->ReleaseNameTexture();
    ReleaseNumberFont();
    ReleaseSystemSounds();
    Config* config = GetConfig();
    config->fullScreen = LeaveFullScreen() ? 1 : 0;
    StoreProfileNamesInConfig();
}
