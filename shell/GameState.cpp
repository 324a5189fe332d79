#include "shell/GameState.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "battle/CharacterManager.h"
#include "battle/MusicSeam.h"
#include "battle/ShellSeam.h"
#include "common/FighterNames.h"
#include "common/Music.h"
#include "common/SceneAnimation.h"
#include "engine/MathUtil.h"
#include "engine/ShellServices.h"
#include "scenario/ScenarioSeam.h"
#include "shell/BattleMenus.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/ConfigMenu.h"
#include "shell/ConnectMenu.h"
#include "shell/DeckEditor.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/Menu.h"
#include "shell/MusicRoom.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ProfileMenu.h"
#include "shell/Records.h"
#include "shell/ReplayMenu.h"
#include "shell/ReplayRecorder.h"
#include "shell/Scenes.h"
#include "shell/ScoreData.h"
#include "shell/ScreenOverlay.h"
#include "shell/Select.h"
#include "shell/Title.h"

namespace {

// The mode and replay state are written on the game loop; the music helpers
// read them from scene constructors and loader jobs as well.
std::atomic<int32_t> g_gameMode{0};
std::atomic<int32_t> g_replayState{0};
BattleSetup g_battleSetup;
std::atomic<CNetworkBase*> g_network{nullptr};
Config g_config;
PlayerProfile g_playerProfiles[2];
ScoreData g_scoreData;
ReplayRecorder g_replayRecorder;

// The start-up tables: const once built, so a look-up never inserts.
struct StartupTables {
    std::map<int32_t, std::string> names;
    std::map<int32_t, uint8_t> stages;
    std::map<int32_t, uint8_t> bgms;
    std::map<int32_t, int32_t> weatherEffects;
    std::set<uint32_t> quietBgms;
};

// The fighters' folder names: the class names in lower case. The one place
// that spells them.
// clang-format off
const char* const kFighterNames[] = {
    "bexla", "tovik", "drenna", "vashel", "gilvane", "kessin", "oxtara", "feldra", "zimora", "hovra",
    "lisket", "pirra", "ambrel", "tulva", "morvel", "elvask", "jandra", "qorvi", "kardis", "ulmeth",
};
const char kBossName[] = "grobb";
constexpr int32_t kBossId = 21;
const uint8_t kHomeStages[] = {10, 11, 12, 13, 14, 15, 16, 17, 10, 5, 18, 3, 2, 4, 5, 31, 30, 32, 34, 31};
const uint8_t kThemes[] = {40, 41, 12, 42, 43, 14, 17, 16, 18, 19, 20, 21, 22, 4, 5, 30, 31, 32, 33, 34};
constexpr uint8_t kBossStage = 38, kBossTheme = 35;
// clang-format on

StartupTables BuildTables() {
    StartupTables t;
    for (int32_t id = 0; id < 20; ++id) {
        t.names[id] = kFighterNames[id];
        t.stages[id] = kHomeStages[id];
        t.bgms[id] = kThemes[id];
    }
    t.names[kBossId] = kBossName;
    t.stages[kBossId] = kBossStage;
    t.bgms[kBossId] = kBossTheme;
    for (int32_t w = 0; w <= 21; ++w)
        t.weatherEffects[w] = w < 10 ? 100 + 10 * w : 210 + 10 * (w - 10);
    std::vector<std::string> quiet = {"data/bgm/op.ogg", "data/bgm/ta02.ogg", "data/bgm/ta07.ogg",
                                      "data/bgm/ta08.ogg", "data/bgm/sr.ogg"};
    char path[32];
    for (int n = 0; n <= 6; ++n) {
        std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", n);
        quiet.push_back(path);
    }
    for (int n = 10; n <= 22; ++n) {
        std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", n);
        quiet.push_back(path);
    }
    for (const std::string& p : quiet) t.quietBgms.insert(HashNameZ(p.c_str()));
    return t;
}

// Built on first use (before any thread can ask), never changed.
const StartupTables& Tables() {
    static const StartupTables tables = BuildTables();
    return tables;
}

template <typename Map>
typename Map::mapped_type Find(const Map& map, int32_t key) {
    auto it = map.find(key);
    assert(it != map.end() && "key outside a start-up table");
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// Null for an id without a fighter (the battle asks for any id it holds).
const char* CharacterNameOrNull(int32_t id) {
    const auto it = Tables().names.find(id);
    return it == Tables().names.end() || it->second.empty() ? nullptr : it->second.c_str();
}

uint8_t StartLoaderJobForEngine(int job) { return StartLoaderJob(job) ? 1 : 0; }

// Profile loading with its fall-backs: the named file, the side's default
// file, else defaults written under the default name.
void LoadSideProfile(int side, const std::string& first) {
    PlayerProfile& profile = g_playerProfiles[side];
    if (profile.Load(first)) return;
    if (profile.Load(DefaultProfileFile(side))) return;
    profile.SetDefaults();
    std::string name = DefaultProfileFile(side);
    profile.Save(&name);
}

// The deck a fighter was built with (the shell made its deck object).
const CardDeck& FighterChosenDeck(const Character* f) {
    static const CardDeck kNone;
    const auto* d = dynamic_cast<const FighterDeck*>(f->deck.get());
    return d ? d->deck.chosenDeck : kNone;
}

void RenderProfileNames() {
    g_playerProfiles[0].RenderName(160, 160, 255);
    g_playerProfiles[1].RenderName(255, 128, 128);
}

}  // namespace

void InstallShellServices() {
    SetGameLoaderJobs(RunDefaultLoaderJob, EndGameDataLoad);
    MusicHooks music;
    music.isQuiet = IsQuietBgm;
    music.heard = [](const char* path) { GetScoreData()->AddHeardMusic(path); };
    SetMusicHooks(music);
    g_shellServices.initGameData = StartGameData;
    g_shellServices.shutdownGameData = ShutdownGameData;
    g_shellServices.updateInputsAndMenus = UpdateInputsAndMenus;
    g_shellServices.drawScreenOverlay = DrawScreenOverlay;
    g_shellServices.startLoaderJob = StartLoaderJobForEngine;
    g_shellServices.createScene = CreateShellScene;
    g_battleShellSeam.playSystemSe = PlaySystemSe;
    g_battleShellSeam.getWeatherEffectId = GetWeatherEffectId;
    g_battleShellSeam.getCharacterName = CharacterNameOrNull;
    g_battleShellSeam.createBattleDeck = []() -> IBattleDeck* { return new FighterDeck; };
    g_battleShellSeam.createCardNameBanner = []() -> ICardNameBanner* {
        return new CardNameBanner;
    };
    g_battleShellSeam.setCharacterPlayed = [](int32_t id) {
        GetScoreData()->SetCharacterPlayed(id);
    };
    g_battleShellSeam.countCardAttempt = [](int32_t opponent, int32_t own, int32_t card) {
        GetScoreData()->CountCardAttempt(opponent, own, card);
    };
    g_battleShellSeam.countCardSuccess = [](int32_t opponent, int32_t own, int32_t card,
                                            int32_t value) {
        GetScoreData()->CountCardSuccess(opponent, own, card, value);
    };
    g_battleMusicSeam.setBgmVolume = SetBgmVolume;
    g_battleShellSeam.addSeenStage = [](int32_t stage) {
        if (stage >= 0) GetScoreData()->AddSeenStage(static_cast<uint32_t>(stage));
    };
    g_sceneMusicSeam.prepareBgm = PrepareBgm;
    g_sceneMusicSeam.playBgm = PlayBgm;
    g_scenarioShellSeam.playBgm = PlayBgm;
    g_scenarioShellSeam.stopBgm = StopBgm;
    g_scenarioShellSeam.setBgmVolume = SetBgmVolume;
    g_scenarioShellSeam.crossFadeBgm = CrossFadeBgm;
    g_scenarioShellSeam.fadeOutBgm = FadeOutBgm;
    g_scenarioShellSeam.drawMenuFrames = DrawMenuFrames;
    g_scenarioShellSeam.getMenuInput = []() -> CInputManager* { return GetMenuInput(); };
    g_scenarioShellSeam.pushReplayWord = [](uint16_t w) { g_replayRecorder.PushInput(w); };
    g_scenarioShellSeam.peekReplayWord = [](uint16_t* w) {
        return g_replayRecorder.PeekCurrentInputIfAny(w);
    };
    g_scenarioShellSeam.popReplayWord = [] { g_replayRecorder.PopCurrentInput(); };
    g_scenarioShellSeam.characterName = GetCharacterName;
    g_scenarioShellSeam.characterIdByName = GetCharacterIdByName;
    g_scenarioShellSeam.setStoryProgress = [](int32_t fighter, int32_t difficulty) {
        GetScoreData()->SetStoryProgress(fighter, difficulty);
    };
    g_scenarioShellSeam.showTitleNotice = [](const char* text) { SetTitleNotice(text); };
    g_battleShellSeam.startScreenFadeOut = StartScreenFadeOut;
    g_battleShellSeam.startScreenFadeIn = StartScreenFadeIn;
    g_battleShellSeam.playBgm = PlayBgm;
    g_battleShellSeam.getGameMode = GetGameMode;
    g_battleShellSeam.getReplayState = GetReplayState;
    g_battleShellSeam.isNetworkPlay = [] { return GetNetwork() != nullptr; };
    g_battleShellSeam.isMenuOpen = IsMenuOpen;
    g_battleShellSeam.isEscPressed = [] { return IsKeyPressed(1, false, false, false); };
    g_battleShellSeam.getMenuButton = [](int32_t n) -> int32_t {
        const CInputManager* menu = GetMenuInputState();
        return menu && n >= 1 && n <= 8 ? menu->buttons[n - 1] : 0;
    };
    g_battleShellSeam.isHalfRateDrawing = [] { return g_config.everyOtherFrame == 1; };
    g_battleShellSeam.clearScreenFade = [] { StartScreenFadeIn(0, 0); };
    g_battleShellSeam.drawFpsCounter = DrawFpsCounter;
    g_battleShellSeam.closeMenus = CloseMenus;
    g_battleShellSeam.openBattleMenu = OpenBattleMenu;
    g_selectMenuFactory = MakeSelectMenu;
    SetTitleMenuFactory(kItemConfig, MakeConfigMenu);
    SetTitleMenuFactory(kItemProfile, MakeProfileMenu);
    SetTitleMenuFactory(kItemReplay, MakeReplayMenu);
    SetTitleMenuFactory(kItemMusicRoom, MakeMusicRoomMenu);
    SetTitleMenuFactory(kItemRecords, MakeRecordsMenu);
    SetTitleMenuFactory(kItemNetwork, MakeConnectMenu);
    SetTitleEndMenuFactory(MakeAfterEndingMenu);
    g_keyConfigMenuFactory = MakeKeyConfigMenu;
    g_deckEditorMenuFactory = MakeDeckEditorMenu;
    g_battleShellSeam.isPlaybackDone = [] { return g_replayRecorder.IsPlaybackDone(); };
    g_battleShellSeam.playbackFrameInputs = [] { g_replayRecorder.PlaybackFrameInputs(); };
    g_battleShellSeam.recordFrameInputs = [] { g_replayRecorder.RecordFrameInputs(); };
    g_battleShellSeam.clearMatchCards = [] { g_scoreData.ClearMatchCards(); };
    g_battleShellSeam.awardRandomCard = [] { g_scoreData.AwardRandomCard(); };
    g_battleShellSeam.awardCommonCardFor = [](int32_t id) { g_scoreData.AwardCommonCardFor(id); };
    g_battleShellSeam.rollDefeatedDeckCards = [](const Character* f) {
        g_scoreData.RollDefeatedDeckCards(f->characterId, FighterChosenDeck(f));
    };
    g_battleShellSeam.rollUsedCardDrops = [](const Character* f) {
        g_scoreData.RollUsedCardDrops(f->characterId, FighterChosenDeck(f));
    };
    g_battleShellSeam.prepareBgm = PrepareBgm;
    Tables();
}

int32_t GetGameMode() { return g_gameMode.load(std::memory_order_acquire); }
int32_t GetReplayState() { return g_replayState.load(std::memory_order_acquire); }
void SetReplayState(int32_t state) { g_replayState.store(state, std::memory_order_release); }
BattleSetup* GetBattleSetup() { return &g_battleSetup; }
Config* GetConfig() { return &g_config; }
ScoreData* GetScoreData() { return &g_scoreData; }
ReplayRecorder* GetReplayRecorder() { return &g_replayRecorder; }
PlayerProfile* GetPlayerProfile(int side) { return &g_playerProfiles[side & 1]; }
CNetworkBase* GetNetwork() { return g_network.load(std::memory_order_acquire); }

void SetNetwork(CNetworkBase* network) {
    if (network == GetNetwork()) return;
    DeleteNetwork();
    g_network.store(network, std::memory_order_release);
}

void DeleteNetwork() {
    CNetworkBase* network = g_network.exchange(nullptr, std::memory_order_acq_rel);
    if (!network) return;
    network->CloseTransport();
    network->ReleaseNameTextures();
    // The players may still point at the session's managers.
    for (int side = 0; side < 2; ++side) {
        for (const CInputManager& m : network->networkInputs)
            if (GetPlayerInput(side) == &m) ReleasePlayerInput(side);
        PlayerSetup& p = g_battleSetup.players[side];
        for (InputBinding& b : network->bindings)
            if (p.input == &b) p.input = nullptr;
    }
    delete network;
}

uint32_t GetDataVersion() { return IsEarlierGameDataMissing() ? 200u + 0x10000u : 200u; }

const char* GetCharacterName(int32_t id) {
    auto it = Tables().names.find(id);
    assert(it != Tables().names.end() && "fighter without a name");
    return it == Tables().names.end() ? "" : it->second.c_str();
}

int32_t GetCharacterIdByName(const char* name) {
    return FighterIdByNameOrZero(name, kCharacterIdCount, CharacterNameOrNull);
}

uint8_t GetCharacterStage(int32_t id) { return Find(Tables().stages, id); }
uint8_t GetCharacterBgm(int32_t id) { return Find(Tables().bgms, id); }
int32_t GetWeatherEffectId(int32_t weather) { return Find(Tables().weatherEffects, weather); }
bool IsQuietBgm(uint32_t pathHash) { return Tables().quietBgms.count(pathHash) != 0; }

// Protocol constants of the handshake; the reduced form announces the second.
void GetNetplayGameId(uint8_t out[16]) {
    static const uint8_t kId[16] = {0x76, 0x65, 0x6C, 0x6B, 0x61, 0x2D, 0x31, 0x30,
                                    0x31, 0x2D, 0x66, 0x75, 0x6C, 0x6C, 0x01, 0x00};
    std::memcpy(out, kId, 16);
}

void GetNetplayGameIdAlt(uint8_t out[16]) {
    static const uint8_t kId[16] = {0x76, 0x65, 0x6C, 0x6B, 0x61, 0x2D, 0x31, 0x30,
                                    0x31, 0x2D, 0x6C, 0x69, 0x74, 0x65, 0x02, 0x00};
    std::memcpy(out, kId, 16);
}

void SetGameMode(int32_t mode, int32_t replayState) {
    BattleSetup& s = g_battleSetup;
    s.randomStage = s.randomMusic = 1;
    for (int i = 0; i < 2; ++i) {
        s.randomCharacter[i] = s.randomDeck[i] = 0;
        s.players[i].deckSlot = 0;
        s.players[i].palette = 0;
    }
    s.players[0].character = 0;
    s.players[1].character = 15;
    s.stage = 0;

    g_replayState.store(replayState, std::memory_order_release);
    g_gameMode.store(mode, std::memory_order_release);

    ReleasePlayerInput(0);
    ReleasePlayerInput(1);
    SetPlayerInputDevice(0, GetMenuInputDevice());

    s.difficulty = static_cast<int32_t>(g_config.difficulty);

    CNetworkBase* network = GetNetwork();
    if (network &&
        (mode == kModeNetworkHost || mode == kModeNetworkClient || mode == kModeSpectator)) {
        network->AttachLocalPlayer(GetPlayerInput(0), g_playerProfiles[0].Binding());
        network->replayRecorder = &g_replayRecorder;
        if (mode != kModeSpectator) {
            // The players follow the session's network-driven managers.
            SetPlayerInputManager(0, &network->networkInputs[0]);
            SetPlayerInputManager(1, &network->networkInputs[1]);
        }
    }
    StartLoaderJob(2);
}

void LoadConfigAndProfiles() {
    LoadConfig(g_config);
    LoadSideProfile(0, g_config.profileNames[0]);
    LoadSideProfile(1, g_config.profileNames[1]);
    RenderProfileNames();
}

void ReloadPlayerProfiles() {
    LoadSideProfile(0, g_playerProfiles[0].FileName());
    LoadSideProfile(1, g_playerProfiles[1].FileName());
    RenderProfileNames();
}

const char* DefaultProfileFile(int side) { return side == 1 ? "profile2p.pf" : "profile1p.pf"; }

void EnsureDefaultProfiles() {
    for (const char* name : {DefaultProfileFile(0), DefaultProfileFile(1)}) {
        PlayerProfile temp;
        if (temp.Load(name)) continue;
        temp.SetDefaults();
        std::string n = name;
        temp.Save(&n);
    }
}

bool StoreProfileNamesInConfig(std::string* cause) {
    g_config.profileNames[0] = g_playerProfiles[0].FileName();
    g_config.profileNames[1] = g_playerProfiles[1].FileName();
    return SaveConfig(g_config, cause);
}

bool HasReplayToSave() {
    return GetReplayState() == kReplayRecord && g_replayRecorder.HasRecordedMatch();
}

bool SaveCurrentReplay() {
    if (!HasReplayToSave()) return false;
    std::string names[2];
    if (CNetworkBase* network = GetNetwork()) {
        // The fields come from the peer: at most 32 bytes, no end promised.
        for (int i = 0; i < 2; ++i)
            names[i].assign(network->playerNames[i],
                            strnlen(network->playerNames[i], sizeof network->playerNames[i]));
    } else {
        names[0] = g_playerProfiles[0].DisplayName();
        names[1] = g_playerProfiles[1].DisplayName();
    }
    const std::string file = g_replayRecorder.MakeReplayFileName(names[0], names[1]);
    return !file.empty() && g_replayRecorder.SaveReplayFile(file);
}
