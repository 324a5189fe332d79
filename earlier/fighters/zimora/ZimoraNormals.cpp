// Zimora's normal attacks: the A attacks and the A chain, the B attacks that
// fire aimed volleys of bullets, the C attacks that release spreads of
// turning shots.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace zimora;

namespace {

constexpr int16_t kBullet = 800;
constexpr int16_t kTurningShot = 801;
constexpr int16_t kAttackEffect = 848;
constexpr int16_t kVolleys = 5;

}  // namespace

bool Zimora::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 305:
        case 320:
        case 321:
        case 322: UpdateGroundA(); return true;
        case 302: UpdateHold302(); return true;
        case 304: UpdateGroundA(); return true;
        case 306:
        case 307:
        case 309: UpdateAirA(); return true;
        case 308: UpdateDive308(); return true;
        case 400:
        case 404: UpdateVolleyB(); return true;
        case 402:
        case 406: UpdateDownB(); return true;
        case 408: UpdateDashB(); return true;
        case 410:
        case 411:
        case 412: UpdateGroundC(); return true;
        case 414:
        case 415:
        case 416: UpdateAirC(); return true;
        case 418: UpdateDashC(); return true;
        default: return false;
    }
}

// ---- Shared steps ---------------------------------------------------------------

bool Zimora::AirStep() {
    ApplyGravity();
    return Landing();
}

void Zimora::HoldWatch(int button) {
    if (buttons[button] == 0) ButtonStillHeld() = 0;
}

void Zimora::Aim(float limit) {
    float angle = 0.0f;
    if (opponent)
        angle = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    ActionFloat2() = std::clamp(angle, -limit, limit);
}

// ---- A attacks -------------------------------------------------------------------

void Zimora::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (CheckWeatherHighJump(id == 304 || id == 305 || id == 322 ? 1 : 0)) return;
    switch (id) {
        case 300:
        case 301:
        case 304:
        case 320: SlowMomentum(0.5f); break;
        case 303: SlowMomentum(0.6f); break;
        default: break;
    }
    if (id == 301 && frameIndex >= 5) speedX = std::max(speedX - 0.2f, 0.0f);
    if (id == 305 && frameIndex >= 5 && speedX > 0.0f) speedX -= 1.0f;
    if (id == 321 && frameIndex >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
    if (id == 322 && speedX > 0.0f) speedX -= 0.75f;
    if ((id == 305 || id == 322) && speedX < 0.0f) speedX = 0.0f;
    if (AdvanceFrame()) SetAction(id == 303 || id == 304 ? kActionCrouch : kActionStand);
    if (id == 304 && EnteredSequence(1)) {
        SetAction(kActionCrouch);
        return;
    }
    auto soundAndFree = [this](uint32_t se) {
        PlaySystemSe(se);
        keepMomentum = 0;
    };
    switch (id) {
        case 300:
        case 320:
            if (EnteredFrame(2)) soundAndFree(27);
            return;
        case 301:
        case 321:
            if (EnteredFrame(3)) {
                speedX = id == 301 ? 2.0f : 5.0f;
                keepMomentum = 0;
                Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, id == 301 ? 0.0f : 5.0f});
            }
            if (EnteredFrame(4)) {
                PlayCharacterSe(0);
                keepMomentum = 0;
            }
            return;
        case 303: zimora_steps::Sweep303(*this); return;
        case 304:
            if (EnteredFrame(0, 1)) Spawn(kAttackEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 6.0f});
            if (EnteredFrame(0, 4)) {
                PlaySystemSe(29);
                speedX = 0.0f;
            }
            return;
        case 305:
            if (EnteredFrame(2)) Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
            if (EnteredFrame(3)) PlayCharacterSe(0);
            return;
        default: zimora_steps::Step322(*this); return;
    }
}

// Forward A: held from the start it becomes the long lunge of sequence 1.
void Zimora::UpdateHold302() {
    StartFallIfUnsupported();
    if (CheckWeatherHighJump(1)) return;
    SlowMomentum(0.5f);
    HoldWatch(kA);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 2)) {
            if (ButtonStillHeld() == 1) {
                NextSequence();
                Effect(kHeldFlash, -92.0f, 224.0f, facing);
                return;
            }
            speedX = 10.0f;
            keepMomentum = 0;
        }
        if (EnteredFrame(0, 4)) {
            PlaySystemSe(29);
            speedX = 0.0f;
        }
        return;
    }
    if (EnteredFrame(1, 1)) {
        speedX = 20.0f;
        keepMomentum = 0;
    }
    if (EnteredFrame(1, 3)) {
        PlaySystemSe(29);
        speedX = 0.0f;
    }
}

