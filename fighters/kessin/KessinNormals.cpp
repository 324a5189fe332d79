// Kessin's normal attacks: the A cuts of its own blade on the ground and in
// the air (300..330), the B attacks that fire the bullet 800 (400..409) and
// the C attacks that order the companion (410..418).
#include "common/fighters/kessin/KessinSteps.h"
#include "fighters/kessin/Kessin.h"

namespace {

struct BulletShot {
    int16_t id, frame;
    float dx, dy;
    float p[5];
};
constexpr BulletShot kBulletShots[] = {
    {400, 3, -80.0f, 210.0f, {35.0f, 40.0f, 0.0f, 5.0f, 0.0f}},
    {401, 4, -150.0f, 25.0f, {-35.0f, 40.0f, 0.0f, 5.0f, 0.0f}},
    {402, 4, 170.0f, 25.0f, {-120.0f, 30.0f, 0.0f, 5.0f, -25.0f}},
    {404, 4, -45.0f, 225.0f, {70.0f, 30.0f, 0.0f, 5.0f, 10.0f}},
    {406, 4, -45.0f, 225.0f, {70.0f, 30.0f, 0.0f, 5.0f, 60.0f}},
};

}  // namespace

void Kessin::Spawn(int16_t id, float dx, float dy, int8_t spawnFacing, int8_t spawnLayer,
                   std::initializer_list<float> p) {
    int32_t values[5] = {};
    int32_t n = 0;
    for (float v : p)
        if (n < 5) values[n++] = FloatParameter(v);
    SpawnObject(id, x + dx * facing, y + dy, spawnFacing, spawnLayer, values, n);
}

void Kessin::FireBullet() {
    for (const BulletShot& b : kBulletShots) {
        if (b.id != actionId || !EnteredFrame(b.frame)) continue;
        if ((actionId == 404 || actionId == 406) && sequenceIndex != 0) continue;
        ConsumeSpirit(200, 45);
        AddCardGaugeScaled(50);
        Spawn(800, b.dx, b.dy, facing, 1, {b.p[0], b.p[1], b.p[2], b.p[3], b.p[4]});
    }
}

void Kessin::GiveOrder(int16_t order, int16_t delay) {
    AddCardGaugeScaled(50);
    companionOrder = order;
    ConsumeSpirit(200, delay);
}

bool Kessin::StartNormal() {
    if (IsStandardGroundShot(actionId) || actionId == 404 || actionId == 406) {
        contactState = 1;
        if (actionId != 404 && actionId != 406) ClearVelocity();
        actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
        HoldFlag() = 1;
        return true;
    }
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 311:
        case 321:
        case 322:
        case 323:
        case 330:
            StopUnlessMomentum();
            Arm(1);
            return true;
        case 302:
            StopUnlessMomentum();
            Arm(1);
            actionWork5 = 0;
            HoldFlag() = 1;
            return true;
        case 304:
            StopDroppingMomentum();
            Arm(1);
            HoldFlag() = 1;
            return true;
        case 305:
        case 308: Arm(1); return true;
        case 306:
        case 309:
            Arm(1);
            actionWork1 = 0;
            return true;
        case 307:
            ClearVelocity();
            Arm(1);
            floatWork1 = 0.0f;
            actionWork1 = 0;
            return true;
        case 310: StartRush(99); return true;
        case 320:
            keepMomentum = 0;
            Arm(1);
            return true;
        case 408:
        case 418:
            kessin::StartDashRush(*this);
            Arm(1);
            actionWork1 = 0;
            return true;
        case 414:
        case 415:
        case 416:
            gravity = 0.0f;
            contactState = 1;
            ScaleVelocity(0.2f);
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

// B on the ground: the bullet at its firing frame.
void Kessin::UpdateGroundBullet() {
    StartFallIfUnsupported();
    if (AdvanceInto(actionId == 402 ? 2 : 0) || EnteredSequenceInto(1, 0)) return;
    FireBullet();
}

// B in the air: the firing frame in sequence 0, a landing sequence after.
void Kessin::UpdateAirBullet() {
    if (sequenceIndex == 1) StartFallIfUnsupported();
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            NextSequence();
            airActionCount = 0;
            SettleOnGround();
            return;
        }
    }
    if (AnimateOrLeave(1, 9)) return;
    FireBullet();
}

