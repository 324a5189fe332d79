// Tovik: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"
#include "engine/MathUtil.h"

// Shared by Tovik's object files.
namespace tovik {
// A word of the match generator modulo n, as a float (the card shots' form).
inline float RandomWordFloat(uint32_t n) { return static_cast<float>(RandomUInt32() % n); }
// The wide margin the card and story shots leave the play area by.
inline bool OffFieldWide(float x, float y) {
    return x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f;
}
// Byte positions of the colour channels in a packed colour word.
constexpr int kRed = 16, kGreen = 8, kBlue = 0, kAlpha = 24;
}  // namespace tovik

constexpr int32_t kTovikCharacterId = 1;

class Tovik;

class TovikObject : public CharacterObjectEx<Tovik, TovikObject> {
public:
    // TovikObject.cpp: the common start, the start of every own action and
    // the dispatch; ids without a case go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Shared steps (TovikObject.cpp) ----
    void End() {
        if (alive > 0) --alive;
    }
    bool Ended() const { return alive <= 0; }
    void Animate() {
        if (AdvanceFrame()) End();
    }
    // Parameter i as a sequence or frame index, held to a sane range.
    int32_t ParamIndex(int32_t i) const;
    void SelectP2() { SelectSequence(ParamIndex(2)); }
    // Ends the object outside x -100..1380, y -100..1000; true when it did.
    bool OffField();
    // alpha below k ends the object; otherwise alpha (and the named colour
    // bytes) lose k. True when it ended.
    bool FadeBy(int32_t k, bool red = false, bool green = false, bool blue = false);
    // As FadeBy, ending below `below` and fading by k.
    bool FadeBelow(int32_t below, int32_t k, bool red = false, bool green = false,
                   bool blue = false);
    // Spawn X {values} at (sx, sy), own facing, on `layer` (slot 17, or the
    // owner's spawn when `byOwner`).
    CharacterObject* Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                           bool byOwner = false, int8_t layer = 1);
    CharacterObject* SpawnChild(int16_t id, float sx, float sy,
                                std::initializer_list<float> values);
    Tovik* Owner() const;
    bool OwnerInHitReaction() const;
    void Se(int32_t n);
    // The spark of sequence `seq` (800's 7, 801's 5): slowing drift, shrink,
    // fade of alpha, red and green by 5.
    void UpdateFadingSpark();
    // A spark's look: scale 1..1.99 and a turn, from two draws.
    void RandomSparkLook();
    // A thrown spark's flight (slowing to 0.5, a quarter of the rise) with
    // its growth and cooling fade; true when it ended.
    bool UpdateThrownSpark();
    // A blast's hold on frame 0 and its fade afterwards (801's 3 and 4, 802's 1).
    void UpdateBlast(int16_t resetAt, bool countGrazes, bool fadeGreen);

    // ---- Shots, missiles, bomb and beam 800..804 (TovikObject.cpp) ----
    FIGHTER_AREA_STEPS(ShotObject);
    void UpdateShot800();
    void UpdateMissile801();
    void UpdateBomb802();
    void UpdateBeam803();
    void UpdateBurstShot804();
    // Places the charge or the beam at Tovik's hand; false when Tovik has
    // left the beam actions.
    bool FollowBeamHand();
    void BeamBreakSparks(bool limited);
    // The beam's pieces, shared by 803 and the great beam 826: the glow at
    // the mouth, the beam itself (growing its length by `growth`, its hit
    // rectangle turned by `hitAngle`) and the tip; true when the update ends.
    bool UpdateBeamMouth();
    bool UpdateBeamBody(float& growth, float hitAngle);
    bool UpdateBeamTip();

    // ---- Sparks, auras, guard flash and carrier 810, 848, 849, 998, 999
    // (TovikSparkObjects.cpp) ----
    FIGHTER_AREA_STEPS(SparkObject);
    void UpdateSpark810();
    void UpdateEmitter848();
    void UpdateAura849();
    void UpdateGuardFlash998();
    void UpdateCarrier999();

    // ---- Star pieces 809, 811, 812, 817 (TovikStarObjects.cpp) ----
    FIGHTER_AREA_STEPS(StarObject);
    void UpdateStar811();
    void UpdateFlame812();
    void UpdateField817();
    int32_t OwnerLevel(int32_t slot) const;
    // alpha below `below` ends the object; otherwise alpha loses `step` and,
    // while green is at least `coolStep`, green and red lose `coolStep`.
    bool FadeAndCool(int32_t below, int32_t step, int32_t coolStep);

    // ---- Flasks, pillars, geysers and the bomb 820..822
    // (TovikGroundObjects.cpp) ----
    FIGHTER_AREA_STEPS(GroundObject);
    void UpdateFlask820();
    void UpdateGeyser821();
    void UpdateBomb822();
    // Twelve sparks 820 around (bx, by), thrown by Tovik when `byOwner`.
    void SparkBurst(float bx, float by, bool byOwner);
    // A pillar 820 and its flash at (px, py), thrown by Tovik, with sound n.
    void Pillar(float px, float py, int32_t sound);

    // ---- Shots of skill family 3: 825..827 (TovikCometObjects.cpp) ----
    FIGHTER_AREA_STEPS(CometObject);
    void UpdateShot825();
    void UpdateGreatBeam826();
    void UpdateStar827();
    // The hand glow of the family-3 shots: sparks its flashes `flash`, sits
    // at Tovik's hand, ends (false) once Tovik leaves the four actions from
    // `firstAction` or reaches their sequence 4.
    bool FollowShotHand(int16_t firstAction, int16_t flash);
    void SitOnParent();
    // Both scales grow by 0.4; alpha below 30 ends, else loses 30.
    bool FadeFlash();

    // ---- Orbiting objects 854, 856, 865, 869 (TovikOrbitObjects.cpp) ----
    FIGHTER_AREA_STEPS(OrbitObject);
    void UpdateSatellite865();
    void UpdateBit854();
    void UpdateStar856();
    void UpdateChargedBeam869();
    // Fades by 10 (alpha 10 or less ends) with red and green.
    bool FadeFlashBy10();
    // A closing laser: its growth slows, it stops hitting and thins away;
    // true when it ended.
    bool CloseLaser(float& growth);
    // The hit rectangle along a laser of length workValues[1] at `angle`.
    void LaserHitRect(float angle);
    // Sits at the far end of the parent laser, shrinking once the parent
    // closes; true when it ended.
    bool SitAtLaserTip(bool takeLayer);

    // ---- Spell-card beams, ram aura and emblem 850..853, 855, 990
    // (TovikBeamObjects.cpp) ----
    FIGHTER_AREA_STEPS(BeamObject);
    void UpdateBeamFamily();
    // Places a beam at its holding point; false when Tovik no longer holds it.
    bool HoldBeam();
    void SpinBeam851();

    // ---- Comet, homing stars, meteor, shots and bombs 857..864
    // (TovikCardObjects.cpp) ----
    FIGHTER_AREA_STEPS(CardObject);
    void UpdateComet857();
    void UpdateHomingStar858();
    void UpdateMeteor859();
    void UpdateShot861();
    void UpdateBomb862();
    void UpdateBomb864();
    // Blast (1), debris (2) and flash (3) of the meteor and the fuse bomb;
    // true when the sequence was one of them.
    bool UpdateDebrisOrFlash();
    // The fuse bombs' roll, bounce, wall bounce and fuse flash (822, 864);
    // the ground height under the bomb.
    float RollBounceAndFuse();
    // The explosion of 859 and 864: effects, blast, flash, shake, debris.
    void Explode();
    // The animation and the blast's late spawn of 859 and 864.
    void FinishBlastObject();

    // ---- Story objects 900, 910, 920, 921, 970, 989 (TovikStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);
    void UpdateStream900();
    void UpdateOrb910();
    void UpdateSpark970();
    void UpdateLaser920();
    void UpdateGlow989();
    bool UpdateStoryLaser(bool floorBeam);

    // ---- Shared (TovikObject.cpp) ----
    // Fades by n: alpha n or less ends the object, else it (and the named
    // colour bytes) lose n. True when it ended.
    bool Fades(int32_t n, bool red = false, bool green = false, bool blue = false);
    bool TovikIn(int16_t action, int16_t sequence) const;
    // At Tovik + (dx, dy), along the object's own facing.
    void AtTovik(float dx, float dy);
    // Tovik's anchor point in stage units.
    float TovikAnchorX() const;
    float TovikAnchorY() const;
    bool TovikFrozen() const;
    void Rearm() {
        remainingHits = 1;
        contactState = 0;
    }
};

