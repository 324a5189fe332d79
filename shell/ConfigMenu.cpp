#include "shell/ConfigMenu.h"

#include <algorithm>
#include <string>

#include "common/ConfigFile.h"
#include "common/Music.h"
#include "engine/Device.h"
#include "engine/TextureManager.h"
#include "platform/Events.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"

namespace {

// clang-format off
constexpr int32_t kValueCounts[CMenuConfig::kRows] = {
    4,   // difficulty
    21,  // music volume, steps of 5
    21,  // sound volume, steps of 5
    2,   // full screen
    2,   // every other frame
    2,   // show frame rate
    5,   // replay saving
    0,   // leave
};
// clang-format on

// The window procedure switches the window mode on Alt+Enter.
uint32_t Colour(bool chosen) { return chosen ? kChosen : kOther; }

}  // namespace

int32_t CMenuConfig::ValueCount(int32_t r) { return r >= 0 && r < kRows ? kValueCounts[r] : 0; }

int32_t CMenuConfig::ValueOf(const Config& c, int32_t r) {
    auto flag = [](uint8_t v) { return v != 0 ? 1 : 0; };
    switch (r) {
        case 0: return static_cast<int32_t>(std::min<uint32_t>(c.difficulty, 3));
        case 1: return static_cast<int32_t>(std::min<uint32_t>(c.musicVolume / 5, 20));
        case 2: return static_cast<int32_t>(std::min<uint32_t>(c.soundVolume / 5, 20));
        case 3: return flag(c.fullScreen);
        case 4: return flag(c.everyOtherFrame);
        case 5: return flag(c.showFrameRate);
        case 6: return std::min<int32_t>(c.replaySaving, 4);
        default: return 0;
    }
}

CMenuConfig::CMenuConfig() {
    config = GetConfig();
    guide_.Load(20);
    guide_.shown = 1;
    barTexture_ =
        g_textureManager.LoadFromFile("data/menu/config/mater.bmp", &barWidth_, &barHeight_);
    layout_.Load("data/menu/config/config.dat");
    auto find = [this](uint32_t id) {
        CDesignObjectBase* o = objects_.Find<CDesignObjectBase>(layout_, id);
        o->m_visible = 1;
        return o;
    };
    for (int32_t r = 0; r < kRows; ++r) rows_[r] = find(100 + r);
    for (int32_t v = 0; v < 4; ++v) difficulty_[v] = find(200 + v);
    musicAnchor_ = find(300);
    soundAnchor_ = find(400);
    for (int32_t v = 0; v < 2; ++v) {
        fullScreen_[v] = find(500 + v);
        halfRate_[v] = find(600 + v);
        frameRate_[v] = find(700 + v);
    }
    for (int32_t v = 0; v < 5; ++v) replay_[v] = find(800 + v);
    SetUpBar(musicBar_, config->musicVolume);
    SetUpBar(soundBar_, config->soundVolume);
    row.BindVertical(GetMenuInput(), kRows, 0);
    BindValue();
    Recolour();
}

CMenuConfig::~CMenuConfig() {
    if (barTexture_) g_textureManager.Release(barTexture_);
    layout_.Clear();
}

void CMenuConfig::SetUpBar(CSprite& bar, uint32_t volume) {
    const int32_t w = static_cast<int32_t>(std::min<uint32_t>(volume, 100)) * barWidth_ / 100;
    bar.Setup(barTexture_, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(barHeight_));
}

void CMenuConfig::BindValue() {
    const int32_t r = row.position;
    if (r == kLeaveRow) return;
    value.Bind(GetMenuInput(), kValueCounts[r], 0);
    value.position = ValueOf(*config, r);
    if (r == 1) SetUpBar(musicBar_, config->musicVolume);
    if (r == 2) SetUpBar(soundBar_, config->soundVolume);
}

void CMenuConfig::ApplyValue() {
    const int32_t v = value.position;
    switch (row.position) {
        case 0: config->difficulty = static_cast<uint32_t>(v); break;
        case 1:
            config->musicVolume = static_cast<uint32_t>(v) * 5;
            SetBgmMasterVolume(config->musicVolume);
            SetUpBar(musicBar_, config->musicVolume);
            break;
        case 2:
            config->soundVolume = static_cast<uint32_t>(v) * 5;
            SetSeMasterVolume(config->soundVolume);
            SetUpBar(soundBar_, config->soundVolume);
            break;
        case 3:
            config->fullScreen = config->fullScreen ? 0 : 1;
            SendAltEnter();
            break;
        case 4: config->everyOtherFrame = static_cast<uint8_t>(v); break;
        case 5: config->showFrameRate = config->showFrameRate ? 0 : 1; break;
        case 6: config->replaySaving = static_cast<uint8_t>(v); break;
        default: break;
    }
}

void CMenuConfig::Recolour() {
    const int32_t difficulty = ValueOf(*config, 0);
    for (int32_t v = 0; v < 4; ++v) difficulty_[v]->SetColor(Colour(v == difficulty));
    // The window's real mode wins: Alt+Enter may have been pressed anywhere.
    // Without a device there is no window mode to follow.
    if (HasDirect3DDevice()) config->fullScreen = IsWindowedMode() ? 0 : 1;
    fullScreen_[0]->SetColor(Colour(config->fullScreen == 0));
    fullScreen_[1]->SetColor(Colour(config->fullScreen != 0));
    halfRate_[0]->SetColor(Colour(config->everyOtherFrame == 0));
    halfRate_[1]->SetColor(Colour(config->everyOtherFrame == 1));
    frameRate_[0]->SetColor(Colour(config->showFrameRate != 0));
    frameRate_[1]->SetColor(Colour(config->showFrameRate == 0));
    for (int32_t v = 0; v < 5; ++v) replay_[v]->SetColor(Colour(v == config->replaySaving));
}

bool CMenuConfig::Leave() {
    // A failure's message runs until answered, then the menu closes.
    saveFailed_ = !StoreOrTell(StoreProfileNamesInConfig, ShowMessageDialog);
    return !saveFailed_;
}

bool CMenuConfig::Update() {
    guide_.Update();
    if (saveFailed_) return RunMessageDialog() == 0;
    const CInputManager* in = GetMenuInputState();
    if (row.Update()) {
        PlaySystemSe(39);
        BindValue();
    } else if (const int32_t before = value.position; value.Update()) {
        if (in && in->vertical == 0) {
            PlaySystemSe(39);
            ApplyValue();
        } else {
            // Held with up or down the row alone moves; the value cursor
            // stays on the setting it shows.
            value.position = before;
        }
    } else if (Button(0) == 1 && row.position == kLeaveRow) {
        PlaySystemSe(40);
        return !Leave();
    } else if (Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        return !Leave();
    }
    Recolour();
    return true;
}

void CMenuConfig::Draw() {
    const CDesignObjectBase* r = rows_[row.position];
    DrawMenuCursor(r->m_x, r->m_y + 5.0f, 200.0f);
    layout_.Draw();
    musicBar_.Draw(musicAnchor_->m_x + 4.0f, musicAnchor_->m_y);
    soundBar_.Draw(soundAnchor_->m_x + 4.0f, soundAnchor_->m_y);
    guide_.Draw();
    DrawDialog();
}

Menu* MakeConfigMenu() { return new CMenuConfig; }
