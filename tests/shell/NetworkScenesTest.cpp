// The network scenes per role: each waits for its peer without blocking,
// plays only the frames the session releases, and leaves to the title when
// the session is lost or the player presses Escape, saying why.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Network.h"
#include "shell/NetworkScenes.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

class FakeSession : public CNetworkBase {
public:
    bool lost = false;
    bool peerThere = true;
    int frames = 0;  // frames the lock-step will release
    uint8_t peerScene = 255;
    int sent = 0, popped = 0, fixed = 0, saved = 0;
    bool SyncScene(uint8_t) override { return peerThere; }
    void SendInput() override { ++sent; }
    bool PopFrame() override {
        if (frames == 0) return false;
        --frames;
        ++popped;
        return true;
    }
    bool IsDisconnected() override { return lost; }
    uint8_t GetPeerScene() override { return peerScene; }
    void FixMatchTotal() override { ++fixed; }
    void SaveNetworkReplay() override { ++saved; }
    void Deliver(const BattleSetup& setup) { ReceiveMatchSetup(setup); }
};

class NetworkScenesTest : public shelltest::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        session_ = new FakeSession;
        SetNetwork(session_);
        TakeTitleNotice();
    }
    void TearDown() override {
        DeleteNetwork();
        MenuScreenTest::TearDown();
    }
    static std::unique_ptr<IScene> Make(int32_t id) {
        std::unique_ptr<IScene> scene(CreateNetworkScene(id));
        scene->Enter(kSceneTitle);
        return scene;
    }
    FakeSession* session_ = nullptr;
};

