// The earlier game's Hovra (character id 9) and its objects. The blocks
// below follow its files, one content area each; the work fields keep the
// names of its set (CharacterEx), so its rules read as written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/FighterContent.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kHovraCharacterId = 9;

class Hovra;

// One draw of the match generator, 0..n-1, as a signed number so that the
// rules' offsets may take it below 0.
inline int32_t HovraRandom(uint32_t n) { return static_cast<int32_t>(RandomInt(n)); }

// Every shot, mass, vortex, orb, piece and puff Hovra makes.
class HovraObject : public CharacterObjectEx<Hovra, HovraObject> {
public:
    // No status step of its objects: the pool leaves that walk out.
    static constexpr bool kStatusStep = false;

    // ---- HovraObject.cpp: the common start, the dispatch, the steps the
    // ids share, the shots, pillars and runners 800..817 and the common
    // objects 980, 998, 999 ----
    void StartAction() override;
    void Update() override;

    // The colour channels a fade also lowers.
    static constexpr uint32_t kRed = 1, kGreen = 2, kBlue = 4;
    // Alpha at or below m ends the object (true); else the alpha and the
    // channels named drop by n (8-bit arithmetic).
    bool Fade(int n, int m, uint32_t channels = 0);
    // One animation step; the object ends when the animation wrapped (true).
    bool Animate();
    // Ends the object outside x -100..1380, y -100..top (true).
    bool Bounds(float top = 1060.0f);
    // The ground would be reached by this update's fall.
    bool Lands() const { return GetGroundHeight() >= y + speedY; }
    void Vel() { SetVelocityFromAngle(P(0), P(1)); }
    float P(int i) const { return Parameter(i); }
    void SetP(int i, float v) { SetParameter(i, v); }
    int16_t& S(int i) { return workCounters[i]; }
    float& F(int i) { return workValues[i]; }
    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) { SetScale(scaleX + d); }
    void Shrink(float f) { SetScale(scaleX * f); }
    uint8_t Channel(int shift) const { return static_cast<uint8_t>(color >> shift); }
    void SetChannel(int shift, uint8_t v) {
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
    uint8_t Green() const { return Channel(8); }
    void SetGreenBlue(uint8_t v) {
        SetChannel(8, v);
        SetChannel(0, v);
    }
    // An object at (sx, sy) with this facing.
    void Emit(int16_t id, float sx, float sy, std::initializer_list<float> p, int8_t l = 1,
              bool child = false) {
        SpawnAt(id, sx, sy, p, l, child);
    }
    // Scattered at up to r about the object: the y drawn before the x.
    void EmitScattered(int16_t id, float r, std::initializer_list<float> p, int8_t l = 1);
    // From the ring of radius d at angle a: it flies back toward the object.
    void EmitFromRing(int16_t id, float a, float d, float speed, float seq, int8_t l = 1,
                      bool child = false);
    // The owner's state.
    bool OwnerIn(int16_t a) const;
    bool OwnerAt(int16_t a, int16_t s, int16_t f) const;
    bool OwnerDown() const;
    int32_t OwnerLevel(int slot) const;
    // At the owner, taking its facing.
    void Attach();
    // The masses 821, 857 and 910 share their flashes (1, 5, 8, 10), dust
    // (2, 7), chips (3, fading after `chipFadeAfter` ticks) and ring pieces
    // (4); true when the object ended.
    bool MassPieceStep(int32_t chipFadeAfter);
    // A chip {-R(180), R(range) + base, 3} at up to `spread` across and `up`
    // above or below (0: level), and a dust {R(360), 0, kind} at up to
    // `spread` about the mass; both of the mass's id.
    void MassChip(float spread, float up, float base, uint32_t range);
    void MassDust(float spread, float kind);
    // A mass's landing: `chips` chips, `ringPieces` ring pieces 60 degrees
    // apart from 30, one more chip, then the flash of sequence `flash`.
    void MassLanding(int chips, int ringPieces, float flash);
    // The orb pieces of 815 and 940 (sequences 3..6, 10..13); 940's children
    // fade while they pale, 815's only once pale. True when it ended.
    bool OrbPieceStep(bool fadeWhilePaling);

    // ---- HovraSkillObjects.cpp: vortices 813, 818, charged orb 815 and
    // falling mass 821 ----
    bool StartSkillObject();
    bool UpdateSkillObject();
    // ---- HovraSpellObjects.cpp: attack effect 848 and spell objects
    // 850..858 ----
    bool StartSpellObject();
    bool UpdateSpellObject();
    // ---- HovraStoryObjects.cpp: story objects 900..940 ----
    bool StartStoryObject();
    bool UpdateStoryObject();

private:
    bool StartShotObject();
    void UpdateShot800();
    void UpdateShot801();
    void UpdateShot810();
    void UpdatePillar811();
    void UpdateRunner812();
    void UpdateShot816();
    void UpdateOrbs817();
    void UpdateGuardSpark998();
    void UpdatePuff999();

    void PullOpponent(float step, float cap, bool push = false);
    void UpdateVortex(int16_t id);
    void UpdateOrb815();
    void UpdateMass821();

    void Update848();
    void UpdateMass850(bool landsOnOpponent);
    void UpdateSpark850(float stick);
    void Update855();
    void Update856();
    void Update857();
    void Update858();

    void UpdateStoryVortex(bool push);
    void Update910();
    void Update921();
    void Update930();
    void Update940();
};
static_assert(std::is_same_v<decltype(&HovraObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of its objects would be skipped: drop kStatusStep");

class Hovra : public CharacterEx {
public:
    explicit Hovra(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts (Hovra.cpp) ----
    void ResetForRound() override;
    void StartAction() override;
    void Update() override;
    // The computer plays it with the shared body A.
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // ---- Card-driven control and script commands (HovraStory.cpp) ----
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    void UpdateCardDrivenControl() override;
    // ---- Input decision (HovraDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;
    int32_t RowSkillLevel(int slot) const override { return SkillLevel(slot); }

    // The level in effect of a skill slot (0 outside the table).
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Its own fields, 0 after the round reset.
    int16_t spiritDrainTimer = 0;    // the opponent loses 2 spirit an update
    int16_t damageHalvingTimer = 0;  // Hovra takes half damage

    float& ActionFloat3() { return workFloats[2]; }

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    // One object at (x + dx along the facing, y + dy).
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t layer = 1);
    void Effect(int32_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, facing, layer);
    }
    bool At(int16_t f) const { return EnteredFrame(f); }
    bool At(int16_t s, int16_t f) const { return EnteredFrame(s, f); }
    void Land() {
        ClearVelocity();
        y = GetGroundHeight();
    }
    // Ring of n objects k at (dx, dy): angle R(40) + i * spread - 20, then
    // behind the fighter outside 0..180. The last angle.
    float Ring(int16_t id, float dx, float dy, int n, float spread, float speed, float third);
    // The six pieces 811 (layer through ActionVar0).
    void Fragments();
    // The aim at the opponent, -20..20, kept in ActionFloat2.
    float Aim();
    // The card flash at (dx, dy).
    void CardFlash(float dx, float dy);
    // Places the opponent at (dx along the facing, dy).
    void PlaceOpponent(float dx, float dy);
    void OpponentAction(int16_t a);
    // The camera pinned on Hovra (flag 1) or freed (0).
    void FollowCamera(uint8_t flag);
    // The level of the battle (not clamped: some rules do nothing above 3).
    static int32_t BattleLevel();

    // ---- Movement 0..226 (HovraMovement.cpp) ----
    bool UpdateMovement();
    // ---- Normals 300..418 (HovraNormals.cpp) ----
    bool UpdateNormal();
    // ---- Specials 500..566 (HovraSpecials.cpp) ----
    bool UpdateSpecial();
    // ---- Spell cards 600..650, system cards 695, 696 (HovraSpellCards.cpp) ----
    bool UpdateSpellCard();
    // ---- Story actions 707..798 (HovraStoryActions.cpp) ----
    bool UpdateStoryAction();

private:
    // Hovra.cpp
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();
    bool StartStory();

    // HovraMovement.cpp
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // HovraNormals.cpp
    // Brake: kept momentum slides off by d, else still.
    void Brake(float d);
    // speedX -= d, not below 0 (where said the momentum goes there).
    void BrakeBy(float d, bool dropMomentum = true);
    bool HoldTest(int16_t f, float dx, float dy);
    bool AirLand();
    bool AirFrame();
    void Shot(bool aimed);
    void BCost();
    void CCost();
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateVolley();
    void UpdateAimedB();
    void Update402();
    void Update408();
    void UpdateC();
    void Update418();

    // HovraSpecials.cpp
    void SpecialCost();
    void UpdateChargeShot();
    void UpdateOrbHold();
    void UpdateStomp();
    void Update525();
    void Update530();
    void Update540();
    void Update545();
    void UpdateVortexCast();

    // HovraSpellCards.cpp
    void Release();
    void Update600();
    void UpdateGrab();
    void Update602();
    void Update603();
    void UpdateGiant(bool story);
    void GiantRing(float dx, int n, float spread, float speed);
    void Update606();
    void Update607();
    void Update608();
    void SlamDamage(int32_t damage);

    // HovraStoryActions.cpp
    void Update707();
    void Update708();
    void Update710();
    void Update720();
    void Update740();
    void Update750();
    void Update751();
    void Update770();
    void UpdateEntrance();
    void Update795();
    void PuffRing();
    void Puff();
    void StoryJump(int edge, int spread, int edgeY, int middleY);
    void StoryRoutine(uint16_t card);
};

// The character factory's constructor of Hovra.
Character* CreateHovra(const PlayerSetup& setup);

}  // namespace dorna
