#include "battle/Hud.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/ShellSeam.h"
#include "battle/ShellSeamCalls.h"
#include "battle/WeatherIds.h"
#include "common/battle/Saturate.h"
#include "engine/Design.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

CInfoManagerBase* g_hud = nullptr;

namespace {

// The weather of a family base id: 100 + 10 w for w 0..9, 210 + 10 (w - 10)
// for w 10..21, and 200 standing for weather 16. -1: not a family.
int32_t FamilyWeather(int32_t base) {
    if (base >= 100 && base <= 190) return (base - 100) / 10;
    if (base == 200) return 16;
    if (base >= 210 && base <= 320) return (base - 210) / 10 + 10;
    return -1;
}

}  // namespace

// ---- InfoEffectObject ------------------------------------------------------

void InfoEffectObject::SetAlpha(int32_t a) {
    a = std::clamp(a, 0, 255);
    color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

void InfoEffectObject::AlphaUp(int32_t n) { SetAlpha(std::min(Alpha() + n, 255)); }

InfoEffectObject* InfoEffectObject::SpawnEffect(int32_t id, float x, float y, int8_t facing,
                                                int8_t layer) {
    return g_hud ? g_hud->SpawnEffect(id, x, y, facing, layer) : nullptr;
}

void InfoEffectObject::StartAction() {
    screenSpace = 1;
    const int32_t id = actionId;
    if (id >= 900)
        slideAmplitude = 0.0f;
    else if (id >= 100)
        slideAmplitude = -1.0f;
    else if (id >= 10 && id <= 29)
        slideAmplitude = 0.0f;
    else
        slideAmplitude = 1.0f;
    if (id >= 10 && id <= 13) {
        SetScale(2.0f);
    } else if (id >= 15 && id <= 18) {
        SetScale(0.5f);
    } else if (id == 20) {
        SetAlpha(128);
    } else if (id == 22) {
        PlaySystemSe(44);
    } else if (id == 30 || id == 31 || id == 320 || id == 323) {
        SetAlpha(0);
    } else if (id == 32) {
        centreX = 20.0f;
        centreY = -33.0f;
    } else if (id >= 100 && id <= 319 && FamilyWeather(id - id % 10) >= 0) {
        switch (id % 10) {
            case 0:
            case 1:
                SetAlpha(0);
                phase = 0.0f;
                break;
            case 2: phase = 0.0f; break;
            case 3:
            case 4:
                SetScale(4.0f);
                SetAlpha(0);
                phase = 0.0f;
                break;
            case 5:
                SetScale(5.0f);
                SetAlpha(0);
                phase = 0.0f;
                break;
            default: break;
        }
    }
}

void InfoEffectObject::UpdateTransform() {
    EffectAnimationObject::UpdateTransform();
    const int32_t r = g_hud ? g_hud->slideOut : 0;
    sprite.Translate(0.0f, (1.0f - CosDegInt(3 * r)) * 200.0f * slideAmplitude, 0.0f);
}

// Growth to the limit, then (from fadeFrom) the fade of the round start.
void InfoEffectObject::UpdateAnnouncement(int32_t t, float limit, int32_t fadeFrom) {
    AddScale(scaleX <= limit ? 0.2f : 0.001f);
    if (t < fadeFrom) {
        Animate();
        return;
    }
    AddScale(0.5f);
    if (Alpha() < 15) {
        End();
        return;
    }
    SetAlpha(Alpha() - 15);
    Animate();
}

void InfoEffectObject::Update() {
    const int32_t id = actionId;
    const int32_t t = actionTicks;
    switch (id) {
        case 1:
            AddScale(0.2f);
            Animate();
            return;
        case 2:
            if (t == 0) PlaySystemSe(47);
            Animate();
            return;
        case 10:
        case 11:
        case 12:
        case 13:
            if (t == 0) SpawnEffect(20, x, y, 1, 1);
            if (t < 15) {
                SetScale(CosDeg(6.0f * static_cast<float>(t)) + 1.0f);
            } else {
                AddScale(-0.001f);
                if (t == 90) {
                    SpawnEffect(15, x, y, 1, 1);
                    SpawnEffect(21, x, y, 1, 1);
                    End();
                    return;
                }
            }
            Animate();
            return;
        case 15:
            if (t == 30) SetRoundStartFlag(1);
            UpdateAnnouncement(t, 1.5f, 30);
            return;
        case 16:
            if (t == 0) {
                SpawnEffect(22, x, y, 1, 1);
                PlaySystemSe(44);
            }
            UpdateAnnouncement(t, 1.5f, 60);
            return;
        case 17:
            if (t == 0) SpawnEffect(22, x, y, 1, 1);
            UpdateAnnouncement(t, 2.0f, 120);
            return;
        case 18:
            if (t == 0) SpawnEffect(22, x, y, 1, 1);
            UpdateAnnouncement(t, 1.5f, 60);
            return;
        case 20:
            AddScale(0.001f);
            if (t == 90) {
                End();
                return;
            }
            Animate();
            return;
        case 21:
        case 22:
            AddScale(0.3f);
            if (Alpha() < 15) {
                End();
                return;
            }
            SetAlpha(Alpha() - 15);
            Animate();
            return;
        case 30:
        case 31:
            SetAlpha(TruncToInt32(127.0f - 127.0f * CosDeg(12.0f * static_cast<float>(t))));
            ++actionTicks;
            return;
        case 32:
        case 33: Animate(); return;
        case 394:
            scaleX = std::max(scaleX - 0.1f, 1.0f);
            scaleY = scaleX;
            if (!FadeWhile(g_forecastWeather == kWeatherNone, 10)) return;
            Animate();
            return;
        default: break;
    }
    if (id >= 900) {
        const int32_t n = id - 900;
        if ((n >= 0 && n <= 22) || (n >= 30 && n <= 35) || (n >= 40 && n <= 43)) UpdateMusicPlate();
        return;
    }
    if (id >= 100 && id <= 319) {
        const int32_t base = id - id % 10;
        const int32_t w = FamilyWeather(base);
        if (w >= 0 && id % 10 <= 5 && id != 315) UpdateWeatherMember(base, w, id % 10, t);
        return;
    }
    if (id == 320 || id == 323) UpdateWeatherMember(320, 21, id - 320, t);
}

bool InfoEffectObject::FadeWhile(bool shown, int32_t up) {
    if (shown) {
        AlphaUp(up);
        return true;
    }
    if (Alpha() <= 20) return !End();
    SetAlpha(Alpha() - 20);
    return true;
}

void InfoEffectObject::UpdateWeatherMember(int32_t base, int32_t w, int32_t member, int32_t t) {
    const int32_t D = g_displayedWeather, F = g_forecastWeather, A = g_activeWeather;
    if (base == 320) {
        if (member == 0) {
            if (t == 0) SpawnEffect(323, x, y - 10.0f, 1, 1);
            End();
            return;
        }
        if (!FadeWhile(D == 21 && F == 21, 15)) return;
        Animate();
        return;
    }
    const bool leaving = phase != 0.0f;
    switch (member) {
        case 0: {  // plate
            if (base == 310) {
                if (t == 0) SpawnEffect(base + 3, x, y - 10.0f, 1, 1);
                if (D == 20) {
                    AlphaUp(10);
                    if (t % 60 == 0) SpawnEffect(base + 1, x, y, 1, 2);
                } else {
                    if (Alpha() <= 10) {
                        End();
                        return;
                    }
                    SetAlpha(Alpha() - 10);
                }
                Animate();
                return;
            }
            if (t == 0) {
                SpawnEffect(base + 3, x, y - 10.0f, 1, 1);
                const bool banner = (base == 100 || base == 210 || base == 300)
                                        ? (D == w && A != 21 && GameMode() != 0)
                                        : A == w;
                if (banner) SpawnEffect(base + 5, 320.0f, 120.0f, 1, 1);
            }
            if (!leaving) {
                AlphaUp(10);
                if (t % 60 == 0) SpawnEffect(base + 1, x, y, 1, 2);
            } else {
                if (Alpha() <= 10) {
                    End();
                    return;
                }
                SetAlpha(Alpha() - 10);
            }
            if (D != w) phase = 1.0f;
            Animate();
            return;
        }
        case 1:  // pulse
            SetAlpha(TruncToInt32(SinDeg(3.0f * static_cast<float>(t)) * 255.0f));
            scaleX += 0.01f;
            scaleY = scaleX;
            if (t >= 60) {
                End();
                return;
            }
            Animate();
            return;
        case 2:  // burst
            if (Alpha() <= 10) {
                End();
                return;
            }
            SetAlpha(Alpha() - 10);
            if (t > 30) actionTicks = 30;
            SetScale(SinDeg(3.0f * static_cast<float>(actionTicks)) * 20.0f + 1.0f);
            Animate();
            return;
        case 3:
        case 4: {  // name, forecast
            scaleX = std::max(scaleX - 0.1f, 1.0f);
            scaleY = scaleX;
            const int32_t watched = member == 3 ? D : F;
            if (base == 310) {
                if (!FadeWhile(watched == 20, 10)) return;
                Animate();
                return;
            }
            if (!FadeWhile(!leaving, 10)) return;
            if (watched != w) phase = 1.0f;
            Animate();
            return;
        }
        case 5: {  // activation banner
            if (base == 310) return;
            if (phase == 0.0f) {
                scaleX -= 0.25f;
                scaleY = scaleX;
                if (scaleX <= 1.0f) {
                    AlphaUp(15);
                    SetScale(1.0f);
                    phase = 1.0f;
                }
            } else {
                phase += 1.0f;
                if (phase >= 90.0f) {
                    scaleY *= 0.95f;
                    scaleX += 0.1f;
                    if (Alpha() <= 15) {
                        End();
                        return;
                    }
                    SetAlpha(Alpha() - 15);
                }
            }
            if (!FadeWhile(D == w, 10)) return;
            Animate();
            return;
        }
        default: return;
    }
}

void InfoEffectObject::UpdateMusicPlate() {
    bool ending = false;
    if (frameTimer > 150) {
        SetAlpha(Alpha() - 5);
        if (Alpha() == 0) ending = true;
    }
    if (frameTimer < 30)
        x = (1.0f - SinDeg(3.0f * static_cast<float>(frameTimer))) * 480.0f + 640.0f;
    if (AdvanceFrame()) ending = true;
    if (ending) alive = 0;
}

// ---- Player bars -----------------------------------------------------------

float HudComboRate(const Character& f) { return f.comboRate; }
int32_t HudComboStartHealth(const Character& f) { return f.comboStartHealth; }
int32_t HudPhaseTimeLeft(const Character& f) { return f.cardPhaseTimeLeft; }
int32_t HudPhaseTime(const Character& f) { return f.frontCardPhaseTime; }

using hud_layout::Show;
using hud_layout::Take;

void PlayerHud::Load(int s, CDesignBase& upperLayout, CDesignBase& lowerLayout) {
    side = s;
    LoadParts(s, upperLayout, lowerLayout, {20, 100, 40, 60, 80});
    LoadCardParts(s, lowerLayout);
}

void PlayerHud::Bind(const Character* f) {
    fighter = f;
    displayedHealth = f->health;
    displayedLag = f->comboStartHealth;
    roundIcons = 0;
    BindGauges(&displayedHealth, &displayedLag, f->maxHealth, &f->spirit, 200.0f,
               &f->orbRecoveryTimer, 4800.0f, &f->cardGauge, 500.0f);
}

void PlayerHud::Update() {
    if (!fighter) return;
    StepHealthGauges(fighter->health, fighter->maxHealth, fighter->comboStartHealth,
                     displayedHealth, displayedLag);
    roundIcons = ShowRoundIcons(fighter->roundWins);
    ShowOrbs(fighter->spirit, fighter->spiritLimit);
    ShowCards(ViewHand(*fighter, fighter->freeCardFlag != 0), side,
              [](int32_t id, float x, float y, int8_t facing) -> uint32_t {
                  InfoEffectObject* glow =
                      g_hud ? g_hud->SpawnEffect(id, x, y, facing, 1) : nullptr;
                  return glow ? glow->handle : 0u;
              });
}

void PlayerHud::Draw(float yOffset) const {
    if (!fighter || fighter->freeCardFlag) return;
    // The cards' sprites take the scale of their place as they are drawn.
    auto& hand = const_cast<Character*>(fighter)->hand;
    const int count = std::min(static_cast<int>(fighter->handCount), static_cast<int>(hand.size()));
    DrawCards(hand, count, side, yOffset);
}

// ---- CInfoManagerBase / CInfoManager ---------------------------------------

CInfoManagerBase::CInfoManagerBase() : THudBase(g_battleShellSeam.createCardNameBanner) {
    g_hud = this;
}

CInfoManagerBase::~CInfoManagerBase() {
    if (g_hud == this) g_hud = nullptr;
}

CInfoManager::~CInfoManager() { Release(); }

void CInfoManager::Load() {
    CInfoManagerBase::Load();
    LoadVersusHudLayouts(*this);
    for (uint32_t id : {100u, 101u})
        if (auto* n = Take<CDesignNumber>(upper, id))
            n->m_number.SetValue(new TNumberValue<float*>(&weatherTimerValue));
    slideOut = 0;
}

void CInfoManager::Reset() {
    Restart(0);
    for (int s = 0; s < 2; ++s) {
        const Character* f = g_battleManager ? g_battleManager->fighters[s] : nullptr;
        if (!f) continue;
        combo[s].Init(f);
        players[s].Bind(f);
        BindCardBanner(s, f);
    }
}

void CInfoManager::Update() {
    for (int s = 0; s < 2; ++s) {
        players[s].Update();
        combo[s].Update(s);
        if (cardBanners[s]) cardBanners[s]->Update();
    }
    weatherTimerValue = static_cast<float>(g_weatherTimer) / 10.0f;
    Show(Take<CDesignObjectBase>(upper, 100), g_activeWeather == kWeatherNone);
    Show(Take<CDesignObjectBase>(upper, 101), g_activeWeather != kWeatherNone);
    effects.Update();
    ++frameCounter;
}

void CInfoManager::Draw() {
    const float f = HudSlideOffset(slideOut);
    // No culling: the second player's mirrored objects are quads of the
    // opposite winding, which any culling left by earlier drawing would drop.
    g_renderer.SetCullMode(1);
    g_renderer.SetBlendMode(kBlendAlpha);
    for (int s = 0; s < 2; ++s) {
        const Character* fighter = players[s].fighter;
        if (fighter && fighter->faceTexture)
            const_cast<Character*>(fighter)->faceSprite.Draw(s == 0 ? 0.0f : 640.0f, -f);
    }
    const size_t split = std::min<size_t>(26, upper.ObjectCount());
    for (size_t i = 0; i < split; ++i) upper.ObjectAt(i)->DrawOffset(0.0f, -f);
    lower.DrawOffset(0.0f, f);
    effects.Draw(2);
    g_renderer.SetBlendMode(kBlendAlpha);
    DrawCombos();
    for (const PlayerHud& p : players) p.Draw(f);
    DrawCardBanners();
    g_renderer.SetBlendMode(kBlendAlpha);
    effects.Draw(1);
    g_renderer.SetBlendMode(kBlendAlpha);
    // The rest of the upper layout: the objects after the first 26.
    for (size_t i = split; i < upper.ObjectCount(); ++i) upper.ObjectAt(i)->DrawOffset(0.0f, -f);
    effects.Draw(0);
}

void CInfoManager::ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) {
    if (side == 0 || side == 1) SpawnAtOrb(effect, players[side], index, side == 0 ? 1 : -1);
}
