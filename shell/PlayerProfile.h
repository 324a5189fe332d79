// A player's profile: key configurations, input device, combination option
// and four decks per playable fighter. The in-memory record and its input
// binding live here; the profile file format and the rendered name are the
// profile issue's (Load, Save and RenderName carry interim bodies).
#pragma once

#include <cstdint>
#include <string>

#include "engine/HandleManager.h"
#include "engine/InputManager.h"
#include "shell/BattleSetup.h"

class PlayerProfile {
public:
    static constexpr int kFighters = 20;
    static constexpr int kDecksPerFighter = 4;
    static constexpr uint8_t kKeyboardDevice = 0xFF;

    PlayerProfile();
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // Default keys for keyboard and controller, the keyboard as device,
    // option 0, every deck the fighter's default deck; no file name.
    void SetDefaults();

    // Interim until the profile file issue: no file is read (false, the
    // profile unchanged).
    bool Load(const std::string& fileName);
    bool Reload() { return Load(fileName_); }
    // Adopts the file name (when given) and its display name. Interim until
    // the profile file issue: nothing is written (false).
    bool Save(const std::string* fileName = nullptr);

    // Stores the device and configures the profile's input manager with the
    // keyboard keys (0xFF) or the controller keys on that device.
    void SetInputDevice(uint8_t device);
    uint8_t GetInputDevice() const { return device_; }

    // The deck of a fighter (0..19) and slot (0..3), also copied into copy
    // when given. Other fighters or slots have no deck: an empty one.
    const CardDeck& GetDeck(CardDeck* copy, int32_t character, int32_t slot);
    CardDeck* MutableDeck(int32_t character, int32_t slot);

    // Interim until the profile issue renders names: no texture is made.
    void RenderName(uint8_t r, uint8_t g, uint8_t b);
    void ReleaseNameTexture();
    ManagedHandle NameTexture() const { return nameTexture_; }

    const std::string& FileName() const { return fileName_; }
    const std::string& DisplayName() const { return displayName_; }
    InputBinding* Binding() { return &binding_; }
    CInputManagerEx* Input() { return &input_; }

    KeyConfig keyboard{};
    KeyConfig controller{};

private:
    void SetFileName(const std::string& name);

    ManagedHandle nameTexture_ = 0;
    std::string fileName_;
    std::string displayName_;
    CInputManagerEx input_;
    InputBinding binding_;
    uint8_t device_ = kKeyboardDevice;
    CardDeck decks_[kFighters * kDecksPerFighter];
};
