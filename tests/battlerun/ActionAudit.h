// The runners' action mode, alike in both games: once the fight has begun,
// the pair is reset (both fighters' round reset, which clears their objects
// and sets health and spirit, the effects, the hit rectangle and the wall
// pins) and placed at a distance, player 1 starts an action from a stand (or
// a crouch, right after a hit, in a jump, at a wall) with every skill card
// at one level, and the run watches whether it comes back to a neutral
// action, how long that takes, the most objects alive, and how long the
// objects the move made outlive its rest. The match is loaded once for all
// the cases of a run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/battle/Environment.h"
#include "common/battle/FighterResources.h"
#include "common/battle/ObjectManager.h"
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
inline constexpr const char* kPirraLanding =
    "the story command's drop: its start gives a fall of 30 a frame with no pull, so a rise "
    "given in its place never turns to land";
inline constexpr const char* kLisketEntrance =
    "the story command's entrance: placed at 1000, facing the stage's middle, it walks to its "
    "mark at 800; facing away from the mark it walks on into the wall";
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
    {"velka", "lisket", 798, kLisketEntrance},
    {"velka", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "oxtara", 740, kPhase},
    {"velka", "oxtara", 741, "repeats until a script command or a hit ends it"},
    {"velka", "pirra", 710, kPhase},
    {"velka", "pirra", 791, kScene},
    {"velka", "pirra", 797, kPirraLanding},
    {"velka", "pirra", 798, kPirraLanding},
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
    {"dorna", "lisket", 798, kLisketEntrance},
    {"dorna", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 788, kScene},
    {"dorna", "oxtara", 740, kPhase},
    {"dorna", "oxtara", 741, kPhase},
    {"dorna", "pirra", 791, kScene},
    {"dorna", "pirra", 797, kPirraLanding},
    {"dorna", "pirra", 798, kPirraLanding},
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
// The updates the objects a move made may stay after the fighter is back at
// rest. The longest-lived by their rules: dorna Oxtara's ground runners
// (826 of 565/566), which run on until they leave the stage, up to 1,331
// updates past her rest from far; Gilvane's orbiting stones (605, both
// games), which circle her until the card's 1,200-update timer runs out, up
// to 1,184; the other spell cards' lasting objects end within 1,000. A case
// follows them at most one update past the bound, or until more than
// kActionObjectBound are alive.
constexpr uint32_t kObjectOutliveBound = 1800;
// The distances between the pair, centred on the stage.
constexpr float kCloseDistance = 100.0f, kFarDistance = 500.0f, kStageCentre = 640.0f;
// An air attack's start: its height and pull (a jump's, which the move
// itself may not set).
constexpr float kAirStart = 200.0f, kAirGravity = 0.5f;
// The air start: a jump's rise, low and going up.
constexpr float kJumpStart = 60.0f, kJumpSpeed = 10.0f;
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
// Both games' down bit of an input word.
constexpr uint16_t kDownBit = 0x2;

// Where a case starts from, as a player makes the move: standing; crouched
// (down held until the fighter crouches, then let go as the move starts);
// as soon as the fighter is free after the opponent's hit; in a jump's rise
// (only the attacks the pattern marks airborne, which a jump leads to); the
// opponent at its back wall; the fighter's own back to its wall.
enum class ActionStart : uint8_t { kStand, kCrouch, kHit, kAir, kCornered, kWall };
inline constexpr const char* kStartNames[] = {"stand", "crouch", "hit", "air", "cornered", "wall"};
inline const char* StartName(ActionStart s) { return kStartNames[static_cast<int>(s)]; }

// The hit start: the opponent's attack (the first of these its pattern
// has), the pair this close; the most updates to wait for the hit, and for
// the fighter to be free again (standing or crouched on the ground, out of
// its hit stop).
constexpr int16_t kHitStartAttacks[] = {300, 301, 302, 310, 320};
constexpr float kHitDistance = 70.0f;
constexpr uint32_t kHitWait = 120, kFreeWait = 600;
inline bool IsFreeAction(int32_t id) { return id >= 0 && id <= 3; }

struct ActionCase {
    int16_t action = 0;
    int32_t cardLevel = 0;
    bool far = false;
    uint32_t hold = 0;  // updates the buttons stay held; 0 none
    ActionStart start = ActionStart::kStand;
    // The opponent's health is left as the move leaves it (else refilled
    // after each update).
    bool realOpponent = false;
};

// The move's objects of one id and sequence alive at a case's end.
struct ObjectTally {
    int16_t object = 0;
    int16_t sequence = 0;
    int32_t count = 0;
};

