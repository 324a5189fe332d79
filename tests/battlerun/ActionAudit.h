// The runners' action mode, alike in both games: once the fight has begun,
// the pair is reset (both fighters' round reset, which clears their objects
// and sets health and spirit, the effects, the hit rectangle and the wall
// pins) and placed at a distance, player 1 starts an action from a stand
// with every skill card at one level, and the run watches whether it comes
// back to a neutral action, how long that takes and the most objects alive.
// The match is loaded once for all the cases of a run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/battlerun/RunnerCommon.h"

namespace runner {

// The actions that count as back at rest, the same ids in both games: stand,
// crouching down, crouch and standing up (0..3), the fall and the landing (9,
// 10), the guards (150..167), lying down (98), getting up (197..199) and the
// story's stand (700). A knock-down for good (99) is not: only a lost round
// plays it.
inline bool IsNeutralAction(int32_t id) {
    return (id >= 0 && id <= 3) || id == 9 || id == 10 || (id >= 150 && id <= 167) || id == 98 ||
           (id >= 197 && id <= 199) || id == 700;
}

// The story actions of the framework that the story's script moves on (its
// jumps, walks, holds, drop-in and camera): they wait for its next command.
inline bool IsScriptHeldAction(int32_t id) {
    return (id >= 701 && id <= 703) || id == 705 || id == 706 || id == 789 || id == 790 ||
           id == 795 || id == 796 || id == 799;
}

// The story's actions that hold by their own rules while what starts them in
// the story lasts, which the audit does not give them: a phase of the
// card-driven control (a hit or the phase's next card ends it, and the audit
// keeps both healths full), a scene of the story script (its next command
// ends it), the speeds of their only starter. Each with what holds it; a
// case of one that does not come back to rest is told apart (" held"), not
// failed, unless it passes the object bound.
struct StoryHeldAction {
    const char* game;
    const char* fighter;
    int action;
    const char* heldBy;
};
inline constexpr const char* kPhase =
    "the card-driven control's phase: a hit or the phase's card ends it";
inline constexpr const char* kLoop =
    "the story patterns' loop, each switching to the next, which the phase's card or a hit ends";
inline constexpr const char* kScene = "the story script's scene: its next command ends it";
inline constexpr StoryHeldAction kStoryHeldActions[] = {
    {"velka", "bexla", 730, kPhase},
    {"velka", "bexla", 740, kPhase},
    {"velka", "feldra", 730, kPhase},
    {"velka", "feldra", 731, kPhase},
    {"velka", "grobb", 6,
     "the card-driven control's prepared hop: it takes the jump's speeds and pull from the "
     "control's preparation, without which it never leaves the ground"},
    {"velka", "grobb", 720, kPhase},
    {"velka", "grobb", 730, kPhase},
    {"velka", "grobb", 750, kPhase},
    {"velka", "grobb", 751, kPhase},
    {"velka", "grobb", 752, kPhase},
    {"velka", "grobb", 753, kPhase},
    {"velka", "grobb", 754, kPhase},
    {"velka", "grobb", 755, kPhase},
    {"velka", "grobb", 756, kPhase},
    {"velka", "grobb", 780, kScene},
    {"velka", "hovra", 730, kPhase},
    {"velka", "hovra", 797, kScene},
    {"velka", "hovra", 798, kScene},
    {"velka", "jandra", 710, kLoop},
    {"velka", "jandra", 711, kLoop},
    {"velka", "jandra", 720, "the story control's float: the control moves it on"},
    {"velka", "jandra", 721, "the story control's float: the control moves it on"},
    {"velka", "jandra", 725, "the story control's float: the control moves it on"},
    {"velka", "jandra", 780, kScene},
    {"velka", "jandra", 788, kScene},
    {"velka", "kardis", 720,
     "the card-driven control's phase: it repeats while the opponent has health"},
    {"velka", "kardis", 730, kPhase},
    {"velka", "kardis", 731, kPhase},
    {"velka", "kardis", 732, kPhase},
    {"velka", "kardis", 740, kPhase},
    {"velka", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "oxtara", 740, kPhase},
    {"velka", "oxtara", 741, "repeats until a script command or a hit ends it"},
    {"velka", "pirra", 710, kPhase},
    {"velka", "pirra", 791, kScene},
    {"velka", "qorvi", 788, kScene},
    {"velka", "tulva", 780, kScene},
    {"velka", "tulva", 781, kScene},
    {"velka", "ulmeth", 710, kPhase},
    {"velka", "ulmeth", 711, kPhase},
    {"velka", "ulmeth", 730, kPhase},
    {"velka", "ulmeth", 731, kPhase},
    {"velka", "ulmeth", 750,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "ulmeth", 772,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "ulmeth", 773,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "vashel", 731, kPhase},
    {"velka", "vashel", 750,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "vashel", 751,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "zimora", 750, kPhase},
    {"velka", "zimora", 771, kPhase},
    {"dorna", "feldra", 730, kPhase},
    {"dorna", "feldra", 731, kPhase},
    {"dorna", "gilvane", 720, kPhase},
    {"dorna", "gilvane", 721, kPhase},
    {"dorna", "gilvane", 730, kPhase},
    {"dorna", "hovra", 730, kPhase},
    {"dorna", "kessin", 740, kPhase},
    {"dorna", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 788, kScene},
    {"dorna", "oxtara", 740, kPhase},
    {"dorna", "oxtara", 741, kPhase},
    {"dorna", "pirra", 791, kScene},
    {"dorna", "tovik", 720, kPhase},
    {"dorna", "tulva", 780, kScene},
    {"dorna", "tulva", 781, kScene},
    {"dorna", "zimora", 750, kPhase},
    {"dorna", "zimora", 771, kPhase},
};

// What holds a story action of a game's fighter ("velka" or "dorna"), or
// null when nothing of the story does.
inline const char* StoryHeldBy(const char* game, const char* fighter, int32_t action) {
    for (const StoryHeldAction& h : kStoryHeldActions)
        if (std::strcmp(h.game, game) == 0 && std::strcmp(h.fighter, fighter) == 0 &&
            h.action == action)
            return h.heldBy;
    return nullptr;
}

// The ids an audit starts: the fighter's pattern's below the objects (800),
// without the hit reactions, guards and get-ups (50..199), which the hit
// check starts with the state of the hit that caused them.
template <class SequenceMap>
std::vector<int16_t> PatternActions(const SequenceMap& map) {
    std::vector<int16_t> ids;
    for (const auto& [id, sequence] : map)
        if (id >= 0 && id < 800 && (id < 50 || id > 199)) ids.push_back(static_cast<int16_t>(id));
    return ids;
}

// Within this many updates after the hold's release an action must be back
// at rest.
constexpr uint32_t kActionUpdateLimit = 1800;
// The objects of both fighters a move stays within: on the sample data the
// most of any move that comes to rest is 449 (a spell card, as its draws go;
// 380 with each case at seed 0), of a special 264, while a move that piles
// objects up passes 2,000.
constexpr int32_t kActionObjectBound = 600;
// The distances between the pair, centred on the stage.
constexpr float kCloseDistance = 100.0f, kFarDistance = 500.0f, kStageCentre = 640.0f;
// An air attack's start: its height and pull (a jump's, which the move
// itself may not set).
constexpr float kAirStart = 200.0f, kAirGravity = 0.5f;
// The story fall: only the fall check starts it, for a story action left
// without ground, and gives it its pull after the start (which clears it).
constexpr int16_t kStoryFall = 704;
// Both games' frame flag of an airborne frame.
constexpr uint32_t kAirborneFrame = 0x4;

// An attack (300 and up) whose first frame the pattern marks airborne
// starts in the air, as only a jump leads to it; movement starts on the
// ground, as the game starts it.
template <class SequenceMap>
bool StartsInAir(const SequenceMap& map, int32_t id) {
    if (id < 300) return false;
    const auto it = map.find(static_cast<typename SequenceMap::key_type>(id));
    return it != map.end() && it->second && !it->second->frames.empty() &&
           (it->second->frames[0].frameFlags & kAirborneFrame) != 0;
}
// A held move: buttons 1 to 3 held, already down before the action starts
// (their counters past a press, so the hold starts nothing of its own).
constexpr uint16_t kHeldButtons = 0x70;
constexpr int32_t kHeldCounter = 30;

struct ActionCase {
    int16_t action = 0;
    int32_t cardLevel = 0;
    bool far = false;
    uint32_t hold = 0;  // updates the buttons stay held; 0 none
};

struct ActionOutcome {
    ActionCase c;
    bool ended = false;
    // The updates until the rest (or the run's end), counted from the start.
    uint32_t updates = 0;
    int32_t objectsMost = 0;
    // Where a run that did not end was left: action, sequence, frame.
    int16_t action = 0, sequence = 0, frame = 0;
    // The fight stopped before (a round ended, the scene left).
    bool fightEnded = false;
    // No update code plays the id: the fighter stayed in it, on its first
    // frame, with its animation never ticked.
    bool unhandled = false;
    // Started in the air (StartsInAir).
    bool air = false;
    bool OverBound() const { return objectsMost > kActionObjectBound; }
};

// The action mode's command line: --action ID[,ID..]|all, --card-level
// N[,N..]|all, --distance close|far|both, --hold N[,N..] (0: none).
struct ActionArguments {
    bool on = false;
    bool allActions = false;
    std::vector<int16_t> actions;
    std::vector<int32_t> cardLevels{0};
    std::vector<bool> far{false};
    std::vector<uint32_t> holds{0};
};

// A comma list of unsigned numbers up to `top`, or "all" (`*all` set); false
// when malformed.
inline bool ParseNumberList(const std::string& text, uint32_t top, std::vector<uint32_t>* out,
                            bool* all = nullptr) {
    out->clear();
    if (all && text == "all") {
        *all = true;
        return true;
    }
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        uint32_t v = 0;
        if (!ParseUnsigned(text.substr(from, comma - from).c_str(), &v) || v > top) return false;
        out->push_back(v);
        from = comma + 1;
    }
    return !out->empty();
}

