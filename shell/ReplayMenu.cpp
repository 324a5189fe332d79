#include "shell/ReplayMenu.h"

#include <algorithm>
#include <cstdio>

#include "common/GameFiles.h"
#include "common/GuideLine.h"
#include "common/Music.h"
#include "common/ReplayMenuText.h"
#include "engine/Scene.h"
#include "engine/TextureManager.h"
#include "platform/File.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/ReplayRecorder.h"

namespace {

constexpr int32_t kEntryGuide = 5;
constexpr int32_t kListGuide = 11;

}  // namespace

CMenuReplay::CMenuReplay() {
    g_sceneRequest = kNoSceneRequest;
    g_sceneRequestMode = kModeVersus;
    renderer_.SetStyle(FileListTextStyle());
    layout_.Load("data/menu/replay/replay.dat");
    for (int32_t i = 0; i < 3; ++i) {
        entries_[i] = objects_.Find<CDesignObjectBase>(layout_, 100 + static_cast<uint32_t>(i));
        entries_[i]->m_visible = 1;
    }
    SetEntryColours(kWhite, kWhite, kWhite);
    entry.BindVertical(GetMenuInput(), 3, 0);
    Rebuild();
    // Back from a replay's playback in a later visit: the cursor starts on
    // the replay played last when it is in the root folder.
    const std::string last = GetReplayRecorder()->GetFileName();
    const std::string root = list.rootFolder + "/";
    if (last.size() > root.size() && last.compare(0, root.size(), root) == 0) {
        const int32_t found = list.FindEntry(last.c_str() + root.size());
        if (found >= 0 && !list.IsDirectory(static_cast<size_t>(found))) {
            row.position = row.first = found;
            RenderPath();
        }
    }
    mode = kEntries;
    entryGuide_.Load(kEntryGuide);
    listGuide_.Load(kListGuide);
    int32_t w = 0, h = 0;
    seatTexture_ = g_textureManager.LoadFromFile("data/menu/replay/replay_list_seat.bmp", &w, &h);
    seat_.Setup(seatTexture_, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
}

CMenuReplay::~CMenuReplay() {
    if (seatTexture_) g_textureManager.Release(seatTexture_);
    if (pathTexture_) g_textureManager.Release(pathTexture_);
    list.ReleaseTextures();
    objects_.Clear(layout_);
    folderStack_.clear();
    renderer_.Release();
    g_sceneRequest = kNoSceneRequest;
}

void CMenuReplay::Resume() { g_sceneRequest = kNoSceneRequest; }

bool CMenuReplay::RowPath(size_t r, std::string* path) const { return list.RowPath(r, path); }

void CMenuReplay::SetEntryColours(uint32_t play, uint32_t del, uint32_t back) {
    entryColours_[0] = play;
    entryColours_[1] = del;
    entryColours_[2] = back;
    for (int32_t i = 0; i < 3; ++i) entries_[i]->SetColor(entryColours_[i]);
}

void CMenuReplay::Rebuild() {
    const int32_t p = row.position;
    list.Rescan();
    const int32_t count = static_cast<int32_t>(list.GetCount());
    row.BindVertical(GetMenuInput(), count > 0 ? count : 1, kVisibleRows);
    if (p < count) row.position = row.first = p;
    RenderPath();
}

void CMenuReplay::RenderPath() {
    if (pathTexture_) g_textureManager.Release(pathTexture_);
    pathTexture_ = 0;
    shownPath_.clear();
    const char* name = list.GetEntryName(static_cast<size_t>(row.position));
    if (!name) return;
    // Shown under the list without the root folder.
    const std::string full = list.GetFolder() + "/" + name;
    const size_t skip = std::min(full.size(), list.rootFolder.size() + 1);
    shownPath_ = full.substr(skip);
    pathTexture_ =
        g_textureManager.CreateFromText(shownPath_.c_str(), &renderer_, 512, 32, nullptr, nullptr);
    path_.Setup(pathTexture_, 0.0f, 0.0f, 480.0f, 32.0f);
}

bool CMenuReplay::MoveInList() {
    const int32_t h = Horizontal();
    if (h == 1) {
        row.PageDown();
    } else if (h == -1) {
        row.PageUp();
    } else if (!row.Update()) {
        return false;
    }
    PlaySystemSe(39);
    return true;
}

bool CMenuReplay::EnterFolderRow() {
    const size_t r = static_cast<size_t>(row.position);
    if (!list.IsDirectory(r)) return false;
    PlaySystemSe(40);
    std::string unused;
    if (!RowPath(r, &unused)) return true;
    folderStack_.push_back(row.position);
    list.EnterDirectory(r);
    Rebuild();
    return true;
}

bool CMenuReplay::LeaveFolder() {
    PlaySystemSe(41);
    if (list.GoUp()) return true;
    const int32_t back = folderStack_.empty() ? 0 : folderStack_.back();
    if (!folderStack_.empty()) folderStack_.pop_back();
    row.position = back;
    Rebuild();
    return false;
}

void CMenuReplay::PlayRow() {
    std::string path;
    const bool named = RowPath(static_cast<size_t>(row.position), &path);
    ReplayRecorder* recorder = GetReplayRecorder();
    if (named && recorder->LoadReplayFile(path)) {
        PlaySystemSe(40);
        g_sceneRequest = kSceneLoading;
        return;
    }
    // The recorder keeps what it held and the file stays as it is; the
    // player learns why nothing starts.
    std::fprintf(stderr, "replay %s: not played, %s\n",
                 named ? path.c_str() : list.GetEntryName(static_cast<size_t>(row.position)),
                 named ? recorder->GetLoadError().c_str() : "the name leaves the replay folder");
    ShowMessageDialog(ReplayMenuText(kReplayCannotPlay).c_str());
    step = kMessage;
}

void CMenuReplay::UpdateList() {
    const bool playing = mode == kPlay;
    if (step == kQuestion) {
        const int32_t answer = RunQuestionDialog();
        if (answer == 3) {
            std::string path;
            const bool deleted = RowPath(static_cast<size_t>(row.position), &path) &&
                                 platform::RemoveFile(ResolveGameFile(path));
            ShowMessageDialog(
                ReplayMenuText(deleted ? kReplayDeleted : kReplayDeleteFailed).c_str());
            if (deleted) Rebuild();
            step = kMessage;
        } else if (answer == 4 || answer == 2) {
            step = kBrowsing;
        }
        return;
    }
    if (step == kMessage) {
        if (RunMessageDialog() != 0) step = kBrowsing;
        return;
    }
    if (MoveInList()) {
        // Deleting leaves the path as the last rebuild showed it.
        if (playing) RenderPath();
        return;
    }
    if (Button(0) == 1) {
        const size_t r = static_cast<size_t>(row.position);
        if (r >= list.GetCount() || EnterFolderRow()) return;
        if (playing) {
            PlayRow();
        } else {
            PlaySystemSe(40);
            ShowQuestionDialog(ReplayMenuText(kReplayDeleteQuestion).c_str(), false);
            step = kQuestion;
        }
        return;
    }
    if (Button(1) == 1 && LeaveFolder()) {
        mode = kEntries;
        SetEntryColours(kWhite, kWhite, kWhite);
    }
}

bool CMenuReplay::Update() {
    entryGuide_.shown = mode == kEntries ? 1 : 0;
    listGuide_.shown = mode == kEntries ? 0 : 1;
    entryGuide_.Update();
    listGuide_.Update();
    if (IsKeyPressed(kEscapeKey, false, false, false)) {
        // A dialog of this menu goes with it.
        if (step != kBrowsing) HideDialog();
        return false;
    }
    if (mode != kEntries) {
        UpdateList();
        return true;
    }
    if (entry.Update()) {
        PlaySystemSe(39);
    } else if (Button(0) == 1) {
        PlaySystemSe(40);
        const bool rows = list.GetCount() != 0;
        switch (entry.position) {
            case 0:
                if (rows) {
                    mode = kPlay;
                    step = kBrowsing;
                    SetEntryColours(kWhite, kGrey, kGrey);
                }
                break;
            case 1:
                if (rows) {
                    mode = kDelete;
                    step = kBrowsing;
                    SetEntryColours(kGrey, kWhite, kGrey);
                }
                break;
            default: return false;
        }
    } else if (Button(1) == 1) {
        PlaySystemSe(41);
        return false;
    }
    return true;
}

void CMenuReplay::Draw() {
    seat_.Draw(40.0f, 88.0f);
    if (mode != kEntries) {
        if (pathTexture_) path_.Draw(72.0f, 376.0f);
        DrawMenuCursor(304.0f, 128.0f + 16.0f * static_cast<float>(row.position - row.first),
                       256.0f);
    } else {
        const CDesignObjectBase* e = entries_[entry.position];
        DrawMenuCursor(e->m_x, e->m_y + 5.0f, 128.0f);
    }
    if (list.GetCount() != 0)
        for (int32_t i = 0; i < kVisibleRows; ++i)
            list.DrawEntry(304.0f, 128.0f + 16.0f * static_cast<float>(i),
                           static_cast<size_t>(row.first + i));
    layout_.Draw();
    DrawGuideLine({&entryGuide_, &listGuide_});
    DrawDialog();
}

Menu* MakeReplayMenu() { return new CMenuReplay; }
