// A versus match of the earlier game run headless, as its game sets one up:
// the versus mode's battle objects, the match loaded from the setup record,
// the battle scene stepped once per update with the input words of a script
// or the computer's control. Or one stage of player 1's story: the story
// mode's battle with its runner, the stage's opponent and deck from the
// story table, its talk paged on (button 3 held) and the fight. Used by the
// dornarun program and by tests in one process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/battle/StateHashCore.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/battle/MenuSeams.h"
#include "earlier/scenario/StoryRunner.h"
#include "earlier/shell/Scenes.h"
#include "engine/InputManager.h"
#include "tests/battlerun/ActionAudit.h"
#include "tests/battlerun/RunnerCommon.h"

namespace dornarun {

// The program: "dornarun --help" tells its arguments; the exit status is 0,
// or 2 with one line on standard error (bad arguments, a fatal error).
int Main(int argc, char** argv);

struct Options {
    uint32_t seed = 0;
    uint32_t updates = 0;
    int32_t fighters[2] = {0, 0};
    bool computer[2] = {false, false};
    int32_t level = 0;                        // the computer's difficulty, 0..3
    bool decks = true;                        // each fighter plays its default deck (else no cards)
    std::vector<runner::InputChange> inputs;  // by update, ascending
    // With a period the script starts over every that many updates (its
    // updates then count from each start); 0 plays it once.
    uint32_t inputPeriod = 0;
    // Player 1's left and right bits mean back and forward: toward the
    // opponent is the right bit, whichever side the opponent stands on.
    bool towardOpponent = false;
    bool hashes = false;
    bool fieldRecords = false;  // also keep every update's fields
    bool draw = false;          // draw every update (the graphics must be started)
    // From 1: that stage of player 1's story (fighters[1] is then the
    // table's); 0 a versus match.
    int32_t storyStage = 0;
    // The game's replay recorder records the match (a story stage records
    // itself), or plays back the replay loaded into it, whose record holds
    // the fighters, decks, seed, level and the recorded players' inputs (a
    // story replay's first record is the stage above).
    using Replay = runner::ReplayUse;
    Replay replay = Replay::kNone;
    // Called after each update with the battle and the update's index.
    std::function<void(const dorna::CBattleManagerBase&, uint32_t)> observe;
    // The action mode (runner::ActionArguments): once the fight has begun,
    // player 1 plays each case from a fresh pair, its outcome appended here.
    runner::ActionArguments actions;
    std::vector<runner::ActionOutcome>* actionOutcomes = nullptr;
};

using runner::StoryReport;

struct Result : runner::Result {
    // With the hashes: the battle's frame counter after each update. A
    // replay passes a story's scenes within one update, so its updates do
    // not line up with the recording's; its battle frames do.
    std::vector<uint32_t> frames;
};

// The character id of a fighter name; -1 when no built fighter has it.
int32_t FighterIdByName(const std::string& name);

// The program's wiring point, as the earlier game fills it.
void InstallGame();

// A match from its start to its unload, stepped by the caller: the versus
// mode's objects made and the match loaded on construction, the battle
// scene built; the destructor unloads it. The caller holds the game loop's
// rounding while it steps.
class Match {
public:
    explicit Match(const Options& o);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // One update with the script's words for update u; the scene's answer
    // (the battle scene's id while the match goes on).
    int32_t Step(uint32_t u);
    // One update with player 1's word `word` and player 2's none (the
    // script is not read).
    int32_t StepWith(uint16_t word);
    // The action mode's fresh pair for a case (runner::RunActionCases).
    void ResetForCase(const runner::ActionCase& c);

private:
    const Options& options_;
    CInputManagerEx devices_[2];
    // Pages a story's talk: button 3 held.
    CInputManagerEx pager_;
    dorna::InputSlot slots_[2];
    dorna::BattleMenuSeam menus_;
    dorna::IWinQuoteScenario* (*winQuoteMaker_)() = nullptr;
    dorna::StoryRunnerHooks storyHooks_;
    dorna::StoryShellSeam storyShell_;
    std::unique_ptr<dorna::CBattle> scene_;
    runner::ScriptPlayer script_;
    // The world each action case starts from.
    runner::CaseWorld<int16_t> world_;
};

// Runs one match. The game's seams must be installed, its archives mounted
// and the battle singletons made (dorna::CreateBattleSingletons). The run
// ends when the battle scene leaves or after the updates asked for.
Result Run(const Options& o);

}  // namespace dornarun
