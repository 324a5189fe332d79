// The first shared computer opponent: follow-up presses keyed by the running
// attack, immediate reactions by the heights, then the plan.
#include "battle/ComputerControl.h"

using computer::Controller;
using computer::kKeep;

namespace {

using namespace computer;

// Cards rule K1: the near-wall combo cards need the fighter facing a near wall.
void CardsK1(Controller& k) {
    if (!k.HasCard()) return;
    if (k.FrontIs({200, 201, 202})) {
        k.UseCard();
        return;
    }
    const float x = k.self().x;
    const bool nearWall = (k.F == 1 && x > 860.0f) || (k.F == -1 && x < 400.0f);
    if (k.FrontIs({205, 212}) && nearWall && k.Contact() == 1) k.UseCard();
}

void CardsK2(Controller& k) {
    if (!k.HasCard()) return;
    if (k.FrontIs({200, 201, 202}) || (k.FrontIs({205, 212}) && k.Contact() == 1)) k.UseCard();
}

// Each entry draws whenever its distances hold, before the card is looked at.
bool CardsK6(Controller& k) {
    if (!k.HasCard()) return false;
    const int32_t dx = k.dx, dy = k.dy;
    if (dx < 300 && k.UseCardIf(Controller::ChanceAtMost(4), 200)) return true;
    if (dx < 150 && k.UseCardIf(Controller::Chance(5), 201)) return true;
    if (dx > 200 && k.UseCardIf(Controller::Chance(3), 202)) return true;
    if (dx > 150 && dy < 150 && k.UseCardIf(Controller::Chance(5), 205)) return true;
    if (dx < 150 && k.UseCardIf(Controller::Chance(2), 211)) return true;
    if (dx > 150 && dy < 200 && k.UseCardIf(Controller::Chance(5), 212)) return true;
    return false;
}

void FollowUp(Controller& k) {
    const int32_t a = k.action;
    const int32_t S = k.S, F = k.F;
    if (a == 200) {
        if (!k.DashFollowUpReady()) return;
        if (k.dx < 220 && Controller::Chance(85) && k.dy < 50)
            k.Press(1, F, kKeep);
        else if (k.dx >= 150 && k.dx <= 300 && k.dy < 50 && Controller::Chance(50))
            k.Press(2, F, kKeep);
        else if (k.dx >= 250 && k.dx <= 300 && k.dy > 50 && k.dy < 150 && Controller::Chance(50))
            k.Press(3, F, kKeep);
        return;
    }
    switch (a) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 306:
        case 307:
        case 308:
        case 320:
        case 321:
        case 322:
        case 400:
        case 401:
        case 402:
        case 404:
        case 405:
        case 406:
        case 410:
        case 412:
        case 414:
        case 415:
        case 416: break;
        default: return;
    }
    k.KeepFollowUpRoll();
    const bool og = k.opponentGrounded;
    switch (a) {
        case 300:
            if (k.In(10, 90))
                k.Press(1, 0, 0);
            else if (k.In(91, 100))
                k.Press(1, F, 1);
            return;
        case 301:
            if (k.In(20, 65))
                k.Press(1, F, 0);
            else if (k.In(65, 85) && S >= 400)
                k.Press(2, 0, 0);
            else if (k.In(85, 95) && S >= 400 && og)
                k.Press(2, 0, 1);
            return;
        case 302:
        case 304:
            if (k.In(0, 30) && S >= 300)
                k.Press(2, 0, 0);
            else if (k.In(30, 50) && S >= 400)
                k.Press(3, 0, 0);
            else if (k.In(50, 60) && S >= 400)
                k.Press(3, 0, 1);
            else if (k.In(60, 65) && S >= 200 && og)
                k.Press(2, 0, 1);
            else if (k.In(65, 75) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(75, 85) && S >= 400 && k.Contact() != 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100))
                a == 302 ? CardsK1(k) : CardsK2(k);
            return;
        case 303:
            if (k.In(0, 30) && k.dx < 80)
                k.Press(1, 0, 1);
            else if (k.In(30, 50))
                k.Press(1, F, 0);
            else if (k.In(50, 75))
                k.Press(1, F, 1);
            return;
        case 305:
            if (k.In(65, 75) && S >= 400) k.Special(kSpecial236B);
            return;
        case 306:
            if (k.In(0, 15) && k.higher)
                k.Hold1(F, 0);
            else if (k.In(15, 25) && S >= 300)
                k.Press(2, 0, k.Aim(29));
            else if (k.In(25, 30) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(30, 35) && S >= 400 && k.dy < 80)
                k.Special(kSpecial214B);
            else if (k.In(35, 40) && S >= 400 && k.dy > 100 && k.lower)
                k.Special(kSpecial214C);
            return;
        case 307:
            if (k.In(0, 30) && S >= 300)
                k.Press(2, 0, k.Aim(29));
            else if (k.In(30, 40) && S >= 300)
                k.Press(3, 0, k.Aim(29));
            else if (k.In(40, 45) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(45, 55) && S >= 400 && k.Contact() == 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && k.FrontIs({211, 212}) && k.Contact() == 1)
                k.UseCard();
            return;
        case 308:
            if (k.In(0, 25) && S >= 300)
                k.Press(2, 0, k.Aim(19));
            else if (k.In(25, 35) && S >= 300)
                k.Press(3, 0, 1);
            else if (k.In(95, 100) && k.FrontIs({211}) && k.Contact() == 1)
                k.UseCard();
            return;
        case 320:
            if (k.In(0, 90)) k.Press(1, 0, 0);
            return;
        case 321:
            if (k.In(0, 50))
                k.Press(1, 0, 0);
            else if (k.In(50, 65))
                k.Press(1, F, 0);
            else if (k.In(65, 80))
                k.Press(1, F, 1);
            else if (k.In(80, 90) && S >= 400)
                k.Press(1, 0, 0);
            else if (k.In(90, 95) && S >= 400 && og)
                k.Press(1, 0, 1);
            return;
        case 322:
            if (k.In(50, 75) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(75, 85) && S >= 400 && k.Contact() != 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100))
                CardsK1(k);
            return;
        case 400:
        case 401:
            if (k.In(0, 10) && S >= 400)
                k.Press(3, 0, 1);
            else if (k.In(10, 20) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(95, 100) && k.FrontIs({202, 205, 211}))
                k.UseCard();
            return;
        case 402:
            if (k.In(0, 10) && S >= 400)
                k.Press(3, 0, 0);
            else if (k.In(10, 20) && S >= 400)
                k.Press(3, 0, 1);
            else if (k.In(20, 30) && S >= 400 && k.dx < 450 && k.dy < 100)
                k.Press(3, F, 0);
            else if (k.In(30, 45) && S >= 400)
                k.Special(kSpecial236B);
            return;
        case 404:
        case 405:
        case 406:
            if (k.In(0, 10) && S >= 400 && k.dx < 500 && k.dy < 100)
                k.Press(3, F, 0);
            else if (k.In(10, 20) && S >= 400 && k.dy < 100 && k.lower)
                k.Press(3, 0, 1);
            else if (k.In(20, 30) && S >= 400)
                k.Press(3, 0, 0);
            else if (k.In(30, 40) && S >= 400 && k.dy > 100 && k.lower)
                k.Special(kSpecial236B);
            else if (k.In(95, 100) && k.FrontIs({211}))
                k.UseCard();
            return;
        case 410:
        case 412:
            if (k.In(50, 75) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(75, 80) && S >= 400 && k.Contact() != 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && k.HasCard()) {
                if (k.FrontIs({200, 201, 202, 205}))
                    k.UseCard();
                else if (k.FrontIs({212}))
                    CardsK1(k);
            }
            return;
        default:  // 414, 415, 416
            if (k.In(40, 45) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(45, 55) && S >= 400 && k.Contact() == 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && (k.FrontIs({211}) || (k.FrontIs({212}) && k.dy < 150)))
                k.UseCard();
            return;
    }
}

