// Tovik's normal attacks 300..418, the orbit commands 420..432 that replace
// the B and C attacks while the orbiting objects exist, the charge skill 500
// with its follow-up 504, and the dive 310 and drop 409 that run when set
// by id.
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

constexpr int16_t kHeldFlash = 62;

// The volleys 400, 401, 404 and 406.
struct Volley {
    int16_t id;
    float shotX, shotY;
    float fanStep;
    float flashX, flashY;
    float aimUpper, aimLower;
};
constexpr Volley kVolleys[] = {
    {400, 94.0f, 102.0f, -10.0f, -12.0f, 100.0f, 25.0f, -25.0f},
    {401, 96.0f, 130.0f, -10.0f, -12.0f, 100.0f, -20.0f, -55.0f},
    {404, 80.0f, 115.0f, -10.0f, -25.0f, 125.0f, 25.0f, 25.0f},
    {406, 69.0f, 87.0f, 10.0f, -25.0f, 125.0f, 60.0f, 20.0f},
};

const Volley& VolleyOf(int16_t id) {
    for (const Volley& v : kVolleys)
        if (v.id == id) return v;
    return kVolleys[0];
}

}  // namespace

bool Tovik::AirLandInto(int16_t s) {
    if (!HasLanded() || sequenceIndex >= s) return false;
    SelectSequence(s);
    airActionCount = 0;
    SettleOnGround();
    return true;
}

int32_t Tovik::OpponentAngle(int32_t m) const {
    if (!target) return 0;
    const float a = -Atan2Deg(target->y - y, facing * (target->x - x));
    const int32_t t = static_cast<int32_t>(std::trunc(a));
    return std::clamp(t, -m, m);
}

// ---- Starts -------------------------------------------------------------------

