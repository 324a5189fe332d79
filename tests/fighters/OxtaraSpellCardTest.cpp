// Oxtara's spell cards on her sample pattern: each declares once (the
// opponent freezes, the card leaves the hand), what the rain, the fan and
// the burst throw, and the drain field's state and aura.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fighters/OxtaraWorld.h"

namespace {

using namespace oxtaratest;

size_t CountIn(Oxtara& o, int16_t id, int16_t sequence) {
    size_t n = 0;
    for (CharacterObject* c : o.objectManager->GetObjectList())
        if (c->actionId == id && c->sequenceIndex == sequence) ++n;
    return n;
}

void Tick(Oxtara& o) {
    o.UpdateStatus();
    o.Update();
    o.ApplyMovement();
}

TEST(OxtaraSpellCards, EachCardDeclaresOnceAndLeavesTheHand) {
    SampleWorld world;
    for (int16_t action = 600; action <= 609; ++action) {
        SeedRandom(2);
        Pair p;
        Oxtara& o = *p.a;
        if (action == 606) o.x = 150.0f;  // the back leap must reach the wall
        o.hand.push_back({static_cast<uint16_t>(action - 400), 1, {}});
        o.hand.push_back({100, 1, {}});
        o.handCount = 2;
        o.SetAction(action);
        int declarations = 0;
        for (int i = 0; i < 2000 && o.actionId == action; ++i) {
            o.pendingTimeStop = 0;
            Tick(o);
            if (o.pendingTimeStop == 40) ++declarations;
        }
        EXPECT_EQ(declarations, 1) << action;
        ASSERT_EQ(o.hand.size(), 1u) << action;
        EXPECT_EQ(o.hand.front().id, 100) << action;
    }
}

TEST(OxtaraSpellCards, RainFanAndBurstThrowTheirCounts) {
    SampleWorld world;
    // (action, object, sequence) -> objects after the action ran out
    const struct {
        int16_t action, object, sequence;
        size_t count;
    } kRows[] = {
        {603, 853, 6, 18},  // ticks 0, 7, ..., 119 of sequence 2
        {607, 857, 1, 4},
        {607, 857, 0, 1},  // the extra one with the first throw
        {609, 859, 2, 20},
    };
    for (const auto& r : kRows) {
        SeedRandom(4);
        Pair p;
        Oxtara& o = *p.a;
        o.SetAction(r.action);
        size_t seen = 0;
        for (int i = 0; i < 2000 && o.actionId == r.action; ++i) {
            Tick(o);
            seen += CountIn(o, r.object, r.sequence);
            // Count each object once: clear what was seen.
            for (CharacterObject* c : o.objectManager->GetObjectList())
                if (c->actionId == r.object && c->sequenceIndex == r.sequence)
                    c->sequenceIndex = 99;
        }
        EXPECT_EQ(seen, r.count) << r.action << " object " << r.object;
    }
}

TEST(OxtaraSpellCards, BurstFanGoesIntoTheUpperHalfPlane) {
    SampleWorld world;
    SeedRandom(6);
    Pair p;
    Oxtara& o = *p.a;
    const int32_t zeros[3] = {};
    o.SetAction(609);
    o.SpawnObject(859, o.x, o.y, 1, 1, zeros, 3);
    size_t pieces = 0;
    for (int i = 0; i < 40 && pieces == 0; ++i) {
        o.objectManager->Update();
        pieces = CountIn(o, 859, 3);
    }
    ASSERT_EQ(pieces, 20u);
    for (CharacterObject* c : o.objectManager->GetObjectList()) {
        if (c->actionId != 859 || c->sequenceIndex != 3) continue;
        EXPECT_LE(c->ParameterFloat(0), 0.0f);
        EXPECT_GE(c->ParameterFloat(0), -179.0f);
    }
}

TEST(OxtaraSpellCards, DrainFieldHoldsTheStateAndItsAuraFadesAfterIt) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    o.SetAction(608);
    while (o.actionId == 608) Tick(o);
    // Held at 600 while the card ran; the update that ended it already
    // counted one down.
    EXPECT_EQ(o.drainTimer, 599);
    CharacterObject* aura = nullptr;
    for (CharacterObject* c : o.objectManager->GetObjectList())
        if (c->actionId == 858) aura = c;
    ASSERT_NE(aura, nullptr);
    for (int i = 0; i < 30; ++i) o.objectManager->Update();
    EXPECT_EQ(aura->Alpha(), 255);
    // A new spell card ends the drain state on its first update; the aura
    // then fades by 5 per update and is gone after 52.
    o.SetAction(601);
    Tick(o);
    EXPECT_EQ(o.drainTimer, 0);
    int updates = 0;
    while (aura->alive && updates < 100) {
        o.objectManager->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 53) << "one update notices the end, 52 fade it out";
}

}  // namespace
