// The earlier game's battle scene over a scripted battle manager, and the
// loader jobs that make, load, extend and unload a match in their order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/Hud.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/Scenes.h"
#include "platform/Text.h"
#include "platform/Threads.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/Layout.h"

namespace dorna {

namespace {

// What happened, in order, across the game loop and the loader thread.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& what) { g_events->push_back(what); }

// A manager whose Update answers the scripted results in turn (then 0).
class ScriptedManager : public CBattleManagerBase {
public:
    void Load(const BattleSetup& setup) override {
        Note("load " + std::to_string(setup.players[1].character));
    }
    int32_t Update() override {
        if (next >= results.size()) return 0;
        return results[next++];
    }
    int32_t UpdateIntro() override { return 0; }
    int32_t UpdateRoundCall() override { return 0; }
    int32_t UpdateFight() override { return 0; }
    int32_t UpdateRoundEnd() override { return 0; }
    int32_t UpdateMatchEnd() override { return 0; }
    int32_t UpdateResult() override { return 0; }
    int32_t UpdateExit() override { return 0; }
    void OnKnockOut(Character*) override {}
    void CheckRoundEnd() override {}
    void SetState(int32_t) override {}
    void UpdateInput() override {}

    std::vector<int32_t> results;
    size_t next = 0;
};

class DornaBattleScene : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        savedManager_ = g_battleManager;
        g_battleManager = nullptr;
    }
    void TearDown() override {
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        delete g_battleManager;
        g_battleManager = savedManager_;
        g_events = nullptr;
    }

    std::vector<std::string> events;
    CBattleManagerBase* savedManager_ = nullptr;
};

TEST(DornaBattleResult, MapsTheManagersAnswersToScenes) {
    struct Case {
        int32_t result, mode, replay, scene;
    };
    const Case cases[] = {
        {1, kModeStory, kReplayNone, kSceneSelectScenario},
        {1, kModeStory, kReplayRecord, kSceneSelectScenario},
        {1, kModeArcade, kReplayNone, kSceneSelect},
        {1, kModeVersus, kReplayRecord, kSceneSelect},
        {1, kModeStoryBattle, kReplayNone, kSceneSelect},
        // Playback always ends at the title, a story replay too.
        {1, kModeStory, kReplayPlayBack, kSceneTitle},
        {1, kModeVersus, kReplayPlayBack, kSceneTitle},
        {2, kModeStory, kReplayNone, kSceneTitle},
        {3, kModeStory, kReplayNone, kSceneEnding},
        {0, kModeVersus, kReplayNone, kSceneBattle},
        {4, kModeVersus, kReplayNone, kSceneBattle},
        {-1, kModeVersus, kReplayNone, kSceneBattle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleResultScene(c.result, c.mode, c.replay), c.scene)
            << c.result << " mode " << c.mode << " replay " << c.replay;
}

TEST_F(DornaBattleScene, DrivesTheManagerAndUnloadsOnceWhenLeft) {
    SetLoaderJobWork([](int32_t job) { Note("job " + std::to_string(job)); });
    auto* manager = new ScriptedManager;
    manager->results = {0, 0, 3};
    g_battleManager = manager;
    {
        CBattle battle;
        EXPECT_EQ(battle.Update(), kSceneBattle);
        EXPECT_EQ(battle.Update(), kSceneBattle);
        EXPECT_EQ(battle.Update(), kSceneEnding);
        EXPECT_EQ(manager->next, 3u);
        battle.Leave(kSceneEnding);
        JoinLoaderThread();
        EXPECT_EQ(events, std::vector<std::string>{"job 5"});
    }
    JoinLoaderThread();
    EXPECT_EQ(events, std::vector<std::string>{"job 5"}) << "the destructor starts no second";

    // Without a manager there is nothing to stay in; deleted without a
    // Leave, the scene still unloads.
    delete g_battleManager;
    g_battleManager = nullptr;
    {
        CBattle battle;
        EXPECT_EQ(battle.Update(), kSceneTitle);
    }
    JoinLoaderThread();
    EXPECT_EQ(events, (std::vector<std::string>{"job 5", "job 5"}));
}

// A match's jobs in their order: the mode's objects (2), the match's load
// from the loading scene (3), the next opponent into slot 2 (4), and the
// unload when the battle is left (5).
TEST_F(DornaBattleScene, TheLoaderJobsMakeLoadExtendAndUnloadAMatch) {
    fixtures::ScopedSeam<BattleObjectMakers> makers{g_battleObjectMakers};
    makers->createBattleManager = [](int32_t kind) {
        Note("manager " + std::to_string(kind));
        g_battleManager = new ScriptedManager;
    };
    makers->createHud = [](int32_t kind) { Note("hud " + std::to_string(kind)); };
    makers->createStoryRunner = [] { Note("runner"); };
    makers->destroyBattleManagers = [] {
        delete g_battleManager;
        g_battleManager = nullptr;
    };
    const CharacterFactorySeam savedFactory = g_characterFactorySeam;
    g_characterFactorySeam = CharacterFactorySeam{};
    for (int32_t id = 0; id < kCharacterIdCount; ++id)
        g_characterFactorySeam.construct[id] = [](const PlayerSetup& s) -> Character* {
            return new dornatest::TestFighter(s);
        };
    fixtures::ScopedSeam<ObjectSeam> objects{::g_objectSeam};
    auto characters = std::make_unique<CharacterManager>();
    SetLoaderJobWork([](int32_t job) {
        Note("job " + std::to_string(job));
        RunLoaderJob(job);
    });

    SetGameMode(kModeArcade, kReplayNone);
    JoinLoaderThread();
    { CLoading loading; }  // its construction starts the load
    JoinLoaderThread();
    ASSERT_NE(g_battleManager, nullptr);
    GetBattleSetup()->players[1].character = 7;
    StartLoaderJob(4);
    JoinLoaderThread();
    ASSERT_NE(characters->GetCharacter(2), nullptr);
    EXPECT_EQ(characters->GetCharacter(2)->characterId, 7);
    {
        CBattle battle;
        battle.Leave(kSceneSelect);
        JoinLoaderThread();
    }
    EXPECT_EQ(characters->GetCharacter(2), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"job 2", "manager 1", "hud 0", "job 3", "load 1",
                                                "job 4", "job 5"}));

    // Story mode: the story manager, its HUD and a runner.
    events.clear();
    SetGameMode(kModeStory, kReplayNone);
    JoinLoaderThread();
    EXPECT_EQ(events, (std::vector<std::string>{"job 2", "manager 2", "hud 1", "runner"}));

    characters.reset();
    g_characterFactorySeam = savedFactory;
}

