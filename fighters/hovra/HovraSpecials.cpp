// Hovra's skill-card moves of the first two skills: the armoured charge
// shot 501, the charged fan 505..508, the leap and landing burst 510..513,
// the dive 520..523, the ground burst 525 and 526 and the boulder toss 530
// and 531.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The charge shot's armour by level: the damage it takes before a hit
// interrupts it.
constexpr int32_t kArmour[5] = {0, 250, 250, 500, 750};

}  // namespace

void Hovra::SkillCost() { ShotCost(120, 50); }

bool Hovra::StartSpecial() {
    if (IsSkillVersion(actionId, 0, 1)) {
        bonusIndex = 4;
        ButtonHeld() = 1;
        StartStillNoHits();
        actionWork1 = actionWork2 = 0;
        return true;
    }
    if (IsSkillVersion(actionId, 1, 0)) {
        bonusIndex = 1;
        StartInPlace();
        keepMomentum = 0;
        actionWork1 = 0;
        // The ground forms' body hits from the start only from level 2.
        remainingHits = actionId >= 522 || SkillLevel(1) >= 2 ? 1 : 0;
        return true;
    }
    switch (actionId) {
        case 510:
        case 511:
        case 512:
        case 513:
            ButtonHeld() = 1;
            bonusIndex = 8;
            StartInPlace();
            keepMomentum = 0;
            actionWork1 = actionWork2 = 0;
            ArmHits(1);
            return true;
        case 525:
        case 526:
            bonusIndex = 5;
            ArmInPlace(1);
            keepMomentum = 0;
            actionWork1 = 0;
            return true;
        case 530:
        case 531:
            bonusIndex = 9;
            StartStillNoHits();
            return true;
        default: return false;
    }
}

bool Hovra::UpdateSpecial() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {501, 501, &Hovra::UpdateArmouredShot}, {505, 508, &Hovra::UpdateChargedFan},
        {510, 513, &Hovra::UpdateLeapBurst},    {520, 523, &Hovra::UpdateDive},
        {525, 526, &Hovra::UpdateGroundBurst2}, {530, 531, &Hovra::UpdateBoulderToss},
    };
    return RunActionRow(*this, kRows);
}

void Hovra::UpdateArmouredShot() {
    StartFallIfUnsupported();
    bonusIndex = 0;
    ReleaseRule(2);
    const int32_t level = SkillLevel(0);
    if (sequenceIndex < 2 || (sequenceIndex == 2 && frameIndex < 5)) {
        const int32_t threshold = kArmour[level < 0 ? 0 : level > 4 ? 4 : level];
        if (damageTally < threshold) armourFactor = 0.0f;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(3) || EnteredSequence(4)) {
        SetAction(0);
        return;
    }
    if (sequenceIndex == 1) {
        if (actionWork1 >= 8 && (ButtonHeld() == 0 || actionWork1 >= 120)) {
            NextSequence();
            return;
        }
        if (actionWork1 == 30) {
            Effect(62, 13.0f, 142.0f, facing);
            actionWork2 = 1;
        }
        ++actionWork1;
    }
    if (sequenceIndex < 2 || !EnteredFrame(4)) return;
    const bool charged = actionWork2 == 1;
    const float life = charged ? 120.0f : 15.0f + 5.0f * static_cast<float>(level);
    Spawn(810, 80.0f, 166.0f, 1, {-60.0f, charged ? 25.0f : 8.0f, 4.0f, life});
    Effect(128, 200.0f, 0.0f, facing, -1);
    SkillCost();
    PlayCharacterSe(10);
    ShakeCamera(charged ? 12.0f : 8.0f);
}

void Hovra::UpdateChargedFan() {
    const int16_t id = actionId;
    const bool air = id >= 507;
    bonusIndex = 4;
    ReleaseRule(id == 505 || id == 507 ? 1 : 2);
    if (!air) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 3) StartFallIfUnsupported();
        if (sequenceIndex < 3) {
            speedY -= gravity;
            LandIntoSequence(3);
        }
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 2)) {
        Spawn(815, -10.0f, 250.0f, 1, {0.0f, 0.0f, 7.0f});
        SkillCost();
    }
    if (sequenceIndex == 1) {
        if (actionWork1 >= 0 && (ButtonHeld() == 0 || actionWork1 >= 180))
            NextSequence();
        else
            ++actionWork1;
    }
    if (EnteredFrame(2, 2)) {
        actionWork2 = 1;
        Fan(811, 40.0f, 6, 60.0f, 30.0f, 8, 1.0f);
        if (air) {
            gravity = 0.5f;
            speedX = -6.0f;
            speedY = 7.5f;
        }
    }
    if (air && EnteredFrame(2, 8)) gravity = 0.5f;
}

