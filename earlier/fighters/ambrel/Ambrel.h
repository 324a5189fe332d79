// The earlier game's Ambrel (character id 12): the fighter class and her
// object class. Each content area has its own file and its own block below;
// a block's members are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors of CharacterEx give them the names the rules use (see
// earlier/battle/NAMES.md, "Ambrel's set").
#pragma once

#include <cstdint>
#include <initializer_list>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kAmbrelCharacterId = 12;

namespace ambrel {

// A draw of the match generator as a float, 0 to n - 1.
inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }

}  // namespace ambrel

class Ambrel;

// Every shot, fragment, aura, beam, rock and flash Ambrel makes.
class AmbrelObject : public CharacterObjectEx<Ambrel, AmbrelObject> {
public:
    // Her objects have no status step: her pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values, the shared object steps, the shots and souls and
    // the common ids 980 and 999 (AmbrelObject.cpp) ----
    void StartAction() override;
    void Update() override;

    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) { SetScale(scaleX + d); }
    void Shrink(float f) { SetScale(scaleX * f); }
    float P(int i) const { return Parameter(i); }
    void AimAlongParams() { SetVelocityFromAngle(P(0), P(1)); }
    // Advance: true (and ended) when the action's animation ran out.
    bool Animate();
    // The object also ends when the animation just moved on to sequence 1
    // or 2 (or up to `last`).
    void EndOnSequenceChange(int16_t last = 2);
    // Fade out by n, ending below m; true when it ended.
    // Outside the box (limits inclusive stay): ended, true.
    bool OutOf(float left, float right, float bottom, float top);
    // With the owner's soul timer running: a soul flash and a soul ring at
    // the object; true (the caller ends the object).
    bool BreakOnSoulTimer();
    // n objects `id` in a ring, angle i x step + RandomInt(40), speed base +
    // RandomInt(spread) x 0.01, sequence seq.
    void RingBurst(int16_t id, float seq, int n, float step, float base, int spread);
    void UsualBurst(int16_t id, float seq) { RingBurst(id, seq, 8, 45.0f, 5.0f, 50); }
    // A leftover soul carrying this object's velocity; the object ends.
    void SoulDrop();
    // The weaving motion about the line of flight; `mirrored` multiplies
    // the sideways offset by the facing once more.
    void SnakeStep(bool mirrored);
    // Steering toward the point 100 above the opponent.
    void HomingStep();
    // The drifting fragment of the ring bursts.
    void DriftFragmentStep();
    // Ends on contact state 5 (overpowered); true then.
    bool Overpowered();
    // The level of one of the owner's skill slots.
    int32_t OwnerSkill(int slot) const;
    void OwnerSe(int32_t n);
    const Character* Foe() const;
    // The owner at the very start (sequence 0, frame 0) of one of the two
    // actions.
    bool OwnerRestarts(int16_t a, int16_t b) const;

    // ---- Special-move objects 810..827 (AmbrelSkillObjects.cpp) ----
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Spell-card and scripted objects 850..930 (AmbrelSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

private:
    // AmbrelObject.cpp
    void UpdateShot800();
    void UpdateShot801();
    void UpdateSoul826();
    void UpdateCarrier999();

    // AmbrelSkillObjects.cpp
    void Debris810();
    bool RunnerContact(int16_t id, float seq);
    void UpdateRunner810();
    void UpdateBody811();
    void UpdateRunner812();
    void UpdateBomb815();
    void UpdateFlash817();
    void UpdateAura820(int16_t self);
    void UpdateBeam821();
    void UpdateMote822();
    void UpdateShot825();
    void UpdateGhost827();
    void TrailFragment(float decay);

    // AmbrelSpellObjects.cpp
    void UpdateSpark850();
    void UpdateShot852();
    void UpdateWave853();
    void UpdateSatellite854();
    void UpdateGhost855();
    void UpdateRock856();
    void UpdateBeam861();
    void UpdateOrb900();
    void UpdateBeam901();
    void UpdateBall902();
    void SmokeStep();
    void Beam(float width, int16_t id, bool tiedToOwner, float slowWithin, float slow);
};

