// Ulmeth's input decision: this frame's stick, buttons, commands, stance and
// front card give at most one new action; the first check that starts one
// ends the call.
#include "battle/ComputerControl.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

constexpr uint32_t k236B = computer::kSpecial236B, k214B = computer::kSpecial214B,
                   k623B = computer::kSpecial623B, k22B = computer::kSpecial2N2B;

// The skill card's ground action by stance (0, 1, 2) and its air action; 0
// for none.
// clang-format off
constexpr int16_t kSkillCards[11][4] = {
    {0, 500, 0, 502},   {520, 0, 522, 0}, {0, 540, 0, 542},   {560, 0, 562, 0},
    {505, 0, 0, 0},     {0, 0, 525, 527}, {0, 545, 0, 547},   {565, 0, 0, 0},
    {510, 0, 512, 0},   {0, 0, 0, 532},   {0, 550, 0, 0},
};
// clang-format on

// The spell card's ground action for a stance (-1 for none) and its air one.
int16_t SpellAction(int32_t card, int16_t stance, bool air) {
    const int32_t n = card - 200;
    if (air) {
        switch (n) {
            case 1: return 651;
            case 3: return 653;
            case 4: return 654;
            case 7: return 657;
            case 9: return 659;
            default: return 0;
        }
    }
    switch (n) {
        case 0: return stance == 0 ? 600 : 0;
        case 2: return stance == 0 ? 602 : stance == 1 ? 652 : 0;
        case 3: return stance == 2 ? 603 : 0;
        case 4: return stance == 0 ? 604 : 0;
        case 5: return stance == 2 ? 605 : stance == 1 ? 655 : 0;
        case 6: return stance == 0 ? 606 : 0;
        case 8: return stance == 0 ? 608 : 0;
        case 9: return stance == 2 ? 609 : 0;
        case 12: return stance == 1 ? 612 : 0;
        case 10:
        case 11:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19: return static_cast<int16_t>(600 + n);
        default: return 0;
    }
}

}  // namespace

bool Ulmeth::Built(int32_t action) { return action < 500 || BuiltCardAction(action); }

bool Ulmeth::StartMove(int16_t action) {
    rotationZ = 0.0f;
    FlushInputHistory();
    SetAction(action);
    return true;
}

bool Ulmeth::TryMovement(int16_t level, bool free) {
    const bool open = CancelOpenByContact();
    const auto allowed = [&](int16_t a) { return (ActionAllowedAt(a, level) || free) && open; };
    if (IsOnGround() && !floating) {
        const int16_t stance = Stance();
        if (free && level >= 10 && stance == 0 && TryHighJumpCancel()) return true;
        if (TryGuardCancel()) return true;
        if (stance == 0 && TryHighJump(level, free)) return true;
        if (stance == 2) {
            const int32_t toward = facing * stickX;
            if (stickY < 0) {
                const int16_t jump = stickX == 0 ? 208 : toward > 0 ? 209 : 210;
                if (allowed(jump)) {
                    rotationZ = 0.0f;
                    FlushInputHistory();
                    SetActionSequence(jump, 4);
                    return true;
                }
            }
            const bool right = (commandBits & kCommandDashRight) != 0;
            const bool left = (commandBits & kCommandDashLeft) != 0;
            const bool dashHeld = buttons[3] != 0 && stickY == 0;
            const bool ahead =
                (right && facing == 1) || (left && facing == -1) || (dashHeld && toward > 0);
            const bool behind =
                (left && facing == 1) || (right && facing == -1) || (dashHeld && toward < 0);
            if (ahead && actionId != 206 && allowed(206)) return StartMove(206);
            if (behind && actionId != 207 && allowed(207)) return StartMove(207);
        }
        return stance == 0 && TryGroundDash(level, free);
    }
    if (TryAirGuardCancel()) return true;
    const int32_t airLimit = weather == 10 ? 3 : 2;
    if (TryAirDashForward(level, free, airLimit, 2)) return true;
    if (TryAirDashBackward(level, free, airLimit, 2)) return true;
    const bool flight = buttons[3] != 0 && (speedY <= 0.0f || y > 100.0f) && spirit >= 200 &&
                        allowed(214) && (stickX != 0 || stickY != 0);
    if (!flight) return false;
    if (stickY > 0 && stickX == 0) {
        SetAction(218);
        return true;
    }
    TurnToOpponent();
    rotationZ = 0.0f;
    const int32_t toward = facing * stickX;
    floatWork1 = toward > 0 ? 1.0f : toward < 0 ? -1.0f : 0.0f;
    FlushInputHistory();
    SetAction(214);
    return true;
}

