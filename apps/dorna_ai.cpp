// dorna_ai: plays one side of a running dorna. It finds the game's window,
// reads the game's published memory and follows its scenes; the console's
// title shows what it sees.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "aitool/AiSettings.h"
#include "aitool/Tool.h"
#include "platform/Process.h"
#include "platform/ProcessAccess.h"
#include "platform/Threads.h"

namespace {

// The folder of this program: the settings files lie beside it.
std::string ProgramFolder() {
    const std::string self = platform::ProcessProgramPath(getpid());
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

}  // namespace

int main() {
    platform::InstallTerminationHandler();
    const std::string folder = ProgramFolder();
    if (chdir(folder.c_str()) != 0) std::perror(folder.c_str());
    aitool::AiSettings settings;
    aitool::LoadSettings(settings, ".", platform::CountProcesses("dorna_ai"));
    aitool::AiTool tool(settings);
    if (!tool.desktop.Open()) {
        std::fprintf(stderr, "dorna_ai: no display to find the game's window on\n");
        return 2;
    }
    const auto keepGoing = [] { return !platform::TerminationRequested(); };
    if (!tool.Attach(keepGoing)) return 0;
    while (keepGoing()) {
        if (!tool.Poll(keepGoing)) break;
        platform::SleepMs(16);
    }
    tool.keys.ReleaseAll();
    tool.keys.Flush();
    return 0;
}
