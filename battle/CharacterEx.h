// The class between Character and every fighter class: a block of work
// fields and the behaviour all fighters share (the common action starts,
// the entry checks of dashes, high jumps and flight, the round reset, the
// hand's use and the character's sounds).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "battle/Character.h"

class CharacterObject;

// ---- Reactions, status, commands and script (CharacterReactions.cpp,
// CharacterStatus.cpp, CharacterCommands.cpp, CharacterScript.cpp) ----
// The battle frame counter (unsigned, 0 at match start, +1 per world step);
// the battle manager owns it and the status update reads it.
extern uint32_t g_battleFrame;

// Command bits the entry checks read.
enum : uint32_t {
    kCommandDashRight = 0x01,       // "NRNR"
    kCommandDashLeft = 0x02,        // "NLNL"
    kCommandHighJumpUp = 0x04,      // "N08"
    kCommandHighJumpBack = 0x08,    // "N07"
    kCommandHighJumpToward = 0x10,  // "N09"
    kCommandDownDown = 0x20,        // "DD"
};

// An angle in degrees brought into -180..180 by whole turns.
inline float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

class CharacterEx : public Character {
public:
    using Character::Character;

    void ResetForRound() override;

    // The opponent (null before a match pairs the fighters), by the name the
    // templates both games' fighters share read it.
    Character* Target() const { return target; }

    // The action start of every id the fighter's own StartAction leaves.
    void StartCommonAction();

    // Entry checks of the fighters' input decisions.
    bool TryHighJump(int16_t level, bool force);
    bool TryGroundDash(int16_t level, bool force);
    bool TryGroundDashWallAware(int16_t level, bool force);
    bool TryAirDashForward(int16_t level, bool force, int32_t airActionLimit, int32_t minSequence);
    bool TryAirDashBackward(int16_t level, bool force, int32_t airActionLimit, int32_t minSequence);
    bool TryFlight(int16_t level, bool force, int32_t airActionLimit);

    // The ground action skill card 100 + i starts from the hand, for the
    // fighters whose skills 1..4 start at 500, 520, 540 and 560 with their
    // versions 5 apart.
    static constexpr int16_t kSkillCardGroundActions[12] = {500, 520, 540, 560, 505, 525,
                                                            545, 565, 510, 530, 550, 570};

    // Frame flags the input decisions read.
    static constexpr uint32_t kFrameAcceptsActions = 0x20;
    static constexpr uint32_t kFrameMovementCancel = 0x200000;
    // The decision's opening most fighters share: a card-hand cycle, then,
    // while the frame accepts actions or movement cancels, a pending story
    // action and the ground or air movement entries. True when one acted;
    // `flags` receives the frame's two flags and `level` its cancel level.
    bool TryCommonDecisionStart(int16_t& level, uint32_t& flags);
    // The ground dash of that opening is the wall-aware one (a back dash
    // against a wall starts its crossing sequence) for fighters that set this.
    bool wallAwareGroundDash = false;
    // The opening every fighter's decision starts with: TryCommonDecisionStart,
    // then an input lock or a frame that accepts no action ends the decision.
    // True when the decision ends here; `level` receives the cancel level.
    bool OpenDecision(int16_t& level);
    // A fighter's rules of the decision in the order most fighters keep
    // (DecideInButtonOrder): the hand card, the special commands, then
    // buttons 1, 2 and 3; each true when it acted.
    template <class F>
    struct ButtonDecision {
        bool (F::*handCard)(int16_t);
        bool (F::*commands)(int16_t);
        bool (F::*buttonA)(int16_t);
        bool (F::*buttonB)(int16_t);
        bool (F::*buttonC)(int16_t);
    };
    // OpenDecision; while no card seal runs, the hand card and the commands;
    // then each button's rule while it is pressed. The first that acts ends
    // the decision.
    template <class F>
    void DecideInButtonOrder(F& f, const ButtonDecision<F>& rules) {
        int16_t level = 0;
        if (OpenDecisionWithHand(f, rules.handCard, rules.commands, level)) return;
        if (DecisionPressed(0) && (f.*rules.buttonA)(level)) return;
        if (DecisionPressed(1) && (f.*rules.buttonB)(level)) return;
        if (DecisionPressed(2)) (f.*rules.buttonC)(level);
    }
    // The opening of DecideInButtonOrder: OpenDecision, then, while no card
    // seal runs, the hand card and the commands. True when the decision ends
    // here; `level` receives the cancel level.
    template <class F>
    bool OpenDecisionWithHand(F& f, bool (F::*handCard)(int16_t), bool (F::*commands)(int16_t),
                              int16_t& level) {
        if (OpenDecision(level)) return true;
        if (cardSealTimer != 0) return false;
        return (f.*handCard)(level) || (f.*commands)(level);
    }
    // The opening of the decisions whose card and command rules read whether
    // the fighter stands on the ground: OpenDecision, then, while no card seal
    // runs, the cards and the commands. True when the decision ends here;
    // `level` and `ground` receive what the button rules read.
    template <class F>
    bool OpenDecisionWithCards(F& f, bool (F::*cards)(int16_t, bool),
                               bool (F::*commands)(int16_t, bool), int16_t& level, bool& ground) {
        if (OpenDecision(level)) return true;
        ground = IsStandingOnGround();
        if (cardSealTimer != 0) return false;
        return (f.*cards)(level, ground) || (f.*commands)(level, ground);
    }
    // Terms of the decisions' attack rules: a running attack may be cancelled
    // only once it made contact (not 0, not a clash 3); an action may follow
    // when its stored cancel level reaches `level`; a button press counts on
    // its release after 1 or 2 frames, at exactly 2 frames held, or buffered.
    bool CancelOpenByContact() const {
        return actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
    }
    bool ActionAllowedAt(int32_t action, int16_t level) const {
        return GetActionCancelLevel(action) >= level;
    }
    bool DecisionPressed(int32_t button) const {
        return releasedButtons[button] == 1 || releasedButtons[button] == 2 ||
               buttons[button] == 2 || bufferedInput.pressed[button] != 0;
    }
    // The opening of the fighters' hand-card rule: the card button pressed
    // with a usable front card and no system card used since; on the ground
    // the front card is tried as a system card first. The front card's id for
    // the fighter's own skill and spell rules, or -1 when the rule ends here
    // (`acted`: a system card started).
    int32_t OpenHandCard(int16_t level, bool& acted);
    // The opening of a decision's hand card with what its rules read: the
    // card (-1 for none to play; `acted` when a system card was used), and,
    // after OpenHandCard, whether the fighter stands on the ground and a
    // cancel is open by contact. Read as `auto [card, acted, ground, open]`.
    struct HandCardTurn {
        int32_t card;
        bool acted, ground, open;
    };
    HandCardTurn OpenHandCardTurn(int16_t level) {
        HandCardTurn turn{};
        turn.card = OpenHandCard(level, turn.acted);
        turn.ground = IsStandingOnGround();
        turn.open = CancelOpenByContact();
        return turn;
    }
    // The card button (the sixth) pressed in its first two updates, or buffered.
    bool CardButtonPressed() const {
        return buttons[5] == 1 || buttons[5] == 2 || bufferedInput.pressed[5] != 0;
    }
    // A skill's special may start when its stored cancel level allows it, or,
    // inside a special (500..599), when the skill has not been used in the
    // chain yet.
    bool SkillCancelAllowed(int32_t tested, int32_t skill, int16_t level) const;
    // Starts a skill's special: the first use of each skill in a chain counts
    // toward `levelCounter`; the weather answers the card use; a hand card
    // also raises its level. Skills outside 0..4 are never marked.
    void StartSkillInChain(int32_t action, int32_t skill, int16_t level, bool fromCard);
    // A skill command's versions, highest first: the action and the skill
    // card entry (bonusTable) that must have a level for it (-1: the base,
    // always there).
    struct SkillCommandForm {
        int16_t action, learned;
    };
    struct SkillCommandRow {
        uint32_t bit;  // in specialCommandBits
        int32_t skill;
        SkillCommandForm forms[3];
    };
    // The ground skill commands as several fighters decide them: for each row
    // whose bit is set, in order, the first version with its card's level
    // whose skill test passes starts in the chain (a failed test falls
    // through to the next version). `built` (may be null) leaves out the
    // actions the fighter has no rules for yet. True when one started.
    bool TrySkillCommands(std::span<const SkillCommandRow> rows, int16_t level,
                          bool (*built)(int32_t));
    // The ground rows most fighters' tables hold: for each command (its
    // button-2 bit) and skill, in order, button 3's row (the next bit up),
    // then button 2's; their versions 500 + 20 x skill + 10, + 5 and + 0
    // (+1 for button 3) need the skill cards 8 + skill, 4 + skill and none.
    struct SkillCommand {
        uint32_t bit;
        int32_t skill;
    };
    template <size_t N>
    static constexpr std::array<SkillCommandRow, 2 * N> StandardSkillCommands(
        const SkillCommand (&commands)[N]) {
        std::array<SkillCommandRow, 2 * N> rows{};
        for (size_t i = 0; i < N; ++i) {
            for (int16_t button = 1; button >= 0; --button) {
                const int32_t skill = commands[i].skill;
                const auto base = static_cast<int16_t>(500 + 20 * skill + button);
                const auto card = static_cast<int16_t>(skill);
                rows[2 * i + 1 - button] = {
                    commands[i].bit << button,
                    skill,
                    {{static_cast<int16_t>(base + 10), static_cast<int16_t>(card + 8)},
                     {static_cast<int16_t>(base + 5), static_cast<int16_t>(card + 4)},
                     {base, -1}}};
            }
        }
        return rows;
    }

