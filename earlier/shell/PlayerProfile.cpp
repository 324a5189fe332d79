#include "earlier/shell/PlayerProfile.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "common/FileNames.h"
#include "common/GameFiles.h"
#include "common/Input.h"
#include "common/ProfileFiles.h"
#include "common/SaveFiles.h"
#include "earlier/shell/GameData.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/File.h"
#include "platform/Text.h"

namespace dorna {

namespace {

// True the first time in the run a name is said to be held by something
// other than a file.
bool FirstSaidHeld(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> said;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::lock_guard<std::mutex> hold(lock);
    return said.insert(ec ? path : full.lexically_normal().string()).second;
}

}  // namespace

void PlayerProfile::SetDefaults() {
    fileName_.clear();
    displayName_.clear();
    keyboard = DefaultKeyboardKeys(0);
    controller = MakeKeyConfig(0, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 0});
    comboOption = 0;
    device = 0xFF;
    for (int c = 0; c < kDecks; ++c) {
        decks[c].clear();
        if (c < kCharacterCount)
            LoadDefaultDeckOf(GetCharacterName(c), &decks[c], CsvRules::kEarlier);
    }
}

bool PlayerProfile::Load(const std::string& name) {
    if (!IsPlainFileName(name)) return false;
    const std::string path = ProfileFilePath(name);
    ProfileHead head;
    ProfileDeck read[kDecks];
    switch (ReadProfileFile(path, head, read, kDecks)) {
        case ProfileFileRead::kMissing: return false;
        case ProfileFileRead::kUnreadable:
            // A damaged file goes aside, but a folder or FIFO under the name
            // stays for the run, and start-up alone loads each default name
            // three times: it is said once.
            if (!platform::NotRegularFileKind(path) || FirstSaidHeld(path))
                KeepUnreadableFile(path, "not a readable profile");
            return false;
        case ProfileFileRead::kOk: break;
    }
    SetFileName(name);
    static_cast<ProfileHead&>(*this) = head;
    for (int c = 0; c < kDecks; ++c) decks[c] = std::move(read[c]);
    return true;
}

bool PlayerProfile::Save(const std::string* name) {
    if (name && !IsPlainFileName(*name)) return false;
    if (name) SetFileName(*name);
    if (fileName_.empty()) return false;
    // The game makes no profile folder at start-up: a first save makes it, or
    // every profile would be lost at each shut-down.
    const std::string path = ProfileFilePath(fileName_);
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!folder.empty()) platform::MakeSureDirectoryPathExists(folder);
    return WriteSaveFile(path, EncodeProfileFile(*this, decks, kDecks));
}

const ProfileDeck* PlayerProfile::GetDeck(int32_t character, ProfileDeck* out) const {
    if (character < 0 || character >= kDecks) return nullptr;
    if (out) *out = decks[character];
    return &decks[character];
}

void PlayerProfile::SetInputDevice(uint8_t newDevice) {
    device = newDevice;
    if (newDevice == 0xFF) {
        input.SetKeyConfig(keyboard);
        return;
    }
    controller.device = static_cast<int8_t>(newDevice);
    input.SetKeyConfig(controller);
}

InputSlot* PlayerProfile::Slot() {
    slot_.manager = &input;
    slot_.option = comboOption;
    return &slot_;
}

void PlayerProfile::RenderName(uint8_t r, uint8_t g, uint8_t b) {
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.outline = 1;
    style.SetGradient(255, 255, 255, r, g, b);
    TextRenderer renderer;
    renderer.SetStyle(style);
    ReleaseNameTexture();
    nameTexture_ =
        g_textureManager.CreateFromText(displayName_.c_str(), &renderer, 256, 64, nullptr, nullptr);
    renderer.Release();
}

void PlayerProfile::ReleaseNameTexture() {
    if (nameTexture_) g_textureManager.Release(nameTexture_);
    nameTexture_ = 0;
}

std::string PlayerProfile::DisplayNameOf(const std::string& fileName) {
    return ProfileDisplayName(fileName, 4, 16);
}

void PlayerProfile::SetFileName(const std::string& name) {
    fileName_ = name;
    displayName_ = DisplayNameOf(name);
}

CProfileList g_profileList;

CProfileList::CProfileList() : ProfileFileList("profile/*.dat", 4, CreateDefaultProfiles) {}

}  // namespace dorna
