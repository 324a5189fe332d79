#include <gtest/gtest.h>

#include <cmath>

#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;
using testfighter::TestObject;

class CommonObjectActionsTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(kObjectTimeStopOverlay, 2);
        book.Add(kObjectHomingShot, 4);
        book.Add(kObjectBlast, 4);
        book.Add(kObjectFallingMass, 9, 1, 1000, false);
        book.Add(kObjectSpecialGauge, 4, 2);
        book.Add(kObjectStateEmblem, 7);
        book.Add(kObjectCounter, 7, 10);
        book.Add(kObjectFade, 2);
        book.Add(1099, 1);
    }
};

TEST_F(CommonObjectActionsTest, TimeStopOverlayLivesWhileTheGreyscaleRuns) {
    a->timeStopDisplayTimer = 0;
    TestObject* unseen = Spawn(kObjectTimeStopOverlay, 640, 480, {0, 0, 1});
    EXPECT_EQ(unseen->timeStopExemption, 1);
    Tick();
    EXPECT_FALSE(Alive(unseen)) << "ends in its first frame, never visible";

    a->timeStopDisplayTimer = 90;
    TestObject* o = Spawn(kObjectTimeStopOverlay, 640, 480, {0, 0, 1});
    Tick(8);
    EXPECT_EQ(o->Alpha(), 200);
    Tick(2);
    EXPECT_EQ(o->Alpha(), 255);
    a->timeStopDisplayTimer = 0;
    int frames = 0;
    while (Alive(o) && frames < 100) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 26) << "255 falls by 10 to 5, then ends";
}

TEST_F(CommonObjectActionsTest, HomingShotAbsorbsFiveContactsAndBurstsOnTheSixth) {
    TestObject* shot = Spawn(kObjectHomingShot, 400, 200, {0, 10, 1});
    ASSERT_EQ(shot->sequenceIndex, 1);
    EXPECT_EQ(shot->remainingHits, 1);
    for (int i = 0; i < 5; ++i) {
        shot->contactState = 6;
        shot->remainingHits = 0;
        Tick();
        ASSERT_TRUE(Alive(shot)) << "contact " << i + 1;
        EXPECT_EQ(shot->contactState, 0);
        EXPECT_EQ(shot->remainingHits, 1);
    }
    EXPECT_EQ(Count(kObjectHomingShot, 3), 0);
    shot->contactState = 6;
    Tick();
    EXPECT_FALSE(Alive(shot));
    // The fragments were spawned behind it in the same walk and ran once.
    EXPECT_EQ(Count(kObjectHomingShot, 3), 6);
}

TEST_F(CommonObjectActionsTest, HomingShotBurstsAtOnceOnAnyOtherContact) {
    for (int state : {1, 2, 4, 7}) {
        TestObject* shot = Spawn(kObjectHomingShot, 400, 200, {0, 10, 1});
        const int before = Count(kObjectHomingShot, 3);
        shot->contactState = state;
        Tick();
        EXPECT_FALSE(Alive(shot)) << state;
        EXPECT_EQ(Count(kObjectHomingShot, 3) - before, 6) << state;
    }
}

TEST_F(CommonObjectActionsTest, HomingShotSlowsThenTurnsStraightAtTheTarget) {
    b->x = 400.0f;
    b->y = 800.0f;  // straight above the shot (after the 100 y offset)
    TestObject* shot = Spawn(kObjectHomingShot, 400, 200, {0, 10, 1});
    int frames = 0;
    float x = 0, y = 0, angle = 0;
    while (shot->workCounters[0] == 0 && frames < 100) {
        x = shot->x;
        y = shot->y;
        angle = shot->ParameterFloat(0);
        Tick();
        ++frames;
        if (shot->workCounters[0] == 0) {
            EXPECT_NEAR(std::fabs(shot->ParameterFloat(0) - angle), 2.0f, 1e-3) << frames;
        }
    }
    // 10 x 0.95^n <= 1 first at n = 45: then it turns straight at the target
    // (seen from where it stood before that frame's move).
    EXPECT_EQ(frames, 45);
    const float wanted = -Atan2Deg(b->y + 100.0f - y, b->x - x);
    EXPECT_NEAR(shot->ParameterFloat(0), wanted, 0.01);
    // Puffs every third tick.
    EXPECT_GE(Count(kObjectHomingShot, 2), 5);
}