    void PlayCharacterSe(int32_t n);
    void RestoreHealth() { health = maxHealth; }
    void DamageOpponent(int32_t damage, float rate, int32_t hits, int32_t scaled);
    void ShowSpellBackground(int32_t n, int16_t frames);

    // Hand (CharacterCards.cpp).
    void RotateHand();
    bool CanUseHandCard(int32_t position) const;
    void UseHandCard(int32_t position, int32_t count, int32_t frames);
    int32_t ShowFrontCardName(int32_t frames);

    // ---- Reactions, status, commands and script ----
    // Hit and guard reactions 50..181, card actions and story actions
    // 700..799: one frame of the current action (ids without a row: nothing).
    void HandleCommonAction();
    void UpdateStatus() override;
    void RecognizeCommands() override;
    // True while the scenario must wait and call again.
    bool RunScriptCommand(int32_t command) override;
    // The fighter's own script commands.
    virtual bool RunCharacterScriptCommand(int32_t command) = 0;

    void ConsumeSpirit(int32_t amount, int16_t delay);
    void StopTime(int16_t frames) { pendingTimeStop = frames; }
    void CutWeatherTimerOnCardUse();
    void CutWeatherTimerOnSkillUse();
    void AdvanceWeatherForecast();
    void SetHorizontalSpeedScaled(float v) { speedX = moveSpeedFactor * v; }
    void ClampOpponentAngle(float upper, float lower);
    void AddCardGaugeScaled(int32_t points);
    bool TryCycleHand();
    bool CanCancelWithOrb() const;
    bool TryHighJumpCancel();
    bool TryGuardCancel();
    bool TryAirGuardCancel();
    void StartSpellCardAction(int32_t action, int32_t level);
    void StartSkillCardAction(int32_t action, int32_t level);
    void TurnToOpponent();
    bool StartFallIfUnsupported();
    // The stop after a ground dash (204): slows by `slowdown` a frame down to
    // rest, then stands; either end drops the kept momentum.
    void SlowDashToStand(float slowdown);

    // ---- Steps of the fighters' action code (FighterSteps.cpp) ----
    // The frame events (EnteredFrame, EnteredSequence) and the brakes
    // (BrakeToZero, BrakeForward, SlowTo) are AnimationObject's, the object
    // shorthand CharacterObjectExBase's, action tables ActionTable.h's.
    // StartFallIfUnsupported is the fall of a grounded step; where a
    // fighter's step ends once it fell, its caller returns on its true.

