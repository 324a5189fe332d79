// What every fighter shares when it uses the front card of its hand: system
// cards, skill level-ups and the card actions 690..698; and the fighter's
// own object spawn.
#include <algorithm>
#include <cassert>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/EffectSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

namespace {

constexpr int16_t kActionSkillLevelUp = 690;
constexpr int16_t kActionSystemCard = 691;

// Raises card 100 + k in a layout of `skills` skills in `versions` versions:
// 255 (unavailable) and 0 give 1, at most 4; the skill's other versions
// become unavailable. Returns the new level, or 0 outside the layout.
int32_t RaiseLevel(int8_t* levels, int32_t k, int32_t skills, int32_t versions) {
    if (k < 0 || k >= skills * versions) return 0;
    int32_t level = levels[k];
    level = level <= 0 ? 1 : std::min(level + 1, 4);
    for (int32_t other = k % skills; other < skills * versions; other += skills) levels[other] = -1;
    levels[k] = static_cast<int8_t>(level);
    return level;
}

}  // namespace

CharacterObject* CharacterEx::SpawnObject(int16_t action, float sx, float sy, int8_t f, int8_t l,
                                          const int32_t* values, int32_t count) {
    if (!objectManager) return nullptr;
    return objectManager->CreateObject(nullptr, this, action, sx, sy, f, l, values, count);
}

// ---- Using the front card ------------------------------------------------------------

namespace {

struct CardUse {
    CharacterEx& c;
    void Effect71(float dy = 100.0f) { c.SpawnEffect(71, c.x, c.y + dy, c.facing, 1); }
    void Start(int16_t action) {
        c.rotationZ = 0.0f;
        c.FlushInputHistory();
        c.SetAction(action);
    }
    void UseCard() { c.UseHandCard(0, 0, 60); }
};

}  // namespace

bool CharacterEx::UseSystemCard(int16_t level) {
    // Callers check the hand first; an empty one starts nothing.
    assert(!hand.empty());
    if (hand.empty()) return false;
    const uint16_t id = hand.front().id;
    const bool entry = actionId < 300 || (contactState != 0 && contactState != 3);
    if (!entry) return false;
    CardUse use{*this};

    // 1. Skill level-up.
    if ((stickX != 0 || stickY != 0) && level <= GetActionCancelLevel(kActionSkillLevelUp) &&
        id >= 100 && id <= 199) {
        use.Start(kActionSkillLevelUp);
        return true;
    }
    // 2. Cards started through 691 (17 stands in both lists).
    if ((level < 1 && IsOneOf(id, {2, 4, 5, 6, 10, 14, 17, 18, 19})) ||
        (level < 51 && IsOneOf(id, {7, 16, 17, 20}))) {
        actionWork1 = static_cast<int16_t>(id);
        use.Start(kActionSystemCard);
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        use.Effect71();
        return true;
    }
    // 3..5.
    if (level < 51 && id == 8) {
        actionWork1 = 8;
        use.Start(697);
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        return true;
    }
    if (level < 51 && id == 11) {
        actionWork1 = 11;
        use.Start(698);
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        use.Effect71();
        return true;
    }
    if (level < 51 && id == 3) {
        actionWork1 = 3;
        use.Start(200);
        ConsumeSpirit(1000, 60);
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        use.Effect71();
        dashCardFlag = 1;
        return true;
    }
    // 6. Guard cancel into 696.
    if (id == 13 && level <= GetActionCancelLevel(696) && actionId >= 150 && actionId <= 157) {
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        use.Start(696);
        return true;
    }
    // 7. Guard push: once per guard reaction, the card stays in the hand.
    if (id == 12 && !guardCardUsed && actionId >= 150 && actionId <= 158) {
        FlushInputHistory();
        ConsumeSpirit(200, 120);
        guardPush = 15.0f;
        guardCardUsed = 1;
        use.Effect71(actionId >= 154 && actionId <= 157 ? 50.0f : 100.0f);
        return true;
    }
    // 8.
    if (id == 0 && level <= GetActionCancelLevel(695)) {
        use.UseCard();
        CutWeatherTimerOnSkillUse();
        use.Start(695);
        return true;
    }
    // 9.
    if (level < 51) {
        int16_t action = 0;
        if (id == 1)
            action = 694;
        else if (id == 15)
            action = 693;
        else if (id == 9)
            action = 692;
        if (action != 0) {
            use.UseCard();
            CutWeatherTimerOnSkillUse();
            use.Start(action);
            return true;
        }
    }
    return false;
}

