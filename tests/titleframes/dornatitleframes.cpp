// dornatitleframes: dorna's title frame by frame on the sample data (see
// TitleFrames.h): entered from the logo, and from a third of the frames on
// the cursor one item further every 30 frames.
#include <unistd.h>

#include "apps/DornaSeams.h"
#include "common/LoaderJobs.h"
#include "common/TitleItems.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Title.h"
#include "engine/FatalError.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/Scene.h"
#include "tests/titleframes/TitleFrames.h"

namespace {

const char kUsage[] =
    "usage: dornatitleframes GAMEDIR [--frames N] [--bmp FRAME FILE.bmp]...\n"
    "Runs dorna's title from its game folder (the one holding dornaa.dat and\n"
    "dornab.dat) headless for N frames (900 without --frames), from a third of\n"
    "the frames on with the cursor one item further every 30 frames. Prints one\n"
    "line per frame, \"FRAME HASH\", the hash of the frame's whole picture;\n"
    "--bmp writes that frame as a bitmap.\n";

int RunMain(int argc, char** argv) {
    const char* program = "dornatitleframes";
    titleframes::Arguments args;
    if (const int status = titleframes::Parse(argc, argv, program, kUsage, &args); status >= 0)
        return status;
    if (chdir(args.gameDir.c_str()) != 0)
        return runner::Fail(program, "cannot enter the game folder: " + args.gameDir);
    g_useConvertedResources = true;
    std::string failure;
    if (!dorna::MountArchives(&failure)) return runner::Fail(program, failure);
    if (const int status = runner::StartDrawing(program, true); status >= 0) return status;
    dornaapp::InstallGameSeams();
    CSceneManager manager;
    if (!manager.Init()) return runner::Fail(program, "the shell did not start");
    while (GetLoaderJob() != 0) usleep(1000);
    int status = 0;
    {
        dorna::CTitle title;
        title.Enter(kSceneLogo);
        const uint32_t moveFrom = args.frames / 3;
        status = titleframes::Run(program, args, title, [&](uint32_t frame) {
            if (frame >= moveFrom)
                title.cursor.position =
                    static_cast<int32_t>((frame - moveFrom) / 30 % kTitleItemCount);
        });
    }
    manager.Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    return RunReportingFatalErrors("dornatitleframes", [&] { return RunMain(argc, argv); });
}
