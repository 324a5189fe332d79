// The class between Character and every fighter class of the earlier game:
// a block of work fields and the behaviour all fighters share (hand and card
// gauge helpers, spirit use, sounds, spell backgrounds, objects).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "earlier/battle/Character.h"

namespace dorna {

class CharacterObject;

// One row of a fighter's specials table: the command, the action, the skill
// slot whose level the row needs (at least 1), or the two slots that must
// both be unlearned, and the action whose cancel level the start tests (0:
// the action).
struct SpecialRow {
    uint32_t command;
    int16_t action;
    int8_t needs = -1;
    int8_t unlearned1 = -1, unlearned2 = -1;
    int16_t levelOf = 0;
};

class CharacterEx : public Character {
public:
    using Character::Character;
    ~CharacterEx() override;

    // The opponent (null before a match pairs the fighters), by the name the
    // templates both games' fighters share read it.
    Character* Target() const { return opponent; }

    // The fighter's own story-script commands.
    virtual uint8_t RunCharacterScriptCommand(int32_t command) = 0;

    void RestoreHealth() { health = maxHealth; }
    void ConsumeSpirit(int16_t amount, int32_t delay);
    void PlayCharacterSe(int32_t n);

    // ---- Hand ----
    void ShowFrontCardName(int32_t frames);
    bool CanUseHandCard(int32_t position) const;
    void UseHandCard(int32_t position, int32_t ignored, int32_t frames);
    int32_t RotateHand();
    int32_t AddCardGaugeScaled(int32_t points);
    void ShowSpellBackground(int32_t n, int16_t frames);

    // ---- input recognition (CharacterInput.cpp) ----
    void RecognizeCommands() override;
    // ---- end input recognition ----

    // ---- common actions (CharacterCommonActions.cpp) ----
    // The shared actions' set-up and per-update rules, which each fighter's
    // StartAction and Update call for the ids they leave alone: basic moves,
    // hit reactions, guards, get-ups, dashes, high jumps, card uses and the
    // story actions. A special (500 to 599) the fighter leaves plays out
    // (PlayOutAndStand); other ids outside the shared tables do nothing.
    void StartCommonAction();
    void HandleCommonAction();
    // An action with no rules of its own (a special no rule steps, or such
    // a fighter's card action): it plays its animation on the spot and the
    // fighter stands again, falling first when off the ground.
    void PlayOutAndStand();
    // The action's step after the fighter's own upkeep: hit-stop and the
    // opponent's time stop hold the action where it is; otherwise the
    // fighter's own steps (`own`, true when one of them took the action),
    // and the shared actions for any action they leave.
    template <class Own>
    void StepAction(Own own) {
        if (hitStop != 0 || OpponentStopsTime()) return;
        if (!own()) HandleCommonAction();
    }
    // Keeps a fighter near the ground on it, or starts its fall (true).
    bool StartFallIfUnsupported();
    // The high jump that weather 10 allows after a contact (mode 0 any
    // contact, 1 a hit); true when one started.
    bool CheckWeatherHighJump(int32_t mode);
    // With no weather active, the forecast moves on to the next weather.
    void AdvanceWeatherForecast();
    // At or below the ground while moving down.
    bool HasLanded() const;
    // 1 stick toward the facing, -1 away, 0 neither.
    int32_t StickTowardFront() const;
    // The knock-down actions' view of the round state: a knocked-out fighter
    // stays down at the end of the hard landing; one that lost the match
    // does not get up from 99; one that gets up is ready for the next round.
    uint8_t& StayDown() { return down; }
    uint8_t& KnockedOutForGood() { return lost; }
    uint8_t& UpAgain() { return ready; }

