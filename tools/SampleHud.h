// The sample data of the battle HUD: the HUD effect patterns (round calls and
// announcements long enough for their rules to run, weather plates and music
// plates) and a short music track for every stage of the stage music table.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// The ids of "data/infoEffect/effect.pat", in file order.
std::vector<int> SampleHudEffectIds();

// "data/infoEffect/effect.pat" with its picture, the lower HUD and combo
// layouts "data/battle/battleUnder.dat" and "combo.dat" with their pictures
// (the upper one is among the graphics samples), and "data/bgm/stNN.ogg" for
// every stage music id but 0 (which the sound samples hold).
std::vector<ArchiveEntry> SampleHudEntries();

}  // namespace tools
