// Oxtara: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kOxtaraCharacterId = 6;

class Oxtara;

class OxtaraObject : public CharacterObjectEx<Oxtara, OxtaraObject> {
public:
    // OxtaraObject.cpp: the start of every kind and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Helpers and the shots of the normals (OxtaraShotObjects.cpp) ----
    static float Random(uint32_t n);
    // Lowers alpha by n (with colour: blue and green too); true when it ended.
    bool Fade(int32_t n, bool colour = false);
    CharacterObject* Emit(int16_t id, float px, float py, int8_t layer,
                          std::initializer_list<float> values, bool child = false,
                          int8_t objectFacing = 0);
    void SequenceFromParameter();
    void Rearm(int32_t k, bool sixClears, bool slowOnContact, bool eightClears);
    FIGHTER_OBJECT_STEPS(800);
    FIGHTER_OBJECT_STEPS(801);
    void UpdatePlayOnce();
    // A bolt's speed grows by 0.5; from 6 it homes by at most `turn`.
    void HomingStep(float turn);

    // ---- Objects of the special moves (OxtaraSkillObjects.cpp) ----
    bool OwnerIn(int32_t low, int32_t high) const;
    bool AnimationEntered(int16_t s) const;
    // AdvanceFrame; true (and ended) when the animation finished.
    bool Advance();
    // How a chain's root and links behave this update.
    struct ChainRule {
        bool rootFollows = false;
        int32_t rootDx = 20, rootDy = 100;
        bool grows = false;
        bool breakCheck = true;  // else a link ends with its owner's knock-out
        int32_t maxTurn = 20;
        int32_t linkLife = 90;
    };
    void StartChain(int32_t cardIndex);
    void UpdateChain(const ChainRule& rule);
    void StartDebrisSpin();
    void UpdateGroundWave(int16_t debrisSequence);
    // The steps the shard objects 826 and 901 share; each true when the
    // shard faded out.
    bool ShardSwell();
    bool ShardDrift();
    bool ShardSpin();
    bool ShardFlatten();
    FIGHTER_OBJECT_STEPS(810);
    void Update811();
    FIGHTER_OBJECT_STEPS(815);
    void Update816();
    FIGHTER_OBJECT_STEPS(817);
    void Update820();
    FIGHTER_OBJECT_STEPS(821);
    FIGHTER_OBJECT_STEPS(825);
    FIGHTER_OBJECT_STEPS(826);
    FIGHTER_OBJECT_STEPS(827);

    // ---- Objects of the spell cards (OxtaraSpellObjects.cpp) ----
    void SpellSequence();
    void PillarRearm();
    void StartFlash(float rotationY0, float rotationX0, float grow);
    bool UpdateFlash();
    bool UpdateTrailCopy();
    FIGHTER_OBJECT_STEPS(850);
    FIGHTER_OBJECT_STEPS(851);
    FIGHTER_OBJECT_STEPS(852);
    FIGHTER_OBJECT_STEPS(853);
    FIGHTER_OBJECT_STEPS(854);
    FIGHTER_OBJECT_STEPS(855);
    void Update857();
    FIGHTER_OBJECT_STEPS(858);
    FIGHTER_OBJECT_STEPS(859);

    // ---- Objects of the story actions (OxtaraStoryObjects.cpp) ----
    bool OwnerDown() const;
    void Update900();
    FIGHTER_OBJECT_STEPS(901);
    FIGHTER_OBJECT_STEPS(902);
    FIGHTER_OBJECT_STEPS(903);

    // ---- Melee trail and guard flash (OxtaraObject.cpp) ----
    FIGHTER_OBJECT_STEPS(MeleeTrail848);
    void UpdateGuardFlash998();
};