namespace {

void LevelUp(CharacterEx& c, int32_t skills, int32_t versions) {
    if (c.hand.empty()) return;
    const int32_t k = static_cast<int32_t>(c.hand.front().id) - 100;
    const int32_t level = RaiseLevel(c.skillLevels, k, skills, versions);
    c.SpawnEffect(71, c.x, c.y + 100.0f, c.facing, 1);
    // A card outside the layout raises nothing and shows no level.
    if (level > 0) c.SpawnEffect(130 + level, c.x, c.y, 1, 1);
    c.UseHandCard(0, 0, 60);
    c.CutWeatherTimerOnSkillUse();
}

}  // namespace

void CharacterEx::RaiseSkillLevel() {
    assert(!hand.empty());
    LevelUp(*this, 4, 4);
}

void CharacterEx::RaiseSkillLevelFiveSkills() {
    assert(!hand.empty());
    LevelUp(*this, 5, 3);
}

// ---- Card actions ------------------------------------------------------------------------

void CharacterEx::StartCardAction() {
    auto levelEffect = [this](int32_t level) { SpawnEffect(130 + level, x, y, 1, 1); };
    switch (actionId) {
        case kActionSkillLevelUp:
            ClearVelocity();
            if (hand.empty()) return;
            contactState = 1;
            LevelUp(*this, 4, 4);
            return;
        case kActionSystemCard:
            contactState = 1;
            ClearVelocity();
            switch (actionWork1) {
                case 4:
                    card4Level = std::min(card4Level + 1.0f, 4.0f);
                    levelEffect(static_cast<int32_t>(card4Level));
                    break;
                case 5:
                    extraSpiritRegen = static_cast<int16_t>(std::min(extraSpiritRegen + 1, 4));
                    levelEffect(extraSpiritRegen);
                    break;
                case 10: {
                    speedLevel = static_cast<int16_t>(std::min(speedLevel + 1, 4));
                    const int32_t p[3] = {0, 0, FloatParameter(1.0f)};
                    SpawnObject(kObjectGrowingFlash, x, y, facing, 1, p, 3);
                    levelEffect(speedLevel);
                    break;
                }
                case 17: card17Timer = 180; break;
                case 18:
                    card18Level = std::min(card18Level + 1.0f, 4.0f);
                    levelEffect(static_cast<int32_t>(card18Level));
                    break;
                case 19:
                    card19Count = static_cast<int16_t>(std::min(card19Count + 1, 3));
                    if (card19Count < 3) {
                        levelEffect(card19Count);
                    } else {
                        card19Timer = 420;
                        SpawnEffect(139, x, y, 1, 1);
                    }
                    break;
                default: break;
            }
            return;
        case 692:
        case 693:
        case 694:
            SpawnEffect(71, x, y + 100.0f, facing, 1);
            contactState = 1;
            actionWork1 = actionWork2 = 0;
            ClearVelocity();
            return;
        case 695:
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            return;
        case 696:
        case 697:
            remainingHits = 1;
            contactState = 0;
            keepMomentum = 0;
            ClearVelocity();
            SpawnEffect(69, x, y + 100.0f, facing, 1);
            if (actionId == 696) pendingTimeStop = 15;
            return;
        case 698:
            actionWork1 = 0;
            remainingHits = 1;
            contactState = 0;
            keepMomentum = 0;
            ClearVelocity();
            return;
        default: return;
    }
}

void CharacterEx::SystemCardBurstStep(int16_t burstFrame, bool fallEndsStep) {
    if (StartFallIfUnsupported() && fallEndsStep) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, burstFrame)) PlaySystemCardBurst();
}

