// Lisket's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "battle/ComputerControl.h"
#include "fighters/lisket/Lisket.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// clang-format off
// The ground commands' versions, highest first, by the card each needs.
constexpr auto kGroundCommands =
    CharacterEx::StandardSkillCommands({{k623, 2}, {k236, 0}, {k214, 1}, {k2N2, 3}});
// clang-format on

}  // namespace

// Ids whose rules Lisket has today; the decision starts no other.
bool Lisket::Built(int32_t action) {
    return action < 500 || (action >= 500 && action <= 533) || (action >= 540 && action <= 573) ||
           (action >= 600 && action <= 611) || action == 650 || action == 652 || action == 655 ||
           action == 695 || action == 696 || action == 710 || action == 725 || action == 726 ||
           action == 730;
}

bool Lisket::TrySkill(int16_t action, int32_t slot, int16_t level, bool fromCard) {
    if (!Built(action)) return false;
    if (!fromCard && !SkillCancelAllowed(action, slot, level)) return false;
    StartSkillInChain(action, slot, level, fromCard);
    return true;
}

bool Lisket::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        int16_t action = 0;
        if (ground && card <= 111) {
            action = kSkillCardGroundActions[card - 100];
        } else if (!ground) {
            switch (card) {
                case 104: action = 507; break;
                case 105: action = 527; break;
                case 107: action = 567; break;
                case 109: action = 532; break;
                default: break;
            }
        }
        if (action != 0 && TrySkill(action, (card - 100) % 4, level, true)) return true;
    }
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open) {
        int16_t action = 0;
        if (ground && card != 201 && card <= 211)
            action = static_cast<int16_t>(card + 400);
        else if (!ground && (card == 200 || card == 202 || card == 205))
            action = static_cast<int16_t>(card + 450);
        if (action != 0 && Built(action)) {
            StartSpellCardAction(action, level);
            return true;
        }
    }
    return false;
}

bool Lisket::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const uint32_t bits = specialCommandBits;
    const auto learned = [this](int32_t entry) { return entry < 0 || SkillLevel(entry) >= 1; };
    if (IsStandingOnGround()) return TrySkillCommands(kGroundCommands, level, &Built);
    // In the air only the versions exist; 623 has no air form.
    struct AirRow {
        uint32_t bit;
        int32_t slot;
        int16_t action;
    };
    const bool sweep = SkillLevel(9) >= 1;
    const AirRow rows[] = {
        {k236 << 1, 0, learned(4) ? int16_t{508} : int16_t{0}},
        {k236, 0, learned(4) ? int16_t{507} : int16_t{0}},
        {k214 << 1, 1,
         sweep        ? int16_t{533}
         : learned(5) ? int16_t{528}
                      : int16_t{0}},
        {k214, 1,
         sweep        ? int16_t{532}
         : learned(5) ? int16_t{527}
                      : int16_t{0}},
        {k2N2 << 1, 3, learned(7) ? int16_t{568} : int16_t{0}},
        {k2N2, 3, learned(7) ? int16_t{567} : int16_t{0}},
    };
    for (const AirRow& row : rows)
        if ((bits & row.bit) != 0 && row.action != 0 &&
            TrySkill(row.action, row.slot, level, false))
            return true;
    return false;
}

bool Lisket::TryA(int16_t level) {
    const int16_t before = actionId;
    const int16_t beforeFrame = frameIndex;
    if (!TryStandardButtonA(level, IsStandingOnGround(), true)) return false;
    // The rapid chain's third and fourth hits leave an afterimage of the
    // pose they cut and fade in again from nothing.
    const bool third = before == 320 && actionId == 321;
    if (third || (before == 321 && actionId == 322)) {
        SpawnObjectWith(848, x, y, facing, 1,
                        {0.0f, static_cast<float>(beforeFrame), third ? 1.0f : 2.0f}, 3);
        baseAlpha = 0;
    }
    return true;
}

bool Lisket::TryB(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    const bool ground = IsStandingOnGround();
    if (ground && actionId == 200 && stickY == 0 && forward) return StartAttack(408);
    if (!CancelOpenByContact() || spirit < kOrbPoints) return false;
    if (ground) {
        if (down && lv(402)) return StartAttack(402);
        if (stickY == 0 && forward && lv(401)) return StartAttack(401);
        return lv(400) && StartAttack(400);
    }
    if (down && lv(406)) return StartAttack(406);
    return lv(404) && StartAttack(404);
}

bool Lisket::TryC(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool orb = spirit >= kOrbPoints;
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    if (IsStandingOnGround()) {
        const bool down = stickY > 0 || bufferedInput.stickY > 0;
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(418);
        if (!CancelOpenByContact() || !orb) return false;
        if (down && lv(412)) return StartAttack(412);
        if (stickY == 0 && forward && lv(411)) return StartAttack(411);
        return lv(410) && StartAttack(410);
    }
    if (!CancelOpenByContact()) return false;
    if (stickY > 0) {
        if (!orb) return false;
        if (lv(416)) return StartAttack(416);
    } else if (forward && orb && lv(415)) {
        return StartAttack(415);
    }
    return orb && lv(414) && StartAttack(414);
}

void Lisket::DecideAction() {
    DecideInButtonOrder(*this, {&Lisket::TryHandCard, &Lisket::TryCommands, &Lisket::TryA,
                                &Lisket::TryB, &Lisket::TryC});
}
