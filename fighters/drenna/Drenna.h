// Drenna, the knife thrower who plays with time: the fighter class and its
// object class.
#pragma once

#include "battle/FighterHeader.h"
#include "common/fighters/drenna/DrennaSteps.h"

constexpr int32_t kDrennaCharacterId = 2;

class Drenna;

class DrennaObject : public CharacterObjectEx<Drenna, DrennaObject> {
public:
    // DrennaObject.cpp: the common start, the dispatch and the shared steps;
    // ids without rules of their own go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Shared steps (DrennaObject.cpp) ----
    static bool In(int32_t v, std::initializer_list<int32_t> set) {
        for (int32_t s : set)
            if (s == v) return true;
        return false;
    }
    // The trail the knives and the sparks leave.
    static constexpr int32_t kTrailAction = 994;
    void PointAlongPath();
    bool OutOfNarrowBox() { return EndOutside(-100.0f, 1380.0f, -160.0f, 1000.0f); }
    bool OutOfWideBox() { return EndOutside(-400.0f, 1680.0f, -160.0f, 1000.0f); }
    // workValues[1] -= 20, alpha follows, below 0 ends (and the trail).
    void FadeThroughValue(bool withTrail);
    void SelectP2();
    CharacterObject* Child(int16_t id, int8_t l, float a, float b, float c);
    CharacterObject* SpawnAt(int16_t id, float sx, float sy, int8_t f, int8_t l, float a, float b,
                             float c, float d);
    void Se(int32_t n);
    // Knock-away A (to frame f): random backward drift and an upward kick.
    void KnockAwayA(int16_t frame, bool low, bool sound);
    // Knock-away B: next frame (or frame f), speedX * k, upward kick.
    void KnockAwayB(float k, int16_t frame = -1);
    void Tumble();
    void SpinOff();
    // A follower copies its parent (with its speeds, rotation when asked);
    // false (and ended) without a parent.
    bool Follow(bool withSpeeds, bool withRotation);
    // Follows while the parent is on that frame; false (and ended) otherwise.
    bool FollowOnParentFrame(int16_t frame);
    // The closing steps of a knife; false when it has ended.
    bool MoveInNarrowBoxAndAnimate();
    Drenna* Owner() const { return fighter; }
    int32_t OwnerAction() const;
    // Edge bounces at the view's right, left and top edges and the floor (or
    // the view's bottom edge); the number of speeds it reversed.
    int32_t EdgeBounce(bool top, bool floor, bool nextSequence, bool bottom = false);
    float AimAngle() const;

    // ---- Thrown knives 800..805 (DrennaKnives.cpp) ----
    void StartKnife();
    void UpdateKnife800();
    void UpdateKnife801();
    void UpdateKnife802();
    void UpdateKnife803();
    void UpdateKnife804();
    void UpdateKnife805();
    // Drenna leaves a standing afterimage of this knife (sequence s) here.
    void OwnerAfterimage(float s);
    // Contact of a knife in flight: a graze gives its hit back; another
    // contact sends a spent knife on to its next sequence (true) and rearms
    // one with hits left.
    bool SpentOnContact();

    // ---- Attack, spell-card and story objects (DrennaSpellObjects.cpp) ----
    void StartSpellObject();
    void UpdateAura849();
    void UpdateVolley850();
    void UpdateBackdrop();
    void UpdateBurst853();
    void UpdateBouncer856();
    void UpdateBouncer900();
    void UpdateGuardFlash998();
    void UpdateCarrier999();

