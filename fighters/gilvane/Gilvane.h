// Gilvane: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kGilvaneCharacterId = 4;

// The battle difficulty as the story barrages read it (0..3).
inline int32_t GilvaneDifficulty() {
    return g_cpuLevel < 0 ? 0 : (g_cpuLevel > 3 ? 3 : g_cpuLevel);
}

class Gilvane;

class GilvaneObject : public CharacterObjectEx<Gilvane, GilvaneObject> {
public:
    // GilvaneObject.cpp: the start of every kind and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

    // The steps common/fighters/gilvane shares with the earlier game take
    // these.
    // Ends the object when alpha is below `below` (n when 0), else lowers
    // alpha (and the named colour bytes) by n.
    bool Fade(int32_t n, int32_t below = 0, uint32_t colourMask = 0);
    void Grow(float n) {
        scaleX += n;
        scaleY += n;
    }

private:
    // ---- Helpers (GilvaneObject.cpp) ----
    int32_t SequenceParameter() const;
    void Velocity(float a, float s) { SetVelocityFromAngle(a, s); }
    bool OutOfStage(float top = 1060.0f) const {
        return x > 1380.0f || x < -100.0f || y > top || y < -100.0f;
    }
    // The animation step; true (and the object ended) when the animation ran
    // out or it just played into `endSequence` by itself.
    bool Step(int32_t endSequence = -1, int32_t endSequence2 = -1);
    CharacterObject* Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                           int8_t l = 1, int8_t f = 0, bool child = false);
    int32_t OwnerAction() const;
    int32_t Level(int32_t card) const;
    bool OwnerHit(int32_t mode, int32_t a, int32_t b) { return BreakOnOwnerHit(mode, a, b); }
    float Ground() const { return GetGroundHeight(); }
    // A fresh mask sprite from the fighter's mask action at (mx, my).
    void PlaceMask(float mx, float my, float sx, float sy);

    // ---- Objects of the normal attacks (GilvaneObject.cpp) ----
    FIGHTER_OBJECT_STEPS(Shot800);
    FIGHTER_OBJECT_STEPS(Bolt801);
    FIGHTER_OBJECT_STEPS(Body848);
    void UpdateGuardFlash998();

    // ---- Objects of the spell cards (GilvaneSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    void UpdateStone855();
    void StoneBurst855(int32_t s, float ringGrowth);
    void UpdateCircle860();
    void UpdateBlock850();
    void UpdateBolt851();
    void UpdateOrb852();
    void UpdateSphere853();
    FIGHTER_OBJECT_STEPS(Circle854);
    void UpdateBolt861();
    void UpdatePillar862();
    void UpdateSeed863();
    // Sets alpha and the named colour bytes (blue 1, green 2, red 4) to v.
    void SetShade(uint8_t v, uint32_t colourMask);

    // ---- Objects of the later spell cards and the story barrages
    // (GilvaneLateSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(LateSpellObject);
    void UpdateBarrier856();
    void UpdateSpark857();
    void UpdateEmitter910();
    void UpdateCore900();
    void UpdateMote970();
    // n spawns of `kind` about this object at `radius`, piece i at angle
    // step * i + R(spread), speed R(speedRange) + speedBase.
    void Ring(int16_t kind, int32_t n, float radius, float step, float spread, float speedRange,
              float speedBase, float sequence);
    // A particle that slows, spins down, drifts upward and fades.
    void DriftingParticle(int32_t fade, uint32_t colourMask);

    // ---- Objects of the skills (GilvaneSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);
    void UpdateBolt810();
    void Burst810();
    void UpdatePillar815();
    void UpdateWind820();
    void UpdateBlock830();
    void DebrisFan830(float fx, float fy);
    void UpdateShot811();
    void UpdateBody812();
    void UpdateDisc826();
    FIGHTER_OBJECT_STEPS(Lance825);
    FIGHTER_OBJECT_STEPS(Spike831);
    void UpdateGlow832();

    // ---- Objects of the upper skill versions (GilvaneUpperSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(UpperSkillObject);
    void UpdateBubble816();
    void UpdateSticky817();
    void UpdateWhirl821();
    void UpdateBeam822();
    void UpdateSpear827();
    void BubbleRing(int16_t kind, bool mirrored, float speed);
    void BubbleShards(int32_t count, float step, float sequence);
    void GroundDust821();
    // The opponent's point held inside the trap bubble.
    void HoldOpponent(int16_t stun);
    // Moves the mask sprite without changing its scale.
    void MoveMask(float mx, float my);
    // Rejoins the owner at the offset kept in work1, work2.
    void KeepOffset();
};

