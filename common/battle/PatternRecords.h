// The record reader of pattern files, written once for every kind of record
// a game keeps: each game's character frames differ in memory (field names,
// key width of the sequence map), not in what the file holds. A records
// policy names the sequence and map types and reads the parts that differ:
//   using Sequence, Map;            // Map: std::map<key, Sequence*>
//   static constexpr size_t kMinFrameBytes;
//   static void ReadSequenceHeader(PatternByteCursor&, PatternFormat, Sequence&);
//   static void ReadFrame(PatternByteCursor&, PatternFrameLayout, int32_t textureBase,
//                         frame type&);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/battle/Pattern.h"
#include "engine/ByteOrder.h"

// Bounds-checked little-endian reading; once a read fails every later one
// fails too, so a record is checked once at its end.
class PatternByteCursor {
public:
    PatternByteCursor(const uint8_t* data, size_t size, size_t offset)
        : data_(data), size_(size), pos_(offset) {
        if (offset > size) failed_ = true;
    }

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return failed_ ? 0 : size_ - pos_; }

    const uint8_t* Take(size_t n) {
        if (failed_ || size_ - pos_ < n) {
            failed_ = true;
            return nullptr;
        }
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? LoadU16LE(p) : 0;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p ? LoadU32LE(p) : 0;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
    bool failed_ = false;
};

// What a frame record holds beyond the fields every file has.
struct PatternFrameLayout {
    bool twoScales = false;  // blend scale x and y stored apart
    bool anchors = false;    // anchor points and extra values end the frame
};

inline PatternFrameLayout PatternLayoutOf(const PatternFileHeader& header) {
    if (header.format == PatternFormat::Earlier) return {};
    return {header.version >= 5, header.version >= 4};
}

// Smallest stored frame of each variant, used to refuse frame counts that
// the rest of the file cannot hold before any storage is sized for them.
constexpr size_t kMinEffectFrameBytes = 4 + 7 * 2 + 1;
constexpr size_t kMinCharacterFrameBytes =
    kMinEffectFrameBytes + 15 * 2 + 2 * 2 + 2 + 2 + 2 + 1 + 4 + 4 + 1 + 1 + 1;

inline FrameBox ReadPatternBox(PatternByteCursor& in) {
    FrameBox b;
    b.left = in.I32();
    b.top = in.I32();
    b.right = in.I32();
    b.bottom = in.I32();
    return b;
}

// The frame core every variant starts with: picture, pivot, duration and the
// blend record of render type 2.
void ReadPatternFrameCore(PatternByteCursor& in, PatternFrameLayout layout, int32_t textureBase,
                          FrameData& f);

// The boxes that end a character frame: the collision box, the hurt boxes
// and the attack boxes with their rotations. Any frame record with
// pushBox, hurtBoxes, attackBoxes and attackBoxEdges.
template <class Frame>
void ReadPatternFrameBoxes(PatternByteCursor& in, Frame& f) {
    if (in.U8() != 0) f.pushBox = ReadPatternBox(in);

    // Counts are bytes read unsigned; the storage is sized from them.
    uint32_t hurtCount = in.U8();
    if (in.Remaining() < hurtCount * sizeof(FrameBox)) {
        in.Take(hurtCount * sizeof(FrameBox));  // fails the cursor
        return;
    }
    f.hurtBoxes.resize(hurtCount);
    for (FrameBox& b : f.hurtBoxes) b = ReadPatternBox(in);

    uint32_t attackCount = in.U8();
    if (in.Remaining() < attackCount * (sizeof(FrameBox) + 1)) {
        in.Take(attackCount * (sizeof(FrameBox) + 1));
        return;
    }
    f.attackBoxes.resize(attackCount);
    f.attackBoxEdges.resize(attackCount);
    for (uint32_t i = 0; i < attackCount; ++i) {
        f.attackBoxes[i] = ReadPatternBox(in);
        if (in.U8() != 0) {
            OrientedBoxEdges e;
            e.dx1 = in.I32();
            e.dy1 = in.I32();
            e.dx2 = in.I32();
            e.dy2 = in.I32();
            f.attackBoxEdges[i] = e;
        }
    }
}