    // ---- Skill knives 810..823 (DrennaSkillObjects.cpp) ----
    void StartSkillObject();
    int32_t OwnerSkillLevel(int32_t slot) const;
    bool FollowWithRotationOnFrame(int16_t frame);
    // A follower of a knife fades while its parent has no hits left.
    void DimWithParent();
    void UpdateOrbit810();
    void UpdateBouncer811();
    void UpdateTrailing812();
    FIGHTER_OBJECT_STEPS(Ring815);
    void RicochetBounce();
    void UpdateRicochet816();
    void UpdateCued817();
    void UpdateFrozen818();
    void PlaceAroundOwner();
    bool TryLaunch820();
    void UpdateWaiting820();
    void UpdateFan821();
    void UpdateStream822();
    void UpdateDashImage823();
    // A follower that ends once its parent reaches that frame; false when it
    // ended.
    bool FollowWhileParentBefore(int16_t frame, bool withSpeeds, bool withRotation);
    // Moves, ends outside the wide box, animates, ends on entering sequence 1.
    void MoveInWideBoxAndAnimate();
    // Frame 0 of a stream knife; true when the frame ends there.
    bool StreamKnifeFrame0(int32_t trailAction);

    // ---- Objects of the floating and throwing cards (DrennaCardObjects.cpp) ----
    void StartCardObject();
    void RandomBladeLook(float scaleBase, uint32_t scaleSteps);
    void UpdateBlade852();
    void UpdateBlade855();
    void UpdateRain857();
    void UpdateRicochet858();
    void ReboundAtEdges();
    void UpdateBouncer860();
    // True when the knife met an edge after its time and ended.
    bool BounceOrLaunch860();
    void UpdateStream861();

    // ---- Clock, waiting knives and shards (DrennaTimeObjects.cpp) ----
    void StartTimeObject();
    CharacterObject* Child3(int16_t id, int8_t f, int8_t l, float a, float b, float c);
    // The burst (spin false) and spin sparks.
    void UpdateSpark(bool spin);
    void UpdateClock859();
    void UpdateWaitingKnife();
    void UpdateShard813();
    void StartClock862();
    void OnOpponent();
    bool UpdateClockFace862();
    void UpdateClock862();
};

class Drenna : public CharacterEx {
    friend struct DrennaLayout<Drenna>;

public:
    explicit Drenna(const PlayerSetup& setup);

    // ---- Class, time effects, dispatch, script commands (Drenna.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;
    // The three time effects of the update prologue: slowed time, time stop,
    // hold, each cut short by the others and by a knock-out.
    void UpdateTimeEffects();

    int16_t timeStopTimer = 0;  // frames left of her time stop
    int16_t slowTimeTimer = 0;  // frames left of her slowed time
    int16_t holdTimer = 0;      // frames left of the hold on the opponent
    int16_t queuedObjectCount = 0;
    uint8_t queuedObjectRelease = 0;

    // Guard-flash latch (object 998 clears it).
    // Story carrier signals (object 999 sets the first, the script the second).
    int16_t& CarrierLanded() { return workWords[0]; }
    int16_t& CarrierGo() { return workWords[1]; }

    // ---- Movement (DrennaMovement.cpp) ----
    // True when the id is one of this file's; the action ran one tick.
    FIGHTER_AREA_STEPS(Movement);

    // ---- Normal attacks 300..418 (DrennaNormals.cpp, DrennaKnifeNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    FIGHTER_AREA_STEPS(KnifeNormal);

    // ---- Skill-card specials 500..571 and the scatter 599 (DrennaSkills.cpp) ----
    bool UpdateSkill();
    bool StartSkillSettings();
    // The effective level 0..4 of a skill slot.
    int32_t SkillLevel(int32_t slot) const;

    // ---- Spell cards (DrennaSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // Spell-card actions built; the decision starts no other.
    static bool SpellCardBuilt(int32_t action);

    // ---- Story and card-driven actions 700..799 (DrennaStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    // The match difficulty 0..3 the story actions scale with.
    static int32_t Difficulty();

    // ---- Input decision (DrennaDecision.cpp) ----
    void DecideAction() override;

    // ---- Computer and card-driven control (DrennaControl.cpp) ----
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;

private:
    // Shared per-frame terms of the action rules (DrennaMovement.cpp).
    // An air throw that touches down in sequence 0 or 1 plays its landing
    // sequence 2 and gives back the air actions; true when it landed.
    bool LandIntoSequence2();
    void Burst(float ex, float ey, int8_t f);
    void Spawn(int16_t id, float sx, float sy, int8_t f, int8_t l, float a, float b, float c,
               int32_t count = 3, float d = 0.0f);
    void UpdateStance();
    FIGHTER_MOVEMENT_STEPS;

