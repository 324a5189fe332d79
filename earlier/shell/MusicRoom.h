// The earlier game's music room: the titles of "data/csv/system/music.csv"
// in two columns of 16, each playable once the player has heard it in the
// game; the last row of the second column is never chosen.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "common/MusicList.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"

namespace dorna {

class MusicList : public MusicTableList {
public:
    MusicList();
};

class CMenuMusic : public Menu {
public:
    static constexpr int32_t kRowsPerColumn = 16;

    CMenuMusic();
    ~CMenuMusic() override;
    bool Update() override;
    void Draw() override;

    // The entry under the cursors: column x 16 + row.
    int32_t Selected() const { return column.position * kRowsPerColumn + row.position; }

    MusicList list;
    ListCursor column;
    ListCursor row;
    GuideBar guide;

private:
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* anchor_ = nullptr;
};

}  // namespace dorna
