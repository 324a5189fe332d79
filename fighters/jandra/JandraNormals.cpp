// Jandra's normal attacks 300..418: the button-1 strikes and their chain,
// and the two bullet sets of buttons 2 and 3 with their charges.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

// Drops v by step while it is above 0, stopping at 0.
void Brake(float& v, float step) {
    if (v > 0.0f) v = std::max(v - step, 0.0f);
}

// Charge limits of sequence 1: release once the hold ends and the elapsed
// frames pass `release`, or at `maximum` whatever the hold.
struct Charge {
    int16_t action;
    int32_t release;  // elapsed > release
    int32_t maximum;  // elapsed > maximum
};
constexpr Charge kCharges[] = {{400, 14, 74}, {404, 14, 74}, {401, 14, 59}, {405, 14, 59}};

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Jandra::StartNormal() {
    const int16_t id = actionId;
    auto airSlow = [this](float factor) {
        speedX *= factor;
        speedY *= factor;
    };
    switch (id) {
        case 300:
        case 303:
        case 321:
        case 322:
        case 330: StartGroundStrike(1); return true;
        case 301: StartGroundStrike(3); return true;
        case 302:
            StartGroundStrike(1);
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 304: StartHeldStrike(); return true;
        case 305: StartDashAttack(12.5f); return true;
        case 306:
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 307:
            ArmHits(1);
            HoldFlag() = 1;
            gravity = 0.0f;
            airSlow(0.2f);
            return true;
        case 308:
            speedX *= 0.5f;
            speedY *= 0.2f;
            remainingHits = 4;
            actionWork1 = 0;
            StartHeld();
            gravity = 0.2f;
            return true;
        case 309:
            remainingHits = 1;
            airSlow(0.2f);
            StartHeld();
            gravity = 0.2f;
            return true;
        case 320: ArmDroppingMomentum(1); return true;
        case 400:
            StartInPlace();
            actionWork1 = 0;
            HoldFlag() = 1;
            return true;
        case 401:
        case 411:
        case 410:
        case 412:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            if (id == 410 || id == 412) actionWork3 = 0;
            HoldFlag() = 1;
            return true;
        case 402: StartInPlace(); return true;
        case 404:
        case 405:
        case 406:
        case 415:
            contactState = 0;
            actionWork1 = 0;
            if (id == 406 || id == 415) actionWork2 = actionWork4 = 0;
            HoldFlag() = 1;
            gravity = 0.0f;
            airSlow(0.2f);
            return true;
        case 408:
            speedX = 15.0f;
            keepMomentum = 0;
            speedY = 0.0f;
            actionWork1 = 0;
            ArmHits(6);
            return true;
        case 414:
        case 416:
            gravity = 0.0f;
            StartHeld();
            airSlow(0.2f);
            return true;
        case 418:
            speedX = 15.0f;
            StartGroundStrike(1);
            return true;
        default: return false;
    }
}

// ---- Helpers ------------------------------------------------------------------

bool Jandra::AirFrame(int16_t into, int16_t until) {
    speedY -= gravity;
    if (sequenceIndex >= until || !HasLanded()) return false;
    if (into < 0) {
        Land();
        return true;
    }
    SelectSequence(into);
    airActionCount = 0;
    SettleOnGround();
    return true;
}

void Jandra::Pay(int32_t points, int16_t delay) {
    AddCardGaugeScaled(points);
    ConsumeSpirit(kOrb, delay);
}

// ---- Updates ------------------------------------------------------------------

bool Jandra::UpdateNormal() {
    static constexpr ActionRow<Jandra> kRows[] = {
        {300, 305, &Jandra::UpdateStrike},       {306, 309, &Jandra::UpdateAirStrike},
        {320, 322, &Jandra::UpdateStrike},       {330, 330, &Jandra::UpdateStrike},
        {400, 401, &Jandra::UpdateChargeShot},   {402, 402, &Jandra::UpdateBomb},
        {404, 405, &Jandra::UpdateChargeShot},   {406, 406, &Jandra::UpdateBomb},
        {408, 408, &Jandra::UpdateDashBullet},   {410, 411, &Jandra::UpdateHeavyShot},
        {412, 412, &Jandra::UpdateGrenadeThrow}, {414, 415, &Jandra::UpdateHeavyShot},
        {416, 416, &Jandra::UpdateGrenadeThrow}, {418, 418, &Jandra::UpdateDashBullet},
    };
    return RunActionRow(*this, kRows);
}