bool Tovik::StartNormal() {
    auto volleyStart = [this] {
        StartInPlace();
        actionWork1 = actionWork2 = actionWork4 = 0;
        HoldFlag() = 1;
    };
    auto airVolleyStart = [this] {
        StartHangingShot();
        actionWork1 = actionWork2 = actionWork4 = 0;
    };
    auto orbitStart = [this](bool air) {
        if (air) {
            HangInAir();
        } else {
            ClearVelocity();
        }
        contactState = 0;
        actionWork1 = actionWork2 = actionWork4 = 0;
        orbitCommandTimer = 0;
        orbitCommand = 0;
    };
    if (StartStandardNormal(17.5f)) return true;
    switch (actionId) {
        case 418:
            speedX = 17.5f;
            StartGroundStrike(1);
            return true;
        case 307:
        case 308:
        case 309:
            ArmHits(1);
            HoldFlag() = 1;
            if (actionId == 309) ClearVelocity();
            return true;
        case 310:
            actionWork1 = 0;
            gravity = 0.5f;
            ArmHits(1);
            return true;
        case 400:
        case 401:
        case 402:
        case 411: volleyStart(); return true;
        case 404:
        case 406:
        case 415: airVolleyStart(); return true;
        case 408: StartDashShot(17.5f); return true;
        case 409: StartAirShot(); return true;
        case 410:
        case 412:
            volleyStart();
            actionWork5 = 0;
            if (actionId == 412) floatWork1 = 0.0f;
            return true;
        case 414:
            airVolleyStart();
            actionWork5 = 0;
            return true;
        case 416:
            contactState = 0;
            actionWork5 = 0;
            remainingHits = 1;
            return true;
        case 420:
        case 421: orbitStart(false); return true;
        case 422: orbitStart(true); return true;
        case 430:
        case 431:
            orbitStart(false);
            actionWork5 = 0;
            return true;
        case 432:
            orbitStart(true);
            actionWork5 = 0;
            return true;
        case 500:
        case 504:
            bonusIndex = 0;
            ClearVelocity();
            gravity = 0.55f;
            keepMomentum = 0;
            actionWork1 = 0;
            remainingHits = 1;
            if (actionId == 500) {
                contactState = 0;
            } else {
                speedX = 10.0f;
                speedY = 10.0f;
                contactState = SlotLevel(0) >= 1 ? 1 : 0;
            }
            return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Tovik::UpdateNormal() {
    static constexpr ActionRow<Tovik> kRows[] = {
        {300, 301, &Tovik::UpdateGroundA},        {302, 302, &Tovik::UpdateHop302},
        {303, 303, &Tovik::UpdateGroundA},        {304, 304, &Tovik::UpdateStrike304},
        {305, 305, &Tovik::UpdateGroundA},        {306, 309, &Tovik::UpdateAirA},
        {310, 310, &Tovik::UpdateDive310},        {320, 322, &Tovik::UpdateGroundA},
        {330, 330, &Tovik::UpdateGroundA},        {400, 401, &Tovik::UpdateVolley},
        {402, 402, &Tovik::UpdateStream402},      {404, 404, &Tovik::UpdateVolley},
        {406, 406, &Tovik::UpdateVolley},         {408, 408, &Tovik::UpdateGroundA},
        {409, 409, &Tovik::UpdateDrop409},        {410, 410, &Tovik::UpdateMissile},
        {411, 411, &Tovik::UpdateBeam},           {412, 412, &Tovik::UpdateBomb412},
        {414, 414, &Tovik::UpdateMissile},        {415, 415, &Tovik::UpdateBeam},
        {416, 416, &Tovik::UpdateDownMissile416}, {418, 418, &Tovik::UpdateGroundA},
        {420, 422, &Tovik::UpdateOrbitCommand},   {430, 432, &Tovik::UpdateOrbitCommand},
        {500, 500, &Tovik::UpdateCharge500},      {504, 504, &Tovik::UpdateFollowUp504},
    };
    return RunActionRow(*this, kRows);
}

// The drop after an air attack: gravity, then the landing or the fall.
void Tovik::UpdateDrop409() { AirAttackStep(); }

void Tovik::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    switch (id) {
        case 300:
        case 330: MomentumBrake(0.5f); break;
        case 301:
            MomentumBrake(0.5f);
            if (frameIndex > 4) SlowTo(1.5f);
            break;
        case 303: MomentumBrake(0.6f); break;
        case 305:
            if (frameIndex > 4) SlowTo(1.0f);
            break;
        case 320:
            if (frameIndex > 1) SlowTo(2.0f);
            break;
        case 321:
            if (frameIndex > 3) SlowTo(0.5f);
            break;
        case 322:
            if (frameIndex > 5) SlowTo(3.0f);
            break;
        case 408: SlowTo(0.75f); break;
        case 418: SlowTo(0.5f); break;
        default: break;
    }
    if (AdvanceInto(id == 303 ? 2 : 0)) return;
    switch (id) {
        case 300:
        case 330: SwingAt(4, 27); break;
        case 301:
            if (EnteredFrame(3)) speedX = 30.0f;
            if (EnteredFrame(4)) {
                speedX = 10.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            if (frameIndex > 3) SlowTo(0.5f);
            break;
        case 303:
            if (EnteredFrame(3)) PlaySystemSe(27);
            break;
        case 305:
            if (EnteredFrame(4)) PlaySystemSe(28);
            break;
        case 320: SwingAt(2, 28); break;
        case 321:
            if (EnteredFrame(3)) {
                PlaySystemSe(28);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            break;
        case 322:
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            }
            SwingAt(5, 29);
            break;
        case 408:
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(1);
                Spawn(848, 106.0f, 103.0f, {0.0f, 2.0f, 1.0f});
            }
            break;
        case 418:
            if (EnteredFrame(4)) Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            SwingAt(5, 29);
            break;
        default: break;
    }
}

void Tovik::UpdateHop302() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 4) StartFallIfUnsupported();
    if (frameIndex < 2) ReleaseHold(0);
    if (sequenceIndex == 0) BrakeForward(0.75f);
    if (EnteredSequence(2)) {
        PlayCharacterSe(17);
        Launch(15.5f, 4.0f, 0.55f);
    } else if (EnteredSequence(3)) {
        PlayCharacterSe(17);
        Launch(18.5f, 7.5f, 0.55f);
    }
    if (AdvanceFrame() || EnteredSequence(5)) {
        SetAction(0);
        return;
    }
    if (sequenceIndex == 1) {
        if (!HoldFlag() && actionTicks < 2) {
            NextSequence();
            return;
        }
        if (actionTicks > 12) {
            SelectSequence(3);
            return;
        }
        if (actionTicks == 2) Effect(kHeldFlash, 0.0f, 68.0f);
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ApplyGravity();
        if (HasLanded()) {
            PlayCharacterSe(18);
            SelectSequence(sequenceIndex == 2 ? 4 : 5);
            y = GetGroundHeight();
            speedY = 0.0f;
            speedX = 5.0f;
            return;
        }
    }
    if (sequenceIndex == 4 || sequenceIndex == 5) SlowTo(0.5f);
}

