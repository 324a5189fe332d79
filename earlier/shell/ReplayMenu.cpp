#include "earlier/shell/ReplayMenu.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/GameFiles.h"
#include "common/GuideLine.h"
#include "common/Input.h"
#include "common/Music.h"
#include "common/ReplayMenuText.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ReplayRecorder.h"
#include "engine/Scene.h"
#include "platform/File.h"
#include "platform/Text.h"

namespace dorna {

namespace {

constexpr int32_t kItemGuide = 5;
constexpr int32_t kListGuide = 11;
constexpr float kReplayListX = 336.0f, kReplayListY = 128.0f, kReplayRowHeight = 16.0f;

bool IsPlayableReplay(const std::string& path) {
    return ReplayRecorder::ReadFileVersion(path) == kDataVersion;
}

}  // namespace

CReplayList::CReplayList() : ReplayFileList("Replay", 96, IsPlayableReplay) {}

CMenuReplay::CMenuReplay() {
    g_sceneRequest = kNoSceneRequest;
    g_sceneRequestMode = kModeVersus;
    layout_.Load("data/menu/replay/replay.dat");
    for (int32_t i = 0; i < 3; ++i) {
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100u + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    SetItemColours(kItemChosen, kItemChosen, kItemChosen);
    item.BindVertical(GetMenuInputSource(), 3, 0);
    itemGuide.Load(kItemGuide);
    listGuide.Load(kListGuide);
    RefreshList();
    state = kItems;
}

CMenuReplay::~CMenuReplay() {
    if (state != kItems && deleteStep != kBrowsing) HideDialog();
    list.ReleaseTextures();
    objects_.Clear(layout_);
}

void CMenuReplay::Resume() { g_sceneRequest = kNoSceneRequest; }

void CMenuReplay::SetItemColours(uint32_t play, uint32_t del, uint32_t leave) {
    itemColours_[0] = play;
    itemColours_[1] = del;
    itemColours_[2] = leave;
    for (int32_t i = 0; i < 3; ++i) items_[i]->SetColor(itemColours_[i]);
}

void CMenuReplay::RefreshList() {
    // Only a cursor bound before has a position worth keeping.
    const bool bound = cursor.count > 0;
    const int32_t remembered = cursor.position;
    list.Rescan();
    const auto rows = static_cast<int32_t>(list.GetCount());
    cursor.BindVertical(GetMenuInputSource(), rows > 0 ? rows : 1, kVisibleRows);
    const std::string current = GetReplayRecorder()->GetFileName();
    const std::string folder = list.GetFolder() + "/";
    if (current.size() > folder.size() && current.compare(0, folder.size(), folder) == 0) {
        const int32_t found = list.FindEntry(current.c_str() + folder.size());
        if (found >= 0) {
            cursor.position = found;
            if (found >= kVisibleRows) cursor.first = found;
        }
    }
    if (bound && remembered < rows) cursor.position = cursor.first = remembered;
}

void CMenuReplay::MoveInList() {
    const CInputManager* in = GetMenuInputSource();
    const int32_t h = in ? in->horizontal : 0;
    if (h == 1 || h == -1) {
        if (h == 1)
            cursor.PageDown();
        else
            cursor.PageUp();
        PlaySystemSe(kSeMove);
    } else if (cursor.Update()) {
        PlaySystemSe(kSeMove);
    }
}

void CMenuReplay::EnterFolder() {
    std::string unused;
    // A name that could lead out of the replay folder is not entered.
    if (!list.RowPath(static_cast<size_t>(cursor.position), &unused)) return;
    positions_.push_back(cursor.position);
    list.EnterDirectory(static_cast<size_t>(cursor.position));
    RefreshList();
}

bool CMenuReplay::LeaveFolder() {
    if (list.GoUp()) return true;
    cursor.position = positions_.empty() ? 0 : positions_.back();
    if (!positions_.empty()) positions_.pop_back();
    RefreshList();
    return false;
}

void CMenuReplay::PlayRow() {
    std::string path;
    const auto row = static_cast<size_t>(cursor.position);
    const bool named = list.RowPath(row, &path);
    ReplayRecorder* recorder = GetReplayRecorder();
    if (named && recorder->LoadReplayFile(path)) {
        g_sceneRequest = kSceneLoading;
        return;
    }
    // The recorder keeps what it held and the browser stays where it was;
    // the player learns why nothing starts.
    std::fprintf(stderr, "replay %s: not played, %s\n",
                 named ? path.c_str() : list.GetEntryName(row),
                 named ? recorder->GetLoadError().c_str() : "the name leaves the replay folder");
    ShowMessageDialog(ReplayMenuText(kReplayCannotPlay).c_str());
    deleteStep = kResult;
}

void CMenuReplay::DeleteRow() {
    std::string path;
    const auto row = static_cast<size_t>(cursor.position);
    bool deleted = false;
    if (!list.RowPath(row, &path)) {
        std::fprintf(stderr, "replay %s: not deleted, the name leaves the replay folder\n",
                     list.GetEntryName(row));
    } else if (platform::RemoveFile(ResolveGameFile(path))) {
        deleted = true;
    } else {
        std::fprintf(stderr, "replay %s: not deleted, %s\n", path.c_str(), std::strerror(errno));
    }
    ShowMessageDialog(ReplayMenuText(deleted ? kReplayDeleted : kReplayDeleteFailed).c_str());
    if (deleted) RefreshList();
    deleteStep = kResult;
}

void CMenuReplay::UpdateList() {
    if (deleteStep == kAsking) {
        const int32_t answer = RunQuestionDialog();
        if (answer == kDialogFirst)
            DeleteRow();
        else if (answer != kDialogOpen)
            deleteStep = kBrowsing;
        return;
    }
    if (deleteStep == kResult) {
        if (RunMessageDialog() != kDialogOpen) deleteStep = kBrowsing;
        return;
    }
    MoveInList();
    const CInputManager* in = GetMenuInputSource();
    if (in && in->buttons[0] == 1) {
        const auto row = static_cast<size_t>(cursor.position);
        if (row >= list.GetCount()) return;
        PlaySystemSe(kSeConfirm);
        if (list.IsDirectory(row)) {
            EnterFolder();
        } else if (state == kPlay) {
            PlayRow();
        } else {
            ShowQuestionDialog(ReplayMenuText(kReplayDeleteQuestion).c_str(), false);
            deleteStep = kAsking;
        }
    } else if (in && in->buttons[1] == 1) {
        PlaySystemSe(kSeCancel);
        if (LeaveFolder()) {
            state = kItems;
            SetItemColours(kItemChosen, kItemChosen, kItemChosen);
        }
    }
}

bool CMenuReplay::Update() {
    itemGuide.shown = state == kItems;
    listGuide.shown = state != kItems;
    itemGuide.Update();
    listGuide.Update();
    if (EscapePressed()) return false;
    if (state != kItems) {
        UpdateList();
        return true;
    }
    const CInputManager* in = GetMenuInputSource();
    if (item.Update()) {
        PlaySystemSe(kSeMove);
    } else if (in && in->buttons[0] == 1) {
        PlaySystemSe(kSeConfirm);
        const bool rows = list.GetCount() != 0;
        if (item.position == 2) return false;
        if (rows) {
            state = item.position == 0 ? kPlay : kDelete;
            deleteStep = kBrowsing;
            if (state == kPlay)
                SetItemColours(kItemChosen, kItemOther, kItemOther);
            else
                SetItemColours(kItemOther, kItemChosen, kItemOther);
        }
    } else if (in && in->buttons[1] == 1) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    return true;
}

void CMenuReplay::Draw() {
    if (state != kItems) {
        DrawMenuCursor(
            kReplayListX,
            kReplayListY + kReplayRowHeight * static_cast<float>(cursor.position - cursor.first),
            256.0f);
    } else {
        const CDesignObjectBase* o = items_[item.position];
        DrawMenuCursor(o->m_x, o->m_y + 4.0f, 128.0f);
    }
    if (list.GetCount() != 0)
        for (int32_t i = 0; i < kVisibleRows; ++i)
            list.DrawEntry(kReplayListX, kReplayListY + kReplayRowHeight * static_cast<float>(i),
                           static_cast<size_t>(cursor.first + i));
    layout_.Draw();
    DrawGuideLine({&itemGuide, &listGuide});
    DrawDialog();
}

}  // namespace dorna
