// dorna_ai: plays one side of a running dorna with a Lua AI script. It finds
// the game's window, reads the game's published memory, follows its scenes
// and presses the side's keys as the script says; the console's title shows
// what it sees. Usage: dorna_ai [SCRIPT] (without one, the StartupAI
// setting; "dialog" lists the scripts in the script folder to choose from).
// A script ends the tool with os.exit, whose code the tool returns.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "aitool/AiSettings.h"
#include "aitool/CrashReport.h"
#include "aitool/LuaHost.h"
#include "aitool/Tool.h"
#include "platform/Desktop.h"
#include "platform/Number.h"
#include "platform/Process.h"
#include "platform/ProcessAccess.h"

namespace {

// The folder of this program: the settings files and scripts lie beside it.
std::string ProgramFolder() {
    const std::string self = platform::ProcessProgramPath(getpid());
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

// The console's stand-in for a file dialog: the scripts of the script
// folder by number, or a path typed; an empty line and a stop cancel, and
// the end of the input gives nothing. A number no script has asks again.
std::optional<std::string> ChooseScript(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder + "/script", ec))
        if (e.path().extension() == ".ai") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i) std::printf("%2zu: %s\n", i + 1, names[i].c_str());
    for (;;) {
        std::printf("ファイルを開く (number or path, empty to quit): ");
        std::fflush(stdout);
        // A stop is no choice and no end of the input: the run ends as
        // after any stop, nothing said. One that comes in the read of a
        // line begun ends the read there, the line cut short: no choice
        // either.
        if (!platform::WaitForInputUnlessStopped(STDIN_FILENO)) return "";
        std::string line;
        const bool read = static_cast<bool>(std::getline(std::cin, line));
        if (platform::TerminationRequested()) return "";
        if (!read) {
            std::printf("\n");
            return std::nullopt;
        }
        if (line.empty()) return "";
        if (!std::all_of(line.begin(), line.end(), ::isdigit)) return line;
        const std::optional<size_t> n = platform::ParseNumber<size_t>(line);
        if (n && *n >= 1 && *n <= names.size()) return folder + "/script/" + names[*n - 1];
        std::printf("no script numbered %s (%zu listed)\n", line.c_str(), names.size());
    }
}

// Enter in the console, without waiting for it. A closed input reads as
// ready at once and for ever: it is its end, not an Enter.
aitool::LuaHost::ConsoleEnter EnterPressed() {
    using Enter = aitool::LuaHost::ConsoleEnter;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) != 1) return Enter::kNone;
    std::string line;
    return std::getline(std::cin, line) ? Enter::kPressed : Enter::kInputEnded;
}

}  // namespace

int main(int argc, char** argv) {
    // A standard stream closed at start would give its number to the next
    // file opened (the stop's pipe, a script's file) and the script's output
    // to it: the stream is thrown away instead.
    platform::OpenClosedStandardStreams();
    // The console's input read as it comes, never ahead of a line: a look
    // at whether input waits then finds every line not yet taken.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    // A console tool: each line a script prints shows at once, also when the
    // output goes to a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The console closing (SIGHUP) ends the tool as TERM and INT do, with
    // every key let go.
    platform::InstallTerminationHandler(true);
    // A script can keep the main thread from ever looking at a stop (a loop
    // in an error handler or a finaliser runs without the line hook, a long
    // library call has none): past half a second another thread lets go of
    // the keys and ends the tool. An output that can no longer be written
    // asks for the stop too, rather than killing the tool at its next print.
    platform::StartStopDeadline(
        500, 0,
        [] {
            const bool released = platform::ReleaseHeldKeysOnOwnConnection() >= 0;
            return std::string(
                       "dorna_ai: not stopped 0.5 s after the request (a script that does not "
                       "give control back); ") +
                   (released ? "every key it held was let go"
                             : "its keys could not be let go: the display cannot be opened");
        },
        true);
    const std::string folder = ProgramFolder();
    if (chdir(folder.c_str()) != 0) std::perror(folder.c_str());
    // Kept for the signal handler for the whole run.
    static const std::string crashFile = folder + "/crash.txt";
    aitool::InstallCrashHandler(crashFile.c_str());
    aitool::AiSettings settings;
    const int copies = platform::CountProcesses("dorna_ai");
    aitool::LoadSettings(settings, ".", copies);
    const std::string reportUrl = settings.Get("CrashReportUrl").value_or("");
    aitool::OfferCrashReport(
        crashFile, reportUrl, std::cin, std::cout, [&](const std::string& report) {
            return aitool::PostCrashReport(reportUrl, report, platform::TerminationRequested);
        });
    aitool::AiTool tool(settings);
    tool.secondCopy = copies == 2;
    if (!tool.desktop.Open()) {
        std::fprintf(stderr, "dorna_ai: no display to find the game's window on\n");
        return 2;
    }
    aitool::LuaHost host(tool);
    host.keepGoing = [] { return !platform::TerminationRequested(); };
    host.enterPressed = EnterPressed;
    host.chooseScript = [&] { return ChooseScript(folder); };
    tool.onBattleStart = [&] {
        if (!host.scriptPath.empty()) host.RequestRestart(false);
    };
    std::string name;
    if (argc == 2) {
        name = argv[1];
    } else {
        name = settings.Get("StartupAI").value_or("dialog");
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    }
    host.Run(name);
    tool.keys.ReleaseAll();
    tool.keys.Flush();
    platform::StopDeadlineMet();
    return host.ExitCode();
}
