// The earlier game's hit logic on the test fighter and synthetic frames:
// guard results with held and crushed guards, chip damage, flinch, the
// combo limit, counter hits, reaction choice, graze, nullify,
// invulnerability, clashes, reflection and object hits, direct damage, the
// drain and steal accumulators, and the push-box separation with its pins.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/Seams.h"
#include "tests/earlier/ObjectWorld.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/RandomBoxLists.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna::hit_test {

using dornatest::TestFighter;
using F = CharacterFrameData;

// The manager's pure parts; only the knock-out is recorded (and puts the
// fighter down, as the versus manager does).
class TestManager : public CBattleManagerBase {
public:
    void Load(const BattleSetup&) override {}
    int32_t Update() override { return 0; }
    int32_t UpdateIntro() override { return 0; }
    int32_t UpdateRoundCall() override { return 0; }
    int32_t UpdateFight() override { return 0; }
    int32_t UpdateRoundEnd() override { return 0; }
    int32_t UpdateMatchEnd() override { return 0; }
    int32_t UpdateResult() override { return 0; }
    int32_t UpdateExit() override { return 0; }
    void OnKnockOut(Character* f) override {
        knockOuts.push_back(f);
        f->down = 1;
    }
    void CheckRoundEnd() override {}
    void SetState(int32_t s) override { state = s; }
    void UpdateInput() override {}

    std::vector<Character*> knockOuts;
};

// An object with boxes and nothing to do.
class Shot : public CharacterObject {
public:
    void Update() override {}
    void StartAction() override {}
};

PracticeDummySettings g_dummy;
int32_t g_mode = 3;
int32_t g_counterSetting = 1;
std::vector<int32_t> g_comboResets;

class DornaHits : public ::testing::Test {
protected:
    void SetUp() override {
        g_dummy = {};
        g_mode = 3;
        g_counterSetting = 1;
        g_comboResets.clear();
        chars_->readPracticeDummy = [](PracticeDummySettings* s) { *s = g_dummy; };
        seam_->getGameMode = [] { return g_mode; };
        seam_->practiceCounterHitSetting = [] { return g_counterSetting; };
        seam_->resetComboDisplay = [](int32_t side) { g_comboResets.push_back(side); };
        savedDifficulty_ = g_difficulty;
        g_difficulty = 2;
        m.fighters[0] = &a;
        m.fighters[1] = &b;
        // a at 480 reaches 480..880; b at 800 (facing left) is hurt over 750..850.
        attack.attackBoxes = {{0, -100, 400, 0}};
        attack.attackValues[F::kDamage] = 1000;
        attack.attackValues[F::kComboRate] = 800;
        attack.attackValues[F::kFlinch] = 100;
        attack.attackValues[F::kJuggleTime] = 20;
        attack.attackValues[F::kAttackerHitStop] = 7;
        attack.attackValues[F::kDefenderHitStop] = 9;
        attack.attackValues[F::kAttackerGuardStop] = 3;
        attack.attackValues[F::kDefenderGuardStop] = 5;
        attack.knockBackX = 2.0f;
        attack.knockBackY = 1.0f;
        attack.hitLevel = 1;
        attack.hitEffect = 300;
        attack.hitSound = 12;
        defend.hurtBoxes = {{-50, -100, 50, 0}};
        defend.pushBox = FrameBox{-30, -100, 30, 0};
        defend.frameFlags = 0x1;  // standing
        Arm();
    }
    // A match begun here binds the camera to fighters that the test frees.
    void TearDown() override {
        g_difficulty = savedDifficulty_;
        g_battleCamera = savedCamera_;
    }

    // a's attack live again, b back in its own frame.
    void Arm() {
        a.currentFrameData = &attack;
        a.contactState = 0;
        a.remainingHits = 1;
        b.currentFrameData = &defend;
    }
    void Build() {
        a.BuildWorldHitBoxes();
        b.BuildWorldHitBoxes();
    }
    void Attack() {
        Arm();
        Build();
        m.CheckAttack(&a, &b);
    }
    int Sparks(int32_t id) const { return world.CountEffect(id); }

    dornatest::WorldRecorder world;
    dornatest::Pair pair;
    TestFighter& a = *pair.a;
    TestFighter& b = *pair.b;
    TestManager m;
    F attack, defend;

private:
    fixtures::ScopedSeam<BattleManagerSeam> seam_{g_battleManagerSeam};
    fixtures::ScopedSeam<CharacterSeam> chars_{g_characterSeam};
    int32_t savedDifficulty_ = 0;
    const BattleCamera savedCamera_ = g_battleCamera;
};

// Guard results 1 to 6, held and crushed: the defender's action, the sound
// and spark, the spirit it pays and the orb it loses when crushed.
TEST_F(DornaHits, GuardResultsHeldAndCrushed) {
    constexpr uint32_t kBullet = 0x400000;
    struct Case {
        const char* name;
        int32_t stance;  // 2 stand, 3 crouch
        bool air;
        uint32_t frameFlags, attackFlags;
        int16_t spiritDamage, spirit;
        uint8_t guardBreak;
        int32_t action, sound, spark;
        int16_t spiritAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"1 held",        2, false, 0x10,  0x2,           100, 1000, 0, 151, 20, 50, 1000},
        {"2 held",        2, false, 0x10,  0,             100, 1000, 0, 160, 21, 51, 900},
        {"3 held",        3, false, 0x10,  0x4,           100, 1000, 0, 155, 20, 50, 1000},
        {"4 held",        3, false, 0x10,  0,             100, 1000, 0, 164, 21, 51, 900},
        {"5 held",        2, true,  0x10,  0x8,           100, 1000, 0, 158, 20, 50, 950},
        {"6 held",        2, false, 0x210, 0,             100, 1000, 0, 0,   20, 50, 1000},
        {"1 bullet held", 2, false, 0x10,  0x2 | kBullet, 300, 1000, 0, 151, 20, 50, 700},
        {"2 bullet held", 2, false, 0x10,  kBullet,       300, 1000, 0, 160, 21, 51, 400},
        {"1 crushed",     2, false, 0x10,  0x2 | kBullet, 300, 200,  0, 143, 20, 53, 800},
        {"2 crushed 0x80000", 2, false, 0x10, 0x80000,    0,   1000, 0, 143, 20, 53, 800},
        {"3 crushed",     3, false, 0x10,  0x4 | kBullet, 300, 200,  0, 143, 20, 53, 800},
        {"4 guard break", 3, false, 0x10,  0,             0,   1000, 1, 143, 20, 53, 800},
        {"5 crushed",     2, true,  0x10,  0x8,           400, 200,  0, 145, 20, 53, 800},
        {"6 ground crushed", 2, false, 0x210, kBullet,    300, 200,  0, 143, 20, 53, 800},
        {"6 air crushed", 2, true,  0x210, kBullet,       300, 200,  0, 145, 20, 53, 800},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.ResetForRound();
        b.controlMode = kControlPracticeDummy;
        g_dummy = {c.stance, true, 0};
        b.y = c.air ? 100.0f : 0.0f;
        b.spirit = c.spirit;
        a.guardBreakMode = c.guardBreak;
        defend.frameFlags = c.frameFlags;
        attack.attackFlags = c.attackFlags;
        attack.attackValues[F::kGuardSpirit] = c.spiritDamage;
        world.sounds.clear();
        world.effects.clear();
        Arm();
        Build();
        ASSERT_TRUE(m.TryGuard(&a, &b));
        EXPECT_EQ(b.actionId, c.action);
        EXPECT_EQ(a.contactState, kContactGuarded);
        EXPECT_EQ(a.remainingHits, 0);
        EXPECT_EQ(a.hitStop, 3);
        EXPECT_EQ(b.hitStop, 5);
        ASSERT_EQ(world.sounds.size(), 1u);
        EXPECT_EQ(world.sounds[0], static_cast<uint32_t>(c.sound));
        EXPECT_EQ(Sparks(c.spark), 1);
        EXPECT_EQ(c.spark == 53 ? 800 : 1000, b.spiritCapacity);
        EXPECT_EQ(b.spirit, c.spiritAfter);
        EXPECT_EQ(b.recoveryDelay, c.spark == 53 ? 16384 : 0);
    }
}