// The objects a fighter's rules keep past a move's rest, with the rule that
// keeps each and the end it promises: the updates from the move's start
// within which its timer, window, fade or area ends it (endsBy), or none the
// audit reaches (0: its rule has no end of its own, or its end is a state of
// its owner or a move of either fighter that the audit's rest never brings),
// when it stays until the round's reset. A case whose only objects left are
// these is told apart (" kept"), not failed; but one kept by a rule with an
// end is followed, and the case fails (" outlasted") when it is alive
// kKeptEndMargin updates past that end, whatever sequence it went on to. An
// object that leaves the row's sequence for one no row keeps is the move's
// like any other. `fighter` "*": every fighter of the game (the framework's
// objects); `sequence` -1: any.
inline constexpr const char* kUntilReset = "until the round's reset";
struct KeptObject {
    const char* game;
    const char* fighter;
    int object;
    int sequence;
    const char* keptBy;
    uint32_t endsBy = 0;
    const char* end = kUntilReset;
};
// What a kept object may outlive its rule's end by: the move's start-up
// before the rule's timer starts (a card's declaration and its time stop,
// up to some 60 updates on the sample data) and the burst or fade its rule
// plays at the end (up to some 50).
constexpr uint32_t kKeptEndMargin = 120;
inline constexpr const char* kPhaseHud =
    "the story phase's gauge and emblem: they stay while the phase lasts (its card's end, a hit "
    "or the round ends it)";
inline constexpr const char* kPlacedRelay =
    "Vashel's placed relay doll and its thread: it stays for her later skills until a bolt, "
    "skill 560 or a trigger card takes it, or either fighter's health is gone";
inline constexpr const char* kNoObjectRule =
    "no rule of its own: its update only plays its animation, so it stays until the round's "
    "objects are cleared";
inline constexpr const char* kNoRules =
    "it has no rules of its own: it stays as it was put until the round's reset";
inline constexpr const char* kScatterKnife =
    "the knife scatter 599's knives have no rules of their own: they stay as put until the "
    "round's reset";
inline constexpr const char* kChainOrbs =
    "Bexla's chain counter orbs: they orbit her for the 900-update chain window her card 619 "
    "opens, and burst when it closes or her finisher takes them";
inline constexpr const char* kStoryZone =
    "Bexla's story zone squares (730): they stay until she is beaten or a later start replaces "
    "them";
inline constexpr const char* kStoryCores =
    "Bexla's story cores (760) and the shots of the one whose phase it is: each stays until her "
    "health falls to its threshold, or she is beaten";
inline constexpr const char* kLurkingColumn =
    "Elvask's spinning column (card 111): it lurks 240 + 60 x level updates before it erupts, "
    "then rises and falls below the ground";
// clang-format off
inline constexpr const char* kPhaseHudEnd =
    "the phase's card, a hit or the round: until the round's reset";
inline constexpr const char* kPlacedRelayEnd =
    "a bolt, skill 560, a trigger card or a fighter down: until the round's reset";
inline constexpr const char* kStoryZoneEnd =
    "her defeat or a later start: until the round's reset";
inline constexpr const char* kStoryCoresEnd =
    "her health at its threshold: until the round's reset";
inline constexpr const char* kColumnsEnd =
    "his fall in a card-driven battle: until the round's reset";
inline constexpr const char* kTilesEnd =
    "the story control lowering them: until the round's reset";
