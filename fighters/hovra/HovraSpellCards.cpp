// Hovra's first spell cards and its own system-card actions: the rising
// orb 600/650, the rushing grabs 601 and 604, the swelling burst 602, the
// leaping grab 603, and 695 and 696.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "fighters/hovra/Hovra.h"

namespace {

// Where the grab 603 swings the opponent, by frame of its spin.
struct Hold {
    float dx, dy, angle;
};
constexpr Hold kSpin[7] = {{44.0f, 128.0f, -135.0f}, {50.0f, 85.0f, -60.0f},
                           {20.0f, 60.0f, -10.0f},   {-28.0f, 50.0f, 45.0f},
                           {-55.0f, 100.0f, 90.0f},  {-50.0f, 140.0f, 135.0f},
                           {-5.0f, 150.0f, 180.0f}};

}  // namespace

void Hovra::Declare(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

void Hovra::HoldOpponent(float dx, float dy, float angle) {
    if (!target) return;
    target->rotationZ = angle;
    target->x = x + dx * facing;
    target->y = y + dy;
}

bool Hovra::StartSpell() {
    switch (actionId) {
        case 600:
        case 650:
            StartInPlace(1);
            actionWork1 = 0;
            return true;
        case 601:
        case 604: ArmInPlace(1); return true;
        case 602:
            actionWork1 = 0;
            contactState = 0;
            floatWork1 = 1.0f;
            ArmInPlace(1);
            return true;
        case 603:
            actionWork1 = actionWork2 = 0;
            ArmInPlace(1);
            return true;
        case 606:
            StartInPlace();
            keepMomentum = 0;
            return true;
        default: return false;
    }
}

bool Hovra::UpdateSpell() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {600, 600, &Hovra::UpdateRisingOrb},     {650, 650, &Hovra::UpdateRisingOrb},
        {601, 601, &Hovra::UpdateRushingGrab},   {604, 604, &Hovra::UpdateRushingGrab},
        {602, 602, &Hovra::UpdateSwellingBurst}, {603, 603, &Hovra::UpdateLeapingGrab},
        {606, 606, &Hovra::UpdateSeekerRing},    {695, 696, &Hovra::UpdateSystemCard},
    };
    return RunActionRow(*this, kRows);
}

void Hovra::RaiseOrb() {
    Declare(0.0f, 100.0f);
    Spawn(850, 0.0f, 100.0f, 1, {0.0f, 0.0f, 0.0f});
    PlayCharacterSe(50);
    speedY = 10.0f;
}

void Hovra::UpdateRisingOrb() {
    if (actionId == 650) {
        ShowSpellBackground(5, 2);
        if (AdvanceInto(0)) return;
        if (EnteredSequence(1)) {
            SetAction(600);
            SelectSequence(1);
            RaiseOrb();
        }
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 5) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 2) {
        speedY = std::max(speedY - 0.4f, 1.0f);
        if (++actionWork1 == 60) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        speedY -= gravity;
        if (LandIntoSequence(5)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) RaiseOrb();
    if (EnteredFrame(3, 2)) {
        speedY = 6.0f;
        speedX = -8.0f;
        gravity = 0.5f;
    }
}

