#include "shell/NetworkScenes.h"

#include <cstdio>
#include <map>

#include "battle/BattleManager.h"
#include "common/Music.h"
#include "engine/InputDevices.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/Threads.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"

namespace {

constexpr uint8_t kPeerSelect = 3;
constexpr uint8_t kPeerBattle = 5;
// A spectator starts watching once this many words wait to be played.
constexpr uint32_t kWatchStartWords = 5;

NetworkBattleHook g_battleHook = nullptr;

bool MenuButtonPressed() {
    const CInputManager* in = GetMenuInputState();
    return in && (in->buttons[0] == 1 || in->buttons[1] == 1);
}

void AfterBattleUpdate(int32_t sceneId) {
    if (g_battleHook) g_battleHook(sceneId);
}

}  // namespace

void SetNetworkBattleHook(NetworkBattleHook hook) { g_battleHook = hook; }

// ---- waiting for the peer ---------------------------------------------------

PeerSceneWait::Result PeerSceneWait::Step() { return StepWith(GetNetwork()); }

// ---- select -------------------------------------------------------------------

void CSelectNet::Enter(int32_t previousId) {
    if (CNetworkBase* n = GetNetwork()) n->localInput = n->defaultLocalInput;
    CSelect::Enter(previousId);
    finished = 0;
    wait_.Start(kPeerSelect, 0);
}

