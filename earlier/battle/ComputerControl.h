// The computer controller on this game's fighter layout; see
// common/battle/ComputerControl.h for how its rows read.
#pragma once

#include "common/battle/ComputerControl.h"
#include "earlier/battle/CharacterEx.h"

namespace computer {

template <>
struct ComputerLayout<dorna::CharacterEx> {
    static const dorna::Character* Opponent(const dorna::CharacterEx& c) { return c.opponent; }
    static uint32_t& SpecialBits(dorna::CharacterEx& c) { return c.xCommandBits; }
    // A skill not held reads as level 0, as does a slot past the table.
    static int32_t SkillLevel(const dorna::CharacterEx& c, int slot) {
        if (slot < 0 || slot >= dorna::kSkillSlots) return 0;
        const uint8_t level = c.skillLevels[slot];
        return level == dorna::kSkillUnavailable ? 0 : level;
    }
    // The bonus table is the effective skill levels: 0 for a skill not held,
    // else its level, or 4 under the all-skills weather.
    static int32_t Bonus(const dorna::CharacterEx& c, int entry) {
        return c.effectiveSkillLevels[entry];
    }
    // aiMode, aiPlan, aiTimer, cardScriptStep, aiMode2, aiRandom.
    static int16_t* Words(dorna::CharacterEx& c) { return c.workCounters; }
    // The shared routines keep their rolls, plan and timer where Bexla's
    // routine does: aiMode, aiPlan, aiTimer, cardScriptStep and aiRandom.
    static RoutineWords Routine(dorna::CharacterEx& c) {
        int16_t* w = c.workCounters;
        return {w[0], w[1], w[2], w[3], w[5]};
    }
};

}  // namespace computer

extern template class computer::BasicController<dorna::CharacterEx>;
