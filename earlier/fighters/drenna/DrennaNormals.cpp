// Drenna's normal attacks: the melee normals of button A and the knife
// volleys, streams, fans and thrusts of buttons B and C.
#include <algorithm>
#include <cmath>

#include "common/fighters/drenna/DrennaSteps.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace drenna;

namespace {

constexpr int32_t kHeldFlash = 62;
constexpr int16_t kKnife = 800;
constexpr int16_t kTrailKnife = 801;
constexpr int16_t kStallingKnife = 802;
constexpr int16_t kBouncingKnife = 803;
constexpr int16_t kNormalEffect = 849;

}  // namespace

bool Drenna::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 305:
        case 320:
        case 321:
        case 322: UpdateGroundA(); return true;
        case 302: UpdateHop302(); return true;
        case 304: UpdateDoubleHop304(); return true;
        case 306:
        case 307:
        case 308:
        case 309: UpdateAirA(); return true;
        case 400:
        case 402:
        case 404:
        case 406: UpdateVolley(); return true;
        case 408: UpdateDashSlash408(); return true;
        case 410:
        case 414: UpdateStream(); return true;
        case 411: UpdateFan411(); return true;
        case 412: UpdateWall412(); return true;
        case 415:
        case 416: UpdateAirC(); return true;
        case 418: UpdateThrust418(); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------------

void Drenna::Brake(float s) { speedX = std::max(speedX - s, 0.0f); }

bool Drenna::LandIntoSequence2() {
    ApplyGravity();
    if (!HasLanded() || sequenceIndex >= 2) return false;
    SelectSequence(2);
    airActions[0] = 0;
    LandOn();
    ClearVelocity();
    return true;
}

// After the advance: at frame F of sequence 0 with the button held since
// the start, the held version (the next sequence, or sequence 4).
void Drenna::HeldBranch(int16_t frame, float dx, float dy, bool toSequence4) {
    if (!EnteredFrame(0, frame) || CancelReady() != 1) return;
    if (toSequence4)
        SelectSequence(4);
    else
        NextSequence();
    Effect(kHeldFlash, dx, dy, facing);
}

// ---- Melee normals --------------------------------------------------------------------

