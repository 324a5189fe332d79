// The box tests both games' hit detection shares: the hit rectangle that
// successful overlap tests narrow (its centre places the hit sparks), the
// float world box of a frame box, the strict overlap tests of plain boxes
// and the point-in-oriented-box test.
#pragma once

#include <cstdint>

#include "common/battle/Pattern.h"

// A world box in floats (push separation).
struct FloatBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The intersection of every box pair that overlapped since the last Reset.
struct HitRect {
    static constexpr int32_t kOpen = 10000;
    int32_t left = -kOpen;
    int32_t top = -kOpen;
    int32_t right = kOpen;
    int32_t bottom = kOpen;

    void Reset() {
        left = top = -kOpen;
        right = bottom = kOpen;
    }
    // Narrows to both boxes; a box's x edges may come in either order.
    void Narrow(const FrameBox& a, const FrameBox& b);
    // The same with the float boxes truncated.
    void NarrowF(const FloatBox& a, const FloatBox& b);
    // An oriented box as its x span and its top's offset vertical span.
    void NarrowSpan(const FrameBox& corner, const OrientedBoxEdges& o, const FrameBox& other);
    void NarrowSpans(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& b,
                     const OrientedBoxEdges& p);
    // Where a hit spark goes: the centre, y turned upward.
    float SparkX() const { return static_cast<float>(left + right) * 0.5f; }
    float SparkY() const { return -static_cast<float>(top + bottom) * 0.5f; }
};

// A frame box placed at an object's position: facing right adds x, facing
// left mirrors about x; the vertical edges are taken from the object's y.
void FrameBoxToWorld(float x, float y, int32_t facing, const FrameBox& box, FloatBox* out);

// A body pressed against another ahead of it: the other stands ahead along
// `facing`, and their push boxes (frame boxes at the two positions) share
// height and meet side by side within two units (the push separation leaves
// two bodies about a unit apart or into each other).
bool PushBoxMeetsAhead(float x, float y, int32_t facing, const FrameBox& own, float otherX,
                       float otherY, int32_t otherFacing, const FrameBox& other);

// Strict overlap of two float boxes (touching edges do not count); narrows
// the rectangle when they overlap.
bool OverlapBoxes(HitRect& rect, const FloatBox& a, const FloatBox& b);

// Strict overlap of two plain integer boxes, without narrowing.
inline bool PlainBoxesOverlap(const FrameBox& p, const FrameBox& q) {
    return q.top < p.bottom && p.top < q.bottom && p.left < q.right && q.left < p.right;
}

// The point inside the oriented box whose corner is the box's (left, top),
// opposite corner (right, bottom) and edges o. Products in 64 bits: file
// boxes may be large enough to overflow 32.
bool PointInOrientedBox(const FrameBox& box, const OrientedBoxEdges& o, int32_t px, int32_t py);
