// Jandra's spell cards 600..689: each declares itself once, keeps its spell
// background up while it runs and releases its objects (850..863).
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

// Sequences in which the action keeps the fighter on the floor; the others
// fall under gravity and land (velocity cleared, y on the ground).
bool Grounded(int32_t a, int16_t s) {
    switch (a) {
        case 650:
        case 655: return s == 5;
        case 603: return s == 0 || s == 4;
        case 607: return s == 4;
        case 608: return s == 2;
        case 660:
        case 663: return false;
        default: return true;
    }
}

}  // namespace

void Jandra::Declare(float px, float py) {
    StopTime(40);
    PlaySystemSe(23);
    SpawnEffect(115, px, py, facing, 1);
    UseHandCard(0, 0, 60);
    CutWeatherTimerOnSkillUse();
    AdvanceWeatherForecast();
}

bool Jandra::StartSpellCard() {
    const int16_t id = actionId;
    switch (id) {
        case 600:
        case 650:
            actionWork1 = 3;
            actionWork2 = actionWork3 = actionWork4 = 0;
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 601:
        case 602:
        case 605:
        case 606:
        case 655:
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 603:
        case 653:
            StartInPlace();
            keepMomentum = 0;
            actionWork1 = actionWork2 = actionWork3 = 0;
            remainingHits = 99;
            return true;
        case 604:
            actionWork1 = 0;
            keepMomentum = 0;
            StartInPlace();
            return true;
        case 607:
            StopDroppingMomentum();
            contactState = 0;
            actionWork1 = 0;
            remainingHits = 4;
            return true;
        case 608:
        case 610:
        case 613:
        case 658:
        case 660:
        case 663: StartInPlace(); return true;
        default: return false;
    }
}

bool Jandra::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!SpellActionBuilt(id)) return false;
    // The fall of the air sequences, or the floor.
    if (Grounded(id, sequenceIndex)) {
        if (StartFallIfUnsupported()) return true;
    } else if (id != 603 && id != 607 && id != 608 && id != 660 && id != 663) {
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            if (id == 650 || id == 655) SelectSequence(5);
            return true;
        }
    }
    switch (id) {
        case 600:
        case 650: UpdateBarrage(); break;
        case 601: UpdateTwinWave(); break;
        case 602: UpdateRing(); break;
        case 603: UpdateRisingDive(); break;
        case 604: UpdateSkyStrike(); break;
        case 605:
        case 655: UpdateBoltRing(); break;
        case 606: UpdateSummon(); break;
        case 607: UpdateFlightCard(); break;
        case 608: UpdateHop608(); break;
        case 610:
        case 660: UpdateField(); break;
        default: UpdateTripleShot(); break;
    }
    return true;
}

bool Jandra::SpellEnds(int16_t next) {
    if (!AdvanceFrame()) return false;
    SetAction(next);
    if (next == kActionFallPlain) gravity = 0.5f;
    return true;
}

void Jandra::UpdateBarrage() {
    const bool air = actionId == 650;
    if (sequenceIndex <= 3 && (!air || sequenceIndex < 4)) ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (air && EnteredSequence(5)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (EnteredSequence(1)) Declare(x, y + 220.0f);
    if (EnteredFrame(0, 1)) Spawn(850, x, y + 220.0f, {0.0f, 0.0f, 0.0f});
    if (sequenceIndex == 3) {
        if (actionTicks > 90) {
            NextSequence();
            if (air) gravity = 0.5f;
        } else if (actionTicks < 60 && actionTicks % 3 == 0) {
            PlayCharacterSe(5);
            const float r = RandomFloat(30) - 15.0f;
            for (float s : {5.0f, 4.0f}) Spawn(850, x + 65.0f * facing, y + 117.0f, {r, 40.0f, s});
        }
    }
}

void Jandra::UpdateTwinWave() {
    ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (EnteredSequence(1)) Declare(x, y + 60.0f);
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(100);
        const float g = GetGroundHeight();
        Spawn(851, x + 100.0f * facing, g, {0.0f, 0.0f, 10.0f});
        Spawn(851, x + 100.0f * facing, g, {0.0f, 0.0f, 10.0f}, 1, static_cast<int8_t>(-facing));
    }
}

