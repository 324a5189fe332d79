// The help line draws one guide bar at a time: while one bar fades out and
// another fades in, only the one coming in shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/GuideLine.h"

namespace {

struct Bar {
    uint8_t shown = 0;
    uint8_t alpha = 0;
    int draws = 0;
    void Draw() { ++draws; }
};

TEST(GuideLine, OneBarShowsWhileTheOthersFade) {
    struct Case {
        const char* what;
        std::vector<uint8_t> shown, alpha;
        int drawn;  // index of the bar drawn, -1 none
    };
    const Case cases[] = {
        {"the shown bar alone", {1, 0}, {255, 0}, 0},
        {"coming in over one going out", {0, 1}, {240, 15}, 1},
        {"coming in before its first step: the old one a turn longer", {1, 0}, {0, 255}, 1},
        {"none shown: the one fading out most visibly", {0, 0, 0}, {30, 120, 60}, 1},
        {"all faded", {0, 0}, {0, 0}, -1},
        {"two shown: the brighter", {1, 1}, {45, 90}, 1},
    };
    for (const Case& c : cases) {
        std::vector<Bar> bars(c.shown.size());
        std::vector<Bar*> line;
        for (size_t i = 0; i < bars.size(); ++i) {
            bars[i].shown = c.shown[i];
            bars[i].alpha = c.alpha[i];
            line.push_back(&bars[i]);
        }
        DrawGuideLine(line.data(), line.size());
        for (size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(bars[i].draws, static_cast<int>(i) == c.drawn ? 1 : 0) << c.what << " " << i;
    }
}

}  // namespace
