// The weather effects' test pattern, shared by the weather-effect and stage
// tests: every id the spawner and the objects name, and a few that have
// no behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/PatternFormat.h"

namespace dornatest {

// Every id the spawner and the objects name: two long frames each, so no
// animation ends within a test unless the test asks for it.
inline std::vector<uint8_t> WeatherEffectData(int32_t duration = 1000) {
    const std::vector<int> ids = {1, 2, 3, 4, 5, 11, 41, 42, 61, 62, 63, 71, 72, 81, 82, 83, 84, 85,
                                  86, 91, 101, 111, 121, 131, 132, 133, 141, 151, 152, 153, 154,
                                  155, 170,
                                  // ids with a pattern but no behaviour of their own
                                  -3, 6, 160, 171, 999};
    tools::PatternFile file;
    file.characterVariant = false;
    for (int id : ids) {
        tools::PatternSequence s;
        for (int n = 0; n < 2; ++n) {
            tools::PatternFrame f;
            f.duration = static_cast<int16_t>(duration);
            f.sourceWidth = f.sourceHeight = 8;
            s.frames.push_back(f);
        }
        file.records.push_back(tools::PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

}  // namespace dornatest