    // Parts of the shared tables (CharacterReactions.cpp, CharacterStory.cpp).
    void StartReaction();
    void HandleReaction();
    void StartCardUse();
    void HandleCardUse();
    void StartStoryAction();
    void HandleStoryAction();
    // The starts of the story moves 701..709 that the fighters of the newer
    // shape set up alike (jumps keep a dash's momentum, the walks 6 either
    // way, the hop and knock-back from a clear counter); false for any
    // other id.
    bool StartStoryMoveSet();
    // Steps the table rows share.
    void SpawnEffectAbove(int32_t effect);  // 100 above the fighter, layer 1
    // The system card 695's burst: system sound 55, three effects 140 and
    // one 141 100 above the fighter, 142 at its feet.
    void SystemCardBurst();
    void WallPushStep();
    void AirWallRule(float k, bool givesOwnSpeed);
    // The landing speeds x 100 into the reaction counter and bounce state.
    void StoreLandingSpeeds();
    // The hard landing into 97 when landed; true then.
    bool HardLanding(float shake);
    void TakeStoredSpriteOffsets();
    // 1 forward, 2 back: the stick with one of buttons 1 to 4; else 0.
    int16_t GetUpChoice() const;

    // ---- end common actions ----

    // ---- basic movement steps (MovementSteps.cpp) ----
    // Crouching down or standing up: at the end of the sequence, crouch or stand.
    void CrouchTurnStep();
    // A walk at `speed` toward the walk action's side.
    void WalkStep(float speed);
    // The landing action: still, then crouch or stand as the stick says.
    void LandStep();
    // A get-up's end: the story's card-driven fighter stands briefly
    // invulnerable in its idle action; otherwise stand, or crouch with the
    // stick down.
    void EndGetUp();
    // The flight's own frame steps: true when the flight ran out (the fighter
    // falls); its dash sound as it leaves sequence 0.
    bool FlightEnded(uint32_t dashSe);
    // The stand, the crouch and the turns between them, the speed sliding
    // off as SlideDecay says; false for any other action.
    bool StanceStep();
    // Standing, crouching, the turns between them, the walks at `walkSpeed`
    // and the landing, each held on the ground first (StartFallIfUnsupported);
    // false for any other action.
    bool AnchoredBasicStep(float walkSpeed);
    // The grounded moves every fighter runs alike, each first kept on the
    // ground (or let fall): the stance (StanceStep), the walks 4 and 5 at
    // `walkSpeed` either way, the landing 10 and the dash stop 204 (0.5 a
    // frame off, then standing with the momentum lost). False for any other
    // action.
    bool GroundMovementStep(float walkSpeed);
    // The jumps 6 to 8 and the fall 9: the take-off sequence 0 on the ground
    // (still unless the momentum is kept), then the fall under gravity with
    // the landing into 10; entering sequence 1 launches at `forward` (6: 0,
    // 8: back), `rise` and `jumpGravity`. The fall 9 takes gravity 0.6 when
    // it has none. False for any other action.
    bool JumpStep(float forward, float rise, float jumpGravity);
    // The head of the air dashes 202, 203, 225, 226: the fall with the
    // landing into 10 (225 from its sequence 1), the dust, and the end of
    // the animation (225 and 226 into the fall 9). True when the update is
    // over.
    bool AirDashHead();
    // The head of the back dashes 201 and 224: kept on the ground (or let
    // fall) in sequences 0 and 3, the speed back toward 0 by `recovery` in
    // the run-out 3, dust while airborne, the fall with the landing into 3,
    // and standing (still) at the animation's end. True when the update is
    // over; the caller launches as sequence 1 begins.
    bool BackDashHead(float recovery);
    // Standing or crouching with momentum kept: the speed slides 0.5 an
    // update toward 0, the momentum lost when it gets there; without
    // momentum the fighter stands still.
    void SlideDecay();
    // The flight's target angle from the stick: eight directions in 45
    // degree steps from the facing; a stick at rest keeps the target.
    void FlightTarget(int16_t& target) const;
    // The flying sprite: turned along the angle, the sequences of the
    // screen direction (1, 2 rightward, 3, 4 leftward) following the speed.
    void FlightTurnSprite(float angle);
    // The steering of flight 214 after FlightEnded: the heading from the
    // stick (FlightTarget into ActionCounter2), gravity in the stop
    // sequences 5 and 6, and in the flying sequences 1..4 the flight itself:
    // the update count (ActionCounter4), the difference to the heading
    // (ActionCounter3), FlightAngle turned by `calmTurn` in weather 0 and
    // `weatherTurn` in any other, the speed (ActionValue) along it rising to
    // `topSpeed`, the spirit, the look and the trail effect. Button D let go
    // after 10 updates, or no spirit, stops the flight: the sprite reset,
    // the fighter turned to the opponent and in stop sequence 5 or 6. True
    // then. The flight costs `spiritCost` an update, twice that in a weather.
    bool FlightSteerStep(float calmTurn, float weatherTurn, float topSpeed, int16_t spiritCost = 5);
    // A flight's touchdown, after the fighter's own landing lines: from the
    // flying sequences 0..4 the sprite reset and the flight landing 215, from
    // the stop sequences the landing with the motion cleared.
    // The stop sequences start after `lastFlying` (4 for the six-pose
    // flight, 8 for the twelve-pose one).
    void FlightTouchdown(int16_t lastFlying = 4);
    // A flight's landing: once landed, on the ground with its fall and
    // gravity stopped, then FlightTouchdown. True then.
    bool FlightLands(int16_t lastFlying = 4);
    // The twelve-pose flight's sequence entries: the launch from sequence 1
    // (its dash sound; a steep angle selects sequence 4, a backward one 6),
    // stop 9 turned into 5, and the fall at the end of the animation or
    // when stop 10 or 11 begins. True when the flight fell.
    bool TwelvePoseFlightEntry(float angle, uint32_t dashSe);
    // The common part of a high jump's update: support in sequence 0, the
    // landing (true, the fighter landed), bullets spent while it rises, the
    // fall from sequence 1 (not faster than 20) with sequence 2 from a
    // speed below 4, and the step. `launch` is set on the update the rise
    // begins, for the caller's speeds.
    bool HighJumpStep(bool& launch);
    // A high jump's top (sequence 2 once the rise is below 4) and its
    // animation. True on the update the rise begins.
    bool HighJumpRiseBegins();
    // Gravity; once landed, the landing action, still on the ground. True
    // then.
    bool GravityLands();
    // Gravity; once landed, still on the ground in sequence `seq`. True then.
    bool GravityLandsInto(int16_t seq);
    // The end of an air action: stand once its animation ran out, fall as
    // its sequence 1 or 2 begins. True when either happened.
    bool StandWhenDoneOrFall();
    // `brake` off the forward speed down to still, the momentum lost there.
    void BrakeForward(float brake);
    // BrakeForward while the momentum is kept.
    void SlowMomentum(float brake) {
        if (keepMomentum) BrakeForward(brake);
    }
    // The stop after a forward dash: BrakeForward, then stand.
    void DashStopStep(float brake);
    // The stop after a back dash: `brake` off the backward speed down to
    // still, the momentum lost there, then stand.
    void BackDashStopStep(float brake);
    // A braked stop: `brake` off the speed either way, then stand.
    void BrakeStopStep(float brake);
    // A dash's dust puff 124 at a random spot about the fighter, facing `f`.
    void DashDust(int8_t f);
    // A dash's start burst (125 and 126, `h` up): ahead of the fighter for a
    // forward dash, at it facing back for a back dash; then the dash sound.
    void DashBurst(float h, bool forward);
    // The dust an air dash leaves every fifth update: forward in its
    // sequences 1 and 2, back before 3, the back dash 225 from 2 on, the
    // other air dashes in 1.
    void AirDashDust();
    // The flight 214's start from rest: still under gravity 0.6, turned about
    // its centre (0, 95), `speed` its flight speed, the counters at 0.
    void StartFlightAtRest(float speed);
    // The end of an action that may break off: stand once its animation ran
    // out, or take `next` as sequence `seq` begins. True when either happened.
    bool StandWhenDoneOr(int16_t seq, int16_t next);
    // On landing: on the ground, no longer falling, in sequence `seq`. True
    // then.
    bool LandIntoSequence(int16_t seq);
    // A jump's rise and fall before the fighter's own landing: a fall
    // without gravity takes 0.6; a jump's take-off sequence 0 keeps the
    // fighter supported and, without kept momentum, still; after it,
    // gravity. True when the update stops here: it fell from the take-off,
    // or it landed (`landed` set, for the caller's landing).
    bool JumpHead(bool& landed);
    // Once the animation ran out: standing. True then.
    bool StandWhenDone();
    // Once the animation ran out: standing, the forward speed gone. True
    // then.
    bool StandStillWhenDone();
    // The end of an attack that may be in the air: stand once its animation
    // ran out; as sequence 1 begins (or 2, in the air) fall in the air or
    // stand on the ground. True when either happened.
    bool AttackEndStep(bool air);
    // ---- end basic movement steps ----

