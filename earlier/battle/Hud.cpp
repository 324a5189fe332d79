#include "earlier/battle/Hud.h"

#include <algorithm>

#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/Seams.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace dorna {

HudSeam g_hudSeam;
CInfoManagerBase* g_hud = nullptr;

namespace {

using hud_layout::Show;
using hud_layout::Take;

constexpr int32_t kFullSlide = 30;
// The upper layout is drawn in two passes around the combo counters, the
// hands and the banners: up to and including this object, then the rest.
constexpr uint32_t kUpperSplitPart = 26;

Character* SideFighter(int32_t side) {
    return g_hudSeam.getFighter ? g_hudSeam.getFighter(side) : nullptr;
}

}  // namespace

float HudComboRate(const Character& f) { return f.comboDamageRate; }
int32_t HudComboStartHealth(const Character& f) { return f.recoverableHealth; }
int32_t HudPhaseTimeLeft(const Character& f) { return f.phaseTimer; }
int32_t HudPhaseTime(const Character& f) { return f.phaseTimeValue; }

// ---- PlayerHud -----------------------------------------------------------------

void PlayerHud::Load(int s, CDesignBase& upper, CDesignBase& lower) {
    side = s;
    LoadParts(s, upper, lower, kOrbParts);
    LoadCardParts(s, lower);
}

void PlayerHud::Bind(Character* f) {
    fighter = f;
    if (!f) return;
    displayedHealth = f->health;
    displayedLag = f->recoverableHealth;
    BindGauges(&displayedHealth, &displayedLag, f->maxHealth, &f->spirit, kOrbSpirit, &f->orbRepair,
               kOrbRepairGoal, &f->cardGauge, kFullCardGauge);
}

void PlayerHud::Update() {
    if (!fighter) return;
    StepHealthGauges(fighter->health, fighter->maxHealth, fighter->recoverableHealth,
                     displayedHealth, displayedLag);
    ShowRoundIcons(fighter->roundWins);
    ShowOrbs(fighter->spirit, fighter->spiritCapacity);
    // This game's fighters always pay for their cards.
    ShowCards(ViewHand(*fighter, false), side,
              [](int32_t id, float x, float y, int8_t facing) -> uint32_t {
                  InfoEffectObject* glow =
                      g_hud ? g_hud->SpawnEffect(id, x, y, facing, 1) : nullptr;
                  return glow ? glow->handle : 0u;
              });
}

std::vector<PlayerHud::CardPlace> PlayerHud::PlaceHand(float yOffset) const {
    if (!fighter || fighter->handHidden) return {};
    // A story deck may hold more cards than the panel has places: the ones
    // past the fifth are not shown.
    const int count =
        std::min(static_cast<int>(fighter->handCount), static_cast<int>(fighter->hand.size()));
    return PlaceCards(count, side, yOffset);
}

void PlayerHud::DrawHand(float yOffset) {
    if (!fighter || fighter->handHidden) return;
    const int count =
        std::min(static_cast<int>(fighter->handCount), static_cast<int>(fighter->hand.size()));
    DrawCards(fighter->hand, count, side, yOffset);
}

// ---- CInfoManagerBase ------------------------------------------------------------

CInfoManagerBase::CInfoManagerBase() : THudBase(g_hudSeam.createCardNameBanner) {
    g_hud = this;
    g_infoEffectHooks.slideCounter = &slideOut;
}

CInfoManagerBase::~CInfoManagerBase() {
    if (g_infoEffectHooks.slideCounter == &slideOut) g_infoEffectHooks.slideCounter = nullptr;
    if (g_hud == this) g_hud = nullptr;
}

void CInfoManagerBase::ResetCombo(int32_t side) {
    if (side == 0 || side == 1) combo[side].Reset();
}

void CInfoManagerBase::SlideOut() {
    if (slideOut < kFullSlide) ++slideOut;
}

void CInfoManagerBase::SlideIn() {
    if (slideOut > 0) --slideOut;
}

void CInfoManagerBase::BindSide(int side, Character* f) {
    combo[side].Init(f);
    faces[side] = f->faceTexture ? &f->faceSprite : nullptr;
    BindCardBanner(side, f);
}

void CInfoManagerBase::DrawFaces(float c) {
    // No culling: side 1's mirrored face is a quad of the opposite winding.
    g_renderer.SetCullMode(1);
    g_renderer.SetBlendMode(kBlendAlpha);
    if (faces[0]) faces[0]->Draw(0.0f, -c);
    if (faces[1]) faces[1]->Draw(640.0f, -c);
}

// ---- CInfoManager ----------------------------------------------------------------

CInfoManager::CInfoManager() { Load(); }

CInfoManager::~CInfoManager() { Release(); }

void CInfoManager::Load() {
    CInfoManagerBase::Load();
    LoadVersusHudLayouts(*this);
    noWeatherPart = Take<CDesignNumber>(upper, 100);
    weatherPart = Take<CDesignNumber>(upper, 101);
    for (CDesignNumber* part : {noWeatherPart, weatherPart})
        if (part) part->m_number.SetValue(new TNumberValue<float*>(&weatherDisplay));
    slideOut = 0;
}

void CInfoManager::Reset() {
    Restart(0);
    for (int s = 0; s < 2; ++s) {
        Character* f = SideFighter(s);
        if (!f) continue;
        BindSide(s, f);
        players[s].Bind(f);
    }
}

void CInfoManager::Update() {
    for (int s = 0; s < 2; ++s) {
        players[s].Update();
        combo[s].Update(s, ComboFlagRule::WithNewHits);
        if (cardBanners[s]) cardBanners[s]->Update();
    }
    weatherDisplay = static_cast<float>(g_weatherTimer) / 10.0f;
    Show(noWeatherPart, g_activeWeather == kNoWeather);
    Show(weatherPart, g_activeWeather != kNoWeather);
    effects.Update();
    ++frameCounter;
}

