// Bexla's class, the head of her update, her movement actions and
// knock-downs, her script commands, and the invariants every action keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/CharacterObject.h"
#include "battle/StateHash.h"
#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::LiveObjectIds;
using bexlatest::LiveObjects;
using bexlatest::Pair;
using bexlatest::Step;
using bexlatest::World;

bool Resting(const Bexla& f) { return f.actionId == kActionStand || f.actionId == kActionCrouch; }

// The tests read the set the build wrote: it must be the generator's.
TEST(BexlaWorld, BuildWrittenPatternSetIsTheGenerators) {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(fixtures::ReadBytes(std::string(tools) + "/bexla-synthetic.pat") ==
                bexlatest::SyntheticPatternFile());
}

TEST(BexlaClass, FactoryBuildsBexlaForIdZeroWithAFullPool) {
    World world;
    ASSERT_NE(g_characterFactorySeam.construct[kBexlaCharacterId], nullptr);
    PlayerSetup setup;
    std::unique_ptr<Character> c(g_characterFactorySeam.construct[kBexlaCharacterId](setup));
    auto* b = dynamic_cast<Bexla*>(c.get());
    ASSERT_NE(b, nullptr);
    auto* pool = dynamic_cast<CharacterObjectManager<Bexla, BexlaObject>*>(b->objectManager);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PoolSlots(), 256u);
    EXPECT_TRUE(LiveObjects(*b) == 0);
}

TEST(BexlaClass, RoundResetClearsTheChainAndLowersTheShadow) {
    World world;
    Pair p;
    p.a->chainTimer = 500;
    p.a->chainHits = 5;
    p.a->chainHitCounted = 1;
    p.a->reactionObjectOut = 1;
    p.a->ResetForRound();
    EXPECT_EQ(p.a->chainTimer, 0);
    EXPECT_EQ(p.a->chainHits, 0);
    EXPECT_EQ(p.a->chainHitCounted, 0);
    EXPECT_EQ(p.a->reactionObjectOut, 0);
    EXPECT_EQ(p.a->shadowOffset, -6.0f);
}

// ---- Hit chain ---------------------------------------------------------------------

struct ChainCase {
    const char* name;
    bool bothWonARound;
    int16_t attackAction;  // the action the hits land in
    bool music;
    bool finisherDuringAttack;
};

// clang-format off
const ChainCase kChainCases[] = {
    {"neutral action, no round won",  false, 0,   false, true},
    {"neutral action, both won one",  true,  0,   true,  true},
    {"attack action waits",           false, 300, false, false},
};
// clang-format on

TEST(BexlaHead, SeventhCountedContactStartsTheFinisherFromANeutralAction) {
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(c.name);
        World world;
        Pair p;
        Bexla& a = *p.a;
        if (c.bothWonARound) a.roundWins = p.b->roundWins = 1;
        a.chainTimer = 900;
        for (int hit = 0; hit < 7; ++hit) {
            a.SetAction(c.attackAction);
            a.chainHitCounted = 0;
            a.contactState = 1;
            a.Update();
            // The same contact on the next tick does not count twice.
            if (a.actionId == 669) break;
            a.Update();
        }
        EXPECT_EQ(a.chainHits, 7);
        EXPECT_EQ(world.recorder.music.size(), c.music ? 1u : 0u);
        EXPECT_EQ(a.actionId == 669, c.finisherDuringAttack);
        if (!c.finisherDuringAttack) {
            a.contactState = 0;
            a.SetAction(0);
            a.Update();
            EXPECT_EQ(a.actionId, 669) << "waits until a neutral action";
        }
    }
}

TEST(BexlaHead, ChainWindowClosesWhenEitherFighterIsDown) {
    World world;
    Pair p;
    p.a->chainTimer = 900;
    p.b->health = 0;
    p.a->Update();
    EXPECT_EQ(p.a->chainTimer, -1);
    p.a->Update();
    EXPECT_EQ(p.a->chainTimer, -1) << "a closed window no longer counts";
}