    // The held-button flag of the running attack.
    uint8_t& HoldFlag() { return fighterFlags[0]; }
    // The held flag clears once `button` is up.
    void ReleaseHold(int32_t button) {
        if (buttons[button] == 0) HoldFlag() = 0;
    }
    // A kept momentum slides on; without it the fighter stops.
    void StopUnlessMomentum() {
        if (!keepMomentum) ClearVelocity();
    }
    // A ground normal's start: StopUnlessMomentum, then `hits` fresh hits.
    void StartGroundStrike(int8_t hits) {
        StopUnlessMomentum();
        ArmHits(hits);
    }
    // The starts of the A button's normals several fighters share: the
    // ground strikes 300, 301, 303, 321, 322 and 330 (StartGroundStrike(1)),
    // the held 302 (a ground strike that drops the momentum) and 304
    // (StartHeldStrike), the dash attack 305 at `dashSpeed`, the air 306 with
    // a fresh counter (actionWork1) and the chain's 320 with the momentum
    // dropped. False for other ids. Some fighters' held 302 keeps the
    // momentum (`heldKeepsMomentum`) and their chain's 320 and 321 stand
    // still (`chainStandsStill`).
    bool StartStandardNormal(float dashSpeed, bool heldKeepsMomentum = false,
                             bool chainStandsStill = false);
    // A held strike's start where it stands: the momentum dropped, no speed,
    // one fresh hit, the hold flag set.
    void StartHeldStrike() {
        keepMomentum = 0;
        ArmHits(1);
        ClearVelocity();
        HoldFlag() = 1;
    }
    // A start that stands still with its contact counted as made (so that
    // nothing lands before it re-arms) and its counters actionWork1, 2, 4
    // and 5 fresh.
    void StartStillContact() {
        contactState = 1;
        ClearVelocity();
        actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
    }
    // The dash shot 408's start: `speed` ahead and level, the momentum
    // dropped, one fresh hit and its counter (actionWork1) at 0.
    void StartDashShot(float speed) {
        speedX = speed;
        speedY = 0.0f;
        keepMomentum = 0;
        actionWork1 = 0;
        ArmHits(1);
    }
    // The air shot 409's start: gravity 0.35, the momentum dropped, one
    // fresh hit and its counter (actionWork1) at 0; the speed stays.
    void StartAirShot() {
        gravity = 0.35f;
        keepMomentum = 0;
        actionWork1 = 0;
        ArmHits(1);
    }
    // An attack that starts where it stands: no speed, a fresh contact, or
    // with `contact` 1 one counted as made (nothing lands before it re-arms).
    void StartInPlace(int32_t contact = 0) {
        contactState = contact;
        ClearVelocity();
    }
    // No speed and `hits` fresh hits.
    void ArmInPlace(int8_t hits) {
        ClearVelocity();
        ArmHits(hits);
    }
    // The kept momentum ends and `hits` fresh hits are armed.
    void ArmDroppingMomentum(int8_t hits) {
        keepMomentum = 0;
        ArmHits(hits);
    }
    // The rush 310's start: at rest under gravity 0.5, its counter
    // (actionWork1) at 0, `hits` fresh hits.
    void StartRush(int8_t hits) {
        speedX = speedY = 0.0f;
        actionWork1 = 0;
        ArmHits(hits);
        gravity = 0.5f;
    }
    // The story leap's start (797, 798): 12 ahead and level under gravity
    // 0.5, its counter (actionWork1) at 0.
    void StartStoryLeap() {
        ClearVelocity();
        speedX = 12.0f;
        gravity = 0.5f;
        actionWork1 = 0;
    }
    // A fresh contact with the hold flag set; the speed stays.
    void StartHeld() {
        contactState = 0;
        HoldFlag() = 1;
    }
    // An air attack's start that hangs where it is: no gravity, a fifth of
    // its speed kept.
    void HangInAir() {
        gravity = 0.0f;
        ScaleVelocity(0.2f);
    }
    // A held air shot's start: HangInAir with the hold flag set and a fresh
    // contact, or with `contact` 1 one counted as made.
    void StartHangingShot(int32_t contact = 0) {
        contactState = contact;
        HoldFlag() = 1;
        HangInAir();
    }
    // A special's start where the fighter is: on the ground at rest, in the
    // air hanging (HangInAir); the kept momentum dropped and a fresh contact,
    // or with `contact` 1 one counted as made.
    void StartStillOrHanging(bool air, int32_t contact = 0) {
        if (air)
            HangInAir();
        else
            ClearVelocity();
        keepMomentum = 0;
        contactState = contact;
    }
    // At rest with the kept momentum dropped.
    void StopDroppingMomentum() {
        ClearVelocity();
        keepMomentum = 0;
    }
    // At rest with no hits left, the momentum dropped and the contact
    // counted as made.
    void StartStillNoHits() {
        StopDroppingMomentum();
        remainingHits = 0;
        contactState = 1;
    }
    // Whether `id` is one of `ids`: a set of actions a fighter names as data.
    static bool IsOneOf(int32_t id, std::initializer_list<int16_t> ids) {
        for (int16_t i : ids)
            if (i == id) return true;
        return false;
    }
    // The ground strikes StartStandardNormal starts alike.
    static bool IsStandardGroundStrike(int32_t id) {
        return id == 300 || id == 301 || id == 303 || id == 321 || id == 322 || id == 330;
    }
    // StartInPlace with the hold flag set.
    void StartHeldInPlace() {
        StartInPlace();
        HoldFlag() = 1;
    }
    // The ground forms of a skill's special: 500 + 20 x skill + 0, 5 and 10
    // (button 2), each with the next id (button 3).
    static bool IsGroundSkillForm(int32_t id, int32_t skill) {
        const int32_t form = id - 500 - 20 * skill;
        return form == 0 || form == 1 || form == 5 || form == 6 || form == 10 || form == 11;
    }
    // The four forms of one version (0..2) of a skill's special: 500 + 20 x
    // skill + 5 x version on the ground with buttons 2 and 3, then in the air.
    static bool IsSkillVersion(int32_t id, int32_t skill, int32_t version) {
        const int32_t form = id - 500 - 20 * skill - 5 * version;
        return form >= 0 && form <= 3;
    }
    // A hit stop, or the opponent's time stop, holds the action this update.
    bool ActionHeld() const { return hitStop != 0 || (target && target->timeStop != 0); }
    // Faces the opponent; level with it, the facing stays.
    void FaceOpponent();
    // The opponent is behind the facing (level with it: not behind).
    bool OpponentBehind() const;
    // Lands: the landing action 10, on the ground, the velocity cleared.
    void Land();
    // A dash's high-jump cancel: unless `guardCancel`, the stick up leaps
    // into the high jump, 212 with the stick forward, else 211 (true).
    bool DashHighJumpCancel(bool guardCancel) {
        if (guardCancel || stickY >= 0) return false;
        SetAction(stickX * facing > 0 ? 212 : 211);
        return true;
    }
    // Once landed, Land (true).
    bool LandOnceLanded() {
        if (!HasLanded()) return false;
        Land();
        return true;
    }
    // On the ground with the velocity cleared, the action unchanged.
    void SettleOnGround();
    // Once landed, settled on the ground in sequence s (true); the action
    // stays.
    bool LandIntoSequence(int16_t s);
    // Once landed, on the ground in sequence s with its fall stopped; the
    // horizontal run (speed and acceleration) goes on (true).
    bool LandRunningIntoSequence(int16_t s);
    // Gravity, then LandIntoSequence.
    bool FallIntoSequence(int16_t s);
    // Gravity; once landed, settled on the ground in the next sequence
    // (true).
    bool FallSettlingIntoNext() {
        ApplyGravity();
        if (!HasLanded()) return false;
        SettleOnGround();
        NextSequence();
        return true;
    }
    // Gravity; once landed (with `lookAhead`, once the next step reaches the
    // ground: LandsNextStep), or when standing on the ground without speed
    // or gravity, on the ground with the fall stopped in the next sequence
    // (true). The horizontal speed stays.
    bool FallOntoGroundIntoNext(bool lookAhead = false);
    // Gravity; once landed, on the ground with the fall stopped and `action`
    // started (true). The horizontal speed stays.
    bool FallOntoGroundInto(int32_t action) {
        ApplyGravity();
        if (!HasLanded()) return false;
        speedY = 0.0f;
        y = GetGroundHeight();
        SetAction(action);
        return true;
    }
    // One animation tick; when the animation ran out, `action` starts (true).
    bool AdvanceInto(int32_t action);
    // Entering sequence s (this update) starts `action` (true).
    bool EnteredSequenceInto(int16_t s, int32_t action) {
        if (!EnteredSequence(s)) return false;
        SetAction(action);
        return true;
    }
    // One animation tick; at the animation's end it stands with no
    // horizontal speed (true).
    bool AdvanceIntoStand() {
        if (!AdvanceInto(kActionStand)) return false;
        speedX = 0.0f;
        return true;
    }
    // The dropping attack 310: in the air under gravity until it lands into
    // sequence 2 (still, the contact made), where it slides out by 1 an
    // update; at the end it crouches while the stick is held down, else it
    // stands up; frame 7 of sequence 0 plays the swing sound 29.
    void DropAttackStep();
    // An air attack's update: gravity; landed, Land; else the animation's end
    // falls into 9. True when either ended the attack.
    bool AirAttackStep();
    // Entering frame f (this update): the swing's sound n plays and the kept
    // momentum ends.
    void SwingAt(int16_t f, int32_t sound) {
        if (!EnteredFrame(f)) return;
        PlaySystemSe(sound);
        keepMomentum = 0;
    }
    // A dash attack's start: level at `speed` along the facing with no
    // gravity, the kept momentum dropped, one fresh hit.
    void StartDashAttack(float speed) {
        speedY = 0.0f;
        speedX = speed;
        gravity = 0.0f;
        keepMomentum = 0;
        ArmHits(1);
    }
    // The flight's turn of one update (counted in actionWork4): toward
    // `targetAngle` the short way round by `step`, the difference it had to
    // turn kept in actionWork3.
    void TurnFlight(int32_t targetAngle, float step);
    // The flight's look for its heading `angle`: turned along it, in the
    // backward forms (sequences 3 and 4) of its sequences 1 and 2 while it
    // flies backward, and a puff (effect 125) at its nose every fifth update.
    void ShowFlightHeading(float angle);
    // The flight touching the ground: still `flying`, the flight's stop 215
    // starts with fresh drawing parameters; else it lands (10) with the
    // velocity cleared.
    void FlightTouchdown(bool flying);
    // A flight meeting the ground: on it with the fall and the gravity
    // stopped, then FlightTouchdown, still flying unless in its stop
    // sequences 5 and 6.
    void FlightLanding();
    // The look of a flight flying in sequences 1..8: entering sequence 1 the
    // dash sound (31) plays and a flight turned `back` flies in sequence 6,
    // else one heading beyond 45 degrees up or down in 4 (true when either
    // was chosen).
    bool FlightEntryLook(bool back);
    // Its ends 9..11: entering 9 it turns into 5; entering 10 or 11 it falls
    // (9, true).
    bool FlightEndTurns();
    // A flight's start (214, 217): at rest under gravity 0.6, turning about
    // (0, `pivotY`), `speed` its speed (floatWork1), its frame count
    // (actionWork4) and floatWork5 at 0. The drawing parameters stay as
    // they are.
    void StartFlightAtRest(float speed, float pivotY = 95.0f) {
        speedX = speedY = 0.0f;
        actionWork4 = 0;
        gravity = 0.6f;
        centreX = 0.0f;
        centreY = pivotY;
        floatWork1 = speed;
        floatWork5 = 0.0f;
    }
    // The starts of the steered flight 214 and the homing flight 217 with
    // fresh drawing parameters (StartFlightAtRest at `speed`); false for
    // other ids.
    bool StartFlights(float speed);
    // A fighter's numbers for the steered flight (214) and the homing flight
    // (217) of FlightStep.
    struct FlightRule {
        float turn, turnInWeather;  // degrees a frame in weather 0, in others
        int32_t cost, costDelay;    // spirit a frame in weather 0 and its delay
        int32_t costInWeather, costDelayInWeather;
        int32_t releaseFrames;  // the dash button may end it after these
        float acceleration, topSpeed;
        bool roundAngle;  // the turn compares with the rounded angle
        // The homing heading is truncated, not rounded; a touchdown of either
        // flight drops the gravity, not only the homing one's.
        bool truncateHomingHeading = false;
        bool touchdownDropsGravity = false;
        // Another id than 217 that aims at the opponent too.
        bool homing = false;
    };
    // One update of a flight (FighterFlight.cpp): the heading turns toward
    // the stick's direction (214) or the opponent's middle (217), the speed
    // builds up and the spirit pays; letting go of the dash button or an
    // empty gauge turns to the opponent into the fall (sequences 5 and 6);
    // touching the ground slides out in 215 or, from the fall, lands.
    void FlightStep(const FlightRule& rule);
    // A rush's run (its sequence 1): `speed` as it starts, the dash sound
    // every 8 updates, a re-arm more than 5 updates after each contact
    // (actionWork1 counts); after 30 updates it leaps on into the next
    // sequence at half speed, 6 upward.
    void RushRunStep(float speed);
    // The rush's leap (after its run): gravity; where the next step would
    // reach the floor it stops on it and falls into 9 (true).
    bool RushLeapLands();
    // The drop into a story scene (795): sequence 0 falls by 0.3 an update;
    // landed, sequence 1 rests on the ground (with the landing sound 30 where
    // the fighter has it, and for some fighters the update ends there); the
    // animation's end returns to the story pose.
    void StoryDropStep(bool landingSound, bool landingEndsStep);
    // The story dash (707): where `falls`, unsupported it falls and the
    // update ends; a speed above 12 slows by 0.5 toward 12; the animation's
    // end returns to the story pose; entering frame 3 of sequence 0 it
    // dashes off at 15 with the dash's burst (80 ahead, 80 up); sequence 1
    // trails dust and after 30 updates goes on into sequence 2, which slows
    // by 0.5 to rest: where `slowsFirst` before the animation's tick, else
    // after it (so from the update the animation enters it).
    void StoryDashStep(bool falls, bool slowsFirst);
    // The story back hop (708): entering sequence 1 it leaps back at
    // (-14, 4) with the dash's burst facing back; in the air dust trails it
    // and it falls by 0.5 onto the ground into sequence 2 (where
    // `landingEndsStep`, the update ends there), which slows toward 0 by 2;
    // the animation's end returns to the story pose.
    void StoryBackHopStep(bool landingEndsStep);
    // The leap out of a story scene (791): the rise slows under the gravity
    // but never falls; entering sequence 1, effect 63 and off the ground at
    // (vx, vy) under `leapGravity`; the animation's end returns to the story
    // pose.
    void StoryLeapStep(float vx, float vy, float leapGravity = 0.2f);
    // The entrance of a story scene (797 from the left, 798 from the right):
    // sequence 0 falls under its gravity onto the ground into the next
    // sequence; sequence 1 slows by 1 to rest and keeps x at most 480 (797)
    // or at least 800 (798); the animation's end stands.
    void StoryEntranceStep();
    // A story tumble: sequence 0 falls under its gravity onto the ground into
    // sequence 1 (with `landingEndsStep` the update ends there); sequence 1
    // slows by 0.75 to rest and on its second update at rest (actionWork1
    // counts) hops back at (-5, 5) into sequence 2; sequences 2 and 3 fall by
    // 0.25 and land in sequence 4 at `landingX` with the landing sound 30,
    // the update ending there. The animation's end starts `next`.
    void StoryTumbleStep(float landingX, int16_t next, bool landingEndsStep);
    // The starts of the tumbling entrances (797, 798) of StoryTumbleStep: the
    // entrance sound 5 and a fresh rest counter (actionWork1); 798 comes in
    // from the right at 15 under gravity 0.5 (797's speeds are its script
    // command's). False for other ids.
    bool StartTumbleEntrance();
    // The tumble's rest (its sequence 1): slows by 0.75 to rest and on its
    // second update at rest (actionWork1 counts) hops back at (-5, 5) into
    // the next sequence (true).
    bool TumbleRestThenHop();
    // The tumble's hop back: falls by 0.25; once landed (with `lookAhead` as
    // FallOntoGroundIntoNext), settled on the ground in the next sequence
    // (true). A landing in the last sequence ends the animation: the tumble
    // ends in the story pose, as its animation's end does.
    bool TumbleHopLands(bool lookAhead);
    // An air dash's launch: 10 forward with the dash's effects ahead and at
    // the body, or 10 backward with both at the feet facing back.
    void LaunchAirDash(bool forward);
    // The starts of the story moves 700..709 that replace the shared ones
    // for some fighters: the pose and the hops keep a kept momentum, the
    // falls and the dash stop still, the walks at 6, the dash 708 and the
    // tumble 709 with a fresh counter (actionWork1). False for other ids.
    bool StartOwnStoryMove();
    // Those of the story dash 707 (still), the back hop 708 (no horizontal
    // speed) and the tumble 709, the last two with a fresh counter
    // (actionWork1). False for other ids.
    bool StartStoryDashMoves();
    // The starts of the story attacks 730..733 of fighters whose rules keep
    // them apart from the shared ones: still, with fresh counters
    // (actionWork1, actionWork2), and 731 and 733 with floatWork1 at 0.
    // False for other ids.
    bool StartStoryAttack73x();
    // The get-up's end: a story opponent (control mode 2) returns to its phase
    // pose with 3 updates of strike and projectile invulnerability; any other
    // fighter stands, crouching down while the stick is held down.
    void EndGetUp();
    // While the kept momentum lasts, a forward speed slows by d; reaching 0
    // ends the momentum.
    void MomentumBrake(float d);
    // A stance's slide (FighterSlide.cpp): without kept momentum the fighter
    // holds still; with it the speed moves 0.5 toward 0, and a speed under
    // 0.5 ends the momentum with the velocity cleared. Where the brake lands
    // exactly on 0, or the fighter is already at rest, the fighters' rules
    // differ: OnReachingZero ends on the landing only, AlsoWhenStill on both,
    // BelowStep only at rest (a landing ends it an update later), PastZero on
    // neither.
    enum class SlideEnd { OnReachingZero, AlsoWhenStill, BelowStep, PastZero };
    void SlideToRest(SlideEnd rule = SlideEnd::OnReachingZero);
    // One update of the stances 0..3: the fall when unsupported (the update
    // ends there with `fallEndsStep`), a stand at rest drops its momentum,
    // the slide, and at the animation's end the crouch down (1) goes on
    // crouching (2) and the rise (3) stands.
    void StanceStep(SlideEnd rule, bool fallEndsStep);
    // One update of the plain movement actions, with the fighter's numbers.
    // `fallEndsStep`: a step that started the fall ends there; without it the
    // rest of the step runs on the fall action (a rule of the fighter's own).
    // Walk 4 and 5 at `forward` and -`back`.
    void WalkStep(float forward, float back, bool fallEndsStep);
    // The jumps 6, 7 and 8: crouched in sequence 0 (the velocity cleared
    // unless the momentum is kept), the take-off entering sequence 1 at 0,
    // `forward` or -`back` (by the jump the update began in) and `rise`
    // under `fallGravity`, then the landing.
    void JumpStep(float forward, float back, float rise, float fallGravity, bool fallEndsStep);
    // The head of a jump's update: crouched in sequence 0 a fall may start
    // (with `fallEndsStep` the update ends there, true) and the velocity
    // clears unless the momentum is kept (where `onlyWhileCrouched`, only
    // while still in sequence 0); after the take-off gravity, and a landing
    // Lands (true: the update ends).
    bool JumpHeadStep(bool onlyWhileCrouched, bool fallEndsStep = false);
    // The stances 0..3: grounded (a fall may start), standing still drops
    // the kept momentum, SlideToRest, then the crouch down (1) settles into
    // the crouch (2) and the stand up (3) into the stand when the animation
    // ends on its first frame.
    void StandCrouchStep();
    // The fall 9: gravity 0.6 when it has none, then the landing.
    void FallStep();
    // The landing 10: at its end to crouch while the stick is held down or
    // up, else to stand.
    void LandingStep(bool fallEndsStep);
    // The dash stop 204 (SlowDashToStand).
    void DashStopStep(float slowdown, bool fallEndsStep);
    // The flight's stop 215: the speed brakes toward 0 by `brake`, then stand.
    void FlightStopStep(float brake, bool fallEndsStep);
    // A fighter's numbers for those steps; a jump rise or flight-stop brake
    // of 0 leaves that action to the fighter's own rule.
    struct PlainMovement {
        float walkForward, walkBack;
        float jumpForward, jumpBack, jumpRise, jumpGravity;
        float dashStopSlowdown;
        float flightStopBrake;
        bool fallEndsStep;
    };
    // Runs one update of the walk, jump, fall, landing, dash stop or flight
    // stop with the fighter's numbers; false for any other action and for one
    // the numbers leave to the fighter.
    bool RunPlainMovement(const PlainMovement& m);
    // The walk's start: `walkForward` or -`walkBack`; false for other ids.
    bool StartPlainMovement(const PlainMovement& m);
    bool HasLanded() const;
    // The landing some moves look ahead for: falling, the next step reaches
    // the ground.
    bool LandsNextStep() const { return speedY < 0.0f && y + speedY <= GetGroundHeight(); }
    bool ReturnFalse() { return false; }