inline constexpr const char* kChainEnd = "the 900-update chain window, then its burst's fade";
inline constexpr KeptObject kKeptObjects[] = {
    {"velka", "*", 1201, -1, kPhaseHud, 0, kPhaseHudEnd},
    {"velka", "*", 1202, -1, kPhaseHud, 0, kPhaseHudEnd},
    {"velka", "vashel", 805, 7, kPlacedRelay, 0, kPlacedRelayEnd},
    {"velka", "vashel", 805, 8, kPlacedRelay, 0, kPlacedRelayEnd},
    {"dorna", "vashel", 805, 7, kPlacedRelay, 0, kPlacedRelayEnd},
    {"dorna", "vashel", 805, 8, kPlacedRelay, 0, kPlacedRelayEnd},
    {"dorna", "ambrel", 855, -1,
     "the homing ghosts of 605 with their fragments: a ghost lives 900 updates, or bursts when "
     "either fighter is down", 900, "a ghost's 900-update life, then its fragments' drift"},
    {"dorna", "ambrel", 900, 0,
     "the story orbs of 710: they float until her 711 sets them off, or she is knocked out", 0,
     "her 711 or her knock-out: until the round's reset"},
    {"dorna", "drenna", 930, -1,
     "the knives of 740 and their glows: those that miss fly on at 3 an update from the time "
     "stop's end until they leave the area 500 past the stage's sides", 970,
     "the time stop's end (up to some 270 updates in), then the flight out of the area at 3 an "
     "update: from 350 past the opponent at one wall to 500 past the far side, some 700"},
    {"dorna", "gilvane", 807, -1, kNoObjectRule},
    {"dorna", "gilvane", 819, -1, kNoObjectRule},
    {"dorna", "gilvane", 855, -1,
     "the orbs of 605: they circle her while her orbit timer runs (1,200 updates from the card)",
     1200, "the orbit timer: 1,200 updates from the card"},
    {"dorna", "gilvane", 856, -1,
     "the core of 606: it shields her 600 updates, then bursts into shards that fade", 660,
     "600 updates of shield, then its shards' fade"},
    {"dorna", "gilvane", 857, -1,
     "the comets of 607: they circle 360 updates, and their falling shots last until they land, "
     "hit or pass 600 updates", 960, "360 updates of circling, then at most 600 of falling shots"},
    {"dorna", "kessin", 899, -1,
     "the companion: made at his first action of a round, it follows him until the round's "
     "objects are cleared"},
    {"dorna", "lisket", 858, -1,
     "the poison seed of 608: its source and haze last 600 updates from its landing, then the "
     "haze fades", 720, "its fall, 600 updates from its landing, then the haze's fade"},
    {"dorna", "morvel", 807, -1, kNoObjectRule},
    {"dorna", "morvel", 824, -1, kNoObjectRule},
    {"dorna", "morvel", 856, 0,
     "the beacon of 606: it stays while her keystone state lasts (900 updates from the card's "
     "end), or until either fighter's health is gone or another card takes the state", 960,
     "the keystone state: 900 updates from the card's end"},
    {"dorna", "morvel", 960, -1,
     "the story's column tiles: they hold the heights 740 raises until the control lowers them", 0,
     kTilesEnd},
    {"dorna", "morvel", 961, -1,
     "the story's column tiles: they hold the heights 720 raises until the control lowers them", 0,
     kTilesEnd},
    {"dorna", "pirra", 826, 0,
     "the wind cloak: it stays on her until its hits are spent, she is hit, starts another "
     "special or card, or leaves the ground (lands, for the air one)", 0,
     "its hits spent, a hit, another move or leaving the ground: until the round's reset"},
    {"dorna", "pirra", 861, -1,
     "the card's wind cloak and the sparks of both cloaks: it stays until its hits are spent, "
     "she is hit, or leaves the ground (lands, for the air one)", 0,
     "its hits spent, a hit or leaving the ground: until the round's reset"},
    {"dorna", "tovik", 807, -1, kNoObjectRule},
    {"dorna", "tovik", 816, -1, kNoObjectRule},
    {"dorna", "tovik", 865, -1,
     "the satellites of 615: they circle him while his orbit timer runs (600 updates from the "
     "card), then burst into pieces that fade", 600,
     "the orbit timer: 600 updates from the card, then its pieces' fade"},
    {"dorna", "tulva", 815, 2,
     "the sparks the boost's aura (857) throws every 60 updates while the boost of 607 lasts", 900,
     "the boost's 900 updates, then the last spark's fade"},
    {"dorna", "tulva", 807, -1,
     "no rule at all: a still picture that stays until the round's objects are cleared"},
    {"dorna", "tulva", 857, -1,
     "the aura of 607 and its sparks: it stays on her while the card's boost timer runs", 900,
     "the boost timer: 900 updates from the card's frame 11, then its fade"},
    {"dorna", "vashel", 830, 0,
     "the readied dolls of 568: they circle her until her 565 or 566 releases one, or she is "
     "knocked out", 0, "her 565 or 566, or her knock-out: until the round's reset"},
    {"dorna", "zimora", 821, -1,
     "a lone end of the gap pair with its sparkles: it waits for the second end, a new pair or "
     "the pair's count lost", 0,
     "the second end, a new pair or the count lost: until the round's reset"},
    {"velka", "ambrel", 900, 0,
     "the waiting orbs of 710: they wait for 711's release or her knock-out", 0,
     "711's release or her knock-out: until the round's reset"},
    {"velka", "drenna", 807, -1, kScatterKnife},
    {"velka", "gilvane", 807, -1, kScatterKnife},
    {"velka", "grobb", 808, -1, kNoRules},
    {"velka", "grobb", 949, -1, "the final phase's count: it never moves, steps or ends by itself"},
    {"velka", "grobb", 1203, -1,
     "the final phase's countdown display: it stays while the count runs", 0,
     "the count, which never ends by itself: until the round's reset"},
    {"velka", "morvel", 807, -1, kScatterKnife},
    {"velka", "morvel", 824, -1, kNoRules},
    {"velka", "morvel", 960, -1,
     "the ground columns: made once a round, they stand and take the story's heights until the "
     "round's reset or his fall in a card-driven battle", 0,
     kColumnsEnd},
    {"velka", "morvel", 961, -1,
     "the ground columns: made once a round, they stand and take the story's heights until the "
     "round's reset or his fall in a card-driven battle", 0,
     kColumnsEnd},
    {"velka", "pirra", 826, -1,
     "the ring of 565: it stays round her while she stands, until a jump, a hit, a special or its "
     "spent hits end it", 0, "a jump, a hit, a special or its hits spent: until the round's reset"},
    {"velka", "pirra", 861, -1, "the ring's pieces: they follow the ring of 565 or 611", 0,
     "their ring's end: until the round's reset"},
    {"velka", "tovik", 807, -1, kScatterKnife},
    {"velka", "tovik", 863, -1, kNoRules},
    {"velka", "tulva", 807, -1, kScatterKnife},
    {"velka", "vashel", 830, -1, "the orbiting dolls: they circle her until a launch sends them", 0,
     "a launch: until the round's reset"},
    {"velka", "vashel", 910, -1,
     "the bullet ring of 720: its centre dashes at the opponent again and again until she is hit",
     0, "a hit on her: until the round's reset"},
    {"velka", "vashel", 930, -1,
     "the orbiting dolls of 740: they circle until the card-driven control's signals or a hit", 0,
     "the control's signals or a hit: until the round's reset"},
    {"velka", "zimora", 821, -1,
     "a lone half of the closing pair and its sparks: it waits for the second throw, a break or "
     "a knock-out", 0, "the second throw, a break or a knock-out: until the round's reset"},
    {"velka", "zimora", 827, -1, "a stored point's beacon: it stands while the point is stored", 0,
     "the point's use: until the round's reset"},
    {"velka", "bexla", 869, 0, kChainOrbs, 900, kChainEnd},
    {"velka", "elvask", 827, 10, kLurkingColumn, 660,
     "its lurk (240 + 60 x level updates), its rise and its fall below the ground"},
    {"velka", "elvask", 950, 0,
     "the flight overlay: made by each flight, it stays (seen only while the drift lasts, some 80 "
     "updates) until the next flight begins, then fades", 0,
     "the next flight: until the round's reset"},
    {"dorna", "bexla", 869, 0, kChainOrbs, 900, kChainEnd},
    {"dorna", "bexla", 902, 0, kStoryZone, 0, kStoryZoneEnd},
    {"dorna", "bexla", 902, 1, kStoryZone, 0, kStoryZoneEnd},
    {"dorna", "bexla", 905, 0, kStoryCores, 0, kStoryCoresEnd},
    {"dorna", "bexla", 905, 4, kStoryCores, 0, kStoryCoresEnd},
    {"dorna", "bexla", 906, 0, kStoryCores, 0, kStoryCoresEnd},
    {"dorna", "bexla", 907, 0, kStoryCores, 0, kStoryCoresEnd},
    {"dorna", "bexla", 908, 0, kStoryCores, 0, kStoryCoresEnd},
};
// clang-format on

