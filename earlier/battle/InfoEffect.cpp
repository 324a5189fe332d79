#include "earlier/battle/InfoEffect.h"

#include "common/battle/Environment.h"
#include "earlier/battle/EffectRules.h"
#include "earlier/battle/SpriteDraw.h"
#include "engine/MathUtil.h"

namespace dorna {

InfoEffectHooks g_infoEffectHooks;

namespace {

constexpr int32_t kStoryMode = 0;

int32_t HudGameMode() {
    return g_infoEffectHooks.getGameMode ? g_infoEffectHooks.getGameMode() : 3;
}

}  // namespace

int32_t WeatherOfBlock(int32_t base) {
    if (base % 10 != 0) return -1;
    if (IdIn(base, 100, 190)) return (base - 100) / 10;
    if (base == 200) return 17;
    if (IdIn(base, 210, 270)) return (base - 110) / 10;
    return -1;
}

InfoEffectObject* InfoEffectObject::SpawnEffect(int32_t id, float x, float y, int8_t facing,
                                                int8_t layer) {
    if (!g_infoEffectHooks.spawn) return nullptr;
    return g_infoEffectHooks.spawn(id, x, y, facing, layer);
}

void InfoEffectObject::Raise(int32_t step, int32_t snap) {
    const int32_t a = Alpha() + step;
    SetAlpha(static_cast<uint8_t>(a >= snap ? 255 : a));
}

bool InfoEffectObject::Fade(int32_t step, int32_t below) {
    const int32_t a = Alpha();
    if (a < below) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a > step ? a - step : 0));
    return false;
}

void InfoEffectObject::DrawSprite() { DrawInColourMode(*this); }

void InfoEffectObject::UpdateTransform() {
    EffectAnimationObject::UpdateTransform();
    const int32_t slide = g_infoEffectHooks.slideCounter ? *g_infoEffectHooks.slideCounter : 0;
    sprite.Translate(0.0f, (1.0f - CosDegInt(3 * slide)) * 200.0f * amplitude, 0.0f);
}

// ---- Start ---------------------------------------------------------------------

void InfoEffectObject::StartAction() {
    const int32_t id = actionId;
    if (id >= 900)
        amplitude = 0.0f;
    else if (id >= 100)
        amplitude = -1.0f;
    else if (IdIn(id, 10, 29))
        amplitude = 0.0f;
    else
        amplitude = 1.0f;
    screenSpace = 1;

    if (IdIn(id, 10, 13)) {
        scaleX = scaleY = 2.0f;
    } else if (IdIn(id, 15, 18)) {
        scaleX = scaleY = 0.5f;
    } else if (id == 20) {
        SetAlpha(128);
    } else if (id == 22) {
        PlaySystemSe(44);
    } else if (id == 30 || id == 31 || id == 270 || id == 273) {
        SetAlpha(0);
    } else if (id == 32) {
        centreX = 20.0f;
        centreY = -33.0f;
    } else if (IdIn(id, 100, 265) && WeatherOfBlock(id - id % 10) >= 0) {
        switch (id % 10) {
            case 0:
            case 1:
                SetAlpha(0);
                workB = 0.0f;
                break;
            case 2: workB = 0.0f; break;
            case 3:
            case 4:
                scaleX = scaleY = 4.0f;
                SetAlpha(0);
                workB = 0.0f;
                break;
            case 5:
                workB = 0.0f;
                SetAlpha(0);
                scaleX = scaleY = 5.0f;
                break;
            default: break;
        }
    }
}

// ---- Per update ------------------------------------------------------------------

// Growth toward the limit, then, from fadeFrom on, the faster growth and fade.
void InfoEffectObject::UpdateAnnouncement(float limit, int32_t fadeFrom) {
    Grow(scaleX <= limit ? 0.2f : 0.001f);
    if (actionTicks >= fadeFrom) {
        Grow(0.5f);
        if (Fade(15, 15)) return;
    }
    Advance();
}

void InfoEffectObject::Update() {
    const int32_t id = actionId;
    const int32_t t = actionTicks;
    switch (id) {
        case 1:
            Grow(0.2f);
            Advance();
            return;
        case 2:
            if (t == 0) PlaySystemSe(47);
            Advance();
            return;
        case 10:
        case 11:
        case 12:
        case 13:
            if (t == 0) SpawnEffect(20, x, y, 1, 1);
            if (t <= 14) {
                scaleX = scaleY = CosDeg(static_cast<float>(t * 6)) + 1.0f;
            } else {
                Grow(-0.001f);
                if (t == 90) {
                    SpawnEffect(15, x, y, 1, 1);
                    SpawnEffect(21, x, y, 1, 1);
                    End();
                    return;
                }
            }
            Advance();
            return;
        case 15:
            if (t == 30 && g_infoEffectHooks.setRoundStartFlag)
                g_infoEffectHooks.setRoundStartFlag(1);
            UpdateAnnouncement(1.5f, 30);
            return;
        case 16:
            if (t == 0) {
                SpawnEffect(22, x, y, 1, 1);
                PlaySystemSe(44);
            }
            UpdateAnnouncement(1.5f, 60);
            return;
        case 17:
            if (t == 0) SpawnEffect(22, x, y, 1, 1);
            UpdateAnnouncement(2.0f, 120);
            return;
        case 18:
            if (t == 0) SpawnEffect(22, x, y, 1, 1);
            UpdateAnnouncement(1.5f, 60);
            return;
        case 20:
            Grow(0.001f);
            if (t == 90) {
                End();
                return;
            }
            Advance();
            return;
        case 21:
        case 22:
            Grow(0.3f);
            if (Alpha() > 14) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 15));
                Advance();
            } else {
                End();
            }
            return;
        case 30:
        case 31:
            // It keeps its own count and plays no animation.
            SetAlpha(AlphaFromWave(127.0f - CosDeg(static_cast<float>(t * 12)) * 127.0f));
            ++actionTicks;
            return;
        case 32:
        case 33: Advance(); return;
        default: break;
    }
    if (IdIn(id, 900, 922)) {
        UpdateSlidePlate();
        return;
    }
    if (IdIn(id, 100, 274)) {
        const int32_t base = id - id % 10;
        const int32_t w = WeatherOfBlock(base);
        if (w >= 0) UpdateBlock(base, w, id % 10);
    }
}

