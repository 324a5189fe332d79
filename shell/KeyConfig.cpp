#include "shell/KeyConfig.h"

#include <string>

#include "common/GuideLine.h"
#include "common/Music.h"
#include "engine/InputDevices.h"
#include "engine/TextureManager.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"

CProfileKeyConfig::CProfileKeyConfig(PlayerProfile* p, int32_t s) : profile(p), side(s) {
    profile->RenderName(160, 160, 255);

    StartCapture(profile->keyboard, profile->controller, GetMenuInput()->GetLastDevice());
    comboOption = profile->Binding()->comboOption;
    Recolour();
    guides_[0].Load(16);
    guides_[1].Load(17);
    guides_[0].shown = 1;
}

CProfileKeyConfig::~CProfileKeyConfig() = default;

void CProfileKeyConfig::Recolour() { page_.Recolour(comboOption, kChosen, kOther); }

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
    if (UpdateCapture()) return true;
    const CInputManager* in = GetMenuInputState();
    if (!in) return true;
    page_.FlipOption(comboOption, kChosen, kOther);
    if (in->buttons[0] == 1) {
        guides_[0].shown = 0;
        guides_[1].shown = 1;
        PlaySystemSe(40);
        return !Store();
    }
    return true;
}

void CProfileKeyConfig::Draw() {
    page_.Draw(*this, DrawMenuCursor);
    DrawProfilePlate(profile, 0.0f, 0.0f);
    DrawGuideLine(guides_);
    DrawDialog();
}

Menu* MakeKeyConfigMenu(int profileSide, int32_t argument) {
    PlayerProfile* profile = GetPlayerProfile(profileSide);
    if (!profile) return nullptr;
    return new CProfileKeyConfig(profile, argument == 0 || argument == 1 ? argument : -1);
}