    // ---- Dash and flight steps (FighterMoveSteps.cpp) ----
    // The dash's spark: effect `effect` (124 unless a fighter's own) at
    // (x + 50 - (b mod 100), y + (a mod 200)) from two draws, a first; screen
    // offsets, whatever the facing.
    void DashSpark(int8_t sparkFacing, int16_t effect = 124);
    // A back dash's fall (FighterMoveSteps.cpp): its crouch (sequence 0) and
    // recovery (3) fall when unsupported, the recovery slows toward 0 by
    // `recovery`, dust trails it in the air (DashDust facing back), and
    // sequences 0..2 fall under their gravity onto the ground into the
    // recovery, the gravity kept.
    void BackDashFall(float recovery);
    // The dash's burst at height h: effect 125 `ahead` along the facing and
    // 126 at the fighter, then the dash sound.
    void DashBurst(float ahead, float h, int8_t burstFacing);
    // A high jump's launch: speed along the facing, rise and gravity.
    struct HighJumpLaunch {
        float speed, rise, gravity;
    };
    // A fighter's high jumps: straight up (208, 220), forward (209, 221),
    // back (210, 222), leaning (211) and out of the dash (212); `fallCap`
    // below 0 limits the fall speed.
    struct HighJumpNumbers {
        HighJumpLaunch up, forward, back, lean, dash;
        float fallCap;
    };
    // One update of a high jump: the crouch (sequence 0) falls when
    // unsupported; landed, the landing; the grazing window while it rises;
    // gravity from sequence 1, the rise turning into the fall (2) below 4;
    // entering sequence 1 it takes off with its launch, drops the kept
    // momentum and puts up effect 63.
    void HighJumpStep(const HighJumpNumbers& n);
    // The steered flight's numbers: the turn toward the stick's heading per
    // update, the spirit it costs, its speed-up to `topSpeed`, the height
    // above which it no longer climbs, and how long button 4 must have been
    // held before its release ends the flight.
    struct SteeredFlight {
        float turn;
        int32_t cost;
        int16_t costDelay;
        float acceleration, topSpeed, ceiling;
        int16_t minimumFrames;
    };
    // The heading the stick asks for (actionWork2), along the facing: 45
    // degree steps, up positive; a neutral stick keeps it.
    void FlightHeadingFromStick();
    // One update of a flying sequence (1..4): the frame count (actionWork4),
    // the wrapped difference to the heading (actionWork3), the turn of
    // flightAngle, the speed (floatWork1) along it, the cost and the look.
    // Its end (button 4 let go after `minimumFrames`, or no spirit) leaves
    // the sprite parameters reset and the fighter in its stop sequence, 5 or
    // 6 as it flies forward or back, turned round when the opponent is
    // behind; true then.
    bool SteerFlight(const SteeredFlight& f);
    // One update of the steered flight 214: its animation's end or its
    // stop sequence 6 falls (9); the heading from the stick; gravity in the
    // stop sequences 5 and 6; SteerFlight with the calm numbers in weather 0,
    // else the others (its end holds the rest of the update where
    // `endHoldsUpdate`); touching the ground, FlightTouchdown.
    void SteeredFlightStep(const SteeredFlight& calm, const SteeredFlight& inWeather,
                           bool endHoldsUpdate);

