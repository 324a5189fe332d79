// Elvask's rules on the synthetic test pattern (BexlaWorld.h's world: every
// id 10 sequences of 10 one-tick frames): the round reset and its cooldown
// gauges, the drift that carries the fighter after a flight, the shot fans
// whose shots wait for the release, the guard sparks and the decision; on the
// sample pattern, the flight overlay's life.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/elvask/Elvask.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/ElvaskWorld.h"

namespace {

using elvasktest::MakeElvask;

struct ElvaskPair {
    std::unique_ptr<Elvask> a = MakeElvask(0);
    std::unique_ptr<Elvask> b = MakeElvask(1);
    ElvaskPair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
    }
};

void Step(Elvask& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

std::vector<CharacterObject*> Objects(Elvask& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

TEST(ElvaskRoundReset, SixCooldownGaugesMirroredByTheSideAndNoneInStory) {
    bexlatest::World world;
    // (sequence, left x, y) as the reset places them; the right player's x is
    // 640 minus the left's.
    const struct {
        int16_t sequence;
        float x, y;
    } kGauges[] = {{2, 152, 375}, {1, 56, 376},  {3, 161, 422},
                   {5, 256, 422}, {7, 161, 422}, {8, 256, 422}};
    for (uint8_t side : {0, 1}) {
        auto e = MakeElvask(side);
        const auto gauges = Objects(*e, 996);
        ASSERT_EQ(gauges.size(), 6u) << "side " << int(side);
        for (size_t i = 0; i < 6; ++i) {
            const CharacterObject* g = gauges[i];
            EXPECT_EQ(g->sequenceIndex, kGauges[i].sequence);
            EXPECT_FLOAT_EQ(g->x, side == 0 ? kGauges[i].x : 640.0f - kGauges[i].x);
            EXPECT_FLOAT_EQ(g->y, kGauges[i].y);
            EXPECT_EQ(g->facing, side == 0 ? 1 : -1);
            EXPECT_EQ(g->layer, 3);
            EXPECT_EQ(g->screenSpace, 1);
        }
    }
    auto story = MakeElvask(1, 2);
    story->driftSpeed = 5.0f;
    story->skill3Cooldown = 40;
    story->ResetForRound();
    EXPECT_TRUE(Objects(*story, 996).empty());
    EXPECT_EQ(story->driftSpeed, 0.0f);
    EXPECT_EQ(story->skill3Cooldown, 0);
    EXPECT_FLOAT_EQ(story->shadowOffset, -6.0f);
}

TEST(ElvaskDrift, CarriesAfterAFlightStopsAtTheCeilingAndWaitsDuringOwnTimeStop) {
    bexlatest::World world;
    ElvaskPair p;
    Elvask& e = *p.a;
    // Straight up from the air: it rises until 680 and no further.
    e.SetAction(9);
    e.y = 600.0f;
    e.floating = 1;
    e.driftSpeed = 12.5f;
    e.driftAngle = 90.0f;
    e.driftDirection = 1;
    e.Update();
    EXPECT_NEAR(e.y, 612.5f, 0.01f);
    EXPECT_FLOAT_EQ(e.driftSpeed, 12.3f);
    e.y = 679.0f;
    e.Update();
    EXPECT_GT(e.y, 679.0f);
    const float top = e.y;
    e.Update();
    EXPECT_FLOAT_EQ(e.y, top) << "no upward drift at or above 680";
    // Downward it never goes below the ground.
    e.floating = 0;
    e.y = 3.0f;
    e.driftSpeed = 12.5f;
    e.driftAngle = -90.0f;
    e.Update();
    EXPECT_FLOAT_EQ(e.y, e.GetGroundHeight());
    // Hit-stop: no motion but the decay; own time stop: neither.
    e.driftSpeed = 5.0f;
    e.driftAngle = 0.0f;
    const float x = e.x;
    e.hitStop = 3;
    e.Update();
    EXPECT_FLOAT_EQ(e.x, x);
    EXPECT_FLOAT_EQ(e.driftSpeed, 4.8f);
    e.hitStop = 0;
    e.timeStop = 10;
    e.Update();
    EXPECT_FLOAT_EQ(e.x, x);
    EXPECT_FLOAT_EQ(e.driftSpeed, 4.8f);
    e.timeStop = 0;
    e.Update();
    EXPECT_FLOAT_EQ(e.x, x + 4.8f);
}

TEST(ElvaskFlight, DriftsInTheFlightDirectionAndEndsWhenTheDashButtonLetsGo) {
    bexlatest::World world;
    // (weather, spirit cost per update, drift factor)
    const struct {
        int32_t weather;
        int cost;
        float factor;
    } kRows[] = {{0, 5, 1.3f}, {3, 10, 1.0f}};
    for (const auto& row : kRows) {
        ElvaskPair p;
        Elvask& e = *p.a;
        e.y = 300.0f;
        e.weather = row.weather;
        e.spirit = 1000;
        e.flightAngle = 45.0f;
        e.SetAction(214);
        e.SelectSequence(1);
        e.buttons[3] = 1;
        e.Update();
        EXPECT_EQ(e.actionWork4, 1);
        EXPECT_FLOAT_EQ(e.driftAngle, 45.0f);
        EXPECT_FLOAT_EQ(e.driftSpeed, (3.0f + 0.75f) * row.factor);
        EXPECT_EQ(e.driftDirection, e.facing);
        EXPECT_EQ(e.speedX, 0.0f);
        EXPECT_EQ(e.spirit, 1000 - row.cost) << "weather " << row.weather;
        e.buttons[3] = 0;
        e.actionWork4 = 8;
        int updates = 0;
        while (e.sequenceIndex == 1 && updates < 5) {
            e.Update();
            ++updates;
        }
        EXPECT_EQ(updates, 3) << "ends on the update work counter 4 passes 10";
        EXPECT_EQ(e.sequenceIndex, 2);
    }
}

// On the sample pattern: a flight's overlay stays after the flight, unseen
// once the drift has run out, until the next flight begins; then it fades and
// ends, and only the new flight's one is left.
class ElvaskFlightOverlay : public elvasktest::SampleWorld {
protected:
    // A flight from the air with the dash button held `held` updates.
    void Fly(int held) {
        a->y = 300.0f;
        a->flightAngle = 0.0f;
        a->SetAction(214);
        for (int i = 0; i < held; ++i) {
            a->buttons[3] = static_cast<uint32_t>(i + 1);
            Step();
        }
        a->buttons[3] = 0;
    }
};

TEST_F(ElvaskFlightOverlay, StaysUntilTheNextFlightThenFades) {
    Fly(30);
    ASSERT_EQ(Objects(950).size(), 1u);
    Step(400);
    ASSERT_EQ(Objects(950).size(), 1u) << "kept after the flight";
    EXPECT_EQ(a->driftSpeed, 0.0f);
    EXPECT_EQ(Objects(950)[0]->Alpha(), 0) << "unseen without drift";
    const ManagedHandle first = Objects(950)[0]->handle;
    Fly(30);
    Step(40);
    const auto left = Objects(950);
    ASSERT_EQ(left.size(), 1u) << "the first has faded out";
    EXPECT_NE(left[0]->handle, first);
}

TEST(ElvaskShotFan, EightShotsWaitForTheReleaseAndHoldingAddsMore) {
    bexlatest::World world;
    for (bool held : {false, true}) {
        ElvaskPair p;
        Elvask& e = *p.a;
        e.spirit = 1000;
        e.buttons[1] = held ? 5 : 0;
        e.SetAction(400);
        int updates = 0;
        while (e.shotRelease == 0 && updates < 60) {
            Step(e);
            ++updates;
            if (e.shotRelease == 0) {
                for (CharacterObject* s : Objects(e, 800, 0)) {
                    EXPECT_EQ(s->workCounters[0], 0) << "a shot waits for the release";
                }
            }
        }
        ASSERT_EQ(e.shotRelease, 1);
        // Sequence 1 of the test pattern lasts 10 updates: one shot each
        // while held (8 + 10, under the cap of 20).
        EXPECT_EQ(e.actionWork1, held ? 18 : 8);
        // Shots placed below y -100 end at once; the others wait.
        EXPECT_LE(static_cast<int>(Objects(e, 800, 0).size()), e.actionWork1);
        EXPECT_FALSE(Objects(e, 800, 0).empty());
        EXPECT_EQ(e.spirit, 800) << "one orb at the release";
        Step(e);
        for (CharacterObject* s : Objects(e, 800, 0)) EXPECT_EQ(s->workCounters[0], 1);
    }
}

TEST(ElvaskGuard, TwoSparksOncePerGuardUntilTheBarrierClearsTheLatch) {
    bexlatest::World world;
    ElvaskPair p;
    Elvask& e = *p.a;
    e.SetAction(154);
    Step(e);
    Step(e);
    const auto sparks = Objects(e, 998);
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_FLOAT_EQ(sparks[0]->y, e.y + 60.0f);
    e.SetAction(0);
    Step(e);
    EXPECT_EQ(e.fighterFlags[1], 0) << "the first barrier clears the latch as the guard ends";
    e.SetAction(150);
    Step(e);
    EXPECT_EQ(Objects(e, 998, 0).size(), 2u) << "a fresh pair, the old one fading";
}

TEST(ElvaskDecision, RowsOfTheDecision) {
    bexlatest::World world;
    struct Row {
        const char* what;
        void (*setup)(Elvask&);
        int16_t expected;
    };
    const Row kRows[] = {
        {"command word 750", [](Elvask& e) { e.specialCommandBits = 750; }, 750},
        {"button 1 close", [](Elvask& e) { e.buttons[0] = 2; }, 300},
        {"button 1 far", [](Elvask& e) { e.buttons[0] = 2, e.target->x = e.x + 300.0f; }, 301},
        {"released after one frame", [](Elvask& e) { e.releasedButtons[0] = 1; }, 300},
        {"held three frames", [](Elvask& e) { e.buttons[0] = 3; }, 0},
        {"button 2 needs an orb", [](Elvask& e) { e.buttons[1] = 2, e.spirit = 100; }, 0},
        {"button 2", [](Elvask& e) { e.buttons[1] = 2, e.spirit = 200; }, 400},
        {"button 2 from the dash",
         [](Elvask& e) { e.actionId = 200, e.buttons[1] = 2, e.stickX = e.facing, e.spirit = 0; },
         408},
        {"card lock keeps normals",
         [](Elvask& e) { e.cardSealTimer = 5, e.buttons[0] = 2, e.buttons[5] = 1; }, 300},
        {"attack lock stops normals", [](Elvask& e) { e.inputLockTimer = 5, e.buttons[0] = 2; }, 0},
        {"chain from a connected 300",
         [](Elvask& e) { e.actionId = 300, e.contactState = 1, e.buttons[0] = 2; }, 320},
        {"unconnected attack starts nothing",
         [](Elvask& e) { e.actionId = 300, e.contactState = 0, e.buttons[0] = 2; }, 300},
    };
    for (const Row& r : kRows) {
        ElvaskPair p;
        Elvask& e = *p.a;
        e.SetAction(0);
        p.b->x = e.x + 100.0f;
        r.setup(e);
        const int16_t before = e.actionId;
        e.DecideAction();
        EXPECT_EQ(e.actionId, r.expected == 0 ? before : r.expected) << r.what;
    }
}

// The story-script commands that wait, count down or act once.
uint32_t g_fadeColour = 0;
int32_t g_fadeFrames = 0;

TEST(ElvaskScript, WaitingCountingAndOnceOnlyCommands) {
    bexlatest::World world;
    ElvaskPair p;
    Elvask& e = *p.a;
    // 329 after 328: busy 41 times, done on the 42nd call.
    EXPECT_FALSE(e.RunCharacterScriptCommand(328));
    int calls = 1;
    while (e.RunCharacterScriptCommand(329) && calls < 100) ++calls;
    EXPECT_EQ(calls, 42);
    // 330 makes its two objects once per round, and is done once flag B is set.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(e.RunCharacterScriptCommand(330));
    EXPECT_EQ(Objects(e, 981).size(), 2u);
    e.StoryFlagB() = 1;
    EXPECT_FALSE(e.RunCharacterScriptCommand(330));
    EXPECT_EQ(Objects(e, 981).size(), 2u);
    // 332 starts an opaque white screen fade of 6 frames.
    g_battleShellSeam.startScreenFadeOut = [](uint32_t argb, int32_t frames) {
        g_fadeColour = argb;
        g_fadeFrames = frames;
    };
    EXPECT_FALSE(e.RunCharacterScriptCommand(332));
    EXPECT_EQ(g_fadeColour, 0xFFFFFFFFu);
    EXPECT_EQ(g_fadeFrames, 6);
    // Waiting commands: busy until the action they wait for.
    e.SetAction(780);
    EXPECT_TRUE(e.RunCharacterScriptCommand(314));
    EXPECT_TRUE(e.RunCharacterScriptCommand(7));
    e.SetAction(0);
    EXPECT_FALSE(e.RunCharacterScriptCommand(7));
    EXPECT_TRUE(e.RunCharacterScriptCommand(106));
    EXPECT_TRUE(e.RunCharacterScriptCommand(9999)) << "an unknown command waits";
    // 315 and 316: the story object lives while the flag is set, then fades.
    EXPECT_FALSE(e.RunCharacterScriptCommand(315));
    ASSERT_EQ(Objects(e, 990).size(), 1u);
    CharacterObject* flash = Objects(e, 990).front();
    e.objectManager->Update();
    EXPECT_EQ(flash->Alpha(), 255) << "held while the flag is set";
    EXPECT_FALSE(e.RunCharacterScriptCommand(316));
    e.objectManager->Update();
    EXPECT_EQ(flash->Alpha(), 247) << "fades by 8 once cleared";
    for (int i = 0; i < 200 && !Objects(e, 990).empty(); ++i) e.objectManager->Update();
    EXPECT_TRUE(Objects(e, 990).empty());
}

}  // namespace
