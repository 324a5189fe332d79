// Hovra's later spell cards: the thrown boulder 607, the grab with three
// slams 608 and the three waves 612.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The turn of the third leap, as 603's spin: offset and angle by frame.
struct Turn {
    float dx, dy, angle;
};
constexpr Turn kLeapTurn[7] = {{44.0f, 128.0f, -135.0f}, {50.0f, 85.0f, -60.0f},
                               {20.0f, 60.0f, -10.0f},   {-28.0f, 50.0f, 45.0f},
                               {-55.0f, 100.0f, 90.0f},  {-50.0f, 140.0f, 135.0f},
                               {-5.0f, 150.0f, 180.0f}};

}  // namespace

bool Hovra::StartLaterSpell() {
    switch (actionId) {
        case 608:
            actionWork1 = actionWork2 = 0;
            remainingHits = 0;
            StartInPlace();
            return true;
        case 612:
            actionWork1 = actionWork2 = 0;
            ArmInPlace(1);
            return true;
        case 607:
            StopDroppingMomentum();
            actionWork1 = 0;
            return true;
        // Starts without rules of their own: nothing of Hovra's starts them,
        // and their updates are the shared handler's.
        case 613:
            contactState = 0;
            ButtonHeld() = 1;
            return true;
        case 615:
            StartStillContact();
            ButtonHeld() = 1;
            return true;
        default: return false;
    }
}

bool Hovra::UpdateLaterSpell() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {608, 608, &Hovra::UpdateTripleSlam},
        {612, 612, &Hovra::UpdateThreeWaves},
        {607, 607, &Hovra::UpdateBoulderRain},
    };
    return RunActionRow(*this, kRows);
}

float Hovra::FramePointX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}

float Hovra::FramePointY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

void Hovra::Wave862(int32_t count, float step, float base) {
    const float px = x + facing * FramePointX(), py = y - FramePointY();
    for (int32_t i = 0; i < count; ++i) {
        const float a = step * static_cast<float>(i);
        const float s = 0.1f * RandomFloat(30) + base;
        SpawnObjectWith(862, px, py, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, s, 6.0f}, 3);
    }
}

void Hovra::UpdateThreeWaves() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (AdvanceInto(0)) return;
    const int16_t seq = sequenceIndex;
    if (EnteredSequence(1)) DeclareSpellCard(*this, x + facing * FramePointX(), y - FramePointY());
    if (seq == 1 && actionTicks >= 40) {
        speedX = 10.0f;
        NextSequence();
        return;
    }
    const auto slow = [this](int16_t from) {
        if (frameIndex >= from) speedX = std::max(speedX - 0.5f, 0.0f);
    };
    const auto grow = [this](int16_t from, float d, float top) {
        if (frameIndex < from) return;
        scaleX = std::min(scaleX + d, top);
        scaleY = scaleX;
    };
    if ((seq == 3 || seq == 4) && EnteredSequence(seq)) {
        scaleX = scaleY = 1.0f;
        ArmHits(1);
    }
    switch (seq) {
        case 2:
            if (EnteredFrame(2)) {
                PlayCharacterSe(10);
                ShakeCamera(4.0f);
                Wave862(12, 30.0f, 12.0f);
            }
            if (EnteredFrame(6)) PlayCharacterSe(53);
            slow(3);
            grow(6, 0.1f, 2.0f);
            break;
        case 3:
            if (EnteredFrame(1)) speedX = 12.0f;
            if (EnteredFrame(3)) {
                PlayCharacterSe(10);
                ShakeCamera(10.0f);
                Wave862(18, 20.0f, 18.0f);
            }
            if (EnteredFrame(7)) PlayCharacterSe(53);
            slow(4);
            grow(7, 0.05f, 1.5f);
            break;
        case 4:
            if (EnteredFrame(1)) speedX = 12.0f;
            if (EnteredFrame(3)) {
                PlayCharacterSe(20);
                ShakeCamera(4.0f);
                Wave862(20, 18.0f, 20.0f);
            }
            slow(4);
            break;
        case 5:
            if (EnteredSequence(5)) PlayCharacterSe(54);
            if (frameIndex == 0) {
                scaleX -= 0.05f;
                if (scaleX >= 0.33f) {
                    scaleY = scaleX;
                } else {
                    scaleX = scaleY = 1.0f;
                    NextFrame();
                }
            }
            break;
        default: break;
    }
}