    // Status update state of the weathers 11, 12, 14 and 18.
    uint8_t redrawDone = 0;        // weather 11 redrew the hand
    int16_t distanceTarget = 480;  // weather 12
    uint8_t absorbFlag = 0;        // weather 14
    int16_t absorbLevel = 0;
    uint8_t weather18Flag = 0;
    float weather18Columns[2][8] = {};

    // ---- Data (zero until the round reset, like the base) ----
    int16_t actionWork1 = 0;
    int16_t actionWork2 = 0;
    int16_t actionWork3 = 0;
    int16_t actionWork4 = 0;
    int16_t actionWork5 = 0;
    float floatWork1 = 0.0f;
    float flightAngle = 0.0f;
    float floatWork3 = 0.0f;
    float floatWork4 = 0.0f;
    float floatWork5 = 0.0f;
    float aimAngle = 0.0f;
    uint8_t fighterFlags[4] = {};  // the fourth: status effect shown
    int16_t cardGainBlockTimer = 0;
    float floatWork6 = 0.0f;
    uint8_t specialPermissions[5] = {};
    float weatherPhase = 0.0f;
    uint8_t hardKnockdown = 0;
    uint8_t sparkFlag = 0;
    uint8_t opponentInSpellCard = 0;
    int32_t sparkDelay = 0;
    int32_t sparkFramesLeft = 0;
    int16_t fighterCounters[9] = {};
    int16_t leave789 = 0;
    int32_t fighterValues[2] = {};
    int16_t speedLevel = 0;
    uint8_t dashCardFlag = 0;
    float guardPush = 0.0f;
    uint8_t guardCardUsed = 0;
    float card4Level = 0.0f;
    float card18Level = 0.0f;
    float spiritBoostFrames = 0.0f;
    int16_t timeStopDisplayTimer = 0;
    int16_t card17Timer = 0;
    int16_t card19Count = 0;
    int16_t card19Timer = 0;
    float scriptWalkSpeed1 = 0.0f;
    float scriptWalkSpeed2 = 0.0f;
    float scriptJumpSpeedX = 0.0f;
    float scriptJumpSpeedY = 0.0f;
    float scriptJumpGravity = 0.0f;
    uint8_t scriptHold = 0;
    int16_t fighterWord = 0;
    uint8_t fighterBlock[18] = {};
    uint8_t holdDown = 0;
    int16_t fighterWord1 = 0;
    int16_t altLieAction = 0;
    int16_t downOffsetX = 0;
    int16_t downOffsetY = 0;
    // ---- Decision blockers (read by the fighters' input decisions) ----
    int16_t cardSealTimer = 0;   // while running: no cards, no special commands
    int16_t inputLockTimer = 0;  // while running: no attack, card or special
    // ---- end decision blockers ----

