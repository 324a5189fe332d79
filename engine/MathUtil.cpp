#include "engine/MathUtil.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

float g_cosTable[kCosTableSize];

namespace {

struct MersenneTwister {
    uint32_t state[624];
    uint32_t index = 625;  // never seeded
};

MersenneTwister g_random;

struct MathTablesInit {
    MathTablesInit() { InitMathTables(); }
};
MathTablesInit g_mathTablesInit;

// Index of a float angle already scaled to tenths of a degree: |v| rounded
// half-up by adding 0.5 and truncating, modulo 3600. Out-of-range and NaN
// inputs reduce safely instead of producing a negative index.
inline int TableIndex(float scaled) {
    float v = std::fabs(scaled) + 0.5f;
    if (v < 2147483648.0f) return static_cast<int>(static_cast<uint32_t>(v) % kCosTableSize);
    if (std::isnan(v) || std::isinf(v)) return 0;
    return static_cast<int>(
        std::fmod(std::trunc(static_cast<double>(v)), static_cast<double>(kCosTableSize)));
}

inline int IntIndex(int64_t tenths) {
    if (tenths < 0) tenths = -tenths;
    return static_cast<int>(tenths % kCosTableSize);
}

}  // namespace

void InitMathTables() {
    for (int i = 0; i < kCosTableSize; ++i)
        g_cosTable[i] = static_cast<float>(std::cos(i / 10.0 * 3.1415926535 / 180.0));
    g_cosTable[0] = 1.0f;
    g_cosTable[900] = 0.0f;
    g_cosTable[1800] = -1.0f;
    g_cosTable[2700] = 0.0f;
    SeedRandom(0);
}

float CosDeg(float x) { return g_cosTable[TableIndex(x * 10.0f)]; }

float SinDeg(float x) { return g_cosTable[TableIndex(x * 10.0f - 900.0f)]; }

float TanDeg(float x) {
    float c = CosDeg(x);
    if (c == 0.0f) return 0.0f;
    return SinDeg(x) / c;
}

float CosDegInt(int a) { return g_cosTable[IntIndex(10 * static_cast<int64_t>(a))]; }

float SinDegInt(int a) { return g_cosTable[IntIndex(10 * static_cast<int64_t>(a) - 900)]; }

float TanDegInt(int a) {
    float c = CosDegInt(a);
    if (c == 0.0f) return 0.0f;
    return SinDegInt(a) / c;
}

float Atan2Deg(float y, float x) {
    float r = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    return r * 180.0f / 3.1415927f;
}

float AbsFloat(float x) { return std::fabs(x); }

float SquareFloat(float x) {
    return static_cast<float>(static_cast<double>(x) * static_cast<double>(x));
}

int SquareInt(int a) {
    return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(a));
}

void SeedRandom(uint32_t seed) {
    g_random.state[0] = seed;
    for (uint32_t i = 1; i < 624; ++i) {
        uint32_t prev = g_random.state[i - 1];
        g_random.state[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    g_random.index = 624;
}

uint64_t RandomStateDigest() {
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    };
    for (uint32_t v : g_random.state) mix(v);
    mix(static_cast<uint32_t>(g_random.index));
    return h;
}

uint32_t RandomUInt32() {
    if (g_random.index >= 624) {
        if (g_random.index == 625) SeedRandom(5489);
        // The refill in three runs, so no index needs wrapping: the words
        // before 227 mix with one 397 ahead, the rest with one 227 behind
        // (already refilled), and the last with the refilled first word.
        uint32_t* mt = g_random.state;
        auto twist = [](uint32_t upper, uint32_t lower, uint32_t far) {
            const uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
            return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        };
        int i = 0;
        for (; i < 624 - 397; ++i) mt[i] = twist(mt[i], mt[i + 1], mt[i + 397]);
        for (; i < 623; ++i) mt[i] = twist(mt[i], mt[i + 1], mt[i - (624 - 397)]);
        mt[623] = twist(mt[623], mt[0], mt[396]);
        g_random.index = 0;
    }
    uint32_t y = g_random.state[g_random.index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t RandomInt(uint32_t n) { return RandomRange(RandomUInt32(), n); }

uint32_t CompressBuffer(const void* input, uint32_t inputLength, void* output,
                        uint32_t outputCapacity) {
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) return 0;
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
    zs.avail_in = inputLength;
    zs.next_out = static_cast<Bytef*>(output);
    zs.avail_out = outputCapacity;
    int r = deflate(&zs, Z_FINISH);
    uint32_t produced = static_cast<uint32_t>(zs.total_out);
    if (deflateEnd(&zs) != Z_OK || r != Z_STREAM_END) return 0;
    return produced;
}

uint32_t DecompressBuffer(const void* input, uint32_t inputLength, void* output,
                          uint32_t outputCapacity) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return 0;
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
    zs.avail_in = inputLength;
    zs.next_out = static_cast<Bytef*>(output);
    zs.avail_out = outputCapacity;
    int r = inflate(&zs, Z_NO_FLUSH);
    uint32_t produced = static_cast<uint32_t>(zs.total_out);
    bool ok = r == Z_STREAM_END || (r == Z_OK && zs.avail_out > 0);
    if (inflateEnd(&zs) != Z_OK || !ok) return 0;
    return produced;
}

uint32_t HashName(const void* bytes, size_t length) {
    if (!bytes) return 0;
    static const z_crc_t* table = get_crc_table();
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ static_cast<uint32_t>(table[(p[i] & 0xDFu) ^ (crc & 0xFFu)]);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t HashNameZ(const char* text) { return text ? HashName(text, std::strlen(text)) : 0; }
