// Kessin on the sample pattern: the B and C attacks, special moves, spell
// cards and story actions come to rest; every object ends; the shot, the
// companion, the decision's commands, the card-driven control and the
// script commands.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/fighters/KessinWorld.h"

namespace {

using kessintest::Pair;
using kessintest::SampleWorld;
using kessintest::Step;

std::vector<CharacterObject*> Objects(Kessin& k, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : k.objectManager->GetObjectList())
        if (o->alive && o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence))
            out.push_back(o);
    return out;
}

void GiveCard(Kessin& k, uint16_t id) {
    k.hand.clear();
    k.hand.push_back(HandCard{id, 1, {}});
    k.handCount = 1;
    k.handCapacity = 5;
}

CharacterObject* SpawnWith(Kessin& k, int16_t id, std::vector<float> p) {
    std::vector<int32_t> v;
    for (float f : p) v.push_back(FloatParameter(f));
    return k.SpawnObject(id, k.x, k.y + 100.0f, k.facing, 1, v.data(),
                         static_cast<int32_t>(v.size()));
}

// Every new action reaches a resting action (stand, crouch, the story pose)
// with finite numbers; facing -1 mirrors +1.
TEST(KessinMoves, EveryNewActionComesToRest) {
    const int16_t kActions[] = {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416,
                                418, 500, 501, 505, 506, 510, 511, 520, 521, 525, 526, 529, 530,
                                531, 540, 545, 546, 550, 551, 560, 561, 565, 566, 570, 571, 572,
                                573, 600, 601, 602, 603, 604, 605, 606, 607, 608, 612, 695, 696,
                                710, 720, 730, 731, 740, 770, 795, 797, 798};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Kessin& k = *p.a;
            k.facing = side == 0 ? 1 : -1;
            k.x = 640.0f;
            p.b->x = k.x + 300.0f * k.facing;
            k.spirit = 1000;
            const bool air = id == 404 || id == 406 || id == 409 || (id >= 414 && id <= 416) ||
                             id == 572 || id == 573 || id >= 795;
            if (air) k.y = 200.0f;
            k.SetAction(id);
            int t = 0;
            for (; t < 3000; ++t) {
                Step(k);
                ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.speedX))
                    << id;
                const bool rest = k.actionId == 0 || k.actionId == 2 || k.actionId == 700;
                if (rest && k.y <= 0.0f) break;
            }
            EXPECT_LT(t, 3000) << "action " << id << " rests in " << k.actionId;
            endX[side] = k.x - 640.0f;
        }
        // The entrance runs stop at the round's absolute start positions.
        if (id != 797 && id != 798) {
            EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
        }
    }
}

// Every object (each of its starting sequences) ends within a bound with
// finite numbers while Kessin stands; the companion and its puffs stay.
TEST(KessinMoves, EveryObjectEnds) {
    struct Case {
        int16_t id;
        int sequences;
    };
    const Case kCases[] = {{800, 4}, {801, 3}, {810, 1},  {811, 2}, {812, 3},  {813, 2},
                           {815, 6}, {817, 3}, {818, 3},  {820, 1}, {821, 3},  {822, 2},
                           {823, 5}, {848, 2}, {850, 2},  {851, 1}, {852, 2},  {853, 4},
                           {854, 1}, {855, 3}, {856, 6},  {857, 5}, {858, 11}, {862, 3},
                           {900, 6}, {901, 9}, {902, 11}, {930, 8}, {999, 1}};
    for (const Case& c : kCases) {
        for (int s = 0; s < c.sequences; ++s) {
            SampleWorld world;
            Pair p;
            Kessin& k = *p.a;
            k.SetAction(0);  // the companion comes with the first action
            ASSERT_EQ(Objects(k, 899, 0).size(), 1u);
            ASSERT_NE(SpawnWith(k, c.id, {30.0f, 5.0f, static_cast<float>(s), 3.0f, 0.0f}),
                      nullptr);
            auto others = [&k] {
                size_t n = 0;
                for (CharacterObject* o : k.objectManager->GetObjectList())
                    n += o->alive && o->actionId != 899 ? 1 : 0;
                return n;
            };
            int t = 0;
            for (; t < 2000 && others() > 0; ++t) {
                Step(k);
                for (CharacterObject* o : k.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y) &&
                                std::isfinite(o->scaleX))
                        << c.id << "/" << s;
            }
            EXPECT_LT(t, 2000) << "object " << c.id << " sequence " << s;
            EXPECT_EQ(Objects(k, 899, 0).size(), 1u);
        }
    }
}

