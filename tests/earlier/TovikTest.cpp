// The earlier game's Tovik on a synthetic pattern: the head of his update
// (the orbiting objects' state, the guard flash), the start values, the
// movement and normal attacks, the decision's orders to the orbiting
// objects, the card-driven control and his script commands; and invariants
// over every action he handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/TovikWorld.h"

namespace dorna {

using dornatest::Spawned;
using dornatest::TovikWorld;

namespace {

constexpr int kTovikA = 0, kTovikB = 1, kTovikC = 2, kTovikD = 3;
constexpr uint32_t kTovikOpenFrame = 0x20 | 0x200000;

std::vector<float> Params(const std::vector<Spawned>& spawned, int16_t id, size_t i) {
    std::vector<float> out;
    for (const Spawned& s : spawned)
        if (s.id == id && i < s.params.size()) out.push_back(s.params[i]);
    return out;
}

bool Resting(int id) {
    return id == kActionStand || id == kActionCrouch || id == kActionWalkForward ||
           id == kActionWalkBack || id == kActionStoryStand;
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierTovik, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::TovikOwnActionIds()) {
        for (bool held : {false, true}) {
            TovikWorld w;
            // 797 keeps the speeds of the entrance that starts it.
            if (id == 797)
                w.a->StoryEnterFromLeft(id);
            else
                w.a->SetAction(id);
            bool finite = true;
            int taken = -1;
            for (int i = 0; i < 3000 && taken < 0; ++i) {
                // A button held through the attack gives its long version.
                for (int b : {kTovikA, kTovikB, kTovikC}) w.a->buttons[b] = held ? i + 1 : 0;
                if (i > 0 && Resting(w.a->actionId)) taken = i;
                TovikWorld::Step(*w.a);
                finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                         std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
            }
            EXPECT_GE(taken, 0) << "action " << id << " held " << held << " still in "
                                << w.a->actionId;
            EXPECT_TRUE(finite) << "action " << id;
        }
    }
}

TEST(EarlierTovik, FacingLeftMirrorsFacingRight) {
    auto run = [](int16_t id, int8_t f, std::vector<Spawned>* objects) {
        TovikWorld w(7);
        w.a->x = 640.0f;
        w.a->facing = f;
        w.b->x = 640.0f + 260.0f * f;
        w.b->facing = static_cast<int8_t>(-f);
        w.a->SetAction(id);
        std::vector<std::pair<int16_t, float>> ticks;
        for (int i = 0; i < 120; ++i) {
            TovikWorld::Step(*w.a);
            ticks.push_back({w.a->actionId, (w.a->x - 640.0f) * f});
        }
        *objects = w.objectsA->spawned;
        for (Spawned& s : *objects) s.x = (s.x - 640.0f) * f;
        return ticks;
    };
    for (int16_t id : dornatest::TovikOwnActionIds()) {
        // The scripted entrances end on fixed marks of the stage.
        if (id == 797 || id == 798) continue;
        std::vector<Spawned> right, left;
        const auto r = run(id, 1, &right);
        const auto l = run(id, -1, &left);
        for (size_t i = 0; i < r.size(); ++i) {
            ASSERT_EQ(r[i].first, l[i].first) << "action " << id << " update " << i;
            ASSERT_NEAR(r[i].second, l[i].second, 0.01f) << "action " << id << " update " << i;
        }
        ASSERT_EQ(right.size(), left.size()) << "action " << id;
        for (size_t k = 0; k < right.size(); ++k) {
            EXPECT_NEAR(right[k].x, left[k].x, 0.01f) << "action " << id;
            EXPECT_EQ(right[k].params, left[k].params) << "action " << id;
            EXPECT_EQ(right[k].facing, -left[k].facing) << "action " << id;
        }
    }
}

// ---- Head of the update ----------------------------------------------------------

TEST(EarlierTovik, OrbitStateClearsWithoutObjectsAndWhenAnotherCardStarts) {
    struct Case {
        const char* name;
        int16_t lifetime;
        int16_t action;
        int16_t frame;
    } cases[] = {
        {"no objects", 0, kActionStand, 0},
        {"another spell card", 600, 601, 0},
        {"the orbit card again", 600, 615, 0},
    };
    for (const Case& c : cases) {
        TovikWorld w;
        w.a->orbitLifetime = c.lifetime;
        w.a->orbitCommand = 3;
        w.a->orbitCommandTimer = 30;
        w.a->orbitAngle = 45.0f;
        w.a->orbitSpin = 5.0f;
        w.a->actionId = c.action;
        w.a->frameIndex = c.frame;
        w.a->Update();
        EXPECT_EQ(w.a->orbitCommand, 0) << c.name;
        EXPECT_EQ(w.a->orbitCommandTimer, 0) << c.name;
        // Cleared, then the resting spin eases in for the update.
        EXPECT_FLOAT_EQ(w.a->orbitSpin, c.lifetime ? 0.1f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(w.a->orbitAngle, c.lifetime ? -0.1f : 0.0f) << c.name;
    }
}

TEST(EarlierTovik, AttackOrderDrawsAFiringObjectEveryFifthUpdateAndRunsOut) {
    TovikWorld w;
    w.a->orbitLifetime = 600;
    w.a->orbitCommand = 1;
    w.a->orbitCommandTimer = 40;
    std::vector<int> drawnAt;
    for (int i = 1; i <= 40; ++i) {
        const int16_t before = w.a->orbitCommand;
        w.a->Update();
        if (before == 1 && w.a->orbitCommand >= 2) drawnAt.push_back(w.a->orbitCommandTimer);
        // An object answers the draw by returning the command to the attack.
        if (w.a->orbitCommand >= 2 && w.a->orbitCommand <= 5) w.a->orbitCommand = 1;
        if (i == 1) {
            EXPECT_FLOAT_EQ(w.a->orbitSpin, 0.1f);
        }
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{35, 30, 25, 20, 15, 10, 5}));
    EXPECT_EQ(w.a->orbitCommand, 0);
    EXPECT_EQ(w.a->orbitLifetime, 560);
}

TEST(EarlierTovik, HitReactionCancelsTheCommandOnly) {
    TovikWorld w;
    w.a->orbitLifetime = 100;
    w.a->orbitCommand = 8;
    w.a->orbitCommandTimer = 60;
    w.a->actionId = 60;
    w.a->hitStop = 3;  // the head still runs
    w.a->Update();
    EXPECT_EQ(w.a->orbitCommand, 0);
    EXPECT_EQ(w.a->orbitLifetime, 99);
}

TEST(EarlierTovik, GuardFlashOnceAcrossGuardActionsAtItsHeight) {
    TovikWorld w;
    w.a->SetAction(150);
    w.a->Update();
    w.a->SetAction(151);
    w.a->Update();
    ASSERT_EQ(w.objectsA->Count(998), 1);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[0].x, 400.0f + 57.0f);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[0].y, 94.0f);
    w.a->GuardObjectActive() = 0;
    w.a->SetAction(158);
    w.a->Update();
    ASSERT_EQ(w.objectsA->Count(998), 2);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[1].y, 100.0f);
}

