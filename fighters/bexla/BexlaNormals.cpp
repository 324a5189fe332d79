// Bexla's normal attacks 300..418: the melee normals, the dash lunges and the
// shots, per tick after the head of the update.
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "battle/CharacterObject.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"
#include "fighters/bexla/BexlaDecisionData.h"

using namespace bexla;

namespace {

// An integer from a to b - 1 from the global generator.
int32_t RandomBetween(int32_t a, int32_t b) { return a + static_cast<int32_t>(RandomInt(b - a)); }

}  // namespace

void Bexla::Spawn(int16_t id, float px, float py, int8_t layer, std::initializer_list<float> values,
                  int8_t objectFacing) {
    SpawnObjectWith(id, px, py, objectFacing != 0 ? objectFacing : facing, layer, values, 8);
}

// ---- Starts --------------------------------------------------------------------

bool Bexla::StartNormal() {
    const int16_t id = actionId;
    if (!((id >= 300 && id <= 310) || (id >= 320 && id <= 322) || id == 330 ||
          (id >= 400 && id <= 418 && id % 2 == 0) || id == 401))
        return false;
    contactState = 0;
    auto clearShotWork = [this] { actionWork5 = actionWork1 = actionWork2 = actionWork4 = 0; };
    switch (id) {
        case 300:
        case 301:
        case 320:
        case 330:
            StopUnlessMomentum();
            chainHitCounted = 0;
            remainingHits = 1;
            break;
        case 302:
            StopUnlessMomentum();
            HoldFlag() = 1;
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 303:
            StopUnlessMomentum();
            chainHitCounted = 0;
            remainingHits = 6;
            break;
        case 304:
            ClearVelocity();
            HoldFlag() = 1;
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 305:
            speedX = 15.0f;
            actionWork5 = 0;
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 306:
            actionWork1 = 0;
            chainHitCounted = 0;
            remainingHits = 1;
            break;
        case 307:
            ClearVelocity();
            actionWork1 = 0;
            chainHitCounted = 0;
            remainingHits = 1;
            break;
        case 308:
        case 309:
            chainHitCounted = 0;
            remainingHits = 1;
            break;
        case 310:
            speedX = 15.0f;
            gravity = 0.5f;
            actionWork1 = 0;
            chainHitCounted = 0;
            centreX = 0.0f;
            centreY = 105.0f;
            remainingHits = 3;
            break;
        case 321:
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 322:
            StopUnlessMomentum();
            actionWork5 = 0;
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 400:
        case 401:
        case 410:
        case 412:
            ClearVelocity();
            clearShotWork();
            HoldFlag() = 1;
            chainHitCounted = 1;
            break;
        case 402:
            ClearVelocity();
            clearShotWork();
            chainHitCounted = 1;
            break;
        case 404:
        case 406:
            gravity = 0.0f;
            actionWork3 = 0;
            ScaleVelocity(0.2f);
            clearShotWork();
            HoldFlag() = 1;
            chainHitCounted = 1;
            break;
        case 408:
        case 418:
            speedX = id == 408 ? 14.0f : 8.5f;
            speedY = 0.0f;
            gravity = 0.0f;
            remainingHits = 1;
            keepMomentum = 0;
            chainHitCounted = 0;
            break;
        case 414:
        case 416:
            ScaleVelocity(0.25f);
            clearShotWork();
            HoldFlag() = 1;
            chainHitCounted = 1;
            break;
        default: return false;
    }
    return true;
}

// ---- Ticks ---------------------------------------------------------------------

