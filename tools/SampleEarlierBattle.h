// The earlier game's sample battle data: what a match reads besides its
// fighters. The files whose format both games share are the later game's
// samples; the common card table is in the earlier game's form.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// The battle effects "data/effect/", the HUD's effects and layouts
// "data/infoEffect/" and "data/battle/" (the card bar too), stage 0's
// pictures with the sky pictures, sky table and weather effects, and the
// common card table "data/csv/common/spellcard.csv" with its pictures.
std::vector<ArchiveEntry> SampleEarlierBattleEntries();

}  // namespace tools
