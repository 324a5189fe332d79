// Bit-exact numeric services: cosine table trigonometry, the global
// Mersenne Twister, whole-buffer zlib and the case-folded name hash. Replays
// and netplay depend on every result here, under the game loop's rounding.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCosTableSize = 3600;
extern float g_cosTable[kCosTableSize];

// Fills the cosine table and seeds the generator with 0; runs before main.
void InitMathTables();

float CosDeg(float x);
float SinDeg(float x);
float TanDeg(float x);
float CosDegInt(int a);
float SinDegInt(int a);
float TanDegInt(int a);
float Atan2Deg(float y, float x);
float AbsFloat(float x);
float SquareFloat(float x);
int SquareInt(int a);

void SeedRandom(uint32_t seed);
uint32_t RandomUInt32();
// A digest of the generator's whole state and position, for determinism
// checks; draws nothing.
uint64_t RandomStateDigest();
// w / (0xFFFFFFFF / n): 0..n inclusive, n itself only for the topmost words.
// n = 0 gives 0 (the word is still drawn, so the sequence stays in step).
uint32_t RandomInt(uint32_t n);
// RandomInt's draw as a float, the form most positions and angles take it in.
inline float RandomFloat(uint32_t n) { return static_cast<float>(RandomInt(n)); }
// Moves current toward target by step without passing it.
inline float StepToward(float current, float target, float step) {
    if (target > current) {
        current += step;
        return current > target ? target : current;
    }
    current -= step;
    return current < target ? target : current;
}
// The range step of RandomInt on a given word.
inline uint32_t RandomRange(uint32_t word, uint32_t n) {
    return n == 0 ? 0 : word / (0xFFFFFFFFu / n);
}

// Compressed length, or 0 when the stream did not finish in the output.
uint32_t CompressBuffer(const void* input, uint32_t inputLength, void* output,
                        uint32_t outputCapacity);
// Decompressed length, or 0 on failure. A stream cut short returns what it decoded.
uint32_t DecompressBuffer(const void* input, uint32_t inputLength, void* output,
                          uint32_t outputCapacity);

// CRC-32 of the bytes with each byte ANDed with 0xDF (ASCII case folded).
uint32_t HashName(const void* bytes, size_t length);
uint32_t HashNameZ(const char* text);