    // ---- status, weather rules, script commands (CharacterStatus.cpp) ----
    void UpdateStatus() override;
    // Character::ResetForRound, then the work fields of this class.
    void ResetForRound() override;
    // The whole round reset of a fighter with no fields of its own (the one
    // body Oxtara's and Pirra's ResetForRound share): the drop shadow's
    // offset -6, then ResetForRound of this class.
    void ResetForRoundShadowed();
    uint8_t RunScriptCommand(int32_t command) override;
    // The rules of the fighter's weather, run by the status update.
    void ApplyWeatherRules();
    // The fighters' story command 103: the stage and HUD show `weather`, and
    // the status update's periodic object 980 effect runs for 180 updates,
    // its first object at once.
    void StartWeatherEffect(int32_t weather);
    // While non-zero the decision offers no hand card and no special; the
    // status update counts it down and a knock-out ends it.
    int16_t extraStatusTimer = 0;
    // ---- end status, weather rules, script commands ----

    // ---- computer opponent (ComputerControl.cpp) ----
    // The two shared bodies of the UpdateComputerControl slot: they write
    // only the stick, the six button counters and the command words, keep
    // their state in workCounters and draw from the match generator.
    void UpdateComputerControlSharedA();
    void UpdateComputerControlSharedB();
    // ---- end computer opponent ----

