// Kardis's normal attacks: the button-1 strikes 300..330 (some release the
// swing object 848), the spreads and large shots of button 2 (400..406),
// the heavy shots and beams of button 3 (410..416) and the dash attacks
// 408, 409 and 418.
#include <algorithm>

#include "battle/ActionTable.h"
#include "fighters/kardis/Kardis.h"

namespace {

// Buttons by index: 1, 2 and 3 are 0, 1 and 2.
constexpr int32_t kButtonA = 0, kButtonB = 1, kButtonC = 2;

// A spread shot's numbers: where its hold flash shows, whether its hold
// sequence ends by the counter rule (else by the time), its firing frames
// uncharged (sequence 0) and charged (sequence 2), and its aim range.
struct Spread {
    int16_t id;
    float flashX, flashY;
    bool counterRule;
    int16_t fire, chargedFire;
    float upper, lower;
};
constexpr Spread kSpreads[] = {
    {400, 53.0f, 181.0f, true, 7, 3, 20.0f, -20.0f},
    {402, 33.0f, 126.0f, true, 6, 1, -70.0f, -90.0f},
    {404, 53.0f, 185.0f, true, 7, 3, 20.0f, -20.0f},
    {406, 53.0f, 181.0f, false, 7, 3, 70.0f, 30.0f},
};

// A heavy shot or beam of button 3: the hold (frame 5 of sequence 0 at the
// flash spot; none for -1), the firing frames (charged -1: none), the
// sound, the object, where it starts and its angle.
struct Heavy {
    int16_t id;
    int16_t holdFrame;
    float flashX, flashY;
    int16_t fire, chargedSequence, chargedFire;
    int32_t sound;
    int16_t object;
    float objectX, objectY, angle;
};
constexpr Heavy kHeavies[] = {
    {410, 5, 6.0f, 120.0f, 6, 1, 4, 3, 802, 26.0f, 137.0f, 0.0f},
    {411, -1, 0.0f, 0.0f, 7, -1, -1, 4, 803, 137.0f, 136.0f, 0.0f},
    {412, 5, 0.0f, 256.0f, 7, 2, 2, 4, 803, 106.0f, 161.0f, -30.0f},
    {414, 5, 4.0f, 128.0f, 6, 1, 4, 3, 802, 30.0f, 150.0f, 0.0f},
    {415, -1, 0.0f, 0.0f, 7, -1, -1, 4, 803, 137.0f, 149.0f, 0.0f},
    {416, -1, 0.0f, 0.0f, 7, -1, -1, 4, 803, 65.0f, 43.0f, 45.0f},
};

template <class T, size_t N>
const T* Find(const T (&rows)[N], int16_t id) {
    for (const T& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

bool IsAir(int16_t id) { return id == 404 || id == 405 || id == 406 || (id >= 414 && id <= 416); }

}  // namespace

// ---- Shared steps ----

bool Kardis::HoldCharge(int16_t f, float dx, float dy) {
    if (!EnteredFrame(0, f) || !HoldFlag()) return false;
    SpawnEffect(62, x + dx * facing, y + dy, facing, 1);
    NextSequence();
    return true;
}

void Kardis::Fire(int16_t spiritDelay, int32_t points, bool contact) {
    ConsumeSpirit(200, spiritDelay);
    if (contact) contactState = 1;
    AddCardGaugeScaled(points);
}

void Kardis::Swing(float p2) { Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, p2}); }

bool Kardis::AirShotStep() {
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(3)) airActionCount = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (EnteredSequence(1) || EnteredSequence(3)) {
        SetAction(9);
        return true;
    }
    return false;
}

bool Kardis::GroundShotStep(int32_t end) {
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(end);
        return true;
    }
    return false;
}

// ---- Starts ----

