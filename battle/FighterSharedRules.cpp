// Rules of the fighters' actions that several fighters share to the letter,
// with the fighter's numbers as arguments.
#include <algorithm>
#include <cmath>

#include "battle/CharacterEx.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

void CharacterEx::ShowGuardFlash() {
    if (actionId < 150 || actionId > 158 || GuardLatch() != 0) return;
    GuardLatch() = 1;
    const float h = actionId <= 153 ? 94.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(998, x + 57.0f * facing, y + h, facing, 1, nullptr, 0);
}

void CharacterEx::PulseTint(float& phase) {
    if (!ColourCardsIdle()) return;
    if (colorMode == kColorModePlain) colorMode = kColorModeSolid;
    phase += 8.0f;
    const int32_t t = std::clamp(TruncToInt32(64.0f - 64.0f * CosDeg(phase)), 0, 255);
    tintGreen = tintRed = static_cast<uint8_t>(t);
}

bool CharacterEx::BackHopShotStep(int16_t fireFrame, int32_t sound, int16_t spiritDelay) {
    if (sequenceIndex == 1) StartFallIfUnsupported();
    if (sequenceIndex == 0 && FallIntoSequence(1)) return false;
    if (AdvanceFrame()) {
        SetAction(0);
        return false;
    }
    if (EnteredSequence(1)) {
        SetAction(9);
        return false;
    }
    if (!EnteredFrame(0, fireFrame)) return false;
    PlayCharacterSe(sound);
    HopBack();
    contactState = 1;
    ConsumeSpirit(200, spiritDelay);
    AddCardGaugeScaled(50);
    return true;
}

int32_t CharacterEx::OpenHandCard(int16_t level, bool& acted) {
    acted = false;
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0 || hand.empty()) return -1;
    if (IsStandingOnGround() && UseSystemCard(level)) {
        acted = true;
        return -1;
    }
    return hand.empty() ? -1 : hand.front().id;
}

bool CharacterEx::StartAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
    return true;
}

bool CharacterEx::TryStandardAirA(int16_t level) {
    if (!CancelOpenByContact()) return false;
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const auto allowed = [&](int16_t a) { return ActionAllowedAt(a, level); };
    if (up && stickX == 0 && allowed(309)) return StartAttack(309);
    if (down && allowed(308)) return StartAttack(308);
    if (stickY == 0 && forward && allowed(307)) return StartAttack(307);
    if (allowed(306)) return StartAttack(306);
    return false;
}

bool CharacterEx::TryStandardButtonA(int16_t level, bool ground, bool crouchRepeats,
                                     float farDistance, bool backRepeats, bool chainTo322) {
    if (!ground) return TryStandardAirA(level);
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0 || bufferedInput.stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool open = CancelOpenByContact();
    const auto allowed = [&](int16_t a) { return ActionAllowedAt(a, level); };
    if (actionId == 200 && stickY == 0 && forward && allowed(305)) return StartAttack(305);
    if (open) {
        if (down && forward && allowed(304)) return StartAttack(304);
        if (down && (allowed(303) || (crouchRepeats && actionId == 303))) return StartAttack(303);
        if (stickY == 0 && forward && allowed(302)) return StartAttack(302);
        if (stickY >= 0 && back && (allowed(330) || (backRepeats && actionId == 330)))
            return StartAttack(330);
    }
    if (contactState != 0 && contactState != 3) {
        if (actionId == 300) return StartAttack(320);
        if (actionId == 320) return StartAttack(321);
        if (actionId == 321 && chainTo322) return StartAttack(322);
    }
    const bool far = target && std::fabs(target->x - x) > farDistance;
    if (far && allowed(301) && open) return StartAttack(301);
    if (allowed(300) && open) return StartAttack(300);
    return false;
}

bool CharacterEx::TryStandardShot(int16_t level, int16_t dash, int16_t burst, int16_t aimed,
                                  int16_t plain, bool (*built)(int32_t)) {
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    const auto allowed = [this, level, built](int32_t a) {
        return a != 0 && (!built || built(a)) && ActionAllowedAt(a, level);
    };
    if (dash != 0 && (!built || built(dash)) && actionId == 200 && stickY == 0 && forward)
        return StartAttack(dash);
    if (!CancelOpenByContact()) return false;
    if (down && orb && allowed(burst)) return StartAttack(burst);
    if (!orb) return false;
    if (stickY == 0 && forward && allowed(aimed)) return StartAttack(aimed);
    if (allowed(plain)) return StartAttack(plain);
    return false;
}

bool CharacterEx::TryStandardAirHeavy(int16_t level) {
    if (!CancelOpenByContact()) return false;
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool orb = spirit >= kOrbPoints;
    if (stickY <= 0 && forward && orb && ActionAllowedAt(415, level)) return StartAttack(415);
    if (stickY > 0) {
        if (!orb) return false;
        if (ActionAllowedAt(416, level)) return StartAttack(416);
    }
    if (orb && ActionAllowedAt(414, level)) return StartAttack(414);
    return false;
}

void CharacterEx::DashDust(int8_t dustFacing, int16_t effect) {
    if (actionTicks % 5 == 0) DashSpark(dustFacing, effect);
}

bool CharacterEx::StartStandardNormal(float dashSpeed, bool heldKeepsMomentum,
                                      bool chainStandsStill) {
    switch (actionId) {
        case 321:
            if (chainStandsStill) {
                ArmInPlace(1);
                return true;
            }
            [[fallthrough]];
        case 300:
        case 301:
        case 303:
        case 322:
        case 330: StartGroundStrike(1); return true;
        case 302:
            StartGroundStrike(1);
            if (!heldKeepsMomentum) keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 304: StartHeldStrike(); return true;
        case 305: StartDashAttack(dashSpeed); return true;
        case 306:
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 320:
            if (chainStandsStill) ClearVelocity();
            ArmDroppingMomentum(1);
            return true;
        default: return false;
    }
}
