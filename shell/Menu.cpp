#include "shell/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/LayoutObjects.h"
#include "common/MenuStack.h"
#include "common/Music.h"
#include "common/NameTexture.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"

int32_t g_sceneRequest = kNoSceneRequest;
int32_t g_sceneRequestMode = 0;
uint8_t g_menuShowNetworkNames = 0;

namespace {

constexpr int kGears = 39;
MenuStack<Menu> g_menus;
CInputManager* g_menuInputSource = nullptr;
float g_menuGearAngle = 0.0f;
float g_gearRatio[kGears] = {};

// The resources every menu shares.
struct MenuResources {
    CDesignBase gearUpper, gearLower, menuFrame, dialogWindow, profilePlate;
    LayoutObjects objects;
    CDesignSprite* gears[kGears] = {};
    CDesignObjectBase* cranks[2] = {};
    CDesignObjectBase* plates[2] = {};
    CDesignObjectBase* window = nullptr;
    CDesignObjectBase* highlights[4] = {};  // objects 122, 0x7B, 222, 223
    CDesignObjectBase* plate = nullptr;
    ManagedHandle doorLeft = 0, doorRight = 0, cursorBar = 0, cursorGears[2] = {},
                  chooserWindow = 0, dialogText = 0;
    CSprite doorLeftSprite, doorRightSprite, cursorSprite, cursorGearSprites[2], chooserSprite,
        dialogTextSprite;
    WonCardsList wonCards{256.0f, false};
    TextStyle dialogStyle;
    TextRenderer dialogRenderer;
    ListCursor dialogCursor;
    FileListChooser chooser;
    bool dialogShown = false;
    bool dialogQuestion = false;
    std::string dialogString;
};

MenuResources& Res() {
    static MenuResources* res = new MenuResources();  // lives to the process end
    return *res;
}

// How gear i turns: with the master angle / divisor, with the gear on its
// shaft, or meshed with another gear (opposite way, by the tooth ratio).
struct GearRule {
    char kind;  // 'A', 'S' same shaft, 'M' meshes
    int value;  // divisor or gear
};
// clang-format off
const GearRule kGearRules[kGears] = {
    {'S', 3}, {'A', 4}, {'M', 5}, {'M', 2}, {'A', 2}, {'S', 19}, {'M', 14}, {'M', 19}, {'M', 7},
    {'M', 8}, {'M', 9}, {'S', 18}, {'M', 15}, {'S', 6}, {'M', 11}, {'S', 17}, {'A', 1}, {'M', 6},
    {'M', 10}, {'M', 20}, {'A', 1}, {'M', 27}, {'M', 21}, {'A', 1}, {'M', 26}, {'M', 24}, {'A', 1},
    {'A', 4}, {'M', 23}, {'A', 1}, {'A', 1}, {'A', 1}, {'M', 35}, {'M', 36}, {'A', 1}, {'M', 33},
    {'M', 30}, {'M', 38}, {'M', 31},
};
// clang-format on

float GearAngle(int i, float (&angles)[kGears], bool (&done)[kGears], int depth) {
    if (done[i] || depth > kGears) return angles[i];
    const GearRule& r = kGearRules[i];
    float a = 0.0f;
    switch (r.kind) {
        case 'A': a = g_menuGearAngle / static_cast<float>(r.value); break;
        case 'S': a = GearAngle(r.value, angles, done, depth + 1); break;
        default: {
            float other = GearAngle(r.value, angles, done, depth + 1);
            float teeth = g_gearRatio[i] > 0.0f ? g_gearRatio[i] : 1.0f;
            a = -other * g_gearRatio[r.value] / teeth;
            break;
        }
    }
    angles[i] = a;
    done[i] = true;
    return a;
}

ManagedHandle LoadPicture(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(t, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    return t;
}

void ReleaseTexture(ManagedHandle& h) {
    if (h) g_textureManager.Release(h);
    h = 0;
}

void ShowAll(CDesignBase& layout) {
    for (size_t i = 0; i < layout.ObjectCount(); ++i) layout.ObjectAt(i)->m_visible = 1;
}

bool EscapePressed() { return IsKeyPressed(kEscapeKey, false, false, false); }
int32_t ConfirmCounter() { return g_menuInputSource ? g_menuInputSource->buttons[0] : 0; }
int32_t CancelCounter() { return g_menuInputSource ? g_menuInputSource->buttons[1] : 0; }

void RenderDialogText(const char* text) {
    MenuResources& r = Res();
    ReleaseTexture(r.dialogText);
    r.dialogString = text ? text : "";
    r.dialogText = g_textureManager.CreateFromText(r.dialogString.c_str(), &r.dialogRenderer, 512,
                                                   32, nullptr, nullptr);
    r.dialogTextSprite.Setup(r.dialogText, 0.0f, 0.0f, 307.0f, 18.0f);
}

void ShowHighlights(int position) {
    MenuResources& r = Res();
    // Position 0: objects 0x7B and 222; position 1: 122 and 223.
    r.highlights[0]->m_visible = position == 1;
    r.highlights[1]->m_visible = position == 0;
    r.highlights[2]->m_visible = position == 0;
    r.highlights[3]->m_visible = position == 1;
}

}  // namespace

Menu::Menu() { g_sceneRequest = kNoSceneRequest; }
Menu::~Menu() { g_sceneRequest = kNoSceneRequest; }

void OpenMenu(Menu* menu) { g_menus.Open(menu); }
void PopMenu() { g_menus.Pop(); }
void CloseMenus() { g_menus.CloseAboveBase(); }
void SuspendMenus(bool suspend) { g_menus.Suspend(suspend, false); }
bool IsMenuOpen() { return g_menus.IsOpen(); }
size_t GetMenuCount() { return g_menus.Count(); }
Menu* GetTopMenu() { return g_menus.Top(); }
uint8_t GetMenuOverlayAlpha() { return g_menus.OverlayAlpha(); }
bool IsMenuClosing() { return g_menus.Closing(); }
float GetMenuGearAngle() { return g_menuGearAngle; }
CInputManager* GetMenuInputSource() { return g_menuInputSource; }

CDesignObjectBase* GetMenuGear(int index) {
    return index >= 0 && index < kGears ? Res().gears[index] : nullptr;
}
float GetMenuGearTeeth(int index) { return index >= 0 && index < kGears ? g_gearRatio[index] : 0; }

float GearTeethForWidth(int32_t w) {
    if (w > 300) return 48.0f;
    if (w > 150) return 24.0f;
    if (w > 100) return 48.0f;
    if (w > 70) return 12.0f;
    if (w > 50) return 24.0f;
    return 12.0f;
}

void AnimateMenuGears() {
    g_menuGearAngle += 0.4f;
    MenuResources& r = Res();
    float angles[kGears] = {};
    bool done[kGears] = {};
    for (int i = 0; i < kGears; ++i) {
        float a = GearAngle(i, angles, done, 0);
        if (r.gears[i]) r.gears[i]->m_sprite.m_angle = a;
    }
    const float ox = 43.0f * CosDeg(g_menuGearAngle - 90.0f);
    const float oy = 43.0f + 43.0f * SinDeg(g_menuGearAngle - 90.0f);
    for (CDesignObjectBase* crank : r.cranks) {
        if (!crank) continue;
        crank->m_offsetX = ox;
        crank->m_offsetY = oy;
    }
}

void LoadMenuResources(CInputManager* input) {
    MenuResources& r = Res();
    g_menuInputSource = input;
    r.dialogStyle = TextStyle();
    r.dialogStyle.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    r.dialogStyle.height = 14;
    r.dialogStyle.weight = 300;
    r.dialogStyle.SetGradient(255, 255, 255, 160, 160, 255);
    r.dialogStyle.outline = 1;
    r.dialogStyle.offsetY = 2;
    r.dialogRenderer.SetStyle(r.dialogStyle);
    r.wonCards.SetStyle(r.dialogStyle);

    r.gearUpper.Load("data/menu/gear/gearUpper.dat");
    r.gearLower.Load("data/menu/gear/gearLower.dat");
    r.menuFrame.Load("data/menu/menuProfile.dat");
    r.dialogWindow.Load("data/menu/menuWindow.dat");
    r.profilePlate.Load("data/menu/menuProfileEdit.dat");
    for (CDesignBase* layout :
         {&r.gearUpper, &r.gearLower, &r.menuFrame, &r.dialogWindow, &r.profilePlate})
        ShowAll(*layout);

    for (int i = 0; i < kGears; ++i) {
        CDesignBase& layout = i < 21 ? r.gearUpper : r.gearLower;
        const uint32_t id =
            i < 21 ? 100u + static_cast<uint32_t>(i) : 200u + static_cast<uint32_t>(i - 21);
        CDesignSprite* gear = r.objects.Find<CDesignSprite>(layout, id);
        r.gears[i] = gear;
        const int32_t w = static_cast<int32_t>(gear->m_sprite.m_width);
        const float half = static_cast<float>(w) / 2.0f;
        gear->m_visible = layout.Find(id) ? 1 : 0;
        gear->m_x += half;
        gear->m_y += half;
        gear->m_sprite.m_centerX = gear->m_sprite.m_centerY = half - 0.5f;
        g_gearRatio[i] = GearTeethForWidth(w);
    }
    r.cranks[0] = r.objects.Find<CDesignObjectBase>(r.gearLower, 300);
    r.cranks[1] = r.objects.Find<CDesignObjectBase>(r.gearLower, 301);
    r.plates[0] = r.objects.Find<CDesignObjectBase>(r.menuFrame, 100);
    r.plates[1] = r.objects.Find<CDesignObjectBase>(r.menuFrame, 101);
    r.window = r.objects.Find<CDesignObjectBase>(r.dialogWindow, 21);
    const uint32_t highlightIds[4] = {122, 0x7B, 222, 223};
    for (int i = 0; i < 4; ++i)
        r.highlights[i] = r.objects.Find<CDesignObjectBase>(r.dialogWindow, highlightIds[i]);
    r.plate = r.objects.Find<CDesignObjectBase>(r.profilePlate, 100);
    r.dialogShown = false;
    r.window->m_visible = 0;
    for (CDesignObjectBase* h : r.highlights) h->m_visible = 0;

    r.doorLeft = LoadPicture("data/menu/door_l.bmp", r.doorLeftSprite);
    r.doorRight = LoadPicture("data/menu/door_r.bmp", r.doorRightSprite);
    // The right door hangs from its top-right corner.
    r.doorRightSprite.m_centerX = r.doorRightSprite.m_width;
    r.cursorBar = LoadPicture("data/menu/cursor.bmp", r.cursorSprite);
    r.cursorGears[0] = LoadPicture("data/menu/cursor3.bmp", r.cursorGearSprites[0]);
    r.cursorGears[1] = LoadPicture("data/menu/cursor4.bmp", r.cursorGearSprites[1]);
    for (CSprite& s : r.cursorGearSprites) s.m_centerX = s.m_centerY = 9.5f;
    r.chooserWindow = LoadPicture("data/menu/profile_list_seat.bmp", r.chooserSprite);
    r.dialogCursor.Bind(input, 2, 0);
}

void ReleaseMenuResources() {
    MenuResources& r = Res();
    g_menus.CloseAll();
    g_profileList.ReleaseTextures();
    for (CDesignBase* layout :
         {&r.gearUpper, &r.gearLower, &r.menuFrame, &r.dialogWindow, &r.profilePlate})
        layout->Clear();
    r.objects.Clear();
    for (auto& g : r.gears) g = nullptr;
    r.cranks[0] = r.cranks[1] = r.plates[0] = r.plates[1] = r.window = r.plate = nullptr;
    for (auto& h : r.highlights) h = nullptr;
    for (ManagedHandle* h : {&r.doorLeft, &r.doorRight, &r.cursorBar, &r.cursorGears[0],
                             &r.cursorGears[1], &r.chooserWindow, &r.dialogText})
        ReleaseTexture(*h);
    r.dialogRenderer.Release();
    r.wonCards.Release();
    r.dialogShown = false;
    g_menuInputSource = nullptr;
}

void UpdateMenus() {
    AnimateMenuGears();
    g_menus.Step([] { return ConfirmCounter() != 0 || CancelCounter() != 0 || EscapePressed(); },
                 g_sceneRequest != kNoSceneRequest);
}

float MenuOverlayEase(uint8_t alpha) {
    if (alpha == 255) return 0.0f;
    if (alpha == 0) return 1.0f;
    float f = static_cast<float>(255 - alpha) / 255.0f;
    return f * f;
}

void DrawMenuDoors(uint8_t alpha) {
    MenuResources& r = Res();
    const float e = MenuOverlayEase(alpha);
    r.doorLeftSprite.SetColor(0xFF808080u);
    r.doorRightSprite.SetColor(0xFF808080u);
    r.doorLeftSprite.Draw(-400.0f * e, 0.0f);
    r.doorRightSprite.Draw(640.0f + 400.0f * e, 0.0f);
}

void DrawMenuFrames(uint8_t alpha) {
    MenuResources& r = Res();
    const float e = MenuOverlayEase(alpha);
    g_renderer.SetTextureFilter(2);
    r.gearUpper.DrawOffset(0.0f, -128.0f * e);
    r.gearLower.DrawOffset(0.0f, 128.0f * e);
    g_renderer.SetTextureFilter(1);
}

bool DrawMenus() {
    const uint8_t alpha = g_menus.OverlayAlpha();
    if (alpha == 0 || g_menus.AllSuspended()) return true;
    if (!g_renderer.BeginScene()) return false;
    MenuResources& r = Res();
    g_renderer.SetBlendMode(1);
    const uint32_t c = static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
    DrawMenuDoors(alpha);
    DrawMenuFrames(alpha);
    r.menuFrame.SetColor(c);
    r.menuFrame.Draw();
    for (int side = 0; side < 2; ++side) {
        ManagedHandle name = GetPlayerProfile(side)->NameTexture();
        CNetworkBase* network = GetNetwork();
        if (network && g_menuShowNetworkNames) name = network->NameTexture(side);
        CDesignObjectBase* plate = r.plates[side];
        DrawNameTexture(name, plate->m_x + 88.0f, plate->m_y + 10.0f, c);
    }
    if (Menu* top = g_menus.Top()) top->Draw();
    g_renderer.EndScene();
    return true;
}

// ------------------------------------------------------------------ dialogs

void ShowQuestionDialog(const char* text, bool secondHighlighted) {
    MenuResources& r = Res();
    RenderDialogText(text);
    r.window->m_visible = 1;
    r.dialogShown = true;
    r.dialogQuestion = true;
    r.dialogCursor.position = secondHighlighted ? 0 : 1;
    ShowHighlights(r.dialogCursor.position);
}

int32_t RunQuestionDialog() {
    MenuResources& r = Res();
    if (r.dialogCursor.Update()) {
        PlaySystemSe(39);
        ShowHighlights(r.dialogCursor.position);
        return 0;
    }
    if (ConfirmCounter() == 1) {
        PlaySystemSe(40);
        HideDialog();
        return 3 + r.dialogCursor.position;
    }
    if (CancelCounter() == 1 || EscapePressed()) {
        PlaySystemSe(41);
        HideDialog();
        return 2;
    }
    return 0;
}

void ShowMessageDialog(const char* text) {
    MenuResources& r = Res();
    RenderDialogText(text);
    r.window->m_visible = 1;
    r.dialogShown = true;
    r.dialogQuestion = false;
    for (CDesignObjectBase* h : r.highlights) h->m_visible = 0;
}

namespace {

using CMenuNotice = TNoticeMenu<Menu, ShowMessageDialog, RunMessageDialog, HideDialog, DrawDialog>;

}  // namespace

Menu* MakeNoticeMenu(const std::string& text) { return new CMenuNotice(text); }

int32_t RunMessageDialog() {
    if (ConfirmCounter() == 1) {
        PlaySystemSe(40);
        HideDialog();
        return 1;
    }
    if (CancelCounter() == 1 || EscapePressed()) {
        PlaySystemSe(41);
        HideDialog();
        return 2;
    }
    return 0;
}

TextRenderer* GetMenuTextRenderer() { return &Res().dialogRenderer; }

void HideDialog() {
    MenuResources& r = Res();
    if (r.window) r.window->m_visible = 0;
    for (CDesignObjectBase* h : r.highlights)
        if (h) h->m_visible = 0;
    r.dialogShown = false;
}

void DrawDialog() {
    MenuResources& r = Res();
    if (!r.dialogShown) return;
    r.dialogWindow.Draw();
    r.dialogTextSprite.Draw(r.window->m_x + 4.0f, r.window->m_y + 10.0f);
}

const std::string& GetDialogText() { return Res().dialogString; }

bool IsDialogShown() { return Res().dialogShown; }
void GetDialogWindowPosition(float* x, float* y) {
    const CDesignObjectBase* w = Res().window;
    if (x) *x = w ? w->m_x : 0.0f;
    if (y) *y = w ? w->m_y : 0.0f;
}
int32_t GetDialogPosition() { return Res().dialogCursor.position; }

// ------------------------------------------------------------ cursor, plates

void DrawMenuCursor(float x, float y, float width) {
    MenuResources& r = Res();
    r.cursorSprite.m_scaleX = width / 512.0f;
    r.cursorSprite.m_scaleY = 1.0f;
    r.cursorSprite.Draw(x - 7.0f, y);
    g_renderer.SetTextureFilter(2);
    r.cursorGearSprites[0].m_angle = 4.0f * g_menuGearAngle;
    r.cursorGearSprites[0].Draw(x - 7.0f, y + 8.0f);
    r.cursorGearSprites[1].m_angle = -4.0f * g_menuGearAngle;
    r.cursorGearSprites[1].Draw(x - 21.0f, y - 1.0f);
    g_renderer.SetTextureFilter(1);
}

void DrawProfilePlate(PlayerProfile* profile, float x, float y) {
    MenuResources& r = Res();
    r.profilePlate.DrawOffset(x, y);
    if (profile)
        DrawNameTexture(profile->NameTexture(), r.plate->m_x + 88.0f + x, r.plate->m_y + 10.0f + y,
                        0xFFFFFFFFu);
}

void OpenProfileChooser() { Res().chooser.Open(g_profileList, g_menuInputSource); }

int32_t RunProfileChooser(std::string* fileName, std::string* displayName) {
    return Res().chooser.Run(g_profileList, g_menuInputSource, fileName, displayName);
}

void DrawProfileChooser(bool showCursor) {
    MenuResources& r = Res();
    r.chooser.Draw(g_profileList, r.chooserSprite, showCursor, DrawMenuCursor);
}

// ---------------------------------------------------------------- won cards

WonCardsList& WonCards() { return Res().wonCards; }
