// velka's file lists: the replay browser's and the profile chooser's.
#pragma once

#include "common/FileList.h"

// "*.rep" under "replay", folders green, replays of another data version grey.
class CReplayList : public CFileList {
public:
    CReplayList();
    size_t FormatRow(std::string& blockText, size_t row) override;
};

// "profile/*.pf"; an empty folder first gets the two default profiles.
class CProfileList : public CFileList {
public:
    CProfileList();
    void Rescan() override;
    bool Contains(const char* name) const { return FindEntry(name) >= 0; }
};

extern CProfileList g_profileList;