// ---- Start values and actions ------------------------------------------------------

TEST(EarlierTovik, StartValues) {
    TovikWorld w;
    w.a->speedX = 9.0f;
    w.a->keepMomentum = 0;
    w.a->SetAction(418);  // the dash speed survives only with kept momentum
    EXPECT_EQ(w.a->speedX, 0.0f);
    w.a->SetAction(305);
    EXPECT_EQ(w.a->speedX, 17.5f);
    w.a->SetAction(214);
    EXPECT_EQ(w.a->gravity, 0.6f);
    EXPECT_EQ(w.a->centreY, 95.0f);
    EXPECT_EQ(w.a->ActionValue(), 12.0f);
    w.a->speedX = 10.0f;
    w.a->speedY = 5.0f;
    w.a->gravity = 0.7f;
    w.a->SetAction(404);
    EXPECT_FLOAT_EQ(w.a->speedX, 2.0f);
    EXPECT_FLOAT_EQ(w.a->speedY, 1.0f);
    EXPECT_EQ(w.a->gravity, 0.0f);
    w.a->orbitCommand = 1;
    w.a->orbitCommandTimer = 9;
    w.a->SetAction(430);
    EXPECT_EQ(w.a->orbitCommand, 0);
    EXPECT_EQ(w.a->orbitCommandTimer, 0);
}

TEST(EarlierTovik, StandingShotsFireThreeWhenTappedFiveWhenHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        TovikWorld w;
        w.a->SetAction(400);
        const int16_t spirit = w.a->spirit;
        for (int i = 0; i < 300 && w.a->actionId == 400; ++i) {
            w.a->buttons[kTovikB] = held ? i + 1 : 0;
            w.a->Update();
        }
        EXPECT_EQ(w.a->spirit, spirit - kOrbSpirit);
        const std::vector<float> expected =
            held ? std::vector<float>{0.0f, -10.0f, -20.0f, -30.0f, -40.0f}
                 : std::vector<float>{0.0f, -10.0f, -20.0f};
        EXPECT_EQ(Params(w.objectsA->spawned, 800, 0), expected);
        EXPECT_EQ(w.a->contactState, 1);
    }
}

