// Ambrel's normal attacks 300..418 and the skill 500: the button 1
// strikes, the button 2 fans of shots 800, the button 3 discs 801 and the
// dash attacks.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// A fan of button 2: shot n leaves at aim + angleStep n + base, at speed
// speed + speedStep n, in sequence n mod 3. Index 0 of each pair is the
// plain form (sequence 0), 1 the charged one (sequence 1); -1: none.
struct FanRule {
    int16_t id;
    int16_t chargeFrame;
    float sparkX, sparkY;
    float originX, originY;
    int16_t shots[2];
    int16_t aimFrame[2];
    float lo[2], hi[2];  // the aim's clamp; lo > hi: no aim (0)
    float angleStep, base[2];
    float speed, speedStep;
    int16_t gravityFrame[2];
};
// clang-format off
constexpr FanRule kFans[] = {
    {400, 3, -35, 155, 113, 128, {6, 10}, {5, 3}, {-30, -30}, {20, 20}, -5, {15, 25}, 10, 1, {-1, -1}},
    {401, 3, -35, 155, 113, 128, {6, 10}, {5, 3}, {-40, -40}, {-20, -20}, -5, {15, 25}, 10, 1, {-1, -1}},
    {402, -1, 0, 0, -5, 160, {8, 0}, {4, -1}, {-80, -80}, {-45, -45}, 5, {-20, -20}, 10, 1, {-1, -1}},
    {404, 3, -20, 145, 105, 162, {6, 10}, {8, 6}, {-30, -30}, {20, 20}, 5, {-15, -25}, 10, 1, {12, 10}},
    {405, -1, 0, 0, 100, 160, {10, 0}, {6, -1}, {1, 1}, {0, 0}, -1, {6, 6}, 9, 1.5f, {12, -1}},
    {406, 3, -20, 190, 75, 110, {6, 10}, {6, 3}, {20, 20}, {60, 50}, 5, {-15, -25}, 10, 1, {9, 7}},
};
// clang-format on

const FanRule* FindFan(int16_t id) {
    for (const FanRule& f : kFans)
        if (f.id == id) return &f;
    return nullptr;
}

// A disc of button 3: at the firing frame (plain / charged), its sound,
// whether it disarms the body, its aim clamp, and its pairs of discs.
struct DiscPairRule {
    float spread, speed;
};
struct HeavyRule {
    int16_t id;
    int16_t chargeFrame;
    float sparkX, sparkY;
    int16_t fireFrame[2];
    int32_t sound;
    bool disarm;
    float lo, hi;
    float cx, cy;
    DiscPairRule pairs[2];  // the plain pair; the charged form adds the second
    int16_t gravityFrame[2];
};
// clang-format off
constexpr HeavyRule kHeavies[] = {
    {411, 7, -100, 164, {10, 4}, 2, true, -10, 10, 35, 120, {{10, 20}, {7, 24}}, {-1, -1}},
    {415, 2, -70, 170, {4, 3}, 2, false, -10, 10, 0, 140, {{15, 20}, {10, 24}}, {9, 8}},
    {416, 4, -104, 224, {7, 4}, 2, true, 40, 70, 0, 100, {{10, 20}, {5, 16}}, {-1, -1}},
};
// clang-format on

const HeavyRule* FindHeavy(int16_t id) {
    for (const HeavyRule& h : kHeavies)
        if (h.id == id) return &h;
    return nullptr;
}

}  // namespace

// ---- Starts ----

bool Ambrel::StartNormal() {
    const int16_t id = actionId;
    if (StartStandardNormal(17.5f)) return true;
    switch (id) {
        case 307:
        case 308:
        case 309:
            ArmHits(1);
            ButtonHeld() = 1;
            return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 405:
        case 406:
            contactState = 1;
            if (id <= 402) ClearVelocity();
            floatWork1 = flightAngle = floatWork3 = 0.0f;
            actionWork1 = actionWork2 = actionWork3 = 0;
            ButtonHeld() = 1;
            if (id >= 404) HangInAir();
            return true;
        case 408: StartDashShot(17.5f); return true;
        case 410:
        case 411:
        case 412:
            StartStillContact();
            if (id != 412) ButtonHeld() = 1;
            return true;
        case 414:
        case 415:
        case 416:
            StartHangingShot(1);
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            return true;
        case 418:
            speedX = 17.5f;
            StartGroundStrike(1);
            return true;
        case 500:
            bonusIndex = 0;
            StartStillNoHits();
            return true;
        default: return false;
    }
}

// ---- Shared steps ----

bool Ambrel::EndRule(int32_t to) {
    if (AdvanceInto(to)) return true;
    if (!EnteredSequence(1)) return false;
    SetAction(to);
    return true;
}

bool Ambrel::AirEndRule() {
    if (AdvanceInto(0)) return true;
    if (!EnteredSequence(1) && !EnteredSequence(2)) return false;
    SetAction(9);
    return true;
}

bool Ambrel::AirLanding() {
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
        return false;
    }
    speedY -= gravity;
    if (!HasLanded()) return false;
    SelectSequence(2);
    gravity = 0.0f;
    airActionCount = 0;
    SettleOnGround();
    return true;
}

