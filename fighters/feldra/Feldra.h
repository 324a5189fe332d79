// Feldra: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kFeldraCharacterId = 7;

class Feldra;

class FeldraObject : public CharacterObjectEx<Feldra, FeldraObject> {
public:
    // FeldraObject.cpp: the start every kind shares and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    int32_t Sequence() const { return sequenceIndex; }
    // Ends the object outside the field; true when it ended.
    bool OutOfBounds() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }
    // Spawns with this object's facing; `child` makes this object the parent.
    void Spawn(int16_t id, float sx, float sy, int8_t l, float a, float b, float c,
               bool child = false);
    // A fragment of the shot family: random angle and speed, drawn in that order.
    void SpawnFragment(int16_t id, int32_t sequence);
    bool OwnerInHitReaction() const;
    // An object of the given sequence at a point within r of this one.
    void SpawnNear(int16_t id, float r, int8_t l, float sequence);

    // ---- The shot family and the normals' objects (FeldraObject.cpp) ----
    FIGHTER_OBJECT_STEPS(Fragment);
    void UpdateGlow();
    void Burst(int32_t k);
    bool UpdateRemnant();
    bool EndsOnContact5();
    FIGHTER_OBJECT_STEPS(Shot800);
    FIGHTER_OBJECT_STEPS(Shot801);
    FIGHTER_OBJECT_STEPS(Swing848);
    void UpdateGuardFlash998();

    // ---- Objects of the skills' first versions (FeldraSkillObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(Seeker);
    FIGHTER_OBJECT_STEPS(Skill815);
    FIGHTER_OBJECT_STEPS(Bomb812);
    FIGHTER_OBJECT_STEPS(Skill820);
    void Orbit820();
    FIGHTER_OBJECT_STEPS(Skill825);

    // ---- Objects of the skills' card versions (FeldraVersionObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(Beam811);
    FIGHTER_OBJECT_STEPS(Orb816);
    FIGHTER_OBJECT_STEPS(Bouncer817);
    FIGHTER_OBJECT_STEPS(Steered821);
    FIGHTER_OBJECT_STEPS(Glow822);
    FIGHTER_OBJECT_STEPS(Burst826);
    FIGHTER_OBJECT_STEPS(Strike827);
    // A seeker's return at a camera edge: true when it reached one.
    bool AtCameraEdge() const;
    // The animation has just run from sequence 0 into sequence 1.
    bool RanIntoSequence1(int32_t before) const;

    // ---- Objects of the story actions (FeldraStoryObjects.cpp) ----
    bool FighterDefeated() const;
    void RearmOneHitAfter(int32_t frames);
    FIGHTER_OBJECT_STEPS(Ring900);
    void PlaceOnRing900();
    FIGHTER_OBJECT_STEPS(Spiral901);
    FIGHTER_OBJECT_STEPS(Split902);
    FIGHTER_OBJECT_STEPS(Volley920);
    void CircleRule920();
    FIGHTER_OBJECT_STEPS(Stand922);

    // ---- Objects of the spell cards (FeldraSpellObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(Curl);
    FIGHTER_OBJECT_STEPS(Orb851);
    FIGHTER_OBJECT_STEPS(Soul852);
    FIGHTER_OBJECT_STEPS(Ring858);
    void GrowOrShrinkAtHand();
    FIGHTER_AREA_STEPS(SlowingShot);
    // The soul and curse shots' flight: true when the frame ended.
    bool UpdateSoulShot(bool curse);

    // ---- Objects of the other spell cards (FeldraSummonObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(Spirits854);
    FIGHTER_OBJECT_STEPS(Curse855);
    FIGHTER_OBJECT_STEPS(Pillar857);
    FIGHTER_OBJECT_STEPS(Fan859);
    FIGHTER_OBJECT_STEPS(Ring869);
    // Places a ring element of 869 by Feldra's ring angle; returns the
    // element's drawing layer.
    int8_t RingRule869(bool place);
    // A wisp's layer by its turn: near half of the flat orbit in front.
    void LayerByTurn(float turn);
};

