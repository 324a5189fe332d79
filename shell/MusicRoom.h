// The title's music room: the game's music titles in two columns, each
// playable once the player has heard it in the game; titles not heard yet
// stand behind a placeholder. The rows come from the music table instead of
// a folder.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "common/MusicList.h"
#include "engine/Design.h"
#include "shell/Menu.h"

// The later game's table: "music.csv", or "music_limit.csv" without the
// earlier game's data.
class MusicList : public MusicTableList {
public:
    MusicList();
    static const char* TablePath();
};

class CMenuMusic : public Menu {
public:
    static constexpr int32_t kVisibleRows = 16;

    CMenuMusic();
    ~CMenuMusic() override;
    bool Update() override;
    void Draw() override;

    // The title under the cursor (the first `rows` titles fill the left
    // column).
    int32_t Selected() const { return rows * column.position + row.position; }

    MusicList list;
    ListCursor column;
    ListCursor row;
    int32_t count = 0;
    int32_t rows = 0;
    GuideBar guide;

private:
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* anchor_ = nullptr;
};

// The title's music room item opens this.
Menu* MakeMusicRoomMenu();
