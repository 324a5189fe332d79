// Hovra's command grab 570 and 571 (the fourth skill's third version), the
// aimed stream 562 and the eruption row 599, which nothing starts.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// Where the grab carries the opponent through its turn, by frame.
struct Carry {
    float dx, dy, angle;
};
constexpr Carry kTurn[7] = {{44.0f, 128.0f, -135.0f}, {50.0f, 85.0f, -60.0f},
                            {20.0f, 60.0f, -10.0f},   {-28.0f, 50.0f, 45.0f},
                            {-55.0f, 100.0f, 90.0f},  {-50.0f, 140.0f, 135.0f},
                            {-5.0f, 150.0f, 180.0f}};

}  // namespace

bool Hovra::StartGrab() {
    switch (actionId) {
        case 570:
        case 571:
            bonusIndex = 11;
            actionWork1 = actionWork2 = 0;
            remainingHits = 0;
            StartInPlace();
            return true;
        case 599: StartStillContact(); return true;
        default: return false;
    }
}

bool Hovra::UpdateGrab() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {570, 571, &Hovra::UpdateCommandGrab},
        {562, 562, &Hovra::UpdateAimedStream},
        {599, 599, &Hovra::UpdateEruptionRow},
    };
    return RunActionRow(*this, kRows);
}

// The grabbed opponent at (speedX + dx along the facing, dy + speedY) from
// Hovra, turned to `angle`, restarted in `action`.
void Hovra::CarryOpponent(float dx, float dy, float angle, int32_t action) {
    if (!target) return;
    if (action >= 0) target->SetAction(action);
    target->rotationZ = angle;
    target->x = x + facing * (speedX + dx);
    target->y = y + dy + speedY;
}

void Hovra::UpdateCommandGrab() {
    const int16_t seq = sequenceIndex;
    bonusIndex = 11;
    const auto fixCamera = [this](uint8_t on) {
        FixCameraCentreX(on, x);
        FixCameraHeight(on, y);
    };
    if (seq == 1) {
        if (actionTicks % 20 == 0) {
            for (int i = 0; i < 12; ++i) {
                const float a = RandomFloat(20) + 30.0f * static_cast<float>(i);
                SpawnObjectWith(823, x + facing * CosDeg(-a) * 250.0f,
                                y + SinDeg(-a) * 250.0f * 0.2f, facing, SinDeg(-a) > 0.0f ? -1 : 1,
                                {a, 250.0f, 2.0f}, 3);
            }
        }
        if (contactState == 1 || contactState == 7) {
            ClearVelocity();
            SelectSequence(3);
            if (target) target->ClearVelocity();
            CarryOpponent(70.0f, 0.0f, 0.0f, 100);
            return;
        }
    }
    if (seq == 4 || seq == 5) {
        speedY -= gravity;
        if (HasLanded()) {
            ClearVelocity();
            SelectSequence(6);
            y = GetGroundHeight();
            CarryOpponent(21.0f, 140.0f, 180.0f, 107);
            return;
        }
    }
    if (seq == 7 || seq == 8) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
        PlayCharacterSe(15);
        const float level = static_cast<float>(SkillLevel(11));
        const float pull = actionId == 570 ? level + 7.0f : 1.25f * level + 9.0f;
        Spawn(823, 0.0f, 100.0f, -1, {0.0f, pull, 0.0f});
    }
    if (sequenceIndex == 1) {
        remainingHits = 1;
        if (actionTicks >= 40) NextSequence();
    }
    if (EnteredSequenceInto(3, 0)) return;
    if (!target) return;
    switch (sequenceIndex) {
        case 3:
            if (frameIndex == 0) CarryOpponent(70.0f, 0.0f, 0.0f, 100);
            if (frameIndex == 1) CarryOpponent(48.0f, 120.0f, 0.0f, 107);
            break;
        case 4:
            if (EnteredSequence(4)) {
                Launch(2.0f, 25.0f, 0.85f);
            }
            target->facing = facing;
            fixCamera(1);
            CarryOpponent(45.0f, 120.0f, target->rotationZ, 107);
            break;
        case 5:
            fixCamera(1);
            if (frameIndex >= 0 && frameIndex <= 6) {
                const Carry& c = kTurn[frameIndex];
                CarryOpponent(c.dx, c.dy, c.angle, -1);
            }
            break;
        case 6:
            fixCamera(1);
            if (EnteredFrame(6, 2)) {
                target->facing = static_cast<int8_t>(-facing);
                target->speedX = target->speedY = 0.0f;
                target->SetAction(97);
                PlayCharacterSe(51);
                ShakeCamera(20.0f);
                PlayCharacterSe(12);
                target->x = x + 60.0f * facing;
                target->y = target->GetGroundHeight();
                // The skill level adds 0.1 per level before the truncation,
                // so it never changes the slam: 1,500 scaled by the bonus.
                DamageOpponent(TruncToInt32(1500.0f * firstOptionalFactor), 750.0f, 1, 1);
                Effect(4, 37.0f, 10.0f, facing);
                target->rotationZ = 0.0f;
                target->hitStop = 44;
                Spawn(858, 37.0f, 0.0f, -1, {0.0f, 0.0f, 2.0f});
            }
            if (frameIndex == 0) CarryOpponent(21.0f, 140.0f, 180.0f, 107);
            if (frameIndex == 1) {
                CarryOpponent(85.0f, 85.0f, 120.0f, 107);
                target->facing = static_cast<int8_t>(-facing);
            }
            break;
        case 7:
            if (EnteredSequence(7)) {
                Launch(-10.0f, 7.0f, 0.5f);
                fixCamera(0);
                target->hitStop = 0;
            }
            break;
        default: break;
    }
}

void Hovra::UpdateAimedStream() {
    if (sequenceIndex == 5) StartFallIfUnsupported();
    speedY -= gravity;
    if (LandsNextStep() && sequenceIndex < 5) {
        SelectSequence(5);
        gravity = 0.0f;
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (sequenceIndex <= 1) ReleaseRule(2);
    if (actionWork1 >= 1 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        if (actionWork1 % 4 == 1) {
            AddCardGaugeScaled(10);
            contactState = 1;
            const float dy = target ? target->y - y : 0.0f;
            const float dx = target ? (target->x - x) * facing : 0.0f;
            const int32_t d = std::clamp(-TruncToInt32(Atan2Deg(dy, dx)), -10, 10);
            actionWork3 = static_cast<int16_t>(d);
            PlayCharacterSe(9);
            const float spread = static_cast<float>(RandomUInt32() % 60u);
            const float kind = RandomFloat(4);
            Spawn(808, 44.0f, 85.0f, 1, {static_cast<float>(d) + 30.0f - spread, 15.0f, kind});
        }
        ++actionWork1;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(5, 9)) return;
    if (EnteredSequence(1)) {
        if (ButtonHeld() == 1) Effect(62, -23.0f, 107.0f, facing);
        Spawn(808, -23.0f, 107.0f, 1, {0.0f, 0.0f, 4.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 5 && (ButtonHeld() == 0 || actionTicks >= 26))
        NextSequence();
    if (EnteredFrame(2, 2)) {
        actionWork1 = 1;
        ConsumeSpirit(200, 120);
    }
    if (sequenceIndex == 3 && ((actionTicks > 10 && ButtonHeld() == 0) || actionTicks > 25))
        NextSequence();
    if (EnteredFrame(4, 5)) gravity = 0.6f;
}

void Hovra::UpdateEruptionRow() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
