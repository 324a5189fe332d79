// Grobb's special moves 500..599: the fan bolts, split bolt and arc of orbs
// of skill 0, the waves and great orb of skill 1, the ring and the held beam
// of skill 2, the shoulder rush, air volley and rock bursts of skill 3, and
// the spray 599.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

constexpr int32_t kB = 1, kC = 2;

}  // namespace

int32_t Grobb::SkillLevel(int32_t card) const {
    const int32_t i = card - 100;
    return i >= 0 && i < 32 ? std::max<int32_t>(skillLevels[i], 0) : 0;
}

void Grobb::SkillCost() {
    AddCardGaugeScaled(50);
    ConsumeSpirit(kOrbPoints, 120);
}

bool Grobb::AirSkillLanding(bool anyFrame) {
    if (sequenceIndex < 2) ApplyGravity();
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
        return false;
    }
    if ((anyFrame || frameIndex > 10) && LandIntoSequence(2)) return true;
    return false;
}

bool Grobb::UpdateSpecial() {
    const int16_t id = actionId;
    if (id < 500 || id > 599) return false;
    static constexpr ActionRow<Grobb> kRows[] = {
        {500, 503, &Grobb::UpdateFanBolts}, {505, 508, &Grobb::UpdateSplitBolt},
        {510, 513, &Grobb::UpdateOrbArc},   {520, 523, &Grobb::UpdateWaves},
        {525, 526, &Grobb::UpdateBigOrb},   {540, 541, &Grobb::UpdateRing},
        {545, 546, &Grobb::UpdateBeam},     {560, 561, &Grobb::UpdateDash560},
        {562, 562, &Grobb::UpdateAir562},   {565, 566, &Grobb::UpdateRocks565},
        {567, 567, &Grobb::UpdateRocks567}, {599, 599, &Grobb::UpdateSpray599},
    };
    return RunActionRow(*this, kRows);
}

// The opening of the skills' updates: the ground ones fall from the ledge;
// the animation's end stands; the ground moves of skills 0 and 1 end at their
// sequence 1, the air ones fall into 9 at theirs. True when the action ended.
bool Grobb::SkillOpening(bool air, bool endsAtOne) {
    if (!air) StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return true;
    if (endsAtOne && !air && EnteredSequenceInto(1, kActionStand)) return true;
    if (endsAtOne && air && (EnteredSequenceInto(1, 9) || EnteredSequenceInto(2, 9))) return true;
    return false;
}

void Grobb::UpdateFanBolts() {
    const bool air = actionId == 502 || actionId == 503;
    const bool second = actionId == 501 || actionId == 503;
    if (air && AirSkillLanding(false)) return;
    if (SkillOpening(air, true)) return;
    if (air && EnteredFrame(0, 11)) gravity = 0.4f;
    if (!EnteredFrame(0, 4)) return;
    const int32_t level = SkillLevel(100);
    const int32_t limit = level == 0 ? 40 : level <= 3 ? 50 : 60;
    for (int32_t i = 0; i < limit; i += 10)
        Spawn(810, 38.0f, 177.0f, {(second ? -110.0f : -20.0f) - i, 6.0f, 12.0f});
    SkillCost();
    PlayCharacterSe(10);
}

void Grobb::UpdateSplitBolt() {
    const bool air = actionId == 507 || actionId == 508;
    if (air && AirSkillLanding(false)) return;
    if (SkillOpening(air, true)) return;
    if (air && EnteredFrame(0, 11)) gravity = 0.4f;
    if (!EnteredFrame(0, 4)) return;
    const bool second = actionId == 506 || actionId == 508;
    Spawn(811, 38.0f, 177.0f, {second ? -45.0f : -60.0f, 6.0f, 12.0f});
    SkillCost();
    PlayCharacterSe(6);
}