// An unguarded attack (no guard frame) is not a guard at all.
TEST_F(DornaHits, NoGuardFrameMeansNoGuard) {
    defend.frameFlags = 0x1;
    Arm();
    Build();
    EXPECT_FALSE(m.TryGuard(&a, &b));
    EXPECT_EQ(a.contactState, kContactFree);
}

// Chip damage never takes the last hit point and heals a draining attacker;
// a defender that is down takes none.
TEST_F(DornaHits, ChipDamageStopsAtOneAndFeedsTheDrain) {
    struct Case {
        int16_t health;
        uint8_t down;
        int16_t after;
        int32_t heal;
    };
    const Case cases[] = {{500, 0, 199, 150}, {1, 0, 1, 150}, {300, 0, 1, 150}, {500, 1, 500, 0}};
    attack.attackValues[F::kSecondDamage] = 301;
    a.weatherFactors[0] = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // At full health the damage scale is 1.
        b.health = b.maxHealth = c.health;
        b.latchedDown = c.down;
        m.healAccumulators[0] = 0;
        Arm();
        Build();
        EXPECT_FALSE(m.ApplyGuard(&a, &b, 1));
        EXPECT_EQ(b.health, c.after);
        EXPECT_EQ(m.healAccumulators[0], c.heal);
    }
}

// The flinch counter decides between a hit without reaction (7) and one
// with (1); frame flags 0x80 and 0x100 ignore or halve it unless the attack
// has 0x20, and a fighter with flinch rate 0 never flinches.
TEST_F(DornaHits, FlinchByFrameAndAttackFlags) {
    struct Case {
        int16_t value;
        uint32_t attackFlags, frameFlags;
        float rate;
        int16_t counter;
        int32_t contact;
    };
    // clang-format off
    const Case cases[] = {
        {40,  0,    0x1,         1.0f, 40, kContactNoFlinch},
        {40,  0,    0x1 | 0x80,  1.0f, 0,  kContactNoFlinch},
        {40,  0,    0x1 | 0x100, 1.0f, 20, kContactNoFlinch},
        {40,  0x20, 0x1 | 0x80,  1.0f, 40, kContactNoFlinch},
        {250, 0,    0x1 | 0x100, 1.0f, 0,  kContactHit},
        {250, 0,    0x1,         0.0f, 0,  kContactNoFlinch},
        {100, 0,    0x1,         1.0f, 0,  kContactHit},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.attackFlags << " " << c.frameFlags);
        b.ResetForRound();
        b.damageFactors[0] = c.rate;
        attack.attackValues[F::kFlinch] = c.value;
        attack.attackFlags = c.attackFlags;
        defend.frameFlags = c.frameFlags;
        Attack();
        EXPECT_EQ(a.contactState, c.contact);
        EXPECT_EQ(b.flinchCounter, c.counter);
        // Damage, stops and knock-back apply either way; only a flinch
        // starts a reaction.
        EXPECT_EQ(b.health, 9000);
        EXPECT_EQ(b.hitStop, 9);
        EXPECT_EQ(b.actionId, c.contact == kContactHit ? 51 : 0);
        // The reaction takes the knock-back over; without one it waits.
        if (c.contact == kContactNoFlinch) {
            EXPECT_EQ(b.knockBackX, 2.0f);
        }
        EXPECT_EQ(b.limitGrace, c.contact == kContactHit ? 0 : 20);
    }
}

// Hits that do not flinch add up: the third of 40 within the grace is a
// normal hit, and the combo runs on (grace keeps it from restarting).
TEST_F(DornaHits, ThirdSmallHitFlinches) {
    attack.attackValues[F::kFlinch] = 40;
    Attack();
    Attack();
    EXPECT_EQ(a.contactState, kContactNoFlinch);
    EXPECT_EQ(a.comboHits, 2);
    Attack();
    EXPECT_EQ(a.contactState, kContactHit);
    EXPECT_EQ(b.flinchCounter, 0);
    EXPECT_EQ(a.comboHits, 3);
    EXPECT_EQ(b.actionId, 51);
    EXPECT_EQ(g_comboResets, std::vector<int32_t>{0});
}

// The damage-rate flags are the combo's flags: a cancel's mark counts for
// the hits of the combo it is made in, and a new combo starts without it.
TEST_F(DornaHits, CancelMarksScaleTheirComboOnly) {
    int damage[2] = {};
    for (int marked = 0; marked < 2; ++marked) {
        b.ResetForRound();
        b.SetAction(0);
        a.comboFlags = 0x08;  // left from an earlier combo
        Attack();
        EXPECT_EQ(b.health, 9000) << "the new combo cleared the mark";
        EXPECT_EQ(a.comboFlags & 0x08, 0);
        ASSERT_EQ(b.actionId, 51);
        if (marked) a.comboFlags |= 0x10;  // a spell card cancelled into
        const int16_t before = b.health;
        Attack();
        EXPECT_EQ(a.comboHits, 2);
        damage[marked] = before - b.health;
    }
    EXPECT_NEAR(damage[1], damage[0] * 0.85f, 1.0f);
}

// The hit that takes the limit to 100 falls (70 becomes 71); later attacks
// of the combo miss the defender entirely.
TEST_F(DornaHits, LimitOfOneHundredStopsHits) {
    attack.attackValues[F::kLimit] = 60;
    attack.attackValues[F::kAirReaction] = 70;
    Attack();
    EXPECT_EQ(b.limitCounter, 60);
    EXPECT_EQ(b.actionId, 51);
    Attack();
    EXPECT_EQ(b.limitCounter, 120);
    EXPECT_EQ(b.actionId, 71);
    EXPECT_EQ(a.comboLimitShown, 120);
    const int16_t health = b.health;
    Attack();
    EXPECT_EQ(a.contactState, kContactFree);
    EXPECT_EQ(b.health, health);
    EXPECT_EQ(a.comboHits, 2);
}

