// What the network scenes of both games share: the wait for the peer to
// reach a scene, one try per displayed frame with an optional time-out, and
// the reason a scene sent the player back to the title.
#pragma once

#include <cstdint>
#include <string>

// Waiting for the peer to reach the battle (both come from loading) or for
// a watched match's first words: how long before giving up. The select waits
// without a limit, as its peer may still be reading a result; its player can
// leave with Escape, and a peer that is gone ends every wait.
constexpr uint32_t kNetworkSceneWaitMs = 60000;

// The texts shown on leaving.
extern const char* const kNetworkLostText;      // the peer was lost
extern const char* const kNetworkNoAnswerText;  // the peer never reached the scene

// Why a network scene sent the player back to the title (UTF-8): logged and
// left for the title to show (SetTitleNotice). Empty: nothing to show.
void SetNetworkLeaveMessage(const std::string& text);

// Waits until the peer has reached a scene: the wait ends on success, on the
// session's loss, or after the time-out.
class SceneWait {
public:
    enum Result { kWaiting, kReady, kLost, kTimedOut };
    // limitMs 0: no limit.
    void Start(uint8_t scene, uint32_t limitMs);
    // One try with the game's session (IsDisconnected, SyncScene); a null
    // session is a lost one.
    template <class Session>
    Result StepWith(Session* session) {
        if (!waiting_) return kReady;
        if (!session || session->IsDisconnected()) return kLost;
        if (session->SyncScene(scene_)) {
            waiting_ = false;
            return kReady;
        }
        return TimedOut() ? kTimedOut : kWaiting;
    }
    bool waiting() const { return waiting_; }

private:
    bool TimedOut() const;
    uint8_t scene_ = 0;
    bool waiting_ = false;
    uint32_t start_ = 0;
    uint32_t limit_ = 0;
};

// Leaves to the title (its scene id) with the reason a wait ended.
int32_t LeaveAfterWait(SceneWait::Result r);

// Called after every battle update of a network match (a test hook: the
// wiring point may install a writer of per-update state hashes).
using NetworkBattleHook = void (*)(int32_t sceneId);
void SetNetworkBattleHook(NetworkBattleHook hook);
void RunNetworkBattleHook(int32_t sceneId);