bool Ambrel::ChargeCheck(int16_t f, float dx, float dy) {
    if (f < 0 || !EnteredFrame(0, f) || ButtonHeld() != 1) return false;
    NextSequence();
    SpawnEffect(62, x + dx * facing, y + dy, facing, 1);
    return true;
}

float Ambrel::AimBetween(float lo, float hi) {
    float aim = 0.0f;
    if (target) aim = -Atan2Deg(target->y - y, (target->x - x) * facing);
    floatWork3 = std::min(std::max(aim, lo), hi);
    return floatWork3;
}

void Ambrel::RingBurst() { SparkRing(x + 228.0f * facing, y, 8, 45.0f, 40, 10.0f); }

void Ambrel::DiscPair(float a, float cx, float cy, float p1) {
    Spawn(801, 150.0f * CosDeg(-a) + cx, 150.0f * SinDeg(-a) + cy, {a, p1, 2.0f});
}

// ---- Updates ----

bool Ambrel::UpdateNormal() {
    static constexpr ActionRow<Ambrel> kRows[] = {
        {300, 305, &Ambrel::UpdateGroundA},    {320, 322, &Ambrel::UpdateGroundA},
        {330, 330, &Ambrel::UpdateGroundA},    {306, 309, &Ambrel::UpdateAirA},
        {400, 406, &Ambrel::UpdateShotFan},    {408, 408, &Ambrel::UpdateDashAttack},
        {418, 418, &Ambrel::UpdateDashAttack}, {410, 416, &Ambrel::UpdateHeavyShot},
        {500, 500, &Ambrel::UpdateSkill500},
    };
    return RunActionRow(*this, kRows);
}

void Ambrel::UpdateFarA() {
    StartFallIfUnsupported();
    MomentumBrake(0.5f);
    if (frameIndex >= 7) BrakeForward(0.5f);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(3)) speedX = 10.0f;
    SwingAt(4, 29);
    if (EnteredFrame(7)) speedX *= 0.25f;
}

void Ambrel::UpdateGroundA() {
    const int16_t id = actionId;
    if (id == 301) {
        UpdateFarA();
        return;
    }
    StartFallIfUnsupported();
    switch (id) {
        case 300:
        case 330:
            MomentumBrake(0.5f);
            BrakeForward(0.5f);
            if (AdvanceInto(0)) return;
            SwingAt(2, 27);
            return;
        case 302:
            ReleaseHold(0);
            if (EndRule()) return;
            if (ChargeCheck(4, 246.0f, 90.0f)) return;
            if (sequenceIndex == 0) {
                if (EnteredFrame(1)) {
                    PlaySystemSe(29);
                    speedX = 20.0f;
                }
                if (frameIndex >= 2) SlowTo(5.0f);
            } else {
                if (EnteredFrame(1)) {
                    PlaySystemSe(29);
                    RingBurst();
                }
                SlowTo(5.0f);
            }
            return;
        case 303:
            MomentumBrake(0.6f);
            if (AdvanceInto(2)) return;
            if (EnteredFrame(2)) PlaySystemSe(27);
            return;
        case 304:
            ReleaseHold(0);
            MomentumBrake(0.5f);
            if (EndRule()) return;
            if (ChargeCheck(3, -45.0f, 40.0f)) return;
            if (EnteredFrame(0, 3)) PlaySystemSe(29);
            if (EnteredFrame(1, 1)) {
                PlaySystemSe(29);
                RingBurst();
            }
            return;
        case 305:
            if (frameIndex >= 2) SlowTo(0.75f);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(2)) PlaySystemSe(28);
            return;
        case 320:
            if (frameIndex >= 7) SlowTo(0.5f);
            speedX = std::max(speedX, 0.0f);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(3)) speedX = 10.0f;
            SwingAt(5, 28);
            if (EnteredFrame(7)) speedX *= 0.25f;
            return;
        case 321:
            if (EndRule()) return;
            if (EnteredFrame(0, 4)) PlaySystemSe(29);
            return;
        case 322:
            MomentumBrake(0.5f);
            if (EndRule()) return;
            if (EnteredFrame(0, 8)) {
                PlaySystemSe(29);
                speedX = 15.0f;
            }
            if (EnteredFrame(0, 10)) speedX = 0.0f;
            return;
        default: return;
    }
}

void Ambrel::UpdateAirA() {
    const int16_t id = actionId;
    speedY -= gravity;
    if (id == 307) {
        if (sequenceIndex == 0 && LandIntoSequence(1)) return;
    } else if (HasLanded()) {
        Land();
        gravity = 0.0f;
        return;
    }
    if (id == 307) {
        if (AdvanceInto(0)) return;
        if (EnteredSequenceInto(1, 9)) return;
    } else if (AdvanceInto(9)) {
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(0, 4)) PlaySystemSe(28);
            return;
        case 307:
            if (EnteredFrame(0, 4)) PlaySystemSe(29);
            return;
        case 308:
            if (EnteredFrame(0, 5)) PlaySystemSe(29);
            return;
        case 309:
            if (EnteredFrame(0, 5)) {
                speedY = std::max(speedY, 8.0f);
                gravity = 0.5f;
            }
            if (EnteredFrame(0, 6)) PlaySystemSe(29);
            return;
        default: return;
    }
}

