#include "earlier/shell/NetworkScenes.h"

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayRecorder.h"
#include "engine/InputDevices.h"
#include "platform/Threads.h"

namespace dorna {

namespace {

constexpr uint8_t kPeerSelect = netsession::kSceneSelect;
constexpr uint8_t kPeerBattle = netsession::kSceneBattle;
// The battle manager's results: leave the match, go to the title.
constexpr int32_t kBattleLeave = 1;
constexpr int32_t kBattleToTitle = 2;
// A spectator starts watching once this many words wait to be played.
constexpr uint32_t kWatchStartWords = 5;
constexpr uint8_t kEscapeKey = 1;
constexpr uint32_t kShiftKeys[2] = {42, 54};

NetworkBattleHook g_battleHook = nullptr;

bool Escape() { return IsKeyPressed(kEscapeKey, false, false, false); }

void AfterBattleUpdate(int32_t sceneId) {
    PublishBattle();
    if (g_battleHook) g_battleHook(sceneId);
}

bool Lost(Network* n) { return !n || n->Session().IsDisconnected(); }

}  // namespace

void SetNetworkBattleHook(NetworkBattleHook hook) { g_battleHook = hook; }

// ---- select -------------------------------------------------------------------

void CSelectNet::Enter(int32_t previousId) {
    RestoreNetworkLocalInput();
    CSelect::Enter(previousId);
    finished = false;
    wait_.Start(kPeerSelect, 0);
}

int32_t CSelectNet::Update() {
    const int32_t own = host_ ? kSceneSelectServer : kSceneSelectClient;
    Network* n = GetNetwork();
    if (Lost(n)) return LeaveAfterWait(SceneWait::kLost);
    if (Escape()) return kSceneTitle;
    if (!host_ && GetGameMode() != kModeClient) return kSceneTitle;
    if (wait_.waiting()) {
        const SceneWait::Result r = wait_.StepWith(&n->Session());
        if (r == SceneWait::kWaiting) return own;
        if (r != SceneWait::kReady) return LeaveAfterWait(r);
    }
    netsession::CNetworkBase& s = n->Session();
    // The client asks for an input delay with Shift and a digit: 1 to 9 give
    // 0 to 8, the highest held last.
    if (!host_ &&
        (g_inputDevices.IsKeyDown(kShiftKeys[0]) || g_inputDevices.IsKeyDown(kShiftKeys[1]))) {
        for (uint32_t key = 2; key <= 10; ++key)
            if (g_inputDevices.IsKeyDown(key)) s.SetDelay(static_cast<int8_t>(key - 2));
    }
    if (!finished) {
        s.SendInput();
        while (n->PopFrame()) {
            for (QueuedInputManager& in : n->inputs) in.Update();
            const int32_t next = UpdateSelection();
            // Both sides run the same choices: a side that leaves, leaves both.
            if (next == kSceneTitle) return kSceneTitle;
            if (next == kSceneLoading) {
                n->SetMatchSetup(*setup);
                finished = true;
                break;
            }
        }
    }
    if (finished && s.Finish()) {
        s.RequestMatchInfo();
        if (n->GetMatchSetup(setup)) return host_ ? kSceneLoadingServer : kSceneLoadingClient;
    }
    return own;
}

// ---- loading ------------------------------------------------------------------

int32_t CLoadingNet::Update() {
    if (CLoading::Update() == kSceneLoading)
        return host_ ? kSceneLoadingServer : kSceneLoadingClient;
    return host_ ? kSceneBattleServer : kSceneBattleClient;
}

// ---- battle -------------------------------------------------------------------

void CBattleNet::Enter(int32_t) {
    PlayerProfile* profile = GetPlayerProfile(0);
    local_ = profile ? profile->Slot()->manager : nullptr;
    wait_.Start(kPeerBattle, kNetworkSceneWaitMs);
}

int32_t CBattleNet::Update() {
    Network* n = GetNetwork();
    if (Lost(n)) return LeaveAfterWait(SceneWait::kLost);
    netsession::CNetworkBase& s = n->Session();
    if (wait_.waiting()) {
        const SceneWait::Result r = wait_.StepWith(&s);
        if (r == SceneWait::kWaiting) return Own();
        if (r != SceneWait::kReady) return LeaveAfterWait(r);
    }
    if (!g_battleManager) return kSceneTitle;
    if (IsMenuOpen() || g_battleManager->state == kBattleResult) {
        // The lock-step pauses; the match's word count is settled.
        s.FixMatchTotal();
        const int32_t r = g_battleManager->Update();
        if (r == kBattleToTitle) return kSceneTitle;
        if (r != kBattleLeave) return Own();
        if (!host_) {
            if (CInputManager* menu = GetMenuInputSource()) menu->ResetCounters();
        }
        return Select();
    }
    if (local_) local_->Update();
    s.SendInput();
    if (s.GetPeerScene() == kPeerSelect) {
        s.FixMatchTotal();
        return Select();
    }
    while (n->PopFrame()) {
        const int32_t r = g_battleManager->Update();
        AfterBattleUpdate(Own());
        if (r == kBattleLeave) {
            s.FixMatchTotal();
            return Select();
        }
        if (r == kBattleToTitle) return kSceneTitle;
    }
    s.CopyRecordedInputs();
    return Own();
}

// ---- spectator ------------------------------------------------------------------

CLoadingWatch::CLoadingWatch() : CLoading(false) {
    if (Network* n = GetNetwork()) n->Session().SetPeerScene(kPeerSelect);
}

void CLoadingWatch::Enter(int32_t previousId) {
    if (previousId != kSceneTitle) PlayBgm("data/bgm/op.ogg");
}

int32_t CLoadingWatch::Update() {
    ++counter;
    Network* n = GetNetwork();
    if (!n) return kSceneTitle;
    n->Session().RequestReplay();
    if (!started) {
        if (Lost(n)) return LeaveAfterWait(SceneWait::kLost);
        if (Escape() || MenuCancel()) return kSceneTitle;
        BattleSetup* setup = GetBattleSetup();
        if (n->GetMatchSetup(setup)) {
            // Both players play the watched words, each with its own option.
            ReplayRecorder* recorder = GetReplayRecorder();
            recorder->BeginRecording(1, GetGameMode());
            recorder->BeginWatching(0, setup);
            StartLoaderJob(3);
            started = true;
        }
    } else if (GetLoaderJob() != 3) {
        return kSceneBattleWatch;
    }
    return kSceneLoadingWatch;
}

void CBattleWatch::Enter(int32_t) {
    waiting_ = true;
    start_ = platform::GetTickMs();
}

int32_t CBattleWatch::Update() {
    Network* n = GetNetwork();
    if (Lost(n)) return LeaveAfterWait(SceneWait::kLost);
    if (Escape() || MenuCancel()) return kSceneTitle;
    netsession::CNetworkBase& s = n->Session();
    s.RequestReplay();
    ReplayRecorder* recorder = GetReplayRecorder();
    if (waiting_) {
        // The first words of the match: played from a small reserve.
        if (recorder->UnplayedWordCount() < kWatchStartWords) {
            if (platform::GetTickMs() - start_ >= kNetworkSceneWaitMs)
                return LeaveAfterWait(SceneWait::kTimedOut);
            return kSceneBattleWatch;
        }
        waiting_ = false;
    }
    if (!g_battleManager) return kSceneTitle;
    if (s.GetPeerScene() != kPeerSelect) {
        if (!s.PopFrame()) return kSceneBattleWatch;
        do {
            const uint32_t before = recorder->UnplayedWordCount();
            const int32_t r = g_battleManager->Update();
            AfterBattleUpdate(kSceneBattleWatch);
            // A battle that plays no word would run on for ever.
            if (recorder->UnplayedWordCount() >= before) break;
            if (r == kBattleLeave || r == kBattleToTitle) return kSceneLoadingWatch;
            if (g_battleManager->state == kBattleResult) break;
        } while (s.PopFrame());
        if (g_battleManager->state != kBattleResult) return kSceneBattleWatch;
    }
    s.SaveNetworkReplay();
    return kSceneLoadingWatch;
}

IScene* CreateNetworkScene(int32_t id) {
    switch (id) {
        case kSceneSelectServer: return new CSelectNet(true);
        case kSceneSelectClient: return new CSelectNet(false);
        case kSceneLoadingServer: return new CLoadingNet(true);
        case kSceneLoadingClient: return new CLoadingNet(false);
        case kSceneLoadingWatch: return new CLoadingWatch();
        case kSceneBattleServer: return new CBattleNet(true);
        case kSceneBattleClient: return new CBattleNet(false);
        case kSceneBattleWatch: return new CBattleWatch();
        default: return nullptr;
    }
}

}  // namespace dorna
