// The replay recorder's bodies; a game's recorder source includes this once
// and instantiates TReplayRecorder with its traits.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/GameFiles.h"
#include "common/Input.h"
#include "common/ReplayName.h"
#include "common/ReplayRecorderCore.h"
#include "engine/ByteOrder.h"
#include "engine/FileAccess.h"
#include "engine/InputManager.h"
#include "engine/InputWords.h"
#include "platform/File.h"

namespace replay_detail {

// Function keys carried in the first player's word: key code and bit.
struct FunctionKeyBit {
    uint8_t code;
    uint16_t bit;
};
inline constexpr FunctionKeyBit kFunctionKeys[] = {
    {59, 0x8000},  // F1
    {60, 0x4000},  // F2
    {61, 0x2000},  // F3
    {63, 0x1000},  // F5
    {64, 0x0800},  // F6
    {65, 0x0400},  // F7
};

// The packed word of any manager, from its counters as the extended manager
// packs it.
inline uint16_t WordOf(const CInputManager& m) { return WordOfCounters(m) & kReplayInputMask; }

// A relative name is looked up ignoring case; an absolute one is used as given.
inline std::string ExistingFile(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : ResolveGameFile(path);
}

inline void LogSaveFailure(const std::string& path, const char* why) {
    std::fprintf(stderr, "replay %s: not saved, %s\n", path.c_str(), why);
}

}  // namespace replay_detail

template <class Traits>
TReplayRecorder<Traits>::TReplayRecorder() {
    for (int i = 0; i < 2; ++i) Traits::SetManager(playbackBindings_[i], &playbackInputs_[i]);
    ResetPlaybackInputs();
}

template <class Traits>
ReplayMatch* TReplayRecorder<Traits>::Current() {
    return currentMatchIndex_ < matches_.size() ? &matches_[currentMatchIndex_] : nullptr;
}

template <class Traits>
void TReplayRecorder<Traits>::ResetPlaybackInputs() {
    for (CInputManagerEx& m : playbackInputs_) {
        m.external = 1;
        m.injected = 0;
    }
}

template <class Traits>
void TReplayRecorder<Traits>::BeginRecording(int32_t count, int32_t mode) {
    if (count <= 0) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    header_[kReplayHeaderMode] = static_cast<uint8_t>(mode);
    lastMatchIndex_ = 0;
    currentMatchIndex_ = 0;
    updateRecorded_ = false;
    matches_.clear();
    // The header counts matches in one byte.
    matches_.resize(static_cast<size_t>(std::min(count, 255)));
}

template <class Traits>
void TReplayRecorder<Traits>::StoreMatchSetup(int32_t i, const Setup& setup) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (i < 0 || static_cast<size_t>(i) >= matches_.size()) return;
    currentMatchIndex_ = static_cast<uint8_t>(i);
    ReplayMatch& m = matches_[static_cast<size_t>(i)];
    Traits::StoreSetup(setup, m);
    for (int p = 0; p < 2; ++p) {
        Binding* b = Traits::Input(setup.players[p]);
        m.option[p] = b ? Traits::Option(*b) : 0;
        recordedInputs_[p] = b ? Traits::Manager(*b) : nullptr;
    }
    lastMatchIndex_ = std::max(lastMatchIndex_, static_cast<uint8_t>(i));
}

template <class Traits>
void TReplayRecorder<Traits>::LoadMatchSetup(int32_t i, Setup* setup) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (!setup || i < 0 || static_cast<size_t>(i) >= matches_.size()) return;
    currentMatchIndex_ = static_cast<uint8_t>(i);
    const ReplayMatch& m = matches_[static_cast<size_t>(i)];
    Traits::LoadSetup(m, *setup);
    for (int p = 0; p < 2; ++p) {
        if (header_[kReplayHeaderPlayers] & (1u << p)) {
            Traits::Option(playbackBindings_[p]) = m.option[p];
            Traits::SetInput(setup->players[p], &playbackBindings_[p]);
        } else {
            Traits::SetInput(setup->players[p], nullptr);
        }
    }
}

template <class Traits>
void TReplayRecorder<Traits>::BeginWatching(int32_t i, Setup* setup) {
    if (!setup) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    header_[kReplayHeaderPlayers] = static_cast<uint8_t>(
        (Traits::Input(setup->players[1]) ? 2 : 0) + (Traits::Input(setup->players[0]) ? 1 : 0));
    StoreMatchSetup(i, *setup);
    ResetPlaybackInputs();
    for (int p = 0; p < 2; ++p) {
        if (Binding* b = Traits::Input(setup->players[p])) {
            Traits::Option(playbackBindings_[p]) = Traits::Option(*b);
            Traits::SetInput(setup->players[p], &playbackBindings_[p]);
        }
    }
}

