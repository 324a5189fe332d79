// The network scenes both games run, over a kit of the game's own scenes and
// battle: the select, loading and battle scenes of the host (8, 10, 13) and
// the client (9, 11, 14), driven by the session's lock-step instead of the
// local devices, and the spectator's waiting and watching scenes (12, 15)
// fed by the recorded words of the watched match. Every one of them leaves
// to the title when the session is lost or the player leaves; a lost peer
// is told on the title. No scene blocks: the waits for the peer are one try
// per update, and those that could last for ever end after a time-out with
// a message.
//
// The kit gives: Select, Loading, Battle (the game's scenes), WatchScreen
// (the spectator's waiting screen: a scene with Step(), counting and
// animating, and Draw), PeerWaitScreen (what the select shows until both
// sides choose: Step() and Draw(), a whole frame), Network (the game-wide object: PopFrame,
// networkInputs, SetMatchSetup and GetMatchSetup with the game's setup);
// kModeClient, kBattleLeave, kBattleToTitle (the battle manager's results),
// kResultState (its result state), kWatchMusic; and GetNetwork(),
// Lockstep(network) (the session the lock-step calls go to: SyncScene,
// SendInput, Finish, RequestMatchInfo, GetPeerScene, SetPeerScene, SetDelay,
// CopyRecordedInputs, FixMatchTotal, RequestReplay, SaveNetworkReplay,
// IsDisconnected), RestoreLocalInput(network), LocalBattleInput(),
// GameMode(), Escape(), LeaveWatching() (the spectator's leave buttons),
// KeyDown(code), MenuOpen(), HasBattle(), BattleState(), UpdateBattle(),
// ResetMenuInput(), GetSetup(), SceneAfterMatchLoad() (kSceneBattle for a
// loaded match that can start; otherwise the match unloaded, the player told
// and another scene), PrepareWatching(network, setup) (the
// players' inputs for the watched words), Recorder() (the game's replay
// recorder, which plays the watched words back).
#pragma once

#include <cstdint>

#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "common/netplay/NetworkSession.h"
#include "common/netplay/SceneWait.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "platform/Threads.h"

// A spectator starts watching once this many words wait to be played.
constexpr uint32_t kWatchStartWords = 5;

template <class Kit>
class TSelectNet : public Kit::Select {
public:
    explicit TSelectNet(bool host) : host_(host) {}

    void Enter(int32_t previousId) override {
        if (typename Kit::Network* n = Kit::GetNetwork()) Kit::RestoreLocalInput(n);
        Kit::Select::Enter(previousId);
        finished = 0;
        wait_.Start(netsession::kSceneSelect, 0);
    }

    // Until its first step with both sides' words the select stands as it
    // was built, nothing slid in or placed (the peer may still be reading a
    // result): the wait is shown instead.
    bool Draw() override { return started ? Kit::Select::Draw() : waitScreen_.Draw(); }

    int32_t Update() override {
        const int32_t own = host_ ? kSceneSelectServer : kSceneSelectClient;
        if (!started) waitScreen_.Step();
        typename Kit::Network* n = Kit::GetNetwork();
        if (!n || Kit::Lockstep(n).IsDisconnected()) return LeaveAfterWait(SceneWait::kLost);
        auto& s = Kit::Lockstep(n);
        if (Kit::Escape()) return kSceneTitle;
        if (!host_ && Kit::GameMode() != Kit::kModeClient) return kSceneTitle;
        if (wait_.waiting()) {
            const SceneWait::Result r = wait_.StepWith(&s);
            if (r == SceneWait::kWaiting) return own;
            if (r != SceneWait::kReady) return LeaveAfterWait(r);
        }
        // The client asks for an input delay with either Shift and a digit:
        // 1 to 9 give 0 to 8, the highest held last.
        if (!host_ && (Kit::KeyDown(42) || Kit::KeyDown(54))) {
            for (uint32_t key = 2; key <= 10; ++key)
                if (Kit::KeyDown(key)) s.SetDelay(static_cast<int8_t>(key - 2));
        }
        if (!finished) {
            s.SendInput();
            while (n->PopFrame()) {
                for (QueuedInputManager& in : n->networkInputs) in.Update();
                const int32_t next = this->UpdateSelection();
                started = 1;
                // Both sides run the same choices: a side that leaves, leaves both.
                if (next == kSceneTitle) return kSceneTitle;
                if (next == kSceneLoading) {
                    n->SetMatchSetup(*this->setup);
                    finished = 1;
                    break;
                }
            }
        }
        if (finished && s.Finish()) {
            s.RequestMatchInfo();
            if (n->GetMatchSetup(*this->setup))
                return host_ ? kSceneLoadingServer : kSceneLoadingClient;
        }
        return own;
    }