// Reads the records that follow the header into the queue and map and then
// resolves the aliases (see ReadCharacterPatternRecords). An action id the
// map's key cannot hold is read but not kept, nor are the further sequences
// that follow it; an alias naming such an id adds nothing.
template <class Policy>
PatternRecordsResult ReadPatternRecordsWith(const uint8_t* data, size_t size,
                                            const PatternFileHeader& header, int32_t textureBase,
                                            typename Policy::Map& map,
                                            std::deque<typename Policy::Sequence>& queue) {
    using Seq = typename Policy::Sequence;
    using Key = typename Policy::Map::key_type;
    PatternRecordsResult result;
    std::vector<std::pair<int32_t, int32_t>> aliases;  // (alias id, source id) in file order
    auto fail = [&](std::string reason) {
        result.complete = false;
        result.error = std::move(reason);
    };
    auto at = [](const std::string& what, size_t offset) {
        return what + " at byte " + std::to_string(offset);
    };

    const PatternFrameLayout layout = PatternLayoutOf(header);
    PatternByteCursor in(data, size, header.recordsOffset);
    int32_t count = in.I32();
    if (in.Failed()) {
        fail(at("record count missing", header.recordsOffset));
    } else if (count < 0) {
        fail("negative record count " + std::to_string(count));
    }

    // The chain being built: the first sequence of the current action and
    // the sequence read last. Both belong to this file only, so a -2 before
    // any action record is an orphan and is read but not kept.
    Seq* actionFirst = nullptr;
    Seq* last = nullptr;
    for (int32_t r = 0; result.complete && r < count; ++r) {
        size_t recordStart = in.Position();
        int32_t id = in.I32();
        if (in.Failed()) {
            fail(at("record cut short", recordStart));
            break;
        }
        if (id == -1) {
            int32_t alias = in.I32();
            int32_t source = in.I32();
            if (in.Failed()) {
                fail(at("alias record cut short", recordStart));
                break;
            }
            aliases.emplace_back(alias, source);
            ++result.aliasesRead;
            continue;
        }

        Seq& seq = queue.emplace_back();
        Policy::ReadSequenceHeader(in, header.format, seq);
        int32_t frameCount = in.I32();
        std::string reason;
        if (in.Failed())
            reason = at("sequence header cut short", recordStart);
        else if (frameCount < 0 || frameCount > kMaxSequenceFrames)
            reason = at("bad frame count " + std::to_string(frameCount), recordStart);
        else if (static_cast<size_t>(frameCount) > in.Remaining() / Policy::kMinFrameBytes)
            reason = at("frame count " + std::to_string(frameCount) + " past the end", recordStart);
        if (reason.empty()) {
            seq.frames.resize(static_cast<size_t>(frameCount));
            for (auto& frame : seq.frames) {
                Policy::ReadFrame(in, layout, textureBase, frame);
                if (in.Failed()) break;
            }
            if (in.Failed()) reason = at("frames cut short in the sequence", recordStart);
        }
        if (!reason.empty()) {
            queue.pop_back();
            fail(std::move(reason));
            break;
        }

        if (id == -2) {
            if (!actionFirst) {
                queue.pop_back();  // an orphan continuation
                continue;
            }
            last->next = &seq;
            seq.previous = last;
            seq.next = actionFirst;
        } else if (!std::in_range<Key>(id)) {
            queue.pop_back();
            actionFirst = last = nullptr;
            continue;
        } else {
            const Key key = static_cast<Key>(id);
            map.erase(key);
            seq.previous = nullptr;
            seq.next = &seq;
            map[key] = &seq;
            actionFirst = &seq;
        }
        last = &seq;
        ++result.sequencesRead;
    }

    // An alias id that already has an entry keeps it. Later files apply the
    // last record first, so the later of two records wins and a source
    // defined by a later alias record resolves while one defined by an
    // earlier record does not; earlier files apply them in file order, the
    // other way round.
    auto resolve = [&map](const std::pair<int32_t, int32_t>& alias) {
        if (!std::in_range<Key>(alias.first) || !std::in_range<Key>(alias.second)) return;
        auto source = map.find(static_cast<Key>(alias.second));
        if (source != map.end()) map.emplace(static_cast<Key>(alias.first), source->second);
    };
    if (header.format == PatternFormat::Earlier)
        std::for_each(aliases.begin(), aliases.end(), resolve);
    else
        std::for_each(aliases.rbegin(), aliases.rend(), resolve);
    return result;
}

// A whole character file from bytes into the policy's records: the images are
// appended to the texture list (path "data/character/<folder>/<name>")
// through loadImage, then the records are read (see
// LoadCharacterPatternBytes).
template <class Policy>
bool LoadPatternBytesWith(const uint8_t* data, size_t size, const std::string& folder,
                          const PatternImageLoader& loadImage, typename Policy::Map& map,
                          std::deque<typename Policy::Sequence>& queue, TextureList& textures,
                          std::string* error, PatternFormat format) {
    PatternFileHeader header;
    if (!ReadPatternHeader(data, size, &header, error, format)) return false;
    const size_t base = textures.size();
    textures.resize(base + header.imageNames.size(), 0);
    for (size_t i = 0; i < header.imageNames.size(); ++i) {
        std::string path = "data/character/" + folder + "/" + header.imageNames[i];
        textures[base + i] = loadImage ? loadImage(path) : 0;
    }
    PatternRecordsResult records =
        ReadPatternRecordsWith<Policy>(data, size, header, static_cast<int32_t>(base), map, queue);
    // A file without a sequence of its own would leave the fighter with no
    // frame to draw, as would a missing one.
    if (records.complete && records.sequencesRead == 0) {
        records.complete = false;
        records.error = "holds no sequences";
    }
    if (!records.complete && error) *error = records.error;
    return records.complete;
}

// Reads "data/character/<folder>/<folder>.pat" through the resource opener
// and hands its bytes to `read` with the palette
// "data/character/<folder>/palette<NNN>.bmp" current (16-bit) for the
// file's 8-bit images; the palette stays locked for the whole call. A file
// that cannot be opened changes nothing; an empty one or a reading fault is
// logged. True when the file was there and read without a fault.
using PatternBytesReader =
    std::function<bool(const uint8_t* data, size_t size, std::string* error)>;
bool ReadCharacterPatternFile(const char* folder, int palette, const PatternBytesReader& read);
