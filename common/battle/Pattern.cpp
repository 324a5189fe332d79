#include "common/battle/Pattern.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"

FrameData::FrameData(const FrameData& other)
    : pivotX(other.pivotX),
      pivotY(other.pivotY),
      duration(other.duration),
      textureIndex(other.textureIndex),
      sourceX(other.sourceX),
      sourceY(other.sourceY),
      sourceWidth(other.sourceWidth),
      sourceHeight(other.sourceHeight),
      renderType(other.renderType),
      blend(other.blend ? std::make_unique<FrameBlendRecord>(*other.blend) : nullptr) {}

FrameData& FrameData::operator=(const FrameData& other) {
    if (this != &other) {
        FrameData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

namespace {

template <class Seq>
Seq* MakeBlank() {
    static Seq blank;
    static const bool ready = [] {
        blank.frames.resize(1);
        // Outside every texture list, so the blank frame binds no texture
        // rather than the owner's first image.
        blank.frames[0].textureIndex = -1;
        blank.next = &blank;
        return true;
    }();
    (void)ready;
    return &blank;
}

// Bounds-checked little-endian reading; once a read fails every later one
// fails too, so a record is checked once at its end.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size, size_t offset)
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

// Smallest stored frame of each variant, used to refuse frame counts that
// the rest of the file cannot hold before any storage is sized for them.
constexpr size_t kMinEffectFrameBytes = 4 + 7 * 2 + 1;
constexpr size_t kMinCharacterFrameBytes =
    kMinEffectFrameBytes + 15 * 2 + 2 * 2 + 2 + 2 + 2 + 1 + 4 + 4 + 1 + 1 + 1;

FrameBox ReadBox(ByteCursor& in) {
    FrameBox b;
    b.left = in.I32();
    b.top = in.I32();
    b.right = in.I32();
    b.bottom = in.I32();
    return b;
}

// What a frame record holds beyond the fields every file has.
struct FrameLayout {
    bool twoScales = false;  // blend scale x and y stored apart
    bool anchors = false;    // anchor points and extra values end the frame
};

FrameLayout LayoutOf(const PatternFileHeader& header) {
    if (header.format == PatternFormat::Earlier) return {};
    return {header.version >= 5, header.version >= 4};
}

// The frame core shared by both variants.
void ReadFrameCore(ByteCursor& in, FrameLayout layout, int32_t textureBase, FrameData& f) {
    int32_t texture = in.I32();
    f.textureIndex =
        static_cast<int16_t>(static_cast<uint32_t>(texture) + static_cast<uint32_t>(textureBase));
    f.sourceX = in.I16();
    f.sourceY = in.I16();
    f.sourceWidth = in.I16();
    f.sourceHeight = in.I16();
    f.pivotX = in.I16();
    f.pivotY = in.I16();
    f.duration = in.I16();
    f.renderType = in.U8();
    if (f.renderType != kRenderBlended) return;

    auto blend = std::make_unique<FrameBlendRecord>();
    int16_t code = in.I16();
    // Codes other than 0..2 name no blend mode.
    if (code >= 0 && code <= 2) blend->blendMode = code + 1;
    uint32_t a = in.U8(), r = in.U8(), g = in.U8(), b = in.U8();
    blend->color = a << 24 | r << 16 | g << 8 | b;
    if (layout.twoScales) {
        blend->scaleX = static_cast<float>(in.I16()) / 100.0f;
        blend->scaleY = static_cast<float>(in.I16()) / 100.0f;
    } else {
        float scale = static_cast<float>(in.I16()) / 100.0f;
        blend->scaleX = scale;
        blend->scaleY = scale;
    }
    blend->rotationX = static_cast<float>(in.I16());
    blend->rotationY = static_cast<float>(in.I16());
    blend->rotationZ = static_cast<float>(in.I16());
    f.blend = std::move(blend);
}

void ReadFrame(ByteCursor& in, FrameLayout layout, int32_t textureBase, FrameData& f) {
    ReadFrameCore(in, layout, textureBase, f);
}

void ReadFrame(ByteCursor& in, FrameLayout layout, int32_t textureBase, CharacterFrameData& f) {
    ReadFrameCore(in, layout, textureBase, f);
    f.damage = in.I16();
    f.proration = in.I16();
    f.secondDamage = in.I16();
    f.guardValue = in.I16();
    f.recoveryDelay = in.I16();
    f.staggerValue = in.I16();
    f.limitValue = in.I16();
    f.attackerHitStop = in.I16();
    f.defenderHitStop = in.I16();
    f.attackerGuardStop = in.I16();
    f.defenderGuardStop = in.I16();
    f.cardGaugeOnHit = in.I16();
    f.cardGaugeOnGuard = in.I16();
    f.airReaction = in.U16();
    f.groundReaction = in.U16();
    f.knockBackX = static_cast<float>(in.I16()) / 100.0f;
    f.knockBackY = static_cast<float>(in.I16()) / 100.0f;
    f.hitSound = in.I16();
    f.hitEffect = in.I16();
    f.hitLevel = static_cast<uint8_t>(in.U16() & 0xFF);  // the high byte is unused
    f.ownerFlagBits = in.U8();
    f.frameFlags = in.U32();
    f.attackFlags = in.U32();
    if (in.U8() != 0) f.pushBox = ReadBox(in);

    // Counts are bytes read unsigned; the storage is sized from them.
    uint32_t hurtCount = in.U8();
    if (in.Remaining() < hurtCount * sizeof(FrameBox)) {
        in.Take(hurtCount * sizeof(FrameBox));  // fails the cursor
        return;
    }
    f.hurtBoxes.resize(hurtCount);
    for (FrameBox& b : f.hurtBoxes) b = ReadBox(in);

    uint32_t attackCount = in.U8();
    if (in.Remaining() < attackCount * (sizeof(FrameBox) + 1)) {
        in.Take(attackCount * (sizeof(FrameBox) + 1));
        return;
    }
    f.attackBoxes.resize(attackCount);
    f.attackBoxEdges.resize(attackCount);
    for (uint32_t i = 0; i < attackCount; ++i) {
        f.attackBoxes[i] = ReadBox(in);
        if (in.U8() != 0) {
            OrientedBoxEdges e;
            e.dx1 = in.I32();
            e.dy1 = in.I32();
            e.dx2 = in.I32();
            e.dy2 = in.I32();
            f.attackBoxEdges[i] = e;
        }
    }
    if (layout.anchors) {
        for (AnchorPoint& p : f.anchorPoints) {
            p.x = in.I32();
            p.y = in.I32();
        }
        for (int16_t& v : f.extraValues) v = in.I16();
    }
    if (f.frameFlags & kFrameHurtFromAttackBoxes) f.hurtBoxes = f.attackBoxes;
}

void ReadSequenceHeader(ByteCursor& in, PatternFormat, PatternData& s) { s.loop = in.U8(); }

void ReadSequenceHeader(ByteCursor& in, PatternFormat format, CharacterPatternData& s) {
    if (format == PatternFormat::Earlier) {
        s.cancelLevel = in.I16();
        s.secondLevel = in.I16();
    } else {
        s.movementLock = in.I16();
        s.cancelLevel = in.I16();
    }
    s.loop = in.U8();
}

template <class Seq>
constexpr size_t MinFrameBytes();
template <>
constexpr size_t MinFrameBytes<PatternData>() {
    return kMinEffectFrameBytes;
}
template <>
constexpr size_t MinFrameBytes<CharacterPatternData>() {
    return kMinCharacterFrameBytes;
}

std::string At(const std::string& what, size_t offset) {
    return what + " at byte " + std::to_string(offset);
}

template <class Seq>
PatternRecordsResult ReadRecords(const uint8_t* data, size_t size, const PatternFileHeader& header,
                                 int32_t textureBase, std::map<int32_t, Seq*>& map,
                                 std::deque<Seq>& queue) {
    PatternRecordsResult result;
    std::vector<std::pair<int32_t, int32_t>> aliases;  // (alias id, source id) in file order
    auto fail = [&](std::string reason) {
        result.complete = false;
        result.error = std::move(reason);
    };

    const FrameLayout layout = LayoutOf(header);
    ByteCursor in(data, size, header.recordsOffset);
    int32_t count = in.I32();
    if (in.Failed()) {
        fail(At("record count missing", header.recordsOffset));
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
            fail(At("record cut short", recordStart));
            break;
        }
        if (id == -1) {
            int32_t alias = in.I32();
            int32_t source = in.I32();
            if (in.Failed()) {
                fail(At("alias record cut short", recordStart));
                break;
            }
            aliases.emplace_back(alias, source);
            ++result.aliasesRead;
            continue;
        }

        Seq& seq = queue.emplace_back();
        ReadSequenceHeader(in, header.format, seq);
        int32_t frameCount = in.I32();
        std::string reason;
        if (in.Failed())
            reason = At("sequence header cut short", recordStart);
        else if (frameCount < 0 || frameCount > kMaxSequenceFrames)
            reason = At("bad frame count " + std::to_string(frameCount), recordStart);
        else if (static_cast<size_t>(frameCount) > in.Remaining() / MinFrameBytes<Seq>())
            reason = At("frame count " + std::to_string(frameCount) + " past the end", recordStart);
        if (reason.empty()) {
            seq.frames.resize(static_cast<size_t>(frameCount));
            for (auto& frame : seq.frames) {
                ReadFrame(in, layout, textureBase, frame);
                if (in.Failed()) break;
            }
            if (in.Failed()) reason = At("frames cut short in the sequence", recordStart);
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
        } else {
            map.erase(id);
            seq.previous = nullptr;
            seq.next = &seq;
            map[id] = &seq;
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
        auto source = map.find(alias.second);
        if (source != map.end()) map.emplace(alias.first, source->second);
    };
    if (header.format == PatternFormat::Earlier)
        std::for_each(aliases.begin(), aliases.end(), resolve);
    else
        std::for_each(aliases.rbegin(), aliases.rend(), resolve);
    return result;
}

}  // namespace

CharacterPatternData* BlankCharacterSequence() { return MakeBlank<CharacterPatternData>(); }

PatternData* BlankEffectSequence() { return MakeBlank<PatternData>(); }

CharacterPatternData* FindSequence(const SequenceMap& map, int32_t actionId) {
    auto it = map.find(actionId);
    // An empty map is a fighter whose pattern file is missing: the blank
    // sequence is its fallback. Loaded data lacking an action is a fault.
    assert((map.empty() || it != map.end()) && "action without sequences");
    return it != map.end() && it->second ? it->second : BlankCharacterSequence();
}

PatternData* FindSequence(const EffectSequenceMap& map, int32_t actionId) {
    auto it = map.find(actionId);
    assert(it != map.end() && "action without sequences");
    return it != map.end() && it->second ? it->second : BlankEffectSequence();
}

bool ReadPatternHeader(const uint8_t* data, size_t size, PatternFileHeader* header,
                       std::string* error, PatternFormat format) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    ByteCursor in(data, size, 0);
    header->format = format;
    header->version = in.U8();
    int16_t imageCount = in.I16();
    if (in.Failed()) return fail("pattern header cut short");
    if (imageCount < 0) return fail("negative image count " + std::to_string(imageCount));
    if (in.Remaining() / kPatternImageNameBytes < static_cast<size_t>(imageCount))
        return fail("image names run past the end (" + std::to_string(imageCount) + " images)");
    header->imageNames.clear();
    header->imageNames.reserve(static_cast<size_t>(imageCount));
    for (int i = 0; i < imageCount; ++i) {
        const auto* name = reinterpret_cast<const char*>(in.Take(kPatternImageNameBytes));
        header->imageNames.emplace_back(name, strnlen(name, kPatternImageNameBytes));
    }
    header->recordsOffset = in.Position();
    return true;
}

PatternRecordsResult ReadCharacterPatternRecords(const uint8_t* data, size_t size,
                                                 const PatternFileHeader& header,
                                                 int32_t textureBase, SequenceMap& map,
                                                 CharacterSequenceQueue& queue) {
    return ReadRecords(data, size, header, textureBase, map, queue);
}

PatternRecordsResult ReadEffectPatternRecords(const uint8_t* data, size_t size,
                                              const PatternFileHeader& header,
                                              EffectSequenceMap& map, EffectSequenceQueue& queue) {
    return ReadRecords(data, size, header, 0, map, queue);
}

bool LoadCharacterPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                               const PatternImageLoader& loadImage, SequenceMap& map,
                               CharacterSequenceQueue& queue, TextureList& textures,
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
        ReadCharacterPatternRecords(data, size, header, static_cast<int32_t>(base), map, queue);
    if (!records.complete && error) *error = records.error;
    return records.complete;
}
