#include "earlier/shell/BattleMenus.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "common/FileNames.h"
#include "common/Input.h"
#include "common/Music.h"
#include "common/PauseMenuItems.h"
#include "common/ReplayMenuText.h"
#include "earlier/battle/MenuSeams.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/ScoreData.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"

namespace dorna {

BattleMenuServices g_battleMenuServices;

const char* const kAskSaveReplayToSelect = "セレクトへ戻ります。リプレイを保存しますか？";
const char* const kAskSaveReplayToTitle = "タイトルに戻ります。リプレイを保存しますか？";
const char* const kAskSaveReplay = "リプレイを保存しますか？";
const char* const kAskContinue = "コンティニューしますか？   あと%d回";

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int32_t kContinueFade = 60;

// A replay is offered and saved only once a battle update was recorded: a
// story left in its first scene holds no match to play back.
bool RecordingReplay() {
    return GetReplayState() == kReplayRecord && GetReplayRecorder()->HasRecordedMatch();
}
bool AutoSaveReplay() { return GetConfig()->autoSaveReplay != 0; }

// Saved without a question (the configuration's automatic save): a replay
// that could not be written is only logged.
void SaveBattleReplay() { SaveCurrentReplay(); }

// After the player said yes: the message says whether the replay was kept.
void SaveReplayAndSay() {
    const bool saved = SaveCurrentReplay();
    ShowMessageDialog(ReplayMenuText(saved ? kReplaySavedMessage : kReplayNotSavedMessage).c_str());
}

int32_t ManagerResult(CBattleManagerBase* m) {
    return m && g_menuManagerSeam.storedResult ? g_menuManagerSeam.storedResult(m) : 0;
}

void SetManagerResult(CBattleManagerBase* m, int32_t result) {
    if (m && g_menuManagerSeam.setStoredResult) g_menuManagerSeam.setStoredResult(m, result);
}

int32_t MenuVertical() {
    const CInputManager* in = GetMenuInputSource();
    return in ? in->vertical : 0;
}

}  // namespace

bool SaveCurrentReplay() {
    if (!RecordingReplay() || !g_battleMenuServices.writeReplay) return false;
    std::string names[2];
    for (int side = 0; side < 2; ++side) {
        names[side] = g_battleMenuServices.playerName ? g_battleMenuServices.playerName(side)
                                                      : GetPlayerProfile(side)->DisplayName();
        // A peer chooses its own name; no name at all is fine.
        if (!names[side].empty() && !IsPlainFileName(names[side])) {
            std::fprintf(stderr, "replay not saved: player name refused for a file name\n");
            return false;
        }
    }
    return g_battleMenuServices.writeReplay(names[0], names[1]);
}

// ---- CMenuBattle ---------------------------------------------------------

const char* CMenuBattle::LayoutFor(int32_t gameMode) { return PauseMenuItemsFor(gameMode).layout; }

std::vector<int32_t> CMenuBattle::ItemsFor(int32_t gameMode) {
    return PauseMenuItemsFor(gameMode).items;
}

CMenuBattle::CMenuBattle(CBattleManagerBase* manager) : manager_(manager) {
    PauseMenuItems choice = PauseMenuItemsFor(GetGameMode());
    items = std::move(choice.items);
    layout_.Load(choice.layout);
    for (size_t i = 0; i < items.size(); ++i) {
        CDesignObjectBase* o =
            objects_.Find<CDesignObjectBase>(layout_, 100 + 10 * static_cast<uint32_t>(i));
        o->m_visible = 1;
        itemObjects_.push_back(o);
    }
    cursor.BindVertical(GetMenuInputSource(), static_cast<int32_t>(items.size()), 0);
}

// A layout's destructor releases none of its pictures: each menu clears its
// own as it goes.
CMenuBattle::~CMenuBattle() { layout_.Clear(); }

