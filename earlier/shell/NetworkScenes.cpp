#include "earlier/shell/NetworkScenes.h"

#include "common/Input.h"
#include "common/MatchStart.h"
#include "common/netplay/NetworkScenesCore.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Hud.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/Select.h"
#include "engine/InputDevices.h"

namespace dorna {

namespace {

// The spectator's waiting screen: the loading picture, without a load of
// its own until a match to watch has come.
class WatchScreen : public CLoading {
public:
    WatchScreen() : CLoading(false) {}
    void Step() { ++counter; }
};

struct NetworkScenesKit {
    using Select = CSelect;
    using Loading = CLoading;
    using Battle = CBattle;
    using WatchScreen = dorna::WatchScreen;
    // The select's wait for both sides' first words looks the same.
    using PeerWaitScreen = dorna::WatchScreen;
    using Network = dorna::Network;
    static constexpr int32_t kModeClient = dorna::kModeClient;
    static constexpr int32_t kBattleLeave = 1;
    static constexpr int32_t kBattleToTitle = 2;
    static constexpr int32_t kResultState = kBattleResult;
    static constexpr const char* kWatchMusic = "data/bgm/op.ogg";

    static Network* GetNetwork() { return dorna::GetNetwork(); }
    static netsession::CNetworkBase& Lockstep(Network* n) { return n->Session(); }
    static void RestoreLocalInput(Network*) { RestoreNetworkLocalInput(); }
    static CInputManager* LocalBattleInput() {
        PlayerProfile* profile = GetPlayerProfile(0);
        return profile ? profile->Slot()->manager : nullptr;
    }
    static int32_t GameMode() { return GetGameMode(); }
    static bool Escape() { return IsKeyPressed(1, false, false, false); }
    static bool LeaveWatching() { return MenuCancel(); }
    static bool KeyDown(uint32_t code) { return g_inputDevices.IsKeyDown(code); }
    static bool MenuOpen() { return IsMenuOpen(); }
    static bool HasBattle() { return g_battleManager != nullptr; }
    static int32_t BattleState() { return g_battleManager->state; }
    static int32_t UpdateBattle() {
        const int32_t r = g_battleManager->Update();
        // The outside AI player reads the step once it is complete.
        PublishBattle();
        return r;
    }
    static void ResetMenuInput() {
        if (CInputManager* menu = GetMenuInputSource()) menu->ResetCounters();
    }
    static BattleSetup* GetSetup() { return GetBattleSetup(); }
    static int32_t SceneAfterMatchLoad() {
        return ::SceneAfterMatchLoad(g_battleManager, g_hud, kSceneTitle,
                                     [](const char* text) { OpenMenu(MakeNoticeMenu(text)); });
    }
    // Both players read the recorder's playback of the watched words as
    // they are.
    static void PrepareWatching(Network*, BattleSetup*) {}
    static ReplayRecorder* Recorder() { return GetReplayRecorder(); }
};

}  // namespace

IScene* CreateNetworkScene(int32_t id) { return CreateNetworkSceneOf<NetworkScenesKit>(id); }

}  // namespace dorna