    // ---- work-block names of the fighters of the newer shape ----
    int16_t& ActionCounter() { return reactionCounter; }  // the knock-down reads it
    int16_t& ActionCounter2() { return bounceState; }     // likewise
    int16_t& ActionCounter3() { return dashCounters[0]; }
    int16_t& ActionCounter4() { return dashCounters[1]; }
    float& ActionValue() { return workFloats[0]; }
    float& ActionValue2() { return workFloats[1]; }
    float& FlightAngle() { return flightAngle; }
    float& ActionValue4() { return workFloats[3]; }
    uint8_t& CancelReady() { return workBytes[0]; }
    uint8_t& GuardObjectActive() { return workBytes[1]; }
    // Outside attacks, or the attack touched something.
    bool Open() const { return ContactAllowsCancel(); }
    // The running sequence's cancel level lets `action` start.
    bool Allowed(int32_t action, int32_t level) const { return CancelAllows(action, level, false); }
    // ---- end work-block names ----

    // ---- work-block names of Feldra's set (Feldra, Zimora, Hovra, Lisket) ----
    int16_t& ActionVar0() { return reactionCounter; }  // the knock-down reads it
    int16_t& ActionVar1() { return bounceState; }      // likewise
    int16_t& ActionVar2() { return dashCounters[0]; }
    int16_t& ActionVar3() { return dashCounters[1]; }
    int16_t& ActionVar4() { return usedCardId; }
    float& ActionFloat0() { return workFloats[0]; }
    float& ActionFloat1() { return flightAngle; }
    float& ActionFloat2() { return workFloats[1]; }
    float& ActionFloat4() { return workFloats[3]; }
    uint8_t& ButtonStillHeld() { return workBytes[0]; }
    uint8_t& GuardSparkShown() { return workBytes[1]; }
    int16_t& ControlState0() { return workCounters[0]; }
    int16_t& ControlState1() { return workCounters[1]; }
    int16_t& ControlTimer() { return workCounters[2]; }
    int16_t& ControlStep() { return workCounters[3]; }
    int16_t& ControlState2() { return workCounters[4]; }
    // ---- end work-block names of Feldra's set ----

