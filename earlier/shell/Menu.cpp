#include "earlier/shell/Menu.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/Input.h"
#include "common/LayoutObjects.h"
#include "common/MenuStack.h"
#include "common/Music.h"
#include "common/NameTexture.h"
#include "common/TitleNotice.h"
#include "earlier/shell/PlayerProfile.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"

namespace dorna {

int32_t g_sceneRequest = kNoSceneRequest;
int32_t g_sceneRequestMode = 0;
bool g_endMenuOpen = false;
MenuSeam g_menuSeam;

namespace {

constexpr uint8_t kMenuEscapeKey = 1;

MenuStack<Menu> g_menus;
CInputManager* g_menuInputSource = nullptr;

// What every menu shares, loaded once at start-up.
struct MenuResources {
    CDesignBase back, frame, window, plate;
    LayoutObjects objects;
    CDesignObjectBase* plates[2] = {};
    CDesignObjectBase* dialogWindow = nullptr;
    // First answer: objects 122 and 222; second: 123 and 223.
    CDesignObjectBase* answers[4] = {};
    ManagedHandle cursorBar = 0, chooserWindow = 0, dialogText = 0;
    CSprite cursorSprite, chooserSprite, dialogTextSprite;
    WonCardsList wonCards{512.0f, true};
    TextRenderer dialogRenderer;
    ListCursor dialogCursor;
    FileListChooser chooser;
    CDesignObjectBase* plateObject = nullptr;
    bool dialogShown = false;
    std::string dialogString;
};

MenuResources& MenuRes() {
    static MenuResources* res = new MenuResources();  // lives to the process end
    return *res;
}

int32_t MenuCounter(int button) {
    return g_menuInputSource ? g_menuInputSource->buttons[button] : 0;
}
bool MenuEscapeDown() { return IsKeyPressed(kMenuEscapeKey, false, false, false); }

void ReleaseMenuTexture(ManagedHandle& h) {
    if (h) g_textureManager.Release(h);
    h = 0;
}

ManagedHandle LoadMenuPicture(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(t, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    return t;
}

void ShowDialogAnswer(int32_t answer) {
    MenuResources& r = MenuRes();
    for (int i = 0; i < 4; ++i) r.answers[i]->m_visible = (i % 2) == answer ? 1 : 0;
}

void RenderDialogText(const char* text) {
    MenuResources& r = MenuRes();
    ReleaseMenuTexture(r.dialogText);
    r.dialogString = text ? text : "";
    r.dialogText = g_textureManager.CreateFromText(text ? text : "", &r.dialogRenderer, 512, 32,
                                                   nullptr, nullptr);
    r.dialogTextSprite.Setup(r.dialogText, 0.0f, 0.0f, 307.0f, 18.0f);
}

TextStyle MenuDialogStyle() {
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.SetGradient(255, 255, 255, 160, 160, 255);
    style.outline = 1;
    style.reserved = 100000;
    style.offsetX = 0;
    style.offsetY = 2;
    return style;
}

}  // namespace

const std::string& MenuText(const char* utf8) {
    static std::map<const char*, std::string> converted;
    auto it = converted.find(utf8);
    if (it == converted.end()) it = converted.emplace(utf8, platform::Utf8ToCp932(utf8)).first;
    return it->second;
}

Menu::Menu() { g_sceneRequest = kNoSceneRequest; }
Menu::~Menu() { g_sceneRequest = kNoSceneRequest; }

void OpenMenu(Menu* menu) { g_menus.Open(menu); }
void PopMenu() { g_menus.Pop(); }
void CloseMenus() { g_menus.CloseAboveBase(); }
// Resuming shows the overlay even without a menu, so it fades out again.
void SuspendMenus(bool suspend) { g_menus.Suspend(suspend, true); }
bool IsMenuOpen() { return g_menus.IsOpen(); }
size_t GetMenuCount() { return g_menus.Count(); }
Menu* GetTopMenu() { return g_menus.Top(); }
uint8_t GetMenuOverlayAlpha() { return g_menus.OverlayAlpha(); }
bool IsMenuClosing() { return g_menus.Closing(); }
CInputManager* GetMenuInputSource() { return g_menuInputSource; }

bool MenuConfirm() { return MenuCounter(0) == 1; }
bool MenuCancel() { return MenuCounter(1) == 1 || MenuEscapeDown(); }

void UpdateMenus() {
    g_menus.Step([] { return MenuCounter(0) != 0 || MenuCounter(1) != 0 || MenuEscapeDown(); },
                 g_sceneRequest != kNoSceneRequest);
}

bool DrawMenus() {
    const uint8_t a = g_menus.OverlayAlpha();
    if (a == 0 || g_menus.AllSuspended()) return true;
    if (!g_renderer.BeginScene()) return false;
    MenuResources& r = MenuRes();
    g_renderer.SetBlendMode(kBlendAlpha);
    const uint32_t colour = static_cast<uint32_t>(a) << 24 | 0x00FFFFFFu;
    DrawMenuBackdrop(a);
    r.frame.SetColor(colour);
    r.frame.Draw();
    const bool network = g_endMenuOpen && g_menuSeam.networkExists && g_menuSeam.networkExists();
    for (int side = 0; side < 2; ++side) {
        ManagedHandle (*name)(int) = network ? g_menuSeam.networkName : g_menuSeam.profileName;
        const CDesignObjectBase* anchor = r.plates[side];
        if (name) DrawNameTexture(name(side), anchor->m_x + 88.0f, anchor->m_y + 10.0f, colour);
    }
    if (Menu* top = g_menus.Top()) top->Draw();
    g_renderer.EndScene();
    return true;
}

void InitMenuResources(CInputManager* menuInput) {
    MenuResources& r = MenuRes();
    g_menuInputSource = menuInput;
    const TextStyle style = MenuDialogStyle();
    r.dialogRenderer.SetStyle(style);
    r.wonCards.SetStyle(style);

    r.back.Load("data/menu/menuBack.dat");
    r.frame.Load("data/menu/menuProfile.dat");
    r.window.Load("data/menu/menuWindow.dat");
    r.plate.Load("data/menu/menuProfileEdit.dat");
    for (int side = 0; side < 2; ++side) {
        r.plates[side] =
            r.objects.Find<CDesignObjectBase>(r.frame, 100u + static_cast<uint32_t>(side));
        r.plates[side]->m_visible = 1;
    }
    r.plateObject = r.objects.Find<CDesignObjectBase>(r.plate, 100);
    r.plateObject->m_visible = 1;
    r.dialogWindow = r.objects.Find<CDesignObjectBase>(r.window, 21);
    const uint32_t answerIds[4] = {122, 123, 222, 223};
    for (int i = 0; i < 4; ++i)
        r.answers[i] = r.objects.Find<CDesignObjectBase>(r.window, answerIds[i]);
    r.cursorBar = LoadMenuPicture("data/menu/cursor.bmp", r.cursorSprite);
    r.dialogCursor.Bind(menuInput, 2, 0);
    r.chooserWindow = LoadMenuPicture("data/menu/profile_list_seat.bmp", r.chooserSprite);
    HideDialog();
}

TextRenderer* GetDialogTextRenderer() { return &MenuRes().dialogRenderer; }

void RestoreDialogTextStyle() { MenuRes().dialogRenderer.SetStyle(MenuDialogStyle()); }

void ReleaseMenuResources() {
    MenuResources& r = MenuRes();
    g_menus.CloseAll();
    for (CDesignBase* layout : {&r.back, &r.frame, &r.window, &r.plate}) layout->Clear();
    r.objects.Clear();
    r.plates[0] = r.plates[1] = r.dialogWindow = r.plateObject = nullptr;
    g_profileList.ReleaseTextures();
    for (auto& a : r.answers) a = nullptr;
    for (ManagedHandle* h : {&r.chooserWindow, &r.cursorBar, &r.dialogText}) ReleaseMenuTexture(*h);
    r.dialogRenderer.Release();
    r.wonCards.Release();
    r.dialogShown = false;
    g_menuInputSource = nullptr;
}

// ------------------------------------------------------------------ dialogs

void ShowQuestionDialog(const char* text, bool secondHighlighted) {
    MenuResources& r = MenuRes();
    RenderDialogText(text);
    if (r.dialogWindow) r.dialogWindow->m_visible = 1;
    r.dialogShown = true;
    r.dialogCursor.position = secondHighlighted ? 1 : 0;
    if (r.answers[0]) ShowDialogAnswer(r.dialogCursor.position);
}

void ShowMessageDialog(const char* text) {
    MenuResources& r = MenuRes();
    RenderDialogText(text);
    if (r.dialogWindow) r.dialogWindow->m_visible = 1;
    r.dialogShown = true;
    for (CDesignObjectBase* a : r.answers)
        if (a) a->m_visible = 0;
}

int32_t RunQuestionDialog() {
    MenuResources& r = MenuRes();
    if (r.dialogCursor.Update()) {
        PlaySystemSe(kSeMove);
        if (r.answers[0]) ShowDialogAnswer(r.dialogCursor.position);
        return kDialogOpen;
    }
    if (MenuCounter(0) == 1) {
        PlaySystemSe(kSeConfirm);
        HideDialog();
        return r.dialogCursor.position == 0 ? kDialogFirst : kDialogSecond;
    }
    if (MenuCounter(1) == 1 || MenuEscapeDown()) {
        PlaySystemSe(kSeCancel);
        HideDialog();
        return kDialogCancelled;
    }
    return kDialogOpen;
}

int32_t RunMessageDialog() {
    if (MenuCounter(0) == 1) {
        PlaySystemSe(kSeConfirm);
        HideDialog();
        return kDialogConfirmed;
    }
    if (MenuCounter(1) == 1 || MenuEscapeDown()) {
        PlaySystemSe(kSeCancel);
        HideDialog();
        return kDialogCancelled;
    }
    return kDialogOpen;
}

void HideDialog() {
    MenuResources& r = MenuRes();
    if (r.dialogWindow) r.dialogWindow->m_visible = 0;
    for (CDesignObjectBase* a : r.answers)
        if (a) a->m_visible = 0;
    r.dialogShown = false;
}

void DrawDialog() {
    MenuResources& r = MenuRes();
    if (!r.dialogShown || !r.dialogWindow) return;
    r.window.Draw();
    r.dialogTextSprite.Draw(r.dialogWindow->m_x + 4.0f, r.dialogWindow->m_y + 10.0f);
}

const std::string& GetDialogText() { return MenuRes().dialogString; }

bool IsDialogShown() { return MenuRes().dialogShown; }
int32_t GetDialogAnswer() { return MenuRes().dialogCursor.position; }

void GetDialogWindowPosition(float* x, float* y) {
    const CDesignObjectBase* w = MenuRes().dialogWindow;
    *x = w ? w->m_x : 0.0f;
    *y = w ? w->m_y : 0.0f;
}

ManagedHandle RenderMenuText(const char* text, int32_t width, int32_t height) {
    return g_textureManager.CreateFromText(text ? text : "", &MenuRes().dialogRenderer, width,
                                           height, nullptr, nullptr);
}

namespace {

using CMenuNotice = TNoticeMenu<Menu, ShowMessageDialog, RunMessageDialog, HideDialog, DrawDialog>;

}  // namespace

Menu* MakeNoticeMenu(const std::string& text) { return new CMenuNotice(text); }

// ------------------------------------------------ profile plate and chooser

void DrawProfilePlate(PlayerProfile* profile, float x, float y) {
    MenuResources& r = MenuRes();
    r.plate.DrawOffset(x, y);
    if (!profile || !profile->NameTexture() || !r.plateObject) return;
    CSprite name;
    name.Setup(profile->NameTexture(), 0.0f, 0.0f, 256.0f, 32.0f);
    name.Draw(x + r.plateObject->m_x + 88.0f, y + r.plateObject->m_y + 10.0f);
}

int32_t OpenProfileChooser() { return MenuRes().chooser.Open(g_profileList, g_menuInputSource); }

int32_t RunProfileChooser(std::string* fileName, std::string* displayName) {
    return MenuRes().chooser.Run(g_profileList, g_menuInputSource, fileName, displayName);
}

void DrawProfileChooser(bool showCursor) {
    MenuResources& r = MenuRes();
    r.chooser.Draw(g_profileList, r.chooserSprite, showCursor, DrawMenuCursor);
}

// ------------------------------------------------------ cursor and backdrop

void DrawMenuCursor(float x, float y, float width) {
    CSprite& s = MenuRes().cursorSprite;
    s.m_scaleX = width / 512.0f;
    s.m_scaleY = 1.0f;
    s.Draw(x, y);
}

void DrawMenuBackdrop(uint8_t alpha) {
    const uint32_t dim = static_cast<uint32_t>(alpha) * 3 / 4;
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, dim << 24, 1);
    CDesignBase& back = MenuRes().back;
    back.SetColor(static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu);
    back.Draw();
}

// ---------------------------------------------------------------- won cards

WonCardsList& WonCards() { return MenuRes().wonCards; }

}  // namespace dorna
