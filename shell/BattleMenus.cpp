#include "shell/BattleMenus.h"

#include <cstdio>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/BattleManagerStory.h"
#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "common/GuideLine.h"
#include "common/Music.h"
#include "common/PauseMenuItems.h"
#include "common/ReplayMenuText.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"
#include "shell/PracticeMenu.h"
#include "shell/ScoreData.h"
#include "shell/ScreenOverlay.h"

KeyConfigMenuFactory g_keyConfigMenuFactory = nullptr;
DeckEditorMenuFactory g_deckEditorMenuFactory = nullptr;

namespace {

constexpr int32_t kExitToSelect = 1;
constexpr int32_t kExitToTitle = 2;

uint32_t ReplaySaving() { return GetConfig() ? GetConfig()->replaySaving : 3; }

// The system's own texts, converted once to the game's code page.
const std::string& Text(int n) {
    static const std::string texts[5] = {
        platform::Utf8ToCp932("セレクトへ戻ります。リプレイを保存しますか？"),
        platform::Utf8ToCp932("タイトルに戻ります。リプレイを保存しますか？"),
        platform::Utf8ToCp932("リプレイを保存しますか？"),
        platform::Utf8ToCp932("コンティニューしますか？   あと%d回"),
        platform::Utf8ToCp932("記録画面に戻ります。リプレイを保存しますか？")};
    return texts[n];
}

// After the player said yes: the message says whether the replay was kept.
void SaveReplayAndSay() {
    const bool saved = SaveCurrentReplay();
    ShowMessageDialog(ReplayMenuText(saved ? kReplaySavedMessage : kReplayNotSavedMessage).c_str());
}

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int32_t kContinueFadeTurns = 60;

}  // namespace

// ---- CMenuBattle -----------------------------------------------------------

CMenuBattle::CMenuBattle(CBattleManagerBase* manager) : manager_(manager) {
    PauseMenuItems choice = PauseMenuItemsFor(GetGameMode());
    items = std::move(choice.items);
    layout_.Load(choice.layout);
    for (size_t n = 0; n < items.size(); ++n) {
        CDesignObjectBase* o =
            objects_.Find<CDesignObjectBase>(layout_, 100 + 10 * static_cast<uint32_t>(n));
        o->m_visible = 1;
        itemObjects_.push_back(o);
    }
    cursor.BindVertical(GetMenuInput(), static_cast<int32_t>(items.size()), 0);
}

void CMenuBattle::Leave(int32_t request) {
    if (manager_) manager_->result = request;
}

// A layout's destructor releases none of its pictures: each menu clears its
// own as it goes.
CMenuBattle::~CMenuBattle() { layout_.Clear(); }

bool CMenuBattle::Update() {
    if (manager_ && manager_->result != 0) return true;
    switch (state) {
        case 0: {
            if (cursor.Update()) PlaySystemSe(39);
            if (Confirm()) {
                PlaySystemSe(40);
                const int32_t item = items[cursor.position];
                if (item == 0) return false;
                if (item == 1 || item == 2) {
                    if (g_keyConfigMenuFactory)
                        OpenMenu(g_keyConfigMenuFactory(item - 1, item - 1));
                    return true;
                }
                const int32_t request = item == 3 ? kExitToSelect : kExitToTitle;
                const uint32_t saving = ReplaySaving();
                if (!HasReplayToSave() || saving == 2 || saving == 3) {
                    Leave(request);
                } else if (saving == 4) {
                    // A battle from the records screen goes back to it: the
                    // title shows that screen again as it comes back.
                    const int text = item == 3 ? 0 : GetGameMode() == kModeStoryBattle ? 4 : 1;
                    ShowQuestionDialog(Text(text).c_str(), true);
                    state = item == 3 ? 30 : 40;
                } else {
                    SaveCurrentReplay();
                    Leave(request);
                }
                return true;
            }
            if (Cancel()) {
                PlaySystemSe(41);
                return false;
            }
            return true;
        }
        case 30:
        case 40: {
            const int32_t answer = RunQuestionDialog();
            if (answer == 3) {
                SaveReplayAndSay();
                state = static_cast<uint8_t>(state + 1);
            } else if (answer == 4) {
                Leave(state == 30 ? kExitToSelect : kExitToTitle);
                state = 0;
            } else if (answer != 0) {
                state = 0;  // cancelled
            }
            return true;
        }
        case 31:
        case 41:
            if (RunMessageDialog() != 0) Leave(state == 31 ? kExitToSelect : kExitToTitle);
            return true;
        default: return true;
    }
}

