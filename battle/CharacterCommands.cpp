// The shared decision helpers the fighters' input decisions and action
// updates are written against.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

namespace {

constexpr int16_t kSkillFirst = 500, kSkillLast = 599;
constexpr int16_t kSpellFirst = 600;
constexpr int32_t kForecastLast = 19;

}  // namespace

void CharacterEx::ConsumeSpirit(int32_t amount, int16_t delay) {
    if (actionId >= kSkillFirst && actionId <= kSkillLast && levelCounter > 0)
        amount >>= std::min(levelCounter - 1, 31);
    spirit = static_cast<int16_t>(std::max(spirit - amount, 0));
    spiritDelay = std::max(spiritDelay, delay);
}

void CharacterEx::CutWeatherTimerOnCardUse() {
    if (weather == 3 || weather == 4 || weather == 9) CutWeatherTimer(0.9f);
}

void CharacterEx::CutWeatherTimerOnSkillUse() {
    if (weather == 11 || weather == 2) {
        if (int32_t* timer = g_battleEffectSeam.weatherTimer) *timer = 1;
    } else if (weather == 1) {
        CutWeatherTimer(0.75f);
    }
}

void CharacterEx::AdvanceWeatherForecast() {
    if (g_activeWeather != kWeatherNone) return;
    const int32_t next =
        g_forecastWeather >= 0 && g_forecastWeather < kForecastLast ? g_forecastWeather + 1 : 0;
    SetWeatherForecast(next);
}

void CharacterEx::ClampOpponentAngle(float upper, float lower) {
    if (!target) return;
    float a = -Atan2Deg(target->y - y, facing * (target->x - x));
    if (a < lower) a = lower;
    if (a > upper) a = upper;
    aimAngle = a;
}

void CharacterEx::AddCardGaugeScaled(int32_t points) {
    cardGauge = SaturateToInt16(static_cast<int64_t>(cardGauge) +
                                TruncToInt32(static_cast<float>(points) * cardGaugeFactor));
}

bool CharacterEx::TryCycleHand() {
    if (buttons[4] != 1 || actionId >= kSpellFirst) return false;
    buttons[4] = 4;  // the press is used up
    RotateHand();
    return true;
}

bool CharacterEx::OpenDecision(int16_t& level) {
    uint32_t flags = 0;
    if (TryCommonDecisionStart(level, flags)) return true;
    return inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0;
}

bool CharacterEx::TryCommonDecisionStart(int16_t& level, uint32_t& flags) {
    level = 0;
    flags = 0;
    if (TryCycleHand()) return true;
    level = currentSequence ? currentSequence->cancelLevel : 0;
    flags = TestFrameFlags(kFrameAcceptsActions | kFrameMovementCancel);
    if (flags == 0) return false;
    const bool movementCancel = (flags & kFrameMovementCancel) != 0;
    if (specialCommandBits >= 700 && specialCommandBits <= 799) {
        SetAction(static_cast<int32_t>(specialCommandBits));
        FlushInputHistory();
        return true;
    }
    if (IsOnGround() && !floating) {
        if (movementCancel && level >= 10 && TryHighJumpCancel()) return true;
        if (TryGuardCancel()) return true;
        if (TryHighJump(level, movementCancel)) return true;
        return wallAwareGroundDash ? TryGroundDashWallAware(level, movementCancel)
                                   : TryGroundDash(level, movementCancel);
    }
    const int32_t limit = weather == 10 ? 3 : 2;
    if (TryAirGuardCancel()) return true;
    if (TryAirDashForward(level, movementCancel, limit, 2)) return true;
    if (TryAirDashBackward(level, movementCancel, limit, 2)) return true;
    return TryFlight(level, movementCancel, limit);
}

bool CharacterEx::CanCancelWithOrb() const { return spirit >= kOrbPoints && CancelOpenByContact(); }

bool CharacterEx::SkillCancelAllowed(int32_t tested, int32_t skill, int16_t level) const {
    if (ActionAllowedAt(tested, level)) return true;
    const bool inSpecial = actionId >= 500 && actionId <= 599;
    return inSpecial && skill >= 0 && skill < 5 && specialPermissions[skill] == 0;
}

