// The earlier game's menus: one stack of Menu objects over the scene, only
// the top one updated and drawn above a dimming backdrop and the frame with
// the players' name plates; the dialog window every menu shares, the cursor
// bar, the scrolling guide pictures and the list of won cards. Menus ask for
// scene changes through g_sceneRequest (22 none) and g_sceneRequestMode.
// Everything here runs on the game-loop thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/GuideBar.h"
#include "common/ListCursor.h"
#include "common/MenuStack.h"
#include "common/WonCardsList.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

class CInputManager;
class TextRenderer;

namespace dorna {

class PlayerProfile;

constexpr int32_t kNoSceneRequest = 22;
extern int32_t g_sceneRequest;
extern int32_t g_sceneRequestMode;
// The end-of-battle menu is open: the frame's name plates show the network
// players' names when a network object exists.
extern bool g_endMenuOpen;

// System sounds of the menus.
constexpr uint32_t kSeMove = 39, kSeConfirm = 40, kSeCancel = 41;
// The chosen item's colour and the others'.
constexpr uint32_t kItemChosen = 0xFFFFFFFFu, kItemOther = 0xFF808080u;

// A text of the system (UTF-8) in the game's code page, converted once.
const std::string& MenuText(const char* utf8);

class Menu : public ::MenuBase {
public:
    // Making or deleting any menu clears the pending scene request.
    Menu();
    ~Menu() override;
};

// What the frame's name plates show, from neighbours built elsewhere; a null
// entry shows no name (and no network object).
struct MenuSeam {
    // The rendered name of a side's profile (0 player 1, 1 player 2).
    ManagedHandle (*profileName)(int side) = nullptr;
    bool (*networkExists)() = nullptr;
    ManagedHandle (*networkName)(int side) = nullptr;
};
extern MenuSeam g_menuSeam;

// The stack owns the menu from now on; it becomes the top.
void OpenMenu(Menu* menu);
void PopMenu();
// Deletes the menus above the suspended base, newest first.
void CloseMenus();
// true: every open menu is suspended (hidden, counts as closed); false: the
// base is lifted, the overlay comes back at once and the top menu resumes.
void SuspendMenus(bool suspend);
bool IsMenuOpen();
// The per-update step, after the input managers.
void UpdateMenus();
// After the scene has drawn; false when the device was busy.
bool DrawMenus();
// Start-up and shut-down.
void InitMenuResources(CInputManager* menuInput);
void ReleaseMenuResources();

size_t GetMenuCount();
Menu* GetTopMenu();
uint8_t GetMenuOverlayAlpha();
bool IsMenuClosing();
CInputManager* GetMenuInputSource();

// The menu input read the way every menu reads it: a button counts on the
// update its counter is exactly 1; Esc cancels everywhere.
bool MenuConfirm();
bool MenuCancel();

// Dialogs, one at a time, drawn by the menu that shows them.
// Highlights the first answer unless secondHighlighted.
void ShowQuestionDialog(const char* text, bool secondHighlighted);
void ShowMessageDialog(const char* text);
enum : int32_t {
    kDialogOpen = 0,
    kDialogConfirmed = 1,
    kDialogCancelled = 2,
    kDialogFirst = 3,
    kDialogSecond = 4
};
// kDialogOpen, kDialogFirst, kDialogSecond or kDialogCancelled.
int32_t RunQuestionDialog();
// kDialogOpen, kDialogConfirmed or kDialogCancelled.
int32_t RunMessageDialog();
void HideDialog();
void DrawDialog();
// The dialog's text renderer: the deck editor renders card texts with it in
// a style of its own, and puts the dialog's style back when it closes.
TextRenderer* GetDialogTextRenderer();
void RestoreDialogTextStyle();
bool IsDialogShown();
// The text the dialog shows (or showed last).
const std::string& GetDialogText();
// The highlighted answer: 0 the first, 1 the second.
int32_t GetDialogAnswer();
// The dialog window's top-left corner.
void GetDialogWindowPosition(float* x, float* y);
// A text (the game's code page) in the dialogs' style, in a new texture.
ManagedHandle RenderMenuText(const char* text, int32_t width, int32_t height);
// A menu that shows the text (UTF-8) in the message dialog until it is
// answered: why the game came back to the title.
Menu* MakeNoticeMenu(const std::string& text);

// The profile plate: its layout offset by (x, y) and the profile's name
// (when given) on it.
void DrawProfilePlate(PlayerProfile* profile, float x, float y);
// Rescans the profile list and binds the chooser's cursor (16 visible rows,
// the menu input's vertical counter) at row 0; the number of profiles.
int32_t OpenProfileChooser();
// kDialogOpen while choosing; kDialogConfirmed with the row's file name and
// display name written out; kDialogCancelled. Left and right turn a page.
int32_t RunProfileChooser(std::string* fileName, std::string* displayName);
void DrawProfileChooser(bool showCursor);

// The cursor bar at (x, y), scaled to width.
void DrawMenuCursor(float x, float y, float width);
// Black at alpha * 3 / 4 over the screen, then the backdrop layout.
void DrawMenuBackdrop(uint8_t alpha);

// The end-of-match menu's list of won cards, with the menus' resources.
WonCardsList& WonCards();

// The guide picture along the bottom of the screen, scrolling left by half
// a pixel per update.
class GuideBar : public GuideBarCore {
public:
    GuideBar() : GuideBarCore(456.0f, 0.5f) {}
};

}  // namespace dorna
