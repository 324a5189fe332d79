// Gilvane's constant tables: ids, the story phase weights, the skill card
// layout and the special-command rows of the input decision.
#pragma once

#include <cstdint>

#include "battle/CharacterEx.h"

namespace gilvane {

constexpr int32_t kFirstSkillCard = 100;
constexpr int32_t kLastSkillCard = 114;
constexpr int32_t kFifthSkillFirstCard = 104;
constexpr int16_t kObjectGuardFlash = 998;
constexpr int16_t kMaskAction = 990;
constexpr int16_t kActionLevelUp = 690;

// Phase cards 0..3, 4..7 and 8..11: damage weights on a plain frame and on
// frames whose weak-point value is 1 or 2.
inline constexpr CharacterEx::StoryPhaseWeights kStoryPhaseWeights[3] = {
    {2.0f, 3.0f, 6.0f},
    {1.0f, 4.0f, 7.0f},
    {1.0f, 3.0f, 6.0f},
};

// The ground action a skill card starts (its button-B form); 0: none built.
struct SkillCard {
    int16_t card;
    int16_t action;
};
inline constexpr SkillCard kGroundSkillCards[] = {
    {100, 500}, {105, 505}, {110, 510}, {101, 520}, {106, 525}, {111, 530}, {102, 540}, {107, 545},
    {112, 550}, {103, 560}, {108, 565}, {113, 570}, {104, 580}, {109, 585}, {114, 590},
};
// Air forms of skill cards used from the hand.
inline constexpr SkillCard kAirSkillCards[] = {
    {100, 502}, {105, 507}, {106, 527}, {107, 547}, {108, 567},
};

// Spell cards whose actions are built (action = card id + 400, on the
// ground).
inline constexpr int16_t kGroundSpellCards[] = {200, 201, 202, 203, 204, 205,
                                                206, 207, 210, 211, 212, 213};
// Spell cards used in the air, with their actions.
inline constexpr SkillCard kAirSpellCards[] = {{201, 651}, {211, 661}};

// One version of a special command: the action and the card whose effective
// level must be at least 1 (0: always there).
struct CommandVersion {
    int16_t action;
    int16_t card;
};
// A command row: its bit, its skill group, the ground versions (third,
// second, first), the air form of the second version and, where the skill
// has one, the first version's air form taken while neither upper version is
// in use.
struct CommandRow {
    uint32_t bit;
    int8_t skill;
    CommandVersion ground[3];
    CommandVersion air;
    int16_t firstAir;
};
inline constexpr uint32_t k623 = 0x100;
inline constexpr uint32_t k421 = 0x1000;
inline constexpr uint32_t k236 = 0x1;
inline constexpr uint32_t k214 = 0x10;
inline constexpr uint32_t k2N2 = 0x10000000;
// Rows in the decision's order; the C form is the base bit shifted left once.
inline constexpr CommandRow kCommandRows[] = {
    {k623 << 1, 2, {{551, 112}, {546, 107}, {541, 0}}, {548, 107}, 0},
    {k623, 2, {{550, 112}, {545, 107}, {540, 0}}, {547, 107}, 0},
    {k421 << 1, 4, {{591, 114}, {585, 109}, {581, 0}}, {0, 0}, 0},
    {k421, 4, {{590, 114}, {585, 109}, {580, 0}}, {0, 0}, 0},
    {k236 << 1, 0, {{511, 110}, {506, 105}, {501, 0}}, {508, 105}, 503},
    {k236, 0, {{510, 110}, {505, 105}, {500, 0}}, {507, 105}, 502},
    {k214 << 1, 3, {{571, 113}, {566, 108}, {561, 0}}, {568, 108}, 0},
    {k214, 3, {{570, 113}, {565, 108}, {560, 0}}, {567, 108}, 0},
    {k2N2 << 1, 1, {{531, 111}, {526, 106}, {521, 0}}, {528, 106}, 0},
    {k2N2, 1, {{530, 111}, {525, 106}, {520, 0}}, {527, 106}, 0},
};

// The skill group (0..4) of a skill action 500..599.
inline int32_t SkillOfAction(int32_t action) {
    if (action < 500 || action > 599) return -1;
    return (action - 500) / 20;
}

// Colour channel masks of the objects' fades.
inline constexpr uint32_t kBlue = 1;
inline constexpr uint32_t kGreen = 2;
inline constexpr uint32_t kRed = 4;

}  // namespace gilvane
