#include "common/battle/Pattern.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <tuple>

#include "common/battle/PatternRecords.h"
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

void ReadFrameTail(PatternByteCursor& in, PatternFrameLayout layout, CharacterFrameData& f) {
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
    ReadPatternFrameBoxes(in, f);
    if (in.Failed()) return;
    if (layout.anchors) {
        for (AnchorPoint& p : f.anchorPoints) {
            p.x = in.I32();
            p.y = in.I32();
        }
        for (int16_t& v : f.extraValues) v = in.I16();
    }
    if (f.frameFlags & kFrameHurtFromAttackBoxes) f.hurtBoxes = f.attackBoxes;
}

// The records of the later game's character files and both games' effect
// files.
struct CharacterRecords {
    using Sequence = CharacterPatternData;
    using Map = SequenceMap;
    static constexpr size_t kMinFrameBytes = kMinCharacterFrameBytes;
    static void ReadSequenceHeader(PatternByteCursor& in, PatternFormat format, Sequence& s) {
        if (format == PatternFormat::Earlier) {
            s.cancelLevel = in.I16();
            s.secondLevel = in.I16();
        } else {
            s.movementLock = in.I16();
            s.cancelLevel = in.I16();
        }
        s.loop = in.U8();
    }
    static void ReadFrame(PatternByteCursor& in, PatternFrameLayout layout, int32_t textureBase,
                          CharacterFrameData& f) {
        ReadPatternFrameCore(in, layout, textureBase, f);
        ReadFrameTail(in, layout, f);
    }
};

struct EffectRecords {
    using Sequence = PatternData;
    using Map = EffectSequenceMap;
    static constexpr size_t kMinFrameBytes = kMinEffectFrameBytes;
    static void ReadSequenceHeader(PatternByteCursor& in, PatternFormat, Sequence& s) {
        s.loop = in.U8();
    }
    static void ReadFrame(PatternByteCursor& in, PatternFrameLayout layout, int32_t textureBase,
                          FrameData& f) {
        ReadPatternFrameCore(in, layout, textureBase, f);
    }
};

}  // namespace

void ReadPatternFrameCore(PatternByteCursor& in, PatternFrameLayout layout, int32_t textureBase,
                          FrameData& f) {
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
    // As for fighters: an empty map (no file, or one spoiled from its first
    // record) plays the blank sequence.
    assert((map.empty() || it != map.end()) && "action without sequences");
    return it != map.end() && it->second ? it->second : BlankEffectSequence();
}

bool ReadPatternHeader(const uint8_t* data, size_t size, PatternFileHeader* header,
                       std::string* error, PatternFormat format) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    PatternByteCursor in(data, size, 0);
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
    return ReadPatternRecordsWith<CharacterRecords>(data, size, header, textureBase, map, queue);
}

PatternRecordsResult ReadEffectPatternRecords(const uint8_t* data, size_t size,
                                              const PatternFileHeader& header,
                                              EffectSequenceMap& map, EffectSequenceQueue& queue) {
    return ReadPatternRecordsWith<EffectRecords>(data, size, header, 0, map, queue);
}

bool LoadCharacterPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                               const PatternImageLoader& loadImage, SequenceMap& map,
                               CharacterSequenceQueue& queue, TextureList& textures,
                               std::string* error, PatternFormat format) {
    return LoadPatternBytesWith<CharacterRecords>(data, size, folder, loadImage, map, queue,
                                                  textures, error, format);
}

bool ReportObjectLackingSequence(const void* patterns, int32_t action, int32_t n, int32_t count) {
    // Battles of several nodes may run on threads of one process.
    static std::mutex mutex;
    static std::set<std::tuple<const void*, int32_t, int32_t>> reported;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!reported.emplace(patterns, action, n).second) return false;
    }
    std::fprintf(stderr,
                 "pattern: object %d lacks sequence %d (it has %d); it ends where it would spawn\n",
                 action, n, count);
    return true;
}
