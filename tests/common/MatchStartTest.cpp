// What keeps a loaded match from being played: a fighter not built or
// without its frames, or the HUD's gauges missing; a manager not made at all
// is left to the battle scene.
#include <gtest/gtest.h>

#include <string>

#include "common/battle/MatchSteps.h"
#include "engine/Design.h"

namespace {

struct Fighter {
    bool ownPatternsRead = true;
};
struct Manager {
    Fighter* fighters[2] = {};
};
struct Hud {
    CDesignBase upper, lower;
};

TEST(MatchStartFault, NamesWhatTheMatchLacks) {
    Fighter ready, frameless;
    frameless.ownPatternsRead = false;
    Hud whole, noGauges;
    noGauges.lower.Load("data/battle/nowhere.dat");
    const struct {
        const char* what;
        Fighter* first;
        Fighter* second;
        Hud* hud;
        std::string fault;
    } cases[] = {
        {"whole", &ready, &ready, &whole, ""},
        {"a side not built", &ready, nullptr, &whole, "side 2's fighter could not be built"},
        {"frames missing", &frameless, &ready, &whole, "side 1's fighter has no pattern data"},
        {"no HUD", &ready, &ready, nullptr, "the HUD was not made"},
        {"a HUD layout missing", &ready, &ready, &noGauges,
         "the HUD: cannot open layout data/battle/nowhere.dat"},
    };
    for (const auto& c : cases) {
        Manager m;
        m.fighters[0] = c.first;
        m.fighters[1] = c.second;
        EXPECT_EQ(battle_steps::MatchStartFault(&m, c.hud), c.fault) << c.what;
    }
    const Manager* none = nullptr;
    EXPECT_EQ(battle_steps::MatchStartFault(none, &whole), "");
}

}  // namespace
