// Lisket's card-driven (story) control, which both games' Lisket run alike:
// by the front card's group she hops and fires her twin fans (cards 0..3),
// walks, rings and sweeps under a shower of phantom shots round the
// opponent (4..7), or scatters her decoys (8..11). C is a game's Lisket; the
// game clears the input, resets the control words on a hit and hands cards
// 248..255 to the computer before calling RunCardRoutine.
//
// C provides, besides the battle object's fields (x, facing, actionId) and
// SetAction, TurnToOpponent and PlayCharacterSe:
//   Target() (the opponent, may be null; its x, y and health are read)
//   int16_t& ControlWord(i) (the control's words: 2 timer, 3 step, 4 shower)
//   float& JumpSpeedX(), JumpSpeedY(), JumpGravity() (the story jump's)
//   float& WalkForwardSpeed(), WalkBackSpeed() (the story walks')
//   SpawnShowerShot(x, y, {angle, speed, 4}) (object 910, her facing,
//   layer 1).
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace lisket_steps {

// The story idle and the stand, where the routine may start something.
constexpr int16_t kIdleAction = 700;
constexpr int16_t kStandAction = 0;
enum : int { kTimerWord = 2, kStepWord = 3, kShowerWord = 4 };

// Every third count a phantom shot drawn round the opponent; the draws come
// in the order written.
template <class C>
void ShowerAroundOpponent(C& c) {
    int16_t& count = c.ControlWord(kShowerWord);
    ++count;
    const auto* target = c.Target();
    if (count % 3 != 0 || !target) return;
    const float a = RandomFloat(360);
    const float r = 100.0f + RandomFloat(200);
    const float p = RandomFloat(360);
    const float s = 5.0f + RandomFloat(8);
    c.SpawnShowerShot(target->x + CosDeg(a) * r, target->y + 100.0f + SinDeg(a) * r, {p, s, 4.0f});
    c.PlayCharacterSe(2);
}

// Cards 4..7, step 1: a jump or a walk when idle; a walk that ran out
// returns to the story pose.
template <class C>
void ChooseWalk(C& c) {
    int16_t& step = c.ControlWord(kStepWord);
    int16_t& timer = c.ControlWord(kTimerWord);
    const bool idle = c.actionId == kIdleAction || c.actionId == kStandAction;
    if (idle) {
        if (RandomInt(100) < 50) {
            c.TurnToOpponent();
            c.JumpSpeedX() = 5.0f + RandomFloat(5);
            c.JumpSpeedY() = 12.0f + RandomFloat(4);
            c.JumpGravity() = 0.3f;
            c.SetAction(701);
            step = 3;
            return;
        }
        // Near an edge she walks toward the middle; elsewhere a draw picks
        // the way.
        const bool right = c.facing == 1;
        const bool nearEdge = right ? c.x < 180.0f : c.x > 1100.0f;
        const bool ahead = nearEdge || RandomInt(100) > 50;
        const float speed = right == nearEdge ? 6.0f : 5.0f;
        if (ahead)
            c.WalkForwardSpeed() = speed;
        else
            c.WalkBackSpeed() = -speed;
        c.SetAction(ahead ? 705 : 706);
        timer = static_cast<int16_t>(60 + RandomInt(30));
        return;
    }
    if ((c.actionId == 705 || c.actionId == 706) && timer <= 0) {
        c.SetAction(kIdleAction);
        step = 3;
    }
}

// One update of the routine of the front card `card`.
template <class C>
void RunCardRoutine(C& c, int32_t card) {
    if (card < 0 || card > 11) return;
    int16_t& step = c.ControlWord(kStepWord);
    int16_t& timer = c.ControlWord(kTimerWord);
    const bool idle = c.actionId == kIdleAction || c.actionId == kStandAction;
    const auto* target = c.Target();
    const bool opponentStands = target && target->health > 0;
    if (step == 0) {
        if (!idle) return;
        c.SetAction(770);
        if (card / 4 == 1) c.ControlWord(kShowerWord) = 0;
        step = 1;
        return;
    }
    switch (card / 4) {
        case 0:
            if (!opponentStands || !idle) return;
            if (step == 1) {
                c.TurnToOpponent();
                c.SetAction(710);
                step = 2;
            } else if (step == 2) {
                c.TurnToOpponent();
                c.JumpSpeedX() = RandomFloat(15);
                c.JumpSpeedY() = 8.0f + RandomFloat(4);
                c.JumpGravity() = 0.3f;
                c.SetAction(701);
                step = 1;
            }
            return;
        case 1:
            if (c.actionId != 770) ShowerAroundOpponent(c);
            if (step == 1) {
                ChooseWalk(c);
            } else if (step == 3) {
                if (!opponentStands) {
                    step = 1;
                    return;
                }
                if (!idle) return;
                c.TurnToOpponent();
                c.SetAction(RandomInt(100) <= 60 ? 725 : 726);
                step = 1;
            }
            return;
        default:
            if (!opponentStands || !idle) return;
            if (step == 1) {
                c.TurnToOpponent();
                c.SetAction(730);
                step = 2;
            } else if (step == 2 && timer <= 0) {
                c.TurnToOpponent();
                c.JumpSpeedX() = 10.0f + RandomFloat(5);
                c.JumpSpeedY() = 8.0f + RandomFloat(4);
                c.JumpGravity() = 0.5f;
                c.SetAction(702);
                step = 1;
            }
            return;
    }
}

}  // namespace lisket_steps

namespace lisket_steps {

// Lisket's own story commands both games answer alike: the walk-ins from
// either side (50, 101) and the weather shown on the stage (103 its
// particles, 104 none, 113 the eleventh). C provides x, y, SetAction,
// StartWeatherParticles(n) and ShowWeather(n). False for any other command.
template <class C>
bool RunOwnStoryCommand(C& c, int32_t command) {
    switch (command) {
        case 50:
        case 101:
            c.x = command == 50 ? 280.0f : 1000.0f;
            c.y = 0.0f;
            c.SetAction(command == 50 ? 797 : 798);
            return true;
        case 103: c.StartWeatherParticles(11); return true;
        case 104: c.ShowWeather(0); return true;
        case 113: c.ShowWeather(11); return true;
        default: return false;
    }
}

}  // namespace lisket_steps