bool CMenuBattle::Update() {
    if (ManagerResult(manager_) != 0) return true;
    switch (state) {
        case 0: {
            if (cursor.Update()) PlaySystemSe(kSeMove);
            if (MenuConfirm()) {
                PlaySystemSe(kSeConfirm);
                const int32_t item = items[static_cast<size_t>(cursor.position)];
                if (item == kResume) return false;
                if (item == kKeys1 || item == kKeys2) {
                    if (g_battleMenuServices.makeKeyConfigMenu)
                        OpenMenu(g_battleMenuServices.makeKeyConfigMenu(item == kKeys1 ? 0 : 1));
                    return true;
                }
                if (RecordingReplay()) {
                    if (!AutoSaveReplay()) {
                        state = static_cast<uint8_t>(item * 10);
                        ShowQuestionDialog(MenuText(item == kToSelect ? kAskSaveReplayToSelect
                                                                      : kAskSaveReplayToTitle)
                                               .c_str(),
                                           false);
                        return true;
                    }
                    SaveBattleReplay();
                }
                SetManagerResult(manager_, item == kToSelect ? 1 : 2);
                return true;
            }
            if (MenuCancel()) {
                PlaySystemSe(kSeCancel);
                return false;
            }
            return true;
        }
        case 30:
        case 40: {
            const int32_t answer = RunQuestionDialog();
            if (answer == kDialogCancelled) {
                state = 0;
            } else if (answer == kDialogFirst) {
                SaveReplayAndSay();
                state = static_cast<uint8_t>(state + 1);
            } else if (answer == kDialogSecond) {
                SetManagerResult(manager_, state == 30 ? 1 : 2);
                state = 0;
            }
            return true;
        }
        case 31:
        case 41:
            if (RunMessageDialog() != kDialogOpen) SetManagerResult(manager_, state == 31 ? 1 : 2);
            return true;
        default: return true;
    }
}

void CMenuBattle::Draw() {
    if (!itemObjects_.empty()) {
        const CDesignObjectBase* o = itemObjects_[static_cast<size_t>(cursor.position)];
        DrawMenuCursor(o->m_x, o->m_y + 8.0f, 256.0f);
    }
    layout_.Draw();
    DrawDialog();
}

// ---- CMenuPractice -------------------------------------------------------

int32_t CMenuPractice::OptionCount(int32_t r) {
    static constexpr int32_t kCounts[kRows] = {0, kWeatherChoices, 6, 4, 4, 5, 2, 4, 0, 0};
    return r >= 0 && r < kRows ? kCounts[r] : 0;
}

int32_t PracticeController::*CMenuPractice::RowSetting(int32_t r) {
    switch (r) {
        case 1: return &PracticeController::weather;
        case 2: return &PracticeController::spiritCap;
        case 3: return &PracticeController::stance;
        case 4: return &PracticeController::horizontal;
        case 5: return &PracticeController::guardSetting;
        case 6: return &PracticeController::counterHit;
        case 7: return &PracticeController::recovery;
        default: return nullptr;
    }
}

CMenuPractice::CMenuPractice(CBattleManagerBase* manager) : manager_(manager) {
    controller = g_practiceController;
    if (!controller) controller = own_ = new PracticeController();
    guide_.Load(7);
    guide_.shown = true;
    int32_t w = 0, h = 0;
    weatherNames_ = g_textureManager.LoadFromFile("data/menu/practice/Weather_list.bmp", &w, &h);
    weatherStrip_.Setup(weatherNames_, 0.0f, 0.0f, static_cast<float>(w), 24.0f);
    layout_.Load("data/menu/practice/practice.dat");
    for (int32_t r = 0; r < kRows; ++r) {
        const uint32_t base = static_cast<uint32_t>(r) * 100;
        labels_[r] = objects_.Find<CDesignObjectBase>(layout_, 1000 + base);
        labels_[r]->m_visible = 1;
        // The weather row names its choice from the strip at one object.
        const int32_t objects = r == 1 ? 1 : OptionCount(r);
        for (int32_t k = 0; k < objects; ++k) {
            CDesignObjectBase* o =
                objects_.Find<CDesignObjectBase>(layout_, base + static_cast<uint32_t>(k));
            o->m_visible = 1;
            options_[r].push_back(o);
        }
    }
    row.BindVertical(GetMenuInputSource(), kRows, 0);
    BindValue();
}

CMenuPractice::~CMenuPractice() {
    layout_.Clear();
    if (weatherNames_) g_textureManager.Release(weatherNames_);
    delete own_;
}

void CMenuPractice::BindValue() {
    const int32_t r = row.position;
    const int32_t count = std::max(OptionCount(r), 1);
    value.Bind(GetMenuInputSource(), count, 0);
    if (auto setting = RowSetting(r))
        value.position = std::clamp(controller->*setting, 0, count - 1);
}

