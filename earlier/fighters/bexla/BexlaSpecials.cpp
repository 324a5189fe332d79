// Bexla's special moves (500..566): charged shots, the fan, traps, the low
// object, the vanishing moves, the counter stance, the rising attack and the
// hop. Each writes its skill slot every update; the status step resets it.
#include <algorithm>
#include <cmath>

#include "common/fighters/bexla/BexlaSteps.h"
#include "common/fighters/bexla/VanishSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/bexla/BexlaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace bexla;

namespace {

struct Angled {
    float angle, speed;
};

// The charged shots' volleys by object and charge level.
struct ChargeVolley {
    const Angled* shots;
    int count;
};
constexpr Angled k810a[] = {{20, 15}, {-20, 15}};
constexpr Angled k810b[] = {{20, 15}, {40, 15}, {-20, 15}, {-40, 15}};
constexpr Angled k810c[] = {{20, 15}, {40, 15}, {60, 15}, {-20, 15}, {-40, 15}, {-60, 15}};
constexpr Angled k811a[] = {{10, 23}, {0, 25}, {-10, 23}};
constexpr Angled k811b[] = {{15, 25}, {5, 27}, {-5, 27}, {-15, 25}};
constexpr Angled k811c[] = {{20, 26}, {10, 27}, {0, 29}, {-10, 27}, {-20, 26}};
constexpr Angled k812a[] = {{30, 15}, {0, 15}, {-30, 15}};
constexpr Angled k812b[] = {{45, 15}, {15, 15}, {-15, 15}, {-45, 15}};
constexpr Angled k812c[] = {{60, 15}, {30, 15}, {0, 15}, {-30, 15}, {-60, 15}};
constexpr ChargeVolley kChargeVolleys[3][3] = {
    {{k810a, 2}, {k810b, 4}, {k810c, 6}},
    {{k811a, 3}, {k811b, 4}, {k811c, 5}},
    {{k812a, 3}, {k812b, 4}, {k812c, 5}},
};

int8_t SkillSlotOf(int16_t id) {
    if (id <= 503) return 0;
    if (id <= 508) return 4;
    if (id <= 513) return 8;
    if (id <= 523) return 1;
    if (id <= 526) return 5;
    if (id <= 531) return 9;
    if (id <= 541) return 2;
    if (id <= 546) return 6;
    if (id <= 551) return 10;
    if (id <= 561) return 3;
    return 7;
}

}  // namespace

bool Bexla::UpdateSpecial() {
    const int16_t id = actionId;
    const bool known = In(id, 500, 503) || In(id, 505, 508) || In(id, 510, 513) ||
                       In(id, 520, 523) || In(id, 525, 526) || In(id, 530, 531) ||
                       In(id, 540, 541) || In(id, 545, 546) || In(id, 550, 551) ||
                       In(id, 560, 561) || In(id, 565, 566);
    if (!known) return false;
    skillSlot = SkillSlotOf(id);
    if (id <= 513)
        UpdateChargeShot();
    else if (id <= 523)
        UpdateFan();
    else if (id <= 526)
        UpdateTraps();
    else if (id <= 531)
        UpdateLowObject();
    else if (id == 540)
        UpdateVanishDive();
    else if (id == 541)
        UpdateVanishSlide();
    else if (id <= 546)
        UpdateVanishLeap();
    else if (id <= 551)
        UpdateCounter();
    else if (id <= 561)
        UpdateRising();
    else
        UpdateHop();
    return true;
}

void Bexla::Release() {
    ConsumeSpirit(kOrbSpirit, 120);
    contactState = 1;
    AddCardGaugeScaled(50);
}

// ---- Charged shots and the fan ----------------------------------------------------

