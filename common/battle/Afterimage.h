// Visual companions of fighters and their objects: the fading copies of a
// fighter's sprite, the textured ribbon a projectile drags along a smooth
// curve through its past positions, and the picture that slides in when a
// spell card is declared.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/EffectSprite.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

class AnimationObject;
struct FrameData;

// ---- Two-component vector helpers (float, in the platform's conventions) ----

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Unit vector along v; the zero vector stays (0, 0) instead of NaN.
Vec2 Vec2Normalize(Vec2 v);
// Cubic Hermite spline from a (tangent ta) at s = 0 to b (tangent tb) at s = 1.
inline Vec2 Vec2Hermite(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2;
    const float h4 = s3 - s2;
    return {h1 * a.x + h2 * ta.x + h3 * b.x + h4 * tb.x,
            h1 * a.y + h2 * ta.y + h3 * b.y + h4 * tb.y};
}

// ---- Afterimages --------------------------------------------------------------

struct AfterimageImage {
    CEffectSprite sprite;
    uint8_t mode = 0;  // 0 alpha, 1 additive, 2 subtractive blending
};

class AfterimageTrail {
public:
    void SetInterval(int8_t n) { interval = n; }
    void SetColor(uint32_t argb) { colorMask = argb; }
    // Appends a copy; beyond the capacity the oldest is dropped.
    void AddImage(const CEffectSprite& sprite, uint8_t mode);
    // Drops up to n of the oldest images.
    void DropOldest(size_t n);
    // Every interval-th image from the oldest, older ones more transparent.
    void Draw() const;

    std::deque<AfterimageImage> images;  // oldest first
    int8_t interval = 5;
    int16_t capacity = 15;
    uint32_t colorMask = 0x00FFFFFF;
};

// ---- Ribbon trails ------------------------------------------------------------

// A double-ended queue in one ring of storage that only grows: a trail adds
// at the front and drops at the back every update without touching the heap.
template <class T>
class RingQueue {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }
    // Element i from the front.
    T& operator[](size_t i) { return ring_[(head_ + i) & mask_]; }
    const T& operator[](size_t i) const { return ring_[(head_ + i) & mask_]; }
    T& front() { return (*this)[0]; }
    T& back() { return (*this)[count_ - 1]; }
    void push_front(const T& v) {
        if (count_ == ring_.size()) [[unlikely]]
            Grow();
        head_ = (head_ + mask_) & mask_;
        ring_[head_] = v;
        ++count_;
    }
    void pop_back() { --count_; }
    // Drop up to n from either end.
    void drop_front(size_t n) {
        n = n < count_ ? n : count_;
        head_ = (head_ + n) & mask_;
        count_ -= n;
    }
    void drop_back(size_t n) { count_ -= n < count_ ? n : count_; }
    void assign(size_t n, const T& v) {
        clear();
        for (size_t i = 0; i < n; ++i) push_front(v);
    }

    class const_iterator {
    public:
        const_iterator(const RingQueue* q, size_t i) : q_(q), i_(i) {}
        const T& operator*() const { return (*q_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const RingQueue* q_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    // Out of line so that the common push stays small enough to inline.
    [[gnu::noinline]] void Grow() {
        std::vector<T> bigger(ring_.empty() ? 16 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
        ring_.swap(bigger);
        head_ = 0;
        mask_ = ring_.size() - 1;
    }
    std::vector<T> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    size_t mask_ = 0;
};

class RibbonTrail {
public:
    RibbonTrail() = default;
    RibbonTrail(const RibbonTrail&) = delete;
    RibbonTrail& operator=(const RibbonTrail&) = delete;

    // Follows owner with a strip 2 x halfWidth wide textured from the frame.
    void Setup(AnimationObject* owner, const FrameData& frame, float halfWidth, int32_t maxPoints,
               int32_t samples, uint32_t blendMode);
    // Colour of every vertex (fading a trail: alpha << 24 | white).
    void SetVertexColor(uint32_t argb);
    // Once per owner update: drop, record and rebuild the newest strip part.
    void Update();
    void Draw();

    // The vertex array's size: 2 x maximum points x samples + 2.
    size_t VertexCapacity() const { return vertices.size(); }

    AnimationObject* owner = nullptr;
    int32_t maxPoints = 0;
    int32_t samples = 0;
    int32_t setupMarker = 0;  // -1 after set-up
    float halfWidth = 0.0f;
    uint32_t blendMode = 0;
    float uExtent = 0.0f;
    float vExtent = 0.0f;
    ManagedHandle texture = 0;
    uint8_t recording = 0;
    int8_t dropCount = 0;
    RingQueue<Vec2> positions;  // newest first
    RingQueue<Vec2> strip;      // newest first, two per sample
    std::vector<SpriteVertex> vertices;

private:
    // Samples from a (newer) to b (older) and adds the edge pairs in front.
    void SampleSegment(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb);
    // Samples the segment in front again, now that its newer end has a tangent.
    void ResampleNewestSegment(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb, bool frontPairKnown);
    void DropNewestStrip(size_t n);

    // The point, segment end and half width the front pair was made from,
    // known when the last update ended by sampling it and nothing has
    // touched the strip since.
    Vec2 frontPoint_;
    Vec2 frontEnd_;
    float frontHalfWidth_ = 0.0f;
    bool frontPairKnown_ = false;
};

class RibbonTrailStock;

// Hands a trail back to the stock it came from (deletes one that has none).
struct RibbonTrailReturn {
    RibbonTrailStock* stock = nullptr;
    void operator()(RibbonTrail* trail) const;
};
using RibbonTrailPtr = std::unique_ptr<RibbonTrail, RibbonTrailReturn>;

// Spare trails with their storage: a projectile that makes a trail and drops
// it a few updates later takes a used one instead of four heap blocks. Every
// trail it hands out must be gone before the stock is.
class RibbonTrailStock {
public:
    static constexpr size_t kKept = 256;

    RibbonTrailStock() { spare_.reserve(kKept); }
    RibbonTrailStock(const RibbonTrailStock&) = delete;
    RibbonTrailStock& operator=(const RibbonTrailStock&) = delete;

    // A trail to Setup before use; whatever it held before is overwritten there.
    RibbonTrailPtr Take();
    void Give(RibbonTrail* trail);
    size_t Spare() const { return spare_.size(); }

private:
    std::vector<std::unique_ptr<RibbonTrail>> spare_;
};

// ---- Cut-in picture -----------------------------------------------------------

class CutInPicture {
public:
    CutInPicture() = default;
    ~CutInPicture();
    CutInPicture(const CutInPicture&) = delete;
    CutInPicture& operator=(const CutInPicture&) = delete;

    // The fighter's cut-in picture, mirrored for side 1; hidden.
    void Load(int32_t characterId, uint8_t pictureSide);
    void Start();
    void Update();
    void Draw();

    ManagedHandle texture = 0;
    CSprite sprite;
    uint8_t side = 0;
    int8_t state = -1;  // -1 hidden, 0 sliding in, 1 holding, 2 fading
    int32_t frameCount = 0;
    float x = 0.0f;
    uint8_t alpha = 0;
};
