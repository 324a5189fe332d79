// A versus match run headless, as the game sets it up: the battle objects of
// the loader jobs, the match loaded from the match setup record, the battle
// scene stepped once per update with the input words of a script or the
// computer's control. Or one stage of player 1's story: the story mode's
// battle with its runner moved on to the stage, the stage's opponent and
// its cards from the story table, its talk paged on (button 3 held) and the
// fight. Used by the battlerun program and by tests in one process.
#pragma once

#include <strings.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/CharacterManager.h"
#include "battle/StateHash.h"
#include "shell/BattleJobs.h"
#include "shell/BattleSetup.h"
#include "shell/GameState.h"
#include "tests/battle/TestFighter.h"
#include "tests/battlerun/ActionAudit.h"
#include "tests/battlerun/RunnerCommon.h"

namespace battlerun {

// The program: "battlerun --help" tells its arguments; the exit status is 0,
// or 2 with one line on standard error (bad arguments, a fatal error).
int Main(int argc, char** argv);

// The character id the test fighter plays under (the id without a fighter).
constexpr int32_t kTestFighterId = 20;

using runner::InputChange;
using runner::ParseInputScript;

struct Options {
    uint32_t seed = 0;
    uint32_t updates = 0;
    int32_t fighters[2] = {kTestFighterId, kTestFighterId};
    bool computer[2] = {false, false};
    int32_t level = 0;  // the computer's difficulty, 0..3 (the match setup sets it)
    bool decks = true;  // each fighter plays its default deck (else no cards)
    // Not empty: a story battle (no scenario runner) whose second player plays
    // by these cards, as a story table's opponent does.
    std::vector<int16_t> storyCards;
    std::vector<InputChange> inputs;  // by update, ascending
    // With a period the script starts over every that many updates (its
    // updates then count from each start); 0 plays it once.
    uint32_t inputPeriod = 0;
    // Player 1's left and right bits mean back and forward: toward the
    // opponent is the right bit, whichever side the opponent stands on.
    bool towardOpponent = false;
    // From 1: that stage of player 1's story (fighters[1] is then the
    // table's); 0 a versus match.
    int32_t storyStage = 0;
    // The game's replay recorder records the match in versus mode (a story
    // stage records itself), or plays back the replay loaded into it in the
    // mode its header names: its records hold the fighters, decks, seed,
    // difficulty and the recorded players' inputs (a story replay's first
    // record is the stage above).
    runner::ReplayUse replay = runner::ReplayUse::kNone;
    bool hashes = false;
    bool fieldRecords = false;  // also keep every update's fields
    bool draw = false;          // draw every update (the graphics must be started)
    // Called after each update with the battle and the update's index.
    std::function<void(const CBattleManagerBase&, uint32_t)> observe;
    // The action mode (runner::ActionArguments): once the fight has begun,
    // player 1 plays each case from a fresh pair, its outcome appended here.
    runner::ActionArguments actions;
    std::vector<runner::ActionOutcome>* actionOutcomes = nullptr;
};

using runner::Result;

// The character id of a fighter name; -1 when no fighter class has it.
inline int32_t FighterIdByName(const std::string& name) {
    if (name == "test") return kTestFighterId;
    // The lookup gives 0 for a name it does not know: check that id's name.
    const int32_t id = GetCharacterIdByName(name.c_str());
    const char* known = GetCharacterName(id);
    if (!known || strcasecmp(known, name.c_str()) != 0) return -1;
    return g_characterFactorySeam.construct[id] ? id : -1;
}

// Runs one match. The battle singletons must exist (CreateBattleSingletons)
// and the test fighter be registered; a story stage also needs the game in
// story mode (as the program starts). The run ends when the battle scene
// leaves, when a story stage is won, or after the updates asked for.
Result Run(const Options& o);

// The stages of a fighter's story, its table read as the story mode reads it.
int32_t StoryStages(int32_t fighter);

}  // namespace battlerun