class Oxtara : public CharacterEx {
public:
    explicit Oxtara(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Oxtara.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Ticks left of the drain state: while it runs Oxtara heals by half the
    // damage she deals and takes 1.2 times the damage. Cleared by the round
    // reset.
    int16_t drainTimer = 0;

    // ---- Input decision (OxtaraDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and story scripts (OxtaraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    // Turn to the opponent and take the shared story jump 701 with random
    // speeds.
    void StartStoryJump();

private:
    // Oxtara.cpp: the per-frame duties before the action script.
    void UpdateGuardFlash();
    void UpdateDrain();

    // Shared notation of the action code (OxtaraMovement.cpp).
    void Effect(int32_t id, float dx, float dy, int8_t effectFacing = 0);
    // Effect 124 at a random point near the body; raw words modulo 100 and
    // 200, drawn in that order.
    void RandomDust(int8_t effectFacing);

    // ---- Movement 0..226 (OxtaraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateJump(float sx, float sy);
    void UpdateGetUp(float sx, float sy);
    void UpdateHopDash(bool back);
    void UpdateAirDash(bool back, bool secondStepAtSequence2, int16_t endAction);
    void UpdateHighJump(float sx, float sy, float g, bool effect);
    void UpdateFlight214();
    void UpdateFlight217();
    void EndSteeredFlight();
    void UpdateRush223();
    void UpdateBackHop224();
    // Flight heading and pose: speed along the angle, rotation from it.
    void FlyAlong(float speed);

    // ---- Normal attacks 300..330 (OxtaraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // The ground and air attack skeletons; true when the action ended.
    bool GroundAttackStep(float runDown, int16_t endAction);
    void MeleeTrail(float sequence);
    void UpdateForward302();
    void UpdateDive307();
    void UpdateAirDown();

    // ---- B volleys and C shots 400..418, script-only normals (OxtaraShots.cpp) ----
    FIGHTER_AREA_STEPS(Shot);
    float AimAtOpponent() const;
    // One object at (x + dx along the facing, y + dy) with up to four float
    // parameters.
    CharacterObject* Spawn(int16_t id, float dx, float dy, int8_t layer,
                           std::initializer_list<float> values, int8_t objectFacing = 0);
    // At sequence 0's frame, a still-held button shows effect 62 and plays
    // the charged sequence 1.
    bool HeldCheck(int16_t frame, float ex, float ey);
    void Volley(int32_t n, int32_t spread, float low, float high, float speed0, float dx, float dy);
    void Shot(float angle, float speed, float kind, float dx, float dy, bool paid);
    void ShotFan(float kind);
    void UpdateAirVolley();
    void UpdateAirShot();
    void UpdateRush310();

    // ---- Special moves 500..599 (OxtaraSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    void PayForSpecial(int32_t gauge);
    // Eight orbs 810 around her, in front or behind by their angle.
    void Ring();
    void SpecialEffect(int32_t id, int8_t layer);
    bool SlashFollowUp(int16_t from);
    void OrbiterBurst(const int32_t (&counts)[5]);
    void LanceVolley(int32_t count);
    int32_t BiteDamage(float base) const;
    void UpdateRingDash();
    void UpdateSlashes505();
    void UpdateSlash506();
    void UpdateLunge();
    void UpdateOrbiters();
    void UpdateChainThrow();
    void UpdateLances();
    void UpdateUppercut();
    void UpdatePillars();
    void UpdateBite();
    void UpdateDive();
    void UpdateRebound();
    void UpdateStomp();
    void UpdateTwinShots();
    void UpdateVolley599();

    // ---- Spell cards 600..615 (OxtaraSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // The card's declaration with its effect at (x + dx along the facing, y + dy).
    void Declare(float dx, float dy);
    void SpellBackground();
    bool FirstUpdate() const;
    bool HoverStep(float height, int32_t ticks);
    void SpawnObject3(int16_t id, float px, float py, int8_t layer, float a, float b, float c);
    void UpdateHoverPillar600();
    void UpdateThrow601();
    void UpdateRisingRush();
    void UpdateHoverRain603();
    void UpdateWallDive606();
    void UpdateFan607();
    void UpdateDrainField608();
    void UpdateBurst609();

    // ---- System-card and story actions (OxtaraStoryActions.cpp) ----
    static int32_t MatchLevel();
    FIGHTER_AREA_STEPS(Story);
    void LevelFan(float first1, float first2, float first3);
    bool FinalFall();
    void FinalSpellCycle();
    void UpdateSystemCard();
    void UpdateStoryRush707();
    void UpdateStoryHop708();
    void UpdateKnockedBack709();
    void UpdateStoryFan710();
    void UpdateStoryPillar711();
    void UpdateCrash720();
    void UpdateWallDive721();
    void UpdateVanish730();
    void UpdateFinalRise740();
    void UpdateFinalSpell741();
    void UpdateEntrance();

    // ---- Skill levels and the frame point, read by the moves and their
    // objects (OxtaraSpecials.cpp) ----
public:
    // The skill-card level of entry index (card - 100); 0 outside the table.
    int32_t SkillLevel(int32_t index) const;
    // The current frame's reference point on the stage.
    void FramePoint(float& px, float& py) const;

private:
    // ---- Decision helpers (OxtaraDecision.cpp) ----
    bool TryButtonA(int16_t level);
    bool TryButtonB(int16_t level);
    bool TryHandCard(int16_t level, bool ground);
    bool TryCommandSpecial(int16_t level, bool ground);
    bool TryButtonC(int16_t level);
};

// The character factory's constructor of Oxtara.
Character* CreateOxtara(const PlayerSetup& setup);