void Bexla::UpdateChargeShot() {
    const int16_t id = actionId;
    const int family = (id - 500) / 5;  // 810, 811, 812
    const int16_t inFamily = static_cast<int16_t>((id - 500) % 5);
    const bool air = inFamily >= 2;
    const int watched = inFamily % 2 == 0 ? kB : kC;
    int16_t& level = ActionCounter4();
    if (!air || sequenceIndex == 5) StartFallIfUnsupported();
    if (sequenceIndex <= 1 && buttons[watched] == 0) CancelReady() = 0;
    if (air && sequenceIndex < 5) {
        if (sequenceIndex == 4) {
            gravity = 0.6f;
            speedY -= 0.6f;
        }
        if (HasLanded()) {
            Land();
            ClearVelocity();
            SelectSequence(5);
            return;
        }
    }
    if (sequenceIndex == 2 && frameIndex == (air ? 1 : 2) && frameTimer == 0) {
        Release();
        PlayCharacterSe(family == 2 ? 20 : 4);
        const ChargeVolley& v = kChargeVolleys[family][std::clamp<int16_t>(level, 0, 2)];
        const float px = air ? 50.0f : 114.0f;
        const float py = air ? 108.0f : 96.0f;
        for (int i = 0; i < v.count; ++i)
            Spawn(static_cast<int16_t>(810 + family), px, py, 1,
                  {v.shots[i].angle, v.shots[i].speed, 0.0f});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && EnteredSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1) {
        if (actionTicks > 20 && level == 0) {
            level = 1;
            Effect(kChargeFlash, air ? -35.0f : 65.0f, air ? 135.0f : 55.0f, facing);
        }
        if (actionTicks > 60) {
            level = 2;
            CancelReady() = 0;
        }
        if (CancelReady() == 0) NextSequence();
    } else if (sequenceIndex == 3 && actionTicks > 2 * (5 * level + 5)) {
        NextSequence();
    }
}

void Bexla::UpdateFan() {
    const int16_t id = actionId;
    const bool air = id >= 522;
    if (!air || sequenceIndex == 5) StartFallIfUnsupported();
    if (air && sequenceIndex < 5) {
        if (sequenceIndex == 4) {
            gravity = 0.6f;
            speedY -= 0.6f;
        }
        if (HasLanded()) {
            Land();
            ClearVelocity();
            SelectSequence(5);
            return;
        }
    }
    if (sequenceIndex == 3 && actionTicks == 0) {
        Release();
        const bool strong = id == 521 || id == 523;
        // The outer shots aim at fixed points ahead, flying there in 15 ticks.
        const float a = strong ? Atan2Deg(135.0f, 330.0f) : Atan2Deg(135.0f, 135.0f);
        const float s = std::sqrt(strong ? 128500.0f : 37825.0f) / 15.0f;
        const float b = strong ? Atan2Deg(115.0f, 420.0f) : Atan2Deg(115.0f, 225.0f);
        const float t = strong ? std::sqrt(190800.0f) / 15.0f : 17.0f;
        const float px = air ? 43.0f : 114.0f;
        const float py = air ? 107.0f : 96.0f;
        Spawn(815, px, py, 1, {0.0f, strong ? 25.0f : 12.0f, 0.0f});
        Spawn(815, px, py, 1, {a, s, 2.0f});
        Spawn(815, px, py, 1, {-a, s, 2.0f});
        Spawn(815, px, py, 1, {-b, t, 2.0f});
        Spawn(815, px, py, 1, {b, t, 2.0f});
        PlayCharacterSe(21);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && EnteredSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 0) NextSequence();
}

// ---- Traps and the low object ----------------------------------------------------------

void Bexla::UpdateTraps() {
    StartFallIfUnsupported();
    if ((sequenceIndex == 1 && actionTicks > 10) || (sequenceIndex == 2 && actionTicks > 50)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(0, 7)) return;
    Release();
    if (opponent) {
        const float ox = opponent->x;
        const float oy = opponent->y;
        const int8_t f = facing;
        const float side = 50.0f * static_cast<float>(f);
        auto trap = [this](float px, float py, int8_t tf, std::initializer_list<float> p) {
            SpawnObject(816, px, py, tf, 1, p.begin(), static_cast<int32_t>(p.size()));
        };
        auto sides = [&] {
            trap(ox - side, oy + 125.0f, f, {0.0f, 0.0f, 0.0f});
            trap(ox + side, oy + 125.0f, static_cast<int8_t>(-f), {0.0f, 0.0f, 0.0f});
        };
        auto aboveAndBelow = [&] {
            trap(ox, oy + 50.0f, f, {90.0f, 30.0f, 4.0f});
            trap(ox, oy + 150.0f, f, {-90.0f, 30.0f, 4.0f});
        };
        const bool full = SkillLevel(5) >= 4;
        if (actionId == 525) {
            sides();
            if (full) aboveAndBelow();
        } else {
            aboveAndBelow();
            if (full) sides();
        }
    }
    PlayCharacterSe(5);
}