    // The specials rows (the ground or the air table, by where the fighter
    // stands) whose motion was entered this frame, offered in table order to
    // `start` until it starts one; nothing without an orb or while the
    // running attack may not be cancelled. True when one started.
    template <class Start>
    bool OfferEnteredSpecials(std::span<const SpecialRow> ground, std::span<const SpecialRow> air,
                              Start&& start) {
        if (spirit < kOrbSpirit || !Open()) return false;
        for (const SpecialRow& row : IsOnGround() ? ground : air)
            if ((xCommandBits & row.command) && start(row)) return true;
        return false;
    }

    // ---- card-driven control (CardDrivenControl.cpp) ----
    // The control's timer counts down and the input is cleared; a hit
    // reaction resets the control words, a guard or anything before it the
    // two modes. True when there is a front card for the control to play.
    bool StepCardDrivenControl();
    // StepCardDrivenControl, then the front card the fighter's routine
    // plays; -1 when there is none or when a card 248..255 handed the
    // fighter to the computer for this update (from the story stand it
    // stands first).
    int32_t CardDrivenFrontCard();
    // The control words of the computer and of the card-driven control.
    int16_t& AiMode() { return workCounters[0]; }
    int16_t& AiPlan() { return workCounters[1]; }
    int16_t& AiTimer() { return workCounters[2]; }
    int16_t& CardScriptStep() { return workCounters[3]; }
    int16_t& AiMode2() { return workCounters[4]; }
    // The input buffered with an attack press during the previous action:
    // the stick, then the buttons A to F.
    int32_t BufferedStickX() const { return bufferedInput.stickX; }
    int32_t BufferedStickY() const { return bufferedInput.stickY; }
    int32_t BufferedButton(int b) const { return b >= 0 && b < 6 ? bufferedInput.pressed[b] : 0; }
    // The scripted declaration's restart of the card-driven control: the
    // front card's name and the spell background `picture` without end,
    // full health, the control words back to step 1 of the script, system
    // sound 23.
    void RestartCardScript(int32_t picture);
    // ---- end card-driven control ----

