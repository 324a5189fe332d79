// The sample data's sound content in authoring form: looped music tracks
// with their loop-point side files and a few menu effects.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// "data/bgm/op2.ogg" (the title music) and "data/bgm/st00.ogg" (stage music
// 0), each a short stereo 44.1 kHz tune with a ".sfl" whose loop returns
// seamlessly from the end of the phrase to its start after a one-bar intro;
// and the menu sounds "data/se/039.wav" (cursor), "040" (confirm) and "041"
// (cancel), which stand in for any generic tones of those numbers.
std::vector<ArchiveEntry> SampleSoundEntries();

}  // namespace tools
