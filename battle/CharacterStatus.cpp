// The status update: turns the fighter's lasting states (card timers,
// regeneration, the weather's rules, the rules against a story opponent)
// into this frame's values, in a fixed order, drawing random numbers in a
// fixed order.
#include <algorithm>
#include <cmath>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Tint bytes of the colour wheel at p degrees (0..359): six 60-degree
// segments, one byte full, one rising or falling, the third 0.
void ColourWheel(int32_t p, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const int32_t segment = std::clamp(p / 60, 0, 5);
    const float f = static_cast<float>(p - segment * 60) / 60.0f;
    const uint8_t rising = static_cast<uint8_t>(std::clamp(TruncToInt32(255.0f * f), 0, 255));
    const uint8_t falling =
        static_cast<uint8_t>(std::clamp(TruncToInt32(255.0f - 255.0f * f), 0, 255));
    red = green = blue = 0;
    switch (segment) {
        case 0: red = 255, green = rising; break;
        case 1: green = 255, red = falling; break;
        case 2: green = 255, blue = rising; break;
        case 3: blue = 255, green = falling; break;
        case 4: blue = 255, red = rising; break;
        default: red = 255, blue = falling; break;
    }
}

}  // namespace

// Step 8: the player's fighter against a story opponent. False when the
// update ends here.
bool CharacterEx::UpdateStoryOpponentRules() {
    if (controlMode != 0 || !target || target->controlMode != 2) return true;
    const bool protect = InRange(actionId, 197, 199) ||
                         (actionId == 70 && sequenceIndex == 0 && actionTicks >= 18) ||
                         ((actionId == 180 || actionId == 181) && sequenceIndex == 0);
    if (protect) {
        protectionTimer = 60;
        limit = 100;
    }
    if (protectionTimer > 0) {
        --protectionTimer;
        strikeInvulnerability = projectileInvulnerability = 2;
    }
    if (!floating) return true;
    if (actionId == 9) TurnToOpponent();
    snapToGround = 0;
    airActionCount = 0;
    auto recover = [this] {
        rotationZ = 0.0f;
        SetAction(9);
        speedX = speedY = 0.0f;
        protectionTimer = 60;
        limit = 100;
    };
    if (!IsInHitReaction()) {
        speedY *= 0.98f;
        gravity *= 0.9f;
        if (hitStop == 0 && target->timeStop == 0) {
            if (y < -200.0f) {
                gravity = 0.0f;
                if (speedY < 0.0f) speedY *= 0.9f;
            }
            y += std::clamp((240.0f - y) * 0.025f, -12.0f, 12.0f);
            if (actionId < 10 || InRange(actionId, 200, 299)) {
                auto toward = [](float& v, float step) {
                    if (v > 0.0f)
                        v = std::max(v - step, 0.0f);
                    else if (v < 0.0f)
                        v = std::min(v + step, 0.0f);
                };
                const int32_t h = stickX * facing;
                if (h > 0) {
                    if (speedX < 8.0f) speedX += 0.5f;
                } else if (h < 0) {
                    if (speedX > -8.0f) speedX -= 0.5f;
                } else {
                    toward(speedX, 0.5f);
                }
                if (stickY < 0) {
                    if (speedY < 12.0f) speedY += 0.5f;
                } else if (stickY > 0) {
                    if (speedY > -12.0f) speedY -= 0.5f;
                } else {
                    toward(speedY, 0.5f);
                }
            }
        }
        return true;
    }
    if (health > 0) {
        if (y < -600.0f) {
            recover();
            return false;
        }
        return true;
    }
    if (y < -600.0f) y = -600.0f;
    if (actionTicks > 300) {
        recover();
        down = 0;
        ready = 1;
        return false;
    }
    return true;
}

