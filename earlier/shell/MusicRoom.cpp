#include "earlier/shell/MusicRoom.h"

#include <algorithm>

#include "common/Input.h"
#include "common/Music.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/ShellMenus.h"
#include "earlier/shell/Title.h"

namespace dorna {

namespace {

constexpr int32_t kMusicGuide = 21;
constexpr float kMusicColumnWidth = 256.0f;
constexpr float kMusicRowHeight = 16.0f;

const char* MusicTablePath() { return "data/csv/system/music.csv"; }

bool IsHeardMusic(const char* path) { return GetScoreData()->IsMusicHeard(path); }

}  // namespace

MusicList::MusicList() : MusicTableList(MusicTablePath, IsHeardMusic) {}

CMenuMusic::CMenuMusic() {
    layout_.Load("data/menu/musicroom/musicroom.dat");
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, 100);
    anchor_->m_visible = 1;
    guide.Load(kMusicGuide);
    guide.shown = true;
    list.Rescan();
    if (list.GetCount() != 0) {
        column.Bind(GetMenuInputSource(), 2, 0);
        row.BindVertical(GetMenuInputSource(), kRowsPerColumn, 0);
    }
}

CMenuMusic::~CMenuMusic() {
    list.ReleaseTextures();
    objects_.Clear(layout_);
}

bool CMenuMusic::Update() {
    guide.Update();
    if (list.GetCount() == 0) return false;
    const bool rowMoved = row.Update();
    const bool columnMoved = column.Update();
    if (rowMoved || columnMoved) {
        PlaySystemSe(kSeMove);
        if (row.position == kRowsPerColumn - 1) column.position = 0;
    }
    const CInputManager* in = GetMenuInputSource();
    if (MenuConfirm()) {
        // Only what the list showed as heard plays; a place without an entry
        // does nothing.
        const auto entry = static_cast<size_t>(Selected());
        if (list.IsHeard(entry)) PlayBgm(list.GetPath(entry));
    } else if (in && in->buttons[2] == 1) {
        PlaySystemSe(kSeConfirm);
        OpenShellMenu(g_shellMenuMakers.profileMenu);
    } else if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        PlayBgm(kTitleMusic);
        return false;
    }
    return true;
}

void CMenuMusic::Draw() {
    if (list.GetCount() == 0) return;
    const float x = anchor_->m_x, y = anchor_->m_y;
    DrawMenuCursor(x + kMusicColumnWidth * static_cast<float>(column.position),
                   y + kMusicRowHeight * static_cast<float>(row.position), kMusicColumnWidth);
    for (int32_t i = 0; i < kRowsPerColumn; ++i) {
        const float lineY = y + kMusicRowHeight * static_cast<float>(i);
        list.DrawEntry(x + 4.0f, lineY, static_cast<size_t>(i));
        list.DrawEntry(x + 260.0f, lineY, static_cast<size_t>(kRowsPerColumn + i));
    }
    layout_.Draw();
    guide.Draw();
}

}  // namespace dorna
