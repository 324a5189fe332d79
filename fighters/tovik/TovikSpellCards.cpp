// Tovik's spell cards 600..615, 619 and 658. Each declares once, on the frame
// its rules name (the card leaves the hand and the opponent stops there, not
// when the action starts), and shows the spell background while it runs.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "common/battle/HitRect.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

using namespace tovik;

namespace {

constexpr int32_t kSpellBackground = 5;

// The ram presses an opponent held at the wall ahead: the body push keeps it
// off the wall itself (and, its hits used up on an opponent that does not
// guard, it would press there for good).
bool PressedAtWall(const Character& c) {
    const Character* t = c.target;
    if (!t || t->GetWallSide() != -c.facing || !c.attackFrame || !c.attackFrame->pushBox ||
        !t->attackFrame || !t->attackFrame->pushBox)
        return false;
    return PushBoxMeetsAhead(c.x, c.y, c.facing, *c.attackFrame->pushBox, t->x, t->y, t->facing,
                             *t->attackFrame->pushBox);
}

}  // namespace

void Tovik::Declare(float dx, float dy, bool advanceForecast) {
    DeclareSpellCard(*this, x + facing * dx, y + dy, advanceForecast);
}

void Tovik::SpellBackground() { ShowSpellBackground(kSpellBackground, 2); }

bool Tovik::Tick(int16_t next) {
    if (!AdvanceFrame()) return false;
    SetAction(next);
    return true;
}

bool Tovik::Lands() {
    if (!HasLanded()) return false;
    SettleOnGround();
    return true;
}

bool Tovik::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 601:
        case 602:
        case 610:
        case 611:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 603:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            Spawn(853, 0.0f, 0.0f, {0.0f, 0.0f, 10.0f}, -1);
            return true;
        case 604:
            floatWork1 = 0.0f;
            contactState = 0;
            flightAngle = 0.0f;
            ClearVelocity();
            return true;
        case 605:
            actionWork1 = 0;
            ArmInPlace(6);
            actionWork2 = actionWork3 = 0;
            return true;
        case 606:
            ArmInPlace(99);
            keepMomentum = 0;
            actionWork1 = 0;
            return true;
        case 607:
        case 609:
            StopDroppingMomentum();
            actionWork1 = 0;
            return true;
        case 608:
        case 658:
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 612: StartInPlace(1); return true;
        case 613: StartHeld(); return true;
        case 614: StartInPlace(); return true;
        case 615:
            StartInPlace(1);
            actionWork5 = 0;
            actionWork1 = actionWork4 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        case 619:
            actionWork1 = actionWork2 = 0;
            ClearVelocity();
            return true;
        default: return false;
    }
}

bool Tovik::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601: UpdateTripleBeam(); return true;
        case 602: UpdateShotRain602(); return true;
        case 603: UpdateFlight603(); return true;
        case 604: UpdateBitRing604(); return true;
        case 605: UpdateRam605(); return true;
        case 606: UpdateRisingCharge606(); return true;
        case 607: UpdateDive607(); return true;
        case 608: UpdateStarVolley(false); return true;
        case 658: UpdateStarVolley(true); return true;
        case 609: UpdateMeteor609(); return true;
        case 610: UpdateSpray610(); return true;
        case 611: UpdateBlast611(); return true;
        case 612: UpdateBombs612(); return true;
        case 613: UpdateHopShot613(); return true;
        case 614:
            if (StartFallIfUnsupported()) return true;
            SpellBackground();
            if (Tick()) return true;
            if (EnteredFrame(4)) DeclareAtAnchor();
            if (EnteredFrame(7)) {
                Spawn(864, AnchorX(), -AnchorY(), {3.0f, 6.0f, 0.0f});
                PlayCharacterSe(36);
            }
            return true;
        case 615:
            if (StartFallIfUnsupported()) return true;
            SpellBackground();
            if (Tick()) return true;
            if (EnteredFrame(0, 7)) {
                PlayCharacterSe(24);
                orbitLifetime = 600;
                orbitCommand = 0;
                for (int i = 0; i < 4; ++i)
                    Spawn(865, 0.0f, 100.0f, {90.0f * i, 0.0f, static_cast<float>(i)}, -1);
                for (int a = 0; a < 360; a += 45) {
                    const float p = static_cast<float>(a + 30) + static_cast<float>(RandomInt(40));
                    Spawn(848, 0.0f, 0.0f, {p, 13.0f, 2.0f}, p > 180.0f ? -1 : 1);
                }
            }
            if (EnteredFrame(0, 3)) Declare(-36.0f, 83.0f);
            return true;
        case 619: UpdateChargedBeam619(); return true;
        default: return false;
    }
}