TEST(EarlierTovik, OrderSetsItsCommandAndSpendsWithoutObjects) {
    TovikWorld w;
    w.a->SetAction(420);
    const int16_t spirit = w.a->spirit;
    for (int i = 0; i < 300 && w.a->actionId == 420; ++i) {
        w.a->Update();
        if (w.a->orbitCommand == 1) break;
    }
    EXPECT_EQ(w.a->orbitCommand, 1);
    EXPECT_EQ(w.a->orbitCommandTimer, 40);
    EXPECT_EQ(w.a->spirit, spirit - kOrbSpirit);
}

TEST(EarlierTovik, FlightEndsAfterElevenUpdatesOnceDashIsReleased) {
    TovikWorld w;
    w.a->y = 200.0f;
    w.a->SetAction(214);
    w.a->spirit = 1000;
    int flying = 0;
    for (int i = 0; i < 200 && w.a->actionId == 214; ++i) {
        w.a->buttons[kTovikD] = 0;
        TovikWorld::Step(*w.a);
        if (w.a->sequenceIndex >= 1 && w.a->sequenceIndex <= 4) ++flying;
        if (w.a->sequenceIndex >= 5) break;
    }
    EXPECT_EQ(w.a->ActionCounter4(), 11);
    EXPECT_GE(w.a->sequenceIndex, 5);
}

// ---- Decision ------------------------------------------------------------------------

TEST(EarlierTovikDecision, OrbitingObjectsTurnShotsIntoOrders) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        int button;
        bool orbiting;
        int16_t expected;
    } rows[] = {
        {kTovikB, false, 400},
        {kTovikB, true, 420},
        {kTovikC, false, 410},
        {kTovikC, true, 430},
    };
    for (const Row& r : rows) {
        TovikWorld w;
        dornatest::RequireOwnPattern(*w.a);
        CharacterPatternData* s = w.a->ownSequenceMap[kActionStand];
        for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
            for (auto& frame : s->frames) frame.frameFlags |= kTovikOpenFrame;
        w.a->SetAction(kActionStand);
        w.a->spirit = 1000;
        w.a->orbitLifetime = r.orbiting ? 100 : 0;
        w.a->buttons[r.button] = 2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected) << r.button << " " << r.orbiting;
    }
}

// ---- Card-driven control and script commands -----------------------------------------

TEST(EarlierTovik, ComputerCardReturnsFromTheScriptedStand) {
    TovikWorld w;
    w.a->hand.push_back({250, 1, {}});
    w.a->actionId = 700;
    w.a->stickX = 5;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, kActionStand);
}

TEST(EarlierTovik, CardScriptOpensThenJumpsAwayWithItsDraw) {
    TovikWorld w(3);
    w.a->hand.push_back({1, 1, {}});
    w.a->SetAction(kActionStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770);
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    w.a->SetAction(700);
    SeedRandom(3);
    const float expected = -static_cast<float>(RandomInt(10)) - 10.0f;
    SeedRandom(3);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 703);
    EXPECT_EQ(w.a->scriptedJumpSpeedX, expected);
    EXPECT_EQ(w.a->CardScriptStep(), 2);
}

TEST(EarlierTovik, ScriptCommands) {
    TovikWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(999), 1);  // unknown: the script waits
    EXPECT_EQ(w.a->RunCharacterScriptCommand(107), 0);
    EXPECT_EQ(w.a->ActionCounter3(), 1);
    w.a->SetAction(kActionCrouch);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(5), 0);
    EXPECT_EQ(w.a->actionId, kActionStand);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 0);
    w.b->facing = -1;
    w.a->RunCharacterScriptCommand(105);
    EXPECT_EQ(w.a->x, 800.0f - 250.0f);
    EXPECT_EQ(w.a->facing, 1);
    EXPECT_EQ(w.a->y, 960.0f);
    w.a->RunCharacterScriptCommand(8);
    EXPECT_EQ(w.a->actionId, 139);
    ASSERT_EQ(w.objectsA->Count(999), 1);
}

}  // namespace dorna

