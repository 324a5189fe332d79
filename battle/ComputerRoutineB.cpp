// The second shared computer opponent: the first one's design with its own
// follow-ups, more special commands and card rules, and distance bands with
// a middle gap in which no plan is chosen.
#include "battle/ComputerControl.h"

using computer::Controller;
using computer::kKeep;

namespace {

using namespace computer;

void FollowUp(Controller& k) {
    const int32_t a = k.action;
    const int32_t S = k.S, F = k.F;
    if (a == 200) {
        if (!k.DashFollowUpReady()) return;
        if (k.dx < 220 && Controller::Chance(85) && k.dy < 50)
            k.Press(1, F, kKeep);
        else if (k.dx >= 200 && k.dx <= 500 && k.dy < 80 && Controller::Chance(50))
            k.Press(2, F, kKeep);
        else if (k.dx <= 350 && k.dy < 150 && Controller::Chance(50))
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
        case 411:
        case 414:
        case 416: break;
        default: return;
    }
    k.KeepFollowUpRoll();
    const bool og = k.opponentGrounded;
    const int32_t dx = k.dx, dy = k.dy;
    const bool opponentBelow50 = k.self().target->y < 50.0f;
    switch (a) {
        case 300:
            if (k.In(10, 90))
                k.Press(1, 0, 0);
            else if (k.In(91, 95))
                k.Press(1, F, 1);
            else if (k.In(96, 100))
                k.Press(1, F, 0);
            return;
        case 301:
            if (k.In(30, 35))
                k.Press(1, F, 0);
            else if (k.In(36, 65))
                k.Press(1, F, 1);
            else if (k.In(66, 80) && S >= 400)
                k.Press(2, 0, 0);
            else if (k.In(80, 95) && S >= 400 && og)
                k.Press(2, 0, 1);
            return;
        case 302:
            if (k.In(0, 25) && k.Bonus(5) == 0 && k.Contact() != 1 && S >= 200 && dx < 200)
                k.Special(kSpecial623B);
            else if (k.In(25, 50) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(50, 75) && S >= 400)
                k.Special(kSpecial214B);
            else if (k.In(75, 85) && S >= 400)
                k.Special(kSpecial2N2B);
            else if (k.In(95, 100) && k.FrontIs({205, 206, 207, 211}))
                k.UseCard();
            return;
        case 303:
            if (k.In(30, 35))
                k.Press(1, F, 0);
            else if (k.In(36, 60))
                k.Press(1, F, 1);
            else if (k.In(65, 75) && S >= 400)
                k.Press(2, 0, 0);
            else if (k.In(75, 95) && S >= 400 && og)
                k.Press(2, 0, 1);
            else if (k.In(95, 100) && k.FrontIs({205}) && k.Contact() == 1)
                k.UseCard();
            return;
        case 304:
            if (k.In(30, 55) && S >= 400)
                k.Press(2, 0, 0);
            else if (k.In(55, 65) && S >= 400 && og)
                k.Press(2, 0, 1);
            else if (k.In(65, 75) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(75, 80) && S >= 400)
                k.Special(kSpecial214B);
            else if (k.In(80, 85) && S >= 400)
                k.Special(kSpecial2N2B);
            else if (k.In(95, 100) && k.FrontIs({205, 206, 208, 211}))
                k.UseCard();
            return;
        case 305:
            // The close rising attack comes first, whatever the ranges below.
            if (k.Contact() == 1 && dx < 90 && k.In(30, 65) && S >= 400)
                k.Special(kSpecial623C);
            else if (k.In(65, 75) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(75, 80) && S >= 400)
                k.Special(kSpecial214B);
            else if (k.In(85, 100) && k.FrontIs({205, 206, 208, 211}))
                k.UseCard();
            return;
        case 306:
            if (k.In(0, 15) && k.higher)
                k.Hold1(F, 0);
            else if (k.In(15, 25) && S >= 300)
                k.Press(2, 0, k.Aim(29));
            else if (k.In(25, 30) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(30, 40) && S >= 400)
                k.Special(kSpecial214B);
            else if (k.In(40, 45) && S >= 300)
                k.Press(3, 0, k.Aim(49));
            else if (k.In(95, 100) && k.FrontIs({205}) && k.Contact() == 1)
                k.UseCard();
            return;
        case 307:
            if (k.In(0, 15) && S >= 300)
                k.Press(2, 0, k.Aim(29));
            else if (k.In(15, 40) && S >= 400)
                k.Press(3, F, 0);
            else if (k.In(40, 50) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(50, 65) && S >= 400)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && k.FrontIs({205}) && k.Contact() == 1)
                k.UseCard();
            return;
        case 308:
            if (k.In(0, 35) && S >= 500)
                k.Press(2, 0, k.Aim(19));
            else if (k.In(35, 45) && S >= 600)
                k.Special(kSpecial2N2B);
            return;
        case 320:
            if (k.In(0, 90)) k.Press(1, 0, 0);
            return;
        case 321:
            if (k.In(0, 50))
                k.Press(1, 0, 0);
            else if (k.In(51, 55))
                k.Press(1, F, 0);
            else if (k.In(56, 70))
                k.Press(1, F, 1);
            else if (k.In(71, 75) && S >= 800)
                k.Press(3, 0, 0);
            else if (k.In(75, 80) && S >= 600)
                k.Press(1, 0, 0);
            else if (k.In(80, 85) && S >= 400 && og)
                k.Press(1, 0, 1);
            return;
        case 322:
            if (k.In(50, 75) && S >= 600)
                k.Special(kSpecial236B);
            else if (k.In(75, 85) && S >= 400 && k.Contact() != 1)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && k.FrontIs({200, 202, 205, 206, 208, 211}))
                k.UseCard();
            return;
        case 400:
        case 401:
            if (k.In(0, 10) && S >= 400)
                k.Press(3, 0, 0);
            else if (k.In(10, 15) && S >= 600)
                k.Press(3, 0, 1);
            else if (k.In(15, 20) && S >= 600)
                k.Press(3, F, 0);
            else if (k.In(25, 35) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(95, 100) && k.FrontIs({200, 205, 208, 211}))
                k.UseCard();
            return;
        case 402:
            if (k.In(0, 10) && S >= 400)
                k.Press(3, 0, 0);
            else if (k.In(10, 15) && S >= 600)
                k.Press(3, 0, 1);
            else if (k.In(15, 20) && S >= 600)
                k.Press(3, F, 0);
            else if (k.In(20, 30) && S >= 400)
                k.Special(kSpecial236B);
            else if (k.In(30, 35) && S >= 600)
                k.Special(kSpecial214B);
            else if (k.In(35, 40) && S >= 600)
                k.Special(kSpecial2N2B);
            return;
        case 404:
        case 405:
        case 406:
            if (k.In(0, 15) && S >= 400)
                k.Press(3, 0, 1);
            else if (k.In(15, 25) && S >= 400 && dy < 150)
                k.Special(kSpecial236B);
            else if (k.In(30, 35) && S >= 600 && dy < 100)
                k.Special(kSpecial214B);
            else if (k.In(35, 50) && S >= 800 && dy > 100 && opponentBelow50)
                k.Special(kSpecial2N2B);
            return;
        case 410:
        case 411:
            if (k.In(15, 25) && S >= 400 && dy < 150)
                k.Special(kSpecial236B);
            else if (k.In(30, 35) && S >= 600 && dy < 100)
                k.Special(kSpecial214B);
            else if (k.In(35, 50) && S >= 800 && dy > 100 && opponentBelow50)
                k.Special(kSpecial2N2B);
            else if (k.In(95, 100) && k.FrontIs({200, 205, 208, 211}))
                k.UseCard();
            return;
        case 414:
            if (k.In(15, 25) && S >= 400 && dy < 150)
                k.Special(kSpecial236B);
            else if (k.In(30, 35) && S >= 600 && dy < 100)
                k.Special(kSpecial214B);
            else if (k.In(95, 100) && k.FrontIs({207}))
                k.UseCard();
            return;
        default:  // 416
            if (k.In(20, 25) && S >= 600 && opponentBelow50)
                k.Special(kSpecial2N2B);
            else if (k.In(95, 100) && k.FrontIs({207}))
                k.UseCard();
            return;
    }
}