// Counter hits need attack flag 0x400 and one of: a counter-hit frame, the
// defender's counter-hit flag on a combo's first hit, or the practice
// setting 0 in mode 8 on a combo's first hit.
TEST_F(DornaHits, CounterHitRules) {
    struct Case {
        const char* name;
        uint32_t attackFlags, frameFlags;
        uint8_t flag;
        int16_t comboHits;
        int32_t mode, setting;
        bool counter;
    };
    // clang-format off
    const Case cases[] = {
        {"counter frame",          0x400, 0x1 | 0x40, 0, 0, 3, 1, true},
        {"counter frame, no 0x400", 0,    0x1 | 0x40, 0, 0, 3, 1, false},
        {"flag, first hit",        0x400, 0x1,        1, 0, 3, 1, true},
        {"flag, later hit",        0x400, 0x1,        1, 2, 3, 1, false},
        {"practice setting 0",     0x400, 0x1,        0, 0, 8, 0, true},
        {"setting 0 outside practice", 0x400, 0x1,    0, 0, 3, 0, false},
        {"practice, later hit",    0x400, 0x1,        0, 1, 8, 0, false},
        {"nothing",                0x400, 0x1,        0, 0, 3, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.ResetForRound();
        a.comboDamageRate = 1.0f;
        a.comboFlags = 0;
        attack.attackFlags = c.attackFlags;
        defend.frameFlags = c.frameFlags;
        b.counterHitFlag = c.flag;
        g_mode = c.mode;
        g_counterSetting = c.setting;
        world.effects.clear();
        // In the air, so that reaction 70 takes the knock-back as its speed.
        b.y = 100.0f;
        Arm();
        Build();
        // A fighter in a reaction keeps its combo running.
        if (c.comboHits > 0) {
            b.SetAction(51);
            b.currentFrameData = &defend;
        }
        a.comboHits = c.comboHits;
        m.ApplyHit(&a, &b);
        // Level 1 rises to 2 (four sparks instead of two on a combo's first
        // hit); damage x 4/3, knock-back x 1.5, juggle time x 3/2.
        EXPECT_EQ(b.actionId, 70);
        EXPECT_EQ(Sparks(201), c.comboHits > 0 ? 0 : c.counter ? 4 : 2);
        EXPECT_EQ(b.health, c.counter ? 10000 - 1333 : 9000);
        EXPECT_EQ(b.speedX, c.counter ? -3.0f : -2.0f);
        EXPECT_EQ(b.speedY, c.counter ? 1.5f : 1.0f);
        EXPECT_EQ(b.recoveryDelay, c.counter ? 30 : 20);
        EXPECT_EQ(Sparks(54), c.counter ? 1 : 0);
        EXPECT_EQ((a.comboFlags & 0x20) != 0, c.counter);
    }
}

// Level 2 after the counter raise: four sparks 201 on a combo's first hit,
// none while the defender still reels.
TEST_F(DornaHits, SparksOnTheFirstHitOnly) {
    attack.attackFlags = 0x400;
    defend.frameFlags = 0x1 | 0x40;
    Attack();
    EXPECT_EQ(Sparks(201), 4);
    EXPECT_EQ(Sparks(300), 1);
    EXPECT_EQ(world.sounds, std::vector<uint32_t>{12});
    Attack();
    EXPECT_EQ(Sparks(201), 4);
    EXPECT_EQ(Sparks(300), 2);
}

// The reaction by posture, height, the frame's own reactions and their
// counter-hit swaps, and the fall of a knock-out.
TEST_F(DornaHits, ReactionChoice) {
    struct Case {
        const char* name;
        uint32_t frameFlags, attackFlags;
        bool air;
        int16_t ground, airReaction;
        int16_t health;
        int32_t reaction;
    };
    // clang-format off
    const Case cases[] = {
        {"standing",           0x1,         0,     false, 0,  0,  10000, 51},
        {"standing, high",     0x1,         0x1,   false, 0,  0,  10000, 57},
        {"crouching",          0x2,         0,     false, 0,  0,  10000, 63},
        {"neither",            0,           0,     false, 0,  0,  10000, 0},
        {"ground reaction",    0x1,         0,     false, 80, 0,  10000, 80},
        {"counter swap 71",    0x1 | 0x40,  0x400, false, 71, 0,  10000, 74},
        {"counter swap 73",    0x1 | 0x40,  0x400, false, 73, 0,  10000, 88},
        {"air posture",        0x1 | 0x4,   0,     false, 80, 0,  10000, 70},
        {"in the air",         0x1,         0,     true,  80, 75, 10000, 75},
        {"air counter swap",   0x1 | 0x40,  0x400, true,  0,  71, 10000, 74},
        {"knock-out",          0x1,         0,     false, 80, 70, 500,   71},
        {"knock-out, own air", 0x1,         0,     false, 80, 76, 500,   76},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.ResetForRound();
        b.health = c.health;
        b.y = c.air ? 100.0f : 0.0f;
        defend.frameFlags = c.frameFlags;
        attack.attackFlags = c.attackFlags;
        attack.attackValues[F::kGroundReaction] = c.ground;
        attack.attackValues[F::kAirReaction] = c.airReaction;
        Arm();
        Build();
        m.ApplyHit(&a, &b);
        EXPECT_EQ(b.actionId, c.reaction);
    }
}

// A knock-out is reported once, even when a second hit lands in the same
// check before the down state is latched.
TEST_F(DornaHits, KnockOutReportedOnce) {
    attack.attackValues[F::kDamage] = 12000;
    Attack();
    EXPECT_EQ(b.health, 0);
    EXPECT_EQ(b.damageTaken, 12000);
    EXPECT_EQ(m.knockOuts, std::vector<Character*>{&b});
    // Same check (same health snapshot), the first hit's combo rate 0.8.
    Arm();
    m.ApplyHit(&a, &b);
    EXPECT_EQ(b.health, 0);
    EXPECT_EQ(m.knockOuts.size(), 1u);
    EXPECT_EQ(b.damageTaken, 12000 + 9600);
    // Once latched, a downed fighter loses nothing and is not hit again.
    b.latchedDown = 1;
    b.health = 10;
    Arm();
    m.ApplyHit(&a, &b);
    EXPECT_EQ(b.health, 10);
    b.latchedDown = 2;
    Attack();
    EXPECT_EQ(a.contactState, kContactFree);
}

// A fighter that got up again at 0 health (a story opponent whose next
// phase has not restored its health yet) is knocked out again by a hit or by
// direct damage: otherwise nothing could end that phase.
TEST_F(DornaHits, AFighterUpAgainAtZeroHealthIsKnockedOutAgain) {
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct damage" : "hit");
        m.knockOuts.clear();
        b.health = 0;
        b.down = b.latchedDown = 0;
        if (direct) {
            m.ApplyDamage(&a, &b, 100, 1000, 1, 0);
        } else {
            Arm();
            Build();
            m.ApplyHit(&a, &b);
        }
        EXPECT_EQ(b.health, 0);
        EXPECT_EQ(m.knockOuts, std::vector<Character*>{&b});
        // Down now: a second blow in the same check reports nothing more.
        if (direct) {
            m.ApplyDamage(&a, &b, 100, 1000, 1, 0);
        } else {
            Arm();
            m.ApplyHit(&a, &b);
        }
        EXPECT_EQ(m.knockOuts.size(), 1u);
    }
}

