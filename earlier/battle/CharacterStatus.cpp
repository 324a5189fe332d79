// The fighter's status, run first in every update: the timed status effects
// and the rules of the weather in effect for the fighter, turned into this
// update's factors and flags. Also the commands the story scripts send to a
// fighter, and this class's part of the round reset.
#include <algorithm>
#include <cmath>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

FighterWorldSeam g_fighterWorldSeam;

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int16_t kPeriodicObject = 980;

}  // namespace

void CharacterEx::UpdateStatus() {
    // 1. The periodic effect runs with the weather suppression.
    if (weatherSuppression > 0 && timeStop == 0)
        periodicEffect = 1;
    else if (periodicDuration <= 0)
        periodicEffect = 0;
    // 2.
    opponentInSpell = opponent && IsSpellCardAction(opponent->actionId) ? 1 : 0;
    // 3. A knock-out ends the timed effects.
    if (health <= 0) weatherSuppression = regenerationTimer = extraStatusTimer = 0;
    if (opponent && opponent->health <= 0) weatherSuppression = extraStatusTimer = 0;
    // The special lock runs out here, beside the timers the post-update counts.
    if (extraStatusTimer > 0) --extraStatusTimer;
    // 4. A story card's banner and background end with its holder.
    if (health <= 0 && controlMode == kControlStoryCards && IsInHitReaction()) {
        ShowFrontCardName(0);
        ShowSpellBackground(0, 0);
    }
    // 5. Regeneration.
    if (regenerationTimer > 0) {
        if (IsInHitReaction()) regenerationTimer = 0;
        health = static_cast<int16_t>(std::min<int32_t>(health + 4, maxHealth));
        if (regenerationTimer % 15 == 0) SpawnEffect(151, x, y, facing, 1);
        if (regenerationTimer % 10 == 0 && y <= GetGroundHeight())
            SpawnEffect(150, x, y, facing, -1);
        --regenerationTimer;
    }
    // 6. Weather drain: the weather in effect runs out three times as fast.
    if (weatherDrain == 1) {
        int16_t* timer = g_fighterWorldSeam.weatherTimer;
        if (::g_activeWeather == kNoWeather || !timer) {
            weatherDrain = 0;
        } else if (*timer < 3) {
            *timer = 0;
            weatherDrain = 0;
        } else {
            *timer = static_cast<int16_t>(*timer - 3);
        }
    }
    // 7. The combo limit's mark.
    if (limitCounter >= 100 && !limitEffectShown) {
        SpawnEffect(112, x, y + 100.0f, facing, -1);
        SpawnEffect(137, x, y + 100.0f, facing, -1);
        limitEffectShown = 1;
    }
    if (!IsInHitReaction() && limitGrace == 0) limitEffectShown = 0;
    // 8. The periodic effect's objects; the draws stay in this order.
    if (periodicEffect) {
        if (--periodicDuration <= 0) periodicEffect = 0;
        if (periodicInterval <= 0) {
            periodicInterval = 60 + static_cast<int32_t>(RandomInt(60));
            const float angle = RandomFloat(360);
            const float speed = 90.0f + RandomFloat(60);
            const int32_t dy = 25 - static_cast<int32_t>(RandomInt(50));
            const float dx = RandomFloat(100) - 50.0f;
            const float params[3] = {angle, speed, 0.0f};
            SpawnObject(kPeriodicObject, x + dx, y + static_cast<float>(dy), facing,
                        dy >= 0 ? -1 : 1, params, 3);
        } else {
            --periodicInterval;
        }
    }
    // 9.
    skillSlot = kNoSkillSlot;
    if (weather != 3 || weatherSuppression != 0)
        std::fill(std::begin(actionPermissions), std::end(actionPermissions), 1);
    // 10. This update's factors start neutral.
    cardGainFactor = 1.0f;
    std::fill(std::begin(weatherFlags), std::end(weatherFlags), 0);
    attackFactor = defenceFactor = 1.0f;
    std::fill(std::begin(damageFactors), std::end(damageFactors), 1.0f);
    guardDisabled = 0;
    weatherFactors[0] = weatherFactors[1] = 0.0f;
    // 11. The weather's rules.
    if (weatherSuppression > 0) return;
    ApplyWeatherRules();
}

