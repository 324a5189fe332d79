// Lisket's skill-card moves of the first two skills: the homing pair
// 500/501, the shard shot 505..508, the steered orb 510/511, the hand beam
// 520/521, the widening double beam 525..529 and the wheel 530..533.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

void Lisket::PaySkillCost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

float Lisket::AimClamped(float lo, float hi) {
    const float dy = target ? target->y - y : 0.0f;
    const float dx = target ? (target->x - x) * facing : 0.0f;
    floatWork3 = std::clamp(-Atan2Deg(dy, dx), lo, hi);
    return floatWork3;
}

bool Lisket::GroundSkillStep(int32_t button) {
    StartFallIfUnsupported();
    ReleaseHold(button);
    if (AdvanceInto(kActionStand)) return true;
    // The move ends with its first sequence unless it jumped on itself.
    if (!EnteredSequence(1)) return false;
    SetAction(kActionStand);
    return true;
}

bool Lisket::AirSkillStep() {
    if (sequenceIndex < 2 && FallIntoSequence(2)) return true;
    if (AdvanceInto(kActionStand)) return true;
    if (!EnteredSequence(1) && !EnteredSequence(2)) return false;
    SetAction(9);
    return true;
}

bool Lisket::StartSpecial() {
    const int16_t id = actionId;
    switch (id) {
        case 500:
        case 501: bonusIndex = 0; break;
        case 505:
        case 506: bonusIndex = 4; break;
        case 507:
        case 508: StartHangingShot(1); return true;
        case 510:
        case 511: bonusIndex = 8; break;
        case 520:
        case 521: bonusIndex = 1; break;
        case 525:
        case 526:
        case 527:
        case 528:
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = 0;
            bonusIndex = 5;
            if (id >= 527) {
                gravity = 0.0f;
                ScaleVelocity(0.1f);
                SkillStartTail();
                return true;
            }
            break;
        case 529: StopDroppingMomentum(); return true;
        case 530:
        case 531: bonusIndex = 9; break;
        case 532:
        case 533:
            HangInAir();
            bonusIndex = 9;
            SkillStartTail();
            return true;
        default: return false;
    }
    ClearVelocity();
    SkillStartTail();
    return true;
}

void Lisket::SkillStartTail() {
    contactState = 0;
    keepMomentum = 0;
    HoldFlag() = 1;
}

bool Lisket::UpdateSpecial() {
    static constexpr ActionRow<Lisket> kRows[] = {
        {500, 501, &Lisket::UpdateHomingPair},   {505, 506, &Lisket::UpdateShardShot},
        {507, 508, &Lisket::UpdateAirShardShot}, {510, 511, &Lisket::UpdateSteeredOrb},
        {520, 521, &Lisket::UpdateHandBeam},     {525, 528, &Lisket::UpdateDoubleBeam},
        {529, 529, &Lisket::UpdateBeamLanding},  {530, 531, &Lisket::UpdateWheel},
        {532, 533, &Lisket::UpdateAirWheel},
    };
    return RunActionRow(*this, kRows);
}

void Lisket::UpdateHomingPair() {
    const bool level = actionId == 500;
    if (GroundSkillStep(level ? 1 : 2) || !EnteredFrame(0, 4)) return;
    contactState = 1;
    PaySkillCost();
    const float a = level ? AimClamped(-10.0f, 10.0f) : AimClamped(-50.0f, -30.0f);
    const float dx = level ? 72.0f : 68.0f, dy = level ? 95.0f : 127.0f;
    SpawnAhead(810, dx, dy, {a, 1.0f, 0.0f});
    SpawnAhead(810, dx, dy, {a, 1.0f, 5.0f});
    PlayCharacterSe(5);
}

void Lisket::UpdateShardShot() {
    const bool level = actionId == 505;
    if (GroundSkillStep(level ? 1 : 2) || !EnteredFrame(0, 4)) return;
    contactState = 1;
    PaySkillCost();
    const float a = level ? AimClamped(-10.0f, 10.0f) : AimClamped(-50.0f, -30.0f);
    const float dx = level ? 72.0f : 68.0f, dy = level ? 95.0f : 127.0f;
    SpawnAhead(811, dx, dy, {a, 20.0f, 0.0f});
    SpawnAhead(811, dx, dy, {a, 20.0f, 4.0f});
    PlayCharacterSe(15);
}

void Lisket::UpdateAirShardShot() {
    const bool level = actionId == 507;
    if (AirSkillStep()) return;
    if (EnteredFrame(0, 13)) gravity = 0.5f;
    if (!EnteredFrame(0, 4)) return;
    float a;
    if (level) {
        contactState = 1;
        PaySkillCost();
        a = AimClamped(-10.0f, 10.0f);
        SpawnAhead(811, 62.0f, 127.0f, {a, 20.0f, 0.0f});
        SpawnAhead(811, 62.0f, 127.0f, {a, 20.0f, 4.0f});
    } else {
        ConsumeSpirit(200, 60);
        a = AimClamped(20.0f, 50.0f);
        SpawnAhead(811, 64.0f, 105.0f, {a, 20.0f, 0.0f});
        SpawnAhead(811, 64.0f, 105.0f, {a, 20.0f, 4.0f});
    }
    PlayCharacterSe(15);
    Launch(-6.0f, 5.0f, 0.6f);
    AddCardGaugeScaled(50);
}