void Jandra::UpdateRing() {
    ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (EnteredFrame(3)) Declare(x + 20.0f * facing, y + 100.0f);
    if (EnteredFrame(5)) {
        PlayCharacterSe(101);
        const float px = x + 30.0f * facing;
        const float py = y + 120.0f;
        Spawn(852, px, py, {0.0f, 4.5f, 1.0f});
        for (int i = 0; i < 12; ++i) {
            const float a = 30.0f * i;
            Spawn(805, px, py, {a, 20.0f * SinDeg(-a) + 7.0f, 4.0f});
        }
    }
}

void Jandra::UpdateRisingDive() {
    ShowSpellBackground(0, 2);
    const int16_t s = sequenceIndex;
    if (s != 0 && s != 4) {
        if (FallIntoSequence(4)) return;
    }
    if (actionWork1 % 2 == 0 && s < 4 && timeStop == 0) {
        const float a = RandomFloat(360);
        Spawn(817, x, y + 100.0f, {a, RandomFloat(2) + 6.0f, 2.0f});
    }
    auto release = [this] {
        Launch(-4.0f, 7.0f, 0.4f);
        SelectSequence(6);
    };
    if (s == 3) {
        if (timeStop == 0) {
            const float a = RandomFloat(360);
            Spawn(817, x, y + 100.0f, {a, RandomFloat(5) + 10.0f, 3.0f});
        }
        if (contactState == 1) {
            ClearVelocity();
            SelectSequence(5);
            return;
        }
        if (contactState != 0) {
            release();
            return;
        }
    } else if (s == 5) {
        const float px = x + 30.0f * facing;
        const float a1 = RandomFloat(360);
        Spawn(817, px, y + 65.0f, {a1, RandomFloat(4) + 10.0f, 2.0f});
        const float a2 = RandomFloat(360);
        Spawn(817, px, y + 65.0f, {a2, RandomFloat(5) + 15.0f, 3.0f});
        if (contactState != 0) {
            actionWork3 = 0;
            if (++actionWork2 > 3) {
                actionWork2 = 0;
                ArmHits(1);
            }
        }
        if (++actionWork3 > 4 || actionTicks > 59) {
            release();
            return;
        }
    }
    ++actionWork1;
    if (SpellEnds(kActionStand)) return;
    if (EnteredSequence(1)) {
        SkillCost();
        Launch(0.0f, 13.5f, 0.5f);
    }
    if (EnteredFrame(2, 3)) {
        ClearVelocity();
        Declare(x + 10.0f * facing, y + 116.0f);
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(12);
        ArmHits(1);
        speedX = 25.0f;
        speedY = -25.0f;
    }
    if (EnteredSequence(5)) SetAction(kActionStand);
}