// Takes the action mode's arguments out of argv (the rest stays for
// ParseArguments). -1 to go on, else the exit status after an error line.
inline int TakeActionArguments(int* argc, char** argv, const char* program, ActionArguments* a) {
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const std::string name = argv[i];
        const bool known = name == "--action" || name == "--card-level" || name == "--distance" ||
                           name == "--hold";
        if (!known) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= *argc) return Fail(program, "unknown or incomplete argument: " + name);
        const std::string v = argv[++i];
        std::vector<uint32_t> n;
        if (name == "--action") {
            bool all = false;
            if (!ParseNumberList(v, 799, &n, &all))
                return Fail(program, "--action takes ids 0 to 799, comma-separated, or all");
            a->on = true;
            a->allActions = all;
            a->actions.assign(n.begin(), n.end());
        } else if (name == "--card-level") {
            bool all = false;
            if (!ParseNumberList(v, 4, &n, &all))
                return Fail(program, "--card-level takes 0 to 4, comma-separated, or all");
            if (all) n = {0, 1, 2, 3, 4};
            a->cardLevels.assign(n.begin(), n.end());
        } else if (name == "--distance") {
            if (v == "close")
                a->far = {false};
            else if (v == "far")
                a->far = {true};
            else if (v == "both")
                a->far = {false, true};
            else
                return Fail(program, "--distance takes close, far or both");
        } else {
            if (!ParseNumberList(v, 600, &n))
                return Fail(program, "--hold takes updates 0 to 600, comma-separated");
            a->holds = n;
        }
    }
    *argc = kept;
    return -1;
}

