// Bexla's computer opponent on this game's layout is the later game's body:
// the same situation and seed give the same stick, buttons, command words,
// control words and number of draws on both layouts.
#include <gtest/gtest.h>

#include <random>

#include "earlier/battle/ComputerControl.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/fighters/BexlaWorld.h"

namespace dorna {

using dornatest::BexlaWorld;

namespace {

// One situation, set alike on a fighter of either layout.
struct Scene {
    float x, y, speedX, speedY;
    int8_t facing;
    int16_t action;
    int32_t contact;
    int16_t spirit;
    std::vector<uint16_t> hand;
    int8_t skill5, skill7;  // -1: not held
    int16_t words[6];
    float opponentX, opponentY;
    int16_t opponentAction, opponentHealth;
};

// Situations spread over what the rows look at: actions with follow-up
// rows, the dash, flight and hit reactions; both heights; near and far;
// spirit around the rows' thresholds; the cards the rows name.
Scene RandomScene(std::mt19937& g) {
    auto pick = [&g](std::initializer_list<int> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(g));
    };
    auto in = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    Scene s{};
    s.x = static_cast<float>(in(0, 1280));
    s.y = pick({0, 0, 60, 300});
    s.speedX = static_cast<float>(in(-6, 6));
    s.speedY = static_cast<float>(in(-6, 6));
    s.facing = static_cast<int8_t>(pick({1, -1}));
    s.action = static_cast<int16_t>(
        pick({0,   0,   2,   60,  120, 200, 201, 202, 214, 300, 301, 302, 303, 304,
              305, 306, 307, 308, 320, 321, 400, 402, 404, 410, 414, 416, 500}));
    s.contact = pick({0, 1, 2, 3});
    s.spirit = static_cast<int16_t>(pick({0, 250, 450, 700, 1000}));
    const int cards = in(0, 2);
    for (int i = 0; i < cards; ++i)
        s.hand.push_back(static_cast<uint16_t>(
            pick({100, 200, 201, 202, 204, 206, 208, 209, 210, 212, 214, 250})));
    s.skill5 = static_cast<int8_t>(pick({-1, 0, 1, 2}));
    s.skill7 = static_cast<int8_t>(pick({-1, 0, 1}));
    s.words[0] = static_cast<int16_t>(pick({0, 0, 40, 70, 97}));
    s.words[1] = static_cast<int16_t>(pick({0, 0, 0, 1, 2, 3, 6, 9, 10, 11, 16, 18, 100}));
    s.words[2] = static_cast<int16_t>(pick({-5, 0, 1, 30}));
    s.words[3] = static_cast<int16_t>(in(0, 99));
    s.words[4] = static_cast<int16_t>(pick({0, 5}));
    s.words[5] = static_cast<int16_t>(in(0, 999));
    s.opponentX = s.x + static_cast<float>(pick({-700, -400, -200, -60, 60, 150, 300, 560, 800}));
    s.opponentY = pick({0, 0, 80, 260, 400});
    s.opponentAction = static_cast<int16_t>(pick({0, 0, 100, 300, 600}));
    s.opponentHealth = static_cast<int16_t>(pick({100, 100, 100, 0}));
    return s;
}

// Places the scene on a fighter and its opponent of either layout; words is
// where the layout keeps the computer's words, skills where its levels.
template <class F, class O, class SkillLevel>
void Place(const Scene& s, F& f, O& o, int16_t* words, SkillLevel skill) {
    f.x = s.x;
    f.y = s.y;
    f.speedX = s.speedX;
    f.speedY = s.speedY;
    f.facing = s.facing;
    f.actionId = s.action;
    f.contactState = s.contact;
    f.spirit = s.spirit;
    f.hand.clear();
    for (uint16_t id : s.hand) f.hand.push_back({id, 0, {}});
    f.handCount = static_cast<int8_t>(f.hand.size());
    f.skillLevels[5] = skill(s.skill5);
    f.skillLevels[7] = skill(s.skill7);
    for (int i = 0; i < 6; ++i) words[i] = s.words[i];
    f.stickX = f.stickY = 7;
    for (int32_t& b : f.buttons) b = 9;
    f.commandBits = 0x80000000u;
    o.x = s.opponentX;
    o.y = s.opponentY;
    o.actionId = s.opponentAction;
    o.health = s.opponentHealth;
}

// What one computer frame leaves.
struct Out {
    int32_t stickX, stickY, buttons[6];
    uint32_t commands, specials;
    int16_t words[6];
    uint32_t nextWord;  // the generator's next word: the same number of draws
    bool operator==(const Out&) const = default;
};

template <class F>
Out Read(const F& f, const int16_t* words, uint32_t specials) {
    Out out{};
    out.stickX = f.stickX;
    out.stickY = f.stickY;
    for (int i = 0; i < 6; ++i) out.buttons[i] = f.buttons[i];
    out.commands = f.commandBits;
    out.specials = specials;
    for (int i = 0; i < 6; ++i) out.words[i] = words[i];
    out.nextWord = RandomUInt32();
    return out;
}

}  // namespace

TEST(EarlierBexlaComputer, GivesTheLaterGamesInputInEverySituation) {
    bexlatest::World laterWorld;
    bexlatest::Pair later;
    BexlaWorld earlier;
    std::mt19937 g(20261216);
    int acted = 0;
    for (int n = 0; n < 3000; ++n) {
        const Scene s = RandomScene(g);
        const uint32_t seed = static_cast<uint32_t>(n) * 7919u + 3u;

        Place(s, *later.a, *later.b, later.a->fighterCounters, [](int8_t level) { return level; });
        later.a->specialCommandBits = 0x40000000u;
        SeedRandom(seed);
        later.a->UpdateComputerControl();
        const Out a = Read(*later.a, later.a->fighterCounters, later.a->specialCommandBits);

        Place(s, *earlier.a, *earlier.b, earlier.a->workCounters, [](int8_t level) {
            return level < 0 ? kSkillUnavailable : static_cast<uint8_t>(level);
        });
        earlier.a->xCommandBits = 0x40000000u;
        SeedRandom(seed);
        earlier.a->UpdateComputerControl();
        const Out b = Read(*earlier.a, earlier.a->workCounters, earlier.a->xCommandBits);

        ASSERT_TRUE(a == b) << "situation " << n << ": action " << s.action << ", plan "
                            << s.words[1] << "; stick " << a.stickX << "/" << b.stickX
                            << ", commands " << a.commands << "/" << b.commands << ", specials "
                            << a.specials << "/" << b.specials;
        acted += b.stickX != 7 || b.commands != 0 || b.specials != 0;
        for (int i = 0; i < 6; ++i) acted += b.buttons[i] > 0;
    }
    // The sweep reached rows that act, not only the prologue.
    EXPECT_GT(acted, 1000);
}

}  // namespace dorna