// The press 2 (0, aim 29) rule of the air blocks.
bool AirAimedPress2(Controller& k) {
    if (k.dx > (k.dy < 200 ? 300 : 120) && Controller::Chance(50)) {
        k.Press(2, 0, k.Aim(29));
        return true;
    }
    return false;
}

bool AirCards(Controller& k) {
    if (!k.HasCard()) return false;
    return (k.dx < 150 && k.UseCardIf(Controller::Chance(2), 211)) ||
           (k.dx > 150 && k.dy < 200 && k.UseCardIf(Controller::Chance(5), 212));
}

void Reactions(Controller& k) {
    if (!k.ReactionsAllowed()) return;
    const int32_t dx = k.dx, dy = k.dy, S = k.S, F = k.F;
    if (!k.grounded && !k.opponentGrounded) {
        if (AirCards(k)) return;
        if (k.AirCloseJab()) return;
        if (dx <= 180 && k.lower && dy > 60 && Controller::Chance(75)) return k.Press(1, 0, 1);
        if (dx >= 90 && dx <= 280 && dy < 100 && k.higher && Controller::Chance(75))
            return k.Press(1, F, 0);
        AirAimedPress2(k);
        if (dx > 250 && dy < 200 && Controller::Chance(20)) k.Press(3, 0, 0);
        if (dx > 150 && dx < 500 && dy < 100 && Controller::Chance(20)) k.Press(3, F, 0);
        if (dx < 300 && dy > 200 && k.lower && Controller::Chance(25)) k.Press(3, 0, 0);
        return;
    }
    if (!k.grounded) {  // the opponent on the ground
        if (AirCards(k)) return;
        if (dx > 90 && dx < 450 && Controller::ChanceAtMost(5) && S >= 600)
            return k.Special(kSpecial214C);
        if (dx < 450 && k.lower && Controller::ChanceAtMost(7) && S >= 800)
            return k.Special(kSpecial236B);
        if (k.AirCloseJab()) return;
        if (dx <= 180 && k.lower && Controller::Chance(75)) return k.Press(1, 0, 1);
        if (S >= k.self().cpuFrameRoll) {
            AirAimedPress2(k);
            if (dx > 250 && dy < 200 && Controller::Chance(20)) k.Press(3, 0, 0);
            if (dx < 300 && dy > 200 && k.lower && Controller::Chance(25)) k.Press(3, 0, 1);
        }
        return;
    }
    if (!k.opponentGrounded) {
        if (dx > 240 && dx < 520 && dy < 250 && Controller::ChanceAtMost(2) && S >= 600)
            return k.Special(kSpecial214C);
        if (CardsK6(k)) return;
        if (Controller::Chance(75) && dx > 120 && dx < 200 && dy < 75) return k.StartDashAttack();
        if (S >= k.self().cpuFrameRoll) {
            if (Controller::ChanceAtMost(9) && S >= 600 && dy < 200 && dx < 450)
                k.Press(3, 0, 0);
            else if (Controller::Chance(10) && S >= 600 && dy < 200 && dx < 450)
                k.Press(2, F, 0);
        }
        return;
    }
    // Both on the ground.
    if (dx <= 90) {
        if (Controller::Chance(70)) return k.Press(1, 0, 0);
        if (Controller::Chance(70)) return k.Press(1, 0, 1);
    }
    if (Controller::Chance(75) && dx > 120 && dx < 350) return k.StartDashAttack();
    if (CardsK6(k)) return;
    if (dx <= 180) {
        if (dx >= 90 && Controller::Chance(50)) return k.Press(1, 0, 0);
        if (dx >= 120 && Controller::Chance(51)) return k.Press(1, F, 1);
    }
    if (dx >= 90 && dx <= 250 && Controller::Chance(51)) return k.Press(1, F, 0);
    if (dx > 350 && dx < 640 && Controller::Chance(6) && S >= 400) return k.Special(kSpecial214B);
    if (dx > 90 && Controller::Chance(16) && S >= 400) return k.Special(kSpecial236B);
    if (S >= k.self().cpuFrameRoll) {
        if (dx >= 120 && Controller::Chance(6)) return k.Press(2, 0, 1);
        if (dx >= 180) {
            if (Controller::Chance(11)) return k.Press(2, 0, 0);
            if (dx < 240) {
                if (Controller::Chance(6)) return k.Press(3, 0, 1);
            } else if (Controller::Chance(6)) {
                return k.Press(3, 0, 0);
            }
            if (dx <= 600 && Controller::Chance(6)) k.Press(3, F, 0);
        }
    }
}

}  // namespace

void CharacterEx::UpdateComputerControlSharedA() {
    Controller k(*this);
    if (!k.Prologue()) return;
    FollowUp(k);
    Reactions(k);
    k.RunPlan(&computer::RowForA);
}
