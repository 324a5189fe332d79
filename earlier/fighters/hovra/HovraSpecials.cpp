// Hovra's special moves 500..566: the charge shots, the held orb, the stomp
// and its later versions, the wavy flyers, the vanishing drift and the
// vortices.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool Hovra::UpdateSpecial() {
    const int16_t id = actionId;
    if (id == 500 || id == 501) {
        UpdateChargeShot();
    } else if (id >= 505 && id <= 508) {
        UpdateOrbHold();
    } else if (id >= 520 && id <= 523) {
        UpdateStomp();
    } else if (id == 525 || id == 526) {
        Update525();
    } else if (id == 530 || id == 531) {
        Update530();
    } else if (id == 540 || id == 541) {
        Update540();
    } else if (id == 545) {
        Update545();
    } else if (id == 560 || id == 561 || id == 565 || id == 566) {
        UpdateVortexCast();
    } else {
        return false;
    }
    return true;
}

void Hovra::SpecialCost() {
    ConsumeSpirit(kOrbSpirit, 120);
    AddCardGaugeScaled(50);
}

void Hovra::UpdateChargeShot() {
    const bool c = actionId == 501;
    StartFallIfUnsupported();
    skillSlot = 0;
    if (buttons[c ? kC : kB] == 0) ButtonStillHeld() = 0;
    if (AdvanceFrame() || EnteredSequence(3) || EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 1) {
        ++ActionVar0();
        if (ActionVar0() == 30) {
            if (c)
                Effect(62, 13.0f, 142.0f);
            else
                Effect(62, -5.0f, 90.0f);
            ActionVar1() = 1;
        }
        if ((ActionVar0() > 13 && ButtonStillHeld() == 0) || ActionVar0() > 119) {
            const int32_t level = SkillLevel(0);
            if (level >= 4)
                SelectSequence(4);
            else if (level >= 2)
                SelectSequence(3);
            else
                NextSequence();
        }
        return;
    }
    if (s < 2 || s > 4 || !At(c ? 4 : 2)) return;
    const bool charged = ActionVar1() != 0;
    const float life = charged ? 120.0f : static_cast<float>(SkillLevel(0) * 5 + 15);
    const float speed = charged ? 25.0f : 8.0f;
    if (c)
        Spawn(810, 80.0f, 166.0f, {-60.0f, speed, 4.0f, life});
    else
        Spawn(810, 140.0f, 70.0f, {0.0f, speed, 0.0f, life});
    Effect(128, 200.0f, 0.0f, -1);
    SpecialCost();
    PlayCharacterSe(10);
    Environment::ShakeCamera(charged ? 12.0f : 8.0f);
}

void Hovra::UpdateOrbHold() {
    const int16_t id = actionId;
    const bool air = id >= 507;
    skillSlot = 4;
    if (buttons[id == 505 || id == 507 ? kB : kC] == 0) ButtonStillHeld() = 0;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        GravityLandsInto(3);
    }
    if (sequenceIndex == 1) {
        if (ButtonStillHeld() && ActionVar0() < 180) {
            ++ActionVar0();
        } else {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && EnteredSequence(3)) {
        SetAction(kActionFall);
        return;
    }
    if (At(0, 2)) {
        Spawn(815, -10.0f, 250.0f, {0.0f, 0.0f, 7.0f});
        SpecialCost();
    }
    if (At(2, 2)) {
        ActionVar1() = 1;
        Fragments();
        if (air) {
            gravity = 0.5f;
            speedX = -6.0f;
            speedY = 7.5f;
        }
    }
    if (air && At(2, 8)) gravity = 0.5f;
}

// 520, 521 leap and dive; 522, 523 dive at once from the air.
void Hovra::UpdateStomp() {
    const int16_t id = actionId;
    const bool air = id >= 522;
    const int16_t dive = air ? 2 : 3;
    const int16_t s = sequenceIndex;
    skillSlot = 1;
    if (s == (air ? 5 : 0) || (!air && s == 6)) StartFallIfUnsupported();
    ApplyGravity();
    if (s == dive + 1 || s == dive + 2) speedX = std::min(speedX + 0.5f, -5.0f);
    if (HasLanded()) {
        if (s == dive) {
            PlayCharacterSe(12);
            Environment::ShakeCamera(6.0f);
            SelectSequence(dive + 1);
            y = GetGroundHeight();
            speedX = -12.5f;
            speedY = 5.5f;
            gravity = 0.35f;
            Spawn(811, 40.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            Spawn(811, 40.0f, 0.0f, {0.0f, 0.0f, 2.0f}, -1);
            Fragments();
            return;
        }
        if (s == dive + 1 || s == dive + 2) {
            SelectSequence(dive + 3);
            y = GetGroundHeight();
            ClearVelocity();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!air && EnteredSequence(1)) {
        speedX = id == 520 ? 3.0f : 8.0f;
        speedY = 12.5f;
        gravity = 0.25f;
    }
    if (EnteredSequence(dive)) {
        speedX = 18.0f;
        speedY = -18.0f;
        PlayCharacterSe(11);
        SpecialCost();
    }
}

void Hovra::Update525() {
    StartFallIfUnsupported();
    skillSlot = 5;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!At(6)) return;
    Environment::ShakeCamera(8.0f);
    float p0 = 0.0f, p1 = 0.0f;
    for (int i = 0; i < 6; ++i) {
        p0 = static_cast<float>(HovraRandom(40) + i * 60 - 20);
        p1 = static_cast<float>(HovraRandom(8) + 30);
        ActionVar0() = p0 < 0.0f || p0 > 180.0f ? -1 : 1;
        Spawn(816, 103.0f, 0.0f, {p0, p1, 2.0f}, static_cast<int8_t>(ActionVar0()));
    }
    Spawn(816, 103.0f, 0.0f, {p0, p1, 3.0f}, -1);
    const bool c = actionId == 526;
    const int n = SkillLevel(5) + (c ? 7 : 5);
    for (int i = 0; i < n; ++i) {
        const float a = -static_cast<float>(HovraRandom(80)) - 20.0f;
        const float v =
            c ? static_cast<float>(HovraRandom(20) + 10) : static_cast<float>(HovraRandom(18) + 7);
        Spawn(816, 103.0f, 0.0f, {a, v, 0.0f});
    }
    SpawnEffect(127, x, y, facing, -1);
    PlayCharacterSe(18);
    SpecialCost();
}

void Hovra::Update530() {
    StartFallIfUnsupported();
    skillSlot = 9;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!At(0, 7)) return;
    contactState = 1;
    Environment::ShakeCamera(8.0f);
    if (actionId == 530)
        Spawn(821, 100.0f, 0.0f, {-80.0f, 25.0f, 0.0f});
    else
        Spawn(821, 100.0f, 0.0f, {-70.0f, 35.0f, 0.0f});
    SpawnEffect(127, x, y, facing, -1);
    PlayCharacterSe(23);
    SpecialCost();
}

