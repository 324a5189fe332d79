// Jandra's constant tables: the glide, the decision's card and command rows,
// and the values of the normal attacks and the story patterns that vary by
// match level.
#pragma once

#include <cstdint>

#include "battle/CharacterEx.h"

namespace jandra {

constexpr int16_t kActionFall = 11;
constexpr int16_t kActionFallPlain = 9;
constexpr float kGlideDescent = 1.5f;
constexpr float kGlideSpeed = 7.0f;
constexpr int32_t kOrb = 200;

// Special-command bits: the command's first bit shifted by the button - 1.
constexpr uint32_t k236B = 0x2, k236C = 0x4;
constexpr uint32_t k214B = 0x20, k214C = 0x40;
constexpr uint32_t k623B = 0x200, k623C = 0x400;
constexpr uint32_t k2N2B = 0x20000000, k2N2C = 0x40000000;

// Skill cards 100..111: the action started from the hand on the ground and
// in the air (0: none).
struct SkillCard {
    int16_t ground;
    int16_t air;
};
inline constexpr SkillCard kSkillCards[12] = {
    {500, 502}, {520, 0}, {540, 0},   {560, 562}, {505, 0}, {525, 527},
    {545, 547}, {565, 0}, {510, 512}, {530, 532}, {550, 0}, {570, 0},
};

// Spell cards used in the air: card -> action (603 then jumps to sequence 2).
struct AirSpell {
    int16_t card;
    int16_t action;
};
inline constexpr AirSpell kAirSpells[] = {
    {200, 650}, {203, 603}, {205, 655}, {210, 660}, {213, 663}};

// Spell actions with an update of their own; the other ids of 600..619 would
// leave Jandra standing in a shared no-op, so their cards are refused.
inline bool SpellActionBuilt(int32_t action) {
    return (action >= 600 && action <= 608) || action == 610 || action == 613 || action == 650 ||
           action == 655 || action == 660 || action == 663;
}

// Command specials in check order. Each candidate names the card whose level
// it needs (0: none). On the ground every candidate is tried; in the air the
// `airFirstOnly` candidates need both gating cards at level 0.
struct Candidate {
    int16_t action;
    int16_t card;
};
struct CommandRow {
    uint32_t bit;
    int8_t skill;
    Candidate ground[3];
    Candidate air[2];
    // Air candidates offered only while both of these cards have level 0.
    int16_t airGateA;
    int16_t airGateB;
    // Index of the first gated air candidate (2: none gated).
    int8_t airGatedFrom;
};
// clang-format off
inline constexpr CommandRow kCommands[] = {
    {k623C, 3, {{571, 111}, {566, 107}, {561, 0}}, {{563, 0}, {0, 0}}, 107, 111, 0},
    {k623B, 3, {{570, 111}, {565, 107}, {560, 0}}, {{562, 0}, {0, 0}}, 107, 111, 0},
    {k236C, 0, {{510, 108}, {506, 104}, {501, 0}}, {{512, 108}, {503, 0}}, 104, 108, 1},
    {k236B, 0, {{510, 108}, {505, 104}, {500, 0}}, {{512, 108}, {502, 0}}, 104, 108, 1},
    {k214C, 1, {{531, 109}, {526, 105}, {521, 0}}, {{533, 109}, {527, 105}}, 0, 0, 2},
    {k214B, 1, {{530, 109}, {525, 105}, {520, 0}}, {{532, 109}, {527, 105}}, 0, 0, 2},
    {k2N2C, 2, {{550, 110}, {546, 106}, {541, 0}}, {{548, 106}, {0, 0}}, 0, 0, 2},
    {k2N2B, 2, {{550, 110}, {545, 106}, {540, 0}}, {{547, 106}, {0, 0}}, 0, 0, 2},
};
// clang-format on

// The skill (0..3) of a skill action 500..599: 500..519 skill 0, 520..539
// skill 1, 540..559 skill 2, 560..599 skill 3.
inline int32_t SkillOf(int32_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

// ---- Story opponent (JandraStory.cpp, JandraStoryObjects.cpp) ----

// The story damage weights of the phase cards 0..3 and 4..7: plain frames,
// weak-point value 1 and 2.
inline constexpr CharacterEx::StoryPhaseWeights kStoryWeights[2] = {{2.0f, 3.5f, 5.0f},
                                                                    {1.0f, 6.0f, 6.0f}};

// By match level 0..3. The barrage 710/711: the rain's window and step, the
// aimed volley's limit and step, 711's extra range of the aimed speed.
inline constexpr int16_t kRainWindow[4] = {30, 40, 50, 60};
inline constexpr int16_t kRainStep[4] = {5, 4, 3, 2};
inline constexpr int16_t kAimedLimit[4] = {15, 25, 40, 60};
inline constexpr int16_t kAimedStep[4] = {3, 3, 3, 2};
inline constexpr int16_t kAimedExtra[4] = {0, 7, 7, 10};
// The great barrage 712: the charge and the rain's step and angle range.
inline constexpr int16_t kGreatCharge[4] = {240, 210, 180, 120};
inline constexpr int16_t kGreatStep[4] = {5, 4, 3, 2};
inline constexpr int16_t kGreatRange[4] = {20, 30, 50, 60};

// The bolt volleys 720 and 721.
struct VolleyLevel {
    int16_t interval, volleys, ways, shots;
    float spread;
};
inline constexpr VolleyLevel kGroundVolleys[4] = {
    {90, 2, 3, 1, 0.0f}, {75, 2, 3, 1, 0.0f}, {75, 3, 3, 3, 15.0f}, {60, 3, 4, 3, 15.0f}};
inline constexpr VolleyLevel kFloatVolleys[4] = {
    {90, 2, 6, 1, 60.0f}, {75, 2, 10, 1, 36.0f}, {70, 3, 12, 1, 30.0f}, {60, 3, 15, 1, 24.0f}};

// Object 910's burst: darts of spread 15, 20 and 25 by match level.
inline constexpr int16_t kBurstDarts[4][3] = {{3, 1, 0}, {4, 2, 1}, {3, 2, 2}, {3, 3, 3}};

// The card-driven control's countdown and state (the words the shared
// opening clears).
inline int16_t& DecisionTimer(CharacterEx& c) { return c.fighterCounters[2]; }
inline int16_t& DecisionState(CharacterEx& c) { return c.fighterCounters[3]; }

}  // namespace jandra
