// The earlier game's Vashel (character id 3): the fighter class and her
// object class. She fights with dolls on threads; heavy-shot dolls can stay
// on the stage as satellites, whose count and positions she keeps for her
// objects and her decision. Each content area has its own file and its own
// block below; a block's slots are declared here and defined in that file.
//
// The per-action work lives in the base's generic fields; the accessors of
// CharacterEx give them the names of her rules (earlier/battle/NAMES.md).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/FighterContent.h"

namespace dorna {

constexpr int32_t kVashelCharacterId = 3;

class Vashel;

// Every doll, thread, shot and spark she puts on the stage.
class VashelObject : public CharacterObjectEx<Vashel, VashelObject> {
public:
    // The slot (0..3) of the owner's satellite table a stationed doll holds;
    // kept across action changes.
    int16_t satelliteSlot = 0;

    // ---- Common start, dispatch, shared steps (VashelObject.cpp) ----
    void StartAction() override;
    void Update() override;
    // Her objects have no status step: her pool skips that walk.
    static constexpr bool kStatusStep = false;

    // Along the facing, and as the world axes run.
    void Move();
    void MoveUnmirrored();
    // Wider by `widen`, thinner by the factor `thin`; ends (true) at
    // `endAt` or thinner.
    bool Thin(float widen, float thin, float endAt);
    // 10 along the facing, its speed set to match.
    void DriftAhead();
    // The animation step; the object ends when the action ran out (true).
    bool AdvanceOrEnd();
    // Alpha lowered by n; the object ends (true) when it was below n (with
    // `atMost`, at most n).
    bool FadeBy(int32_t n, bool atMost = false);

private:
    // ---- Shared steps (VashelObject.cpp) ----
    bool OwnerHit() const;
    int32_t OwnerAction() const;
    int32_t OwnerSequence() const;
    bool OwnerIn(int32_t action, int32_t sequence) const {
        return OwnerAction() == action && OwnerSequence() == sequence;
    }
    // The owner's level in effect of a skill slot (0 without an owner).
    int32_t OwnerLevel(int32_t slot) const;
    // Sequence from the third creation value: `always`, or only from 2 on.
    void SelectFromParameter(bool always = true);
    // The angle toward 100 above the opponent's feet, in the object's facing.
    float AimAngle() const;
    bool OffStage() const { return x > 1380.0f || x < -100.0f || y > 1000.0f || y < -160.0f; }
    void FaceOwner();
    void TurnToOwner() {
        FaceOwner();
        workValues[0] = 0.0f;
    }
    // Sequence s of the flight back, behind the fighters.
    void ReturnStart(int32_t s) {
        SelectSequence(s);
        layer = -1;
        TurnToOwner();
    }
    void ReturnFlight();
    void FallAway(int32_t step);
    // Re-armed n updates after a contact, counted in `counter`.
    void RearmAfter(int16_t& counter, int32_t n);
    // Thread start: turned and stretched toward the parent (sequence s only).
    void StartThread(int32_t s);
    // A thread from her hand point to the parent; true when it ended.
    bool StretchToTarget(int32_t n);
    // Put on the parent; without one the object ends (false).
    bool SitOnParent();
    void Make(int16_t id, float sx, float sy, std::initializer_list<float> values, int8_t l = 1,
              bool child = false) {
        SpawnAt(id, sx, sy, values, l, child);
    }
    void Child(int16_t id, std::initializer_list<float> values, int8_t l = 1) {
        Make(id, x, y, values, l, true);
    }

    // ---- Dolls of the shots 800..807 (VashelObject.cpp) ----
    void StartShotDoll();
    void UpdateShot800();
    void UpdateDoll801();
    void UpdateDoll802();
    void UpdateDoll803();
    void UpdateFragment804();
    void UpdateSatellite805();
    void StationSatellite();
    void UpdateLine807();
    // Follow, glide and volley of the floating dolls.
    void FollowOwner();
    void LaunchGlide();
    // One volley of `limit` + 1 at most: shots `id` and their twins.
    void Volley(int32_t limit, float aim, int16_t id, int16_t twin, float speed);
    // A shot's flight (sequences 0..6): on contact, or past `timeout`
    // updates (-1 never), one spark twin.
    void ShotFlight(int32_t effects, int32_t timeout);
    void Spark();
    // The tail of a floating doll: advance and end, and the return set-up
    // when the animation ran on into the return sequence.
    void DollTail(int32_t returnSequence);