namespace dorna {

using dornatest::TovikWorld;

// ---- Specials ---------------------------------------------------------------------------

TEST(EarlierTovikSpecials, FirstDashBouncesOnContactElseTurnsInto504) {
    for (bool contact : {false, true}) {
        TovikWorld w;
        w.a->SetAction(500);
        for (int i = 0; i < 200 && w.a->sequenceIndex < 1; ++i) w.a->Update();
        ASSERT_EQ(w.a->sequenceIndex, 1);
        EXPECT_EQ(w.a->speedX, 20.0f);
        EXPECT_EQ(w.objectsA->Count(849), 1);
        if (contact) w.a->contactState = 2;
        w.a->Update();
        if (contact) {
            EXPECT_EQ(w.a->sequenceIndex, 2);
            EXPECT_EQ(w.a->speedX, -5.0f);
            EXPECT_EQ(w.a->speedY, 10.0f);
            EXPECT_EQ(w.a->gravity, 0.35f);
        } else {
            for (int i = 0; i < 40 && w.a->actionId == 500; ++i) w.a->Update();
            EXPECT_EQ(w.a->actionId, 504);
            EXPECT_GT(w.objectsA->Count(810), 5);
        }
    }
}

TEST(EarlierTovikSpecials, RisingChargeGlowFollowsTheSkillLevel) {
    const struct {
        uint8_t level;
        float p;
    } rows[] = {{1, 3.0f}, {2, 4.0f}, {3, 4.0f}, {4, 5.0f}};
    for (const auto& r : rows) {
        TovikWorld w;
        w.a->skillLevels[5] = r.level;
        w.a->SetAction(525);
        for (int i = 0; i < 200 && w.objectsA->Count(849) == 0; ++i) w.a->Update();
        ASSERT_EQ(w.objectsA->Count(849), 1);
        EXPECT_EQ(w.objectsA->spawned.back().params[2], r.p) << int(r.level);
        EXPECT_EQ(w.a->contactState, 1);
    }
}

TEST(EarlierTovikSpecials, ForwardBurstLaysElevenPairsAhead) {
    dornatest::OwnPatterns own;  // it changes the pattern
    TovikWorld w;
    // Frames 5 and 6 last long enough for a whole row.
    dornatest::RequireOwnPattern(*w.a);
    for (auto& frame : w.a->ownSequenceMap[599]->frames) frame.duration = 10;
    w.a->SetAction(599);
    for (int i = 0; i < 100 && w.a->sequenceIndex == 0; ++i) w.a->Update();
    ASSERT_EQ(w.objectsA->Count(807), 11);
    EXPECT_EQ(w.objectsA->Count(801), 11);
    EXPECT_FLOAT_EQ(w.objectsA->spawned.front().x, 400.0f + 40.0f);
    EXPECT_FLOAT_EQ(w.objectsA->spawned.back().x, 400.0f + 240.0f);
}

TEST(EarlierTovikSpecials, VolleyFiresEveryFourthUpdateWhileItsSequencesLast) {
    TovikWorld w;
    w.a->SetAction(561);
    const int16_t gauge = w.a->cardGauge;
    for (int i = 0; i < 400 && w.a->actionId == 561; ++i) {
        w.a->buttons[2] = i + 1;  // held: the long version
        w.a->Update();
    }
    const int shots = w.objectsA->Count(825) - 1;  // less the hand glow
    EXPECT_GE(shots, 2);
    EXPECT_GT(w.a->cardGauge, gauge);
}

TEST(EarlierTovikDecision, SpecialsByCommandAndSkillLevel) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint32_t command;
        float height;
        int8_t slot;
        int16_t expected;
    } rows[] = {
        {0x400, 0.0f, -1, 521},
        {0x400, 0.0f, 5, 526},
        {0x200, 0.0f, 9, 530},
        {0x4, 0.0f, -1, 561},
        {0x2, 0.0f, 11, 570},
        {0x40, 0.0f, 4, 506},
        {0x20, 0.0f, 8, 510},
        {0x40000000, 0.0f, -1, 541},
        {0x20000000, 0.0f, 10, 550},
        {0x2, 200.0f, -1, 562},
        {0x20, 200.0f, 8, 512},
        {0x20000000, 200.0f, -1, 542},
        {0x20000000, 200.0f, 6, kActionFall},
    };
    for (const Row& r : rows) {
        TovikWorld w;
        for (int16_t id : {kActionStand, kActionFall}) {
            dornatest::RequireOwnPattern(*w.a);
            CharacterPatternData* s = w.a->ownSequenceMap[id];
            for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
                for (auto& frame : s->frames) frame.frameFlags |= 0x20;
        }
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->spirit = 1000;
        if (r.slot >= 0) w.a->skillLevels[r.slot] = 1;
        w.a->xCommandBits = r.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected)
            << std::hex << r.command << std::dec << " slot " << int(r.slot);
    }
}

}  // namespace dorna

