// Little-endian appending of file fields, shared by the format writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

class ByteWriter {
public:
    ByteWriter& U8(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    ByteWriter& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    ByteWriter& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    ByteWriter& I16(int32_t v) { return U16(static_cast<uint32_t>(v)); }
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    // Little-endian value of n bytes (1, 2 or 4).
    ByteWriter& Value(uint32_t v, size_t n) {
        if (n == 1) return U8(v);
        if (n == 2) return U16(v);
        return U32(v);
    }
    ByteWriter& Tag(const char* four) { return Raw(four, 4); }
    ByteWriter& Raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

}  // namespace tools
