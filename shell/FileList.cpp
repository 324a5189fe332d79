#include "shell/FileList.h"

#include "shell/GameState.h"
#include "shell/ReplayFile.h"
#include "shell/ReplayRecorder.h"

// Built before the program's entry point, like the other game-wide objects.
CProfileList g_profileList;

CReplayList::CReplayList() {
    searchPattern = "*.rep";
    rootFolder = currentFolder = "replay";
    nameByteLimit = 36;
    folderBrowsing = 1;
    extensionLength = 4;
}

size_t CReplayList::FormatRow(std::string& blockText, size_t row) {
    const std::string& entry = entryNames[row];
    if (IsDirectory(row)) {
        blockText += "<color 40FF40>" + entry + "</color>";
        return entry.size();
    }
    std::string name = entry;
    FormatEntryName(name);
    const int64_t version = ReplayRecorder::ReadFileVersion(currentFolder + "/" + entry);
    if (version >= 0 && IsReplayVersionPlayable(static_cast<uint32_t>(version)))
        blockText += name;
    else
        blockText += "<color 404040>" + name + "</color>";
    return name.size();
}

CProfileList::CProfileList() {
    searchPattern = "profile/*.pf";
    nameByteLimit = 24;
    extensionLength = 3;
    folderBrowsing = 0;
}

void CProfileList::Rescan() {
    CFileList::Rescan();
    if (GetCount() != 0) return;
    EnsureDefaultProfiles();
    CFileList::Rescan();
}