void Drenna::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (CheckWeatherHighJump(id == 322 || id == 305 ? 1 : 0)) return;
    switch (id) {
        case 300: SlowMomentum(0.5f); break;
        case 320:
            if (frameIndex >= 2) Brake(2.0f);
            break;
        case 301:
        case 321:
            SlowMomentum(0.5f);
            if (frameIndex >= 4) Brake(1.5f);
            break;
        case 322: Brake(0.5f); break;
        case 303: SlowMomentum(0.6f); break;
        case 305:
            if (frameIndex >= 5) Brake(1.0f);
            break;
        default: break;
    }
    if (AdvanceTo(id == 303 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 300:
            if (EnteredFrame(3)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return;
        case 320:
            if (EnteredFrame(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return;
        case 301:
        case 321: drenna_steps::Lunge301(*this); return;
        case 322:
            if (EnteredFrame(3)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return;
        case 303:
            if (EnteredFrame(4)) PlaySystemSe(28);
            return;
        case 305:
            if (EnteredFrame(3)) PlaySystemSe(28);
            return;
        default: return;
    }
}

void Drenna::UpdateHop302() {
    if (CheckWeatherHighJump(1)) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2 || (s == 1 && actionTicks >= 25)) StartFallIfUnsupported();
    if (s == 1) ApplyGravity();
    if (s <= 1 && HasLanded()) {
        PlaySystemSe(29);
        LandOn();
        ClearVelocity();
        SelectSequence(2);
    }
    if (AdvanceTo(kActionStand)) return;
    if (EnteredSequence(1)) {
        speedX = 15.0f;
        speedY = 4.0f;
        gravity = 0.85f;
    }
    if (EnteredSequence(3)) SetAction(kActionStand);
}

void Drenna::UpdateDoubleHop304() {
    Hold(kA);
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4 || s == 7 || ((s == 2 || s == 6) && actionTicks >= 30))
        StartFallIfUnsupported();
    if (s == 1 || s == 2 || s == 5 || s == 6) {
        const bool first = s <= 2;
        ApplyGravity();
        speedX = std::max(speedX - 0.5f, first ? 5.0f : 7.0f);
        if (HasLanded()) {
            LandOn();
            ClearVelocity();
            SelectSequence(first ? 3 : 7);
        }
    }
    const int16_t before = sequenceIndex;
    if (AdvanceTo(kActionStand)) return;
    HeldBranch(4, -17.0f, 72.0f, true);
    if (before == 3 && EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = 13.5f;
        speedY = 12.5f;
        gravity = 1.0f;
    }
    if (EnteredSequence(5)) {
        speedX = 15.5f;
        speedY = 13.5f;
        gravity = 1.0f;
    }
    if (sequenceIndex == 1 || sequenceIndex == 5) {
        if (EnteredFrame(1)) SpawnAt(kNormalEffect, x, y, {0.0f, 1.0f, 1.0f});
        if (EnteredFrame(2)) PlaySystemSe(29);
        if (EnteredFrame(4)) contactState = 0;
    }
}

void Drenna::UpdateAirA() {
    const int16_t id = actionId;
    if (FallAndLandTo(kActionLand)) return;
    if (AdvanceTo(kActionFall)) return;
    if (id != 306 && EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(5)) PlaySystemSe(28);
            return;
        case 307:
            if (EnteredFrame(0, 2)) PlaySystemSe(29);
            return;
        case 308:
            if (EnteredFrame(0, 6)) {
                PlaySystemSe(28);
                SpawnAt(kNormalEffect, x, y, {0.0f, 0.0f, 0.0f});
            }
            if (EnteredFrame(9)) gravity = 0.6f;
            return;
        default:
            if (EnteredFrame(0, 2)) {
                gravity = 0.8f;
                speedY = 12.0f;
            }
            if (EnteredFrame(4)) SpawnAt(kNormalEffect, x, y, {0.0f, 0.0f, 1.0f});
            if (EnteredFrame(5)) PlaySystemSe(29);
            return;
    }
}

// ---- Knife volleys 400..406 -----------------------------------------------------------

void Drenna::Aim(float lo, float hi) {
    float v = 0.0f;
    if (opponent) v = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    ActionValue4() = std::clamp(v, lo, hi);
    ActionCounter() = 1;
    ConsumeSpirit(kOrbSpirit, 45);
}

void Drenna::RunVolley(int32_t limit, float r, float d, float h) {
    if (ActionCounter2() % 3 == 0 && ActionCounter3() < limit) {
        contactState = 1;
        const float k = F(ActionCounter3());
        const float v = ActionValue4();
        for (int32_t j = 0; j < 3; ++j) {
            float a = 0.0f;
            switch (actionId) {
                case 400: a = 2.0f * k + v - 9.0f + 5.0f * F(j); break;
                case 402: a = -50.0f - 6.0f * k + 5.0f * F(j); break;
                default: a = v - 1.0f - 2.0f * k + 5.0f * F(j); break;
            }
            SpawnAt(kKnife, Ahead(r * CosDeg(-a) + d), y + h + r * SinDeg(-a), {a, 5.0f, 0.0f});
        }
        AddCardGaugeScaled(10);
        PlayCharacterSe(0);
        ++ActionCounter3();
    }
    ++ActionCounter2();
}

void Drenna::UpdateVolley() {
    const int16_t id = actionId;
    const bool air = id == 404 || id == 406;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    if (id != 402) Hold(kB);
    if (air && LandIntoSequence2()) return;
    if (ActionCounter() >= 1) {
        if (id == 402)
            RunVolley(5, 70.0f, 50.0f, 75.0f);
        else if (id == 400)
            RunVolley(sequenceIndex == 0 ? 5 : 7, 40.0f, 0.0f, 125.0f);
        else
            RunVolley(sequenceIndex == 0 ? 5 : sequenceIndex == 1 ? 7 : 0, 80.0f, 0.0f, 100.0f);
    }
    const int16_t before = sequenceIndex;
    const bool ended = AdvanceFrame();
    const bool runOn = sequenceIndex == before + 1 && EnteredSequence();
    switch (id) {
        case 400:
            if (ended) {
                SetAction(kActionStand);
                return;
            }
            HeldBranch(4, -40.0f, 136.0f);
            if (runOn && sequenceIndex == 1) {
                SetAction(kActionStand);
                return;
            }
            if (EnteredFrame(0, 6) || EnteredFrame(1, 3)) Aim(-10.0f, 10.0f);
            return;
        case 402:
            if (ended) {
                SetAction(kActionCrouch);
                return;
            }
            if (EnteredFrame(0, 5)) {
                ActionCounter() = 1;
                ConsumeSpirit(kOrbSpirit, 45);
            }
            if (EnteredSequence(1)) SetAction(kActionCrouch);
            return;
        default: {
            if (ended) {
                SetAction(kActionStand);
                return;
            }
            HeldBranch(4, 30.0f, 130.0f);
            if (runOn && (sequenceIndex == 1 || sequenceIndex == 2)) {
                SetAction(kActionFall);
                return;
            }
            const float lo = id == 404 ? -10.0f : 40.0f;
            const float hi = id == 404 ? 10.0f : 60.0f;
            auto hop = [this, lo, hi](float vx, float vy) {
                speedX = vx;
                speedY = vy;
                gravity = 0.7f;
                Aim(lo, hi);
            };
            if (EnteredFrame(0, 5)) hop(-6.0f, 9.0f);
            if (EnteredFrame(1, 2)) {
                if (id == 404)
                    hop(-6.0f, 9.0f);
                else
                    hop(-4.0f, 12.0f);
            }
            return;
        }
    }
}

// ---- Other B and C normals --------------------------------------------------------------

void Drenna::UpdateDashSlash408() {
    StartFallIfUnsupported();
    if (frameIndex >= 4) speedX = std::max(speedX - 0.5f, 0.0f);
    if (contactState != 0) ActionCounter() = 1;
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(0, 2)) PlaySystemSe(29);
    if (EnteredFrame(4) || EnteredFrame(5)) contactState = 0;
    if (EnteredFrame(6) && ActionCounter() == 1) contactState = 1;
}

