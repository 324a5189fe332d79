// The battle managers: one match between two fighters. The base holds the
// fighter pair, the world step, the layered draw, hit detection and the body
// push; CBattleManager is the versus manager (every mode but the story and
// arcade ones) with its state machine, rounds, weather timer and win quote.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/CharacterSetup.h"
#include "common/battle/BattleManagerCore.h"
#include "common/battle/HitBounds.h"
#include "common/battle/HitRect.h"
#include "common/battle/Pattern.h"

class AttackObject;
class Character;
class EffectObject;
template <class T>
class CEffectManager;

enum BattleState : int32_t {
    kBattleIntro = 0,
    kBattleRoundCall = 1,
    kBattleFight = 2,
    kBattleRoundOver = 3,
    kBattleDialogue = 4,
    kBattleMatchOver = 5,
    kBattleResults = 6,
    kBattleExit = 7,
};

// Results of Update: go on, leave the battle, back to the title, ending.
enum BattleResult : int32_t {
    kBattleGoOn = 0,
    kBattleLeave = 1,
    kBattleToTitle = 2,
    kBattleToEnding = 3,
};

// Battle frame counter: 0 at match start, +1 per world step.
extern uint32_t g_battleFrame;
// Weather timer (0..999; stored wider so that the weather orbs' seam can
// point at it).
extern int32_t g_weatherTimer;
// The side pinned at each stage wall, -1 none. Released at every match
// start, so that a match's states never depend on the match before it (a
// replay played back after another match, or two network peers).
extern int8_t g_rightWallOwner;
extern int8_t g_leftWallOwner;
// The battle effects.
extern CEffectManager<EffectObject>* g_effectManager;

// What a match is started from: the shell converts its match setup record.
struct MatchSetup {
    int32_t cpuLevel = 0;
    int8_t stage = 0;
    int8_t music = 0;
    PlayerSetup players[2];
    uint32_t seed = 0;
};

// The scenario that plays the win quote (built by the scenario side through
// BattleShellSeam::createWinQuoteScenario; without it the results end at
// once); the battle clears it when the match unloads.
class IWinQuoteScenario : public WinQuoteInterface {
public:
    virtual void Clear() = 0;
};

class CBattleManagerBase : public BattleManagerCore<MatchSetup, Character> {
public:
    void BeginMatch();
    void UpdateFighters();
    void PostUpdateFighters();
    void FinishFrame();
    // One fight update of every manager: input, fighters, hits, separation,
    // the post-update passes, the frame's end and the round check.
    void StepFight();
    void ReleaseAttackButtons();
    void ReleaseAllInput();
    void UpdateWorld() override;
    void Draw() override;
    void DrawLayers();

    // ---- Hit detection (HitDetection.cpp) ----
    void ResetHitRect();
    void ReleaseWallPins();
    void NarrowHitRect(const FrameBox& a, const FrameBox& b);
    void NarrowHitRectF(const FloatBox& a, const FloatBox& b);
    void NarrowHitRectSpan(const FrameBox& corner, const OrientedBoxEdges& o,
                           const FrameBox& other);
    void NarrowHitRectSpans(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& b,
                            const OrientedBoxEdges& p);
    void SpawnHitEffect(int32_t effectId, int8_t direction);
    static void FrameBoxToWorld(const Character& fighter, const FrameBox& box, FloatBox* out);
    bool OverlapBoxes(const FloatBox& a, const FloatBox& b);
    static bool PointInOrientedBox(const FrameBox& box, const OrientedBoxEdges& o, int32_t px,
                                   int32_t py);
    struct Point {
        int64_t x;
        int64_t y;
    };
    static bool SegmentsCross(Point a, Point b, Point c, Point d);
    bool OrientedBoxOverlapsBox(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& d);
    bool OrientedBoxesOverlap(const FrameBox& a, const OrientedBoxEdges& o, const FrameBox& b,
                              const OrientedBoxEdges& p);
    // Any box of xs against any of ys, oriented where an edge slot is set.
    bool BoxListsTouch(std::span<const FrameBox> xs,
                       std::span<const OrientedBoxEdges* const> xEdges,
                       std::span<const FrameBox> ys,
                       std::span<const OrientedBoxEdges* const> yEdges);
    bool AttackBoxesHitHurtBoxes(const AttackObject& attacker, const AttackObject& defender);
    bool HurtBoxesTouch(const AttackObject& a, const AttackObject& b);
    bool AttackBoxesHitPushBox(const AttackObject& attacker, const AttackObject& defender);

