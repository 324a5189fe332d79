// Bexla's constant tables, as data in one place.
#pragma once

#include <cstdint>

#include "battle/CharacterEx.h"

namespace bexla {

// Story card phase factors on damage tallied, by front card group (ids 0..3,
// 4..7, 8..11, 12..15): plain, frame weakness 1, frame weakness 2.
inline constexpr CharacterEx::StoryPhaseWeights kPhaseTallyFactor[4] = {
    {2.0f, 3.0f, 8.0f},
    {1.0f, 6.0f, 6.0f},
    {1.0f, 3.0f, 12.0f},
    {1.0f, 3.0f, 6.0f},
};

// Whether an action id lies in lo..hi.
inline bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Guard shield 998: height above Bexla by guard id (150..153, 154..157, 158).
inline constexpr float kShieldAhead = 57.0f;
inline float ShieldHeight(int32_t action) {
    return action <= 153 ? 94.0f : action <= 157 ? 60.0f : 100.0f;
}

// Hit chain of the finishing spell card.
inline constexpr int16_t kChainHitsToFinish = 7;
inline constexpr int16_t kChainFinisherAction = 669;
inline constexpr const char* kChainMusic = "data/bgm/st99.ogg";

// High-jump take-off (horizontal, vertical) by id 208..212; 220..222 as
// 208..210.
struct TakeOff {
    float vx, vy;
};
// clang-format off
inline constexpr TakeOff kHighJumpTakeOff[5] = {
    {0.0f, 20.0f}, {8.0f, 17.5f}, {-8.0f, 17.5f}, {3.0f, 15.0f}, {9.0f, 15.0f},
};
// clang-format on
inline constexpr float kHighJumpGravity = 0.65f;
inline constexpr float kHighJumpMaxFall = -20.0f;

// Jumps 6, 7, 8: horizontal take-off speed.
inline constexpr float kJumpSpeedX[3] = {0.0f, 4.0f, -4.0f};
inline constexpr float kJumpSpeedY = 15.0f;
inline constexpr float kJumpGravity = 0.55f;
inline constexpr float kWalkSpeed = 4.5f;

// Flight: the highest point, the speed and its growth, turn steps per tick
// (214 plain weather / other weather, 217 plain / other).
inline constexpr float kFlightCeiling = 680.0f;
inline constexpr float kFlightSpeed = 10.0f;
inline constexpr float kFlightAcceleration = 0.3f;
inline constexpr float kFlightTurn[2][2] = {{3.0f, 1.0f}, {2.8f, 0.7f}};

// The high jumps' dust is battle effect 0x7B, not the dashes' 124.
inline constexpr int16_t kHighJumpParticleEffect = 0x7B;

// ---- Spell cards 600..669 and their objects 850..891 ----
inline constexpr int32_t kSpellPicture = 6;
// The spell card declaration's sound.
inline constexpr uint32_t kDeclareSe = 23;
inline constexpr int16_t kFinisherStopFrames = 70;
inline constexpr float kOrbCardAirGravity = 0.25f;
inline constexpr float kCrossCount = 15.0f;
inline constexpr float kFieldAhead = 228.0f;
inline constexpr float kFieldHeight = 93.0f;
inline constexpr int16_t kChainWindow = 900;
inline constexpr float kChainOrbHeight = 150.0f;
inline constexpr float kChainOrbStep = 51.4f;
inline constexpr int16_t kOrbDashStartCounter = 1500;
inline constexpr int32_t kShieldHold = 120;

// ---- Card-phase attacks 710..740 and their objects, by difficulty 0..3 ----
struct VolleyValues {
    int16_t aim, recovery;
    float shots;
};
inline constexpr VolleyValues kVolley[4] = {{30, 60, 3}, {30, 45, 4}, {20, 45, 6}, {10, 45, 8}};
inline constexpr int16_t kHoverFrames[4] = {150, 120, 90, 60};
inline constexpr int16_t kBloomLife[4] = {180, 240, 300, 360};
inline constexpr float kRainTurn[4] = {1.0f, 2.0f, 3.5f, 5.0f};

inline constexpr float kHoverCentreX = 640.0f;
inline constexpr float kHoverHeight = 150.0f;
struct BombardmentValues {
    int16_t hover;
    float shots;
    int16_t wait, lastWait;
};
inline constexpr BombardmentValues kBombardVolley[4] = {
    {180, 3, 14, 210}, {180, 3, 14, 180}, {120, 3, 9, 120}, {120, 4, 4, 120}};
inline constexpr int16_t kBombardSpecialHover[4] = {270, 240, 210, 180};
inline constexpr int16_t kBombardSpecialWait[4] = {180, 150, 120, 120};
inline constexpr int16_t kSpecialInterval = 480;
inline constexpr int16_t kBombHits[4] = {3, 4, 6, 7};
inline constexpr int32_t kBombDurability[4] = {500, 1000, 1100, 1200};

struct CrossingValues {
    int16_t wait;
    float ringSpeed;
    int16_t ringLife;
    float firstShots, laterShots;
};
inline constexpr CrossingValues kCrossing[4] = {
    {120, 10, 180, 25, 0}, {90, 15, 240, 50, 20}, {60, 20, 300, 50, 40}, {40, 30, 360, 60, 60}};
inline constexpr int32_t kShotLife[4] = {20, 40, 60, 80};

struct StormValues {
    int16_t hover;
    float orbs;
};
inline constexpr StormValues kStorm[4] = {{480, 6}, {480, 8}, {420, 10}, {420, 12}};
inline constexpr int16_t kStormFragments[4] = {2, 4, 6, 8};
inline constexpr int16_t kStormOrbDamage[4] = {600, 500, 500, 400};
// Health below which a charging storm orb breaks.
inline constexpr int16_t kStormOrbBreak[4] = {0, 0, -250, -500};

}  // namespace bexla
