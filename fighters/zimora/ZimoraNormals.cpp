// Zimora's normal attacks (ids 300..418): the A strikes with their strike
// effect 848, the B fans of shot 800 and the C sheaves of shot 801.
#include <algorithm>

#include "battle/ActionTable.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectShotB = 800;
constexpr int16_t kObjectShotC = 801;
constexpr int16_t kObjectStrike = 848;

// One shot of a C sheaf: angle, speed, sequence, turn time.
struct SheafShot {
    float angle, speed, kind, delay;
};

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void Zimora::ReleaseHold(int32_t button) {
    if (buttons[button] == 0) HoldFlag() = 0;
}

void Zimora::AimAt(float clampDegrees) {
    if (!target) return;
    const float a = -Atan2Deg(target->y - y, (target->x - x) * static_cast<float>(facing));
    Aim() = std::clamp(a, -clampDegrees, clampDegrees);
}

void Zimora::Fan(int32_t n, float dx, float dy, float first, float step, float kind) {
    contactState = 1;
    for (int32_t i = 0; i < n; ++i)
        Spawn(kObjectShotB, dx, dy, 1, {first + step * static_cast<float>(i), 10.0f, kind});
    AddCardGaugeScaled(10);
    PlayCharacterSe(2);
}

// While firing, a volley every third frame (on `phase`), five at most: three
// shots in sequence 0, five in sequence 1, each volley 10 degrees further.
void Zimora::FanVolley(float dy, int32_t phase, bool firstPays) {
    if (ActionFlag() != 1) return;
    if (ActionCounter() % 3 == phase && ActionCounter2() < 5) {
        if (firstPays && ActionCounter2() == 0) ConsumeSpirit(200, 45);
        const float base = ActionCounter2() * 10.0f + Aim() - 20.0f;
        if (sequenceIndex == 0)
            Fan(3, 82.0f, dy, base - 15.0f, 15.0f, 0.0f);
        else
            Fan(5, 82.0f, dy, base - 30.0f, 15.0f, 0.0f);
        ++ActionCounter2();
    }
    ++ActionCounter();
}

void Zimora::Sheaf(int16_t id) {
    contactState = 1;
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
    PlayCharacterSe(3);
    const bool ground = id <= 412;
    const float dx = ground && id != 412 ? 177.0f : 75.0f;
    const float dy = id == 412 ? 50.0f : ground ? 90.0f : 85.0f;
    auto shot = [&](const SheafShot& s) {
        Spawn(kObjectShotC, dx, dy, 1, {s.angle, s.speed, s.kind, s.delay});
    };
    if (id == 411 || id == 415) {
        for (int32_t i = 0; i < 3; ++i) {
            const float d = 10.0f + 5.0f * static_cast<float>(i);
            shot({-90.0f, 10.0f, 5.0f, d});
            shot({90.0f, 10.0f, 6.0f, d});
        }
        return;
    }
    if (id == 412) {
        for (int32_t i = 0; i < 5; ++i) shot({0.0f, 10.0f, 0.0f, 10.0f + 5.0f * i});
        return;
    }
    const float a = id == 416 ? 120.0f : 90.0f;
    const SheafShot rows[] = {{a, 10.0f, 0.0f, 5.0f},
                              {a, 10.0f, 0.0f, 10.0f},
                              {a, -10.0f, 0.0f, 5.0f},
                              {a, -10.0f, 0.0f, 10.0f},
                              {a, 0.0f, 0.0f, 0.0f}};
    for (const SheafShot& s : rows) shot(s);
}

// ---- Starts -------------------------------------------------------------------

