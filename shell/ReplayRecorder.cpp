#include "shell/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "battle/CharacterManager.h"
#include "common/GameFiles.h"
#include "engine/ByteOrder.h"
#include "engine/FileAccess.h"
#include "engine/InputWords.h"
#include "platform/File.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/ReplayName.h"

namespace {

// Function keys carried in the first player's word: key code and bit.
struct FunctionKeyBit {
    uint8_t code;
    uint16_t bit;
};
constexpr FunctionKeyBit kFunctionKeys[] = {
    {59, 0x8000},  // F1
    {60, 0x4000},  // F2
    {61, 0x2000},  // F3
    {63, 0x1000},  // F5
    {64, 0x0800},  // F6
    {65, 0x0400},  // F7
};

// The packed word of any manager, from its counters as the extended manager
// packs it.
uint16_t WordOf(const CInputManager& m) { return WordOfCounters(m) & kReplayInputMask; }

// A relative name is looked up ignoring case; an absolute one is used as given.
std::string ExistingFile(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : ResolveGameFile(path);
}

void LogSaveFailure(const std::string& path, const char* why) {
    std::fprintf(stderr, "replay %s: not saved, %s\n", path.c_str(), why);
}

}  // namespace

ReplayRecorder::ReplayRecorder() {
    for (int i = 0; i < 2; ++i) playbackBindings_[i].input = &playbackInputs_[i];
    ResetPlaybackInputs();
}

ReplayMatch* ReplayRecorder::Current() {
    return currentMatchIndex_ < matches_.size() ? &matches_[currentMatchIndex_] : nullptr;
}

void ReplayRecorder::ResetPlaybackInputs() {
    for (CInputManagerEx& m : playbackInputs_) {
        m.external = 1;
        m.injected = 0;
    }
}

void ReplayRecorder::BeginRecording(int32_t count, int32_t mode) {
    if (count <= 0) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    header_[kReplayHeaderMode] = static_cast<uint8_t>(mode);
    lastMatchIndex_ = 0;
    currentMatchIndex_ = 0;
    matches_.clear();
    // The header counts matches in one byte.
    matches_.resize(static_cast<size_t>(std::min(count, 255)));
}

void ReplayRecorder::StoreMatchSetup(int32_t i, const BattleSetup& setup) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (i < 0 || static_cast<size_t>(i) >= matches_.size()) return;
    currentMatchIndex_ = static_cast<uint8_t>(i);
    ReplayMatch& m = matches_[static_cast<size_t>(i)];
    for (int p = 0; p < 2; ++p) {
        const PlayerSetup& ps = setup.players[p];
        m.character[p] = static_cast<uint8_t>(ps.character);
        m.palette[p] = static_cast<uint8_t>(ps.palette);
        m.decks[p] = ps.deck;
        m.side[p] = ps.side;
        m.controlKind[p] = ps.controlKind;
        m.option[p] = ps.input ? ps.input->comboOption : 0;
        recordedInputs_[p] = ps.input ? ps.input->input : nullptr;
    }
    m.difficulty = static_cast<uint8_t>(setup.difficulty);
    m.stage = static_cast<uint8_t>(setup.stage);
    m.music = static_cast<uint8_t>(setup.music);
    m.seed = setup.seed;
    lastMatchIndex_ = std::max(lastMatchIndex_, static_cast<uint8_t>(i));
}

void ReplayRecorder::LoadMatchSetup(int32_t i, BattleSetup* setup) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (!setup || i < 0 || static_cast<size_t>(i) >= matches_.size()) return;
    currentMatchIndex_ = static_cast<uint8_t>(i);
    const ReplayMatch& m = matches_[static_cast<size_t>(i)];
    for (int p = 0; p < 2; ++p) {
        PlayerSetup& ps = setup->players[p];
        ps.character = m.character[p];
        ps.palette = static_cast<int8_t>(m.palette[p]);
        ps.deck = m.decks[p];
        ps.side = m.side[p];
        ps.controlKind = m.controlKind[p];
        if (header_[kReplayHeaderPlayers] & (1u << p)) {
            playbackBindings_[p].comboOption = m.option[p];
            ps.input = &playbackBindings_[p];
        } else {
            ps.input = nullptr;
        }
    }
    setup->difficulty = m.difficulty;
    setup->stage = static_cast<int8_t>(m.stage);
    setup->music = static_cast<int8_t>(m.music);
    setup->seed = m.seed;
}

