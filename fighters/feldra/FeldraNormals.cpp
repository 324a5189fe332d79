// Feldra's normal attacks 300..418: melee swings on A that each ride with a
// swing object 848, bullet volleys on B (object 800) and bullet streams and
// heavy shots on C (object 801).
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kSwing = 848;
constexpr int16_t kShotB = 800;
constexpr int16_t kShotC = 801;

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Feldra::StartNormal() {
    auto clearWork = [this] { ActionFlag() = ActionCounter() = ActionCounter2() = 0; };
    if (StartStandardNormal(12.0f, true, true)) return true;
    switch (actionId) {
        case 307:
        case 308:
        case 309:
            remainingHits = actionId == 308 ? 4 : 1;
            StartHeld();
            return true;
        case 310: StartRush(99); return true;
        case 400:
        case 401:
        case 411:
            StartHeldInPlace();
            ActionFlag() = ActionCounter() = actionWork4 = 0;
            return true;
        case 402:
        case 410:
        case 412:
            StartInPlace();
            clearWork();
            HoldFlag() = 1;
            return true;
        case 404:
        case 406:
        case 415:
            actionWork4 = 0;
            clearWork();
            gravity = 0.0f;
            StartHeld();
            ScaleVelocity(0.2f);
            return true;
        case 408:
            speedX = 14.5f;
            keepMomentum = 0;
            ActionFlag() = 0;
            contactState = 0;
            speedY = 0.0f;
            remainingHits = 1;
            return true;
        case 409: StartAirShot(); return true;
        case 414:
        case 416:
            gravity = 0.0f;
            contactState = 0;
            clearWork();
            HoldFlag() = 1;
            ScaleVelocity(0.2f);
            return true;
        case 418:
            remainingHits = 1;
            speedX = 15.0f;
            contactState = 0;
            return true;
        default: return false;
    }
}

// ---- Skeletons and helpers ------------------------------------------------------

// The ground skeleton before the frame events; true when the action is over
// (a fall began or the animation ended).
bool Feldra::GroundStep(float runDown, int16_t endAction) {
    if (StartFallIfUnsupported()) return true;
    MomentumBrake(runDown);
    return AdvanceInto(endAction);
}

void Feldra::Swing(float k, float dx, float dy) { Spawn(kSwing, dx, dy, 0.0f, 0.0f, k); }

void Feldra::Aim() {
    if (!target) {
        ActionCounter2() = 0;
        return;
    }
    const float a =
        -std::trunc(Atan2Deg(target->y - y, static_cast<float>(facing) * (target->x - x)));
    ActionCounter2() = static_cast<int16_t>(std::clamp(a, -20.0f, 20.0f));
}

// ---- Scripts ------------------------------------------------------------------

void Feldra::UpdateFall409() {
    speedY -= gravity;
    if (speedY < 0.0f && GetGroundHeight() >= y + speedY) {
        SetAction(10);
        SettleOnGround();
    } else if (AdvanceFrame()) {
        SetAction(9);
    }
}

bool Feldra::UpdateNormal() {
    static constexpr ActionRow<Feldra> kRows[] = {
        {300, 309, &Feldra::UpdateA},       {320, 322, &Feldra::UpdateA},
        {330, 330, &Feldra::UpdateA},       {408, 408, &Feldra::UpdateA},
        {310, 310, &Feldra::UpdateRush310}, {400, 401, &Feldra::UpdateB400},
        {402, 402, &Feldra::UpdateB402},    {404, 404, &Feldra::UpdateAirB},
        {406, 406, &Feldra::UpdateAirB},    {409, 409, &Feldra::UpdateFall409},
        {410, 410, &Feldra::UpdateC410},    {411, 411, &Feldra::UpdateHeavyC},
        {415, 415, &Feldra::UpdateHeavyC},  {412, 412, &Feldra::UpdateC412},
        {414, 414, &Feldra::UpdateAirC},    {416, 416, &Feldra::UpdateAirC},
        {418, 418, &Feldra::UpdateLeap418},
    };
    return RunActionRow(*this, kRows);
}

