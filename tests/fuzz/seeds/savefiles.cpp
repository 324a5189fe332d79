// savefile_seeds OUT: writes seed inputs for the saved-file fuzz targets,
// each made by the game's own writers: configurations, profiles, score
// files (packed, and the plain words the score target also decodes) and
// replays of both games, under OUT/<target>/.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Input.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "shell/Config.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayFile.h"
#include "shell/ScoreData.h"

namespace {

std::string g_out;

bool Write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string dir = g_out + "/" + target;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

CardDeck Deck(int first, int count) {
    CardDeck deck;
    for (int i = 0; i < count; ++i) deck.push_back(static_cast<int16_t>(first + i % 12));
    return deck;
}

bool Configs() {
    bool ok = true;
    Config plain;
    ok &= Write("fuzz_config", "default", EncodeConfig(plain, 200));
    Config used;
    used.profileNames[0] = "alice.pf";
    used.profileNames[1] = "bob.pf";
    used.hostHistory = {"192.168.0.7:10800", "game.example:7500", "10.0.0.2:10801"};
    used.difficulty = 3;
    used.musicVolume = 35;
    used.soundVolume = 80;
    used.fullScreen = 1;
    used.showFrameRate = 1;
    used.replaySaving = 2;
    ok &= Write("fuzz_config", "used", EncodeConfig(used, 200 + 0x10000));
    dorna::Config earlier;
    earlier.hostHistory = {"10.0.0.2:10800"};
    earlier.autoSaveReplay = 1;
    ok &= Write("fuzz_config", "earlier", dorna::EncodeConfig(earlier));
    return ok;
}

bool Profiles() {
    ProfileContents c;
    c.keyboard = DefaultKeyboardKeys(0);
    bool ok = Write("fuzz_profile", "empty-decks", EncodeProfile(c));
    c.keyboard = DefaultKeyboardKeys(1);
    c.controller.device = 0;
    for (int i = 0; i < 8; ++i) c.controller.buttons[i] = i;
    c.comboOption = 1;
    c.device = 0;
    for (int d = 0; d < ProfileContents::kDecks; ++d) c.decks[d] = Deck(200 + d % 7, 20);
    ok &= Write("fuzz_profile", "full-decks", EncodeProfile(c));
    ProfileDeck earlier[dorna::PlayerProfile::kDecks];
    for (int d = 0; d < 15; ++d) earlier[d] = Deck(100 + d, 20);
    ok &= Write("fuzz_profile", "earlier",
                EncodeProfileFile(c, earlier, dorna::PlayerProfile::kDecks));
    return ok;
}

bool Scores() {
    ScoreContents c;
    c.version = 200;
    c.progress[0] = 3;
    for (int i = 0; i < 20; ++i) c.progress[4 + i] = static_cast<uint8_t>(i % 3);
    c.heardMusic = {0x1234u, 0xBEEFu, 0x7777u};
    c.seenStages = {0, 1, 10, 11, 31};
    c.commonOwned = {{1, 2}, {5, 1}, {17, 4}};
    c.fighters.resize(ScoreData::kFighters);
    for (uint32_t f = 0; f < ScoreData::kFighters; ++f) {
        c.fighters[f].owned = {{200 + f, 1}, {201 + f, 3}};
        if (f % 5 == 0)
            c.fighters[f].records = {{f + 1, 0, 200 + f, 4, 1, 1500}, {f + 2, 3, 205, 9, 0, 0}};
    }
    bool ok = true;
    const std::vector<uint8_t> plain = EncodeScorePlain(c);
    ok &= Write("fuzz_score", "record", PackScoreFile(plain));
    ok &= Write("fuzz_score", "record-plain", plain);
    ScoreContents fresh;
    fresh.version = 200;
    fresh.fighters.resize(ScoreData::kFighters);
    const std::vector<uint8_t> freshPlain = EncodeScorePlain(fresh);
    ok &= Write("fuzz_score", "fresh", PackScoreFile(freshPlain));
    ok &= Write("fuzz_score", "fresh-plain", freshPlain);
    // The earlier game's: its 15 fighter blocks and its unlock bytes.
    dorna::ScoreData earlier;
    earlier.storyProgress[0] = 3;
    earlier.unlockFlags[0] = earlier.unlockFlags[20] = 1;
    earlier.heardMusic = {0x1234u};
    earlier.ownedCommonCards = {{1, 2}, {5, 1}};
    earlier.ownedCards[2] = {{100, 4}};
    earlier.cardRecords[2] = {{1, 0, 100, 4, 1, 1500}};
    const std::vector<uint8_t> earlierPlain = EncodeScorePlain(earlier.Contents());
    ok &= Write("fuzz_score", "earlier", PackScoreFile(earlierPlain));
    ok &= Write("fuzz_score", "earlier-plain", earlierPlain);
    return ok;
}

bool Replays() {
    ReplayHeader header{};
    header[0] = 26;  // year
    header[kReplayHeaderMonth] = 12;
    header[kReplayHeaderDay] = 15;
    header[kReplayHeaderMode] = 3;
    header[kReplayHeaderPlayers] = 3;
    std::vector<ReplayMatch> matches(2);
    for (size_t i = 0; i < matches.size(); ++i) {
        ReplayMatch& m = matches[i];
        m.character[0] = static_cast<uint8_t>(i);
        m.character[1] = static_cast<uint8_t>(5 + i);
        m.palette[1] = 1;
        m.controlKind[0] = m.controlKind[1] = 1;
        m.side[1] = 1;
        m.decks[0] = Deck(200, 20);
        m.decks[1] = Deck(205, 20);
        m.difficulty = 1;
        m.stage = static_cast<uint8_t>(3 + i);
        m.music = 2;
        m.seed = 0x12345u + static_cast<uint32_t>(i);
        for (int w = 0; w < 600; ++w)
            m.inputs.push_back(static_cast<uint16_t>((w / 7) % 3 == 0 ? 0x8 | 0x10 : w % 5));
    }
    bool ok = true;
    header[kReplayHeaderMatchCount] = 1;
    ok &= Write("fuzz_replay", "one-match", BuildReplayFile(200, header, {matches[0]}));
    header[kReplayHeaderMatchCount] = 2;
    ok &= Write("fuzz_replay", "two-matches", BuildReplayFile(200 + 0x10000, header, matches));
    // The earlier game's: its version word, fighters below 15, decks of 20.
    ok &= Write("fuzz_replay", "earlier",
                BuildReplayFile(dorna::ReplayTraits::DataVersion(), header, matches));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: savefile_seeds OUT\n");
        return 2;
    }
    g_out = argv[1];
    if (!(Configs() && Profiles() && Scores() && Replays())) {
        std::fprintf(stderr, "savefile_seeds: cannot write under %s\n", g_out.c_str());
        return 1;
    }
    return 0;
}
