// Feldra's card-driven (story) control, which both games' Feldra run alike:
// by the front card's group she hops and fires her ring barrages (cards
// 0..3), fans and shifts (4..7), or leaps to the centre for her final phase
// and its volleys (8..11). C is a game's Feldra; the game clears the input,
// resets the routine on a hit and hands cards 248..255 to the computer
// before calling RunCardRoutine.
//
// C provides, besides the battle object's fields (x, facing, actionId,
// sequenceIndex) and SetAction, TurnToOpponent and PlayCharacterSe:
//   bool StoryHopLanded(int16_t& phase, bool idle, bool opponentUp)
//   float& JumpSpeedX(), JumpSpeedY(), JumpGravity() (the story jump's)
//   int32_t& BarrageTimer(), VolleyCount()
//   SpawnVolleyShot(x, y, angle, radius) (object 920, her facing, layer 1).
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace feldra_steps {

// Near either edge the jump carries her toward the centre; in the middle it
// goes either way. The draws come in the order written.
template <class C>
void SetStoryJump(C& c) {
    if (c.x < 320.0f || c.x > 960.0f) {
        const bool towardRight = c.x < 320.0f;
        const float speed = 5.0f + RandomFloat(5);
        c.JumpSpeedX() = (c.facing == 1) == towardRight ? speed : -speed;
        c.JumpSpeedY() = 12.0f + RandomFloat(4);
    } else {
        c.JumpSpeedX() = 5.0f - RandomFloat(10);
        c.JumpSpeedY() = 10.0f + RandomFloat(4);
    }
    c.JumpGravity() = 0.3f;
}

// 725 reappears to the right, 726 to the left.
template <class C>
int16_t VanishDirection(const C& c) {
    if (c.x < 320.0f) return c.facing == 1 ? 725 : 726;
    if (c.x > 960.0f) return c.facing == 1 ? 726 : 725;
    return RandomInt(100) > 50 ? 726 : 725;
}

// In 731's hover: bursts of twelve circling shots 30 updates apart, as many
// as the level (0..3) allows, then 180 updates' rest.
template <class C>
void VolleyStep(C& c, int32_t level) {
    if (c.actionId != 731 || c.sequenceIndex != 2) return;
    if (--c.BarrageTimer() > 0) return;
    static constexpr int32_t kBurst[4] = {1, 3, 4, 6};
    if (c.BarrageTimer() % 30 != 0) return;
    if (c.VolleyCount() < kBurst[level < 0 ? 0 : level > 3 ? 3 : level]) {
        const float cx = 240.0f + static_cast<float>(RandomInt(800));
        const float cy = 100.0f + static_cast<float>(RandomInt(400));
        const float radius = 650.0f + static_cast<float>(RandomInt(100));
        for (int i = 0; i < 12; ++i)
            c.SpawnVolleyShot(cx, cy, 30.0f * static_cast<float>(i), radius);
        ++c.VolleyCount();
        c.PlayCharacterSe(13);
    } else {
        c.VolleyCount() = 0;
        c.BarrageTimer() = 180;
    }
}

// One update of the routine of the front card `card` (0..11); `phase` is
// the control's step word.
template <class C>
void RunCardRoutine(C& c, int32_t card, int16_t& phase, bool idle, bool opponentUp, int32_t level) {
    if (card >= 0 && card <= 3) {
        if (phase == 0 && idle) {
            c.SetAction(770);
            phase = 1;
        } else if (phase == 1 && opponentUp && idle) {
            c.TurnToOpponent();
            SetStoryJump(c);
            c.SetAction(701);
            phase = 2;
        } else if (phase == 2 && c.StoryHopLanded(phase, idle, opponentUp)) {
            c.SetAction(710);
        }
    } else if (card >= 4 && card <= 7) {
        if (phase == 0 && idle) {
            c.SetAction(770);
            phase = 1;
        } else if (phase == 1 && idle) {
            c.SetAction(720);
            phase = 2;
        } else if (phase == 2 && opponentUp && idle) {
            c.TurnToOpponent();
            c.SetAction(VanishDirection(c));
            phase = 1;
        }
    } else if (card >= 8 && card <= 11) {
        if (phase == 0 && idle) {
            c.SetAction(730);
            phase = 1;
        }
        VolleyStep(c, level);
    }
}

}  // namespace feldra_steps
