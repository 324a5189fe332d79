// The push-box separation both games run once per battle step after the hit
// check: two overlapping fighters are put beside each other and given push
// velocities that their movement adds; a fighter held at a stage wall (the
// wall's pin) is never moved, the other one is. Each game supplies its
// fighter's fields through an access class:
//   static const FrameBox* PushBox(const F&);  // null: the frame has none
//   static float Velocity(const F&);           // horizontal velocity
//   static float MoveFactor(const F&);         // movement speed factor
//   static float GivenToOpponent(const F&);    // velocity it adds to the other
//   static float& PushVelocity(F&);
// and the fighter's x, y, facing, GetWallSide() (1 left wall, -1 right wall,
// 0 neither) and IsBlockedByGroundAt(dx).
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/battle/HitRect.h"

// The fighter index (0 or 1) held at each wall, kept across frames (each
// game stores them as its own byte type); `free` when none.
template <class Pin>
struct WallPins {
    Pin& right;
    Pin& left;
    Pin free;
};

template <class Access, class F, class Pin>
void SeparatePushBoxes(F* f0, F* f1, WallPins<Pin> pins, HitRect& rect) {
    const Pin kFree = pins.free;
    constexpr int kLeft = 1, kRight = -1;
    if (!f0 || !f1) return;
    Access::PushVelocity(*f0) = Access::PushVelocity(*f1) = 0.0f;
    const FrameBox* p0 = Access::PushBox(*f0);
    const FrameBox* p1 = Access::PushBox(*f1);
    if (!p0 || !p1) return;
    const float v0 = Access::Velocity(*f0), v1 = Access::Velocity(*f1);
    const float u0 = Access::MoveFactor(*f0) * v0;
    const float u1 = Access::MoveFactor(*f1) * v1;
    const float e0 = (Access::GivenToOpponent(*f1) + v0) * Access::MoveFactor(*f0);
    const float e1 = (Access::GivenToOpponent(*f0) + v1) * Access::MoveFactor(*f1);
    const int w0 = f0->GetWallSide();
    const int w1 = f1->GetWallSide();
    // A pin is released once its fighter leaves the wall.
    if (pins.right == 0 && w0 != kRight) pins.right = kFree;
    if (pins.right == 1 && w1 != kRight) pins.right = kFree;
    if (pins.left == 0 && w0 != kLeft) pins.left = kFree;
    if (pins.left == 1 && w1 != kLeft) pins.left = kFree;
    if (w0 == kRight && pins.right == kFree) {
        pins.right = 0;
        if (w1 == kLeft && pins.left == kFree) pins.left = 1;
    } else {
        // Fighters at opposite walls take both walls here too, as above.
        if (w1 == kRight && pins.right == kFree) pins.right = 1;
        if (w0 == kLeft && pins.left == kFree) {
            pins.left = 0;
        } else if (w1 == kLeft && pins.left == kFree) {
            pins.left = 1;
        }
    }
    FloatBox b0, b1;
    FrameBoxToWorld(f0->x, f0->y, f0->facing, *p0, &b0);
    FrameBoxToWorld(f1->x, f1->y, f1->facing, *p1, &b1);
    if (!OverlapBoxes(rect, b0, b1)) return;
    rect.Reset();
    const float K = static_cast<float>(f0->facing);
    const float J = static_cast<float>(f1->facing);
    const float sum = K * e0 + J * e1;
    auto push = [&] {
        Access::PushVelocity(*f0) = -e0;
        Access::PushVelocity(*f1) = -e1;
    };
    if (w0 == kRight && pins.right == 0) {
        f1->x -= b1.right - b0.left - 1.0f;
        if (sum >= 0.0f && J * e1 >= 0.0f) push();
    } else if (w1 == kRight && pins.right == 1) {
        f0->x -= b0.right - b1.left - 1.0f;
        if (sum >= 0.0f && K * e0 >= 0.0f) push();
    } else if (w1 == kLeft && pins.left == 1) {
        f0->x += b1.right - b0.left - 1.0f;
        if (sum <= 0.0f && K * e0 <= 0.0f) push();
    } else if (w0 == kLeft && pins.left == 0) {
        f1->x += b0.right - b1.left - 1.0f;
        if (sum <= 0.0f && J * e1 <= 0.0f) push();
    } else {
        const bool f0Right =
            b0.right + b0.left > b1.right + b1.left ||
            (b0.right + b0.left == b1.right + b1.left && b1.bottom + b1.top > b0.bottom + b0.top);
        const float P = sum * 0.5f;
        if (f0Right) {
            const float overlap = std::max(b1.right - b0.left - 1.0f, 0.0f);
            if (!f0->IsBlockedByGroundAt(overlap / 2.0f)) f0->x += overlap / 2.0f;
            if (!f1->IsBlockedByGroundAt(-overlap / 2.0f)) f1->x -= overlap / 2.0f;
            // Moving toward each other: both take the mean motion, less the
            // bare velocity.
            if (J * u1 >= K * u0) {
                Access::PushVelocity(*f0) = K * P - v0;
                Access::PushVelocity(*f1) = J * P - v1;
            }
        } else {
            const float overlap = std::max(b0.right - b1.left - 1.0f, 0.0f);
            if (!f0->IsBlockedByGroundAt(-overlap / 2.0f)) f0->x -= overlap / 2.0f;
            if (!f1->IsBlockedByGroundAt(overlap / 2.0f)) f1->x += overlap / 2.0f;
            // Here less the motion with its speed factor.
            if (J * u1 <= K * u0) {
                Access::PushVelocity(*f0) = K * P - u0;
                Access::PushVelocity(*f1) = J * P - u1;
            }
        }
    }
}
