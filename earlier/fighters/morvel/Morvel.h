// The earlier game's Morvel (character id 14): the fighter class and its
// object class. Each content area has its own file and its own block below;
// a block's members are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Morvel's rules use (see
// earlier/battle/NAMES.md, "Ambrel's set").
#pragma once

#include <cstdint>
#include <initializer_list>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kMorvelCharacterId = 14;

namespace morvel {

// A draw of the match generator as a float, 0 to n - 1.
inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }
// The battle's difficulty as the story patterns read it (0..3).
int32_t Difficulty();
// The stage in effect is `stage`.
bool OnStage(uint8_t stage);
// Layer 1 for an angle in [0, 180], else -1.
inline int8_t LayerByAngle(float a) { return a >= 0.0f && a <= 180.0f ? 1 : -1; }
// The ground tiles: 8 columns of 160.
constexpr int kColumns = 8;
constexpr float kColumnWidth = 160.0f;
constexpr int kPillarSlots = 12;
constexpr int16_t kStoryIdle = 700;

// The stage-wide rubble of 505 and the quake 853: 22 rocks 60 apart, then
// three rows of pebbles (14 90 apart, 10 120 apart, 8 160 apart), all from
// x 0. Each spawn draws its angle (and speed), then y, then x; with
// `lastXFirst` the last row draws x before y. `emit`(x, y, angle, speed,
// sequence) makes one.
template <class Emit>
void RubbleRows(bool lastXFirst, Emit&& emit) {
    for (int i = 0; i < 22; ++i) {
        const float a = Roll(360);
        const float py = 20.0f - Roll(40);
        const float px = Roll(40) + 60.0f * static_cast<float>(i);
        emit(px, py, a, 20.0f, 5.0f);
    }
    struct Row {
        int n;
        uint32_t spreadX, speedDraw;
        float stepX, speedBase, seq;
    };
    static constexpr Row kRows[] = {{14, 60, 10, 90.0f, 5.0f, 2.0f},
                                    {10, 100, 8, 120.0f, 4.0f, 3.0f},
                                    {8, 120, 6, 160.0f, 3.0f, 4.0f}};
    for (const Row& row : kRows) {
        const bool xFirst = lastXFirst && row.seq == 4.0f;
        for (int i = 0; i < row.n; ++i) {
            const float a = -Roll(90) - 45.0f;
            const float s = Roll(row.speedDraw) + row.speedBase;
            float px = 0.0f, py = 0.0f;
            if (xFirst) {
                px = Roll(row.spreadX) + row.stepX * static_cast<float>(i);
                py = 20.0f - Roll(40);
            } else {
                py = 20.0f - Roll(40);
                px = Roll(row.spreadX) + row.stepX * static_cast<float>(i);
            }
            emit(px, py, a, s, row.seq);
        }
    }
}

}  // namespace morvel

class Morvel;

// Every bullet, rock, pillar, ring, spark, beam, satellite, ground tile and
// flash Morvel puts on the stage.
class MorvelObject : public CharacterObjectEx<Morvel, MorvelObject> {
public:
    // Its objects have no status step: the pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values, the dispatch, the shared object steps and the
    // objects of the normals and the framework (MorvelObject.cpp) ----
    void StartAction() override;
    void Update() override;

