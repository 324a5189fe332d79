// What the runner program tests share: a built tool run as a process with a
// hidden window and no sound, its output read back, and the input script of
// a fight.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/Fixtures.h"

namespace toolrun {

struct Output {
    int status = -1;  // the exit status; -1 when it did not run or did not exit
    std::string out;
    std::string err;
};

// Runs TOOL of the tools folder with ARGS (quoted by the caller). Its
// standard error goes to errFile and is read back, or is dropped when
// errFile is empty. `wrap`, when given, is shell text the tool's command
// follows (a limit set, a timeout it runs under).
inline Output Run(const std::string& tool, const std::string& args, const std::string& errFile = "",
                  const std::string& wrap = "") {
    Output r;
    const std::string command = wrap + (wrap.empty() ? "" : " ") +
                                "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                fixtures::ToolsDir() + "/" + tool + "' " + args +
                                (errFile.empty() ? " 2>/dev/null" : " 2>'" + errFile + "'");
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errFile.empty()) {
        std::ifstream in(errFile);
        std::getline(in, r.err, '\0');
    }
    return r;
}

// The complete lines of a tool's output.
inline std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i; (i = out.find('\n', start)) != std::string::npos; start = i + 1)
        lines.push_back(out.substr(start, i - start));
    return lines;
}

// The hashes of a runner's "UPDATE HASH" lines (its result and story lines
// left out).
inline std::vector<std::string> HashesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> h;
    for (const std::string& line : lines)
        if (line.find(':') == std::string::npos && line.size() > 17)
            h.push_back(line.substr(line.size() - 16));
    return h;
}

// Whether a playback's hashes, its last (the leaving) aside, are the
// recording's in order, in at most `runs` stretches of consecutive updates:
// each of a story's talks passes in fewer updates in a playback.
inline bool IsRunOf(const std::vector<std::string>& played,
                    const std::vector<std::string>& recorded, int runs = 1) {
    if (played.empty()) return false;
    const size_t end = played.size() - 1;
    size_t i = 0, at = 0;
    for (int run = 0; run < runs && i < end; ++run) {
        while (at < recorded.size() && recorded[at] != played[i]) ++at;
        if (at == recorded.size()) return false;
        while (i < end && at < recorded.size() && recorded[at] == played[i]) {
            ++i;
            ++at;
        }
    }
    return i == end;
}

// Both players walk in and attack on a cycle, so that hits, trades, rounds
// and the weather all happen within a few thousand updates. Player 1 presses
// as its previous attack (with its hit-stop) ends: a fighter cannot act while
// it is being hit, so a press inside an attack or a reaction is lost. Player
// 2 attacks every third cycle.
inline std::string FightScript() {
    constexpr int kCycle = 22;
    std::ostringstream s;
    s << "0 0x8 0x4\n";
    for (int u = 200; u < 12000; u += kCycle) {
        s << u << " 0x18 " << ((u / kCycle) % 3 ? "0x4" : "0x14") << "\n";
        s << u + 1 << " 0x8 0x4\n";
    }
    return s.str();
}

// Player 1 in a story stage as a player plays it, over and over (dornarun
// --repeat 300 --toward: right is toward the opponent): guards low a moment
// (a stream of shots as it starts over), walks in, jabs twice, a low jab, a
// strong and a special attack, jumps in with an air jab, jumps straight up
// and jabs high (a boss that hovers), plays the front card of the hand and
// turns the hand over, and ends with a low jab on the way in (an opponent
// that stands and fires) and a special attack.
inline const char* StoryPlayerScript() {
    return "0 0x6 0\n24 0x8 0\n40 0x18 0\n43 0x8 0\n50 0x18 0\n53 0x8 0\n"
           "60 0x12 0\n63 0x2 0\n"
           "70 0x28 0\n73 0x8 0\n85 0x48 0\n88 0x8 0\n"
           "100 0x9 0\n104 0x8 0\n112 0x18 0\n116 0x8 0\n130 0x1a 0\n133 0x8 0\n"
           "140 0x200 0\n143 0x8 0\n160 0x100 0\n163 0x8 0\n"
           "180 0x1 0\n184 0 0\n196 0x10 0\n199 0 0\n"
           "220 0x9 0\n224 0x8 0\n240 0x20 0\n243 0x8 0\n"
           "260 0x1a 0\n263 0x8 0\n284 0x40 0\n287 0x8 0\n";
}
inline constexpr int kStoryPlayerPeriod = 300;

}  // namespace toolrun
