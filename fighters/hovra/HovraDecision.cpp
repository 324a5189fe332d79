// Hovra's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include <cmath>

#include "battle/ComputerControl.h"
#include "fighters/hovra/Hovra.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// clang-format off
// The ground commands' versions, highest first, by the card each needs.
constexpr auto kGroundCommands =
    CharacterEx::StandardSkillCommands({{k623, 1}, {k236, 0}, {k214, 2}, {k2N2, 3}});
// clang-format on

}  // namespace

bool Hovra::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
    return true;
}

bool Hovra::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
    if (card >= 100 && card <= 111 && level <= 50 && open) {
        int16_t action = 0;
        if (ground) {
            action = kSkillCardGroundActions[card - 100];
        } else {
            switch (card) {
                case 101: action = 522; break;
                case 102: action = 542; break;
                case 104: action = 507; break;
                case 106: action = 547; break;
                case 108: action = 512; break;
                default: break;
            }
        }
        if (action != 0) {
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
        return false;
    }
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open) {
        int16_t action = 0;
        if (ground && ((card >= 200 && card <= 208) || card == 212))
            action = static_cast<int16_t>(card + 400);
        else if (!ground && card == 200)
            action = 650;
        if (action != 0) {
            StartSpellCardAction(action, level);
            return true;
        }
    }
    return false;
}

bool Hovra::TryCommand(int32_t skill, std::initializer_list<int16_t> actions, int16_t level) {
    for (int16_t action : actions) {
        if (action == 0) continue;
        if (!SkillCancelAllowed(action, skill, level)) continue;
        StartSkillInChain(action, skill, level, false);
        return true;
    }
    return false;
}

bool Hovra::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const uint32_t bits = specialCommandBits;
    if (IsStandingOnGround()) return TrySkillCommands(kGroundCommands, level, nullptr);
    // The air's 623 needs the first version alone; 2N2 has no air form.
    const bool firstOnly = SkillLevel(5) == 0 && SkillLevel(9) == 0;
    for (const uint32_t b : {uint32_t{k623 << 1}, k623}) {
        if ((bits & b) == 0 || !firstOnly) continue;
        if (TryCommand(1, {static_cast<int16_t>(b == k623 ? 522 : 523)}, level)) return true;
    }
    for (const uint32_t b : {uint32_t{k214 << 1}, k214}) {
        if ((bits & b) == 0) continue;
        const bool c = b != k214;
        const bool rising = SkillLevel(6) >= 1 && airSkillUsed == 0;
        const int16_t high = rising ? static_cast<int16_t>(c ? 548 : 547) : int16_t{0};
        if (TryCommand(2, {high, static_cast<int16_t>(c ? 543 : 542)}, level)) return true;
    }
    for (const uint32_t b : {uint32_t{k236 << 1}, k236}) {
        if ((bits & b) == 0) continue;
        const bool c = b != k236;
        const int16_t third = SkillLevel(8) >= 1 ? static_cast<int16_t>(c ? 513 : 512) : int16_t{0};
        const int16_t second =
            SkillLevel(4) >= 1 ? static_cast<int16_t>(c ? 508 : 507) : int16_t{0};
        if (TryCommand(0, {third, second}, level)) return true;
    }
    return false;
}

bool Hovra::TryA(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool level0 = stickY == 0;
    const bool free = CancelOpenByContact();
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    if (!IsStandingOnGround()) {
        if (!free) return false;
        if (up && stickX == 0 && lv(309)) return StartNormalAttack(309);
        if (down && lv(308)) return StartNormalAttack(308);
        if (level0 && forward && lv(307)) return StartNormalAttack(307);
        if (lv(306)) return StartNormalAttack(306);
        return false;
    }
    if (actionId == 200 && level0 && forward && lv(305)) return StartNormalAttack(305);
    if (free) {
        if (down && forward && lv(304)) return StartNormalAttack(304);
        if (down && lv(303)) return StartNormalAttack(303);
        if (level0 && forward && lv(302)) return StartNormalAttack(302);
        if (stickY >= 0 && back && lv(330)) return StartNormalAttack(330);
    }
    if (contactState != 0 && contactState != 3) {
        if (actionId == 321) return StartNormalAttack(322);
        if (actionId == 320) return StartNormalAttack(321);
        if (actionId == 300) return StartNormalAttack(320);
    }
    const float distance = target ? std::fabs(x - target->x) : 0.0f;
    if (distance > 160.0f && lv(301) && free) return StartNormalAttack(301);
    if (lv(300) && free) return StartNormalAttack(300);
    return false;
}

bool Hovra::TryB(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 408, 402, 401, 400);
    return TryStandardShot(level, 0, 406, 405, 404);
}

bool Hovra::TryC(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 418, 412, 411, 410);
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool free = CancelOpenByContact();
    const bool orb = spirit >= kOrbPoints;
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    if (free) {
        if (stickY > 0) {
            if (!orb) return false;
            if (lv(414)) return StartNormalAttack(414);
        } else if (forward && orb && lv(415)) {
            return StartNormalAttack(415);
        }
    }
    if (!orb) return false;
    if (lv(414) && free) return StartNormalAttack(414);
    return false;
}

void Hovra::DecideAction() {
    DecideInButtonOrder(*this, {&Hovra::TryHandCard, &Hovra::TryCommands, &Hovra::TryA,
                                &Hovra::TryB, &Hovra::TryC});
}
