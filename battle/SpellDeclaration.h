// The declaration every fighter's spell card action makes once: the opponent
// stands still, the card is named and leaves the hand, the weather answers
// the skill. Fighters call it at the frame their action declares on.
#pragma once

#include "battle/CharacterEx.h"

// Updates the opponent stands still after a declaration, and how long the
// card's name stays shown.
inline constexpr int16_t kSpellDeclareStopFrames = 40;
inline constexpr int32_t kSpellDeclareBannerFrames = 60;

// Time stop, system sound 23, effect 115 at (ex, ey) with the fighter's
// facing (layer 1), the front card used, the weather timer cut and, unless
// the action keeps it, the forecast advanced.
inline void DeclareSpellCard(CharacterEx& c, float ex, float ey, bool advanceForecast = true) {
    c.StopTime(kSpellDeclareStopFrames);
    c.PlaySystemSe(23);
    c.SpawnEffect(115, ex, ey, c.facing, 1);
    c.UseHandCard(0, 0, kSpellDeclareBannerFrames);
    c.CutWeatherTimerOnSkillUse();
    if (advanceForecast) c.AdvanceWeatherForecast();
}
