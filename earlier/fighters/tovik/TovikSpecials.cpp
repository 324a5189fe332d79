// Tovik's special moves 500..599: the twelve skill-card actions with their
// air forms, the closing hop 504 of the first dash and the forward burst.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

// One update's draw of RandomUInt32 modulo n, as a float.
float R32Mod(uint32_t n) { return static_cast<float>(RandomUInt32() % n); }
float R32And3() { return static_cast<float>(RandomUInt32() & 3u); }

// The rising charges' values.
struct Rising {
    int16_t id;
    int32_t t;
    float d, e;
    int32_t sound;
    float vx, vy, gravity;
};
constexpr Rising kRising[] = {
    {520, 20, 0.75f, 0.5f, 5, 12.5f, 17.5f, 0.6f},
    {521, 20, 0.75f, 0.4f, 5, 15.0f, 25.0f, 0.6f},
    {525, 20, 0.55f, 0.5f, 28, 7.0f, 30.0f, 0.5f},
    {526, 30, 0.55f, 0.5f, 28, 25.0f, 20.0f, 0.5f},
};

}  // namespace

void Tovik::SpendLong() { ConsumeSpirit(kOrbSpirit, 120); }

void Tovik::AimClamped() { Aim(-10, 10); }

bool Tovik::UpdateSpecial() {
    const int16_t id = actionId;
    if (id == 500) return UpdateDash500(), true;
    if (id == 504 || id == 505 || id == 506) return UpdateHop(), true;
    if (id == 510 || id == 512) return UpdateLeap(), true;
    if (In(id, 520, 521) || In(id, 525, 526)) return UpdateRisingCharge(), true;
    if (id == 530 || id == 531) return UpdateUpwardShot(), true;
    if (id == 540 || id == 541 || id == 545) return UpdateLobbed(), true;
    if (id == 542 || id == 547) return UpdateAirLobbed(), true;
    if (id == 550 || id == 551) return UpdatePlaced(), true;
    if (In(id, 560, 563)) return UpdateVolleySpecial(), true;
    if (In(id, 565, 568)) return UpdateBlastSpecial(), true;
    if (In(id, 570, 573)) return UpdateSpreadSpecial(), true;
    if (id == 599) return UpdateBurst599(), true;
    return false;
}

bool Tovik::AirLanding(int16_t landing) {
    if (!HasLanded() || sequenceIndex >= landing) return false;
    SelectSequence(landing);
    airActions[0] = 0;
    Land();
    return true;
}

void Tovik::UpdateDash500() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    skillSlot = 0;
    if (sequenceIndex == 1) {
        if (actionTicks > 20) {
            SetAction(504);
            return;
        }
        if (actionTicks % 3 == 0) {
            const float a = R32Mod(60) + 150.0f;
            const float s = R32And3();
            Spawn(810, -95.0f, 100.0f, 1, {a, 15.0f, s});
        }
        if (contactState != 0 && contactState != 1 && contactState != 3) {
            NextSequence();
            speedX = -5.0f;
            speedY = 10.0f;
            gravity = 0.35f;
            return;
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ApplyGravity();
        speedX += 0.1f;
        if (speedX > -1.0f) speedX = -1.0f;
        if (HasLanded()) {
            Land();
            SelectSequence(4);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        Spawn(849, 109.0f, 84.0f, 1, {0.0f, 0.0f, 0.0f});
        if (y == GetGroundHeight()) Effect(128, 200.0f, 0.0f, facing, -1);
        speedX = 20.0f;
        SpendLong();
        AddCardGaugeScaled(50);
        PlayCharacterSe(6);
    }
}

// 504 and the recoil shots 505, 506: a hop that lands into its last sequence.
void Tovik::UpdateHop() {
    const int16_t id = actionId;
    const int16_t landing = id == 504 ? 2 : 3;
    if (sequenceIndex == landing) StartFallIfUnsupported();
    skillSlot = id == 504 ? 0 : 4;
    const bool airborne =
        id == 504 ? sequenceIndex <= 1 : (sequenceIndex == 1 || sequenceIndex == 2);
    if (airborne) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(landing);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (id != 504 && FreshSequence(1)) {
        AddCardGaugeScaled(50);
        Spawn(811, 109.0f, 84.0f, 1, {id == 505 ? 0.0f : -30.0f, 27.5f, 0.0f});
        Effect(127, 200.0f, 0.0f, facing, -1);
        speedX = -7.5f;
        speedY = 10.0f;
        gravity = 0.55f;
        SpendLong();
        PlayCharacterSe(26);
    }
}

void Tovik::UpdateLeap() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    skillSlot = 8;
    if (In(sequenceIndex, 1, 3)) {
        speedX = std::max(speedX - 0.75f, 2.0f);
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(4);
            rotationZ = 0.0f;
        }
        if (sequenceIndex == 1) {
            ActionValue() += 2.0f;
            rotationZ -= 25.0f;
            if (rotationZ < -720.0f) {
                NextSequence();
                rotationZ = 0.0f;
                return;
            }
        }
        if (sequenceIndex == 3 && actionTicks > 23) {
            SetAction(kActionFall);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        Spawn(812, 50.0f, 50.0f, 1, {0.0f, 0.0f, 0.0f});
        Spawn(812, 50.0f, 50.0f, 1, {0.0f, 0.0f, 1.0f});
        speedX = 17.5f;
        speedY = 12.5f;
        gravity = 0.45f;
        SpendLong();
        AddCardGaugeScaled(50);
        PlayCharacterSe(6);
        centreX = 0.0f;
        centreY = 100.0f;
    }
}

