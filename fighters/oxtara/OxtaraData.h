// Oxtara's constant tables: the command specials by motion and button.
#pragma once

#include <cstdint>

namespace oxtara {

// One form of a command special: started when the skill-level entry `gate`
// (card - 100; -1 none) is above 0 and the cancel level of `tested` allows
// it (or the chain rule does).
struct SpecialForm {
    int16_t action;
    int16_t tested;
    int8_t gate;
};

// A motion with a button and its forms, highest version first.
struct CommandRow {
    uint32_t bit;
    int8_t skill;
    SpecialForm forms[3];
};

// Motion bits of the shared recognition: 236X 0x1, 214X 0x10, 623X 0x100,
// 2N2X 0x10000000, each shifted by (button - 1).
inline constexpr CommandRow kGroundCommands[] = {
    {0x400, 2, {{551, 551, 10}, {546, 546, 6}, {541, 541, -1}}},
    {0x200, 2, {{550, 550, 10}, {545, 545, 6}, {540, 540, -1}}},
    {0x4, 0, {{511, 511, 8}, {506, 506, 4}, {501, 501, -1}}},
    {0x2, 0, {{510, 510, 8}, {505, 505, 4}, {500, 500, -1}}},
    // The two lower C forms are tested against the cancel levels of the B forms.
    {0x40, 1, {{531, 531, 9}, {526, 525, 5}, {521, 520, -1}}},
    {0x20, 1, {{530, 530, 9}, {525, 525, 5}, {520, 520, -1}}},
    {0x40000000, 3, {{571, 571, 11}, {566, 566, 7}, {561, 561, -1}}},
    {0x20000000, 3, {{570, 570, 11}, {565, 565, 7}, {560, 560, -1}}},
};

// In the air only the 214 and 2N2 skills have forms; version 0 of the 2N2
// skill only while neither later version has a level (gate -2).
inline constexpr CommandRow kAirCommands[] = {
    {0x40, 1, {{528, 528, 5}, {0, 0, 0}, {0, 0, 0}}},
    {0x20, 1, {{527, 527, 5}, {0, 0, 0}, {0, 0, 0}}},
    {0x40000000, 3, {{566, 566, 7}, {561, 561, -2}, {0, 0, 0}}},
    {0x20000000, 3, {{565, 566, 7}, {560, 560, -2}, {0, 0, 0}}},
};

// Skill cards usable in the air: card, action.
struct AirSkillCard {
    int16_t card;
    int16_t action;
};
inline constexpr AirSkillCard kAirSkillCards[] = {{103, 560}, {105, 527}, {107, 565}};

}  // namespace oxtara