void CharacterEx::ApplyWeatherRules() {
    CharacterEx* opponent = dynamic_cast<CharacterEx*>(target);
    switch (weather) {
        case 1: firstOptionalFactor = 1.25f; break;
        case 2: cardGaugeFactor *= 2.0f; break;
        case 3:
            if (!InRange(actionId, 500, 599)) {
                std::fill(std::begin(specialPermissions), std::end(specialPermissions), 0);
                levelCounter = 0;
            }
            break;
        case 4: secondOptionalFactor = 1.25f; break;
        case 5: barrierFlag = 1; break;
        case 8: hardCrushFlag = 1; break;
        case 9: allSkillsFlag = 1; break;
        case 16: firstHitCounterFlag = 1; break;
        case 11:
            freeCardFlag = 1;
            if (!redrawDone) {
                RedrawHand();
                redrawDone = 1;
            }
            break;
        case 6: drainFactor = 0.5f; break;
        case 7: cardDrainFactor = 0.5f; break;
        case 12: {
            if (side == 0)
                distanceTarget = TruncToInt16(480.0f + 480.0f * SinDeg(weatherPhase));
            else if (opponent)
                distanceTarget = opponent->distanceTarget;
            if (actionId < 500 && !InRange(actionId, 100, 111) && target) {
                weatherPhase += 0.5f;
                const float pull = std::clamp(
                    (std::fabs(target->x - x) - static_cast<float>(distanceTarget)) * 0.01f, -3.0f,
                    3.0f);
                const bool facingAway =
                    (x > target->x && facing == 1) || (x < target->x && facing == -1);
                if (facingAway)
                    target->carrySpeed -= pull;
                else
                    target->carrySpeed = pull;
            }
            break;
        }
        case 13:
            armourFactor = 0.0f;
            guardLock = 1;
            break;
        case 14:
            if (IsInHitReaction()) {
                absorbFlag = 0;
            } else if (!absorbFlag && target && target->IsInHitReaction()) {
                absorbLevel = static_cast<int16_t>(std::min(absorbLevel + 3, 15));
                absorbFlag = 1;
                if (opponent) opponent->absorbLevel = absorbLevel;
                CutWeatherTimer(0.9f);
                SpawnObject(1110, x, 0.0f, facing, -1, nullptr, 0);
            }
            if (absorbFlag && g_battleFrame % 10 == 0)
                health = static_cast<int16_t>(std::min(health + absorbLevel + 5, 10000));
            break;
        case 17: {
            const float h = std::min(y - 100.0f, 600.0f);
            if (h > 0.0f) {
                int32_t loss = TruncToInt32(h * 5.0f / 600.0f);
                if (IsInHitReaction()) loss /= 2;
                // Never below 1 (and a fighter already at 0 stays there).
                health = static_cast<int16_t>(
                    std::max<int32_t>(health - loss, std::min<int32_t>(health, 1)));
                attackFactor = 1.0f + h * 0.35f / 600.0f;
            }
            break;
        }
        case 18: hardKnockdown = 1; break;
        default: break;  // 10 and 15 act elsewhere
    }
}

