// The replay recorder both games use: records matches as their set-up plus
// one input word per recorded player per battle update, plays them back,
// carries the input stream of network spectators, and writes and reads
// replay files. A game gives its set-up records, limits, names and version
// through a traits class:
//
//   using Setup, Player (its PlayerSetup), Binding (what a player's input
//   points at: an input manager and an option byte);
//   static const ReplayRules& Rules();  static uint32_t DataVersion();
//   static CInputManager* Manager(const Binding&);  static uint8_t& Option(Binding&);
//   static void SetManager(Binding&, CInputManager*);
//   static Binding* Input(const Player&);  static void SetInput(Player&, Binding*);
//   static void StoreSetup(const Setup&, ReplayMatch&);  // set-up values, both players
//   static void LoadSetup(const ReplayMatch&, Setup&);   // the same back, inputs untouched
//   static bool InNetworkPlay();  // a peer cannot see local function keys
//   static bool CanBuildCharacter(int32_t id);
//   static std::string CharacterName(uint8_t id);  // a valid id's folder name
//   static std::string BaseName(uint8_t mode, const std::string (&fighters)[2],
//                               const std::string& name1, const std::string& name2,
//                               const std::tm& now);  // path without ".rep"
//
// (the last six declared with REPLAY_TRAITS_GAME_CALLS).
//
// Threads: network threads push and copy words while the game loop records,
// plays back or replaces the records, so one lock covers the records, the
// current match and its words; every public operation takes it.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "common/ReplayFile.h"
#include "engine/CriticalSection.h"
#include "engine/InputManager.h"

// The traits' calls into the game beyond its records and bindings, declared
// inside a traits class with this one line and defined by the game.
#define REPLAY_TRAITS_GAME_CALLS                                                    \
    static void StoreSetup(const Setup& setup, ReplayMatch& m);                     \
    static void LoadSetup(const ReplayMatch& m, Setup& setup);                      \
    static bool InNetworkPlay();                                                    \
    static bool CanBuildCharacter(int32_t id);                                      \
    static std::string CharacterName(uint8_t id);                                   \
    static std::string BaseName(uint8_t mode, const std::string(&fighters)[2],      \
                                const std::string& name1, const std::string& name2, \
                                const std::tm& now)

template <class Traits>
class TReplayRecorder {
public:
    using Setup = typename Traits::Setup;
    using Binding = typename Traits::Binding;

    TReplayRecorder();
    TReplayRecorder(const TReplayRecorder&) = delete;
    TReplayRecorder& operator=(const TReplayRecorder&) = delete;

    // Nothing for a count of 0 or less; otherwise drops every record and
    // makes count empty ones (at most 255, the header's byte) for the mode.
    void BeginRecording(int32_t count, int32_t mode);
    // Makes record i current and stores the set-up in it; the players' input
    // bindings choose whose words are recorded.
    void StoreMatchSetup(int32_t i, const Setup& setup);
    // Makes record i current and writes it back into the set-up; recorded
    // players get the playback bindings, the others no input.
    void LoadMatchSetup(int32_t i, Setup* setup);
    // Spectator: records the watched set-up as match i and binds every player
    // that has an input to a playback binding fed by the received words.
    void BeginWatching(int32_t i, Setup* setup);

    // One battle update while recording (after the fighters read their
    // input) and while playing back (before they do).
    void RecordFrameInputs();
    void PlaybackFrameInputs();

    // The current match's words. PushInput is also how the scenario's sync
    // words and a spectator's received words arrive.
    void PushInput(uint16_t word);
    // Appends the current match's words beyond out's present length (the
    // host's feed to its spectators).
    void CopyInputsTo(std::deque<uint16_t>* out);
    void ClearCurrentInputs();
    // The current match's words not played back yet.
    uint32_t UnplayedWordCount();
    // Whether a battle update has added a word since BeginRecording: until
    // then the recording holds no match to offer (a story left in its first
    // scene, a match left in its intro).
    bool HasRecordedMatch();
    bool IsPlaybackDone();
    // The front word (0 when none) into *word and as the result; it stays.
    uint16_t PeekCurrentInput(uint16_t* word);
    // The same, false when the record holds no word (a scene waiting for
    // one would wait for ever).
    bool PeekCurrentInputIfAny(uint16_t* word);
    // Removes the front word (0 when none); the scenario takes a sync word so.
    uint16_t PopCurrentInput();

    // A free path for the replay of the recorded matches: the settings
    // file's template for the mode, else the built-in pattern, under the
    // replay folder with the first free ending. Empty when nothing is recorded.
    std::string MakeReplayFileName(const std::string& name1, const std::string& name2);
    std::string MakeReplayFileNameAt(const std::string& name1, const std::string& name2,
                                     const std::tm& now);
    // Writes the recorded matches to the path, or, when a file of that name
    // appeared meanwhile, to the next free "_%d" name: an existing file is
    // never replaced. False when nothing was written (also when the matches
    // hold no input word, a file no game plays); savedPath gets the file.
    bool SaveReplayFile(const std::string& fileName, std::string* savedPath = nullptr);
    // Reads a replay; on any failure the records stay as they were, the file
    // name is emptied and LoadError says why.
    bool LoadReplayFile(const std::string& fileName);
    // The file's first 32-bit word; -1 when it cannot be opened or is shorter.
    static int64_t ReadFileVersion(const std::string& fileName);

    // The game mode of the recorded or loaded matches (header byte 4).
    uint8_t GetGameMode();
    ReplayHeader GetHeader();
    size_t GetMatchCount();
    ReplayMatch GetMatch(size_t i);
    std::string GetFileName();
    std::string GetLoadError();
    uint8_t GetLastMatchIndex();
    uint8_t GetCurrentMatchIndex();
    CInputManagerEx* GetPlaybackInput(int side) { return &playbackInputs_[side & 1]; }

private:
    ReplayMatch* Current();  // null without records; call under the lock
    void ResetPlaybackInputs();

    CInputManager* recordedInputs_[2] = {};
    CInputManagerEx playbackInputs_[2];
    Binding playbackBindings_[2];
    ReplayHeader header_{};
    std::vector<ReplayMatch> matches_;
    std::string fileName_;
    std::string loadError_;
    CCriticalSection lock_;
    uint8_t lastMatchIndex_ = 0;
    uint8_t currentMatchIndex_ = 0;
    bool updateRecorded_ = false;
};