void ReplayRecorder::BeginWatching(int32_t i, BattleSetup* setup) {
    if (!setup) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    header_[kReplayHeaderPlayers] =
        static_cast<uint8_t>((setup->players[1].input ? 2 : 0) + (setup->players[0].input ? 1 : 0));
    StoreMatchSetup(i, *setup);
    ResetPlaybackInputs();
    for (int p = 0; p < 2; ++p) {
        PlayerSetup& ps = setup->players[p];
        if (ps.input) {
            playbackBindings_[p].comboOption = ps.input->comboOption;
            ps.input = &playbackBindings_[p];
        }
    }
}

void ReplayRecorder::RecordFrameInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    if (!m) return;
    if (recordedInputs_[0]) {
        uint16_t w = WordOf(*recordedInputs_[0]);
        // A network peer cannot see local function keys, so none are kept.
        if (!GetNetwork())
            for (const FunctionKeyBit& k : kFunctionKeys)
                if (IsKeyPressed(k.code, false, false, false)) w |= k.bit;
        m->inputs.push_back(w);
    }
    if (recordedInputs_[1]) m->inputs.push_back(WordOf(*recordedInputs_[1]));
}

void ReplayRecorder::PlaybackFrameInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    for (int p = 0; p < 2; ++p) {
        if (!(header_[kReplayHeaderPlayers] & (1u << p))) continue;
        const uint16_t w = m ? m->PopInput() : 0;
        // The fighter's own input step runs the manager's update.
        playbackInputs_[p].injected = w & kReplayInputMask;
        if (p == 0)
            for (const FunctionKeyBit& k : kFunctionKeys) SetKeyState(k.code, (w & k.bit) ? 1 : 0);
    }
}

void ReplayRecorder::PushInput(uint16_t word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ReplayMatch* m = Current()) m->inputs.push_back(word);
}

void ReplayRecorder::CopyInputsTo(std::deque<uint16_t>* out) {
    if (!out) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    if (!m || out->size() >= m->inputs.size()) return;
    out->insert(out->end(), m->inputs.begin() + static_cast<std::ptrdiff_t>(out->size()),
                m->inputs.end());
}

void ReplayRecorder::ClearCurrentInputs() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ReplayMatch* m = Current()) m->inputs.clear();
}

uint32_t ReplayRecorder::UnplayedWordCount() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    return m ? static_cast<uint32_t>(m->inputs.size()) : 0;
}

bool ReplayRecorder::IsPlaybackDone() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    return (!m || m->IsInputEmpty()) && currentMatchIndex_ >= lastMatchIndex_;
}

uint16_t ReplayRecorder::PeekCurrentInput(uint16_t* word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    const uint16_t w = m && !m->inputs.empty() ? m->inputs.front() : 0;
    if (word) *word = w;
    return w;
}

bool ReplayRecorder::PeekCurrentInputIfAny(uint16_t* word) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    const ReplayMatch* m = Current();
    const bool any = m && !m->inputs.empty();
    if (word) *word = any ? m->inputs.front() : 0;
    return any;
}

uint16_t ReplayRecorder::PopCurrentInput() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    ReplayMatch* m = Current();
    return m ? m->PopInput() : 0;
}

std::string ReplayRecorder::MakeReplayFileName(const std::string& name1, const std::string& name2) {
    return MakeReplayFileNameAt(name1, name2, ReplayLocalTime());
}

std::string ReplayRecorder::MakeReplayFileNameAt(const std::string& name1, const std::string& name2,
                                                 const std::tm& now) {
    ReplayNameParts parts;
    {
        lock_.Enter();
        ScopedLock hold(&lock_);
        if (matches_.empty()) return {};
        parts.mode = header_[kReplayHeaderMode];
        for (int p = 0; p < 2; ++p) {
            const uint8_t id = matches_[0].character[p];
            parts.fighter[p] = IsReplayFighterId(id) ? GetCharacterName(id) : std::to_string(id);
        }
    }
    parts.player[0] = name1;
    parts.player[1] = name2;
    std::string pattern;
    IniFile ini;
    if (ini.Open("configexvlk.ini")) {
        char buffer[260] = {};
        ini.GetString("replay", IsStoryReplayMode(parts.mode) ? "file_story" : "file_vs", buffer,
                      sizeof buffer);
        pattern = buffer;
    }
    return FindFreeReplayName(BuildReplayBaseName(pattern, now, parts));
}

