// Feldra's spell cards 604 (spirits rising at the opponent), 605 (the curse),
// 607 and its air form 657 (pillars), 609 (the charge) and 619 (the
// stacking ring, which grows with every use in the round).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kSpiritBody = 854;
constexpr int16_t kCurse = 855;
constexpr int16_t kPillar = 857;
constexpr int16_t kFan = 859;
constexpr int16_t kStackRing = 869;

// The rings of 619 by stacking level 1..4: objects per ring, inner and
// outer radius, the outer ring's angle offset, objects per wave ring.
struct StackRow {
    int16_t perRing, inner, outer;
    float offset;
    float perWave;
};
constexpr StackRow kStackRows[4] = {
    {6, 100, 150, 0.0f, 8.0f},
    {8, 150, 200, 8.0f, 10.0f},
    {10, 175, 225, 10.0f, 12.0f},
    {12, 200, 250, 12.0f, 14.0f},
};

}  // namespace

bool Feldra::StartSummonSpell() {
    switch (actionId) {
        case 605:
        case 619: StartInPlace(1); return true;
        case 604:
        case 607:
        case 657:
            ActionFlag() = 0;
            ActionCounter() = 0;
            StartInPlace(1);
            return true;
        case 609:
            ActionFlag() = ActionCounter() = ActionCounter2() = 0;
            ArmInPlace(5);
            return true;
        default: return false;
    }
}

bool Feldra::UpdateSummonSpell() {
    switch (actionId) {
        case 604:
        case 605: UpdateSpiritsAndCurse(); return true;
        case 607:
        case 657: UpdatePillars(); return true;
        case 609: UpdateCharge609(); return true;
        case 619: UpdateStackRing619(); return true;
        default: return false;
    }
}

// The hold of sequence s for n frames: true when it moved on (or ended the
// spell at the pattern's last sequence).
bool Feldra::HoldSpellSequence(int16_t s, int32_t n) {
    if (sequenceIndex != s || actionTicks < n) return false;
    if (NextSequence()) SetAction(0);
    return true;
}

void Feldra::UpdateSpiritsAndCurse() {
    if (StartFallIfUnsupported()) return;
    ShowSpellBackground(2, 2);
    if (actionId == 604 && HoldSpellSequence(1, 24)) return;
    if (AdvanceInto(0)) return;
    if (actionId == 604) {
        if (EnteredFrame(0, 1)) DeclareSpellCard(*this, x + 10.0f * facing, y + 130.0f);
        if (EnteredSequence(1)) {
            const int32_t p[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(4.0f)};
            SpawnObject(kSpiritBody, target ? target->x : x, 0.0f, facing, 1, p, 3);
            PlayCharacterSe(54);
        }
        return;
    }
    if (EnteredFrame(2)) DeclareSpellCard(*this, x - 80.0f * facing, y + 145.0f);
    if (EnteredFrame(7)) {
        Spawn(kCurse, 85.0f, 140.0f, 0.0f, 25.0f, 0.0f);
        PlayCharacterSe(52);
    }
}

// Pairs of pillars rising 60 higher each, four pairs 15 frames apart; the
// ground form stands them on the stage's zero height, the air form above
// the fighter.
void Feldra::UpdatePillars() {
    const bool air = actionId == 657;
    const int16_t s = sequenceIndex;
    if (air) {
        if (s == 5) {
            if (StartFallIfUnsupported()) return;
        } else if ((s == 3 || s == 4) && FallIntoSequence(5)) {
            return;
        }
        if (s < 3) ShowSpellBackground(2, 2);
    } else {
        if (StartFallIfUnsupported()) return;
        ShowSpellBackground(2, 2);
    }
    if (HoldSpellSequence(1, 60) || HoldSpellSequence(2, 0)) return;
    if (sequenceIndex == 1 && actionTicks % 15 == 0 && ActionFlag() < 4) {
        const float r1 = RandomFloat(125);
        const float r2 = RandomFloat(10);
        const float h = 100.0f + 60.0f * static_cast<float>(ActionFlag()) + (air ? y : 0.0f);
        const float d = (r1 + 50.0f) * static_cast<float>(facing);
        const int32_t p[3] = {FloatParameter(5.0f - r2), FloatParameter(35.0f),
                              FloatParameter(12.0f)};
        SpawnObject(kPillar, x + d, h, facing, -1, p, 3);
        SpawnObject(kPillar, x - d, h, facing, 1, p, 3);
        PlayCharacterSe(16);
        ++ActionFlag();
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) {
        DeclareSpellCard(*this, x - 40.0f * facing, y + 153.0f);
        Spawn(kPillar, -20.0f, 0.0f, 0.0f, 0.0f, 14.0f, -1);
    }
    if (air && EnteredFrame(3, 2)) gravity = 0.25f;
}

// A charge with the body that hits up to five times, re-arming two frames
// after each contact, under a fan of petals.
void Feldra::UpdateCharge609() {
    if (StartFallIfUnsupported()) return;
    ShowSpellBackground(2, 2);
    if (speedX > 0.0f) speedX = std::max(speedX - 0.5f, 0.0f);
    if (contactState != 0 && remainingHits > 0 && ++ActionCounter() > 1) {
        ActionCounter() = 0;
        contactState = 0;
    }
    if (sequenceIndex == 2) {
        ++ActionCounter2();
        PlayCharacterSe(59);
        if (ActionCounter2() % 10 == 1 && ActionCounter2() <= 21)
            Spawn(kFan, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 1)) DeclareSpellCard(*this, x + 5.0f * facing, y + 100.0f);
    if (EnteredSequence(1)) {
        Spawn(kFan, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, -1);
        PlayCharacterSe(58);
    }
    if (EnteredFrame(1, 5)) {
        if (ActionFlag() > 3)
            NextSequence();
        else
            ++ActionFlag();
    }
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(22);
        speedX = 8.0f;
        Effect(127, 0.0f, 0.0f, facing, -1);
    }
}