void Tovik::UpdateRisingCharge() {
    const int16_t id = actionId;
    const Rising* row = &kRising[0];
    for (const Rising& r : kRising)
        if (r.id == id) row = &r;
    const bool high = id >= 525;
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    skillSlot = high ? 5 : 1;
    if (sequenceIndex == 1) {
        if (actionTicks > row->t) {
            NextSequence();
            if (id == 525) speedY *= 0.5f;
        }
        if (actionTicks % 3 == 0) {
            const float a = R32Mod(60) + 65.0f;
            const float s = static_cast<float>(RandomInt(100)) * 0.1f + 10.0f;
            const float q = R32And3();
            Spawn(810, 40.0f, 51.0f, 1, {a, s, q});
        }
    }
    if (In(sequenceIndex, 1, 3)) {
        speedY -= row->d;
        speedX = std::max(speedX - row->e, 0.0f);
    }
    if (sequenceIndex == 3 && HasLanded()) {
        NextSequence();
        Land();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        float p = 1.0f;
        if (id == 525) {
            const int32_t level = SkillLevel(5);
            p = level <= 1 ? 3.0f : level <= 3 ? 4.0f : 5.0f;
        } else if (id == 526) {
            p = 3.0f;
        }
        Spawn(849, 61.0f, 232.0f, 1, {-85.0f, 0.0f, p});
        Effect(127, 0.0f, 0.0f, facing, -1);
        PlayCharacterSe(row->sound);
        SpendLong();
        AddCardGaugeScaled(50);
        speedX = row->vx;
        speedY = row->vy;
        gravity = row->gravity;
        if (high) contactState = 1;
    }
    if (high && FreshSequence(3)) contactState = 1;
}

void Tovik::UpdateUpwardShot() {
    StartFallIfUnsupported();
    skillSlot = 9;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 5)) {
        Spawn(817, 18.0f, 164.0f, 1, {-70.0f, actionId == 530 ? 30.0f : 50.0f, 0.0f});
        Effect(127, 0.0f, 0.0f, facing, -1);
        PlayCharacterSe(30);
        SpendLong();
        AddCardGaugeScaled(50);
        contactState = 1;
    }
}

void Tovik::UpdateLobbed() {
    StartFallIfUnsupported();
    skillSlot = actionId == 545 ? 6 : 2;
    if (StandWhenDoneOr(1, kActionStand)) return;
    if (FreshFrameOf(0, 5)) {
        AddCardGaugeScaled(50);
        SpendLong();
        contactState = 1;
        if (actionId == 545)
            Spawn(821, 70.0f, 165.0f, 1, {0.0f});
        else
            Spawn(820, 70.0f, 165.0f, 1, {actionId == 540 ? 4.0f : 10.0f, 0.0f, 0.0f});
        PlayCharacterSe(7);
    }
}

void Tovik::UpdateAirLobbed() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    skillSlot = actionId == 542 ? 2 : 6;
    if (sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            SelectSequence(2);
            y = GetGroundHeight();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (FreshSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrameOf(0, 6)) {
        PlayCharacterSe(7);
        speedX = -4.0f;
        speedY = 8.0f;
        gravity = 0.5f;
        contactState = 1;
        if (actionId == 542)
            Spawn(820, 30.0f, 62.0f, 1, {0.0f, 0.0f, 1.0f});
        else
            SpawnObject(816, Ahead(30.0f), y + 62.0f, facing, 1, nullptr, 0);
        SpendLong();
        AddCardGaugeScaled(50);
    }
}

void Tovik::UpdatePlaced() {
    StartFallIfUnsupported();
    skillSlot = 10;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrame(5))
        Spawn(822, 53.0f, 124.0f, 1,
              {actionId == 550 ? -90.0f : 180.0f, 20.0f, static_cast<float>(RandomInt(6))});
}