void Grobb::UpdateOrbArc() {
    const bool air = actionId == 512 || actionId == 513;
    const bool wide = actionId == 511 || actionId == 513;
    if (air) {
        if (sequenceIndex == 1) StartFallIfUnsupported();
        if (sequenceIndex == 0 && HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            NextSequence();
            actionWork1 = 0;
        }
    }
    if (SkillOpening(air, !air)) return;
    if (air && EnteredSequenceInto(1, 9)) return;
    if (air && EnteredFrame(0, 11)) gravity = 0.5f;
    if (EnteredFrame(0, 3)) {
        SkillCost();
        PlayCharacterSe(10);
        actionWork1 = 1;
    }
    if (actionWork1 != 1) return;
    float& t = flightAngle;
    if (t >= (wide ? 30.0f : 16.0f)) return;
    const float a = 80.0f - 9.0f * t;
    const float second = wide ? 2.0f + 20.0f * SinDeg(10.0f * t) : 2.0f + 16.0f * SinDeg(12.0f * t);
    SpawnAt(812, x + facing * (5.0f * t - 85.0f + 100.0f * CosDeg(-a)),
            y + 120.0f + 40.0f * SinDeg(-a), {a, second, 0.0f, t});
    t += 1.0f;
}

void Grobb::UpdateWaves() {
    const bool air = actionId == 522 || actionId == 523;
    const bool second = actionId == 521 || actionId == 523;
    if (air && AirSkillLanding(true)) return;
    if (SkillOpening(air, true)) return;
    if (air && EnteredFrame(0, 17)) gravity = 0.4f;
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    Spawn(815, 95.0f, 150.0f, {0.0f, 0.0f, 0.0f});
    for (int32_t i = 0; i < 5; ++i) {
        const float angle = second ? 8.0f * i - 16.0f : 5.0f * i - 10.0f;
        Spawn(815, 95.0f, 150.0f, {angle, 0.0f, 1.0f});
    }
    SkillCost();
    PlayCharacterSe(12);
}

void Grobb::UpdateBigOrb() {
    if (SkillOpening(false, true)) return;
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    Spawn(816, 95.0f, 145.0f, {0.0f, 20.0f, 12.0f});
    PlayCharacterSe(16);
    SkillCost();
}

void Grobb::UpdateRing() {
    ReleaseCharge(kB);
    if (SkillOpening(false, false)) return;
    if (!EnteredSequence(1)) return;
    SkillCost();
    PlayCharacterSe(13);
    contactState = 1;
    const float last = actionId == 541 ? 0.0f : 4.0f;
    for (int32_t k = 0; k < 6; ++k) {
        const float a = 60.0f * k;
        Spawn(820, 300.0f * CosDeg(a) + 50.0f, 170.0f + 300.0f * SinDeg(a), {a, 300.0f, last});
    }
}

void Grobb::UpdateBeam() {
    const bool down = actionId == 546;
    ReleaseCharge(down ? kC : kB);
    if (SkillOpening(false, false)) return;
    if (EnteredSequence(1)) {
        SkillCost();
        PlayCharacterSe(18);
        contactState = 1;
        Spawn(821, 55.0f, 180.0f, {down ? -90.0f : 0.0f, 10.0f, 0.0f});
    }
    if (sequenceIndex != 1) return;
    const int32_t hold = (SkillLevel(106) + 3) * 20;
    if ((actionTicks > 23 && ChargeFlag() == 0) || static_cast<int32_t>(actionTicks) >= hold)
        NextSequence();
}

