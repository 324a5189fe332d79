// Lisket's normal attacks 300..418: the strikes of button 1, the volleys
// of small shots of button 2 and the heavy shots of button 3, each fired
// again from the clone points while her clones stand.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

namespace {

constexpr int16_t kObjectSmallShot = 800, kObjectHeavyShot = 801, kObjectGroundStrike = 802;
constexpr int16_t kObjectAfterimage = 848, kObjectAttachedFlash = 849;

// A button 2 volley: the charge frame and its flash point, the first frame
// of the plain volleys, the aim range (none: a drawn angle alone), the shot
// point and the clone shots' height in sequences 0 and 1.
struct Volley {
    int16_t id, chargeFrame;
    float flashX, flashY;
    int16_t firstFrame;
    bool aimed;
    float low, high;
    float shotX, shotY;
    float cloneY[2];
};
// clang-format off
constexpr Volley kVolleys[] = {
    {400, 3, 80.0f, 108.0f, 3, true, -20.0f, 20.0f, 76.0f, 106.0f, {106.0f, 106.0f}},
    {401, 3, 72.0f, 136.0f, 3, true, -60.0f, -20.0f, 73.0f, 138.0f, {138.0f, 138.0f}},
    {402, 3, 70.0f, 64.0f, 3, false, 0.0f, 0.0f, 70.0f, 64.0f, {64.0f, 64.0f}},
    {404, 3, 66.0f, 129.0f, 3, true, -20.0f, 20.0f, 67.0f, 130.0f, {140.0f, 130.0f}},
    {406, 4, 56.0f, 100.0f, 4, true, 20.0f, 60.0f, 56.0f, 100.0f, {100.0f, 100.0f}},
};
// clang-format on

// A button 3 heavy shot: the flash point, the shot point, the aim range, and
// the spread and kind of the clones' charged fan.
struct HeavyShot {
    int16_t id;
    float flashX, flashY, shotX, shotY, low, high, cloneSpread, cloneKind;
};
// clang-format off
constexpr HeavyShot kHeavyShots[] = {
    {410, -46.0f, 128.0f, 72.0f, 95.0f, -10.0f, 10.0f, 50.0f, 9.0f},
    {411, -46.0f, 128.0f, 66.0f, 128.0f, -50.0f, -20.0f, 40.0f, 9.0f},
    {414, -47.0f, 142.0f, 62.0f, 127.0f, -10.0f, 10.0f, 40.0f, 9.0f},
    {415, -47.0f, 142.0f, 62.0f, 127.0f, -10.0f, 10.0f, 40.0f, 9.0f},
    {416, -47.0f, 142.0f, 64.0f, 105.0f, 20.0f, 50.0f, 40.0f, 8.0f},
};
// clang-format on

template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], int16_t id) {
    for (const Row& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace

// ---- Notation ----

void Lisket::SpawnAt(int16_t id, float dx, float dy, float p0, float p1, float p2) {
    SpawnObjectWith(id, x + dx * facing, y + dy, facing, 1, {p0, p1, p2}, 3);
}

void Lisket::Flash(float dx, float dy) { SpawnEffect(62, x + dx * facing, y + dy, facing, 1); }

void Lisket::Vanish() {
    baseAlpha = 0;
    SetAlpha(0);
}

float Lisket::OpponentAngle() const {
    if (!target) return 0.0f;
    return Atan2Deg(target->y - y, (target->x - x) * static_cast<float>(facing));
}

// The first tick of sequence s, before this update's advance.
bool Lisket::FirstTickOf(int16_t s) const {
    return sequenceIndex == s && actionTicks == 0 && frameTimer == 0 && frameIndex == 0;
}

// ---- Starts ----

bool Lisket::StartNormal() {
    const int16_t id = actionId;
    const auto armOne = [this] {
        contactState = 0;
        remainingHits = 1;
    };
    const auto scaleSpeeds = [this](float k) {
        speedX *= k;
        speedY *= k;
    };
    switch (id) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 321:
        case 322:
        case 330:
            if (!keepMomentum) ClearVelocity();
            armOne();
            if (id == 302) {
                keepMomentum = 0;
                HoldFlag() = 1;
            }
            return true;
        case 304:
            keepMomentum = 0;
            armOne();
            ClearVelocity();
            HoldFlag() = 1;
            return true;
        case 305: StartDashAttack(12.5f); return true;
        case 306:
            actionWork1 = 0;
            armOne();
            return true;
        case 307:
            scaleSpeeds(0.2f);
            gravity = 0.0f;
            armOne();
            HoldFlag() = 1;
            return true;
        case 308:
            gravity = 0.5f;
            SpawnAt(kObjectAfterimage, 0.0f, 0.0f, speedX, speedY, 5.0f);
            HoldFlag() = 1;
            armOne();
            baseAlpha = 0;
            actionWork1 = 0;
            speedY = 5.5f;
            return true;
        case 309:
            armOne();
            HoldFlag() = 1;
            return true;
        case 310:
            speedX = speedY = 0.0f;
            actionWork1 = 0;
            gravity = 0.5f;
            contactState = 0;
            remainingHits = 99;
            return true;
        case 320:
            keepMomentum = 0;
            armOne();
            return true;
        case 400:
        case 401:
        case 402:
        case 410:
        case 411:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 1;
            return true;
        case 404:
        case 406:
            gravity = 0.0f;
            contactState = 0;
            scaleSpeeds(0.2f);
            actionWork1 = actionWork2 = actionWork4 = 0;
            HoldFlag() = 1;
            return true;
        case 408: StartDashShot(17.5f); return true;
        case 409: StartAirShot(); return true;
        case 412: StartInPlace(); return true;
        case 414:
        case 415:
        case 416:
            scaleSpeeds(0.25f);
            actionWork1 = actionWork2 = actionWork4 = 0;
            contactState = 1;
            HoldFlag() = 1;
            gravity = 0.0f;
            return true;
        case 418:
            speedX = 12.0f;
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            return true;
        default: return false;
    }
}

// ---- Per update ----

bool Lisket::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 305:
        case 320:
        case 321:
        case 322:
        case 330: UpdateGroundA(); return true;
        case 302: UpdateForwardA(); return true;
        case 304: UpdateDownForwardA(); return true;
        case 306:
        case 307:
        case 308:
        case 309:
        case 409: UpdateAirA(); return true;
        case 310: UpdateLunge(); return true;
        case 408: UpdateDashB(); return true;
        case 418: UpdateDashC(); return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 406: UpdateVolley(); return true;
        case 410:
        case 411:
        case 414:
        case 415:
        case 416: UpdateHeavyShot(); return true;
        case 412: UpdateGroundStrike(); return true;
        default: return false;
    }
}