bool Kardis::StartNormal() {
    const int16_t id = actionId;
    // Kardis holds 301 like 302 and strikes 322 still like 321.
    if (id != 301 && id != 322 && StartStandardNormal(15.0f, true, true)) return true;
    switch (id) {
        case 301:
            StartGroundStrike(1);
            HoldFlag() = 1;
            return true;
        case 322: ArmInPlace(1); return true;
        case 307:
        case 308:
            HangInAir();
            HoldFlag() = 1;
            ArmHits(1);
            return true;
        case 309:
            HoldFlag() = 1;
            ArmHits(1);
            return true;
        case 310:
            gravity = 0.5f;
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 408:
            StartDashAttack(15.0f);
            actionWork1 = 0;
            return true;
        case 409:
            gravity = 0.35f;
            keepMomentum = 0;
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 418:
            speedX = 15.0f;
            ArmDroppingMomentum(2);
            return true;
        default: break;
    }
    const bool spread = Find(kSpreads, id) != nullptr;
    const bool heavy = Find(kHeavies, id) != nullptr;
    if (!spread && !heavy && id != 401 && id != 405) return false;
    contactState = 1;
    actionWork1 = actionWork2 = actionWork4 = 0;
    if (id == 410 || id == 412 || id == 414) actionWork5 = 0;
    if (spread) spreadFired = 0;
    // 412 keeps the flag its previous action left.
    if (id != 412) HoldFlag() = id == 401 || id == 405 ? 0 : 1;
    if (IsAir(id)) {
        HangInAir();
    } else {
        ClearVelocity();
    }
    return true;
}

// ---- Updates ----

bool Kardis::UpdateNormal() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {300, 305, &Kardis::UpdateGroundA},    {320, 322, &Kardis::UpdateGroundA},
        {330, 330, &Kardis::UpdateGroundA},    {306, 309, &Kardis::UpdateAirA},
        {310, 310, &Kardis::DropAttackStep},   {400, 400, &Kardis::UpdateSpread},
        {402, 402, &Kardis::UpdateSpread},     {404, 404, &Kardis::UpdateSpread},
        {406, 406, &Kardis::UpdateSpread},     {401, 401, &Kardis::UpdateLargeShot},
        {405, 405, &Kardis::UpdateLargeShot},  {410, 416, &Kardis::UpdateHeavy},
        {408, 409, &Kardis::UpdateDashAttack}, {418, 418, &Kardis::UpdateDashAttack},
    };
    return RunActionRow(*this, kRows);
}