void Tovik::UpdateTripleBeam() {
    if (StartFallIfUnsupported()) return;
    SpellBackground();
    if (sequenceIndex == 1) {
        if (actionTicks > (actionId == 600 ? 60 : 90)) {
            NextSequence();
            return;
        }
        if (actionTicks % 10 == 0) Effect(127, -100.0f, 0.0f, -1);
    }
    if (Tick()) return;
    if (EnteredFrame(0, 2)) Declare(-23.0f, 94.0f);
    if (EnteredSequence(1)) {
        Spawn(990, -80.0f, 130.0f, {});
        PlayCharacterSe(10);
        if (actionId == 600) {
            for (float s : {0.0f, 2.0f, 4.0f}) Spawn(850, 25.0f, 87.0f, {0.0f, 0.0f, s});
        } else {
            Spawn(851, 25.0f, 87.0f, {0.0f, 2.0f, 0.0f});
            Spawn(851, 25.0f, 87.0f, {0.0f, -2.0f, 0.0f});
            Spawn(851, 25.0f, 87.0f, {0.0f, 0.0f, 2.0f});
        }
    }
}

void Tovik::UpdateShotRain602() {
    if (StartFallIfUnsupported()) return;
    SpellBackground();
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0 && actionTicks <= 90) {
            Spawn(852, 25.0f, 150.0f, {0.0f, 0.0f, 5.0f});
            Effect(127, -100.0f, 0.0f, -1);
        }
        if (actionTicks > 120) {
            NextSequence();
            return;
        }
    }
    if (Tick()) return;
    if (EnteredFrame(0, 3)) Declare(18.0f, 83.0f);
    if (EnteredSequence(1)) {
        Spawn(990, -80.0f, 130.0f, {});
        PlayCharacterSe(11);
        for (float s : {0.0f, 2.0f, 4.0f}) Spawn(852, 25.0f, 150.0f, {0.0f, 0.0f, s});
    }
}

void Tovik::UpdateFlight603() {
    if (sequenceIndex == 6 && StartFallIfUnsupported()) return;
    SpellBackground();
    if (sequenceIndex == 1) speedY -= gravity;
    if (sequenceIndex == 3) {
        if (actionTicks % 10 == 0 && actionTicks <= 90)
            Spawn(853, 30.0f, 53.0f, {floatWork1, 0.0f, 5.0f});
        // Forward or up narrows the angle, back or down widens it; both
        // may apply in one frame.
        if (facing * stickX > 0 || stickY < 0) floatWork1 -= 0.2f;
        if (facing * stickX < 0 || stickY > 0) floatWork1 += 0.2f;
        speedX = 3.0f * CosDeg(180.0f - floatWork1);
        speedY = 3.0f * SinDeg(180.0f - floatWork1);
        if (actionTicks > 120) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4 || sequenceIndex == 5) {
        speedY -= gravity;
        if (Lands()) {
            SelectSequence(6);
            return;
        }
    }
    if (Tick()) return;
    if (EnteredFrame(0, 3)) Declare(18.0f, 83.0f);
    if (EnteredFrame(1, 0)) {
        Launch(-4.0f, 23.0f, 0.6f);
    }
    if (EnteredFrame(1, 9)) ClearVelocity();
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(11);
        floatWork1 = 60.0f;
        for (float s : {0.0f, 2.0f, 4.0f}) Spawn(853, 30.0f, 53.0f, {60.0f, 0.0f, s});
    }
    if (EnteredFrame(4, 1)) gravity = 0.5f;
}

void Tovik::UpdateBitRing604() {
    if (StartFallIfUnsupported()) return;
    SpellBackground();
    if (Tick()) return;
    if (EnteredSequence(1)) DeclareAtAnchor();
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(39);
        for (int i = 0; i < 5; ++i) {
            const float a = 72.0f * static_cast<float>(i);
            Spawn(854, AnchorX(), -AnchorY(), {a, 0.0f, static_cast<float>(i)},
                  CosDeg(-a) > 0.0f ? -1 : 1);
        }
    }
    if (sequenceIndex == 3 && actionTicks >= 10) {
        // The swing of the bits' lasers speeds up to 25 degrees, then eases.
        const bool rising = floatWork1 <= 25.0f;
        floatWork1 += flightAngle;
        flightAngle = rising ? flightAngle + 0.025f : std::max(flightAngle - 0.025f, 0.0f);
        if (actionTicks > 119) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4 && actionTicks > 19) NextSequence();
}