void Lisket::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    const bool frameStart = frameIndex == 0 && frameTimer == 0;
    switch (id) {
        case 300:
        case 330: MomentumBrake(0.5f); break;
        case 301:
            // From frame 4 on the brake runs whether the momentum is kept or not.
            if (frameIndex < 4) {
                MomentumBrake(0.5f);
            } else {
                speedX -= 0.5f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            break;
        case 303:
            if (FirstTickOf(0)) {
                if (!keepMomentum) ClearVelocity();
                remainingHits = 1;
                contactState = 0;
            }
            MomentumBrake(0.6f);
            break;
        case 305:
            if (frameIndex >= 6) SlowTo(0.5f);
            break;
        case 320:
            if (frameStart) {
                keepMomentum = 0;
                remainingHits = 1;
                contactState = 0;
            }
            break;
        default:  // 321, 322
            if (frameStart) {
                if (!keepMomentum) ClearVelocity();
                remainingHits = 1;
                contactState = 0;
            }
            if (frameIndex >= 5) SlowTo(id == 321 ? 0.75f : 0.5f);
            break;
    }
    if (AdvanceInto(id == 303 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 300:
        case 330: SwingAt(4, 27); return;
        case 301:
            if (EnteredFrame(4)) {
                SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            if (EnteredFrame(5)) PlayCharacterSe(0);
            return;
        case 303:
            if (EnteredFrame(2)) PlaySystemSe(27);
            return;
        case 305:
            if (EnteredFrame(3)) SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 5.0f);
            if (EnteredFrame(5)) PlayCharacterSe(1);
            return;
        case 320: SwingAt(2, 27); return;
        case 321:
            if (EnteredFrame(3)) SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
            if (EnteredFrame(4)) {
                PlayCharacterSe(0);
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(6)) speedX = 0.0f;
            return;
        default:  // 322
            if (EnteredFrame(3)) {
                speedX = 15.0f;
                SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 5.0f);
            }
            if (EnteredFrame(5)) {
                PlayCharacterSe(1);
                speedX = 5.0f;
                keepMomentum = 0;
            }
            return;
    }
}

