#include "shell/PlayerProfile.h"

#include <cstdio>
#include <cstring>

#include "common/FileNames.h"
#include "common/GameFiles.h"
#include "common/SaveFiles.h"
#include "engine/FileAccess.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/Cards.h"
#include "shell/Input.h"

namespace {

std::string ProfilePath(const std::string& fileName) {
    // A valid name holds a backslash only as the second byte of a two-byte
    // character, which the case-blind look-up would take for a separator.
    if (fileName.find('\\') != std::string::npos)
        return ResolveGameFile("profile") + "/" + fileName;
    return ResolveGameFile("profile/" + fileName);
}

}  // namespace

std::vector<uint8_t> EncodeProfile(const ProfileContents& c) {
    return EncodeProfileFile(c, c.decks, ProfileContents::kDecks);
}

std::optional<ProfileContents> DecodeProfile(const uint8_t* data, size_t size) {
    ProfileContents c;
    if (!DecodeProfileFile(data, size, c, c.decks, ProfileContents::kDecks)) return std::nullopt;
    return c;
}

PlayerProfile::PlayerProfile() {
    std::memset(&keyboard, 0, sizeof keyboard);
    std::memset(&controller, 0, sizeof controller);
    binding_.input = &input_;
    binding_.comboOption = 0;
}

void PlayerProfile::SetDefaults() {
    fileName_.clear();
    displayName_.clear();
    keyboard = DefaultKeyboardKeys(0);
    controller = MakeKeyConfig(0, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 0});
    binding_.comboOption = 0;
    device_ = kKeyboardDevice;
    for (int c = 0; c < kFighters; ++c) {
        CardDeck deck;
        LoadDefaultDeck(&deck, c);
        for (int k = 0; k < kDecksPerFighter; ++k) decks_[c * kDecksPerFighter + k] = deck;
    }
}

bool PlayerProfile::IsValidFileName(const std::string& name) { return IsPlainFileName(name); }

bool PlayerProfile::Load(const std::string& fileName) {
    if (!IsValidFileName(fileName)) {
        std::fprintf(stderr, "profile name refused: %s\n", fileName.c_str());
        return false;
    }
    const std::string path = ProfilePath(fileName);
    ProfileContents c;
    switch (ReadProfileFile(path, c, c.decks, ProfileContents::kDecks)) {
        case ProfileFileRead::kMissing: return false;
        case ProfileFileRead::kUnreadable:
            KeepUnreadableFile(path, "not a readable profile");
            return false;
        case ProfileFileRead::kOk: break;
    }
    SetFileName(fileName);
    keyboard = c.keyboard;
    controller = c.controller;
    binding_.comboOption = c.comboOption;
    device_ = c.device;
    for (int i = 0; i < ProfileContents::kDecks; ++i) decks_[i] = std::move(c.decks[i]);
    return true;
}

bool PlayerProfile::Save(const std::string* fileName, std::string* cause) {
    if (fileName) {
        if (!IsValidFileName(*fileName)) {
            std::fprintf(stderr, "profile name refused: %s\n", fileName->c_str());
            if (cause) *cause = "not a usable file name";
            return false;
        }
        SetFileName(*fileName);
    }
    if (fileName_.empty()) {
        if (cause) *cause = "the profile has no file";
        return false;
    }
    ProfileContents c;
    c.keyboard = keyboard;
    c.controller = controller;
    c.comboOption = binding_.comboOption;
    c.device = device_;
    for (int i = 0; i < ProfileContents::kDecks; ++i) c.decks[i] = decks_[i];
    return WriteSaveFile(ProfilePath(fileName_), EncodeProfile(c), cause);
}

std::string PlayerProfile::DisplayNameOf(const std::string& fileName) {
    return ProfileDisplayName(fileName, 3, 24);
}

void PlayerProfile::SetFileName(const std::string& name) {
    fileName_ = name;
    displayName_ = DisplayNameOf(name);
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

TextStyle PlayerProfile::NameStyle(size_t nameLength, uint8_t r, uint8_t g, uint8_t b) {
    int32_t shrink = (static_cast<int32_t>(nameLength) - 16) / 2 + 1;
    if (shrink < 0) shrink = 0;
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14 - shrink;
    style.weight = 300;
    style.SetGradient(255, 255, 255, r, g, b);
    style.outline = 1;
    style.offsetY = shrink;
    style.offsetX = 0;
    style.charSpacing = 0;
    style.lineSpacing = 2;
    return style;
}

void PlayerProfile::RenderName(uint8_t r, uint8_t g, uint8_t b) {
    TextRenderer renderer;
    renderer.SetStyle(NameStyle(displayName_.size(), r, g, b));
    ReleaseNameTexture();
    nameTexture_ =
        g_textureManager.CreateFromText(displayName_.c_str(), &renderer, 256, 64, nullptr, nullptr);
    nameSprite_.Setup(nameTexture_, 0, 0, 256, 32);
    renderer.Release();
}

void ReleaseTextureHandle(ManagedHandle& handle) {
    if (handle != 0) g_textureManager.Release(handle);
    handle = 0;
}

void PlayerProfile::ReleaseNameTexture() { ReleaseTextureHandle(nameTexture_); }
