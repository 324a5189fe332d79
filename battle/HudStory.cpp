#include "battle/HudStory.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/HudLayout.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

namespace {

using hud_layout::Show;
using hud_layout::Take;

const Character* SideFighter(int side) {
    return g_battleManager ? g_battleManager->fighters[side] : nullptr;
}

}  // namespace

// ---- StoryHudPanel ---------------------------------------------------------

void StoryHudPanel::Load(CDesignBase& upper, CEffectManager<InfoEffectObject>* e) {
    effects = e;
    healthGauge = Take<CDesignGage>(upper, 11);
    lagGauge = Take<CDesignGage>(upper, 16);
    Show(healthGauge, true);
    Show(lagGauge, true);
    numbers[0] = Take<CDesignNumber>(upper, 110);
    numbers[1] = Take<CDesignNumber>(upper, 111);
    countdownObjects[0] = Take<CDesignObjectBase>(upper, 120);
    countdownObjects[1] = Take<CDesignObjectBase>(upper, 121);
}

void StoryHudPanel::Bind(const Character* f) {
    fighter = f;
    Refresh();
    phaseSeconds = 0.0f;
    fadeAlpha = 0;
    Show(numbers[0], false);
    Show(countdownObjects[0], false);
}

void StoryHudPanel::Refresh() {
    if (!fighter) return;
    displayedHealth = fighter->health;
    displayedLag = fighter->comboStartHealth;
    // A maximum HP of 0 gives an empty bar (the gauge value checks its range).
    const float maxHp = static_cast<float>(fighter->maxHealth);
    if (healthGauge)
        healthGauge->m_gage.SetValue(new TGageValue<int32_t*>(&displayedHealth, 0.0f, maxHp));
    if (lagGauge) lagGauge->m_gage.SetValue(new TGageValue<int32_t*>(&displayedLag, 0.0f, maxHp));
    for (CDesignNumber* n : numbers)
        if (n) n->m_number.SetValue(new TNumberValue<float*>(&phaseSeconds));
}

void StoryHudPanel::SetCountdownColour() {
    const uint32_t argb = static_cast<uint32_t>(fadeAlpha) << 24 | 0x00FFFFFFu;
    if (numbers[0]) numbers[0]->SetColor(argb);
    if (countdownObjects[0]) countdownObjects[0]->SetColor(argb);
}

void StoryHudPanel::Update() {
    if (!fighter) return;
    StepHealthGauges(*fighter, displayedHealth, displayedLag);
    const int32_t left = fighter->cardPhaseTimeLeft;
    if (left >= 0) {
        phaseSeconds = static_cast<float>(static_cast<double>(left) / 60.0);
        // The countdown fades in once the phase has run for over a second.
        if (fighter->frontCardPhaseTime - left > 60 && fadeAlpha < 255) fadeAlpha += 15;
        SetCountdownColour();
        Show(numbers[0], true);
        Show(countdownObjects[0], true);
    } else if (fadeAlpha > 0) {
        fadeAlpha -= 15;
        SetCountdownColour();
        if (fadeAlpha == 0) {
            Show(numbers[0], false);
            Show(countdownObjects[0], false);
        }
    }
}

// ---- CInfoManagerStory -----------------------------------------------------

CInfoManagerStory::CInfoManagerStory() = default;

CInfoManagerStory::~CInfoManagerStory() { Release(); }

void CInfoManagerStory::Load() {
    CInfoManagerBase::Load();
    upper.Load("data/battle/battleUpperStory.dat");
    lower.Load("data/battle/battleUnderStory.dat");
    player.Load(0, upper, lower);
    panel.Load(upper, &effects);
    slideOut = 30;
}

void CInfoManagerStory::Reset() {
    frameCounter = 0;
    effects.Clear();
    for (int s = 0; s < 2; ++s)
        if (const Character* f = SideFighter(s)) combo[s].Init(f);
    if (const Character* f = SideFighter(0)) {
        player.Bind(f);
        BindCardBanner(0, f);
    }
    if (const Character* f = SideFighter(1)) {
        panel.Bind(f);
        BindCardBanner(1, f);
    }
    slideOut = 30;
}

void CInfoManagerStory::BindOpponent() {
    const Character* f = SideFighter(1);
    if (!f) return;
    combo[1].Init(f);
    panel.Bind(f);
    BindCardBanner(1, f);
}

void CInfoManagerStory::Update() {
    player.Update();
    panel.Update();
    for (int s = 0; s < 2; ++s) {
        combo[s].Update(s);
        if (cardBanners[s]) cardBanners[s]->Update();
    }
    effects.Update();
    ++frameCounter;
}

float CInfoManagerStory::SlideOffset() const { return (1.0f - CosDegInt(3 * slideOut)) * 200.0f; }

void CInfoManagerStory::Draw() {
    const float f = SlideOffset();
    g_renderer.SetBlendMode(kBlendAlpha);
    for (int s = 0; s < 2; ++s) {
        const Character* fighter = SideFighter(s);
        if (fighter && fighter->faceTexture)
            const_cast<Character*>(fighter)->faceSprite.Draw(s == 0 ? 0.0f : 640.0f, -f);
    }
    upper.DrawOffset(0.0f, -f);
    lower.DrawOffset(0.0f, f);
    effects.Draw(2);
    g_renderer.SetBlendMode(kBlendAlpha);
    DrawCombo(0);
    DrawCombo(1);
    DrawCardBanners();
    effects.Draw(1);
    effects.Draw(0);
}

void CInfoManagerStory::ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) {
    // Only the player has a panel with orbs: other sides are dropped.
    if (side != 0 || index < 0 || index > 4) return;
    const CDesignObjectBase* orb = player.orbAvailable[index];
    if (!orb) return;
    SpawnEffect(effect, orb->m_x, orb->m_y, 1, 1);
}