void Tovik::UpdateRam605() {
    if (sequenceIndex == 4 && StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1) SpellBackground();
    if (contactState == 1 && actionWork2 == 0) {
        actionWork2 = 1;
        PlayCharacterSe(14);
    }
    if (sequenceIndex == 1) {
        const bool pastMiddle = (facing == 1 && x > 640.0f) || (facing == -1 && x < 640.0f);
        // Once the hits are spent, an opponent pressed against the wall
        // ahead is his wall; with hits left he goes on hitting it.
        const bool atWall = GetWallSide() != 0 || (remainingHits == 0 && PressedAtWall(*this));
        if ((atWall && contactState != 1 && pastMiddle) ||
            (remainingHits == 0 && contactState == 2)) {
            NextSequence();
            Launch(-2.5f, 15.0f, 0.5f);
        }
        const float a = RandomWordFloat(60) - 30.0f;
        const float s = 15.0f + RandomWordFloat(10);
        SpawnAt(810, x - 90.0f * facing, y + 95.0f, static_cast<int8_t>(-facing), 1, {a, s, 2.0f});
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (Lands()) {
            SelectSequence(4);
            return;
        }
    }
    if (Tick()) return;
    if (EnteredFrame(0, 2)) Declare(0.0f, 70.0f);
    if (EnteredSequence(1)) {
        remainingHits = 20;
        PlayCharacterSe(13);
        Spawn(855, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        if (IsStandingOnGround()) SpawnEffect(127, x, 0.0f, facing, 1);
    }
    if (sequenceIndex == 1 && frameTimer == 0) {
        // A contact slows the ram for one frame; the next frame re-arms it.
        speedX = contactState != 0 ? 10.0f : 25.0f;
        contactState = 0;
    }
}

void Tovik::UpdateRisingCharge606() {
    if ((sequenceIndex == 0 || sequenceIndex == 4) && StartFallIfUnsupported()) return;
    SpellBackground();
    if (sequenceIndex == 1) {
        if (actionTicks > 40) NextSequence();
        if (actionTicks % 3 == 0) {
            const float a = 65.0f + RandomWordFloat(60);
            Spawn(810, 40.0f, 51.0f, {a, 15.0f, static_cast<float>(RandomUInt32() & 3u)});
        }
        if (contactState != 0 && ++actionWork1 > 3) {
            actionWork1 = 0;
            contactState = 0;
        }
    }
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        speedY -= 0.85f;
        speedX = std::max(speedX - 0.35f, 0.0f);
    }
    if (sequenceIndex == 3 && Lands()) NextSequence();
    if (Tick()) return;
    if (EnteredFrame(0, 3)) Declare(66.0f, 81.0f);
    if (EnteredSequence(1)) {
        Spawn(849, 61.0f, 232.0f, {-80.0f, 0.0f, 2.0f});
        Effect(127, 0.0f, 0.0f, -1);
        PlayCharacterSe(15);
        Launch(15.0f, 32.5f, 0.6f);
    }
}

void Tovik::UpdateDive607() {
    if (sequenceIndex == 4 && StartFallIfUnsupported()) return;
    if (sequenceIndex <= 2) SpellBackground();
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        PlayCharacterSe(16);
        Spawn(857, -200.0f, 275.0f, {0.0f, 0.0f, 3.0f});
        Spawn(857, -200.0f, 275.0f, {0.0f, 0.0f, 4.0f});
    }
    // The comet's head reports through the first counter once it has gone.
    if (sequenceIndex == 2 && actionWork1 == 1) {
        NextSequence();
        ClearVelocity();
        gravity = 0.5f;
        y = 1600.0f;
    }
    if (sequenceIndex == 3) {
        speedY -= 0.5f;
        if (Lands()) NextSequence();
    }
    if (Tick()) return;
    if (EnteredSequence(1)) {
        Spawn(857, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
        Declare(66.0f, 81.0f);
        speedX = -30.0f;
    }
}

void Tovik::UpdateStarVolley(bool air) {
    if (!air) {
        if (StartFallIfUnsupported()) return;
        SpellBackground();
    } else if (sequenceIndex == 5) {
        if (StartFallIfUnsupported()) return;
    } else {
        SpellBackground();
    }
    if (actionWork1 > 0 && (air || sequenceIndex <= 4)) {
        if (sequenceIndex <= 3 && actionWork1 % 4 == 1) {
            PlayCharacterSe(19);
            const float colour = static_cast<float>(RandomInt(4));
            Spawn(858, 25.0f, air ? 107.0f : 87.0f,
                  {20.0f * SinDeg(floatWork1), 10.0f, colour, 0.0f});
        }
        ++actionWork1;
        floatWork1 = floatWork1 >= 0.0f ? -(floatWork1 + 30.0f) : -(floatWork1 - 30.0f);
    }
    if ((sequenceIndex == 1 || sequenceIndex == 3) && actionTicks > 40) {
        NextSequence();
        return;
    }
    if (air && sequenceIndex == 4) {
        speedY -= gravity;
        if (Lands()) {
            SelectSequence(5);
            return;
        }
    }
    if (Tick()) return;
    if (EnteredSequence(5)) {
        SetAction(air ? 9 : 0);
        return;
    }
    if (EnteredSequence(1)) Declare(-23.0f, air ? 106.0f : 94.0f);
    if (EnteredFrame(2, 2)) actionWork1 = 1;
    if (air && EnteredFrame(4, 5)) gravity = 0.3f;
}