// A kept objects' table: kKeptObjects, or a test's own.
using KeptTable = std::span<const KeptObject>;

// Whether a row names a game's fighter.
inline bool KeptRowOf(const KeptObject& k, const char* game, const char* fighter) {
    return std::strcmp(k.game, game) == 0 &&
           (std::strcmp(k.fighter, "*") == 0 || std::strcmp(k.fighter, fighter) == 0);
}

// The row that keeps an object of a game's fighter in its sequence, or null.
inline const KeptObject* KeptRow(const char* game, const char* fighter, int32_t object,
                                 int32_t sequence, KeptTable table = kKeptObjects) {
    for (const KeptObject& k : table)
        if (KeptRowOf(k, game, fighter) && k.object == object &&
            (k.sequence < 0 || k.sequence == sequence))
            return &k;
    return nullptr;
}

// The rule that keeps an object of a game's fighter, or null.
inline const char* KeptBy(const char* game, const char* fighter, int32_t object, int32_t sequence,
                          KeptTable table = kKeptObjects) {
    const KeptObject* k = KeptRow(game, fighter, object, sequence, table);
    return k ? k->keptBy : nullptr;
}

// How long the objects of one kept row lived in a case: the most updates
// from the move's start one of them was alive (to the case's end, for one
// still alive then).
struct KeptLife {
    const KeptObject* row = nullptr;
    uint32_t life = 0;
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
    // The updates after the rest in which an object of the move was still
    // alive (kObjectOutliveBound + 1: past the bound), and the move's objects
    // alive at the end, by id and sequence.
    uint32_t outlived = 0;
    std::vector<ObjectTally> left;
    // The most objects of both fighters alive after the rest (objectsMost:
    // until it).
    int32_t objectsLater = 0;
    // Every object left is one its fighter's rules keep (KeptBy).
    bool kept = false;
    // An object kept by a rule with an end was alive past it by more than
    // kKeptEndMargin; and the kept rows' objects the case saw, with how long
    // they lived.
    bool outlasted = false;
    std::vector<KeptLife> keptLives;
    // The opponent's health the move took: every loss, refilled or not.
    int32_t damage = 0;
    // The hit start: the opponent's attack never hit.
    bool unhit = false;
    bool OverBound() const { return objectsMost > kActionObjectBound; }
    // Came to rest, but an object of the move outlived it past the bound, or
    // the objects alive after it passed the object bound.
    bool Late() const {
        return ended && (outlasted || (!kept && (outlived > kObjectOutliveBound ||
                                                 objectsLater > kActionObjectBound)));
    }
    int32_t ObjectsLeft() const {
        int32_t n = 0;
        for (const ObjectTally& t : left) n += t.count;
        return n;
    }
};