bool Zimora::StartNormal() {
    auto clearUnlessMomentum = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto clearWork = [this] {
        actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
        VolleysFired() = 0.0f;
    };
    if (IsStandardGroundShot(actionId)) {
        StartInPlace();
        clearWork();
        if (actionId != 402) HoldFlag() = 1;
        return true;
    }
    switch (actionId) {
        case 300:
        case 330:
            clearUnlessMomentum();
            ArmHits(1);
            // The first tick runs at once.
            MomentumBrake(0.5f);
            if (AdvanceFrame()) {
                SetAction(0);
                return true;
            }
            SwingAt(3, 27);
            return true;
        case 301:
        case 302:
        case 303:
        case 320:
            clearUnlessMomentum();
            ArmHits(1);
            if (actionId == 302) HoldFlag() = 1;
            return true;
        case 304:
            speedY = gravity = 0.0f;
            ClearVelocity();
            ArmDroppingMomentum(1);
            HoldFlag() = 1;
            return true;
        case 305:
            speedX = 10.0f;
            keepMomentum = 0;
            actionWork5 = 0;
            ArmHits(1);
            return true;
        case 306:
        case 307:
        case 309:
            ActionFlag() = 0;
            ArmHits(1);
            return true;
        case 308:
        case 322: ArmInPlace(1); return true;
        case 310:
            speedX = 15.0f;
            ActionFlag() = 0;
            gravity = 0.5f;
            ArmHits(3);
            centreX = 0.0f;
            centreY = 105.0f;
            return true;
        case 321: ArmDroppingMomentum(1); return true;
        case 404:
        case 406: {
            const float k = actionId == 404 ? 0.2f : 0.1f;
            gravity = 0.0f;
            speedX *= k;
            speedY *= k;
            clearWork();
            StartHeld();
            return true;
        }
        case 408:
        case 418: StartDashAttack(12.5f); return true;
        case 414:
        case 415:
        case 416:
            ScaleVelocity(0.25f);
            clearWork();
            StartHeld();
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Zimora::UpdateNormal() {
    static constexpr ActionRow<Zimora> kRows[] = {
        {300, 305, &Zimora::UpdateGroundA}, {320, 322, &Zimora::UpdateGroundA},
        {330, 330, &Zimora::UpdateGroundA}, {408, 408, &Zimora::UpdateGroundA},
        {418, 418, &Zimora::UpdateGroundA}, {306, 307, &Zimora::UpdateAirA},
        {309, 309, &Zimora::UpdateAirA},    {308, 308, &Zimora::UpdateDive308},
        {310, 310, &Zimora::UpdateSpin310}, {400, 401, &Zimora::UpdateB400},
        {402, 402, &Zimora::UpdateB402},    {404, 404, &Zimora::UpdateB404},
        {406, 406, &Zimora::UpdateB406},    {410, 412, &Zimora::UpdateGroundC},
        {414, 416, &Zimora::UpdateAirC},
    };
    return RunActionRow(*this, kRows);
}

void Zimora::UpdateGroundA() {
    const int16_t id = actionId;
    if (id != 408 || frameIndex >= 10) StartFallIfUnsupported();
    switch (id) {
        case 301: MomentumBrake(0.5f); break;
        case 303: MomentumBrake(0.6f); break;
        case 305:
            if (frameIndex >= 5) BrakeForward(1.0f);
            break;
        case 321:
            if (frameIndex >= 2) SlowTo(2.0f);
            break;
        case 322: BrakeForward(0.75f); break;
        case 408: SlowTo(frameIndex >= 10 ? 1.0f : 0.1f); break;
        case 418:
            keepMomentum = 0;
            SlowTo(0.5f);
            break;
        default: MomentumBrake(0.5f); break;
    }
    if (id == 301 && frameIndex >= 5) SlowTo(0.2f);
    if (id == 302 || id == 304 || id == 418) ReleaseHold(0);
    const int32_t before = sequenceIndex;
    const int16_t rest = id == 303 || id == 304 || id == 418 ? 2 : 0;
    if (AdvanceInto(rest)) return;
    // The animation's own run into sequence 1 ends the attack.
    if ((id == 302 || id == 304 || id == 418) && before == 0 && sequenceIndex == 1) {
        SetAction(rest);
        return;
    }
    switch (id) {
        case 300:
        case 320:
        case 330: SwingAt(2, 27); return;
        // The far strike and the chain's third: a step in at frame 3 with the
        // strike's sprite, the voice at frame 4.
        case 301:
        case 321:
            if (EnteredFrame(3)) {
                speedX = id == 301 ? 2.0f : 5.0f;
                keepMomentum = 0;
                Spawn(kObjectStrike, 0.0f, 0.0f, 1, {0.0f, 0.0f, id == 301 ? 0.0f : 5.0f});
            }
            if (EnteredFrame(4)) {
                PlayCharacterSe(0);
                keepMomentum = 0;
            }
            return;
        case 302:
            if (EnteredFrame(0, 2)) {
                if (HoldFlag() == 1) {
                    NextSequence();
                    Effect(62, -92.0f, 224.0f);
                    return;
                }
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(0, 4) || EnteredFrame(1, 3)) {
                PlaySystemSe(29);
                speedX = 0.0f;
            }
            if (EnteredFrame(1, 1)) {
                speedX = 20.0f;
                keepMomentum = 0;
            }
            return;
        case 303: zimora_steps::Sweep303(*this); return;
        case 304:
        case 418:
            if (EnteredFrame(0, 1)) Spawn(kObjectStrike, 0.0f, 0.0f, -1, {0.0f, 0.0f, 6.0f});
            if (id == 304 && EnteredFrame(0, 4)) {
                PlaySystemSe(29);
                speedX = 0.0f;
            }
            if (id == 418 && EnteredFrame(0, 3)) PlaySystemSe(29);
            return;
        case 305:
            if (EnteredFrame(2)) Spawn(kObjectStrike, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
            if (EnteredFrame(3)) PlayCharacterSe(0);
            return;
        case 322: zimora_steps::Step322(*this); return;
        case 408:
            if (EnteredFrame(2)) Spawn(kObjectStrike, 0.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
            if (EnteredFrame(5)) PlaySystemSe(29);
            return;
        default: return;
    }
}

void Zimora::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 307 && ActionFlag() == 1) speedX = std::max(speedX * 0.9f, 2.0f);
    const int32_t before = sequenceIndex;
    if (AirAttackStep()) return;
    if (id == 307 && before == 0 && sequenceIndex == 1) {
        SetAction(9);
        return;
    }
    const float strike = id == 306 ? 1.0f : id == 307 ? 3.0f : 2.0f;
    if (EnteredFrame(0, 2)) Spawn(kObjectStrike, 0.0f, 0.0f, 1, {0.0f, 0.0f, strike});
    if (id == 306 && EnteredFrame(5)) PlayCharacterSe(0);
    if (id == 309 && EnteredFrame(3)) PlayCharacterSe(0);
    if (id != 307) return;
    if (EnteredFrame(0, 4)) {
        speedX = 15.0f;
        speedY = gravity = 0.0f;
        PlayCharacterSe(0);
        ActionFlag() = 1;
    }
    if (EnteredFrame(0, 10)) gravity = 0.5f;
}

// The dive: a straight drop at 45 degrees, spinning, into the landing.
void Zimora::UpdateDive308() {
    if (sequenceIndex == 1) {
        if (zimora_steps::SpinningDrop(*this)) {
            SettleOnGround();
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2) {
        StartFallIfUnsupported();
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        speedX = 7.5f;
        speedY = -7.5f;
    }
}

void Zimora::UpdateSpin310() {
    if (contactState != 0 && ++ActionFlag() > 5) {
        contactState = 0;
        ActionFlag() = 0;
    }
    if (sequenceIndex == 1) {
        speedY -= gravity * 0.5f;
        rotationZ += 40.0f;
        speedY -= gravity;
        if (actionTicks % 15 == 0) PlaySystemSe(27);
        if (LandsNextStep()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            NextSequence();
            rotationZ = 0.0f;
            ResetParameters();
        }
    } else if (sequenceIndex == 2) {
        SlowTo(1.0f);
    }
    AdvanceInto(0);
}

// The ground fan: a volley every third frame, five at most per sequence;
// B held through frame 2 goes on to the wider second fan.
void Zimora::UpdateB400() {
    StartFallIfUnsupported();
    ReleaseHold(1);
    FanVolley(135.0f, 0, false);
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    if (before == 0 && sequenceIndex == 1) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, 2) && HoldFlag() == 1) {
        NextSequence();
        Effect(62, 30.0f, 190.0f);
        return;
    }
    if (EnteredFrame(0, 3) || EnteredFrame(1, 2)) {
        ActionFlag() = 1;
        AimAt(30.0f);
        ConsumeSpirit(200, 45);
    }
}

void Zimora::UpdateB402() {
    StartFallIfUnsupported();
    ReleaseHold(1);
    if (sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0)
        Spawn(kObjectShotB, 0.0f, 0.0f, -1, {0.0f, 0.0f, 3.0f});
    if (ActionFlag() == 1 && sequenceIndex == 0) {
        const float v = VolleysFired();
        if (ActionCounter() % 3 == 0 && v < 5.0f) {
            contactState = 1;
            for (int32_t i = 0; i < 3; ++i)
                Spawn(kObjectShotB, 20.0f + 15.0f * v, -20.0f, 1,
                      {5.0f * v + Aim() - 30.0f + 10.0f * i, 10.0f, 1.0f});
            AddCardGaugeScaled(10);
            PlayCharacterSe(2);
            VolleysFired() += 1.0f;
        }
        ++ActionCounter();
    }
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    if (before == 0 && sequenceIndex == 1) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, 5)) {
        ActionFlag() = 1;
        ConsumeSpirit(200, 45);
        Aim() = -60.0f;
    }
}

