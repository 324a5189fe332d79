// The music rooms' list in both games: rows read from a music table (a music
// file's path, then its title), each title shown once the player has heard
// that music in the game and a grey placeholder until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "common/FileList.h"

class CsvReader;

class MusicTableList : public CFileList {
public:
    // tablePath gives the table to read at each rescan; heard says whether a
    // music path has been heard (null: none has).
    MusicTableList(const char* (*tablePath)(), bool (*heardMusic)(const char* path));
    ~MusicTableList() override;
    // Reads the table and renders the rows. A damaged table leaves the list
    // empty and says why.
    void Rescan() override;

    // Null at or past the count.
    const char* GetPath(size_t row) const;
    // Empty after a good table.
    const std::string& GetError() const { return error_; }
    // Whether the row's music had been heard when the list was built.
    bool IsHeard(size_t row) const { return row < heard.size() && heard[row] != 0; }

    // The grey text a title not heard yet shows.
    static const std::string& Placeholder();

    std::deque<std::string> paths;
    std::deque<uint8_t> heard;

private:
    void Empty();
    bool BuildRows(const CsvReader& table, const char* tableName);

    const char* (*tablePath_)();
    bool (*heardMusic_)(const char* path);
    std::string error_;
};
