// What both games' Tulva hold to the letter: the construction, the
// card-driven (story boss) control after the game's own input clearing, and
// the trail recording switch of her objects. Templates over the game's
// fighter layout.
//
// The control's view V provides, besides actionId and SetAction,
// TurnToOpponent:
//   int16_t& Step(), Choice()     the control's step and the hop's kind
//   float& HopX(), HopY(), HopGravity()   what the story hop 701 takes
//   float x; int8_t facing; float OpponentGap() (0 without an opponent)
//   float Y() (the fighter's height)
//   int32_t Level()               the difficulty, 0..3
//   int32_t& Ticks(), Burst(), BurstTicks()   the bullet pattern's counters
//   void Shot(px, py, a, b, c)    object 930 at (px, py), her facing, layer 1
//   void Se(n)                    her own sound
//   void HoldInvulnerable()       strikes and shots miss for 2 updates
//   bool Built(action)            she has rules for the action
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/MathUtil.h"

namespace tulva_steps {

// Shadow at -6 and her own object pool, owned through the base's pointer.
template <class Pool, class C>
void Construct(C& c) {
    c.shadowOffset = -6.0f;
    c.objectManager = new Pool(&c);
}

// With a ribbon trail: whether it keeps appending the object's position and
// how many of its oldest points it drops an update; nothing without one.
template <class O>
void SetTrailRecording(O& o, uint8_t recording, uint8_t drop) {
    if (!o.trail) return;
    o.trail->recording = recording;
    o.trail->dropCount = static_cast<int8_t>(drop);
}

// A hop toward the stage centre.
template <class V>
void PlanCentringHop(V& v) {
    const float s = static_cast<float>(RandomInt(8)) * v.facing;
    v.HopX() = v.x > 640.0f ? -s : s;
    v.HopY() = static_cast<float>(RandomInt(4)) + 8.0f;
    v.HopGravity() = 0.25f;
}

// The hop of cards 4..7: of three kinds by a draw, always the first at the
// two lowest difficulties.
template <class V>
void PlanHop(V& v) {
    int16_t& choice = v.Choice();
    choice = static_cast<int16_t>(RandomInt(3));
    if (v.Level() <= 1) choice = 0;
    if (choice == 2) {
        PlanCentringHop(v);
        return;
    }
    if (choice == 0) {
        v.HopX() = 2.0f - static_cast<float>(RandomInt(8));
        v.HopY() = static_cast<float>(RandomInt(4)) + 8.0f;
        v.HopGravity() = 0.25f;
        return;
    }
    v.HopY() = static_cast<float>(RandomInt(4)) + 8.0f;
    v.HopGravity() = 0.25f;
    const float j = static_cast<float>(RandomInt(6)) - 3.0f;
    v.HopX() = std::clamp(v.OpponentGap() / (2.0f * v.HopY() * 4.0f) + j, -10.0f, 10.0f);
}

struct BulletPattern {
    int32_t ringSize, ringPeriod, burstPeriod, burstLimit;
};
inline constexpr BulletPattern kBulletPatterns[4] = {
    {10, 300, 150, 4}, {10, 300, 140, 6}, {12, 300, 130, 7}, {12, 240, 120, 8}};

// The barrage of cards 12..15: rings by the difficulty (none at 0), and
// bursts of lines.
template <class V>
void RunBulletPattern(V& v) {
    const int32_t d = std::clamp(v.Level(), 0, 3);
    const BulletPattern& p = kBulletPatterns[d];
    ++v.Ticks();
    const float cy = v.Y() + 100.0f;
    if (v.Ticks() % p.ringPeriod == 0 && d != 0) {
        v.Se(0);
        const float a0 = static_cast<float>(RandomInt(30));
        const float step = 360.0f / static_cast<float>(p.ringSize);
        for (int32_t i = 0; i < p.ringSize; ++i)
            v.Shot(v.x, cy, static_cast<float>(i) * step + a0, 4.0f, 0.0f);
        if (d == 3)
            for (int32_t i = 0; i < p.ringSize; ++i)
                v.Shot(v.x, cy, static_cast<float>(i) * step + a0 + step / 2.0f, 6.0f, 0.0f);
    }
    if (v.Ticks() % p.burstPeriod == 60) {
        v.Burst() = 1;
        v.BurstTicks() = 0;
        v.Shot(v.x, cy, 0.0f, 0.0f, 4.0f);
    }
    if (v.Burst() > 0) {
        if (v.BurstTicks() % 4 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            const float r = static_cast<float>(RandomInt(480)) + 20.0f;
            // Both offsets take the cosine, as the pattern was tuned.
            const float c = CosDeg(-a);
            v.Shot(v.x + v.facing * r * c, cy + r * c, a, r, 2.0f);
            ++v.Burst();
        }
        if (v.Burst() - 1 > p.burstLimit) v.Burst() = 0;
        ++v.BurstTicks();
    }
}

// The routine of the front card 0..15, while she stands or idles: the
// declaration 770, then strikes and hops (0..3), hops and lightning
// (4..7), the homing charge (8..11), or the phase change 740 and the
// barrage (12..15). Actions she has no rules for are never started.
template <class V>
void RunCardDrivenControl(V& v, int32_t card) {
    if (card < 0 || card > 15) return;
    int16_t& step = v.Step();
    const bool ready = v.actionId == 700 || v.actionId == 0;
    const auto start = [&v, &step](int32_t action, int16_t next) {
        if (!v.Built(action)) return;
        v.SetAction(static_cast<int16_t>(action));
        step = next;
    };
    const int32_t group = card / 4;
    if (group == 3) {
        if (step == 0) {
            if (ready) {
                step = 1;
                start(740, 1);
            } else {
                v.HoldInvulnerable();
            }
            return;
        }
        RunBulletPattern(v);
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
                v.TurnToOpponent();
                start(710, 2);
            } else if (step == 2) {
                PlanCentringHop(v);
                start(701, 1);
            }
            return;
        case 1:
            if (step == 1) {
                v.TurnToOpponent();
                PlanHop(v);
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

}  // namespace tulva_steps