// Grazing a bullet: graze frame or timer, not against 0x800000, and with
// 0x1000000 only with 4 spirit to pay.
TEST_F(DornaHits, Graze) {
    struct Case {
        const char* name;
        uint32_t attackFlags, frameFlags;
        int16_t timer, spirit;
        bool grazed;
        int16_t spiritAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"graze frame",       0x400000,             0x1 | 0x400, 0,  1000, true,  1000},
        {"graze timer",       0x400000,             0x1,         10, 1000, true,  1000},
        {"melee",             0,                    0x1 | 0x400, 0,  1000, false, 1000},
        {"ungrazeable",       0xC00000,             0x1 | 0x400, 0,  1000, false, 1000},
        {"costly, 4 spirit",  0x1400000,            0x1 | 0x400, 0,  4,    true,  0},
        {"costly, 3 spirit",  0x1400000,            0x1 | 0x400, 0,  3,    false, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.ResetForRound();
        b.grazeTimer = c.timer;
        b.grazeCounter = 0;
        b.spirit = c.spirit;
        attack.attackFlags = c.attackFlags;
        defend.frameFlags = c.frameFlags;
        world.effects.clear();
        Attack();
        EXPECT_EQ(a.contactState, c.grazed ? kContactGrazed : kContactHit);
        EXPECT_EQ(b.grazeCounter, c.grazed ? 1 : 0);
        EXPECT_EQ(Sparks(52), c.grazed ? 1 : 0);
        EXPECT_EQ(b.health, c.grazed ? 10000 : 9000);
        EXPECT_EQ(b.spirit, c.spiritAfter);
        EXPECT_EQ(b.meleeHit, c.attackFlags & 0x400000 ? 0 : 1);
    }
}

// Resisting frames cancel their attack kind (both sides get contact 3);
// other pairs hit.
TEST_F(DornaHits, NullifyPairs) {
    struct Case {
        uint32_t attackFlags, frameFlags;
        bool nullified;
    };
    const Case cases[] = {{0x2000, 0x8000, true},   {0x4000, 0x10000, true},
                          {0x8000, 0x20000, true},  {0x10000, 0x40000, true},
                          {0x2000, 0x10000, false}, {0, 0x8000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.attackFlags << "/" << c.frameFlags);
        b.ResetForRound();
        attack.attackFlags = c.attackFlags;
        defend.frameFlags = 0x1 | c.frameFlags;
        Attack();
        EXPECT_EQ(a.contactState, c.nullified ? kContactCancelled : kContactHit);
        EXPECT_EQ(b.contactState, c.nullified ? kContactCancelled : 0);
        EXPECT_EQ(b.health, c.nullified ? 10000 : 9000);
    }
}

// Invulnerability timers and frames by attack kind; throws against the
// throw box only.
TEST_F(DornaHits, InvulnerabilityAndThrows) {
    struct Case {
        const char* name;
        uint32_t attackFlags, frameFlags;
        int16_t melee, bullet, thrown;
        bool hurtBox;
        bool connects;
    };
    // clang-format off
    const Case cases[] = {
        {"melee vs melee timer",   0,        0,      5, 0, 0, true,  false},
        {"melee vs melee frame",   0,        0x2000, 0, 0, 0, true,  false},
        {"melee vs bullet timer",  0,        0,      0, 5, 0, true,  true},
        {"bullet vs bullet timer", 0x400000, 0,      0, 5, 0, true,  false},
        {"bullet vs bullet frame", 0x400000, 0x4000, 0, 0, 0, true,  false},
        {"bullet vs melee timer",  0x400000, 0,      5, 0, 0, true,  true},
        {"piercing bullet, bullet timer", 0x440000, 0, 0, 5, 0, true, true},
        {"piercing bullet, melee timer",  0x440000, 0, 5, 0, 0, true, false},
        {"throw, no hurt box",     0x80,     0,      0, 0, 0, false, true},
        {"throw vs throw timer",   0x80,     0,      0, 0, 5, true,  false},
        {"throw vs 0x800 frame",   0x80,     0x800,  0, 0, 0, true,  false},
        {"throw vs 0x1000 frame",  0x80,     0x1000, 0, 0, 0, true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.ResetForRound();
        b.meleeInvulnerable = c.melee;
        b.bulletInvulnerable = c.bullet;
        b.throwInvulnerable = c.thrown;
        attack.attackFlags = c.attackFlags;
        defend.frameFlags = 0x1 | c.frameFlags;
        defend.hurtBoxes.clear();
        if (c.hurtBox) defend.hurtBoxes.push_back({-50, -100, 50, 0});
        Attack();
        EXPECT_EQ(b.health, c.connects ? 9000 : 10000);
    }
    // A throw needs the defender's throw box; a defender without one is
    // not thrown whatever its hurt boxes.
    b.ResetForRound();
    attack.attackFlags = 0x80;
    defend.frameFlags = 0x1;
    defend.pushBox.reset();
    defend.hurtBoxes = {{-50, -100, 50, 0}};
    Attack();
    EXPECT_EQ(b.health, 10000);
    // A falling fighter whose juggle time is used up cannot be hit.
    attack.attackFlags = 0;
    defend.pushBox = FrameBox{-30, -100, 30, 0};
    b.SetAction(70);
    b.y = 1.0f;
    b.recoveryDelay = 0;
    defend.hurtBoxes = {{-50, -300, 50, 0}};
    Attack();
    EXPECT_EQ(b.health, 10000);
}

// The whole check: a draining attacker heals by half of its damage at the
// end (not past its maximum, not once down), and a stealing one takes card
// gauge from the defender instead of giving it the damage's share.
TEST_F(DornaHits, CheckHitsSettlesTheAccumulators) {
    struct Case {
        float drain, steal;
        int16_t health, healthAfter;
        int16_t gauge, gaugeAfter;
    };
    // clang-format off
    const Case cases[] = {
        {0.5f, 0.0f, 5000, 5500,  0,   50},
        {0.5f, 0.0f, 9800, 10000, 0,   50},
        {0.5f, 0.0f, 0,    0,     0,   50},
        {0.0f, 1.0f, 5000, 5000,  300, 200},
        {0.0f, 0.0f, 5000, 5000,  0,   50},
    };
    // clang-format on
    attack.attackValues[F::kCardGainOnHit] = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drain << " " << c.steal << " " << c.health);
        b.ResetForRound();
        a.weatherFactors[0] = c.drain;
        a.weatherFactors[1] = c.steal;
        a.health = c.health;
        a.cardGauge = 0;
        b.cardGauge = c.gauge;
        Arm();
        m.CheckHits();
        EXPECT_EQ(b.health, 9000);
        EXPECT_EQ(a.health, c.healthAfter);
        EXPECT_EQ(a.cardGauge, 100);
        EXPECT_EQ(b.cardGauge, c.gaugeAfter);
    }
}