void CharacterEx::ApplyWeatherRules() {
    switch (weather) {
        case 1: damageFactors[1] = 1.25f; break;
        case 2: cardGainFactor = 2.0f; break;
        case 3:
            if (!InRange(actionId, kActionFirstSpecial, kActionLastSpecial))
                std::fill(std::begin(actionPermissions), std::end(actionPermissions), 0);
            break;
        case 4: damageFactors[2] = 1.25f; break;
        case 6: weatherFactors[0] = 0.5f; break;
        case 7: weatherFactors[1] = 0.5f; break;
        case 8: weatherFlags[0] = 1; break;
        case 9: weatherFlags[1] = 1; break;
        case 11: weatherFlags[3] = 1; break;
        case 12: {
            // The fighters are pulled toward 480 apart.
            if (!opponent || actionId >= kActionFirstSpellCard || InRange(actionId, 100, 111))
                break;
            float t = std::clamp((std::fabs(opponent->x - x) - 480.0f) * 0.01f, -3.0f, 3.0f);
            if ((x > opponent->x && facing == 1) || (x < opponent->x && facing == -1))
                t = opponent->opponentVelocity - t;
            opponent->opponentVelocity = t;
            break;
        }
        case 13:
            damageFactors[0] = 0.0f;
            guardDisabled = 1;
            break;
        case 17: weatherFlags[2] = 1; break;
        default: break;
    }
}

void CharacterEx::ResetForRound() {
    Character::ResetForRound();
    reactionCounter = bounceState = 0;
    dashCounters[0] = dashCounters[1] = 0;
    usedCardId = 0;
    scriptedJumpDistance = 0.0f;
    std::fill(std::begin(workFloats), std::end(workFloats), 0.0f);
    flightAngle = 0.0f;  // a per-action value like the floats above
    std::fill(std::begin(workBytes), std::end(workBytes), 0);
    limitEffectShown = 0;
    std::fill(std::begin(actionPermissions), std::end(actionPermissions), 0);
    periodicEffect = 0;
    opponentInSpell = 0;
    periodicInterval = periodicDuration = 0;
    std::fill(std::begin(workCounters), std::end(workCounters), 0);
    scriptRelease = 0;
    scriptLanded = 0;
    storedWalkSpeeds[0] = storedWalkSpeeds[1] = 0.0f;
    scriptedJumpSpeedX = scriptedJumpSpeedY = scriptedJumpGravity = 0.0f;
    std::fill(std::begin(workValues), std::end(workValues), 0);
    workCounter = 0;
    storedSpriteOffsets[0] = storedSpriteOffsets[1] = 0;
    weatherDrain = 0;
    weatherSuppression = extraStatusTimer = 0;
    // The first version of each of the four skills, at level 0.
    for (int slot = 0; slot < 4; ++slot) skillLevels[slot] = 0;
}

void CharacterEx::StartWeatherEffect(int32_t weather) {
    SetDisplayedWeather(weather);
    periodicEffect = 1;
    periodicInterval = 0;
    periodicDuration = 180;
}

void CharacterEx::ResetForRoundShadowed() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
}

uint8_t CharacterEx::RunScriptCommand(int32_t command) {
    auto fade = [](bool out, uint32_t argb, int32_t frames) {
        if (g_fighterWorldSeam.screenFade) g_fighterWorldSeam.screenFade(out, argb, frames);
    };
    // Back to the stage's own place; the story's stage 6 gives way to another.
    auto leaveStage = [](int32_t stage) {
        SetStageOffset(0.0f, 0.0f);
        const uint8_t* current = g_fighterWorldSeam.currentStageId;
        if (!current || *current != 6) return;
        SetStage(stage, 0);
        if (g_fighterWorldSeam.playBgm) g_fighterWorldSeam.playBgm("data/bgm/st05.ogg");
    };
    switch (command) {
        case 100:
            x = 1280.0f;
            SetAction(kActionStoryStand);
            return 0;
        case 150:
            if (g_fighterWorldSeam.fixCamera)
                g_fighterWorldSeam.fixCamera(640.0f, static_cast<float>(reactionCounter), 1.0f);
            SetAction(kActionStoryCamera);
            return 0;
        case 151: SetAction(kActionStoryDropIn); return 0;
        case 152: scriptRelease = 1; return 0;
        case 153: SetDisplayedWeather(kNoWeather); return 0;
        case 160: fade(true, kBlack, 60); return 0;
        case 161: fade(false, kBlack, 60); return 0;
        case 162: fade(true, kWhite, 60); return 0;
        case 163: fade(false, kWhite, 180); return 0;
        case 170:
            periodicEffect = 1;
            periodicInterval = 0;
            periodicDuration = 120;
            return 0;
        case 171: periodicEffect = 0; return 0;
        case 180: leaveStage(5); return 0;
        case 181: leaveStage(10); return 0;
        case 182: leaveStage(0); return 0;
        case 200: return actionId == kActionDownForGood && sequenceIndex == 2 ? 0 : 1;
        case 201:
            SetAction(kActionDownForGood);
            SelectSequence(3);
            return 0;
        case 202: return actionId != kActionStand ? 1 : 0;
        default: return RunCharacterScriptCommand(command);
    }
}

}  // namespace dorna
