// The earlier game's replay browser: play, delete or leave over the replay
// folder "Replay" and its sub-folders. Playing loads the file into the
// replay recorder and asks the title for the loading scene; the browser
// stays on the stack while the replay plays and comes back idle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/FileList.h"
#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"

namespace dorna {

// "*.rep" under "Replay", folders green, files of another version grey.
class CReplayList : public ReplayFileList {
public:
    CReplayList();
};

class CMenuReplay : public Menu {
public:
    enum State : uint8_t { kItems = 0, kPlay = 1, kDelete = 2 };
    // kResult: a message (deleted, not deleted, cannot be played) shows
    // until dismissed.
    enum DeleteStep : uint8_t { kBrowsing = 0, kAsking = 1, kResult = 2 };
    static constexpr int32_t kVisibleRows = 16;

    CMenuReplay();
    ~CMenuReplay() override;
    void Resume() override;
    bool Update() override;
    void Draw() override;

    // Rescans the current folder and places the list cursor: on the
    // recorder's replay when it is listed here, but on the remembered
    // position while that is still inside the list.
    void RefreshList();
    uint32_t ItemColour(int32_t item) const { return itemColours_[item]; }
    size_t FolderDepth() const { return positions_.size(); }

    uint8_t state = kItems;
    uint8_t deleteStep = kBrowsing;
    CReplayList list;
    ListCursor item;
    ListCursor cursor;
    GuideBar itemGuide;
    GuideBar listGuide;

private:
    void SetItemColours(uint32_t play, uint32_t del, uint32_t leave);
    // Paging and cursor moves of both list states.
    void MoveInList();
    void UpdateList();
    void EnterFolder();
    // Cancel in a list state: true at the root (back to the items).
    bool LeaveFolder();
    void PlayRow();
    void DeleteRow();

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[3] = {};
    uint32_t itemColours_[3] = {};
    std::vector<int32_t> positions_;
};

}  // namespace dorna
