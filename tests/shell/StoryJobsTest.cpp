// Story mode's battle jobs and its runner: the loader job creates the
// runner, the next-opponent job fills the battle setup's second player
// from the story table, and the runner goes with the battle managers.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/StoryRunner.h"
#include "scenario/ScenarioSeam.h"
#include "shell/BattleJobs.h"
#include "shell/BattleSetup.h"
#include "shell/GameState.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

TEST(StoryJobs, StoryBattleOwnsARunnerThatPreparesEachOpponent) {
    fixtures::TempDir dir(true);
    fixtures::WriteText(dir.File("data/csv/hero/story.csv"),
                        "2\n0,rival,1\n1,2,3,4,5\n0,hero,2\n6,7,8,9,0\n10,11,12,13,0\n");
    fixtures::ScopedSeam<ScenarioShellSeam> seam(g_scenarioShellSeam);
    seam->characterName = [](int32_t id) { return id == 4 ? "hero" : id == 9 ? "rival" : ""; };
    seam->characterIdByName = [](const char* n) {
        return std::strcmp(n, "hero") == 0 ? 4 : std::strcmp(n, "rival") == 0 ? 9 : 0;
    };

    CreateStoryBattle();
    ASSERT_NE(g_storyRunner, nullptr);
    g_storyRunner->Start(4, nullptr, 1);
    EXPECT_EQ(g_storyRunner->StageTotal(), 2);
    for (const auto& [character, deck] : {std::pair{9, CardDeck{2}}, {4, CardDeck{7, 11}}}) {
        LoadNextStoryOpponentJob();
        EXPECT_EQ(GetBattleSetup()->players[1].character, character);
        EXPECT_EQ(GetBattleSetup()->players[1].deck, deck);
    }
    DestroyBattleManagers();
    EXPECT_EQ(g_storyRunner, nullptr);

    CreateStoryBattleNoRunner();  // the single story battle has none
    EXPECT_EQ(g_storyRunner, nullptr);
    DestroyBattleManagers();
}

}  // namespace