void Hovra::UpdateRushingGrab() {
    const bool drain = actionId == 604;
    if (sequenceIndex < 3) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 2) {
        if (contactState == 1) {
            // Pulled back from the walls, so the dragged opponent stays inside.
            if (x > 750.0f && facing == 1) x = 750.0f;
            if (x < 550.0f && facing == -1) x = 550.0f;
            NextSequence();
            if (target) {
                if (!drain) target->SetAction(102);
                target->x = x + 510.0f * facing;
                target->y = y;
                target->ClearVelocity();
                if (drain) target->SetAction(102);
            }
            return;
        }
        if (StartFallIfUnsupported() && target) {
            target->knockBackX = target->knockBackY = 0.0f;
            target->SetAction(53);
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(3, 0)) return;
    if (EnteredFrame(0, 4)) Declare(50.0f, 160.0f);
    if (sequenceIndex != 3 || !target) return;
    if (EnteredFrame(2)) {
        ShakeCamera(5.0f);
        target->x = x + 470.0f * facing;
        Spawn(drain ? 854 : 851, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(55);
    }
    if (drain && frameIndex == 2 && actionTicks % 4 == 0)
        SpawnObjectWith(854, target->x, target->y + 100.0f, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    static constexpr float kDrag[3] = {450.0f, 400.0f, 330.0f};
    for (int16_t f = 3; f <= 5; ++f)
        if (EnteredFrame(f)) target->x = x + kDrag[f - 3] * facing;
    if (!EnteredFrame(6)) return;
    if (drain)
        spiritDrainTimer = 600;
    else
        target->SpendSpiritOrbs(1);
    if (target->health > 0) {
        target->SetAction(53);
        target->facing = facing;
    } else {
        target->knockBackX = -5.0f;
        target->knockBackY = 12.0f;
        target->SetAction(77);
        target->facing = static_cast<int8_t>(-facing);
    }
}

void Hovra::UpdateSwellingBurst() {
    if (frameIndex == 19) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (EnteredSequence(0)) Declare(20.0f, 50.0f);
    if (frameIndex >= 6 && frameIndex < 18) {
        centreX = centreY = 0.0f;
        scaleX = scaleY = 2.0f - floatWork1;
        floatWork1 *= 0.75f;
    }
    if (frameIndex == 18) {
        scaleX = std::max(scaleX - 0.1f, 1.0f);
        scaleY = scaleX;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(6)) {
        Spawn(852, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
        Fan(811, 40.0f, 8, 45.0f, 30.0f, 0, 1.0f);
        PlayCharacterSe(53);
    }
    if (EnteredFrame(18)) PlayCharacterSe(54);
    if (EnteredFrame(19)) scaleX = scaleY = 1.0f;
}

void Hovra::UpdateLeapingGrab() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 7) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    const auto fixCamera = [this](uint8_t on) {
        FixCameraCentreX(on, x);
        FixCameraHeight(on, y);
    };
    switch (seq) {
        case 1:
        case 2:
            speedY -= gravity;
            if (LandRunningIntoSequence(7)) return;
            if (seq == 2 && (contactState == 1 || contactState == 7)) {
                ClearVelocity();
                NextSequence();
                if (target) {
                    target->ClearVelocity();
                    target->SetAction(107);
                    target->x = x + facing * (speedX + 45.0f);
                    target->y = y + 120.0f + speedY;
                }
                return;
            }
            break;
        case 3:
            speedY = std::max(speedY - gravity, 1.0f);
            fixCamera(1);
            if (target) {
                target->x = x + facing * (speedX + 45.0f);
                target->y = y + 120.0f + speedY;
            }
            break;
        case 4:
            fixCamera(1);
            if (actionWork1 >= 120) {
                NextSequence();
                return;
            }
            ++actionWork1;
            if (target) target->facing = facing;
            break;
        case 5:
            if (frameIndex >= 4) {
                speedY -= gravity;
                if (LandIntoSequence(7)) return;
            }
            break;
        case 6:
            speedY -= gravity;
            if (LandOnceLanded()) return;
            break;
        case 7: speedX = std::max(speedX - 0.75f, 0.0f); break;
        default: break;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) Declare(0.0f, 100.0f);
    if (EnteredFrame(3, 2)) {
        speedY = 12.5f;
        gravity = 0.5f;
    }
    if (sequenceIndex == 4 && frameIndex >= 0 && frameIndex <= 6) {
        const Hold& h = kSpin[frameIndex];
        HoldOpponent(h.dx, h.dy, h.angle);
    }
    if (sequenceIndex == 5 && target) {
        if (EnteredFrame(5, 2)) {
            fixCamera(0);
            target->facing = static_cast<int8_t>(-facing);
            target->knockBackX = 36.0f;
            target->knockBackY = -18.0f;
            target->SetAction(88);
            speedY = 6.0f;
            speedX = -6.0f;
            gravity = 0.75f;
            PlayCharacterSe(51);
        }
        if (EnteredFrame(5, 4)) gravity = 0.5f;
        if (frameIndex == 0) HoldOpponent(21.0f, 140.0f, 180.0f);
        if (frameIndex == 1) {
            HoldOpponent(85.0f, 85.0f, 120.0f);
            target->facing = static_cast<int8_t>(-facing);
        }
    }
    if (EnteredSequence(1)) {
        Launch(10.0f, 10.0f, 0.6f);
    }
    if (EnteredSequence(4)) {
        PlayCharacterSe(50);
        Spawn(853, 20.0f, 50.0f, 1, {0.0f, 0.0f, 0.0f});
    }
}

void Hovra::UpdateSystemCard() {
    StartFallIfUnsupported();
    if (actionId == 696) SlowAndSettle(0.5f);
    if (AdvanceInto(0)) return;
    if (actionId == 696) {
        if (EnteredFrame(0, 6)) {
            PlaySystemSe(29);
            keepMomentum = 0;
        }
        return;
    }
    if (!EnteredFrame(0, 4)) return;
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f, facing);
    Effect(141, 0.0f, 100.0f, facing, -1);
    Effect(142, 0.0f, 0.0f, facing, -1);
}

void Hovra::UpdateSeekerRing() {
    ShowSpellBackground(5, 2);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 2)) Declare(-20.0f, 135.0f);
    if (!EnteredFrame(0, 7)) return;
    Spawn(856, 140.0f, 70.0f, 1, {0.0f, 0.0f, 0.0f});
    PlayCharacterSe(19);
    Spawn(856, 140.0f, 70.0f, 1, {0.0f, 2.0f, 1.0f});
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) - 20.0f;
        Spawn(856, 140.0f, 70.0f, a < 90.0f || a > 270.0f ? -1 : 1, {a, 30.0f, 3.0f});
    }
}