class Ambrel : public CharacterEx {
public:
    explicit Ambrel(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts, card-driven control
    // and script commands (Ambrel.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    // What the control and the commands both games' Ambrel share read.
    int16_t& ControlStep() { return CardScriptStep(); }
    int16_t& ControlTimer() { return AiTimer(); }
    float& WalkSpeedForward() { return storedWalkSpeeds[0]; }
    float& WalkSpeedBack() { return storedWalkSpeeds[1]; }
    void PlanStoryHop(float sx, float sy, float g) {
        scriptedJumpSpeedX = sx;
        scriptedJumpSpeedY = sy;
        scriptedJumpGravity = g;
    }
    // 740 and 750 have no rules of hers or of the framework's.
    static bool Built(int16_t action) { return action != 740 && action != 750; }
    void RequestAction(int16_t action) { xCommandBits = static_cast<uint32_t>(action); }

    // ---- Input decision (AmbrelDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;

    // Her own field: while above 0 her objects give up their souls.
    int32_t objectSignalTime = 0;

    int16_t& ActionCounter5() { return usedCardId; }
    // The level in effect of a skill slot (0 for none).
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }
    bool FreshFrame(int16_t f) const { return EnteredFrame(f); }
    bool FreshFrameOf(int16_t s, int16_t f) const { return EnteredFrame(s, f); }
    bool FreshSequence(int16_t s) const { return EnteredSequence(s); }
    // On the ground height, still, landing (10).
    void Land();
    // The burst ring of flashes 817 at (dx, dy): n objects `step` apart,
    // angle k + 30 + RandomInt(spread), speed v, sequence 2. Returns the
    // last angle.
    float BurstRing(float px, float py, float v, int n = 8, float step = 45.0f, int spread = 40);
    float BurstRingAhead(float dx, float dy, float v) { return BurstRing(Ahead(dx), y + dy, v); }
    // The aim at the opponent into ActionValue2(), clamped to lo..hi.
    void Aim(float lo, float hi);
    // Cost of a special.
    void Cost(int16_t spirit = 200, int32_t delay = 120, int32_t gauge = 50);
    // The hold extension: at frame f of sequence 0 with the button still
    // held, to sequence 1 with the flash 62; true (the update ends).
    bool Extend(int16_t f, float dx, float dy);
    // Clears the held flag once button b is let go.
    void TrackHeld(int b);
    // The air bullet normals' landing and falls; true when the update ends.
    bool AirShotStep(bool clearGravityOnLanding = false);
    // The spell background and the card use of the spell cards.
    void UseCard(float px, float py);

    // ---- Movement 0..226 (AmbrelMovement.cpp) ----
    bool UpdateMovement();
    bool StartMovement();

    // ---- Normal attacks 300..418 (AmbrelNormals.cpp) ----
    bool UpdateNormal();
    bool StartNormalAction();

    // ---- Special attacks 500..599 (AmbrelSpecials.cpp) ----
    bool UpdateSpecial();
    bool StartSpecialAction();

    // ---- Spell cards, system cards and story actions (AmbrelSpellCards.cpp) ----
    bool UpdateSpellCard();
    bool UpdateStoryAction();
    bool StartCardOrStory();

private:
    // AmbrelMovement.cpp
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash(bool guardCancel);
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();

    // AmbrelNormals.cpp
    bool WeatherJump(int32_t mode) { return CheckWeatherHighJump(mode); }
    void UpdateCloseAttack();
    void UpdateAirAttack();
    void UpdateStandingShots();
    void UpdateAirShots();
    void UpdateStrongShots();
    void UpdateAirStrongShots();
    void Fire800(int limit, float dx, float dy, float base, float step);
    void Fan801(std::initializer_list<float> offsets, float speed, float radius, float dx,
                float dy);
    void FireStrong(int32_t se, float lo, float hi);

    // AmbrelSpecials.cpp
    void UpdateRunner();
    void UpdateBody();
    void UpdateAirBody();
    void UpdateEdgeRunner();
    void UpdateBombs();
    void UpdateSpin();
    void UpdateSwap();
    void UpdateBeams();
    void UpdatePull();
    void UpdateFan();
    void UpdateGhosts();
    void UpdateAirSpread562();
    void UpdateAirOrb567();
    void UpdateScatter599();
    bool AirSpecialLanding();
    // The swap's auras and the swap; `aura` is 820 or 930.
    void SwapAuras(int16_t aura);
    void Swap();

    // AmbrelSpellCards.cpp
    void UpdateCharge();
    void UpdateGrab();
    void UpdateVolley();
    void UpdateRock606();
    void UpdateBeam611();
    void UpdateHealthExchange();
    void UpdateOrbs710();
    void UpdateOrbBlast711();
    void UpdateBeam720();
    void UpdateBalls730();
    void UpdateSwap732();
    void UpdateEntrance();
    bool Grab();
    // Card control: the walk of cards 0..3 and 8..11.
    void ControlWalk();
};

// The character factory's constructor of Ambrel.
Character* CreateAmbrel(const PlayerSetup& setup);

}  // namespace dorna