void Jandra::UpdateStrike() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if (id == 302 || id == 304) ReleaseHold(0);
    const int16_t f = frameIndex;
    switch (id) {
        case 300:
        case 301:
        case 330:
        case 303:
            if (keepMomentum) {
                speedX -= id == 303 ? 0.6f : 0.5f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            break;
        case 302: Brake(speedX, 0.75f); break;
        case 304:
            if (f >= 9) Brake(speedX, 1.0f);
            break;
        case 305:
            if (f >= 4) speedX = std::max(speedX - 1.0f, 0.0f);
            break;
        case 320:
            if (f >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
            break;
        case 321:
            if (f >= 4) Brake(speedX, 0.5f);
            break;
        case 322:
            if (f >= 6) speedX = std::max(speedX - 3.0f, 0.0f);
            break;
        default: break;
    }
    if (AdvanceInto(id == 303 ? kActionCrouch : kActionStand)) return;
    if (id == 302 && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (frameTimer != 0) return;
    const int16_t s = sequenceIndex;
    switch (id) {
        case 300:
        case 330:
            if (frameIndex == 3) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            break;
        case 301:
            if (frameIndex == 4) PlayCharacterSe(51);
            if (frameIndex == 5) SpawnAtPoint(848, {0.0f, 0.0f, 4.0f});
            if (frameIndex == 6 || frameIndex == 7) contactState = 0;
            break;
        case 302:
            if (s == 0 && frameIndex == 4 && HoldFlag()) {
                SpawnEffect(62, x, y + 205.0f, facing, 1);
                NextSequence();
                return;
            }
            if ((s == 0 && frameIndex == 6) || (s == 1 && frameIndex == 7)) {
                speedX = s == 0 ? 12.5f : 15.0f;
                PlayCharacterSe(52);
                SpawnAtPoint(990, {0.0f, 0.0f, 0.0f});
            }
            break;
        case 303:
            if (frameIndex == 2) PlaySystemSe(27);
            break;
        case 304:
            if (s == 0 && frameIndex == 3) SpawnAtPoint(848, {0.0f, 0.0f, 7.0f});
            if (frameIndex == 5) {
                speedX = 13.0f;
                PlaySystemSe(29);
            }
            break;
        case 305:
            if (frameIndex == 4) PlaySystemSe(28);
            break;
        case 320:
            if (frameIndex == 2) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            break;
        case 321:
            if (frameIndex == 3) {
                PlayCharacterSe(51);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            if (frameIndex == 5) SpawnAtPoint(848, {0.0f, 0.0f, 4.0f});
            break;
        case 322:
            if (frameIndex == 4) {
                speedX = 15.0f;
                PlayCharacterSe(52);
                SpawnAtPoint(990, {0.0f, 0.0f, 0.0f});
            }
            break;
        default: break;
    }
}

void Jandra::UpdateAirStrike() {
    const int16_t id = actionId;
    if (AirFrame(-1, 99)) return;
    if (id == 308) ReleaseHold(0);
    if (id == 308 && sequenceIndex == 1) {
        if (contactState != 0) {
            ++actionWork1;
            if (actionWork1 >= 3 && remainingHits > 0) {
                actionWork1 = 0;
                contactState = 0;
            }
        }
        if (actionTicks % 2 == 0) {
            const float r1 = static_cast<float>(RandomInt(100));
            const float r2 = static_cast<float>(RandomInt(100));
            Spawn(848, x + (90.0f - r2) * facing, y + 20.0f + r1, {0.0f, 0.0f, 6.0f});
        }
    }
    if (AdvanceInto(kActionFallPlain)) return;
    if (id == 307 && EnteredSequence(1)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (frameTimer != 0) return;
    const int16_t s = sequenceIndex;
    switch (id) {
        case 306:
            if (frameIndex == 3) PlaySystemSe(28);
            break;
        case 307:
            if (frameIndex == 6) {
                PlayCharacterSe(52);
                SpawnAtPoint(990, {0.0f, 0.0f, 0.0f});
            }
            if (frameIndex == 13) gravity = 0.5f;
            break;
        case 308:
            if (s == 1 && frameIndex == 0 && actionTicks == 0) {
                ScaleVelocity(0.2f);
                gravity = 0.1f;
                PlayCharacterSe(50);
            }
            if (EnteredSequence(2)) gravity = 0.5f;
            break;
        case 309:
            if (s == 1 && frameIndex == 0) {
                PlaySystemSe(29);
                Launch(7.0f, 18.5f, 0.1f);
            }
            if (s == 2 && frameIndex == 0) {
                speedX *= 0.5f;
                speedY *= 0.25f;
                gravity = 0.5f;
            }
            break;
        default: break;
    }
}

void Jandra::UpdateChargeShot() {
    const int16_t id = actionId;
    const bool air = id == 404 || id == 405;
    if (air) {
        if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
        if (sequenceIndex != 3 && AirFrame(3, 3)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    ReleaseHold(1);
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(3)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (sequenceIndex == 1) {
        if (EnteredSequence(1)) {
            if (!HoldFlag()) {
                NextSequence();
                return;
            }
            if (id == 400 || id == 404) SpawnEffect(62, x + 7.0f * facing, y + 110.0f, facing, 1);
        }
        ++actionWork1;
        for (const Charge& c : kCharges) {
            if (c.action != id) continue;
            if ((!HoldFlag() && actionTicks > c.release) || actionTicks > c.maximum) NextSequence();
        }
        return;
    }
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(0);
        Pay(30, 45);
        contactState = 1;
        if (id == 400 || id == 404)
            FireSpread();
        else
            FireStraight();
    }
    if (air && EnteredFrame(2, 6)) gravity = 0.5f;
}

void Jandra::FireSpread() {
    const float px = x + 71.0f * facing;
    const float py = y + 107.0f;
    Spawn(800, px, py, {0.0f, 0.0f, 1.0f});
    ClampOpponentAngle(15.0f, -15.0f);
    const float a = aimAngle;
    const int16_t c = actionWork1;
    auto first = [&](int i) {
        const float angle = 4.0f * i - 11.0f + 0.1f * RandomInt(20) + a;
        const float speed = 12.5f + 0.1f * RandomInt(50);
        Spawn(800, px, py, {angle, speed, 0.0f});
    };
    auto second = [&](int i) {
        const float angle = 5.0f * i - 9.0f + 0.1f * RandomInt(30) + a;
        const float speed = 10.0f + 0.1f * RandomInt(50);
        Spawn(800, px, py, {angle, speed, 0.0f});
    };
    if (c >= 60) {
        for (int i = 0; i < 5; ++i) first(i);
        for (int i = 0; i < 4; ++i) second(i);
    } else if (c >= 15) {
        for (int i = 0; i < 6; ++i) first(i);
    } else if (c == 0) {
        for (int i = 0; i < 4; ++i) second(i);
    }
}

void Jandra::FireStraight() {
    if (actionWork1 != 0 && actionWork1 < 15) return;
    ClampOpponentAngle(10.0f, -10.0f);
    Spawn(801, x + 71.0f * facing, y + 107.0f, {aimAngle, 20.0f, 0.0f});
}

void Jandra::UpdateBomb() {
    const int16_t id = actionId;
    if (id == 402) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (sequenceIndex == 1 && StartFallIfUnsupported()) return;
        if (sequenceIndex == 0 && AirFrame(1, 1)) return;
    }
    if (id == 406) ReleaseHold(1);
    if (AdvanceInto(id == 402 ? kActionCrouch : kActionStand)) return;
    if (id == 406 && EnteredSequence(1)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (sequenceIndex == 0 && EnteredFrame(5)) {
        Pay(30, 45);
        contactState = 1;
        PlayCharacterSe(0);
        const float dx = id == 402 ? 51.0f : 43.0f;
        const float dy = id == 402 ? 36.0f : 96.0f;
        Spawn(802, x + dx * facing, y + dy, {60.0f, 27.5f, 7.0f});
    }
    if (id == 406 && sequenceIndex == 0 && EnteredFrame(7)) gravity = 0.5f;
}

void Jandra::UpdateDashBullet() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if (id == 408) {
        speedX = std::max(speedX - 0.35f, 0.0f);
        if (sequenceIndex == 1) {
            if (actionTicks % 3 == 0) {
                const float a = static_cast<float>(RandomInt(90)) - 45.0f;
                const float v = static_cast<float>(RandomInt(5)) + 20.0f;
                Spawn(848, x + 58.0f * facing, y + 107.0f, {a, v, 1.0f});
            }
            if (actionTicks % 6 == 0) PlayCharacterSe(53);
            if (contactState != 0) {
                ++actionWork1;
                if (actionWork1 > 4 && remainingHits > 0) {
                    actionWork1 = 0;
                    contactState = 0;
                }
            }
        }
    } else if (frameIndex >= 2) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    }
    if (AdvanceInto(kActionStand)) return;
    if (id == 418 && frameTimer == 0) {
        if (frameIndex == 1) SpawnAtPoint(848, {0.0f, 0.0f, 7.0f});
        if (frameIndex == 2) {
            PlaySystemSe(29);
            keepMomentum = 0;
        }
    }
}

void Jandra::FanAndRing805() {
    const float px = x + 30.0f * facing;
    const float py = y + 120.0f;
    for (float a : {0.0f, 40.0f, -40.0f}) Spawn(805, px, py, {a, 27.5f, 0.0f});
    PlayCharacterSe(2);
    ConsumeSpirit(kOrb, 60);
    contactState = 1;
    AddCardGaugeScaled(50);
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * i;
        Spawn(805, px, py, {a, 20.0f * SinDeg(-a) + 7.0f, 4.0f});
    }
}

void Jandra::Rocket806() {
    AddCardGaugeScaled(50);
    PlayCharacterSe(2);
    ConsumeSpirit(kOrb, 60);
    contactState = 1;
    const float px = x + 68.0f * facing;
    const float py = y + 108.0f;
    Spawn(806, px, py, {0.0f, 40.0f, 0.0f});
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * i;
        Spawn(806, px, py, {a, 20.0f * SinDeg(-a) + 7.0f, 4.0f});
    }
}

void Jandra::UpdateHeavyShot() {
    const int16_t id = actionId;
    const bool air = id == 414 || id == 415;
    if (air) {
        if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
        if (sequenceIndex != 2 && AirFrame(2, 2)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    ReleaseHold(2);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFallPlain : int16_t{kActionStand});
        return;
    }
    if (sequenceIndex != 0 || frameTimer != 0) return;
    if (frameIndex == 3) {
        if (id == 410 || id == 414)
            FanAndRing805();
        else
            Rocket806();
    }
    if (air && frameIndex == (id == 414 ? 12 : 13)) gravity = 0.5f;
}

void Jandra::UpdateGrenadeThrow() {
    const int16_t id = actionId;
    if (id == 412) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex == 3) {
        if (StartFallIfUnsupported()) return;
    } else if (AirFrame(3, 3)) {
        return;
    }
    ReleaseHold(2);
    if (sequenceIndex == 1) {
        const int32_t limit = id == 412 ? 40 : 39;
        const bool done = id == 412 ? actionTicks >= limit : actionTicks > limit;
        if (!HoldFlag() || done) NextSequence();
    }
    if (AdvanceInto(kActionStand)) return;
    if (id == 416 && EnteredSequence(3)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (EnteredFrame(0, 1)) SpawnAtPoint(808, {0.0f, 0.0f, 0.0f});
    if (EnteredFrame(2, 1)) {
        contactState = 1;
        ConsumeSpirit(kOrb, 60);
        AddCardGaugeScaled(50);
    }
    if (id == 416 && EnteredFrame(2, 6)) gravity = 0.5f;
}