// Direct damage: the combo factor when asked, an immediate drain heal capped
// at the maximum, and the knock-out once.
TEST_F(DornaHits, ApplyDamage) {
    a.weatherFactors[0] = 0.5f;
    a.health = 9900;
    b.health = 2000;
    m.ApplyDamage(&a, &b, 1500, 500, 2, 0);
    EXPECT_EQ(b.health, 500);
    EXPECT_EQ(a.health, 10000);
    EXPECT_EQ(a.comboHits, 2);
    EXPECT_EQ(a.comboDamage, 1500);
    EXPECT_FLOAT_EQ(a.comboDamageRate, 0.5f);
    EXPECT_EQ(b.cardGauge, 75);
    // Not reeling: a new combo (rate 1 again), scaled against 500 of 10,000
    // health (x 0.715).
    m.ApplyDamage(&a, &b, 1000, 1000, 1, 1);
    EXPECT_EQ(b.health, 0);
    EXPECT_EQ(b.damageTaken, 1500 + 715);
    EXPECT_EQ(a.comboHits, 1);
    m.ApplyDamage(&a, &b, 1000, 1000, 1, 0);
    EXPECT_EQ(b.health, 0);
    EXPECT_EQ(m.knockOuts.size(), 1u);
}

// Objects for the object passes: a frame and boxes built at a position.
struct ObjectRig {
    Shot shot;
    F frame;
    ObjectRig(Character* owner, float x, int8_t facing) {
        shot.owner = owner;
        shot.opponent = owner->opponent;
        shot.x = x;
        shot.facing = facing;
        frame.hurtBoxes = {{-20, -20, 20, 20}};
        frame.attackBoxes = {{-20, -20, 20, 20}};
        frame.attackValues[F::kDamage] = 30;
        frame.attackValues[F::kAttackerHitStop] = 4;
        frame.hitEffect = 310;
        shot.currentFrameData = &frame;
        shot.remainingHits = 2;
        shot.health = 100;
    }
    void Build() { shot.BuildWorldHitBoxes(); }
};

// The clash table, row by row, on two touching objects of opposite sides;
// an object that gets a state also gets its hits less one.
TEST_F(DornaHits, ClashTable) {
    struct Case {
        int16_t rx, sx, ry, sy;
        int32_t x, y;  // 0: keeps its state
    };
    // clang-format off
    const Case cases[] = {
        {2, 0, 2, 0,  4, 4},
        {1, 0, 2, 0,  4, 8},
        {3, 0, 2, 0,  8, 4},
        {2, 0, 0, 5,  4, 0},
        {2, 0, 0, 2,  8, 5},
        {0, 0, 2, -1, 0, 4},
        {0, 0, 2, 0,  5, 8},
        {0, 3, 0, 1,  0, 4},
        {0, 1, 0, 3,  4, 0},
        {0, 2, 0, 2,  8, 8},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << "," << c.sx << " vs " << c.ry << "," << c.sy);
        ObjectRig x(&a, 600.0f, 1), y(&b, 610.0f, -1);
        x.shot.clashTier = c.rx;
        x.shot.clashStrength = c.sx;
        y.shot.clashTier = c.ry;
        y.shot.clashStrength = c.sy;
        x.Build();
        y.Build();
        m.hurtables[0] = {&x.shot};
        m.hurtables[1] = {&y.shot};
        m.CheckObjectClashes();
        EXPECT_EQ(x.shot.contactState, c.x);
        EXPECT_EQ(y.shot.contactState, c.y);
        EXPECT_EQ(x.shot.remainingHits, c.x ? 1 : 2);
        EXPECT_EQ(y.shot.remainingHits, c.y ? 1 : 2);
    }
    // Apart, destructible or reflecting objects do not clash.
    for (uint32_t flags : {0x40u, 0x80000u}) {
        ObjectRig x(&a, 600.0f, 1), y(&b, 610.0f, -1);
        y.frame.frameFlags = flags;
        x.Build();
        y.Build();
        m.hurtables[0] = {&x.shot};
        m.hurtables[1] = {&y.shot};
        m.CheckObjectClashes();
        EXPECT_EQ(x.shot.contactState, 0);
    }
    ObjectRig x(&a, 600.0f, 1), y(&b, 700.0f, -1);
    x.Build();
    y.Build();
    m.hurtables[0] = {&x.shot};
    m.hurtables[1] = {&y.shot};
    m.CheckObjectClashes();
    EXPECT_EQ(x.shot.contactState, 0);
    EXPECT_EQ(y.shot.contactState, 0);
}

// Same-side objects clash only when one of them hits its own side.
TEST_F(DornaHits, SameSideClashNeedsFlag0x100000) {
    for (uint32_t flags : {0u, 0x100000u}) {
        ObjectRig x(&a, 600.0f, 1), y(&a, 610.0f, 1);
        x.frame.attackFlags = flags;
        x.Build();
        y.Build();
        m.hurtables[0] = {&x.shot, &y.shot};
        m.hurtables[1].clear();
        m.CheckObjectClashes();
        EXPECT_EQ(x.shot.contactState, flags ? kContactClashWon : 0);
    }
}

// A clash spends a hit of each side: an object whose last hit went in an
// earlier clash of the same check clashes no more.
TEST_F(DornaHits, AnObjectOutOfHitsClashesNoMore) {
    ObjectRig x1(&a, 600.0f, 1), x2(&a, 605.0f, 1), y(&b, 610.0f, -1);
    y.shot.remainingHits = 1;
    x1.Build();
    x2.Build();
    y.Build();
    m.hurtables[0] = {&x1.shot, &x2.shot};
    m.hurtables[1] = {&y.shot};
    m.CheckObjectClashes();
    EXPECT_EQ(x1.shot.contactState, kContactClashWon);
    EXPECT_EQ(y.shot.contactState, kContactClashWon);
    EXPECT_EQ(y.shot.remainingHits, 0);
    EXPECT_EQ(x2.shot.contactState, kContactFree);
}