    // ---- story-script command steps (StoryCommandSteps.cpp) ----
    // At the origin, still, standing.
    void StoryStandAtOrigin();
    // `action` at its sequence 2, dropping from rest at (480, 800) with
    // gravity 0.25.
    void StoryDropIn(int16_t action);
    // Action 139 with the marker object 999 at the fighter.
    void StoryMarker();
    // An entrance's fall, falling faster each update; on landing: sequence 1
    // on the ground, still, with the landing sound (true on that update).
    bool StoryFallLands();
    // An entrance's fall (StoryFallLands in its sequence 0), then the story
    // stand once the animation ran out.
    void StoryFallThenStand();
    // 960 up (always), 250 in front of the opponent and facing it, action
    // 795.
    void StoryEnterFacingOpponent();
    // The start of a story action that leaves at 12 forward under gravity
    // 0.5, its counter at 0.
    void StartStoryRunOff();
    // `action` entering from the left edge at (70, 240), 15 forward under
    // gravity 0.5.
    void StoryEnterFromLeft(int16_t action);
    // `action` at the right edge (1218, 240).
    void StoryPlaceAtRight(int16_t action);
    // The story commands Feldra's set answers alike: 1 and 2 (the camera
    // fixed on the centre, its height sinking 5 a call to the floor, then 60
    // calls' rest), 5, 6, 8, 105 and 110 (the placing steps above, 796), and
    // the waits 7 and 51 (for standing) and 102, 106, 111, 121 (for the
    // story stand). 0 done, 1 still waiting, -1 not one of them.
    int32_t RunSetStoryCommand(int32_t command);
    // The camera commands of the fighters that keep it still: 1 (at 100,
    // the work values 640 and 0), 2 and 11 fix it on the centre and snap to
    // it, 3 frees it, 4 fixes it. False for any other command.
    bool RunStillCameraCommand(int32_t command);
    // The story leap 796 from (100, 0), facing right, 13 forward and 15 up
    // under gravity 0.5.
    void StoryLeapIn();
    // The story hop from (100, 2), facing right, 6 forward and 15 up under
    // gravity 0.5; the fighter's hop action starts after it.
    void StoryHopInFromLeft();
    // A story hop's air: dust behind every fifth update and 0.5 gravity; on
    // the ground again, still in height, sequence 2 (true on that update).
    bool StoryHopLands();
    // The story commands Ambrel's set answers alike: 1 and 2 (the camera
    // fixed on the centre at scale 1, its height sinking 5 a call to the
    // floor, then 60 calls' rest), 3 (the fixes released), 4 and 11 (fixed
    // at the floor; 11 at once), 5, 6, 8, 105, 110 and 120 (the placing
    // steps above, 796), 9 (the fall 795 from the left edge), and the waits
    // 7 and 51 (for standing) and 102, 106, 111, 121 (for the story stand).
    // 0 done, 1 still waiting, -1 not one of them.
    int32_t RunDescentStoryCommand(int32_t command);
    // The story camera fixed on the stage centre `height` up at scale 1,
    // snapped there at once with `snap`.
    void FixStoryCamera(float height, bool snap = false);
    // The story camera let go of again.
    void FreeStoryCamera();
    // A story's opening from above: at x 100, the camera fixed 640 up and
    // snapped there, the sinking height (ActionCounter) at 640 and its rest
    // (ActionCounter2) at 0.
    void StoryCameraFromAbove();
    // ---- end story-script command steps ----