// The A attacks and the dash B rush: the ground or air skeleton, then the
// frame events of the table.
void Feldra::UpdateA() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    const int16_t f = frameIndex;
    switch (id) {
        case 300:
        case 330:
            if (GroundStep(0.5f, 0)) return;
            if (EnteredFrame(2)) Swing(1.0f);
            SwingAt(3, 28);
            return;
        case 301:
        case 320:
            if (GroundStep(0.5f, 0)) return;
            if (f >= 5) speedX = std::max(speedX - 0.15f, 0.0f);
            if (EnteredFrame(2)) {
                speedX = 4.0f;
                keepMomentum = 0;
                Swing(3.0f);
            }
            if (EnteredFrame(3)) {
                PlayCharacterSe(0);
                keepMomentum = 0;
            }
            return;
        case 302:
            ReleaseHold(0);
            if (GroundStep(0.5f, 0)) return;
            if (EnteredSequenceInto(1, 0)) return;
            if (EnteredFrame(0, 4)) {
                if (HoldFlag()) {
                    Effect(62, -43.0f, 162.0f);
                    NextSequence();
                    return;
                }
                Swing(4.0f);
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(0, 5)) PlayCharacterSe(0);
            if (s == 0 && f >= 6) speedX = std::max(speedX - 1.2f, 0.0f);
            if (EnteredFrame(1, 1)) {
                speedX = 10.0f;
                keepMomentum = 0;
                Swing(4.0f);
            }
            if (EnteredFrame(1, 2)) PlayCharacterSe(0);
            if (s == 1 && f >= 3) speedX = std::max(speedX - 1.2f, 0.0f);
            return;
        case 303:
            if (GroundStep(0.6f, 2)) return;
            if (EnteredFrame(1)) {
                PlaySystemSe(28);
                Swing(2.0f);
            }
            return;
        case 304: {
            ReleaseHold(0);
            if (GroundStep(0.6f, 2)) return;
            if (EnteredSequenceInto(1, 2)) return;
            auto runDown = [this] {
                speedX -= 0.15f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            };
            if (EnteredFrame(0, 3)) {
                Swing(5.0f);
                if (HoldFlag()) {
                    NextSequence();
                    Effect(62, -20.0f, 50.0f);
                    return;
                }
                speedX = 2.0f;
                PlaySystemSe(29);
            }
            if (s == 0 && f >= 5) runDown();
            if (EnteredFrame(1, 1)) {
                speedX = 2.0f;
                PlaySystemSe(29);
                Swing(5.0f);
            }
            if (s == 1 && f >= 3) runDown();
            return;
        }
        case 305:
            if (StartFallIfUnsupported()) return;
            speedX = std::max(speedX - 0.2f, 0.0f);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(1)) Swing(10.0f, -40.0f, 120.0f);
            if (EnteredFrame(2)) PlaySystemSe(28);
            return;
        case 321:
            if (StartFallIfUnsupported()) return;
            if (frameIndex >= 4) speedX = std::max(speedX - 0.3f, 0.0f);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(2)) speedX = 4.5f;
            if (EnteredFrame(3)) {
                PlayCharacterSe(0);
                keepMomentum = 0;
                Swing(12.0f);
            }
            return;
        case 322:
            if (StartFallIfUnsupported()) return;
            if (frameIndex >= 4) speedX = std::max(speedX - 0.2f, 0.0f);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(3)) speedX = 4.0f;
            if (EnteredFrame(4)) PlayCharacterSe(0);
            return;
        case 408:
            if (StartFallIfUnsupported()) return;
            speedX = std::max(speedX - 0.5f, 0.0f);
            if (AdvanceInto(0)) {
                keepMomentum = 0;
                return;
            }
            if (sequenceIndex != 0) return;
            if (EnteredFrame(4)) {
                Swing(4.0f);
                keepMomentum = 0;
                PlayCharacterSe(0);
            }
            if (frameIndex >= 6) speedX = std::max(speedX - 1.0f, 0.0f);
            return;
        case 306:
            if (AirAttackStep()) return;
            if (EnteredFrame(2)) {
                PlaySystemSe(28);
                Swing(6.0f);
            }
            return;
        case 307:
            speedX = std::max(speedX - 0.5f, 2.0f);
            if (AirAttackStep()) return;
            if (EnteredFrame(1)) {
                Launch(12.5f, 10.0f, 0.5f);
            }
            if (EnteredFrame(2)) Swing(7.0f);
            if (EnteredFrame(3)) PlayCharacterSe(0);
            if (EnteredFrame(8)) gravity = 0.6f;
            return;
        case 308:
            if (AirAttackStep()) return;
            if (EnteredFrame(4)) Swing(8.0f);
            if (EnteredFrame(5)) PlaySystemSe(29);
            if (EnteredFrame(6) || EnteredFrame(7) || EnteredFrame(8)) contactState = 0;
            return;
        case 309:
            if (AirAttackStep()) return;
            if (EnteredFrame(2)) {
                speedX *= 0.5f;
                speedY = 5.0f;
                gravity = 0.5f;
                PlaySystemSe(29);
            }
            return;
        default: return;
    }
}

