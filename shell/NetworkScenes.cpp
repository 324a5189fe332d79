#include "shell/NetworkScenes.h"

#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/Hud.h"
#include "common/MatchStart.h"
#include "common/netplay/NetworkScenesCore.h"
#include "engine/InputDevices.h"
#include "engine/Renderer.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/LogoScenes.h"
#include "shell/Menu.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"
#include "shell/Select.h"

PeerSceneWait::Result PeerSceneWait::Step() { return StepWith(GetNetwork()); }

namespace {

// What a network scene shows while it waits: the loading picture with its
// turning gears, and a guide when it has one.
class WaitPicture {
public:
    explicit WaitPicture(int32_t guide = -1) {
        if (guide < 0) return;
        guide_.Load(guide);
        guide_.shown = 1;
    }
    void Step() {
        ++counter_;
        guide_.Update();
    }
    bool Draw() {
        if (!g_renderer.BeginScene()) return false;
        g_renderer.Clear();
        picture_.Draw(counter_);
        guide_.Draw();
        g_renderer.EndScene();
        return true;
    }

private:
    LoadingPicture picture_;
    GuideBar guide_;
    int32_t counter_ = 0;
};

// The spectator's waiting screen, with the guide that says how to leave.
class WatchScreen : public IScene {
public:
    void Step() { picture_.Step(); }
    bool Draw() override { return picture_.Draw(); }

private:
    WaitPicture picture_{22};
};

struct NetworkScenesKit {
    using Select = CSelect;
    using Loading = CLoading;
    using Battle = CBattle;
    using WatchScreen = ::WatchScreen;
    // The select's wait for both sides' first words, without a guide: the
    // spectator's names a button that does not leave the select.
    using PeerWaitScreen = WaitPicture;
    using Network = CNetworkBase;
    static constexpr int32_t kModeClient = kModeNetworkClient;
    static constexpr int32_t kBattleLeave = ::kBattleLeave;
    static constexpr int32_t kBattleToTitle = ::kBattleToTitle;
    static constexpr int32_t kResultState = kBattleResults;
    static constexpr const char* kWatchMusic = "data/bgm/op2.ogg";

    static Network* GetNetwork() { return ::GetNetwork(); }
    static Network& Lockstep(Network* n) { return *n; }
    static void RestoreLocalInput(Network* n) { n->localInput = n->defaultLocalInput; }
    static CInputManager* LocalBattleInput() {
        PlayerProfile* profile = GetPlayerProfile(0);
        return profile ? profile->Input() : nullptr;
    }
    static int32_t GameMode() { return GetGameMode(); }
    static bool Escape() { return IsKeyPressed(kEscapeKey, false, false, false); }
    static bool LeaveWatching() {
        const CInputManager* in = GetMenuInputState();
        return in && (in->buttons[0] == 1 || in->buttons[1] == 1);
    }
    static bool KeyDown(uint32_t code) { return g_inputDevices.IsKeyDown(code); }
    static bool MenuOpen() { return IsMenuOpen(); }
    static bool HasBattle() { return g_battleManager != nullptr; }
    static int32_t BattleState() { return g_battleManager->state; }
    static int32_t UpdateBattle() { return g_battleManager->Update(); }
    static void ResetMenuInput() {
        if (CInputManager* menu = GetMenuInput()) menu->ResetCounters();
    }
    static BattleSetup* GetSetup() { return GetBattleSetup(); }
    static int32_t SceneAfterMatchLoad() {
        return ::SceneAfterMatchLoad(g_battleManager, g_hud, kSceneTitle,
                                     [](const char* text) { OpenMenu(MakeNoticeMenu(text)); });
    }
    static void PrepareWatching(Network* n, BattleSetup* setup) {
        // Both players play the watched words, each with its own option.
        for (int i = 0; i < 2; ++i) {
            setup->players[i].side = static_cast<uint8_t>(i);
            setup->players[i].input = &n->bindings[i];
        }
    }
    static ReplayRecorder* Recorder() { return GetReplayRecorder(); }
};

}  // namespace

IScene* CreateNetworkScene(int32_t id) { return CreateNetworkSceneOf<NetworkScenesKit>(id); }
