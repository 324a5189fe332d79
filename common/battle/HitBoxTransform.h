// Frame boxes into world boxes, as both games' attack objects build them
// before the hit check: the object's position rounded up to whole pixels,
// x mirrored for an object facing left, y flipped (world boxes grow
// downward). Box values come from files, so sums wrap instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/battle/Pattern.h"
#include "common/battle/Saturate.h"

// ceil then a saturating conversion. Inside the int32 range the truncated
// value is exact as a float in any rounding mode (below 2^24 every integer
// is; above it v is whole), so one compare finds whether it was rounded
// down; outside it, and for NaN, the general path.
inline int32_t CeilToInt32(float v) {
    if (v > -2147483648.0f && v < 2147483648.0f) {
        const int32_t t = static_cast<int32_t>(v);
        return static_cast<float>(t) < v ? t + 1 : t;
    }
    return TruncToInt32(std::ceil(v));
}

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A plain box at the whole-pixel position (X, Y).
inline FrameBox PlaceFrameBox(const FrameBox& box, int32_t X, int32_t Y, bool facingRight) {
    FrameBox w;
    if (facingRight) {
        w.left = WrapAdd(X, box.left);
        w.right = WrapAdd(X, box.right);
    } else {
        w.left = WrapSub(X, box.right);
        w.right = WrapSub(X, box.left);
    }
    w.top = WrapSub(box.top, Y);
    w.bottom = WrapSub(box.bottom, Y);
    return w;
}

// A rect (a corner and its opposite corner) at (X, Y); facing left, the
// corner becomes the mirror image of the opposite corner.
inline FrameBox PlaceFrameRect(const FrameBox& rect, int32_t X, int32_t Y, bool facingRight) {
    if (facingRight)
        return {WrapAdd(X, rect.left), WrapSub(rect.top, Y), WrapAdd(X, rect.right),
                WrapSub(rect.bottom, Y)};
    return {WrapSub(X, rect.right), WrapSub(rect.bottom, Y), WrapSub(X, rect.left),
            WrapSub(rect.top, Y)};
}

// The edges of a box seen by a left-facing object: (e2, -e3, e0, -e1).
inline OrientedBoxEdges MirrorBoxEdges(const OrientedBoxEdges& e) {
    return {e.dx2, WrapSub(0, e.dy2), e.dx1, WrapSub(0, e.dy1)};
}

// Rotates a frame box by a whole-degree angle about (cx, cy): the rotated
// corner and opposite corner as a rect, and the two edge vectors.
void RotateFrameBox(const FrameBox& box, int32_t angle, int32_t cx, int32_t cy, FrameBox* rect,
                    OrientedBoxEdges* edges);

// A world point (y downward) in the battle camera's view.
struct ScreenPoint {
    float x, y;
};
ScreenPoint WorldToScreen(float wx, float wy);

// The debug view's outline of a world box in the battle camera's view: a
// rotated box as its four edges.
void DrawWorldBoxOutline(const FrameBox& box, const OrientedBoxEdges* edges, uint32_t argb);
