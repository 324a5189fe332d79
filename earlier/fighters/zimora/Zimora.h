// The earlier game's Zimora (character id 8): the fighter class and her
// object class. Each content area has its own file and its own block below;
// a block's slots are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Zimora's rules use (the names table
// is earlier/battle/NAMES.md).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kZimoraCharacterId = 8;

class Zimora;

// Every bullet, gap, blade and spark she makes.
class ZimoraObject : public CharacterObjectEx<Zimora, ZimoraObject> {
public:
    // Her objects have no status step: her pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values of every object id and the objects of the normals,
    // movement and reactions (ZimoraObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // Shared object steps.
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    void SetScale(float v) { scaleX = scaleY = v; }
    // The animation step; the object ends when the action ran out (true).
    bool StepOrEnd();
    // Alpha (and with `dim` red and green) lowered by n; the object ends
    // (true) when the alpha was below n (with `atMost`, at most n).
    bool Fade(int n, bool dim = false, bool atMost = false);
    void Grow(float d) {
        scaleX += d;
        scaleY += d;
    }
    uint8_t Red() const { return static_cast<uint8_t>(color >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(color >> 8); }
    void SetRed(uint8_t v) { color = (color & 0xFF00FFFFu) | static_cast<uint32_t>(v) << 16; }
    void SetGreen(uint8_t v) { color = (color & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
    // The owner's level in effect of a skill slot (0 without an owner).
    int32_t OwnerLevel(int slot) const;
    // An object at this one's point, facing its way, layer 1.
    // A beam from the far point at angle a (1280 away, travelling back).
    void SpawnFromFarPoint(int16_t id, float a, float p1, float p2);
    // Turns p0 toward the opponent's point at most maxTurn degrees.
    void HomeOnOpponent(float offset, float maxTurn, float dy);
    // Ends the object (true) outside the field's sides and these heights.
    bool OutOfField(float bottom, float top);
    // While in contact counter c rises; at n the object is re-armed.
    void RearmEvery(int16_t& c, int n, bool hits);
    // Ends the object (true) when the owner is in a hit reaction, with a
    // battle effects 200 and b effects 201 at the object.
    bool EndOnOwnerHit(int32_t a, int32_t b);
    // A stencil mask of shape `id` (990, 992 or 993) on `target`, this object
    // or its owner, placed at (mx, my) with that scale and facing.
    static void PlaceMask(AttackObject& target, int32_t id, float mx, float my, float sx, float sy,
                          int8_t f);
    void PlaceOwnMask(int32_t id, float mx, float my, float sx = 1.0f, float sy = 1.0f) {
        PlaceMask(*this, id, mx, my, sx, sy, facing);
    }
    // Moves this object's mask, if it has one.
    void MoveMask(float mx, float my) {
        if (maskSprite) {
            maskSprite->x = mx;
            maskSprite->y = my;
        }
    }
    // The owner runs action `a` (false without an owner).
    bool OwnerIn(int16_t a) const;
    bool OwnerIn(int16_t first, int16_t last) const;
    // After the step: the animation has just entered sequence s.
    bool JustEntered(int16_t s) const { return EnteredSequence(s); }

    // ---- Objects of the special moves 810..826 (ZimoraSkillObjects.cpp) ----
    // True when the id is one of that file's.
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Spell-card objects 850..865 (ZimoraSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Objects of the story actions and the card-driven control
    // 899..940 (ZimoraStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();

private:
    void StartNormalObject();
    void StartBladeGap();
    void UpdateHeldBlade();
    void UpdateGapOpening();
    void UpdateEdgeRunner852();
    void UpdateSplittingBall855();
    void UpdateBladeGap856();
    void UpdateCrossingGap865();
    void StartPortal();
    void StartGroundGap();
    void UpdatePillar810();
    void UpdateBladeGap811();
    void UpdatePortal();
    bool PortalExtraBeam() const;
    int32_t PortalFirstBeam() const;
    void UpdateCharge815();
    void UpdateOrb816();
    void UpdateBarrier820();
    void UpdatePair821();
    void UpdatePassage825();
    // Hands her the motion once risen; her gravity becomes the given one.
    bool CarryOwnerUp(float handOverGravity);
    void UpdateGroundGap();
    void UpdateBullet800();
    void UpdateShot801();
    void Burst801();
    void UpdateEffect848();
    void UpdateBody849();
    void UpdateGetUp981();
    void UpdateGuardSpark998();
    void UpdateCompanion999();
    void UpdateStoryGap899();
    void UpdateRing900();
    void ThrowFountain();
    void UpdateFountain();
    void UpdateBeam940();
};
static_assert(std::is_same_v<decltype(&ZimoraObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Zimora : public CharacterEx {
public:
    explicit Zimora(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts (Zimora.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // ---- Card-driven control and story-script commands (ZimoraStory.cpp;
    // the control's rules are both games', common/fighters/zimora/) ----
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    // What the shared control reads and writes, under its names.
    bool Idle() const { return actionId == kActionStoryStand || actionId == kActionStand; }
    const Character* Opponent() const { return opponent; }
    int16_t& ControlJump() { return ControlState2(); }
    int16_t& ControlTurns() { return workCounters[5]; }  // 740 and 741 in turn
    int16_t& RainTimer() { return rainTimer; }
    int16_t& BarrageDelay() { return barrageDelay; }
    int16_t& OpponentShotTimer() { return opponentShotTimer; }
    int16_t& EdgeVolleyTimer() { return edgeVolleyTimer; }
    int16_t& EdgeVolleyCount() { return edgeVolleyCount; }
    int16_t& RingTimer() { return ringTimer; }
    float& JumpSpeedX() { return scriptedJumpSpeedX; }
    float& JumpSpeedY() { return scriptedJumpSpeedY; }
    float& JumpGravity() { return scriptedJumpGravity; }
    float& WalkSpeed1() { return storedWalkSpeeds[0]; }
    float& WalkSpeed2() { return storedWalkSpeeds[1]; }
    void SpawnControlObject(int16_t id, float px, float py, int8_t layer, float p0, float p1,
                            float p2);
    // The battle level held to 0..3.
    static int32_t BattleLevel();

    // ---- Boss and story actions 710..798 (ZimoraStoryActions.cpp) ----
    bool UpdateStoryAction();
    // The phase change: health whole, the control's routine from its start.
    void PhaseReset();

    // ---- Input decision (ZimoraDecision.cpp) ----
    void DecideAction() override;

    // The level in effect of a skill slot (0 outside the table).
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Her own fields, all 0 after the round reset.
    uint16_t hitObjectActive = 0;  // the companion 999 lives
    uint16_t bulletStock = 0;
    float pairEnd1X = 0.0f, pairEnd2X = 0.0f, pairEnd1Y = 0.0f, pairEnd2Y = 0.0f;
    uint16_t pairCount = 0;
    int16_t rainTimer = 0;
    int16_t barrageDelay = 0;
    int16_t opponentShotTimer = 0;
    int16_t edgeVolleyTimer = 0;
    int16_t edgeVolleyCount = 0;
    int16_t ringTimer = 0;

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // One object at (x + dx along the facing, y + dy).
    void Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> values);
    void Land() { y = GetGroundHeight(); }
    // The companion 999 unless one lives.
    void SpawnCompanion(int8_t layer);

    // ---- Movement 0..226 and her hit reactions (ZimoraMovement.cpp) ----
    // True when the id is one of that file's; the action ran one tick.
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (ZimoraNormals.cpp) ----
    bool UpdateNormal();

    // ---- Special moves 500..566 (ZimoraSpecials.cpp) ----
    bool UpdateSpecial();

    // ---- Spell cards 600..615, 656, system cards 695, 696
    // (ZimoraSpellCards.cpp) ----
    bool UpdateSpellCard();

private:
    // Zimora.cpp
    void GuardSparks();
    bool StartReaction();
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();
    void StartClose300();

    // ZimoraDecision.cpp
    // Her ground dash is the wall-aware one.
    bool TryMovementCancels(int16_t level, bool movementWindow) override;
    void DecideAttack(int16_t level) override;
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // ZimoraMovement.cpp
    void Brake(float d);
    bool Landing();
    void Dust(int8_t f);
    void DashBurst(float dx125, float dy, int8_t f);
    void KnockDown(float shake);
    void SlamLanding(float shake, bool resetSprite);
    void UpdateStanding();
    void UpdateJump();
    void UpdateReaction();
    void UpdateTumble();
    void UpdateFlyingFall();
    void UpdateWallSlam();
    void UpdateGetUp();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateGuardCancelDash();

    // ZimoraNormals.cpp
    bool AirStep();
    void HoldWatch(int button);
    void Aim(float limit);
    void UpdateGroundA();
    void UpdateHold302();
    void UpdateAirA();
    void UpdateDive308();
    void UpdateVolleyB();
    void FireVolleys(int16_t& count, float mx, float my, int32_t phase);
    void UpdateDownB();
    void UpdateDashB();
    void UpdateGroundC();
    void UpdateAirC();
    void UpdateDashC();
    void Spread(float px, float py, std::initializer_list<std::initializer_list<float>> pieces);

    // ZimoraSpellCards.cpp
    void Declare(float dx, float dy, int32_t k);
    void UpdateDeclaredRelease();
    void UpdateEdgeRunnerCard();
    void UpdateSplittingBallCard();
    void UpdateBladeRain();
    void UpdatePortalCard();
    void UpdateSystemCardAction();
    // 607's and 740's portals every fifth tick, up to `most`.
    void PortalVolley(int16_t object, int16_t most);

    // ZimoraStoryActions.cpp
    void UpdateRings();
    void UpdateBossCharge();
    void BossSpread();
    void UpdateDrift();
    void UpdatePhaseChange();

    // ZimoraSpecials.cpp
    // One spirit orb with the regeneration delay.
    void Spend(int16_t delay);
    // While in contact a count rises; past 5 the spin may hit again.
    void SpinRearm();
    bool StickForward() const;
    bool StickBack() const;
    void UpdateDistantObject();
    void UpdateRisingSpin();
    void UpdateSpinRush();
    void UpdateHeldSpin();
    void UpdatePlacement();
    void UpdatePassageAhead();
    void UpdatePassageAbove();
    void UpdateGroundStrike();
};

// The character factory's constructor of Zimora.
Character* CreateZimora(const PlayerSetup& setup);

}  // namespace dorna
