#include "shell/KeyConfig.h"

#include <cstdlib>
#include <string>

#include "common/Music.h"
#include "engine/InputDevices.h"
#include "engine/TextureManager.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"

namespace {

// Never recorded: the kanji key, which the input method takes.
constexpr int32_t kSkippedKey = 148;
constexpr int32_t kStickPush = 500;
constexpr int32_t kPadButtons = 16;
constexpr float kCellWidth = 64.0f, kCellHeight = 16.0f;
}  // namespace

CProfileKeyConfig::CProfileKeyConfig(PlayerProfile* p, int32_t s) : profile(p), side(s) {
    layout_.Load("data/profile/keyconfig/keyconfig.dat");
    objects_.Find<CDesignObjectBase>(layout_, 100)->m_visible = 1;
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, 103);
    choices_[0] = objects_.Find<CDesignObjectBase>(layout_, 120);
    choices_[1] = objects_.Find<CDesignObjectBase>(layout_, 121);
    // Objects with an id start hidden; the option must show to be chosen.
    for (CDesignObjectBase* c : choices_) c->m_visible = 1;
    int32_t w = 0, h = 0;
    keyNamesTexture_ =
        g_textureManager.LoadFromFile("data/profile/keyconfig/010_KeyConfig_moji1.bmp", &w, &h);
    keyNames_.Setup(keyNamesTexture_, 0, 0, kCellWidth, kCellHeight);
    padNamesTexture_ =
        g_textureManager.LoadFromFile("data/profile/keyconfig/011_KeyConfig_moji2.bmp", &w, &h);
    padNames_.Setup(padNamesTexture_, 0, 0, kCellWidth, kCellHeight);
    profile->RenderName(160, 160, 255);

    const int8_t device = GetMenuInput()->GetLastDevice();
    if (device == kDeviceKeyboard) {
        working = profile->keyboard;
    } else {
        working = profile->controller;
        working.device = device;
    }
    comboOption = profile->Binding()->comboOption;
    Recolour();
    guides_[0].Load(16);
    guides_[1].Load(17);
    guides_[0].shown = 1;
}

CProfileKeyConfig::~CProfileKeyConfig() {
    ReleaseTextureHandle(keyNamesTexture_);
    ReleaseTextureHandle(padNamesTexture_);
    layout_.Clear();
}

namespace {

// Code i (0..10) of a configuration, in recording order.
template <class K>
auto& CodeOf(K& k, int32_t i) {
    switch (i) {
        case 0: return k.up;
        case 1: return k.down;
        case 2: return k.left;
        case 3: return k.right;
        default: return k.buttons[i - CProfileKeyConfig::kDirections];
    }
}

}  // namespace

int32_t& CProfileKeyConfig::CodeAt(int32_t i) { return CodeOf(working, i); }

int32_t CProfileKeyConfig::Code(int32_t i) const {
    return i < 0 || i >= kCodes ? -1 : CodeOf(working, i);
}

bool CProfileKeyConfig::IsRecorded(int32_t code, int32_t from) const {
    for (int32_t i = from; i < position; ++i)
        if (Code(i) == code) return true;
    return false;
}

void CProfileKeyConfig::Restart(int8_t device, int32_t from, int32_t restartAt) {
    working = device == kDeviceKeyboard ? profile->keyboard : profile->controller;
    working.device = device;
    for (int32_t i = from; i < kCodes; ++i) CodeAt(i) = -1;
    position = restartAt;
}