void CInfoManager::Draw() {
    const float c = HudSlideOffset(slideOut);
    DrawFaces(c);
    if (g_hudSeam.playerName) {
        for (int s = 0; s < 2; ++s) {
            const Character* f = players[s].fighter;
            if (!f || f->controlMode != kControlInput) continue;
            int32_t length = 0;
            CSprite* name = g_hudSeam.playerName(s, &length);
            if (!name) continue;
            const float x = s == 0 ? 212.0f - 7.0f * static_cast<float>(length) : 428.0f;
            name->Draw(x, 8.0f - c);
        }
    }
    // Without the split object the whole upper layout goes in the first pass.
    const bool split = upper.Find(kUpperSplitPart) != nullptr;
    if (split)
        upper.DrawOffsetUpTo(0.0f, -c, kUpperSplitPart);
    else
        upper.DrawOffset(0.0f, -c);
    lower.DrawOffset(0.0f, c);
    effects.Draw(2);
    g_renderer.SetBlendMode(kBlendAlpha);
    DrawCombos();
    for (PlayerHud& p : players) p.DrawHand(c);
    DrawCardBanners();
    effects.Draw(1);
    g_renderer.SetBlendMode(kBlendAlpha);
    if (split) upper.DrawOffset(0.0f, -c);
    effects.Draw(0);
}

void CInfoManager::ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) {
    if (side == 0 || side == 1) SpawnAtOrb(effect, players[side], index, side == 0 ? 1 : -1);
}

// ---- CInfoManagerStory -------------------------------------------------------------

CInfoManagerStory::CInfoManagerStory() { Load(); }

CInfoManagerStory::~CInfoManagerStory() { Release(); }

void CInfoManagerStory::Load() {
    CInfoManagerBase::Load();
    LoadStoryHudLayouts(*this);
    slideOut = kFullSlide;
}

void CInfoManagerStory::Reset() {
    Restart(kFullSlide);
    if (Character* f = SideFighter(0)) {
        BindSide(0, f);
        player.Bind(f);
    }
    if (Character* f = SideFighter(1)) {
        BindSide(1, f);
        panel.Bind(f);
    }
}

void CInfoManagerStory::BindOpponent() {
    Character* f = SideFighter(1);
    if (!f) return;
    BindSide(1, f);
    panel.Bind(f);
}

void CInfoManagerStory::RefreshPanel() { panel.Refresh(); }

void CInfoManagerStory::Update() {
    player.Update();
    panel.Update();
    for (int s = 0; s < 2; ++s) {
        combo[s].Update(s, ComboFlagRule::WithNewHits);
        if (cardBanners[s]) cardBanners[s]->Update();
    }
    effects.Update();
    ++frameCounter;
}

void CInfoManagerStory::Draw() {
    const float c = HudSlideOffset(slideOut);
    DrawFaces(c);
    upper.DrawOffset(0.0f, -c);
    lower.DrawOffset(0.0f, c);
    effects.Draw(2);
    g_renderer.SetBlendMode(kBlendAlpha);
    DrawCombos();
    player.DrawHand(c);
    DrawCardBanners();
    effects.Draw(1);
    effects.Draw(0);
}

void CInfoManagerStory::ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) {
    // Only the player has a panel with orbs: other sides are dropped.
    if (side == 0) SpawnAtOrb(effect, player, index, 1);
}

// ---- Seams -------------------------------------------------------------------------

void CreateHud(int32_t kind) {
    DeleteHud();
    // The constructors make themselves g_hud as well.
    if (kind == kHudStory)
        g_hud = new CInfoManagerStory;
    else
        g_hud = new CInfoManager;
}

void DeleteHud() { delete g_hud; }

void InstallHudSeams() {
    g_battleObjectMakers.createHud = CreateHud;
    g_hudSeam.getFighter = [](int32_t side) -> Character* {
        return g_battleManager && (side == 0 || side == 1) ? g_battleManager->fighters[side]
                                                           : nullptr;
    };
    g_battleManagerSeam.resetHud = [] {
        if (g_hud) g_hud->Reset();
    };
    g_battleManagerSeam.updateHud = [] {
        if (g_hud) g_hud->Update();
    };
    g_battleManagerSeam.drawHud = [] {
        if (g_hud) g_hud->Draw();
    };
    g_battleManagerSeam.resetComboDisplay = [](int32_t side) {
        if (g_hud) g_hud->ResetCombo(side);
    };
    g_characterSeam.showCardName = [](int32_t side, int32_t cardId, int32_t frames) {
        if (g_hud) g_hud->ShowCardName(side, cardId, frames);
    };
    g_characterSeam.showPlayerEffect = [](int32_t effect, int32_t side, int32_t index) {
        if (g_hud) g_hud->ShowPlayerEffect(effect, side, index);
    };
    // The round call's effect ends the round call through the manager.
    g_infoEffectHooks.setRoundStartFlag = SetRoundStartFlag;
    g_infoEffectHooks.spawn = [](int32_t id, float x, float y, int8_t facing,
                                 int8_t layer) -> InfoEffectObject* {
        return g_hud ? g_hud->SpawnEffect(id, x, y, facing, layer) : nullptr;
    };
    g_battleManagerSeam.resetHud = [] {
        if (g_hud) g_hud->Reset();
    };
    g_battleManagerSeam.updateHud = [] {
        if (g_hud) g_hud->Update();
    };
    g_battleManagerSeam.drawHud = [] {
        if (g_hud) g_hud->Draw();
    };
    g_battleManagerSeam.resetComboDisplay = [](int32_t side) {
        if (g_hud) g_hud->ResetCombo(side);
    };
}

}  // namespace dorna
