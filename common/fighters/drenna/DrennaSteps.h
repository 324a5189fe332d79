// Rules both games' Drenna hold to the letter, written once over the game's
// fighter layout: the rising spiral of her first special (500..503) and the
// knife circle of her first spell card (600), for which each game's Drenna
// runs her own fall check (and background) first; her lunge and her
// flight's look.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/MathUtil.h"

// Specialised by each game for its Drenna C:
//   static auto& SkillSlot(C&);           the skill slot the attack belongs to
//   static float& ClimbSpeed(C&);         the spiral's climbing speed
//   static void Rearm(C&);                ten updates after a contact, armed again
//   static bool FallInto(C&, int16_t s);  fall; landed: on the ground, still, sequence s
//   static bool AdvanceToStand(C&);       animation step; at its end, standing
//   static void Spawn(C&, int16_t id, float x, float y, std::initializer_list<float>);
//   static void Pay(C&);                  one orb and 50 card points
//   static void Declare(C&, float dx, float dy);  the spell-card declaration
template <class C>
struct DrennaLayout;

namespace drenna_steps {

constexpr int16_t kFall = 9;

// One update of the rising spiral `id` after the fall check: Drenna climbs at
// 50 degrees (on the ground) inside a ring of twelve knives, hitting again
// ten updates after each contact, then falls back.
template <class C>
void RisingSpiral(C& c, int16_t id) {
    using L = DrennaLayout<C>;
    const bool ground = id <= 501;
    const int16_t s = c.sequenceIndex;
    L::SkillSlot(c) = 0;
    if (ground && (s == 1 || s == 2)) {
        float& speed = L::ClimbSpeed(c);
        speed = std::max(speed - 1.5f, 2.0f);
        c.SetVelocityFromAngle(-50.0f, speed);
    }
    if (s == 2) {
        L::Rearm(c);
        if (c.actionTicks >= (id == 501 ? 45 : 35)) c.NextSequence();
    }
    if (c.sequenceIndex == 3 || c.sequenceIndex == 4) {
        c.contactState = 1;
        if (L::FallInto(c, 5)) return;
        if (!ground && c.sequenceIndex == 4 && c.actionTicks >= (id == 503 ? 30 : 20)) {
            c.SetAction(kFall);
            return;
        }
    }
    if (L::AdvanceToStand(c)) return;
    if (!c.EnteredSequence(1)) return;
    const float reach = id == 501 ? 200.0f : 150.0f;
    for (int32_t i = 0; i < 6; ++i) {
        const float at = static_cast<float>(i) * 60.0f;
        L::Spawn(c, 810, c.x, c.y + 118.0f, {at, reach, 2.0f});
        L::Spawn(c, 810, c.x, c.y + 118.0f, {at, reach, 3.0f});
    }
    if (ground || c.HasLanded()) c.SpawnEffect(128, c.x + c.facing * 200.0f, c.y, c.facing, -1);
    L::Pay(c);
    c.PlayCharacterSe(10);
    c.gravity = 0.6f;
    if (ground) {
        L::ClimbSpeed(c) = id == 501 ? 30.0f : 22.0f;
        c.SetVelocityFromAngle(-50.0f, L::ClimbSpeed(c));
    }
}

// One update of spell card 600 after the fall check and the background:
// two knives on a turning circle every second update of sequence 1 up to
// 30 (32 knives), the declaration at frame 3 of sequence 0.
template <class C>
void KnifeCircle(C& c) {
    using L = DrennaLayout<C>;
    if (c.sequenceIndex == 1) {
        const int32_t t = c.actionTicks;
        if (t > 35) {
            c.NextSequence();
            return;
        }
        if (t % 2 == 0 && t <= 30) {
            for (float base : {90.0f, 270.0f}) {
                const float a = base + 12.0f * static_cast<float>(t);
                L::Spawn(c, 850, c.x + c.facing * CosDeg(-a) * 100.0f,
                         c.y + 150.0f + SinDeg(-a) * 100.0f, {a, 15.0f, 0.0f, 90.0f});
            }
        }
    }
    if (L::AdvanceToStand(c)) return;
    if (c.EnteredFrame(0, 3)) L::Declare(c, -23.0f, 158.0f);
    if (c.EnteredSequence(1)) c.PlayCharacterSe(50);
}

// Normals 301 and 321: a lunge at frame 3, slowed at frame 4 with its sound.
template <class C>
void Lunge301(C& c) {
    if (c.EnteredFrame(3)) {
        c.speedX = 20.0f;
        c.keepMomentum = 0;
    }
    if (c.EnteredFrame(4)) {
        c.speedX = 5.0f;
        c.PlaySystemSe(28);
    }
}

// Her flight's look: turned along its heading `angle`, and from sequence `s`
// into the one of her direction (1 and 2 rightwards, 3 and 4 leftwards).
template <class C>
void FaceFlight(C& c, int32_t s, float angle) {
    c.rotationZ = c.speedX < 0.0f ? 180.0f - angle : -angle;
    if (s == 1 && c.speedX < 0.0f) c.SelectSequence(3);
    if (s == 3 && c.speedX >= 0.0f) c.SelectSequence(1);
    if (s == 2 && c.speedX < 0.0f) c.SelectSequence(4);
    if (s == 4 && c.speedX >= 0.0f) c.SelectSequence(2);
}

}  // namespace drenna_steps
