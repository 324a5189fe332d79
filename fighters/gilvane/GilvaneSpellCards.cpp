// Gilvane's spell-card actions: the thrown block 600 (objects 890 and 850),
// the bolt fans 601 and 651 (851), the orb flight 602 (852), the sphere 603
// (853), the circle of pillars 604 (854), the five orbiting stones 605 (855,
// run down by orbiterTimer), the barrier 606 (856), the spiral sparks 607
// (857), the floor circle 610 (860, in which Gilvane regains spirit), the
// bolt pairs 611 and 661 (861), the rising pillars 612 (862), the seeds 613
// (863) and the start of 615; and its own system-card actions 695 and 696.
#include "battle/SpellDeclaration.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

void Gilvane::SpellGround() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
}

void Gilvane::Declare(float dx, float dy) {
    DeclareSpellCard(*this, x + dx * static_cast<float>(facing), y + dy);
}

bool Gilvane::SpellStep(int16_t hold) {
    SpellGround();
    if (sequenceIndex == 1 && actionTicks >= hold) {
        NextSequence();
        return true;
    }
    if (AdvanceInto(0)) return true;
    return false;
}

bool Gilvane::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 604: StartInPlace(); return true;
        case 601:
        case 611:
        case 651:
        case 661:
            floatWork1 = 10.0f;
            actionWork1 = actionWork2 = 0;
            StartInPlace();
            return true;
        case 602:
            actionWork1 = 0;
            ArmInPlace(99);
            return true;
        case 603:
            actionWork1 = actionWork2 = 0;
            StartInPlace();
            return true;
        case 612:
        case 613:
        case 615:
            StartStillContact();
            // 615 has no script of its own: the common handler runs it.
            if (actionId == 615) HoldFlag() = 1;
            return true;
        case 605:
        case 606:
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 607: StopDroppingMomentum(); return true;
        case 610: StartInPlace(1); return true;
        default: return false;
    }
}

bool Gilvane::UpdateSpellCard() {
    const float f = static_cast<float>(facing);
    switch (actionId) {
        case 600:
            SpellGround();
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 3)) Declare(-33.0f, 170.0f);
            if (EnteredFrame(0, 4)) Spawn(890, x + 66.0f * f, y + 67.0f, 1, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                Spawn(850, x - 55.0f * f, y + 230.0f, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(50);
            }
            if (EnteredFrame(0, 10)) PlayCharacterSe(3);
            return true;
        case 601: UpdateGroundVolley(false); return true;
        case 651:
            if (SpellAir()) return true;
            BoltFans(71.0f, 115.0f);
            AirSpellStep();
            return true;
        case 611: UpdateGroundVolley(true); return true;
        case 661:
            if (SpellAir()) return true;
            BoltPairs(true);
            AirSpellStep();
            return true;
        case 612:
            if (SpellStep(40)) return true;
            if (EnteredFrame(0, 4)) Declare(30.0f, 100.0f);
            if (EnteredFrame(0, 9)) {
                Environment::ShakeCamera(5.0f);
                PlayCharacterSe(17);
                // The generation count starts at 0: four generations in all.
                Spawn(862, x + 100.0f, y - 512.0f, 1, {-90.0f, 100.0f, 0.0f, 0.0f}, 1);
                Spawn(862, x - 100.0f, y - 512.0f, 1, {-90.0f, 100.0f, 0.0f, 0.0f}, -1);
            }
            return true;
        case 613:
            if (SpellStep(121)) return true;
            if (EnteredFrame(0, 4)) Spawn(863, x + f * HoldX(), y - HoldY(), 1, {0.0f, 0.0f, 3.0f});
            if (EnteredFrame(0, 8)) {
                Declare(20.0f, 240.0f);
                PlayCharacterSe(53);
            }
            if (EnteredSequence(1)) {
                for (int8_t side : {facing, static_cast<int8_t>(-facing)})
                    for (int i = 0; i < 3; ++i)
                        Spawn(863, x + f * HoldX(), y - HoldY() + 50.0f, 1,
                              {120.0f * static_cast<float>(i), 0.0f, 0.0f}, side);
            }
            return true;
        case 602: UpdateOrbFlight602(); return true;
        case 603:
            SpellGround();
            if ((sequenceIndex == 1 && actionTicks >= 121) ||
                (sequenceIndex == 2 && actionTicks >= 61)) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 8)) {
                // The declaration with the sphere between its parts; the
                // sphere's offset is not mirrored.
                StopTime(kSpellDeclareStopFrames);
                PlaySystemSe(23);
                SpawnEffect(115, x + 20.0f * f, y + 240.0f, facing, 1);
                Spawn(853, x + 20.0f, y + 240.0f, 1, {0.0f, 0.0f, 0.0f});
                UseHandCard(0, 0, kSpellDeclareBannerFrames);
                CutWeatherTimerOnSkillUse();
                AdvanceWeatherForecast();
                PlayCharacterSe(53);
            }
            return true;
        case 604:
            SpellGround();
            if ((sequenceIndex == 1 || sequenceIndex == 2) && actionTicks >= 90) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 2)) Declare(-10.0f, 85.0f);
            if (EnteredSequence(1)) {
                Spawn(854, x, y, -1, {0.0f, 0.0f, 0.0f});
                Spawn(854, x, y, -1, {0.0f, 0.3f, 8.0f});
                PlayCharacterSe(55);
            }
            return true;
        case 695: SystemCardBurstStep(7, false); return true;
        case 696:
            StartFallIfUnsupported();
            MomentumBrake(0.5f);
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 3)) Spawn(848, x, y, 1, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return true;
        case 605:
            if (SpellStep(41)) return true;
            if (EnteredSequence(1)) {
                PlayCharacterSe(59);
                orbiterTimer = 1200;
                for (int i = 0; i < 5; ++i)
                    Spawn(855, x, y + 100.0f, 1,
                          {72.0f * static_cast<float>(i), 0.0f, static_cast<float>(i)});
            }
            if (EnteredFrame(0, 4)) Declare(-51.0f, 75.0f);
            return true;
        case 606:
            if (SpellStep(32)) return true;
            if (EnteredFrame(0, 4)) Declare(30.0f, 95.0f);
            if (EnteredSequence(1)) {
                Spawn(856, x, y + 210.0f, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(12);
            }
            return true;
        case 607:
            SpellGround();
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 4)) Declare(30.0f, 100.0f);
            if (EnteredFrame(0, 9)) {
                Spawn(857, x, y + 210.0f, -1, {0.0f, 0.0f, 0.0f});
                Spawn(857, x, y + 210.0f, -1, {180.0f, 0.0f, 1.0f});
                PlayCharacterSe(57);
            }
            return true;
        case 610:
            if (SpellStep(48)) return true;
            if (EnteredSequence(1)) {
                // On the floor, whatever the fighter's height.
                Spawn(860, x, 0.0f, -1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(58);
            }
            if (EnteredFrame(0, 2)) Declare(13.0f, 86.0f);
            return true;
        default: return false;
    }
}

