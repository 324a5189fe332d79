// The complete battle effect pattern file for the sample game: every effect
// id the battle spawns (hit sparks, guard flashes, particles, status signs,
// debris, weather orbs, card flashes) with placeholder discs and lifetimes
// that let each rule run its course.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// The ids written, in file order.
std::vector<int> SampleEffectIds();

// "data/effect/effect.pat" and its picture "data/effect/fx00.bmp". Listed
// after SampleBattleEntries, its effect.pat replaces the smaller one.
std::vector<ArchiveEntry> SampleEffectEntries();

}  // namespace tools
