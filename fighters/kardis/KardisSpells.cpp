// Kardis's spell cards 200..209: actions 600..609 on the ground, 650, 653,
// 655 and 659 in the air, and the two actions no card starts, 599 and 658.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The screen frame that the first two cards' declarations put up.
constexpr int32_t kSpellFrameDuration = 60;

}  // namespace

// ---- Shared notation ----

void Kardis::SpellObject(int16_t id, float dx, float dy, int8_t l, std::initializer_list<float> p) {
    SpawnObjectWith(id, x + dx * facing, y + dy, facing, l, p, 4);
}

void Kardis::HandObject(int16_t id, int8_t l, std::initializer_list<float> p) {
    SpawnObjectWith(id, AnchorX(), AnchorY(), facing, l, p, 4);
}

void Kardis::DeclareSpell(const SpellDeclaration& d) {
    if (d.cardFirst) {
        UseHandCard(0, 0, 60);
        CutWeatherTimerOnSkillUse();
    }
    StopTime(d.stop);
    if (d.ownSound >= 0) PlayCharacterSe(d.ownSound);
    PlaySystemSe(23);
    const auto effect = [this, &d] { SpawnEffect(115, d.effectX, d.effectY, facing, 1); };
    if (!d.effectLast) effect();
    if (!d.cardFirst && !d.cardBefore) {
        UseHandCard(0, 0, 60);
        CutWeatherTimerOnSkillUse();
    }
    AdvanceWeatherForecast();
    if (d.effectLast) effect();
}

void Kardis::DeclareAt(int16_t stop, float dx, float dy, bool effectLast) {
    SpellDeclaration d;
    d.stop = stop;
    d.effectX = x + dx * facing;
    d.effectY = y + dy;
    d.effectLast = effectLast;
    DeclareSpell(d);
}

void Kardis::DeclareAtHand(bool effectLast) {
    SpellDeclaration d;
    d.effectX = AnchorX();
    d.effectY = AnchorY();
    d.effectLast = effectLast;
    DeclareSpell(d);
}

bool Kardis::SpellAirStep(int16_t landing) {
    if (sequenceIndex == landing) {
        StartFallIfUnsupported();
        return false;
    }
    ApplyGravity();
    if (!HasLanded()) return false;
    SelectSequence(landing);
    ClearVelocity();
    y = GetGroundHeight();
    return true;
}

bool Kardis::SpellAdvance(int16_t landing) {
    if (AdvanceInto(kActionStand)) return true;
    if (landing >= 0 && EnteredSequence(landing)) {
        SetAction(9);
        return true;
    }
    return false;
}

// ---- Starts ----

bool Kardis::StartSpell() {
    switch (actionId) {
        case 599:
            contactState = 1;
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            ClearVelocity();
            return true;
        case 600:
        case 601:
        case 605:
        case 606:
        case 607:
        case 650:
        case 655: ClearVelocity(); return true;
        case 602:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 603:
        case 604:
        case 653: StartInPlace(1); return true;
        case 608:
            ClearVelocity();
            ArmDroppingMomentum(1);
            return true;
        case 609:
        case 659:
            actionWork1 = 0;
            floatWork1 = 0.0f;
            ArmInPlace(9);
            return true;
        default: return StartLaterSpell();
    }
}

// ---- Updates ----

bool Kardis::UpdateSpell() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {599, 599, &Kardis::UpdateScatterShot}, {600, 600, &Kardis::UpdateBlast},
        {601, 601, &Kardis::UpdateOrbBeam},     {602, 602, &Kardis::UpdateSweepingBeams},
        {603, 603, &Kardis::UpdateRing},        {604, 604, &Kardis::UpdateOrbitingSuns},
        {605, 605, &Kardis::UpdateFallingSun},  {606, 606, &Kardis::UpdatePullingSun},
        {607, 607, &Kardis::UpdateWave},        {608, 608, &Kardis::UpdateCharge},
        {609, 609, &Kardis::UpdateDive},        {650, 650, &Kardis::UpdateBlast},
        {653, 653, &Kardis::UpdateRing},        {655, 655, &Kardis::UpdateFallingSun},
        {658, 658, &Kardis::UpdateVolley},      {659, 659, &Kardis::UpdateDive},
    };
    return RunActionRow(*this, kRows) || UpdateLaterSpell();
}

void Kardis::UpdateBlast() {
    const bool air = actionId == 650;
    ShowSpellBackground(0, 2);
    if (air ? SpellAirStep(3) : StartFallIfUnsupported()) return;
    if (SpellAdvance(air ? 3 : -1)) return;
    if (EnteredSequence(1)) {
        DeclareAt(60, 3.0f, 120.0f, false);
        SpawnDeclarationFrame(kSpellFrameDuration);
    }
    if (!EnteredFrame(2, 1)) return;
    if (air) {
        SpellObject(850, 51.0f, 108.0f, 1, {45.0f, 0.0f, 7.0f});
        SpellObject(850, 51.0f, 108.0f, 1, {45.0f, 0.0f, 6.0f});
    } else {
        SpellObject(850, 85.0f, 136.0f, 1, {0.0f, 0.0f, 7.0f});
        SpellObject(850, 23.0f, 136.0f, 1, {0.0f, 0.0f, 6.0f});
    }
    PlayCharacterSe(100);
    ShakeCamera(5.0f);
    if (!air) return;
    Launch(-5.0f, 12.5f, 0.3f);
}