void CharacterEx::StartSkillInChain(int32_t action, int32_t skill, int16_t level, bool fromCard) {
    if (skill >= 0 && skill < 5 && specialPermissions[skill] == 0) {
        ++levelCounter;
        specialPermissions[skill] = 1;
    }
    CutWeatherTimerOnCardUse();
    if (fromCard) RaiseSkillLevel();
    StartSkillCardAction(action, level);
}

bool CharacterEx::TrySkillCommands(std::span<const SkillCommandRow> rows, int16_t level,
                                   bool (*built)(int32_t)) {
    for (const SkillCommandRow& row : rows) {
        if ((specialCommandBits & row.bit) == 0) continue;
        for (const SkillCommandForm& f : row.forms) {
            if (f.action == 0 || (built && !built(f.action))) continue;
            const bool learned = f.learned < 0 || (f.learned < 32 && bonusTable[f.learned] >= 1);
            if (!learned || !SkillCancelAllowed(f.action, row.skill, level)) continue;
            StartSkillInChain(f.action, row.skill, level, false);
            return true;
        }
    }
    return false;
}

bool CharacterEx::TryHighJumpCancel() {
    if (!StickUp()) return false;
    const int32_t toward = StickToward();
    rotationZ = 0.0f;
    FlushInputHistory();
    SetAction(toward == 1 ? 209 : toward == -1 ? 210 : 208);
    return true;
}

bool CharacterEx::TryGuardCancel() {
    if (!(commandBits & kCommandDownDown) || opponentInSpellCard) return false;
    if (actionId < 150 || actionId > 157) return false;
    if (spiritLimit < kOrbPoints && weather != 0) return false;
    rotationZ = 0.0f;
    FlushInputHistory();
    const int32_t toward = StickToward();
    if (stickY <= 0)
        SetAction(toward == 1 ? 223 : 224);
    else
        SetAction(toward == -1 ? 222 : 220);
    if (weather != 0) SpendSpiritOrbs(1);
    return true;
}

bool CharacterEx::TryAirGuardCancel() {
    if (!(commandBits & kCommandDownDown) || opponentInSpellCard || actionId != 158) return false;
    if (spiritLimit < kOrbPoints && weather != 0) return false;
    rotationZ = 0.0f;
    FlushInputHistory();
    SetAction(StickToward() == 1 ? 226 : 225);
    if (weather != 0) SpendSpiritOrbs(1);
    return true;
}

void CharacterEx::StartSpellCardAction(int32_t action, int32_t level) {
    if (level > 9) comboFlags |= 0x10;
    SetAction(action);
    FlushInputHistory();
    rotationZ = 0.0f;
}

void CharacterEx::StartSkillCardAction(int32_t action, int32_t level) {
    if (level > 9) comboFlags |= 0x08;
    SetAction(action);
    FlushInputHistory();
    rotationZ = 0.0f;
}

void CharacterEx::TurnToOpponent() {
    if (!target) return;
    if (facing == 1 && target->x < x) {
        facing = -1;
        speedX = -speedX;
    } else if (facing == -1 && target->x > x) {
        facing = 1;
        speedX = -speedX;
    }
}

bool CharacterEx::StartFallIfUnsupported() {
    if (floating || IsOnGround()) return false;
    if (y > GetGroundHeight() + 5.0f && actionId != 98 && actionId != 99) {
        const auto limitSpeed = [this] { speedX = std::clamp(speedX, -10.0f, 10.0f); };
        if (actionId >= 50 && actionId <= 149) {
            rotationZ = 0.0f;
            knockBackX = -speedX;
            knockBackY = 0.0f;
            scaleX = scaleY = 1.0f;
            SetAction(71);
            rotationZ = 0.0f;
            gravity = 0.5f;
        } else if (actionId < 700 || actionId > 799) {
            speedY = 0.0f;
            gravity = 0.5f;
            rotationZ = 0.0f;
            limitSpeed();
            scaleX = scaleY = 1.0f;
            SetAction(9);
        } else {
            rotationZ = 0.0f;
            gravity = 0.5f;
            SetAction(704);
            rotationZ = 0.0f;
            speedY = 0.0f;
            gravity = 0.5f;
            limitSpeed();
        }
        return true;
    }
    y = GetGroundHeight();
    return false;
}

void CharacterEx::SlowDashToStand(float slowdown) {
    speedX -= slowdown;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
    }
}

bool CharacterEx::HasLanded() const { return y <= GetGroundHeight() && speedY < 0.0f && !floating; }