void Kardis::UpdateGroundA() {
    const int16_t id = actionId;
    const bool chargeable = id == 301 || id == 302 || id == 304;
    StartFallIfUnsupported();
    if (id == 300 || id == 330 || id == 301 || id == 302) MomentumBrake(0.5f);
    if (id == 303) MomentumBrake(0.6f);
    if (chargeable) ReleaseHold(kButtonA);
    const int16_t f = frameIndex, s = sequenceIndex;
    switch (id) {
        case 300:
        case 330:
            if (speedX > 0.0f && f >= 2) SlowTo(0.75f);
            break;
        case 301:
            if (f >= 5) SlowTo(1.5f);
            if ((s == 0 && f >= 4) || (s == 1 && f >= 3)) SlowTo(0.5f);
            break;
        case 304:
        case 322:
            if (speedX > 0.0f) SlowTo(2.0f);
            break;
        case 305:
            if (f >= 4) SlowTo(1.5f);
            break;
        case 320:
            if (f >= 4) SlowTo(0.75f);
            break;
        case 321:
            if (f >= 4) SlowTo(0.5f);
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    if ((chargeable || id == 322) && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    const auto impact = [this](float shake) {
        PlayCharacterSe(11);
        SpawnEffect(58, x + 57.0f * facing, y, facing, -1);
        ShakeCamera(shake);
        keepMomentum = 0;
        speedX = 0.0f;
    };
    switch (id) {
        case 300:
        case 330:
            if (EnteredFrame(0, 2)) {
                speedX = 10.0f;
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            break;
        case 301:
            if (HoldCharge(2, -55.0f, 97.0f)) break;
            if (EnteredFrame(0, 2)) speedX = 15.0f;
            if (EnteredFrame(0, 4) || EnteredFrame(1, 3)) {
                speedX = 10.0f;
                if (s == 0)
                    PlayCharacterSe(10);
                else
                    PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (EnteredFrame(1, 1)) speedX = 17.5f;
            break;
        case 302:
            if (HoldCharge(3, 42.0f, 84.0f)) break;
            if (EnteredFrame(0, 3) || EnteredFrame(1, 1)) speedX = 15.0f;
            if (EnteredFrame(0, 4)) impact(4.0f);
            if (EnteredFrame(1, 2)) impact(8.0f);
            break;
        case 303:
            if (EnteredFrame(0, 2)) PlaySystemSe(28);
            break;
        case 304:
            if (HoldCharge(3, 0.0f, 95.0f)) break;
            if (EnteredFrame(0, 3) || EnteredFrame(1, 1)) {
                speedX = 8.0f;
                PlaySystemSe(29);
            }
            break;
        case 305:
            if (EnteredFrame(4)) PlaySystemSe(29);
            break;
        case 320:
            if (EnteredFrame(2)) {
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(3)) PlayCharacterSe(10);
            break;
        case 321:
            if (EnteredFrame(3)) {
                speedX = 15.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(4)) impact(8.0f);
            break;
        case 322:
            if (EnteredFrame(0, 3)) {
                speedX = 8.0f;
                PlaySystemSe(29);
            }
            break;
        default: break;
    }
}

void Kardis::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 306 || id == 309) {
        if (AirAttackStep()) return;
        if (id == 306 && EnteredFrame(3)) {
            PlayCharacterSe(10);
            Swing(1.0f);
        }
        if (id == 309 && EnteredFrame(2)) {
            PlaySystemSe(29);
            speedY = 12.5f;
            gravity = 0.6f;
        }
        return;
    }
    if (id == 307) {
        if (sequenceIndex == 1) SlowTo(0.5f, 12.5f);
        // Landed, the lunge runs on in sequence 3.
        if (sequenceIndex < 3) FallIntoSequence(3);
        if (AdvanceInto(kActionStand)) return;
        if (EnteredFrame(0, 2)) ClearVelocity();
        if (EnteredSequence(1)) {
            speedX = 20.0f;
            speedY = 0.0f;
            PlayCharacterSe(12);
            Swing(3.0f);
        }
        if (EnteredSequence(2)) {
            speedX *= 0.5f;
            gravity = 0.5f;
        }
        EnteredSequenceInto(3, 9);
        return;
    }
    // 308, the dive: its charged form runs on from sequence 3.
    if (sequenceIndex == 2 || sequenceIndex == 6) ApplyGravity();
    if (LandOnceLanded()) return;
    if (AdvanceInto(9)) return;
    if (EnteredFrame(0, 3) && HoldFlag()) {
        SpawnEffect(62, x - 79.0f * facing, y + 178.0f, facing, 1);
        SelectSequence(3);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(29);
    if (EnteredSequence(2) || EnteredSequence(6)) gravity = 0.5f;
    if (EnteredSequenceInto(3, 9)) return;
    if (EnteredSequence(4)) PlayCharacterSe(10);
    if (EnteredSequence(5)) {
        Swing(4.0f);
        ShakeCamera(5.0f);
        PlayCharacterSe(10);
        Launch(-2.0f, 7.0f, 0.5f);
    }
}

void Kardis::UpdateSpread() {
    const Spread& r = *Find(kSpreads, actionId);
    const bool air = IsAir(actionId);
    ReleaseHold(kButtonB);
    if (air) {
        if (AirShotStep()) return;
    } else {
        StartFallIfUnsupported();
        if (GroundShotStep(actionId == 402 ? kActionCrouch : kActionStand)) return;
    }
    if (sequenceIndex == 1) {
        ++actionWork1;
        const bool done = r.counterRule ? (actionWork1 > 15 && !HoldFlag()) || actionWork1 >= 60
                                        : actionTicks > 15;
        if (done) NextSequence();
    }
    if (EnteredFrame(0, 1)) {
        const AnchorPoint a = FramePoint(0);
        SpawnObjectWith(800, x + facing * a.x, y - a.y, facing, 1, {0.0f, 0.0f, 5.0f}, 3);
    }
    if (HoldCharge(4, r.flashX, r.flashY)) return;
    if (EnteredFrame(0, r.fire) || EnteredFrame(2, r.chargedFire)) {
        spreadFired = 1;
        ClampOpponentAngle(r.upper, r.lower);
        Fire(45, 30, true);
    }
    if (air && (EnteredFrame(0, 14) || EnteredFrame(2, 10))) gravity = 0.5f;
}

void Kardis::UpdateLargeShot() {
    const bool air = actionId == 405;
    if (air) {
        if (AirShotStep()) return;
    } else {
        StartFallIfUnsupported();
        if (GroundShotStep(kActionStand)) return;
    }
    if (EnteredFrame(0, 7)) {
        Fire(45, 30, true);
        PlayCharacterSe(2);
        Spawn(801, air ? 71.0f : 53.0f, air ? 148.0f : 181.0f, {0.0f, 16.0f, 0.0f});
    }
    if (air && EnteredFrame(0, 14)) gravity = 0.5f;
}

void Kardis::UpdateHeavy() {
    const Heavy* found = Find(kHeavies, actionId);
    if (!found) return;
    const Heavy& r = *found;
    const bool air = IsAir(actionId);
    ReleaseHold(kButtonC);
    if (actionId == 414) {
        if (sequenceIndex == 2) {
            StartFallIfUnsupported();
        } else {
            if (FallIntoSequence(2)) airActionCount = 0;
        }
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, 9) || EnteredSequenceInto(2, 9)) return;
    } else if (air) {
        if (AirShotStep()) return;
    } else {
        StartFallIfUnsupported();
        if (GroundShotStep(actionId == 412 ? kActionCrouch : kActionStand)) return;
    }
    // 412's hold sequence ends by the time.
    if (actionId == 412 && sequenceIndex == 1 && actionTicks > 15) NextSequence();
    if (r.holdFrame >= 0 && HoldCharge(r.holdFrame, r.flashX, r.flashY)) return;
    const bool charged = r.chargedSequence >= 0 && EnteredFrame(r.chargedSequence, r.chargedFire);
    if (EnteredFrame(0, r.fire) || charged) {
        const bool beam = r.object == 803;
        Fire(60, 50, beam);
        PlayCharacterSe(r.sound);
        if (beam)
            Spawn(r.object, r.objectX, r.objectY, {r.angle, 0.0f, 1.0f});
        else
            Spawn(r.object, r.objectX, r.objectY, {r.angle, 5.0f, 0.0f, charged ? 1.0f : 0.0f});
    }
    if (actionId == 414 && (EnteredFrame(0, 14) || EnteredFrame(1, 12))) gravity = 0.5f;
    if ((actionId == 415 || actionId == 416) && EnteredFrame(0, 18)) gravity = 0.5f;
}

void Kardis::UpdateDashAttack() {
    const int16_t id = actionId;
    if (id == 409) {
        AirAttackStep();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 0) SlowTo(id == 408 ? 0.5f : 0.75f);
    if (s == 1 || s == 2) {
        ApplyGravity();
        if (id == 408) speedX = std::min(speedX + 0.75f, -3.0f);
        LandIntoSequence(3);
    }
    if (AdvanceIntoStand()) return;
    if (id == 408) {
        if (EnteredFrame(1, 0)) {
            Launch(-17.5f, 6.0f, 0.3f);
        }
        if (EnteredFrame(1, 1)) {
            PlayCharacterSe(10);
            Swing(1.0f);
        }
        return;
    }
    if (EnteredFrame(1, 0)) {
        PlaySystemSe(29);
        Launch(12.5f, 15.0f, 0.5f);
    }
    if (EnteredFrame(1, 6)) {
        PlaySystemSe(29);
        ArmHits(1);
    }
}
