#include "earlier/battle/MatchRules.h"

#include <algorithm>
#include <vector>

#include "common/battle/Environment.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/Weather.h"
#include "engine/MathUtil.h"

namespace dorna {

void StepWeatherTimer(int16_t& timer, uint32_t battleFrame) {
    if (::g_activeWeather == kWeatherNone) {
        if (timer < INT16_MAX) ++timer;
        if (::g_forecastWeather == kWeatherNone && timer >= 499) {
            // RandomInt (15) can return 15 for its topmost words, which is no
            // weather: held to 14 (a random one). The draw is unchanged.
            const uint32_t w = std::min<uint32_t>(RandomInt(15), kWeatherRandom);
            Environment::SetWeatherForecast(static_cast<int32_t>(w));
        } else if (timer >= 999) {
            timer = 999;
            Environment::ChangeWeather(::g_forecastWeather, true);
        }
        return;
    }
    timer = static_cast<int16_t>(timer - static_cast<int16_t>(battleFrame & 1u));
    if (timer <= 0) {
        timer = 0;
        Environment::ChangeWeather(kWeatherNone, true);
    }
}

std::deque<int32_t> DrawArcadeLadder(int32_t playerCharacter, bool has13, bool has14) {
    std::vector<int32_t> candidates;
    for (int32_t id = 0; id <= 12; ++id)
        if (id != playerCharacter) candidates.push_back(id);
    std::deque<int32_t> ladder;
    for (int i = 0; i < 7; ++i) {
        const uint32_t n = static_cast<uint32_t>(candidates.size());
        // RandomInt (n) can return n for its topmost words: held to the last
        // candidate. The draw is unchanged.
        const uint32_t pick = std::min(RandomInt(n), n - 1);
        ladder.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    if (has13) ladder.push_back(13);
    if (has14) ladder.push_back(14);
    // An opponent without a class would end the arcade at its match: the
    // next fighter that can be built stands in (the draws stay the same).
    for (int32_t& id : ladder)
        if (const int32_t built = BuildableFighterFrom(id, kCharacterIdCount); built >= 0)
            id = built;
    return ladder;
}

int32_t ArcadeStageForCounter(int32_t stageCounter, int32_t current) {
    static constexpr int32_t kStages[9] = {0, 0, 1, 1, 2, 2, 3, 4, 5};
    if (stageCounter < 0 || stageCounter > 8) return current;
    return kStages[stageCounter];
}

uint32_t StoryRoundEndLimit(int32_t kind) {
    if (kind == 1) return 120;
    if (kind == 2) return 180;
    return 0;
}

int32_t StoryRoundEndEffect(int32_t kind) {
    switch (kind) {
        case 0: return 22;
        case 1: return 18;
        case 2: return 17;
        default: return -1;
    }
}

int32_t StoryDamageScore(int32_t damageTaken, int32_t current) {
    if (damageTaken > 5000) return -3;
    if (damageTaken > 2500) return -2;
    if (damageTaken > 0) return -1;
    return current;
}

StoryAfterMatch StoryAfterMatchScene(bool playerLost, int32_t stageId) {
    if (!playerLost) return StoryAfterMatch::Win;
    return stageId == 6 ? StoryAfterMatch::Exit : StoryAfterMatch::Lose;
}

}  // namespace dorna
