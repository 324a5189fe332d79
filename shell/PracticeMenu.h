// The practice mode's pause menu: edits the practice controller's settings
// in place (weather and the dummy's behaviour) and offers the ways out.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Design.h"
#include "engine/Sprite.h"
#include "shell/LayoutObjects.h"
#include "shell/Menu.h"

class CBattleManagerBase;

// The practice controller's settings the menu edits, in the controller's
// order (rows 1 to 7): weather (0 none, 1-19 weathers 0-18), dummy setting
// 2, stance, position (0-15, 16 none), guard, setting 6, recovery.
struct PracticeSettings {
    int32_t values[7] = {0, 5, 0, 16, 1, 1, 3};
};
// The practice controller's settings; the controller's owner sets this when
// it exists. Null: the menu keeps a copy of its own.
extern PracticeSettings* (*g_practiceSettingsSource)();

class CMenuPractice : public Menu {
public:
    explicit CMenuPractice(CBattleManagerBase* manager);
    ~CMenuPractice() override;
    bool Update() override;
    void Draw() override;

    static constexpr int32_t kRows = 10;
    ListCursor row;
    ListCursor value;
    PracticeSettings* settings = nullptr;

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
    PracticeSettings own_;
};

// The factory the battle's practice-menu request uses.
Menu* MakePracticeMenu(CBattleManagerBase* manager);
