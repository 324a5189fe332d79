#include "shell/MusicRoom.h"

#include <algorithm>
#include <cstdio>

#include "common/Music.h"
#include "engine/ShellServices.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/ProfileMenu.h"
#include "shell/ScoreData.h"

namespace {

constexpr int32_t kGuide = 21;
constexpr uint32_t kAnchorId = 100;
constexpr float kColumnWidth = 256.0f;
constexpr float kRowHeight = 16.0f;

bool HeardMusic(const char* path) {
    const ScoreData* score = GetScoreData();
    return score && score->IsMusicHeard(path);
}

}  // namespace

MusicList::MusicList() : MusicTableList(TablePath, HeardMusic) {}

const char* MusicList::TablePath() {
    return IsEarlierGameDataMissing() ? "data/csv/system/music_limit.csv"
                                      : "data/csv/system/music.csv";
}

CMenuMusic::CMenuMusic() {
    layout_.Load("data/menu/musicroom/musicroom.dat");
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, kAnchorId);
    anchor_->m_visible = 1;
    list.Rescan();
    count = static_cast<int32_t>(list.GetCount());
    rows = (count + 1) / 2;
    if (count > 0) {
        column.Bind(GetMenuInput(), 2, 0);
        row.BindVertical(GetMenuInput(), rows, kVisibleRows);
    }
    guide.Load(kGuide);
    guide.shown = 1;
}

CMenuMusic::~CMenuMusic() {
    list.ReleaseTextures();
    objects_.Clear(layout_);
}

bool CMenuMusic::Update() {
    guide.Update();
    if (count == 0) return false;
    const bool rowMoved = row.Update();
    const bool columnMoved = column.Update();
    if (rowMoved || columnMoved) {
        // An odd count leaves the right column one title short.
        if (count % 2 == 1 && row.position == rows - 1) column.position = 0;
        PlaySystemSe(39);
    }
    if (Button(0) == 1) {
        // The list's own heard flags: the room shows the set as it was on
        // opening, and plays only what it shows.
        const size_t index = static_cast<size_t>(Selected());
        if (list.IsHeard(index)) PlayBgm(list.GetPath(index));
    } else if (Button(2) == 1) {
        PlaySystemSe(40);
        OpenMenu(MakeProfileMenu());
    } else if (Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        PlayBgm(kTitleMusic);
        return false;
    }
    return true;
}

void CMenuMusic::Draw() {
    if (count == 0) return;
    const float x = anchor_->m_x, y = anchor_->m_y;
    DrawMenuCursor(x + kColumnWidth * static_cast<float>(column.position),
                   y + kRowHeight * static_cast<float>(row.position - row.first), kColumnWidth);
    const int32_t lines = std::min(rows, kVisibleRows);
    for (int32_t i = 0; i < lines; ++i) {
        const float lineY = y + kRowHeight * static_cast<float>(i);
        list.DrawEntry(x + 4.0f, lineY, static_cast<size_t>(row.first + i));
        list.DrawEntry(x + 260.0f, lineY, static_cast<size_t>(rows + row.first + i));
    }
    layout_.Draw();
    guide.Draw();
}

Menu* MakeMusicRoomMenu() { return new CMenuMusic; }