void CMenuBattle::Draw() {
    if (!itemObjects_.empty()) {
        const CDesignObjectBase* o = itemObjects_[cursor.position];
        DrawMenuCursor(o->m_x, o->m_y + 5.0f, 256.0f);
    }
    layout_.Draw();
    DrawDialog();
}

// ---- CMenuEnd ---------------------------------------------------------------

CMenuEnd::CMenuEnd(CBattleManagerBase* manager) : manager_(manager) {
    layout_.Load("data/menu/result/result.dat");
    ScoreData* score = GetScoreData();
    if (GetGameMode() == kModeStoryBattle) {
        state = 1;
        wonCount = 0;
        if (score) score->wonThisMatch.clear();
        WonCards().Clear();
    } else if (score) {
        wonCount = score->CommitWonCards(wonText);
        WonCards().Build(wonText.c_str(), wonCount);
        SaveScore(*score);
    } else {
        WonCards().Clear();
    }
    // The match is decided when exactly one fighter lost it.
    if (manager_ && manager_->fighters[0] && manager_->fighters[1]) {
        const bool lost0 = manager_->fighters[0]->lost != 0,
                   lost1 = manager_->fighters[1]->lost != 0;
        if (lost0 != lost1) winner = lost0 ? 1 : 0;
    }
    if (winner >= 0)
        objects_.Find<CDesignObjectBase>(layout_, kWinnerObject + static_cast<uint32_t>(winner))
            ->m_visible = 1;
    objects_.Find<CDesignObjectBase>(layout_, kWonCardsHeading)->m_visible = wonCount > 0;
    HideDialog();
    if (GetNetwork()) g_menuShowNetworkNames = 1;
}

void CMenuEnd::Leave() {
    const int32_t request =
        GetGameMode() == kModeStoryBattle && state >= 2 ? kExitToTitle : kExitToSelect;
    if (manager_)
        manager_->result = request;
    else
        g_sceneRequest = kSceneTitle;
}

CMenuEnd::~CMenuEnd() { layout_.Clear(); }

bool CMenuEnd::Update() {
    if (manager_ && manager_->result != 0) return true;
    switch (state) {
        case 0:
            if (Confirm() || Cancel()) {
                PlaySystemSe(40);
                if (HasReplayToSave()) {
                    const uint32_t saving = ReplaySaving();
                    if (saving == 4) {
                        state = 1;
                        return true;
                    }
                    if (saving <= 1) SaveCurrentReplay();
                }
                Leave();
            }
            return true;
        case 1:
            ShowQuestionDialog(Text(2).c_str(), true);
            state = 2;
            return true;
        case 2: {
            const int32_t answer = RunQuestionDialog();
            if (answer == 3) {
                SaveReplayAndSay();
                state = 3;
            } else if (answer != 0) {
                Leave();
            }
            return true;
        }
        case 3:
            if (RunMessageDialog() != 0) Leave();
            return true;
        default: return true;
    }
}

void CMenuEnd::Draw() {
    layout_.Draw();
    WonCards().Draw();
    DrawDialog();
}

// ---- CMenuContinue ----------------------------------------------------------

CMenuContinue::CMenuContinue(CBattleManagerStory* manager) : manager_(manager) {
    layout_.Load("data/menu/continue/continue.dat");
    state = 10;
    // The replay is offered once: a second loss asks only about continuing.
    if (manager_ && manager_->continued) return;
    const uint32_t saving = ReplaySaving();
    if (saving <= 1)
        SaveCurrentReplay();
    else if (saving == 4)
        state = 0;
}

CMenuContinue::~CMenuContinue() { layout_.Clear(); }

bool CMenuContinue::Update() {
    switch (state) {
        case 0:
            ShowQuestionDialog(Text(2).c_str(), false);
            state = 1;
            return true;
        case 1: {
            const int32_t answer = RunQuestionDialog();
            if (answer == 3) {
                SaveReplayAndSay();
                state = 2;
            } else if (answer != 0) {
                state = 10;
            }
            return true;
        }
        case 2:
            if (RunMessageDialog() != 0) state = 10;
            return true;
        case 10: {
            char text[128];
            std::snprintf(text, sizeof text, Text(3).c_str(),
                          static_cast<int>(manager_ ? manager_->continues : 0));
            ShowQuestionDialog(text, false);
            state = 11;
            return true;
        }
        case 11: {
            const int32_t answer = RunQuestionDialog();
            if (answer == 3) {
                if (manager_) {
                    --manager_->continues;
                    manager_->continued = 1;
                }
                state = 12;
            } else if (answer != 0) {
                SetReplayState(kReplayNone);
                OpenMenu(new CMenuEnd(manager_));
                state = 20;  // the end menu on top decides from here
            }
            return true;
        }
        case 12:
            StartScreenFadeOut(kOpaqueBlack, kContinueFadeTurns);
            state = 13;
            return true;
        case 13:
            if (IsScreenFadingOut()) return true;
            if (manager_) manager_->Continue();
            StartScreenFadeIn(kOpaqueBlack, kContinueFadeTurns);
            return false;
        default: return true;
    }
}

