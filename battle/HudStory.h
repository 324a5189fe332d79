// The story HUD: the player's full panel on side 0 and, for the opponent, a
// panel of its HP bars and the countdown of its timed card phase. It starts
// slid off the screen; the story manager slides it in for the fight.
#pragma once

#include <cstdint>

#include "battle/Hud.h"

struct StoryHudPanel {
    void Load(CDesignBase& upper, CEffectManager<InfoEffectObject>* effects);
    void Bind(const Character* f);
    // Rebinds the bars to the fighter's (new) maximum HP.
    void Refresh();
    void Update();

    int32_t displayedHealth = 0;
    int32_t displayedLag = 0;
    float phaseSeconds = 0.0f;
    uint8_t fadeAlpha = 0;
    CEffectManager<InfoEffectObject>* effects = nullptr;
    const Character* fighter = nullptr;
    CDesignGage* healthGauge = nullptr;
    CDesignGage* lagGauge = nullptr;
    CDesignNumber* numbers[2] = {};               // upper ids 110, 111
    CDesignObjectBase* countdownObjects[2] = {};  // upper ids 120, 121

private:
    void SetCountdownColour();
};

class CInfoManagerStory : public CInfoManagerBase {
public:
    CInfoManagerStory();
    ~CInfoManagerStory() override;
    void Load() override;
    void Reset() override;
    void Update() override;
    void Draw() override;
    void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) override;

    void BindOpponent();
    void RefreshPanel() { panel.Refresh(); }
    // The vertical slide of the HUD: 0 in place, 200 slid off.
    float SlideOffset() const;

    PlayerHud player;
    StoryHudPanel panel;
};
