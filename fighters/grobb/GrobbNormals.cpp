// Grobb's normal attacks 300..330 and 400..418: the close strikes that put
// out the strike object 848, the volleys, sprays, aimed streams, big shots
// and the rising ring.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

constexpr int32_t kA = 0, kB = 1, kC = 2;

}  // namespace

bool Grobb::UpdateNormal() {
    static constexpr ActionRow<Grobb> kRows[] = {
        {300, 300, &Grobb::UpdateStrike300},  {330, 330, &Grobb::UpdateStrike300},
        {301, 301, &Grobb::UpdateStrike301},  {320, 320, &Grobb::UpdateStrike301},
        {302, 302, &Grobb::UpdateStrike302},  {303, 303, &Grobb::UpdateStrike303},
        {304, 304, &Grobb::UpdateStrike304},  {305, 305, &Grobb::UpdateStrike305},
        {306, 306, &Grobb::UpdateAir306},     {307, 307, &Grobb::UpdateAir307},
        {308, 308, &Grobb::UpdateAir308},     {309, 309, &Grobb::UpdateAir309},
        {310, 310, &Grobb::UpdateRush310},    {321, 321, &Grobb::UpdateStrike321},
        {322, 322, &Grobb::UpdateStrike322},  {400, 401, &Grobb::UpdateVolley},
        {404, 404, &Grobb::UpdateVolley},     {406, 406, &Grobb::UpdateVolley},
        {402, 402, &Grobb::UpdateSpray402},   {408, 408, &Grobb::UpdateDashStrike408},
        {409, 409, &Grobb::UpdateAir409},     {410, 410, &Grobb::UpdateAimedShots},
        {414, 414, &Grobb::UpdateAimedShots}, {416, 416, &Grobb::UpdateAimedShots},
        {411, 411, &Grobb::UpdateBigShot},    {415, 415, &Grobb::UpdateBigShot},
        {412, 412, &Grobb::UpdateRing412},    {418, 418, &Grobb::UpdateHop418},
    };
    return RunActionRow(*this, kRows);
}

bool Grobb::ChargeAt(int16_t s, int16_t f, float dx, float dy) {
    if (!EnteredFrame(s, f) || ChargeFlag() == 0) return false;
    Effect(62, dx, dy, facing);
    NextSequence();
    return true;
}

void Grobb::SlideRule(float d) {
    if (!keepMomentum) return;
    speedX -= d;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void Grobb::UpdateStrike300() {
    StartFallIfUnsupported();
    SlideRule(0.5f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(2)) Strike(1.0f);
    SwingAt(3, 28);
}

void Grobb::UpdateStrike301() {
    StartFallIfUnsupported();
    SlideRule(0.5f);
    if (frameIndex >= 5) SlowTo(0.15f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(2)) {
        speedX = 4.0f;
        keepMomentum = 0;
        Strike(3.0f);
    }
    if (EnteredFrame(3)) PlayCharacterSe(0);
}

void Grobb::UpdateStrike302() {
    StartFallIfUnsupported();
    SlideRule(0.5f);
    ReleaseCharge(kA);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (ChargeAt(0, 4, -43.0f, 162.0f)) return;
    const int16_t s = sequenceIndex;
    const int16_t strikeFrame = s == 0 ? 4 : 1;
    if (EnteredFrame(strikeFrame)) {
        Strike(4.0f);
        speedX = 10.0f;
    }
    if (EnteredFrame(strikeFrame + 1)) PlayCharacterSe(0);
    if (frameIndex >= strikeFrame + 2) SlowTo(1.2f);
}

void Grobb::UpdateStrike303() {
    StartFallIfUnsupported();
    SlideRule(0.6f);
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredFrame(1)) {
        PlaySystemSe(28);
        Strike(2.0f);
    }
}

void Grobb::UpdateStrike304() {
    StartFallIfUnsupported();
    SlideRule(0.6f);
    ReleaseCharge(kA);
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredSequenceInto(1, kActionCrouch)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(3)) {
            Strike(5.0f);
            if (ChargeAt(0, 3, -20.0f, 50.0f)) return;
            PlaySystemSe(29);
            speedX = 2.0f;
        }
        if (frameIndex >= 5) {
            SlowTo(0.15f);
            if (speedX == 0.0f) keepMomentum = 0;
        }
        return;
    }
    if (EnteredFrame(1)) {
        PlaySystemSe(29);
        speedX = 2.0f;
        Strike(5.0f);
    }
    if (frameIndex >= 3) SlowTo(0.15f);
}

void Grobb::UpdateStrike305() {
    StartFallIfUnsupported();
    SlowTo(0.2f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(1)) Strike(10.0f, -40.0f, 120.0f);
    if (EnteredFrame(2)) PlaySystemSe(28);
}

void Grobb::UpdateAir306() {
    if (AirAttackStep()) return;
    if (EnteredFrame(0, 2)) {
        PlaySystemSe(28);
        Strike(6.0f);
    }
}