    float P(int i) const { return Parameter(i); }
    void SetP(int i, float v) { SetParameter(i, v); }
    void SetScale(float v) { scaleX = scaleY = v; }
    void Velocity() { SetVelocityFromAngle(P(0), P(1)); }
    // "advance": the animation step; its end removes the object (true).
    bool Advance();
    // "fade n": removed below n (at n and below with `atN`); else the alpha
    // falls by n and, with a tint, the two other colour bytes too (1 red:
    // green and blue fall, 2 blue: red and green fall). True when removed.
    bool Fade(int n, bool atN = false, int tint = 0);
    bool FadeRed(int n) { return Fade(n, false, 1); }
    // "tint red n" alone: green and blue fall by n (as bytes).
    void TintRed(int n);
    // "bounds": removed outside [x0, x1] x [y0, y1]; true then.
    bool OutOf(float x0, float x1, float y0, float y1);
    bool OutOfStage() { return OutOf(-100.0f, 1380.0f, -100.0f, 1000.0f); }
    bool OutOfX() { return OutOf(-100.0f, 1380.0f, -1.0e30f, 1.0e30f); }
    // Removed when overpowered (contact state 5); true then.
    bool Overpowered();
    // "random spin": value1 -1 or +1.
    void RandomSpin() { workValues[1] = morvel::Roll(100) >= 50.0f ? -1.0f : 1.0f; }
    void Spin() { rotationZ += workValues[1]; }
    // Debris set-up and update.
    void DebrisSetup();
    bool DebrisStep(int fade, bool bounce);
    // Dust update with `yFactor` on the vertical move (0.25 usually).
    bool DustStep(float yFactor = 0.25f);
    // "ground mask n" and "mask follows".
    void GroundMask(float n);
    void MaskFollows();
    // The polar point (c, r) around (cx, cy).
    void PolarAround(float cx, float cy, float c, float r);
    float PolarX(float cx, float c, float r) const {
        return cx + static_cast<float>(facing) * CosDeg(-c) * r;
    }
    static float PolarY(float cy, float c, float r) { return cy + SinDeg(-c) * r; }
    // A new object of the owner at (sx, sy), this object's facing.
    void Emit(int16_t id, float sx, float sy, std::initializer_list<float> values, int8_t layer = 1,
              bool child = false) {
        SpawnAt(id, sx, sy, values, layer, child);
    }
    void EmitHere(int16_t id, std::initializer_list<float> values, int8_t layer = 1,
                  bool child = false) {
        SpawnAt(id, x, y, values, layer, child);
    }
    bool FirstTick() const { return actionTicks == 0 && frameTimer == 0 && frameIndex == 0; }
    int32_t OwnerAction() const;
    int32_t OwnerSequence() const;
    int32_t OwnerFrame() const;
    int32_t OwnerHealth() const;
    int32_t OpponentHealth() const { return opponent ? opponent->health : 0; }
    int32_t OwnerLevel(int slot) const;
    void OwnerSe(int32_t n);
    CharacterObject* Parent() const { return parent; }
    float Ground() const { return GetGroundHeight(); }