void Tovik::UpdateVolleySpecial() {
    const int16_t id = actionId;
    const bool air = id >= 562;
    const int button = id == 560 || id == 562 ? kB : kC;
    const float h = air ? 107.0f : 95.0f;
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        skillSlot = 3;
        ApplyGravity();
        if (AirLanding(5)) return;
    } else {
        StartFallIfUnsupported();
        skillSlot = 3;
    }
    if ((sequenceIndex == 0 || (sequenceIndex == 1 && actionTicks <= 9)) && buttons[button] == 0)
        CancelReady() = 0;
    int16_t& timer = ActionCounter();
    if (timer > 0 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        if (timer % 4 == 1) {
            if (id != 560) AddCardGaugeScaled(10);
            contactState = 1;
            AimClamped();
            PlayCharacterSe(9);
            if (!air) Effect(129, 0.0f, 0.0f, facing, -1);
            const float a = static_cast<float>(ActionCounter3()) + 30.0f - R32Mod(60);
            const float q = static_cast<float>(RandomInt(4));
            Spawn(825, 44.0f, 85.0f, 1, {a, 15.0f, q});
        }
        timer = SaturateToInt16(timer + 1);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && FreshSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1) {
        if (actionTicks > 3 && actionTicks <= 10 && CancelReady() == 0) {
            NextSequence();
            return;
        }
        if (actionTicks == 10) Effect(62, -23.0f, h, facing, 1);
        if (actionTicks > 24) {
            NextSequence();
            return;
        }
    }
    if (FreshSequence(1)) Spawn(825, air ? -23.0f : -24.0f, h, 1, {0.0f, 0.0f, 4.0f});
    if (FreshFrameOf(2, 2)) {
        timer = 1;
        SpendLong();
        if (id == 560) AddCardGaugeScaled(50);
    }
    if (sequenceIndex == 3 && ((actionTicks >= 11 && CancelReady() == 0) || actionTicks > 25))
        NextSequence();
    if (air && FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Tovik::UpdateBlastSpecial() {
    const int16_t id = actionId;
    const bool air = id >= 567;
    const int button = id == 565 || id == 567 ? kB : kC;
    const float k = SkillLevel(7) >= 4 ? 6.0f : 0.0f;
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        skillSlot = 7;
        ApplyGravity();
        if (AirLanding(5)) return;
        if (sequenceIndex < 2 && buttons[button] == 0) CancelReady() = 0;
    } else {
        StartFallIfUnsupported();
        skillSlot = 7;
        if (sequenceIndex <= 1 && buttons[button] == 0) CancelReady() = 0;
    }
    if (FreshFrameOf(2, 2)) {  // before the step: the update after the frame began
        if (!air) AddCardGaugeScaled(50);
        contactState = 1;
        PlayCharacterSe(29);
        AimClamped();
        if (!air) PlayCharacterSe(4);
        ConsumeSpirit(kOrbSpirit, 60);
        if (air) AddCardGaugeScaled(50);
        Spawn(826, air ? 48.0f : 44.0f, air ? 104.0f : 85.0f, 1, {0.0f, 0.0f, k});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1))
        Spawn(826, air ? -48.0f : -24.0f, air ? 104.0f : 95.0f, 1, {0.0f, 0.0f, 4.0f});
    if (air && FreshSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 10 && (CancelReady() == 0 || actionTicks > 25))
        NextSequence();
    if (sequenceIndex == 3 && actionTicks > 40) NextSequence();
    if (air && FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Tovik::UpdateSpreadSpecial() {
    const int16_t id = actionId;
    const bool air = id >= 572;
    const bool strong = id == 571 || id == 573;
    const float v = strong ? 45.0f : 30.0f;
    const float b = strong ? 20.0f : 10.0f;
    const int32_t limit = strong ? 20 : 10;
    const float fx = air ? 48.0f : 44.0f;
    const float fy = air ? 104.0f : 85.0f;
    const float k = SkillLevel(11) >= 4 ? 6.0f : 0.0f;
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        skillSlot = 11;
        ApplyGravity();
        if (AirLanding(5)) return;
    } else {
        StartFallIfUnsupported();
        skillSlot = 11;
    }
    if (FreshFrameOf(2, 2)) {
        AddCardGaugeScaled(50);
        contactState = 1;
        PlayCharacterSe(34);
        ConsumeSpirit(kOrbSpirit, 60);
        Spawn(827, 44.0f, 85.0f, 1, {v, 0.0f, 4.0f});
        for (int i = 0; i < 3; ++i) Spawn(827, fx, fy, 1, {v, b + 5.0f * i, k});
        for (int i = 0; i < 3; ++i) Spawn(827, fx, fy, 1, {v, -(b + 5.0f * i), k});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && FreshSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 2) NextSequence();
    if (sequenceIndex == 3 && actionTicks > limit) NextSequence();
    if (air && FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Tovik::UpdateBurst599() {
    int16_t& n = ActionCounter();
    if (n > 0 && n < 12 && frameIndex < 7) {
        const uint32_t r = RandomUInt32();
        ActionCounter3() = static_cast<int16_t>(r % 35);
        const float dx = 20.0f * static_cast<float>(n + 1);
        const float speed = R32Mod(5) + 10.0f;
        Spawn(807, dx, 0.0f, 1, {-static_cast<float>(r % 35) - 20.0f, speed, 0.0f});
        Spawn(801, dx, 0.0f, 1, {R32Mod(360), 0.0f, 1.0f});
        if (n == 1) {
            PlayCharacterSe(0);
            SpendLong();
        }
        ++n;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(5)) n = 1;
}

}  // namespace dorna
