#include "earlier/shell/ConfigMenu.h"

#include <algorithm>
#include <string>

#include "common/ConfigFile.h"
#include "common/Input.h"
#include "common/Music.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "engine/Device.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

constexpr int32_t kConfigGuide = 20;
constexpr int32_t kValueCounts[CMenuConfig::kRows] = {4, 21, 21, 2, 2, 0};

uint32_t ChoiceColour(bool chosen) { return chosen ? kItemChosen : kItemOther; }

int32_t ClampValue(int64_t v, int32_t hi) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, hi));
}

}  // namespace

int32_t CMenuConfig::ValueCount(int32_t r) { return r >= 0 && r < kRows ? kValueCounts[r] : 0; }

int32_t CMenuConfig::ValueOf(const Config& c, int32_t r) {
    switch (r) {
        case 0: return ClampValue(c.difficulty, 3);
        case 1: return ClampValue(c.musicVolume / 5, 20);
        case 2: return ClampValue(c.soundVolume / 5, 20);
        case 3: return c.fullScreen ? 0 : 1;
        case 4: return c.autoSaveReplay ? 0 : 1;
        default: return 0;
    }
}

CMenuConfig::CMenuConfig() {
    config = GetConfig();
    guide.Load(kConfigGuide);
    guide.shown = true;
    layout_.Load("data/menu/config/config.dat");
    auto find = [this](uint32_t id) {
        CDesignObjectBase* o = objects_.Find<CDesignObjectBase>(layout_, id);
        o->m_visible = 1;
        return o;
    };
    for (int32_t r = 0; r < kRows; ++r) rows_[r] = find(100u + static_cast<uint32_t>(r));
    for (int32_t v = 0; v < 4; ++v) levels_[v] = find(200u + static_cast<uint32_t>(v));
    musicAnchor_ = find(300);
    effectsAnchor_ = find(400);
    for (int32_t v = 0; v < 2; ++v) {
        screen_[v] = find(500u + static_cast<uint32_t>(v));
        replay_[v] = find(600u + static_cast<uint32_t>(v));
    }
    gaugeTexture_ =
        g_textureManager.LoadFromFile("data/menu/config/mater.bmp", &gaugeWidth_, &gaugeHeight_);
    SetUpGauge(musicGauge_, static_cast<int32_t>(config->musicVolume));
    SetUpGauge(effectsGauge_, static_cast<int32_t>(config->soundVolume));
    row.BindVertical(GetMenuInputSource(), kRows, 0);
    BindValue();
    Recolour();
}

CMenuConfig::~CMenuConfig() {
    if (saveFailed_) HideDialog();
    if (gaugeTexture_) g_textureManager.Release(gaugeTexture_);
    objects_.Clear(layout_);
}

void CMenuConfig::SetUpGauge(CSprite& gauge, int32_t volume) {
    const int32_t w = gaugeWidth_ * std::clamp(volume, 0, 100) / 100;
    gauge.Setup(gaugeTexture_, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(gaugeHeight_));
}

void CMenuConfig::BindValue() {
    const int32_t r = row.position;
    if (ValueCount(r) == 0) return;
    value.Bind(GetMenuInputSource(), ValueCount(r), 0);
    value.position = ValueOf(*config, r);
    if (r == 1) SetUpGauge(musicGauge_, static_cast<int32_t>(config->musicVolume));
    if (r == 2) SetUpGauge(effectsGauge_, static_cast<int32_t>(config->soundVolume));
}

void CMenuConfig::ApplyValue() {
    const auto v = static_cast<uint32_t>(value.position);
    switch (row.position) {
        case 0: config->difficulty = v; break;
        case 1:
            config->musicVolume = v * 5;
            SetBgmMasterVolume(config->musicVolume);
            SetUpGauge(musicGauge_, static_cast<int32_t>(config->musicVolume));
            break;
        case 2:
            config->soundVolume = v * 5;
            SetSeMasterVolume(config->soundVolume);
            SetUpGauge(effectsGauge_, static_cast<int32_t>(config->soundVolume));
            break;
        case 3:
            config->fullScreen = config->fullScreen ? 0 : 1;
            SendAltEnter();
            break;
        case 4: config->autoSaveReplay = config->autoSaveReplay ? 0 : 1; break;
        default: break;
    }
}

void CMenuConfig::Recolour() {
    const int32_t level = ValueOf(*config, 0);
    for (int32_t v = 0; v < 4; ++v) levels_[v]->SetColor(ChoiceColour(v == level));
    // The window's real mode wins: the switch takes effect only when the
    // window has changed. Without a device there is no mode to follow.
    if (HasDirect3DDevice()) config->fullScreen = IsWindowedMode() ? 0 : 1;
    screen_[0]->SetColor(ChoiceColour(config->fullScreen != 0));
    screen_[1]->SetColor(ChoiceColour(config->fullScreen == 0));
    replay_[0]->SetColor(ChoiceColour(config->autoSaveReplay != 0));
    replay_[1]->SetColor(ChoiceColour(config->autoSaveReplay == 0));
}

bool CMenuConfig::Leave() {
    // A failure's message runs until answered, then the menu closes.
    saveFailed_ = !StoreOrTell(StoreProfileNamesInConfig, ShowMessageDialog);
    return !saveFailed_;
}

bool CMenuConfig::Update() {
    guide.Update();
    if (saveFailed_) return RunMessageDialog() == kDialogOpen;
    const CInputManager* in = GetMenuInputSource();
    if (row.Update()) {
        PlaySystemSe(kSeMove);
        BindValue();
    } else if (const int32_t before = value.position;
               ValueCount(row.position) != 0 && value.Update()) {
        if (in && in->vertical == 0) {
            PlaySystemSe(kSeMove);
            ApplyValue();
        } else {
            // With up or down held only the row moves; the value stays.
            value.position = before;
        }
    } else if (MenuConfirm() && row.position == kLeaveRow) {
        PlaySystemSe(kSeConfirm);
        return !Leave();
    } else if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        return !Leave();
    }
    Recolour();
    return true;
}

void CMenuConfig::Draw() {
    const CDesignObjectBase* r = rows_[row.position];
    DrawMenuCursor(r->m_x, r->m_y + 4.0f, 200.0f);
    layout_.Draw();
    musicGauge_.Draw(musicAnchor_->m_x + 4.0f, musicAnchor_->m_y);
    effectsGauge_.Draw(effectsAnchor_->m_x + 4.0f, effectsAnchor_->m_y);
    guide.Draw();
    DrawDialog();
}

}  // namespace dorna
