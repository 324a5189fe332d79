// The base of the earlier game's battle managers (versus, arcade, story):
// the two fighters of the match, the per-state frame counter, the round-start
// flag, match start, the fixed pieces of a battle frame (fighter passes, hit
// detection, push-box separation, world step), the whole hit and damage
// resolution between attacks, fighters and objects, and the drawing order.
// The derived managers add the states, input, rounds and results.
//
// The outside AI player reads the global manager pointer, the fighter
// pointers in it and the battle frame counter: keep the field order.
#pragma once

#include <cstdint>
#include <vector>

#include "common/battle/BattleManagerCore.h"
#include "common/battle/HitBounds.h"
#include "common/battle/HitRect.h"
#include "earlier/battle/CharacterSetup.h"

namespace dorna {

class AttackObject;
class Character;
class CharacterObject;

// What the battle manager reaches of neighbours built elsewhere (the HUD,
// the practice controller, the game shell). Each owner fills its entries at
// the program's wiring point; a missing entry does nothing (or reads as the
// neutral value noted).
struct BattleManagerSeam {
    // The game mode; without the entry versus (3).
    int32_t (*getGameMode)() = nullptr;
    // The HUD's Reset, Update and Draw, and the combo display of a side
    // starting anew (ComboDisplay::Reset).
    void (*resetHud)() = nullptr;
    void (*updateHud)() = nullptr;
    void (*drawHud)() = nullptr;
    void (*resetComboDisplay)(int32_t side) = nullptr;
    // The practice controller's Reset and per-frame Update, and its
    // counter-hit setting (without the entry 1: no forced counter hits).
    void (*resetPractice)() = nullptr;
    void (*updatePractice)() = nullptr;
    int32_t (*practiceCounterHitSetting)() = nullptr;
};
extern BattleManagerSeam g_battleManagerSeam;

// Match states (the derived managers drive them).
enum BattleState : int32_t {
    kBattleIntro = 0,
    kBattleRoundCall = 1,
    kBattleFight = 2,
    kBattleRoundEnd = 3,
    kBattleMatchEnd = 4,
    kBattleResult = 5,
    kBattleExit = 6,
};

// Contact states the hit logic writes into attacking objects and fighters.
enum ContactState : int32_t {
    kContactFree = 0,
    kContactHit = 1,
    kContactGuarded = 2,
    kContactCancelled = 3,  // by a resisting frame
    kContactClashed = 4,    // met an object in a clash without being overpowered
    kContactClashLost = 5,  // overpowered: no strength against a stronger one
    kContactGrazed = 6,
    kContactNoFlinch = 7,
    kContactClashWon = 8,
    kContactHitObject = 9,
};

// Wall pins of the push-box separation: the fighter index pinned at each
// wall, kNoPin for none. A pin is released as soon as its fighter leaves the
// wall, and both at every match start (a match's states never depend on the
// match before it).
constexpr uint8_t kNoPin = 255;
extern uint8_t g_rightWallPin;
extern uint8_t g_leftWallPin;

class CBattleManagerBase : public ::BattleManagerCore<BattleSetup, Character> {
public:
    // ---- Frame pieces ----
    void BeginMatch();
    void UpdateFighters();
    void PostUpdateFighters();
    // The end of every state step: world step, round-start flag cleared,
    // HUD, camera.
    void FinishFrame();
    void ReleaseAttackButtons();
    void ReleaseAllInput();
    void UpdateWorld() override;
    void Draw() override;
    void DrawLayers();

    // ---- Hit detection (HitDetection.cpp) ----
    void CheckHits();
    void CheckAttack(AttackObject* x, Character* d);
    bool TryNullify(AttackObject* x, Character* d);
    bool TryGraze(AttackObject* x, Character* d);
    bool TryGuard(AttackObject* x, Character* d);
    // Guard results 1, 3, 5 and 6, and 2 and 4; true when crushed.
    bool ApplyGuard(AttackObject* x, Character* d, int32_t guardResult);
    bool ApplyWrongGuard(AttackObject* x, Character* d);
    void ApplyGuardCrush(AttackObject* x, Character* d);
    void ApplyHit(AttackObject* x, Character* d);
    // Damage from fighter code that no hit box dealt; rate in permille.
    void ApplyDamage(AttackObject* x, Character* d, int16_t damage, int32_t rate, int32_t hits,
                     int32_t scale);
    void BeginCombo(Character* owner, Character* defender);
    void CheckObjectClashes();
    void CheckObjectHits();
    void ClashObjects(CharacterObject* x, CharacterObject* y);
    bool TryReflect(AttackObject* x, CharacterObject* y);
    bool TryHitObject(AttackObject* x, CharacterObject* y);
    void SeparateFighters();

