// Elvask as a story opponent: the card-driven decision of its two phases,
// the story intro 770 and the story attacks (the spreads 710 and 711, the
// volleys 720 and 721) with their charge, scaled by the match level.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

namespace {

// The card-driven control's countdown and state (the words the shared
// opening clears).
int16_t& DecisionTimer(CharacterEx& c) { return c.fighterCounters[2]; }
int16_t& DecisionState(CharacterEx& c) { return c.fighterCounters[3]; }

int16_t R16(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }

}  // namespace

// ---- Card-driven control ------------------------------------------------------

void Elvask::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 7) return;
    int16_t& state = DecisionState(*this);
    int16_t& timer = DecisionTimer(*this);
    const bool free = actionId == kActionStand || actionId == kActionStoryCardPhase;
    const bool opponentAlive = target && target->health > 0;
    if (card >= 4) {
        if (phaseStarted && IsInHitReaction()) {
            state = RandomInt(100) > 50 ? 2 : 1;
            timer = 0;
        }
        if (state == 0 && !phaseStarted && free) {
            timer = 600;
            SetAction(770);
            state = RandomInt(100) > 50 ? 2 : 1;
            return;
        }
        if (state == 1 && free && opponentAlive) {
            if (timer < 1) {
                timer = static_cast<int16_t>(600 + R16(180));
                state = 2;
                SetAction(721);
            } else {
                state = 2;
                SetAction(720);
            }
        } else if (state == 2 && free && opponentAlive) {
            TurnToOpponent();
            // Toward the stage centre: at x >= 640 the facing -1 side is ahead.
            const bool ahead = x >= 640.0f ? facing == -1 : facing == 1;
            scriptJumpSpeedX = ahead ? 3.0f + RandomFloat(8) : -3.0f - RandomFloat(8);
            scriptJumpSpeedY = 8.0f + 0.1f * RandomFloat(80);
            scriptJumpGravity = 0.5f;
            state = 1;
            SetAction(701);
        }
        return;
    }
    const int32_t pause = kStoryPause[MatchLevel()];
    if (phaseStarted && IsInHitReaction()) {
        state = 1;
        timer = 0;
    }
    if (state == 0 && !phaseStarted && free) {
        timer = 0;
        SetAction(770);
        state = 3;
        return;
    }
    if (state == 1) {
        if (free && opponentAlive) {
            timer = static_cast<int16_t>(60 + R16(pause));
            state = 3;
            SetAction(710);
        }
    } else if (state == 2) {
        timer = static_cast<int16_t>(60 + R16(240));  // drawn even while busy
        if (free && opponentAlive) {
            timer = static_cast<int16_t>(60 + R16(pause));
            state = 3;
            SetAction(711);
        }
    } else if (state == 3 && free && opponentAlive && timer <= 0) {
        state = RandomInt(100) < 50 ? 1 : 2;
    }
}

// ---- Story intro and attacks ----------------------------------------------------

bool Elvask::StartStoryAttack() {
    if (!IsOneOf(actionId, {710, 711, 720, 721})) return false;
    StartInPlace();
    keepMomentum = 0;
    return true;
}

bool Elvask::UpdateStoryAttack() {
    switch (actionId) {
        case 770: {
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 5)) {
                const int32_t emblem[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                           FloatParameter(1.0f)};
                OpenStoryPhase(0, emblem, 3);
            }
            return true;
        }
        case 710:
        case 711: UpdateStorySpread(); return true;
        case 720:
        case 721: UpdateStoryVolley(); return true;
        default: return false;
    }
}

void Elvask::SpawnAtHand(int16_t id, float a, float d, std::initializer_list<float> values) {
    Spawn(id, x + facing * (SpawnX() + d * CosDeg(-a)), y - SpawnY() + d * SinDeg(-a), 1, values);
}

void Elvask::StoryCharge(int16_t first, int16_t second) {
    auto spark = [this] {
        const float a = RandomFloat(360);
        const float d = 200.0f + RandomFloat(400);
        const float k = RandomInt(100) > 49 ? 1.0f : 0.0f;
        SpawnAtHand(970, a, d, {a, d, k});
    };
    const bool even = actionTicks % 2 == 0;
    if (sequenceIndex == first) {
        if (even) spark();
    } else if (sequenceIndex == second) {
        if (even && actionTicks <= actionWork1 - 30) spark();
        if (actionTicks >= actionWork1) {
            NextSequence();
            TurnToOpponent();
        }
    }
}

