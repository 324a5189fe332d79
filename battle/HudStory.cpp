#include "battle/HudStory.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

namespace {

using hud_layout::Show;
using hud_layout::Take;

const Character* SideFighter(int side) {
    return g_battleManager ? g_battleManager->fighters[side] : nullptr;
}

}  // namespace

// ---- CInfoManagerStory -----------------------------------------------------

CInfoManagerStory::CInfoManagerStory() = default;

CInfoManagerStory::~CInfoManagerStory() { Release(); }

void CInfoManagerStory::Load() {
    CInfoManagerBase::Load();
    LoadStoryHudLayouts(*this);
    slideOut = 30;
}

void CInfoManagerStory::Reset() {
    Restart(30);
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

float CInfoManagerStory::SlideOffset() const { return HudSlideOffset(slideOut); }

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
    DrawCombos();
    player.Draw(f);
    DrawCardBanners();
    g_renderer.SetBlendMode(kBlendAlpha);
    effects.Draw(1);
    effects.Draw(0);
}

void CInfoManagerStory::ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) {
    // Only the player has a panel with orbs: other sides are dropped.
    if (side == 0) SpawnAtOrb(effect, player, index, 1);
}
