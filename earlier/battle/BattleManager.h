// The earlier game's versus battle manager (against a player or the
// computer, practice, network play and replays): the match states, rounds
// and knock-outs, the weather timer of the fight, the win quote and the end
// menu. The arcade manager builds on it.
#pragma once

#include <cstdint>
#include <memory>

#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/battle/MenuSeams.h"

namespace dorna {

// The modes the managers tell apart.
constexpr int32_t kManagerModeStory = 0;
constexpr int32_t kManagerModeStoryBattle = 7;
constexpr int32_t kManagerModePractice = 8;
constexpr int32_t kReplayRecording = 1;
constexpr int32_t kReplayPlayingBack = 2;
// The cancel sound, and the input button that opens the pause menu.
constexpr uint32_t kCancelSe = 41;
constexpr int32_t kStartButton = 6;
// The menus by mode: practice has its own pause menu.
constexpr int32_t kMenuBattle = kBattleMenuPause;
constexpr int32_t kMenuPractice = kBattleMenuPractice;
constexpr int32_t kMenuEnd = kBattleMenuEnd;
constexpr int32_t kMenuContinue = kBattleMenuContinue;

// The game mode and replay state in force, and the manager's neighbours'
// simple questions (each false or none without its entry).
int32_t ManagerGameMode();
int32_t ManagerReplayState();
bool ManagerPlayingBack();
bool ManagerRecording();
bool ManagerNetworkPlay();
bool ManagerEscPressed();
bool ManagerMenuOpen();
// Opens a menu (MenuSeams.h) over the manager.
void ManagerOpenMenu(int32_t menu, CBattleManagerBase* manager);
// The HUD's centre effect (none for -1) and its slide.
void ManagerCentreEffect(int32_t id);
void ManagerSlideOut();
// The step of the manager's state (0..6); an unknown state does nothing.
int32_t RunManagerState(CBattleManagerBase& m);
// "data/bgm/st%02d.ogg" with the music number.
void StageMusicPath(int32_t music, char (&path)[32]);

// Loader job 2's maker of the manager of a kind (BattleObjectKinds), stored
// in g_battleManager, and the menus' view of the managers
// (g_menuManagerSeam); called at the program's wiring point.
void InstallBattleManagerMakers();

class CBattleManager : public CBattleManagerBase {
public:
    CBattleManager();
    ~CBattleManager() override;

    BATTLE_MANAGER_STATE_STEPS;

    // The win quote of the match's winner about its loser (entry of state 5).
    void StartWinQuote();
    // The result step's shared part: input released, the HUD slides out and
    // the quote plays; true once it has finished.
    bool StepWinQuote();

    std::unique_ptr<IWinQuoteScenario> winQuote;  // null: no scenario player
    // 0 before the first round, 1 before the second, 2 for the final round;
    // the round call shows HUD effect 10 + this.
    int8_t roundCounter = 0;
    // The setup of the match (the arcade's next opponent goes into it).
    BattleSetup setup;

protected:
    // The versus Load's steps from the replay on (the arcade runs them with
    // its own setup).
    void LoadMatch(const BattleSetup& setup);
};

}  // namespace dorna