int32_t CSelectNet::Update() {
    const int32_t own = host_ ? kSceneSelectServer : kSceneSelectClient;
    CNetworkBase* n = GetNetwork();
    if (!n || n->IsDisconnected()) return LeaveAfterWait(PeerSceneWait::kLost);
    if (IsKeyPressed(kEscapeKey, false, false, false)) return kSceneTitle;
    if (!host_ && GetGameMode() != kModeNetworkClient) return kSceneTitle;
    if (wait_.waiting()) {
        const PeerSceneWait::Result r = wait_.Step();
        if (r == PeerSceneWait::kWaiting) return own;
        if (r != PeerSceneWait::kReady) return LeaveAfterWait(r);
    }
    if (!host_ && (g_inputDevices.IsKeyDown(42) || g_inputDevices.IsKeyDown(54))) {
        for (uint32_t key = 2; key <= 10; ++key)
            if (g_inputDevices.IsKeyDown(key)) n->SetDelay(static_cast<int8_t>(key - 2));
    }
    if (!finished) {
        n->SendInput();
        while (n->PopFrame()) {
            for (QueuedInputManager& in : n->networkInputs) in.Update();
            const int32_t next = UpdateSelection();
            // Both sides run the same choices: a side that leaves, leaves both.
            if (next == kSceneTitle) return kSceneTitle;
            if (next == kSceneLoading) {
                n->SetMatchSetup(*setup);
                finished = 1;
                break;
            }
        }
    }
    if (finished && n->Finish()) {
        n->RequestMatchInfo();
        if (n->GetMatchSetup(*setup)) return host_ ? kSceneLoadingServer : kSceneLoadingClient;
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

int32_t CBattleNet::Own() const { return host_ ? kSceneBattleServer : kSceneBattleClient; }
int32_t CBattleNet::Select() const { return host_ ? kSceneSelectServer : kSceneSelectClient; }

void CBattleNet::Enter(int32_t) {
    PlayerProfile* profile = GetPlayerProfile(0);
    local_ = profile ? profile->Input() : nullptr;
    wait_.Start(kPeerBattle, kNetworkSceneWaitMs);
}

int32_t CBattleNet::Update() {
    CNetworkBase* n = GetNetwork();
    if (!n || n->IsDisconnected()) return LeaveAfterWait(PeerSceneWait::kLost);
    if (wait_.waiting()) {
        const PeerSceneWait::Result r = wait_.Step();
        if (r == PeerSceneWait::kWaiting) return Own();
        if (r != PeerSceneWait::kReady) return LeaveAfterWait(r);
    }
    if (IsMenuOpen() || (g_battleManager && g_battleManager->state == kBattleResults)) {
        if (!g_battleManager) return kSceneTitle;
        // The lock-step pauses; the match's word count is settled.
        n->FixMatchTotal();
        const int32_t r = g_battleManager->Update();
        if (r == kBattleToTitle) return kSceneTitle;
        if (r != kBattleLeave) return Own();
        if (!host_) {
            if (CInputManager* menu = GetMenuInput()) menu->ResetCounters();
        }
        return Select();
    }
    if (local_) local_->Update();
    n->SendInput();
    if (n->GetPeerScene() == kPeerSelect) {
        n->FixMatchTotal();
        return Select();
    }
    while (n->PopFrame()) {
        if (!g_battleManager) return kSceneTitle;
        const int32_t r = g_battleManager->Update();
        AfterBattleUpdate(Own());
        if (r == kBattleLeave) {
            n->FixMatchTotal();
            return Select();
        }
        if (r == kBattleToTitle) return kSceneTitle;
    }
    n->CopyRecordedInputs();
    return Own();
}

// ---- spectator ------------------------------------------------------------------

CLoadingWatch::CLoadingWatch() {
    guide_.Load(22);
    guide_.shown = 1;
    if (CNetworkBase* n = GetNetwork()) n->SetPeerScene(kPeerSelect);
}

void CLoadingWatch::Enter(int32_t previousId) {
    if (previousId != kSceneTitle) PlayBgm("data/bgm/op2.ogg");
}

int32_t CLoadingWatch::Update() {
    ++counter;
    guide_.Update();
    CNetworkBase* n = GetNetwork();
    if (!n) return kSceneTitle;
    n->RequestReplay();
    if (!loading) {
        if (n->IsDisconnected()) return LeaveAfterWait(PeerSceneWait::kLost);
        if (IsKeyPressed(kEscapeKey, false, false, false) || MenuButtonPressed())
            return kSceneTitle;
        BattleSetup* setup = GetBattleSetup();
        if (n->GetMatchSetup(*setup)) {
            // Both players play the watched words, each with its own option.
            for (int i = 0; i < 2; ++i) {
                setup->players[i].side = static_cast<uint8_t>(i);
                setup->players[i].input = &n->bindings[i];
            }
            ReplayRecorder* recorder = GetReplayRecorder();
            recorder->BeginRecording(1, GetGameMode());
            recorder->BeginWatching(0, setup);
            StartLoaderJob(3);
            loading = 1;
        }
    } else if (GetLoaderJob() != 3) {
        return kSceneBattleWatch;
    }
    return kSceneLoadingWatch;
}

bool CLoadingWatch::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    picture_.Draw(counter);
    guide_.Draw();
    g_renderer.EndScene();
    return true;
}

void CBattleWatch::Enter(int32_t) {
    waiting_ = true;
    start_ = platform::GetTickMs();
}

int32_t CBattleWatch::Update() {
    CNetworkBase* n = GetNetwork();
    if (!n || n->IsDisconnected()) return LeaveAfterWait(PeerSceneWait::kLost);
    if (IsKeyPressed(kEscapeKey, false, false, false) || MenuButtonPressed()) return kSceneTitle;
    n->RequestReplay();
    if (waiting_) {
        // The first words of the match: played from a small reserve.
        if (GetReplayRecorder()->UnplayedWordCount() < kWatchStartWords) {
            if (platform::GetTickMs() - start_ >= kNetworkSceneWaitMs)
                return LeaveAfterWait(PeerSceneWait::kTimedOut);
            return kSceneBattleWatch;
        }
        waiting_ = false;
    }
    if (!g_battleManager) return kSceneTitle;
    if (n->GetPeerScene() != kPeerSelect) {
        if (!n->PopFrame()) return kSceneBattleWatch;
        do {
            const uint32_t before = GetReplayRecorder()->UnplayedWordCount();
            const int32_t r = g_battleManager->Update();
            AfterBattleUpdate(kSceneBattleWatch);
            // A battle that plays no word would run on for ever.
            if (GetReplayRecorder()->UnplayedWordCount() >= before) break;
            if (r == kBattleLeave || r == kBattleToTitle) return kSceneLoadingWatch;
            if (g_battleManager->state == kBattleResults) break;
        } while (n->PopFrame());
        if (g_battleManager->state != kBattleResults) return kSceneBattleWatch;
    }
    n->SaveNetworkReplay();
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
