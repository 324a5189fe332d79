// Elvask's spell-card actions 600..613 and the air form 651 of card 201:
// what each start sets and each frame does. Each declares its card once
// (608 a second time when its data leads it into sequence 6); the objects
// carry most of the effect (ElvaskSpellObjects.cpp, ElvaskSpellOrbs.cpp).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {

bool SpellAction(int32_t id) {
    return (id >= 600 && id <= 608) || (id >= 610 && id <= 613) || id == 651;
}

}  // namespace

void Elvask::Declare(float ex, float ey, bool advanceForecast) {
    if (spellDeclared) return;
    spellDeclared = 1;
    DeclareSpellCard(*this, ex, ey, advanceForecast);
}

void Elvask::DeclareAtHand() { Declare(x + facing * SpawnX(), y - SpawnY()); }

bool Elvask::EveryThirdFrame(int16_t s, int16_t first) {
    const int32_t f = frameIndex - first;
    return sequenceIndex == s && frameTimer == 0 && f >= 0 && f <= 12 && f % 3 == 0;
}

bool Elvask::EndSequenceAfter(int16_t s, int32_t frames) {
    if (sequenceIndex != s || actionTicks < frames) return false;
    NextSequence();
    return true;
}

bool Elvask::StartSpellCard() {
    if (!SpellAction(actionId)) return false;
    spellDeclared = 0;
    switch (actionId) {
        case 600:
            contactState = 1;
            floatWork1 = 0.0f;
            keepMomentum = 0;
            flightAngle = 50.0f;
            ClearVelocity();
            break;
        case 601:
        case 651:
            floatWork1 = 0.0f;
            StopDroppingMomentum();
            break;
        case 602:
            floatWork1 = 200.0f;
            StopDroppingMomentum();
            break;
        case 605:
            ClearVelocity();
            ArmDroppingMomentum(1);
            break;
        case 608:
        case 611:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            break;
        case 610:
            floatWork1 = flightAngle = 0.0f;
            actionWork1 = 0;
            StartInPlace();
            damageTally = 0;
            break;
        case 612:
            StartStillContact();
            HoldFlag() = 1;
            break;
        case 613: StartHeld(); break;
        default:  // 603, 604, 606, 607
            StopDroppingMomentum();
            break;
    }
    return true;
}

bool Elvask::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!SpellAction(id)) return false;
    if (id != 612 && id != 613) ShowSpellBackground(0, 2);
    switch (id) {
        case 605: UpdateBlastLeap605(); return true;
        case 611: UpdateStreakSlide611(); return true;
        case 613: UpdateLeapingStar613(); return true;
        case 651: UpdateAirOrbs651(); return true;
        default: break;
    }
    if (StartFallIfUnsupported()) return true;
    if (id == 610 && damageTally <= 2500) armourFactor = 0.0f;  // no flinching yet
    if (id == 608) StreamSpray608();
    if (AdvanceInto(kActionStand)) return true;
    switch (id) {
        case 600: UpdateSpiral600(); break;
        case 601:
            UpdateOrbs601();
            EndSequenceAfter(3, 20);
            break;
        case 602: UpdatePentagram602(); break;
        case 603:
            if (EnteredFrame(3)) DeclareAtHand();
            if (frameTimer == 0 &&
                (frameIndex == 5 || frameIndex == 9 || frameIndex == 13 || frameIndex == 17)) {
                PlayCharacterSe(30);
                const float speed = 1.0f + 0.1f * RandomFloat(70);
                Spawn(853, x + 15.0f * facing, y + 215.0f, 1, {speed, 17.5f, 0.0f});
                contactState = 1;
            }
            break;
        case 604:
            if (EnteredFrame(0, 4)) DeclareAtHand();
            if (EnteredSequence(2)) {
                const float ground = GetGroundHeight();
                Spawn(854, x + 100.0f * facing, ground, 1, {0.0f, 0.0f, 2.0f});
                Spawn(854, x - 100.0f * facing, ground, 1, {0.0f, 0.0f, 2.0f},
                      static_cast<int8_t>(-facing));
            }
            break;
        case 606:
            if (EnteredSequence(1)) DeclareAtHand();
            if (EnteredSequence(2)) {
                Spawn(856, x + facing * SpawnX(), y - SpawnY(), 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(109);
            }
            if (!EndSequenceAfter(2, 30)) EndSequenceAfter(4, 16);
            break;
        case 607:
            if (EnteredSequence(1)) DeclareAtHand();
            if (EnteredSequence(2)) {
                PlayCharacterSe(111);
                Spawn(857, x + facing * SpawnX(), y - SpawnY() + 45.0f, 1, {-90.0f, 45.0f, 0.0f});
            }
            EndSequenceAfter(2, 180);
            break;
        case 608: UpdateSpray608(); break;
        case 610: UpdateStreaks610(); break;
        case 612:
            if (EnteredFrame(0, 3)) Declare(x - 22.0f * facing, y + 104.0f, false);
            if (EnteredFrame(0, 5)) {
                Spawn(863, x + 70.0f * facing, y + 165.0f, 1, {0.0f, 0.0f, 0.0f, 0.0f});
                PlayCharacterSe(7);
            }
            break;
        default: break;
    }
    return true;
}