void CProfileKeyConfig::RecordFrame() {
    bool heldNow = false;
    // Several keys going down in one frame are taken in code order.
    for (int32_t code = 1; code <= 254; ++code) {
        if (code == kSkippedKey || !g_inputDevices.IsKeyDown(static_cast<uint32_t>(code))) continue;
        if (held == 0 && position < kCodes) {
            if (working.device != kDeviceKeyboard) Restart(kDeviceKeyboard, 0, 0);
            if (!IsRecorded(code, 0)) {
                CodeAt(position++) = code;
                PlaySystemSe(40);
            }
        }
        heldNow = true;
    }
    const int pads = g_inputDevices.JoystickCount();
    for (int j = 0; j < pads; ++j) {
        const platform::JoystickState* s = g_inputDevices.GetJoystickState(j);
        if (!s) continue;
        // Another controller than the one being recorded starts again on
        // it, like a key of the other kind: its button numbers mean nothing
        // on the first one.
        const bool other = working.device != static_cast<int8_t>(j);
        if (std::abs(s->x) > kStickPush || std::abs(s->y) > kStickPush) {
            if (held == 0 && (other || position < kDirections)) {
                Restart(static_cast<int8_t>(j), kDirections, kDirections);
                PlaySystemSe(40);
            }
            heldNow = true;
            continue;
        }
        for (int32_t k = 0; k < kPadButtons; ++k) {
            if (!s->buttons[k]) continue;
            if (held == 0 && position < kCodes) {
                if (other || position < kDirections) {
                    Restart(static_cast<int8_t>(j), 0, kDirections);
                    PlaySystemSe(40);
                } else if (!IsRecorded(k, kDirections)) {
                    CodeAt(position++) = k;
                    PlaySystemSe(40);
                    // A controller with fewer buttons ends early.
                    if (position - kDirections >= g_inputDevices.GetButtonCount(j))
                        position = kCodes;
                }
            }
            heldNow = true;
        }
    }
    if (heldNow) {
        ++held;
        return;
    }
    held = 0;
    if (position >= kCodes) recording_ = false;
}

void CProfileKeyConfig::Recolour() {
    choices_[0]->SetColor(comboOption == 0 ? kChosen : kOther);
    choices_[1]->SetColor(comboOption == 1 ? kChosen : kOther);
}

bool CProfileKeyConfig::Store() {
    if (working.device == kDeviceKeyboard)
        profile->keyboard = working;
    else
        profile->controller = working;
    profile->Binding()->comboOption = comboOption;
    profile->SetInputDevice(static_cast<uint8_t>(working.device));
    std::string cause;
    const bool saved = profile->Save(nullptr, &cause);
    if (side == 0 || side == 1) {
        ReleasePlayerInput(side);
        AssignPlayerInput(side, side == 1);
    }
    if (saved) return true;
    // The keys hold until the game closes; the player learns they were not kept.
    ShowMessageDialog(("Not saved: " + cause).c_str());
    saveFailed_ = true;
    return false;
}

bool CProfileKeyConfig::Update() {
    for (GuideBar& g : guides_) g.Update();
    if (saveFailed_) return RunMessageDialog() == 0;
    if (IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        return false;
    }
    if (recording_) {
        RecordFrame();
        if (recording_) return true;
    }
    const CInputManager* in = GetMenuInputState();
    if (!in) return true;
    if (in->horizontal == 1 || in->horizontal == -1) {
        PlaySystemSe(39);
        comboOption ^= 1;
        Recolour();
    }
    if (in->buttons[0] == 1) {
        guides_[0].shown = 0;
        guides_[1].shown = 1;
        PlaySystemSe(40);
        return !Store();
    }
    return true;
}

void CProfileKeyConfig::Draw() {
    const float x = anchor_->m_x, y = anchor_->m_y;
    const float p = static_cast<float>(position);
    DrawMenuCursor(x + 16.0f * p, y + 20.0f * p, 512.0f);
    layout_.Draw();
    const auto device = static_cast<uint8_t>(working.device);
    for (int32_t i = 0; i < kCodes; ++i) {
        const float lx = x + 176.0f + 16.0f * static_cast<float>(i);
        const float ly = y + 20.0f * static_cast<float>(i);
        const int32_t code = Code(i);
        // Codes come from the profile file: only those with a cell are drawn.
        if (device == kDeviceByteKeyboard) {
            if (code >= 0 && code < 256) keyNames_.DrawCell(lx, ly, code % 8, code / 8);
        } else if (device < 0x80) {
            if (i < kDirections)
                padNames_.DrawCell(lx, ly, i, 0);
            else if (code >= 0 && code < kPadButtons)
                padNames_.DrawCell(lx, ly, code % 4, code / 4 + 1);
        }
    }
    DrawProfilePlate(profile, 0.0f, 0.0f);
    for (GuideBar& g : guides_) g.Draw();
    DrawDialog();
}

Menu* MakeKeyConfigMenu(int profileSide, int32_t argument) {
    PlayerProfile* profile = GetPlayerProfile(profileSide);
    if (!profile) return nullptr;
    return new CProfileKeyConfig(profile, argument == 0 || argument == 1 ? argument : -1);
}