// C on the ground: the order, then a held sequence until its time is up.
void Kessin::UpdateGroundOrder(int16_t order, int16_t orderSequence, int16_t orderFrame,
                               int16_t holdSequence, int32_t holdTicks, bool skill) {
    StartFallIfUnsupported();
    if (sequenceIndex == holdSequence && actionTicks >= holdTicks) {
        NextSequence();
        return;
    }
    if (AnimateOrLeave()) return;
    const bool orderFrameNow =
        orderFrame == 0 ? EnteredSequence(orderSequence) : EnteredFrame(orderSequence, orderFrame);
    if (!orderFrameNow) return;
    if (skill)
        OrderCompanion(order);
    else
        GiveOrder(order, 60);
}

// C in the air: the float until the hover ends, a landing sequence last.
void Kessin::UpdateAirOrder() {
    const int16_t landing = actionId == 415 ? 3 : 4;
    if (sequenceIndex == landing) StartFallIfUnsupported();
    if (actionId == 415 && sequenceIndex == 1 && actionTicks > 14) {
        gravity = 0.6f;
        NextSequence();
        return;
    }
    if (sequenceIndex < landing) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(landing);
            airActionCount = 0;
            SettleOnGround();
            return;
        }
    }
    if (AnimateOrLeave()) return;
    if (actionId == 415 ? EnteredFrame(0, 4) : EnteredSequence(1))
        GiveOrder(static_cast<int16_t>(actionId == 414 ? 1 : actionId == 415 ? 2 : 3), 60);
    if (EnteredSequenceInto(landing, 9)) return;
    if (actionId != 415 && sequenceIndex == 2 && actionTicks > 23) {
        NextSequence();
        gravity = 0.6f;
    }
}

// Dash B and dash C: a body hit out of the forward dash.
void Kessin::UpdateDashStrike() {
    StartFallIfUnsupported();
    if (actionId == 408) {
        speedX -= 0.75f;
        StopAtZero();
    } else if (frameIndex > 7) {
        speedX -= 1.0f;
        StopAtZero();
    }
    if (AnimateOrLeave()) return;
    if (actionId == 408) {
        if (EnteredFrame(4)) speedX = 25.5f;
        if (EnteredFrame(5)) PlaySystemSe(29);
    } else if (EnteredFrame(6)) {
        PlaySystemSe(29);
    }
}

bool Kessin::AnimateOrLeave(int16_t leaveSequence, int16_t leaveAction) {
    if (AdvanceInto(0)) return true;
    if (leaveSequence < 0 || !EnteredSequence(leaveSequence)) return false;
    SetAction(leaveAction);
    return true;
}

bool Kessin::GroundStep(float runDown, int32_t endAction) {
    StartFallIfUnsupported();
    MomentumBrake(runDown);
    return AdvanceInto(endAction);
}

void Kessin::UpdateHoldable(bool downForward) {
    ReleaseHold(0);
    if (GroundStep(0.5f, 0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    const int16_t decide = downForward ? 5 : 4;
    if (sequenceIndex == 0) {
        if (EnteredFrame(decide)) {
            if (HoldFlag() == 1) {
                NextSequence();
                Effect(62, downForward ? -95.0f : 70.0f, downForward ? 118.0f : 106.0f, facing);
                return;
            }
            speedX = downForward ? 10.0f : 20.0f;
            keepMomentum = 0;
        }
        if (EnteredFrame(downForward ? 6 : 5)) {
            PlaySystemSe(29);
            Spawn(848, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, downForward ? 1.0f : 0.0f});
        }
        if (downForward ? frameIndex > 4 : frameIndex >= 5) speedX -= 2.0f;
    } else if (sequenceIndex == 1) {
        if (downForward ? EnteredFrame(1) : EnteredFrame(2)) {
            PlaySystemSe(29);
            speedX = downForward ? 15.0f : 30.0f;
            keepMomentum = 0;
            if (!downForward) Spawn(848, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 0.0f});
        }
        if (downForward && EnteredFrame(2)) Spawn(848, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 1.0f});
        if (frameIndex >= 2) speedX -= 2.0f;
    }
    StopAtZero();
}

void Kessin::UpdateDashA() {
    if (EnteredSequence(0)) {
        speedY = 0.0f;
        speedX = 12.5f;
        gravity = 0.0f;
        keepMomentum = 0;
    }
    if (GroundStep(0.5f, 0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(3)) PlaySystemSe(28);
        if (frameIndex > 3) speedX -= 1.0f;
    } else {
        speedX -= 1.0f;
        if (EnteredFrame(4)) {
            PlaySystemSe(27);
            speedX = 20.0f;
        }
    }
    StopAtZero();
}