void Ambrel::UpdateShotFan() {
    const FanRule* fan = FindFan(actionId);
    if (!fan) return;
    const bool air = actionId >= 404;
    if (air) {
        if (AirLanding()) return;
    } else {
        StartFallIfUnsupported();
    }
    ReleaseHold(1);
    const int16_t s = sequenceIndex;
    if (actionWork1 == 1 && (s == 0 || s == 1)) {
        if (actionWork2 % 2 == 0 && actionWork3 < fan->shots[s]) {
            const float n = actionWork3;
            PlayCharacterSe(0);
            Spawn(800, fan->originX, fan->originY,
                  {floatWork3 + fan->angleStep * n + fan->base[s], fan->speed + fan->speedStep * n,
                   static_cast<float>(actionWork3 % 3)});
            ++actionWork3;
        }
        ++actionWork2;
    }
    if (air ? AirEndRule() : EndRule(actionId == 402 ? 2 : 0)) return;
    if (ChargeCheck(fan->chargeFrame, fan->sparkX, fan->sparkY)) return;
    for (int16_t k = 0; k < 2; ++k) {
        if (fan->aimFrame[k] >= 0 && EnteredFrame(k, fan->aimFrame[k])) {
            AddCardGaugeScaled(30);
            if (fan->lo[k] <= fan->hi[k])
                AimBetween(fan->lo[k], fan->hi[k]);
            else
                floatWork3 = 0.0f;
            actionWork1 = 1;
            ConsumeSpirit(200, 45);
        }
        if (fan->gravityFrame[k] >= 0 && EnteredFrame(k, fan->gravityFrame[k])) gravity = 0.5f;
    }
}

void Ambrel::UpdateDashAttack() {
    StartFallIfUnsupported();
    SlowTo(0.5f);
    if (AdvanceInto(0)) return;
    if (actionId == 408 && EnteredFrame(4)) PlaySystemSe(29);
    if (actionId == 418) SwingAt(8, 29);
}

void Ambrel::UpdateHeavyShot() {
    const int16_t id = actionId;
    const bool air = id >= 414;
    if (air) {
        if (AirLanding()) return;
    } else {
        StartFallIfUnsupported();
    }
    ReleaseHold(2);
    if (air ? AirEndRule() : EndRule()) return;
    const HeavyRule* heavy = FindHeavy(id);
    if (heavy && ChargeCheck(heavy->chargeFrame, heavy->sparkX, heavy->sparkY)) return;
    if (id == 414 && EnteredFrame(0, 10)) gravity = 0.5f;
    if (heavy) {
        for (int16_t k = 0; k < 2; ++k)
            if (heavy->gravityFrame[k] >= 0 && EnteredFrame(k, heavy->gravityFrame[k]))
                gravity = 0.5f;
        for (int16_t k = 0; k < 2; ++k) {
            if (!EnteredFrame(k, heavy->fireFrame[k])) continue;
            if (id == 416) {
                Launch(-5.0f, 7.5f, 0.5f);
            }
            AddCardGaugeScaled(50);
            PlayCharacterSe(heavy->sound);
            if (heavy->disarm) contactState = 1;
            ConsumeSpirit(200, 60);
            const float aim = AimBetween(heavy->lo, heavy->hi);
            for (int16_t p = 0; p <= k; ++p) {
                const DiscPairRule& pair = heavy->pairs[p];
                DiscPair(aim + pair.spread, heavy->cx, heavy->cy, pair.speed);
                DiscPair(aim - pair.spread, heavy->cx, heavy->cy, pair.speed);
            }
        }
        return;
    }
    const int16_t fire = id == 412 ? 9 : 5;
    if (!EnteredFrame(0, fire)) return;
    AddCardGaugeScaled(50);
    if (id == 412) {
        objectSignalTime = 10;
        ConsumeSpirit(200, 60);
        PlayCharacterSe(15);
        Spawn(801, 84.0f, 0.0f, {0.0f, 85.0f, 4.0f});
        for (int32_t i = 0; i < 2; ++i) {
            const float a = RandomFloat(80) - 40.0f;
            const float b = RandomFloat(80) - 40.0f;
            Spawn(801, 84.0f, 0.0f, {a, b, 4.0f});
        }
        return;
    }
    ConsumeSpirit(200, 60);
    PlayCharacterSe(1);
    const float aim = AimBetween(-40.0f, 40.0f);
    if (id == 410)
        Spawn(801, 87.0f, 184.0f, {aim, 3.0f, 0.0f});
    else
        Spawn(801, 65.0f, 175.0f, {aim, 3.0f, 0.0f});
}

void Ambrel::UpdateSkill500() {
    StartFallIfUnsupported();
    bonusIndex = 0;
    if (EndRule()) return;
    if (!EnteredFrame(0, 10)) return;
    Spawn(810, 200.0f, 0.0f, {0.0f, 10.0f, 0.0f});
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
    PlayCharacterSe(10);
}
