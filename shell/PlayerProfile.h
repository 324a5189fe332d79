// A player's profile: key configurations, input device, combination option
// and four decks per playable fighter, kept in "profile/<file name>". The
// file holds no name: the display name comes from the file name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ProfileFile.h"
#include "engine/HandleManager.h"
#include "engine/InputManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"
#include "shell/BattleSetup.h"

// What a profile file holds, in file order: four decks per fighter.
struct ProfileContents : ProfileHead {
    static constexpr int kDecks = 80;
    CardDeck decks[kDecks];
};

// The file's bytes: both key configurations, the option, the device, then
// each deck as a one-byte count (at most 255 ids are stored) and its ids.
std::vector<uint8_t> EncodeProfile(const ProfileContents& contents);
// The contents of a file, or nothing when it is shorter than its decks say
// or bytes follow the last deck.
std::optional<ProfileContents> DecodeProfile(const uint8_t* data, size_t size);

// Releases the texture a variable holds (nothing for 0) and sets it to 0.
void ReleaseTextureHandle(ManagedHandle& handle);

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

    // A name a profile file may have: not empty, no "/", "\" or ".." and no
    // control characters (the second byte of a two-byte character is not a
    // separator), so that it always names a file inside "profile".
    static bool IsValidFileName(const std::string& fileName);

    // Reads "profile/<file name>". False with the profile unchanged when the
    // name is not valid, the file is missing, or it cannot be read whole; an
    // unreadable file is kept aside (renamed, logged) first.
    bool Load(const std::string& fileName);
    bool Reload() { return Load(fileName_); }
    // Adopts the file name (when given and valid) and its display name, then
    // writes the file through a temporary one. False without a valid name or
    // when the file cannot be written (the old file is then untouched; the
    // cause, for the player, in cause when given).
    bool Save(const std::string* fileName = nullptr, std::string* cause = nullptr);

    // Stores the device and configures the profile's input manager with the
    // keyboard keys (0xFF) or the controller keys on that device.
    void SetInputDevice(uint8_t device);
    uint8_t GetInputDevice() const { return device_; }

    // The deck of a fighter (0..19) and slot (0..3), also copied into copy
    // when given. Other fighters or slots have no deck: an empty one.
    const CardDeck& GetDeck(CardDeck* copy, int32_t character, int32_t slot);
    CardDeck* MutableDeck(int32_t character, int32_t slot);

    // The style a display name of that many bytes is drawn with: one pixel
    // smaller (and lower) per two bytes beyond 14.
    static TextStyle NameStyle(size_t nameLength, uint8_t r, uint8_t g, uint8_t b);
    // Renders the display name into a new 256 x 64 texture (the previous one
    // is released) and points the name sprite at its top 256 x 32.
    void RenderName(uint8_t r, uint8_t g, uint8_t b);
    void ReleaseNameTexture();
    ManagedHandle NameTexture() const { return nameTexture_; }
    CSprite& NameSprite() { return nameSprite_; }

    const std::string& FileName() const { return fileName_; }
    const std::string& DisplayName() const { return displayName_; }
    // The display name a file name gives: without ".pf", the characters that
    // begin before byte 24.
    static std::string DisplayNameOf(const std::string& fileName);
    InputBinding* Binding() { return &binding_; }
    CInputManagerEx* Input() { return &input_; }

    KeyConfig keyboard{};
    KeyConfig controller{};

private:
    void SetFileName(const std::string& name);

    ManagedHandle nameTexture_ = 0;
    CSprite nameSprite_;
    std::string fileName_;
    std::string displayName_;
    CInputManagerEx input_;
    InputBinding binding_;
    uint8_t device_ = kKeyboardDevice;
    CardDeck decks_[kFighters * kDecksPerFighter];
};