void Jandra::UpdateSkyStrike() {
    ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (EnteredFrame(0, 4)) {
        Declare(x, y + 300.0f);
        Spawn(854, x, y + 300.0f, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 90) NextSequence();
    if (EnteredFrame(2, 10)) {
        actionWork1 = 1;
        PlayCharacterSe(100);
        Spawn(854, x - 7.0f * facing, y + 115.0f, {0.0f, 0.0f, 12.0f});
        Spawn(854, x - 7.0f * facing, y + 115.0f, {0.0f, 0.0f, 13.0f});
        Spawn(854, 320.0f, 480.0f, {0.0f, 0.075f, 14.0f}, 1, 1);
        Environment::ShakeCamera(8.0f);
    }
}

void Jandra::UpdateBoltRing() {
    const bool air = actionId == 655;
    if (sequenceIndex < 4) ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (air && EnteredSequence(5)) {
        SetAction(kActionFallPlain);
        gravity = 0.5f;
        return;
    }
    if (air && EnteredFrame(4, 6)) gravity = 0.5f;
    if (EnteredSequence(1)) Declare(x, y + 115.0f);
    if (sequenceIndex == 3) {
        if (actionTicks <= 40 && actionTicks % 17 == 0) {
            PlayCharacterSe(103);
            for (int i = 0; i < 12; ++i) {
                const float a = 30.0f * i + 15.0f;
                const float px = x + facing * CosDeg(-a) * 80.0f;
                const float py = y + SinDeg(-a) * 20.0f + 100.0f;
                Spawn(855, px, py, {a, 25.0f, 5.0f});
                Spawn(855, px, py, {a, 25.0f, 4.0f});
            }
        }
        if (actionTicks >= 44) NextSequence();
    }
}

void Jandra::UpdateSummon() {
    if (sequenceIndex < 5) ShowSpellBackground(0, 2);
    if (SpellEnds(kActionStand)) return;
    if (EnteredSequence(1)) Declare(x, y + 115.0f);
    if (EnteredSequence(3)) {
        PlayCharacterSe(104);
        Spawn(856, x, y + 115.0f, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 4 && actionTicks >= 150) NextSequence();
}

void Jandra::LandWithShock() {
    speedY -= gravity;
    if (!HasLanded()) return;
    SettleOnGround();
    NextSequence();
    Spawn(858, x, y, {0.0f, 0.0f, 0.0f});
}

void Jandra::UpdateFlightCard() {
    if (sequenceIndex < 3) ShowSpellBackground(0, 2);
    const int16_t s = sequenceIndex;
    if (s == 1) {
        floatWork1 = std::max(floatWork1 * 0.92f, 1.0f);
        SetVelocityFromAngle(flightAngle, floatWork1);
    } else if (s == 2 || s == 3) {
        const int16_t before = sequenceIndex;
        LandWithShock();
        if (sequenceIndex != before) return;
    }
    if (SpellEnds(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(x - 30.0f * facing, y + 130.0f);
    if (EnteredSequence(1)) {
        flightAngle = -60.0f;
        floatWork1 = 30.0f;
        SetVelocityFromAngle(flightAngle, floatWork1);
        Spawn(857, x, y, {0.0f, 0.0f, 7.0f});
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0) PlayCharacterSe(105);
        if (contactState != 0 && ++actionWork1 > 9) {
            actionWork1 = 0;
            contactState = 0;
        }
        if (actionTicks > 47) {
            NextSequence();
            speedX = speedY = gravity = 0.0f;
            Spawn(857, x, y, {0.0f, 0.0f, 9.0f});
            return;
        }
        const float sx = x + facing * SpawnX();
        const float sy = y - SpawnY();
        for (float seq : {6.0f, 3.0f}) {
            const float dy = 40.0f - RandomFloat(80);
            const float dx = 40.0f - RandomFloat(80);
            Spawn(857, sx + dx, sy + dy, {0.0f, 0.0f, seq});
        }
        const float dy = 20.0f - RandomFloat(40);
        const float dx = 20.0f - RandomFloat(40);
        Spawn(857, sx + dx, sy + dy, {0.0f, 0.0f, 4.0f});
    }
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(106);
        Environment::ShakeCamera(10.0f);
        ArmHits(1);
    }
    if (EnteredFrame(2, 11)) gravity = 0.5f;
}

void Jandra::UpdateHop608() {
    ShowSpellBackground(0, 2);
    if (sequenceIndex == 1) {
        LandWithShock();
        if (sequenceIndex != 1) return;
    }
    if (SpellEnds(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(x - 30.0f * facing, y + 130.0f);
    if (EnteredSequence(1)) {
        Launch(4.0f, 40.0f, 5.0f);
    }
    if (sequenceIndex == 1) {
        const float sx = x + facing * SpawnX();
        const float sy = y - SpawnY();
        for (float seq : {6.0f, 3.0f}) {
            const float dy = 40.0f - RandomFloat(80);
            const float dx = 40.0f - RandomFloat(80);
            Spawn(858, sx + dx, sy + dy, {0.0f, 0.0f, seq});
        }
    }
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(107);
        Environment::ShakeCamera(10.0f);
    }
}

void Jandra::UpdateField() {
    ShowSpellBackground(0, 2);
    if (spellEffectTimer > 0) spellEffectTimer = 90;
    if (SpellEnds(actionId == 660 ? kActionFallPlain : int16_t{kActionStand})) return;
    if (EnteredFrame(0, 3)) Declare(x, y + 125.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(108);
        spellEffectTimer = 90;
        Spawn(860, x, y + 110.0f, {0.0f, 0.0f, 0.0f}, -1);
    }
}

void Jandra::UpdateTripleShot() {
    ShowSpellBackground(0, 2);
    if (SpellEnds(actionId == 663 ? kActionFallPlain : int16_t{kActionStand})) return;
    if (EnteredSequence(1)) Declare(x, y + 215.0f);
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(109);
        for (float a : {0.0f, -30.0f, 30.0f}) SpawnAtPoint(863, {a, 35.0f, 0.0f});
    }
    if (sequenceIndex == 3 && actionTicks >= 60) NextSequence();
}
