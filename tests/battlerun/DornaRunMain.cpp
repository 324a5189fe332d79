// dornarun's program: the arguments, the earlier game's folder and the match
// run (dornarun::Main), kept apart from main so that tests can run it in
// process.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/DornaSeams.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ReplayRecorder.h"
#include "engine/FatalError.h"
#include "engine/Package.h"
#include "tests/battlerun/DornaRun.h"
#include "tests/battlerun/RunnerDraw.h"

namespace {

const char kOwnUsage[] =
    "usage: dornarun GAMEDIR --seed N --updates N --p1 NAME (--p2 NAME | --story STAGE)\n"
    "                [--computer none|1|2|both] [--level 0..3] [--inputs FILE]\n"
    "                [--no-decks] [--hashes] [--by-frame] [--draw] [--frame FILE.bmp]\n"
    "                [--record NAME] [--repeat N] [--toward]\n"
    "       dornarun GAMEDIR --p1 NAME --p2 NAME --action ID[,ID..]|all\n"
    "                [--card-level N[,N..]|all] [--distance close|far|both] [--hold N[,N..]]\n"
    "       dornarun GAMEDIR --replay FILE --updates N [--story STAGE] [--hashes]\n"
    "                [--by-frame] [--draw] [--frame FILE.bmp]\n"
    "Runs a versus match of the earlier game headless from its game folder (the\n"
    "one holding dornaa.dat and dornab.dat) and prints, with --hashes, one line\n"
    "per update \"UPDATE HASH\" (16 hex digits), then \"result: rounds P1 P2\n"
    "updates N cpu_us_per_update X objects most A B\": A and B the most objects of\n"
    "both fighters alive at once in the first and the second half of the updates\n"
    "asked for. Fighter names are the game's.\n"
    "Input script: one line per change, \"UPDATE P1WORD P2WORD\", the words (hex\n"
    "with 0x, or decimal) held from that update on; bits 0x1 up, 0x2 down, 0x4 left,\n"
    "0x8 right, 0x10 << n button n+1; '#' starts a comment; updates ascending.\n"
    "Without --computer both players follow the script (all zero without one).\n"
    "--repeat N starts the script over every N updates (its updates counting from\n"
    "each start); --toward makes P1's left and right bits back and forward: the\n"
    "right bit walks toward the opponent on whichever side it stands.\n"
    "--level sets the computer's difficulty.\n"
    "Each fighter plays its default deck; --no-decks plays without cards.\n"
    "--draw draws every update on a hidden window; --frame also writes the last\n"
    "drawn frame as a bitmap.\n"
    "--story plays that stage (from 1) of P1's story at --level in story mode: the\n"
    "opponent and its cards come from the story table, the talk pages on by itself,\n"
    "and a last line \"story: stage S opponent NAME phases N first attack U phase P\"\n"
    "tells the first update on which the opponent had an attack out (\"no attack\"\n"
    "when it had none), then the first hit on player 1, the stage id in effect\n"
    "at the fight's end, the most objects alive at once in the first and the\n"
    "second half of the updates asked for and the fewest in the second half's\n"
    "fight (-1: none), the CPU time of an update in each half, then \"won by\n"
    "player|opponent at U\" (or \"not decided\") and, unless the player won, the\n"
    "opponent's phase and health at the end, and \"still N\": the updates since\n"
    "either side's health last changed (an undecided fight with a long one stands\n"
    "still); the run ends when the stage does.\n"
    "--record NAME writes the match's replay through the game's replay recorder\n"
    "to NAME below the game folder (a name taken gets the next free \"_N\"), and\n"
    "tells the file written on standard error; a player must be left to the\n"
    "inputs.\n"
    "--replay FILE plays a replay back (FILE relative to the game folder or\n"
    "absolute): its record gives the fighters, decks, seed, level and inputs; a\n"
    "story replay plays as stage --story (1 when not given) of the recorded\n"
    "fighter's story, and ends with the recorded inputs as a versus replay does.\n"
    "--by-frame keys each hash line by the battle's frame counter after the\n"
    "update (\"FRAME HASH\"): a replay passes a story's scenes within one\n"
    "update, so only the frames line up with the recording's.\n";

// The action mode is told alike by both runners.
const std::string kUsage = std::string(kOwnUsage) + runner::kActionUsage;

int Fail(const std::string& what) { return runner::Fail("dornarun", what); }

int RunMain(int argc, char** argv) {
    runner::Arguments args;
    runner::ActionArguments actions;
    if (const int status = runner::TakeActionArguments(&argc, argv, "dornarun", &actions);
        status >= 0)
        return status;
    args.actionMode = actions.on;
    if (const int status =
            runner::ParseArguments(argc, argv, "dornarun", kUsage.c_str(), &args, true, true);
        status >= 0)
        return status;
    const bool replay = !args.replayPath.empty();
    bool story = args.storyStage > 0;
    if (story && !args.names[1].empty()) return Fail("--story takes player 2 from the story table");
    dornarun::Options options;
    runner::CopyArguments(args, &options);
    std::vector<runner::ActionOutcome> outcomes;
    options.actions = actions;
    options.actions.game = "dorna";
    options.actions.fighter = args.names[0];
    options.actionOutcomes = &outcomes;
    if (const std::string error = runner::RecordError(args, story); !error.empty())
        return Fail(error);
    if (!args.recordPath.empty()) options.replay = dornarun::Options::Replay::kRecord;
    if (const int status = runner::StartDrawing("dornarun", args.draw); status >= 0) return status;
    dornarun::InstallGame();
    const std::string framePath =
        args.framePath.empty() ? "" : std::filesystem::absolute(args.framePath).string();
    if (chdir(args.gameDir.c_str()) != 0)
        return Fail("cannot enter the game folder: " + args.gameDir);
    g_useConvertedResources = true;
    std::string failure;
    if (!dorna::MountArchives(&failure)) return Fail(failure);
    if (replay) {
        dorna::ReplayRecorder* recorder = dorna::GetReplayRecorder();
        if (const std::string error = runner::LoadReplay(recorder, args.replayPath); !error.empty())
            return Fail(error);
        if (const std::string error =
                runner::TakeReplayMode(recorder, dorna::kReplayStoryMode, &args, &story);
            !error.empty())
            return Fail(error);
        options.storyStage = static_cast<int32_t>(args.storyStage);
        options.replay = dornarun::Options::Replay::kPlayBack;
    }
    for (int s = 0; s < (replay ? 0 : story ? 1 : 2); ++s) {
        options.fighters[s] = dornarun::FighterIdByName(args.names[s]);
        if (options.fighters[s] < 0) return Fail("unknown fighter: " + args.names[s]);
    }
    if (story && !replay) {
        dorna::StoryRunner stages;
        stages.Start(options.fighters[0], nullptr, 0);
        const std::string error =
            runner::StoryStageError(args.names[0], args.storyStage, stages.Total());
        if (!error.empty()) return Fail(error);
    }

    dorna::LoadCommonCards(255, 96, 96);
    dorna::CreateBattleSingletons();
    int status = 0;
    const dornarun::Result r = dornarun::Run(options);
    for (const runner::ActionOutcome& a : outcomes)
        runner::PrintActionOutcome("dorna", args.names[0].c_str(), a);
    if (actions.on) runner::PrintKeptRows("dorna", args.names[0].c_str());
    if (args.byFrame) {
        for (size_t u = 0; u < r.hashes.size(); ++u)
            std::printf("%u %016" PRIx64 "\n", r.frames[u], r.hashes[u]);
        runner::PrintRun({}, r.rounds[0], r.rounds[1], r.updates, r.cpuMicrosPerUpdate,
                         r.objectsMost);
    } else {
        runner::PrintRun(r.hashes, r.rounds[0], r.rounds[1], r.updates, r.cpuMicrosPerUpdate,
                         r.objectsMost);
    }
    if (!args.recordPath.empty())
        status = runner::SaveRecording("dornarun", dorna::GetReplayRecorder(), args.recordPath);
    if (story)
        runner::PrintStory(
            options.storyStage,
            r.story.opponent >= 0 ? dorna::GetCharacterName(r.story.opponent) : "none", r);
    if (!framePath.empty()) {
        const int written = runner::WriteFrame("dornarun", framePath);
        if (status == 0) status = written;
    }
    dorna::DestroyBattleSingletons();
    dorna::ReleaseCommonCards();
    return status;
}

}  // namespace

namespace dornarun {

void InstallGame() { dornaapp::InstallBattleSeams(); }

int Main(int argc, char** argv) {
    // Outside the game loop nothing else catches the engine's fatal error.
    return RunReportingFatalErrors("dornarun", [&] { return RunMain(argc, argv); });
}

}  // namespace dornarun
