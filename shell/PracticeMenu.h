// The practice mode's pause menu: edits the practice controller's settings
// in place (weather and the dummy's behaviour) and offers the ways out.
#pragma once
#include <cstdint>
#include <vector>

#include "battle/PracticeController.h"
#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

class CBattleManagerBase;

class CMenuPractice : public Menu {
public:
    explicit CMenuPractice(CBattleManagerBase* manager);
    ~CMenuPractice() override;
    bool Update() override;
    void Draw() override;

    static constexpr int32_t kRows = 10;
    // The controller's setting row r (1 to 7) edits: weather (0 none, 1-19
    // weathers 0-18), spirit, stance, position (0-15, 16 none), guard mode,
    // counter, recovery; null for the other rows.
    static int32_t PracticeController::*RowSetting(int32_t r);
    int32_t Setting(int32_t r) const;
    // The layout's object of that id, null without one.
    CDesignObjectBase* Object(uint32_t id) const { return layout_.Find(id); }

    ListCursor row;
    ListCursor value;
    // g_practiceController; without one (no battle objects) a controller of
    // the menu's own, at its defaults.
    PracticeController* controller = nullptr;

private:
    void BindValue();
    void Recolour();
    CBattleManagerBase* manager_;
    GuideBar guide_;
    ManagedHandle sheetTexture_ = 0;
    CTile sheet_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* labels_[kRows] = {};
    std::vector<CDesignObjectBase*> choices_[kRows];
    PracticeController own_;
};

// The factory the battle's practice-menu request uses.
Menu* MakePracticeMenu(CBattleManagerBase* manager);
