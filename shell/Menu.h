// The menu stack and the widgets the menus share: every menu or dialog
// screen is a Menu on one game-wide stack; only the top one is updated and
// drawn, above the scene, inside the overlay (sliding doors, gear frames,
// the players' name plates). Menus ask for scene changes through the
// pending scene request, which the title turns into a mode and a scene.
// Everything here runs on the game-loop thread.
#pragma once

#include <cstdint>
#include <string>

#include "common/GuideBar.h"
#include "common/ListCursor.h"
#include "common/MenuStack.h"
#include "common/TitleNotice.h"
#include "common/WonCardsList.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

class CInputManager;
class CDesignBase;
class CDesignObjectBase;
class PlayerProfile;
class TextRenderer;

constexpr int32_t kNoSceneRequest = 22;
extern int32_t g_sceneRequest;
extern int32_t g_sceneRequestMode;
// The name plates show the network players' names (end-of-match menu).
extern uint8_t g_menuShowNetworkNames;

class Menu : public MenuBase {
public:
    // Every menu made or deleted clears the pending scene request.
    Menu();
    ~Menu() override;
};

// The stack owns the menu from now on.
void OpenMenu(Menu* menu);
void PopMenu();
// Deletes every menu above the suspended base, top first.
void CloseMenus();
// true: the open menus become the suspended base (hidden, not updated);
// false: the top menu resumes and the base is lifted.
void SuspendMenus(bool suspend);
bool IsMenuOpen();
void LoadMenuResources(CInputManager* input);
void ReleaseMenuResources();
// The menu step, last in the per-turn input step.
void UpdateMenus();
// The menu overlay and the top menu; false when the device was busy.
bool DrawMenus();

size_t GetMenuCount();
Menu* GetTopMenu();
uint8_t GetMenuOverlayAlpha();
bool IsMenuClosing();
float GetMenuGearAngle();
CInputManager* GetMenuInputSource();
// Turns the gears of both frames by one step (part of the menu step).
void AnimateMenuGears();
// Gear i (0..20 upper frame objects 100..120, 21..38 lower 200..217).
CDesignObjectBase* GetMenuGear(int index);
float GetMenuGearTeeth(int index);
// The tooth count of a gear picture of width w.
float GearTeethForWidth(int32_t w);

// Dialogs: one at a time, drawn by the menu that shows it.
void ShowQuestionDialog(const char* text, bool secondHighlighted);
// 0 undecided, 3 or 4 confirmed at position 0 or 1, 2 cancelled.
int32_t RunQuestionDialog();
void ShowMessageDialog(const char* text);
// 0 waiting, 1 confirmed, 2 cancelled.
int32_t RunMessageDialog();
void HideDialog();
void DrawDialog();

// A menu that shows the text in the message dialog until it is confirmed.
Menu* MakeNoticeMenu(const std::string& text);
// The menus' shared text renderer (the dialogs' text); a screen may set its
// own style on it, which then stays.
TextRenderer* GetMenuTextRenderer();
bool IsDialogShown();
// The text the dialog shows now (or showed last).
const std::string& GetDialogText();
// The dialog window's top-left corner.
void GetDialogWindowPosition(float* x, float* y);
int32_t GetDialogPosition();

void DrawMenuCursor(float x, float y, float width);
void DrawMenuDoors(uint8_t alpha);
void DrawMenuFrames(uint8_t alpha);
// 0 at full alpha, 1 at none, else ((255 - alpha) / 255)^2.
float MenuOverlayEase(uint8_t alpha);
void DrawProfilePlate(PlayerProfile* profile, float x, float y);
void OpenProfileChooser();
// 1 chosen (both names set; the display name shortened), 2 cancelled, 0 otherwise.
int32_t RunProfileChooser(std::string* fileName, std::string* displayName);
void DrawProfileChooser(bool showCursor);

// The end-of-match menu's list of won cards, with the menus' resources.
WonCardsList& WonCards();

// The guide picture along the bottom of the screen, standing still.
class GuideBar : public GuideBarCore {
public:
    GuideBar() : GuideBarCore(464.0f, 0.0f) {}
};