bool CMenuPractice::Update() {
    if (ManagerResult(manager_) != 0) return true;
    guide_.Update();
    if (row.Update()) {
        PlaySystemSe(kSeMove);
        BindValue();
    } else if (MenuVertical() == 0 && value.Update()) {
        // Holding up or down while moving sideways changes nothing.
        PlaySystemSe(kSeMove);
        if (auto setting = RowSetting(row.position)) controller->*setting = value.position;
    } else if (MenuConfirm()) {
        PlaySystemSe(kSeConfirm);
        if (row.position == 8)
            SetManagerResult(manager_, 1);
        else if (row.position == 9)
            SetManagerResult(manager_, 2);
        else
            return false;
    } else if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    for (int32_t r = 2; r <= 7; ++r) {
        const int32_t chosen = controller->*RowSetting(r);
        for (size_t k = 0; k < options_[r].size(); ++k)
            options_[r][k]->SetColor(static_cast<int32_t>(k) == chosen ? kItemChosen : kItemOther);
    }
    return true;
}

void CMenuPractice::Draw() {
    const CDesignObjectBase* label = labels_[row.position];
    DrawMenuCursor(label->m_x, label->m_y + 4.0f, 256.0f);
    layout_.Draw();
    const CDesignObjectBase* weatherName = options_[1].front();
    const int32_t w = std::clamp(controller->weather, 0, kWeatherChoices - 1);
    weatherStrip_.DrawCell(weatherName->m_x + 18.0f, weatherName->m_y, 0, w);
    guide_.Draw();
}

// ---- CMenuContinue -------------------------------------------------------

CMenuContinue::CMenuContinue(CBattleManagerBase* storyManager) : manager_(storyManager) {
    layout_.Load("data/menu/continue/continue.dat");
    const bool continued =
        g_menuManagerSeam.hasContinued && manager_ && g_menuManagerSeam.hasContinued(manager_);
    // The replay question comes only before the story's first continue.
    if (continued) {
        state = 10;
    } else if (AutoSaveReplay()) {
        SaveBattleReplay();
        state = 10;
    } else {
        state = 0;
    }
}

CMenuContinue::~CMenuContinue() { layout_.Clear(); }

bool CMenuContinue::Update() {
    switch (state) {
        case 0:
            ShowQuestionDialog(MenuText(kAskSaveReplay).c_str(), true);
            state = 1;
            return true;
        case 1: {
            const int32_t answer = RunQuestionDialog();
            if (answer == kDialogCancelled || answer == kDialogSecond) {
                state = 10;
            } else if (answer == kDialogFirst) {
                SaveReplayAndSay();
                state = 2;
            }
            return true;
        }
        case 2:
            if (RunMessageDialog() != kDialogOpen) state = 10;
            return true;
        case 10: {
            const int32_t left = g_menuManagerSeam.continuesLeft && manager_
                                     ? g_menuManagerSeam.continuesLeft(manager_)
                                     : 0;
            char text[128];
            std::snprintf(text, sizeof text, MenuText(kAskContinue).c_str(), left);
            ShowQuestionDialog(text, true);
            state = 11;
            return true;
        }
        case 11: {
            const int32_t answer = RunQuestionDialog();
            if (answer == kDialogCancelled || answer == kDialogSecond) {
                // No replay question follows at the end menu.
                SetReplayState(kReplayNone);
                OpenMenu(new CMenuEnd(manager_));
                state = 14;
            } else if (answer == kDialogFirst) {
                if (g_menuManagerSeam.useContinue && manager_)
                    g_menuManagerSeam.useContinue(manager_);
                state = 12;
            }
            return true;
        }
        case 12:
            if (g_battleMenuServices.screenFade)
                g_battleMenuServices.screenFade(true, kOpaqueBlack, kContinueFade);
            state = 13;
            return true;
        case 13:
            if (g_battleMenuServices.isScreenFadingOut && g_battleMenuServices.isScreenFadingOut())
                return true;
            if (g_menuManagerSeam.continueStory && manager_)
                g_menuManagerSeam.continueStory(manager_);
            if (g_battleMenuServices.screenFade)
                g_battleMenuServices.screenFade(false, kOpaqueBlack, kContinueFade);
            return false;
        default: return true;  // under the end menu
    }
}

void CMenuContinue::Draw() {
    layout_.Draw();
    DrawDialog();
}

// ---- CMenuEnd ------------------------------------------------------------

CMenuEnd::CMenuEnd(CBattleManagerBase* manager) : manager_(manager) {
    layout_.Load("data/menu/result/result.dat");
    state = 0;
    BuildCardList();
    HideDialog();
    if (g_menuSeam.networkExists && g_menuSeam.networkExists()) g_endMenuOpen = true;
}