TEST(BexlaHead, FreezeStillRunsTheHeadButNoActionCode) {
    World world;
    Pair p;
    Bexla& a = *p.a;
    a.SetAction(150);
    a.hitStop = 5;
    a.Update();
    EXPECT_EQ(LiveObjectIds(a), std::vector<int16_t>{998}) << "the guard shield is the head's";
    EXPECT_EQ(a.actionTicks, 0) << "no animation during hit-stop";
    a.hitStop = 0;
    p.b->timeStop = 3;
    a.Update();
    EXPECT_EQ(a.actionTicks, 0) << "no animation during the opponent's time stop";
}

TEST(BexlaHead, GuardShieldSpawnsOnceAcrossGuardIdsAndClearsWhenGuardEnds) {
    World world;
    Pair p;
    Bexla& a = *p.a;
    a.SetAction(150);
    Step(a);
    a.SetAction(154);
    Step(a);
    EXPECT_EQ(LiveObjectIds(a), std::vector<int16_t>{998});
    const CharacterObject* shield = a.objectManager->GetObjectList().front();
    EXPECT_FLOAT_EQ(shield->x, a.x + 57.0f);
    EXPECT_FLOAT_EQ(shield->y, a.y + 60.0f);
    a.SetAction(0);
    Step(a);
    EXPECT_EQ(a.fighterFlags[1], 0);
    for (int i = 0; i < 60 && LiveObjects(a) > 0; ++i) Step(a);
    EXPECT_EQ(LiveObjects(a), 0u) << "the faded shield returns to the pool";
}

TEST(BexlaHead, StoryBreakOpensA300TickWindowThenTheNextPhase) {
    World world;
    Pair p;
    Bexla& a = *p.a;
    a.controlMode = kControlStoryCards;
    a.hand.push_back(HandCard{5, 1, {}});
    a.handCount = 1;
    a.gaugeMode = 1;  // phase running
    a.damageTally = a.maxHealth;
    a.Update();
    EXPECT_EQ(a.actionId, 149);
    // The window step of the same tick already counted it.
    EXPECT_EQ(a.gaugeValue, 299);
    EXPECT_EQ(a.gaugeMaximum, 300);
    EXPECT_EQ(a.emblemState, 2);
    int ticks = 1;
    while (a.gaugeValue > 0 && ticks < 400) {
        EXPECT_EQ(a.recoveryDelay, 6000);
        EXPECT_EQ(a.defenceFactor, 1.0f);
        a.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 300);
    EXPECT_EQ(a.gaugeMode, 1) << "next phase";
    EXPECT_EQ(a.damageTally, 0);
    EXPECT_EQ(a.fighterCounters[3], 1);
    // The gauge (with the bar it makes) beside the knock-down's attachment.
    const CharacterObject* gauge = nullptr;
    for (CharacterObject* o : a.objectManager->GetObjectList())
        if (o->actionId == kObjectSpecialGauge && !gauge) gauge = o;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->x, 180.0f);
    EXPECT_EQ(gauge->y, 130.0f);
    EXPECT_EQ(gauge->layer, 2);
}

TEST(BexlaHead, StoryPhaseFactorsFollowTheFrontCardAndTheFrameWeakness) {
    struct Case {
        uint16_t card;
        int16_t weakness;
        float factor;
        int16_t emblem;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 2.0f, 1}, {3, 2, 8.0f, 3}, {4, 1, 6.0f, 3}, {9, 2, 12.0f, 3}, {14, 1, 3.0f, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        World world;
        Pair p;
        Bexla& a = *p.a;
        a.controlMode = kControlStoryCards;
        a.hand.push_back(HandCard{c.card, 1, {}});
        a.handCount = 1;
        a.attackFrame->extraValues[2] = c.weakness;
        a.Update();
        EXPECT_EQ(a.damageTallyFactor, c.factor) << c.card;
        EXPECT_EQ(a.emblemState, c.emblem) << c.card;
        EXPECT_EQ(a.defenceFactor, 0.25f);
        a.attackFrame->extraValues[2] = 0;
    }
    // A card past the phase cards leaves the factors as they were.
    World world;
    Pair p;
    p.a->controlMode = kControlStoryCards;
    p.a->hand.push_back(HandCard{16, 1, {}});
    p.a->handCount = 1;
    p.a->Update();
    EXPECT_EQ(p.a->damageTallyFactor, 1.0f);
    EXPECT_EQ(p.a->defenceFactor, 1.0f);
}