void Bexla::UpdateLowObject() {
    const bool far = actionId == 531;
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > 17) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(far ? kActionCrouch : kActionStand);
        return;
    }
    if (!EnteredSequence(1)) return;
    Release();
    if (far)
        Spawn(817, 50.0f, -10.0f, -1, {0.0f, 20.0f, 9.0f});
    else
        Spawn(817, 10.0f, -10.0f, -1, {0.0f, 0.0f, 0.0f});
    PlayCharacterSe(15);
}

// ---- Vanishing moves -------------------------------------------------------------------

void Bexla::Reappear(bool limitFrames) {
    if (sequenceIndex != 2 || (limitFrames && frameIndex >= 5)) return;
    ReappearStep(*this);
}

void Bexla::UpdateVanishDive() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    VanishStep(*this);
    Reappear(true);
    if (sequenceIndex == 2 && frameIndex < 7) speedY -= 0.7f;
    if (sequenceIndex == 3 && HasLanded()) {
        Land();
        ClearVelocity();
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(2)) {
        ConsumeSpirit(kOrbSpirit, 120);
        // Only the opponent's x is taken; the height is always 200.
        if (opponent) x = opponent->x - 180.0f * static_cast<float>(facing);
        ReappearAbove(*this);
    }
    DiveFromAbove(*this);
}

void Bexla::UpdateVanishSlide() {
    if (sequenceIndex >= 3 && sequenceIndex <= 5) StartFallIfUnsupported();
    VanishStep(*this);
    if (sequenceIndex == 2) {
        speedY -= 1.0f;
        Reappear(false);
        if (HasLanded()) {
            scaleX = scaleY = 1.0f;
            SetAlpha(255);
            Land();
            speedY = 0.0f;
            SelectSequence(3);
            return;
        }
    }
    // The slide may connect again every sixth update.
    if ((sequenceIndex == 3 || sequenceIndex == 4) && contactState != 0 && ++ActionCounter3() > 5) {
        ActionCounter3() = 0;
        contactState = 0;
    }
    if (sequenceIndex == 3 && actionTicks > 15) {
        NextSequence();
        remainingHits = 1;
    }
    if (sequenceIndex > 3) speedX = std::max(speedX - 0.8f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        ConsumeSpirit(kOrbSpirit, 120);
        x += 100.0f * static_cast<float>(facing);
        y = 50.0f;
        speedX = 15.0f;
        speedY = 6.0f;
        PlayCharacterSe(6);
        AddCardGaugeScaled(50);
    }
}

void Bexla::UpdateVanishLeap() {
    const bool back = actionId == 546;
    if (sequenceIndex == 6) StartFallIfUnsupported();
    VanishStep(*this);
    Reappear(true);
    if (sequenceIndex >= 2 && sequenceIndex <= 5) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            ClearVelocity();
            SelectSequence(6);
            return;
        }
    }
    if (sequenceIndex == 3 && actionTicks > 7) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (actionTicks != 0) return;
    if (EnteredSequence(2)) {
        ConsumeSpirit(kOrbSpirit, 120);
        if (back) x -= 320.0f * static_cast<float>(facing);
        y = std::min(y + 100.0f, 350.0f);
        speedX = back ? -5.0f : 5.0f;
        speedY = 15.0f;
        gravity = 0.5f;
        PlayCharacterSe(6);
        Spawn(821, 0.0f, 100.0f, -1, {0.0f, 0.0f, 3.0f});
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(14);
        AddCardGaugeScaled(50);
        const bool full = SkillLevel(6) >= 4;
        auto shot = [this](float a, float speed) {
            const float params[3] = {a, speed, 0.0f};
            SpawnObject(821, x + CosDeg(-a) * 50.0f * static_cast<float>(facing),
                        y + 100.0f + SinDeg(-a) * 50.0f, facing, 1, params, 3);
        };
        for (int i = 0; i < 6; ++i) {
            const float fi = static_cast<float>(i);
            if (full && i <= 4) shot(back ? 35.5f - 9.0f * fi : 34.5f + 9.0f * fi, 22.0f);
            shot(back ? 40.0f - 9.0f * fi : 30.0f + 9.0f * fi, 25.0f);
        }
        Spawn(821, 0.0f, 100.0f, 1, {0.0f, 0.0f, 4.0f});
        contactState = 1;
    }
    if (EnteredSequence(5)) SetAction(kActionFall);
}

// ---- Counter stance, rising attack, hop -----------------------------------------------------

