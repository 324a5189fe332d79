// Tables of Bexla's input decision: which action each card, command and
// button starts. The decision walks them in order.
#pragma once

#include <cstdint>

namespace bexla {

// Falling, which the air attacks end in.
inline constexpr int16_t kActionFall = 9;

// Skill card id 100..111 -> ground and air action (0: none in the air).
struct CardAction {
    int16_t card, ground, air;
};
// clang-format off
inline constexpr CardAction kSkillCardActions[] = {
    {100, 500, 502}, {101, 520, 522}, {102, 540, 540}, {103, 560, 0},
    {104, 505, 507}, {105, 525, 527}, {106, 545, 545}, {107, 565, 0},
    {108, 510, 512}, {109, 530, 0},   {110, 550, 0},   {111, 570, 572},
};
inline constexpr CardAction kSpellCardActions[] = {
    {200, 600, 650}, {201, 601, 651}, {204, 604, 0}, {206, 606, 0}, {207, 607, 657},
    {208, 608, 658}, {209, 609, 0},   {210, 610, 0}, {214, 614, 0}, {219, 619, 0},
};
// clang-format on

// Special commands: a row per command bit, entries for versions 2, 1, 0
// (0: none). `levelOf` is the action whose cancel level the version-0 entry
// is tested with.
struct CommandRow {
    uint32_t bit;
    int16_t family;
    int16_t v2, v1, v0, levelOf;
};
// clang-format off
inline constexpr CommandRow kGroundCommands[] = {
    {0x4000, 2, 551, 546, 541, 541}, {0x2000, 2, 550, 545, 540, 540},
    {0x400,  3, 571, 566, 561, 561}, {0x200,  3, 570, 565, 560, 560},
    {0x40,   1, 531, 526, 521, 521}, {0x20,   1, 530, 525, 520, 520},
    {0x4,    0, 511, 506, 501, 500}, {0x2,    0, 510, 505, 500, 500},
};
inline constexpr CommandRow kAirCommands[] = {
    {0x4000, 2, 0,   546, 541, 541}, {0x2000, 2, 0,   545, 540, 540},
    {0x400,  3, 573, 0,   0,   0},   {0x200,  3, 572, 0,   0,   0},
    {0x40,   1, 0,   528, 523, 523}, {0x20,   1, 0,   527, 522, 522},
    {0x4,    0, 513, 508, 503, 502}, {0x2,    0, 512, 507, 502, 502},
};
// clang-format on

// Normal attack rows per button, tried in order.
enum class Need : uint8_t {
    kNone = 0,
    kFromDash = 1,        // current action 200, live stickY 0, forward
    kDownForward = 2,     // down and forward
    kDown = 3,            // down
    kNeutralForward = 4,  // live stickY 0, forward
    kBack = 5,            // live stickY >= 0, back (330: or already in 330)
    kAfter = 6,           // current action `after` with contact
    kFar = 7,             // opponent more than 120 away in x
    kUpNeutral = 8,       // up, stickX 0
};
struct AttackRow {
    bool air;
    Need need;
    bool cancellable;  // needs Cancellable
    bool levelOk;      // needs Level ok
    int16_t after;     // kAfter: the current action
    int16_t action;
};
// clang-format off
inline constexpr AttackRow kButtonA[] = {
    {false, Need::kFromDash,        false, true,  0,   305},
    {false, Need::kDownForward,     true,  true,  0,   304},
    {false, Need::kDown,            true,  true,  0,   303},
    {false, Need::kNeutralForward,  true,  true,  0,   302},
    {false, Need::kBack,            true,  true,  0,   330},
    {false, Need::kAfter,           false, false, 321, 322},
    {false, Need::kAfter,           false, false, 320, 321},
    {false, Need::kAfter,           false, false, 300, 320},
    {false, Need::kFar,             true,  true,  0,   301},
    {false, Need::kNone,            true,  true,  0,   300},
    {true,  Need::kUpNeutral,       true,  true,  0,   309},
    {true,  Need::kDown,            true,  true,  0,   308},
    {true,  Need::kNeutralForward,  true,  true,  0,   307},
    {true,  Need::kNone,            true,  true,  0,   306},
};
// Every B row but the first (408) also needs an orb of spirit.
inline constexpr AttackRow kButtonB[] = {
    {false, Need::kFromDash,        false, true,  0,   408},
    {false, Need::kDown,            true,  true,  0,   402},
    {false, Need::kNeutralForward,  true,  true,  0,   401},
    {false, Need::kNone,            true,  true,  0,   400},
    {true,  Need::kDown,            true,  true,  0,   406},
    {true,  Need::kNone,            true,  true,  0,   404},
};
// After the first row (418), C does nothing without an orb of spirit.
inline constexpr AttackRow kButtonC[] = {
    {false, Need::kFromDash,        false, true,  0,   418},
    {false, Need::kDown,            true,  true,  0,   412},
    {false, Need::kNeutralForward,  true,  true,  0,   410},
    {false, Need::kNone,            true,  true,  0,   410},
    {true,  Need::kDown,            true,  true,  0,   416},
    {true,  Need::kNone,            true,  true,  0,   414},
};
// clang-format on

// Skill family of a special action id, -1 for none.
inline int32_t SkillFamily(int32_t action) {
    if (action >= 500 && action <= 513) return 0;
    if (action >= 520 && action <= 531) return 1;
    if (action >= 540 && action <= 551) return 2;
    if (action >= 560 && action <= 573) return 3;
    return -1;
}

}  // namespace bexla
