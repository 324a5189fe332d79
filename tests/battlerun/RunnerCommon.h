// What both games' headless match runners share: the input script and its
// playing, the command line (seed, updates, fighters, computer control,
// input script, story stage), the game folder check, the story stage's
// account and the printed lines. Each runner adds the match itself on its
// own game's battle.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// An input script played update by update, from update 0 on: with a period
// it starts over every that many updates (its updates then count from each
// start); 0 plays it once.
class ScriptPlayer {
public:
    ScriptPlayer(const std::vector<InputChange>& inputs, uint32_t period)
        : inputs_(inputs), period_(period) {}
    // Both players' words of update u.
    void At(uint32_t u, uint16_t words[2]) {
        const uint32_t at = period_ ? u % period_ : u;
        if (period_ && at == 0) next_ = 0;
        while (next_ < inputs_.size() && inputs_[next_].update <= at) {
            words_[0] = inputs_[next_].words[0];
            words_[1] = inputs_[next_].words[1];
            ++next_;
        }
        words[0] = words_[0];
        words[1] = words_[1];
    }

private:
    const std::vector<InputChange>& inputs_;
    const uint32_t period_;
    size_t next_ = 0;
    uint16_t words_[2] = {};
};

// A word whose left and right bits mean back and forward: with the opponent
// on the left, forward is the left bit.
inline uint16_t TowardOpponent(uint16_t word, bool opponentOnLeft) {
    constexpr uint16_t kLeft = 0x4, kRight = 0x8;
    if (!opponentOnLeft) return word;
    return static_cast<uint16_t>((word & ~(kLeft | kRight)) | (word & kLeft ? kRight : 0) |
                                 (word & kRight ? kLeft : 0));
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
    // --repeat N: the script starts over every N updates (0 plays it once);
    // --toward: player 1's left and right bits mean back and forward.
    uint32_t inputPeriod = 0;
    bool towardOpponent = false;
    uint32_t storyStage = 0;  // --story (runners that take it): the stage, from 1
    // Runners that take replays: --record NAME (below the game folder),
    // --replay FILE, and --by-frame.
    std::string recordPath;
    std::string replayPath;
    bool byFrame = false;
    // Set before parsing: the action mode, which needs no seed or update
    // count (both 0 unless given).
    bool actionMode = false;
};

// The usage lines of the action mode, which both runners take alike.
inline constexpr char kActionUsage[] =
    "--action plays, once the fight has begun, each action ID (all: the ids below\n"
    "800 of P1's pattern but the hit reactions, guards and get-ups 50..199) in a\n"
    "fresh pair (both fighters' round reset, objects and effects cleared), the\n"
    "opponent idle, no input held, P1's health kept full; with every skill card\n"
    "level P1's rules read at --card-level (0..4, default 0), the pair 100 (close,\n"
    "the default) or 500 (far) apart, and for --hold N buttons 1 to 3 held\n"
    "(already down) for N updates, then let go (0, the default: none).\n"
    "--start S[,S..]|all: from a stand (the default), a crouch (down held until\n"
    "P1 crouches), hit (the opponent's first normal at 70 apart, the move as soon\n"
    "as P1 stands free again; close only), air (the attacks whose first frame the\n"
    "pattern marks airborne, in a jump's rise), cornered (the opponent at the\n"
    "right wall) or wall (P1's back to the left wall).\n"
    "--opponent refilled|real|both: the opponent's health kept full (the default)\n"
    "or left as the move leaves it.\n"
    "Each case runs until P1 is back in a neutral action (0..3, 9, 10, 150..167,\n"
    "98, 197..199, 700) or 1,800 updates after the release; once at rest it goes\n"
    "on, P1 idle, while an object of its move is alive (not one P1 had before the\n"
    "move nor of an id P1 makes standing idle at the level, nor one the runners'\n"
    "table of kept objects names), at most 1,801 updates. It prints \"action: NAME\n"
    "ID level N close|far hold N start S opponent refilled|real\", then \"ended U\"\n"
    "(U updates from the start to the rest), \"not ended U in A seq S frame F\"\n"
    "(where it was left) or \"unhandled\" (no code played the id: it never left\n"
    "its first frame), then \"objects N later M outlived O left L damage D\": N\n"
    "the most objects of both fighters alive until the rest, M after it, O the\n"
    "updates the move's objects outlived the rest, L the move's objects alive at\n"
    "the end by id (\"805x6:4\": six of 805, in sequence 4; \"none\"), D the\n"
    "opponent's health the move took (each loss, refilled or not). \" over\"\n"
    "marks more than 600 objects (N), \" late\" an object that outlived the rest\n"
    "by more than 1,800 updates or more than 600 objects after it (M), \" kept\"\n"
    "objects left that P1's rules keep,\n"
    "\" fight ended\" a fight that stopped (a round won), \" script\" a story\n"
    "action that waits for the story's script, \" held\" one that the story's\n"
    "control or script holds by its rules (the runners' table names each), \" air\"\n"
    "a case started in the air (from a stand: an airborne attack, or the story\n"
    "fall, which starts as the fall check starts it, 200 above the ground,\n"
    "falling), \" unhit\" a hit start whose hit never came.\n"
    "--seed and --updates are optional there; every case starts the match's\n"
    "generator at the seed (0 when not given).\n";