// One card entry: the draw when the conditions before it hold, then the card.
bool TryCard(Controller& k, bool before, int32_t chance, int32_t id, bool after = true) {
    return before && k.UseCardIf(Controller::Chance(chance) && after, id);
}

bool AirCards(Controller& k) {
    if (!k.HasCard()) return false;
    if (TryCard(k, k.dx < 150, 2, 207)) return true;
    if (k.dx > 150 && k.dy < 150) {
        if (TryCard(k, true, 5, 208)) return true;
        if (TryCard(k, true, 5, 211)) return true;
    }
    return false;
}

void Reactions(Controller& k) {
    if (!k.ReactionsAllowed()) return;
    const int32_t dx = k.dx, dy = k.dy, S = k.S, F = k.F;
    const int32_t frameRoll = k.self().cpuFrameRoll;
    if (k.grounded && !k.opponentGrounded) {
        if (k.HasCard()) {
            if (TryCard(k, dx > 200, 5, 200, dy < 200)) return;
            if (TryCard(k, dx > 100, 10, 201, dy > 50)) return;
            if (dx < 150) {
                if (TryCard(k, dy < 600, 5, 206)) return;
                if (TryCard(k, true, 2, 207)) return;
            } else if (dx > 150) {
                if (TryCard(k, dy < 200, 5, 208)) return;
                if (TryCard(k, dy < 200, 5, 211)) return;
            }
        }
        if (dx <= 90 && dy < 80 && Controller::Chance(5) && k.Bonus(5) == 0)
            return k.Special(kSpecial421B);
        if (dx <= 300 && dy > 100 && dy < 500 && Controller::Chance(5) && k.Bonus(5) == 0)
            return k.Special(kSpecial421C);
        if (Controller::Chance(75) && dx > 120 && dx < 350 && dy < 100) return k.StartDashAttack();
        if (S < frameRoll) return;
        if (dx <= 280) {
            if (dx <= 150 && dy < 200 && Controller::Chance(6)) k.Press(3, 0, 1);
        } else if (dy > 200 && Controller::Chance(10) && S >= 600) {
            k.Press(2, F, 0);
        } else if (dy < 200 && Controller::Chance(10) && S >= 600) {
            k.Press(2, 0, 0);
        }
        return;
    }
    if (k.grounded) {  // both on the ground
        if (dx <= 90) {
            if (Controller::Chance(75)) return k.Press(1, 0, 0);
            if (Controller::Chance(10) && k.Bonus(7) == 0 && S <= 800)
                return k.Special(kSpecial421B);
            if (k.HasCard() && Controller::Chance(10) && k.FrontCard() == 206) return k.UseCard();
        }
        if ((Controller::Chance(50) && dx > 120 && dx < 250) ||
            (Controller::Chance(50) && dx > 250 && dx < 400) ||
            (Controller::Chance(50) && dx > 200 && dx < 300))
            return k.StartDashAttack();
        if (k.HasCard()) {
            if (TryCard(k, dx > 200, 5, 200)) return;
            if (TryCard(k, dx > 100, 5, 201)) return;
            if (TryCard(k, dx < 700, 3, 205)) return;
            if (TryCard(k, dx < 150, 2, 207)) return;
            if (dx > 150) {
                if (TryCard(k, dy < 200, 5, 208)) return;
                if (TryCard(k, dy < 200, 5, 211)) return;
            }
        }
        if (dx <= 150 && Controller::Chance(50)) return k.Press(1, 0, 0);
        if (dx >= 90 && dx <= 200 && Controller::Chance(70)) return k.Press(1, F, 1);
        if (dx >= 60 && dx <= 180 && Controller::Chance(51)) return k.Press(1, 0, 1);
        if (dx > 180 && dx < 520) {
            if (Controller::Chance(11) && S >= 400) return k.Special(kSpecial214B);
            if (Controller::Chance(11) && S >= 400) return k.Special(kSpecial214C);
        }
        if (S < frameRoll) return;
        if (dx >= 120 && Controller::Chance(6)) return k.Press(2, 0, 1);
        if (dx < 180) return;
        if (Controller::Chance(11)) return k.Press(2, 0, 0);
        if (dx >= 240 && Controller::Chance(6))
            k.Press(3, 0, 0);
        else if (dx <= 300 && Controller::Chance(6))
            k.Press(3, 0, 1);
        else if (dx >= 400 && Controller::Chance(6))
            k.Press(3, F, 0);
        return;
    }
    const int32_t press2Reach = dy < 200 ? 300 : 120;
    if (!k.opponentGrounded) {  // both in the air
        if (AirCards(k)) return;
        if (dx > 180 && dx < 520 && dy < 50 && Controller::Chance(6) && S >= 600)
            return k.Special(kSpecial214B);
        if (dx > 50 && dx < 200 && dy > 150 && Controller::Chance(6) && S >= 600)
            return k.Special(kSpecial2N2B);
        if (k.AirCloseJab()) return;
        if (dx <= (k.SpeedX() > 0.0f ? 300 : 180) &&
            dy < (k.SpeedY() < 0.0f && k.lower ? 150 : 100) && Controller::Chance(75))
            return k.Press(1, 0, 1);
        if (dx >= 90 && dx <= 210 && dy < 80 && Controller::Chance(75)) return k.Press(1, F, 0);
        if (dx > press2Reach && Controller::Chance(50)) k.Press(2, 0, k.Aim(29));
        if (dx > 250 && dy < 200 && Controller::Chance(20)) k.Press(3, 0, 0);
        if (dx < 300 && dy > 200 && k.lower && Controller::Chance(25)) k.Press(3, 0, 0);
        return;
    }
    // In the air, the opponent on the ground.
    if (AirCards(k)) return;
    if (dx > 180 && dx < 520 && dy < 50 && Controller::Chance(6) && S >= 600)
        return k.Special(kSpecial214B);
    if (dx > 150 && dx < 200 && dy > 150 && Controller::Chance(6) && S >= 600)
        return k.Special(kSpecial2N2B);
    if (k.AirCloseJab()) return;
    if (dx <= (k.SpeedX() > 0.0f ? 300 : 180) && dy < (k.SpeedY() < 0.0f && k.lower ? 200 : 150) &&
        Controller::Chance(75))
        return k.Press(1, 0, 1);
    if (S >= frameRoll) {
        if (dx > press2Reach && Controller::Chance(50)) k.Press(2, 0, k.Aim(29));
        if (dx > 250 && dy < 200 && Controller::Chance(20)) k.Press(3, 0, 0);
        if (dx < 300 && dy > 200 && k.lower && Controller::Chance(25)) k.Press(3, 0, 1);
    }
}

// Per height pair: the end of the first and second bands; the gap runs from
// the second band's end to 300.
bool RowForB(const Controller& k, Row* row) {
    int32_t first, second;
    int pair;
    if (k.grounded && k.opponentGrounded)
        first = 80, second = 150, pair = 0;
    else if (k.grounded)
        first = 90, second = 180, pair = 1;
    else if (k.opponentGrounded)
        first = 120, second = 240, pair = 2;
    else
        first = 100, second = 240, pair = 3;
    const int32_t dx = k.dx;
    int band;
    if (dx <= first)
        band = 0;
    else if (dx <= second)
        band = 1;
    else if (dx < 300)
        return false;
    else if (dx < 520)
        band = 2;
    else
        band = 3;
    *row = pair == 0 && band == 2 ? Row::GroundGroundB3 : static_cast<Row>(pair * 4 + band);
    return true;
}

}  // namespace

void CharacterEx::UpdateComputerControlSharedB() {
    Controller k(*this);
    if (!k.Prologue()) return;
    FollowUp(k);
    Reactions(k);
    k.RunPlan(&RowForB);
}