// ---- 600: the spiral of spell bullets -------------------------------------------

// Every fifth frame of sequence 3 two bullets stand mirrored on a widening
// spiral (angle a = work value 1, radius r = work value 2) around the hand.
void Elvask::UpdateSpiral600() {
    if (EnteredSequence(1)) DeclareAtHand();
    if (sequenceIndex != 3) return;
    if (actionTicks % 5 == 0) {
        PlayCharacterSe(100);
        const float a = floatWork1;
        const float r = flightAngle;
        const float bx = x + facing * (SpawnX() + 0.5f * r * CosDeg(-a));
        const float dy = r * SinDeg(-a);
        Spawn(850, bx, y - SpawnY() + dy, 1, {0.0f, 0.0f, 0.0f, a});
        Spawn(850, bx, y - SpawnY() - dy, 1, {0.0f, 0.0f, 0.0f, a});
        floatWork1 += 35.0f;
        flightAngle += 7.0f;
    }
    if (actionTicks > 60) NextSequence();
}

// ---- 601 and 651: the five orbiting orbs ------------------------------------------

void Elvask::UpdateOrbs601() {
    if (EnteredSequence(1)) DeclareAtHand();
    if (EveryThirdFrame(2, 6)) {
        PlayCharacterSe(101);
        floatWork1 += 1.0f;
        const float a = 144.0f * floatWork1 - 90.0f;
        SpawnAtHand(851, a, 150.0f, {a, 150.0f, 0.0f});
    }
}

void Elvask::UpdateAirOrbs651() {
    if (FallInto(6)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(6, 9)) return;
    UpdateOrbs601();
    if (EndSequenceAfter(3, 28)) gravity = 0.5f;
}

// ---- 602: the pentagram -----------------------------------------------------------

// Work value 1 (v) is the ring's radius, which the spheres of object 852
// read: the five bursts take directions 144 v - 90 for v = 200, 201.5, ...
void Elvask::UpdatePentagram602() {
    if (EnteredSequence(1)) DeclareAtHand();
    if (EveryThirdFrame(1, 3)) {
        PlayCharacterSe(103);
        const float a = 144.0f * floatWork1 - 90.0f;
        SpawnAtHand(852, a, 200.0f, {a, 200.0f, 4.0f});
        floatWork1 += 1.5f;
    }
    if (EnteredSequence(2)) {
        PlayCharacterSe(104);
        for (int i = 0; i < 5; ++i) {
            const float a = 72.0f * static_cast<float>(i) - 90.0f;
            SpawnAtHand(852, a, floatWork1, {a, floatWork1, 0.0f});
        }
    }
    if (sequenceIndex == 2) floatWork1 += 3.0f;
    if (!EndSequenceAfter(2, 96)) EndSequenceAfter(3, 48);
}

// ---- 605: the blast leap ----------------------------------------------------------