void Tovik::UpdateStrike304() {
    BrakeForward(2.0f);
    ReleaseHold(0);
    if (AdvanceInto(0) || EnteredSequenceInto(1, 0)) return;
    if (EnteredFrame(0, 4)) {
        if (HoldFlag()) {
            NextSequence();
            Effect(kHeldFlash, 75.0f, 98.0f);
            return;
        }
        speedX = 15.0f;
        PlaySystemSe(28);
    }
    if (sequenceIndex == 1) {
        if (EnteredFrame(1)) {
            speedX = 25.0f;
            PlaySystemSe(28);
        }
        if (EnteredFrame(4)) speedX = 0.0f;
    }
}

void Tovik::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 307 || id == 308) ReleaseHold(0);
    ApplyGravity();
    if (id == 309 && speedX > 0.0f) speedX = std::max(speedX - 0.3f, 2.0f);
    if (LandOnceLanded()) return;
    if (id == 306 && sequenceIndex == 1 && actionTicks > 12) NextSequence();
    if (AdvanceInto(9)) return;
    if (id == 306) {
        if (EnteredFrame(0, 1)) PlaySystemSe(27);
        return;
    }
    if (id == 309) {
        if (EnteredFrame(0, 3)) {
            PlaySystemSe(29);
            Launch(10.0f, 15.0f, 0.85f);
        }
        if (EnteredFrame(4)) {
            ArmHits(1);
        }
        return;
    }
    if (EnteredSequenceInto(1, 9)) return;
    const bool forward = id == 307;
    const float vx = forward ? -8.0f : -4.0f;
    const float vy = forward ? 7.0f : 8.0f;
    const float dx = forward ? 67.0f : 30.0f;
    const float dy = forward ? 110.0f : 30.0f;
    auto fire = [&] {
        PlayCharacterSe(1);
        speedX = vx;
        speedY = vy;
        gravity = 0.5f;
    };
    if (sequenceIndex == 0) {
        if (EnteredFrame(3) && HoldFlag()) {
            NextSequence();
            return;
        }
        if (EnteredFrame(5)) {
            fire();
            if (forward)
                Spawn(848, dx, dy, {0.0f, 0.0f, 1.0f});
            else
                Spawn(848, dx, dy, {60.0f, 1.0f, 1.0f});
        }
    }
    if (sequenceIndex == 1 && frameIndex == 0) {
        if (!HoldFlag() && actionTicks < 5) {
            SelectSequence(0);
            frameIndex = 3;
            return;
        }
        if (actionTicks == 5) Effect(kHeldFlash, -70.0f, 180.0f);
    }
    if (EnteredFrame(1, 3)) {
        fire();
        Spawn(804, dx, dy, {forward ? 0.0f : 60.0f, 20.0f, 0.0f});
    }
}

void Tovik::UpdateDive310() { DropAttackStep(); }

void Tovik::UpdateVolley() {
    const int16_t id = actionId;
    const Volley& v = VolleyOf(id);
    const bool air = id == 404 || id == 406;
    if (!air || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 0 || (sequenceIndex == 1 && actionTicks <= 4)) ReleaseHold(1);
    if (air) {
        ApplyGravity();
        if (AirLandInto(3)) return;
    }
    if (actionWork1 > 0) {
        ++actionWork1;
        const bool held = HoldFlag() != 0;
        if (actionWork1 % 3 == 1 && actionWork2 < (held ? 5 : 3)) {
            Connect();
            AddCardGaugeScaled(10);
            Spawn(800, v.shotX, v.shotY,
                  {aimAngle + v.fanStep * actionWork2, held ? 10.0f : 7.0f, 0.0f,
                   held ? 0.5f : 0.0f});
            PlayCharacterSe(0);
            ++actionWork2;
        }
    }
    if (AdvanceInto(0)) return;
    if (sequenceIndex == 1) {
        if (!HoldFlag() && actionTicks >= 2 && actionTicks <= 4) {
            NextSequence();
            return;
        }
        if (actionTicks > 15) {
            NextSequence();
            return;
        }
        if (actionTicks == 5 && (id != 406 || HoldFlag())) Effect(kHeldFlash, v.flashX, v.flashY);
    }
    if (EnteredFrame(2, 2)) {
        if (air) {
            Launch(-6.0f, 6.0f, 0.5f);
        }
        ClampOpponentAngle(v.aimUpper, v.aimLower);
        actionWork1 = 1;
        OrbCost(45);
    }
    if (air && EnteredSequence(3)) SetAction(9);
}