// Every case of the arguments for these actions, by level, distance, hold,
// then action.
inline std::vector<ActionCase> ActionCases(const ActionArguments& a,
                                           const std::vector<int16_t>& actions) {
    std::vector<ActionCase> cases;
    for (int32_t level : a.cardLevels)
        for (bool far : a.far)
            for (uint32_t hold : a.holds)
                for (int16_t id : actions) cases.push_back({id, level, far, hold});
    return cases;
}

// Where the pair stands for a case: player 1 at `x[0]` facing right, the
// opponent at `x[1]`.
inline void CasePositions(const ActionCase& c, float x[2]) {
    const float d = c.far ? kFarDistance : kCloseDistance;
    x[0] = kStageCentre - d / 2.0f;
    x[1] = kStageCentre + d / 2.0f;
}

// Runs the cases on a match in its fight. `g` gives the game's pieces:
// g.Manager() the battle (null once gone), g.Reset(c) the fresh pair for a
// case (back in the fight state if an action ended it), g.Step(word) one
// update with player 1's word (false once the scene left), g.FightState()
// the fight's state id. Both fighters' health is kept full after each
// update, so that no move ends the round.
template <class Game>
std::vector<ActionOutcome> RunActionCases(Game& g, const std::vector<ActionCase>& cases,
                                          uint32_t seed) {
    std::vector<ActionOutcome> out;
    for (const ActionCase& c : cases) {
        ActionOutcome o;
        o.c = c;
        auto* m = g.Manager();
        if (!m || !m->fighters[0] || !m->fighters[1]) break;
        g.Reset(c);
        // Each case draws from the same start, whatever ran before it.
        SeedRandom(seed);
        auto* f = m->fighters[0];
        o.air = StartsInAir(f->ownSequenceMap, c.action) || c.action == kStoryFall;
        if (o.air) {
            f->y = kAirStart;
            f->gravity = kAirGravity;
        }
        f->SetAction(c.action);
        if (c.action == kStoryFall) {
            f->speedY = 0.0f;
            f->gravity = kAirGravity;
        }
        bool left = false, ticked = false;
        bool sceneLeft = false;
        for (uint32_t u = 0; u < c.hold + kActionUpdateLimit; ++u) {
            const bool goesOn = g.Step(u < c.hold ? kHeldButtons : uint16_t{0});
            ++o.updates;
            m = g.Manager();
            sceneLeft = !goesOn || !m || !m->fighters[0] || !m->fighters[1];
            if (sceneLeft || m->state != g.FightState()) {
                o.fightEnded = true;
                break;
            }
            f = m->fighters[0];
            for (auto* side : m->fighters) side->health = side->maxHealth;
            o.objectsMost = std::max(o.objectsMost, ObjectsAlive(*m));
            o.action = f->actionId;
            o.sequence = f->sequenceIndex;
            o.frame = f->frameIndex;
            if (f->actionId != c.action) left = true;
            if (left || f->actionTicks != 0 || f->sequenceIndex != 0 || f->frameIndex != 0)
                ticked = true;
            if ((left || IsNeutralAction(c.action)) && IsNeutralAction(f->actionId)) {
                o.ended = true;
                break;
            }
        }
        o.unhandled = !o.ended && !o.fightEnded && !ticked;
        out.push_back(o);
        if (sceneLeft) break;
    }
    return out;
}

