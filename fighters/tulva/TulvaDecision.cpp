// Tulva's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include <cmath>

#include "battle/ComputerControl.h"
#include "fighters/tulva/Tulva.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// The ground and air actions of skill cards 100..111 used from the hand
// (0: none).
constexpr int16_t kGroundCardActions[12] = {500, 520, 540, 560, 505, 525,
                                            545, 565, 510, 530, 550, 570};
constexpr int16_t kAirCardActions[12] = {0, 0, 0, 562, 0, 527, 0, 567, 0, 0, 0, 572};

// clang-format off
constexpr CharacterEx::SkillCommandRow kGroundCommands[] = {
    {k623 << 1, 1, {{530, 9}, {526, 5}, {520, -1}}},
    {k623, 1, {{530, 9}, {525, 5}, {520, -1}}},
    {k236 << 1, 0, {{511, 8}, {506, 4}, {501, -1}}},
    {k236, 0, {{510, 8}, {505, 4}, {500, -1}}},
    {k214 << 1, 3, {{571, 11}, {566, 7}, {561, -1}}},
    {k214, 3, {{570, 11}, {565, 7}, {560, -1}}},
    {k2N2 << 1, 2, {{551, 10}, {546, 6}, {540, -1}}},
    {k2N2, 2, {{550, 10}, {545, 6}, {540, -1}}},
};
constexpr CharacterEx::SkillCommandRow kAirCommands[] = {
    {k623 << 1, 1, {{528, 5}, {0, 0}, {0, 0}}},
    {k623, 1, {{527, 5}, {0, 0}, {0, 0}}},
    {k214 << 1, 3, {{573, 11}, {568, 7}, {0, 0}}},
    {k214, 3, {{572, 11}, {567, 7}, {0, 0}}},
};
constexpr CharacterEx::SkillCommandRow kAirBase[] = {
    {k214 << 1, 3, {{563, -1}, {0, 0}, {0, 0}}},
    {k214, 3, {{562, -1}, {0, 0}, {0, 0}}},
};
// clang-format on

}  // namespace

// Ids whose rules Tulva has today, and the common planned hop 701 of the
// card-driven control; the decision and the card-driven control start no
// other.
bool Tulva::Built(int32_t action) {
    return action < 300 || action == 701 || BuiltNormal(action) || BuiltCardAction(action);
}

bool Tulva::TryReversal(int16_t level) {
    if (reversalTimer <= 0 || !CardButtonPressed() || hand.empty() || actionId < 150 ||
        actionId > 157 || !ActionAllowedAt(696, level) || !Built(696))
        return false;
    rotationZ = 0.0f;
    UseHandCard(0, 1, 0);
    FlushInputHistory();
    SetAction(696);
    return true;
}

// True when the decision ends here (a card started, or an air spell card
// without an air form).
bool Tulva::TryHandCard(int16_t level, bool ground) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0 || hand.empty())
        return false;
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty()) return false;
    const int32_t card = hand.front().id;
    const bool open = CancelOpenByContact();
    if (card >= 100 && card <= 199 && level <= 50 && open && card <= 111) {
        const int16_t action = (ground ? kGroundCardActions : kAirCardActions)[card - 100];
        if (action != 0 && Built(action)) {
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (card < 200 || card > 299 || level > 100 || stickX != 0 || !open) return false;
    int32_t action = 0;
    if (ground && card <= 211 && card != 204 && card != 200)
        action = card + 400;
    else if (card == 200)
        action = ground ? 600 : 650;
    else if (!ground && (card == 210 || card == 211))
        action = card + 450;
    if (action != 0 && Built(action)) {
        StartSpellCardAction(action, level);
        return true;
    }
    return !ground && action == 0;
}

bool Tulva::TryCommands(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    if (ground) return TrySkillCommands(kGroundCommands, level, &Built);
    if (TrySkillCommands(kAirCommands, level, &Built)) return true;
    return SkillLevel(7) == 0 && SkillLevel(11) == 0 && TrySkillCommands(kAirBase, level, &Built);
}

bool Tulva::StartNormalAttack(int16_t action, int16_t level) {
    if (!ActionAllowedAt(action, level) || !Built(action)) return false;
    return StartAttack(action);
}

bool Tulva::TryA(int16_t level, bool ground) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    if (!ground) {
        if (!CancelOpenByContact()) return false;
        if (up && stickX == 0 && StartNormalAttack(309, level)) return true;
        if (down && StartNormalAttack(308, level)) return true;
        if (stickY == 0 && forward && StartNormalAttack(307, level)) return true;
        return StartNormalAttack(306, level);
    }
    if (actionId == 200 && stickY == 0 && forward && StartNormalAttack(305, level)) return true;
    if (!CancelOpenByContact()) return false;
    if (down && forward && StartNormalAttack(304, level)) return true;
    if (down && StartNormalAttack(303, level)) return true;
    if (stickY == 0 && forward && StartNormalAttack(302, level)) return true;
    if (stickY >= 0 && back && StartNormalAttack(330, level)) return true;
    if (contactState != 0 && contactState != 3) {
        int16_t next = 0;
        if (actionId == 322) next = 323;
        if (actionId == 321) next = 322;
        if (actionId == 320 || actionId == 300) next = 321;
        if (next != 0 && Built(next)) return StartAttack(next);
    }
    if (target && std::fabs(target->x - x) > 120.0f && StartNormalAttack(301, level)) return true;
    return StartNormalAttack(300, level);
}

bool Tulva::TryB(int16_t level, bool ground) {
    if (ground) return TryStandardShot(level, 408, 402, 401, 400, &Built);
    return TryStandardShot(level, 0, 406, 0, 404, &Built);
}

bool Tulva::TryC(int16_t level, bool ground) {
    if (ground) return TryStandardShot(level, 418, 412, 411, 410, &Built);
    if (!CancelOpenByContact() || spirit < kOrbPoints) return false;
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    if (stickY <= 0 && forward && StartNormalAttack(415, level)) return true;
    if (stickY > 0 && facing * stickX < 0 && StartNormalAttack(417, level)) return true;
    if (stickY > 0 && facing * stickX >= 0 && StartNormalAttack(416, level)) return true;
    return StartNormalAttack(414, level);
}

void Tulva::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        const bool ground = IsStandingOnGround();
        if (ground && TryReversal(level)) return;
        if (TryHandCard(level, ground)) return;
        if (TryCommands(level, ground)) return;
    }
    const bool ground = IsStandingOnGround();
    if (DecisionPressed(0) && TryA(level, ground)) return;
    if (DecisionPressed(1) && TryB(level, ground)) return;
    if (DecisionPressed(2)) TryC(level, ground);
}