    // ---- Rules several fighters share (FighterSharedRules.cpp) ----
    // The guard's flash: the first update of a guard reaction (150..158) puts
    // up object 998 at the guard's height and sets the latch, which holds
    // until one of the fighter's objects clears it.
    uint8_t& GuardLatch() { return fighterFlags[1]; }
    void ShowGuardFlash();
    // The colour cards 17 and 19 own the sprite's colour while they run.
    bool ColourCardsIdle() const { return card17Timer == 0 && card19Timer == 0; }
    // One update of a state's pulsing added colour (unless a colour card
    // runs): the added-colour mode, the phase (`phase`) 8 degrees on, red and
    // green 64 - 64 cos(phase).
    void PulseTint(float& phase);
    // The air shot that hops back (416): sequence 0 falls into the grounded
    // sequence 1, which falls when unsupported; the animation's end stands,
    // entering sequence 1 falls (9). Entering frame `fireFrame` of sequence 0
    // the hop starts (sound `sound`, 4 back and 8 up under gravity 0.5, the
    // contact made, 200 spirit with `spiritDelay`, 50 card gauge) and it
    // returns true: the caller fires its shots.
    bool BackHopShotStep(int16_t fireFrame, int32_t sound, int16_t spiritDelay);
    // The air shots' hop back: 4 back and 8 up under gravity 0.5.
    void HopBack() {
        speedX = -4.0f;
        speedY = 8.0f;
        gravity = 0.5f;
    }
    // A dash's dust: every fifth update (by actionTicks) the DashSpark.
    void DashDust(int8_t dustFacing, int16_t effect = 124);
    // A normal attack chosen by the decision: upright, the recorded input
    // dropped. Always true (the decision acted).
    bool StartAttack(int16_t action);
    // The A button's normals as many fighters decide them. On the ground:
    // the dash attack 305 out of the dash 200 (stick level, forward); then,
    // while a cancel is open by contact, 304 down-forward, 303 down (again
    // from 303 itself with `crouchRepeats`), 302 forward and 330 back (again
    // from 330); after a contact the chain 300, 320, 321, 322; 301 beyond
    // `farDistance` from the opponent, else 300 (330 follows itself whatever
    // its level unless `backRepeats` is false; the chain stops at 321 unless
    // `chainTo322`). In the air TryStandardAirA.
    // Every entry needs its cancel level to reach `level`. True when one
    // started.
    bool TryStandardButtonA(int16_t level, bool ground, bool crouchRepeats,
                            float farDistance = 90.0f, bool backRepeats = true,
                            bool chainTo322 = true);
    // The A button's air normals: while a cancel is open, 309 up with the
    // stick level, 308 down, 307 forward, else 306.
    bool TryStandardAirA(int16_t level);
    // The shot rules of buttons 2 and 3 as many fighters decide them: from
    // the forward dash 200 with the stick level and forward the dash attack
    // `dash` (none for 0; no spirit needed); then, free to act by contact
    // with an orb: `burst` down, `aimed` level and forward, else `plain`,
    // each needing its cancel level to reach `level`. True when one started.
    // An id 0 is no entry; `built` (may be null) leaves out the actions the
    // fighter has no rules for yet.
    bool TryStandardShot(int16_t level, int16_t dash, int16_t burst, int16_t aimed, int16_t plain,
                         bool (*built)(int32_t) = nullptr);
    // The ground shots of buttons 2 (400..402) and 3 (410..412) as
    // TryStandardShot starts them: plain, aimed and burst.
    static bool IsStandardGroundShot(int32_t id) {
        return (id >= 400 && id <= 402) || (id >= 410 && id <= 412);
    }
    // Their air forms: buttons 2 (404..406) and 3 (414..416).
    static bool IsAirShot(int32_t id) {
        return (id >= 404 && id <= 406) || (id >= 414 && id <= 416);
    }
    // Button 3 in the air as several fighters decide it, free to act by
    // contact: 415 with the stick level or up and forward, 416 down (with an
    // orb; without one nothing), else 414; each with an orb and its cancel
    // level reaching `level`. True when one started.
    bool TryStandardAirHeavy(int16_t level);

