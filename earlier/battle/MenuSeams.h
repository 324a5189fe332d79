// Where the battle managers and the menus over a battle meet: the managers
// open the pause, practice, end-of-battle and continue menus through
// g_battleMenuSeam (filled by the shell's menus), and the menus set the
// manager's stored result and continue a story through g_menuManagerSeam
// (filled by the battle managers' owner). A null entry does nothing (reads
// 0 or false).
#pragma once

#include <cstdint>

namespace dorna {

class CBattleManagerBase;

// The menus a battle manager opens.
enum : int32_t {
    kBattleMenuPause = 0,     // CMenuBattle
    kBattleMenuPractice = 1,  // CMenuPractice
    kBattleMenuEnd = 2,       // CMenuEnd
    kBattleMenuContinue = 3,  // CMenuContinue (story manager)
};

struct BattleMenuSeam {
    // Opens the menu of the kind over the manager's battle.
    void (*openBattleMenu)(int32_t kind, CBattleManagerBase* manager) = nullptr;
};
extern BattleMenuSeam g_battleMenuSeam;

struct MenuManagerSeam {
    // The result the manager's Update returns while a menu is open: 0 none,
    // 1 the match is over (back to the select), 2 back to the title.
    int32_t (*storedResult)(CBattleManagerBase* manager) = nullptr;
    void (*setStoredResult)(CBattleManagerBase* manager, int32_t result) = nullptr;
    // The story manager's continues left and whether the player has
    // continued in this story.
    int32_t (*continuesLeft)(CBattleManagerBase* manager) = nullptr;
    bool (*hasContinued)(CBattleManagerBase* manager) = nullptr;
    // One continue fewer, and the has-continued flag set.
    void (*useContinue)(CBattleManagerBase* manager) = nullptr;
    // CBattleManagerStory::Continue: the lost stage again.
    void (*continueStory)(CBattleManagerBase* manager) = nullptr;
};
extern MenuManagerSeam g_menuManagerSeam;

// The cards the player wins with this battle: set and raised by the battle
// managers and the story's result display, turned into cards by the
// end-of-battle menu (at most 32).
extern int8_t g_cardAwardCount;

}  // namespace dorna