bool Bexla::UpdateNormal() {
    static constexpr ActionRow<Bexla> kRows[] = {
        {300, 303, &Bexla::UpdateGroundNormal}, {305, 305, &Bexla::UpdateGroundNormal},
        {320, 322, &Bexla::UpdateGroundNormal}, {330, 330, &Bexla::UpdateGroundNormal},
        {304, 304, &Bexla::UpdateHop304},       {306, 309, &Bexla::UpdateAirNormal},
        {310, 310, &Bexla::UpdateDive310},      {408, 408, &Bexla::UpdateLunge},
        {418, 418, &Bexla::UpdateLunge},        {400, 401, &Bexla::UpdateVolley},
        {404, 404, &Bexla::UpdateVolley},       {406, 406, &Bexla::UpdateVolley},
        {402, 402, &Bexla::UpdateLowShot},      {410, 410, &Bexla::UpdateHeavyShot},
        {412, 412, &Bexla::UpdateHeavyShot},    {414, 414, &Bexla::UpdateHeavyShot},
        {416, 416, &Bexla::UpdateHeavyShot},
    };
    return RunActionRow(*this, kRows);
}

void Bexla::UpdateGroundNormal() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    auto brakeMomentum = [this](float step) {
        if (!keepMomentum) return;
        speedX -= step;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    };
    auto dropPositive = [this](float step) {
        if (speedX > 0.0f)
            speedX -= step;
        else if (speedX < 0.0f)
            speedX = 0.0f;
    };
    switch (id) {
        case 300:
        case 320:
        case 330: brakeMomentum(0.5f); break;
        case 301:
            brakeMomentum(0.5f);
            if (frameIndex > 4) SlowTo(1.5f, 0.0f);
            break;
        case 302:
            if (frameIndex < 4 && buttons[0] == 0) HoldFlag() = 0;
            dropPositive(1.5f);
            break;
        case 303: brakeMomentum(0.6f); break;
        case 305:
            if (frameIndex > 4) dropPositive(1.0f);
            break;
        case 321:
            if (frameIndex > 1) SlowTo(2.0f, 0.0f);
            break;
        case 322: dropPositive(0.75f); break;
        default: break;
    }
    if (AdvanceInto(id == 303 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 300:
        case 320:
        case 330: SwingAt(3, 27); break;
        case 301:
            if (EnteredFrame(4)) {
                PlaySystemSe(27);
                speedX = 5.0f;
                keepMomentum = 0;
            }
            break;
        case 302:
            if (EnteredSequence(1)) {
                SetAction(kActionStand);  // the uncharged swing ends here
                return;
            }
            if (EnteredFrame(0, 3)) {
                if (HoldFlag() == 1) {
                    NextSequence();  // the charged swing
                    SpawnEffect(62, x + facing * 40.0f, y + 70.0f, facing, 1);
                    return;
                }
                speedX = 20.0f;
            }
            if (EnteredFrame(0, 4) || EnteredFrame(1, 1)) {
                if (sequenceIndex == 1) speedX = 20.0f;
                PlaySystemSe(28);
                Spawn(848, x + facing * 130.0f, y + 80.0f, 1, {0.0f, 0.0f, 1.0f});
            }
            break;
        case 303:
            if (frameTimer == 0 && frameIndex < 12) contactState = 0;  // may hit again
            if (frameTimer == 0 &&
                (frameIndex == 3 || frameIndex == 5 || frameIndex == 7 || frameIndex == 9))
                PlaySystemSe(27);
            break;
        case 305:
            if (EnteredFrame(3)) speedX = 10.0f;
            if (EnteredFrame(4)) PlaySystemSe(27);
            break;
        case 321: SwingAt(2, 28); break;
        case 322:
            if (EnteredSequenceInto(1, kActionStand)) return;
            if (EnteredFrame(0, 3)) speedX = 17.5f;
            if (EnteredFrame(0, 5)) PlaySystemSe(28);
            break;
        default: break;
    }
}