void Kardis::UpdateOrbBeam() {
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (sequenceIndex == 2) {
        speedX = std::min(speedX + 0.5f, -1.0f);
        if (actionTicks % 5 == 0) HandObject(851, 1, {0.0f, 0.0f, 6.0f});
        if (actionTicks % 3 == 0) {
            const float a = RandomFloat(160) - 80.0f;
            const float v = RandomFloat(45) + 20.0f;
            HandObject(851, 1, {a, v, 11.0f});
        }
        if (actionTicks >= 120) {
            speedX = 0.0f;
            NextSequence();
            return;
        }
    }
    if (SpellAdvance(-1)) return;
    if (EnteredSequence(1)) {
        SpellDeclaration d;
        d.stop = 60;
        d.ownSound = 101;
        d.effectX = x + 114.0f * facing;
        d.effectY = y + 137.0f;
        DeclareSpell(d);
        SpawnDeclarationFrame(kSpellFrameDuration);
        HandObject(851, 1, {0.0f, 0.0f, 7.0f});
    }
    if (EnteredSequence(2)) {
        PlayCharacterSe(102);
        speedX = -10.0f;
    }
}

void Kardis::UpdateSweepingBeams() {
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0 && actionTicks <= 90) {
            SpellObject(852, 25.0f, 150.0f, 1, {0.0f, 0.0f, 5.0f});
            SpawnEffect(127, x - 100.0f * facing, y, facing, -1);
        }
        if (actionTicks > 120) {
            NextSequence();
            return;
        }
    }
    if (SpellAdvance(-1)) return;
    if (EnteredFrame(0, 3)) DeclareAt(40, 18.0f, 83.0f, false);
    if (!EnteredSequence(1)) return;
    // No parameters: the card's emblem behind her, not a satellite pair.
    SpawnObject(990, x - 80.0f * facing, y + 130.0f, facing, 1, nullptr, 0);
    PlayCharacterSe(11);
    for (const float kind : {0.0f, 2.0f, 4.0f})
        SpellObject(852, 25.0f, 150.0f, 1, {0.0f, 0.0f, kind});
}

void Kardis::UpdateRing() {
    const bool air = actionId == 653;
    ShowSpellBackground(0, 2);
    if (air ? SpellAirStep(4) : StartFallIfUnsupported()) return;
    if (SpellAdvance(air ? 4 : -1)) return;
    if (EnteredSequence(1)) {
        DeclareAtHand(true);
        SpellObject(853, 40.0f, 320.0f, 1, {0.0f, 0.0f, 0.0f});
        if (!air) PlayCharacterSe(117);
    }
    if (EnteredFrame(3, 2)) PlayCharacterSe(103);
    if (air && EnteredFrame(3, 10)) gravity = 0.5f;
}

void Kardis::UpdateOrbitingSuns() {
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (SpellAdvance(-1)) return;
    if (EnteredFrame(0, 4)) DeclareAt(40, 0.0f, 111.0f, false);
    if (EnteredFrame(0, 5)) {
        SpellObject(854, 0.0f, 100.0f, -1, {0.0f, 0.0f, 2.0f});
        SpellObject(854, 0.0f, 100.0f, -1, {0.0f, 0.0f, 3.0f});
    }
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(104);
    SpellObject(854, 0.0f, 100.0f, 1, {0.0f, 0.0f, 4.0f});
    for (const float kind : {0.0f, 5.0f})
        for (int32_t i = 0; i < 5; ++i)
            SpellObject(854, 0.0f, 100.0f, 1, {72.0f * static_cast<float>(i), 0.0f, kind});
}

void Kardis::UpdateFallingSun() {
    const bool air = actionId == 655;
    ShowSpellBackground(0, 2);
    if (air ? SpellAirStep(4) : StartFallIfUnsupported()) return;
    if (sequenceIndex == 2 && actionTicks >= 120) {
        NextSequence();
        return;
    }
    if (SpellAdvance(air ? 4 : -1)) return;
    if (EnteredSequence(1)) {
        DeclareAtHand(true);
        SpellObject(855, 40.0f, 220.0f, 1, {0.0f, 0.0f, 4.0f});
        PlayCharacterSe(105);
    }
    if (EnteredSequence(2)) HandObject(855, 1, {0.0f, 0.0f, 0.0f});
    if (air && EnteredFrame(3, 10)) gravity = 0.5f;
}

void Kardis::UpdatePullingSun() {
    StartFallIfUnsupported();
    if (sequenceIndex < 4) ShowSpellBackground(0, 2);
    if (SpellAdvance(-1)) return;
    if (EnteredFrame(0, 1)) SpellObject(856, 40.0f, 220.0f, 1, {0.0f, 0.0f, 4.0f});
    if (EnteredSequence(1)) DeclareAtHand(true);
    if (EnteredSequence(3)) {
        PlayCharacterSe(107);
        HandObject(856, 1, {0.0f, 0.0f, 0.0f});
    }
}

