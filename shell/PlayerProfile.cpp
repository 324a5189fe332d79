#include "shell/PlayerProfile.h"

#include <cstring>

#include "engine/FileAccess.h"
#include "engine/TextureManager.h"
#include "shell/Cards.h"

namespace {

KeyConfig MakeConfig(int8_t device, int32_t up, int32_t down, int32_t left, int32_t right,
                     std::initializer_list<int32_t> buttons) {
    KeyConfig c;
    std::memset(&c, 0, sizeof c);
    c.device = device;
    c.up = up;
    c.down = down;
    c.left = left;
    c.right = right;
    int i = 0;
    for (int32_t b : buttons) c.buttons[i++] = b;
    return c;
}

}  // namespace

PlayerProfile::PlayerProfile() {
    std::memset(&keyboard, 0, sizeof keyboard);
    std::memset(&controller, 0, sizeof controller);
    binding_.input = &input_;
    binding_.comboOption = 0;
}

void PlayerProfile::SetDefaults() {
    fileName_.clear();
    displayName_.clear();
    keyboard = MakeConfig(kDeviceKeyboard, 200, 208, 203, 205, {44, 45, 46, 30, 31, 32, 16, 0});
    controller = MakeConfig(0, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 0});
    binding_.comboOption = 0;
    device_ = kKeyboardDevice;
    for (int c = 0; c < kFighters; ++c) {
        CardDeck deck;
        LoadDefaultDeck(&deck, c);
        for (int k = 0; k < kDecksPerFighter; ++k) decks_[c * kDecksPerFighter + k] = deck;
    }
}

// Interim: the profile file issue reads "profile/<name>".
bool PlayerProfile::Load(const std::string&) { return false; }

bool PlayerProfile::Save(const std::string* fileName) {
    if (fileName) SetFileName(*fileName);
    if (fileName_.empty()) return false;
    return false;  // interim: the profile file issue writes the file
}

void PlayerProfile::SetFileName(const std::string& name) {
    fileName_ = name;
    // The name without its ".pf"; characters that begin before byte 24, a
    // two-byte character never split.
    std::string shown = name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
    size_t p = 0;
    while (p < shown.size()) {
        p += IsShiftJisLeadByte(static_cast<uint8_t>(shown[p])) ? 2 : 1;
        if (p >= 24) break;
    }
    if (p < shown.size()) shown.resize(p);
    displayName_ = shown;
}

void PlayerProfile::SetInputDevice(uint8_t device) {
    device_ = device;
    if (device == kKeyboardDevice) {
        input_.SetKeyConfig(keyboard);
        return;
    }
    controller.device = static_cast<int8_t>(device);
    input_.SetKeyConfig(controller);
}

const CardDeck& PlayerProfile::GetDeck(CardDeck* copy, int32_t character, int32_t slot) {
    static const CardDeck kNoDeck;
    const CardDeck* deck = MutableDeck(character, slot);
    if (!deck) deck = &kNoDeck;
    if (copy) *copy = *deck;
    return *deck;
}

CardDeck* PlayerProfile::MutableDeck(int32_t character, int32_t slot) {
    if (character < 0 || character >= kFighters || slot < 0 || slot >= kDecksPerFighter)
        return nullptr;
    return &decks_[character * kDecksPerFighter + slot];
}

// Interim: the profile issue renders the display name.
void PlayerProfile::RenderName(uint8_t, uint8_t, uint8_t) {}

void PlayerProfile::ReleaseNameTexture() {
    if (nameTexture_ != 0) g_textureManager.Release(nameTexture_);
    nameTexture_ = 0;
}
