// The actions every fighter of the earlier game shares: standing, jumping
// and landing, dashes and high jumps, guard cancels and the card uses, and
// the dispatch of the hit reactions (CharacterReactions.cpp) and the story
// actions (CharacterStory.cpp). A fighter's StartAction and Update fall
// through to these for the ids they leave alone.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr uint32_t kLandSe = 30;
constexpr uint32_t kCardSe = 56;

// Command bits of the high-jump motions (input recognition).
constexpr uint32_t kCommandHighJumpUp = 0x4;
constexpr uint32_t kCommandHighJumpBack = 0x8;
constexpr uint32_t kCommandHighJumpForward = 0x10;

// Skill cards 100..115 raise skill slot id - 100; the four versions of one
// skill are the slots with the same remainder by 4.
constexpr uint16_t kFirstSkillCard = 100;
constexpr uint16_t kLastSkillCard = 115;
constexpr int kSkillCardSlots = 16;
constexpr uint8_t kTopSkillLevel = 4;

}  // namespace

// ---- Small shared steps --------------------------------------------------------

bool CharacterEx::HasLanded() const { return y <= GetGroundHeight() && speedY < 0.0f; }

int32_t CharacterEx::StickTowardFront() const {
    const int32_t d = stickX * facing;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

void CharacterEx::SpawnEffectAbove(int32_t effect) {
    SpawnEffect(effect, x, y + 100.0f, facing, 1);
}

void CharacterEx::SystemCardBurst() {
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
    SpawnEffect(141, x, y + 100.0f, facing, -1);
    SpawnEffect(142, x, y, facing, -1);
}

void CharacterEx::AdvanceWeatherForecast() {
    if (::g_activeWeather != kNoWeather) return;
    if (::g_forecastWeather >= 0 && ::g_forecastWeather <= 13)
        SetWeatherForecast(::g_forecastWeather + 1);
    else if (::g_forecastWeather == 14)
        SetWeatherForecast(0);
}

bool CharacterEx::StartFallIfUnsupported() {
    if (IsOnGround()) return false;
    if (y <= GetGroundHeight() + 5.0f || actionId == kActionLying ||
        actionId == kActionDownForGood) {
        y = GetGroundHeight();
        return false;
    }
    auto limitSpeed = [this] { speedX = std::clamp(speedX, -10.0f, 10.0f); };
    if (IsHitReaction(actionId)) {
        // The tumble takes its horizontal speed back from the knock-back.
        rotationZ = 0.0f;
        knockBackY = 0.0f;
        knockBackX = -speedX;
        SetAction(kActionAirTumble);
        rotationZ = 0.0f;
        gravity = 0.5f;
    } else if (IsStoryAction(actionId)) {
        rotationZ = 0.0f;
        gravity = 0.5f;
        SetAction(kActionStoryFall);
        rotationZ = 0.0f;
        speedY = 0.0f;
        gravity = 0.5f;
        limitSpeed();
    } else {
        speedY = 0.0f;
        gravity = 0.5f;
        rotationZ = 0.0f;
        limitSpeed();
        SetAction(kActionFall);
    }
    return true;
}

bool CharacterEx::CheckWeatherHighJump(int32_t mode) {
    if (weather != 10 || weatherSuppression != 0 || contactState == 0) return false;
    if (mode == 1) {
        if (contactState != 1 && contactState != 7 && contactState != 9) return false;
    } else if (mode != 0) {
        return false;
    }
    if (stickY >= 0) return false;
    const int32_t toward = StickTowardFront();
    SetAction(toward > 0   ? kActionHighJumpForward
              : toward < 0 ? kActionHighJumpBack
                           : kActionHighJumpUp);
    return true;
}

// ---- Start ------------------------------------------------------------------------

void CharacterEx::StartCommonAction() {
    const int16_t id = actionId;
    if (IsHitReaction(id) || IsGuardAction(id)) {
        StartReaction();
        return;
    }
    if (IsStoryAction(id)) {
        StartStoryAction();
        return;
    }
    if (id >= kActionSkillCardUse && id <= kActionLastSystemCardUse) {
        StartCardUse();
        return;
    }
    auto clearDashWork = [this] { reactionCounter = bounceState = dashCounters[0] = 0; };
    // Button 4 with the stick up turns a jump into a high jump too.
    const bool dashUp = buttons[3] > 0 && stickY < 0;
    auto startJump = [this](uint32_t commandBit, bool held, int16_t highJump) {
        if ((commandBits & commandBit) || held) {
            SetAction(highJump);
            return;
        }
        if (!keepMomentum) ClearVelocity();
        gravity = 0.0f;
    };
    switch (id) {
        case kActionStand:
        case kActionCrouchDown:
        case kActionCrouch:
        case kActionStandUp:
            if (!keepMomentum) ClearVelocity();
            break;
        case kActionJumpUp:
            startJump(kCommandHighJumpUp, dashUp && stickX == 0, kActionHighJumpUp);
            break;
        case kActionJumpForward:
            startJump(kCommandHighJumpForward, dashUp && StickTowardFront() > 0,
                      kActionHighJumpForward);
            break;
        case kActionJumpBack:
            startJump(kCommandHighJumpBack, dashUp && StickTowardFront() < 0, kActionHighJumpBack);
            break;
        case kActionLand:
            PlaySystemSe(kLandSe);
            ClearVelocity();
            break;
        case kActionDashForward:
            keepMomentum = 1;
            ClearVelocity();
            clearDashWork();
            break;
        case kActionDashBack:
        case kActionAirDashForward:
        case kActionAirDashBack:
            ClearVelocity();
            clearDashWork();
            break;
        case kActionHighJumpUp:
        case kActionHighJumpForward:
        case kActionHighJumpBack:
        case 211:
        case kActionLastHighJump:
            if (!keepMomentum) ClearVelocity();
            gravity = 0.0f;
            break;
        case 220:
        case 221:
        case 222:
            ClearVelocity();
            SpawnEffectAbove(69);
            break;
        case 223:
            keepMomentum = 1;
            ClearVelocity();
            SpawnEffectAbove(69);
            clearDashWork();
            break;
        case 224:
        case 225:
        case kActionLastGuardCancel:
            ClearVelocity();
            SpawnEffectAbove(69);
            clearDashWork();
            break;
        default: break;
    }
}

void CharacterEx::StartCardUse() {
    switch (actionId) {
        case kActionSkillCardUse:
            SpawnEffectAbove(71);
            reactionCounter = bounceState = 0;
            if (hand.empty()) break;
            usedCardId = static_cast<int16_t>(hand.front().id);
            contactState = 1;
            ClearVelocity();
            if (hand.front().id >= kFirstSkillCard && hand.front().id <= kLastSkillCard) {
                const int slot = hand.front().id - kFirstSkillCard;
                const uint8_t level =
                    skillLevels[slot] == kSkillUnavailable ? 0 : skillLevels[slot];
                skillLevels[slot] = std::min<uint8_t>(level + 1, kTopSkillLevel);
                // One version of a skill at a time.
                for (int other = slot % 4; other < kSkillCardSlots; other += 4)
                    if (other != slot) skillLevels[other] = kSkillUnavailable;
                SpawnEffect(130 + skillLevels[slot], x, y, 1, 1);
            }
            UseHandCard(0, 1, 60);
            break;
        case 691:
            reactionCounter = bounceState = 0;
            contactState = 1;
            ClearVelocity();
            break;
        case 692:
        case 693:
        case 694:
            SpawnEffectAbove(71);
            reactionCounter = bounceState = 0;
            contactState = 1;
            ClearVelocity();
            UseHandCard(0, 1, 60);
            break;
        case 695:
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            UseHandCard(0, 1, 60);
            break;
        case kActionLastSystemCardUse:
            remainingHits = 1;
            contactState = 0;
            keepMomentum = 0;
            ClearVelocity();
            SpawnEffectAbove(69);
            timeStopRequest = 15;  // the opponent stops for 15 updates
            UseHandCard(0, 1, 60);
            break;
        default: break;
    }
}

// ---- Per update ---------------------------------------------------------------------

void CharacterEx::HandleCommonAction() {
    const int16_t id = actionId;
    if (IsHitReaction(id) || IsGuardAction(id))
        HandleReaction();
    else if (IsStoryAction(id))
        HandleStoryAction();
    else if (id >= kActionSkillCardUse && id <= 694)
        HandleCardUse();
    else if (id >= kActionFirstSpecial && id <= kActionLastSpecial)
        PlayOutAndStand();
}

void CharacterEx::PlayOutAndStand() {
    if (!StartFallIfUnsupported() && AdvanceFrame()) SetAction(kActionStand);
}

void CharacterEx::HandleCardUse() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    auto every = [this](int32_t n) { return actionTicks % n == 0; };
    // "Only": a card's long middle sequence ends here without an animation tick.
    if (sequenceIndex == 1) {
        if (id == 692) {
            cardGauge = SaturateToInt16(static_cast<int32_t>(cardGauge) + 15);
            if (every(15)) SpawnEffect(153, x, y, facing, 1);
            if (every(10)) SpawnEffect(152, x, y, facing, -1);
            if (actionTicks >= 67) {
                NextSequence();
                return;
            }
        } else if (id == 693) {
            if (actionTicks >= 40) {
                NextSequence();
                return;
            }
        } else if (id == 694) {
            if (spiritCapacity < kFullSpirit && orbRepair < kOrbRepairGoal)
                orbRepair = static_cast<int16_t>(std::min(orbRepair + 240, kOrbRepairGoal - 1));
            if (every(15)) SpawnEffect(155, x, y, facing, 1);
            if (every(10)) SpawnEffect(154, x, y, facing, -1);
            if (actionTicks >= 20) {
                NextSequence();
                return;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (id == 691) {
        if (actionTicks == 20) {
            SpawnEffect(70, x, y, facing, 1);
            if (::g_activeWeather == kNoWeather) {
                if (int16_t* timer = g_fighterWorldSeam.weatherTimer) *timer = 999;
                if (::g_forecastWeather != kNoWeather) ChangeWeather(::g_forecastWeather, true);
            } else {
                weatherDrain = 1;
            }
            UseHandCard(0, 1, 60);
        }
        if (actionTicks >= 20) {
            if (every(7)) SpawnEffect(135, x, y, facing, -1);
            if (every(5)) {
                SpawnEffect(136, x + RandomFloat(200) - 100.0f, y, facing, 1);
            }
        }
        return;
    }
    if (!EnteredSequence(1)) return;
    if (id == 692) {
        PlaySystemSe(kCardSe);
    } else if (id == 693) {
        regenerationTimer = 250;
        PlaySystemSe(kCardSe);
    } else if (id == 694) {
        PlaySystemSe(kCardSe);
        spirit =
            std::min(SaturateToInt16(static_cast<int32_t>(spirit) + kFullSpirit), spiritCapacity);
    }
}

}  // namespace dorna