// The air fan: as the ground one from higher up, the first volley paying;
// landing in its first two sequences plays the landing sequence 2.
void Zimora::UpdateB404() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    speedY -= gravity;
    if (sequenceIndex <= 1 && HasLanded()) {
        ActionFlag() = 0;
        SelectSequence(2);
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    ReleaseHold(1);
    FanVolley(104.0f, sequenceIndex == 0 ? 0 : 1, true);
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    if (sequenceIndex != before && sequenceIndex >= 1) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 2) && HoldFlag() == 1) {
        NextSequence();
        Effect(62, 30.0f, 190.0f);
        return;
    }
    if (EnteredFrame(0, 3) || EnteredFrame(1, 2)) {
        ActionFlag() = 1;
        AimAt(30.0f);
    }
    if (EnteredFrame(0, 8) || EnteredFrame(1, 7)) gravity = 0.6f;
}

void Zimora::UpdateB406() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    speedY -= gravity;
    if (sequenceIndex == 0 && frameIndex >= 11 && HasLanded()) {
        ActionFlag() = 0;
        SelectSequence(2);
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0)
        Spawn(kObjectShotB, 0.0f, 30.0f, -1, {0.0f, 0.0f, 3.0f});
    ReleaseHold(1);
    if (ActionFlag() == 1 && sequenceIndex == 0) {
        const float v = VolleysFired();
        if (ActionCounter() % 3 == 0 && v < 5.0f) {
            if (v == 0.0f) ConsumeSpirit(200, 45);
            contactState = 1;
            for (int32_t i = 0; i < 3; ++i)
                Spawn(kObjectShotB, 15.0f * v + 20.0f, 40.0f, 1,
                      {10.0f * i + Aim() - 10.0f * v - 10.0f, 10.0f, 2.0f});
            AddCardGaugeScaled(10);
            PlayCharacterSe(2);
            VolleysFired() += 1.0f;
        }
        ++ActionCounter();
    }
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    if (sequenceIndex != before && sequenceIndex >= 1) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 5)) {
        ActionFlag() = 1;
        Aim() = 80.0f;
    }
    if (EnteredFrame(0, 12)) gravity = 0.6f;
}

void Zimora::UpdateGroundC() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    ReleaseHold(2);
    if (id == 412 && sequenceIndex == 1 && actionTicks >= 21) NextSequence();
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    const bool ranOn = sequenceIndex != before;
    if ((id != 412 && ranOn && sequenceIndex == 1) || (id == 412 && ranOn && sequenceIndex == 3)) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, id == 412 ? 3 : 4)) Sheaf(id);
}

void Zimora::UpdateAirC() {
    if (sequenceIndex == 1) StartFallIfUnsupported();
    if (sequenceIndex == 0 && frameIndex >= 4) {
        speedY -= gravity;
        if (LandIntoSequence(1)) return;
    }
    ReleaseHold(2);
    const int32_t before = sequenceIndex;
    if (AdvanceInto(0)) return;
    if (before == 0 && sequenceIndex == 1) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 4)) {
        Sheaf(actionId);
        Launch(-5.0f, 7.5f, 0.5f);
    }
}