TEST_F(CommonObjectActionsTest, BlastRingGrowsFor45FramesAndThrowsDebrisEvery60Ticks) {
    // Debris spawned in this frame ran once, behind the ring.
    auto freshDebris = [this] {
        int n = 0;
        for (CharacterObject* o : Objects())
            if (o->actionId == kObjectBlast && o->sequenceIndex == 2 && o->actionTicks == 1) ++n;
        return n;
    };
    TestObject* ring = Spawn(kObjectBlast, 640, 100, {0, 0, 1});
    ASSERT_EQ(ring->sequenceIndex, 1);
    EXPECT_EQ(Count(kObjectBlast, 3), 12) << "sparks at set-up";
    Tick();
    EXPECT_EQ(freshDebris(), 12) << "debris on tick 0";
    Tick(44);
    EXPECT_FLOAT_EQ(ring->workValues[0], 90.0f);
    EXPECT_NEAR(ring->scaleX, 1.0f, 1e-6);
    ring->remainingHits = 0;
    Tick();
    EXPECT_EQ(ring->remainingHits, 1) << "full grown: re-armed each frame";
    // A contact of state 6 is absorbed and counted.
    ring->contactState = 6;
    Tick();
    EXPECT_EQ(ring->hitCounter, 1);
    EXPECT_EQ(ring->workCounters[0], 0);
    // Debris again on tick 60 and not between.
    while (ring->actionTicks < 60) {
        Tick();
        EXPECT_EQ(freshDebris(), 0) << ring->actionTicks;
    }
    Tick();
    EXPECT_EQ(freshDebris(), 12);
    // Any other contact winds it down.
    ring->contactState = 2;
    Tick();
    EXPECT_EQ(ring->workCounters[0], 1);
    EXPECT_EQ(ring->remainingHits, 0);
}

