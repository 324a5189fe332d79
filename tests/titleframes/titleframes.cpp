// titleframes: velka's title frame by frame on the sample data (see
// TitleFrames.h): the intro from the logo, then the menu with the cursor
// moving on every 30 frames.
#include "tests/titleframes/TitleFrames.h"

#include <unistd.h>

#include "common/LoaderJobs.h"
#include "engine/FatalError.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/Scene.h"
#include "shell/GameState.h"
#include "shell/Title.h"

namespace {

const char kUsage[] =
    "usage: titleframes GAMEDIR [--frames N] [--bmp FRAME FILE.bmp]...\n"
    "Runs velka's title from its game folder headless for N frames (900 without\n"
    "--frames): from the logo through the intro, from a third of the frames on\n"
    "the menu with the cursor one item further every 30 frames. Prints one line\n"
    "per frame, \"FRAME HASH\", the hash of the frame's whole picture; --bmp\n"
    "writes that frame as a bitmap.\n";

int RunMain(int argc, char** argv) {
    const char* program = "titleframes";
    titleframes::Arguments args;
    if (const int status = titleframes::Parse(argc, argv, program, kUsage, &args); status >= 0)
        return status;
    if (chdir(args.gameDir.c_str()) != 0)
        return runner::Fail(program, "cannot enter the game folder: " + args.gameDir);
    g_packageIndex.Clear();
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"})
        if (!LoadPackageDirectory(name))
            return runner::Fail(program, std::string("cannot load ") + name);
    g_useConvertedResources = true;
    if (const int status = runner::StartDrawing(program, true); status >= 0) return status;
    InstallShellServices();
    CSceneManager manager;
    if (!manager.Init()) return runner::Fail(program, "the shell did not start");
    while (GetLoaderJob() != 0) usleep(1000);
    int status = 0;
    {
        CTitle title;
        title.animation.SetClock(titleframes::FrameClockMs);
        title.Enter(kSceneLogo);
        const uint32_t menuFrom = args.frames / 3;
        status = titleframes::Run(program, args, title, [&](uint32_t frame) {
            if (frame < menuFrom) return;
            title.state = kTitleMenu;
            title.cursor.position = static_cast<int32_t>((frame - menuFrom) / 30 % kTitleItemCount);
        });
    }
    manager.Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    return RunReportingFatalErrors("titleframes", [&] { return RunMain(argc, argv); });
}
