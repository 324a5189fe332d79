// Drenna's melee attacks of button A: the ground attacks and their chain,
// the dash attack, the lunge, the charged jumping slash and the air attacks.
// Each start releases her waiting blades.
#include <algorithm>

#include "battle/ActionTable.h"
#include "common/fighters/drenna/DrennaSteps.h"
#include "fighters/drenna/Drenna.h"

bool Drenna::StartNormal() {
    if (IsStandardGroundStrike(actionId)) {
        queuedObjectRelease = 1;
        StartGroundStrike(1);
        return true;
    }
    switch (actionId) {
        case 320:
            queuedObjectRelease = 1;
            ArmDroppingMomentum(1);
            return true;
        case 302:
        case 304:
            queuedObjectRelease = 1;
            StartInPlace();
            keepMomentum = 0;
            remainingHits = static_cast<int8_t>(actionId == 304 ? 2 : 1);
            HoldFlag() = 1;
            return true;
        case 305:
            queuedObjectRelease = 1;
            speedY = 0.0f;
            speedX = std::max(speedX, 12.5f);
            gravity = 0.0f;
            ArmDroppingMomentum(1);
            return true;
        case 306:
            actionWork1 = 0;
            contactState = 0;
            queuedObjectRelease = 1;
            remainingHits = 1;
            return true;
        case 308: HangInAir(); [[fallthrough]];
        case 307:
        case 309:
            queuedObjectRelease = 1;
            ArmHits(1);
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Drenna::UpdateNormal() {
    static constexpr ActionRow<Drenna> kRows[] = {
        {300, 301, &Drenna::UpdateGroundA}, {302, 302, &Drenna::UpdateLunge302},
        {303, 303, &Drenna::UpdateGroundA}, {304, 304, &Drenna::UpdateJumpSlash304},
        {305, 305, &Drenna::UpdateGroundA}, {306, 309, &Drenna::UpdateAirA},
        {320, 322, &Drenna::UpdateGroundA}, {330, 330, &Drenna::UpdateGroundA},
    };
    return RunActionRow(*this, kRows);
}

void Drenna::UpdateGroundA() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    switch (id) {
        case 300:
        case 330:
            if (keepMomentum) SlideToRest();
            break;
        case 301:
        case 321:
            if (keepMomentum) SlideToRest();
            if (frameIndex > 3) speedX = std::max(speedX - 1.5f, 0.0f);
            break;
        case 320:
            if (frameIndex > 1) speedX = std::max(speedX - 2.0f, 0.0f);
            break;
        case 322: speedX = std::max(speedX - 0.5f, 0.0f); break;
        case 303: MomentumBrake(0.6f); break;
        case 305:
            if (frameIndex > 4) speedX = std::max(speedX - 1.0f, 0.0f);
            break;
        default: break;
    }
    if (AdvanceInto(id == 303 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 300:
        case 330: SwingAt(3, 27); break;
        case 301:
        case 321: drenna_steps::Lunge301(*this); break;
        case 320: SwingAt(2, 28); break;
        case 322: SwingAt(3, 29); break;
        case 303:
        case 305:
            if (EnteredFrame(id == 303 ? 4 : 3)) PlaySystemSe(28);
            break;
        default: break;
    }
}

void Drenna::UpdateLunge302() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2 || s == 4) {
        if (StartFallIfUnsupported()) return;
    } else if (s == 1) {
        ApplyGravity();
        if (actionTicks >= 25 && StartFallIfUnsupported()) return;
    } else if (s == 3) {
        ApplyGravity();
        speedX = std::max(speedX - 0.75f, 3.0f);
        if (actionTicks >= 24) {
            speedX = 5.0f;
            speedY = -25.0f;
        }
    }
    if ((s == 0 || s == 1 || s == 3) && HasLanded()) {
        PlaySystemSe(29);
        SettleOnGround();
        if (s == 3) {
            SelectSequence(4);
            PlaySystemSe(22);
            ShakeCamera(2.0f);
            SpawnEffect(58, x + facing * 135.0f, y, facing, -1);
        } else {
            SelectSequence(2);
        }
        return;
    }
    ReleaseHold(0);
    if (AdvanceFrame() || EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        Launch(15.0f, 4.0f, 0.85f);
    }
}

void Drenna::UpdateJumpSlash304() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4 || s == 7 || ((s == 2 || s == 6) && actionTicks >= 30)) {
        if (StartFallIfUnsupported()) return;
    }
    if (s == 1 || s == 2 || s == 5 || s == 6) {
        const bool high = s >= 5;
        ApplyGravity();
        speedX = std::max(speedX - 0.5f, high ? 7.0f : 5.0f);
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(high ? 7 : 3);
            return;
        }
    }
    ReleaseHold(0);
    if (AdvanceFrame() || EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        Launch(13.5f, 12.5f, 1.0f);
    }
    if (EnteredSequence(5)) {
        Launch(15.5f, 13.5f, 1.0f);
    }
    if (EnteredFrame(0, 4) && HoldFlag()) {
        SelectSequence(4);
        SpawnEffect(62, x - facing * 17.0f, y + 72.0f, facing, 1);
        return;
    }
    for (int16_t slash : {int16_t{1}, int16_t{5}}) {
        if (sequenceIndex != slash) continue;
        if (EnteredFrame(slash, 1)) Spawn(849, x, y, facing, 1, 0.0f, 1.0f, 1.0f);
        if (EnteredFrame(slash, 2)) PlaySystemSe(29);
        if (EnteredFrame(slash, 3)) queuedObjectRelease = 1;
        if (EnteredFrame(slash, 4)) contactState = 0;
    }
}

void Drenna::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 308 || id == 309) ReleaseHold(0);
    if (id == 307 && sequenceIndex != 0) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (HasLanded()) {
            if (id == 307) {
                NextSequence();
                SettleOnGround();
            } else {
                Land();
            }
            return;
        }
    }
    if (AdvanceInto(id == 307 ? kActionStand : 9)) return;
    // Sequence 1 reached in the air: the attack is over, she falls.
    if (id != 306 && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(5)) PlaySystemSe(28);
            break;
        case 307:
            if (EnteredFrame(0, 2)) PlaySystemSe(29);
            break;
        case 308:
            if (EnteredFrame(0, 6)) {
                PlaySystemSe(28);
                Spawn(849, x, y, facing, 1, 0.0f, 0.0f, 0.0f);
            }
            if (EnteredFrame(0, 9)) gravity = 0.6f;
            break;
        case 309:
            if (EnteredFrame(0, 2)) {
                gravity = 0.8f;
                speedY = 12.0f;
            }
            if (EnteredFrame(0, 4)) Spawn(849, x, y, facing, 1, 0.0f, 0.0f, 1.0f);
            if (EnteredFrame(0, 5)) PlaySystemSe(29);
            break;
        default: break;
    }
}