namespace dorna {

using dornatest::TovikWorld;

// ---- Spell cards ------------------------------------------------------------------------

TEST(EarlierTovikSpellCards, FrontCardStartsItsBeamWhichDeclaresAndFires) {
    dornatest::OwnPatterns own;  // it changes the pattern
    const struct {
        uint16_t card;
        int16_t action;
        int16_t beam;
        int beams;  // at the start of sequence 1
    } rows[] = {{200, 600, 850, 3}, {201, 601, 851, 3}, {202, 602, 852, 3}};
    for (const auto& r : rows) {
        TovikWorld w;
        dornatest::RequireOwnPattern(*w.a);
        CharacterPatternData* s = w.a->ownSequenceMap[kActionStand];
        for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
            for (auto& frame : s->frames) frame.frameFlags |= 0x20;
        w.a->SetAction(kActionStand);
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->cardGauge = 1000;
        w.a->buttons[5] = 1;
        w.a->DecideAction();
        ASSERT_EQ(w.a->actionId, r.action) << r.card;
        bool declared = false;
        for (int i = 0; i < 40 && w.a->sequenceIndex == 0; ++i) {
            w.a->Update();
            declared = declared || w.a->timeStopRequest == 40;
        }
        EXPECT_TRUE(declared) << r.card;
        EXPECT_TRUE(w.a->hand.empty()) << r.card;
        EXPECT_EQ(w.objectsA->Count(990), 1) << r.card;
        EXPECT_EQ(w.objectsA->Count(r.beam), r.beams) << r.card;
        for (int i = 0; i < 400 && w.a->actionId == r.action; ++i) w.a->Update();
        EXPECT_EQ(w.a->actionId, kActionStand) << r.card;
        // The angled beam keeps firing every tenth update of its sequence 1.
        if (r.card == 202) {
            EXPECT_EQ(w.objectsA->Count(852), 3 + 10);
        }
    }
}

namespace {

// A standing Tovik whose stand opens to attacks, card `card` in front.
void HoldCard(TovikWorld& w, uint16_t card) {
    dornatest::RequireOwnPattern(*w.a);
    CharacterPatternData* s = w.a->ownSequenceMap[kActionStand];
    for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= 0x20;
    w.a->SetAction(kActionStand);
    w.a->hand.push_back({card, 1, {}});
    w.a->RefreshHandCount();
    w.a->cardGauge = 1000;
    w.a->buttons[5] = 1;
}

}  // namespace

// The steered beam: declared, up and still in the air, three beams, then
// the stick turns the flight and the later beams; it lands and stands.
TEST(EarlierTovikSpellCards, SteeredBeamFollowsTheStickAndLands) {
    dornatest::OwnPatterns own;  // it changes the pattern
    const struct {
        int stickX, stickY;
        float turn;  // per update of sequence 3
    } rows[] = {{1, 0, -0.2f}, {0, -1, -0.2f}, {-1, 0, 0.2f}, {1, 1, 0.0f}, {0, 0, 0.0f}};
    for (const auto& r : rows) {
        TovikWorld w;
        HoldCard(w, 203);
        w.a->DecideAction();
        ASSERT_EQ(w.a->actionId, 603);
        w.a->buttons[5] = 0;
        for (int i = 0; i < 200 && w.a->sequenceIndex < 3; ++i) TovikWorld::Step(*w.a);
        ASSERT_EQ(w.a->sequenceIndex, 3);
        // Declared: the card used up.
        EXPECT_TRUE(w.a->hand.empty());
        EXPECT_GT(w.a->y, 100.0f);
        // The three beams (the ground start leaves a shockwave too).
        EXPECT_EQ(Params(w.objectsA->spawned, 853, 2),
                  (std::vector<float>{10.0f, 0.0f, 2.0f, 4.0f}));
        EXPECT_EQ(w.a->ActionValue(), 60.0f);
        w.a->stickX = r.stickX * w.a->facing;
        w.a->stickY = r.stickY;
        TovikWorld::Step(*w.a);
        TovikWorld::Step(*w.a);
        const float angle = 60.0f + 2.0f * r.turn;
        EXPECT_NEAR(w.a->ActionValue(), angle, 1e-4f) << r.stickX << "," << r.stickY;
        EXPECT_NEAR(w.a->speedX, CosDeg(180.0f - angle) * 3.0f, 1e-4f);
        EXPECT_NEAR(w.a->speedY, SinDeg(180.0f - angle) * 3.0f, 1e-4f);
        for (int i = 0; i < 1000 && w.a->actionId == 603; ++i) TovikWorld::Step(*w.a);
        EXPECT_EQ(w.a->actionId, kActionStand);
        EXPECT_EQ(w.a->y, 0.0f);
        // One more beam every tenth update of sequence 3 up to its 90th.
        EXPECT_EQ(Params(w.objectsA->spawned, 853, 2).size(), 4u + 10u);
    }
}

// Each spell card's action on the ground and in the air (0: none, the card
// stays in the hand). Cards 209, 214 and 216..218 would start actions
// without per-update rules, in which the fighter would stand for good; in
// the air only 203, 205, 207 and 208 are usable.
TEST(EarlierTovikSpellCards, EachCardStartsItsActionOnTheGroundAndInTheAir) {
    dornatest::OwnPatterns own;  // it changes the pattern
    for (uint16_t card = 200; card <= 219; ++card) {
        const bool none = card == 209 || card == 214 || (card >= 216 && card <= 218);
        const int16_t ground = none ? 0 : static_cast<int16_t>(600 + card - 200);
        const int16_t air = card == 208 ? 658
                            : card == 203 || card == 205 || card == 207
                                ? static_cast<int16_t>(card + 400)
                                : 0;
        for (bool inAir : {false, true}) {
            TovikWorld w;
            HoldCard(w, card);
            if (inAir) {
                w.a->y = 300.0f;
                dornatest::RequireOwnPattern(*w.a);
                CharacterPatternData* s = w.a->ownSequenceMap[kActionFall];
                for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
                    for (auto& frame : s->frames) frame.frameFlags |= 0x20;
                w.a->SetAction(kActionFall);
            }
            w.a->DecideAction();
            const int16_t expected = inAir ? air : ground;
            const int16_t rest = inAir ? kActionFall : kActionStand;
            EXPECT_EQ(w.a->actionId, expected ? expected : rest) << card << " air " << inAir;
            EXPECT_EQ(w.a->hand.size(), 1u) << card;  // used only when it declares
            // The steered beam's start leaves its shockwave at Tovik.
            EXPECT_EQ(w.objectsA->Count(853), card == 203 ? 1 : 0) << card;
        }
    }
}

// The scripted entrances land where the stage wants them whatever their
// travel; 797 ends standing, 798 in the story stand.
TEST(EarlierTovikStory, EntrancesLandAtTheirMarks) {
    for (int16_t id : {797, 798}) {
        TovikWorld w;
        // 797 keeps the speeds of the entrance that started it.
        if (id == 797)
            w.a->StoryEnterFromLeft(id);
        else
            w.a->SetAction(id);
        w.a->y = 240.0f;
        int sound = -1;
        for (int i = 0; i < 2000 && w.a->actionId == id; ++i) {
            TovikWorld::Step(*w.a);
            if (w.a->sequenceIndex == 4 && sound < 0) sound = i;
        }
        EXPECT_GE(sound, 0) << id;
        EXPECT_EQ(w.a->x, id == 797 ? 480.0f : 800.0f) << id;
        EXPECT_EQ(w.a->y, 0.0f) << id;
        EXPECT_EQ(w.a->actionId, id == 797 ? kActionStand : kActionStoryStand) << id;
    }
}

// The scripted declaration restarts the card script from step 1 at full
// health and marks the card declared.
TEST(EarlierTovikStory, ScriptedDeclarationRestartsTheCardScript) {
    TovikWorld w;
    w.a->health = 10;
    w.a->CardScriptStep() = 5;
    w.a->AiMode() = w.a->AiPlan() = w.a->AiTimer() = w.a->AiMode2() = 3;
    w.a->SetAction(770);
    for (int i = 0; i < 4; ++i) TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->phaseWon, 0);
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->phaseWon, 1);
    EXPECT_EQ(w.a->health, w.a->maxHealth);
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    EXPECT_EQ(w.a->AiMode() | w.a->AiPlan() | w.a->AiTimer() | w.a->AiMode2(), 0);
    for (int i = 0; i < 200 && w.a->actionId == 770; ++i) TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->actionId, kActionStoryStand);
}

