// battlerun's program: the arguments, the game folder and the match run
// (battlerun::Main), kept apart from main so that tests can run it in process.
#include <sys/stat.h>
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

int Fail(const std::string& what) {
    std::fprintf(stderr, "battlerun: %s\n", what.c_str());
    return 2;
}

bool ParseUnsigned(const char* text, uint32_t* out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (errno || end == text || *end || v > 0xFFFFFFFFull || text[0] == '-') return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

int RunMain(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string gameDir = argv[1];
    battlerun::Options options;
    std::string names[2], inputsPath, framePath, computer = "none";
    bool haveSeed = false, haveUpdates = false, draw = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char** out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--hashes") {
            options.hashes = true;
        } else if (a == "--no-decks") {
            options.decks = false;
        } else if (a == "--draw") {
            draw = true;
        } else if (a == "--seed" && value(&v)) {
            if (!ParseUnsigned(v, &options.seed)) return Fail("bad seed: " + std::string(v));
            haveSeed = true;
        } else if (a == "--updates" && value(&v)) {
            if (!ParseUnsigned(v, &options.updates))
                return Fail("bad update count: " + std::string(v));
            haveUpdates = true;
        } else if (a == "--p1" && value(&v)) {
            names[0] = v;
        } else if (a == "--p2" && value(&v)) {
            names[1] = v;
        } else if (a == "--level" && value(&v)) {
            uint32_t level = 0;
            if (!ParseUnsigned(v, &level) || level > 3)
                return Fail("--level takes 0 to 3: " + std::string(v));
            options.level = static_cast<int32_t>(level);
        } else if (a == "--computer" && value(&v)) {
            computer = v;
        } else if (a == "--inputs" && value(&v)) {
            inputsPath = v;
        } else if (a == "--frame" && value(&v)) {
            framePath = v;
            draw = true;
        } else {
            std::fputs(kUsage, stderr);
            return Fail("unknown or incomplete argument: " + a);
        }
    }
    if (!haveSeed || !haveUpdates || names[0].empty() || names[1].empty()) {
        std::fputs(kUsage, stderr);
        return Fail("--seed, --updates, --p1 and --p2 are required");
    }
    if (computer == "1")
        options.computer[0] = true;
    else if (computer == "2")
        options.computer[1] = true;
    else if (computer == "both")
        options.computer[0] = options.computer[1] = true;
    else if (computer != "none")
        return Fail("--computer takes none, 1, 2 or both");

    struct stat st {};
    if (stat(gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail("no game folder: " + gameDir);
    if (!inputsPath.empty()) {
        std::ifstream in(inputsPath);
        if (!in) return Fail("cannot read the input script: " + inputsPath);
        std::string error;
        if (!battlerun::ParseInputScript(in, &options.inputs, &error)) return Fail(error);
    }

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
            for (size_t u = 0; u < r.hashes.size(); ++u)
                std::printf("%zu %016" PRIx64 "\n", u, r.hashes[u]);
            std::printf("result: rounds %d %d updates %u cpu_us_per_update %.2f\n", r.rounds[0],
                        r.rounds[1], r.updates, r.cpuMicrosPerUpdate);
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