    // ---- decision order (CharacterDecision.cpp) ----
    // The decision of the fighters that take it in this order: E turns the
    // hand, a scripted command 700-799 starts at once; then, in a frame open
    // to them, the movement cancels and, in one open to attacks, the
    // fighter's attacks, both at the running sequence's cancel level.
    void DecideInOrder();
    // High jump cancel (level 10 or more), guard cancel, high jump and
    // ground dash on the ground; guard cancel, air dashes and flight (3 air
    // actions in weather 10, else 2) in the air.
    virtual bool TryMovementCancels(int16_t level, bool movementOpen);
    // The cards, specials and normals DecideInOrder offers.
    virtual void DecideAttack(int16_t /*level*/) {}
    // The special group of an action (from 500, 520, 540 and 560: 0..3),
    // whose flag lets one special of the group cancel another once.
    static int SpecialGroup(int16_t action);
    // An entered row whose skill rule holds (a slot's level reads -1 when
    // the skill is unavailable) and that the cancel level (or, from a
    // special, its group's unused flag) lets start is taken: its group's
    // flag set and the typed input flushed. True when taken.
    bool TakeSpecialRow(const SpecialRow& row, int16_t level);
    // The level a specials row reads of a skill slot: the owned level (-1
    // while the skill is unavailable); a fighter whose rules read the level
    // in effect answers that.
    virtual int32_t RowSkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? static_cast<int8_t>(skillLevels[slot]) : -1;
    }
    // The specials OfferEnteredSpecials offers, the first row TakeSpecialRow
    // takes starting its action, a level of 10 or more marking 0x08 in
    // comboFlags. True when one started.
    bool StartSpecial(std::span<const SpecialRow> ground, std::span<const SpecialRow> air,
                      int16_t level);
    // What the normals read: the stick (with the input buffered during the
    // previous action) forward, down, up or level; Open(); on the ground; in
    // the forward dash; an orb of spirit at hand.
    struct NormalsInput {
        bool forward, down, up, levelStick, open, ground, dashing, orb;
    };
    NormalsInput ReadNormalsInput() const;
    // The forward dash's normal `action` (B 408, C 418): in the dash, the
    // stick level and forward, outside weather 5. True when it started.
    bool StartDashNormal(const NormalsInput& in, int16_t action) {
        if (!in.dashing || weather == 5 || !in.levelStick || !in.forward) return false;
        return StartNormal(action);
    }
    // A normal starts with the recorded input cleared; true.
    bool StartNormal(int16_t action);
    // A normal's button counts as pressed: let go after 1 or 2 updates of
    // holding, held for exactly 2, or buffered.
    bool NormalPressed(int button) const;
    // Button A on the ground as Ambrel's set takes it: 305 from the forward
    // dash; when open 304 down-forward, 303 down (also again from 303), 302
    // forward; after contact the string 300, 320, 321, 322 whatever the
    // levels; then, when open, 301 beyond `farDistance` of the opponent,
    // else 300. True when one started.
    bool TryGroundANormal(const NormalsInput& in, int16_t level, float farDistance);
    // Button A in the air, when open: 309 up with the stick level
    // sideways, 308 down, 307 forward, else 306. True when one started.
    bool TryAirANormal(const NormalsInput& in, int16_t level);
    // Button B on the ground after the dash shot, when open: 402 down with
    // an orb, 401 forward (nothing without an orb), 400 with an orb.
    bool TryGroundBNormal(const NormalsInput& in, int16_t level);
    // The dash shot 408 from the forward dash with the stick level and
    // forward, outside weather 5, with no level or spirit test; true when it
    // started.
    bool TryDashShot(const NormalsInput& in);
    // Button B in the air, when open: 406 down with an orb. True when it
    // started.
    bool TryAirDownBNormal(const NormalsInput& in, int16_t level);
    // Button C on the ground after the dash attack, when open: 412 down with
    // an orb, 411 forward, 410; nothing without an orb.
    bool TryGroundCNormal(const NormalsInput& in, int16_t level);
    // The start values of the button-A normals the fighters of the newer
    // shape share (300..308 and 320..322): armed for one hit, the speeds
    // kept through a dash where the normal allows it; the held ones (302,
    // 304, 307, 308) watch their button. False for any other id.
    bool StartButtonANormal();
    // The start values of the dash attacks 408 (a flat rush, the motion
    // reset) and 418 (the rush kept only through a dash). False for any
    // other id.
    bool StartDashAttack();
    // The A normals that open a string on the ground: 305 from the forward
    // dash with the stick forward; when open, 304 down-forward, 303 down,
    // 302 forward. True when one started.
    bool TryGroundAOpener(int16_t level);
    // After contact the A string goes on, whatever the levels: 300 to 320,
    // 320 to 321. True when it did.
    bool ContinueAString();
    // The ground C normals: 418 from the forward dash (not in weather 5),
    // then TryGroundCNormal. True when one started.
    bool TryGroundCNormals(const NormalsInput& in, int16_t level);
    // ---- end decision order ----