    uint8_t finished = 0;
    uint8_t started = 0;  // the selection has taken a step

private:
    bool host_;
    SceneWait wait_;
    typename Kit::PeerWaitScreen waitScreen_;
};

template <class Kit>
class TLoadingNet : public Kit::Loading {
public:
    explicit TLoadingNet(bool host) : host_(host) {}
    int32_t Update() override {
        const int32_t next = Kit::Loading::Update();
        if (next == kSceneLoading) return host_ ? kSceneLoadingServer : kSceneLoadingClient;
        // A match that cannot start is unloaded and the player told: the
        // session ends on the title, where the peer sees it gone.
        if (next != kSceneBattle) return kSceneTitle;
        return host_ ? kSceneBattleServer : kSceneBattleClient;
    }

private:
    bool host_;
};

template <class Kit>
class TBattleNet : public Kit::Battle {
public:
    explicit TBattleNet(bool host) : host_(host) {}

    void Enter(int32_t) override {
        local_ = Kit::LocalBattleInput();
        wait_.Start(netsession::kSceneBattle, kNetworkSceneWaitMs);
    }

    int32_t Update() override {
        typename Kit::Network* n = Kit::GetNetwork();
        if (!n || Kit::Lockstep(n).IsDisconnected()) return LeaveAfterWait(SceneWait::kLost);
        auto& s = Kit::Lockstep(n);
        if (wait_.waiting()) {
            const SceneWait::Result r = wait_.StepWith(&s);
            if (r == SceneWait::kWaiting) return Own();
            if (r != SceneWait::kReady) return LeaveAfterWait(r);
        }
        if (Kit::MenuOpen() || (Kit::HasBattle() && Kit::BattleState() == Kit::kResultState)) {
            if (!Kit::HasBattle()) return kSceneTitle;
            // The lock-step pauses; the match's word count is settled.
            s.FixMatchTotal();
            const int32_t r = Kit::UpdateBattle();
            if (r == Kit::kBattleToTitle) return kSceneTitle;
            if (r != Kit::kBattleLeave) return Own();
            if (!host_) Kit::ResetMenuInput();
            return Select();
        }
        if (local_) local_->Update();
        s.SendInput();
        if (s.GetPeerScene() == netsession::kSceneSelect) {
            s.FixMatchTotal();
            return Select();
        }
        while (n->PopFrame()) {
            if (!Kit::HasBattle()) return kSceneTitle;
            const int32_t r = Kit::UpdateBattle();
            RunNetworkBattleHook(Own());
            if (r == Kit::kBattleLeave) {
                s.FixMatchTotal();
                return Select();
            }
            if (r == Kit::kBattleToTitle) return kSceneTitle;
        }
        s.CopyRecordedInputs();
        return Own();
    }

private:
    int32_t Own() const { return host_ ? kSceneBattleServer : kSceneBattleClient; }
    int32_t Select() const { return host_ ? kSceneSelectServer : kSceneSelectClient; }
    bool host_;
    CInputManager* local_ = nullptr;
    SceneWait wait_;
};