    void CheckHits();
    void AttackFighter(AttackObject* a, Character* d);
    bool TryAttack(AttackObject* a, Character* d);
    bool TryNullify(AttackObject* a, Character* d);
    bool TryGraze(AttackObject* a, Character* d);
    bool TryGuard(AttackObject* a, Character* d);
    bool ResolveGuard(AttackObject* a, Character* d, int32_t g);
    // The end of a guard that holds: contact, stops, push-back, card gauge,
    // facing, sound and effect. Returns false (not crushed).
    bool GuardHeld(AttackObject* a, Character* attacker, Character* d, const CharacterFrameData& fr,
                   int32_t se, int32_t effect);
    // A guard's start: the combo begins, and chip damage unless the
    // defender was down.
    void GuardChip(AttackObject* a, Character* attacker, Character* d);
    bool ResolveHardGuard(AttackObject* a, Character* d);
    void ResolveGuardCrush(AttackObject* a, Character* d);
    void ResolveHit(AttackObject* a, Character* d);
    void ClashAllObjects();
    void ClashObjects(AttackObject* r, AttackObject* p);
    void AttackAllObjects();
    bool TryReflect(AttackObject* p, AttackObject* c);
    bool TryReflectOne(AttackObject* r, AttackObject* c);
    bool AttackObjectTarget(AttackObject* p, AttackObject* c);
    bool HitObject(AttackObject* r, AttackObject* c);
    void BeginCombo(Character* attacker, Character* defender);
    void ApplyDamage(AttackObject* a, Character* d, int32_t damage, float rate, int32_t hits,
                     int32_t scale);
    void SeparateFighters();

    // ---- Fields ----
    uint32_t stateFrame = 0;
    int32_t roundStartFlag = 0;
    Character* fighters[2] = {};
    HitRect hitRect;
    // Per side: attackers, hurtables, strikers (rebuilt by every CheckHits).
    std::vector<AttackObject*> attackers[2];
    std::vector<AttackObject*> hurtables[2];
    std::vector<AttackObject*> strikers[2];
    int32_t healthToAdd[2] = {};
    int32_t cardGaugeChange[2] = {};
    int32_t result = 0;
    int32_t state = kBattleIntro;

private:
    void BuildFighterLists(int side);

    // Per side, parallel to hurtables: the hurt boxes' bounds. The boxes are
    // built at the start of the check and nothing moves them during it.
    // Callers outside a check always get fresh bounds.
    void BoundHurtables();
    HitBoundsTable hurtBounds_[2];
    bool boundsFresh_ = false;
    // The attackers a check walks while hits may end objects; kept, like
    // the lists, for its capacity.
    std::vector<AttackObject*> attackersWalked_;
};

class CBattleManager : public CBattleManagerBase {
public:
    CBattleManager();
    ~CBattleManager() override;

    BATTLE_MANAGER_STATE_STEPS;
    void Unload() override;
    void StartWinQuote();
    // The result state's quote step (input released, the HUD slides out);
    // true once the quote has played.
    bool StepWinQuote();

    std::unique_ptr<IWinQuoteScenario> winQuote;  // null: no scenario side
    int8_t roundCounter = 0;
    // A fighter slot left empty by Load (an id without a class): the next
    // Update leaves to the title.
    bool loadFailed = false;
};

extern CBattleManagerBase* g_battleManager;

// The stage music table: the music plate id (music id + 900) of a music
// file path, -1 for a path outside the table.
int32_t StageMusicPlate(const char* path);

// The round-start flag of g_battleManager (the round-call HUD effect).
void SetRoundStartFlag(int32_t value);

// One step of the HUD's slide out of view (30 steps in all).
void SlideHudOut();

// The battle flow's entries of the world seam: applyDamage, spawnBattleEffect,
// spawnHudEffect, showPlayerEffect.
void InstallBattleFlowSeams();