void Bexla::UpdateHop304() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 2 || seq == 5 || seq == 6) StartFallIfUnsupported();
    ReleaseHold(0);
    switch (seq) {
        case 1:
            speedY -= gravity;
            LandRunningIntoSequence(2);
            break;
        case 2: SlowTo(1.5f, 0.0f); break;
        case 4:
            speedY -= gravity;
            if (HasLanded()) {
                speedY = 0.0f;
                y = GetGroundHeight();
                SelectSequence(5);
                PlaySystemSe(29);
            }
            break;
        default: break;
    }
    if (HopSkidStep(*this, seq)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        if (HoldFlag()) {
            SelectSequence(3);
            SpawnEffect(62, x, y + 50.0f, facing, 1);
            return;
        }
        PlaySystemSe(28);
        keepMomentum = 0;
        Launch(10.0f, 12.0f, 0.75f);
    }
    if (EnteredSequence(3)) {
        SetAction(kActionStand);  // the uncharged hop ends after its slide
        return;
    }
    if (EnteredSequence(4)) {
        Launch(18.0f, 5.0f, 1.0f);
    }
}

void Bexla::UpdateAirNormal() {
    const int16_t id = actionId;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (id == 306 && sequenceIndex == 1 && actionTicks > 12) NextSequence();
    if (id == 307 && frameIndex > 2) {
        speedX -= 0.5f;
        if (speedX < 6.0f) speedX = 6.0f;
    }
    if (id == 308 && sequenceIndex == 1 && actionTicks >= 11) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionFall)) return;
    switch (id) {
        case 306:
            if (EnteredFrame(0, 1)) {
                PlaySystemSe(27);
                Spawn(848, x + facing * 150.0f, y + 65.0f, 1, {0.0f, 0.0f, 3.0f});
            }
            break;
        case 307:
            if (EnteredFrame(2)) {
                PlaySystemSe(29);
                Launch(15.0f, 5.0f, 0.35f);
            }
            break;
        case 308:
            if (EnteredFrame(4)) {
                PlaySystemSe(29);
                Spawn(848, x, y, 1, {0.0f, 0.0f, 5.0f});
            }
            break;
        case 309:
            if (EnteredFrame(2)) {
                PlaySystemSe(29);
                Launch(5.0f, 15.0f, 0.9f);
            }
            break;
        default: break;
    }
}