class Gilvane : public CharacterEx {
public:
    explicit Gilvane(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Gilvane.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields, all cleared by the round reset.
    int16_t orbiterTimer = 0;
    int16_t holdTimer = 0;
    int16_t stuckCount = 0;
    int16_t auraTimer = 0;
    float opponentPushSpeed = 0.0f;

    // Effective level of a skill card 100..114; 0 for any other id.
    int32_t CardLevel(int32_t card) const;
    // The current frame's point (x along the facing, y downward).
    float HoldX() const;
    float HoldY() const;

    // ---- Input decision (GilvaneDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control, story scripts and story actions
    // (GilvaneStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // Gilvane.cpp: the per-frame duties before the action script.
    void UpdateAura();
    void UpdateOrbiterTimer();
    void UpdateOpponentPush();

    // Shared notation of the action code (GilvaneMovement.cpp)
    // The gravity step; on landing the velocity clears, the fighter stands on
    // the ground and `next` starts (true: the update ends).
    bool FallInto(int16_t next);
    void Effect(int32_t id, float dx, float dy, int8_t effectFacing = 0);
    CharacterObject* Spawn(int16_t id, float px, float py, int8_t layer,
                           std::initializer_list<float> values, int8_t objectFacing = 0);
    void BurstEffects(float height, bool reversed);
    void SkillCost();

    // ---- Movement 0..226 (GilvaneMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash(bool guardCancel);
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateHomingFlight();
    // One flying update of either flight: the flight time, the turn of the
    // angle toward the wanted one by `rate` (the steered flight also wraps
    // the angle itself) and the speeds along it.
    void SteerFlight(float rate, bool wrapAngle);
    // Faces an opponent behind, flying on the same way; true when it turned.
    bool TurnIfOpponentBehind();
    // A flight's landing: into 215 from the flight itself (the sprite
    // afresh), into 10 from its ends.
    void LandFromFlight(bool flying);
    void UpdateAirGuardCancelBack();

    // ---- Normal attacks 300..418 (GilvaneNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // The aim toward the opponent, clamped to [lo, hi].
    float AimClamped(float lo, float hi) const;
    void Rearm(int32_t m, bool hitCheck);
    void Ring8(float dx, float speed);
    // The held-version test of the decision frame; true when it chose the
    // held version (the update ends).
    bool HeldVersion(float ex, float ey);
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateRush310();
    void UpdateBurst();
    void FireBurst();
    void UpdateVolley();
    void UpdateStream();
    void CRing();
    void UpdateCAttack();

    // ---- Skill-card actions 500..599 (GilvaneSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    void UpdateBolt500();
    void UpdatePillar520();
    void UpdateRise540();
    void UpdateBlocks580();
    void UpdateLances560();
    void UpdateStream505();
    void UpdateDisc565();
    void UpdateBody510();
    void UpdateSpikes585();
    void UpdateAura590();
    void UpdateBubble525();
    void UpdateBubbles530();
    void UpdateWhirl545();
    void UpdateBeam550();
    void UpdateSpears570();
    void UpdateVolley599();
    // The ring of eight wind motes on the ground around Gilvane.
    void WindRing();

    // ---- Spell-card actions 600..699 (GilvaneSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // The common beginning of a spell action on the ground; the declaration.
    void SpellGround();
    // The spell's common beginning, the end of its sequence 1 after `hold`
    // updates and the advance; true when the update ends.
    bool SpellStep(int16_t hold);
    void Declare(float dx, float dy);
    // The air spells' beginning (true: landed, the update ends) and their
    // steps after it.
    bool SpellAir();
    void AirSpellStep();
    // The fans of bolts of 601 and 651 from (x + dx f, y + dy).
    void BoltFans(float dx, float dy);
    void UpdateOrbFlight602();
    // The pairs of rising and falling bolts of 611 and 661 (scattered).
    void BoltPairs(bool scattered);
    // 601 (fans) and 611 (pairs) on the ground.
    void UpdateGroundVolley(bool pairs);

    // ---- Story actions (GilvaneStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    // ---- Story barrages 710, 720, 721 (GilvaneBarrages.cpp) ----
    FIGHTER_AREA_STEPS(Barrage);
    void UpdateVolley720();
    // The spin duty of 710's sequence 1 (runs even in hit stop).
    void UpdateSpin710();
    // One mote of the storm about the frame point.
    void StormMote(float sequence);
    // The storm of sequences 0 and 1; true when sequence 1 ended.
    bool Storm(float sequence);
    void UpdatePhaseStart770();
    void UpdateDrop795();
    void UpdateEntrance(int16_t landX, int16_t next);
    void StoryRing();
    // The scripted jump of card-driven rows toward the stage centre.
    void JumpTowardCentre(int32_t n, float base);

    // ---- Decision helpers (GilvaneDecision.cpp) ----
    bool Open() const;
    void StartSkill(int32_t action, int16_t level, bool fromCard);
    bool TryCards(int16_t level);
    bool TryCommands(int16_t level);
    bool TryButtonA(int16_t level);
    bool TryButtonB(int16_t level);
    bool TryButtonC(int16_t level);
};

// The character factory's constructor of Gilvane.
Character* CreateGilvane(const PlayerSetup& setup);
