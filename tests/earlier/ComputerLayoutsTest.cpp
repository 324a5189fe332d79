// The computer bodies both games share run alike on either fighter layout:
// the same situation and seed give the same stick, buttons, command words,
// control words and number of draws. Bexla's own body, and the two shared
// routines most fighters use (no other earlier-game fighter exists yet, so
// they run here on Bexla's class, which inherits them).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "earlier/battle/ComputerControl.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/fighters/BexlaWorld.h"

namespace dorna {

using dornatest::BexlaWorld;

namespace {

// Where a layout keeps the computer's words; null: a word the body under
// test does not keep on that layout.
using Words = std::array<int16_t*, 6>;

// One situation, set alike on a fighter of either layout.
struct Scene {
    float x, y, speedX, speedY;
    int8_t facing;
    int16_t action;
    int32_t contact;
    int16_t spirit;
    std::vector<uint16_t> hand;
    int8_t skill5, skill7;  // -1: not held
    int8_t bonus5, bonus7;
    int16_t words[6];
    float opponentX, opponentY;
    int16_t opponentAction, opponentHealth;
};

// Situations spread over what the rows look at: actions with follow-up
// rows, the dash, flight and hit reactions; both heights; near, far and in
// the second routine's gap; spirit around the rows' thresholds; the cards
// and bonus entries the rows name.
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
        pick({0,   0,   2,   60,  120, 200, 201, 202, 214, 300, 301, 302, 303, 304, 305, 306,
              307, 308, 320, 321, 322, 400, 401, 402, 404, 410, 411, 412, 414, 415, 416, 500}));
    s.contact = pick({0, 1, 2, 3});
    s.spirit = static_cast<int16_t>(pick({0, 250, 450, 650, 850, 1000}));
    const int cards = in(0, 2);
    for (int i = 0; i < cards; ++i)
        s.hand.push_back(static_cast<uint16_t>(
            pick({100, 200, 201, 202, 204, 205, 206, 207, 208, 209, 210, 211, 212, 214, 250})));
    s.skill5 = static_cast<int8_t>(pick({-1, 0, 1, 2}));
    s.skill7 = static_cast<int8_t>(pick({-1, 0, 1}));
    s.bonus5 = static_cast<int8_t>(pick({0, 0, 2, 4}));
    s.bonus7 = static_cast<int8_t>(pick({0, 0, 1}));
    s.words[0] = static_cast<int16_t>(pick({0, 0, 20, 40, 70, 97}));
    s.words[1] = static_cast<int16_t>(pick({0, 0, 0, 1, 2, 3, 6, 9, 10, 11, 16, 18, 100}));
    s.words[2] = static_cast<int16_t>(pick({-5, 0, 1, 30}));
    s.words[3] = static_cast<int16_t>(in(0, 99));
    s.words[4] = static_cast<int16_t>(pick({0, 5}));
    s.words[5] = static_cast<int16_t>(in(0, 999));
    s.opponentX =
        s.x + (in(0, 1) ? static_cast<float>(pick({-700, -400, -200, -60, 60, 150, 300, 560, 800}))
                        : static_cast<float>(in(-900, 900)));
    s.opponentY = pick({0, 0, 30, 80, 260, 400});
    s.opponentAction = static_cast<int16_t>(pick({0, 0, 100, 300, 600}));
    s.opponentHealth = static_cast<int16_t>(pick({100, 100, 100, 0}));
    return s;
}