void InfoEffectObject::UpdateBanner(int32_t base, int32_t w) {
    const int32_t t = actionTicks;
    if (t == 0) {
        SpawnEffect(base + 3, x, y - 10.0f, 1, 1);
        // The banners of weathers 0, 10 and 14 show their plate only outside
        // the story, for the weather shown while one is active.
        const bool plate = base == 100 || base == 210 || base == 250
                               ? g_displayedWeather == w && g_activeWeather != kWeatherIdNone &&
                                     HudGameMode() != kStoryMode
                               : g_activeWeather == w;
        if (plate) SpawnEffect(base + 5, 320.0f, 120.0f, 1, 1);
    }
    if (workB != 0.0f) {
        if (Fade(10, 11)) return;
    } else {
        Raise10();
        if (t % 60 == 0) SpawnEffect(base + 1, x, y, 1, 2);
    }
    if (g_displayedWeather != w) workB = 1.0f;
    Advance();
}

void InfoEffectObject::UpdateBlock(int32_t base, int32_t w, int32_t member) {
    const int32_t t = actionTicks;
    if (w == kWeatherIdNone) {
        switch (member) {
            case 0:
                if (t == 0) {
                    SpawnEffect(273, x, y - 10.0f, 1, 1);
                    End();
                    return;
                }
                Advance();
                return;
            case 3:
                if (g_displayedWeather == kWeatherIdNone && g_forecastWeather == kWeatherIdNone) {
                    Raise(15, 240);
                } else if (Fade(20, 21)) {
                    return;
                }
                Advance();
                return;
            case 4:
                scaleX -= 0.1f;
                if (scaleX < 1.0f) scaleX = 1.0f;
                scaleY = scaleX;
                if (g_forecastWeather == kWeatherIdNone) {
                    Raise10();
                } else if (Fade(20, 21)) {
                    return;
                }
                Advance();
                return;
            default: return;  // 271, 272: no rule
        }
    }
    switch (member) {
        case 0:
            if (w == 15) {
                if (t == 0) SpawnEffect(263, x, y - 10.0f, 1, 1);
                if (g_displayedWeather == 15) {
                    Raise10();
                    if (t % 60 == 0) SpawnEffect(261, x, y, 1, 2);
                } else if (Fade(10, 11)) {
                    return;
                }
                Advance();
                return;
            }
            UpdateBanner(base, w);
            return;
        case 1:
            SetAlpha(AlphaFromWave(SinDeg(static_cast<float>(t * 3)) * 255.0f));
            scaleX += 0.01f;
            scaleY = scaleX;
            if (t >= 60) {
                End();
                return;
            }
            Advance();
            return;
        case 2:
            if (Fade(10, 11)) return;
            if (actionTicks > 29) actionTicks = 30;
            scaleX = scaleY = SinDeg(static_cast<float>(actionTicks * 3)) * 20.0f + 1.0f;
            Advance();
            return;
        case 3:
        case 4: {
            scaleX -= 0.1f;
            if (scaleX < 1.0f) scaleX = 1.0f;
            scaleY = scaleX;
            const int32_t watched = member == 3 ? g_displayedWeather : g_forecastWeather;
            if (w == 15) {
                // Tied to the weather directly, with no flag.
                if (watched != 15) {
                    if (Fade(20, 21)) return;
                } else {
                    Raise10();
                }
                Advance();
                return;
            }
            if (workB != 0.0f) {
                if (Fade(20, 21)) return;
            } else {
                Raise10();
            }
            if (watched != w) workB = 1.0f;
            Advance();
            return;
        }
        case 5:
            if (w == 15) return;  // 265 has no rule
            if (workB == 0.0f) {
                scaleX -= 0.25f;
                scaleY = scaleX;
                if (scaleX <= 1.0f) {
                    Raise(15, 241);
                    scaleX = scaleY = 1.0f;
                    workB = 1.0f;
                }
            } else {
                workB += 1.0f;
                if (workB >= 90.0f) {
                    scaleY *= 0.95f;
                    scaleX += 0.1f;
                    if (Fade(15, 16)) return;
                }
            }
            if (g_displayedWeather != w) {
                if (Fade(20, 21)) return;
            } else {
                Raise10();
            }
            Advance();
            return;
        default: return;  // B+6 .. B+9: no rule
    }
}

// The slide-in plates: in from the right over 30 frame-timer ticks, held,
// and faded out after 150.
void InfoEffectObject::UpdateSlidePlate() {
    if (frameTimer > 150) {
        // Faded by 5 down to 0, where it ends; an alpha that is not a
        // multiple of 5 stops at 0 rather than wrapping to opaque.
        const int32_t a = Alpha() > 5 ? Alpha() - 5 : 0;
        SetAlpha(static_cast<uint8_t>(a));
        if (a == 0) End();
    }
    if (frameTimer < 30) x = (1.0f - SinDeg(static_cast<float>(frameTimer * 3))) * 480.0f + 640.0f;
    Advance();
}

}  // namespace dorna