// The greyscale of 619 ends with its ring; a spell cut short gives it back.
void Feldra::EndStackGrey() {
    if (!stackGrey) return;
    stackGrey = false;
    colorMode = 0;
}

// A flat ring of blades around the fighter that spins up, settles and arms;
// waves of shots leave it and petals fall while it lasts.
void Feldra::UpdateStackRing619() {
    if (StartFallIfUnsupported()) return;
    ShowSpellBackground(2, 2);
    const int32_t level = std::clamp(spellStackLevel, 1, 4);
    const StackRow& row = kStackRows[level - 1];
    if (sequenceIndex <= 2) {
        floatWork1 += floatWork4;
        floatWork4 *= 0.92f;
        if (floatWork4 < 0.5f) {
            floatWork4 = 0.5f;
            actionWork4 = 1;
        }
    }
    if (sequenceIndex == 2) {
        if (actionTicks > 179) {
            NextSequence();
            EndStackGrey();
            return;
        }
        if (actionTicks > 59 && actionTicks % 30 == 0 && actionWork5 < 4) {
            StackWave(level);
            ++actionWork5;
        }
        if (actionTicks % 15 == 2 * spellStackLevel) {
            const float a = -60.0f - RandomFloat(60);
            const float v = 15.0f + RandomFloat(7);
            const int8_t petalFacing = RandomInt(100) > 50 ? -1 : 1;
            const float px = x - 300.0f + RandomFloat(600);
            const int32_t p[3] = {FloatParameter(a), FloatParameter(v), FloatParameter(1.0f)};
            SpawnObject(kFan, px, y, petalFacing, 1, p, 3);
        }
    }
    if (HoldSpellSequence(3, 40)) return;
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        colorMode = 1;
        stackGrey = true;
        floatWork4 = 5.0f;
        actionWork4 = 0;
        floatWork1 = 0.0f;
        actionWork5 = 0;
        flightAngle = row.perRing;
        ActionCounter() = row.inner;
        ActionCounter2() = row.outer;
        floatWork3 = row.offset;
        floatWork5 = row.perWave;
        const float power = 20.0f + 5.0f * static_cast<float>(level);
        const int8_t back = static_cast<int8_t>(-facing);
        for (int32_t j = 0; j < row.perRing; ++j) {
            const float t = 360.0f * static_cast<float>(j) / static_cast<float>(row.perRing);
            const float r1 = row.inner, r2 = row.outer;
            const int32_t inner[4] = {FloatParameter(t), FloatParameter(r1), FloatParameter(2.0f),
                                      FloatParameter(power)};
            SpawnObject(kStackRing, x + r1 * CosDeg(t) * facing, y - 0.15f * r1 * SinDeg(t), facing,
                        1, inner, 4);
            const float to = t + row.offset;
            const int32_t outer[4] = {FloatParameter(t), FloatParameter(r2), FloatParameter(4.0f),
                                      FloatParameter(power)};
            SpawnObject(kStackRing, x - r2 * CosDeg(to) * facing, y - 0.15f * r2 * SinDeg(to), back,
                        1, outer, 4);
        }
        PlayCharacterSe(21);
    }
    if (EnteredFrame(0, 2)) {
        DeclareSpellCard(*this, x, y + 125.0f);
        spellStackLevel = std::min(spellStackLevel + 1, 4);
    }
}

// One wave of 619: rings of shots from the inner ring's three-quarter
// radius, one shot per stacking level and a flash at each point; even waves
// on her side, odd ones mirrored.
void Feldra::StackWave(int32_t level) {
    PlayCharacterSe(11);
    const int32_t w = actionWork5;
    const bool even = w % 2 == 0;
    const float r = 0.75f * static_cast<float>(ActionCounter());
    const int32_t perWave = static_cast<int32_t>(floatWork5);
    const float f = static_cast<float>(facing);
    const int8_t objectFacing = even ? facing : static_cast<int8_t>(-facing);
    for (int32_t j = 0; j < perWave; ++j) {
        const float p = 360.0f * static_cast<float>(j) / static_cast<float>(perWave);
        const float side = even ? f : -f;
        const float px = x + side * r * CosDeg(p + floatWork1);
        const float py = y - 0.15f * r * SinDeg(p + floatWork1);
        float angle = 0.0f, speed = 0.0f;
        for (int32_t k = 0; k < level; ++k) {
            const float spread = 25.0f * f * CosDeg(p);
            angle = 10.0f * static_cast<float>(w) + (even ? spread : -spread) - 80.0f -
                    20.0f * static_cast<float>(k);
            speed = 9.0f - 2.0f * static_cast<float>(k);
            const int32_t shot[3] = {FloatParameter(angle), FloatParameter(speed),
                                     FloatParameter(even ? 6.0f : 9.0f)};
            SpawnObject(kStackRing, px, py, objectFacing, 1, shot, 3);
        }
        const int32_t flash[3] = {FloatParameter(angle), FloatParameter(speed),
                                  FloatParameter(5.0f)};
        SpawnObject(kStackRing, px, py, objectFacing, 1, flash, 3);
    }
}