void Tovik::UpdateMeteor609() {
    if (StartFallIfUnsupported()) return;
    SpellBackground();
    if (Tick()) return;
    if (EnteredSequence(1)) DeclareAtAnchor();
    if (EnteredFrame(2, 4)) {
        PlayCharacterSe(20);
        Spawn(859, AnchorX(), -AnchorY(), {-90.0f, 60.0f, 5.0f});
        Effect(127, 200.0f, 0.0f, -1);
        SpawnEffect(127, x - 200.0f * facing, y, static_cast<int8_t>(-facing), -1);
        for (int i = 0; i < 18; ++i) {
            const float a = 20.0f * static_cast<float>(i) + static_cast<float>(RandomInt(10));
            const float s = 15.0f + static_cast<float>(RandomInt(75)) * 0.1f;
            SpawnAt(859, x + AnchorX() * facing, y, facing, SinDeg(-a) > 0.0f ? -1 : 1,
                    {a, s, 8.0f});
        }
    }
}

void Tovik::UpdateSpray610() {
    // This card shows no spell background and leaves the forecast alone.
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1) {
        const float angle = 6.0f * static_cast<float>(15 * actionWork2 + actionWork1);
        Spawn(861, 28.0f, 185.0f, {angle, 10.0f, static_cast<float>(actionWork2 % 4), 0.0f});
        ++actionWork2;
        ++actionWork1;
        if (actionTicks > 60) {
            NextSequence();
            return;
        }
    }
    if (Tick()) return;
    if (EnteredSequenceInto(5, 0)) return;
    if (EnteredFrame(0, 2)) Declare(-20.0f, 80.0f, false);
    if (EnteredFrame(0, 5)) {
        actionWork1 = 1;
        Spawn(861, 28.0f, 185.0f, {0.0f, 0.0f, 4.0f, 0.0f});
        Spawn(861, 28.0f, 185.0f, {0.0f, 0.0f, 5.0f, 0.0f});
    }
}

void Tovik::UpdateBlast611() {
    if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
    SpellBackground();
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speedY -= gravity;
        // The backward recoil slows to -1 and stays there.
        speedX = std::min(speedX + 0.75f, -1.0f);
        if (Lands()) SelectSequence(3);
    }
    if (Tick()) return;
    if (EnteredFrame(0, 9)) Declare(-23.0f, 94.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(20);
        ClampOpponentAngle(20.0f, -20.0f);
        Launch(-25.0f, 10.0f, 0.5f);
        Spawn(861, 73.0f, 95.0f, {aimAngle, 25.0f, 0.0f, 0.0f});
        Effect(127, 200.0f, 0.0f, -1);
    }
}

void Tovik::UpdateBombs612() {
    SpellBackground();
    if (StartFallIfUnsupported()) return;
    if (Tick()) return;
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(36);
        for (int i = 0; i < 5; ++i) {
            const float f = static_cast<float>(i);
            const float sx = 2.0f + 4.5f * f + static_cast<float>(RandomInt(20)) * 0.1f;
            Spawn(862, AnchorX(), -AnchorY(), {sx, 3.0f + 1.5f * f, 0.0f, 0.0f});
        }
    }
    if (EnteredSequence(1)) DeclareAtAnchor();
}

void Tovik::UpdateHopShot613() {
    SpellBackground();
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1) {
        speedY -= gravity;
        if (Lands()) {
            SelectSequence(2);
            return;
        }
    }
    if (sequenceIndex == 1 && actionTicks > 20) {
        SetAction(9);
        return;
    }
    if (Tick()) return;
    if (EnteredFrame(0, 3)) {
        ClearVelocity();
        Declare(-46.0f, 150.0f);
    }
    if (EnteredFrame(0, 6)) {
        PlayCharacterSe(7);
        HopBack();
        Spawn(863, 30.0f, 62.0f, {0.0f, 0.0f, 1.0f, 0.0f});
    }
}

void Tovik::UpdateChargedBeam619() {
    if (StartFallIfUnsupported()) return;
    SpellBackground();
    if ((sequenceIndex == 1 && actionTicks >= 45) || (sequenceIndex == 4 && actionTicks >= 90) ||
        (sequenceIndex == 5 && actionTicks >= 40)) {
        NextSequence();
        return;
    }
    if (Tick()) return;
    if (EnteredSequence(4)) Spawn(990, -80.0f, 130.0f, {});
    if (EnteredFrame(0, 3)) Declare(-16.0f, 100.0f);
    if (EnteredFrame(0, 5)) {
        Spawn(869, 100.0f, 105.0f, {0.0f, 0.0f, 11.0f});
        PlayCharacterSe(10);
        ++actionWork2;
    }
}