// ---- Movement ------------------------------------------------------------------------

void NoInput(Bexla&) {}

// The actions passed through until the fighter rests (or the bound).
std::vector<int> RunToRest(Bexla& f, const std::function<void(Bexla&)>& perTick,
                           const std::function<void(Bexla&)>& everyTick = nullptr,
                           int bound = 600) {
    std::vector<int> chain{f.actionId};
    for (int i = 0; i < bound; ++i) {
        if (perTick) perTick(f);
        Step(f);
        if (everyTick) everyTick(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
        if (Resting(f) && i > 0) break;
    }
    return chain;
}

TEST(BexlaMovement, ActionsReachTheirRestThroughTheirChains) {
    struct Row {
        const char* name;
        int16_t action;
        std::function<void(Bexla&)> setUp;
        std::function<void(Bexla&)> perTick;
        std::vector<int> chain;
    };
    auto air = [](float h) { return [h](Bexla& f) { f.y = h; }; };
    auto knock = [](float vx, float vy, float h, bool hard) {
        return [=](Bexla& f) {
            f.y = h;
            f.knockBackX = vx;
            f.knockBackY = vy;
            f.hardKnockdown = hard;
        };
    };
    auto holdForward = [](Bexla& f) { f.stickX = f.facing; };
    // clang-format off
    const Row rows[] = {
        {"crouching down",         1,   nullptr, NoInput, {1, 2}},
        {"standing up",            3,   nullptr, NoInput, {3, 0}},
        {"straight jump",          6,   nullptr, NoInput, {6, 10, 0}},
        {"fall",                   9,   air(200), NoInput, {9, 10, 0}},
        {"jump off no ground",     6,   air(50), NoInput, {6, 9, 10, 0}},
        {"dash off no ground",     200, air(50), NoInput, {200, 9, 10, 0}},
        {"landing held down",      10,  nullptr, [](Bexla& f) { f.stickY = 1; }, {10, 2}},
        {"forward roll",           197, nullptr, NoInput, {197, 0}},
        {"dash released",          200, nullptr, NoInput, {200, 204, 0}},
        {"dash held forward",      200, nullptr, holdForward, {200, 204, 0}},
        {"dash pushed up",         200, nullptr, [](Bexla& f) { f.stickY = f.sequenceIndex == 1 ? -1 : 0; },
                                                  {200, 211, 10, 0}},
        {"back dash",              201, nullptr, NoInput, {201, 0}},
        {"air dash",               202, air(150), NoInput, {202, 10, 0}},
        {"guard-cancel air dash",  226, air(5000), NoInput, {226, 9, 10, 0}},
        {"high jump",              208, nullptr, NoInput, {208, 10, 0}},
        {"flight released",        214, nullptr, NoInput, {214, 10, 0}},
        {"knock-down soft",        71,  knock(6, 8, 100, false), NoInput, {71, 97, 98, 199, 0}},
        {"knock-down hard",        71,  knock(6, 8, 100, true),  NoInput, {71, 89, 97, 98, 199, 0}},
        {"spin to the ground",     149, nullptr, NoInput, {149, 97, 98, 199, 0}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World world;
        Pair p;
        Bexla& f = *p.a;
        f.spirit = 1000;
        if (r.setUp) r.setUp(f);
        f.SetAction(r.action);
        EXPECT_EQ(RunToRest(f, r.perTick), r.chain);
    }
}

TEST(BexlaMovement, DashRunLengthsHeldAndReleased) {
    struct Case {
        int16_t action;
        bool held;
        int ticksInRun;
    };
    // clang-format off
    const Case cases[] = {{200, true, 46}, {200, false, 6}, {223, false, 12}};
    // clang-format on
    for (const Case& c : cases) {
        World world;
        Pair p;
        Bexla& f = *p.a;
        f.SetAction(c.action);
        int run = 0;
        for (int i = 0; i < 200 && f.actionId == c.action; ++i) {
            f.stickX = c.held ? f.facing : 0;
            Step(f);
            if (f.actionId == c.action && f.sequenceIndex == 1) ++run;
        }
        EXPECT_EQ(f.actionId, 204) << c.action << (c.held ? " held" : " released");
        EXPECT_EQ(run + 1, c.ticksInRun) << c.action << (c.held ? " held" : " released");
    }
}

TEST(BexlaMovement, JumpTakeOffAndFallSpeeds) {
    struct Case {
        int16_t action;
        float vx, vy;
    };
    // clang-format off
    const Case cases[] = {{6, 0.0f, 15.0f}, {7, 4.0f, 15.0f}, {8, -4.0f, 15.0f},
                          {208, 0.0f, 20.0f}, {209, 8.0f, 17.5f}, {212, 9.0f, 15.0f}};
    // clang-format on
    for (const Case& c : cases) {
        World world;
        Pair p;
        Bexla& f = *p.a;
        f.SetAction(c.action);
        while (f.sequenceIndex == 0) {
            EXPECT_EQ(f.y, 0.0f) << "no take-off while sequence 0 shows";
            Step(f);
        }
        EXPECT_EQ(f.speedX, c.vx) << c.action;
        EXPECT_EQ(f.speedY, c.vy) << c.action;
        float lowest = 0.0f;
        bool grazedRising = true;
        while (f.actionId == c.action) {
            const bool rising = f.speedY > 0.0f;
            Step(f);
            if (rising && c.action >= 208 && f.grazeTimer < 1) grazedRising = false;
            lowest = std::min(lowest, f.speedY);
        }
        if (c.action >= 208) {
            EXPECT_TRUE(grazedRising) << c.action;
            EXPECT_GE(lowest, -20.0f) << "high jumps fall at most 20 per tick";
        }
        EXPECT_EQ(f.actionId, kActionLand);
        EXPECT_EQ(f.y, 0.0f);
    }
}

TEST(BexlaMovement, FlightStaysBelowTheCeilingAndEndsWithoutSpirit) {
    World world;
    Pair p;
    Bexla& f = *p.a;
    f.spirit = 1000;
    f.flightAngle = 90.0f;
    f.SetAction(214);
    float highest = 0.0f;
    for (int i = 0; i < 400 && f.actionId == 214 && f.spirit > 0; ++i) {
        f.buttons[3] = 1 + i;
        f.stickY = -1;
        f.spirit = 1000;
        Step(f);
        highest = std::max(highest, f.y);
    }
    EXPECT_LE(highest, 680.0f + 10.0f) << "upward speed is cut above 680";
    EXPECT_GT(highest, 600.0f);
    EXPECT_TRUE(std::count(world.recorder.systemSounds.begin(), world.recorder.systemSounds.end(),
                           31u) == 1);
    // Spirit gone: the flight ends on the next flying tick.
    f.spirit = 0;
    const int16_t before = f.sequenceIndex;
    ASSERT_GE(before, 1);
    ASSERT_LE(before, 4);
    Step(f);
    EXPECT_TRUE(f.sequenceIndex == 5 || f.sequenceIndex == 6);
}

TEST(BexlaMovement, WallSlamLandsAtHeightZeroAndSpawnsOneAttachment) {
    World world;
    Pair p;
    Bexla& f = *p.a;
    g_groundHeights[40] = 30.0f;  // raised ground under the wall
    f.x = 40.0f;
    f.y = 150.0f;
    f.knockBackX = 30.0f;
    f.knockBackY = 2.0f;
    f.SetAction(74);
    std::vector<int> chain{74};
    for (int i = 0; i < 300 && f.actionId != 97; ++i) {
        Step(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
    }
    EXPECT_EQ(chain, (std::vector<int>{74, 76, 97}));
    EXPECT_EQ(f.y, 0.0f) << "76 lands at height 0, not on the ground under her";
    const std::vector<int16_t> ids = LiveObjectIds(f);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 951), 1);
    EXPECT_EQ(f.reactionObjectOut, 1);
}

// ---- Script commands --------------------------------------------------------------

TEST(BexlaScript, CommandResultsAndEffects) {
    struct Case {
        int32_t command;
        int16_t actionBefore;
        bool result;
        int16_t actionAfter;
    };
    // clang-format off
    const Case cases[] = {
        {5, 300, false, 0},     {7, 300, true, 300},   {7, 0, false, 0},
        {102, 0, true, 0},      {102, 700, false, 700}, {110, 0, false, 796},
        {401, 0, true, 0},      {403, 780, true, 780},  {404, 0, false, 788},
        {999, 0, true, 0},      {12345, 0, true, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        World world;
        Pair p;
        p.a->SetAction(c.actionBefore);
        EXPECT_EQ(p.a->RunScriptCommand(c.command), c.result) << c.command;
        EXPECT_EQ(p.a->actionId, c.actionAfter) << c.command;
    }
}

TEST(BexlaScript, CameraCountdownWaitsSixtyRounds) {
    World world;
    Pair p;
    EXPECT_FALSE(p.a->RunCharacterScriptCommand(1));
    int calls = 1;
    while (p.a->RunCharacterScriptCommand(2) && calls < 10000) ++calls;
    // 128 calls bring counter A from 640 to 0 (the last one counts B once),
    // then every call counts B until it passes 59.
    EXPECT_EQ(calls, 128 + 59);
}

TEST(BexlaScript, Command400SpawnsTheAttachmentOnlyWhenNoneIsOut) {
    for (const int16_t out : {0, 1}) {
        World world;
        Pair p;
        p.a->reactionObjectOut = out;
        EXPECT_FALSE(p.a->RunScriptCommand(400));
        EXPECT_EQ(p.a->actionId, 780);
        EXPECT_EQ(p.a->x, 800.0f);
        EXPECT_EQ(p.a->y, 960.0f);
        EXPECT_EQ(LiveObjects(*p.a), out ? 0u : 1u);
    }
}

// ---- Invariants over every action ---------------------------------------------------

// The ids Bexla's own movement and knock-down code handles.
std::vector<int16_t> OwnActionIds() {
    std::vector<int16_t> ids;
    for (int id : {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  71,  72,  73,  74,  75,
                   76,  77,  78,  88,  89,  145, 149, 197, 198, 199, 200, 201, 202, 203, 204, 208,
                   209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226})
        ids.push_back(static_cast<int16_t>(id));
    return ids;
}

struct MirrorTrace {
    std::vector<float> x, y;
    std::vector<int> actions;
};

MirrorTrace RunMirrored(int16_t action, int8_t facing) {
    World world;
    Pair p;
    Bexla& f = *p.a;
    f.x = 640.0f;
    f.facing = facing;
    p.b->x = 640.0f + 300.0f * facing;
    f.y = 120.0f;
    f.knockBackX = 9.0f;
    // The slides without a gravity step of their own are knocked downward.
    const bool slide = action == 73 || action == 75 || action == 88;
    f.knockBackY = slide ? -6.0f : 6.0f;
    f.spirit = 400;
    f.flightAngle = 45.0f;
    f.SetAction(action);
    MirrorTrace t;
    for (int i = 0; i < 900; ++i) {
        f.stickX = f.stickY = 0;
        Step(f);
        t.x.push_back(f.x - 640.0f);
        t.y.push_back(f.y);
        t.actions.push_back(f.actionId);
        EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.speedX) ||
                     std::isnan(f.speedY) || std::isnan(f.rotationZ))
            << action;
        if (Resting(f) && i > 0 && f.y == 0.0f) break;
    }
    // Every object ends, and the pool has not grown.
    for (int i = 0; i < 600 && LiveObjects(f) > 0; ++i) {
        f.SetAction(0);
        Step(f);
    }
    EXPECT_EQ(LiveObjects(f), 0u) << action;
    auto* pool = static_cast<CharacterObjectManager<Bexla, BexlaObject>*>(f.objectManager);
    EXPECT_EQ(pool->PoolSlots(), 256u) << action;
    return t;
}

