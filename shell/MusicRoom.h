// The title's music room: the game's music titles in two columns, each
// playable once the player has heard it in the game; titles not heard yet
// stand behind a placeholder. The rows come from the music table instead of
// a folder.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "common/LayoutObjects.h"
#include "engine/CsvReader.h"
#include "engine/Design.h"
#include "shell/FileList.h"
#include "shell/Menu.h"

// Rows: the titles shown (or the placeholder); paths: the music files in the
// same order, as PlayBgm takes them.
class MusicList : public CFileList {
public:
    MusicList();
    ~MusicList() override;
    // Reads the table ("music_limit.csv" without the earlier game's data) and
    // renders the rows. A damaged table leaves the list empty and says why.
    void Rescan() override;

    static const char* TablePath();
    // Null at or past the count.
    const char* GetPath(size_t row) const;
    // Empty after a good table.
    const std::string& GetError() const { return error_; }

    // Whether the row's music had been heard when the list was built.
    bool IsHeard(size_t row) const { return row < heard.size() && heard[row] != 0; }

    std::deque<std::string> paths;
    std::deque<uint8_t> heard;

private:
    bool BuildRows(const CsvReader& table, const char* tableName);

    std::string error_;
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
