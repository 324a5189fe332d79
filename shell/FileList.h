// The later game's file lists over the shared list (common/FileList.h):
// its replay folder and its profile folder.
#pragma once

#include "common/FileList.h"

// "*.rep" under "replay", folders green, replays of another data version grey.
class CReplayList : public ReplayFileList {
public:
    CReplayList();
};

// "profile/*.pf"; an empty folder first gets the two default profiles.
class CProfileList : public ProfileFileList {
public:
    CProfileList();
};

extern CProfileList g_profileList;