TEST_F(CommonObjectActionsTest, FallingMassNeverLandsWhileItsOwnerFloats) {
    a->floating = 1;
    TestObject* mass = Spawn(kObjectFallingMass, 640, 1024, {0, 0, 1});
    int frames = 0;
    while (Alive(mass) && frames < 1000) {
        Tick();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(Count(kObjectFallingMass, 8), 0);
    EXPECT_EQ(Count(kObjectFallingMass, 7), 0);
}

TEST_F(CommonObjectActionsTest, FallingMassLandsWithShockDebrisAndShake) {
    TestObject* mass = Spawn(kObjectFallingMass, 500, 300, {0, 0, 1});
    int frames = 0;
    while (mass->sequenceIndex == 1 && frames < 200) {
        Tick();
        ++frames;
    }
    ASSERT_TRUE(Alive(mass));
    EXPECT_EQ(mass->sequenceIndex, 2);
    EXPECT_EQ(mass->y, 0.0f);
    EXPECT_EQ(mass->speedY, 0.0f);
    int shocks = 0;
    for (CharacterObject* o : Objects())
        if (o->actionId == kObjectFallingMass && o->sequenceIndex == 7) {
            ++shocks;
            EXPECT_EQ(o->x, 640.0f) << "at the stage centre";
        }
    EXPECT_EQ(shocks, 1);
    EXPECT_EQ(Count(kObjectFallingMass, 8), 18);
    int behind = 0;
    for (CharacterObject* o : Objects())
        if (o->sequenceIndex == 8 && o->layer == -1) ++behind;
    EXPECT_GT(behind, 0);
    EXPECT_LT(behind, 18);
}

TEST_F(CommonObjectActionsTest, FallingMassChainEnteringSequenceFiveRisesAndEndsBelow600) {
    TestObject* mass = Spawn(kObjectFallingMass, 500, 0, {0, 0, 4});
    // Sequence 4's single frame runs out: the next frame enters 5.
    mass->currentSequence->frames[0].duration = 1;
    mass->frameDuration = 1;
    Tick();
    ASSERT_EQ(mass->sequenceIndex, 5);
    EXPECT_EQ(mass->speedY, 10.0f);
    EXPECT_EQ(mass->gravity, 0.5f);
    mass->currentSequence->frames[0].duration = 1000;
    int frames = 0;
    while (Alive(mass) && frames < 500) {
        Tick();
        ++frames;
        if (Alive(mass) && mass->speedY < 0.0f) {
            EXPECT_TRUE(mass->maskSprite);
        }
    }
    EXPECT_LT(frames, 500);
}

TEST_F(CommonObjectActionsTest, SpecialGaugeBarWidths) {
    struct Case {
        int16_t maxHealth, damage;
        int16_t mode, value, maximum;
        float width;
    };
    // clang-format off
    const Case cases[] = {
        {10000, 0, 0, 0, 0, 266.0f},       // undamaged: full
        {10000, 5000, 0, 0, 0, 133.0f},
        {10000, 12000, 0, 0, 0, 0.0f},     // limited at 0
        {0, 0, 0, 0, 0, 0.0f},             // no maximum: 0, not NaN
        {10000, 0, 2, 50, 50, 0.0f},       // second gauge full used: 0
        {10000, 0, 2, 0, 100, 266.0f},
        {10000, 0, 2, 10, 0, 0.0f},        // gauge maximum not set yet
    };
    // clang-format on
    for (const Case& c : cases) {
        a->maxHealth = c.maxHealth;
        a->health = 1000;
        a->damageTally = c.damage;
        a->gaugeMode = c.mode;
        a->gaugeValue = c.value;
        a->gaugeMaximum = c.maximum;
        TestObject* bar = Spawn(kObjectSpecialGauge, 180, 130, {0, 0, 1});
        bar->workCounters[0] = c.mode == 2 ? 1 : 0;
        Tick(60);
        ASSERT_TRUE(Alive(bar));
        EXPECT_FALSE(std::isnan(bar->workValues[1]));
        EXPECT_FLOAT_EQ(bar->workValues[1], c.width) << c.maxHealth << " " << c.damage;
        bar->alive = 0;
        Tick();
    }
}

TEST_F(CommonObjectActionsTest, SpecialGaugeFrameSpawnsItsBarAndBurstsWhenTheOwnerFalls) {
    a->maxHealth = 10000;
    a->health = 10000;
    TestObject* frame = Spawn(kObjectSpecialGauge, 180, 130, {0, 0, 0});
    EXPECT_EQ(frame->screenSpace, 1);
    EXPECT_EQ(Count(kObjectSpecialGauge, 1), 1);
    a->gaugeMode = 2;
    Tick();
    EXPECT_EQ(frame->workCounters[0], 1);
    EXPECT_EQ(Count(kObjectSpecialGauge, 2), 1);
    a->health = 0;
    Tick();
    EXPECT_FALSE(Alive(frame));
    EXPECT_EQ(Count(kObjectSpecialGauge, 2), 2);
}

// The story phase writes what the gauge and the emblem read: its break turns
// the gauge to the break's countdown, which fills as the window runs out, and
// the knock-out that ends a phase bursts every gauge and ends it.
TEST_F(CommonObjectActionsTest, StoryPhaseGaugeCountsTheBreakDownAndBurstsAtTheKnockOut) {
    book.Add(149, 1);  // the break's reaction
    constexpr CharacterEx::StoryPhaseWeights kRow[] = {{1.0f, 1.0f, 1.0f}};
    a->controlMode = kControlStoryCards;
    a->hand.assign(1, HandCard{0, 0, {}});
    a->handCount = 1;
    a->maxHealth = 10000;
    auto first = [&](int16_t action, int sequence) -> CharacterObject* {
        for (CharacterObject* o : Objects())
            if (o->actionId == action && o->sequenceIndex == sequence) return o;
        return nullptr;
    };
    auto update = [&](int n) {
        for (int i = 0; i < n; ++i) {
            a->UpdateStoryPhaseBreak(kRow, 1);
            Tick();
        }
    };
    const int32_t emblem[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(1.0f)};
    a->OpenStoryPhase(0, emblem, 3);
    CharacterObject* frame = first(kObjectSpecialGauge, 0);
    CharacterObject* bar = first(kObjectSpecialGauge, 1);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(bar, nullptr);
    a->damageTally = 5000;
    update(30);
    EXPECT_EQ(frame->workCounters[0], 0);
    EXPECT_FLOAT_EQ(bar->workValues[1], 133.0f) << "the phase's damage, before the break";

    a->damageTally = a->maxHealth;
    update(1);
    EXPECT_EQ(frame->workCounters[0], 1) << "the break shows the second gauge";
    EXPECT_EQ(bar->workCounters[0], 1);
    EXPECT_EQ(Count(kObjectSpecialGauge, 2), 1) << "with a burst";
    update(CharacterEx::kStoryBreakLength / 2 - 1);
    ASSERT_EQ(a->gaugeValue, CharacterEx::kStoryBreakLength / 2);
    Tick(30);  // the window held: the bar settles on its share
    EXPECT_FLOAT_EQ(bar->workValues[1], 133.0f) << "half the window gone";
    const CharacterObject* broken = first(kObjectStateEmblem, 3);
    ASSERT_NE(broken, nullptr);
    EXPECT_FLOAT_EQ(broken->scaleX, 0.5f * a->gaugeValue / a->gaugeMaximum + 1.0f)
        << "the emblem shrinks with the window";

    int updates = 0;
    while (a->gaugeValue > 0 && updates++ < 400) update(1);
    EXPECT_EQ(frame->workCounters[0], 0) << "the next phase: back to its damage";
    EXPECT_EQ(Count(kObjectSpecialGauge, 0), 2) << "and the next phase's gauge";
    EXPECT_EQ(Count(kObjectSpecialGauge, 1), 2);

    a->health = 0;
    update(1);
    EXPECT_EQ(Count(kObjectSpecialGauge, 0), 0) << "the knock-out ends every gauge";
    EXPECT_EQ(Count(kObjectSpecialGauge, 1), 0);
    EXPECT_EQ(Count(kObjectSpecialGauge, 2), 3) << "each frame bursting";
}

TEST_F(CommonObjectActionsTest, EmblemSecondLayerEndsOnceItsParentIsGone) {
    a->emblemState = 1;
    TestObject* emblem = Spawn(kObjectStateEmblem, 400, 100, {0, 0, 1});
    ASSERT_EQ(emblem->childObjects.size(), 1u);
    TestObject* layer = emblem->childObjects.front();
    EXPECT_EQ(layer->sequenceIndex, 4);
    Tick(5);
    EXPECT_EQ(layer->Alpha(), emblem->Alpha());
    EXPECT_EQ(layer->x, emblem->x);
    // The parent goes; the layer notices in the same walk, before the freed
    // slot could be taken by an unrelated object.
    emblem->alive = 0;
    Tick();
    EXPECT_TRUE(Objects().empty());
}

TEST_F(CommonObjectActionsTest, EmblemLooksFollowTheOwnerState) {
    a->emblemState = 1;
    a->gaugeMaximum = 0;  // sequence 6 reads the ratio: 0, not NaN
    TestObject* emblem = Spawn(kObjectStateEmblem, 400, 100, {0, 0, 1});
    TestObject* layer = emblem->childObjects.front();
    Tick(30);
    EXPECT_EQ(emblem->Alpha(), 255);
    a->emblemState = 2;
    Tick();
    EXPECT_EQ(emblem->sequenceIndex, 3);
    Tick(2);
    EXPECT_EQ(layer->sequenceIndex, 6);
    EXPECT_FALSE(std::isnan(layer->scaleX));
    EXPECT_EQ(layer->scaleX, 1.0f);
    a->emblemState = 0;
    Tick();
    EXPECT_EQ(emblem->workCounters[0], 1);
}

TEST_F(CommonObjectActionsTest, CounterDigitsBySetUpAndByPlay) {
    a->health = 100;
    a->displayCounter = 10;
    Spawn(kObjectCounter, 320, 40, {0, 0, 0});
    TestObject* tens = nullptr;
    TestObject* units = nullptr;
    for (CharacterObject* o : Objects()) {
        if (o->sequenceIndex == 2) tens = static_cast<TestObject*>(o);
        if (o->sequenceIndex == 4) units = static_cast<TestObject*>(o);
    }
    ASSERT_TRUE(tens && units) << "a counter of 10 starts on sequences 2 and 4";
    EXPECT_EQ(tens->frameIndex, 1);
    EXPECT_EQ(units->frameIndex, 0);
    EXPECT_EQ(units->x, 320.0f - 17.0f);

    a->displayCounter = 37;
    Tick();
    EXPECT_EQ(tens->frameIndex, 3);
    EXPECT_EQ(units->frameIndex, 7);
    // Past the digits the data holds: the last frame, no bad index.
    a->displayCounter = 250;
    Tick();
    EXPECT_EQ(tens->frameIndex, 9);
    EXPECT_EQ(units->frameIndex, 0);
    // The HUD hides: the digits go.
    g_battleWorldSeam.hudHideCounter = [] { return 1; };
    Tick();
    EXPECT_TRUE(Objects().empty());
}

TEST_F(CommonObjectActionsTest, CounterFromTenToNineSwitchesItsDigits) {
    a->health = 100;
    a->displayCounter = 11;
    Spawn(kObjectCounter, 320, 40, {0, 0, 0});
    EXPECT_EQ(Count(kObjectCounter, 1), 1);
    EXPECT_EQ(Count(kObjectCounter, 3), 1);
    a->displayCounter = 10;
    Tick();
    EXPECT_EQ(Count(kObjectCounter, 1), 1) << "10 keeps the digits in play";
    a->displayCounter = 9;
    Tick();
    EXPECT_EQ(Count(kObjectCounter, 2), 1);
    EXPECT_EQ(Count(kObjectCounter, 4), 1);
    for (CharacterObject* o : Objects())
        if (o->sequenceIndex == 2) {
            EXPECT_EQ(o->Alpha(), 0) << "no leading zero";
        }
}

TEST_F(CommonObjectActionsTest, CounterIsNotShownForAFallenOwner) {
    a->health = 0;
    a->displayCounter = 5;
    Spawn(kObjectCounter, 320, 40, {0, 0, 0});
    EXPECT_EQ(Objects().size(), 1u) << "no digits";
    Tick();
    EXPECT_TRUE(Objects().empty());
}

TEST_F(CommonObjectActionsTest, ParameterisedFade) {
    struct Case {
        float in, hold, out;
        int lifetime;  // -1: still alive after 300 frames
    };
    // Steps of 51 reach 255 in 5 frames and the sixth finds the top (phase
    // 1); 3 frames of hold; 5 steps down and the frame that finds 0 < 51.
    const Case cases[] = {{51, 3, 51, 6 + 3 + 6}, {51, 0, 51, -1}, {0, 3, 51, -1}};
    for (const Case& c : cases) {
        TestObject* o = Spawn(kObjectFade, 0, 0, {c.in, c.hold, c.out, 1});
        EXPECT_EQ(o->sequenceIndex, 1);
        int frames = 0;
        while (Alive(o) && frames < 300) {
            Tick();
            ++frames;
        }
        EXPECT_EQ(Alive(o) ? -1 : frames, c.lifetime) << c.in << " " << c.hold;
        if (Alive(o)) {
            o->alive = 0;
            Tick();
        }
    }
}

TEST_F(CommonObjectActionsTest, CommonResetClearsWorkButKeepsCounters) {
    TestObject* o = Spawn(kObjectFade, 0, 0, {0, 0, 0, 0});
    o->workValues[3] = 2.0f;
    o->workCounters[4] = 9;
    o->hitCounter = 4;
    o->contactState = 5;
    o->scaleX = 3.0f;
    o->speedX = 7.0f;
    o->SetAction(kObjectFade);
    EXPECT_EQ(o->workValues[3], 0.0f);
    EXPECT_EQ(o->workCounters[4], 0);
    EXPECT_EQ(o->contactState, 0);
    EXPECT_EQ(o->scaleX, 1.0f);
    EXPECT_EQ(o->hitCounter, 4);
    EXPECT_EQ(o->speedX, 7.0f);
}

TEST_F(CommonObjectActionsTest, DrawsTheSameForTheSameSeed) {
    // The spawn cascades draw in a fixed order: two runs from one seed agree.
    auto run = [this] {
        SeedRandom(99);
        Spawn(kObjectBlast, 640, 100, {0, 0, 1});
        Spawn(kObjectHomingShot, 300, 100, {30, 10, 1});
        Tick(70);
        std::vector<float> state;
        for (CharacterObject* o : Objects()) {
            state.push_back(o->x);
            state.push_back(o->y);
            state.push_back(o->rotationZ);
        }
        a->pool->Clear();
        return state;
    };
    const std::vector<float> first = run();
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(first, run());
}

}  // namespace

namespace {

// The objects' start opening clears the action's work; the counter-hit
// charges only where the fighter's rules say so.
TEST_F(CommonObjectActionsTest, ClearActionWorkKeepsCounterHitsOnRequest) {
    TestObject* o = Spawn(1099, 400, 200, {0, 0, 0});
    for (const bool counterHits : {false, true}) {
        o->speedX = o->speedY = 3.0f;
        o->workValues[2] = 1.5f;
        o->workCounters[4] = 7;
        o->hitCounter = o->clashCounter = 2;
        o->remainingHits = 5;
        o->counterHitCharges = 4;
        o->ClearActionWork(counterHits);
        EXPECT_EQ(o->speedX + o->speedY + o->workValues[2], 0.0f);
        EXPECT_EQ(o->workCounters[4] + o->hitCounter + o->clashCounter + o->remainingHits, 0);
        EXPECT_EQ(o->counterHitCharges, counterHits ? 0 : 4);
    }
}

}  // namespace
