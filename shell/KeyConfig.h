// The key configuration screen: the player presses the controls in a fixed
// order (up, down, left, right, buttons 1 to 7) on the keyboard or on one
// game controller, picks the combination option and confirms; the keys go
// into the profile, which is saved at once, and a player side is bound
// again to the device that drove the menu last.
#pragma once

#include <cstdint>

#include "common/KeyCapture.h"
#include "common/KeyConfigLayout.h"
#include "engine/InputManager.h"
#include "shell/Menu.h"

class PlayerProfile;

class CProfileKeyConfig : public Menu, public KeyCapture {
public:
    static constexpr int32_t kNoSide = -1;

    // side 0 or 1 rebinds that player's input on confirm; any other value
    // rebinds nobody.
    CProfileKeyConfig(PlayerProfile* profile, int32_t side);
    ~CProfileKeyConfig() override;
    bool Update() override;
    void Draw() override;

    PlayerProfile* profile;
    uint8_t comboOption = 0;
    int32_t side = kNoSide;

private:
    void Recolour();
    // Into the profile, which is saved; false, with a message shown, when
    // the save failed.
    bool Store();

    KeyConfigLayout page_;
    GuideBar guides_[2];       // 16 while recording, 17 after confirming
    bool saveFailed_ = false;  // the message shows until confirmed
};

// The hook the pause and select menus open: the profile of `profileSide`
// with the player side `argument` (0, 1, or anything else for none).
Menu* MakeKeyConfigMenu(int profileSide, int32_t argument);
