// Qorvi's constant tables: the decision's card and command rows and the
// story attacks' numbers by match level.
#pragma once

#include <array>
#include <cstdint>

namespace qorvi {

// Special-command bits: "236X", "214X", "623X", "2N2X" with button 2 or 3.
constexpr uint32_t k236B = 0x2, k236C = 0x4;
constexpr uint32_t k214B = 0x20, k214C = 0x40;
constexpr uint32_t k623B = 0x200, k623C = 0x400;
constexpr uint32_t k2N2B = 0x20000000, k2N2C = 0x40000000;

// The skill slot (0..3) of a skill action 500..599.
constexpr int32_t SkillOfAction(int32_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

struct SkillCard {
    int16_t card;
    int16_t action;
};
inline constexpr SkillCard kGroundSkillCards[] = {
    {100, 500}, {104, 505}, {108, 510}, {101, 520}, {105, 525}, {109, 530},
    {102, 540}, {106, 545}, {110, 550}, {103, 560}, {107, 565}, {111, 570},
};
inline const SkillCard* GroundSkillCard(int32_t card) {
    for (const SkillCard& row : kGroundSkillCards)
        if (row.card == card) return &row;
    return nullptr;
}

// The spell action of a spell card; 0 for card 210 and the ids past 211.
constexpr int16_t SpellAction(int32_t card) {
    if (card >= 200 && card <= 209) return static_cast<int16_t>(600 + (card - 200));
    if (card == 211) return 611;
    return 0;
}

// A command version: taken when card is 0 or its level reaches minLevel.
struct CommandVersion {
    int16_t action;
    int16_t card;
    int8_t minLevel;
};
struct CommandRow {
    uint32_t bit;
    int8_t skill;
    std::array<CommandVersion, 3> versions;
};
inline constexpr CommandRow kGroundCommands[] = {
    {k623C, 1, {{{531, 109, 1}, {526, 105, 1}, {521, 0, 0}}}},
    {k623B, 1, {{{530, 109, 1}, {525, 105, 1}, {520, 0, 0}}}},
    {k236C, 3, {{{571, 111, 1}, {566, 107, 1}, {561, 0, 0}}}},
    {k236B, 3, {{{570, 111, 1}, {565, 107, 1}, {560, 0, 0}}}},
    {k214C, 0, {{{511, 108, 1}, {506, 104, 1}, {501, 0, 0}}}},
    {k214B, 0, {{{510, 108, 1}, {505, 104, 1}, {500, 0, 0}}}},
    {k2N2C, 2, {{{551, 110, 1}, {546, 106, 1}, {541, 0, 0}}}},
    {k2N2B, 2, {{{550, 110, 1}, {545, 106, 1}, {540, 0, 0}}}},
};
inline constexpr CommandRow kAirCommands[] = {
    {k236C, 3, {{{573, 111, 1}, {0, 0, 0}, {0, 0, 0}}}},
    {k236B, 3, {{{572, 111, 1}, {0, 0, 0}, {0, 0, 0}}}},
    {k214C, 0, {{{513, 108, 2}, {0, 0, 0}, {0, 0, 0}}}},
    {k214B, 0, {{{512, 108, 2}, {0, 0, 0}, {0, 0, 0}}}},
};

// Held attacks: the button (0-based) whose release clears the hold flag,
// and the hold frame of sequence 0 (-1 none) with effect 62's offset.
struct HoldRule {
    int16_t id;
    int8_t button;
    int16_t frame;
    float ex, ey;
};
inline constexpr HoldRule kHoldRules[] = {
    {302, 0, 5, -44, 53}, {304, 0, 3, -33, 23},  {400, 1, 3, -30, 133}, {401, 1, -1, 0, 0},
    {402, 1, -1, 0, 0},   {404, 1, 3, -23, 161}, {405, 1, -1, 0, 0},    {406, 1, -1, 0, 0},
    {410, 2, 2, 10, 94},  {411, 2, 2, 20, 111},  {414, 2, 2, 10, 94},   {415, 2, 2, 20, 111},
    {416, 2, 4, 36, 95},  {540, 1, 3, -9, 73},   {541, 2, 3, -9, 73},   {545, 1, 3, -9, 73},
    {546, 2, 3, -9, 73},  {565, 1, -1, 0, 0},    {566, 2, -1, 0, 0},
};

// Story attacks by match level.
struct Story710 {
    int32_t charge;
    int8_t allowance;  // -1: unchanged
    float speed;
    int32_t shots;
    float spread, base, range;
};
inline constexpr Story710 k710[4] = {
    {150, -1, 25, 10, 25, 10, 30},
    {120, 1, 25, 15, 30, 8, 70},
    {90, 1, 30, 20, 37.5f, 6, 115},
    {60, 1, 30, 30, 50, 4, 160},
};
inline constexpr Story710 k711[4] = {
    {40, -1, 15, 15, 30, 10, 30},
    {30, 1, 20, 20, 35, 8, 70},
    {20, 1, 20, 27, 40, 5, 150},
    {10, 1, 30, 35, 45, 3, 220},
};
struct Story712 {
    int32_t charge;
    int8_t allowance;
    float speed;
    int16_t targetAngle;
    float flightAngle;
    float p;
};
inline constexpr Story712 k712[4] = {
    {120, 4, 15, 0, 4, 1},
    {90, 5, 25, 0, 4, 1},
    {60, 6, 30, 5, 20, 2},
    {60, 7, 30, 2, 40, 3},
};
struct StoryBarrage {
    int32_t charge, interval, shots, volleyEnd;
    float spreadStart, base, range, spreadCap;
    int32_t tail;
};
inline constexpr StoryBarrage kBarrage[4] = {
    {75, 4, 2, 180, 20, 6, 20, 45, 90},
    {60, 3, 2, 210, 25, 5, 40, 75, 90},
    {45, 3, 2, 210, 30, 4, 60, 90, 60},
    {45, 3, 3, 240, 35, 3, 80, 120, 60},
};
// Lifetime of the story shots of object 900.
inline constexpr int32_t k900Life[4] = {60, 120, 180, 240};

// The spell card declaration's sound.
inline constexpr uint32_t kDeclareSe = 23;

}  // namespace qorvi
