// Tulva's story side: the card-driven control of story phases and Tulva's
// own story-script commands.
#include <algorithm>
#include <cmath>

#include "battle/StoryScriptCommands.h"
#include "battle/WeatherIds.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

// ---- Card-driven control ----

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kStep = 3, kChoice = 4 };

struct BulletPattern {
    int32_t ringSize, ringPeriod, burstPeriod, burstLimit;
};
constexpr BulletPattern kPatterns[4] = {
    {10, 300, 150, 4}, {10, 300, 140, 6}, {12, 300, 130, 7}, {12, 240, 120, 8}};

}  // namespace

void Tulva::PlanCentringHop() {
    const float s = static_cast<float>(RandomInt(8)) * facing;
    scriptJumpSpeedX = x > 640.0f ? -s : s;
    scriptJumpSpeedY = static_cast<float>(RandomInt(4)) + 8.0f;
    scriptJumpGravity = 0.25f;
}

void Tulva::PlanHop() {
    int16_t& choice = fighterCounters[kChoice];
    choice = static_cast<int16_t>(RandomInt(3));
    if (MatchLevel() <= 1) choice = 0;
    if (choice == 2) {
        PlanCentringHop();
        return;
    }
    if (choice == 0) {
        scriptJumpSpeedX = 2.0f - static_cast<float>(RandomInt(8));
        scriptJumpSpeedY = static_cast<float>(RandomInt(4)) + 8.0f;
        scriptJumpGravity = 0.25f;
        return;
    }
    scriptJumpSpeedY = static_cast<float>(RandomInt(4)) + 8.0f;
    scriptJumpGravity = 0.25f;
    const float j = static_cast<float>(RandomInt(6)) - 3.0f;
    const float gap = target ? std::fabs(target->x - x) : 0.0f;
    scriptJumpSpeedX = std::clamp(gap / (2.0f * scriptJumpSpeedY * 4.0f) + j, -10.0f, 10.0f);
}

void Tulva::RunBulletPattern() {
    const int32_t d = MatchLevel();
    const BulletPattern& p = kPatterns[d];
    ++patternTicks;
    const auto shot = [this](float px, float py, std::initializer_list<float> v) {
        SpawnObjectWith(930, px, py, facing, 1, v, 3);
    };
    if (patternTicks % p.ringPeriod == 0 && d != 0) {
        PlayCharacterSe(0);
        const float a0 = static_cast<float>(RandomInt(30));
        const float step = 360.0f / static_cast<float>(p.ringSize);
        for (int32_t i = 0; i < p.ringSize; ++i)
            shot(x, y + 100.0f, {static_cast<float>(i) * step + a0, 4.0f, 0.0f});
        if (d == 3)
            for (int32_t i = 0; i < p.ringSize; ++i)
                shot(x, y + 100.0f, {static_cast<float>(i) * step + a0 + step / 2.0f, 6.0f, 0.0f});
    }
    if (patternTicks % p.burstPeriod == 60) {
        burstShots = 1;
        burstTicks = 0;
        shot(x, y + 100.0f, {0.0f, 0.0f, 4.0f});
    }
    if (burstShots > 0) {
        if (burstTicks % 4 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            const float r = static_cast<float>(RandomInt(480)) + 20.0f;
            // Both offsets take the cosine, as the pattern was tuned.
            const float c = CosDeg(-a);
            shot(x + facing * r * c, y + 100.0f + r * c, {a, r, 2.0f});
            ++burstShots;
        }
        if (burstShots - 1 > p.burstLimit) burstShots = 0;
        ++burstTicks;
    }
}

void Tulva::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 15) return;
    int16_t& step = fighterCounters[kStep];
    const bool ready = actionId == kActionStoryCardPhase || actionId == kActionStand;
    // Starts a story move Tulva has rules for; the step moves on with it.
    const auto start = [this, &step](int32_t action, int16_t next) {
        if (!Built(action)) return;
        SetAction(action);
        step = next;
    };
    const int32_t group = card / 4;
    if (group == 3) {
        if (step == 0) {
            if (ready) {
                step = 1;
                start(740, 1);
            } else {
                strikeInvulnerability = projectileInvulnerability = 2;
            }
            return;
        }
        RunBulletPattern();
        return;
    }
    if (!ready) return;
    if (step == 0) {
        start(770, 1);
        return;
    }
    switch (group) {
        case 0:
            if (step == 1) {
                TurnToOpponent();
                start(710, 2);
            } else if (step == 2) {
                PlanCentringHop();
                start(701, 1);
            }
            return;
        case 1:
            if (step == 1) {
                TurnToOpponent();
                PlanHop();
                start(701, 2);
            } else if (step == 2) {
                start(720, 1);
            }
            return;
        default:
            if (step == 1) start(730, 1);
            return;
    }
}

// ---- Script commands ----

namespace {

// The reset of the scenes that open on the scrolled stage (138, 139).
void ResetScene(Tulva& t) {
    t.actionWork4 = t.actionWork3 = t.actionWork2 = t.actionWork1 = 0;
    t.actionWork5 = 700;
    t.SetDisplayedWeather(13);
    t.stageOffsetY = 300.0f;
    t.SetStageOffset(0.0f, t.stageOffsetY);
}

}  // namespace

// The story commands whose meaning Tulva shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 105, 110};

bool Tulva::RunCharacterScriptCommand(int32_t command) {
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9: EnterFromLeft(*this); return false;
        case 50:
            x = 70.0f;
            y = 160.0f;
            SetAction(797);
            return false;
        case 101:
            x = 1210.0f;
            y = 160.0f;
            SetAction(798);
            return false;
        case 102:
        case 106:
        case 111: return actionId != kActionStoryCardPhase;
        case 103: StartStoryParticles(*this, 13); return false;
        case 113: SetDisplayedWeather(13); return false;
        case 130:
            x = 800.0f;
            y = 640.0f;
            color = (color & 0xFF000000u) | 0x202020u;
            flightAngle = 100.0f;
            actionWork1 = 0;
            SetAction(780);
            return false;
        case 131: actionWork1 = 1; return false;
        case 132: actionWork1 = 3; return false;
        case 133: SetDisplayedWeather(kWeatherNone); return false;
        case 134: {
            SetAction(781);
            sceneTint = 32;
            const int32_t zeros[3] = {};
            SpawnObject(995, 0.0f, 0.0f, 1, 1, zeros, 3);
            return false;
        }
        case 135:
            SetAction(781);
            SelectSequence(1);
            return false;
        case 138:
            x = 0.0f;
            SetAction(kActionStand);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            floatWork4 = 0.0f;
            ResetScene(*this);
            return false;
        case 139:
            x = 1280.0f;
            SetAction(kActionStoryCardPhase);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            ResetScene(*this);
            return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
