// Kardis's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "battle/ComputerControl.h"
#include "fighters/kardis/Kardis.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// The versions of each motion, highest first, with the card whose level
// offers them (-1: the first version, always offered).
// clang-format off
constexpr CharacterEx::SkillCommandRow kGroundCommands[] = {
    {k623 << 1, 0, {{510, 8}, {506, 4}, {500, -1}}},
    {k623, 0, {{510, 8}, {505, 4}, {500, -1}}},
    {k236 << 1, 1, {{531, 9}, {526, 5}, {521, -1}}},
    {k236, 1, {{530, 9}, {525, 5}, {520, -1}}},
    {k214 << 1, 3, {{571, 11}, {566, 7}, {561, -1}}},
    {k214, 3, {{570, 11}, {565, 7}, {560, -1}}},
    {k2N2 << 1, 2, {{551, 10}, {546, 6}, {541, -1}}},
    {k2N2, 2, {{550, 10}, {545, 6}, {540, -1}}},
};
// In the air the first version of slots 1, 2 and 3 is offered only while
// neither later version of its slot is levelled; the rows below are the
// air table in its order, one set with and one without those versions.
constexpr CharacterEx::SkillCommandRow kAirCommands[2][8] = {
    {
        {k623 << 1, 0, {{506, 4}, {0, 0}, {0, 0}}},
        {k623, 0, {{505, 4}, {0, 0}, {0, 0}}},
        {k236 << 1, 1, {{0, 0}, {0, 0}, {0, 0}}},
        {k236, 1, {{0, 0}, {0, 0}, {0, 0}}},
        {k214 << 1, 3, {{573, 11}, {568, 7}, {0, 0}}},
        {k214, 3, {{572, 11}, {567, 7}, {0, 0}}},
        {k2N2 << 1, 2, {{553, 10}, {0, 0}, {0, 0}}},
        {k2N2, 2, {{552, 10}, {0, 0}, {0, 0}}},
    },
    {
        {k623 << 1, 0, {{506, 4}, {0, 0}, {0, 0}}},
        {k623, 0, {{505, 4}, {0, 0}, {0, 0}}},
        {k236 << 1, 1, {{523, -1}, {0, 0}, {0, 0}}},
        {k236, 1, {{522, -1}, {0, 0}, {0, 0}}},
        {k214 << 1, 3, {{573, 11}, {568, 7}, {563, -1}}},
        {k214, 3, {{572, 11}, {567, 7}, {562, -1}}},
        {k2N2 << 1, 2, {{553, 10}, {543, -1}, {0, 0}}},
        {k2N2, 2, {{552, 10}, {542, -1}, {0, 0}}},
    },
};
// The air actions of skill cards 100..111 (0: none).
constexpr int16_t kSkillCardAirActions[12] = {0, 522, 542, 562, 505, 0, 0, 567, 0, 0, 552, 572};
// clang-format on

// The air spell cards: card, action.
constexpr int16_t kAirSpells[][2] = {{200, 650}, {203, 653}, {205, 655},
                                     {209, 659}, {210, 610}, {212, 662}};

}  // namespace

// Ids whose rules Kardis has today; the decision and the card-driven
// control start no other.
bool Kardis::Built(int32_t action) {
    return action < 500 || (action >= 540 && action <= 573) || BuiltByCards(action);
}

int32_t Kardis::SkillLevel(int32_t k) const { return k >= 0 && k < 12 ? bonusTable[k] : 0; }

bool Kardis::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
    if (card >= 100 && card <= 199 && level <= 50 && open && card <= 111) {
        const int16_t action =
            ground ? kSkillCardGroundActions[card - 100] : kSkillCardAirActions[card - 100];
        if (action != 0 && Built(action)) {
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (card < 200 || card > 299 || level > 100 || stickX != 0 || !open) return false;
    int32_t action = 0;
    if (ground) {
        if (card <= 219) action = 600 + card - 200;
    } else {
        for (const auto& row : kAirSpells)
            if (row[0] == card) action = row[1];
    }
    if (action == 0 || !Built(action)) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Kardis::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    if (IsStandingOnGround()) return TrySkillCommands(kGroundCommands, level, &Built);
    // The first air versions of 236, 214 and 22 need their slot unlevelled;
    // one set of rows per slot state keeps the table's order.
    const bool first236 = SkillLevel(5) == 0 && SkillLevel(9) == 0;
    const bool first214 = SkillLevel(7) == 0 && SkillLevel(11) == 0;
    const bool first22 = SkillLevel(6) == 0 && SkillLevel(10) == 0;
    CharacterEx::SkillCommandRow rows[8];
    for (int i = 0; i < 8; ++i) {
        const bool first = i < 2 ? true : i < 4 ? first236 : i < 6 ? first214 : first22;
        rows[i] = kAirCommands[first ? 1 : 0][i];
    }
    return TrySkillCommands(rows, level, &Built);
}

bool Kardis::TryC(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 418, 412, 411, 410);
    return TryStandardAirHeavy(level);
}

void Kardis::DecideAction() {
    int16_t level = 0;
    if (OpenDecisionWithHand(*this, &Kardis::TryHandCard, &Kardis::TryCommands, level)) return;
    const bool ground = IsStandingOnGround();
    if (DecisionPressed(0) && TryStandardButtonA(level, ground, false, 180.0f, false)) return;
    if (DecisionPressed(1) && (ground ? TryStandardShot(level, 408, 402, 401, 400)
                                      : TryStandardShot(level, 0, 406, 405, 404)))
        return;
    if (DecisionPressed(2)) TryC(level);
}
