// The earlier game's replay recorder: the shared recorder on dorna's set-up
// records, its limits (15 fighters, decks of at most 255 cards), its file
// names under "Replay" and its version word 106. One game-wide instance
// (GetReplayRecorder).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "common/ReplayRecorderCore.h"
#include "earlier/shell/BattleSetup.h"

namespace dorna {

// The longest deck the recorder can be given, so that every replay it saves
// loads: a story opponent's holds a card per row of its stage (up to 255), a
// profile's at most 255 ids (a one-byte count).
constexpr uint32_t kReplayMaxDeckCards = 255;
extern const ReplayRules kReplayRules;

// Header byte 4 of a story replay; every other mode names a versus replay.
constexpr uint8_t kReplayStoryMode = 0;

struct ReplayNameParts {
    bool story = false;
    std::string player[2];   // display names; empty when not given
    std::string fighter[2];  // fighters' identifiers
};

// The "replay" template of "configex.ini" (the key's text) with its
// placeholders replaced in order: "%d1", "%d2", "%t1", "%t2", "%p1", "%p2",
// "%c1" (with "_story" in story mode), "%c2"; a story replay stops after
// "%c1", so "%p2" and "%c2" stay as written. Name parts are made harmless.
std::string ExpandReplayFileName(const std::string& pattern, const std::tm& now,
                                 const ReplayNameParts& parts);
// The path without ending: "Replay" or "Replay/" + the expanded folder
// template, then the expanded name template or the built-in pattern. A
// template that would leave the replay folder counts as empty.
std::string BuildReplayBaseName(const std::string& folderPattern, const std::string& namePattern,
                                const std::tm& now, const ReplayNameParts& parts);

struct ReplayTraits {
    using Setup = BattleSetup;
    using Player = PlayerSetup;
    using Binding = InputSlot;
    static const ReplayRules& Rules() { return kReplayRules; }
    static uint32_t DataVersion();
    static CInputManager* Manager(const Binding& b) { return b.manager; }
    static void SetManager(Binding& b, CInputManager* m) { b.manager = m; }
    static uint8_t& Option(Binding& b) { return b.option; }
    static Binding* Input(const Player& p) { return p.input; }
    static void SetInput(Player& p, Binding* b) { p.input = b; }
    REPLAY_TRAITS_GAME_CALLS;
};

class ReplayRecorder : public TReplayRecorder<ReplayTraits> {};

ReplayRecorder* GetReplayRecorder();

}  // namespace dorna

extern template class TReplayRecorder<dorna::ReplayTraits>;
