// The story HUD: the player's full panel on side 0 and, for the opponent, a
// panel of its HP bars and the countdown of its timed card phase. It starts
// slid off the screen; the story manager slides it in for the fight.
#pragma once

#include <cstdint>

#include "battle/Hud.h"

using StoryHudPanel = TStoryHudPanel<Character, InfoEffectObject>;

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
