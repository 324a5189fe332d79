// Scrambling constants of the package archives and converted texts. The
// archive reader, the converted-text reader and our packer all use these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scramble {

// Directory pass 1: the generator is seeded with directory size + this.
constexpr uint32_t kDirectorySeedAdd = 6;
// Directory pass 2: running key, its step and the step's increment (8-bit).
constexpr uint8_t kDirectoryKeyStart = 0xC5;
constexpr uint8_t kDirectoryStepStart = 0x83;
constexpr uint8_t kDirectoryStepAdd = 0x53;

// The key byte of an entry's data, from its offset in the archive.
constexpr uint8_t EntryKey(uint32_t offset) { return static_cast<uint8_t>((offset >> 1) | 0x23); }

// Entry data is one key byte XORed over every byte. Game data is unscrambled
// on every read, so this runs 64 bytes a step in four 16-byte vector lanes
// (one vector XOR each on any target), then a byte tail.
inline void XorEntryBytes(uint8_t* bytes, size_t size, uint8_t key) {
    using Lane = uint8_t __attribute__((vector_size(16)));
    const Lane wide = Lane{} + key;
    auto xorLane = [&](size_t at) {
        Lane v;
        std::memcpy(&v, bytes + at, sizeof v);
        v ^= wide;
        std::memcpy(bytes + at, &v, sizeof v);
    };
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        xorLane(i);
        xorLane(i + 16);
        xorLane(i + 32);
        xorLane(i + 48);
    }
    for (; i + 16 <= size; i += 16) xorLane(i);
    for (; i < size; ++i) bytes[i] ^= key;
}

// Converted text (.cv0/.cv1): after byte i the key grows by kTextAdd - i * kTextMul.
constexpr uint8_t kTextKeyStart = 0x8B;
constexpr uint8_t kTextAdd = 0x71;
constexpr uint8_t kTextMul = 0x95;

// XOR stream of converted text; applying it twice gives the original bytes.
inline void ScrambleText(uint8_t* bytes, uint32_t size) {
    uint8_t key = kTextKeyStart;
    for (uint32_t i = 0; i < size; ++i) {
        bytes[i] ^= key;
        key = static_cast<uint8_t>(key + kTextAdd - static_cast<uint8_t>(i * kTextMul));
    }
}

}  // namespace scramble
