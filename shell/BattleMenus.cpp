#include "shell/BattleMenus.h"

#include "battle/BattleManager.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Music.h"
#include "shell/PracticeMenu.h"
#include "shell/ScoreData.h"

KeyConfigMenuFactory g_keyConfigMenuFactory = nullptr;

namespace {

constexpr uint8_t kEscapeKey = 1;
constexpr int32_t kExitToSelect = 1;
constexpr int32_t kExitToTitle = 2;

int32_t Button(int n) {
    const CInputManager* in = GetMenuInputState();
    return in ? in->buttons[n] : 0;
}
bool Confirm() { return Button(0) == 1; }
bool Cancel() { return Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false); }

uint32_t ReplaySaving() { return GetConfig() ? GetConfig()->replaySaving : 3; }
bool Recording() { return GetReplayState() == kReplayRecord; }

// The system's own texts, converted once to the game's code page.
const std::string& Text(int n) {
    static const std::string texts[4] = {
        platform::Utf8ToCp932("セレクトへ戻ります。リプレイを保存しますか？"),
        platform::Utf8ToCp932("タイトルに戻ります。リプレイを保存しますか？"),
        platform::Utf8ToCp932("リプレイを保存しますか？"),
        platform::Utf8ToCp932("リプレイを保存しました")};
    return texts[n];
}

}  // namespace

// ---- CMenuBattle -----------------------------------------------------------

CMenuBattle::CMenuBattle(CBattleManagerBase* manager) : manager_(manager) {
    const int32_t mode = GetGameMode();
    const char* path = "data/menu/battle/pause.dat";
    if (mode == kModeStory || mode == kModeArcade || mode == kModeVersusComputer) {
        path = "data/menu/battle/pauseStory.dat";
        items = {0, 1, 3, 4};
    } else if (mode == kModeStoryBattle) {
        path = "data/menu/battle/pausePractice.dat";
        items = {0, 1, 4};
    } else {
        items = {0, 1, 2, 3, 4};
    }
    layout_.Load(path);
    for (size_t n = 0; n < items.size(); ++n) {
        CDesignObjectBase* o =
            objects_.Find<CDesignObjectBase>(layout_, 100 + 10 * static_cast<uint32_t>(n));
        itemObjects_.push_back(o);
    }
    cursor.BindVertical(GetMenuInput(), static_cast<int32_t>(items.size()), 0);
}

void CMenuBattle::Leave(int32_t request) {
    if (manager_) manager_->result = request;
}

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
                if (!Recording() || saving == 2 || saving == 3) {
                    Leave(request);
                } else if (saving == 4) {
                    ShowQuestionDialog(Text(item == 3 ? 0 : 1).c_str(), true);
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
                SaveCurrentReplay();
                ShowMessageDialog(Text(3).c_str());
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
    } else if (score) {
        wonCount = score->CommitWonCards(wonText);
        SaveScore(*score);
    }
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

bool CMenuEnd::Update() {
    if (manager_ && manager_->result != 0) return true;
    switch (state) {
        case 0:
            if (Confirm() || Cancel()) {
                PlaySystemSe(40);
                if (Recording()) {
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
                ShowMessageDialog(Text(3).c_str());
                SaveCurrentReplay();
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
    DrawDialog();
}

void OpenBattleMenu(int32_t kind) {
    CBattleManagerBase* manager = g_battleManager;
    switch (kind) {
        case 0: OpenMenu(new CMenuBattle(manager)); break;
        case 1: OpenMenu(MakePracticeMenu(manager)); break;
        case 2: OpenMenu(new CMenuEnd(manager)); break;
        default: break;
    }
}
