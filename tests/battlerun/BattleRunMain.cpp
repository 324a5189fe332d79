// battlerun's program: the arguments, the game folder and the match run
// (battlerun::Main), kept apart from main so that tests can run it in process.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "engine/FatalError.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "fighters/Fighters.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "tests/battlerun/BattleRun.h"
#include "tests/battlerun/RunnerCommon.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"

namespace {

const char kUsage[] =
    "usage: battlerun GAMEDIR --seed N --updates N --p1 NAME --p2 NAME\n"
    "                 [--computer none|1|2|both] [--level 0..3] [--inputs FILE]\n"
    "                 [--no-decks] [--hashes] [--draw] [--frame FILE.bmp]\n"
    "Runs a versus match headless and prints, with --hashes, one line per update\n"
    "\"UPDATE HASH\" (16 hex digits), then \"result: rounds P1 P2 updates N\n"
    "cpu_us_per_update X\". Fighter names are the game's; \"test\" is the test fighter.\n"
    "Input script: one line per change, \"UPDATE P1WORD P2WORD\", the words (hex\n"
    "with 0x, or decimal) held from that update on; bits 0x1 up, 0x2 down, 0x4 left,\n"
    "0x8 right, 0x10 << n button n+1; '#' starts a comment; updates ascending.\n"
    "Without --computer both players follow the script (all zero without one).\n"
    "--level sets the computer's difficulty (0, the default, drops most presses).\n"
    "Each fighter plays its default deck; --no-decks plays without cards.\n"
    "--draw draws every update on a hidden window; --frame also writes the last\n"
    "drawn frame as a bitmap.\n";

int Fail(const std::string& what) { return runner::Fail("battlerun", what); }

int RunMain(int argc, char** argv) {
    runner::Arguments args;
    if (const int status = runner::ParseArguments(argc, argv, "battlerun", kUsage, &args);
        status >= 0)
        return status;
    const std::string& gameDir = args.gameDir;
    const std::string* names = args.names;
    std::string framePath = args.framePath;
    const bool draw = args.draw;
    battlerun::Options options;
    options.seed = args.seed;
    options.updates = args.updates;
    options.level = args.level;
    options.decks = args.decks;
    options.hashes = args.hashes;
    options.inputs = args.inputs;
    for (int s = 0; s < 2; ++s) options.computer[s] = args.computer[s];

    std::string graphicsError;
    if (draw && !fixtures::StartGraphics(&graphicsError))
        return Fail("cannot start the graphics: " + graphicsError);
    // The states the game's start-up leaves before any scene draws.
    if (draw) ApplyRendererDefaults();
    options.draw = draw;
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

    CreateBattleSingletons();
    int status = 0;
    {
        testfighter::Registration registration(battlerun::kTestFighterId);
        for (int s = 0; s < 2; ++s) {
            options.fighters[s] = battlerun::FighterIdByName(names[s]);
            if (options.fighters[s] < 0) {
                status = Fail("unknown fighter: " + names[s]);
                break;
            }
        }
        if (status == 0) {
            const battlerun::Result r = battlerun::Run(options);
            runner::PrintRun(r.hashes, r.rounds[0], r.rounds[1], r.updates, r.cpuMicrosPerUpdate);
            if (!framePath.empty()) {
                std::vector<uint32_t> pixels;
                uint32_t w = 0, h = 0;
                g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h);
                const std::vector<uint8_t> bmp =
                    tools::EncodeBitmap32(static_cast<int>(w), static_cast<int>(h), pixels);
                std::ofstream out(framePath, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bmp.data()),
                          static_cast<std::streamsize>(bmp.size()));
                if (!out) status = Fail("cannot write the frame: " + framePath);
            }
        }
    }
    DestroyBattleSingletons();
    return status;
}

}  // namespace

namespace battlerun {

int Main(int argc, char** argv) {
    // Outside the game loop nothing else catches the engine's fatal error.
    return RunReportingFatalErrors("battlerun", [&] { return RunMain(argc, argv); });
}

}  // namespace battlerun
