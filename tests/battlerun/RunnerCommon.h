// What both games' headless match runners share: the input script, the
// command line (seed, updates, fighters, computer control, input script),
// the game folder check and the printed lines. Each runner adds the match
// itself on its own game's battle.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/battle/StateHashCore.h"

namespace runner {

// From an update on, both players' input words.
struct InputChange {
    uint32_t update = 0;
    uint16_t words[2] = {};
};

// Parses an input script: one change a line, "UPDATE P1 P2" with the words in
// hexadecimal (0x prefix allowed) or decimal; '#' starts a comment. False
// with a message on a malformed line.
inline bool ParseInputScript(std::istream& in, std::vector<InputChange>* out, std::string* error) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string a, b, c, extra;
        if (!(fields >> a)) continue;
        try {
            if (!(fields >> b >> c) || (fields >> extra)) throw std::invalid_argument("fields");
            size_t used = 0;
            const unsigned long update = std::stoul(a, &used, 10);
            if (used != a.size()) throw std::invalid_argument("update");
            InputChange change;
            change.update = static_cast<uint32_t>(update);
            const std::string* words[2] = {&b, &c};
            for (int s = 0; s < 2; ++s) {
                const unsigned long w = std::stoul(*words[s], &used, 0);
                if (used != words[s]->size() || w > 0xFFFF) throw std::invalid_argument("word");
                change.words[s] = static_cast<uint16_t>(w);
            }
            if (!out->empty() && out->back().update > change.update)
                throw std::invalid_argument("order");
            out->push_back(change);
        } catch (const std::exception&) {
            *error = "input line " + std::to_string(lineNumber) +
                     ": expected UPDATE P1WORD P2WORD in ascending update order";
            return false;
        }
    }
    return true;
}

// The command line of a runner, as given.
struct Arguments {
    std::string gameDir;
    uint32_t seed = 0;
    uint32_t updates = 0;
    std::string names[2];
    bool computer[2] = {false, false};
    int32_t level = 0;
    bool decks = true;
    bool hashes = false;
    bool draw = false;
    std::string framePath;  // as given (relative to the caller's folder)
    std::vector<InputChange> inputs;
    uint32_t storyStage = 0;  // --story (runners that take it): the stage, from 1
    // Runners that take replays: --record NAME (below the game folder),
    // --replay FILE, and --by-frame.
    std::string recordPath;
    std::string replayPath;
    bool byFrame = false;
};

// The settings both runners take from the command line as given.
template <class Options>
void CopyArguments(const Arguments& a, Options* o) {
    o->seed = a.seed;
    o->updates = a.updates;
    o->level = a.level;
    o->decks = a.decks;
    o->hashes = a.hashes;
    o->inputs = a.inputs;
    o->draw = a.draw;
    for (int s = 0; s < 2; ++s) o->computer[s] = a.computer[s];
}

// What a run gives back: the hashes (and fields when asked) per update, the
// updates run, the rounds won and the processor time per update.
struct Result {
    std::vector<uint64_t> hashes;
    std::vector<std::vector<statehash::Field>> fields;
    uint32_t updates = 0;
    int32_t rounds[2] = {};
    double cpuMicrosPerUpdate = 0.0;
};

// One error line, "PROGRAM: WHAT", and the runners' error status.
inline int Fail(const char* program, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    return 2;
}