// The system card's push-off leaves at 15 on its fifth frame, with the
// emitter 848 at Tovik, and brakes by 3 an update from its seventh.
TEST(EarlierTovikStory, SystemPushOffLeavesAndBrakes) {
    TovikWorld w;
    w.a->SetAction(696);
    for (int i = 0; i < 4; ++i) TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->speedX, 15.0f);
    EXPECT_EQ(w.objectsA->Count(848), 1);
    TovikWorld::Step(*w.a);
    TovikWorld::Step(*w.a);
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->speedX, 12.0f);
}

// The ground cards 204..206 start their actions, which use the card up,
// leave their objects and end standing.
TEST(EarlierTovikSpellCards, FourWayBeamsChargingDashAndRisingCharge) {
    dornatest::OwnPatterns own;  // it changes the pattern
    const struct {
        uint16_t card;
        int16_t action;
        int16_t object;
        size_t objects;
    } rows[] = {{204, 604, 853, 4}, {205, 605, 857, 1}, {206, 606, 849, 1}};
    for (const auto& r : rows) {
        TovikWorld w;
        HoldCard(w, r.card);
        w.a->DecideAction();
        ASSERT_EQ(w.a->actionId, r.action) << r.card;
        w.a->buttons[5] = 0;
        for (int i = 0; i < 2000 && w.a->actionId == r.action; ++i) TovikWorld::Step(*w.a);
        EXPECT_EQ(w.a->actionId, kActionStand) << r.card;
        EXPECT_TRUE(w.a->hand.empty()) << r.card;
        EXPECT_EQ(Params(w.objectsA->spawned, r.object, 0).size(), r.objects) << r.card;
    }
    // The four beams get one parameter each: their angles.
    TovikWorld w;
    HoldCard(w, 204);
    w.a->DecideAction();
    for (int i = 0; i < 2000 && w.a->actionId == 604; ++i) TovikWorld::Step(*w.a);
    EXPECT_EQ(Params(w.objectsA->spawned, 853, 0),
              (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
}

// The charging dash bounces back once guarded with its hits used up, and
// slows to 10 at a frame start after a contact, 25 after none.
TEST(EarlierTovikSpellCards, ChargingDashSlowsOnContactAndBouncesWhenGuardedOut) {
    TovikWorld w;
    w.a->SetAction(605);
    for (int i = 0; i < 100 && w.a->sequenceIndex != 1; ++i) TovikWorld::Step(*w.a);
    ASSERT_EQ(w.a->sequenceIndex, 1);
    EXPECT_EQ(w.a->speedX, 25.0f);
    EXPECT_EQ(w.a->remainingHits, 20);
    w.a->contactState = 1;
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->speedX, 10.0f);
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->speedX, 25.0f);
    w.a->contactState = 2;
    w.a->remainingHits = 0;
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->sequenceIndex, 2);
    EXPECT_EQ(w.a->speedX, -2.5f);
    EXPECT_GT(w.a->y, 0.0f);
}

