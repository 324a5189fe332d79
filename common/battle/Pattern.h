// Pattern files (".pat") and the records they become: the images a set of
// animations draws from, the sequences of every action and the frames of
// each sequence. Two variants share the header and the frame core: the
// character variant adds attack values, flags and boxes to every frame; the
// effect variant stops after the drawing fields.
//
// File layout (little-endian):
//   u8 version, i16 image count N,
//   N image names of 128 bytes, i32 record count M, then M records opened by
//   an i32 id: -1 alias (i32 alias id, i32 source id); -2 a further sequence
//   of the current action; any other id the first sequence of that action.
//   Sequence header: character two i16 levels, u8 loop, i32 frame count;
//   effect u8 loop, i32 frame count. Frames follow.
//
// The two games write the same layout with these differences (PatternFormat):
//   later:   the version byte shapes the frame record (a second blend scale
//            from 5, three anchor points and three extra values from 4); the
//            character sequence's levels are the movement lock, then the
//            cancel level; aliases resolve from the last record to the first.
//   earlier: the version byte is ignored: one blend scale, no anchor points
//            or extra values; the first level is the cancel level; aliases
//            resolve in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HandleManager.h"

// Which game's pattern files a reader takes (see the layout above).
enum class PatternFormat : uint8_t { Later, Earlier };

// Blend modes of CRenderer::SetBlendMode that a blend record can name.
enum : int32_t { kFrameBlendAlpha = 1, kFrameBlendAdd = 2, kFrameBlendSubtract = 3 };

// Frame flag bits read by the framework and the hit check.
enum : uint32_t {
    kFrameStanding = 0x1,
    kFrameCrouching = 0x2,
    kFrameAirborne = 0x4,
    kFrameCanGuard = 0x10,
    kFrameCounterHit = 0x40,
    kFrameNoStagger = 0x80,
    kFrameHalfStagger = 0x100,
    kFrameAutoGuard = 0x200,
    kFrameKeepStatusTimer2 = 0x800,
    kFrameNoAirRecovery = 0x100000,
    kFrameRotateAttackBoxes = 0x400000,
    kFrameRotateHurtBoxes = 0x800000,
    kFrameHurtFromAttackBoxes = 0x1000000,
};

// Attack flag bits read by the framework and the hit check.
enum : uint32_t {
    kAttackSecondStandingReactions = 0x1,
    kAttackGuardStanding = 0x2,
    kAttackGuardCrouching = 0x4,
    kAttackGuardAir = 0x8,
    kAttackUnguardable = 0x10,
    kAttackFullStagger = 0x20,
    kAttackWrongGuardHits = 0x40,
    kAttackCanCounterHit = 0x400,
    kAttackSecondOptionalFactor = 0x800,
    kAttackFirstOptionalFactor = 0x1000,
    kAttackGuardNeedsStick = 0x80000,
    kAttackFullGuardValue = 0x400000,
};

// Render types of a frame.
enum : uint8_t { kRenderHalfSize = 0, kRenderPlain = 1, kRenderBlended = 2 };

struct FrameBlendRecord {
    int32_t blendMode = 0;  // 1 alpha, 2 additive, 3 subtractive; 0 none
    uint32_t color = 0;     // ARGB
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float rotationX = 0.0f;  // degrees
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
};

// Frame coordinates relative to the object's position, y downward, for an
// object facing right.
struct FrameBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const FrameBox&) const = default;
};
static_assert(sizeof(FrameBox) == 16);

// Two edge vectors that turn an attack box into a parallelogram whose corner
// is the box's converted corner.
struct OrientedBoxEdges {
    int32_t dx1 = 0;
    int32_t dy1 = 0;
    int32_t dx2 = 0;
    int32_t dy2 = 0;
    bool operator==(const OrientedBoxEdges&) const = default;
};
static_assert(sizeof(OrientedBoxEdges) == 16);

// One frame of either variant. A copy takes its own copy of the blend
// record, so two frames never free one record.
struct FrameData {
    int16_t pivotX = 0;
    int16_t pivotY = 0;
    int16_t duration = 0;
    int16_t textureIndex = 0;
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t sourceWidth = 0;
    int16_t sourceHeight = 0;
    uint8_t renderType = 0;
    std::unique_ptr<FrameBlendRecord> blend;  // render type 2 only

