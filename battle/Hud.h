// The battle HUD: the HUD effects (round call, announcements, weather and
// music plates), the combo displays, the slide-out counter and the weather
// timer value. CInfoManager is the versus and arcade HUD.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/CharacterSetup.h"
#include "common/battle/EffectManager.h"
#include "common/battle/HudParts.h"
#include "engine/Design.h"

class Character;

// The animated overlays of the HUD, placed in screen pixels; each action id
// has one fixed per-tick rule.
class InfoEffectObject : public EffectAnimationObject {
public:
    void StartAction() override;
    void Update() override;
    void UpdateTransform() override;
    // CInfoManagerBase::SpawnEffect on g_hud.
    static InfoEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t facing, int8_t layer);

    float slideAmplitude = 0.0f;
    float phase = 0.0f;

private:
    uint8_t Alpha() const { return static_cast<uint8_t>(color >> 24); }
    void SetAlpha(int32_t a);
    void AlphaUp(int32_t n);
    void AddScale(float s) {
        scaleX += s;
        scaleY += s;
    }
    void SetScale(float s) { scaleX = scaleY = s; }
    // Ends the effect; true so that rules can return it.
    bool End() {
        alive = 0;
        return true;
    }
    // Animates; ends with the animation.
    void Animate() {
        if (AdvanceFrame()) alive = 0;
    }
    // Fades in by up while shown, else out by 20; false once faded out (ended).
    bool FadeWhile(bool shown, int32_t up);
    void UpdateAnnouncement(int32_t t, float limit, int32_t fadeFrom);
    void UpdateWeatherMember(int32_t base, int32_t w, int32_t member, int32_t t);
    void UpdateMusicPlate();
};

// What the shared HUD pieces read of the fighter under this game's names.
float HudComboRate(const Character& f);
int32_t HudComboStartHealth(const Character& f);
int32_t HudPhaseTimeLeft(const Character& f);
int32_t HudPhaseTime(const Character& f);

using ComboDisplay = TComboDisplay<Character>;

// One side's panel: HP and damage-lag bars, round icons, spirit orbs, the
// card gauge, the cost signs and the hand.
struct PlayerHud : PlayerHudParts {
    // Takes the side's layout objects and shows the always-shown ones.
    void Load(int side, CDesignBase& upper, CDesignBase& lower);
    void Bind(const Character* f);
    void Update();
    // The hand's pictures at the card gauges, moved down by the HUD's
    // slide; none while the fighter plays its cards for free.
    void Draw(float yOffset) const;

    int side = 0;
    const Character* fighter = nullptr;
    int32_t displayedHealth = 0;
    int32_t displayedLag = 0;
    uint8_t roundIcons = 0;  // icons shown (bits 0..2)
};

// The battle manager reaches the battle's one HUD through g_hud.
class CInfoManagerBase : public THudBase<Character, InfoEffectObject, ICardNameBanner> {
public:
    CInfoManagerBase();
    ~CInfoManagerBase() override;

    float weatherTimerValue = 0.0f;
};

class CInfoManager : public CInfoManagerBase {
public:
    ~CInfoManager() override;
    void Load() override;

    void Reset() override;
    void Update() override;
    void Draw() override;
    void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) override;

    PlayerHud players[2];
};

extern CInfoManagerBase* g_hud;
