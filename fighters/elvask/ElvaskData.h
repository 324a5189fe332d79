// Elvask's constant tables: the decision's card and command rows, the HUD
// gauge places and the skill cooldown rules of the gauge objects.
#pragma once

#include <cstdint>

#include "battle/CharacterEx.h"

namespace elvask {

// Special-command bits: "236X", "214X", "623X", "2N2X" with button 2 or 3.
constexpr uint32_t k236B = 0x2, k236C = 0x4;
constexpr uint32_t k214B = 0x20, k214C = 0x40;
constexpr uint32_t k623B = 0x200, k623C = 0x400;
constexpr uint32_t k2N2B = 0x20000000, k2N2C = 0x40000000;

// Actions the decision may start. Spell cards 209 and 214..219 have no
// action of their own (their ids would leave the fighter standing in a
// shared no-op), so they are refused; of the air spell actions only 651
// exists.
inline bool Startable(int32_t action) {
    if (action < 600 || action > 689) return true;
    return (action <= 608 || (action >= 610 && action <= 613) || action == 651);
}

// Skill cards: the front card's ground and air action (0 none) and the skill
// cooldown (3 or 4, 0 none) that must have run out.
struct SkillCard {
    int16_t card;
    int16_t ground;
    int16_t air;
    int8_t cooldown;
};
inline constexpr SkillCard kSkillCards[] = {
    {100, 500, 0, 0},   {101, 520, 0, 0}, {102, 540, 542, 3}, {103, 560, 562, 4},
    {104, 505, 0, 0},   {105, 525, 0, 0}, {106, 545, 547, 3}, {107, 565, 0, 4},
    {108, 510, 512, 0}, {109, 530, 0, 0}, {110, 550, 552, 3}, {111, 570, 0, 4},
};

// Command specials, tried in order. skill is 0..3 (cards 100 + skill,
// 104 + skill, 108 + skill); third/second/first the versions' actions (0:
// none); thirdLevelOf the action whose cancel level the third is tested with.
struct CommandRow {
    int8_t cooldown;
    uint32_t bit;
    int8_t skill;
    int16_t third;
    int16_t second;
    int16_t first;
    int16_t thirdLevelOf;
};
inline constexpr CommandRow kGroundCommands[] = {
    {3, k623C, 2, 550, 546, 541, 551}, {3, k623B, 2, 550, 545, 540, 550},
    {4, k214C, 3, 571, 566, 561, 571}, {4, k214B, 3, 570, 565, 560, 570},
    {0, k236C, 0, 511, 506, 501, 511}, {0, k236B, 0, 510, 505, 500, 510},
    {0, k2N2C, 1, 530, 526, 521, 530}, {0, k2N2B, 1, 530, 525, 520, 530},
};
// In the air the first version is offered only when neither the second nor
// the third is held.
inline constexpr CommandRow kAirCommands[] = {
    {3, k623C, 2, 552, 548, 543, 552}, {3, k623B, 2, 552, 547, 542, 552},
    {0, k236C, 0, 513, 0, 0, 513},     {0, k236B, 0, 512, 0, 0, 512},
    {4, k214C, 3, 0, 0, 563, 0},       {4, k214B, 3, 0, 0, 562, 0},
};

// The six cooldown gauges of the round reset: sequence and left player's
// place (the right player's x is 640 minus it).
struct GaugePlace {
    int8_t sequence;
    float x;
    float y;
};
inline constexpr GaugePlace kRoundGauges[] = {
    {2, 152.0f, 375.0f}, {1, 56.0f, 376.0f},  {3, 161.0f, 422.0f},
    {5, 256.0f, 422.0f}, {7, 161.0f, 422.0f}, {8, 256.0f, 422.0f},
};
// Where each gauge sequence 1..8 stands on the left side (right: 640 - x).
inline constexpr GaugePlace kHudGaugePlaces[] = {
    {1, 56.0f, 376.0f},  {2, 152.0f, 375.0f}, {3, 82.0f, 422.0f}, {4, 82.0f, 422.0f},
    {5, 177.0f, 422.0f}, {6, 177.0f, 422.0f}, {7, 82.0f, 422.0f}, {8, 177.0f, 422.0f},
};
constexpr float kHudBarWidth = 79.0f;

// Story damage weights of the phase cards 0..3 and 4..7 (plain, weak-point
// value 1, value 2).
inline constexpr CharacterEx::StoryPhaseWeights kStoryPhaseWeights[2] = {
    {2.0f, 3.5f, 5.0f},
    {1.0f, 4.0f, 7.5f},
};
// The first phase's pause between attacks draws up to this, by match level.
inline constexpr uint32_t kStoryPause[4] = {240, 180, 120, 90};
// The story attacks' numbers by match level: charge length, shots (the
// volley count of 720), spread step in degrees, release length.
struct StoryAttackLevel {
    int16_t charge;
    float shots;
    float step;
    int16_t release;
};
inline constexpr StoryAttackLevel kStorySpreadGround[4] = {
    {90, 5, 30, 120}, {60, 7, 20, 60}, {45, 12, 15, 50}, {30, 24, 15, 40}};
inline constexpr StoryAttackLevel kStorySpreadAir[4] = {
    {120, 5, 30, 60}, {90, 7, 20, 50}, {75, 12, 15, 40}, {60, 24, 15, 30}};
inline constexpr StoryAttackLevel kStoryVolleyGround[4] = {
    {90, 3, 0, 120}, {60, 4, 0, 60}, {45, 5, 0, 60}, {30, 6, 0, 60}};
inline constexpr StoryAttackLevel kStoryVolleyAir[4] = {
    {120, 5, 30, 90}, {120, 7, 30, 90}, {90, 9, 25, 60}, {90, 11, 25, 60}};

// Guard sparks: height above Elvask by guard action.
inline float GuardSparkHeight(int32_t action) {
    return action <= 153 ? 94.0f : action <= 157 ? 60.0f : 100.0f;
}

// The button-hold flag of the running attack.

inline constexpr uint32_t kDashSe = 31;

}  // namespace elvask