// A reflector turns a projectile back to its own owner's side; the
// projectile's no-reflect flag or attack flag 0x20000 keeps it, and a
// destructible one is hit instead.
TEST_F(DornaHits, ReflectionAndObjectHits) {
    struct Case {
        const char* name;
        uint8_t noReflect;
        uint32_t attackFlags, frameFlags;
        bool reflected, hit;
    };
    // clang-format off
    const Case cases[] = {
        {"reflected",                 0, 0,       0,    true,  false},
        {"no-reflect flag",           1, 0,       0,    false, false},
        {"0x20000",                   0, 0x20000, 0,    false, false},
        {"0x20000, destructible",     0, 0x20000, 0x40, false, true},
        {"reflected before it is hit", 0, 0,      0x40, true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRig mirror(&a, 600.0f, 1), bolt(&b, 610.0f, -1);
        mirror.frame.frameFlags = 0x80000;
        bolt.frame.attackFlags = c.attackFlags;
        bolt.frame.frameFlags = c.frameFlags;
        bolt.shot.noReflect = c.noReflect;
        mirror.Build();
        bolt.Build();
        m.participants[0] = {&mirror.shot};
        m.participants[1].clear();
        m.hurtables[0] = {&mirror.shot};
        m.hurtables[1] = {&bolt.shot};
        world.effects.clear();
        m.CheckObjectHits();
        EXPECT_EQ(bolt.shot.facing, c.reflected ? 1 : -1);
        EXPECT_EQ(bolt.shot.owner, c.reflected ? &a : &b);
        EXPECT_EQ(bolt.shot.opponent, c.reflected ? &b : &a);
        EXPECT_EQ(bolt.shot.reflectionCount, c.reflected ? 1 : 0);
        EXPECT_EQ(mirror.shot.reflectionCount, c.reflected ? 1 : 0);
        EXPECT_EQ(mirror.shot.contactState, c.hit ? kContactHitObject : 0);
        EXPECT_EQ(bolt.shot.health, c.hit ? 70 : 100);
        EXPECT_EQ(Sparks(310), c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(mirror.shot.hitStop, 4);
        }
    }
}

// A shot that is no reflector hits a destructible object of the other side,
// and one of its own side only with flag 0x100000; a target that is not
// destructible is left alone.
TEST_F(DornaHits, PlainShotsHitDestructibleObjects) {
    struct Case {
        const char* name;
        bool sameSide;
        uint32_t shotFlags, targetFrameFlags;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {"other side, destructible",          false, 0,        0x40, true},
        {"other side, not destructible",      false, 0,        0,    false},
        {"own side without 0x100000",         true,  0,        0x40, false},
        {"own side with 0x100000",            true,  0x100000, 0x40, true},
        {"own side, 0x100000, not destructible", true, 0x100000, 0,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRig shot(&a, 600.0f, 1), target(c.sameSide ? &a : &b, 610.0f, -1);
        shot.frame.attackFlags = c.shotFlags;
        target.frame.frameFlags = c.targetFrameFlags;
        shot.Build();
        target.Build();
        m.participants[0] = {&shot.shot};
        m.participants[1].clear();
        m.hurtables[0] = {&shot.shot};
        m.hurtables[1].clear();
        m.hurtables[c.sameSide ? 0 : 1].push_back(&target.shot);
        m.CheckObjectHits();
        EXPECT_EQ(shot.shot.contactState, c.hit ? kContactHitObject : 0);
        EXPECT_EQ(target.shot.health, c.hit ? 70 : 100);
    }
}

// Two fighters walking into each other at the same speed stop, and the
// overlap is split between them; one pinned at a wall never moves, the
// other is put beside it, and the pin goes once it leaves the wall.
TEST_F(DornaHits, PushBoxSeparationAndWallPins) {
    g_rightWallPin = g_leftWallPin = kNoPin;
    F pushA, pushB;
    pushA.pushBox = FrameBox{-30, -100, 30, 0};
    pushB.pushBox = FrameBox{-30, -100, 30, 0};
    a.currentFrameData = &pushA;
    b.currentFrameData = &pushB;
    a.x = 500.0f, b.x = 540.0f;
    a.speedX = b.speedX = 4.0f;  // each toward its facing
    m.SeparateFighters();
    // Boxes 470..530 and 510..570: 19 apart once the edge is left out.
    EXPECT_FLOAT_EQ(a.x, 490.5f);
    EXPECT_FLOAT_EQ(b.x, 549.5f);
    EXPECT_FLOAT_EQ(a.pushVelocity, -4.0f);
    EXPECT_FLOAT_EQ(b.pushVelocity, -4.0f);
    EXPECT_EQ(g_rightWallPin, kNoPin);

    // Only one walks: the pair drifts at half its speed.
    a.x = 500.0f, b.x = 540.0f;
    b.speedX = 0.0f;
    m.SeparateFighters();
    EXPECT_FLOAT_EQ(a.pushVelocity, 2.0f - 4.0f);
    EXPECT_FLOAT_EQ(b.pushVelocity, -2.0f);

    // Apart: no push.
    b.x = 700.0f;
    m.SeparateFighters();
    EXPECT_EQ(a.pushVelocity, 0.0f);
    EXPECT_EQ(b.pushVelocity, 0.0f);

    // b at the right wall (x + 40 >= 1,280) with a walking into it.
    a.x = 1200.0f, b.x = 1250.0f;
    a.speedX = 4.0f, b.speedX = 0.0f;
    m.SeparateFighters();
    EXPECT_EQ(g_rightWallPin, 1);
    EXPECT_FLOAT_EQ(b.x, 1250.0f);
    // Boxes 1170..1230 and 1220..1280: a steps back by 9.
    EXPECT_FLOAT_EQ(a.x, 1191.0f);
    // a's push toward the wall: pushes cancel the motion.
    EXPECT_FLOAT_EQ(a.pushVelocity, -4.0f);
    // The pin holds while b stays at the wall, even when a reaches it too.
    a.x = 1245.0f;
    m.SeparateFighters();
    EXPECT_EQ(g_rightWallPin, 1);
    EXPECT_FLOAT_EQ(b.x, 1250.0f);
    // Gone from the wall: released.
    b.x = 900.0f;
    a.x = 600.0f;
    m.SeparateFighters();
    EXPECT_EQ(g_rightWallPin, kNoPin);

    // Fighters at opposite walls take both pins at once.
    a.x = 1250.0f, b.x = 20.0f;
    m.SeparateFighters();
    EXPECT_EQ(g_rightWallPin, 0);
    EXPECT_EQ(g_leftWallPin, 1);

    // Without a push box in either frame nothing happens.
    pushB.pushBox.reset();
    a.x = 500.0f, b.x = 540.0f;
    m.SeparateFighters();
    EXPECT_EQ(a.x, 500.0f);
    g_rightWallPin = g_leftWallPin = kNoPin;
}

// The whole check with objects from the fighters' pools: what enters which
// list by its boxes, contact and hits, on its owner's side; an object's
// extra box counts as an attack box and, with flag 0x1000000, a hurt box.
TEST_F(DornaHits, CheckHitsListsTheObjects) {
    dornatest::WorldFighter p(0), q(1);
    p.SetOpponent(&q);
    q.SetOpponent(&p);
    p.ResetForRound();
    q.ResetForRound();
    m.fighters[0] = &p;
    m.fighters[1] = &q;
    F both, hurtOnly, none, extraOnly;
    both.attackBoxes = {{-20, -120, 20, -80}};
    both.hurtBoxes = {{-20, -120, 20, -80}};
    both.attackValues[F::kDamage] = 500;
    both.attackValues[F::kFlinch] = 100;
    hurtOnly.hurtBoxes = {{-20, -20, 20, 20}};
    extraOnly.frameFlags = 0x1000000;
    defend.hurtBoxes = {{-50, -200, 50, 0}};
    defend.frameFlags = 0x1;
    q.currentFrameData = &defend;
    p.currentFrameData = &none;

    dornatest::WorldObject* shot = p.Spawn(800);
    dornatest::WorldObject* spent = p.Spawn(800);
    dornatest::WorldObject* idle = p.Spawn(800);
    dornatest::WorldObject* extra = p.Spawn(800);
    dornatest::WorldObject* theirs = q.Spawn(800);
    ASSERT_TRUE(shot && spent && idle && extra && theirs);
    // The shot flies at q (x 800); the others stay where p is (480).
    shot->x = 790.0f;
    shot->currentFrameData = &both;
    shot->remainingHits = 1;
    spent->currentFrameData = &both;
    spent->contactState = kContactHit;  // hurt boxes only now
    idle->currentFrameData = &none;
    extra->currentFrameData = &extraOnly;
    extra->extraAttackBox = std::make_unique<ExtraAttackBox>();
    extra->extraAttackBox->left = extra->extraAttackBox->top = -5;
    extra->extraAttackBox->right = extra->extraAttackBox->bottom = 5;
    extra->remainingHits = 1;
    extra->y = 300.0f;  // out of everyone's way
    theirs->currentFrameData = &hurtOnly;
    theirs->x = 100.0f;

    m.CheckHits();
    using V = std::vector<AttackObject*>;
    using O = std::vector<CharacterObject*>;
    EXPECT_EQ(m.attackers[0], (V{shot, extra}));
    EXPECT_EQ(m.hurtables[0], (O{shot, spent, extra}));
    EXPECT_EQ(m.participants[0], (V{shot, spent, extra}));
    EXPECT_EQ(m.attackers[1], V{});
    EXPECT_EQ(m.hurtables[1], O{theirs});
    EXPECT_EQ(m.participants[1], V{theirs});
    // The shot hit q: its own contact, and the damage on q.
    EXPECT_EQ(shot->contactState, kContactHit);
    EXPECT_EQ(q.health, 9500);
    EXPECT_EQ(p.comboHits, 1);

    // An object of a fighter that is down does not connect.
    q.health = 10000;
    shot->contactState = kContactFree;
    shot->remainingHits = 1;
    p.down = 1;
    m.CheckHits();
    EXPECT_EQ(p.latchedDown, 1);
    EXPECT_EQ(q.health, 10000);
    p.objectManager->Clear();
    q.objectManager->Clear();
}

// The box tests of the earlier game: rotated against plain by the corner
// and edge products, rotated against rotated by the corners, and every pair
// narrowing the hit rectangle (no early exit).
TEST_F(DornaHits, OrientedBoxTests) {
    // A diamond: corner A (0, 10), edges u (10, -10) and v (10, 10),
    // opposite corner C (20, 10).
    const FrameBox diamond{0, 10, 20, 10};
    const OrientedBoxEdges d{10, -10, 10, 10};
    struct Case {
        const char* name;
        FrameBox q;
        bool overlap;
    };
    const Case cases[] = {
        {"centre", {8, 8, 12, 12}, true},
        {"inside the span, outside the diamond", {0, 0, 3, 3}, false},
        {"lower left, outside", {0, 17, 3, 20}, false},
        {"right corner", {18, 8, 30, 12}, true},
        {"outside the span", {21, 8, 30, 12}, false},
        {"touching the left corner", {-5, 8, 0, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.ResetHitRect();
        EXPECT_EQ(m.OverlapOrientedBox(diamond, d, c.q), c.overlap);
        if (c.overlap) {
            // The x span and the top's vertical span (0 .. 20) narrow it.
            EXPECT_EQ(m.hitRect.left, std::max(0, c.q.left));
            EXPECT_EQ(m.hitRect.top, std::max(0, c.q.top));
        }
    }
    // Two diamonds: a corner of the second inside the first, and apart.
    m.ResetHitRect();
    EXPECT_TRUE(m.OverlapOrientedBoxes(diamond, d, FrameBox{15, 10, 35, 10}, d));
    EXPECT_EQ(m.hitRect.left, 15);
    EXPECT_EQ(m.hitRect.right, 20);
    EXPECT_FALSE(m.OverlapOrientedBoxes(diamond, d, FrameBox{21, 10, 41, 10}, d));
    // Products that leave 32 bits still decide.
    const FrameBox big{0, 1000000, 2000000, 1000000};
    const OrientedBoxEdges bigEdges{1000000, -1000000, 1000000, 1000000};
    EXPECT_TRUE(m.OverlapOrientedBox(big, bigEdges, FrameBox{999990, 999990, 1000010, 1000010}));
    EXPECT_FALSE(m.OverlapOrientedBox(big, bigEdges, FrameBox{0, 0, 100, 100}));

    // Lists: a rotated hurt box is tested with itself first; both
    // overlapping pairs narrow the rectangle.
    Shot x, y;
    x.attackBoxCount = 2;
    x.worldAttackBoxes[0] = {0, 0, 10, 10};
    x.worldAttackBoxes[1] = {5, 5, 30, 30};
    y.hurtBoxCount = 1;
    y.worldHurtBoxes[0] = diamond;
    y.rotatedHurtBoxes[0] = d;
    y.hurtBoxRotation[0] = &y.rotatedHurtBoxes[0];
    m.ResetHitRect();
    EXPECT_TRUE(m.OverlapAttackBoxes(x, y));
    EXPECT_EQ(m.hitRect.left, 5);
    EXPECT_EQ(m.hitRect.top, 5);
    EXPECT_EQ(m.hitRect.right, 10);
    EXPECT_EQ(m.hitRect.bottom, 10);
    // A throw box only when the defender has one.
    EXPECT_FALSE(m.OverlapThrowBox(x, y));
    y.worldCollisionBox = {8, 8, 12, 12};
    y.collisionBox = &y.worldCollisionBox;
    EXPECT_TRUE(m.OverlapThrowBox(x, y));
}

// The object passes skip pairs whose box bounds are apart: no pair that
// the earlier game's own box tests find touching may be among them.
TEST_F(DornaHits, BoundsNeverHideAPairTheBoxTestsFindTouching) {
    const std::vector<fixtures::BoxList> lists = fixtures::RandomBoxLists(601, 12345);
    std::vector<std::unique_ptr<Shot>> shots;
    for (const fixtures::BoxList& l : lists) {
        auto& s = *shots.emplace_back(std::make_unique<Shot>());
        s.hurtBoxCount = static_cast<uint8_t>(l.boxes.size());
        for (size_t i = 0; i < l.boxes.size(); ++i) {
            s.worldHurtBoxes[i] = l.boxes[i];
            if (l.slots[i]) s.rotatedHurtBoxes[i] = *l.slots[i];
            s.hurtBoxRotation[i] = l.slots[i] ? &s.rotatedHurtBoxes[i] : nullptr;
        }
    }
    const int touching = fixtures::ExpectBoundsShowEveryTouchingPair(
        lists, [&](size_t i, size_t j) { return m.OverlapHurtBoxes(*shots[i], *shots[j]); });
    EXPECT_GT(touching, 100);  // the set is dense enough to mean something
}

// Match start and the frame's end on a character manager with two fighters.
TEST_F(DornaHits, BeginMatchAndTheWorldStep) {
    CharacterFactorySeam saved = g_characterFactorySeam;
    g_characterFactorySeam.construct[0] = [](const PlayerSetup& s) -> Character* {
        return new TestFighter(s);
    };
    struct Calls {
        int hudReset = 0, hudUpdate = 0, practiceReset = 0, practiceUpdate = 0;
    };
    static Calls calls;
    calls = {};
    fixtures::ScopedSeam<BattleManagerSeam> seam{g_battleManagerSeam};
    seam->getGameMode = [] { return g_mode; };
    seam->resetHud = [] { ++calls.hudReset; };
    seam->updateHud = [] { ++calls.hudUpdate; };
    seam->resetPractice = [] { ++calls.practiceReset; };
    seam->updatePractice = [] { ++calls.practiceUpdate; };
    {
        CharacterManager manager;
        PlayerSetup left, right;
        right.side = 1;
        manager.CreateCharacter(0, left);
        manager.CreateCharacter(1, right);
        g_battleFrame = 77;
        g_weatherTimer = 500;
        ::g_activeWeather = 3;
        g_groundHeights[10] = 5.0f;
        g_rightWallPin = 0;
        g_leftWallPin = 1;
        m.stateFrame = 9;
        m.roundStartFlag = 1;
        m.storedResult = 2;
        m.state = kBattleFight;
        m.BeginMatch();
        Character* f0 = manager.GetCharacter(0);
        Character* f1 = manager.GetCharacter(1);
        ASSERT_TRUE(f0 && f1);
        EXPECT_EQ(m.fighters[0], f0);
        EXPECT_EQ(m.fighters[1], f1);
        EXPECT_EQ(f0->opponent, f1);
        EXPECT_EQ(f1->opponent, f0);
        EXPECT_EQ(f1->x, 800.0f);  // the round reset ran
        EXPECT_TRUE(manager.IsSlotReady(0) && manager.IsSlotReady(1));
        EXPECT_EQ(g_battleFrame, 0u);
        EXPECT_EQ(g_weatherTimer, 0);
        EXPECT_EQ(::g_activeWeather, 16);
        EXPECT_EQ(f0->weather, 16);  // not the last match's
        EXPECT_EQ(g_groundHeights[10], 0.0f);
        EXPECT_EQ(g_rightWallPin, kNoPin);  // not the last match's
        EXPECT_EQ(g_leftWallPin, kNoPin);
        EXPECT_EQ(m.stateFrame, 0u);
        EXPECT_EQ(m.roundStartFlag, 0);
        EXPECT_EQ(m.storedResult, 0);
        EXPECT_EQ(m.state, kBattleIntro);
        EXPECT_EQ(calls.hudReset, 1);
        EXPECT_EQ(calls.practiceReset, 1);

        // The world step: the practice update outside network play, and the
        // frame counter; the frame's end clears the round-start flag.
        for (int32_t mode : {3, 4, 5, 8}) {
            g_mode = mode;
            m.UpdateWorld();
        }
        EXPECT_EQ(calls.practiceUpdate, 2);
        EXPECT_EQ(g_battleFrame, 4u);
        m.roundStartFlag = 1;
        m.FinishFrame();
        EXPECT_EQ(m.roundStartFlag, 0);
        EXPECT_EQ(calls.hudUpdate, 1);
        EXPECT_EQ(g_battleFrame, 5u);
        m.fighters[0] = m.fighters[1] = nullptr;
    }
    g_characterFactorySeam = saved;
}

// Releasing the attack buttons keeps the stick and buttons 4 and 5;
// releasing all input keeps nothing.
TEST_F(DornaHits, ReleaseInput) {
    auto press = [](Character& f) {
        f.stickX = 3;
        f.stickY = -2;
        for (int i = 0; i < 6; ++i) {
            f.buttons[i] = 5;
            f.releaseDurations[i] = 4;
            f.bufferedInput.pressed[i] = 1;
        }
        f.bufferedInput.stickX = 1;
        f.bufferTimer = 7;
        f.commandBits = f.xCommandBits = 0xFF;
    };
    press(a);
    press(b);
    m.ReleaseAttackButtons();
    for (Character* f : {static_cast<Character*>(&a), static_cast<Character*>(&b)}) {
        EXPECT_EQ(f->stickX, 3);
        EXPECT_EQ(f->stickY, -2);
        EXPECT_EQ(std::vector<int32_t>(f->buttons, f->buttons + 6),
                  (std::vector<int32_t>{0, 0, 0, 5, 5, 0}));
        EXPECT_EQ(std::vector<int32_t>(f->releaseDurations, f->releaseDurations + 6),
                  (std::vector<int32_t>{0, 0, 0, 4, 4, 0}));
        EXPECT_EQ(f->bufferedInput.pressed[3], 1);
        EXPECT_EQ(f->bufferedInput.pressed[5], 0);
        EXPECT_EQ(f->xCommandBits, 0u);
    }
    m.ReleaseAllInput();
    for (Character* f : {static_cast<Character*>(&a), static_cast<Character*>(&b)}) {
        EXPECT_EQ(f->stickX, 0);
        EXPECT_EQ(f->stickY, 0);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(f->buttons[i], 0);
            EXPECT_EQ(f->releaseDurations[i], 0);
            EXPECT_EQ(f->bufferedInput.pressed[i], 0);
        }
        EXPECT_EQ(f->bufferedInput.stickX, 0);
        EXPECT_EQ(f->bufferTimer, 0);
        EXPECT_EQ(f->commandBits, 0u);
        EXPECT_EQ(f->xCommandBits, 0u);
    }
}

TEST(DornaContactNames, ClashStatesAreNamedAsTheClashRulesSetThem) {
    // The clash table above sets 5 on an object overpowered by a stronger one
    // and 4 on any other that does not prevail.
    EXPECT_EQ(4, kContactClashed);
    EXPECT_EQ(5, kContactClashLost);
    EXPECT_EQ(8, kContactClashWon);
}

}  // namespace dorna::hit_test