    FrameData() = default;
    FrameData(const FrameData& other);
    FrameData& operator=(const FrameData& other);
    FrameData(FrameData&&) noexcept = default;
    FrameData& operator=(FrameData&&) noexcept = default;
    virtual ~FrameData() = default;
};

struct AnchorPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One frame of the character variant.
struct CharacterFrameData : FrameData {
    int16_t damage = 0;
    int16_t proration = 0;  // thousandths
    int16_t secondDamage = 0;
    int16_t guardValue = 0;
    int16_t recoveryDelay = 0;
    int16_t staggerValue = 0;
    int16_t limitValue = 0;
    int16_t attackerHitStop = 0;
    int16_t defenderHitStop = 0;
    int16_t attackerGuardStop = 0;
    int16_t defenderGuardStop = 0;
    int16_t cardGaugeOnHit = 0;
    int16_t cardGaugeOnGuard = 0;
    uint16_t airReaction = 0;
    uint16_t groundReaction = 0;
    float knockBackX = 0.0f;
    float knockBackY = 0.0f;
    int16_t hitSound = 0;
    int16_t hitEffect = 0;
    uint8_t hitLevel = 0;
    uint8_t ownerFlagBits = 0;
    uint32_t frameFlags = 0;
    uint32_t attackFlags = 0;
    std::optional<FrameBox> pushBox;
    std::vector<FrameBox> hurtBoxes;
    std::vector<FrameBox> attackBoxes;
    std::vector<std::optional<OrientedBoxEdges>> attackBoxEdges;  // one per attack box
    AnchorPoint anchorPoints[3];
    int16_t extraValues[3] = {0, 0, 0};
};

// One sequence of the effect variant. The sequences of one action form a
// chain: next links make a ring, previous links a line (none at the first).
struct PatternData {
    std::vector<FrameData> frames;
    uint8_t loop = 0;
    PatternData* previous = nullptr;
    PatternData* next = nullptr;
    virtual ~PatternData() = default;
};

// One sequence of the character variant.
struct CharacterPatternData {
    std::vector<CharacterFrameData> frames;
    int16_t movementLock = 0;  // non-zero: the stick does not move a fighter
    int16_t cancelLevel = 0;
    int16_t secondLevel = 0;  // the earlier files' second level; no rule reads it
    uint8_t loop = 0;
    CharacterPatternData* previous = nullptr;
    CharacterPatternData* next = nullptr;
};

// Action id to the first sequence of the action; two ids may share one
// sequence (aliases). The sequences live in their owner's queue, whose
// elements never move.
using SequenceMap = std::map<int32_t, CharacterPatternData*>;
using CharacterSequenceQueue = std::deque<CharacterPatternData>;
using EffectSequenceMap = std::map<int32_t, PatternData*>;
using EffectSequenceQueue = std::deque<PatternData>;
// The images frames index by their texture index.
using TextureList = std::vector<ManagedHandle>;

// What stands in for an action the map does not hold, and for the frame of a
// sequence without frames: one frame of duration 0, no texture, no boxes, no
// loop; its next link is itself.
CharacterPatternData* BlankCharacterSequence();
PatternData* BlankEffectSequence();

// The first sequence of an action; the blank sequence when the map does not
// hold it, which is a fault of the calling code (asserted in debug builds).
CharacterPatternData* FindSequence(const SequenceMap& map, int32_t actionId);
PatternData* FindSequence(const EffectSequenceMap& map, int32_t actionId);

// The number of sequences of the ring an action's first sequence starts. A
// ring broken by bad data must not spin.
template <class Sequence>
int32_t SequenceRingLength(const Sequence* first) {
    int32_t length = 1;
    for (const Sequence* s = first->next; s && s != first && length < 0x10000; s = s->next)
        ++length;
    return length;
}

