// Tulva's spell cards 600..661 and system cards 695, 696: the bursting shot,
// aura dash, lightning pillars, rising orb, re-aiming ball, evade and
// reversal states, orb, spiral shots and homing pentagram.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// Every spell card's update keeps picture 2 up for two more updates.
constexpr int32_t kSpellPicture = 2;

}  // namespace

void Tulva::Declare(float dx, float dy) {
    // The declaration writes the time stop itself; StopTime leaves the same state.
    DeclareSpellCard(*this, x + dx * facing, y + dy);
}

void Tulva::SpellBackground() { ShowSpellBackground(kSpellPicture, 2); }

bool Tulva::StartSpell() {
    switch (actionId) {
        case 600:
        case 602:
        case 606:
        case 608:
        case 611:
        case 650:
        case 661: StartInPlace(); return true;
        case 601:
            ClearVelocity();
            remainingHits = 99;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            return true;
        case 603: StartInPlace(1); return true;
        case 605:
            actionWork1 = 0;
            contactState = 0;
            remainingHits = 6;
            ClearVelocity();
            actionWork2 = actionWork3 = 0;
            return true;
        case 607:
            StopDroppingMomentum();
            actionWork1 = 0;
            return true;
        case 609:
        case 610:
        case 660:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 612:
        case 615:
            StartStillContact();
            HoldFlag() = 1;
            return true;
        case 613: StartHeld(); return true;
        default: return false;
    }
}

bool Tulva::UpdateSpell() {
    switch (actionId) {
        case 600:
        case 601:
        case 602:
        case 603:
        case 606:
        case 607:
        case 608:
        case 609:
        case 610:
        case 611: UpdateGroundSpell(); return true;
        case 650:
        case 661: UpdateAirSpell(); return true;
        case 660: UpdateHangingSpirals(); return true;
        case 695: UpdateSystemBurst(); return true;
        case 696: UpdateGuardDash(); return true;
        default: return false;  // 605, 612, 613, 615: the shared handler's
    }
}

void Tulva::SpiralVolleys() {
    if (actionTicks % 20 == 0) {
        PlayCharacterSe(14);
        const float a = RandomFloat(360);
        Spawn(860, 0.0f, 275.0f, {a, 12.0f, 0.0f});
        SpawnObjectWith(860, x, y + 275.0f, static_cast<int8_t>(-facing), 1, {a, 12.0f, 5.0f}, 3);
        SpawnObjectWith(860, x, y + 275.0f, static_cast<int8_t>(-facing), 1, {a, 12.0f, 6.0f}, 3);
    } else if (actionTicks % 20 == 10) {
        const float a = RandomFloat(360);
        for (float q : {0.0f, 5.0f, 6.0f})
            SpawnObjectWith(860, x, y + 275.0f, static_cast<int8_t>(-facing), 1, {a, 12.0f, q}, 3);
    }
}