void Tovik::UpdateStream402() {
    StartFallIfUnsupported();
    ReleaseHold(1);
    if (actionWork1 >= 0) {
        --actionWork1;
        if (actionWork1 == 0 && sequenceIndex < 4) {
            Connect();
            PlayCharacterSe(0);
            AddCardGaugeScaled(5);
            const uint32_t first = RandomUInt32();
            const uint32_t second = RandomUInt32();
            Spawn(800, 87.0f, 67.0f,
                  {static_cast<float>(static_cast<int32_t>(first % 30u) - 15),
                   15.0f + 2.0f * actionWork2, static_cast<float>((second & 3u) + 2u)});
            actionWork1 = 4;
            ++actionWork2;
        }
    }
    if (AdvanceInto(2)) return;
    if (sequenceIndex == 3 && (!HoldFlag() || actionTicks >= 30)) {
        NextSequence();
        return;
    }
    if (EnteredFrame(2, 2)) {
        actionWork1 = 1;
        OrbCost(45);
        Effect(kHeldFlash, 90.0f, 70.0f);
    }
}

void Tovik::UpdateMissile() {
    const bool air = actionId == 414;
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        ApplyGravity();
        if (AirLandInto(5)) return;
    } else {
        StartFallIfUnsupported();
    }
    ReleaseHold(2);
    if (sequenceIndex == 2 && frameIndex == 2 && frameTimer == 0) {
        const float big = actionWork5 != 0 ? 1.0f : 0.0f;
        if (air) {
            OrbCost(60);
            Connect();
            AddCardGaugeScaled(50);
            const float a = static_cast<float>(OpponentAngle(40));
            PlayCharacterSe(2);
            Spawn(801, 48.0f, 104.0f, {a, 0.0f, big});
        } else {
            const float a = static_cast<float>(OpponentAngle(20));
            PlayCharacterSe(2);
            OrbCost(60);
            Connect();
            AddCardGaugeScaled(50);
            Spawn(801, 44.0f, 85.0f, {a, 5.0f, big});
        }
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(5)) {
        SetAction(9);
        return;
    }
    if (sequenceIndex == 1 && (air || actionTicks > 0)) {
        if (air) speedY -= 0.01f;
        if (!HoldFlag() && actionTicks <= 9) {
            NextSequence();
            return;
        }
        if (air ? actionTicks > 30 : actionTicks >= 30) {
            NextSequence();
            return;
        }
        if (actionTicks == 10) {
            actionWork5 = 1;
            Effect(kHeldFlash, -23.0f, air ? 107.0f : 93.0f);
        }
    }
    if (sequenceIndex == 3 && actionTicks > 20) {
        NextSequence();
        return;
    }
    if (air && EnteredFrame(4, 5)) gravity = 0.6f;
}