void Drenna::UpdateStream() {
    const bool air = actionId == 414;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    if (air && LandIntoSequence2()) return;
    if (sequenceIndex == 0 && ActionCounter() >= 1) {
        if (ActionCounter() % 2 == 1 && ActionCounter() < 14) {
            ActionValue() += 3.0f;
            PlayCharacterSe(1);
            if (air) {
                const float a = ActionValue() + 5.0f;
                SpawnAt(kBouncingKnife, Ahead(80.0f * CosDeg(-a)), y + 100.0f + 80.0f * SinDeg(-a),
                        {a, 20.0f, 3.0f});
            } else {
                const float a = 30.0f - ActionValue();
                SpawnAt(kBouncingKnife, Ahead(80.0f * CosDeg(-a) + 20.0f),
                        y + 100.0f + 80.0f * SinDeg(-a), {a, 20.0f, 0.0f});
            }
        }
        ++ActionCounter();
    }
    const int16_t before = sequenceIndex;
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(0, air ? 5 : 4)) {
        ActionCounter() = 1;
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
    }
    if (!air) {
        if (EnteredSequence(1)) SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 7)) gravity = 0.5f;
    if (sequenceIndex == before + 1 && (sequenceIndex == 1 || sequenceIndex == 2) &&
        EnteredSequence())
        SetAction(kActionFall);
}