// One error line, "PROGRAM: WHAT", and the runners' error status.
inline int Fail(const char* program, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    return 2;
}

// What a runner does with its game's replay recorder: nothing, record the
// match (--record), or play back the replay loaded into it (--replay).
enum class ReplayUse { kNone, kRecord, kPlayBack };

// --record: a replay keeps the players' inputs, so a player must be left to
// them (with the computer on both sides it would hold none). "" when the
// command line may record, else the error line.
inline std::string RecordError(const Arguments& a, bool story) {
    if (a.recordPath.empty()) return "";
    if (a.computer[0] && (story || a.computer[1]))
        return "--record needs a player the computer does not play";
    return "";
}

// --replay FILE loaded into the game's recorder: "" or the error line.
template <class Recorder>
std::string LoadReplay(Recorder* recorder, const std::string& path) {
    if (recorder->LoadReplayFile(path)) return "";
    return "cannot play " + path + ": " + recorder->GetLoadError();
}

// After --replay: a story replay (header mode `storyMode`) plays as stage
// --story of the recorded fighter's story, 1 when not given; a versus
// replay refuses --story. Sets *story; "" or the error line.
template <class Recorder>
std::string TakeReplayMode(Recorder* recorder, uint8_t storyMode, Arguments* a, bool* story) {
    const bool storyReplay = recorder->GetGameMode() == storyMode;
    if (*story && !storyReplay) return "--story plays a story replay only";
    *story = storyReplay;
    if (*story && a->storyStage == 0) a->storyStage = 1;
    return "";
}

// --record NAME: the recorder's matches written below the game folder (a
// name taken gets the next free "_N"), the file told on standard error.
// The exit status: 0, or 2 with a line when nothing was written.
template <class Recorder>
int SaveRecording(const char* program, Recorder* recorder, const std::string& path) {
    std::string saved;
    if (!recorder->SaveReplayFile(path, &saved))
        return Fail(program, "the replay was not written: " + path);
    std::fprintf(stderr, "%s: replay written to %s\n", program, saved.c_str());
    return 0;
}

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
    o->inputPeriod = a.inputPeriod;
    o->towardOpponent = a.towardOpponent;
    o->storyStage = static_cast<int32_t>(a.storyStage);
    for (int s = 0; s < 2; ++s) o->computer[s] = a.computer[s];
}

// What a story stage's opponent did in the fight: the first update on which
// it (or an object of its) had an attack out, and in which of its card
// phases (from 1); -1 for none.
struct StoryReport {
    int32_t opponent = -1;
    int32_t phases = 0;  // the cards of its hand at the fight's start
    int32_t firstAttack = -1;
    int32_t firstAttackPhase = -1;
    int32_t firstHit = -1;    // the update on which player 1 first lost health
    int32_t stageAtEnd = -1;  // the stage in effect at the fight's last update
    // Who won the stage: 0 player 1 (the opponent's last phase broken; the
    // run then ends), 1 the opponent (player 1's last life taken), -1 none
    // within the run; and the update on which it was decided.
    int32_t winner = -1;
    int32_t decided = -1;
    // The opponent's phase (from 1) and health at the run's last update.
    int32_t phaseAtEnd = 0;
    int32_t opponentHealth = 0;
    // The most objects (both fighters') alive at once in the first and the
    // second half of the updates asked for, and the fewest in the second
    // half's fight (-1 when it had none): objects that pile up raise it.
    int32_t objectsMost[2] = {0, 0};
    int32_t objectsLeastLater = -1;
    // Either side's health as last seen, the update on which it last changed
    // and the last update seen: a fight that stands still shows as a long
    // stretch with no change.
    int32_t healthSeen[2] = {-1, -1};
    int32_t healthChanged = 0;
    int32_t lastUpdate = 0;
    int32_t Still() const { return lastUpdate - healthChanged; }
};

