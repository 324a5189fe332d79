// The computer controller on this game's fighter layout; see
// common/battle/ComputerControl.h for how its rows read.
#pragma once

#include <algorithm>
#include <iterator>

#include "battle/CharacterEx.h"
#include "common/battle/ComputerControl.h"

namespace computer {

template <>
struct ComputerLayout<CharacterEx> {
    static const Character* Opponent(const CharacterEx& c) { return c.target; }
    static uint32_t& SpecialBits(CharacterEx& c) { return c.specialCommandBits; }
    // A skill card not held is stored as -1; the rules read it as level 0,
    // as they do a slot past the table.
    static int32_t SkillLevel(const CharacterEx& c, int slot) {
        if (slot < 0 || slot >= static_cast<int>(std::size(c.skillLevels))) return 0;
        return std::max<int32_t>(c.skillLevels[slot], 0);
    }
    static int32_t Bonus(const CharacterEx& c, int entry) { return c.bonusTable[entry]; }
    static int16_t* Words(CharacterEx& c) { return c.fighterCounters; }
    static RoutineWords Routine(CharacterEx& c) {
        return {c.cpuFollowUpRoll, c.cpuPlan, c.cpuPlanTimer, c.cpuPlanRoll, c.cpuFrameRoll};
    }
};

using Controller = BasicController<CharacterEx>;

}  // namespace computer

extern template class computer::BasicController<CharacterEx>;
