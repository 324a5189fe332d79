#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/InputDevices.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/ShellServices.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/main/ShellState.h"
#include "tests/shell/ReplayTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

std::atomic<int32_t> g_modeSeenByJob2{-1};

void RecordJob2(int32_t job) {
    if (job == 2) g_modeSeenByJob2 = GetGameMode();
}

// Drives the menu input from one device for a turn: the keyboard (-1) or
// controller 0.
void DriveMenuFrom(int device) {
    uint8_t keys[256] = {};
    platform::JoystickState pad{};
    if (device < 0)
        keys[44] = 0x80;  // button 1 on the keyboard
    else
        pad.buttons[0] = 0x80;
    g_inputDevices.InjectKeyboardState(keys);
    g_inputDevices.InjectJoystickStates({pad});
    UpdateInputsAndMenus();
}

class FakeNetwork : public CNetworkBase {
public:
    explicit FakeNetwork(int* deleted) : deleted_(deleted) {}
    ~FakeNetwork() override { ++*deleted_; }
    void CloseTransport() override { closed = true; }
    int resets = 0;
    bool closed = false;

protected:
    void ResetSession() override { ++resets; }

private:
    int* deleted_;
};

class GameState : public ::testing::Test {
protected:
    void SetUp() override {
        g_inputDevices.InjectJoystickStates({platform::JoystickState{}});
        InitInputs();
        SetLoaderJobWork(RecordJob2);
    }
    void TearDown() override {
        shelltest::WaitForLoaderIdle();
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        SetNetwork(nullptr);
        g_inputDevices.InjectJoystickStates({});
    }
};

