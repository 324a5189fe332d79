// Qorvi: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kQorviCharacterId = 17;

class Qorvi;

class QorviObject : public CharacterObjectEx<Qorvi, QorviObject> {
public:
    // QorviObject.cpp: the common start of every action and the dispatch;
    // ids this class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Helpers (QorviObject.cpp) ----
    // FadeOut, and the named colour bytes lower by n as well (wrapping).
    void FadeOutColours(int32_t n, bool red, bool green, bool blue = false);
    // Alpha (and the named bytes) rise by n; at alpha > 255 - n all become
    // 255 and the call returns true.
    bool FadeIn(int32_t n, bool red = false, bool green = false, bool blue = false);
    // Alpha and the named bytes fall by n while alpha is above 9.
    void Dim(int32_t n, bool red, bool green, bool blue);
    void Grow(float g) { scaleX = scaleY = scaleX + g; }
    void Shrink(float f) { scaleX = scaleY = scaleX * f; }
    // Eased growth: scale += w; w *= k, floored at m.
    void EasedGrowth(float& w, float k, float m);
    void Standard() {
        Move();
        AdvanceOrEnd();
    }
    int16_t P2() const;
    void SelectP2() { SelectSequence(P2()); }
    bool OffScreen(float top = 1000.0f, float bottom = -100.0f) const {
        return OutOfBox(-100.0f, 1380.0f, bottom, top);
    }
    CharacterObject* Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                           int8_t l = 1, int8_t f = 0, bool child = false);
    Qorvi* Owner() const;
    int32_t OwnerAction() const;
    int16_t OwnerSequence() const;
    bool OwnerIn(int32_t lo, int32_t hi) const {
        const int32_t a = OwnerAction();
        return a >= lo && a <= hi;
    }
    bool OwnerHit() const;
    bool OwnerHitStop() const;
    // The owner's spawn point (second: its second point), mirrored by f.
    float OwnerPointX(int32_t f, bool second = false) const;
    float OwnerPointY(bool second = false) const;
    void ToOwnerPoint(int32_t f) {
        x = OwnerPointX(f);
        y = OwnerPointY();
    }
    int32_t Level(int32_t card) const;
    bool OwnerBreak(int32_t a, int32_t b) { return BreakOnOwnerHit(0, a, b); }
    // Six bursting sparks of a sparkle-family id at (x, y).
    void SparkBurst(int16_t id, int16_t seq, float speedBase);
    // Ring of seven 820s around (x, y) (object 820 sequences 4, 5 and 902).
    void Ring820(float speed);
    int8_t LayerBySin(float angle) const;

    // ---- Objects of the normals and skill specials (QorviObject.cpp,
    // QorviSkillObjects.cpp) ----
    void StartNormalObject();
    void Update800();
    void Update801();
    void UpdateSpark();
    void Update802();
    void Update805();
    void Update806();
    FIGHTER_AREA_STEPS(SkillObject);
    void Update810(bool variant901);
    void Update811();
    void Update812(bool variant900);
    void Update815();
    void Update816();
    void Update817(bool variant861);
    void Update820();
    void Update821();
    void UpdateColumn822();
    // Placed on the owner: sparks 801 around its hand (sparks) or the hue
    // cycle of the column's glow.
    void ColumnStep(bool sparks);
    void Update825();
    void Update826();
    void Update827(bool variant910);

    // ---- Objects of the spell cards and the story (QorviSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    void Update848();
    void Update850(bool variant851);
    void UpdateGreatOrb(bool second);
    void UpdateBrightOrb(float slowAt, float shrink, float slow);
    void Update854();
    void Update856();
    void Update857();
    void Update858();
    void Update859();
    bool BurstStep859(float p1, bool bright);
    void Update900();
    void Update901();
    void Update902();
    void Update970();
    void Update998();
    void Update999();
};

class Qorvi : public CharacterEx {
public:
    explicit Qorvi(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Qorvi.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }

