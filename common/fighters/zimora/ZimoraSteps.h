// Rules both games' Zimora hold to the letter, written once over the game's
// fighter layout: C is a game's Zimora, O her object class. Each game keeps
// what differs (its own landing, its own names for the marks) and calls these.
#pragma once

#include <cstdint>

namespace zimora_steps {

// Ground normal 303 (the sweep): its swish at frame 3.
template <class C>
void Sweep303(C& c) {
    if (c.EnteredFrame(3)) c.PlaySystemSe(27);
}

// Ground normal 322: a step forward at frame 2, its sound at 3, stopped at 4.
template <class C>
void Step322(C& c) {
    if (c.EnteredFrame(2)) {
        c.speedX = 10.0f;
        c.keepMomentum = 0;
    }
    if (c.EnteredFrame(3)) c.PlaySystemSe(29);
    if (c.EnteredFrame(4)) c.speedX = 0.0f;
}

// The dive's (308) falling sequence: spinning about her middle, a sound
// every 20 updates; true once she lands, upright again (the landing itself
// is the game's own).
template <class C>
bool SpinningDrop(C& c) {
    c.centreX = 0.0f;
    c.centreY = 135.0f;
    c.rotationZ += 35.0f;
    if (c.HasLanded()) {
        c.rotationZ = 0.0f;
        return true;
    }
    if (c.actionTicks % 20 == 0) c.PlaySystemSe(29);
    return false;
}

// An object's fading out: narrower by `factor` and taller by 0.1 each
// update; true once it has ended (at width 0.01 or less).
template <class O>
bool ShrinkAway(O& o, float factor) {
    o.scaleX *= factor;
    o.scaleY += 0.1f;
    if (o.scaleX <= 0.01f) {
        o.End();
        return true;
    }
    return false;
}

// Story commands 50 and 101: she stands at the left (50, facing right, in
// 797) or the right (101, facing left, in 798) of the stage.
template <class C>
void TakeStoryPlace(C& c, int32_t command) {
    c.x = command == 50 ? 240.0f : 960.0f;
    c.y = 0.0f;
    c.facing = command == 50 ? 1 : -1;
    c.SetAction(command == 50 ? 797 : 798);
}

// The fade-out (771): 5 of alpha a tick; once she is gone she stands at the
// stage's centre facing right and the phase change (750) begins (true). On
// false the game's animation step follows.
template <class C>
bool FadeOutToPhaseChange(C& c) {
    if (c.Alpha() >= 5) {
        c.SetAlpha(static_cast<uint8_t>(c.Alpha() - 5));
        return false;
    }
    c.SetAlpha(0);
    c.x = 640.0f;
    c.y = 200.0f;
    c.facing = 1;
    c.SetAction(750);
    return true;
}

}  // namespace zimora_steps