void Elvask::StoryFan(int16_t id, float upper, float lower, float r) {
    ClampOpponentAngle(upper, lower);
    const float theta = aimAngle;
    const int32_t n = static_cast<int32_t>(flightAngle);
    const float s = floatWork3;
    for (int32_t i = 0; i < n; ++i) {
        const float b = theta + static_cast<float>(i) * s - s * static_cast<float>(n) / 2.0f;
        SpawnAtHand(id, b, r, {b, 15.0f, 0.0f});
    }
}

bool Elvask::StoryAirMovement() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 9) return StartFallIfUnsupported();
    if (s >= 1 && s <= 6) {
        speedY = std::max(speedY - 0.35f, 0.5f);
        speedX *= 0.98f;
        return false;
    }
    speedY -= gravity;
    return LandIntoSequence(9);
}

void Elvask::StoryAirJump() {
    TurnToOpponent();
    const float draw = RandomFloat(18);
    const bool ahead = x <= 640.0f ? facing == 1 : facing == -1;
    speedX = ahead ? draw : -draw;
    speedY = 12.5f + 0.1f * RandomFloat(50);
    gravity = 0.2f;
    const StoryAttackLevel& v =
        actionId == 711 ? kStorySpreadAir[MatchLevel()] : kStoryVolleyAir[MatchLevel()];
    actionWork1 = v.charge;
    flightAngle = v.shots;
    floatWork3 = v.step;
}

void Elvask::UpdateStorySpread() {
    const bool air = actionId == 711;
    const StoryAttackLevel& v =
        air ? kStorySpreadAir[MatchLevel()] : kStorySpreadGround[MatchLevel()];
    if (air ? StoryAirMovement() : StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    const int16_t release = air ? 6 : 3;
    // The level's numbers first: the charge of the ground spread runs on in
    // this very sequence.
    if (EnteredSequence(1)) {
        if (air) {
            StoryAirJump();
        } else {
            actionWork1 = v.charge;
            flightAngle = v.shots;
            floatWork3 = v.step;
        }
    }
    if (air)
        StoryCharge(3, 4);
    else
        StoryCharge(0, 1);
    if (EnteredSequence(release)) {
        PlayCharacterSe(35);
        if (air)
            StoryFan(900, 90.0f, -90.0f, 100.0f);
        else
            StoryFan(900, 45.0f, -45.0f, 25.0f);
        actionWork1 = v.release;
    } else if (sequenceIndex == release && actionTicks > actionWork1) {
        NextSequence();
    }
}

void Elvask::UpdateStoryVolley() {
    const bool air = actionId == 721;
    const int32_t level = MatchLevel();
    if (air ? StoryAirMovement() : StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        if (air) {
            StoryAirJump();
        } else {
            floatWork1 = kStoryVolleyGround[level].shots;
            actionWork1 = kStoryVolleyGround[level].charge;
        }
    }
    if (air)
        StoryCharge(3, 4);
    else
        StoryCharge(0, 1);
    if (air) {
        if (EnteredFrame(5, 2)) {
            PlayCharacterSe(30);
            const int32_t n = static_cast<int32_t>(flightAngle);
            const float s = floatWork3;
            for (int32_t i = 0; i < n; ++i) {
                const float c = static_cast<float>(i) * s + 90.0f -
                                s * static_cast<float>(n) / 2.0f + 10.0f - RandomFloat(20);
                SpawnAtHand(910, c, 100.0f, {c, 6.0f, 0.0f});
            }
            actionWork1 = kStoryVolleyAir[level].release;
        }
        if (sequenceIndex == 6 && actionTicks > actionWork1) NextSequence();
        return;
    }
    if (EnteredSequence(3)) {
        TurnToOpponent();
        PlayCharacterSe(30);
        actionWork1 = kStoryVolleyGround[level].release;
    }
    if (sequenceIndex != 3) return;
    if (actionTicks % 3 == 0 && floatWork1 > 0.0f) {
        const float a = -60.0f - RandomFloat(25);
        SpawnAtHand(910, a, 100.0f, {a, 7.5f + RandomFloat(8), 0.0f});
        floatWork1 -= 1.0f;
    }
    if (actionTicks > actionWork1) NextSequence();
}