class Feldra : public CharacterEx {
public:
    explicit Feldra(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Feldra.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields, cleared by the round reset: the card-driven volley's clock
    // and count, and the stacking level of spell card 219 (0..4).
    int32_t volleyTimer = 0;
    int32_t volleyCount = 0;
    int32_t spellStackLevel = 0;

    // The action work words under their roles in Feldra's actions.
    int16_t& ActionFlag() { return actionWork1; }
    int16_t& ActionCounter() { return actionWork2; }
    int16_t& ActionCounter2() { return actionWork3; }
    // The bomb stream's frames since firing began.
    float& StreamClock() { return flightAngle; }

    // ---- Input decision (FeldraDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and story scripts (FeldraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    bool UpdateStoryEntrance();
    // The match level 0..3 the story patterns scale by.
    static int32_t MatchLevel();
    // What the card-driven routine both games share
    // (common/fighters/feldra/FeldraControl.h) asks of her.
    float& JumpSpeedX() { return scriptJumpSpeedX; }
    float& JumpSpeedY() { return scriptJumpSpeedY; }
    float& JumpGravity() { return scriptJumpGravity; }
    int32_t& BarrageTimer() { return volleyTimer; }
    int32_t& VolleyCount() { return volleyCount; }
    void SpawnVolleyShot(float px, float py, float angle, float radius);

private:
    // Shared notation of the action code (FeldraMovement.cpp).
    void Effect(int32_t id, float dx, float dy, int8_t effectFacing = 0, int8_t layer = 1);
    // One object at (x + dx along the facing, y + dy), three parameters.
    void Spawn(int16_t id, float dx, float dy, float a, float b, float c, int8_t layer = 1,
               int8_t objectFacing = 0);

    // ---- Movement 0..226 (FeldraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateFlight217();
    void FlightLanding(int16_t firstEnd);

    // ---- Normal attacks 300..418 (FeldraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    bool GroundStep(float runDown, int16_t endAction);
    void Swing(float k, float dx = 0.0f, float dy = 0.0f);
    void Aim();
    void VolleyStep(bool sixth);
    void StreamStep();
    bool AirShotLands(bool stopFiring);
    bool AirShotEnds();
    bool TakeFollowUp(float dy);
    void UpdateA();
    // The fall of 409 into the landing.
    void UpdateFall409();
    void UpdateB400();
    void UpdateAirB();
    void UpdateB402();
    void UpdateC410();
    void UpdateAirC();
    void UpdateHeavyC();
    void UpdateC412();
    void UpdateRush310();
    void UpdateLeap418();

    // ---- Special moves, first versions (FeldraSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    void PayForMove();
    bool GroundSpecialStep();
    bool AirSpecialStep(int16_t gravityFrame, int16_t landFromFrame);
    void UpdateSkill0();
    void UpdateBombStream();
    void UpdateSkill1();
    void UpdateSkill2();
    void UpdateSkill3();

    // ---- Special moves, the cards' versions (FeldraSkillVersions.cpp) ----
    FIGHTER_AREA_STEPS(SkillVersion);
    void UpdateBeamSeeker();
    void UpdateGreatOrb();
    void UpdateBouncers();
    void UpdateSteeredWisp();
    void HoldOpponent();
    void ReleaseGrabHold();
    void UpdateGrab();
    void UpdatePetalBurst();
    void UpdateStrike();
    void UpdateAirBarrage562();
    void UpdatePairs599();
    // The grab holds the opponent outside its walls and the camera's height.
    bool grabHolding = false;

    // ---- Spell cards 600, 603, 606 and system cards 695, 696
    // (FeldraSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    bool UpdateSystemCard();
    bool UpdateAirOrb651();
    void RingOfFour(int16_t id, float s1, float s2);

    // ---- Spell cards 604, 605, 607, 609, 619 and 657 (FeldraSpellSummons.cpp) ----
    FIGHTER_AREA_STEPS(SummonSpell);
    bool HoldSpellSequence(int16_t s, int32_t n);
    void UpdateSpiritsAndCurse();
    void UpdatePillars();
    void UpdateCharge609();
    void EndStackGrey();
    void UpdateStackRing619();
    void StackWave(int32_t level);
    // 619 has turned her grey (its sequence 2 or a cut-short spell undoes it).
    bool stackGrey = false;

    // ---- Story actions 700..798 (FeldraStoryActions.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    void UpdateTumble709();
    void UpdateBarrage710();
    void UpdateSpiral720();
    void UpdateFinalStand731();

    // ---- Decision helpers (FeldraDecision.cpp) ----
    bool TryHandCard(int16_t level, bool ground);
    bool TrySpecials(int16_t level, bool ground);
    bool StartSkill(int16_t action, int32_t skill, int16_t level, bool fromCard);
    bool Learned(int32_t card) const { return bonusTable[card - 100] >= 1; }
    bool TryButtonA(int16_t level);
    bool TryButtonB(int16_t level);
    bool TryButtonC(int16_t level, bool& stop);
};

// The character factory's constructor of Feldra.
Character* CreateFeldra(const PlayerSetup& setup);