void Zimora::UpdateAirA() {
    const int16_t id = actionId;
    if (AirStep()) return;
    if (id == 307 && ActionVar0() == 1) speedX = std::max(speedX * 0.9f, 2.0f);
    if (AdvanceFrame()) SetAction(kActionFall);
    if (id == 306) {
        if (EnteredFrame(2)) Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
        if (EnteredFrame(5)) PlayCharacterSe(0);
        return;
    }
    if (id == 309) {
        if (EnteredFrame(2)) Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
        if (EnteredFrame(3)) PlayCharacterSe(0);
        return;
    }
    // 307: a short horizontal burst.
    if (EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredFrame(0, 2)) Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, 3.0f});
    if (EnteredFrame(0, 4)) {
        speedX = 15.0f;
        speedY = gravity = 0.0f;
        PlayCharacterSe(0);
        ActionVar0() = 1;
    }
    if (EnteredFrame(0, 10)) gravity = 0.5f;
}

// Air down A: a spinning drop at a fixed speed, without gravity.
void Zimora::UpdateDive308() {
    if (sequenceIndex == 1 && zimora_steps::SpinningDrop(*this)) {
        ClearVelocity();
        Land();
        NextSequence();
        return;
    }
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        speedX = 7.5f;
        speedY = -7.5f;
    }
}

// ---- B attacks: the bullet volleys ---------------------------------------------------

// Up to five volleys on every third tick of firing: `phase` is the
// remainder of the firing tick count that fires.
void Zimora::FireVolleys(int16_t& count, float mx, float my, int32_t phase) {
    if (ActionVar0() != 1) return;
    if (ActionVar1() % 3 == phase && count < kVolleys) {
        const float v = static_cast<float>(count);
        contactState = 1;
        const bool air = actionId == 404;
        if (air && count == 0) ConsumeSpirit(kOrbSpirit, 45);
        const bool wide = sequenceIndex == 1;
        const int n = wide ? 5 : 3;
        const float first = 10.0f * v + (ActionFloat2() - 20.0f) - (wide ? 30.0f : 15.0f);
        for (int j = 0; j < n; ++j)
            Spawn(kBullet, mx, my, 1, {first + 15.0f * static_cast<float>(j), 10.0f, 0.0f});
        AddCardGaugeScaled(10);
        PlayCharacterSe(2);
        ++count;
    }
    ActionVar1() = SaturateToInt16(ActionVar1() + 1);
}

// B and air B; held from the start they fire five-bullet fans.
void Zimora::UpdateVolleyB() {
    const bool air = actionId == 404;
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ApplyGravity();
        if (sequenceIndex <= 1 && HasLanded()) {
            ActionVar0() = 0;
            SelectSequence(2);
            airActions[0] = 0;
            Land();
            ClearVelocity();
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    HoldWatch(kB);
    FireVolleys(ActionVar2(), 82.0f, air ? 104.0f : 135.0f, air && sequenceIndex == 1 ? 1 : 0);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 2) && ButtonStillHeld() == 1) {
            NextSequence();
            Effect(kHeldFlash, 30.0f, 190.0f, facing);
            return;
        }
        if (EnteredFrame(0, 3)) {
            ActionVar0() = 1;
            Aim(30.0f);
            if (!air) ConsumeSpirit(kOrbSpirit, 45);
        }
        if (air && EnteredFrame(0, 8)) gravity = 0.6f;
        return;
    }
    if (sequenceIndex == 1) {
        if (EnteredFrame(1, 2)) {
            ActionVar0() = 1;
            if (!air) ConsumeSpirit(kOrbSpirit, 45);
            Aim(30.0f);
        }
        if (air && EnteredFrame(1, 7)) gravity = 0.6f;
    }
}