    // ---- The doll of the melee normals, 849, and the guard effect
    // (VashelNormalObjects.cpp) ----
    void StartNormalDoll();
    void UpdateNormalDoll();
    bool UpdateLunge();
    bool UpdateRing();
    bool UpdateThrust();
    bool UpdateFan();
    bool UpdateCircle();
    bool UpdateGlow();
    // The carried move of 8 and 16 with the offsets (dx, dy).
    bool CarriedMove(float dx, float dy);
    // Position from the owner plus the offsets, contact passed on.
    void GlideOnOwner(float dx, float dy);
    void NormalDollTail();
    void UpdateGuardEffect();
    void UpdateStoryObject();

    // ---- Objects of the special moves 810..834 (VashelSkillObjects.cpp);
    // true when the id is one of that file's ----
    bool StartSkillObject();
    bool UpdateSkillObject();
    // Flat start: scale s, tilted back, a random turn, transparent.
    void StartFlat(float s);
    // Colour bytes lowered by n as bytes do (wrapping).
    void DimRedGreen(int32_t n);
    void DimGreenBlue(int32_t n);
    uint8_t Blue() const;
    // The flat end of a hovering doll; true when it ended.
    bool FlatEnd(int16_t hover, float low, float high);
    // Within rx and ry of the point.
    bool Near(float px, float py, float rx, float ry) const;
    void UpdateThrown();
    void UpdateBoomerang();
    bool UpdateBlast();
    void Bounce();
    void Burst(float shake, float dropSpeed);
    void UpdateLobbed();
    void Strike(bool toGround);
    void UpdateRunnerDoll();
    void UpdateFormationDoll();
    void UpdateSwarmDoll();
    void UpdateChainShot();
    void UpdateOrbiter();
    void FrontPoint(float& fx, float& fy) const;
    void UpdateReleased();

    // ---- Spell-card dolls 850..857, 859 (VashelSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();
    void Grow(float d);
    // Alpha, green and blue lowered by n; ends (true) below n.
    bool TintedFade(int32_t n);
    // Flies to the point, arriving on the 16th update (true, next sequence,
    // her facing).
    bool FlyToPoint(float fx, float fy);
    bool Flicker(int32_t n);
    // Circling out: armed and in front once open (true).
    bool ArmWhenOpened(bool opened);
    // A beam widening by `step`; at `full` it has `hits` and fires.
    void WidenBeam(float step, float full, int8_t hits);
    // Green and blue down by n (to 0 below n), the alpha by `fade`.
    bool FlashFade(int32_t n, int32_t fade);
    // Re-armed once a contact has been counted more than `most` updates.
    void CountBeamContact(int32_t most);
    void UpdateBomb();
    void UpdateSpiral();
    void UpdateHeldLine();
    void UpdateCircling();
    void UpdateRingBeam();
    void UpdateBeamDoll();
    void UpdateCrossBeams();
    void UpdateAnswer();

    // ---- Story pattern dolls 900..903 (VashelStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryPatternObject();
    void UpdateHoming();
    void UpdateSentOut();
    void UpdateSpiralShooter();
    void UpdateSpiralShot();