void Lisket::UpdateSteeredOrb() {
    const bool level = actionId == 510;
    if (GroundSkillStep(level ? 1 : 2) || !EnteredFrame(0, 4)) return;
    contactState = 1;
    PaySkillCost();
    const float h = HoldFlag() != 0 ? (level ? 1.0f : 2.0f) : 0.0f;
    const float a = level ? -40.0f : -30.0f, s = level ? 30.0f : 50.0f;
    SpawnAhead(812, 68.0f, 127.0f, {a, s, 0.0f, h});
    SpawnAhead(812, 68.0f, 127.0f, {a, s, 5.0f, h});
    PlayCharacterSe(5);
}

void Lisket::UpdateHandBeam() {
    const bool level = actionId == 520;
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredFrame(0, level ? 8 : 4)) {
        PlayCharacterSe(7);
        contactState = 1;
        PaySkillCost();
        if (level)
            SpawnAhead(815, 60.0f, 108.0f, {0.0f, 0.0f, 0.0f});
        else
            SpawnAhead(815, 20.0f, 145.0f, {-25.0f, -0.5f, 0.0f});
    }
    if (sequenceIndex == 2 && actionTicks >= (level ? 20 : 30)) NextSequence();
}

bool Lisket::OpponentInBeam() const {
    if (!target) return false;
    const float d = (target->x - x) * facing;
    return d > 0.0f && y + TanDeg(-sweepAngle) * d < target->y &&
           target->y < y + TanDeg(sweepAngle) * d;
}

void Lisket::WidenSweep() {
    if (floatWork1 <= 0.0f) return;
    sweepAngle += floatWork1;
    floatWork1 = std::max(floatWork1 - 0.2f, 0.25f);
}

void Lisket::BeamHum() {
    if (actionWork1 != 1) return;
    if (actionWork2 % 60 == 0) PlayCharacterSe(13);
    ++actionWork2;
}

void Lisket::UpdateDoubleBeam() {
    const int16_t id = actionId;
    const bool air = id >= 527;
    const float hx = 50.0f, hy = air ? 140.0f : 110.0f;
    const int32_t interval = id == 525 ? 10 : 30;
    if (!air) StartFallIfUnsupported();
    ReleaseHold(id == 525 || id == 527 ? 1 : 2);
    WidenSweep();
    if (air) {
        speedY -= gravity;
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SetAction(529);
            return;
        }
    }
    if (sequenceIndex == 1) {
        if (actionTicks % interval == 0) {
            SpawnAhead(816, hx, hy, {0.0f, 1.0f, 4.0f});
            SpawnAhead(816, hx, hy, {0.0f, -1.0f, 4.0f});
        }
        if (HoldFlag() == 0 || actionTicks >= 180) {
            NextSequence();
            actionWork1 = 0;
            return;
        }
    }
    BeamHum();
    // The update after the release: the state still stands at the start of
    // sequence 2 before this update's tick.
    if (EnteredSequence(2) && target) {
        const float r = RandomFloat(360);
        const float ox = target->x, oy = target->y + 100.0f;
        SpawnObjectWith(816, ox, oy, facing, 1, {r, 0.0f, 3.0f}, 3);
        PlayCharacterSe(14);
        if (OpponentInBeam()) SpawnObjectWith(816, ox, oy, facing, 1, {r, 0.0f, 1.0f}, 3);
    }
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (air && EnteredSequence(3)) gravity = 0.5f;
    if (!EnteredFrame(0, air ? 6 : 8)) return;
    actionWork1 = 1;
    PaySkillCost();
    contactState = 1;
    SpawnAhead(816, hx, hy, {0.0f, 0.0f, 0.0f});
    SpawnAhead(816, hx, hy, {0.0f, 1.0f, 0.0f});
    sweepAngle = 0.0f;
    floatWork1 = 1.2f;
}

void Lisket::UpdateBeamLanding() {
    StartFallIfUnsupported();
    AdvanceInto(kActionStand);
}

void Lisket::FireWheel(float dx, float dy, float p0, float kind) {
    SpawnAhead(817, dx, dy, {p0, 10.0f, kind});
    contactState = 1;
    PaySkillCost();
    PlayCharacterSe(12);
}

void Lisket::UpdateWheel() {
    const bool level = actionId == 530;
    if (GroundSkillStep(level ? 1 : 2)) return;
    if (level) {
        if (EnteredFrame(0, 4) && HoldFlag() != 0) {
            NextSequence();
            SpawnEffect(62, x - 45.0f * facing, y + 132.0f, facing, 1);
        }
        if (EnteredFrame(0, 6)) FireWheel(60.0f, 100.0f, 0.0f, 0.0f);
        if (EnteredFrame(1, 3)) FireWheel(60.0f, 100.0f, 0.0f, 1.0f);
        return;
    }
    if (EnteredFrame(0, 3) && HoldFlag() != 0) {
        NextSequence();
        SpawnEffect(62, x + 32.0f * facing, y + 57.0f, facing, 1);
    }
    if (EnteredFrame(0, 5)) FireWheel(25.0f, 145.0f, -30.0f, 0.0f);
    if (EnteredFrame(1, 2)) FireWheel(25.0f, 145.0f, -30.0f, 1.0f);
}

void Lisket::UpdateAirWheel() {
    const bool level = actionId == 532;
    ReleaseHold(level ? 1 : 2);
    if (sequenceIndex == 2)
        StartFallIfUnsupported();
    else if (FallIntoSequence(2))
        return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    const float p0 = level ? 0.0f : 30.0f;
    if (EnteredFrame(0, 5) && HoldFlag() != 0) {
        NextSequence();
        SpawnEffect(62, x, y + 145.0f, facing, 1);
    }
    if (EnteredFrame(0, 6)) FireWheel(50.0f, 140.0f, p0, 0.0f);
    if (EnteredFrame(0, 9)) gravity = 0.5f;
    if (EnteredFrame(1, 2)) FireWheel(25.0f, 145.0f, p0, 1.0f);
}