void Lisket::UpdateForwardA() {
    StartFallIfUnsupported();
    ReleaseHold(0);
    if (FirstTickOf(1)) speedX = 17.5f;
    if (sequenceIndex == 0) SlowTo(0.75f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        if (HoldFlag() == 1) {
            SelectSequence(3);
            Flash(-86.0f, 108.0f);
            remainingHits = 1;
            return;
        }
        PlaySystemSe(29);
        SpawnAt(kObjectAfterimage, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f);
        Vanish();
        // Off the opponent for one update; the next one sets the dash.
        speedX = -250.0f;
    }
    if (EnteredSequenceInto(3, kActionStand)) return;
    if (EnteredSequence(4)) {
        speedX = 17.5f;
        PlaySystemSe(29);
    }
    switch (sequenceIndex) {
        case 1:
            speedX -= 0.05f;
            baseAlpha = baseAlpha <= 250 ? static_cast<int16_t>(baseAlpha + 5) : int16_t{255};
            if (actionTicks >= 18 || contactState != 0) {
                baseAlpha = 255;
                NextSequence();
            }
            return;
        case 2:
        case 5: SlowTo(1.0f); return;
        case 4:
            speedX -= 0.1f;
            if (actionTicks >= 24 || contactState != 0) NextSequence();
            return;
        default: return;
    }
}

void Lisket::UpdateDownForwardA() {
    StartFallIfUnsupported();
    if (FirstTickOf(0)) {
        keepMomentum = 0;
        remainingHits = 1;
        StartInPlace();
    }
    if (FirstTickOf(3)) {
        speedX = floatWork1;
        remainingHits = 1;
    }
    ReleaseHold(0);
    if (sequenceIndex == 0 || sequenceIndex == 2 || sequenceIndex == 4) BrakeForward(1.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(3) || EnteredSequence(5)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        speedX = 12.5f;
        PlaySystemSe(28);
    }
    if (sequenceIndex == 1 && actionTicks > 16) {
        if (HoldFlag() == 0) {
            NextSequence();
            return;
        }
        SpawnAt(kObjectAfterimage, 0.0f, 0.0f, 0.0f, speedX, 10.0f);
        Vanish();
        remainingHits = 0;
        contactState = 0;
        floatWork1 = speedX;
        // Off the opponent for one update; the next one gives the speed back.
        speedX = -280.0f;
        SelectSequence(3);
        Flash(-15.0f, 60.0f);
        return;
    }
    if (sequenceIndex == 3 && actionTicks > 32) NextSequence();
}

void Lisket::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 308) {
        ++actionWork1;
        if (actionWork1 <= 10) baseAlpha = 0;
        if (sequenceIndex == 0 && FallIntoSequence(1)) return;
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequenceInto(1, 9)) return;
        if (EnteredFrame(0, 9)) PlaySystemSe(28);
        return;
    }
    if (id == 409 && FirstTickOf(0)) {
        gravity = 0.35f;
        keepMomentum = 0;
        remainingHits = 1;
        contactState = 0;
    }
    if (id != 309 || sequenceIndex != 1) speedY -= gravity;
    if (LandOnceLanded()) return;
    if (AdvanceInto(id == 306 ? 11 : 9)) return;
    switch (id) {
        case 306:
            if (EnteredFrame(4)) PlaySystemSe(28);
            return;
        case 307:
            if (EnteredSequenceInto(1, 9)) return;
            if (EnteredFrame(0, 5)) SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f);
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(1);
                Launch(-7.0f, 6.0f, 0.5f);
            }
            return;
        case 309:
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(1);
                Launch(4.0f, 15.0f, 0.5f);
                SpawnAt(kObjectAttachedFlash, 0.0f, 0.0f, 0.0f, 0.0f, 7.0f);
            }
            if (EnteredSequence(2)) speedY *= 0.25f;
            return;
        default: return;
    }
}