void Kessin::UpdateDive() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(1);
            y = GetGroundHeight();
            speedY = 0.0f;
            gravity = 0.0f;
            speedX *= 0.5f;
            return;
        }
    } else if (sequenceIndex == 1) {
        StartFallIfUnsupported();
        speedX -= 0.7f;
        StopAtZero();
    }
    if (AnimateOrLeave(1, 9)) return;
    if (sequenceIndex == 0 && frameIndex >= 3 && frameIndex <= 5) {
        SetVelocityFromAngle(15.0f, floatWork1);
        floatWork1 = floatWork1 - 2.5f < 2.0f ? 2.0f : floatWork1 - 2.5f;
    }
    if (EnteredFrame(0, 3)) {
        PlaySystemSe(29);
        floatWork1 = 30.0f;
    }
    if (EnteredFrame(0, 6)) gravity = 0.4f;
}

void Kessin::UpdatePlunge() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    } else if (sequenceIndex == 1 && HasLanded()) {
        SelectSequence(2);
        SettleOnGround();
    }
    if (AnimateOrLeave()) return;
    if (EnteredFrame(0, 4)) {
        PlaySystemSe(29);
        speedY = -40.0f;
        speedX = 0.0f;
    }
}

void Kessin::UpdateRush() {
    if (EnteredSequence(0)) {
        speedX = speedY = 0.0f;
        gravity = 0.5f;
        actionWork1 = 0;
        ArmHits(99);
    }
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) {
        RushRunStep(17.5f);
    }
    if (sequenceIndex == 2 && RushLeapLands()) return;
    AdvanceInto(9);
}

bool Kessin::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 330:
            if (GroundStep(0.5f, 0)) return true;
            SwingAt(2, 28);
            return true;
        case 301:
            if (frameIndex >= 4) speedX -= 1.5f;
            if (GroundStep(0.5f, 0)) return true;
            if (EnteredFrame(3)) {
                speedX = 10.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            if (EnteredFrame(4)) speedX = 5.0f;
            if (frameIndex > 3) speedX -= 1.0f;
            StopAtZero();
            return true;
        case 302: UpdateHoldable(false); return true;
        case 304: UpdateHoldable(true); return true;
        case 303:
            if (GroundStep(0.6f, 2)) return true;
            if (EnteredFrame(1)) PlaySystemSe(28);
            return true;
        case 305: UpdateDashA(); return true;
        case 311:
            if (GroundStep(0.6f, 2)) return true;
            if (EnteredFrame(2)) {
                PlaySystemSe(29);
                speedX = 10.0f;
            }
            if (frameIndex >= 3) speedX -= 2.0f;
            StopAtZero();
            return true;
        case 320:
        case 321:
        case 322:
        case 323: {
            // Run-down before the step: (from frame, per tick, floor at 0).
            const int16_t from = actionId == 320   ? 1
                                 : actionId == 321 ? 3
                                 : actionId == 322 ? 5
                                                   : 3;
            const float d = actionId == 320 ? 2.0f : actionId == 321 ? 0.5f : 3.0f;
            if (frameIndex > from) {
                speedX -= d;
                StopAtZero();
            }
            if (GroundStep(0.5f, 0)) return true;
            if (actionId == 320 && EnteredFrame(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (actionId == 321 && EnteredFrame(3)) {
                PlaySystemSe(28);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            if (actionId == 322 && EnteredFrame(5)) speedX = 15.0f;
            if (actionId == 322 && EnteredFrame(6)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (actionId == 323 && EnteredFrame(2)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (actionId == 323 && EnteredFrame(3)) speedX = 15.0f;
            return true;
        }
        case 306:
            if (AirAttackStep()) return true;
            if (EnteredFrame(3)) PlaySystemSe(27);
            return true;
        case 307: UpdateDive(); return true;
        case 308: UpdatePlunge(); return true;
        case 309:
            if (AirAttackStep()) return true;
            if (EnteredFrame(3)) {
                PlaySystemSe(29);
                speedY = 16.0f;
                speedX = 3.0f;
                gravity = 0.75f;
            }
            if (sequenceIndex == 1 && actionTicks >= 15) SetAction(9);
            return true;
        case 310: UpdateRush(); return true;
        case 400:
        case 401:
        case 402: UpdateGroundBullet(); return true;
        case 404:
        case 406: UpdateAirBullet(); return true;
        case 408:
        case 418: UpdateDashStrike(); return true;
        case 409:
            speedY -= gravity;
            if (HasLanded()) {
                SetAction(10);
                SettleOnGround();
            } else if (AdvanceFrame()) {
                SetAction(9);
            }
            return true;
        case 410: UpdateGroundOrder(1, 1, 0, 2, 24); return true;
        case 411: UpdateGroundOrder(2, 0, 5, 1, 15); return true;
        case 412: UpdateGroundOrder(3, 0, 5, -1, 0); return true;
        case 414:
        case 415:
        case 416: UpdateAirOrder(); return true;
        default: return false;
    }
}