// An opponent carried into the corner holds the dash off the wall: once its
// hits are spent the dash bounces off the cornered body as off the wall;
// with hits left, short of the body or against a body still free to move, it
// goes on.
TEST(EarlierTovikSpellCards, ChargingDashBouncesOffACorneredOpponentOnceItsHitsAreSpent) {
    struct Row {
        const char* what;
        float tovikX, opponentX;
        int16_t hitsLeft;
        bool bounces;
    };
    // Push boxes 80 wide: at 1166 his reaches one unit into the cornered
    // body at 1245 (its wall side begins at 1240).
    const Row rows[] = {
        {"cornered, hits spent", 1166.0f, 1245.0f, 0, true},
        {"cornered, hits left", 1166.0f, 1245.0f, 5, false},
        {"short of the cornered body", 1066.0f, 1245.0f, 0, false},
        {"against a body off the wall", 1021.0f, 1100.0f, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TovikWorld w;
        w.a->SetAction(605);
        for (int i = 0; i < 100 && w.a->sequenceIndex != 1; ++i) TovikWorld::Step(*w.a);
        TovikWorld::Step(*w.a);
        ASSERT_EQ(w.a->sequenceIndex, 1);
        ASSERT_TRUE(w.a->currentFrameData && w.b->currentFrameData);
        w.a->currentFrameData->pushBox = FrameBox{-40, -200, 40, 0};
        w.b->currentFrameData->pushBox = FrameBox{-40, -200, 40, 0};
        w.a->x = row.tovikX;
        w.b->x = row.opponentX;
        w.a->remainingHits = row.hitsLeft;
        w.a->contactState = 0;
        TovikWorld::Step(*w.a);
        EXPECT_EQ(w.a->sequenceIndex, row.bounces ? 2 : 1);
        if (row.bounces) {
            EXPECT_EQ(w.a->speedX, -2.5f);
        }
    }
}

}  // namespace dorna