void Elvask::UpdateBlastLeap605() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        if (StartFallIfUnsupported()) return;
    } else if (s == 1 || s == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            PlayCharacterSe(108);
            SettleOnGround();
            SelectSequence(3);
            ShakeCamera(10.0f);
            Spawn(855, x, y, 1, {0.0f, 40.0f, 2.0f});
            Spawn(855, x, y, 1, {0.0f, 40.0f, 4.0f});
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) DeclareAtHand();
    if (EnteredSequence(1)) {
        PlayCharacterSe(106);
        for (int i = 0; i < 8; ++i)
            Spawn(855, x, y, 1, {45.0f * static_cast<float>(i), 10.0f, 3.0f});
    }
    if (EndSequenceAfter(1, 30)) {
        // Off the top of the screen, and down beside the opponent.
        PlayCharacterSe(107);
        if (target) x = target->x - 20.0f * facing;
        y = 1000.0f;
        speedY = -65.0f;
        gravity = 0.5f;
    }
}

// ---- 608: the spray stream --------------------------------------------------------

// Work counter 1 runs from frame 2 of sequence 2 (or 7) until sequence 5;
// the spray comes every fourth frame from the frame after it is set.
void Elvask::StreamSpray608() {
    if (actionWork1 <= 0 || sequenceIndex >= 5) return;
    if (sequenceIndex <= 3 && actionWork1 % 4 == 1) {
        PlayCharacterSe(19);
        const float angle = RandomFloat(40) - 20.0f;
        const float sequence = RandomFloat(4);
        Spawn(859, x + 25.0f * facing, y + 87.0f, 1, {angle, 10.0f, sequence, 0.0f});
    }
    ++actionWork1;
}

void Elvask::UpdateSpray608() {
    if (EnteredSequenceInto(5, kActionStand)) return;
    if (EnteredSequence(1)) Declare(x - 23.0f * facing, y + 94.0f);
    if (EnteredSequence(6)) {
        spellDeclared = 0;
        Declare(x - 25.0f * facing, y + 106.0f);
    }
    if (EnteredFrame(2, 2) || EnteredFrame(7, 2)) actionWork1 = 1;
    if (sequenceIndex == 1 || sequenceIndex == 3) {
        if (actionTicks > 40) NextSequence();
    }
}

// ---- 610: the streaks and their lasers --------------------------------------------

// Sequence 2 repeats: each pass sends one streak level from the stage side
// (heights 800, 625, ...) and one falling from the top (x 160, 480, ...);
// the fifth pass moves on. Sequence 3 turns the waiting streaks into lasers.
void Elvask::UpdateStreaks610() {
    if (EnteredSequence(1)) DeclareAtHand();
    const float side = facing == -1 ? 1280.0f : 0.0f;
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(114);
        Spawn(860, side, 800.0f - 175.0f * floatWork1, 1, {0.0f, 100.0f, 0.0f});
        floatWork1 += 1.0f;
    }
    if (EnteredFrame(2, 4)) {
        if (actionWork1 > 3)
            NextSequence();
        else
            ++actionWork1;
    }
    if (EnteredFrame(2, 8)) {
        PlayCharacterSe(114);
        Spawn(860, facing * (320.0f * flightAngle + 160.0f) + side, 960.0f, 1,
              {90.0f, 100.0f, 0.0f});
        flightAngle += 1.0f;
    }
    if (EnteredFrame(3, 10)) {
        PlayCharacterSe(115);
        ShakeCamera(5.0f);
    }
}

// ---- 611: the streak and the backward slide ---------------------------------------

void Elvask::UpdateStreakSlide611() {
    const int16_t s = sequenceIndex;
    if (s == 3) {
        if (StartFallIfUnsupported()) return;
    } else if (s == 1 || s == 2) {
        speedY -= gravity;
        speedX = std::min(speedX + 0.75f, -1.0f);
        if (LandIntoSequence(3)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 9)) Declare(x - 23.0f * facing, y + 94.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(20);
        Spawn(860, x + 73.0f * facing, y + 95.0f, 1, {0.0f, 25.0f, 0.0f, 0.0f});
        Launch(-25.0f, 10.0f, 0.5f);
        SpawnEffect(127, x + 200.0f * facing, y, facing, -1);
    }
}

// ---- 613: the leaping star --------------------------------------------------------

void Elvask::UpdateLeapingStar613() {
    if (FallInto(2)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) {
        speedX = speedY = gravity = 0.0f;
        Declare(x - 46.0f * facing, y + 150.0f);
    }
    if (EnteredFrame(0, 6)) {
        PlayCharacterSe(7);
        HopBack();
        Spawn(863, x + 30.0f * facing, y + 62.0f, 1, {0.0f, 0.0f, 1.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 21) SetAction(9);
}
