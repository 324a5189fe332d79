// An earlier-game player profile: key configurations, option and device
// bytes and one deck per fighter, kept in "profile/<file name>" (the packing
// both games share, common/ProfileFile.h, with 20 decks).
#pragma once

#include <cstdint>
#include <string>

#include "common/FileList.h"
#include "common/ProfileFile.h"
#include "earlier/battle/CharacterSetup.h"
#include "engine/HandleManager.h"
#include "engine/InputManager.h"

namespace dorna {

class PlayerProfile : public ProfileHead {
public:
    static constexpr int kDecks = static_cast<int>(kEarlierProfileDecks);

    // The name texture is released by its owner (ReleaseNameTexture), not
    // here: the game-wide profiles outlive the texture manager.
    PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // Keyboard arrows and Z X C A S D Q, controller buttons 0 to 6, the
    // keyboard, and each fighter's default deck (15 to 19 empty).
    void SetDefaults();
    // False, changing nothing, when "profile/<name>" cannot be opened or the
    // name could leave the folder (a separator, "..", a control character);
    // one that is there but damaged is kept aside as ".bad" (false too),
    // and a folder or FIFO under the name is left there and said once a run.
    bool Load(const std::string& name);
    // Null writes to the current file name (false when there is none,
    // without touching the disk); false when it cannot be written or the
    // name could leave the folder (the file name is then kept).
    bool Save(const std::string* name);

    const std::string& FileName() const { return fileName_; }
    // The file name without ".dat", at most 16 bytes (17 when a two-byte
    // character starts at byte 15).
    const std::string& DisplayName() const { return displayName_; }
    static std::string DisplayNameOf(const std::string& fileName);
    // Copies a fighter's deck (0..19) into out when given; null for another id.
    const ProfileDeck* GetDeck(int32_t character, ProfileDeck* out) const;
    // Stores the device and binds its keys to the profile's input manager:
    // 255 the keyboard keys, anything else the controller keys with that
    // index as their device byte.
    void SetInputDevice(uint8_t device);
    // The profile's input slot: its manager and option, kept in step.
    InputSlot* Slot();
    // Whether a match's player reads this profile's slot. Only compares:
    // a loading match's fighters read the slot on the loader thread.
    bool IsSlot(const InputSlot* slot) const { return slot == &slot_; }
    // Renders the display name (white to that colour downwards) into a new
    // 256 x 64 texture, the previous one released.
    void RenderName(uint8_t r, uint8_t g, uint8_t b);
    void ReleaseNameTexture();
    ManagedHandle NameTexture() const { return nameTexture_; }

    CInputManagerEx input;

    ProfileDeck decks[kDecks];

private:
    void SetFileName(const std::string& name);

    std::string fileName_, displayName_;
    InputSlot slot_;
    ManagedHandle nameTexture_ = 0;
};

// "profile/*.dat", files only, rows cut to 24 bytes; a folder without a
// profile first gets the two default ones.
class CProfileList : public ProfileFileList {
public:
    CProfileList();
};
extern CProfileList g_profileList;

}  // namespace dorna