class Tovik : public CharacterEx {
public:
    explicit Tovik(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Tovik.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }

    // The orbiting objects' shared state: command (0 none, 1 volley, 2..5
    // the object of that sequence + 2 fires next, 8 the slow spin), its
    // frames left, the objects' frames left, their rotation and its speed.
    int16_t orbitCommand = 0;
    int16_t orbitLifetime = 0;
    int16_t orbitCommandTimer = 0;
    float orbitAngle = 0.0f;
    float orbitSpin = 0.0f;
    void UpdateOrbit();

    // The current frame's anchor point: x along the facing, y downward.
    float AnchorX() const;
    float AnchorY() const;
    // Spawns X {values} at the absolute point (sx, sy) with facing f.
    void SpawnAt(int16_t id, float sx, float sy, int8_t f, int8_t layer,
                 std::initializer_list<float> values);
    // Effective level of skill slot s (0..31).
    int32_t SlotLevel(int32_t slot) const;

    // ---- Input decision (TovikDecision.cpp) ----
    void DecideAction() override;

    // ---- Story actions, card-driven control, script commands (TovikStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Shared notation (TovikMovement.cpp) ----
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1);
    void Effect(int16_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, x + facing * dx, y + dy, facing, layer);
    }
    void Burst(float dx1, float dy1, float dx2, float dy2, int8_t burstFacing);

    // ---- Movement 0..226 (TovikMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateGetUp();
    void UpdateForwardDash(bool guardCancel);
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal attacks, orbit commands and the charge 500 (TovikNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // Air landing into sequence s; true when the frame ends.
    bool AirLandInto(int16_t s);
    void OrbCost(int16_t delay) { ConsumeSpirit(200, delay); }
    void Connect() { contactState = 1; }
    // Opponent angle truncated and held within -m..m.
    int32_t OpponentAngle(int32_t m) const;
    void UpdateGroundA();
    void UpdateDrop409();
    void UpdateHop302();
    void UpdateStrike304();
    void UpdateAirA();
    void UpdateVolley();
    void UpdateStream402();
    void UpdateMissile();
    void UpdateBeam();
    void UpdateBomb412();
    void UpdateDownMissile416();
    void UpdateOrbitCommand();
    void UpdateCharge500();
    void UpdateFollowUp504();
    void UpdateDive310();

    // ---- Specials 505..551 and 599 (TovikSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    bool LandInto(int16_t s);
    void UpdateStarThrow();
    void UpdateFlameSpin();
    void UpdateRisingStar();
    void UpdateFieldThrow();
    void UpdateChargedFlask();
    void UpdateGeyserFlask();
    void UpdateBombThrow();
    void UpdateBurstRow599();
    // The air shots' landing rule (into sequence 5) and its checks after the
    // tick (sequence 5 in the air falls, frame 5 of sequence 4 brings back
    // gravity); true when the frame ends.
    bool AirShotLanding();
    bool AirShotAfterTick();
    void UpdateWeavingVolley();
    void UpdateStarFan();
    void UpdateAimedBeam();

    // ---- Spell cards (TovikSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // The declaration at (dx, dy): the opponent stops, the front card is used.
    void Declare(float dx, float dy, bool advanceForecast = true);
    void DeclareAtAnchor() { Declare(AnchorX(), -AnchorY()); }
    // The tick; at the animation's end the action becomes `next` (true).
    bool Tick(int16_t next = 0);
    // Lands: on the ground with the velocity cleared (true), or false.
    bool Lands();
    void SpellBackground();
    void UpdateTripleBeam();
    void UpdateShotRain602();
    void UpdateFlight603();
    void UpdateBitRing604();
    void UpdateRam605();
    void UpdateRisingCharge606();
    void UpdateDive607();
    void UpdateStarVolley(bool air);
    void UpdateMeteor609();
    void UpdateSpray610();
    void UpdateBlast611();
    void UpdateBombs612();
    void UpdateHopShot613();
    void UpdateChargedBeam619();

    // ---- Story actions 770, 788, 795, 797, 798 (TovikStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);

    // ---- Story moves 707, 708 and card attacks 710..733 (TovikCardAttacks.cpp) ----
    FIGHTER_AREA_STEPS(CardAttack);
    void UpdateStoryDash707();
    void UpdateStoryHop708();
    void UpdateSpiral710();
    void UpdateChargeFan(bool jump);
    void UpdateBomber730();
    void UpdateSpin733();
    // A spark 970 on a ring of radius 200..599 about the anchor point; the
    // third draw is random(8) when `eight`, else a coin.
    void RingSpark(bool eight);
    // The ring sparks of a charge: every second tick until `end` - 30; true
    // (the sequence moved on, turned) once the charge's length is reached.
    bool ChargeSparks(int32_t every);
    // A fan of floatWork1 orbs 910, flightAngle apart, about aimAngle.
    void FanOfOrbs();
    // The card-driven control's attack step of group 0..2; true when it
    // started an attack or waits for its timer.
    bool CardAttackStep(int group);

    // ---- Input decision helpers (TovikDecision.cpp) ----
    void StartSkill(int32_t action, int16_t level, bool fromCard);
    bool TryCards(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    bool TryB(int16_t level, bool ground);
    bool TryC(int16_t level, bool ground);
};

// The character factory's constructor of Tovik.
Character* CreateTovik(const PlayerSetup& setup);