void Kardis::UpdateWave() {
    StartFallIfUnsupported();
    if (sequenceIndex < 4) ShowSpellBackground(0, 2);
    if (sequenceIndex == 3 && actionTicks >= 90) {
        NextSequence();
        return;
    }
    if (SpellAdvance(-1)) return;
    if (EnteredSequence(1)) DeclareAt(40, 17.0f, 297.0f, true);
    if (EnteredSequence(3)) SpellObject(857, 82.0f, 0.0f, 1, {0.0f, 0.0f, 8.0f});
}

void Kardis::UpdateCharge() {
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    switch (sequenceIndex) {
        case 1:
            if (contactState != 0 && ++actionWork1 >= 5) {
                actionWork1 = 0;
                ArmHits(1);
            }
            if (actionTicks >= 6) {
                speedX *= 0.5f;
                NextSequence();
                return;
            }
            break;
        case 2: speedX = std::max(speedX - 0.1f, 0.0f); break;
        case 3:
            speedX = std::max(speedX - 0.5f, -3.0f);
            if (actionTicks >= 45) {
                NextSequence();
                return;
            }
            break;
        case 4: speedX = std::min(speedX + 0.1f, 0.0f); break;
        default: break;
    }
    if (SpellAdvance(-1)) return;
    if (EnteredFrame(0, 3)) DeclareAt(40, 3.0f, 120.0f, true);
    if (EnteredFrame(0, 15)) {
        PlayCharacterSe(42);
        speedX = 17.5f;
    }
    if (EnteredSequence(1)) SpellObject(858, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(110);
        HandObject(858, 1, {0.0f, 15.0f, 3.0f});
    }
}

void Kardis::UpdateDive() {
    const bool air = actionId == 659;
    const int16_t s = sequenceIndex;
    if (s == 4) {
        StartFallIfUnsupported();
        speedX = std::max(speedX - 2.0f, 0.0f);
    } else if (s >= 1 || air) {
        ShowSpellBackground(0, 2);
    }
    if (!air && s == 0) ApplyGravity();
    if (s == 2 || s == 3) {
        if (LandRunningIntoSequence(4)) return;
        if (contactState != 0 && contactState != 3 && remainingHits > 0 && ++actionWork1 >= 2) {
            actionWork1 = 0;
            contactState = 0;
        }
        speedX = 18.0f * floatWork1;
        speedY = -10.0f * floatWork1;
        floatWork1 = std::min(floatWork1 + 0.2f, 1.0f);
    }
    if (SpellAdvance(-1)) return;
    if (!air && EnteredFrame(0, 2)) {
        speedY = 13.5f;
        gravity = 0.3f;
        for (int32_t i = 0; i < 15; ++i) {
            const float a = RandomFloat(10) + 24.0f * static_cast<float>(i);
            const float v = RandomFloat(4) + 12.5f;
            SpawnObjectWith(859, x, y, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, v, 3.0f}, 3);
        }
    }
    if (!air && EnteredFrame(0, 3)) {
        UseHandCard(0, 0, 60);
        CutWeatherTimerOnSkillUse();
    }
    if (!air && EnteredFrame(0, 5)) contactState = 0;
    if (EnteredSequence(1)) {
        SpellDeclaration d;
        d.effectX = x + 6.0f * facing;
        d.effectY = y + 135.0f;
        d.effectLast = true;
        d.cardFirst = air;
        d.cardBefore = !air;
        DeclareSpell(d);
        ArmInPlace(7);
    }
    if (EnteredSequence(2)) PlayCharacterSe(111);
    if (EnteredFrame(2, 1)) {
        SpellObject(859, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        SpellObject(859, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
        SpellObject(859, 0.0f, 0.0f, -1, {0.0f, 0.0f, 2.0f});
    }
}

void Kardis::UpdateVolley() {
    if (sequenceIndex != 5) ShowSpellBackground(0, 2);
    if (SpellAirStep(5)) return;
    if (actionWork1 > 0 && sequenceIndex <= 3) {
        if (actionWork1 % 4 == 1) {
            PlayCharacterSe(19);
            const float a = RandomFloat(40) - 20.0f;
            const float kind = RandomFloat(4);
            SpellObject(859, 25.0f, 107.0f, 1, {a, 10.0f, kind, 0.0f});
        }
        ++actionWork1;
    }
    if ((sequenceIndex == 1 || sequenceIndex == 3) && actionTicks > 40) {
        NextSequence();
        return;
    }
    if (SpellAdvance(5)) return;
    if (EnteredSequence(1)) DeclareAt(40, -23.0f, 106.0f, false);
    if (EnteredFrame(2, 2)) actionWork1 = 1;
    if (EnteredFrame(4, 5)) gravity = 0.3f;
}

void Kardis::UpdateScatterShot() {
    // The rock of each pair has no rules of Kardis's (none of his objects is
    // 807), so only its draws are kept: an object without rules would stay
    // for ever.
    ThrowScatterKnife(actionWork1, 0, 801);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