    // DrennaDecision.cpp
    bool TryCards(int16_t level, bool ground);
    bool TryCommandSkills(int16_t level, bool ground);
    // 1 started, 0 none, -1 skip to the C section.
    int32_t TryB(int16_t level, bool ground);
    bool TryC(int16_t level, bool ground);

    // DrennaNormals.cpp
    void UpdateGroundA();
    void UpdateLunge302();
    void UpdateJumpSlash304();
    void UpdateAirA();

    // DrennaKnifeNormals.cpp
    float Aim(float lo, float hi);
    void ThrowStart();
    void SpreadCost();
    void Volleys(int32_t limit, bool air, bool low);
    void UpdateGroundB();
    void UpdateAirB();
    void UpdateDashB408();
    void UpdateStream410();
    void UpdateSpread411();
    void UpdateSpread412();
    void UpdateDashC418();
    void UpdateAirC();

    // DrennaSkills.cpp
    void SkillCost();
    // A multi-hit attack may hit again 10 frames after a contact.
    void Rearm10();
    void UpdateRingRise();
    void UpdateBladeBurst();
    void UpdateQueuedBlades();
    void UpdateKnifeVolleys();
    void UpdateSingleThrow();
    void ThrowFanOrEmitters();
    void UpdateGroundFan();
    void UpdateAirFan();
    void ThrowWall();
    void UpdateKnifeWall();
    void UpdateTeleport();
    void UpdateCounterStance();
    void UpdateDashImage();
    void UpdateScatter();

    // DrennaSpellCards.cpp
    void Declare(float ex, float ey);
    void UpdateCard600();
    void UpdateCard601();
    void UpdateCard603();
    void UpdateCard604();
    void UpdateCard606(bool air);
    void UpdateCard609();
    void UpdateFloatingCard();
    void UpdateThrowCard();
    void UpdateCard611();
    void UpdateCard612();

    // DrennaStory.cpp
    void Ring();
    bool HangingJumpLanded();
    bool HangingJumpAnimated();
    void UpdateSystemCard695();
    void UpdateSystemCard696();
    void UpdateAimed720();
    void UpdateAimed721();
    void UpdateRing710();
    void UpdateRing711();
    void UpdateDeclaration770();
    void UpdateTeleport722();
    // The time stop of the story attacks: backdrop, sound, 60 frames, the
    // opponent greyed at once.
    void StoryTimeStop();
    void UpdateKnifeWall730();
    void UpdateKnifeCircle740();
    void UpdateScripted795();
    void UpdateLeap797();
    void DashTrail(int8_t trailFacing);
    void UpdateDash707();
    void UpdateDash708();
    void UpdateVanish798();

    // DrennaControl.cpp
    void RunWalker();
    // Cards 8..15: declaration, a time-stop attack, a wait, the teleport.
    void RunTimeAttacker(int16_t attack, bool jumpFollowUp);
};

// The character factory's constructor of Drenna.
Character* CreateDrenna(const PlayerSetup& setup);

// Her layout for the rules both games' Drenna share.
template <>
struct DrennaLayout<Drenna> {
    static auto& SkillSlot(Drenna& c) { return c.bonusIndex; }
    static float& ClimbSpeed(Drenna& c) { return c.floatWork1; }
    static void Rearm(Drenna& c) { c.Rearm10(); }
    static bool FallInto(Drenna& c, int16_t s) { return c.FallIntoSequence(s); }
    static bool AdvanceToStand(Drenna& c) { return c.AdvanceInto(kActionStand); }
    static void Spawn(Drenna& c, int16_t id, float x, float y, std::initializer_list<float> p) {
        const float* v = p.begin();
        const int32_t n = static_cast<int32_t>(p.size());
        c.Spawn(id, x, y, c.facing, 1, v[0], v[1], v[2], n, n > 3 ? v[3] : 0.0f);
    }
    static void Pay(Drenna& c) { c.SkillCost(); }
    static void Declare(Drenna& c, float dx, float dy) { c.Declare(dx, dy); }
};