// A rush that re-arms five frames after each contact.
void Feldra::UpdateRush310() {
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) {
        RushRunStep(15.0f);
    } else if (sequenceIndex == 2) {
        if (FallOntoGroundInto(9)) return;
    }
    AdvanceInto(9);
}

// One volley of the B fan every 10 frames after the firing frame: five shots
// spaced 5·n degrees around the aim (n tightens in the follow-up), plus a
// sixth wide shot for all but 401.
void Feldra::VolleyStep(bool sixth) {
    if (ActionFlag() <= 0) return;
    ++ActionFlag();
    const int16_t limit = sequenceIndex == 0 ? 3 : (actionId == 401 ? 3 : 4);
    if (ActionFlag() % 10 != 1 || ActionCounter() >= limit) return;
    contactState = 1;
    AddCardGaugeScaled(10);
    const float count = static_cast<float>(ActionCounter());
    const float n = count + (sequenceIndex == 0 ? 3.0f : 2.0f);
    const float aim = static_cast<float>(ActionCounter2());
    for (int i = 0; i < 5; ++i)
        Spawn(kShotB, 60.0f, 160.0f, aim + 5.0f * n * static_cast<float>(i) - 10.0f * n, 1.0f,
              count);
    if (sixth) Spawn(kShotB, 60.0f, 160.0f, aim + 10.0f * n, 1.0f, count + 16.0f);
    PlayCharacterSe(1);
    ++ActionCounter();
}

// The landing of the air shots: sequence 2 stands on the floor; a landing
// in sequences 0 and 1 goes there (the B forms also stop firing). True when
// the frame is over.
bool Feldra::AirShotLands(bool stopFiring) {
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return true;
    speedY -= gravity;
    if (sequenceIndex > 1 || !HasLanded()) return false;
    if (stopFiring) ActionFlag() = 0;
    SelectSequence(2);
    gravity = 0.0f;
    airActionCount = 0;
    SettleOnGround();
    return true;
}

// The end of an air shot: the landing sequence ran out (stand), or the
// animation ran into sequence 1 (or 2) by itself (fall).
bool Feldra::AirShotEnds() {
    if (AdvanceInto(0)) return true;
    if (EnteredSequence(1) || (actionId != 415 && EnteredSequence(2))) {
        SetAction(9);
        return true;
    }
    return false;
}

// The held follow-up: the button still held at frame 5 moves on to
// sequence 1.
bool Feldra::TakeFollowUp(float dy) {
    if (!EnteredFrame(0, 5) || !HoldFlag()) return false;
    Effect(62, 0.0f, dy);
    NextSequence();
    return true;
}

void Feldra::UpdateB400() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex < 2) ReleaseHold(1);
    VolleyStep(actionId == 400);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (TakeFollowUp(150.0f)) return;
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        Aim();
        ActionFlag() = 1;
        ConsumeSpirit(200, 45);
    }
}

void Feldra::UpdateAirB() {
    ReleaseHold(1);
    if (AirShotLands(true)) return;
    VolleyStep(true);
    if (AirShotEnds() || TakeFollowUp(150.0f)) return;
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        Aim();
        ActionFlag() = 1;
        ConsumeSpirit(200, 45);
    }
    if (EnteredFrame(0, 14) || EnteredFrame(1, 12)) gravity = 0.6f;
}

// The back-step fountain: four waves three frames apart, each three aimed
// shots and four random ones (angle drawn before speed).
void Feldra::UpdateB402() {
    if (frameIndex < 2 || frameIndex > 6) {
        if (StartFallIfUnsupported()) return;
    }
    if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
    if (ActionFlag() == 1) {
        const int16_t k = ActionCounter2();
        if (ActionCounter() % 3 == 0 && k < 4) {
            const float fk = static_cast<float>(k);
            const float dy = 50.0f + 150.0f * SinDeg(20.0f * fk);
            for (int j = 0; j < 3; ++j)
                Spawn(kShotB, 0.0f, dy, -20.0f * fk, 10.0f + 10.0f * static_cast<float>(j),
                      fk + 12.0f);
            for (int j = 0; j < 4; ++j) {
                const float a = static_cast<float>(RandomInt(360));
                const float sp = 5.0f + 0.1f * static_cast<float>(RandomInt(50));
                Spawn(kShotB, 0.0f, dy, a, sp, fk + 4.0f);
            }
            ++ActionCounter2();
        }
        ++ActionCounter();
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(2)) speedX = -15.0f;
    if (EnteredFrame(3)) {
        contactState = 1;
        ConsumeSpirit(200, 45);
        AddCardGaugeScaled(50);
        ActionFlag() = 1;
        PlayCharacterSe(1);
    }
}