// A B shot carrier with three drops drops its pairs on updates 0, 2 and 4
// and ends with the third; each seed turns into an aimed shot 18 updates
// after it was made.
TEST(KessinMoves, ShotCarrierDropsSeedsThatAim) {
    SampleWorld world;
    Pair p;
    Kessin& k = *p.a;
    k.SetAction(0);
    SpawnWith(k, 800, {35.0f, 10.0f, 0.0f, 3.0f, 0.0f});
    std::vector<size_t> seeds;
    for (int t = 0; t < 6; ++t) {
        k.objectManager->Update();
        seeds.push_back(Objects(k, 800, 2).size());
    }
    EXPECT_EQ(seeds, (std::vector<size_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(Objects(k, 800, 0).empty()) << "the carrier ended with its third drop";
    int t = 6;
    while (Objects(k, 800, 1).empty() && t < 40) {
        k.objectManager->Update();
        ++t;
    }
    EXPECT_EQ(t, 19) << "the first seed (made on update 1) aims on its 18th update";
}

TEST(KessinCompanion, OnePerRoundAndOrdersTakenWhenIdle) {
    SampleWorld world;
    Pair p;
    Kessin& k = *p.a;
    k.SetAction(50);  // any first action, a hit reaction too
    k.SetAction(0);
    ASSERT_EQ(Objects(k, 899).size(), 1u);
    CharacterObject* c = Objects(k, 899)[0];
    EXPECT_EQ(c->hitImmune, 1);
    // A new round: the first action makes it 600 behind and 100 above.
    k.objectManager->Clear();
    k.companionSpawned = 0;
    k.SetAction(0);
    ASSERT_EQ(Objects(k, 899).size(), 1u);
    EXPECT_FLOAT_EQ(Objects(k, 899)[0]->x, k.x - 600.0f * k.facing);
    EXPECT_FLOAT_EQ(Objects(k, 899)[0]->y, k.y + 100.0f);

    struct Case {
        int16_t order, sequence, left;
    };
    const Case kCases[] = {{1, 2, 0}, {2, 3, 0},  {3, 5, 0},   {4, 8, 0},
                           {5, 9, 0}, {6, 10, 0}, {10, 11, 10}};
    for (const Case& oc : kCases) {
        SampleWorld w2;
        Pair q;
        q.a->SetAction(0);
        CharacterObject* comp = Objects(*q.a, 899)[0];
        q.a->companionOrder = oc.order;
        q.a->objectManager->Update();
        EXPECT_EQ(comp->sequenceIndex, oc.sequence) << oc.order;
        EXPECT_EQ(q.a->companionOrder, oc.left) << oc.order;
    }

    // A mimic card sends the companion to Kessin, then it mimics while the
    // timer runs, grey and half transparent, ten updates late.
    SampleWorld w3;
    Pair m;
    Kessin& km = *m.a;
    km.SetAction(0);
    CharacterObject* comp = Objects(km, 899)[0];
    for (int i = 0; i < 20; ++i) km.UpdateStatus();
    km.SetAction(602);
    km.objectManager->Update();
    EXPECT_EQ(comp->sequenceIndex, 6);
    km.mimicTimer = 100;
    km.objectManager->Update();
    EXPECT_EQ(comp->sequenceIndex, 7);
    km.x = 321.0f;
    for (int i = 0; i < 11; ++i) km.UpdateStatus();
    km.objectManager->Update();
    EXPECT_EQ(comp->colorMode, 1u);
    EXPECT_EQ(comp->Alpha(), 128);
    EXPECT_FLOAT_EQ(comp->x, 321.0f);
}

// The decision's B, C and command rows on the sample pattern.
TEST(KessinDecision, BCAndCommandSpecials) {
    struct Case {
        uint32_t commands;
        int32_t button;  // 1 B, 2 C, -1 none
        int32_t stickX, stickY;
        int16_t from;
        int16_t spirit;
        int8_t learned;  // skill level entry set to 1, -1 none
        bool air;
        int16_t expected;
    };
    const Case kCases[] = {
        {0, 1, 0, 0, 0, 400, -1, false, 400},
        {0, 1, 0, 1, 0, 400, -1, false, 402},
        {0, 1, 1, 0, 0, 400, -1, false, 401},
        {0, 1, 0, 0, 0, 100, -1, false, 0},
        {0, 1, 1, 0, 200, 0, -1, false, 408},
        {0, 2, 0, 0, 0, 400, -1, false, 410},
        {0, 2, 1, 0, 0, 400, -1, false, 411},
        {0, 2, 0, 1, 0, 400, -1, false, 412},
        {0, 2, 1, 0, 200, 0, -1, false, 418},
        {0, 1, 0, 0, 9, 400, -1, true, 404},
        {0, 2, 1, 0, 9, 400, -1, true, 415},
        {0x2, -1, 0, 0, 0, 400, -1, false, 500},
        {0x4, -1, 0, 0, 0, 400, -1, false, 500},
        {0x4, -1, 0, 0, 0, 400, 4, false, 506},
        {0x4, -1, 0, 0, 0, 400, 8, false, 511},
        {0x200, -1, 0, 0, 0, 400, -1, false, 520},
        {0x400, -1, 0, 0, 0, 400, 5, false, 526},
        {0x40, -1, 0, 0, 0, 400, 10, false, 551},
        {0x20, -1, 0, 0, 0, 400, -1, false, 540},
        {0x40000000, -1, 0, 0, 0, 400, -1, false, 561},
        {0x20000000, -1, 0, 0, 9, 400, 11, true, 572},
        {0x20000000, -1, 0, 0, 9, 400, -1, true, 9},
        {0x2, -1, 0, 0, 0, 100, -1, false, 0},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Kessin& k = *p.a;
        if (c.air) k.y = 200.0f;
        k.SetAction(c.from);
        k.spirit = c.spirit;
        if (c.learned >= 0) k.bonusTable[c.learned] = 1;
        k.specialCommandBits = c.commands;
        k.stickX = c.stickX;
        k.stickY = c.stickY;
        if (c.button >= 0) k.buttons[c.button] = 2;
        k.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        k.currentSequence->cancelLevel = 0;
        k.DecideAction();
        EXPECT_EQ(k.actionId, c.expected)
            << std::hex << c.commands << std::dec << " button " << c.button << " from " << c.from;
    }
}

// A ground spell card starts its action; the declaration uses the card,
// stops the opponent and the ring of 601 comes at its frame 12.
TEST(KessinSpellCards, CardStartsActionAndDeclares) {
    SampleWorld world;
    Pair p;
    Kessin& k = *p.a;
    k.SetAction(0);
    GiveCard(k, 201);
    k.buttons[5] = 1;
    k.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
    k.currentSequence->cancelLevel = 0;
    k.DecideAction();
    ASSERT_EQ(k.actionId, 601);
    EXPECT_EQ(k.remainingHits, 5);
    bool stopped = false;
    for (int t = 0; t < 200 && k.actionId == 601; ++t) {
        k.Update();
        stopped = stopped || k.pendingTimeStop == 40;
        if (k.frameIndex == 2 && k.frameTimer == 0) {
            EXPECT_TRUE(k.hand.empty());
        }
        if (k.frameIndex == 12 && k.frameTimer == 0) {
            EXPECT_EQ(Objects(k, 821).size(), 8u) << "the ring of eight";
        }
        k.objectManager->Update();
    }
    EXPECT_TRUE(k.hand.empty());
    EXPECT_TRUE(stopped) << "the opponent is stopped for 40 updates";
    // In the air a spell card starts nothing.
    SampleWorld w2;
    Pair q;
    q.a->y = 200.0f;
    q.a->SetAction(9);
    GiveCard(*q.a, 200);
    q.a->buttons[5] = 1;
    q.a->attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
    q.a->currentSequence->cancelLevel = 0;
    q.a->DecideAction();
    EXPECT_EQ(q.a->actionId, 9);
    EXPECT_EQ(q.a->hand.size(), 1u);
}

// The card-driven control: entrance 770 first, then each front card's
// pattern; 248..255 hand over to the computer; an empty hand starts nothing.
TEST(KessinStory, CardDrivenControlFollowsTheFrontCard) {
    struct Case {
        uint16_t card;
        int16_t phase, action;
        int16_t expectedAction, expectedPhase;
    };
    const Case kCases[] = {
        {2, 0, 700, 770, 1},  {2, 1, 700, 701, 2}, {2, 2, 700, 710, 1},
        {5, 1, 700, 720, 1},  {9, 2, 0, -1, 1},    {13, 1, 700, 740, 2},
        {13, 2, 700, 700, 2}, {250, 0, 700, 0, 0}, {40, 0, 700, 700, 0},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Kessin& k = *p.a;
        k.controlMode = 2;
        k.SetAction(c.action);
        GiveCard(k, c.card);
        k.fighterCounters[3] = c.phase;
        // -1: 730 or 731 by one draw above 50.
        int16_t expected = c.expectedAction;
        if (expected < 0) {
            SeedRandom(11);
            expected = RandomInt(100) > 50 ? 730 : 731;
            SeedRandom(11);
        }
        k.UpdateCardDrivenControl();
        EXPECT_EQ(k.actionId, expected) << c.card << " phase " << c.phase;
        EXPECT_EQ(k.fighterCounters[3], c.expectedPhase) << c.card;
    }
    // Knocked-out target: no jump attack after the jump.
    SampleWorld world;
    Pair p;
    p.a->SetAction(700);
    GiveCard(*p.a, 2);
    p.a->fighterCounters[3] = 2;
    p.b->health = 0;
    p.a->UpdateCardDrivenControl();
    EXPECT_EQ(p.a->actionId, 700);
    EXPECT_EQ(p.a->fighterCounters[3], 1);
    // Empty hand: the input is cleared, nothing starts.
    p.a->hand.clear();
    p.a->handCount = 0;
    p.a->stickX = 1;
    p.a->UpdateCardDrivenControl();
    EXPECT_EQ(p.a->stickX, 0);
    EXPECT_EQ(p.a->actionId, 700);
}

TEST(KessinStory, ScriptCommands) {
    struct Case {
        int32_t command;
        int16_t fromAction;
        bool wait;
        int16_t action;
        float x, y;
    };
    const Case kCases[] = {
        {7, 0, false, 0, 400.0f, 0.0f},       {7, 300, true, 300, 400.0f, 0.0f},
        {102, 700, false, 700, 400.0f, 0.0f}, {102, 0, true, 0, 400.0f, 0.0f},
        {50, 0, false, 797, 1218.0f, 160.0f}, {101, 0, false, 798, 1218.0f, 160.0f},
        {104, 0, false, 796, 100.0f, 0.0f},   {8, 0, false, 139, 400.0f, 0.0f},
        {9, 0, false, 795, 70.0f, 240.0f},    {107, 0, true, 0, 400.0f, 0.0f},
        {4242, 0, true, 0, 400.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Kessin& k = *p.a;
        k.SetAction(c.fromAction);
        EXPECT_EQ(k.RunCharacterScriptCommand(c.command), c.wait) << c.command;
        EXPECT_EQ(k.actionId, c.action) << c.command;
        EXPECT_FLOAT_EQ(k.x, c.x) << c.command;
        EXPECT_FLOAT_EQ(k.y, c.y) << c.command;
    }
    SampleWorld world;
    Pair p;
    p.a->RunCharacterScriptCommand(8);
    EXPECT_EQ(Objects(*p.a, 999).size(), 1u) << "the prop that carries Kessin";
}

}  // namespace