void Drenna::UpdateFan411() {
    StartFallIfUnsupported();
    Hold(kC);
    const int16_t before = sequenceIndex;
    if (AdvanceTo(kActionStand)) return;
    if (before == 0 && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    HeldBranch(5, -6.0f, 203.0f);
    auto throwFan = [this](int32_t n) {
        PlayCharacterSe(2);
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
        for (int32_t i = 0; i < n; ++i) {
            if (n == 5)
                SpawnAt(kTrailKnife, Ahead(77.0f), y + 40.0f + 20.0f * F(i),
                        {F(2 - i), F(30 - 2 * std::abs(2 - i)), 0.0f});
            else
                SpawnAt(kTrailKnife, Ahead(77.0f), y + 25.0f + 15.0f * F(i),
                        {F(3 - i), F(35 - std::abs(i - 3)), 0.0f});
        }
    };
    if (EnteredFrame(0, 7)) throwFan(5);
    if (EnteredFrame(1, 7)) throwFan(7);
}

void Drenna::UpdateWall412() {
    StartFallIfUnsupported();
    if (AdvanceTo(kActionCrouch)) return;
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(2);
        contactState = 1;
        ConsumeSpirit(kOrbSpirit, 60);
        AddCardGaugeScaled(50);
        for (int32_t i = 0; i < 5; ++i)
            SpawnAt(kStallingKnife, Ahead(100.0f), y + 20.0f + 20.0f * F(i),
                    {0.0f, F(40 - std::abs(2 - i)), 0.0f});
    }
    if (EnteredSequence(1)) SetAction(kActionCrouch);
}

void Drenna::UpdateAirC() {
    const bool spray = actionId == 416;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    Hold(kC);
    if (LandIntoSequence2()) return;
    const int16_t before = sequenceIndex;
    if (AdvanceTo(kActionStand)) return;
    if (sequenceIndex == before + 1 && (sequenceIndex == 1 || sequenceIndex == 2) &&
        EnteredSequence()) {
        SetAction(kActionFall);
        return;
    }
    HeldBranch(4, -6.0f, 203.0f);
    auto pay = [this] {
        PlayCharacterSe(2);
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
    };
    auto fan = [this](int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            const std::initializer_list<float> five = {F(2 - i), F(30 - 2 * std::abs(2 - i)), 0.0f};
            const std::initializer_list<float> seven = {F(3 - i), F(35 - std::abs(i - 3)), 0.0f};
            SpawnAt(kTrailKnife, Ahead(80.0f), y + 60.0f + 20.0f * F(i), n == 5 ? five : seven);
        }
    };
    auto sprayKnives = [this](int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            SpawnAt(kTrailKnife, Ahead(20.0f * F(i) + 10.0f), y + 30.0f + 6.0f * F(i),
                    {F(60 - 2 * i), F(30 - 2 * std::abs(2 - i)), 0.0f});
        speedX = -5.0f;
        speedY = 10.0f;
        gravity = 0.5f;
    };
    if (spray) {
        if (EnteredFrame(0, 6)) {
            pay();
            sprayKnives(5);
        }
        if (EnteredFrame(1, 2)) {
            pay();
            sprayKnives(7);
        }
        return;
    }
    if (EnteredFrame(0, 5)) {
        pay();
        fan(5);
    }
    if (EnteredFrame(0, 7) || EnteredFrame(1, 4)) gravity = 0.5f;
    if (EnteredFrame(1, 2)) {
        pay();
        fan(7);
    }
}

void Drenna::UpdateThrust418() {
    StartFallIfUnsupported();
    if (frameIndex < 4) speedX -= 0.5f;
    if (frameIndex >= 7) speedX -= 0.75f;
    if (speedX < 0.0f) speedX = 0.0f;
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(4)) {
        PlaySystemSe(29);
        speedX = 20.0f;
        keepMomentum = 0;
    }
}

}  // namespace dorna