void Lisket::UpdateLunge() {
    if (FirstTickOf(0)) {
        speedX = speedY = 0.0f;
        gravity = 0.5f;
        actionWork1 = 0;
        remainingHits = 99;
        contactState = 0;
    }
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) RushRunStep(15.0f);
    if (sequenceIndex == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            speedY = gravity = 0.0f;
            y = GetGroundHeight();
            SetAction(9);
            return;
        }
    }
    AdvanceInto(9);
}

void Lisket::UpdateDashB() {
    StartFallIfUnsupported();
    if (FirstTickOf(0)) {
        keepMomentum = 0;
        remainingHits = 1;
        StartInPlace();
    }
    if (sequenceIndex == 2) BrakeForward(1.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 1)) {
        speedX = 12.0f;
        SpawnAt(kObjectAfterimage, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f);
        Vanish();
    }
    if (sequenceIndex == 1) {
        if (actionTicks == 0) PlaySystemSe(29);
        if (actionTicks > 12) NextSequence();
    }
}

void Lisket::UpdateDashC() {
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex >= 1) || (s >= 1 && s <= 4)) {
        speedY -= gravity;
        if (LandIntoSequence(5)) return;
        if (contactState != 0 && s == 1) {
            // The rebound: stopped in the air.
            ClearVelocity();
            SelectSequence(4);
            return;
        }
    }
    if (s == 0 && frameIndex == 0) SlowTo(0.5f);
    if (s == 1 && actionTicks >= 24) {
        NextSequence();
        return;
    }
    if (s == 4) speedX = std::min(speedX + 0.2f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(5)) {
        SelectSequence(3);
        return;
    }
    if (EnteredFrame(0, 1)) {
        Launch(12.0f, 6.0f, 0.35f);
        SpawnAt(kObjectAfterimage, 0.0f, 0.0f, 0.0f, 12.0f, 9.0f);
    }
    if (EnteredFrame(0, 8)) PlaySystemSe(29);
    if (sequenceIndex == 0 && frameIndex >= 1 && frameIndex <= 3) baseAlpha = 0;
    if (EnteredFrame(4, 3)) {
        gravity = 0.5f;
        speedX = -10.0f;
        speedY = 7.0f;
    }
}

// The held flag, the air form's fall and landing, the advance and the
// plain version's end shared by the volleys and the heavy shots. True when
// the update ends there.
bool Lisket::ShotActionStep(int32_t button, bool settleOnGround, bool landingClearsAirActions) {
    const bool air = !IsGroundShot(actionId);
    const int32_t rest = actionId == 402 ? kActionCrouch : kActionStand;
    if (!air) {
        if (settleOnGround) StartFallIfUnsupported();
        ReleaseHold(button);
    } else {
        if (sequenceIndex == 2 && settleOnGround) StartFallIfUnsupported();
        ReleaseHold(button);
        if (sequenceIndex <= 1) {
            speedY -= gravity;
            if (HasLanded()) {
                SelectSequence(2);
                if (landingClearsAirActions) airActionCount = 0;
                SettleOnGround();
                return true;
            }
        }
    }
    if (AdvanceInto(air ? kActionStand : rest)) return true;
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? 9 : rest);
        return true;
    }
    return false;
}

bool Lisket::IsGroundShot(int16_t id) { return (id >= 400 && id <= 402) || id == 410 || id == 411; }

void Lisket::UpdateVolley() {
    const Volley* v = FindRow(kVolleys, actionId);
    if (!v || ShotActionStep(1, true, true)) return;
    if (EnteredFrame(0, v->chargeFrame) && HoldFlag() == 1) {
        NextSequence();
        Flash(v->flashX, v->flashY);
        return;
    }
    const int16_t s = sequenceIndex;
    const int16_t first = s == 0 ? v->firstFrame : 1;
    const int16_t count = s == 0 ? 3 : 5;
    for (int16_t i = 0; i < count; ++i) {
        if (!EnteredFrame(s, static_cast<int16_t>(first + 3 * i))) continue;
        if (i == 0) {
            ConsumeSpirit(200, 45);
            contactState = 1;
        }
        float a = 0.0f;
        if (v->aimed) a = std::clamp(-OpponentAngle(), v->low, v->high);
        a += static_cast<float>(static_cast<int32_t>(RandomInt(9)) - 4);
        floatWork3 = a;
        SpawnAt(kObjectSmallShot, v->shotX, v->shotY, a, 25.0f, 0.0f);
        SpawnAt(kObjectSmallShot, v->shotX, v->shotY, a, 25.0f, 1.0f);
        for (const float side : CloneSides()) {
            const float cx = v->shotX + side * cloneOffset, cy = v->cloneY[s == 0 ? 0 : 1];
            SpawnAt(kObjectSmallShot, cx, cy, a, 25.0f, 4.0f);
            SpawnAt(kObjectSmallShot, cx, cy, a, 25.0f, 1.0f);
        }
        AddCardGaugeScaled(10);
    }
    if (!IsGroundShot(actionId) && (EnteredFrame(0, 12) || EnteredFrame(1, 15))) gravity = 0.6f;
}