void Tulva::UpdateGroundSpell() {
    StartFallIfUnsupported();
    SpellBackground();
    // The middle column, before the frame step.
    switch (actionId) {
        case 601:
            if (sequenceIndex == 0 && frameIndex >= 7)
                speedX = std::max(frameIndex <= 11 ? 1.0f : 0.0f, speedX - 0.75f);
            if (contactState != 0) {
                ++actionWork1;
                if (remainingHits > 0 && actionWork1 >= 3) actionWork1 = contactState = 0;
            }
            break;
        case 603:
            if (sequenceIndex == 1 && actionTicks >= 32) {
                NextSequence();
                return;
            }
            break;
        case 607:
            if (EnteredFrame(0, 3)) Declare(12.0f, 138.0f);
            break;
        case 609:
            if (sequenceIndex == 1 && actionTicks >= 20) {
                NextSequence();
                return;
            }
            break;
        case 610:
            if (sequenceIndex == 1) {
                SpiralVolleys();
                if (actionTicks >= 120) {
                    NextSequence();
                    return;
                }
            }
            break;
        default: break;
    }
    const int32_t id = actionId;
    if (AdvanceInto(kActionStand)) {
        // The evade state comes only with the end of the animation.
        if (id == 607) {
            Spawn(857, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            evadeTimer = 900;
            PlayCharacterSe(16);
        }
        return;
    }
    GroundSpellEvents();
}

void Tulva::GroundSpellEvents() {
    switch (actionId) {
        case 600:
            if (EnteredFrame(0, 4)) Declare(0.0f, 155.0f);
            if (EnteredFrame(0, 6)) {
                contactState = 1;
                PlayCharacterSe(50);
                Spawn(850, 130.0f, 140.0f, {0.0f, 25.0f, 0.0f});
            }
            break;
        case 601:
            if (EnteredFrame(0, 4)) Declare(-40.0f, 190.0f);
            if (EnteredFrame(0, 7)) {
                speedX = 20.0f;
                PlayCharacterSe(10);
                Ring815(55.0f, 0.0f, 8, 30.0f, 30, 20.0f, false);
            }
            if (EnteredFrame(0, 8))
                SpawnObjectWith(851, x + 130.0f * facing, y + 125.0f, facing, 1, {}, 0);
            break;
        case 602:
            if (EnteredFrame(0, 4)) Declare(58.0f, 85.0f);
            if (EnteredFrame(0, 8)) Spawn(852, 0.0f, 1320.0f, {0.0f, 0.0f, 1.0f});
            if (EnteredFrame(0, 12)) {
                contactState = 1;
                Spawn(852, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f});
                SpawnObjectWith(852, x, y, static_cast<int8_t>(-facing), 1, {0.0f, 0.0f, 3.0f}, 3);
                PlayCharacterSe(12);
                floatWork1 = RandomFloat(360);
                for (int32_t i = 0; i < 360; i += 45) {
                    const float a = static_cast<float>(i) + 22.5f + floatWork1;
                    Spawn(852, 0.0f, 0.0f, {a, 40.0f, 4.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
                }
            }
            if (sequenceIndex == 1) {
                if (actionTicks % 6 == 0) {
                    const float py = y + RandomFloat(500);
                    const float px = x + RandomFloat(400) - 200.0f;
                    SpawnObjectWith(852, px, py, facing, 1, {0.0f, 0.0f, 5.0f}, 3);
                }
                if (actionTicks >= 60) NextSequence();
            }
            break;
        case 603:
            if (EnteredFrame(0, 4)) Declare(60.0f, 85.0f);
            if (EnteredFrame(0, 12)) {
                PlayCharacterSe(23);
                Spawn(853, 0.0f, 360.0f, {0.0f, 0.0f, 0.0f});
            }
            break;
        case 606:
            if (EnteredSequenceInto(1, kActionStand)) return;
            if (EnteredFrame(0, 4)) Declare(0.0f, 155.0f);
            if (EnteredFrame(0, 7)) {
                Spawn(856, 99.0f, 145.0f, {0.0f, 20.0f, 0.0f});
                PlayCharacterSe(13);
                contactState = 1;
            }
            break;
        case 608:
            if (EnteredSequence(1)) {
                Spawn(858, 0.0f, 0.0f, {0.0f, 0.25f, 0.0f});
                reversalTimer = 900;
                PulsePhase() = 0.0f;
                PlayCharacterSe(16);
                Ring815(0.0f, 0.0f, 12, 0.0f, 20, 12.0f, true);
            }
            if (EnteredFrame(0, 3)) Declare(-20.0f, 180.0f);
            break;
        case 609:
            if (EnteredSequence(1)) {
                Spawn(859, 0.0f, 100.0f, {0.0f, 0.0f, 1.0f}, -1);
                Spawn(859, 0.0f, 100.0f, {0.0f, 0.0f, 2.0f}, -1);
                PlayCharacterSe(13);
            }
            if (EnteredFrame(0, 3)) Declare(-20.0f, 180.0f);
            break;
        case 610:
            if (EnteredFrame(0, 3)) Declare(-20.0f, 180.0f);
            if (EnteredFrame(0, 5)) Spawn(860, 0.0f, 275.0f, {RandomFloat(360), 0.0f, 4.0f});
            break;
        case 611:
            if (EnteredFrame(0, 4)) Declare(0.0f, 155.0f);
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(51);
                contactState = 1;
                Spawn(861, 130.0f, 140.0f, {0.0f, 3.0f, 4.0f});
            }
            break;
        default: break;
    }
}

// 650 and 661: the air versions of 600 and 611, landing into sequence 1.
void Tulva::UpdateAirSpell() {
    if (sequenceIndex != 1) {
        if (FallIntoSequence(1)) return;
    } else {
        StartFallIfUnsupported();
    }
    SpellBackground();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (EnteredFrame(0, 4)) Declare(0.0f, 160.0f);
    if (EnteredFrame(0, 6)) {
        const bool pentagram = actionId == 661;
        PlayCharacterSe(pentagram ? 51 : 50);
        contactState = 1;
        Spawn(pentagram ? 861 : 850, 130.0f, 145.0f,
              {0.0f, pentagram ? 3.0f : 25.0f, pentagram ? 4.0f : 0.0f});
    }
    if (EnteredFrame(0, 9)) gravity = 0.5f;
}

// 660: the spiral volleys of 610 hanging in the air where the start stopped.
void Tulva::UpdateHangingSpirals() {
    SpellBackground();
    if (sequenceIndex == 1) {
        SpiralVolleys();
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(9);
        gravity = 0.5f;
        return;
    }
    if (EnteredFrame(0, 3)) Declare(-20.0f, 180.0f);
    if (EnteredFrame(0, 5)) Spawn(860, 0.0f, 275.0f, {RandomFloat(360), 0.0f, 4.0f});
}

void Tulva::UpdateSystemBurst() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (!EnteredFrame(0, 9)) return;
    PlaySystemSe(55);
    for (int32_t k = 0; k < 3; ++k) Effect(140, 0.0f, 100.0f);
    Effect(141, 0.0f, 100.0f, -1);
    Effect(142, 0.0f, 0.0f, -1);
}

void Tulva::UpdateGuardDash() {
    StartFallIfUnsupported();
    if (speedX > 0.0f) speedX = std::max(0.0f, speedX - 0.85f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) speedX = 15.0f;
    if (EnteredFrame(0, 4)) PlaySystemSe(29);
}