void Grobb::UpdateDash560() {
    const bool longer = actionId == 561;
    ReleaseCharge(kB);
    if (SkillOpening(false, false)) return;
    if (EnteredSequence(1)) {
        speedX = 15.0f;
        SkillCost();
        PlayCharacterSe(14);
        SpawnEffect(127, x, y, facing, -1);
    }
    if (sequenceIndex == 1) {
        speedX = std::max(speedX - 0.5f, longer ? 11.0f : 9.0f);
        const bool close = target && facing * (target->x - x) <= 120.0f;
        if (static_cast<int32_t>(actionTicks) > (longer ? 39 : 24) || close) {
            NextSequence();
            return;
        }
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float speed = 5.0f + 0.1f * RandomFloat(50);
            const float h = RandomFloat(200);
            const float dx = RandomFloat(100);
            SpawnAt(825, x + 50.0f - dx, y + h, {a, speed, 1.0f});
        }
        return;
    }
    if (sequenceIndex != 2) return;
    SlowTo(0.5f);
    if (frameIndex < 5 && actionTicks % 4 == 0) Spawn(825, 56.0f, 127.0f, {0.0f, 0.0f, 0.0f});
    if (EnteredFrame(2, 2)) PlayCharacterSe(11);
}

void Grobb::UpdateAir562() {
    const int16_t s = sequenceIndex;
    ApplyGravity();
    if (s <= 4 && LandsNextStep()) {
        SelectSequence(5);
        gravity = 0.0f;
        airAttackFlag = 0;
        SettleOnGround();
        return;
    }
    if (s == 5) StartFallIfUnsupported();
    if (s <= 1) ReleaseCharge(kC);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(5, 9)) return;
    if (EnteredSequence(1)) {
        if (ChargeFlag()) Effect(62, -23.0f, 107.0f, facing);
        Spawn(808, -23.0f, 107.0f, {0.0f, 0.0f, 4.0f});
    }
    if (sequenceIndex == 1 && actionTicks > 4 && (ChargeFlag() == 0 || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (EnteredFrame(2, 2)) {
        actionWork1 = 1;
        ConsumeSpirit(kOrbPoints, 120);
    }
    if (actionWork1 > 0 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        if (actionWork1 % 4 == 1) {
            AddCardGaugeScaled(10);
            contactState = 1;
            actionWork3 = AimAtOpponent(10);
            PlayCharacterSe(9);
            const float spread = static_cast<float>(RandomUInt32() % 60u);
            const float kind = RandomFloat(4);
            Spawn(808, 44.0f, 85.0f, {actionWork3 + 30.0f - spread, 15.0f, kind});
        }
        ++actionWork1;
    }
    if (sequenceIndex == 3 && ((actionTicks > 10 && ChargeFlag() == 0) || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (EnteredFrame(4, 5)) gravity = 0.6f;
}

void Grobb::Rocks(const float (&points)[5][2]) {
    for (int16_t f = 2; f <= 6; ++f)
        if (EnteredFrame(0, f))
            Spawn(826, points[f - 2][0], points[f - 2][1], {RandomFloat(360), 0.0f, 0.0f});
}

void Grobb::UpdateRocks565() {
    static constexpr float kPoints[5][2] = {{45, 26}, {58, 217}, {5, 266}, {-64, 234}, {-90, 132}};
    if (frameIndex > 6) StartFallIfUnsupported();
    if (speedX < 0.0f) speedX = std::min(speedX + 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 1)) speedX = -20.0f;
    Rocks(kPoints);
    if (EnteredFrame(0, 2)) {
        PlayCharacterSe(17);
        SkillCost();
    }
}

void Grobb::UpdateRocks567() {
    static constexpr float kPoints[5][2] = {
        {80, 40}, {95, 230}, {20, 290}, {-80, 250}, {-110, 160}};
    if (sequenceIndex != 2) {
        if (FallIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (speedX < 0.0f) speedX = std::min(speedX + 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (AirSkillEnd()) return;
    if (EnteredFrame(0, 2)) {
        Launch(-20.0f, 10.0f, 0.35f);
        PlayCharacterSe(17);
        SkillCost();
    }
    Rocks(kPoints);
    if (sequenceIndex == 1 && actionTicks >= 50) SetAction(9);
}

bool Grobb::AirSkillEnd() { return EnteredSequenceInto(1, 9); }

void Grobb::UpdateSpray599() {
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
    ThrowScatterKnife(actionWork1, 807, 801);
}
