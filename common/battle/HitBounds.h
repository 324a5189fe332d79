// Bounds-first pair search for the hit check: each object's boxes are
// summed up as one rectangle, and only pairs whose rectangles overlap go on
// to the box tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "common/battle/Pattern.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The extent of an object's boxes for this hit check, oriented boxes' edges
// included. Every box test passes only where two boxes' spans overlap
// strictly on both axes, so objects whose bounds do not cannot touch.
struct HitBounds {
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = std::numeric_limits<int64_t>::min();

    // Grows the bounds by boxes with their edge slots (null: axis-aligned).
    // An oriented box is tested over its top plus each edge's height, so
    // those spans are included too.
    void Add(std::span<const FrameBox> boxes, std::span<const OrientedBoxEdges* const> edges) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            const FrameBox& x = boxes[i];
            int64_t y0 = std::min(x.top, x.bottom), y1 = std::max(x.top, x.bottom);
            if (const OrientedBoxEdges* e = i < edges.size() ? edges[i] : nullptr) {
                y0 = std::min({y0, int64_t{x.top} + e->dy1, int64_t{x.top} + e->dy2});
                y1 = std::max({y1, int64_t{x.top} + e->dy1, int64_t{x.top} + e->dy2});
            }
            left = std::min<int64_t>(left, std::min(x.left, x.right));
            right = std::max<int64_t>(right, std::max(x.left, x.right));
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
        }
    }
};

// One side's bounds, four to a vector lane, so a query compares four
// objects at a time; the lanes keep their storage between checks. Stored in 32 bits: an object with
// a coordinate out of that range is stored as reaching everywhere, so it is never skipped.
class HitBoundsTable {
public:
    using Lanes = int32_t __attribute__((vector_size(16)));
    struct Narrow {
        int32_t left, top, right, bottom;
    };

    static Narrow ToNarrow(const HitBounds& b) {
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        if (b.left > b.right || b.top > b.bottom)  // no boxes: touches nothing
            return kNothing;
        if (b.left <= kMin || b.top <= kMin || b.right >= kMax || b.bottom >= kMax)
            return {static_cast<int32_t>(kMin), static_cast<int32_t>(kMin),
                    static_cast<int32_t>(kMax), static_cast<int32_t>(kMax)};
        return {static_cast<int32_t>(b.left), static_cast<int32_t>(b.top),
                static_cast<int32_t>(b.right), static_cast<int32_t>(b.bottom)};
    }

    void Clear() { count_ = 0; }
    void Add(const HitBounds& bounds) { Add(ToNarrow(bounds)); }
    void Add(const Narrow& n) {
        const size_t lane = count_ / 4, slot = count_ % 4;
        if (slot == 0) {
            if (lane == left_.size()) {
                const size_t size = std::max<size_t>(4, 2 * lane);
                left_.resize(size), top_.resize(size), right_.resize(size), bottom_.resize(size);
            }
            // The lane's other slots touch nothing until filled.
            left_[lane] = Lanes{} + kNothing.left, top_[lane] = Lanes{} + kNothing.top;
            right_[lane] = Lanes{} + kNothing.right, bottom_[lane] = Lanes{} + kNothing.bottom;
        }
        left_[lane][slot] = n.left, top_[lane][slot] = n.top;
        right_[lane][slot] = n.right, bottom_[lane][slot] = n.bottom;
        ++count_;
    }
    Narrow At(size_t i) const {
        return {left_[i / 4][i % 4], top_[i / 4][i % 4], right_[i / 4][i % 4],
                bottom_[i / 4][i % 4]};
    }

    // Calls visit(i) for each entry that may touch q, in ascending order.
    template <class Visit>
    void ForEachMayTouch(const Narrow& q, Visit&& visit) const {
        const Lanes ql = Lanes{} + q.left, qt = Lanes{} + q.top;
        const Lanes qr = Lanes{} + q.right, qb = Lanes{} + q.bottom;
        auto touching = [&](size_t b) {
            return Bits((ql < right_[b]) & (left_[b] < qr) & (qt < bottom_[b]) & (top_[b] < qb));
        };
        // Most steps find nothing: four lanes' masks are joined so that one
        // branch decides for sixteen entries. Padding never touches.
        const size_t lanes = (count_ + 3) / 4;
        size_t b = 0;
        for (; b + 4 <= lanes; b += 4) {
            const unsigned bits =
                touching(b) | touching(b + 1) << 4 | touching(b + 2) << 8 | touching(b + 3) << 12;
            for (unsigned m = bits; m != 0; m &= m - 1)
                visit(b * 4 + static_cast<size_t>(__builtin_ctz(m)));
        }
        for (; b < lanes; ++b)
            for (unsigned m = touching(b); m != 0; m &= m - 1)
                visit(b * 4 + static_cast<size_t>(__builtin_ctz(m)));
    }

private:
    static constexpr Narrow kNothing = {
        std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

    // Bit k set where lane k is all ones.
    static unsigned Bits(Lanes m) {
#if defined(__SSE2__)
        return static_cast<unsigned>(
            _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(m))));
#else
        return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u) | (m[2] ? 4u : 0u) | (m[3] ? 8u : 0u);
#endif
    }

    std::vector<Lanes> left_, top_, right_, bottom_;
    size_t count_ = 0;
};