void CMenuContinue::Draw() {
    layout_.Draw();
    DrawDialog();
}

// ---- CMenuSelect ------------------------------------------------------------

CMenuSelect::CMenuSelect() {
    layout_.Load("data/menu/select/select.dat");
    for (int32_t n = 0; n < kItems; ++n) {
        items_[n] = objects_.Find<CDesignObjectBase>(layout_, 100 + 10 * static_cast<uint32_t>(n));
        items_[n]->m_visible = 1;
    }
    cursor.BindVertical(GetMenuInput(), kItems, 0);
    OpenProfileChooser();
    guides_[0].Load(5);
    guides_[1].Load(11);
    state = 0;
}

void CMenuSelect::ChooseProfile() {
    std::string fileName, displayName;
    const int32_t chosen = RunProfileChooser(&fileName, &displayName);
    if (chosen == 2) {
        state = 0;
        return;
    }
    if (chosen != 1) return;
    PlayerProfile* profile = GetPlayerProfile(side);
    // A profile that does not load keeps the chooser open.
    if (!profile->Load(fileName)) return;
    if (side == 0)
        profile->RenderName(160, 160, 255);
    else
        profile->RenderName(255, 128, 128);
    ReleasePlayerInput(side);
    AssignPlayerInput(side, side == 1);
    StoreProfileNamesInConfig();
    state = 0;
}

CMenuSelect::~CMenuSelect() { layout_.Clear(); }

bool CMenuSelect::Update() {
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = 0;
    }
    if (state == 1) {
        guides_[1].shown = 1;
        for (int32_t n = 0; n < kItems; ++n)
            items_[n]->SetColor(n == cursor.position ? 0xFFFFFFFFu : 0xFF808080u);
        ChooseProfile();
        return true;
    }
    guides_[0].shown = 1;
    if (cursor.Update()) PlaySystemSe(39);
    for (CDesignObjectBase* item : items_) item->SetColor(0xFFFFFFFFu);
    if (Confirm()) {
        PlaySystemSe(40);
        switch (cursor.position) {
            case 0:
            case 1:
                side = cursor.position;
                state = 1;
                break;
            case 2:
            case 3:
                if (g_deckEditorMenuFactory) OpenMenu(g_deckEditorMenuFactory(cursor.position - 2));
                break;
            case 4:
                if (g_keyConfigMenuFactory) OpenMenu(g_keyConfigMenuFactory(0, 0));
                break;
            case 5:
                if (g_keyConfigMenuFactory)
                    OpenMenu(g_keyConfigMenuFactory(1, GetGameMode() == kModeVersus ? 1 : 255));
                break;
            case 6: g_sceneRequest = kSceneTitle; break;
            default: return false;
        }
        return true;
    }
    if (Cancel()) {
        PlaySystemSe(41);
        return false;
    }
    return true;
}

void CMenuSelect::Draw() {
    DrawProfileChooser(state == 1);
    if (state == 0) {
        const CDesignObjectBase* o = items_[cursor.position];
        DrawMenuCursor(o->m_x, o->m_y + 5.0f, 256.0f);
    }
    layout_.Draw();
    DrawGuideLine(guides_);
}

Menu* MakeSelectMenu() { return new CMenuSelect(); }
Menu* MakeAfterEndingMenu() { return new CMenuEnd(nullptr); }

void OpenBattleMenu(int32_t kind) {
    CBattleManagerBase* manager = g_battleManager;
    switch (kind) {
        case 0: OpenMenu(new CMenuBattle(manager)); break;
        case 1: OpenMenu(MakePracticeMenu(manager)); break;
        case 2: OpenMenu(new CMenuEnd(manager)); break;
        case kMenuContinue:
            // Only the story manager has continues.
            if (auto* story = dynamic_cast<CBattleManagerStory*>(manager))
                OpenMenu(new CMenuContinue(story));
            break;
        default: break;
    }
}