template <class Kit>
class TLoadingWatch : public Kit::WatchScreen {
public:
    TLoadingWatch() {
        if (typename Kit::Network* n = Kit::GetNetwork())
            Kit::Lockstep(n).SetPeerScene(netsession::kSceneSelect);
    }
    void Enter(int32_t previousId) override {
        if (previousId != kSceneTitle) ::PlayBgm(Kit::kWatchMusic);
    }
    int32_t Update() override {
        this->Step();
        typename Kit::Network* n = Kit::GetNetwork();
        if (!n) return kSceneTitle;
        auto& s = Kit::Lockstep(n);
        s.RequestReplay();
        if (!loading) {
            if (s.IsDisconnected()) return LeaveAfterWait(SceneWait::kLost);
            if (Kit::Escape() || Kit::LeaveWatching()) return kSceneTitle;
            auto* setup = Kit::GetSetup();
            if (n->GetMatchSetup(*setup)) {
                Kit::PrepareWatching(n, setup);
                auto* recorder = Kit::Recorder();
                recorder->BeginRecording(1, Kit::GameMode());
                recorder->BeginWatching(0, setup);
                StartLoaderJob(3);
                loading = 1;
            }
        } else if (GetLoaderJob() != 3) {
            return Kit::SceneAfterMatchLoad() == kSceneBattle ? kSceneBattleWatch : kSceneTitle;
        }
        return kSceneLoadingWatch;
    }

    uint8_t loading = 0;
};

template <class Kit>
class TBattleWatch : public Kit::Battle {
public:
    void Enter(int32_t) override {
        waiting_ = true;
        start_ = platform::GetTickMs();
    }
    int32_t Update() override {
        typename Kit::Network* n = Kit::GetNetwork();
        if (!n || Kit::Lockstep(n).IsDisconnected()) return LeaveAfterWait(SceneWait::kLost);
        if (Kit::Escape() || Kit::LeaveWatching()) return kSceneTitle;
        auto& s = Kit::Lockstep(n);
        s.RequestReplay();
        if (waiting_) {
            // The first words of the match: played from a small reserve.
            if (Kit::Recorder()->UnplayedWordCount() < kWatchStartWords) {
                if (platform::GetTickMs() - start_ >= kNetworkSceneWaitMs)
                    return LeaveAfterWait(SceneWait::kTimedOut);
                return kSceneBattleWatch;
            }
            waiting_ = false;
        }
        if (!Kit::HasBattle()) return kSceneTitle;
        if (s.GetPeerScene() != netsession::kSceneSelect) {
            if (!n->PopFrame()) return kSceneBattleWatch;
            do {
                const uint32_t before = Kit::Recorder()->UnplayedWordCount();
                const int32_t r = Kit::UpdateBattle();
                RunNetworkBattleHook(kSceneBattleWatch);
                // A battle that plays no word would run on for ever.
                if (Kit::Recorder()->UnplayedWordCount() >= before) break;
                if (r == Kit::kBattleLeave || r == Kit::kBattleToTitle) return kSceneLoadingWatch;
                if (Kit::BattleState() == Kit::kResultState) break;
            } while (n->PopFrame());
            if (Kit::BattleState() != Kit::kResultState) return kSceneBattleWatch;
        }
        s.SaveNetworkReplay();
        return kSceneLoadingWatch;
    }

private:
    bool waiting_ = false;
    uint32_t start_ = 0;
};

// The network scene of the id; null for another id.
template <class Kit>
IScene* CreateNetworkSceneOf(int32_t id) {
    switch (id) {
        case kSceneSelectServer: return new TSelectNet<Kit>(true);
        case kSceneSelectClient: return new TSelectNet<Kit>(false);
        case kSceneLoadingServer: return new TLoadingNet<Kit>(true);
        case kSceneLoadingClient: return new TLoadingNet<Kit>(false);
        case kSceneLoadingWatch: return new TLoadingWatch<Kit>();
        case kSceneBattleServer: return new TBattleNet<Kit>(true);
        case kSceneBattleClient: return new TBattleNet<Kit>(false);
        case kSceneBattleWatch: return new TBattleWatch<Kit>();
        default: return nullptr;
    }
}