template <class Traits>
void TReplayRecorder<Traits>::RecordFrameInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    if (!m) return;
    if (recordedInputs_[0]) {
        uint16_t w = replay_detail::WordOf(*recordedInputs_[0]);
        // A network peer cannot see local function keys, so none are kept.
        if (!Traits::InNetworkPlay())
            for (const replay_detail::FunctionKeyBit& k : replay_detail::kFunctionKeys)
                if (IsKeyPressed(k.code, false, false, false)) w |= k.bit;
        m->inputs.push_back(w);
    }
    if (recordedInputs_[1]) m->inputs.push_back(replay_detail::WordOf(*recordedInputs_[1]));
    if (recordedInputs_[0] || recordedInputs_[1]) updateRecorded_ = true;
}

template <class Traits>
void TReplayRecorder<Traits>::PlaybackFrameInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    for (int p = 0; p < 2; ++p) {
        if (!(header_[kReplayHeaderPlayers] & (1u << p))) continue;
        const uint16_t w = m ? m->PopInput() : 0;
        // The fighter's own input step runs the manager's update.
        playbackInputs_[p].injected = w & kReplayInputMask;
        if (p == 0)
            for (const replay_detail::FunctionKeyBit& k : replay_detail::kFunctionKeys)
                SetKeyState(k.code, (w & k.bit) ? 1 : 0);
    }
}

template <class Traits>
void TReplayRecorder<Traits>::PushInput(uint16_t word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ReplayMatch* m = Current()) m->inputs.push_back(word);
}

template <class Traits>
void TReplayRecorder<Traits>::CopyInputsTo(std::deque<uint16_t>* out) {
    if (!out) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    if (!m || out->size() >= m->inputs.size()) return;
    out->insert(out->end(), m->inputs.begin() + static_cast<std::ptrdiff_t>(out->size()),
                m->inputs.end());
}

template <class Traits>
void TReplayRecorder<Traits>::ClearCurrentInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ReplayMatch* m = Current()) m->inputs.clear();
}

template <class Traits>
uint32_t TReplayRecorder<Traits>::UnplayedWordCount() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    return m ? static_cast<uint32_t>(m->inputs.size()) : 0;
}

template <class Traits>
bool TReplayRecorder<Traits>::HasRecordedMatch() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return updateRecorded_;
}

template <class Traits>
bool TReplayRecorder<Traits>::IsPlaybackDone() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    return (!m || m->IsInputEmpty()) && currentMatchIndex_ >= lastMatchIndex_;
}

template <class Traits>
uint16_t TReplayRecorder<Traits>::PeekCurrentInput(uint16_t* word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    const uint16_t w = m && !m->inputs.empty() ? m->inputs.front() : 0;
    if (word) *word = w;
    return w;
}

template <class Traits>
bool TReplayRecorder<Traits>::PeekCurrentInputIfAny(uint16_t* word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    const bool any = m && !m->inputs.empty();
    if (word) *word = any ? m->inputs.front() : 0;
    return any;
}

template <class Traits>
uint16_t TReplayRecorder<Traits>::PopCurrentInput() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    return m ? m->PopInput() : 0;
}

template <class Traits>
std::string TReplayRecorder<Traits>::MakeReplayFileName(const std::string& name1,
                                                        const std::string& name2) {
    return MakeReplayFileNameAt(name1, name2, ReplayLocalTime());
}

template <class Traits>
std::string TReplayRecorder<Traits>::MakeReplayFileNameAt(const std::string& name1,
                                                          const std::string& name2,
                                                          const std::tm& now) {
    uint8_t mode = 0;
    std::string fighters[2];
    {
        lock_.Enter();
        ScopedLock hold(&lock_);
        if (matches_.empty()) return {};
        mode = header_[kReplayHeaderMode];
        for (int p = 0; p < 2; ++p) {
            const uint8_t id = matches_[0].character[p];
            fighters[p] =
                Traits::Rules().isFighterId(id) ? Traits::CharacterName(id) : std::to_string(id);
        }
    }
    return FindFreeReplayName(Traits::BaseName(mode, fighters, name1, name2, now));
}

