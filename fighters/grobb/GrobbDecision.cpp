// Grobb's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include <cmath>

#include "battle/ComputerControl.h"
#include "fighters/grobb/Grobb.h"

namespace {

using namespace computer;

// The ground commands' versions, highest first, by the skill card each
// needs (bonusTable index; -1 the base). The 236 rows are Grobb's own.
// clang-format off
constexpr CharacterEx::SkillCommandRow kGroundCommands[] = {
    {kSpecial623C, 3, {{566, 7}, {561, -1}, {0, -1}}},
    {kSpecial623B, 3, {{565, 7}, {560, -1}, {0, -1}}},
    {kSpecial421C, 2, {{546, 6}, {541, -1}, {0, -1}}},
    {kSpecial421B, 2, {{545, 6}, {540, -1}, {0, -1}}},
    {kSpecial214C, 0, {{511, 8}, {506, 4}, {501, -1}}},
    {kSpecial214B, 0, {{510, 8}, {505, 4}, {500, -1}}},
};
constexpr CharacterEx::SkillCommandRow kAirCommands[] = {
    {kSpecial214C, 0, {{513, 8}, {508, 4}, {503, -1}}},
    {kSpecial214B, 0, {{512, 8}, {507, 4}, {502, -1}}},
};
// clang-format on

bool Learned(const Grobb& g, int32_t card) { return g.bonusTable[card - 100] >= 1; }

// Every skill action this decision may start has its rules.
bool Built(int32_t) { return true; }

}  // namespace

bool Grobb::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        int16_t action = 0;
        if (ground && card <= 108) {
            action = kSkillCardGroundActions[card - 100];
        } else if (!ground) {
            switch (card) {
                case 100: action = 502; break;
                case 101: action = 522; break;
                case 104: action = 507; break;
                case 108: action = 512; break;
                default: break;
            }
        }
        if (action == 0) return false;
        StartSkillInChain(action, (card - 100) % 4, level, true);
        return true;
    }
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open) {
        int16_t action = 0;
        if (ground && card <= 208) action = static_cast<int16_t>(card + 400);
        if (!ground && card == 201) action = 651;
        if (!ground && card == 207) action = 657;
        if (action == 0) return false;
        StartSpellCardAction(action, level);
        return true;
    }
    return false;
}

bool Grobb::TryWaveCommand(int16_t level) {
    // Skill 1's 236: the second version when learned; the first only while
    // neither the second nor a third version is.
    const bool second = Learned(*this, 105);
    const bool firstOnly = !second && bonusTable[9] < 1;
    const bool ground = IsStandingOnGround();
    for (const uint32_t bit : {uint32_t{kSpecial236B << 1}, uint32_t{kSpecial236B}}) {
        if ((specialCommandBits & bit) == 0) continue;
        const bool c = bit != kSpecial236B;
        int16_t action = 0;
        if (ground && second) action = 525;
        if (firstOnly) action = ground ? (c ? 521 : 520) : (c ? 523 : 522);
        if (action != 0 && SkillCancelAllowed(action, 1, level)) {
            StartSkillInChain(action, 1, level, false);
            return true;
        }
    }
    return false;
}

bool Grobb::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    if (IsStandingOnGround()) {
        if (TrySkillCommands(kGroundCommands, level, &Built)) return true;
    } else if (TrySkillCommands(kAirCommands, level, &Built)) {
        return true;
    }
    return TryWaveCommand(level);
}

bool Grobb::TryA(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool free = CancelOpenByContact();
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    if (!IsStandingOnGround()) {
        if (!free) return false;
        if (up && stickX == 0 && lv(309)) return StartAttack(309);
        if (down && lv(308)) return StartAttack(308);
        if (stickY == 0 && forward && lv(307)) return StartAttack(307);
        if (lv(306)) return StartAttack(306);
        return false;
    }
    if (actionId == 200 && stickY == 0 && forward && lv(305)) return StartAttack(305);
    if (free) {
        if (down && forward && lv(304)) return StartAttack(304);
        if (down && lv(303)) return StartAttack(303);
        if (stickY == 0 && forward && lv(302)) return StartAttack(302);
        if (stickY >= 0 && back && lv(330)) return StartAttack(330);
    }
    if (contactState != 0 && contactState != 3) {
        if (actionId == 300) return StartAttack(320);
        if (actionId == 320) return StartAttack(321);
    }
    if (!free) return false;
    const float distance = target ? std::fabs(x - target->x) : 0.0f;
    if (distance > 180.0f) return lv(301) && StartAttack(301);
    return lv(300) && StartAttack(300);
}

bool Grobb::TryB(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    const bool ready = CancelOpenByContact() && spirit >= kOrbPoints;
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(408);
        if (!ready) return false;
        if (down) return lv(402) && StartAttack(402);
        return lv(400) && StartAttack(400);
    }
    if (!ready) return false;
    if (down) return lv(406) && StartAttack(406);
    return lv(404) && StartAttack(404);
}

bool Grobb::TryC(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const auto lv = [this, level](int32_t a) { return ActionAllowedAt(a, level); };
    const bool ready = CancelOpenByContact() && spirit >= kOrbPoints;
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(418);
        if (!ready) return false;
        if (down) return lv(412) && StartAttack(412);
        if (stickY == 0 && forward) return lv(411) && StartAttack(411);
        return lv(410) && StartAttack(410);
    }
    if (!ready) return false;
    if (stickY < 1 && forward) return lv(415) && StartAttack(415);
    if (stickY >= 1 && lv(416)) return StartAttack(416);
    return lv(414) && StartAttack(414);
}

void Grobb::DecideAction() {
    DecideInButtonOrder(*this, {&Grobb::TryHandCard, &Grobb::TryCommands, &Grobb::TryA,
                                &Grobb::TryB, &Grobb::TryC});
}
