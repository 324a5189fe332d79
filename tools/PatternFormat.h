// Writer of pattern files (".pat"), both variants, versions 3, 4 and 5 of the
// later game's and the earlier game's version-free layout, for the tests and
// the sample data. It holds the values as the file stores them
// (hundredths, codes, raw texture indexes) and knows nothing of the reader.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct PatternBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct PatternEdges {
    int32_t dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
};

struct PatternAttackBox {
    PatternBox box;
    std::optional<PatternEdges> edges;
};

// Written for render type 2 only.
struct PatternBlend {
    int16_t code = 0;  // 0 alpha, 1 additive, 2 subtractive
    uint8_t alpha = 255, red = 255, green = 255, blue = 255;
    int16_t scaleX = 100;  // hundredths; version < 5 and earlier files write scaleX only
    int16_t scaleY = 100;
    int16_t rotationX = 0, rotationY = 0, rotationZ = 0;  // degrees
};

struct PatternFrame {
    int32_t textureIndex = 0;
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t pivotX = 0, pivotY = 0, duration = 1;
    uint8_t renderType = 1;
    PatternBlend blend;

    // Character variant only.
    // damage, proration, second damage, guard value, recovery delay, stagger,
    // limit, attacker/defender hit-stop on hit, attacker/defender hit-stop on
    // guard, card gauge on hit and on guard, air reaction, ground reaction.
    std::array<int16_t, 15> attackValues{};
    int16_t knockBackX = 0, knockBackY = 0;  // hundredths
    int16_t hitSound = 0, hitEffect = 0;
    uint16_t hitLevelField = 0;  // the reader keeps the low byte
    uint8_t ownerFlagBits = 0;
    uint32_t frameFlags = 0, attackFlags = 0;
    std::optional<PatternBox> pushBox;
    std::vector<PatternBox> hurtBoxes;          // at most 255
    std::vector<PatternAttackBox> attackBoxes;  // at most 255
    std::array<int32_t, 6> anchors{};           // version >= 4, later files only
    std::array<int16_t, 3> extras{};            // version >= 4, later files only
};

// A frame showing one square cell of a sheet, pivoted at its centre.
PatternFrame CellFrame(int32_t textureIndex, int x, int y, int cell, int16_t duration);

struct PatternSequence {
    // Character variant only: later files write movementLock, cancelLevel;
    // earlier files cancelLevel, secondLevel.
    int16_t movementLock = 0, cancelLevel = 0, secondLevel = 0;
    uint8_t loop = 0;
    std::vector<PatternFrame> frames;
};

struct PatternRecord {
    int32_t id = 0;  // -1 alias, -2 further sequence, else action id
    int32_t aliasId = 0, sourceId = 0;
    PatternSequence sequence;

    static PatternRecord Action(int32_t id, PatternSequence sequence);
    static PatternRecord Continuation(PatternSequence sequence);
    static PatternRecord Alias(int32_t aliasId, int32_t sourceId);
};

struct PatternFile {
    bool characterVariant = true;
    bool earlier = false;  // the earlier game's layout: the version changes nothing
    uint8_t version = 5;
    std::vector<std::string> images;  // names shorter than 128 bytes
    std::vector<PatternRecord> records;
};

// The file's bytes. Throws std::invalid_argument for a name of 128 bytes or
// more, over 32,767 images or frames, or over 255 boxes of a kind.
std::vector<uint8_t> EncodePatternFile(const PatternFile& file);

// Appends the ids from..to (inclusive).
inline void AddRange(std::vector<int>& ids, int from, int to) {
    for (int id = from; id <= to; ++id) ids.push_back(id);
}

}  // namespace tools