    // ---- Objects, system cards and skill levels (CharacterObject.h,
    // SystemCards.cpp) ----
    // One of the fighter's objects, no parent, this fighter as owner;
    // parameters points to count 32-bit creation parameters.
    CharacterObject* SpawnObject(int16_t action, float x, float y, int8_t facing, int8_t layer,
                                 const int32_t* parameters, int32_t count);
    // SpawnObject with float creation parameters, the first `cap` (at most 8)
    // of `values`; the rest are dropped.
    CharacterObject* SpawnObjectWith(int16_t action, float x, float y, int8_t facing, int8_t layer,
                                     std::initializer_list<float> values, int32_t cap);
    // The front card as a system card or a skill level-up; true when
    // something started. False with an empty hand.
    bool UseSystemCard(int16_t level);
    // Raise the front skill card's level and use it (four skills in four
    // versions, or five skills in three).
    void RaiseSkillLevel();
    void RaiseSkillLevelFiveSkills();
    // The start and per-frame rows of the card actions 690..698; the
    // per-frame one returns false for ids it has no rule for.
    void StartCardAction();
    bool HandleCardAction();
    // The burst of card action 695, on the frame each fighter's own rule
    // picks: its sound, three rising sparks and two rings.
    void PlaySystemCardBurst();
    // One update of the card burst 695: the fall when unsupported (the update
    // ends there with `fallEndsStep`), a stand at the animation's end, and
    // entering frame `burstFrame` of sequence 0 the burst.
    void SystemCardBurstStep(int16_t burstFrame, bool fallEndsStep);
    // One knife of a scattered throw (SharedSkills.cpp), while `counter` runs
    // 1..11 in the first seven frames: knife object `knife` 20 pixels further
    // ahead per step, thrown back at a drawn angle and speed, with object
    // `spark` at a drawn turn; the first step also sounds and pays 200
    // spirit with `spiritDelay`. The angle drawn is kept in `angle`. Counts
    // `counter` on. A `knife` of 0 throws none; its draws are still made.
    void ThrowScatterKnife(int16_t& counter, int16_t knife, int16_t spark, int16_t& angle,
                           int16_t spiritDelay);
    // Most fighters keep the angle in actionWork3 and pay with delay 120.
    void ThrowScatterKnife(int16_t& counter, int16_t knife, int16_t spark) {
        ThrowScatterKnife(counter, knife, spark, actionWork3, 120);
    }
    // Fighters' special gauge, counter and emblem, shown by objects 1201..1203.
    // A story phase keeps its state and break window here, so the gauge shows
    // the break's countdown and bursts when the phase breaks or is lost.
    int16_t gaugeMode = 0;     // the story phase: 1 running, 2 broken or lost
    int16_t gaugeValue = 0;    // the break window's updates left
    int16_t gaugeMaximum = 0;  // the break window's length
    int16_t displayCounter = 0;
    int16_t emblemState = 0;  // 0 off, 1, 2, 3 or more
    // ---- end objects and system cards ----