void Bexla::UpdateDive310() {
    // Re-armed six ticks after each contact, up to the hits left.
    if (contactState != 0 && ++actionWork1 > 5) contactState = actionWork1 = 0;
    if (sequenceIndex == 1) {
        if (DiveSpinLands(*this)) {
            speedY = 0.0f;
            y = GetGroundHeight();
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
    } else if (sequenceIndex == 2) {
        SlowTo(1.0f, 0.0f);
    }
    AdvanceInto(kActionStand);
}

void Bexla::UpdateLunge() {
    if (actionId == 408) {
        if (sequenceIndex == 1 || sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex == 0 && frameIndex == 2) {
            speedY -= gravity;
            if (HasLanded()) {
                y = GetGroundHeight();
                gravity = 0.0f;
                speedY = 0.0f;
                NextSequence();
                PlaySystemSe(29);
            }
        }
        if (sequenceIndex == 1 && actionTicks > 10) NextSequence();
        if (sequenceIndex == 2) SlowTo(1.0f, 0.0f);
        if (AdvanceInto(kActionStand)) return;
        if (EnteredFrame(0, 2)) {
            speedY = 3.5f;
            gravity = 0.75f;
        }
        if (EnteredSequence(1)) PlaySystemSe(28);
        return;
    }
    if ((sequenceIndex == 0 && frameIndex < 3) || sequenceIndex == 2) StartFallIfUnsupported();
    speedY -= gravity;
    if (HasLanded() && sequenceIndex <= 1) {
        y = GetGroundHeight();
        gravity = 0.0f;
        speedY = 0.0f;
        SelectSequence(2);
    }
    if (sequenceIndex == 2) SlowTo(2.0f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) {
        PlaySystemSe(29);
        speedY = 10.0f;
        gravity = 0.85f;
    }
}

namespace {

struct VolleyShape {
    float lower, upper, muzzleX, muzzleY, chargeX, chargeY;  // charge x along -facing if < 0
};
// clang-format off
constexpr VolleyShape kVolleyShapes[4] = {
    {-35.0f, 35.0f, 114.0f, 96.0f,  65.0f, 55.0f},   // 400
    {-70.0f, -35.0f, 90.0f, 158.0f, 65.0f, 55.0f},   // 401
    {-35.0f, 35.0f, 83.0f, 117.0f, -35.0f, 135.0f},  // 404
    {30.0f, 65.0f,  67.0f, 75.0f,  -35.0f, 135.0f},  // 406
};
// clang-format on
const VolleyShape& Volley(int32_t id) {
    return kVolleyShapes[id == 400 ? 0 : id == 401 ? 1 : id == 404 ? 2 : 3];
}

}  // namespace

void Bexla::FireVolley() {
    // actionWork1 is the volley clock, actionWork2 the shots fired.
    if (actionWork1 <= 0) return;
    if (actionWork1 % 3 == 1 && actionWork2 < 5) {
        const VolleyShape& v = Volley(actionId);
        const float mx = x + facing * v.muzzleX, my = y + v.muzzleY;
        contactState = 1;
        if (actionWork2 == 0) ConsumeSpirit(200, 45);
        AddCardGaugeScaled(10);
        if (HoldFlag() == 0) {
            Spawn(800, mx, my, 1, {(actionWork2 - 2) * 5.0f + aimAngle, 15.0f, 0.0f});
        } else {
            for (int i = 0; i < 2; ++i) {
                const float angle = aimAngle + static_cast<float>(RandomBetween(-30, 30));
                const float speed = 15.0f - static_cast<float>(RandomBetween(0, 5));
                Spawn(800, mx, my, 1, {angle, speed, 0.0f});
            }
        }
        PlayCharacterSe(0);
        ++actionWork2;
    }
    ++actionWork1;
}

void Bexla::UpdateVolley() {
    const int16_t id = actionId;
    const bool air = id == 404 || id == 406;
    const VolleyShape& v = Volley(id);
    if (!air) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 8) StartFallIfUnsupported();
        speedY -= gravity;  // 0 at the start: she hangs in the air
        if (HasLanded() && sequenceIndex < 8) {
            SelectSequence(8);
            airActionCount = 0;
            SettleOnGround();
            actionWork1 = 0;  // no more shots
            return;
        }
    }
    if (sequenceIndex == 0 && buttons[1] == 0) HoldFlag() = 0;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) && HoldFlag()) {
        SelectSequence(4);
        const float cx = v.chargeX < 0.0f ? -facing * -v.chargeX : facing * v.chargeX;
        SpawnEffect(62, x + cx, y + v.chargeY, facing, 1);
        return;
    }
    if (EnteredSequence(2) || EnteredSequence(6)) {
        ClampOpponentAngle(v.upper, v.lower);
        actionWork1 = 1;
    }
    if (!air) {
        const int16_t s = sequenceIndex;
        if ((s == 2 || s == 4 || s == 6) && actionTicks > 15) NextSequence();
        if (EnteredSequence(4)) {
            SetAction(kActionStand);  // the uncharged recovery has ended
            return;
        }
    } else {
        const int16_t s = sequenceIndex;
        if ((s == 2 || s == 6) && actionTicks > 20) {
            NextSequence();
            gravity = 0.35f;
        }
        if (EnteredSequenceInto(4, kActionFall)) return;
        if (sequenceIndex == 4 && actionTicks > 15) NextSequence();
        if (EnteredSequenceInto(8, kActionFall)) return;
    }
    FireVolley();
}