std::initializer_list<float> Lisket::CloneSides() const {
    static constexpr std::initializer_list<float> kNone = {};
    static constexpr std::initializer_list<float> kOne = {1.0f};
    static constexpr std::initializer_list<float> kTwo = {1.0f, -1.0f};
    return cloneCount >= 2 ? kTwo : cloneCount == 1 ? kOne : kNone;
}

void Lisket::UpdateHeavyShot() {
    const HeavyShot* h = FindRow(kHeavyShots, actionId);
    if (!h) return;
    const bool air = !IsGroundShot(actionId);
    if (!air && FirstTickOf(0)) {
        StartInPlace(1);
        HoldFlag() = 1;
    }
    if (ShotActionStep(2, false, false)) return;
    if (EnteredFrame(0, 3) && HoldFlag() == 1) {
        Flash(h->flashX, h->flashY);
        NextSequence();
        return;
    }
    const bool plain = EnteredFrame(0, 4);
    if (!plain && !EnteredFrame(1, 2)) return;
    ConsumeSpirit(200, 60);
    const int32_t aim = -TruncToInt32(OpponentAngle());
    const float a = std::clamp(static_cast<float>(aim), h->low, h->high);
    actionWork3 = TruncToInt16(a);
    if (plain) {
        SpawnAt(kObjectHeavyShot, h->shotX, h->shotY, a, 5.0f, 0.0f);
        SpawnAt(kObjectHeavyShot, h->shotX, h->shotY, a, 5.0f, 4.0f);
        for (const float side : CloneSides()) {
            const float cx = h->shotX + side * cloneOffset;
            SpawnAt(kObjectHeavyShot, cx, h->shotY, a, 5.0f, 8.0f);
            SpawnAt(kObjectHeavyShot, cx, h->shotY, a, 5.0f, 4.0f);
        }
    } else {
        for (int k = 0; k < 5; ++k)
            SpawnAt(kObjectHeavyShot, h->shotX, h->shotY, a + 40.0f - 20.0f * k, 5.0f, 7.0f);
        SpawnAt(kObjectHeavyShot, h->shotX, h->shotY, a - 40.0f, 5.0f, 4.0f);
        const float w = h->cloneSpread;
        for (const float side : CloneSides()) {
            const float cx = h->shotX + side * cloneOffset;
            for (int k = 0; k < 5; ++k)
                SpawnAt(kObjectHeavyShot, cx, h->shotY, a + w - w / 2.0f * k, 5.0f, h->cloneKind);
            SpawnAt(kObjectHeavyShot, cx, h->shotY, a - w, 5.0f, 4.0f);
        }
    }
    if (!air) {
        AddCardGaugeScaled(50);
        PlayCharacterSe(3);
        return;
    }
    PlayCharacterSe(3);
    Launch(-6.0f, 5.0f, 0.6f);
    AddCardGaugeScaled(50);
}

void Lisket::UpdateGroundStrike() {
    if (sequenceIndex == 0 && frameIndex == 3 && frameTimer == 0) {
        PlayCharacterSe(7);
        contactState = 1;
        SpawnAt(kObjectGroundStrike, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        for (const float side : CloneSides()) {
            const float o = side * cloneOffset;
            SpawnAt(kObjectGroundStrike, o, 0.0f, o, 0.0f, 4.0f);
        }
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
    }
    AdvanceInto(kActionCrouch);
}
