// Grobb's action starts: the first-frame speeds, gravity, counters and the
// skill version of every own action; the rest are the shared starts.
#include "fighters/grobb/Grobb.h"

namespace {

// The skill version (bonusIndex) of the skill actions.
int8_t SkillSlot(int16_t id) {
    struct Row {
        int16_t first, last;
        int8_t slot;
    };
    static constexpr Row kRows[] = {{500, 503, 0}, {505, 508, 4}, {510, 513, 8}, {520, 523, 1},
                                    {525, 526, 5}, {540, 541, 2}, {547, 547, 2}, {545, 546, 6},
                                    {560, 562, 3}, {565, 567, 7}};
    for (const Row& r : kRows)
        if (id >= r.first && id <= r.last) return r.slot;
    return -1;
}

}  // namespace

void Grobb::StartAirTail() {
    StartHangingShot();
    actionWork1 = actionWork2 = 0;
}

bool Grobb::StartOwnAction() {
    const int16_t id = actionId;
    if (const int8_t slot = SkillSlot(id); slot >= 0) bonusIndex = slot;
    const auto clearWork = [this](bool third, bool fourth) {
        actionWork1 = actionWork2 = 0;
        if (third) actionWork3 = 0;
        if (fourth) actionWork4 = actionWork5 = 0;
    };
    if (StartStandardNormal(12.0f, true, true) || StartOwnStoryMove()) return true;
    switch (id) {
        case 307:
        case 309:
            ArmHits(1);
            ChargeFlag() = 1;
            return true;
        case 308:
            ArmHits(4);
            ChargeFlag() = 1;
            return true;
        case 310: StartRush(99); return true;
        case 400:
        case 401:
        case 411:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            ChargeFlag() = 1;
            return true;
        case 402:
        case 410:
        case 412:
            StartInPlace();
            clearWork(true, false);
            ChargeFlag() = 1;
            return true;
        case 404:
        case 406:
            actionWork4 = 0;
            StartAirTail();
            return true;
        case 408:
            speedX = 14.5f;
            speedY = 0.0f;
            [[fallthrough]];
        case 409:
            if (id == 409) gravity = 0.35f;
            keepMomentum = 0;
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 414:
        case 416:
            gravity = 0.0f;
            contactState = 0;
            clearWork(true, false);
            ChargeFlag() = 1;
            ScaleVelocity(0.2f);
            return true;
        case 415:
            actionWork3 = 0;
            StartAirTail();
            return true;
        case 418:
            speedX = 15.0f;
            ArmHits(1);
            return true;
        case 500:
        case 501:
        case 505:
        case 506:
        case 510:
        case 511:
            ClearVelocity();
            if (id >= 510) flightAngle = 0.0f;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 1;
            return true;
        case 502:
        case 503:
        case 507:
        case 508:
        case 512:
        case 513:
            HangInAir();
            if (id >= 512) flightAngle = 0.0f;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 1;
            return true;
        case 520:
        case 521:
        case 522:
        case 523:
        case 525:
        case 526: StartStillOrHanging(id == 522 || id == 523); return true;
        case 540:
        case 541:
        case 545:
        case 546:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            ChargeFlag() = id >= 545 ? 1 : 0;
            return true;
        case 547:
            contactState = 0;
            ChargeFlag() = 0;
            ArmHits(1);
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
        case 567:
            ArmInPlace(1);
            ChargeFlag() = 1;
            return true;
        case 562:
            actionWork4 = 0;
            StartAirTail();
            return true;
        case 599:
            StartInPlace(1);
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            return true;
        case 600:
        case 602:
        case 605:
        case 606: StartInPlace(1); return true;
        case 601:
        case 604:
        case 608:
        case 610:
        case 611:
        case 607:
        case 657:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 603:
            actionWork1 = actionWork2 = 0;
            flightAngle = 0.0f;
            StartInPlace(1);
            return true;
        case 612:
        case 615:
            StartInPlace(1);
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            ChargeFlag() = 1;
            return true;
        case 613:
            contactState = 0;
            ChargeFlag() = 1;
            return true;
        case 651:
            gravity = 0.0f;
            actionWork1 = actionWork2 = 0;
            contactState = 1;
            ScaleVelocity(0.2f);
            return true;
        case 740: ClearVelocity(); return true;
        case 710:
        case 720:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            return true;
        case 725:
        case 726:
            actionWork1 = 0;
            speedX = id == 725 ? 4.0f : -4.0f;
            return true;
        case 730:
        case 731: StartInPlace(); return true;
        case 797:
        case 798:
            actionWork1 = 0;
            PlayCharacterSe(50);
            return true;
        default: return false;
    }
}