inline bool ParseUnsigned(const char* text, uint32_t* out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (errno || end == text || *end || v > 0xFFFFFFFFull || text[0] == '-') return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Reads the command line, checks the game folder and reads the input script.
// Returns -1 to go on, else the exit status (0 after --help, 2 after an
// error line). With `story` the runner takes "--story STAGE", whose table
// names player 2 (then --p2 is not asked for). With `replays` it takes
// "--record NAME", "--by-frame" and "--replay FILE", which holds the seed,
// the fighters, their decks and the players' inputs (none of them is then
// asked for or taken).
inline int ParseArguments(int argc, char** argv, const char* program, const char* usage,
                          Arguments* out, bool story = false, bool replays = false) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    Arguments& o = *out;
    o.gameDir = argv[1];
    std::string inputsPath, computer = "none";
    bool haveSeed = false, haveUpdates = false, haveLevel = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char** v) {
            if (i + 1 >= argc) return false;
            *v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--hashes") {
            o.hashes = true;
        } else if (a == "--no-decks") {
            o.decks = false;
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--seed" && value(&v)) {
            if (!ParseUnsigned(v, &o.seed)) return Fail(program, "bad seed: " + std::string(v));
            haveSeed = true;
        } else if (a == "--updates" && value(&v)) {
            if (!ParseUnsigned(v, &o.updates))
                return Fail(program, "bad update count: " + std::string(v));
            haveUpdates = true;
        } else if (a == "--p1" && value(&v)) {
            o.names[0] = v;
        } else if (a == "--p2" && value(&v)) {
            o.names[1] = v;
        } else if (a == "--level" && value(&v)) {
            uint32_t level = 0;
            if (!ParseUnsigned(v, &level) || level > 3)
                return Fail(program, "--level takes 0 to 3: " + std::string(v));
            o.level = static_cast<int32_t>(level);
            haveLevel = true;
        } else if (a == "--computer" && value(&v)) {
            computer = v;
        } else if (a == "--inputs" && value(&v)) {
            inputsPath = v;
        } else if (a == "--frame" && value(&v)) {
            o.framePath = v;
            o.draw = true;
        } else if (story && a == "--story" && value(&v)) {
            if (!ParseUnsigned(v, &o.storyStage) || o.storyStage == 0 || o.storyStage > 255)
                return Fail(program, "--story takes a stage from 1 to 255: " + std::string(v));
        } else if (replays && a == "--record" && value(&v)) {
            o.recordPath = v;
        } else if (replays && a == "--replay" && value(&v)) {
            o.replayPath = v;
        } else if (replays && a == "--by-frame") {
            o.byFrame = true;
        } else {
            std::fputs(usage, stderr);
            return Fail(program, "unknown or incomplete argument: " + a);
        }
    }
    if (!o.replayPath.empty()) {
        if (haveSeed || haveLevel || !o.names[0].empty() || !o.names[1].empty() ||
            !inputsPath.empty() || computer != "none" || !o.recordPath.empty())
            return Fail(program,
                        "--replay holds the seed, level, fighters and inputs: give --updates "
                        "(and --story) only");
        if (!haveUpdates) return Fail(program, "--updates is required");
    } else if (!haveSeed || !haveUpdates || o.names[0].empty() ||
               (o.names[1].empty() && o.storyStage == 0)) {
        std::fputs(usage, stderr);
        return Fail(program, "--seed, --updates, --p1 and --p2 are required");
    }
    if (computer == "1")
        o.computer[0] = true;
    else if (computer == "2")
        o.computer[1] = true;
    else if (computer == "both")
        o.computer[0] = o.computer[1] = true;
    else if (computer != "none")
        return Fail(program, "--computer takes none, 1, 2 or both");

    struct stat st {};
    if (stat(o.gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(program, "no game folder: " + o.gameDir);
    if (!inputsPath.empty()) {
        std::ifstream in(inputsPath);
        if (!in) return Fail(program, "cannot read the input script: " + inputsPath);
        std::string error;
        if (!ParseInputScript(in, &o.inputs, &error)) return Fail(program, error);
    }
    return -1;
}

// The run's lines: "UPDATE HASH" per hashed update, then the result line.
inline void PrintRun(const std::vector<uint64_t>& hashes, int32_t rounds0, int32_t rounds1,
                     uint32_t updates, double cpuMicrosPerUpdate) {
    for (size_t u = 0; u < hashes.size(); ++u) std::printf("%zu %016" PRIx64 "\n", u, hashes[u]);
    std::printf("result: rounds %d %d updates %u cpu_us_per_update %.2f\n", rounds0, rounds1,
                updates, cpuMicrosPerUpdate);
}

}  // namespace runner
