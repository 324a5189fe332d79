// The title's replay browser: play, delete or back over the replay folder
// and its sub-folders. Playing loads the file into the replay recorder and
// asks the title for the loading scene; the menu stays on the stack while
// the replay plays, so the player comes back to the same list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"
#include "shell/FileList.h"
#include "shell/Menu.h"

class CMenuReplay : public Menu {
public:
    enum Mode : uint8_t { kEntries = 0, kPlay = 1, kDelete = 2 };
    enum Step : uint8_t { kBrowsing = 0, kQuestion = 1, kMessage = 2 };
    static constexpr int32_t kVisibleRows = 12;

    CMenuReplay();
    ~CMenuReplay() override;
    void Resume() override;
    bool Update() override;
    void Draw() override;

    // The file or folder of a row as a path under the list's root ("replay"),
    // or false when the name could lead out of it.
    bool RowPath(size_t row, std::string* path) const;
    // The highlighted row's path as shown under the list (without "replay/").
    const std::string& ShownPath() const { return shownPath_; }
    uint32_t EntryColour(int32_t entry) const { return entryColours_[entry]; }
    size_t FolderDepth() const { return folderStack_.size(); }

    uint8_t mode = kEntries;
    // Delete mode: the question or its message; play mode: kMessage while a
    // refused replay's message is shown.
    uint8_t step = kBrowsing;
    CReplayList list;
    ListCursor entry;
    ListCursor row;

private:
    void Rebuild();
    void RenderPath();
    void SetEntryColours(uint32_t play, uint32_t del, uint32_t back);
    // Paging and cursor moves shared by both list modes; true on a move.
    bool MoveInList();
    // Confirm on a row; false when the row is a file (nothing done yet).
    bool EnterFolderRow();
    // Cancel: true when at the root (the list modes end).
    bool LeaveFolder();
    void PlayRow();
    void UpdateList();

    TextRenderer renderer_;
    ManagedHandle seatTexture_ = 0;
    CSprite seat_;
    ManagedHandle pathTexture_ = 0;
    CSprite path_;
    std::string shownPath_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* entries_[3] = {};
    uint32_t entryColours_[3] = {};
    GuideBar entryGuide_;
    GuideBar listGuide_;
    std::vector<int32_t> folderStack_;
};

// The title's replay item opens this.
Menu* MakeReplayMenu();