void CharacterEx::UpdateStatus() {
    auto r = [](uint32_t n) { return static_cast<int32_t>(RandomInt(n)); };

    // 1. Periodic object.
    if (periodicObjectTimer > 0 && timeStop == 0 && hitStop == 0 && periodicObjectTimer % 15 == 0) {
        const int32_t dy = r(150);
        const int32_t dx = r(200);
        const int32_t params[3] = {0, 0, 0};
        SpawnObject(1260, x + 100.0f - static_cast<float>(dx), y + 100.0f + static_cast<float>(dy),
                    1, 1, params, 3);
    }
    // 2. Spark flag.
    if (weatherImmunity >= 1 && timeStop == 0)
        sparkFlag = 1;
    else if (sparkFramesLeft < 1)
        sparkFlag = 0;
    // 3. Spell cards.
    opponentInSpellCard = target && InRange(target->actionId, 600, 689) ? 1 : 0;
    if (InRange(actionId, 600, 689)) cardGainBlockTimer = 120;
    // 4. Knocked out.
    if (health <= 0) periodicObjectTimer = weatherImmunity = healthRegenTimer = 0;
    if (target && target->health <= 0) periodicObjectTimer = weatherImmunity = 0;
    if (controlMode == 2 && health <= 0 && IsInHitReaction()) {
        if (g_battleWorldSeam.showCardName) g_battleWorldSeam.showCardName(side, 0, 0);
        spellBackgroundTimer = 0;
        if (g_battleWorldSeam.setSpellBackground) g_battleWorldSeam.setSpellBackground(side, 0);
    }
    // 5. An absorbed melee hit pushes the attacker away.
    if (hitStop == 0 && absorbPush > 0.0f && meleeHit) {
        carrySpeed -= absorbPush;
        absorbPush = std::max(absorbPush - 5.0f, 0.0f);
    }
    // 6. Health regeneration.
    if (healthRegenTimer > 0) {
        const bool stop = IsInHitReaction();
        health = static_cast<int16_t>(std::min(health + 4, static_cast<int32_t>(maxHealth)));
        if (healthRegenTimer % 15 == 0) SpawnEffect(151, x, y, facing, 1);
        if (healthRegenTimer % 10 == 0 && GetGroundHeight() >= y)
            SpawnEffect(150, x, y, facing, -1);
        --healthRegenTimer;
        if (stop) healthRegenTimer = 0;
    }
    // 7. Weather reset (system card 14).
    if (weatherReset) {
        int32_t* timer = g_battleEffectSeam.weatherTimer;
        if (g_activeWeather != kWeatherNone && timer) {
            if (*timer >= 3) {
                *timer -= 3;
            } else {
                *timer = 0;
                weatherReset = 0;
            }
        } else {
            weatherReset = 0;
        }
    }
    // 8. Against a story opponent.
    if (!UpdateStoryOpponentRules()) return;
    // 9. Status effect.
    uint8_t& statusShown = fighterFlags[3];
    if (limit >= 100 && !statusShown) {
        SpawnEffect(112, x, y + 100.0f, facing, -1);
        SpawnEffect(137, x, y + 100.0f, facing, -1);
        statusShown = 1;
    }
    if (!IsInHitReaction() && absorbTimer <= 0 && protectionTimer == 0) statusShown = 0;
    // 10. Spark emitter.
    if (sparkFlag) {
        if (--sparkFramesLeft == 0) sparkFlag = 0;
        if (sparkDelay < 1) {
            sparkDelay = 60 + r(60);
            const int32_t p1 = r(360);
            const int32_t p2 = 90 + r(60);
            const int32_t d = 25 - r(50);
            const int32_t dx = r(100);
            const int32_t params[3] = {p1, p2, 0};
            SpawnObject(980, x - 50.0f + static_cast<float>(dx), y + static_cast<float>(d), facing,
                        d >= 0 ? -1 : 1, params, 3);
        } else {
            --sparkDelay;
        }
    }
    // 11.
    bonusIndex = -1;
    // 12. Clean-up of the weathers not in force.
    if (weather != 3 || weatherImmunity != 0) {
        std::fill(std::begin(specialPermissions), std::end(specialPermissions), 1);
        levelCounter = 0;
    }
    if (weather != 11) redrawDone = 0;
    if (weather != 12) {
        weatherPhase = 0.0f;
        distanceTarget = 480;
    }
    if (weather != 14) absorbFlag = 0, absorbLevel = 0;
    if (weather != 18) {
        weather18Flag = 0;
        for (auto& row : weather18Columns) std::fill(std::begin(row), std::end(row), 0.0f);
        for (int x0 = 0; x0 <= 1120; x0 += 160)
            SetGroundHeight(static_cast<float>(x0), static_cast<float>(x0 + 159), 0.0f);
    }
    // 13. Per-frame reset of the factors.
    cardGaugeFactor = attackFactor = defenceFactor = armourFactor = 1.0f;
    firstOptionalFactor = secondOptionalFactor = moveSpeedFactor = 1.0f;
    drainFactor = cardDrainFactor = hitTallyPenalty = 0.0f;
    noGuardOrbCost = 0;
    barrierFlag = hardCrushFlag = allSkillsFlag = firstHitCounterFlag = freeCardFlag = 0;
    guardLock = 0;
    hardKnockdown = 0;
    if (buttons[5] == 0 || buttons[5] > 2) dashCardFlag = 0;
    // 14. Computer level.
    if (controlMode == 2) {
        switch (g_cpuLevel) {
            case 0: attackFactor = 0.95f; break;
            case 1: attackFactor = 1.0f; break;
            case 2: attackFactor = 1.2f; break;
            case 3: attackFactor = 1.5f; break;
            default: break;
        }
    }
    // 15. Card-gain block.
    if (cardGainBlockTimer != 0) {
        cardGaugeFactor = 0.0f;
        --cardGainBlockTimer;
    }
    // 16. The effective weather's rules.
    if (weatherImmunity == 0) ApplyWeatherRules();
    // 17. Time-stop display.
    if (timeStopDisplayTimer > 0) {
        --timeStopDisplayTimer;
        if (target)
            target->colorMode = timeStopDisplayTimer == 0 ? kColorModePlain : kColorModeGrey;
    }
    // 18. Spirit boost.
    if (spiritBoostFrames > 0.0f) {
        const int32_t frames = TruncToInt32(spiritBoostFrames);
        if (frames % 15 == 0) SpawnEffect(155, x, y, facing, 1);
        if (frames % 10 == 0) SpawnEffect(154, x, GetGroundHeight(), facing, -1);
        spirit = static_cast<int16_t>(std::min(spirit + 25, static_cast<int32_t>(spiritLimit)));
        spiritBoostFrames -= 1.0f;
    }
    // 19. Speed.
    if (speedLevel >= 1) {
        static constexpr float kSpeed[4] = {1.05f, 1.1f, 1.15f, 1.2f};
        moveSpeedFactor = kSpeed[std::min<int32_t>(speedLevel, 4) - 1];
    }
    if (weather == 10 && weatherImmunity == 0) moveSpeedFactor = 1.4f;
    // 20. Card-18 and card-4 levels.
    attackFactor *= 1.0f + 0.1f * card18Level;
    defenceFactor *= 1.0f + 0.075f * card18Level;
    if (const int32_t level4 = TruncToInt32(card4Level); level4 >= 1) {
        static constexpr float kDefence[4] = {0.95f, 0.9f, 0.85f, 0.7f};
        defenceFactor *= kDefence[std::min(level4, 4) - 1];
    }
    // 21. Card-17 timer.
    if (card17Timer > 0) {
        armourFactor *= 0.5f;
        if (colorMode == kColorModePlain) colorMode = kColorModeSolid;
        tintBlue = 0;
        const int32_t t = std::clamp(
            TruncToInt32(64.0f - 64.0f * CosDeg(8.0f * static_cast<float>(card17Timer))), 0, 255);
        tintGreen = tintRed = static_cast<uint8_t>(t);
        if (--card17Timer == 0) colorMode = kColorModePlain;
    }
    // 22. Guard push.
    carrySpeed -= guardPush;
    guardPush = std::max(guardPush - 1.0f, 0.0f);
    // 23. Card-19 timer.
    if (card19Timer > 0) {
        strikeInvulnerability = std::max<int16_t>(strikeInvulnerability, 2);
        projectileInvulnerability = std::max<int16_t>(projectileInvulnerability, 2);
        --card19Timer;
        if (colorMode == kColorModePlain) colorMode = kColorModeSolid;
        ColourWheel((card19Timer * 8) % 360, tintRed, tintGreen, tintBlue);
        if (card19Timer == 0) {
            colorMode = kColorModePlain;
            card19Count = 0;
        }
    }
}