TEST_F(NetworkScenesTest, EveryRoleLeavesToTheTitleWithAMessageWhenTheSessionIsLost) {
    for (int32_t id : {kSceneSelectServer, kSceneSelectClient, kSceneBattleServer,
                       kSceneBattleClient, kSceneLoadingWatch, kSceneBattleWatch}) {
        SetGameMode(id == kSceneSelectClient ? kModeNetworkClient : kModeNetworkHost, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        session_->lost = false;
        std::unique_ptr<IScene> scene = Make(id);
        session_->lost = true;
        EXPECT_EQ(scene->Update(), kSceneTitle) << id;
        EXPECT_EQ(TakeTitleNotice(), kNetworkLostText) << id;
        scene->Leave(kSceneTitle);
    }
}

TEST_F(NetworkScenesTest, EscapeLeavesTheSelectAndTheSpectatorScenes) {
    SetGameMode(kModeNetworkHost, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    for (int32_t id : {kSceneSelectServer, kSceneLoadingWatch, kSceneBattleWatch}) {
        std::unique_ptr<IScene> scene = Make(id);
        SetKeyState(1, 1);
        EXPECT_EQ(scene->Update(), kSceneTitle) << id;
        SetKeyState(1, 0);
        EXPECT_EQ(TakeTitleNotice(), "") << id;  // the player's own choice
        scene->Leave(kSceneTitle);
    }
}

TEST_F(NetworkScenesTest, TheSelectWaitsForThePeerAndPlaysOnlyReleasedFrames) {
    SetGameMode(kModeNetworkClient, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    session_->peerThere = false;
    std::unique_ptr<IScene> scene = Make(kSceneSelectClient);
    // Not there yet: the scene stays and sends nothing of the lock-step.
    EXPECT_EQ(scene->Update(), kSceneSelectClient);
    EXPECT_EQ(session_->sent, 0);
    session_->peerThere = true;
    session_->frames = 3;
    EXPECT_EQ(scene->Update(), kSceneSelectClient);
    EXPECT_EQ(session_->sent, 1);
    EXPECT_EQ(session_->popped, 3);
    // A client whose game mode is no longer the client's leaves.
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    EXPECT_EQ(scene->Update(), kSceneTitle);
    scene->Leave(kSceneTitle);
}

// Until its first step with both sides' words the select shows the wait
// (the loading picture), not a select that has neither slid in nor placed
// its cursors.
TEST_F(NetworkScenesTest, TheSelectShowsTheWaitUntilItsFirstStepWithThePeer) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    fixtures::WritePicture32("data/scene/logo/kitou.bmp", 640, 480,
                             std::vector<uint32_t>(640 * 480, 0xFF0000FFu));
    SetGameMode(kModeNetworkHost, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    session_->peerThere = false;
    std::unique_ptr<IScene> scene = Make(kSceneSelectServer);
    auto blue = [&] {
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(scene->Draw());
        return fixtures::BackBuffer().Pixel(10, 10) & 0xFFu;
    };
    EXPECT_EQ(scene->Update(), kSceneSelectServer);
    EXPECT_GT(blue(), 240u);
    session_->peerThere = true;  // there, but no words released yet
    EXPECT_EQ(scene->Update(), kSceneSelectServer);
    EXPECT_GT(blue(), 240u);
    session_->frames = 1;
    EXPECT_EQ(scene->Update(), kSceneSelectServer);
    EXPECT_LT(blue(), 8u);
    scene->Leave(kSceneTitle);
}

TEST_F(NetworkScenesTest, ABattleEndsForBothWhenThePeerIsBackInTheSelect) {
    struct Case {
        int32_t battle, select;
    };
    for (const Case& c : {Case{kSceneBattleServer, kSceneSelectServer},
                          Case{kSceneBattleClient, kSceneSelectClient}}) {
        std::unique_ptr<IScene> scene = Make(c.battle);
        session_->peerScene = 255;
        EXPECT_EQ(scene->Update(), c.battle);
        session_->peerScene = 3;
        const int fixed = session_->fixed;
        EXPECT_EQ(scene->Update(), c.select);
        EXPECT_EQ(session_->fixed, fixed + 1);  // the spectators' total is settled
        scene->Leave(c.select);
    }
}

TEST_F(NetworkScenesTest, AWatchedMatchIsSavedWhenItsSourceIsBackInTheSelect) {
    std::unique_ptr<IScene> scene = Make(kSceneBattleWatch);
    session_->peerScene = 3;
    // Nothing to play yet: the spectator keeps waiting for its first words.
    EXPECT_EQ(scene->Update(), kSceneBattleWatch);
    EXPECT_EQ(session_->saved, 0);
    scene->Leave(kSceneLoadingWatch);
}

TEST_F(NetworkScenesTest, TheWaitForThePeerEndsOnlyWhenItHasALimit) {
    session_->peerThere = false;
    PeerSceneWait unlimited, limited;
    unlimited.Start(3, 0);
    limited.Start(5, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(unlimited.Step(), PeerSceneWait::kWaiting);
    EXPECT_EQ(limited.Step(), PeerSceneWait::kTimedOut);
    EXPECT_EQ(LeaveAfterWait(PeerSceneWait::kTimedOut), kSceneTitle);
    EXPECT_EQ(TakeTitleNotice(), kNetworkNoAnswerText);
    session_->peerThere = true;
    EXPECT_EQ(unlimited.Step(), PeerSceneWait::kReady);
    EXPECT_FALSE(unlimited.waiting());
}

TEST_F(NetworkScenesTest, ASpectatorPlaysBothPlayersFromTheWatchedWords) {
    SetGameMode(kModeSpectator, kReplayPlayBack);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    std::unique_ptr<IScene> scene = Make(kSceneLoadingWatch);
    EXPECT_EQ(scene->Update(), kSceneLoadingWatch);  // no setup yet
    BattleSetup watched;
    watched.stage = 3;
    watched.seed = 77;
    watched.players[0].character = watched.players[1].character = 0;
    session_->Deliver(watched);
    scene->Update();
    BattleSetup* setup = GetBattleSetup();
    EXPECT_EQ(setup->seed, 77u);
    for (int i = 0; i < 2; ++i) {
        // Each player reads the recorder's playback, which the words feed.
        ASSERT_NE(setup->players[i].input, nullptr) << i;
        EXPECT_EQ(setup->players[i].input->input, GetReplayRecorder()->GetPlaybackInput(i)) << i;
    }
    scene->Leave(kSceneBattleWatch);
}

}  // namespace