// Places the scene on a fighter and its opponent of either layout; skill
// and bonus set the layout's skill level and bonus entry.
template <class F, class O>
void Place(const Scene& s, F& f, O& o, const Words& words,
           const std::function<void(int slot, int8_t level, int8_t bonus)>& skill) {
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
    skill(5, s.skill5, s.bonus5);
    skill(7, s.skill7, s.bonus7);
    for (int i = 0; i < 6; ++i)
        if (words[i]) *words[i] = s.words[i];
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
Out Read(const F& f, const Words& words, uint32_t specials) {
    Out out{};
    out.stickX = f.stickX;
    out.stickY = f.stickY;
    for (int i = 0; i < 6; ++i) out.buttons[i] = f.buttons[i];
    out.commands = f.commandBits;
    out.specials = specials;
    for (int i = 0; i < 6; ++i) out.words[i] = words[i] ? *words[i] : 0;
    out.nextWord = RandomUInt32();
    return out;
}

// A computer body on both layouts: its frame on each, and where each keeps
// its words.
struct Body {
    const char* name;
    std::function<void(::CharacterEx&)> later;
    std::function<void(CharacterEx&)> earlier;
    std::function<Words(::CharacterEx&)> laterWords;
    std::function<Words(CharacterEx&)> earlierWords;
};

Words Array(int16_t* w) { return {w, w + 1, w + 2, w + 3, w + 4, w + 5}; }
// The shared routines' five words: the follow-up roll, the plan, its timer,
// the plan roll and the frame roll.
Words RoutineWords(::CharacterEx& c) {
    return {&c.cpuFollowUpRoll, &c.cpuPlan, &c.cpuPlanTimer,
            &c.cpuPlanRoll,     nullptr,    &c.cpuFrameRoll};
}
Words RoutineWords(CharacterEx& c) {
    int16_t* w = c.workCounters;
    return {w, w + 1, w + 2, w + 3, nullptr, w + 5};
}

// What a sweep of one body saw: frames that acted, and every special bit
// set.
struct Sweep {
    int acted = 0;
    uint32_t specialsSeen = 0;
};

Sweep Compare(const Body& body) {
    bexlatest::World laterWorld;
    bexlatest::Pair later;
    BexlaWorld earlier;
    std::mt19937 g(20261216);
    Sweep sweep;
    for (int n = 0; n < 3000; ++n) {
        const Scene s = RandomScene(g);
        const uint32_t seed = static_cast<uint32_t>(n) * 7919u + 3u;

        const Words wa = body.laterWords(*later.a);
        Place(s, *later.a, *later.b, wa, [&](int slot, int8_t level, int8_t bonus) {
            later.a->skillLevels[slot] = level;
            later.a->bonusTable[slot] = bonus;
        });
        later.a->specialCommandBits = 0x40000000u;
        SeedRandom(seed);
        body.later(*later.a);
        const Out a = Read(*later.a, wa, later.a->specialCommandBits);

        const Words wb = body.earlierWords(*earlier.a);
        Place(s, *earlier.a, *earlier.b, wb, [&](int slot, int8_t level, int8_t bonus) {
            earlier.a->skillLevels[slot] =
                level < 0 ? kSkillUnavailable : static_cast<uint8_t>(level);
            earlier.a->effectiveSkillLevels[slot] = bonus;
        });
        earlier.a->xCommandBits = 0x40000000u;
        SeedRandom(seed);
        body.earlier(*earlier.a);
        const Out b = Read(*earlier.a, wb, earlier.a->xCommandBits);

        EXPECT_TRUE(a == b) << body.name << ", situation " << n << ": action " << s.action
                            << ", plan " << s.words[1] << "; stick " << a.stickX << "/" << b.stickX
                            << ", commands " << a.commands << "/" << b.commands << ", specials "
                            << a.specials << "/" << b.specials << ", words " << a.words[1] << "/"
                            << b.words[1] << ", draws differ " << (a.nextWord != b.nextWord);
        if (!(a == b)) break;
        sweep.acted += b.stickX != 7 || b.commands != 0 || b.specials != 0;
        for (int i = 0; i < 6; ++i) sweep.acted += b.buttons[i] > 0;
        if (b.specials != 0) sweep.specialsSeen |= b.specials;
    }
    return sweep;
}

}  // namespace

TEST(EarlierBexlaComputer, GivesTheLaterGamesInputInEverySituation) {
    const Sweep sweep = Compare({"Bexla", [](::CharacterEx& c) { c.UpdateComputerControl(); },
                                 [](CharacterEx& c) { c.UpdateComputerControl(); },
                                 [](::CharacterEx& c) { return Array(c.fighterCounters); },
                                 [](CharacterEx& c) { return Array(c.workCounters); }});
    // The sweep reached rows that act, not only the prologue.
    EXPECT_GT(sweep.acted, 1000);
}

TEST(EarlierSharedComputerRoutines, GiveTheLaterGamesInputInEverySituation) {
    const Body bodies[] = {
        {"routine A", [](::CharacterEx& c) { c.UpdateComputerControlSharedA(); },
         [](CharacterEx& c) { c.UpdateComputerControlSharedA(); },
         [](::CharacterEx& c) { return RoutineWords(c); },
         [](CharacterEx& c) { return RoutineWords(c); }},
        {"routine B", [](::CharacterEx& c) { c.UpdateComputerControlSharedB(); },
         [](CharacterEx& c) { c.UpdateComputerControlSharedB(); },
         [](::CharacterEx& c) { return RoutineWords(c); },
         [](CharacterEx& c) { return RoutineWords(c); }},
    };
    // Specials each routine set somewhere in the sweep: B's 623B passes only
    // with bonus entry 5 at 0, so the sweep compared the layouts' bonus
    // tables.
    const uint32_t expected[] = {computer::kSpecial236B | computer::kSpecial214B,
                                 computer::kSpecial236B | computer::kSpecial214B |
                                     computer::kSpecial623B | computer::kSpecial2N2B};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(bodies[i].name);
        const Sweep sweep = Compare(bodies[i]);
        EXPECT_GT(sweep.acted, 1000);
        EXPECT_EQ(sweep.specialsSeen & expected[i], expected[i]);
    }
}

}  // namespace dorna