void CharacterEx::PlaySystemCardBurst() {
    PlaySystemSe(55);
    for (int32_t i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
    SpawnEffect(141, x, y + 100.0f, facing, -1);
    SpawnEffect(142, x, y, facing, -1);
}

bool CharacterEx::HandleCardAction() {
    if (actionId < kActionSkillLevelUp || actionId > 698 || actionId == 695 || actionId == 696)
        return false;
    StartFallIfUnsupported();
    const int16_t action = actionId;
    const int16_t card = actionWork1;
    auto effectPoint = [this](float* px, float* py) {
        const AnchorPoint p = attackFrame ? attackFrame->anchorPoints[0] : AnchorPoint{};
        *px = x + static_cast<float>(facing) * static_cast<float>(p.x);
        *py = y - static_cast<float>(p.y);
    };
    auto spawn3 = [this](int16_t id, float sx, float sy, int8_t f, int8_t l, float a, float b,
                         float c) {
        const int32_t p[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
        SpawnObject(id, sx, sy, f, l, p, 3);
    };

    // Rules of the current sequence.
    if (sequenceIndex == 1) {
        switch (action) {
            case kActionSystemCard:
                if (card == 14 && actionTicks >= 20) {
                    if (actionTicks % 7 == 0) SpawnEffect(135, x, y, facing, -1);
                    if (actionTicks % 5 == 0) {
                        const float r = static_cast<float>(RandomInt(200));
                        SpawnEffect(136, x + r - 100.0f, y, facing, 1);
                    }
                }
                break;
            case 692:
                cardGauge = static_cast<int16_t>(std::min<int32_t>(cardGauge + 15, INT16_MAX));
                if (actionTicks % 15 == 0) SpawnEffect(153, x, y, facing, 1);
                if (actionTicks % 10 == 0) SpawnEffect(152, x, y, facing, -1);
                if (actionTicks > 66) NextSequence();
                break;
            case 693:
                if (actionTicks > 39) NextSequence();
                break;
            case 694:
                if (spiritLimit < kFullSpirit) orbRecoveryTimer = 4799;
                if (actionTicks > 19) NextSequence();
                break;
            case 697:
                if (actionTicks > 24) {
                    speedX = 15.0f;
                    NextSequence();
                }
                break;
            default: break;
        }
    }
    if ((action == 697 && sequenceIndex >= 2) || (action == 698 && sequenceIndex >= 1))
        speedX = std::max(speedX - 0.5f, 0.0f);
    if (action == 698 && sequenceIndex == 2 && actionWork1 == 0 &&
        (contactState == 1 || contactState == 7) && target && target->controlMode != 2) {
        target->DrainCardGauge(500);
        ++actionWork1;
    }

    // The animation's end returns to standing.
    if (AdvanceFrame()) {
        SetAction(0);
        if (action == kActionSystemCard && card == 2) {
            timeStopDisplayTimer = 90;
            pendingTimeStop = 90;
            spawn3(kObjectTimeStopOverlay, 640.0f, 480.0f, 1, -2, 0.0f, 0.0f, 1.0f);
            PlaySystemSe(73);
        }
        return true;
    }

    // Rules of a sequence just begun.
    if (actionTicks != 0 || frameIndex != 0 || frameTimer != 0) return true;
    if (sequenceIndex == 1) {
        switch (action) {
            case kActionSystemCard:
                switch (card) {
                    case 6: spawn3(kObjectAura, x, y, facing, 1, 0.0f, 0.0f, 1.0f); break;
                    case 7: {
                        float px, py;
                        effectPoint(&px, &py);
                        for (int i = 0; i < 3; ++i)
                            spawn3(kObjectHomingShot, px, py, facing, 1,
                                   -105.0f - 30.0f * static_cast<float>(i),
                                   10.0f + 3.0f * static_cast<float>(i), 1.0f);
                        break;
                    }
                    case 14:
                        SpawnEffect(70, x, y, facing, 1);
                        if (g_activeWeather != kWeatherNone) {
                            weatherReset = 1;
                        } else {
                            if (g_battleEffectSeam.weatherTimer)
                                *g_battleEffectSeam.weatherTimer = 999;
                            if (g_forecastWeather != kWeatherNone)
                                ChangeWeather(g_forecastWeather, true);
                        }
                        break;
                    case 16:
                        spawn3(kObjectBlast, x + static_cast<float>(facing) * 200.0f, y, facing, 1,
                               0.0f, 0.0f, 1.0f);
                        break;
                    case 20:
                        spawn3(kObjectFallingMass, x + static_cast<float>(facing) * 200.0f,
                               y + 1024.0f, facing, -1, 0.0f, 0.0f, 1.0f);
                        PlaySystemSe(70);
                        break;
                    default: break;
                }
                break;
            case 692: PlaySystemSe(56); break;
            case 693:
                healthRegenTimer = 250;
                PlaySystemSe(56);
                break;
            case 694:
                PlaySystemSe(56);
                spiritBoostFrames = 180.0f;
                break;
            case 697: {
                PlaySystemSe(72);
                float px, py;
                effectPoint(&px, &py);
                SpawnEffect(138, px, py, facing, 1);
                break;
            }
            case 698: speedX = 10.0f; break;
            default: break;
        }
    } else if (sequenceIndex == 2 && action == 698) {
        PlaySystemSe(29);
    } else if (sequenceIndex == 3 && action == 697) {
        PlaySystemSe(29);
    }
    return true;
}