bool Gilvane::SpellAir() {
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
        return false;
    }
    speedY -= gravity;
    if (!HasLanded()) return false;
    SettleOnGround();
    SelectSequence(3);
    return true;
}

void Gilvane::AirSpellStep() {
    if (sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(3, 9)) return;
    if (EnteredFrame(0, 3)) Declare(41.0f, 192.0f);
    if (EnteredFrame(0, 4)) actionWork1 = 1;
    if (EnteredFrame(2, 2)) gravity = 0.5f;
}

void Gilvane::BoltFans(float dx, float dy) {
    if (actionWork1 <= 0) return;
    ++actionWork1;
    floatWork1 += 0.5f;
    if (actionWork1 % 2 == 0 || actionWork2 >= 20) return;
    const float s = SinDeg(10.0f * static_cast<float>(actionWork1));
    const float px = x + dx * static_cast<float>(facing);
    Spawn(851, px, y + dy, 1, {s * floatWork1, 25.0f, 1.0f});
    Spawn(851, px, y + dy, 1, {-s * floatWork1, 25.0f, 1.0f});
    Spawn(851, px, y + dy, 1, {-s * floatWork1, 25.0f, 2.0f});
    PlayCharacterSe(2);
    ++actionWork2;
}

void Gilvane::UpdateOrbFlight602() {
    const float f = static_cast<float>(facing);
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 0 || sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
        Declare(30.0f, 95.0f);
    if (sequenceIndex == 1) {
        // Its own attack strikes again 8 updates after each contact.
        if (contactState != 0 && ++actionWork1 >= 8) {
            contactState = 0;
            actionWork1 = 0;
        }
        if (frameIndex == 0 && frameTimer == 0) PlayCharacterSe(52);
        speedY -= gravity;
        if (actionTicks >= 180) {
            SetAction(9);
            gravity = 0.5f;
            return;
        }
        if (actionTicks % 5 == 0) Spawn(852, x, y + 100.0f, 1, {0.0f, 0.0f, 3.0f});
        if (HasLanded()) {
            NextSequence();
            SettleOnGround();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (!EnteredSequence(1)) return;
    Launch(2.0f, 3.5f, 0.05f);
    Spawn(852, x, y + 100.0f, -1, {0.0f, 0.0f, 0.0f});
    for (float a : {30.0f, -90.0f, 150.0f})
        Spawn(852, x + 150.0f * f * CosDeg(a), y + 100.0f + 150.0f * SinDeg(a), 1, {a, 0.0f, 1.0f});
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f})
        Spawn(852, x + 100.0f * f * CosDeg(a), y + 100.0f + 100.0f * SinDeg(a), 1,
              {a, 100.0f, 2.0f});
}

void Gilvane::BoltPairs(bool scattered) {
    if (actionWork1 <= 0) return;
    ++actionWork1;
    if (actionWork1 % 8 != 1 || actionWork2 >= 6) return;
    const float px = x + 63.0f * static_cast<float>(facing);
    const float up = scattered ? 0.1f * static_cast<float>(RandomInt(50)) - 80.0f : -80.0f;
    Spawn(861, px, y + 117.0f, 1, {up, 25.0f, 0.0f});
    const float down = scattered ? 0.1f * static_cast<float>(RandomInt(50)) + 80.0f : 80.0f;
    Spawn(861, px, y + 117.0f, 1, {down, 25.0f, 1.0f});
    PlayCharacterSe(64);
    ++actionWork2;
}

void Gilvane::UpdateGroundVolley(bool pairs) {
    SpellGround();
    if (pairs)
        BoltPairs(false);
    else
        BoltFans(63.0f, 117.0f);
    if (sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) Declare(33.0f, 188.0f);
    if (EnteredFrame(0, 4)) actionWork1 = 1;
}