    // ---- Objects of the specials 810..825 (MorvelSkillObjects.cpp) ----
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Objects of the spell cards 850..857 (MorvelSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Story and stage objects 900..997 (MorvelStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();

private:
    // MorvelObject.cpp
    void UpdateBullet800();
    void UpdateBullet801();
    void UpdateCharge801();
    void UpdateShard848();
    void UpdateGuardSpark998();

    // MorvelSkillObjects.cpp
    void UpdateRunner(int16_t id, bool card);
    void UpdateRock811();
    void UpdateBoulder815();
    void UpdateSatellite816();
    void SatelliteBurst();
    void UpdateBeam820();
    void UpdateKeystone821();
    void KeystoneBurst();

    // MorvelSpellObjects.cpp
    void UpdateSeed851();
    void UpdateGeyser852();
    void UpdateQuake853();
    void QuakeRubble(bool lastXFirst);
    void UpdateShot854();
    void UpdateCrush855();
    void UpdateBeacon856();
    void UpdateCannon857();

    // MorvelStoryObjects.cpp
    void UpdateWheel900();
    void UpdatePillar920();
    void Burst920();
    void UpdateShower930();
    void UpdateWeapon940();
    void UpdateWeaponPart940();
    void UpdateTile();
    void UpdateStone997();
};

class Morvel : public CharacterEx {
public:
    explicit Morvel(const PlayerSetup& setup);

    // ---- Class, round reset, head of the update, action starts, card-driven
    // control and story-script commands (Morvel.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (MorvelDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;
    // Its specials read the level in effect.
    int32_t RowSkillLevel(int slot) const override { return Level(slot); }

    // ---- Own fields (all cleared by the round reset) ----
    float columnHeights[morvel::kColumns] = {};
    float pillarX[morvel::kPillarSlots] = {};
    float pillarY[morvel::kPillarSlots] = {};
    float nextPillarIndex = 0.0f;
    float stageShift = 0.0f;
    uint8_t columnsRaised = 0;
    int16_t satelliteTimer = 0;
    int16_t satelliteCommand = 0;
    int32_t satelliteCount = 0;
    int32_t keystoneTimer = 0;
    int32_t cardControlTicks = 0;
    int16_t storyPhase = 0;

    // The base's work fields under the names of its rules.
    int16_t& CounterA() { return reactionCounter; }
    int16_t& CounterB() { return bounceState; }
    int16_t& CounterC() { return dashCounters[0]; }
    int16_t& CounterD() { return dashCounters[1]; }
    int16_t& CounterE() { return usedCardId; }
    int16_t CounterA() const { return reactionCounter; }
    int16_t CounterB() const { return bounceState; }
    int16_t CounterE() const { return usedCardId; }
    float& ValueA() { return workFloats[0]; }
    float& ValueE() { return workFloats[3]; }
    float ValueE() const { return workFloats[3]; }
    uint8_t& AttackHeld() { return workBytes[0]; }
    uint8_t& GuardSparkShown() { return workBytes[1]; }
    int16_t& ControlWord0() { return workCounters[0]; }
    int16_t& ControlWord1() { return workCounters[1]; }
    int16_t& ControlTimer() { return workCounters[2]; }
    int16_t& ControlStep() { return workCounters[3]; }
    int16_t& ControlCount() { return workCounters[4]; }
    int16_t& ControlFlag() { return workCounters[5]; }
    // The level in effect of a skill slot (0 outside the table).
    int32_t Level(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }
    int32_t FrontCard() const { return hand.empty() ? -1 : hand.front().id; }

    // Shared notation of the actions.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // "spawn id at (dx, dy)": at (x + dx along the facing, y + dy).
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1);
    // An object at a point of the stage (facing 0: the fighter's).
    void SpawnAt(int16_t id, float px, float py, std::initializer_list<float> values,
                 int8_t layer = 1, int8_t f = 0);
    // "effect 127 pair".
    void EffectPair();
    // "shard fan of n at (dx, dy) [step, speed, seq]"; the last angle.
    float ShardFan(int n, float dx, float dy, float step, float speed, float seq);
    // "shard ring": eight 848 at the fighter.
    void ShardRing();
    // "aim" clamped to lo..hi.
    float Aim(float lo, float hi) const;
    // "cost c / d, gain g".
    void Cost(int16_t c, int32_t d, int32_t g) {
        ConsumeSpirit(c, d);
        AddCardGaugeScaled(g);
    }
    // "card start at (dx, dy)".
    void CardStart(float dx, float dy);
    // "card declaration".
    void CardDeclaration() {
        phaseWon = 1;
        ShowFrontCardName(-1);
    }
    // "control restart".
    void ControlRestart();
    // "column row n": eight tiles, once while the columns are down (or
    // always with `force`).
    void ColumnRow(int16_t id, bool force = false);
    // "releases hold n".
    void ReleaseHold(int b) {
        if (buttons[b] == 0) AttackHeld() = 0;
    }
    // "falls".
    void Fall() { speedY -= gravity; }
    // The standard landing to 10; true when it landed.
    bool Lands();
    // Onto the ground height, still.
    void Ground() {
        y = GetGroundHeight();
        ClearVelocity();
    }
    // "slows by f": f off the forward speed, not below 0.
    void Slow(float f) {
        speedX -= f;
        if (speedX < 0.0f) speedX = 0.0f;
    }
    // "momentum decay f".
    void Decay(float f);
    bool Frame(int16_t f) const { return EnteredFrame(f); }
    bool Frame(int16_t s, int16_t f) const { return EnteredFrame(s, f); }
    bool Entered(int16_t s) const { return EnteredSequence(s); }

    // ---- Movement 0..226 (MorvelMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (MorvelNormals.cpp) ----
    bool StartNormalAction();
    bool UpdateNormal();

    // ---- Specials 500..599 (MorvelSpecials.cpp) ----
    bool StartSpecialAction();
    bool UpdateSpecial();

    // ---- Spell cards 600..657 and card actions 695, 696
    // (MorvelSpellCards.cpp) ----
    bool StartSpellCard();
    bool UpdateSpellCard();

    // ---- Story actions 99, 700..798 (MorvelStory.cpp) ----
    bool StartStoryActionOwn();
    bool UpdateStoryActionOwn();

private:
    // Morvel.cpp
    void Prologue();
    void PatternMachine();
    void Switch(int16_t step, int16_t pattern, int16_t timer);

    // MorvelMovement.cpp
    void UpdateGetUp();
    void UpdateDash(bool guardCancel);
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();

    // MorvelDecision.cpp
    bool TryNormals(int16_t level);

    // MorvelNormals.cpp
    bool GroundHead(int mode);
    void UpdateMelee();
    void UpdateAirMelee();
    void UpdateShots();
    void UpdateAirShots();

    // MorvelSpecials.cpp
    void UpdateRunners();
    void UpdateBoulders();
    void UpdateSatellites();
    void UpdateBeams();
    void UpdateKeystones();
    void UpdateRush();
    void UpdateSweep();
    void UpdateAirStrike567();
    void UpdateBarrage599();

    // MorvelSpellCards.cpp
    void UpdateGrab601();
    void UpdateGeyser602();
    void UpdateBreaker604();
    void UpdateSlam605();
    void UpdateCannon();

    // MorvelStory.cpp
    void UpdateCollapse99();
    void UpdateLeap720();
    void UpdateColumnRaise740();
    void UpdateShower741();
    void UpdateBoss750();
    void UpdateDrops();
};

// The character factory's constructor of Morvel.
Character* CreateMorvel(const PlayerSetup& setup);

}  // namespace dorna