// The place of the sequence n next links from an action's first sequence:
// round the ring, n modulo the action's sequence count (none moved for n of
// 0 or below). A huge n must not spin.
template <class Sequence>
int32_t SequencePlaceInRing(const Sequence* first, int32_t n) {
    return n <= 0 ? 0 : n % SequenceRingLength(first);
}

// Writes "pattern: object <action> lacks sequence <n> (it has <count>); it
// ends where it would spawn" once per pattern set, action and sequence in the
// process, so that an object spawned every update says it once. True when
// written now.
bool ReportObjectLackingSequence(const void* patterns, int32_t action, int32_t n, int32_t count);

// ---- Reading -----------------------------------------------------------

constexpr size_t kPatternImageNameBytes = 128;
constexpr int32_t kMaxSequenceFrames = 32767;  // the frame count is 16-bit

struct PatternFileHeader {
    PatternFormat format = PatternFormat::Later;
    uint8_t version = 0;
    std::vector<std::string> imageNames;  // each ends at its NUL or at 128 bytes
    size_t recordsOffset = 0;             // where the record count starts
};

// The version and the image names; the header keeps the format for the
// records. False with a reason, and the header left incomplete, when the
// count is negative or the names run past the end.
bool ReadPatternHeader(const uint8_t* data, size_t size, PatternFileHeader* header,
                       std::string* error, PatternFormat format = PatternFormat::Later);

struct PatternRecordsResult {
    bool complete = true;  // false: a fault stopped the reading; see error
    std::string error;
    int32_t sequencesRead = 0;  // complete sequences kept
    int32_t aliasesRead = 0;
};

// Reads the records that follow the header into the queue and map and then
// resolves the aliases (in the header's format's order). Every frame's texture
// index is increased by textureBase (the character variant's images sit
// behind the ones the list held before). A malformed or truncated record
// stops the reading: the sequences completed before it are kept, the
// aliases read before it are resolved, and the reason is reported.
PatternRecordsResult ReadCharacterPatternRecords(const uint8_t* data, size_t size,
                                                 const PatternFileHeader& header,
                                                 int32_t textureBase, SequenceMap& map,
                                                 CharacterSequenceQueue& queue);
PatternRecordsResult ReadEffectPatternRecords(const uint8_t* data, size_t size,
                                              const PatternFileHeader& header,
                                              EffectSequenceMap& map, EffectSequenceQueue& queue);

// Loads one image by its full path; 0 when it cannot be loaded.
using PatternImageLoader = std::function<ManagedHandle(const std::string& path)>;

// A whole character-variant file from bytes: the images are appended to the
// texture list (path "data/character/<folder>/<name>") through loadImage,
// then the records are read. False with a reason, and nothing changed, when
// the header is malformed; a fault in the records keeps what was complete
// and also gives false, as does a file without any sequence.
bool LoadCharacterPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                               const PatternImageLoader& loadImage, SequenceMap& map,
                               CharacterSequenceQueue& queue, TextureList& textures,
                               std::string* error, PatternFormat format = PatternFormat::Later);

// The texture manager's loader of images (TextureManager::LoadFromFile).
ManagedHandle LoadPatternTexture(const std::string& path);
// Releases every texture of the list from index `from` on (handle 0 skipped).
void ReleasePatternTextures(const TextureList& textures, size_t from);

// Reads "data/character/<folder>/<folder>.pat" through the resource opener:
// grows the texture list by the file's images, loads the palette
// "data/character/<folder>/palette<NNN>.bmp" as the current palette (16-bit)
// for the file's 8-bit images, loads the images, reads the records and
// resolves the aliases. A file that cannot be opened changes nothing; an
// empty or faulty one is logged. True when the file was there and read
// without a fault.
bool LoadCharacterPatterns(const char* folder, int palette, SequenceMap& map,
                           CharacterSequenceQueue& queue, TextureList& textures,
                           PatternFormat format = PatternFormat::Later);

// The "common" pattern set shared by every fighter.
struct CommonPatternSet {
    SequenceMap map;
    CharacterSequenceQueue queue;
    TextureList textures;
};
extern CommonPatternSet g_commonPatterns;

void LoadCommonPatterns();
void ReleaseCommonPatterns();