    // ---- The steered doll 858 (VashelSteeredDoll.cpp) ----
    struct Steer {
        bool a, b, c;
        int32_t stickX;
        bool forward, back, up, down;
    };
    bool StartSteeredDoll();
    void UpdateSteeredDoll();
    bool SteeredStep(const Steer& in);
    Steer ReadSteer() const;
    void SteeredMove(bool walk);
    bool SteeredGo(int16_t s, int8_t hits, bool still);
    bool SteeredA(const Steer& in);
    bool SteeredCancels(const Steer& in, bool withA);
};

class Vashel : public CharacterEx {
public:
    explicit Vashel(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts (Vashel.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    // Computer and card-driven control (VashelControl.cpp).
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (VashelDecision.cpp) ----
    void DecideAction() override;

    // Her satellites: readied ones waiting to launch (0..3) and those
    // stationed on the stage (slots 0..3); the objects keep both.
    static constexpr int16_t kSatelliteSlots = 4;
    int16_t readySatelliteCount = 0;
    int16_t satelliteCount = 0;
    int16_t orbitClock = 0;  // 0..359, +1 per update
    float satelliteX[kSatelliteSlots] = {};
    float satelliteY[kSatelliteSlots] = {};
    uint8_t satelliteLaunchRequest = 0;
    uint8_t satelliteTrigger[kSatelliteSlots] = {};
    static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSatelliteSlots; }

    // The level in effect of a skill slot (0 outside the table).
    int32_t SkillLevel(int32_t slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // One object at (x + dx along the facing, y + dy), her facing.
    void Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> values);

private:
    // Vashel.cpp
    void GuardEffect();
    bool StartMovementOrNormal();

    // ---- Movement 0..226 (VashelMovement.cpp); true when the id is one
    // of that file's ----
    bool UpdateMovement();
    // Toward 0 by d while momentum is kept; at 0 the momentum is lost.
    void MomentumBrake(float d);
    // The stand, crouch and landing brakes.
    void StandBrake();
    bool Landing();
    void Dust(int8_t f);
    void DashBurst(float dx, float dy, int8_t f);
    void UpdateJumps();
    void UpdateLandingRecovery();
    void UpdateForwardDashes();
    void UpdateBackDashes();
    void UpdateAirDashes();
    void UpdateHighJumps();
    void SteerFlight();
    void UpdateFlight();

    // ---- Normal attacks 300..418, system cards 695, 696
    // (VashelNormals.cpp) ----
    bool UpdateNormal();
    bool WeatherCheck(int32_t mode);
    // Clears the charge once the button is let go.
    void WatchCharge(int button);
    void Cost(int16_t delay);
    void UpdateGroundMelee();
    void UpdateVolley304();
    void UpdateAirMelee();
    void UpdateRing();
    void UpdateRush();
    void UpdateCharge322();
    void UpdateGroundShot();
    void UpdateAirShot();
    void UpdateHeavyShot();
    void UpdateAirHeavyShot();
    void UpdateDashAttack();
    void UpdateSystemCard();

    // ---- Special moves 500..571 (VashelSpecials.cpp) ----
    bool StartSpecial();
    bool UpdateSpecial();
    void SpecialCost(int32_t voice, int32_t gauge);
    void UpdateThrust();
    void UpdateHopThrow();
    void UpdateChargedThrow();
    void UpdateRunner();
    void FormationDolls(bool second);
    void UpdateFormation();
    void UpdateSwarm();
    void TetherShot();
    void UpdateCommand();

    // ---- Spell cards 600..609 (VashelSpellCards.cpp) ----
    bool StartSpellCard();
    bool UpdateSpellCard();
    // From the decision: a cancel of level 10 or more is marked, and the
    // motions entered before no longer match.
    void StartSpellCardAction(int16_t action, int16_t level);
    // The declaration: the card used, the opponent's time stopped.
    void Declare(float dx, float dy);
    void DollRing(int16_t id, int count);

    // ---- Story patterns 710..730, declaration 770, entrances
    // (VashelStory.cpp) ----
    bool StartStoryAction();
    bool UpdateStoryAction();
    void StoryHop();
    void StoryRandomMove();
    void VolleyShot(float dx, float dy, float base);
    void UpdateBurst();
    void UpdateLeap();
    void UpdateRunIn();

    // VashelDecision.cpp
    void DecideAttack(int16_t level) override;
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);
};

// The character factory's constructor of Vashel.
Character* CreateVashel(const PlayerSetup& setup);

}  // namespace dorna
