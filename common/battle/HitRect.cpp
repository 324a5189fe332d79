#include "common/battle/HitRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/battle/Saturate.h"

void HitRect::Narrow(const FrameBox& a, const FrameBox& b) {
    for (const FrameBox* box : {&a, &b}) {
        left = std::max(left, std::min(box->left, box->right));
        right = std::min(right, std::max(box->left, box->right));
        top = std::max(top, box->top);
        bottom = std::min(bottom, box->bottom);
    }
}

void HitRect::NarrowF(const FloatBox& a, const FloatBox& b) {
    auto toBox = [](const FloatBox& f) {
        return FrameBox{TruncToInt32(f.left), TruncToInt32(f.top), TruncToInt32(f.right),
                        TruncToInt32(f.bottom)};
    };
    Narrow(toBox(a), toBox(b));
}

namespace {
// An edge span's top or bottom: boxes near the 32-bit limits saturate there
// instead of overflowing.
int32_t SpanEdge(int32_t top, int32_t d) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(top) + d,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

void HitRect::NarrowSpan(const FrameBox& c, const OrientedBoxEdges& o, const FrameBox& other) {
    Narrow(FrameBox{c.left, SpanEdge(c.top, o.dy1), c.right, SpanEdge(c.top, o.dy2)}, other);
}

void HitRect::NarrowSpans(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& b,
                          const OrientedBoxEdges& p) {
    Narrow(FrameBox{a.left, SpanEdge(a.top, o.dy1), a.right, SpanEdge(a.top, o.dy2)},
           FrameBox{b.left, SpanEdge(b.top, p.dy1), b.right, SpanEdge(b.top, p.dy2)});
}

void FrameBoxToWorld(float x, float y, int32_t facing, const FrameBox& box, FloatBox* out) {
    if (facing >= 0) {
        out->left = x + static_cast<float>(box.left);
        out->right = x + static_cast<float>(box.right);
    } else {
        out->left = x - static_cast<float>(box.right);
        out->right = x - static_cast<float>(box.left);
    }
    out->top = static_cast<float>(box.top) - y;
    out->bottom = static_cast<float>(box.bottom) - y;
}

bool PushBoxMeetsAhead(float x, float y, int32_t facing, const FrameBox& own, float otherX,
                       float otherY, int32_t otherFacing, const FrameBox& other) {
    if ((otherX - x) * static_cast<float>(facing) <= 0.0f) return false;
    FloatBox a, b;
    FrameBoxToWorld(x, y, facing, own, &a);
    FrameBoxToWorld(otherX, otherY, otherFacing, other, &b);
    if (a.top >= b.bottom || b.top >= a.bottom) return false;
    const float gap = facing > 0 ? b.left - a.right : a.left - b.right;
    return gap <= 2.0f;
}

bool OverlapBoxes(HitRect& rect, const FloatBox& a, const FloatBox& b) {
    // Strict: a zero difference (boxes that only touch) is no overlap.
    if (!(std::signbit(b.left - a.right) && std::signbit(a.left - b.right) &&
          std::signbit(b.top - a.bottom) && std::signbit(a.top - b.bottom)))
        return false;
    rect.NarrowF(a, b);
    return true;
}

bool PointInOrientedBox(const FrameBox& b, const OrientedBoxEdges& o, int32_t px, int32_t py) {
    const int64_t L = b.left, T = b.top, R = b.right, B = b.bottom, x = px, y = py;
    return o.dy1 * (y - T) + o.dx1 * (x - L) >= 0 && o.dy1 * (y - B) + o.dx1 * (x - R) <= 0 &&
           o.dy2 * (y - T) + o.dx2 * (x - L) >= 0 && o.dy2 * (y - B) + o.dx2 * (x - R) <= 0;
}
