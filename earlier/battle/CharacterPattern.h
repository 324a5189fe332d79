// The earlier game's frame and sequence records of a fighter: the shared
// drawing part of a frame plus the attack data, flags and boxes that the hit
// logic and the fighters read. The later game's record carries more per
// frame; this one stops after the attack-box rotations.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/battle/Pattern.h"

namespace dorna {

// Frame flags that the fighter base reads.
enum : uint32_t {
    kFrameAirborne = 0x4,       // counts as airborne for guarding
    kFrameCanGuard = 0x10,      // the fighter may guard in this frame
    kFrameAttacksOpen = 0x20,   // attacks and cards may start
    kFrameGuardPoint = 0x200,   // guard decision 6
    kFrameThrowProof = 0x1000,  // restarts the throw-invulnerability timer
    kFrameNoAirRecovery = 0x100000,
    kFrameMovementOpen = 0x200000,       // movement may start
    kFrameRotateAttackBoxes = 0x400000,  // with the sprite's rotation
    kFrameRotateHurtBoxes = 0x800000,
    kFrameHurtFromAttackBoxes = 0x1000000,  // the extra attack box hurts too
};

// Attack flags that the fighter base reads.
enum : uint32_t {
    kAttackGuardStanding = 0x2,
    kAttackGuardCrouching = 0x4,
    kAttackGuardAir = 0x8,
    kAttackUnguardable = 0x10,
    kAttackWrongGuardHits = 0x40,
    kAttackThirdDamageFactor = 0x800,
    kAttackSecondDamageFactor = 0x1000,
};

// One frame of a fighter.
struct CharacterFrameData : ::FrameData {
    // The fifteen attack values in file order; the hit logic gives the
    // others their meaning.
    static constexpr int kAttackValues = 15;
    static constexpr int kDamage = 0;     // also what a hit takes from an object
    static constexpr int kComboRate = 1;  // permille
    static constexpr int kSecondDamage = 2;
    static constexpr int kGuardSpirit = 3;
    static constexpr int kJuggleTime = 4;
    static constexpr int kFlinch = 5;
    static constexpr int kLimit = 6;
    static constexpr int kAttackerHitStop = 7;
    static constexpr int kDefenderHitStop = 8;
    static constexpr int kAttackerGuardStop = 9;
    static constexpr int kDefenderGuardStop = 10;
    static constexpr int kCardGainOnHit = 11;
    static constexpr int kCardGainOnGuard = 12;
    static constexpr int kAirReaction = 13;
    static constexpr int kGroundReaction = 14;
    int16_t attackValues[kAttackValues] = {};
    int16_t Damage() const { return attackValues[kDamage]; }
    int16_t SecondDamage() const { return attackValues[kSecondDamage]; }
    // Stored as hundredths in the file.
    float knockBackX = 0.0f;
    float knockBackY = 0.0f;
    int16_t hitSound = 0;
    int16_t hitEffect = 0;
    uint8_t hitLevel = 0;
    uint8_t comboFlags = 0;
    uint32_t frameFlags = 0;
    uint32_t attackFlags = 0;
    std::optional<FrameBox> pushBox;  // the collision box
    std::vector<FrameBox> hurtBoxes;
    std::vector<FrameBox> attackBoxes;
    // One per attack box; empty for a box without its own rotation.
    std::vector<std::optional<OrientedBoxEdges>> attackBoxEdges;
};

// One sequence of an action. The sequences of one action form a ring: the
// first has no previous link, the last's next link leads back to the first.
struct CharacterPatternData {
    std::vector<CharacterFrameData> frames;
    int16_t cancelLevel = 0;  // what the fighters' input decisions compare
    int16_t secondLevel = 0;
    uint8_t loop = 0;
    CharacterPatternData* previous = nullptr;
    CharacterPatternData* next = nullptr;
};

// Action id to the action's first sequence. The sequences live in their
// owner's store, whose elements never move.
using SequenceMap = std::map<int16_t, CharacterPatternData*>;
using SequenceStore = std::deque<CharacterPatternData>;

// A fighter's pattern file from bytes (the earlier layout): the images are
// appended to the texture list (path "data/character/<folder>/<name>")
// through loadImage, then the sequences are read into the store and map and
// the aliases resolved in file order. An action id outside 16 bits is read
// but not kept. False with a reason when the file is malformed; what was
// complete before the fault is kept.
bool LoadFighterPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                             const ::PatternImageLoader& loadImage, SequenceMap& map,
                             SequenceStore& store, ::TextureList& textures, std::string* error);

}  // namespace dorna
