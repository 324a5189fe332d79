// Generated stage and weather data for the sample game: placeholder tiles of
// every stage id the games use (a colour per stage, the stage number drawn
// on every tile) with the animated parts of the stages that have them, the
// sky pictures, the sky table with a row per stage, and the weather effect
// pattern file with every id the weather spawner uses.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// The stage ids that have pictures of their own (others show stage 0's).
std::vector<int> SampleStageIds();

// The effect ids of "data/weather/effect/effect.pat", in file order.
std::vector<int> SampleWeatherEffectIds();

// Pictures under "data/background/" are stored converted (".cv2") as they
// are made, so that the many tiles never sit in memory as BMPs; the sky
// pictures, the sky table and the effect file are in authoring form.
std::vector<ArchiveEntry> SampleStageEntries();
// The same with the tiles of one stage alone (making every stage's takes
// seconds under the sanitizers); every stage's where it is negative.
std::vector<ArchiveEntry> SampleOneStageEntries(int onlyStage);
// The same with the tiles of the stages listed.
std::vector<ArchiveEntry> SampleStageEntriesOf(const std::vector<int>& stages);

// The weather effect pattern file and its picture alone.
std::vector<ArchiveEntry> SampleWeatherEffectEntries();

}  // namespace tools