TEST(BexlaInvariants, EveryActionRestsWithinBoundWithoutNaNAndMirrorsByFacing) {
    const bexlatest::SharedPatterns shared;
    for (int16_t action : OwnActionIds()) {
        SCOPED_TRACE(action);
        const MirrorTrace right = RunMirrored(action, 1);
        const MirrorTrace left = RunMirrored(action, -1);
        ASSERT_FALSE(right.actions.empty());
        EXPECT_TRUE(right.actions.back() == kActionStand || right.actions.back() == kActionCrouch)
            << "rests within 900 ticks, ends in " << right.actions.back();
        ASSERT_EQ(right.actions, left.actions);
        for (size_t i = 0; i < right.x.size(); ++i) {
            // Positions either side of 640 sit on different float grids.
            EXPECT_NEAR(right.x[i], -left.x[i], 0.01f) << "tick " << i;
            EXPECT_NEAR(right.y[i], left.y[i], 0.01f) << "tick " << i;
        }
    }
}

// ---- Determinism ---------------------------------------------------------------------

std::vector<uint64_t> ScriptedMatch() {
    World world;
    CharacterManager manager;
    PlayerSetup setup;
    setup.controlKind = kControlComputer;
    for (uint8_t side = 0; side < 2; ++side) {
        setup.side = side;
        manager.LoadCharacter(side, setup, false);
        EXPECT_TRUE(manager.IsReady(side));
    }
    Bexla* a = static_cast<Bexla*>(manager.GetCharacter(0));
    Bexla* b = static_cast<Bexla*>(manager.GetCharacter(1));
    a->SetOpponent(b);
    b->SetOpponent(a);
    a->ResetForRound();
    b->ResetForRound();
    SeedRandom(1234);
    // Scripted starts of the actions the decision will start later.
    const int16_t script[] = {4, 200, 6, 201, 208, 214, 202, 71, 0, 7, 223, 9};
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < 1200; ++frame) {
        for (Bexla* f : {a, b}) {
            f->stickX = (frame / 37) % 3 - 1;
            f->stickY = 0;
            f->buttons[3] = (frame / 50) % 2 ? 1 + frame % 50 : 0;
            const size_t k = static_cast<size_t>(frame / 100 + f->side) % std::size(script);
            if (frame % 100 == 10 * f->side && f->actionId < 50) {
                f->flightAngle = 45.0f;
                f->knockBackX = 7.0f;
                f->knockBackY = 9.0f;
                f->SetAction(script[k]);
            }
        }
        manager.UpdateCharacters();
        manager.PostUpdateCharacters();
        statehash::StateHash h;
        for (Bexla* f : {a, b}) {
            h.Object(*f).I32(f->spirit).I32(f->chainTimer);
            for (CharacterObject* o : f->objectManager->GetObjectList()) h.Object(*o);
        }
        hashes.push_back(h.Value());
    }
    manager.UnloadAll();
    return hashes;
}

TEST(BexlaDeterminism, TwoRunsOfTheSameScriptGiveTheSameHashes) {
    const std::vector<uint64_t> first = ScriptedMatch();
    const std::vector<uint64_t> second = ScriptedMatch();
    EXPECT_EQ(statehash::FirstDifference(first, second), -1);
    // The script moves the fighters: the hash is not constant.
    EXPECT_GT(std::set<uint64_t>(first.begin(), first.end()).size(), 100u);
}

}  // namespace