bool Ulmeth::TryCard(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0 || hand.empty())
        return false;
    const bool ground = IsStandingOnGround();
    const bool open = CancelOpenByContact();
    if (ground) {
        // Card 111 is used through the common level-up, which any held direction
        // starts: the curse takes its condition with every such use, or it would
        // run with none (its ring remade and dropped every update).
        if ((stickX != 0 || stickY != 0) && ActionAllowedAt(690, level) && hand.front().id == 111 &&
            open)
            curseCondition = 1 + static_cast<int32_t>(RandomInt(4));
        if (UseSystemCard(level)) return true;
        if (hand.empty()) return false;
    }
    const int32_t card = hand.front().id;
    // The stance comes from the pattern data: only 0..2 name a ground form.
    const int16_t stance = Stance();
    const int32_t form = !ground ? 3 : stance >= 0 && stance <= 2 ? stance : -1;
    if (card >= 100 && card <= 110 && level <= 50 && open && form >= 0) {
        const int16_t action = kSkillCards[card - 100][form];
        if (action != 0 && Built(action)) {
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && open) {
        const int16_t action = SpellAction(card, Stance(), !ground);
        if (action != 0 && Built(action)) {
            StartSpellCardAction(action, level);
            return true;
        }
    }
    return false;
}

bool Ulmeth::TrySpecials(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    struct Candidate {
        int16_t action, tested;
        int8_t stance;         // -1: any (the air)
        int16_t card;          // the card whose level must be above 0; 0: none
        int16_t noneA, noneB;  // cards that must both be at 0 (0: no test)
    };
    const auto level0 = [this](int16_t c) { return c == 0 || CardLevel(c) == 0; };
    const auto tryList = [&](std::initializer_list<Candidate> list) {
        for (const Candidate& c : list) {
            if (c.card != 0 && CardLevel(c.card) < 1) continue;
            if ((c.noneA != 0 || c.noneB != 0) && !(level0(c.noneA) && level0(c.noneB))) continue;
            if (c.stance >= 0 && Stance() != c.stance) continue;
            const int32_t slot = (c.action - 500) / 20;
            const bool rushFree =
                c.action <= 541 && c.action >= 540 && actionId >= 540 && actionId <= 544;
            // An action without rules has no sequences to read a level from.
            if (!Built(c.action) || !Built(c.tested)) continue;
            if (!rushFree && !SkillCancelAllowed(c.tested, slot, level)) continue;
            StartSkillInChain(c.action, slot, level, false);
            return true;
        }
        return false;
    };
    const uint32_t bits = specialCommandBits;
    if (IsStandingOnGround()) {
        for (const uint32_t b : {k623B << 1, k623B})
            if ((bits & b) && tryList({{525, 525, 2, 105, 0, 0},
                                       {520, 520, 0, 0, 105, 109},
                                       {522, 520, 2, 0, 105, 109}}))
                return true;
        if ((bits & (k214B << 1)) && tryList({{513, 513, 2, 108, 0, 0},
                                              {511, 510, 0, 108, 0, 0},
                                              {506, 506, 0, 104, 0, 0},
                                              {501, 501, 1, 0, 104, 108}}))
            return true;
        if ((bits & k214B) && tryList({{512, 510, 2, 108, 0, 0},
                                       {510, 510, 0, 108, 0, 0},
                                       {505, 505, 0, 104, 0, 0},
                                       {500, 500, 1, 0, 104, 108}}))
            return true;
        if ((bits & (k236B << 1)) &&
            tryList({{551, 550, 1, 110, 0, 0}, {546, 545, 1, 106, 0, 0}, {541, 540, 1, 0, 0, 0}}))
            return true;
        if ((bits & k236B) &&
            tryList({{550, 550, 1, 110, 0, 0}, {545, 545, 1, 106, 0, 0}, {540, 540, 1, 0, 0, 0}}))
            return true;
        if ((bits & (k22B << 1)) &&
            tryList(
                {{566, 566, 0, 107, 0, 0}, {560, 560, 0, 0, 107, 111}, {562, 560, 2, 0, 107, 111}}))
            return true;
        return (bits & k22B) && tryList({{565, 565, 0, 107, 0, 0},
                                         {560, 560, 0, 0, 107, 111},
                                         {562, 560, 2, 0, 107, 111}});
    }
    if ((bits & (k623B << 1)) && tryList({{533, 533, -1, 109, 0, 0}, {527, 527, -1, 105, 0, 0}}))
        return true;
    if ((bits & k623B) && tryList({{532, 532, -1, 109, 0, 0}, {527, 527, -1, 105, 0, 0}}))
        return true;
    if ((bits & (k236B << 1)) && tryList({{548, 548, -1, 106, 0, 0}, {543, 542, -1, 0, 106, 110}}))
        return true;
    if ((bits & k236B) && tryList({{547, 547, -1, 106, 0, 0}, {542, 542, -1, 0, 106, 110}}))
        return true;
    if ((bits & (k214B << 1)) && tryList({{503, 503, -1, 0, 104, 108}})) return true;
    return (bits & k214B) && tryList({{502, 500, -1, 0, 104, 108}});
}