void Bexla::UpdateCounter() {
    if (sequenceIndex == 2 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
        speedX = -2.0f;
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (contactState == 3) {
            // The stance was struck: the counter follows.
            contactState = 0;
            NextSequence();
            PlayCharacterSe(18);
            return;
        }
    }
    if (sequenceIndex == 1 && frameTimer % 3 == 0 && frameTimer <= 9) {
        const float reach = static_cast<float>(frameTimer) * 20.0f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(RandomInt(45)) + 45.0f * static_cast<float>(i);
            const float params[4] = {a, 0.0f, 4.0f, 0.0f};
            SpawnObject(822, x + CosDeg(a) * reach * static_cast<float>(facing),
                        y + 100.0f + SinDeg(a) * reach, facing, 1, params, 4);
        }
        if (frameTimer == 0) {
            // A five-pointed figure: five objects from each vertex.
            for (int m = 0; m < 5; ++m) {
                const float p = 90.0f - 72.0f * static_cast<float>(m);
                const float heading = 72.0f * static_cast<float>(m) + 72.0f;
                for (int j = 0; j < 5; ++j) {
                    const float params[4] = {heading, 18.0f * static_cast<float>(j) + 8.0f, 0.0f,
                                             static_cast<float>(j + 30)};
                    SpawnObject(822, x + CosDeg(p) * 250.0f * static_cast<float>(facing),
                                y + 100.0f + SinDeg(p) * 250.0f, facing, 1, params, 4);
                }
            }
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ApplyGravity();
        if (HasLanded()) {
            SetAction(kActionLand);
            Land();
            ClearVelocity();
            SetAlpha(255);
            return;
        }
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(2)) {
        // A jump of 200 units backwards in this update's movement.
        speedX = -200.0f;
        y += 100.0f;
        speedY = 2.0f;
        SetAlpha(0);
        gravity = 0.5f;
    }
    if (EnteredFrame(0, 3)) {
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
    }
}

void Bexla::UpdateRising() {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 1 || sequenceIndex == 2) ApplyGravity();
    if (sequenceIndex < 3 && HasLanded()) {
        Land();
        ClearVelocity();
        SelectSequence(3);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        Spawn(825, 0.0f, 0.0f, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (EnteredSequence(1)) {
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
        speedX = 4.5f;
        speedY = actionId == 561 ? 22.5f : 14.0f;
        gravity = 0.75f;
    }
}

void Bexla::UpdateHop() {
    const int watched = actionId == 565 ? kB : kC;
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex <= 1) || s == 1 || s == 2 || s == 3 || s == 6 || s == 8)
        StartFallIfUnsupported();
    if (buttons[watched] == 0) CancelReady() = 0;
    ApplyGravity();
    if (sequenceIndex == 0 && HasLanded()) {
        Land();
        gravity = speedY = 0.0f;
        SelectSequence(1);
    }
    // Landing foreseen one update ahead.
    if ((sequenceIndex == 4 || sequenceIndex == 5 || sequenceIndex == 7) &&
        GetGroundHeight() >= y + speedY && speedY < 0.0f) {
        Land();
        ClearVelocity();
        SelectSequence(6);
    }
    if (sequenceIndex == 1) {
        if (actionTicks >= 10 && CancelReady() == 1) {
            NextSequence();
            return;
        }
        if (actionTicks > 25) {
            SelectSequence(8);
            return;
        }
    }
    const float friction = sequenceIndex == 4 || sequenceIndex == 5 ? 0.25f
                           : sequenceIndex == 7                     ? 0.1f
                           : sequenceIndex == 8                     ? 0.4f
                                                                    : 0.0f;
    if (friction > 0.0f) speedX = std::max(speedX - friction, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(8)) {
        SelectSequence(5);
        return;
    }
    if (EnteredFrame(0, 2)) {
        speedX = 12.5f;
        speedY = 4.0f;
        gravity = 0.9f;
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
    }
    if (EnteredFrame(4, 4) && CancelReady() == 1 && SkillLevel(7) >= 4) {
        SelectSequence(7);
        contactState = 0;
        remainingHits = 1;
        speedY = 10.0f;
        gravity = 0.5f;
        return;
    }
    if (EnteredFrame(7, 1)) {
        Spawn(825, 85.0f, 117.0f, 1, {-75.0f, 12.0f, 1.0f});
        PlayCharacterSe(10);
    }
    if (EnteredSequence(4)) {
        contactState = 0;
        remainingHits = 1;
        speedY = 10.0f;
        gravity = 0.5f;
        Spawn(825, 0.0f, 0.0f, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (EnteredSequence(7)) SetAction(kActionStand);
}

}  // namespace dorna
