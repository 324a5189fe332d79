// Zimora's card-driven (story) control, which both games' Zimora run alike:
// by the front card she plays a boss routine of her story actions and runs
// their timed barrages herself. C is a game's Zimora; the game clears the
// input, resets the routine on a hit and hands cards 248..255 to the
// computer before calling RunCardDrivenControl.
//
// C provides, besides the battle object's fields (actionId, sequenceIndex,
// health, maxHealth, x, y, facing) and SetAction, TurnToOpponent and
// PlayCharacterSe:
//   int16_t& ControlStep(), ControlTimer(), ControlJump(), ControlTurns()
//   int16_t& RainTimer(), BarrageDelay(), OpponentShotTimer(),
//            EdgeVolleyTimer(), EdgeVolleyCount(), RingTimer()
//   float& JumpSpeedX(), JumpSpeedY(), JumpGravity(), WalkSpeed1(), WalkSpeed2()
//   bool Idle() (standing or in the story pose), Opponent() (may be null)
//   SpawnControlObject(id, x, y, layer, p0, p1, p2) (her facing, three
//   creation parameters).
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace zimora_steps {

// The jump of cards 8..15: toward the centre (a back jump when she faces
// away from it), toward the opponent, or turned to the centre. A draw
// outside 0..2 jumps nowhere (false), so the next idle update draws again.
template <class C>
bool StoryJump(C& c, float g) {
    c.TurnToOpponent();
    const int32_t choice = static_cast<int32_t>(RandomInt(3));
    c.ControlJump() = static_cast<int16_t>(choice);
    if (choice < 0 || choice > 2) return false;
    const auto rise = [&c, g] {
        c.JumpSpeedY() = RandomFloat(4) + 8.0f;
        c.JumpGravity() = g;
    };
    if (choice == 0 && ((c.x >= 640.0f && c.facing == 1) || (c.x <= 640.0f && c.facing == -1))) {
        c.JumpSpeedX() = -RandomFloat(3) - 6.0f;
        rise();
        c.SetAction(703);
        return true;
    }
    if (choice == 2) {
        c.facing = c.x > 640.0f ? -1 : 1;
        c.JumpSpeedX() = RandomFloat(3) + 6.0f;
        rise();
    } else {
        rise();
        c.JumpSpeedX() = RandomFloat(3) + 6.0f;
    }
    c.SetAction(702);
    return true;
}

// Cards 8..11: the rain of blade gaps while it runs, the drift (730) once
// its delay is out, and between them walks and jumps.
template <class C>
void ControlBarrage(C& c, int32_t level) {
    int16_t& step = c.ControlStep();
    if (step >= 1) {
        if (c.BarrageDelay() > -30000) --c.BarrageDelay();
        const int16_t a = c.actionId;
        const bool ready = a == 700 || a == 704 || a == 705 || a == 706 ||
                           (a >= 701 && a <= 703 && c.sequenceIndex > 0);
        if (c.BarrageDelay() < 1 && ready) {
            c.TurnToOpponent();
            c.SetAction(730);
            return;
        }
    }
    if (c.RainTimer() > 0) {
        if (c.health < 1) c.RainTimer() = 0;
        static constexpr int16_t kPeriod[4] = {10, 9, 8, 6};
        if (c.RainTimer() % kPeriod[level] == 0) {
            const float y0 = c.y + 300.0f - RandomFloat(400);
            const float x0 = c.x + static_cast<float>(c.facing) * (100.0f - RandomFloat(300));
            c.SpawnControlObject(920, x0, y0, -1, 0.0f, 0.0f, 0.0f);
        }
        --c.RainTimer();
    }
    if (step == 0) {
        if (c.Idle()) {
            c.SetAction(770);
            step = 1;
        }
    } else if (step == 1) {
        const auto* opponent = c.Opponent();
        if (opponent && opponent->health > 0 && c.Idle()) {
            c.TurnToOpponent();
            const bool backToWall =
                (c.facing == 1 && c.x < 180.0f) || (c.facing == -1 && c.x > 1100.0f);
            if (backToWall) {
                c.SetAction(705);
                c.WalkSpeed1() = 5.0f;
            } else if (RandomInt(100) < 51) {
                c.SetAction(706);
                c.WalkSpeed2() = -4.0f;
            } else {
                c.SetAction(705);
                c.WalkSpeed1() = 4.0f;
            }
            c.ControlTimer() = static_cast<int16_t>(30 + RandomInt(30));
        } else if ((c.actionId == 705 || c.actionId == 706) && c.ControlTimer() <= 0) {
            step = 2;
            c.SetAction(700);
        }
    } else if (step == 2 && c.Idle() && StoryJump(c, 0.2f)) {
        step = 1;
    }
}

// Cards 12..15: portals at the opponent once she is low, the edge volleys
// while they run, and shots (740) and volleys (741) in turn between jumps.
template <class C>
void ControlOrbits(C& c, int32_t level) {
    if (static_cast<float>(c.health) <= 0.33f * static_cast<float>(c.maxHealth)) {
        if (c.OpponentShotTimer() <= 0) {
            static constexpr int16_t kStrikeGap[4] = {70, 70, 65, 60};
            c.OpponentShotTimer() = kStrikeGap[level];
            const auto* opponent = c.Opponent();
            const float ox = opponent ? opponent->x : c.x;
            const float oy = opponent ? opponent->y : c.y;
            c.SpawnControlObject(930, ox, oy + 100.0f, 1, 0.0f, 0.0f, 0.0f);
        }
        --c.OpponentShotTimer();
    }
    if (c.EdgeVolleyTimer() > 0) {
        if (c.EdgeVolleyTimer() % 10 == 0) {
            c.PlayCharacterSe(22);
            const float x0 = c.facing == -1 ? 1280.0f : 0.0f;
            const float spread = static_cast<float>(c.EdgeVolleyCount()) * 75.0f;
            for (const float dy : {spread, -spread}) {
                c.SpawnControlObject(930, x0, c.y + 100.0f + dy, 1, 0.0f, 40.0f, 1.0f);
                if (c.EdgeVolleyCount() == 0) break;
            }
            ++c.EdgeVolleyCount();
        }
        --c.EdgeVolleyTimer();
    }
    int16_t& step = c.ControlStep();
    if (!c.Idle()) return;
    if (step == 0) {
        c.SetAction(770);
        step = 1;
    } else if (step == 1) {
        c.TurnToOpponent();
        const bool low = static_cast<float>(c.health) <= 0.33f * static_cast<float>(c.maxHealth);
        c.SetAction(low || c.ControlTurns() % 2 != 0 ? 741 : 740);
        if (c.ControlTurns() < 30000) ++c.ControlTurns();
        step = 2;
    } else if (step == 2 && StoryJump(c, 0.3f)) {
        step = 1;
    }
}

// Cards 16..19: a ring of beam lines every 300 updates of the phase
// change's sequence 2, evenly spread from a drawn angle, and its flash.
template <class C>
void ControlRingBeams(C& c, int32_t level) {
    if (c.actionId == 750 && c.sequenceIndex == 2) {
        if (c.RingTimer() % 300 == 0) {
            const int32_t n = level <= 1 ? 6 : level == 2 ? 8 : 10;
            const float gap = 360.0f / static_cast<float>(n);
            const float r = RandomFloat(360);
            for (int32_t i = 0; i < n; ++i)
                c.SpawnControlObject(940, c.x, c.y + 100.0f, 1, r + static_cast<float>(i) * gap,
                                     gap, 1.0f);
            c.SpawnControlObject(940, c.x, c.y + 100.0f, 1, r + static_cast<float>(n - 1) * gap,
                                 gap, 5.0f);
            c.PlayCharacterSe(53);
        }
        c.RingTimer() = static_cast<int16_t>(c.RingTimer() + 1);
    }
    int16_t& step = c.ControlStep();
    if (step != 0 || !c.Idle()) return;
    c.SetAction(771);
    step = 1;
}

// By the front card (0..19; the game has handed 248..255 to the computer):
// the rings (0..3), the charges in turn (4..7), the barrage (8..11), the
// portals and volleys (12..15), the ring beams (16..19). `level` is the
// battle level held to 0..3.
template <class C>
void RunCardDrivenControl(C& c, int32_t card, int32_t level) {
    if (level < 0) level = 0;
    if (level > 3) level = 3;
    int16_t& step = c.ControlStep();
    if (card < 0) return;
    if (card <= 7) {
        if (step == 0) {
            if (!c.Idle()) return;
            c.SetAction(770);
            step = 1;
        } else if (card <= 3) {
            const auto* opponent = c.Opponent();
            if (step != 1 || (opponent && opponent->health <= 0)) return;
            if (!c.Idle()) return;
            c.TurnToOpponent();
            c.SetAction(710);
        } else if ((step == 1 || step == 2) && c.Idle()) {
            c.TurnToOpponent();
            c.SetAction(step == 1 ? 720 : 721);
            step = step == 1 ? 2 : 1;
        }
    } else if (card <= 11) {
        ControlBarrage(c, level);
    } else if (card <= 15) {
        ControlOrbits(c, level);
    } else if (card <= 19) {
        ControlRingBeams(c, level);
    }
}

}  // namespace zimora_steps