// One C shot every 5 frames (every 3rd in the follow-up): a bolt and its
// muzzle flash.
void Feldra::StreamStep() {
    if (ActionFlag() != 1) return;
    const bool follow = sequenceIndex >= 1;
    const int16_t k = ActionCounter2();
    const int16_t limit = !follow ? 6 : (actionId == 410 ? 9 : 11);
    if (ActionCounter() % (follow ? 3 : 5) == 0 && k < limit) {
        const float fk = static_cast<float>(k);
        float angle;
        if (actionId == 416)
            angle = follow ? -210.0f - 7.0f * fk : 120.0f + 10.0f * fk;
        else
            angle = follow ? -120.0f - 7.0f * fk : -135.0f - 10.0f * fk;
        PlayCharacterSe(2);
        contactState = 1;
        AddCardGaugeScaled(10);
        Spawn(kShotC, 57.0f, 200.0f, angle, 8.0f, 1.0f);
        Spawn(kShotC, 57.0f, 200.0f, 0.0f, 0.0f, 0.0f);
        ++ActionCounter2();
    }
    ++ActionCounter();
}

void Feldra::UpdateC410() {
    if (StartFallIfUnsupported()) return;
    ReleaseHold(2);
    StreamStep();
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (TakeFollowUp(155.0f)) return;
    if (EnteredFrame(0, 7) || EnteredFrame(1, 3)) {
        ActionFlag() = 1;
        ConsumeSpirit(200, 60);
    }
}

void Feldra::UpdateAirC() {
    if (AirShotLands(false)) return;
    ReleaseHold(2);
    StreamStep();
    if (AirShotEnds() || TakeFollowUp(155.0f)) return;
    if (EnteredFrame(0, 7) || EnteredFrame(1, 3)) {
        ActionFlag() = 1;
        ConsumeSpirit(200, 60);
        if (actionId == 416) AddCardGaugeScaled(30);
    }
    if (EnteredFrame(0, 15) || EnteredFrame(1, 13)) gravity = 0.5f;
}

// 411 on the ground and 415 in the air: one heavy lingering orb.
void Feldra::UpdateHeavyC() {
    if (actionId == 411) {
        if (StartFallIfUnsupported()) return;
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(0);
            return;
        }
    } else {
        if (AirShotLands(false) || AirShotEnds()) return;
        if (EnteredFrame(0, 15)) gravity = 0.5f;
    }
    if (EnteredFrame(0, 6)) {
        AddCardGaugeScaled(50);
        PlayCharacterSe(3);
        contactState = 1;
        ConsumeSpirit(200, 60);
        Spawn(kShotC, 120.0f, 150.0f, 0.0f, 15.0f, 3.0f);
        Spawn(kShotC, 120.0f, 150.0f, 0.0f, 0.0f, 0.0f);
    }
}

// A hop that lays a ring of six bolts at its top.
void Feldra::UpdateC412() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(5)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        speedY = 10.0f;
        gravity = 0.3f;
    }
    if (EnteredSequence(2)) {
        for (int i = 0; i < 6; ++i) {
            const float a = 60.0f * static_cast<float>(i);
            Spawn(kShotC, 100.0f * CosDeg(a), 100.0f + 100.0f * SinDeg(a), a, 6.0f, 1.0f);
            Spawn(kShotC, 100.0f, 100.0f, 0.0f, 0.0f, 0.0f);
        }
        speedY *= 0.25f;
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(30);
        PlayCharacterSe(3);
        gravity = 0.0f;
        contactState = 1;
    }
    if (EnteredSequence(3)) gravity = 0.3f;
}

void Feldra::UpdateLeap418() {
    const int16_t s = sequenceIndex;
    if (s == 1 || (s == 0 && frameIndex >= 3)) {
        speedY -= gravity;
        speedX = std::max(speedX - 0.5f, 0.0f);
        if (LandIntoSequence(2)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(9)) return;
    if (EnteredFrame(0, 3)) {
        Launch(15.0f, 10.0f, 0.5f);
        PlayCharacterSe(0);
    }
    if (EnteredFrame(0, 4)) Swing(7.0f);
}
