// Pirra's input decision: turns this update's stick, buttons, commands and
// front card into at most one new action; the first rule that starts one
// ends the call.
#include "battle/ComputerControl.h"
#include "fighters/pirra/Pirra.h"

namespace {

using computer::kSpecial214B;
using computer::kSpecial236B;
using computer::kSpecial2N2B;
using computer::kSpecial421B;
constexpr int32_t kShotSpirit = 200;

// Skill card 100 + k: the ground and air action (0: none). Card 102 in the
// air needs a height of at most 480; the decision checks that.
struct CardActions {
    int16_t ground, air;
};
constexpr CardActions kSkillCards[12] = {{500, 502}, {520, 522}, {0, 540},   {560, 562},
                                         {505, 507}, {525, 527}, {0, 545},   {565, 567},
                                         {510, 0},   {530, 532}, {550, 552}, {570, 573}};

// Spell cards 200..212: the ground and air action (0: none).
constexpr CardActions kSpellCards[13] = {{600, 0}, {601, 0},   {602, 0},   {0, 603},   {0, 0},
                                         {605, 0}, {606, 0},   {607, 657}, {608, 658}, {0, 0},
                                         {0, 0},   {611, 661}, {612, 662}};

}  // namespace

bool Pirra::Built(int32_t action) {
    switch (action) {
        case 600:
        case 601:
        case 602:
        case 603:
        case 605:
        case 606:
        case 607:
        case 608:
        case 611:
        case 612:
        case 657:
        case 658:
        case 661:
        case 662: return true;
        default:
            return (action <= 502 && action != 501) || (action >= 505 && action <= 508) ||
                   action == 510 || action == 511 || (action >= 520 && action <= 573);
    }
}

int32_t Pirra::SkillLevel(int32_t k) const { return k >= 0 && k < 32 ? bonusTable[k] : 0; }

bool Pirra::TryHandCard(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0) return false;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty()) return false;
    const int32_t card = hand.front().id;
    const bool open = CancelOpenByContact();
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        if (card > 111) return false;
        const CardActions& row = kSkillCards[card - 100];
        int16_t action = ground ? row.ground : row.air;
        if (action == 540 && y > 480.0f) action = 0;
        if (action == 0 || !Built(action)) return false;
        StartSkillInChain(action, (card - 100) % 4, level, true);
        return true;
    }
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open) {
        if (card > 212) return false;
        const CardActions& row = kSpellCards[card - 200];
        const int16_t action = ground ? row.ground : row.air;
        if (action == 0 || !Built(action)) return false;
        StartSpellCardAction(action, level);
        return true;
    }
    return false;
}

bool Pirra::TryMotionSkills(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const bool ground = IsStandingOnGround();
    const auto lv = [this](int32_t k) { return SkillLevel(k) >= 1; };
    // One row per motion and button (button 3 first): its skill and the
    // candidates in order, 0 where the learned level rules one out.
    struct Row {
        uint32_t bit;
        int32_t skill;
        int16_t candidates[3];
    };
    const bool low = y <= 480.0f;
    const bool air421 = !lv(11) && !lv(7);
    const bool air236 = !lv(4) && !lv(8);
    const bool air214 = !lv(5) && !lv(9);
    const auto pick = [](bool ok, int16_t a) { return ok ? a : int16_t{0}; };
    const Row groundRows[8] = {
        {kSpecial421B << 1, 3, {pick(lv(11), 571), pick(lv(7), 565), 561}},
        {kSpecial421B, 3, {pick(lv(11), 570), pick(lv(7), 565), 560}},
        {kSpecial236B << 1, 0, {pick(lv(8), 511), pick(lv(4), 506), 500}},
        {kSpecial236B, 0, {pick(lv(8), 510), pick(lv(4), 505), 500}},
        {kSpecial214B << 1, 1, {pick(lv(9), 531), pick(lv(5), 526), 521}},
        {kSpecial214B, 1, {pick(lv(9), 530), pick(lv(5), 525), 520}},
        {kSpecial2N2B << 1, 2, {pick(lv(10), 551), 0, 0}},
        {kSpecial2N2B, 2, {pick(lv(10), 550), 0, 0}},
    };
    const Row airRows[8] = {
        {kSpecial421B << 1, 3, {pick(lv(11), 573), pick(lv(7), 567), pick(air421, 563)}},
        {kSpecial421B, 3, {pick(lv(11), 573), pick(lv(7), 567), pick(air421, 562)}},
        {kSpecial236B << 1, 0, {pick(lv(4), 508), pick(air236, 502), 0}},
        {kSpecial236B, 0, {pick(lv(4), 507), pick(air236, 502), 0}},
        {kSpecial214B << 1, 1, {pick(lv(9), 533), pick(lv(5), 528), pick(air214, 523)}},
        {kSpecial214B, 1, {pick(lv(9), 532), pick(lv(5), 527), pick(air214, 522)}},
        {kSpecial2N2B << 1, 2, {pick(lv(10), 553), pick(lv(6), 546), pick(low, 540)}},
        {kSpecial2N2B, 2, {pick(lv(10), 552), pick(lv(6), 545), pick(low, 540)}},
    };
    for (const Row& row : ground ? groundRows : airRows) {
        if ((specialCommandBits & row.bit) == 0) continue;
        for (const int16_t action : row.candidates) {
            if (action == 0 || !Built(action) || !SkillCancelAllowed(action, row.skill, level))
                continue;
            StartSkillInChain(action, row.skill, level, false);
            return true;
        }
    }
    return false;
}

bool Pirra::TryButtonB(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool spiritOk = spirit >= kShotSpirit;
    const auto start = [this, level, spiritOk](int16_t a) {
        return spiritOk && Built(a) && ActionAllowedAt(a, level) && StartAttack(a);
    };
    if (!IsStandingOnGround()) {
        if (!CancelOpenByContact()) return false;
        if (down && start(406)) return true;
        return start(404);
    }
    if (actionId == 200 && stickY == 0 && forward && Built(408)) return StartAttack(408);
    if (!CancelOpenByContact()) return false;
    if (down && start(402)) return true;
    if (stickY == 0 && forward && (!spiritOk || start(401))) return spiritOk;
    return start(400);
}

bool Pirra::TryButtonC(int16_t level) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool spiritOk = spirit >= kShotSpirit;
    const auto start = [this, level, spiritOk](int16_t a) {
        return spiritOk && Built(a) && ActionAllowedAt(a, level) && StartAttack(a);
    };
    const bool ground = IsStandingOnGround();
    if (ground && actionId == 200 && stickY == 0 && forward) {
        if (Built(418) && ActionAllowedAt(418, level)) return StartAttack(418);
    }
    if (!CancelOpenByContact()) return false;
    if (down && start(ground ? 412 : 416)) return true;
    if (stickY == 0 && forward) {
        if (!spiritOk) return true;  // a forward press without spirit stops here
        if (start(ground ? 411 : 415)) return true;
    }
    return start(ground ? 410 : 414);
}

void Pirra::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryHandCard(level)) return;
        if (TryMotionSkills(level)) return;
    }
    if (DecisionPressed(0) && Built(300) && TryStandardButtonA(level, IsStandingOnGround(), true))
        return;
    if (DecisionPressed(1) && TryButtonB(level)) return;
    if (DecisionPressed(2)) TryButtonC(level);
}