// The action mode's command line: --action ID[,ID..]|all, --card-level
// N[,N..]|all, --distance close|far|both, --hold N[,N..] (0: none),
// --start S[,S..]|all, --opponent refilled|real|both.
struct ActionArguments {
    bool on = false;
    bool allActions = false;
    std::vector<int16_t> actions;
    std::vector<int32_t> cardLevels{0};
    std::vector<bool> far{false};
    std::vector<uint32_t> holds{0};
    std::vector<ActionStart> starts{ActionStart::kStand};
    std::vector<bool> realOpponent{false};
    // The game ("velka" or "dorna") and player 1's fighter as the tables
    // name them (KeptBy), set by the runner.
    std::string game, fighter;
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

// A comma list of start names, or "all"; false when malformed.
inline bool ParseStarts(const std::string& text, std::vector<ActionStart>* out) {
    out->clear();
    if (text == "all") {
        for (int s = 0; s < static_cast<int>(std::size(kStartNames)); ++s)
            out->push_back(static_cast<ActionStart>(s));
        return true;
    }
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, comma - from);
        const auto* at = std::find_if(std::begin(kStartNames), std::end(kStartNames),
                                      [&](const char* n) { return name == n; });
        if (at == std::end(kStartNames)) return false;
        const auto s = static_cast<ActionStart>(at - std::begin(kStartNames));
        if (std::find(out->begin(), out->end(), s) == out->end()) out->push_back(s);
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
                           name == "--hold" || name == "--start" || name == "--opponent";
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
        } else if (name == "--start") {
            if (!ParseStarts(v, &a->starts))
                return Fail(program,
                            "--start takes stand, crouch, hit, air, cornered or wall, "
                            "comma-separated, or all");
        } else if (name == "--opponent") {
            if (v == "refilled")
                a->realOpponent = {false};
            else if (v == "real")
                a->realOpponent = {true};
            else if (v == "both")
                a->realOpponent = {false, true};
            else
                return Fail(program, "--opponent takes refilled, real or both");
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
// start, opponent, then action. The air start takes the actions `inAir`
// tells (the pattern's airborne attacks); the hit start is close only (the
// hit needs the opponent near).
template <class InAir>
std::vector<ActionCase> ActionCases(const ActionArguments& a, const std::vector<int16_t>& actions,
                                    InAir inAir) {
    std::vector<ActionCase> cases;
    for (int32_t level : a.cardLevels)
        for (bool far : a.far)
            for (uint32_t hold : a.holds)
                for (ActionStart start : a.starts)
                    for (bool real : a.realOpponent)
                        for (int16_t id : actions) {
                            if (start == ActionStart::kHit && far) continue;
                            if (start == ActionStart::kAir && !inAir(id)) continue;
                            cases.push_back({id, level, far, hold, start, real});
                        }
    return cases;
}
inline std::vector<ActionCase> ActionCases(const ActionArguments& a,
                                           const std::vector<int16_t>& actions) {
    return ActionCases(a, actions, [](int16_t) { return false; });
}

// Where the pair stands for a case: player 1 at `x[0]` facing right, the
// opponent at `x[1]`: centred on the stage, the opponent at the right wall
// (cornered) or player 1 at the left one (wall); the hit start close enough
// for the opponent's attack.
inline void CasePositions(const ActionCase& c, float x[2]) {
    using fighter_resources::kWallMargin;
    using fighter_resources::kWorldWidth;
    const float d = c.start == ActionStart::kHit ? kHitDistance
                    : c.far                      ? kFarDistance
                                                 : kCloseDistance;
    if (c.start == ActionStart::kCornered) {
        x[1] = kWorldWidth - kWallMargin;
        x[0] = x[1] - d;
    } else if (c.start == ActionStart::kWall) {
        x[0] = kWallMargin;
        x[1] = x[0] + d;
    } else {
        x[0] = kStageCentre - d / 2.0f;
        x[1] = kStageCentre + d / 2.0f;
    }
}

// The battle world each case starts from, as it was at the first case's
// reset (the fight's start): the weather words, the game's weather timer and
// the ground heights. Else each case would meet the weather and the ground
// the cases before it left, and its objects with them.
template <class Timer>
class CaseWorld {
public:
    void SaveOrRestore(Timer& timer) {
        if (!saved_) {
            saved_ = true;
            displayed_ = g_displayedWeather;
            forecast_ = g_forecastWeather;
            active_ = g_activeWeather;
            timer_ = timer;
            std::copy(std::begin(g_groundHeights), std::end(g_groundHeights), ground_);
            return;
        }
        g_displayedWeather = displayed_;
        g_forecastWeather = forecast_;
        g_activeWeather = active_;
        timer = timer_;
        std::copy(std::begin(ground_), std::end(ground_), g_groundHeights);
    }

private:
    bool saved_ = false;
    int32_t displayed_ = 0, forecast_ = 0, active_ = 0;
    Timer timer_{};
    float ground_[kGroundColumns] = {};
};

// What a case knows of the objects before its move starts: the handles of
// player 1's objects then alive (they are not the move's), and the object
// ids its fighter makes standing idle at the case's level (its own for good,
// as its status rules make them whatever it does).
struct OwnObjects {
    std::vector<ManagedHandle> handles;
    std::vector<int16_t> idleIds;
    bool Owns(int16_t id, ManagedHandle h) const {
        return std::find(idleIds.begin(), idleIds.end(), id) != idleIds.end() ||
               std::find(handles.begin(), handles.end(), h) != handles.end();
    }
};

// The move's objects alive now, by id and sequence; `kept` set when every
// one is kept by its fighter's rules (`game`'s table).
template <class Fighter>
std::vector<ObjectTally> MoveObjectsLeft(const Fighter& f, const OwnObjects& own, const char* game,
                                         const char* fighter, bool* kept,
                                         KeptTable table = kKeptObjects) {
    std::vector<ObjectTally> left;
    *kept = true;
    if (!f.objectManager) return left;
    for (const auto* o : f.objectManager->GetObjectList()) {
        if (!o->alive || own.Owns(o->actionId, o->handle)) continue;
        if (!KeptBy(game, fighter, o->actionId, o->sequenceIndex, table)) *kept = false;
        auto at = std::find_if(left.begin(), left.end(), [&](const ObjectTally& t) {
            return t.object == o->actionId && t.sequence == o->sequenceIndex;
        });
        if (at == left.end())
            left.push_back({o->actionId, o->sequenceIndex, 1});
        else
            ++at->count;
    }
    std::sort(left.begin(), left.end(), [](const ObjectTally& a, const ObjectTally& b) {
        return a.object != b.object ? a.object < b.object : a.sequence < b.sequence;
    });
    if (left.empty()) *kept = false;
    return left;
}

// What a case follows of the move's kept objects: the row that keeps each
// one alive now, an object that a row with an end kept staying bound to
// that row whatever sequence it goes on to.
class KeptFollower {
public:
    KeptFollower(const char* game, const char* fighter, KeptTable table)
        : game_(game), fighter_(fighter), table_(table) {}
    struct Look {
        int32_t alive = 0;  // the move's objects alive
        bool past = false;  // one kept by a rule with an end is alive past it and the margin
    };
    // The look after the update `age` updates after the move's start; notes
    // each kept row's life in *lives.
    template <class Fighter>
    Look See(const Fighter& f, const OwnObjects& own, uint32_t age, std::vector<KeptLife>* lives) {
        Look look;
        std::vector<std::pair<ManagedHandle, const KeptObject*>> bound;
        if (!f.objectManager) return look;
        for (const auto* o : f.objectManager->GetObjectList()) {
            if (!o->alive || own.Owns(o->actionId, o->handle)) continue;
            ++look.alive;
            const KeptObject* row = KeptRow(game_, fighter_, o->actionId, o->sequenceIndex, table_);
            const auto was = std::find_if(bound_.begin(), bound_.end(),
                                          [&](const auto& b) { return b.first == o->handle; });
            if (was != bound_.end()) row = was->second;
            if (row && row->endsBy) bound.emplace_back(o->handle, row);
            if (!row) continue;
            if (row->endsBy && age > row->endsBy + kKeptEndMargin) look.past = true;
            auto life = std::find_if(lives->begin(), lives->end(),
                                     [&](const KeptLife& l) { return l.row == row; });
            if (life == lives->end()) life = lives->insert(lives->end(), KeptLife{row, 0});
            life->life = std::max(life->life, age);
        }
        bound_ = std::move(bound);
        return look;
    }

private:
    const char* game_;
    const char* fighter_;
    KeptTable table_;
    std::vector<std::pair<ManagedHandle, const KeptObject*>> bound_;
};

// The objects a fighter's status makes of the weather whatever move it
// plays: velka's absorbing weather's dust, made while the opponent is in a
// hit reaction and faded by a hit on the fighter or the weather's end. A
// case that follows its objects long meets weathers its idle stand did not
// (the weather timer runs on), so these count as the fighter's own.
constexpr int16_t kVelkaWeatherDust = 1110;
inline void AddWeatherObjects(const char* game, std::vector<int16_t>* ids) {
    if (std::strcmp(game, "velka") == 0) ids->push_back(kVelkaWeatherDust);
}

// The updates the idle stand runs to learn the objects a fighter makes of
// its own (OwnObjects::idleIds).
constexpr uint32_t kIdleUpdates = 120;

// The object ids player 1 makes standing idle at a card level, from a fresh
// pair.
template <class Game>
std::vector<int16_t> IdleObjectIds(Game& g, int32_t level, uint32_t seed) {
    std::vector<int16_t> ids;
    ActionCase c;
    c.cardLevel = level;
    g.Reset(c);
    SeedRandom(seed);
    for (uint32_t u = 0; u < kIdleUpdates; ++u) {
        if (!g.Step(0)) break;
        auto* m = g.Manager();
        if (!m || !m->fighters[0] || m->state != g.FightState()) break;
        for (auto* side : m->fighters) side->health = side->maxHealth;
        if (!m->fighters[0]->objectManager) continue;
        for (const auto* o : m->fighters[0]->objectManager->GetObjectList())
            if (std::find(ids.begin(), ids.end(), o->actionId) == ids.end())
                ids.push_back(o->actionId);
    }
    return ids;
}

// Brings player 1 to the case's start: crouched, or free after the
// opponent's hit (false: it was never hit). The fighter's health is kept
// full meanwhile.
template <class Game>
bool PrepareStart(Game& g, const ActionCase& c) {
    auto* m = g.Manager();
    const auto refill = [&] {
        for (auto* side : m->fighters) side->health = side->maxHealth;
    };
    if (c.start == ActionStart::kCrouch) {
        for (uint32_t u = 0; u < 30 && m->fighters[0]->actionId != 2; ++u) {
            if (!g.Step(kDownBit)) return true;
            m = g.Manager();
            if (!m || !m->fighters[0] || m->state != g.FightState()) return true;
            refill();
        }
        return true;
    }
    if (c.start != ActionStart::kHit) return true;
    auto* opponent = m->fighters[1];
    for (int16_t id : kHitStartAttacks)
        if (opponent->ownSequenceMap.count(
                static_cast<
                    typename std::remove_cvref_t<decltype(opponent->ownSequenceMap)>::key_type>(
                    id))) {
            opponent->SetAction(id);
            break;
        }
    bool hit = false;
    for (uint32_t u = 0; u < kHitWait + kFreeWait; ++u) {
        if (!g.Step(0)) return hit;
        m = g.Manager();
        if (!m || !m->fighters[0] || !m->fighters[1] || m->state != g.FightState()) return hit;
        refill();
        const int32_t id = m->fighters[0]->actionId;
        if (id >= 50 && id < 150) hit = true;
        if (!hit && u >= kHitWait) return false;
        const auto* f = m->fighters[0];
        if (hit && IsFreeAction(id) && f->hitStop == 0 && f->IsOnGround()) return true;
    }
    return hit;
}

// Runs the cases on a match in its fight. `g` gives the game's pieces:
// g.Manager() the battle (null once gone), g.Reset(c) the fresh pair for a
// case (back in the fight state if an action ended it), g.Step(word) one
// update with player 1's word (false once the scene left), g.FightState()
// the fight's state id; `game` and `fighter` name them for the kept
// objects' table (`table`). Player 1's health is kept full after each
// update, and the opponent's unless the case asks for a real one, so that no
// move ends the round. A case that comes to rest goes on, the fighter idle,
// while an object its move made is alive, at most one update past
// kObjectOutliveBound, or until one that a row with an end keeps is past
// that end and kKeptEndMargin (outlasted; every end the table gives, from
// its move's start, comes before the bound past the rest).
template <class Game>
std::vector<ActionOutcome> RunActionCases(Game& g, const std::vector<ActionCase>& cases,
                                          uint32_t seed, const char* game = "",
                                          const char* fighter = "",
                                          KeptTable table = kKeptObjects) {
    std::vector<ActionOutcome> out;
    std::vector<std::pair<int32_t, std::vector<int16_t>>> idle;
    for (const ActionCase& c : cases) {
        ActionOutcome o;
        o.c = c;
        auto* m = g.Manager();
        if (!m || !m->fighters[0] || !m->fighters[1]) break;
        OwnObjects own;
        auto known = std::find_if(idle.begin(), idle.end(),
                                  [&](const auto& e) { return e.first == c.cardLevel; });
        if (known == idle.end()) {
            idle.emplace_back(c.cardLevel, IdleObjectIds(g, c.cardLevel, seed));
            known = idle.end() - 1;
            m = g.Manager();
            if (!m || !m->fighters[0] || !m->fighters[1]) break;
        }
        own.idleIds = known->second;
        AddWeatherObjects(game, &own.idleIds);
        g.Reset(c);
        // Each case draws from the same start, whatever ran before it.
        SeedRandom(seed);
        o.unhit = !PrepareStart(g, c);
        m = g.Manager();
        if (!m || !m->fighters[0] || !m->fighters[1]) break;
        auto* f = m->fighters[0];
        if (f->objectManager)
            for (const auto* obj : f->objectManager->GetObjectList())
                own.handles.push_back(obj->handle);
        int32_t opponentHealth = m->fighters[1]->health;
        o.air = StartsInAir(f->ownSequenceMap, c.action) || c.action == kStoryFall;
        if (c.start == ActionStart::kAir) {
            f->y = kJumpStart;
            f->speedY = kJumpSpeed;
            f->gravity = kAirGravity;
        } else if (o.air) {
            f->y = kAirStart;
            f->gravity = kAirGravity;
        }
        f->SetAction(c.action);
        if (c.action == kStoryFall) {
            f->speedY = 0.0f;
            f->gravity = kAirGravity;
        } else if (c.start == ActionStart::kAir) {
            f->speedY = kJumpSpeed;
            f->gravity = kAirGravity;
        }
        bool left = false, ticked = false;
        bool sceneLeft = false;
        KeptFollower follower(game, fighter, table);
        uint32_t restAt = 0;
        for (uint32_t u = 0;; ++u) {
            if (o.ended ? o.outlived > kObjectOutliveBound : u >= c.hold + kActionUpdateLimit)
                break;
            const bool goesOn = g.Step(u < c.hold ? kHeldButtons : uint16_t{0});
            if (!o.ended) ++o.updates;
            m = g.Manager();
            sceneLeft = !goesOn || !m || !m->fighters[0] || !m->fighters[1];
            if (sceneLeft || m->state != g.FightState()) {
                o.fightEnded = true;
                break;
            }
            f = m->fighters[0];
            f->health = f->maxHealth;
            auto* opponent = m->fighters[1];
            o.damage += std::max(opponentHealth - int32_t{opponent->health}, 0);
            if (!c.realOpponent) opponent->health = opponent->maxHealth;
            opponentHealth = opponent->health;
            int32_t& most = o.ended ? o.objectsLater : o.objectsMost;
            most = std::max(most, ObjectsAlive(*m));
            const KeptFollower::Look look = follower.See(*f, own, u + 1, &o.keptLives);
            if (look.past) o.outlasted = true;
            if (!o.ended) {
                o.action = f->actionId;
                o.sequence = f->sequenceIndex;
                o.frame = f->frameIndex;
                if (f->actionId != c.action) left = true;
                if (left || f->actionTicks != 0 || f->sequenceIndex != 0 || f->frameIndex != 0)
                    ticked = true;
                if (!(left || IsNeutralAction(c.action)) || !IsNeutralAction(f->actionId)) continue;
                o.ended = true;
                restAt = u + 1;
            }
            // At rest: on while an object of the move is alive, kept ones
            // too (one may leave its row's sequence for one that never
            // ends), and no pile past the object bound or kept object past
            // its end has made it late already.
            if (look.alive == 0 || o.objectsLater > kActionObjectBound) break;
            o.outlived = u + 1 - restAt;
            if (o.outlasted) break;
        }
        o.unhandled = !o.ended && !o.fightEnded && !ticked;
        if (!sceneLeft && (m = g.Manager()) && m->fighters[0])
            o.left = MoveObjectsLeft(*m->fighters[0], own, game, fighter, &o.kept, table);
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
    const auto& map = g.Manager()->fighters[0]->ownSequenceMap;
    const std::vector<int16_t> ids = a.allActions ? PatternActions(map) : a.actions;
    std::vector<ActionOutcome> out =
        RunActionCases(g, ActionCases(a, ids, [&](int16_t id) { return StartsInAir(map, id); }),
                       seed, a.game.c_str(), a.fighter.c_str());
    for (const ActionOutcome& o : out) *updates += o.updates + o.outlived;
    return out;
}

// One row a case: "action: FIGHTER ID level N close|far hold N start S
// opponent refilled|real", then "ended U", "not ended U in A seq S frame F"
// or "unhandled", then "objects N later M outlived O left none|IDxN:S[/S..],..
// keptlife none|ID:S=L/E,.. damage D" (each kept row's object and
// sequence, "*" any, with the most updates from the move's start one of its
// objects lived and the updates it may live, its end and the margin, "-"
// when its rule has none), with " over" past the object bound until the
// rest, " late" when an object of the move outlived the rest past its bound,
// the objects after it passed the object bound or a kept one outlasted its
// end, " outlasted" for that last, " kept" when the objects left
// are ones the fighter's rules keep (KeptBy), " fight ended" when the fight
// stopped, " script" for a story action that waits for the script, " held"
// for one the story holds (StoryHeldBy: `game`'s table), " air" for a case
// started in the air and " unhit" for a hit start whose hit never came.
inline std::string ObjectsLeftText(const std::vector<ObjectTally>& left) {
    if (left.empty()) return "none";
    std::string text;
    for (size_t i = 0; i < left.size();) {
        size_t j = i;
        int32_t count = 0;
        std::string sequences;
        for (; j < left.size() && left[j].object == left[i].object; ++j) {
            count += left[j].count;
            sequences += (j == i ? "" : "/") + std::to_string(left[j].sequence);
        }
        if (!text.empty()) text += ",";
        text += std::to_string(left[i].object) + "x" + std::to_string(count) + ":" + sequences;
        i = j;
    }
    return text;
}

inline std::string KeptLivesText(const std::vector<KeptLife>& lives) {
    if (lives.empty()) return "none";
    std::string text;
    for (const KeptLife& l : lives) {
        if (!text.empty()) text += ",";
        text += std::to_string(l.row->object) + ":" +
                (l.row->sequence < 0 ? std::string("*") : std::to_string(l.row->sequence)) + "=" +
                std::to_string(l.life) + "/" +
                (l.row->endsBy ? std::to_string(l.row->endsBy + kKeptEndMargin) : "-");
    }
    return text;
}

inline void PrintActionOutcome(const char* game, const char* fighter, const ActionOutcome& o) {
    std::printf("action: %s %d level %d %s hold %u start %s opponent %s ", fighter, o.c.action,
                o.c.cardLevel, o.c.far ? "far" : "close", o.c.hold, StartName(o.c.start),
                o.c.realOpponent ? "real" : "refilled");
    if (o.unhandled)
        std::printf("unhandled");
    else if (o.ended)
        std::printf("ended %u", o.updates);
    else
        std::printf("not ended %u in %d seq %d frame %d", o.updates, o.action, o.sequence, o.frame);
    const bool waits = !o.ended && !o.unhandled;
    std::printf(
        " objects %d later %d outlived %u left %s keptlife %s damage %d%s%s%s%s%s%s%s%s%s\n",
        o.objectsMost, o.objectsLater, o.outlived, ObjectsLeftText(o.left).c_str(),
        KeptLivesText(o.keptLives).c_str(), o.damage, o.OverBound() ? " over" : "",
        o.Late() ? " late" : "", o.outlasted ? " outlasted" : "", o.kept ? " kept" : "",
        o.fightEnded ? " fight ended" : "",
        waits && IsScriptHeldAction(o.c.action) ? " script" : "",
        waits && StoryHeldBy(game, fighter, o.c.action) ? " held" : "", o.air ? " air" : "",
        o.unhit ? " unhit" : "");
}

// The kept rows of a game's fighter, one line each: "kept: FIGHTER OBJECT
// SEQUENCE|* ends E|none END", E the updates from the move's start its
// objects may live (the end and the margin), END the end its rule gives.
inline void PrintKeptRows(const char* game, const char* fighter) {
    for (const KeptObject& k : kKeptObjects) {
        if (!KeptRowOf(k, game, fighter)) continue;
        const std::string sequence = k.sequence < 0 ? "*" : std::to_string(k.sequence);
        const std::string ends = k.endsBy ? std::to_string(k.endsBy + kKeptEndMargin) : "none";
        std::printf("kept: %s %d %s ends %s %s\n", fighter, k.object, sequence.c_str(),
                    ends.c_str(), k.end);
    }
}

}  // namespace runner