    // Frames left of the counter-hit state (actions 530, 531, 611).
    int32_t counterHitTimer = 0;
    // Own story field: the dash length of 707.
    float storyDashTimer = 0.0f;

    // The current frame's spawn points (x along the facing, y downward).
    float AnchorX(int32_t i = 0) const;
    float AnchorY(int32_t i = 0) const;
    // Effective level of a card 100..131; 0 for any other id.
    int32_t CardLevel(int32_t card) const;
    // The match level 0..3 that story counts read.
    static int32_t MatchLevel();
    uint8_t& IntroFlag() { return fighterFlags[2]; }
    float& FlashPhase() { return floatWork6; }

    // ---- Input decision (QorviDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and script commands (QorviStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    void UpdateCounterHit();
    void UpdateStoryBlock();

    // Shared notation of the action code (QorviMovement.cpp)
    void Spawn(int16_t id, float px, float py, int8_t layer, std::initializer_list<float> values,
               int8_t objectFacing = 0);
    void SpawnAtAnchor(int16_t id, int8_t layer, std::initializer_list<float> values) {
        Spawn(id, x + AnchorX() * facing, y - AnchorY(), layer, values);
    }
    void Easing();
    void Burst() { SpawnEffect(127, x, y, facing, -1); }
    void Cost();
    // Speed toward 0 by step (from either side).
    void Brake(float step, float floor = 0.0f);
    // The held attacks' rule, run after the animation step: the flag clears
    // once the button is let go; a still-set flag at the hold frame spawns
    // effect 62 and moves on to the follow-up (sequence 1).
    void HoldStep();
    void Rearm(int32_t n);
    void ToStandOr(int16_t id) { SetAction(id); }

    // ---- Movement 0..226 (QorviMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStand();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateFlightStop();

    // ---- Normal attacks 300..418 (QorviNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void UpdateGroundMelee();
    void UpdateAirMelee();
    void UpdateShots();
    void UpdateAirShots();
    void FanShot(float base);
    // A button-2 bullet flash 800 at (x + dx f, y + dy) and its cost.
    void BulletShot(float dx, float dy, float angle);
    // A button-3 wave 805 at (x, py) and its cost.
    void WaveShot(float py, std::initializer_list<float> values);
    void AimedShot(float speed, float seq);

    // ---- Skill-card specials 500..599 (QorviSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    void UpdateRush();
    void UpdateShotFan();
    void UpdateLeap();
    void UpdateSkill2();
    void UpdateSkill3();
    void UpdateRisingCharge();
    void UpdateSkill4();
    void UpdateSpray(bool air);
    void SprayShot(int16_t id, float a, float s, float seq);
    void UpdateScatter599();

    // ---- Spell cards 600..611 (QorviSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);
    void Opening(float ex, float ey);
    void Update600();
    void Update601();
    void Update605();
    void Update606();
    void Update607();
    void Update609();
    void Update611();
    void RingOf855(int32_t n, float step, float speed);
    void RingOf851();

    // ---- Story and system-card actions (QorviStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    void Charge(int32_t length);
    void Update710();
    void Update711();
    void Update712();
    void UpdateBarrage();
    void Update707();
    void Update770();
    void Update788();
    void UpdateEntry();
    void ChooseFirstPhase(int32_t d);

    // ---- Decision helpers (QorviDecision.cpp) ----
    bool TryCards(int16_t level);
    bool TryCommands(int16_t level);
    bool TryNormals(int16_t level);

    // Story numbers of the running attack (set from the match level).
    struct StoryNumbers {
        int32_t charge = 0, interval = 0, shots = 0, volleyEnd = 0, tail = 0;
        float speed = 0.0f, spread = 0.0f, base = 0.0f, range = 0.0f, spreadCap = 0.0f;
    } story_;
    float sprayS_ = 0.0f;
};

// The character factory's constructor of Qorvi.
Character* CreateQorvi(const PlayerSetup& setup);