CMenuEnd::~CMenuEnd() {
    layout_.Clear();
    g_endMenuOpen = false;
}

void CMenuEnd::BuildCardList() {
    WonCards().Clear();
    cards.clear();
    const BattleSetup* setup = GetBattleSetup();
    const int32_t p1 = static_cast<int32_t>(setup->players[0].character);
    const int32_t p2 = static_cast<int32_t>(setup->players[1].character);
    int32_t candidates[2] = {p1, p1};
    bool awards = true;
    switch (GetGameMode()) {
        case kModeStory:
        case kModeArcade:
        case kModeVersusComputer:
        case kModeHost: break;
        case kModeVersus: candidates[1] = p2; break;
        case kModeClient: candidates[0] = candidates[1] = p2; break;
        // Spectating, the story battle without a runner and practice win
        // no cards.
        default: awards = false; break;
    }
    std::string text;
    ScoreData* score = GetScoreData();
    for (int32_t i = 0; awards && i < g_cardAwardCount && i < kMaxCards; ++i) {
        const int32_t fighter = candidates[RandomInt(2)];
        std::string name;
        if (!score->AwardRandomCard(fighter, name)) continue;
        text += name;
        text += "<br>";
        cards.push_back(std::move(name));
    }
    WonCards().Build(text.c_str(), static_cast<int32_t>(cards.size()));
    SaveScore(*score);
}

void CMenuEnd::DrawCardList() { WonCards().Draw(); }

void CMenuEnd::Finish() {
    state = 4;  // inert until the scene changes
    if (manager_)
        SetManagerResult(manager_, 1);
    else
        g_sceneRequest = kSceneTitle;
}

bool CMenuEnd::Update() {
    if (ManagerResult(manager_) != 0) return true;
    switch (state) {
        case 0:
            if (MenuConfirm() || MenuCancel()) {
                PlaySystemSe(kSeConfirm);
                if (!RecordingReplay()) {
                    Finish();
                } else if (AutoSaveReplay()) {
                    SaveBattleReplay();
                    Finish();
                } else {
                    state = 1;
                }
            }
            return true;
        case 1:
            ShowQuestionDialog(MenuText(kAskSaveReplay).c_str(), false);
            state = 2;
            return true;
        case 2: {
            const int32_t answer = RunQuestionDialog();
            if (answer == kDialogCancelled || answer == kDialogSecond) {
                Finish();
            } else if (answer == kDialogFirst) {
                SaveReplayAndSay();
                state = 3;
            }
            return true;
        }
        case 3:
            if (RunMessageDialog() != kDialogOpen) Finish();
            return true;
        default: return true;
    }
}

void CMenuEnd::Draw() {
    layout_.Draw();
    DrawCardList();
    DrawDialog();
}

// ---- wiring --------------------------------------------------------------

void OpenBattleMenu(int32_t kind, CBattleManagerBase* manager) {
    switch (kind) {
        case kBattleMenuPause: OpenMenu(new CMenuBattle(manager)); break;
        case kBattleMenuPractice: OpenMenu(new CMenuPractice(manager)); break;
        case kBattleMenuEnd: OpenMenu(new CMenuEnd(manager)); break;
        case kBattleMenuContinue: OpenMenu(new CMenuContinue(manager)); break;
        default: break;
    }
}

namespace {

// Practice stance 3: player 2 takes the device last used on the menu input
// (never player 1's) and its profile drives the dummy.
CInputManager* BindDummyInput() {
    AssignPlayerInput(1, true);
    if (!GetPlayerInput(1)) return nullptr;
    PlayerProfile* profile = GetPlayerProfile(1);
    profile->SetInputDevice(GetPlayerInputDevice(1));
    return &profile->input;
}

}  // namespace

void InstallBattleMenus() {
    g_battleMenuSeam.openBattleMenu = OpenBattleMenu;
    g_practiceSeam.bindDummyInput = BindDummyInput;
    g_endingSeam.isMenuOpen = IsMenuOpen;
    g_endingSeam.sceneRequested = [] { return g_sceneRequest != kNoSceneRequest; };
    g_endingSeam.openEndMenu = [] { OpenMenu(new CMenuEnd(nullptr)); };
    g_endingSeam.closeMenus = CloseMenus;
    g_battleSceneSeam.closeMenus = CloseMenus;
}

}  // namespace dorna
