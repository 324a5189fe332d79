// Kessin's record of how it was drawn, the same in both games: every status
// step pushes a copy of the current pose to the front of a 60-deep history,
// and the companion copies an older pose onto itself. Templates over the
// game's fighter and object layout (the frame record type and the fields
// that hold it differ between the games).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace kessin {

constexpr size_t kSnapshotDepth = 60;

// How Kessin was drawn at one battle update.
template <class Frame>
struct Snapshot {
    const Frame* frameData = nullptr;
    float x = 0.0f, y = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotationX = 0.0f, rotationY = 0.0f, rotation = 0.0f;
    int8_t facing = 1;
    // The hit count an attack was armed with in that update, else 0.
    uint8_t rearm = 0;
};

// Fills k.snapshot from the fighter's pose (its frame record `frame`),
// pushes a copy to the front of k.snapshots, drops the oldest past the
// depth and clears the rearm mark for the next update.
template <class K, class Frame>
void RecordSnapshot(K& k, const Frame* frame) {
    auto& s = k.snapshot;
    s.frameData = frame;
    s.x = k.x;
    s.y = k.y;
    s.pivotX = k.centreX;
    s.pivotY = k.centreY;
    s.scaleX = k.scaleX;
    s.scaleY = k.scaleY;
    s.rotationX = k.rotationX;
    s.rotationY = k.rotationY;
    s.rotation = k.rotationZ;
    s.facing = k.facing;
    k.snapshots.push_front(s);
    if (k.snapshots.size() > kSnapshotDepth) k.snapshots.pop_back();
    s.rearm = 0;
}

// Makes object o look like snapshot n (0 = newest). A position beyond the
// recorded snapshots replays the oldest one; with none recorded nothing
// changes. A new frame record goes into `frameField` and the object's
// current frame, and the sprite takes it.
template <class Obj, class Frame>
void ApplySnapshot(Obj& o, const std::deque<Snapshot<Frame>>& q, size_t n, Frame*& frameField) {
    if (q.empty()) return;
    const Snapshot<Frame>& s = q[n < q.size() ? n : q.size() - 1];
    if (s.frameData && s.frameData != frameField) {
        // The frame record is the fighter's pattern data, which outlives it.
        frameField = const_cast<Frame*>(s.frameData);
        o.currentFrame = frameField;
        o.ApplyFrameToSprite();
    }
    if (s.rearm != 0) {
        o.remainingHits = static_cast<int8_t>(s.rearm);
        o.contactState = 0;
    }
    o.x = s.x;
    o.y = s.y;
    o.centreX = s.pivotX;
    o.centreY = s.pivotY;
    o.scaleX = s.scaleX;
    o.scaleY = s.scaleY;
    o.rotationX = s.rotationX;
    o.rotationY = s.rotationY;
    o.rotationZ = s.rotation;
    o.facing = s.facing;
}

}  // namespace kessin