void Grobb::UpdateAir307() {
    ReleaseCharge(kA);
    speedX = std::max(speedX - 0.5f, 2.0f);
    if (AirAttackStep()) return;
    if (sequenceIndex != 0) return;
    if (EnteredFrame(1)) {
        Launch(12.5f, 10.0f, 0.5f);
    }
    if (EnteredFrame(2)) Strike(7.0f);
    if (EnteredFrame(3)) PlayCharacterSe(0);
    if (EnteredFrame(8)) gravity = 0.6f;
}

void Grobb::UpdateAir308() {
    ReleaseCharge(kA);
    if (AirAttackStep()) return;
    if (sequenceIndex != 0) return;
    if (EnteredFrame(4)) Strike(8.0f);
    if (EnteredFrame(5)) PlaySystemSe(29);
    if (EnteredFrame(6) || EnteredFrame(7) || EnteredFrame(8)) contactState = 0;
}

void Grobb::UpdateAir309() {
    if (AirAttackStep()) return;
    if (EnteredFrame(0, 2)) {
        speedX *= 0.5f;
        speedY = 5.0f;
        gravity = 0.5f;
        PlaySystemSe(29);
    }
    if (EnteredFrame(0, 7)) gravity = 0.5f;
}

void Grobb::UpdateRush310() {
    if (contactState != 0) {
        if (++actionWork1 > 5) actionWork1 = 0, contactState = 0;
    }
    if (sequenceIndex == 2 && RushLeapLands()) return;
    if (sequenceIndex == 1) {
        if (actionTicks == 0) speedX = 15.0f;
        if (actionTicks % 8 == 0) PlaySystemSe(27);
        if (actionTicks > 30) {
            NextSequence();
            speedY = 6.0f;
            speedX *= 0.5f;
            return;
        }
    }
    AdvanceInto(9);
}

void Grobb::UpdateStrike321() {
    StartFallIfUnsupported();
    if (frameIndex >= 4) SlowTo(0.3f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(2)) speedX = 4.5f;
    if (EnteredFrame(3)) {
        PlayCharacterSe(0);
        keepMomentum = 0;
        Strike(12.0f);
    }
}

void Grobb::UpdateStrike322() {
    StartFallIfUnsupported();
    if (frameIndex >= 4) SlowTo(0.2f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(3)) speedX = 4.0f;
    if (EnteredFrame(4)) PlayCharacterSe(0);
}

// ---- The volleys -------------------------------------------------------------------

void Grobb::AimVolley() {
    actionWork3 = AimAtOpponent(20);
    actionWork1 = 1;
    ConsumeSpirit(kOrbPoints, 45);
}

void Grobb::VolleyStep(int32_t limit, bool extra) {
    if (actionWork1 <= 0) return;
    ++actionWork1;
    if (actionWork1 % 10 != 1 || actionWork2 >= limit) return;
    contactState = 1;
    AddCardGaugeScaled(10);
    const int32_t n = actionWork2 + (sequenceIndex == 0 ? 3 : 2);
    float angle = 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
        angle = static_cast<float>(5 * n * i + actionWork3 - 10 * n);
        Spawn(800, 60.0f, 160.0f, {angle, 1.0f, static_cast<float>(actionWork2)});
    }
    if (extra) Spawn(800, 60.0f, 160.0f, {angle, 1.0f, static_cast<float>(actionWork2 + 16)});
    PlayCharacterSe(1);
    ++actionWork2;
}

bool Grobb::AirShotLanding(bool clearsGravity) {
    if (sequenceIndex >= 2 || !HasLanded()) return false;
    SelectSequence(2);
    if (clearsGravity) gravity = 0.0f;
    airAttackFlag = 0;
    SettleOnGround();
    return true;
}

void Grobb::UpdateVolley() {
    const int16_t id = actionId;
    const bool air = id == 404 || id == 406;
    ReleaseCharge(kB);
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ApplyGravity();
        if (AirShotLanding(false)) {
            actionWork1 = 0;
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (air ? (EnteredSequenceInto(1, 9) || EnteredSequenceInto(2, 9))
            : EnteredSequenceInto(1, kActionStand))
        return;
    if (ChargeAt(0, 5, 0.0f, 150.0f)) return;
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) AimVolley();
    if (air && (EnteredFrame(0, 14) || EnteredFrame(1, 12))) gravity = 0.6f;
    const bool four = id == 400 && sequenceIndex == 1;
    VolleyStep(four ? 4 : 3, id == 400);
}

void Grobb::SprayBurst() {
    const float k = actionWork3;
    const float py = y + 50.0f + SinDeg(20.0f * k) * 150.0f;
    for (float speed : {10.0f, 20.0f, 30.0f}) SpawnAt(800, x, py, {-20.0f * k, speed, 12.0f + k});
    for (int32_t i = 0; i < 4; ++i) {
        const float a = RandomFloat(360);
        const float speed = 5.0f + 0.1f * RandomFloat(50);
        SpawnAt(800, x, py, {a, speed, 4.0f + k});
    }
}

