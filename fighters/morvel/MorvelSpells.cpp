// Morvel's spell cards 600..609 with the air forms 657 and 659, and its own
// system-card actions 695 and 696. Beyond the two fighters they stop the
// opponent's time, end or shorten the weather and open Morvel's guardless
// state.
#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/SpellDeclaration.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

bool Morvel::StartSpell() {
    switch (actionId) {
        case 600:
        case 603:
        case 606:
        case 607:
        case 609:
        case 657:
        case 659:
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 601:
        case 602:
        case 604:
        case 605:
        case 608:
            StartInPlace();
            keepMomentum = 0;
            if (actionId == 605 || actionId == 608) actionWork1 = 0;
            remainingHits = 1;
            return true;
        default: return false;  // 695 and 696 take the common start
    }
}

bool Morvel::UpdateSpell() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {600, 600, &Morvel::UpdateTwinTravellers},  {601, 601, &Morvel::UpdateGrabShock},
        {602, 602, &Morvel::UpdateGeyser},          {603, 603, &Morvel::UpdateLongQuake},
        {604, 604, &Morvel::UpdateWeatherBoulders}, {605, 605, &Morvel::UpdateDiveSlam},
        {606, 606, &Morvel::UpdateGuardless},       {607, 607, &Morvel::UpdateHeldBeam},
        {608, 608, &Morvel::UpdateFourStepRush},    {609, 609, &Morvel::UpdateSparkStream},
        {657, 657, &Morvel::UpdateHeldBeam},        {659, 659, &Morvel::UpdateSparkStream},
        {695, 695, &Morvel::UpdateCardBurst},       {696, 696, &Morvel::UpdateCardDash},
    };
    return RunActionRow(*this, kRows);
}

void Morvel::Declare(float dx, float dy) {
    DeclareSpellCard(*this, x + dx * static_cast<float>(facing), y + dy);
}

bool Morvel::SpellHead(bool unsupportedCheck) {
    if (unsupportedCheck) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    return false;
}

void Morvel::UpdateTwinTravellers() {
    SpellHead(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 8)) Declare(0.0f, 190.0f);
    if (EnteredFrame(0, 10)) {
        SpawnBothWays(850, x, y, {0.0f, 10.0f, 0.0f});
        EffectBothWays(127, x, y, -1);
        ShakeCamera(10.0f);
    }
}