TEST_F(GameState, SetGameModeResetsTheSetupAndGivesPlayerOneTheMenuDevice) {
    struct Case {
        int32_t mode, replayState;
        int lastDevice;  // -1 keyboard, 0 controller 0
    };
    const Case cases[] = {{3, 1, -1}, {2, 1, 0}, {1, 0, -1}, {8, 0, 0}, {0, 1, -1}, {7, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        BattleSetup& s = *GetBattleSetup();
        s.randomStage = s.randomMusic = 0;
        s.randomCharacter[0] = s.randomCharacter[1] = s.randomDeck[0] = s.randomDeck[1] = 1;
        s.players[0].character = 7;
        s.players[1].character = 3;
        s.players[0].deckSlot = s.players[1].deckSlot = 2;
        s.players[0].palette = s.players[1].palette = 5;
        s.stage = 9;
        s.music = 4;
        s.seed = 77;
        GetConfig()->difficulty = 3;
        SetPlayerInputDevice(1, kDeviceByteKeyboard);
        DriveMenuFrom(c.lastDevice);
        g_modeSeenByJob2 = -1;

        SetGameMode(c.mode, c.replayState);

        EXPECT_EQ(GetGameMode(), c.mode);
        EXPECT_EQ(GetReplayState(), c.replayState);
        EXPECT_EQ(s.randomStage, 1);
        EXPECT_EQ(s.randomMusic, 1);
        EXPECT_EQ(s.randomCharacter[0] + s.randomCharacter[1] + s.randomDeck[0] + s.randomDeck[1],
                  0);
        EXPECT_EQ(s.players[0].character, 0);
        EXPECT_EQ(s.players[1].character, 15);
        EXPECT_EQ(s.players[0].deckSlot + s.players[1].deckSlot, 0);
        EXPECT_EQ(s.players[0].palette + s.players[1].palette, 0);
        EXPECT_EQ(s.stage, 0);
        EXPECT_EQ(s.music, 4);  // music and seed keep their values
        EXPECT_EQ(s.seed, 77u);
        EXPECT_EQ(s.difficulty, 3);
        if (c.lastDevice < 0) {
            EXPECT_EQ(GetPlayerInput(0), GetKeyboardInput());
            EXPECT_EQ(GetPlayerInputDevice(0), kDeviceByteKeyboard);
        } else {
            EXPECT_EQ(GetPlayerInput(0), GetJoystickInput(0));
            EXPECT_EQ(GetPlayerInputDevice(0), 0);
        }
        EXPECT_EQ(GetPlayerInput(1), nullptr);
        EXPECT_EQ(GetPlayerInputDevice(1), kDeviceByteNone);
        // Job 2 builds the battle objects of the mode just entered.
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(g_modeSeenByJob2, c.mode);
    }
}

TEST_F(GameState, NetworkModesAttachTheSession) {
    for (int32_t mode : {4, 5, 6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        int deleted = 0;
        auto* network = new FakeNetwork(&deleted);
        SetNetwork(network);
        DriveMenuFrom(-1);
        SetGameMode(mode, mode == 6 ? 2 : 1);

        EXPECT_EQ(network->resets, 1);
        EXPECT_EQ(network->localInput, GetKeyboardInput());
        EXPECT_EQ(network->keySource, GetPlayerProfile(0)->Binding());
        EXPECT_EQ(network->replayRecorder, GetReplayRecorder());
        EXPECT_EQ(network->bindings[0].input, &network->networkInputs[0]);
        EXPECT_EQ(network->bindings[1].input, &network->networkInputs[1]);
        if (mode == 6) {
            EXPECT_EQ(GetPlayerInput(0), GetKeyboardInput());
            EXPECT_EQ(GetPlayerInput(1), nullptr);
        } else {
            EXPECT_EQ(GetPlayerInput(0), &network->networkInputs[0]);
            EXPECT_EQ(GetPlayerInput(1), &network->networkInputs[1]);
        }
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());

        // Leaving the session leaves nobody on its managers.
        GetBattleSetup()->players[1].input = &network->bindings[1];
        DeleteNetwork();
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(GetNetwork(), nullptr);
        EXPECT_EQ(GetBattleSetup()->players[1].input, nullptr);
        if (mode != 6) {
            EXPECT_EQ(GetPlayerInput(0), nullptr);
            EXPECT_EQ(GetPlayerInput(1), nullptr);
        }
    }
}

TEST(StartupTables, FighterNamesAreTheFolderNamesOfOneTable) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < 20; ++id) ids.push_back(id);
    ids.push_back(21);
    std::set<std::string> names;
    for (int32_t id : ids) {
        std::string name = GetCharacterName(id);
        ASSERT_FALSE(name.empty()) << id;
        for (char ch : name) EXPECT_TRUE(ch >= 'a' && ch <= 'z') << name;
        names.insert(name);
        EXPECT_EQ(GetCharacterIdByName(name.c_str()), id) << name;
    }
    EXPECT_EQ(names.size(), ids.size());  // no two fighters share a folder
    EXPECT_STREQ(GetCharacterName(0), "bexla");
    EXPECT_STREQ(GetCharacterName(21), "grobb");

    struct Lookup {
        const char* name;
        int32_t id;
    };
    // The folder names follow the factory's ids: Kardis 18, Ulmeth 19.
    const Lookup lookups[] = {{"BEXLA", 0},   {"Tovik", 1},  {"kArDiS", 18},
                              {"Ulmeth", 19}, {"GROBB", 21}, {"nobody", 0},
                              {"", 0},        {"bexla ", 0}, {"tovi", 0}};
    for (const Lookup& l : lookups) EXPECT_EQ(GetCharacterIdByName(l.name), l.id) << l.name;
    EXPECT_EQ(GetCharacterIdByName(nullptr), 0);
}

TEST(StartupTables, WeatherAnnouncementsAndQuietMusic) {
    const std::pair<int32_t, int32_t> weathers[] = {
        {0, 100}, {9, 190}, {10, 210}, {19, 300}, {21, 320}};
    for (auto [weather, effect] : weathers)
        EXPECT_EQ(GetWeatherEffectId(weather), effect) << weather;
    EXPECT_EQ(GetCharacterStage(21), 38);
    EXPECT_EQ(GetCharacterBgm(21), 35);

    // The set holds names by hash, so the letter case of a path does not matter.
    const std::pair<const char*, bool> music[] = {
        {"data/bgm/op.ogg", true},    {"DATA/BGM/ST06.OGG", true}, {"data/bgm/st07.ogg", false},
        {"data/bgm/st10.ogg", true},  {"data/bgm/st22.ogg", true}, {"data/bgm/st23.ogg", false},
        {"data/bgm/ta01.ogg", false}, {"data/bgm/sr.ogg", true},
    };
    for (auto [path, quiet] : music) EXPECT_EQ(IsQuietBgm(HashNameZ(path)), quiet) << path;
}

TEST(GameWide, DataVersionFollowsTheEarlierGameData) {
    SetEarlierGameDataMissing(false);
    EXPECT_EQ(GetDataVersion(), 200u);
    SetEarlierGameDataMissing(true);
    EXPECT_EQ(GetDataVersion(), 65736u);
    SetEarlierGameDataMissing(false);
}

