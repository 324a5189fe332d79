// The title's records screen: for each story fighter, the spell cards met in
// story battles with their difficulty, how often each was beaten out of how
// often it was faced and the best time. Confirming a record faced before
// starts a recorded battle against that one card; the third button opens
// the profile screen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "common/RecordRows.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "shell/FileList.h"
#include "shell/Menu.h"

struct SpellCardRecord;

// The row text of one record, from the card's name (or, for a record not yet
// faced, the grey placeholder); nothing when the record's values cannot be
// shown (a difficulty outside 0..3).
std::string FormatRecordRow(const SpellCardRecord& record, const std::string& cardName);

// One fighter's records as list rows from the score data's records; the
// row texts are kept apart as well.
class ResultList : public RecordList {
public:
    void Rescan() override;

    std::deque<std::string> rowTexts;
};

class CMenuResult : public Menu {
public:
    static constexpr int32_t kLists = 20;
    static constexpr int32_t kVisibleRows = 16;
    static constexpr int32_t kGuide = 11;

    CMenuResult();
    ~CMenuResult() override;
    void Resume() override;
    bool Update() override;
    void Draw() override;

    ResultList& List(int32_t fighter) { return lists_[fighter]; }
    ResultList& CurrentList() { return lists_[currentFighter]; }
    bool Built(int32_t fighter) const { return built_[fighter] != 0; }
    bool MessageShown() const { return messageShown_; }
    const GuideBar& Guide() const { return guide_; }
    CDesignObjectBase* Anchor() const { return anchor_; }

    std::vector<int32_t> fighters;
    ListCursor fighterCursor;
    int32_t currentFighter = 15;
    ListCursor rowCursor;

private:
    void SelectFighter(int32_t fighter);
    // Confirm on the highlighted row.
    void Challenge();

    ManagedHandle portraitTexture_ = 0;
    CSprite portrait_;
    ResultList lists_[kLists];
    uint8_t built_[kLists] = {};
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* anchor_ = nullptr;  // object 100
    GuideBar guide_;
    bool messageShown_ = false;
};

// The title's records item opens this.
Menu* MakeRecordsMenu();
