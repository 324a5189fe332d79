// The earlier game's Tulva (character id 13): the fighter class and her
// object class. Each content area has its own file and its own block below;
// a block's members are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors of CharacterEx give them the names the rules use (see
// earlier/battle/NAMES.md, "Ambrel's set" and "Tulva").
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kTulvaCharacterId = 13;

namespace tulva {

// A draw of the match generator as a float, 0 to n - 1.
inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }
// The difficulty, 0..3.
inline int32_t Difficulty() { return std::clamp(g_difficulty, 0, 3); }
// Layer 1 for a ring angle within 0..180, else -1.
inline int8_t AngleLayer(float a) { return a >= 0.0f && a <= 180.0f ? 1 : -1; }

}  // namespace tulva

class Tulva;

// Every bolt, orb, disc, beam, spark, afterimage and flash Tulva makes.
class TulvaObject : public CharacterObjectEx<Tulva, TulvaObject> {
public:
    static constexpr bool kStatusStep = false;

    // ---- Start, dispatch, shared object steps, the normal-attack objects
    // 800..802 and the guard spark 998 (TulvaObject.cpp) ----
    void StartAction() override;
    void Update() override;

    float P(int i) const { return Parameter(i); }
    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) { SetScale(scaleX + d); }
    void Shrink(float f) { SetScale(scaleX * f); }
    void AimAlongParams() { SetVelocityFromAngle(P(0), P(1)); }
    // Advance: true (and ended) when the action's animation ran out.
    bool Animate();
    // Ended when the animation has just moved on into one of `sequences`.
    void EndEntering(std::initializer_list<int16_t> sequences);
    // Ends on contact state 5 (overpowered); true then.
    bool Overpowered();
    // The stage box (x 1380, -100; y 1060, -100); true when it ended.
    bool BoxEnd();
    // Owner-hit break (a, b): true when it ended.
    bool BreakEnds(int32_t a, int32_t b);
    // Contact re-arm: `counter` counts while in contact with hits left; at n
    // (or past n) the object is armed again.
    void ContactRearm(int16_t& counter, int32_t n, bool past = false);
    // Fade out by n: ended below n (or at n or below, `atN`).
    bool FadeOut(int n, bool atN = false);
    // Fade out by n with red and green dropping by n too.
    bool Dim(int n);
    // Red and green down by 10 to 0, then fade by 10.
    bool BlueFade();
    uint8_t Red() const { return static_cast<uint8_t>(color >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(color >> 8); }
    void SetRed(uint8_t v) { color = (color & 0xFF00FFFFu) | static_cast<uint32_t>(v) << 16; }
    void SetGreen(uint8_t v) { color = (color & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
    void SetBlue(uint8_t v) { color = (color & 0xFFFFFF00u) | v; }
    // The random spin sign into value1.
    void SpinSign() { workValues[1] = RandomInt(100) <= 49 ? 1.0f : -1.0f; }
    // Six objects `id` on the ground ring at (px, py): 60k + 30 + R(30).
    void GroundRing(int16_t id, float px, float py, float speed);
    // A growing flash 801 at the object.
    void Pop();
    // params[0] toward the point 100 above the opponent.
    void AimAtOpponent();
    // The burst: a drawn turn, the next sequence, still.
    void BurstOn();
    // A spawn at the object of the given sequence, own facing, layer 1.
    void Here(int16_t id, float p0, float p1, float p2, bool child = false) {
        Spawn(id, {p0, p1, p2}, child);
    }
    const Tulva* O() const { return Owner(); }
    int16_t OwnerAction() const;
    bool OwnerIn(int16_t a, int16_t b) const {
        const int16_t id = OwnerAction();
        return id >= a && id <= b;
    }
    bool OwnerHit() const { return OwnerIn(50, 149); }
    bool OwnerDown() const;
    int32_t OwnerSkill(int slot) const;
    void OwnerSe(int32_t n);
    CharacterObjectEx* Parent() const { return static_cast<TulvaObject*>(parent); }
    TulvaObject* ParentObject() const { return static_cast<TulvaObject*>(parent); }
    // With a trail: keeps it recording or not and drops `drop` old points an
    // update.
    void SetTrailRecording(uint8_t recording, uint8_t drop);
    // The owner's facing; at (dx, dy) from the owner plus the own speeds.
    void FollowOwnerAt(float dx, float dy);
    // The trail carrier without its parent: hidden, its trail fading by 5.
    void FadeTrailCarrier();
    // A spark that flies along its params, slowing by `slow` (floor), moves
    // with its vertical speed x `vy`, shrinks by 0.99 and fades by 5 from
    // tick `from` (ending at 5).
    void SlowSpark(float slow, float floor, float vy, int32_t from);

    // ---- Special-move objects 810..823 (TulvaSkillObjects.cpp) ----
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Spell-card objects 850..860 (TulvaSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Story objects 898..995 (TulvaStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();

private:
    // TulvaObject.cpp
    void Update800();
    void Update801();
    void Update802();
    void Update998();
    // The disc pieces of 802 and 816 past their disc sequences.
    void DiscPiece(int16_t id);

    // TulvaSkillObjects.cpp
    void Update810(int16_t first, int16_t last);
    void Update811();
    void Update812();
    void Update813();
    void Update815();
    void Update816();
    void Update817();
    void Update818();
    void Update823();
    void BoltTrail(int16_t id, int32_t sparkEvery);
    void Spark813();
    bool FallingBolt(bool breaks);
    bool BoltOverOwner(int16_t action, bool rearm);
    void EndBall(int16_t id, bool breaks, bool shards);
    void GroundBlast(int16_t id, std::initializer_list<std::pair<float, int8_t>> pieces,
                     float sparkSeq);

    // TulvaSpellObjects.cpp
    void Update850();
    void Update852();
    void Update853();
    void Update856();
    void Update857();
    void Update859(int16_t ownerAction);
    void Update860();
    void Field859();

    // TulvaStoryObjects.cpp
    void Update898();
    void Update899();
    void Update900();
    void Update910();
    void Update920();
    void Update930();
    void Update995();
};

class Tulva : public CharacterEx {
public:
    explicit Tulva(const PlayerSetup& setup);

    // ---- Class, head of the update, dispatch, shared steps, card-driven
    // control (Tulva.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;

    // ---- Input decision (TulvaDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;
    int32_t RowSkillLevel(int slot) const override { return SkillLevel(slot); }

    // Own fields (the round reset clears them).
    int32_t cardDrivenCount = 0;
    int32_t cardDrivenBurst = 0;
    int32_t cardDrivenBurstTick = 0;
    int16_t boostTimer = 0;     // spell card 607's boost, 900 updates
    int16_t stormLevel = 0;     // the story storm of 781, up to 255
    float stageScrollY = 0.0f;  // the story's stage-background height

    int16_t& ActionCounter5() { return usedCardId; }
    // The level in effect of a skill slot (0 for none).
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }
    // On the ground height, still, landing (10).
    void Land();
    // The ground height, still (without a new action).
    void Settle();
    // fire(cost, delay, gain, sound) of the shots.
    void Fire(int32_t gain, int32_t se, int32_t delay = 60);
    // The specials' cost: spirit (200, 120) and the card gauge 50.
    void Cost();
    // The hold to charge at frame f of sequence 0: to sequence 1 with the
    // flash 62 at (dx, dy); true then (the update ends).
    bool Extend(int16_t f, float dx, float dy);
    // Clears the held flag once button b is let go.
    void TrackHeld(int b);
    // The six sparks 815 at (x + dx along the facing, y), speed v.
    void Sparks(float dx, float v = 25.0f);
    // The spell cards' declaration (dx, dy).
    void Declare(float dx, float dy);
    // The boost: immune to strikes while the boost timer runs.
    void Boost() {
        if (boostTimer > 0) meleeInvulnerable = 2;
    }
    bool FrameIs(int16_t f) const { return EnteredFrame(0, f); }
    bool FrameOf(int16_t s, int16_t f) const { return EnteredFrame(s, f); }

    // ---- Movement 0..226 (TulvaMovement.cpp) ----
    bool UpdateMovement();
    bool StartMovement();

    // ---- Normal attacks 300..418 (TulvaNormals.cpp) ----
    bool UpdateNormal();
    bool StartNormalAction();

    // ---- Special moves 500..599 (TulvaSpecials.cpp) ----
    bool UpdateSpecial();
    bool StartSpecialAction();

    // ---- Spell cards, card actions, story actions and script commands
    // (TulvaSpellCards.cpp) ----
    bool UpdateSpellCard();
    bool StartSpellCard();
    bool UpdateStoryAction();
    bool StartStoryMove();
    uint8_t RunCharacterScriptCommand(int32_t command) override;

private:
    // TulvaMovement.cpp
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash(bool guardCancel);
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void Dust(int8_t f);
    void DashFlash(float h, bool forward);

    // TulvaNormals.cpp
    bool WeatherJumpStops(int32_t mode);
    void Fan(int n, float first, float step, float dx, float dy);
    bool AirShotRules();
    void UpdateStrikes();
    void UpdateAirStrikes();
    void UpdateShots2();
    void UpdateShots3();
    void Update310();
    void Update412();
    void Update418();

    // TulvaSpecials.cpp
    void UpdateDashStrike(int32_t rearmAfter);
    void UpdatePillar();
    void Update520();
    void Update525();
    void Update540();
    void Update545();
    void Update547();
    void Update560();
    void UpdateVolley();
    void Update570();
    void Update599();
    bool AirLanding(int16_t groundSeq);

    // TulvaSpellCards.cpp
    void Thunder();
    void Update602();
    void Update710();
    void Update720();
    void Update730();
    void Update740();
    void Update780();
    void Update781();
    void UpdateSkyFall();
    void StageReset();
};

// The character factory's constructor of Tulva.
Character* CreateTulva(const PlayerSetup& setup);

}  // namespace dorna