TEST(GameWide, TheTwoNetplayIdentifiersDiffer) {
    uint8_t full[16], reduced[16];
    GetNetplayGameId(full);
    GetNetplayGameIdAlt(reduced);
    EXPECT_NE(std::memcmp(full, reduced, 16), 0);
}

TEST(GameWide, InstallFillsTheEngineAndBattleSeams) {
    const auto before = g_shellServices.initGameData;
    {
        shelltest::InstalledShell shell;
        EXPECT_NE(g_shellServices.initGameData, nullptr);
        EXPECT_NE(g_shellServices.shutdownGameData, nullptr);
        EXPECT_NE(g_shellServices.updateInputsAndMenus, nullptr);
        EXPECT_NE(g_shellServices.drawScreenOverlay, nullptr);
        EXPECT_NE(g_shellServices.startLoaderJob, nullptr);
        EXPECT_NE(g_shellServices.createScene, nullptr);
        EXPECT_NE(g_battleShellSeam.playSystemSe, nullptr);
        ASSERT_NE(g_battleShellSeam.getWeatherEffectId, nullptr);
        EXPECT_EQ(g_battleShellSeam.getWeatherEffectId(19), 300);
        EXPECT_EQ(g_shellServices.startLoaderJob(9), 0);
    }
    EXPECT_EQ(g_shellServices.initGameData, before);  // restored
}

// What one test changes of the game's state the next one does not see, in
// whatever order the tests run: the test program puts it back.
TEST_F(GameState, WhatATestChangesIsPutBackForTheNext) {
    DriveMenuFrom(-1);
    SetPlayerInputDevice(0, kDeviceByteKeyboard);
    ReleasePlayerInput(1);
    TakeTitleNotice();  // none left for the title
    const testentry::ShellState saved;
    const int32_t mode = GetGameMode(), replayState = GetReplayState();
    const uint32_t difficulty = GetConfig()->difficulty, progress = GetScoreData()->storyProgress;
    const int8_t stage = GetBattleSetup()->stage;
    const int32_t requestMode = g_sceneRequestMode;

    SetGameMode(kModeArcade, kReplayPlayBack);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    GetConfig()->difficulty = difficulty + 1;
    GetScoreData()->storyProgress = progress + 3;
    GetBattleSetup()->stage = static_cast<int8_t>(stage + 5);
    g_sceneRequestMode = requestMode + 2;
    SetTitleNotice("a story without its table");
    const bool converted = g_useConvertedResources;
    ASSERT_EQ(g_packageIndex.EntryCount(), 0u);
    g_useConvertedResources = !converted;
    g_packageIndex.Add("a.bmp", g_packageIndex.AddArchive("gone/velkaa.dat"), 4, 0);
    DriveMenuFrom(0);
    SetPlayerInputDevice(0, 0);
    SetPlayerInputDevice(1, kDeviceByteKeyboard);
    ASSERT_EQ(GetMenuInputDevice(), 0);
    g_inputDevices.InjectJoystickStates({});
    fixtures::TempDir dir(true);
    replaytest::ReplayEnvironment replayClock;
    fixtures::WriteBytes("last.rep", replaytest::VersusReplayBytes());
    ASSERT_TRUE(GetReplayRecorder()->LoadReplayFile("last.rep"));

    saved.Restore();
    EXPECT_EQ(GetGameMode(), mode);
    EXPECT_EQ(GetReplayState(), replayState);
    EXPECT_EQ(GetConfig()->difficulty, difficulty);
    EXPECT_EQ(GetScoreData()->storyProgress, progress);
    EXPECT_EQ(GetBattleSetup()->stage, stage);
    EXPECT_EQ(g_sceneRequestMode, requestMode);
    EXPECT_EQ(TakeTitleNotice(), "");
    EXPECT_EQ(g_useConvertedResources, converted);
    EXPECT_EQ(g_packageIndex.EntryCount(), 0u);
    // The controller is gone: the menus and player 1 are on the keyboard again.
    EXPECT_EQ(GetMenuInputDevice(), kDeviceByteKeyboard);
    EXPECT_EQ(GetPlayerInput(0), GetKeyboardInput());
    EXPECT_EQ(GetPlayerInput(1), nullptr);
    // The replay menu opens on no replay played last.
    EXPECT_EQ(GetReplayRecorder()->GetFileName(), "");
}

}  // namespace
