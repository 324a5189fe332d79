// dornarun's program: the arguments, the earlier game's folder and the match
// run (dornarun::Main), kept apart from main so that tests can run it in
// process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "apps/DornaSeams.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/GameData.h"
#include "engine/FatalError.h"
#include "engine/Package.h"
#include "tests/battlerun/DornaRun.h"
#include "tests/battlerun/RunnerDraw.h"

namespace {

const char kUsage[] =
    "usage: dornarun GAMEDIR --seed N --updates N --p1 NAME --p2 NAME\n"
    "                [--computer none|1|2|both] [--level 0..3] [--inputs FILE]\n"
    "                [--no-decks] [--hashes] [--draw] [--frame FILE.bmp]\n"
    "Runs a versus match of the earlier game headless from its game folder (the\n"
    "one holding dornaa.dat and dornab.dat) and prints, with --hashes, one line\n"
    "per update \"UPDATE HASH\" (16 hex digits), then \"result: rounds P1 P2\n"
    "updates N cpu_us_per_update X\". Fighter names are the game's.\n"
    "Input script: one line per change, \"UPDATE P1WORD P2WORD\", the words (hex\n"
    "with 0x, or decimal) held from that update on; bits 0x1 up, 0x2 down, 0x4 left,\n"
    "0x8 right, 0x10 << n button n+1; '#' starts a comment; updates ascending.\n"
    "Without --computer both players follow the script (all zero without one).\n"
    "--level sets the computer's difficulty.\n"
    "Each fighter plays its default deck; --no-decks plays without cards.\n"
    "--draw draws every update on a hidden window; --frame also writes the last\n"
    "drawn frame as a bitmap.\n";

int Fail(const std::string& what) { return runner::Fail("dornarun", what); }

int RunMain(int argc, char** argv) {
    runner::Arguments args;
    if (const int status = runner::ParseArguments(argc, argv, "dornarun", kUsage, &args);
        status >= 0)
        return status;
    dornarun::Options options;
    runner::CopyArguments(args, &options);
    if (const int status = runner::StartDrawing("dornarun", args.draw); status >= 0) return status;
    dornarun::InstallGame();
    const std::string framePath =
        args.framePath.empty() ? "" : std::filesystem::absolute(args.framePath).string();
    if (chdir(args.gameDir.c_str()) != 0)
        return Fail("cannot enter the game folder: " + args.gameDir);
    g_useConvertedResources = true;
    std::string failure;
    if (!dorna::MountArchives(&failure)) return Fail(failure);
    for (int s = 0; s < 2; ++s) {
        options.fighters[s] = dornarun::FighterIdByName(args.names[s]);
        if (options.fighters[s] < 0) return Fail("unknown fighter: " + args.names[s]);
    }

    dorna::LoadCommonCards(255, 96, 96);
    dorna::CreateBattleSingletons();
    int status = 0;
    const dornarun::Result r = dornarun::Run(options);
    runner::PrintRun(r.hashes, r.rounds[0], r.rounds[1], r.updates, r.cpuMicrosPerUpdate);
    if (!framePath.empty()) status = runner::WriteFrame("dornarun", framePath);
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
