// The game memory fuzz input, shared by the target and its seed writer: byte
// 0 holds flags (bit 0: the tool plays the right side), then a 16-bit length
// and that many bytes of the profile file the controlled side's deck is read
// from ("profile/p.dat"), then records of {address u32 LE, length u16 LE,
// bytes} that place bytes in the game's address space. A read is served by
// the first record holding its first byte, up to that record's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "aitool/GameMemory.h"

namespace memfuzz {

inline void AppendU16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

inline void AppendRegion(std::vector<uint8_t>* out, uint32_t address,
                         const std::vector<uint8_t>& bytes) {
    AppendU16(out, address);
    AppendU16(out, address >> 16);
    AppendU16(out, static_cast<uint32_t>(bytes.size()));
    out->insert(out->end(), bytes.begin(), bytes.end());
}

class Image : public aitool::MemorySource {
public:
    struct Region {
        uint32_t address;
        const uint8_t* bytes;
        size_t size;
    };
    // The records of the input from `at` on; a record cut short holds what is left.
    Image(const uint8_t* data, size_t size, size_t at) {
        while (at + 6 <= size) {
            uint32_t address = 0;
            std::memcpy(&address, data + at, 4);
            size_t length = data[at + 4] | static_cast<size_t>(data[at + 5]) << 8;
            at += 6;
            if (length > size - at) length = size - at;
            regions_.push_back({address, data + at, length});
            at += length;
        }
    }
    size_t Read(uint32_t address, void* out, size_t n) override {
        for (const Region& r : regions_) {
            const uint64_t offset = uint64_t{address} - r.address;
            if (address < r.address || offset >= r.size) continue;
            const size_t count = n < r.size - offset ? n : r.size - offset;
            std::memcpy(out, r.bytes + offset, count);
            return count;
        }
        return 0;
    }

private:
    std::vector<Region> regions_;
};

}  // namespace memfuzz