    // ---- Box tests ----
    void ResetHitRect() { hitRect.Reset(); }
    void ReleaseWallPins() { g_rightWallPin = g_leftWallPin = kNoPin; }
    // A hit spark at the centre of the hit rectangle, on layer 1.
    void SpawnHitEffect(int32_t effectId, int8_t direction);
    bool OverlapBoxes(const FloatBox& a, const FloatBox& b) {
        return ::OverlapBoxes(hitRect, a, b);
    }
    // Oriented box (corner record a, edges o) against a plain box q.
    bool OverlapOrientedBox(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& q);
    bool OverlapOrientedBoxes(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& b,
                              const OrientedBoxEdges& p);
    // Every attack box of x against every hurt box of y (no early exit).
    bool OverlapAttackBoxes(const AttackObject& x, const AttackObject& y);
    bool OverlapHurtBoxes(const AttackObject& x, const AttackObject& y);
    // Every attack box of x against d's throw box; false without one.
    bool OverlapThrowBox(const AttackObject& x, const AttackObject& d);

    // What the object passes read of a listed object, once a check.
    struct HurtableFlags {
        uint32_t frame, attack;
        bool hitsLeft;
    };

    // ---- Fields (order read from outside) ----
    uint32_t stateFrame = 0;
    int32_t roundStartFlag = 0;
    Character* fighters[2] = {};
    HitRect hitRect;
    // Per side, rebuilt by every CheckHits (non-owning): what may attack
    // (objects and fighters), the objects with hurt boxes, and every entry
    // of either.
    std::vector<AttackObject*> attackers[2];
    std::vector<CharacterObject*> hurtables[2];
    std::vector<AttackObject*> participants[2];
    int32_t healAccumulators[2] = {};
    int32_t cardDrainAccumulators[2] = {};
    int32_t storedResult = 0;
    int32_t state = kBattleIntro;

private:
    // One fighter's world boxes and its objects into the lists.
    void ListFighterObjects(int32_t side);
    // Per side, parallel to hurtables: the hurt boxes' bounds, so that pairs
    // of objects that cannot touch skip the box tests. The boxes are built
    // at the start of the check and nothing moves them during it; callers
    // outside a check always get fresh bounds.
    // With them, each entry's frame and attack flags (the frame the boxes
    // were built from holds for the whole check) and whether it has hits
    // left, which only a clash changes while they are read.
    void BoundHurtables();
    // Clashes hurtables[sx][i] with hurtables[sy][j].
    void ClashPair(int sx, size_t i, int sy, size_t j);
    HitBoundsTable hurtBounds_[2];
    std::vector<HurtableFlags> hurtFlags_[2];
    // The entries that may clash when the bounds are made (a clash only ever
    // takes that away): their bounds, and their indices in hurtables.
    HitBoundsTable clashBounds_[2];
    std::vector<uint32_t> clashIndices_[2];
    bool anyDestructible_[2] = {};  // an entry's frame has flag 0x40
    bool boundsFresh_ = false;
    // Every box of one list against every box of the other (no early exit),
    // each pair by the test its rotations call for.
    bool BoxListsOverlap(const FrameBox* xs, const OrientedBoxEdges* const* xEdges, int32_t nx,
                         const FrameBox* ys, const OrientedBoxEdges* const* yEdges, int32_t ny);
};

// The battle manager of the running battle; null outside one.
extern CBattleManagerBase* g_battleManager;
// 0 at match start and on a story continue, +1 at the end of every world
// step; the outside AI player watches it for new frames.
extern uint32_t g_battleFrame;
// The weather timer (0..999), run by the derived managers.
extern int16_t g_weatherTimer;

// The round-start flag of g_battleManager (the round-call HUD effect).
void SetRoundStartFlag(int32_t value);

}  // namespace dorna