void Morvel::UpdateGrabShock() {
    SpellHead(true);
    const float f = static_cast<float>(facing);
    if (sequenceIndex == 0 && contactState == 1 && target) {
        // The grab connected: the opponent is held still for the shock.
        target->SetAction(102);
        target->ClearVelocity();
        NextSequence();
        SpawnObjectWith(851, target->x, target->y + 100.0f, 1, 1, {0.0f, 4.0f, 0.0f}, 3);
        PlayCharacterSe(51);
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(50.0f, 110.0f);
    if (EnteredFrame(0, 6)) SparkRing(12, 30.0f, 20.0f, 3.0f, x + 110.0f * f, y);
    if (EnteredFrame(1, 3) && target) {
        DamageOpponent(1750, 800.0f, 1, 1);
        target->knockBackX = 24.0f;
        target->knockBackY = 15.0f;
        target->SetAction(74);
        PlayCharacterSe(52);
        ShakeCamera(10.0f);
        target->weatherImmunity = 900;
    }
}

void Morvel::UpdateGeyser() {
    SpellHead((sequenceIndex == 0 && frameIndex <= 3) || sequenceIndex == 4);
    const float f = static_cast<float>(facing);
    if (sequenceIndex == 1) {
        const float a = RandomFloat(60) + 80.0f;
        const float s = RandomFloat(10) + 5.0f;
        SpawnObjectWith(852, x + 45.0f * f, y + 166.0f, facing, 1, {a, s, 2.0f}, 3);
        if (actionTicks % 2 == 0)
            SpawnObjectWith(852, x + 45.0f * f, y + 166.0f, facing, 1, {a, 0.5f, 3.0f}, 3);
        if (actionTicks >= 20) {
            NextSequence();
            speedY *= 0.25f;
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        SlowTo(0.25f);
        if (LandIntoSequence(4)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) Declare(-25.0f, 160.0f);
    if (EnteredFrame(0, 9)) {
        float last = 0.0f;
        SparkRing(18, 20.0f, 25.0f, 3.0f, x + 100.0f * f, y, &last);
        Launch(15.0f, 35.0f, 0.5f);
        PlayCharacterSe(50);
        SpawnObjectWith(852, x, y, facing, -1, {last, 25.0f, 4.0f}, 3);
    }
}

void Morvel::UpdateLongQuake() {
    SpellHead(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 8)) Declare(0.0f, 190.0f);
    if (EnteredFrame(0, 11)) {
        SpawnObjectWith(853, x, y, facing, 1, {0.0f, 10.0f, 0.0f}, 3);
        EffectBothWays(127, x, y, -1);
        ShakeCamera(3.0f);
        PlayCharacterSe(10);
        SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
    }
}

void Morvel::UpdateWeatherBoulders() {
    SpellHead(true);
    if (actionWork1 == 1) {
        const float r = RandomFloat(360);
        floatWork1 = r;
        SpawnObjectWith(854, x, y + 100.0f, facing, 1, {r + 180.0f, 300.0f, 3.0f}, 3);
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 3)) {
        Declare(50.0f, 110.0f);
        actionWork1 = 1;
    }
    if (EnteredFrame(0, 4)) actionWork1 = 0;
    if (!EnteredFrame(0, 6)) return;
    const float px = x + 120.0f * static_cast<float>(facing);
    const float py = y + 90.0f;
    if (g_activeWeather == kWeatherNone) {
        SpawnObjectWith(854, px, py, facing, 1, {0.0f, 40.0f, 0.0f}, 3);
    } else {
        // The weather in force ends at the next world step.
        g_weatherTimer = 0;
        SpawnObjectWith(854, px, py, facing, 1, {0.0f, 60.0f, 6.0f}, 3);
        for (int32_t i = 0; i < 4; ++i) {
            const float a = RandomFloat(360);
            const float s = RandomFloat(5) + 5.0f;
            SpawnObjectWith(854, px, py, facing, 1, {a, s, 7.0f}, 3);
        }
    }
    SpawnObjectWith(854, px, py, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    RingOf(854, 12, 30.0f, 20.0f, 5.0f, px, py, nullptr);
    PlayCharacterSe(55);
}

void Morvel::UpdateDiveSlam() {
    SpellHead((sequenceIndex == 0 && frameIndex <= 3) || sequenceIndex == 6);
    const float f = static_cast<float>(facing);
    if (sequenceIndex <= 1 && contactState != 0 && ++actionWork1 >= 6) {
        // The slam hits again every 6 updates.
        actionWork1 = 0;
        contactState = 0;
    }
    if (sequenceIndex == 1 && actionTicks >= 20) {
        NextSequence();
        speedY = 0.0f;
        gravity = 1.0f;
        return;
    }
    if (sequenceIndex == 2 && actionTicks >= 30) {
        NextSequence();
        speedY = -50.0f;
        remainingHits = 1;
        PlayCharacterSe(53);
        SpawnObjectWith(855, x, y, facing, -1, {0.0f, 0.0f, 0.0f}, 3);
        return;
    }
    if (sequenceIndex == 3) {
        speedY -= gravity;
        const float ground = GetGroundHeight();
        if (y <= ground + 150.0f) {
            ClearVelocity();
            ShakeCamera(20.0f);
            SelectSequence(4);
            y = ground + 150.0f;
            SparkRing(18, 20.0f, 25.0f, 1.0f, x + 100.0f * f, ground);
            PlayCharacterSe(54);
            return;
        }
    } else if (sequenceIndex == 4 || sequenceIndex == 5) {
        if (FallIntoSequence(6)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) Declare(-25.0f, 160.0f);
    if (EnteredFrame(0, 9)) {
        SparkRing(18, 20.0f, 25.0f, 3.0f, x + 100.0f * f, y);
        Launch(7.0f, 35.0f, 0.5f);
        PlayCharacterSe(50);
    }
    if (EnteredFrame(4, 5)) {
        Launch(-5.0f, 10.0f, 0.5f);
    }
}

void Morvel::UpdateGuardless() {
    SpellHead(true);
    if (sequenceIndex == 1 && actionTicks >= 36) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        ShakeCamera(10.0f);
        PlayCharacterSe(57);
        // Drawn like the other rings: a stone pointing down the screen
        // (0..180 degrees) in front.
        for (int32_t i = 0; i < 12; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            SpawnObjectWith(856, x, y, facing, a <= 180.0f ? 1 : -1, {a, 30.0f, 1.0f}, 3);
        }
        SpawnObjectWith(856, x, y, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        SpawnObjectWith(856, x, y + 100.0f, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
        SpawnObjectWith(856, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 3.0f}, 3);
    }
    if (EnteredFrame(0, 3)) Declare(-72.0f, 178.0f);
    if (sequenceIndex >= 1) guardlessTimer = 900;
}

bool Morvel::AirSpellLanding() {
    if (actionId < 650 || (sequenceIndex != 3 && sequenceIndex != 4)) return false;
    speedY -= gravity;
    if (!HasLanded()) return false;
    SettleOnGround();
    SelectSequence(5);
    return true;
}

void Morvel::UpdateHeldBeam() {
    SpellHead(false);
    if (sequenceIndex == 1) {
        // The held beam eats into the weather timer.
        if (g_weatherTimer >= 5) g_weatherTimer -= 5;
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AirSpellLanding()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        ShakeCamera(10.0f);
        PlayCharacterSe(56);
        SpawnObjectWith(857, x + 90.0f * static_cast<float>(facing), y + 130.0f, facing, 1,
                        {15.0f, 0.0f, 3.0f}, 3);
    }
    if (EnteredFrame(0, 8)) Declare(-55.0f, 220.0f);
    if (actionId == 657 && EnteredFrame(3, 1)) gravity = 0.2f;
}

void Morvel::UpdateFourStepRush() {
    SpellHead(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) DeclareSpellCard(*this, LaunchX(), LaunchY());
    if (sequenceIndex == 1) {
        SlowTo(0.5f);
        if (EnteredFrame(1) || EnteredFrame(6)) ArmHits(1);
        if (EnteredFrame(5)) {
            PlayCharacterSe(14);
            SpawnObjectWith(858, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
        }
        if (EnteredFrame(0)) {
            // Four steps, then the last rush.
            if (actionWork1 >= 4) {
                NextSequence();
                ArmHits(1);
            } else {
                SpawnObjectWith(858, x, y, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
                PlayCharacterSe(14);
                ++actionWork1;
            }
        }
    } else if (sequenceIndex == 2) {
        if (EnteredFrame(2)) {
            speedX = 17.5f;
            SpawnObjectWith(858, x, y, facing, 1, {0.0f, 0.0f, 2.0f}, 3);
            PlayCharacterSe(17);
        }
        SlowTo(0.5f);
    }
}

void Morvel::UpdateSparkStream() {
    SpellHead(false);
    if (sequenceIndex == 1) {
        if (actionTicks <= 90 && actionTicks % 2 == 0) {
            const float px = LaunchX();
            const float py = LaunchY();
            const float a = RandomFloat(70) - 40.0f;
            const float s = RandomFloat(125) * 0.01f + 17.5f;
            SpawnObjectWith(859, px, py, facing, 1, {a, s, 0.0f}, 3);
            const float b = RandomFloat(360);
            const float t = RandomFloat(15) * 0.1f + 10.0f;
            SpawnObjectWith(859, px, py, facing, 1, {b, t, 1.0f}, 3);
        }
        if (actionTicks >= 100) {
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2) {
        NextSequence();
        return;
    }
    if (AirSpellLanding()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        ShakeCamera(3.0f);
        PlayCharacterSe(56);
    }
    if (EnteredFrame(0, 8)) Declare(-55.0f, 220.0f);
    if (actionId == 659 && EnteredFrame(3, 1)) gravity = 0.5f;
}

void Morvel::UpdateCardBurst() { SystemCardBurstStep(6, false); }

void Morvel::UpdateCardDash() {
    StartFallIfUnsupported();
    if (frameIndex > 5) SlowTo(3.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) {
        speedX = 15.0f;
        PlaySystemSe(29);
        keepMomentum = 0;
    }
    if (EnteredFrame(7)) speedX = 0.0f;
}