// What a run gives back: the hashes (and fields when asked) per update, the
// updates run, the rounds won, the processor time per update, and a story
// stage's account.
struct Result {
    std::vector<uint64_t> hashes;
    std::vector<std::vector<statehash::Field>> fields;
    uint32_t updates = 0;
    int32_t rounds[2] = {};
    double cpuMicrosPerUpdate = 0.0;
    // The CPU time of an update in the first and the second half of the
    // updates asked for, in microseconds (a measure for a person, not for
    // tests).
    double cpuMicrosPerUpdateHalves[2] = {0.0, 0.0};
    // The most objects (both fighters') alive at once in the first and the
    // second half of the updates asked for.
    int32_t objectsMost[2] = {0, 0};
    StoryReport story;
};

// The objects of both fighters alive, in either game's battle.
template <class Manager>
int32_t ObjectsAlive(const Manager& m) {
    int32_t alive = 0;
    for (const auto* f : m.fighters)
        if (f && f->objectManager)
            alive += static_cast<int32_t>(f->objectManager->GetObjectList().size());
    return alive;
}

// The objects of both fighters alive after update u of `updates` asked for,
// kept as the most of its half.
template <class Manager>
void NoteObjects(const Manager& m, uint32_t u, uint32_t updates, int32_t most[2]) {
    int32_t& half = most[u < updates / 2 ? 0 : 1];
    half = std::max(half, ObjectsAlive(m));
}

// The processor time of a run's updates, whole and in each half of the
// updates asked for.
class UpdateTimer {
public:
    explicit UpdateTimer(uint32_t asked) : asked_(asked) {}
    // Before update u.
    void Before(uint32_t u) {
        if (u == asked_ / 2) half_ = std::clock();
    }
    // After the last update: the times per update of the updates run. A run
    // that ended in the first half has no second.
    void End(Result* r) {
        const std::clock_t end = std::clock();
        const uint32_t first = std::min(r->updates, asked_ / 2), second = r->updates - first;
        if (second == 0) half_ = end;
        auto perUpdate = [](std::clock_t from, std::clock_t to, uint32_t n) {
            return n ? static_cast<double>(to - from) * 1e6 / CLOCKS_PER_SEC / n : 0.0;
        };
        r->cpuMicrosPerUpdate = perUpdate(start_, end, r->updates);
        r->cpuMicrosPerUpdateHalves[0] = perUpdate(start_, half_, first);
        r->cpuMicrosPerUpdateHalves[1] = perUpdate(half_, end, second);
    }

private:
    const uint32_t asked_;
    const std::clock_t start_ = std::clock();
    std::clock_t half_ = start_;
};

// A story stage's account after update u of `updates` asked for, from either
// game's battle: the objects alive, and while it fights, the opponent, its
// first attack and the first hit on player 1.
template <class Manager>
void NoteStory(const Manager& m, uint32_t u, uint32_t updates, int32_t fightState, int32_t stageId,
               StoryReport* report) {
    StoryReport& s = *report;
    const int32_t alive = ObjectsAlive(m);
    int32_t& most = s.objectsMost[u < updates / 2 ? 0 : 1];
    most = std::max(most, alive);
    s.lastUpdate = static_cast<int32_t>(u);
    for (int side = 0; side < 2; ++side) {
        const auto* f = m.fighters[side];
        if (f && f->health != s.healthSeen[side]) {
            s.healthSeen[side] = f->health;
            s.healthChanged = static_cast<int32_t>(u);
        }
    }
    const auto* o = m.fighters[1];
    if (!o || m.state != fightState) return;
    if (u >= updates / 2)
        s.objectsLeastLater =
            s.objectsLeastLater < 0 ? alive : std::min(s.objectsLeastLater, alive);
    s.stageAtEnd = stageId;
    if (s.opponent < 0) {
        s.opponent = o->characterId;
        s.phases = o->handCount;
    }
    // The hit check of this update listed what side 2 attacks with.
    if (s.firstAttack < 0 && !m.attackers[1].empty()) {
        s.firstAttack = static_cast<int32_t>(u);
        s.firstAttackPhase = s.phases - o->handCount + 1;
    }
    const auto* p = m.fighters[0];
    if (s.firstHit < 0 && p && p->health < p->maxHealth) s.firstHit = static_cast<int32_t>(u);
}

