#include "earlier/shell/ReplayRecorder.h"

#include <cstdio>

#include "common/ReplayName.h"
#include "common/ReplayRecorderImpl.h"
#include "common/scenario/StoryPlan.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/GameData.h"
#include "engine/FileAccess.h"

template class TReplayRecorder<dorna::ReplayTraits>;

namespace dorna {

namespace {

constexpr char kReplayFolder[] = "Replay";

bool IsFighterId(uint32_t id) { return id < 15; }
bool IsVersionPlayable(uint32_t version) { return version == static_cast<uint32_t>(kDataVersion); }

std::string ReadTemplate(const IniFile& ini, bool opened, const char* key) {
    if (!opened) return {};
    char buffer[260] = {};
    ini.GetString("replay", key, buffer, sizeof buffer);
    return buffer;
}

}  // namespace

static_assert(kReplayMaxDeckCards >= static_cast<uint32_t>(StoryPlan::kMaxCardRows),
              "a story opponent's deck must fit in a replay");

const ReplayRules kReplayRules = {
    IsFighterId, 8, 3, kControlPracticeDummy, 255, kReplayMaxDeckCards, IsVersionPlayable,
};

ReplayRecorder* GetReplayRecorder() {
    static ReplayRecorder recorder;
    return &recorder;
}

std::string ExpandReplayFileName(const std::string& pattern, const std::tm& now,
                                 const ReplayNameParts& parts) {
    const int year = (now.tm_year + 1900) % 100;
    std::string s = pattern;
    ReplacePlaceholder(s, "%d1",
                       TwoDigits(year) + TwoDigits(now.tm_mon + 1) + TwoDigits(now.tm_mday));
    ReplacePlaceholder(s, "%d2", TwoDigits(now.tm_mon + 1) + TwoDigits(now.tm_mday));
    ReplacePlaceholder(s, "%t1",
                       TwoDigits(now.tm_hour) + TwoDigits(now.tm_min) + TwoDigits(now.tm_sec));
    ReplacePlaceholder(s, "%t2", TwoDigits(now.tm_hour) + TwoDigits(now.tm_min));
    if (!parts.player[0].empty())
        ReplacePlaceholder(s, "%p1", SanitiseReplayNamePart(parts.player[0]));
    if (!parts.story && !parts.player[1].empty())
        ReplacePlaceholder(s, "%p2", SanitiseReplayNamePart(parts.player[1]));
    ReplacePlaceholder(s, "%c1",
                       SanitiseReplayNamePart(parts.fighter[0]) + (parts.story ? "_story" : ""));
    if (!parts.story) ReplacePlaceholder(s, "%c2", SanitiseReplayNamePart(parts.fighter[1]));
    return s;
}

std::string BuildReplayBaseName(const std::string& folderPattern, const std::string& namePattern,
                                const std::tm& now, const ReplayNameParts& parts) {
    std::string folder = kReplayFolder;
    // Both templates may come from a shared settings file: neither may lead
    // out of the replay folder.
    if (!folderPattern.empty()) {
        const std::string sub =
            NormaliseReplayPath(ExpandReplayFileName(folderPattern, now, parts));
        if (!sub.empty()) folder += "/" + sub;
    }
    if (!namePattern.empty()) {
        const std::string name = NormaliseReplayPath(ExpandReplayFileName(namePattern, now, parts));
        if (!name.empty()) return folder + "/" + name;
    }
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d_%02d%02d_", (now.tm_year + 1900) % 100,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min);
    const std::string first = SanitiseReplayNamePart(parts.fighter[0]);
    if (parts.story) return folder + "/" + stamp + first + "_story";
    return folder + "/" + stamp + first + "_" + SanitiseReplayNamePart(parts.fighter[1]);
}

uint32_t ReplayTraits::DataVersion() { return static_cast<uint32_t>(kDataVersion); }

void ReplayTraits::StoreSetup(const Setup& setup, ReplayMatch& m) {
    for (int p = 0; p < 2; ++p) {
        const PlayerSetup& ps = setup.players[p];
        m.character[p] = static_cast<uint8_t>(ps.character);
        m.palette[p] = ps.palette;
        m.decks[p].assign(ps.deck.begin(), ps.deck.end());
        m.side[p] = ps.side;
        m.controlKind[p] = ps.opponentKind;
    }
    m.difficulty = static_cast<uint8_t>(setup.level);
    m.stage = setup.stage;
    m.music = setup.music;
    m.seed = setup.seed;
}

void ReplayTraits::LoadSetup(const ReplayMatch& m, Setup& setup) {
    for (int p = 0; p < 2; ++p) {
        PlayerSetup& ps = setup.players[p];
        ps.character = m.character[p];
        ps.palette = m.palette[p];
        ps.deck.assign(m.decks[p].begin(), m.decks[p].end());
        ps.side = m.side[p];
        ps.opponentKind = m.controlKind[p];
    }
    setup.level = m.difficulty;
    setup.stage = m.stage;
    setup.music = m.music;
    setup.seed = m.seed;
}

bool ReplayTraits::InNetworkPlay() {
    const int32_t mode = GetGameMode();
    return mode == kModeHost || mode == kModeClient || mode == kModeWatch;
}

bool ReplayTraits::CanBuildCharacter(int32_t id) { return g_characterFactorySeam.CanBuild(id); }

std::string ReplayTraits::CharacterName(uint8_t id) {
    const char* name = GetCharacterName(id);
    return name ? name : std::to_string(id);
}

std::string ReplayTraits::BaseName(uint8_t mode, const std::string (&fighters)[2],
                                   const std::string& name1, const std::string& name2,
                                   const std::tm& now) {
    ReplayNameParts parts;
    parts.story = mode == kReplayStoryMode;
    parts.player[0] = name1;
    parts.player[1] = name2;
    parts.fighter[0] = fighters[0];
    parts.fighter[1] = fighters[1];
    IniFile ini;
    const bool opened = ini.Open("configex.ini");
    return BuildReplayBaseName(ReadTemplate(ini, opened, "dir"),
                               ReadTemplate(ini, opened, parts.story ? "file_story" : "file_vs"),
                               now, parts);
}

}  // namespace dorna