void Hovra::Update540() {
    StartFallIfUnsupported();
    skillSlot = 2;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!At(0, 6)) return;
    AddCardGaugeScaled(50);
    ConsumeSpirit(kOrbSpirit, 120);
    contactState = 1;
    const int n = SkillLevel(2) + 6;
    for (int i = 0; i < n; ++i) {
        if (actionId == 540) {
            const float a = static_cast<float>(HovraRandom(50)) * 0.1f + 5.0f;
            const float v = static_cast<float>(HovraRandom(14)) - 7.0f;
            Spawn(812, 43.0f, 116.0f, {a, v, 0.0f});
        } else {
            const float a = -static_cast<float>(HovraRandom(45)) - 10.0f;
            const float v = static_cast<float>(HovraRandom(6) + 6);
            Spawn(812, 43.0f, 116.0f, {a, v, 2.0f});
        }
    }
    PlayCharacterSe(13);
}

void Hovra::Update545() {
    skillSlot = 6;
    const int16_t s = sequenceIndex;
    if (s >= 2 && GravityLands()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    auto mist = [this] {
        if (actionTicks % 2 != 0) return;
        const float p0 = static_cast<float>(HovraRandom(360));
        const float p1 = static_cast<float>(HovraRandom(5) + 5);
        const float dy = static_cast<float>(HovraRandom(60) + 30);
        const float dx = static_cast<float>(HovraRandom(60)) - 30.0f;
        const float p[3] = {p0, p1, 5.0f};
        SpawnObject(817, x + dx, y + dy, facing, 1, p, 3);
    };
    if (sequenceIndex == 0) {
        if (At(3)) {
            AddCardGaugeScaled(50);
            ConsumeSpirit(kOrbSpirit, 120);
            ActionFloat2() = static_cast<float>(HovraRandom(45));
            ActionFloat0() = 10.0f;
            ActionFloat1() = 15.0f;
            contactState = 1;
            PlayCharacterSe(19);
        }
        if (frameIndex >= 2) mist();
        if (frameIndex == 3) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 15, 0)));
        return;
    }
    if (sequenceIndex != 1) return;
    mist();
    if (ActionVar0() == 0) {
        ActionFloat0() += ActionFloat1();
        ActionFloat1() -= 0.75f;
        if (ActionFloat1() <= 0.0f) {
            ActionFloat1() = 0.0f;
            ActionVar0() = 1;
        }
    } else {
        ActionFloat1() += 0.15f;
        ActionFloat0() -= ActionFloat1();
        if (ActionFloat0() <= 0.0f) {
            SetAlpha(255);
            PlayCharacterSe(20);
            ActionFloat0() = 0.0f;
            NextSequence();
            speedX *= 0.3f;
            speedY = 12.0f;
            gravity = 0.5f;
            const int32_t level = SkillLevel(6);
            if (level >= 2)
                for (int i = 0; i < 6; ++i)
                    Spawn(817, 0.0f, 100.0f, {static_cast<float>(i * 60), 15.0f, 3.0f});
            if (level >= 4)
                for (int i = 0; i < 6; ++i)
                    Spawn(817, 0.0f, 100.0f, {static_cast<float>(i * 60 + 30), 17.5f, 3.0f});
            return;
        }
    }
    speedX = std::clamp(speedX + static_cast<float>(stickX) * 0.05f * facing, -10.0f, 10.0f);
    speedY = std::clamp(speedY - static_cast<float>(stickY) * 0.05f, -10.0f, 10.0f);
}

void Hovra::UpdateVortexCast() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    skillSlot = static_cast<int8_t>(id >= 565 ? 7 : 3);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!At(0, 6)) return;
    const float a = id == 560 || id == 565 ? 7.0f : 15.0f;
    Spawn(id >= 565 ? 818 : 813, 100.0f, 85.0f, {a, id >= 565 ? 10.0f : 6.0f, 0.0f});
    SpecialCost();
    PlayCharacterSe(14);
}

}  // namespace dorna
