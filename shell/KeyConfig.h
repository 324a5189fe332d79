// The key configuration screen: the player presses the controls in a fixed
// order (up, down, left, right, buttons 1 to 7) on the keyboard or on one
// game controller, picks the combination option and confirms; the keys go
// into the profile, which is saved at once, and a player side is bound
// again to the device that drove the menu last.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/InputManager.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

class PlayerProfile;

class CProfileKeyConfig : public Menu {
public:
    static constexpr int32_t kCodes = 11;
    static constexpr int32_t kDirections = 4;
    static constexpr int32_t kNoSide = -1;

    // side 0 or 1 rebinds that player's input on confirm; any other value
    // rebinds nobody.
    CProfileKeyConfig(PlayerProfile* profile, int32_t side);
    ~CProfileKeyConfig() override;
    bool Update() override;
    void Draw() override;

    // Code i of the working configuration (0..3 the directions, 4..10 the
    // buttons 1 to 7); -1 not recorded.
    int32_t Code(int32_t i) const;
    // Recording goes on until all codes are in and every key is up.
    bool IsRecording() const { return recording_; }

    PlayerProfile* profile;
    KeyConfig working{};
    uint8_t comboOption = 0;
    int32_t position = 0;
    int32_t held = 1;  // the key that opened the screen must go up first
    int32_t side = kNoSide;

private:
    int32_t& CodeAt(int32_t i);
    bool IsRecorded(int32_t code, int32_t from) const;
    // Starts again on another device, from the profile's keys of that kind
    // (so their eighth button is the one carried over); the codes from
    // `from` on are cleared and the position becomes restartAt.
    void Restart(int8_t device, int32_t from, int32_t restartAt);
    void RecordFrame();
    void Recolour();
    // Into the profile, which is saved; false, with a message shown, when
    // the save failed.
    bool Store();

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* anchor_ = nullptr;  // object 103, the first line
    CDesignObjectBase* choices_[2] = {};   // objects 120 and 121
    ManagedHandle keyNamesTexture_ = 0;
    CTile keyNames_;
    ManagedHandle padNamesTexture_ = 0;
    CTile padNames_;
    GuideBar guides_[2];  // 16 while recording, 17 after confirming
    bool recording_ = true;
    bool saveFailed_ = false;  // the message shows until confirmed
};

// The hook the pause and select menus open: the profile of `profileSide`
// with the player side `argument` (0, 1, or anything else for none).
Menu* MakeKeyConfigMenu(int profileSide, int32_t argument);
