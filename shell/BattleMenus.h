// The menus around a match: the pause menu, the end-of-match menu and the
// battle shell seam's entry that opens them. They talk back to the battle
// manager through its result (1 back to the select screen, 2 to the title).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Design.h"
#include "shell/LayoutObjects.h"
#include "shell/Menu.h"

class CBattleManagerBase;

class CMenuBattle : public Menu {
public:
    explicit CMenuBattle(CBattleManagerBase* manager);
    bool Update() override;
    void Draw() override;

    std::vector<int32_t> items;  // item codes in display order
    ListCursor cursor;
    uint8_t state = 0;

private:
    void Leave(int32_t request);
    CBattleManagerBase* manager_;
    CDesignBase layout_;
    LayoutObjects objects_;
    std::vector<CDesignObjectBase*> itemObjects_;
};

class CMenuEnd : public Menu {
public:
    // manager may be null (opened by the title after the ending).
    explicit CMenuEnd(CBattleManagerBase* manager);
    bool Update() override;
    void Draw() override;

    uint8_t state = 0;
    int32_t wonCount = 0;
    std::string wonText;

private:
    void Leave();
    CBattleManagerBase* manager_;
    CDesignBase layout_;
};

// The key configuration a pause item opens: (profile side, argument); null
// while it does not exist, and the item does nothing.
using KeyConfigMenuFactory = Menu* (*)(int side, int32_t argument);
extern KeyConfigMenuFactory g_keyConfigMenuFactory;

// BattleShellSeam::openBattleMenu: 0 pause, 1 practice, 2 end of match.
void OpenBattleMenu(int32_t kind);
