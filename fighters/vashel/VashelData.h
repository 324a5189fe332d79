// Vashel's constant tables: the skill of a skill action and the command rows
// of her skills.
#pragma once

#include <cstdint>

namespace vashel {

// The skill of a skill action 500..571: 0..3.
constexpr int32_t SkillOf(int32_t action) {
    return action < 520 ? 0 : action < 540 ? 1 : action < 560 ? 2 : 3;
}

// A ground command row of the versions 2, 1, 0 of one skill: the command bit,
// the skill and the action of each version (card ids 108 + skill, 104 +
// skill, then version 0 unconditionally).
struct GroundCommandRow {
    uint32_t bit;
    int32_t skill;
    int16_t v2, v1, v0;
};
// clang-format off
constexpr GroundCommandRow kGroundCommands[] = {
    {0x400, 1, 531, 526, 521},  // 623C
    {0x200, 1, 530, 525, 520},  // 623B
    {0x4, 0, 511, 506, 501},    // 236C
    {0x2, 0, 510, 505, 500},    // 236B
    {0x40, 2, 551, 546, 541},   // 214C
    {0x20, 2, 550, 545, 540},   // 214B
};
// clang-format on
constexpr uint32_t kCommand2N2B = 0x20000000;
constexpr uint32_t kCommand2N2C = 0x40000000;

// The colour byte k (0 blue, 1 green, 2 red, 3 alpha) of an ARGB word, and
// the word with byte k replaced.
inline uint32_t Byte(uint32_t c, int k) { return (c >> (8 * k)) & 0xFFu; }
inline uint32_t WithByte(uint32_t c, int k, uint32_t b) {
    return (c & ~(0xFFu << (8 * k))) | ((b & 0xFFu) << (8 * k));
}

inline constexpr int32_t kButtonA = 0, kButtonB = 1, kButtonC = 2;

// Work values (fighterCounters) of the computer opponent; the story phase
// code resets the first five when a break ends.
enum : int { kChoice = 0, kPlan = 1, kTimer = 2, kStep = 3, kSubTimer = 4, kCooldown = 5 };

}  // namespace vashel