    // ---- Story card phases of a story opponent (StoryPhase.cpp) ----
    // The story damage weights of one group of four phase cards: on a plain
    // frame and on frames whose weak-point value (extraValues[2]) is 1 or 2.
    // `defence` is the damage factor while the phase runs; without
    // `breakPause` a broken phase waits for the next declaration. A row may
    // instead open the fighter wider on weak frames: a `weakDefence1` or
    // `weakDefence2` of 0 or more replaces `defence` on those frames.
    struct StoryPhaseWeights {
        float plain, weak1, weak2;
        float defence = 0.25f;
        bool breakPause = true;
        float weakDefence1 = -1.0f, weakDefence2 = -1.0f;
    };
    // The control-mode-2 step of the update head: a phase card (0 up to four
    // per weights row) opens the fighter to damage at its weights; a tally
    // that reaches the maximum health breaks the phase for kStoryBreakLength
    // updates, during which the fighter is helpless; then the phase restarts.
    void UpdateStoryPhaseBreak(const StoryPhaseWeights* rows, int32_t rowCount);
    // One update inside a phase's break window: the fighter stands open, its
    // guard locked, the window one update shorter.
    void HoldStoryBreakWindow();
    // The opening every card-driven control shares: the countdown
    // (fighterCounters[2]) falls, the virtual input is cleared, a hit
    // reaction resets the control's words. Returns the front card's id, or -1
    // with an empty hand (the control does nothing more).
    int32_t BeginCardDrivenControl();
    // Step 2 of a card-driven hop and strike, once the hop (701) was
    // started: with the opponent down the control goes back to step 1;
    // idle again, it turns to the opponent and goes back to step 1 too, and
    // returns true: the caller starts the strike.
    bool StoryHopLanded(int16_t& step, bool idle, bool opponentUp);
    // Front cards 248..255 hand the fighter to the computer control (the
    // story pose 700 gives way to 0 first); true when the card was one.
    bool HandCardDrivenToComputer(int32_t card);
    // The declaration of the story intro 770: names the front card, shows the
    // spell picture, restores the health, opens the phase and puts up the
    // special gauge 1201 and the emblem 1202 (with the fighter's parameters).
    void OpenStoryPhase(int32_t spellPicture, const int32_t* emblemParameters, int32_t emblemCount);
    // The declaration of a story card of a fighter without phase breaks: the
    // card is named and its picture stays up, the health is full again and
    // the card-driven control restarts at its step 1. Without
    // `spellBackground` the picture is left to the caller (a stage that shows
    // a weather in its place).
    void DeclareStoryCard(bool spellBackground = true);
    // One update of that declaration's action (770): its end returns to the
    // story pose; entering frame `frame` of sequence 0 the card is declared.
    void StoryDeclarationStep(int16_t frame) {
        if (AdvanceInto(kActionStoryCardPhase)) return;
        if (EnteredFrame(0, frame)) DeclareStoryCard();
    }
    static constexpr int16_t kStoryBreakLength = 300;
    static constexpr uint16_t kStoryBreakRecoveryDelay = 6000;
    // Cleared by the round reset. phaseStarted: the intro opened the phase
    // (cleared when a hit reaction finds the health gone). The intro naming
    // the front card sets Character::phaseWon, which the phase's end reads.
    int8_t phaseStarted = 0;
    // Set by the story battle as it hands the front card over to the next
    // phase; the card-driven control's next step takes it for the phase's
    // end, which it may not have seen: a knock-out lain through in a scene
    // between two phases runs no control.
    int8_t phaseHandedOver = 0;
    // ---- end story card phases ----

    // ---- Computer opponent (ComputerControl.cpp; the rows in common/battle) ----
    // The two shared bodies of the UpdateComputerControl slot: they write only
    // the stick, the six button counters and the command bits, and draw from
    // the match generator.
    void UpdateComputerControlSharedA();
    void UpdateComputerControlSharedB();
    // Cleared by the round reset.
    int16_t cpuFollowUpRoll = 0;  // 0, or 1..100 once the running attack connects
    int16_t cpuPlan = 0;          // 0 none, 1..18 or 100
    int16_t cpuPlanTimer = 0;     // frames left in the plan or the rest
    int16_t cpuPlanRoll = 0;      // 0..99, drawn when a plan is chosen
    int16_t cpuFrameRoll = 0;     // 0..999, drawn every frame
    // Routine A with the two rising commands (623) of the fighters that have
    // them; without it those rows are passed over before their draw.
    uint8_t cpuRisingCommands = 0;
    // ---- end computer opponent ----

    // The knock-back rules a fighter's own reaction copies share: at a wall,
    // a fast knock-back (or one that bounces) slams into 76, a slower one
    // into 78 (true when it did); a weather timer cut by a factor.
    bool WallSlamCheck();
    void CutWeatherTimer(float factor);
    // The dust of a slam into the wall, 50 behind the fighter.
    void WallSlamEffects();
    // The end of the slower slam (78) after its impact: counted in
    // actionWork1, stopped dead, a shake of 4, the landing sound and the dust.
    void WallSlamStop();

private:
    // ---- Reactions, status and script (own files) ----
    void StartReactionAction();
    void StartStoryAction();
    bool HandleReaction();
    bool HandleStoryAction();
    void PushBackAtWall();
    void AirWallRule(bool carryFromCounter);
    void RecordLanding();
    void SoftLanding(float landY, float shake);
    void HardLanding();
    void KnockDownLanding(float softY, float softShake);
    void SetSpriteOffsetFromDown();
    int32_t LieDirection() const;
    bool UpdateStoryOpponentRules();
    void ApplyWeatherRules();

    // The shared entry rule; starts the action when it passes.
    bool Enter(int32_t action, int16_t level, bool force, bool airAction);
    bool StickUp() const { return stickY < 0; }
    // Horizontal stick relative to the facing: 1 toward, -1 away, 0 none.
    int32_t StickToward() const;
    bool DashHeld() const { return buttons[3] != 0; }
};