bool ReplayRecorder::SaveReplayFile(const std::string& fileName, std::string* savedPath) {
    if (savedPath) savedPath->clear();
    // Only a relative path that stays below the game's folder is written to.
    const std::string path = NormaliseReplayPath(fileName);
    if (path.empty()) {
        LogSaveFailure(fileName, "the path leaves the game's folder");
        return false;
    }
    const size_t cut = path.rfind('/');
    if (cut != std::string::npos &&
        !platform::MakeSureDirectoryPathExists(ResolveGameFile(path.substr(0, cut)) + "/")) {
        LogSaveFailure(path, "its folder cannot be made");
        return false;
    }

    std::vector<uint8_t> bytes;
    {
        lock_.Enter();
        ScopedLock hold(&lock_);
        if (matches_.empty() || lastMatchIndex_ >= matches_.size()) {
            LogSaveFailure(path, "nothing was recorded");
            return false;
        }
        const std::tm now = ReplayLocalTime();
        header_[kReplayHeaderMonth] = static_cast<uint8_t>(now.tm_mon + 1);
        header_[kReplayHeaderDay] = static_cast<uint8_t>(now.tm_mday);
        header_[kReplayHeaderMatchCount] = static_cast<uint8_t>(lastMatchIndex_ + 1);
        header_[kReplayHeaderPlayers] =
            static_cast<uint8_t>((recordedInputs_[1] ? 2 : 0) + (recordedInputs_[0] ? 1 : 0));
        bytes = BuildReplayFile(GetDataVersion(), header_, matches_);
    }

    const std::string claimed = ClaimReplayFile(path);
    if (claimed.empty()) {
        LogSaveFailure(path, "no free file name could be created");
        return false;
    }
    CFileWriter writer(claimed.c_str());
    bool ok = writer.IsOpen() && writer.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ok = writer.Close() && ok;
    if (!ok) {
        platform::RemoveFile(claimed);  // the empty file that held the name
        const std::string why = writer.Error() != 0
                                    ? std::generic_category().message(writer.Error())
                                    : "writing failed";
        LogSaveFailure(claimed, why.c_str());
        return false;
    }
    if (savedPath) *savedPath = claimed;
    return true;
}

namespace {

// A match whose fighter has no class here would load with an empty slot and
// go back to the title at once: such a replay is refused like a damaged one.
bool FightersCanBeBuilt(const std::vector<ReplayMatch>& matches, std::string* error) {
    for (size_t i = 0; i < matches.size(); ++i)
        for (int p = 0; p < 2; ++p)
            if (!CanBuildCharacter(matches[i].character[p])) {
                *error = "match " + std::to_string(i + 1) + ": the " +
                         (p == 0 ? "first" : "second") + " player's fighter (id " +
                         std::to_string(matches[i].character[p]) + ") cannot be built";
                return false;
            }
    return true;
}

}  // namespace

bool ReplayRecorder::LoadReplayFile(const std::string& fileName) {
    std::string error;
    ReplayHeader header{};
    std::vector<ReplayMatch> matches;
    bool ok = false;
    CFileReader reader(ExistingFile(fileName).c_str());
    if (!reader.IsOpen()) {
        error = "the file cannot be opened";
    } else {
        const uint32_t size = reader.GetSize();
        std::unique_ptr<uint8_t[]> data(new uint8_t[size ? size : 1]);
        if (!reader.Read(data.get(), size) || reader.GetBytesRead() != size)
            error = "the file cannot be read";
        else
            ok = ParseReplayFile(data.get(), size, &header, &matches, &error) &&
                 FightersCanBeBuilt(matches, &error);
    }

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
    ResetPlaybackInputs();
    return true;
}

int64_t ReplayRecorder::ReadFileVersion(const std::string& fileName) {
    CFileReader reader(ExistingFile(fileName).c_str());
    uint8_t b[4];
    if (!reader.IsOpen() || !reader.Read(b, 4) || reader.GetBytesRead() != 4) return -1;
    return static_cast<int64_t>(LoadU32LE(b));
}

uint8_t ReplayRecorder::GetGameMode() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return header_[kReplayHeaderMode];
}

ReplayHeader ReplayRecorder::GetHeader() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return header_;
}

size_t ReplayRecorder::GetMatchCount() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return matches_.size();
}

ReplayMatch ReplayRecorder::GetMatch(size_t i) {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return i < matches_.size() ? matches_[i] : ReplayMatch{};
}

std::string ReplayRecorder::GetFileName() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return fileName_;
}

std::string ReplayRecorder::GetLoadError() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return loadError_;
}

uint8_t ReplayRecorder::GetLastMatchIndex() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return lastMatchIndex_;
}

uint8_t ReplayRecorder::GetCurrentMatchIndex() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return currentMatchIndex_;
}