void Hovra::LandingBurst() {
    const int32_t level = SkillLevel(8);
    const bool wide = level >= 2;
    const int count = wide ? 15 : 10;
    const float step = wide ? 24.0f : 36.0f;
    const float base = wide ? 15.0f : 10.0f;
    float a = 0.0f;
    const auto piece = [this, &a](float s, float kind) {
        Spawn(820, 0.0f, 0.0f, SinDeg(-a) > 0.0f ? -1 : 1, {a, s, kind});
    };
    for (int i = 0; i < count; ++i) {
        a = step * static_cast<float>(i) + RandomFloat(20);
        piece(base + 0.1f * RandomFloat(25), 1.0f);
    }
    for (int i = 0; i < 6; ++i) {
        a = 10.0f + RandomFloat(160);
        piece(10.0f + 0.1f * RandomFloat(25), 3.0f);
    }
    const float ring = level >= 4 ? 2.0f : wide ? 1.5f : 1.0f;
    Spawn(820, 0.0f, 0.0f, 1, {a, ring, 0.0f});
    if (level >= 4) Spawn(820, 0.0f, 0.0f, -1, {a, 0.5f, 2.0f});
    if (level < 4) {
        SelectSequence(wide ? 4 : 3);
        PlayCharacterSe(12);
    } else {
        PlayCharacterSe(12);
        SelectSequence(5);
    }
    ShakeCamera(level >= 4 ? 15.0f : wide ? 10.0f : 5.0f);
}

void Hovra::UpdateLeapBurst() {
    const int16_t id = actionId;
    const bool ground = id <= 511;
    bonusIndex = 8;
    ReleaseRule(id == 510 || id == 512 ? 1 : 2);
    if ((sequenceIndex == 0 && ground) || sequenceIndex > 2) StartFallIfUnsupported();
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            LandingBurst();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        const bool far = id == 511 || id == 513;
        speedX = far ? 12.5f : 7.5f;
        speedY = far ? 15.0f : 13.5f;
        gravity = 1.25f;
        SkillCost();
    }
    if (EnteredSequence(4) || EnteredSequence(5)) SetAction(0);
}

void Hovra::UpdateDive() {
    const bool ground = actionId <= 521;
    // The air forms' sequences are one lower.
    const int16_t o = ground ? 0 : 1;
    bonusIndex = 1;
    if (sequenceIndex == (ground ? 0 : -1) || sequenceIndex == 6 - o) StartFallIfUnsupported();
    speedY -= gravity;
    const bool rebound = sequenceIndex == 4 - o || sequenceIndex == 5 - o;
    if (rebound) speedX = std::min(speedX + 0.5f, -5.0f);
    if (HasLanded()) {
        if (sequenceIndex == 3 - o) {
            PlayCharacterSe(12);
            ShakeCamera(6.0f);
            SelectSequence(static_cast<int16_t>(4 - o));
            y = GetGroundHeight();
            Launch(-12.5f, 5.5f, 0.35f);
            Spawn(811, 40.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
            Spawn(811, 40.0f, 0.0f, -1, {0.0f, 0.0f, 2.0f});
            Fan(811, 40.0f, 6, 60.0f, 30.0f, 8, 1.0f);
            return;
        }
        if (rebound) {
            SelectSequence(static_cast<int16_t>(6 - o));
            SettleOnGround();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (ground && EnteredSequence(1)) {
        speedX = actionId == 520 ? 3.0f : 8.0f;
        speedY = 12.5f;
        gravity = 0.25f;
    }
    if (EnteredSequence(static_cast<int16_t>(3 - o))) {
        speedX = 18.0f;
        speedY = -18.0f;
        PlayCharacterSe(11);
        SkillCost();
        if (ground) {
            contactState = 0;
            ArmHits(1);
        }
    }
}

void Hovra::UpdateGroundBurst2() {
    StartFallIfUnsupported();
    bonusIndex = 5;
    if (AdvanceInto(0)) return;
    if (!EnteredFrame(6)) return;
    ShakeCamera(8.0f);
    const Fanned last = Fan(816, 103.0f, 6, 60.0f, 30.0f, 8, 2.0f);
    Spawn(816, 103.0f, 0.0f, -1, {last.angle, last.speed, 3.0f});
    const bool far = actionId == 526;
    const int32_t n = SkillLevel(5) + (far ? 7 : 5);
    for (int32_t i = 0; i < n; ++i) {
        const float a = -20.0f - RandomFloat(80);
        const float s = far ? 10.0f + RandomFloat(20) : 7.0f + RandomFloat(18);
        Spawn(816, 103.0f, 0.0f, 1, {a, s, 0.0f});
    }
    Effect(127, 0.0f, 0.0f, facing, -1);
    PlayCharacterSe(18);
    SkillCost();
}

void Hovra::UpdateBoulderToss() {
    StartFallIfUnsupported();
    bonusIndex = 9;
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    if (!EnteredFrame(0, 7)) return;
    contactState = 1;
    ShakeCamera(8.0f);
    if (actionId == 530)
        Spawn(821, 100.0f, 0.0f, 1, {-80.0f, 25.0f, 0.0f});
    else
        Spawn(821, 100.0f, 0.0f, 1, {-70.0f, 35.0f, 0.0f});
    Effect(127, 0.0f, 0.0f, facing, -1);
    PlayCharacterSe(23);
    SkillCost();
}
