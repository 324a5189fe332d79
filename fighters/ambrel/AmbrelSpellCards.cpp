// Ambrel's spell cards 600..607 and 611 and its own system-card actions
// 695 and 696.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

void Ambrel::Declare(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

bool Ambrel::StartSpell() {
    switch (actionId) {
        case 600:
            actionWork1 = 0;
            ArmInPlace(1);
            return true;
        case 601:
        case 611: ArmInPlace(1); return true;
        case 602:
        case 605:
        case 606:
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork3 = 0;
            return true;
        case 603:
            actionWork1 = 0;
            remainingHits = 0;
            StartInPlace(1);
            return true;
        case 604:
            ArmInPlace(1);
            actionWork1 = actionWork2 = 0;
            return true;
        case 607:
            StartInPlace();
            ButtonHeld() = 1;
            return true;
        default: return StartStoryMove();
    }
}

bool Ambrel::UpdateSpell() {
    static constexpr ActionRow<Ambrel> kRows[] = {
        {600, 600, &Ambrel::UpdateRush},        {601, 601, &Ambrel::UpdateCatchBlow},
        {602, 602, &Ambrel::UpdateAimedSpell},  {603, 603, &Ambrel::UpdateLongRush},
        {604, 604, &Ambrel::UpdateCatchBlow},   {605, 605, &Ambrel::UpdateAimedSpell},
        {606, 606, &Ambrel::UpdateRockDrop},    {607, 607, &Ambrel::UpdateEruption},
        {611, 611, &Ambrel::UpdateLightPillar}, {695, 696, &Ambrel::UpdateSystemCard},
    };
    return RunActionRow(*this, kRows) || UpdateStoryMove();
}

void Ambrel::UpdateRush() {
    ShowSpellBackground(4, 2);
    if ((sequenceIndex == 0 && frameIndex >= 10) || sequenceIndex == 1 || sequenceIndex == 4)
        StartFallIfUnsupported();
    if (SparkRush(25.0f, 17.5f, true, 50)) return;
    if (EnteredFrame(0, 2)) Declare(0.0f, 100.0f);
    if (EnteredFrame(0, 11)) {
        speedX = 5.0f;
        accelerationX = 1.0f;
        PlayCharacterSe(50);
    }
    if (EnteredSequence(3)) {
        Launch(-10.0f, 8.0f, 0.75f);
    }
}

void Ambrel::UpdateLongRush() {
    ShowSpellBackground(4, 2);
    if ((sequenceIndex == 0 && frameIndex >= 10) || sequenceIndex == 1 || sequenceIndex == 4)
        StartFallIfUnsupported();
    if (sequenceIndex == 1) {
        TrailRunStep(853, 3.0f, 0.1f, 4.0f, 3.0f, false);
        // More flyers come in from the screen edge behind Ambrel.
        if (actionTicks % 4 == 0 && actionTicks < 120) {
            const BattleCamera& cam = g_battleCamera;
            const float p0 = 6.0f + RandomFloat(12);
            const float p1 = 2.0f + RandomFloat(8);
            const float fromY = y + 20.0f + RandomFloat(300);
            const float fromX = facing == 1 ? cam.visibleLeft - 50.0f : cam.visibleRight + 50.0f;
            SpawnObjectWith(853, fromX, fromY, facing, 1, {p0, p1, 0.0f}, 3);
        }
        if (actionTicks >= 150) NextSequence();
    }
    TrailStopStep(853, 3.0f, 0.1f);
    if (AdvanceInto(kActionStand)) {
        ClearVelocity();
        return;
    }
    if (EnteredFrame(0, 2)) Declare(0.0f, 100.0f);
    if (EnteredSequence(3)) {
        Launch(-3.0f, 8.0f, 0.75f);
    }
}

void Ambrel::Catch() {
    if (target) {
        target->SetAction(102);
        target->ClearVelocity();
    }
    NextSequence();
}

void Ambrel::UpdateCatchBlow() {
    const bool exchange = actionId == 604;
    ShowSpellBackground(4, 2);
    StartFallIfUnsupported();
    if (sequenceIndex == 0 && contactState == 1) {
        Catch();
        return;
    }
    if (EndRule()) return;
    if (EnteredFrame(0, 2)) Declare(-117.0f, 114.0f);
    if (EnteredFrame(1, 3)) PlayCharacterSe(51);
    if (exchange) {
        if (EnteredFrame(0, 6)) SparkRing(x + 120.0f * facing, y, 8, 45.0f, 40, 13.0f);
        if (sequenceIndex == 2) UpdateHealthExchange();
        return;
    }
    if (EnteredFrame(0, 4)) speedX = 20.0f;
    if (EnteredFrame(0, 7)) SparkRing(x + 120.0f * facing, y, 8, 45.0f, 40, 13.0f);
    if (EnteredFrame(0, 8)) speedX = 0.0f;
    if (!EnteredFrame(1, 14) || !target) return;
    // Half the opponent's health; at 1 or less the blow takes nothing.
    floatWork1 = target->health <= 1 ? 0.0f : static_cast<float>(target->health) * 0.5f;
    DamageOpponent(TruncToInt32(floatWork1), 850.0f, 1, 0);
    target->knockBackX = 24.0f;
    target->knockBackY = 15.0f;
    target->SetAction(74);
    PlayCharacterSe(52);
    ShakeCamera(20.0f);
    SpawnEffect(12, target->x, target->y + 100.0f, facing, 1);
    SparkRing(x + 120.0f * facing, y, 8, 45.0f, 40, 13.0f);
}

void Ambrel::UpdateHealthExchange() {
    if (!target) return;
    const float tx = target->x, ty = target->y + 100.0f;
    if (EnteredSequence(2)) {
        for (int k = 0; k < 8; ++k)
            Spawn(854, 0.0f, 100.0f, {45.0f * static_cast<float>(k), 0.0f, 0.0f});
        for (int k = 0; k < 8; ++k)
            SpawnObjectWith(854, tx, ty, facing, 1, {45.0f * static_cast<float>(k), 0.0f, 1.0f}, 3);
        PlayCharacterSe(55);
    }
    if (actionWork1 == 1) {
        floatWork1 = target->health;
        flightAngle = health;
        target->health = TruncToInt16(flightAngle);
        health = TruncToInt16(floatWork1);
        ShakeCamera(3.0f);
        SparkRing(x + 120.0f * facing, y, 8, 45.0f, 40, 13.0f);
        SpawnObjectWith(854, tx, ty, facing, 1, {0.0f, 0.0f, 5.0f}, 3);
        for (int i = 0; i < 6; ++i) {
            const float a = RandomFloat(360);
            SpawnObjectWith(854, tx, ty, facing, 1, {a, 10.0f + 0.1f * RandomFloat(75), 4.0f}, 3);
        }
        Spawn(854, 0.0f, 100.0f, {0.0f, 0.0f, 5.0f});
        for (int i = 0; i < 6; ++i) {
            const float a = RandomFloat(360);
            Spawn(854, 0.0f, 0.0f, {a, 10.0f + 0.1f * RandomFloat(75), 4.0f});
        }
        PlayCharacterSe(56);
        actionWork1 = 2;
        actionWork2 = 0;
    }
    if (actionWork1 == 2 && ++actionWork2 == 30) {
        target->knockBackX = 5.0f;
        target->knockBackY = 10.0f;
        target->SetAction(71);
        NextSequence();
    }
}

void Ambrel::UpdateAimedSpell() {
    const bool aimed = actionId == 602;
    ShowSpellBackground(4, 2);
    StartFallIfUnsupported();
    if (actionWork1 == 1 && sequenceIndex == 0) {
        if (actionWork2 % 5 == 0) {
            const float n = static_cast<float>(actionWork3);
            if (aimed) {
                contactState = 1;
                AimBetween(-10.0f, 10.0f);
                PlayCharacterSe(14);
                if (actionWork3 < 5) {
                    Spawn(852, 90.0f, 180.0f, {floatWork3 - 18.0f * n + 25.0f, 7.0f, 0.0f});
                    ++actionWork3;
                }
            } else {
                PlayCharacterSe(14);
                if (actionWork3 < 6) {
                    Spawn(855, 90.0f, 180.0f, {15.0f - 60.0f * n, 7.0f, 0.0f});
                    ++actionWork3;
                }
            }
        }
        ++actionWork2;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) Declare(0.0f, 140.0f);
    if (EnteredFrame(0, 4)) actionWork1 = 1;
}

void Ambrel::UpdateRockDrop() {
    ShowSpellBackground(4, 2);
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 7)) Declare(-102.0f, 164.0f);
    if (!EnteredFrame(0, 10)) return;
    SpawnObjectWith(856, target ? target->x : x, 1000.0f, facing, 1, {0.0f, -80.0f, 0.0f}, 3);
    PlayCharacterSe(53);
}

void Ambrel::UpdateEruption() {
    ShowSpellBackground(4, 2);
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) Declare(-117.0f, 162.0f);
    if (!EnteredFrame(2, 3)) return;
    ShakeCamera(7.0f);
    PlayCharacterSe(20);
    SparkRing(x + 180.0f * facing, y, 12, 30.0f, 30, 10.0f);
    Spawn(857, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
}

void Ambrel::UpdateLightPillar() {
    ShowSpellBackground(4, 2);
    StartFallIfUnsupported();
    if (EndRule()) return;
    if (EnteredFrame(0, 5)) Declare(-97.0f, 122.0f);
    if (!EnteredFrame(0, 10)) return;
    Spawn(861, 200.0f, 0.0f, {0.0f, 10.0f, 0.0f});
    Spawn(861, 200.0f, 0.0f, {0.0f, 10.0f, 4.0f}, -1);
    PlayCharacterSe(10);
}

void Ambrel::UpdateSystemCard() {
    if (actionId == 696) {
        UpdateFarA();  // the slide with the far attack's motion
        return;
    }
    SystemCardBurstStep(5, false);
}