void Hovra::UpdateTripleSlam() {
    const int16_t seq = sequenceIndex;
    if (seq <= 1) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (seq >= 3 && seq <= 11) {
        FixCameraCentreX(1, x);
        FixCameraHeight(1, y);
    }
    const float weatherScale = weather == 1 ? 1.25f : 1.0f;
    switch (seq) {
        case 0:
            if (contactState == 1 || contactState == 7) {
                ClearVelocity();
                SelectSequence(2);
                if (target) target->ClearVelocity();
                CarryOpponent(70.0f, 0.0f, 0.0f, 100);
                return;
            }
            break;
        case 3:
        case 4:
        case 6:
        case 7:
            speedY -= gravity;
            if (HasLanded()) {
                if (target) target->facing = static_cast<int8_t>(-facing);
                ClearVelocity();
                SelectSequence(seq <= 4 ? 5 : 8);
                ShakeCamera(10.0f);
                y = GetGroundHeight();
                CarryOpponent(10.0f, 120.0f, 0.0f, 109);
                return;
            }
            break;
        case 9:
        case 10:
            speedY -= gravity;
            if (HasLanded()) {
                ClearVelocity();
                SelectSequence(11);
                y = GetGroundHeight();
                CarryOpponent(21.0f, 140.0f, 180.0f, 107);
                return;
            }
            break;
        case 12:
        case 13:
            speedY -= gravity;
            if (LandOnceLanded()) return;
            break;
        default: break;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(2, 0)) return;
    if (EnteredSequence(12)) {
        Launch(-10.0f, 12.5f, 0.5f);
        FixCameraCentreX(0, x);
        FixCameraHeight(0, y);
        if (target) target->hitStop = 0;
    }
    if (EnteredFrame(0, 3)) Declare(0.0f, 100.0f);
    if (EnteredFrame(0, 7))
        remainingHits = target && target->y == target->GetGroundHeight() ? 1 : 0;
    static constexpr float kLeap[3][2] = {{11.0f, 0.75f}, {25.0f, 1.25f}, {60.0f, 1.75f}};
    for (int k = 0; k < 3; ++k) {
        if (!EnteredSequence(static_cast<int16_t>(3 + 3 * k))) continue;
        speedX = 2.0f;
        speedY = kLeap[k][0];
        gravity = kLeap[k][1];
    }
    if (!target) return;
    const int16_t s = sequenceIndex, f = frameIndex;
    if (s == 2 && f == 0) CarryOpponent(70.0f, 0.0f, 0.0f, 100);
    if (s == 2 && f == 1) CarryOpponent(48.0f, 120.0f, 0.0f, 107);
    if ((s == 3 || s == 6) && f == 0) CarryOpponent(-25.0f, 143.0f, 0.0f, 107);
    if ((s == 3 || s == 6) && f == 1) CarryOpponent(-35.0f, 140.0f, 0.0f, 107);
    if ((s == 4 || s == 7) && f == 0) {
        target->SetAction(107);
        target->rotationZ = 0.0f;
        target->x = x - 30.0f * speedX * facing;
        target->y = y + 110.0f + speedY;
    }
    if (s == 5 || s == 8) {
        if (f == 0) CarryOpponent(10.0f, 120.0f, 0.0f, 109);
        if (f == 1) CarryOpponent(55.0f, 117.0f, -45.0f, 109);
        if (f == 2) {
            CarryOpponent(83.0f, 0.0f, 0.0f, -1);
            target->hitStop = 20;
            target->SetAction(97);
            target->SelectSequence(3);
            target->ClearVelocity();
        }
        if (f == 4) CarryOpponent(60.0f, 55.0f, 0.0f, 103);
        if (f == 5) CarryOpponent(48.0f, 120.0f, 0.0f, 103);
        if (EnteredFrame(2)) {
            DamageOpponent(TruncToInt32((s == 5 ? 500.0f : 1000.0f) * weatherScale), 980.0f, 1, 1);
            Effect(3, 95.0f, 10.0f, facing);
            PlayCharacterSe(5);
            if (s == 8) Spray811(95.0f);
        }
    }
    if (s == 9) {
        target->facing = facing;
        CarryOpponent(45.0f, 120.0f, target->rotationZ, 107);
    }
    if (s == 10 && f >= 0 && f <= 6) {
        const Turn& t = kLeapTurn[f];
        CarryOpponent(t.dx, t.dy, t.angle, -1);
    }
    if (s == 11) {
        if (EnteredFrame(2)) {
            target->facing = static_cast<int8_t>(-facing);
            target->speedX = target->speedY = 0.0f;
            target->SetAction(89);
            PlayCharacterSe(51);
            ShakeCamera(20.0f);
            PlayCharacterSe(12);
            target->x = x + 60.0f * facing;
            target->y = target->GetGroundHeight();
            DamageOpponent(TruncToInt32(5500.0f * weatherScale), 980.0f, 1, 1);
            Effect(4, 37.0f, 10.0f, facing);
            target->rotationZ = 0.0f;
            target->hitStop = 44;
            float a = 0.0f, v = 0.0f;
            for (int i = 0; i < 10; ++i) {
                a = 36.0f * static_cast<float>(i) + RandomFloat(20);
                v = 45.0f + RandomFloat(8);
                Spawn(858, 37.0f, 0.0f, a < 0.0f || a > 180.0f ? -1 : 1, {a, v, 0.0f});
            }
            for (int i = 0; i < 5; ++i) {
                a = -36.0f * static_cast<float>(i) - RandomFloat(20);
                v = 60.0f + RandomFloat(25);
                Spawn(858, 37.0f, 0.0f, 1, {a, v, 3.0f});
            }
            Spawn(858, 37.0f, 0.0f, 1, {a, v, 1.0f});
            Spawn(858, 37.0f, 0.0f, -1, {a, v, 2.0f});
        }
        if (f == 0) CarryOpponent(21.0f, 140.0f, 180.0f, 107);
        if (f == 1) {
            CarryOpponent(85.0f, 85.0f, 120.0f, 107);
            target->facing = static_cast<int8_t>(-facing);
        }
    }
}

void Hovra::Spray811(float dx) {
    for (int i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
        const float v = 30.0f + RandomFloat(8);
        Spawn(811, dx, 0.0f, a < 0.0f || a > 180.0f ? -1 : 1, {a, v, 1.0f});
    }
}

void Hovra::UpdateBoulderRain() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) Declare(-50.0f, 130.0f);
    if (!EnteredFrame(0, 7)) return;
    ShakeCamera(8.0f);
    Spawn(857, 100.0f, 0.0f, 1, {-82.0f, 30.0f, 0.0f});
    Effect(127, 0.0f, 0.0f, facing, -1);
    PlayCharacterSe(59);
    Spray811(100.0f);
}