void Tovik::UpdateBeam() {
    const bool air = actionId == 415;
    if (air) {
        if (sequenceIndex == 6) StartFallIfUnsupported();
        ApplyGravity();
        if (AirLandInto(6)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (sequenceIndex < 2) ReleaseHold(2);
    if (sequenceIndex == 2 && frameIndex == 2 && frameTimer == 0) {
        AddCardGaugeScaled(50);
        PlayCharacterSe(4);
        Connect();
        OrbCost(60);
        if (air)
            Spawn(803, 48.0f, 104.0f, {0.0f, 2.0f, 4.0f});
        else
            Spawn(803, 44.0f, 85.0f, {0.0f, 0.0f, 4.0f});
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(6)) {
        SetAction(9);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 4 && (!HoldFlag() || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 4 && actionTicks > 8) {
        NextSequence();
        return;
    }
    if (air && EnteredFrame(5, 5)) gravity = 0.6f;
}

void Tovik::UpdateBomb412() {
    StartFallIfUnsupported();
    if (sequenceIndex < 2) ReleaseHold(2);
    if (sequenceIndex == 2 && frameIndex == 1 && frameTimer == 0) {
        PlayCharacterSe(7);
        Connect();
        OrbCost(60);
        AddCardGaugeScaled(50);
        Spawn(802, 70.0f, 162.0f, {0.0f, floatWork1 / 40.0f, 0.0f});
    }
    if (AdvanceInto(0)) return;
    if (sequenceIndex == 1 && actionTicks > 4) {
        if (HoldFlag()) {
            floatWork1 += 1.0f;
            if (actionTicks > 40) NextSequence();
        } else {
            NextSequence();
        }
    }
}

void Tovik::UpdateDownMissile416() {
    if (BackHopShotStep(5, 2, 60)) Spawn(801, 30.0f, 30.0f, {60.0f, 0.0f, 0.0f});
}

void Tovik::UpdateOrbitCommand() {
    const int16_t id = actionId;
    auto volley = [this] {
        Connect();
        orbitCommandTimer = 40;
        orbitCommand = 1;
        actionWork1 = 1;
        OrbCost(60);
    };
    auto slowSpin = [this] {
        orbitCommandTimer = 60;
        orbitCommand = 8;
        Connect();
        OrbCost(120);
    };
    const bool air = id == 422 || id == 432;
    const int16_t landing = id == 422 ? 3 : 5;
    if (!air || sequenceIndex == landing) StartFallIfUnsupported();
    if (air) {
        ApplyGravity();
        if (AirLandInto(landing)) return;
    }
    if ((id == 430 || id == 432) && sequenceIndex == 2 && frameIndex == 2 && frameTimer == 0) {
        slowSpin();
        AddCardGaugeScaled(50);
    }
    if (AdvanceInto(id == 421 || id == 431 ? 2 : 0)) return;
    if (air && EnteredSequence(landing)) {
        SetAction(9);
        return;
    }
    switch (id) {
        case 420:
        case 422:
            if (sequenceIndex == 1 && actionTicks >= 2) {
                NextSequence();
                return;
            }
            if (EnteredFrame(2, 2)) {
                if (id == 422) {
                    Launch(-6.0f, 6.0f, 0.5f);
                }
                volley();
            }
            break;
        case 421:
            if (EnteredFrame(2, 2)) volley();
            break;
        case 430:
        case 432:
            if (sequenceIndex == 1) {
                if (id == 432) speedY -= 0.01f;
                if (actionTicks > 16) {
                    NextSequence();
                    return;
                }
            }
            if (sequenceIndex == 3 && actionTicks > 20) {
                NextSequence();
                return;
            }
            if (id == 432 && EnteredFrame(4, 5)) gravity = 0.6f;
            break;
        case 431:
            if (EnteredFrame(2, 2)) {
                slowSpin();
                actionWork1 = 1;
            }
            if (sequenceIndex == 3 && actionTicks > 20) {
                NextSequence();
                return;
            }
            break;
        default: break;
    }
}

void Tovik::UpdateCharge500() {
    if (sequenceIndex == 5) StartFallIfUnsupported();
    bonusIndex = 0;
    if (sequenceIndex == 1) {
        if (actionTicks > 20) {
            SetAction(504);
            return;
        }
        if (actionTicks % 3 == 0) {
            const uint32_t first = RandomUInt32();
            const uint32_t second = RandomUInt32();
            Spawn(
                810, -95.0f, 100.0f,
                {150.0f + static_cast<float>(first % 60u), 15.0f, static_cast<float>(second & 3u)});
        }
        if (contactState != 0 && contactState != 1 && contactState != 3) {
            NextSequence();
            Launch(-5.0f, 10.0f, 0.35f);
            return;
        }
    }
    if (sequenceIndex >= 2 && sequenceIndex <= 4) {
        ApplyGravity();
        speedX = std::min(speedX + 0.1f, -1.0f);
        LandIntoSequence(5);
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 8) && SlotLevel(0) >= 2) NextSequence();
    if (EnteredSequence(1)) {
        Spawn(849, 109.0f, 84.0f, {0.0f, 0.0f, 0.0f});
        if (GetGroundHeight() == y) Effect(128, 200.0f, 0.0f, -1);
        speedX = 20.0f;
        OrbCost(120);
        AddCardGaugeScaled(50);
        PlayCharacterSe(6);
    }
    if (EnteredSequence(3) && SlotLevel(0) >= 1) NextSequence();
}

void Tovik::UpdateFollowUp504() {
    if (sequenceIndex == 3) StartFallIfUnsupported();
    bonusIndex = 0;
    if (sequenceIndex <= 2) {
        FallIntoSequence(3);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) && SlotLevel(0) >= 1) NextSequence();
}