// A match whose fighters came without their frames (their pattern files
// missing) cannot start: the loading scene goes where a finished match goes,
// with a notice on the screen, and unloads it. A whole match goes on.
TEST_F(DornaBattleScene, AMatchThatCannotStartGoesBackWithANotice) {
    SetLoaderJobWork([](int32_t job) { Note("job " + std::to_string(job)); });
    InitInputs();
    CInputManager input;
    InitMenuResources(&input);
    fixtures::ScopedSeam<ObjectSeam> objects{::g_objectSeam};
    auto* manager = new ScriptedManager;
    g_battleManager = manager;
    PlayerSetup a, b;
    b.side = 1;
    dornatest::TestFighter first(a), second(b);
    manager->fighters[0] = &first;
    manager->fighters[1] = &second;
    CreateHud(kHudVersus);
    const struct {
        int32_t mode, replay, scene;
    } cases[] = {
        {kModeVersusComputer, kReplayRecord, kSceneSelect},
        {kModeStory, kReplayRecord, kSceneSelectScenario},
        {kModeVersus, kReplayPlayBack, kSceneTitle},
    };
    for (const auto& c : cases) {
        SetGameMode(c.mode, c.replay);
        JoinLoaderThread();
        events.clear();
        CLoading loading;
        JoinLoaderThread();
        EXPECT_EQ(loading.Update(), c.scene) << c.mode;
        JoinLoaderThread();
        EXPECT_EQ(events, (std::vector<std::string>{"job 3", "job 5"})) << c.mode;
        EXPECT_TRUE(IsDialogShown()) << c.mode;
        EXPECT_EQ(GetDialogText(), platform::Utf8ToCp932(battle_steps::kMatchCannotStartText));
        CloseMenus();
    }
    // Its frames there, and the HUD's layouts (none in this folder) read.
    first.ownPatternsRead = second.ownPatternsRead = true;
    const std::vector<uint8_t> layout = tools::EncodeLayout(tools::Layout{});
    for (CDesignBase* l : {&g_hud->upper, &g_hud->lower})
        ASSERT_TRUE(l->LoadFromMemory(layout.data(), layout.size(), ""));
    events.clear();
    {
        CLoading loading;
        JoinLoaderThread();
        EXPECT_EQ(loading.Update(), kSceneBattle);
    }
    EXPECT_EQ(events, std::vector<std::string>{"job 3"});
    EXPECT_EQ(GetMenuCount(), 0u);
    manager->fighters[0] = manager->fighters[1] = nullptr;
    DeleteHud();
    ReleaseMenuResources();
}

// A side's keys changed after start-up (another profile chosen in the
// select, or its keys set anew) are what the AI player's view holds once
// the match loads.
TEST_F(DornaBattleScene, TheLoadingSceneShowsTheSidesKeysToTheAiView) {
    ASSERT_TRUE(MapAiView());
    PlayerProfile* p = GetPlayerProfile(1);
    p->SetDefaults();
    PublishProfiles();
    p->keyboard.up = 0x11;
    SetLoaderJobWork([](int32_t) {});
    {
        CLoading loading;
        loading.Update();
    }
    JoinLoaderThread();
    uint32_t up;
    std::memcpy(&up, reinterpret_cast<const void*>(uintptr_t{0x006E6940}), sizeof up);
    EXPECT_EQ(up, 0x11u);
    p->SetDefaults();
}

}  // namespace

}  // namespace dorna