void Grobb::UpdateSpray402() {
    if (frameIndex < 2 || frameIndex > 6) StartFallIfUnsupported();
    ReleaseCharge(kB);
    if (speedX < 0.0f) BrakeToZero(0.75f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(2)) speedX = -15.0f;
    if (EnteredFrame(3)) {
        ConsumeSpirit(kOrbPoints, 45);
        contactState = 1;
        AddCardGaugeScaled(50);
        actionWork1 = 1;
        PlayCharacterSe(1);
    }
    if (actionWork1 != 1) return;
    ++actionWork2;
    if (actionWork2 % 3 == 0 && actionWork3 < 4) {
        SprayBurst();
        ++actionWork3;
    }
}

void Grobb::UpdateDashStrike408() {
    StartFallIfUnsupported();
    SlowTo(0.5f);
    ReleaseCharge(kA);
    if (AdvanceInto(kActionStand)) {
        keepMomentum = 0;
        return;
    }
    if (EnteredFrame(0, 4)) {
        Strike(4.0f);
        keepMomentum = 0;
        PlayCharacterSe(0);
    }
    if (frameIndex >= 6) SlowTo(1.0f);
}

void Grobb::UpdateAir409() {
    ApplyGravity();
    if (LandsNextStep()) {
        SetAction(kActionLand);
        ClearVelocity();
        y = GetGroundHeight();
        return;
    }
    AdvanceInto(9);
}

void Grobb::UpdateAimedShots() {
    const int16_t id = actionId;
    const bool air = id != 410;
    ReleaseCharge(kC);
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ApplyGravity();
        if (AirShotLanding(true)) return;
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, 9) || EnteredSequenceInto(2, 9)) return;
        if (EnteredFrame(0, 15) || EnteredFrame(1, 13)) gravity = 0.5f;
    } else {
        StartFallIfUnsupported();
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, kActionStand)) return;
    }
    if (ChargeAt(0, 5, 0.0f, 155.0f)) return;
    if (EnteredFrame(0, 7) || EnteredFrame(1, 3)) {
        actionWork1 = 1;
        ConsumeSpirit(kOrbPoints, 60);
        if (id == 416) AddCardGaugeScaled(30);
    }
    if (actionWork1 != 1) return;
    ++actionWork2;
    const bool first = sequenceIndex == 0;
    const int32_t every = first ? 5 : 3;
    const int32_t limit = first ? 6 : id == 410 ? 9 : 11;
    if (actionWork2 % every != 0 || actionWork3 >= limit) return;
    const float k = actionWork3;
    float angle = first ? -135.0f - 10.0f * k : -120.0f - 7.0f * k;
    if (id == 416) angle = first ? 120.0f + 10.0f * k : -210.0f - 7.0f * k;
    PlayCharacterSe(2);
    contactState = 1;
    AddCardGaugeScaled(10);
    Spawn(801, 57.0f, 200.0f, {angle, 8.0f, 1.0f});
    Spawn(801, 57.0f, 200.0f, {0.0f, 0.0f, 0.0f});
    ++actionWork3;
}

void Grobb::UpdateBigShot() {
    const bool air = actionId == 415;
    ReleaseCharge(kC);
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ApplyGravity();
        if (AirShotLanding(true)) return;
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, 9)) return;
        if (EnteredFrame(0, 15) || EnteredFrame(1, 13)) gravity = 0.5f;
    } else {
        StartFallIfUnsupported();
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, kActionStand)) return;
    }
    if (!(EnteredFrame(0, 6) || EnteredFrame(1, 4))) return;
    AddCardGaugeScaled(50);
    PlayCharacterSe(3);
    ConsumeSpirit(kOrbPoints, 60);
    contactState = 1;
    Spawn(801, 120.0f, 150.0f, {0.0f, 15.0f, 3.0f});
    if (sequenceIndex == 0) Spawn(801, 120.0f, 150.0f, {0.0f, 0.0f, 0.0f});
}

void Grobb::UpdateRing412() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    ReleaseCharge(kC);
    if (s >= 1 && s <= 4 && FallIntoSequence(5)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        speedY = 10.0f;
        gravity = 0.3f;
    }
    if (EnteredSequence(2)) {
        for (int32_t i = 0; i < 6; ++i) {
            const float a = 60.0f * i;
            Spawn(801, CosDeg(-a) * 100.0f, 100.0f + SinDeg(a) * 100.0f, {a, 6.0f, 1.0f});
            Spawn(801, 100.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        }
        ConsumeSpirit(kOrbPoints, 60);
        speedY *= 0.25f;
        AddCardGaugeScaled(30);
        PlayCharacterSe(3);
        gravity = 0.0f;
        contactState = 1;
    }
    if (EnteredSequence(3)) gravity = 0.3f;
}

void Grobb::UpdateHop418() {
    const bool airborne = sequenceIndex == 1 || (sequenceIndex == 0 && frameIndex >= 3);
    if (airborne) {
        ApplyGravity();
        SlowTo(0.5f);
        if (LandIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceInto(9)) return;
    if (EnteredFrame(0, 3)) {
        Launch(15.0f, 10.0f, 0.5f);
        PlayCharacterSe(0);
    }
    if (EnteredFrame(0, 4)) Strike(7.0f);
}
