#include "earlier/shell/GameData.h"

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "common/ProfileFiles.h"
#include "common/SceneAnimation.h"
#include "common/ScreenFade.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/ScoreData.h"
#include "engine/BitmapRules.h"
#include "engine/Device.h"
#include "engine/InputDevices.h"
#include "engine/Package.h"
#include "engine/ShellServices.h"
#include "engine/StartupTrace.h"
#include "platform/File.h"

namespace dorna {

namespace {

// Entry k is the folder name of fighter k. The program keeps them as they
// are: the data's folders are named so.
const char* const kCharacterNames[kCharacterCount] = {
    "bexla",  "tovik", "drenna", "vashel", "gilvane", "kessin", "oxtara", "feldra",
    "zimora", "hovra", "lisket", "pirra",  "ambrel",  "tulva",  "morvel"};
const uint8_t kCharacterStages[kCharacterCount] = {0, 11, 12, 13, 14, 15, 16, 17,
                                                   0, 5,  18, 3,  2,  4,  5};
const uint8_t kCharacterBgms[kCharacterCount] = {10, 11, 12, 13, 15, 14, 17, 16,
                                                 18, 19, 20, 21, 22, 4,  5};
const int32_t kWeatherEffectIds[kWeatherEffectKinds] = {
    100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 210, 220, 230, 240, 250, 260, 270, 200};

constexpr uint8_t kKeyEscape = 1;

PlayerProfile g_playerProfiles[2];

// The configuration, then the two profiles it names (the default names,
// then the defaults, when those cannot be loaded).
void LoadConfigAndProfiles() {
    Config* config = GetConfig();
    LoadConfig(*config);
    CreateDefaultProfiles();
    for (int side = 0; side < 2; ++side) {
        PlayerProfile& profile = g_playerProfiles[side];
        profile.SetDefaults();
        if (!profile.Load(config->profileNames[side])) profile.Load(DefaultProfileFile(side));
    }
    RenderProfileNames();
}

// The screen fade, then the menus over the scene.
bool DrawOverlay() { return DrawScreenFade() && DrawMenus(); }

// The fade and the menus step after the input managers.
void UpdateInputsAndMenus() {
    UpdateInputs();
    StepScreenFade();
    UpdateMenus();
}

uint8_t StartJobForEngine(int job) { return StartLoaderJob(job) ? 1 : 0; }

}  // namespace

const GameProgram kProgram = {"dorna", "dorna_106", "dorna 1.06", MountArchives};

bool MountArchives(std::string* failure) {
    // The game cannot run without either: say which and why (missing,
    // damaged or empty), instead of ending silently.
    for (const char* name : {"dornab.dat", "dornaa.dat"}) {
        std::string why;
        if (!MountGameArchive(name, &why)) {
            if (failure) *failure = "cannot load the game data " + std::string(name) + ": " + why;
            return false;
        }
    }
    // Optional: one there but damaged or empty is logged and left out.
    MountGameArchive("dornac.dat");
    return true;
}

int32_t GetDataVersion() { return kDataVersion; }

const char* GetCharacterName(int32_t id) {
    return id >= 0 && id < kCharacterCount ? kCharacterNames[id] : "";
}

int32_t GetCharacterStage(int32_t id) {
    return id >= 0 && id < kCharacterCount ? kCharacterStages[id] : -1;
}

int32_t GetCharacterBgm(int32_t id) {
    return id >= 0 && id < kCharacterCount ? kCharacterBgms[id] : -1;
}

int32_t GetWeatherEffectId(int32_t weather) {
    return weather >= 0 && weather < kWeatherEffectKinds ? kWeatherEffectIds[weather] : -1;
}

PlayerProfile* GetPlayerProfile(int side) { return &g_playerProfiles[side & 1]; }

const char* DefaultProfileFile(int side) { return side == 1 ? "Profile2P.dat" : "Profile1P.dat"; }

void CreateDefaultProfiles() {
    PlayerProfile scratch;
    for (const char* name : {DefaultProfileFile(0), DefaultProfileFile(1)}) {
        if (scratch.Load(name)) continue;
        // What holds the name instead of a file was said by the load; a save
        // would not replace it.
        if (platform::NotRegularFileKind(ProfileFilePath(name))) continue;
        scratch.SetDefaults();
        const std::string file = name;
        scratch.Save(&file);
    }
}

void InitGameData() {
    InitInputs();
    LoadConfigAndProfiles();
    MapAiView();  // with the profiles' keys already in it
    // The names in the start-up colours the later game uses too.
    LoadCommonCards(255, 96, 96);
    LoadScore(*GetScoreData());
    const Config* config = GetConfig();
    if (config->fullScreen) SendAltEnter();
    SetBgmMasterVolume(config->musicVolume);
    SetSeMasterVolume(config->soundVolume);
    InitMenuResources(GetMenuInput());
}

void LoadCommonResources() {
    LoadSystemSounds();
    StartupTrace("system sounds loaded");
    CreateBattleSingletons();
    StartupTrace("battle singletons made");
}

void ShutdownGameData() {
    JoinLoaderThread();
    DeleteNetwork();
    ReleaseMenuResources();
    SaveScore(*GetScoreData());
    DestroyBattleSingletons();
    ReleaseCommonCards();
    ReleaseSystemSounds();
    // Stored, then left, so the next start comes up the same way.
    GetConfig()->fullScreen = LeaveFullScreen() ? 1 : 0;
    for (PlayerProfile& profile : g_playerProfiles) profile.ReleaseNameTexture();
    StoreProfileNamesInConfig();
}

void RenderProfileNames() {
    g_playerProfiles[0].RenderName(160, 160, 255);
    g_playerProfiles[1].RenderName(255, 128, 128);
}

bool StoreProfileNamesInConfig(std::string* cause) {
    Config* config = GetConfig();
    // A profile without a file keeps the name the configuration has.
    for (int side = 0; side < 2; ++side)
        if (!g_playerProfiles[side].FileName().empty())
            config->profileNames[side] = g_playerProfiles[side].FileName();
    return SaveConfig(*config, cause);
}

bool EscapePressed() { return IsKeyPressed(kKeyEscape, false, false, false); }

bool ConfirmPressed() { return GetMenuInputState()->buttons[0] == 1; }

void InstallShellServices() {
    g_shellServices.initGameData = InitGameData;
    g_shellServices.shutdownGameData = ShutdownGameData;
    g_shellServices.updateInputsAndMenus = UpdateInputsAndMenus;
    g_shellServices.drawScreenOverlay = DrawOverlay;
    g_shellServices.startLoaderJob = StartJobForEngine;
    g_shellServices.createScene = CreateScene;
    SetGameLoaderJobs(RunLoaderJob, nullptr);
    SetBitmapRules(BitmapRules::kEarlier);
    g_inputDevices.SetCreateFailureText("DirectInputオブジェクトの作成に失敗");
    SetWindowSwitchRules(WindowSwitchRules::kEarlier);
    MusicHooks music;
    music.heard = [](const char* path) { GetScoreData()->AddHeardMusic(path); };
    SetMusicHooks(music);
    g_sceneMusicSeam.prepareBgm = PrepareBgm;
    g_sceneMusicSeam.playBgm = PlayBgm;
    InstallBattleShellSeams();
    InstallPracticeController();
    InstallBattleMenus();
}

}  // namespace dorna