template <class Traits>
bool TReplayRecorder<Traits>::SaveReplayFile(const std::string& fileName, std::string* savedPath) {
    if (savedPath) savedPath->clear();
    // Only a relative path that stays below the game's folder is written to.
    const std::string path = NormaliseReplayPath(fileName);
    if (path.empty()) {
        replay_detail::LogSaveFailure(fileName, "the path leaves the game's folder");
        return false;
    }
    const size_t cut = path.rfind('/');
    if (cut != std::string::npos &&
        !platform::MakeSureDirectoryPathExists(ResolveGameFile(path.substr(0, cut)) + "/")) {
        replay_detail::LogSaveFailure(path, "its folder cannot be made");
        return false;
    }

    std::vector<uint8_t> bytes;
    bool wordsCut = false;
    {
        lock_.Enter();
        ScopedLock hold(&lock_);
        if (lastMatchIndex_ >= matches_.size() ||
            std::all_of(matches_.begin(), matches_.begin() + lastMatchIndex_ + 1,
                        [](const ReplayMatch& m) { return m.IsInputEmpty(); })) {
            replay_detail::LogSaveFailure(path, "nothing was recorded");
            return false;
        }
        const std::tm now = ReplayLocalTime();
        header_[kReplayHeaderMonth] = static_cast<uint8_t>(now.tm_mon + 1);
        header_[kReplayHeaderDay] = static_cast<uint8_t>(now.tm_mday);
        header_[kReplayHeaderMatchCount] = static_cast<uint8_t>(lastMatchIndex_ + 1);
        header_[kReplayHeaderPlayers] =
            static_cast<uint8_t>((recordedInputs_[1] ? 2 : 0) + (recordedInputs_[0] ? 1 : 0));
        bytes = BuildReplayFile(Traits::DataVersion(), header_, matches_, &wordsCut);
    }
    // Words past the bound would make a file no game loads: the replay ends there.
    if (wordsCut)
        std::fprintf(stderr,
                     "replay %s: only the first %u input words are kept, the most a replay holds\n",
                     path.c_str(), static_cast<unsigned>(kReplayMaxWords));

    std::string why;
    const std::string saved = PublishReplayFile(path, bytes, &why);
    if (saved.empty()) {
        replay_detail::LogSaveFailure(path, why.c_str());
        return false;
    }
    if (savedPath) *savedPath = saved;
    return true;
}

namespace replay_detail {

// A match whose fighter has no class here would load with an empty slot and
// go back to the title at once: such a replay is refused like a damaged one.
template <class Traits>
bool FightersCanBeBuilt(const std::vector<ReplayMatch>& matches, std::string* error) {
    for (size_t i = 0; i < matches.size(); ++i)
        for (int p = 0; p < 2; ++p)
            if (!Traits::CanBuildCharacter(matches[i].character[p])) {
                *error = "match " + std::to_string(i + 1) + ": the " +
                         (p == 0 ? "first" : "second") + " player's fighter (id " +
                         std::to_string(matches[i].character[p]) + ") cannot be built";
                return false;
            }
    return true;
}

}  // namespace replay_detail

template <class Traits>
bool TReplayRecorder<Traits>::LoadReplayFile(const std::string& fileName) {
    std::string error;
    ReplayHeader header{};
    std::vector<ReplayMatch> matches;
    bool ok = false;
    platform::File file = platform::File::OpenRead(replay_detail::ExistingFile(fileName));
    const int64_t size = file.IsOpen() ? file.Size() : -1;
    if (size < 0)
        error = "the file cannot be opened";
    else
        ok = ReadReplayFile(file, static_cast<uint64_t>(size), Traits::Rules(), &header, &matches,
                            &error) &&
             replay_detail::FightersCanBeBuilt<Traits>(matches, &error);

    lock_.Enter();
    ScopedLock hold(&lock_);
    if (!ok) {
        // The records stay as they were; only the name says nothing is loaded.
        fileName_.clear();
        loadError_ = error;
        return false;
    }
    fileName_ = fileName;
    loadError_.clear();
    header_ = header;
    matches_ = std::move(matches);
    lastMatchIndex_ = static_cast<uint8_t>(header_[kReplayHeaderMatchCount] - 1);
    currentMatchIndex_ = 0;
    updateRecorded_ = false;
    ResetPlaybackInputs();
    return true;
}

template <class Traits>
int64_t TReplayRecorder<Traits>::ReadFileVersion(const std::string& fileName) {
    CFileReader reader(replay_detail::ExistingFile(fileName).c_str());
    uint8_t b[4];
    if (!reader.IsOpen() || !reader.Read(b, 4) || reader.GetBytesRead() != 4) return -1;
    return static_cast<int64_t>(LoadU32LE(b));
}

template <class Traits>
uint8_t TReplayRecorder<Traits>::GetGameMode() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return header_[kReplayHeaderMode];
}

template <class Traits>
ReplayHeader TReplayRecorder<Traits>::GetHeader() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return header_;
}

template <class Traits>
size_t TReplayRecorder<Traits>::GetMatchCount() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return matches_.size();
}

template <class Traits>
ReplayMatch TReplayRecorder<Traits>::GetMatch(size_t i) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (i < matches_.size()) return matches_[i];
    return ReplayMatch();
}

template <class Traits>
std::string TReplayRecorder<Traits>::GetFileName() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return fileName_;
}

template <class Traits>
std::string TReplayRecorder<Traits>::GetLoadError() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return loadError_;
}

template <class Traits>
uint8_t TReplayRecorder<Traits>::GetLastMatchIndex() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return lastMatchIndex_;
}

template <class Traits>
uint8_t TReplayRecorder<Traits>::GetCurrentMatchIndex() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return currentMatchIndex_;
}