// Down B and air down B: a piece held at her and fans thrown low or high.
void Zimora::UpdateDownB() {
    const bool air = actionId == 406;
    const bool firstTick = EnteredSequence() && sequenceIndex == 0;
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ApplyGravity();
        if (sequenceIndex == 0 && frameIndex >= 11 && HasLanded()) {
            ActionVar0() = 0;
            SelectSequence(2);
            airActions[0] = 0;
            Land();
            ClearVelocity();
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    if (firstTick) Spawn(kBullet, 0.0f, air ? 30.0f : 0.0f, -1, {0.0f, 0.0f, 3.0f});
    HoldWatch(kB);
    if (sequenceIndex == 0 && ActionVar0() == 1) {
        float& count = ActionFloat1();
        if (ActionVar1() % 3 == 0 && count < static_cast<float>(kVolleys)) {
            const float v = count;
            contactState = 1;
            if (air && v == 0.0f) ConsumeSpirit(kOrbSpirit, 45);
            for (int j = 0; j < 3; ++j) {
                const float jj = static_cast<float>(j);
                const float angle = air ? ActionFloat2() - 10.0f * v + 10.0f * jj - 10.0f
                                        : 5.0f * v + (ActionFloat2() - 20.0f) + 10.0f * jj - 10.0f;
                Spawn(kBullet, 15.0f * v + 20.0f, air ? 40.0f : -20.0f, 1,
                      {angle, 10.0f, air ? 2.0f : 1.0f});
            }
            AddCardGaugeScaled(10);
            PlayCharacterSe(2);
            count += 1.0f;
        }
        ActionVar1() = SaturateToInt16(ActionVar1() + 1);
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (EnteredFrame(0, 5)) {
        ActionVar0() = 1;
        if (air) {
            ActionFloat2() = 80.0f;
        } else {
            ConsumeSpirit(kOrbSpirit, 45);
            ActionFloat2() = -60.0f;
        }
    }
    if (air && EnteredFrame(0, 12)) gravity = 0.6f;
}

void Zimora::UpdateDashB() {
    if (frameIndex < 10) {
        speedX -= 0.1f;
    } else {
        speedX -= 1.0f;
        StartFallIfUnsupported();
    }
    if (speedX < 0.0f) speedX = 0.0f;
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredFrame(2)) Spawn(kAttackEffect, 0.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
    if (EnteredFrame(5)) PlaySystemSe(29);
}

// ---- C attacks: spreads of turning shots -------------------------------------------------

void Zimora::Spread(float px, float py,
                    std::initializer_list<std::initializer_list<float>> pieces) {
    contactState = 1;
    ConsumeSpirit(kOrbSpirit, 60);
    AddCardGaugeScaled(50);
    PlayCharacterSe(3);
    for (const auto& p : pieces)
        SpawnObject(kTurningShot, Ahead(px), y + py, facing, 1, p.begin(),
                    static_cast<int32_t>(p.size()));
}

void Zimora::UpdateGroundC() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    HoldWatch(kC);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(id == 412 ? 3 : 1)) {
        SetAction(kActionStand);
        return;
    }
    if (id == 410 && EnteredFrame(0, 4))
        Spread(177.0f, 90.0f,
               {{90, 10, 0, 5}, {90, 10, 0, 10}, {90, -10, 0, 5}, {90, -10, 0, 10}, {90, 0, 0, 0}});
    if (id == 411 && EnteredFrame(0, 4))
        Spread(177.0f, 90.0f,
               {{-90, 10, 5, 10},
                {-90, 10, 5, 15},
                {-90, 10, 5, 20},
                {90, 10, 6, 10},
                {90, 10, 6, 15},
                {90, 10, 6, 20}});
    if (id == 412) {
        if (EnteredFrame(0, 3))
            Spread(
                75.0f, 50.0f,
                {{0, 10, 0, 10}, {0, 10, 0, 15}, {0, 10, 0, 20}, {0, 10, 0, 25}, {0, 10, 0, 30}});
        if (sequenceIndex == 1 && actionTicks > 20) NextSequence();
    }
}

// Air C: a small hop backwards as the spread leaves.
void Zimora::UpdateAirC() {
    const int16_t id = actionId;
    if (sequenceIndex == 1) StartFallIfUnsupported();
    if (sequenceIndex == 0 && frameIndex >= 4) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(1);
            return;
        }
    }
    HoldWatch(kC);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (!EnteredFrame(0, 4)) return;
    Launch(-5.0f, 7.5f, 0.5f);
    if (id == 415) {
        Spread(75.0f, 85.0f,
               {{-90, 10, 5, 10},
                {-90, 10, 5, 15},
                {-90, 10, 5, 20},
                {90, 10, 6, 10},
                {90, 10, 6, 15},
                {90, 10, 6, 20}});
        return;
    }
    const float a = id == 416 ? 120.0f : 90.0f;
    Spread(75.0f, 85.0f,
           {{a, 10, 0, 5}, {a, 10, 0, 10}, {a, -10, 0, 5}, {a, -10, 0, 10}, {a, 0, 0, 0}});
}

void Zimora::UpdateDashC() {
    StartFallIfUnsupported();
    keepMomentum = 0;
    speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceFrame()) SetAction(kActionCrouch);
    if (EnteredSequence(1)) {
        SetAction(kActionCrouch);
        return;
    }
    if (EnteredFrame(1)) Spawn(kAttackEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 6.0f});
    if (EnteredFrame(3)) PlaySystemSe(29);
}

}  // namespace dorna
