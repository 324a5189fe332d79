// The earlier game's records screen: for each offered fighter, the spell
// cards its story opponents declare, with the level, successes out of
// attempts and the best time. Confirming a card attempted before starts a
// battle against that one card (game mode 7); the third button opens the
// profile menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "common/RecordRows.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

namespace dorna {

// One fighter's records as list rows, from the score data instead of a folder.
class ResultList : public RecordList {
public:
    void Rescan() override;
};

class CMenuResult : public Menu {
public:
    static constexpr int32_t kVisibleRows = 16;

    CMenuResult();
    ~CMenuResult() override;
    void Resume() override;
    bool Update() override;
    void Draw() override;

    ResultList& List(int32_t fighter) { return lists_[fighter]; }
    ResultList& CurrentList() { return lists_[currentFighter]; }
    bool Loaded(int32_t fighter) const { return loaded_[fighter] != 0; }
    bool MessageShown() const { return messageShown_; }

    std::vector<int32_t> fighters;
    ListCursor fighterCursor;
    int32_t currentFighter = 0;
    ListCursor rowCursor;
    GuideBar guide;

private:
    void Show(int32_t fighter);
    // Confirm on the row under the cursor.
    void Challenge();

    ManagedHandle portraitTexture_ = 0;
    CSprite portrait_;
    ResultList lists_[kCharacterCount];
    uint8_t loaded_[kCharacterCount] = {};
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* anchor_ = nullptr;
    bool messageShown_ = false;
};

}  // namespace dorna
