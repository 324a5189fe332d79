// battlerun's program: the arguments, the game folder and the match run
// (battlerun::Main), kept apart from main so that tests can run it in process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "common/CardNames.h"
#include "engine/FatalError.h"
#include "engine/Package.h"
#include "fighters/Fighters.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"
#include "shell/ReplayRecorder.h"
#include "tests/battlerun/BattleRun.h"
#include "tests/battlerun/RunnerCommon.h"
#include "tests/battlerun/RunnerDraw.h"

namespace {

const char kOwnUsage[] =
    "usage: battlerun GAMEDIR --seed N --updates N --p1 NAME (--p2 NAME | --story STAGE)\n"
    "                 [--computer none|1|2|both] [--level 0..3] [--inputs FILE]\n"
    "                 [--repeat N] [--toward] [--no-decks] [--hashes] [--draw]\n"
    "                 [--frame FILE.bmp] [--record NAME]\n"
    "       battlerun GAMEDIR --p1 NAME --p2 NAME --action ID[,ID..]|all\n"
    "                 [--card-level N[,N..]|all] [--distance close|far|both] [--hold N[,N..]]\n"
    "       battlerun GAMEDIR --replay FILE --updates N [--story STAGE] [--hashes]\n"
    "                 [--draw] [--frame FILE.bmp]\n"
    "Runs a versus match headless and prints, with --hashes, one line per update\n"
    "\"UPDATE HASH\" (16 hex digits), then \"result: rounds P1 P2 updates N\n"
    "cpu_us_per_update X objects most A B\": A and B the most objects of both\n"
    "fighters alive at once in the first and the second half of the updates asked\n"
    "for. Fighter names are the game's; \"test\" is the test fighter.\n"
    "Input script: one line per change, \"UPDATE P1WORD P2WORD\", the words (hex\n"
    "with 0x, or decimal) held from that update on; bits 0x1 up, 0x2 down, 0x4 left,\n"
    "0x8 right, 0x10 << n button n+1; '#' starts a comment; updates ascending.\n"
    "Without --computer both players follow the script (all zero without one).\n"
    "--repeat N starts the script over every N updates (its updates counting from\n"
    "each start); --toward makes P1's left and right bits back and forward: the\n"
    "right bit walks toward the opponent on whichever side it stands.\n"
    "--level sets the computer's difficulty (0, the default, drops most presses).\n"
    "Each fighter plays its default deck; --no-decks plays without cards.\n"
    "--draw draws every update on a hidden window; --frame also writes the last\n"
    "drawn frame as a bitmap.\n"
    "--story plays that stage (from 1) of P1's story at --level in story mode: the\n"
    "opponent and its cards come from the story table, the talk pages on by itself,\n"
    "and the result line's first count is P1's lives left. A last line \"story:\n"
    "stage S opponent NAME phases N first attack U phase P\" tells the first update\n"
    "on which the opponent had an attack out (\"no attack\" when it had none), then\n"
    "the first hit on player 1, the stage id in effect at the fight's end, the most\n"
    "objects alive at once in the first and the second half of the updates asked\n"
    "for and the fewest in the second half's fight (-1: none), the CPU time of an\n"
    "update in each half, then \"won by player|opponent at U\" (or \"not decided\")\n"
    "and, unless the player won, the opponent's phase and health at the end, and\n"
    "\"still N\": the updates since either side's health last changed (an\n"
    "undecided fight with a long one stands still); the run ends when the stage\n"
    "does.\n"
    "--record NAME plays the match in versus mode and writes its replay through\n"
    "the game's replay recorder to NAME below the game folder (a name taken gets\n"
    "the next free \"_N\"), telling the file written on standard error; a player\n"
    "must be left to the inputs. With --story the stage's story replay is written.\n"
    "--replay FILE plays a replay back in the mode it was recorded in (FILE\n"
    "relative to the game folder or absolute): its records give the fighters,\n"
    "decks, seed, difficulty and inputs; a story replay plays as stage --story (1\n"
    "when not given) of the recorded fighter's story. The playback ends where its\n"
    "recorded inputs do, as in the game. A file the game would not play is one\n"
    "error line.\n";

// The action mode is told alike by both runners.
const std::string kUsage = std::string(kOwnUsage) + runner::kActionUsage;

int Fail(const std::string& what) { return runner::Fail("battlerun", what); }

int RunMain(int argc, char** argv) {
    runner::Arguments args;
    runner::ActionArguments actions;
    if (const int status = runner::TakeActionArguments(&argc, argv, "battlerun", &actions);
        status >= 0)
        return status;
    args.actionMode = actions.on;
    if (const int status =
            runner::ParseArguments(argc, argv, "battlerun", kUsage.c_str(), &args, true, true);
        status >= 0)
        return status;
    if (args.byFrame) return Fail("unknown or incomplete argument: --by-frame");
    const bool replay = !args.replayPath.empty();
    bool story = args.storyStage > 0;
    if (story && !args.names[1].empty()) return Fail("--story takes player 2 from the story table");
    if (const std::string error = runner::RecordError(args, story); !error.empty())
        return Fail(error);
    const std::string& gameDir = args.gameDir;
    const std::string* names = args.names;
    std::string framePath = args.framePath;
    battlerun::Options options;
    runner::CopyArguments(args, &options);
    if (!args.recordPath.empty()) options.replay = runner::ReplayUse::kRecord;
    std::vector<runner::ActionOutcome> outcomes;
    options.actions = actions;
    options.actions.game = "velka";
    options.actions.fighter = names[0];
    options.actionOutcomes = &outcomes;
    if (const int status = runner::StartDrawing("battlerun", args.draw); status >= 0) return status;
    InstallShellServices();
    InstallCharacterSeams();
    InstallStageSeams();
    InstallBattleFlowSeams();
    InstallFighters();
    InstallPracticeSeams();
    InstallBattleModeServices();
    InstallScenarioSeams();
    if (!framePath.empty()) framePath = std::filesystem::absolute(framePath).string();
    if (chdir(gameDir.c_str()) != 0) return Fail("cannot enter the game folder: " + gameDir);
    g_useConvertedResources = true;
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"}) LoadPackageDirectory(name);

    // The style the fighters' card names are drawn in, as the game's start-up
    // sets it with the common cards (which the runner does not load).
    LoadCardResources(255, 96, 96, GlyphTagRules::kLater);
    CreateBattleSingletons();
    int status = 0;
    {
        testfighter::Registration registration(battlerun::kTestFighterId);
        if (replay) {
            // Loaded once the test fighter can be built, as a replay of it
            // names it.
            ReplayRecorder* recorder = GetReplayRecorder();
            std::string error = runner::LoadReplay(recorder, args.replayPath);
            if (error.empty()) error = runner::TakeReplayMode(recorder, kModeStory, &args, &story);
            if (!error.empty()) status = Fail(error);
            options.storyStage = static_cast<int32_t>(args.storyStage);
            options.replay = runner::ReplayUse::kPlayBack;
        }
        for (int s = 0; status == 0 && !replay && s < (story ? 1 : 2); ++s) {
            options.fighters[s] = battlerun::FighterIdByName(names[s]);
            if (options.fighters[s] < 0) {
                status = Fail("unknown fighter: " + names[s]);
                break;
            }
        }
        if (status == 0 && story && !replay) {
            const std::string error = runner::StoryStageError(
                names[0], args.storyStage, battlerun::StoryStages(options.fighters[0]));
            if (!error.empty()) status = Fail(error);
        }
        if (status == 0) {
            const battlerun::Result r = battlerun::Run(options);
            for (const runner::ActionOutcome& a : outcomes)
                runner::PrintActionOutcome("velka", names[0].c_str(), a);
            if (actions.on) runner::PrintKeptRows("velka", names[0].c_str());
            runner::PrintRun(r.hashes, r.rounds[0], r.rounds[1], r.updates, r.cpuMicrosPerUpdate,
                             r.objectsMost);
            if (story) {
                const char* opponent =
                    r.story.opponent >= 0 ? GetCharacterName(r.story.opponent) : nullptr;
                runner::PrintStory(options.storyStage, opponent ? opponent : "none", r);
            }
            if (!args.recordPath.empty())
                status = runner::SaveRecording("battlerun", GetReplayRecorder(), args.recordPath);
            if (!framePath.empty()) {
                const int written = runner::WriteFrame("battlerun", framePath);
                if (status == 0) status = written;
            }
        }
    }
    DestroyBattleSingletons();
    ReleaseCardBar();
    return status;
}

}  // namespace

namespace battlerun {

int Main(int argc, char** argv) {
    // Outside the game loop nothing else catches the engine's fatal error.
    return RunReportingFatalErrors("battlerun", [&] { return RunMain(argc, argv); });
}

}  // namespace battlerun
