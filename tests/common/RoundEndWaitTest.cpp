// The round end's wait for its fighters, in both games' versus and story
// forms: one that gets up ends it when it does; one that never does (taken
// out of its knock-down by something other than getting up) is taken as up
// once the wait past the slow motion is over, and the match goes on.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/battle/MatchSteps.h"

namespace roundendwait {

struct Fighter {
    uint8_t down = 0, ready = 0;
    int16_t health = 0, maxHealth = 300, actionId = 97;
};

// The frame pieces do nothing but let a fighter get up on a set frame.
struct Manager {
    Fighter a, b;
    Fighter* fighters[2] = {&a, &b};
    uint32_t stateFrame = 0;
    int32_t state = battle_steps::kRoundEnd;
    Fighter* getsUp = nullptr;
    uint32_t upAt = 0;

    void UpdateInput() {}
    void ReleaseAttackButtons() {}
    void ReleaseAllInput() {}
    void UpdateFighters() {
        if (getsUp && stateFrame == upAt) {
            getsUp->down = 0;
            getsUp->ready = 1;
        }
    }
    void CheckHits() {}
    void SeparateFighters() {}
    void PostUpdateFighters() {}
    void FinishFrame() {}
    void SetState(int32_t s) { state = s; }
};

enum class Form { Versus, Story };

struct Row {
    Form form;
    uint32_t slowUntil;  // the story's; the versus slow motion lasts 120
    int32_t next;        // the state the round end leads to
};

constexpr Row kRows[] = {{Form::Versus, 120, battle_steps::kRoundCall},
                         {Form::Story, 0, battle_steps::kFight},
                         {Form::Story, 120, battle_steps::kFight},
                         {Form::Story, 180, battle_steps::kFight}};

// Runs the round end frame by frame until it leaves or `limit` frames have
// run; gives the frame it left on, 0 when it did not.
uint32_t RunRoundEnd(Manager& m, const Row& row, uint32_t limit) {
    for (uint32_t f = 1; f <= limit; ++f) {
        m.stateFrame = f;
        if (row.form == Form::Versus)
            battle_steps::RoundEnd(m);
        else
            battle_steps::StoryRoundEnd(m, row.slowUntil, false);
        if (m.state != battle_steps::kRoundEnd) return f;
    }
    return 0;
}

// Side 1 knocked out and never up again; side 0 standing, hurt.
void KnockOutSideOne(Manager& m) {
    m.a.ready = 1;
    m.a.health = 120;
    m.b.down = 2;
    m.b.health = 0;
}

TEST(RoundEndWait, AFighterThatNeverGetsUpIsTakenAsUpOnceTheWaitIsOver) {
    for (const Row& row : kRows) {
        Manager m;
        KnockOutSideOne(m);
        const uint32_t end = battle_steps::RoundEndWaitEnd(row.slowUntil);
        EXPECT_EQ(end, row.slowUntil + battle_steps::kRoundEndWait);
        EXPECT_EQ(RunRoundEnd(m, row, end + 10), end) << row.slowUntil;
        EXPECT_EQ(m.state, row.next) << row.slowUntil;
        EXPECT_EQ(m.b.down, 0);
        EXPECT_EQ(m.b.ready, 1);
        EXPECT_EQ(m.b.health, 300) << "the next round or phase starts at full health";
        // The one who stood keeps what it had.
        EXPECT_EQ(m.a.health, 120);
    }
}

// A fighter that gets up, even late, ends the round end itself: the wait
// changes nothing where the knock-down finishes. Its health comes back from
// the versus round call, and in a story from the round end as it gets up.
TEST(RoundEndWait, AFighterThatGetsUpEndsTheRoundEndWhenItDoes) {
    for (const Row& row : kRows) {
        Manager m;
        KnockOutSideOne(m);
        m.getsUp = &m.b;
        m.upAt = row.slowUntil + battle_steps::kRoundEndWait - 1;
        EXPECT_EQ(RunRoundEnd(m, row, m.upAt + 10), m.upAt) << row.slowUntil;
        EXPECT_EQ(m.state, row.next);
        EXPECT_EQ(m.b.health, row.form == Form::Story ? 300 : 0) << row.slowUntil;
    }
}

// A slow motion near the counter's end does not wrap the wait round to an
// early end.
TEST(RoundEndWait, ALongSlowMotionDoesNotWrapTheWait) {
    EXPECT_EQ(battle_steps::RoundEndWaitEnd(UINT32_MAX), UINT32_MAX);
    EXPECT_EQ(battle_steps::RoundEndWaitEnd(UINT32_MAX - battle_steps::kRoundEndWait), UINT32_MAX);
}

}  // namespace roundendwait
