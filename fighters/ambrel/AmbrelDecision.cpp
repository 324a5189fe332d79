// Ambrel's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "battle/ComputerControl.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// clang-format off
constexpr auto kGroundCommands =
    CharacterEx::StandardSkillCommands({{k623, 1}, {k236, 0}, {k214, 3}, {k2N2, 2}});
// The air's forms: 236 only as the card-104 version, 2N2 only while
// neither later version of its card is learned.
constexpr CharacterEx::SkillCommandRow kAirSkill0[] = {
    {k236 << 1, 0, {{508, 4}, {0, 0}, {0, 0}}},
    {k236, 0, {{507, 4}, {0, 0}, {0, 0}}},
};
constexpr CharacterEx::SkillCommandRow kAirSkill2[] = {
    {k2N2 << 1, 2, {{543, -1}, {0, 0}, {0, 0}}},
    {k2N2, 2, {{542, -1}, {0, 0}, {0, 0}}},
};
// clang-format on

}  // namespace

// Ids whose rules Ambrel has today; the decision and the card-driven
// control start no other.
bool Ambrel::Built(int32_t action) {
    return action <= 500 || action == 701 || action == 770 || BuiltCardAction(action);
}

bool Ambrel::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        int16_t action = 0;
        if (card <= 111 && ground) action = kSkillCardGroundActions[card - 100];
        if (!ground && card == 102) action = 542;
        if (!ground && card == 104) action = 507;
        if (action != 0 && Built(action)) {
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (!ground) return false;
    const bool spell = (card >= 200 && card <= 207) || card == 211;
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open && spell &&
        Built(card + 400)) {
        StartSpellCardAction(card + 400, level);
        return true;
    }
    return false;
}

bool Ambrel::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    if (IsStandingOnGround()) return TrySkillCommands(kGroundCommands, level, &Built);
    if (TrySkillCommands(kAirSkill0, level, &Built)) return true;
    return SkillLevel(6) == 0 && SkillLevel(10) == 0 && TrySkillCommands(kAirSkill2, level, &Built);
}

bool Ambrel::TryA(int16_t level) {
    return TryStandardButtonA(level, IsStandingOnGround(), true, 140.0f, false);
}

bool Ambrel::TryB(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 408, 402, 401, 400);
    return TryStandardShot(level, 0, 406, 405, 404);
}

bool Ambrel::TryC(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 418, 412, 411, 410);
    return TryStandardAirHeavy(level);
}

void Ambrel::DecideAction() {
    DecideInButtonOrder(*this, {&Ambrel::TryHandCard, &Ambrel::TryCommands, &Ambrel::TryA,
                                &Ambrel::TryB, &Ambrel::TryC});
}
