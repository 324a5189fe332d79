// The battle HUD: the HUD effects (round call, announcements, weather and
// music plates), the combo displays, the slide-out counter and the weather
// timer value. CInfoManager is the versus and arcade HUD.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "battle/CharacterSetup.h"
#include "common/battle/EffectManager.h"
#include "common/battle/Environment.h"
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

// The combo counter of one side.
struct ComboDisplay {
    struct FlagEntry {
        float offset = 0.0f;
        int32_t timer = 0;
        int32_t bit = 0;
    };
    void Init(const Character* f);
    void Reset();
    void Update(int side);

    const Character* fighter = nullptr;
    float slideX = 0.0f;
    float slideY = 0.0f;
    int32_t lastHits = 0;
    int32_t slideTimer = 0;
    int32_t displayTimer = 0;
    int32_t lastFlags = 0;
    std::deque<FlagEntry> flags;
    // The hit count shown (capped at 99).
    int32_t ShownHits() const;
};

// One side's panel: HP and damage-lag bars, round icons and spirit orbs,
// as objects of the upper and lower layouts (each may be missing).
// The shown health climbs toward the fighter's by 1/120 of its maximum a
// frame and drops at once; the lag falls toward the combo's starting health
// by the same step and rises at once.
void StepHealthGauges(const Character& fighter, int32_t& shownHealth, int32_t& shownLag);

struct PlayerHud {
    // Takes the side's layout objects and shows the always-shown ones.
    void Load(int side, CDesignBase& upper, CDesignBase& lower);
    void Bind(const Character* f);
    void Update();

    int side = 0;
    const Character* fighter = nullptr;
    int32_t displayedHealth = 0;
    int32_t displayedLag = 0;
    uint8_t roundIcons = 0;  // icons shown (bits 0..2)
    CDesignGage* healthGauge = nullptr;
    CDesignGage* lagGauge = nullptr;
    CDesignGage* orbGauge[5] = {};
    CDesignGage* orbRepair[5] = {};
    CDesignObjectBase* orbFull[5] = {};
    CDesignObjectBase* orbAvailable[5] = {};
    CDesignObjectBase* orbBroken[5] = {};
    CDesignObjectBase* roundIcon[3] = {};
};

class CInfoManagerBase : public Environment {
public:
    CInfoManagerBase();
    virtual ~CInfoManagerBase();
    CInfoManagerBase(const CInfoManagerBase&) = delete;
    CInfoManagerBase& operator=(const CInfoManagerBase&) = delete;

    virtual void Load();
    virtual void Release();
    virtual void Reset() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) = 0;

    InfoEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t facing, int8_t layer);
    void DrawCombo(int side);
    void SpawnCentreEffect(int32_t id);
    void ShowMusicTitle(float y);
    // The card-name banners: bound to a side's fighter (its deck), stepped
    // each update, drawn in the HUD pass, shown on a fighter's card use.
    void BindCardBanner(int side, const Character* fighter);
    void DrawCardBanners();
    void ShowCardName(int32_t side, int32_t cardId, int32_t frames);

    CEffectManager<InfoEffectObject> effects;
    CDesignBase upper;
    CDesignBase lower;
    CDesignBase comboLayout;
    CDesignObjectBase* comboIcons[6] = {};  // combo-flag bits 0..5
    // The values the combo layout shows while it draws a side.
    int32_t comboHitsShown = 0;
    int32_t comboDamageShown = 0;
    float comboRateShown = 0.0f;
    int32_t comboLimitShown = 0;
    ComboDisplay combo[2];
    // One per side, of the shell's kind; null without the shell's entry.
    std::unique_ptr<ICardNameBanner> cardBanners[2];
    uint32_t frameCounter = 0;
    float weatherTimerValue = 0.0f;
    int32_t slideOut = 0;
    // The music plate of the match (900 + music id), -1 none: set by Load.
    int32_t musicPlate = -1;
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
