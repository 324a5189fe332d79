// Generated battle data for the sample game and the tests: the common
// character pattern set (placeholder fighter shapes with their action ids
// marked in rows of dots, no text, as the games mirror them; frames with the flags and boxes the
// framework reads) with its pictures and palette, and the battle effect pattern file with its
// pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms (BMP, .pat): "data/character/common/common.pat", its
// pictures, "data/character/common/palette000.bmp", "data/effect/effect.pat"
// and its pictures.
std::vector<ArchiveEntry> SampleBattleEntries();

// The shape of one of a fighter's own actions or objects: how many
// sequences its rules step through and which of them hold (bit n: sequence
// n loops until the rules move on).
struct FighterShape {
    int id;
    int sequences;
    uint64_t loopSequences;
    // kUntouchable: on the ground without hurt boxes (a pose no hit may
    // interrupt, such as a boss's declaration). kStriking: on the ground
    // with the attacks' boxes and flags whatever its id (a story form whose
    // body strikes).
    enum Kind { kGround, kAir, kObject, kUntouchable, kStriking } kind;
    int frames = 2;  // per sequence
    int16_t duration = 6;
    // kObject: half the side of its attack box around its centre (0: 12,
    // a shot's), for an object whose rules make it strike wide.
    int16_t reach = 0;
    // kObject: the other side's attacks strike it (its rules count the damage
    // it takes, as a core that stores it and bursts).
    bool destructible = false;
};
// loopSequences bits: sequence n alone, and sequences 0..n-1.
constexpr uint32_t Seq(int n) { return 1u << n; }
constexpr uint32_t All(int n) { return (1u << n) - 1u; }
// Sequences first..last.
constexpr uint32_t Seqs(int first, int last) {
    uint32_t bits = 0;
    for (int n = first; n <= last; ++n) bits |= Seq(n);
    return bits;
}

// A placeholder fighter in "data/character/<folder>/": its pattern file with
// every action id the fighter framework can start (and attacks 300, 301 and
// projectile 800), its pictures, palettes 0 and 1, its face picture and one
// spell background.
std::vector<ArchiveEntry> SamplePlaceholderFighterEntries(const std::string& folder);
// Just the pattern file, its images named "<folder>NN.bmp"; `shapes` replace
// or add to its actions and objects.
std::vector<uint8_t> PlaceholderFighterPatternFile(const std::string& folder,
                                                   const std::vector<FighterShape>& shapes = {});

// The three per-frame values (extraValues) of one frame of a shaped action:
// cues and signals its rules read, a story weak point.
struct FrameValues {
    int id;
    int sequence;
    int frame;
    std::array<int16_t, 3> values;
    // Above 0: the frame's duration instead of its shape's (a frame that a
    // rule reads for longer than its sequence's other frames).
    int16_t duration = 0;
};
// Which game's pattern layout a fighter's file is written in (the earlier
// game's frames have no version-dependent values, so no frame values).
enum class PatternGame { kLater, kEarlier };

// The placeholder fighter's files with these shapes replacing (or adding
// to) its actions and objects, and these frame values written in.
std::vector<ArchiveEntry> SampleShapedFighterEntries(const std::string& folder,
                                                     const std::vector<FighterShape>& shapes,
                                                     const std::vector<FrameValues>& values = {},
                                                     PatternGame game = PatternGame::kLater);

// A short chirp per sound number, "data/se/<folder>/NNN.wav".
std::vector<ArchiveEntry> SampleFighterSounds(const std::string& folder,
                                              const std::vector<int>& sounds);

}  // namespace tools