bool Ulmeth::TryButton1(int16_t level) {
    const bool open = CancelOpenByContact();
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool contact = contactState != 0 && contactState != 3;
    const auto ok = [&](int16_t a) { return ActionAllowedAt(a, level) && open; };
    if (IsStandingOnGround()) {
        const int16_t stance = Stance();
        if (stickY == 0 && forward && actionId == 200 && ActionAllowedAt(305, level))
            return StartAttack(305);
        if (stance == 2) {
            if (forward && stickY == 0 && actionId == 303 && contact) return StartAttack(332);
            if (forward && ok(304)) return StartAttack(304);
            if (ok(303)) return StartAttack(303);
        }
        if (stance == 0 && forward && ok(302)) return StartAttack(302);
        if (back && stickY >= 0 && (ok(330) || (actionId == 330 && open))) return StartAttack(330);
        if (stance != 0) return false;
        if (stickY > 0 && contact && (actionId == 300 || actionId == 301 || actionId == 320))
            return StartAttack(331);
        if (actionId == 320 && contact) return StartAttack(321);
        if (actionId == 300 && contact) return StartAttack(320);
        const float dx = target ? target->x - x : 0.0f;
        if ((dx > 90.0f || dx < -90.0f) && ok(301)) return StartAttack(301);
        return ok(300) && StartAttack(300);
    }
    if (up && stickX == 0 && ok(309)) return StartAttack(309);
    if (down && ok(308)) return StartAttack(308);
    if (stickY == 0 && forward && ok(307)) return StartAttack(307);
    if (actionId == 321 && contact) return StartAttack(322);
    return ok(306) && StartAttack(306);
}

bool Ulmeth::TryButton2(int16_t level) {
    const bool open = CancelOpenByContact();
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= 200;
    const auto ok = [&](int16_t a) { return orb && ActionAllowedAt(a, level) && open; };
    if (IsStandingOnGround()) {
        const int16_t stance = Stance();
        if (stickY == 0 && forward && actionId == 200 && ActionAllowedAt(408, level) && open)
            return StartAttack(408);
        if (stance == 2) {
            if (forward && ok(403)) return StartAttack(403);
            if (ok(402)) return StartAttack(402);
        }
        if (stance == 0) {
            if (forward && ok(401)) return StartAttack(401);
            if (ok(400)) return StartAttack(400);
        }
        return false;
    }
    if (down && ok(406)) return StartAttack(406);
    if (forward && ok(405)) return StartAttack(405);
    return ok(404) && StartAttack(404);
}

bool Ulmeth::TryButton3(int16_t level) {
    const bool open = CancelOpenByContact();
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool orb = spirit >= 200;
    const auto ok = [&](int16_t a) { return orb && ActionAllowedAt(a, level) && open; };
    if (IsStandingOnGround()) {
        const int16_t stance = Stance();
        if (stickY == 0 && forward && actionId == 200 && ActionAllowedAt(418, level) && open)
            return StartAttack(418);
        if (stance == 2) return ok(412) && StartAttack(412);
        if (stance == 0) {
            if (forward && ok(411)) return StartAttack(411);
            return ok(410) && StartAttack(410);
        }
        return false;
    }
    if (stickY > 0) {
        if (ok(416)) return StartAttack(416);
    } else if (forward && ok(415)) {
        return StartAttack(415);
    }
    return ok(414) && StartAttack(414);
}

void Ulmeth::DecideAction() {
    if (TryCycleHand()) return;
    const uint32_t flags = TestFrameFlags(kFrameAcceptsActions | kFrameMovementCancel);
    if (flags == 0) return;
    const int16_t level = currentSequence ? currentSequence->cancelLevel : 0;
    const bool free = (flags & kFrameMovementCancel) != 0;
    if (TryMovement(level, free)) return;
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    if (cardSealTimer == 0) {
        if (TryCard(level)) return;
        if (TrySpecials(level)) return;
    }
    if (DecisionPressed(0) && TryButton1(level)) return;
    if (DecisionPressed(1) && TryButton2(level)) return;
    if (DecisionPressed(2)) TryButton3(level);
}