// The action mode on a match from its start: the pair stands idle until the
// fight begins (at most 3,000 updates), then each case of the arguments
// runs (RunActionCases; `all` takes player 1's pattern's ids). Adds the
// updates run to *updates.
template <class Game>
std::vector<ActionOutcome> RunActionMode(Game& g, const ActionArguments& a, uint32_t seed,
                                         uint32_t* updates) {
    const auto fighting = [&] { return g.Manager() && g.Manager()->state == g.FightState(); };
    for (uint32_t u = 0; u < 3000 && !fighting(); ++u) {
        if (!g.Step(0)) return {};
        ++*updates;
    }
    if (!fighting()) return {};
    const std::vector<int16_t> ids =
        a.allActions ? PatternActions(g.Manager()->fighters[0]->ownSequenceMap) : a.actions;
    std::vector<ActionOutcome> out = RunActionCases(g, ActionCases(a, ids), seed);
    for (const ActionOutcome& o : out) *updates += o.updates;
    return out;
}

// One row a case: "action: FIGHTER ID level N close|far hold N ended U
// objects N", "... not ended U in A seq S frame F objects N" or
// "... unhandled objects N", with " over" past the object bound, " fight
// ended" when the fight stopped, " script" for a story action that waits
// for the script, " held" for one the story holds (StoryHeldBy: `game`'s
// table) and " air" for a case started in the air.
inline void PrintActionOutcome(const char* game, const char* fighter, const ActionOutcome& o) {
    std::printf("action: %s %d level %d %s hold %u ", fighter, o.c.action, o.c.cardLevel,
                o.c.far ? "far" : "close", o.c.hold);
    if (o.unhandled)
        std::printf("unhandled");
    else if (o.ended)
        std::printf("ended %u", o.updates);
    else
        std::printf("not ended %u in %d seq %d frame %d", o.updates, o.action, o.sequence, o.frame);
    const bool waits = !o.ended && !o.unhandled;
    std::printf(" objects %d%s%s%s%s%s\n", o.objectsMost, o.OverBound() ? " over" : "",
                o.fightEnded ? " fight ended" : "",
                waits && IsScriptHeldAction(o.c.action) ? " script" : "",
                waits && StoryHeldBy(game, fighter, o.c.action) ? " held" : "",
                o.air ? " air" : "");
}

}  // namespace runner