// The stage's end: the opponent's last phase broken, or the player's last
// life gone; and where the opponent stands.
template <class Manager>
void NoteStoryEnd(const Manager& m, uint32_t u, StoryReport* report) {
    const auto* p = m.fighters[0];
    const auto* o = m.fighters[1];
    StoryReport& s = *report;
    if (!p || !o || s.opponent < 0) return;
    if (s.winner < 0 && (o->lost || p->lost)) {
        s.winner = o->lost ? 0 : 1;
        s.decided = static_cast<int32_t>(u);
    }
    if (s.winner != 0) {
        s.phaseAtEnd = s.phases - o->handCount + 1;
        s.opponentHealth = o->health;
    }
}

// The refusal of a story stage beyond the fighter's story (its stage count
// as the game reads its table); "" for a stage it has.
inline std::string StoryStageError(const std::string& fighter, uint32_t stage, int32_t stages) {
    if (static_cast<int64_t>(stage) <= stages) return "";
    return "--story " + std::to_string(stage) + ": " + fighter + "'s story has " +
           std::to_string(stages) + (stages == 1 ? " stage" : " stages");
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
        } else if (a == "--toward") {
            o.towardOpponent = true;
        } else if (a == "--repeat" && value(&v)) {
            if (!ParseUnsigned(v, &o.inputPeriod) || o.inputPeriod == 0)
                return Fail(program, "--repeat takes a period of 1 update or more");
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
    } else if (o.actionMode && (!o.recordPath.empty() || o.storyStage != 0)) {
        return Fail(program, "--action plays a versus match: no --story, --record or --replay");
    } else if (((!haveSeed || !haveUpdates) && !o.actionMode) || o.names[0].empty() ||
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

// The run's lines: "UPDATE HASH" per hashed update, then the result line,
// which ends with the most objects alive in each half of the updates asked
// for (after the machine's time, which tools that compare runs cut off).
inline void PrintRun(const std::vector<uint64_t>& hashes, int32_t rounds0, int32_t rounds1,
                     uint32_t updates, double cpuMicrosPerUpdate, const int32_t (&objectsMost)[2]) {
    for (size_t u = 0; u < hashes.size(); ++u) std::printf("%zu %016" PRIx64 "\n", u, hashes[u]);
    std::printf("result: rounds %d %d updates %u cpu_us_per_update %.2f objects most %d %d\n",
                rounds0, rounds1, updates, cpuMicrosPerUpdate, objectsMost[0], objectsMost[1]);
}

// A story stage's last line (see the runners' usage).
inline void PrintStory(int32_t stage, const char* opponentName, const Result& r) {
    const StoryReport& s = r.story;
    std::printf("story: stage %d opponent %s phases %d ", stage, opponentName, s.phases);
    if (s.firstAttack >= 0)
        std::printf("first attack %d phase %d", s.firstAttack, s.firstAttackPhase);
    else
        std::printf("no attack");
    if (s.firstHit >= 0)
        std::printf(" first hit %d", s.firstHit);
    else
        std::printf(" no hit");
    std::printf(" stage id %d objects most %d %d least %d cpu_us_per_update %.2f %.2f",
                s.stageAtEnd, s.objectsMost[0], s.objectsMost[1], s.objectsLeastLater,
                r.cpuMicrosPerUpdateHalves[0], r.cpuMicrosPerUpdateHalves[1]);
    if (s.winner >= 0)
        std::printf(" won by %s at %d", s.winner == 0 ? "player" : "opponent", s.decided);
    else
        std::printf(" not decided");
    if (s.winner != 0) std::printf(" phase %d health %d", s.phaseAtEnd, s.opponentHealth);
    std::printf(" still %d\n", s.Still());
}

}  // namespace runner