void Bexla::UpdateLowShot() {
    StartFallIfUnsupported();
    if (sequenceIndex == 2 && actionTicks > 10) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredSequence(2)) {
        contactState = 1;
        AddCardGaugeScaled(30);
        Spawn(807, x + facing * 94.0f, y, -1, {0.0f, 0.0f, 0.0f});
        Spawn(807, x + facing * 94.0f, y, -1, {0.0f, 0.0f, 1.0f});
        PlayCharacterSe(1);
        ConsumeSpirit(200, 45);
    }
    if (EnteredSequence(4)) SetAction(kActionCrouch);
}

namespace {

struct HeavyShape {
    int16_t id;
    float muzzleX, muzzleY;
    int16_t checkFrame;
    float effectX, effectY;  // effectX along the facing
    int16_t unchargedFrame, chargedFrame;
    int16_t fallFrame0, fallFrame2;  // air: falling windows in sequences 0 and 2
};
// clang-format off
constexpr HeavyShape kHeavy[3] = {
    {410, 48.0f, 100.0f, 6, 67.0f, 57.0f,   8, 2, 0, 0},
    {414, 62.0f, 108.0f, 4, -34.0f, 128.0f, 5, 1, 8, 4},
    {416, 55.0f, 80.0f,  3, 14.0f, 197.0f,  4, 1, 4, 1},
};
// clang-format on

}  // namespace

void Bexla::UpdateHeavyShot() {
    const int16_t id = actionId;
    ReleaseHold(2);
    if (id == 412) {
        StartFallIfUnsupported();
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(3, kActionStand)) return;
        if (EnteredFrame(0, 5)) {
            ConsumeSpirit(200, 60);
            contactState = 1;
            AddCardGaugeScaled(50);
            PlayCharacterSe(3);
            Spawn(808, x, y, -1, {0.0f, 0.0f, 0.0f});
            Spawn(808, x, y, -1, {0.0f, 0.0f, 1.0f});
        }
        if (sequenceIndex == 1 && actionTicks > 20) NextSequence();
        return;
    }
    const HeavyShape& h = id == 410 ? kHeavy[0] : id == 414 ? kHeavy[1] : kHeavy[2];
    const bool air = id != 410;
    if (!air) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 3) StartFallIfUnsupported();
        if ((sequenceIndex == 0 && frameIndex >= h.fallFrame0) ||
            (sequenceIndex == 2 && frameIndex >= h.fallFrame2)) {
            gravity = 0.6f;
            speedY -= 0.6f;
            if (LandIntoSequence(3)) return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || (air && EnteredSequence(3))) {
        SetAction(air ? kActionFall : static_cast<int16_t>(kActionStand));
        return;
    }
    if (EnteredFrame(0, h.checkFrame) && HoldFlag()) {
        SpawnEffect(62, x + facing * h.effectX, y + h.effectY, facing, 1);
        NextSequence();  // into the charge
        return;
    }
    if (sequenceIndex == 1 && actionTicks >= 25) NextSequence();  // charged
    const bool uncharged = EnteredFrame(0, h.unchargedFrame);
    const bool charged = EnteredFrame(2, h.chargedFrame);
    if (!uncharged && !charged) return;
    float angle;
    if (id == 416) {
        speedX = -5.0f;  // a hop back
        speedY = 6.5f;
        gravity = 0.6f;
        floatWork3 = 45.0f;
        angle = floatWork3;
        AddCardGaugeScaled(50);
    } else {
        if (id == 414) AddCardGaugeScaled(50);
        const float toward = target ? Atan2Deg(target->y - y, facing * (target->x - x)) : 0.0f;
        actionWork3 = static_cast<int16_t>(std::clamp(-static_cast<int32_t>(toward), -10, 10));
        angle = actionWork3;
        if (id == 410) AddCardGaugeScaled(50);
    }
    PlayCharacterSe(2);
    ConsumeSpirit(200, 60);
    contactState = 1;
    Spawn(801, x + facing * h.muzzleX, y + h.muzzleY, 1,
          {angle, 10.0f, 1.0f, charged ? 1.0f : 0.0f});
}