namespace dorna {

using dornatest::TovikWorld;

namespace {

// The difficulty for one test, put back after.
struct TovikDifficultyScope {
    int32_t saved = g_difficulty;
    explicit TovikDifficultyScope(int32_t level) { g_difficulty = level; }
    ~TovikDifficultyScope() { g_difficulty = saved; }
};

}  // namespace

// The rapid fire declares as its sequence 1 begins and, from frame 2 of its
// sequence 2 until its sequence 4, fires a homing star every fourth update
// from his hand with a spread of -20..19 and one of four looks; it stands
// when its sequence 5 begins. In the air (658) it fires from higher up and
// lands.
TEST(EarlierTovikSpellCards, RapidFireFiresAStarEveryFourthUpdate) {
    for (int16_t id : {608, 658}) {
        TovikWorld w;
        if (id == 658) w.a->y = 200.0f;
        w.a->hand.push_back({208, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(id);
        std::vector<int> fired;
        for (int i = 0; i < 600 && w.a->actionId == id; ++i) {
            const int before = w.objectsA->Count(859);
            TovikWorld::Step(*w.a);
            if (w.objectsA->Count(859) > before) fired.push_back(i);
        }
        EXPECT_EQ(std::count(w.world.sounds.begin(), w.world.sounds.end(), 23u), 1) << id;
        EXPECT_TRUE(w.a->hand.empty()) << id;
        EXPECT_EQ(w.a->actionId, kActionStand) << id;
        ASSERT_GE(fired.size(), 10u) << id;
        for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], 4) << id;
        for (const Spawned& s : w.objectsA->spawned) {
            if (s.id != 859) continue;
            ASSERT_EQ(s.params.size(), 4u);
            EXPECT_GE(s.params[0], -20.0f);
            EXPECT_LE(s.params[0], 19.0f);
            EXPECT_EQ(s.params[1], 10.0f);
            EXPECT_GE(s.params[2], 0.0f);
            EXPECT_LE(s.params[2], 3.0f);
        }
    }
}

// The orbit card releases its four objects on frame 7 (a quarter turn
// apart, behind him) with 600 updates to live, and eight sparks whose layer
// follows their angle.
TEST(EarlierTovikSpellCards, OrbitCardReleasesFourObjectsAndEightSparks) {
    TovikWorld w;
    w.a->hand.push_back({215, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(615);
    while (!(w.a->frameIndex == 7 && w.a->frameTimer == 0)) TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->orbitLifetime, 600);
    EXPECT_EQ(Params(w.objectsA->spawned, 865, 0),
              (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
    EXPECT_EQ(Params(w.objectsA->spawned, 865, 2), (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
    int sparks = 0;
    for (const Spawned& s : w.objectsA->spawned) {
        if (s.id == 865) {
            EXPECT_EQ(s.layer, -1);
        }
        if (s.id != 848) continue;
        const float base = 45.0f * static_cast<float>(sparks++) + 30.0f;
        EXPECT_GE(s.params[0], base);
        EXPECT_LT(s.params[0], base + 40.0f);
        EXPECT_EQ(s.layer, s.params[0] <= 180.0f ? 1 : -1);
    }
    EXPECT_EQ(sparks, 8);
    // The next update counts the objects' life down.
    TovikWorld::Step(*w.a);
    EXPECT_EQ(w.a->orbitLifetime, 599);
}

// The story ring sets out three to six objects by the difficulty, evenly
// round him, and starts its turn at speed 3.
TEST(EarlierTovikStory, RingSetsOutObjectsByTheDifficulty) {
    for (int32_t level = 0; level <= 3; ++level) {
        TovikDifficultyScope scope(level);
        TovikWorld w;
        w.a->SetAction(720);
        for (int i = 0; i < 100 && w.a->sequenceIndex < 1; ++i) TovikWorld::Step(*w.a);
        std::vector<float> angles;
        const int n = level + 3;
        for (int i = 0; i < n; ++i) angles.push_back(static_cast<float>(i * 360 / n));
        EXPECT_EQ(Params(w.objectsA->spawned, 901, 0), angles) << level;
        EXPECT_GT(w.a->y, 0.0f);
        EXPECT_FLOAT_EQ(w.a->ActionValue4(), 3.0f);
    }
}

// The gust pushes the opponent away from him whichever way it faces, up to
// a cap the difficulty sets, for as long as the difficulty says; a level
// outside 0..3 reads as the nearest.
TEST(EarlierTovikStory, GustPushesAwayUpToTheDifficultysCap) {
    const struct {
        int32_t level;
        float cap;
        int ticks;
    } rows[] = {{0, 4.0f, 60}, {1, 6.0f, 90}, {2, 7.0f, 90}, {3, 8.0f, 90}, {7, 8.0f, 90}};
    for (const auto& r : rows) {
        for (int8_t opponentFacing : {-1, 1}) {
            TovikDifficultyScope scope(r.level);
            TovikWorld w;
            w.b->facing = opponentFacing;
            w.a->SetAction(731);
            float strongest = 0.0f;
            int held = 0;
            for (int i = 0; i < 400 && w.a->actionId == 731; ++i) {
                w.a->UpdateStatus();
                w.a->Update();
                // Tovik stands left of the opponent: away is to the right.
                const float away = w.a->opponentVelocity * static_cast<float>(opponentFacing);
                EXPECT_GE(away, 0.0f);
                strongest = std::max(strongest, away);
                held += w.a->sequenceIndex == 1;
                w.a->ApplyMovement();
                w.a->SettleStatus();
                w.a->CountDownTimers();
            }
            EXPECT_FLOAT_EQ(strongest, r.cap) << r.level;
            // From the update it begins on, up to its limit.
            EXPECT_EQ(held, r.ticks + 1) << r.level;
            EXPECT_EQ(w.a->actionId, kActionStoryStand);
        }
    }
}

// The ring's card script opens with the declaration, then the ring; a
// guard that ended the ring leaves him idle, and the script starts the ring
// again rather than wait on it for good.
TEST(EarlierTovikStory, RingScriptStartsTheRingAgainOnceItEnded) {
    TovikWorld w;
    w.a->hand.push_back({4, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770);
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 720);
    EXPECT_EQ(w.a->CardScriptStep(), 2);
    // Held in the ring's sequence 4, the script moves on to step 3.
    w.a->SelectSequence(4);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->CardScriptStep(), 3);
    // A guard ended it; back to standing.
    w.a->SetAction(kActionStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 720);
    EXPECT_EQ(w.a->CardScriptStep(), 2);
}

}  // namespace dorna