    // ---- shared fighter helpers (FighterHelpers.cpp) ----
    // In contact the action counter rises; past `after` the attack may hit
    // again, the counter back to 0.
    void RearmAfterContact(int32_t after);
    // The air rush 310's sequence 1: off at `speed` on its first update,
    // the swing sound every 8, after 30 updates on into its rise at 6 with
    // half the speed.
    void AirRushStep(float speed);
    // The whole air rush 310 of a fighter whose rise (sequence 2) ends in a
    // fall once it comes down onto the ground: re-armed every 5 updates.
    void AirRushAction(float speed);
    // The movement cancels every fighter's DecideAction tries; each answers
    // whether it started an action. level is the cancel level of the running
    // sequence; force lets a routine pass the level test.
    bool TryHighJumpCancel();
    bool TryGuardCancel();
    bool TryAirGuardCancel();
    bool TryHighJump(int32_t level, bool force);
    bool TryGroundDash(int32_t level, bool force);
    // TryGroundDash; a back dash started with the back to the wall runs its
    // sequence 4.
    bool TryGroundDashWallAware(int32_t level, bool force);
    bool TryAirDashForward(int32_t level, bool force, int32_t airActionLimit,
                           int32_t minimumSequence);
    bool TryAirDashBackward(int32_t level, bool force, int32_t airActionLimit,
                            int32_t minimumSequence);
    bool TryFlight(int32_t level, bool force, int32_t airActionLimit);
    // Starts the card action of the system or skill card at the front of
    // the hand (using up the card is the card action's).
    bool UseSystemCard(int32_t level);
    // In a guard (150..158), the guard flash 998 once (until the guard
    // object flag is cleared), 57 ahead at the guard's height.
    void ShowGuardFlash();
    // Starts a spell card: a cancel of level 10 or more is marked for the
    // damage scale, and the motions entered before no longer match.
    void StartSpellCardAction(int16_t action, int16_t level);
    // Faces the opponent behind the fighter; the motion keeps its screen
    // direction.
    void TurnToOpponent();
    // One of the fighter's objects through its manager (no parent, the
    // fighter as source); null without a manager.
    CharacterObject* SpawnObject(int32_t action, float x, float y, int32_t facing, int32_t layer,
                                 const float* parameters, int32_t count);
    // The point dx ahead of the fighter along its facing.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    // Effect `id` at (dx ahead, y + dy).
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // One object at (dx ahead, y + dy), facing the fighter's way.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1);
    // One object at a point of the stage; f 0 takes the fighter's facing.
    void SpawnAt(int16_t id, float px, float py, std::initializer_list<float> values,
                 int8_t layer = 1, int8_t f = 0);
    // The scatter 599's step n (counting up): spark 807 at angle a and speed
    // v and a drawn orb 801, n + 1 steps of 20 ahead at the fighter's
    // height; the first with the fighter's sound 0 and 200 spirit.
    void ScatterStep(int16_t& n, float a, float v);

    // Degrees from the facing (0 forward, 90 up, 180 back, negative down),
    // set by TryFlight for the flight it starts.
    float flightAngle = 0.0f;

private:
    // Outside attacks, or an attack whose contact is neither free nor
    // cancelled by a resisting frame.
    bool ContactAllowsCancel() const;
    bool CancelAllows(int32_t action, int32_t level, bool force) const;
    void StartFlushed(int32_t action);
    bool TryAirDash(int32_t action, uint32_t bitFacingRight, int32_t level, bool force,
                    int32_t airActionLimit, int32_t minimumSequence);

public:
    // ---- end shared fighter helpers ----

    // ---- Data (all 0 after the round reset) ----
    // Hit reactions, knock-downs and dashes; also the camera height of
    // script command 150.
    int16_t reactionCounter = 0;
    int16_t bounceState = 0;
    int16_t dashCounters[2] = {};
    int16_t usedCardId = 0;
    float scriptedJumpDistance = 0.0f;
    float workFloats[4] = {};
    uint8_t workBytes[3] = {};
    uint8_t limitEffectShown = 0;
    uint8_t actionPermissions[5] = {};  // 1 every update, 0 in weather 3
    uint8_t periodicEffect = 0;
    uint8_t opponentInSpell = 0;  // the opponent is in a spell-card action
    int32_t periodicInterval = 0;
    int32_t periodicDuration = 0;
    int16_t workCounters[9] = {};
    uint16_t scriptRelease = 0;  // ends action 789
    int16_t scriptLanded = 0;    // a story carrier has set the fighter down
    float storedWalkSpeeds[2] = {};
    float scriptedJumpSpeedX = 0.0f;
    float scriptedJumpSpeedY = 0.0f;
    float scriptedJumpGravity = 0.0f;
    int32_t workValues[4] = {};
    int16_t workCounter = 0;
    int16_t storedSpriteOffsets[2] = {};
};

}  // namespace dorna
