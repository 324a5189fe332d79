#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "common/ReplayName.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/ReplayRecorder.h"
#include "engine/InputManager.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {
namespace {

// 2026-12-16 21:07:09.
std::tm Evening() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 21;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

Character* NoFighter(const PlayerSetup&) { return nullptr; }

// A fixed clock, fighters 0 and 3 buildable, files in a fresh folder.
class DornaReplay : public ::testing::Test {
protected:
    void SetUp() override {
        SetReplayClock(Evening);
        saved_ = g_characterFactorySeam;
        g_characterFactorySeam.construct[0] = NoFighter;
        g_characterFactorySeam.construct[3] = NoFighter;
    }
    void TearDown() override {
        SetReplayClock(nullptr);
        g_characterFactorySeam = saved_;
    }
    void WriteIni(const std::string& text) { std::ofstream(dir_.File("configex.ini")) << text; }

    CharacterFactorySeam saved_;
    fixtures::TempDir dir_{true};
};

BattleSetup MatchSetup(InputSlot* p1, InputSlot* p2) {
    BattleSetup s;
    s.level = 2;
    s.stage = 200;  // an unknown stage is the stage manager's to map, not refused
    s.music = 4;
    s.seed = 0xC0FFEE;
    s.players[0].character = 0;
    s.players[0].palette = 1;
    s.players[0].deck = {100, 7, 300};
    s.players[0].input = p1;
    s.players[1].character = 3;
    s.players[1].side = 1;
    s.players[1].opponentKind = 1;
    s.players[1].deck = {5};
    s.players[1].input = p2;
    return s;
}

// The file layout byte by byte: version 106, the header, then the record.
TEST_F(DornaReplay, TwoPlayersRecordTwoWordsPerUpdateInTheFileLayout) {
    CInputManagerEx in1, in2;
    InputSlot s1{&in1, 1}, s2{&in2, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersus);
    rec.StoreMatchSetup(0, MatchSetup(&s1, &s2));
    in1.horizontal = 1;  // right
    in2.buttons[0] = 1;  // first button
    rec.RecordFrameInputs();

    ASSERT_TRUE(rec.SaveReplayFile("Replay/a.rep"));
    fixtures::Bytes b;
    b.U32(106).U8(0).U8(0).U8(12).U8(16).U8(kModeVersus).U8(0).U8(0).U8(1).U8(3).U8(0);
    b.U8(0).U8(1).U32(3).U16(100).U16(7).U16(300).U8(0).U8(1).U8(1);
    b.U8(3).U8(0).U32(1).U16(5).U8(1).U8(1).U8(0);
    b.U8(2).U8(200).U8(4).U32(0xC0FFEE).U32(2).U16(0x8).U16(0x10);
    EXPECT_EQ(fixtures::ReadBytes(dir_.File("Replay/a.rep")), b.Get());

    ReplayRecorder back;
    ASSERT_TRUE(back.LoadReplayFile("Replay/a.rep")) << back.GetLoadError();
    BattleSetup loaded;
    back.LoadMatchSetup(0, &loaded);
    EXPECT_EQ(loaded.players[0].deck, (std::vector<uint16_t>{100, 7, 300}));
    EXPECT_EQ(loaded.level, 2);
    EXPECT_EQ(loaded.stage, 200);
    EXPECT_EQ(loaded.players[1].character, 3u);
    ASSERT_NE(loaded.players[0].input, nullptr);
    EXPECT_EQ(loaded.players[0].input->option, 1);
    EXPECT_EQ(back.GetMatch(0).inputs, (std::deque<uint16_t>{0x8, 0x10}));
}

TEST_F(DornaReplay, AgainstTheComputerOneWordPerUpdateAndFlagOne) {
    CInputManagerEx in1;
    InputSlot s1{&in1, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersusComputer);
    rec.StoreMatchSetup(0, MatchSetup(&s1, nullptr));
    rec.RecordFrameInputs();
    rec.RecordFrameInputs();
    ASSERT_TRUE(rec.SaveReplayFile("Replay/cpu.rep"));
    EXPECT_EQ(rec.GetHeader()[kReplayHeaderPlayers], 1);
    EXPECT_EQ(rec.GetMatch(0).inputs.size(), 2u);
}

// A recording longer than a replay holds saves the words up to the bound,
// ending on a whole update, and no match after them: the file loads where a
// whole one would be refused. The recorder itself keeps every word.
TEST_F(DornaReplay, ARecordingPastWhatAReplayHoldsSavesUpToItAndLoads) {
    CInputManagerEx in1, in2;
    InputSlot s1{&in1, 1}, s2{&in2, 0};
    ReplayRecorder rec;
    rec.BeginRecording(3, kModeArcade);
    for (int m = 0; m < 3; ++m) {
        rec.StoreMatchSetup(m, MatchSetup(&s1, &s2));
        const uint32_t words = m == 0 ? kReplayMaxWords - 3 : 10;
        for (uint32_t k = 0; k < words; ++k) rec.PushInput(static_cast<uint16_t>(k));
    }
    ASSERT_TRUE(rec.SaveReplayFile("Replay/long.rep"));
    EXPECT_EQ(rec.GetMatch(2).inputs.size(), 10u);

    ReplayRecorder back;
    ASSERT_TRUE(back.LoadReplayFile("Replay/long.rep")) << back.GetLoadError();
    ASSERT_EQ(back.GetMatchCount(), 2u);
    EXPECT_EQ(back.GetMatch(0).inputs.size(), kReplayMaxWords - 3);
    EXPECT_EQ(back.GetMatch(1).inputs, (std::deque<uint16_t>{0, 1}));
}

// What a damaged or foreign file holds is refused before it is used, and
// the records already loaded stay.
TEST_F(DornaReplay, RefusesWhatTheGameCannotPlay) {
    struct Case {
        const char* what;
        uint32_t version;
        uint8_t fighter;
        uint32_t deckCards;
        const char* error;
        uint32_t words = 1;
    } cases[] = {
        {"plays", 106, 3, 20, nullptr},
        {"another version", 107, 3, 1, "version"},
        {"the later game's version word", 0x10000 + 106, 3, 1, "version"},
        {"fighter id 15", 106, 15, 1, "no fighter"},
        {"a fighter without a class here", 106, 5, 1, "cannot be built"},
        {"a story opponent's deck of 255 cards", 106, 3, 255, nullptr},
        {"a deck of 256 cards", 106, 3, 256, "too long"},
        {"no input word: a story left in its first scene", 106, 3, 20, "holds no match", 0},
    };
    for (const Case& c : cases) {
        fixtures::Bytes b;
        b.U32(c.version).U8(0).U8(0).U8(1).U8(1).U8(2).U8(0).U8(0).U8(1).U8(1).U8(0);
        b.U8(0).U8(0).U32(0).U8(0).U8(0).U8(0);
        b.U8(c.fighter).U8(0).U32(c.deckCards);
        for (uint32_t k = 0; k < c.deckCards; ++k) b.U16(k);
        b.U8(1).U8(1).U8(0).U8(0).U8(0).U8(0).U32(1).U32(c.words);
        for (uint32_t k = 0; k < c.words; ++k) b.U16(0);
        const std::vector<uint8_t> bytes = b.Get();
        std::ofstream(dir_.File("x.rep"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        ReplayRecorder rec;
        rec.BeginRecording(2, kModeArcade);
        const bool ok = rec.LoadReplayFile("x.rep");
        EXPECT_EQ(ok, c.error == nullptr) << c.what;
        if (c.error) {
            EXPECT_NE(rec.GetLoadError().find(c.error), std::string::npos)
                << c.what << ": " << rec.GetLoadError();
            EXPECT_EQ(rec.GetMatchCount(), 2u) << c.what;
        }
    }
}

TEST_F(DornaReplay, FileNamesFromTheSettingsTemplatesOrTheBuiltInPattern) {
    const std::tm now = Evening();
    ReplayNameParts vs{false, {"ann", "bo/b"}, {"bexla", "vashel"}};
    ReplayNameParts story{true, {"ann", "bo"}, {"bexla", "tovik"}};
    struct Case {
        const char* folder;
        const char* name;
        const ReplayNameParts* parts;
        const char* expected;
    } cases[] = {
        {"", "", &vs, "Replay/261216_2107_bexla_vashel"},
        {"", "", &story, "Replay/261216_2107_bexla_story"},
        {"%d1", "%t1_%p1_%p2_%c1_%c2", &vs, "Replay/261216/210709_ann_bo_b_bexla_vashel"},
        {"", "%d2%t2_%c1_%c2_%p2", &story, "Replay/12162107_bexla_story_%c2_%p2"},
        {"../up", "../../x", &vs, "Replay/261216_2107_bexla_vashel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildReplayBaseName(c.folder, c.name, now, *c.parts), c.expected) << c.name;
}

// Two replays in one minute under the built-in name: the second takes "_0",
// the third "_1"; the folder template's folder is made on saving.
TEST_F(DornaReplay, SavesNeverReplaceAnEarlierReplay) {
    WriteIni("[replay]\ndir=%d1\n");
    CInputManagerEx in1;
    InputSlot s1{&in1, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersusComputer);
    rec.StoreMatchSetup(0, MatchSetup(&s1, nullptr));
    rec.RecordFrameInputs();
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        std::string path;
        ASSERT_TRUE(rec.SaveReplayFile(rec.MakeReplayFileName("ann", ""), &path));
        saved.push_back(path);
    }
    const char* base = "Replay/261216/261216_2107_";
    EXPECT_EQ(saved[0], std::string(base) + "bexla_vashel.rep");
    EXPECT_EQ(saved[1], std::string(base) + "bexla_vashel_0.rep");
    EXPECT_EQ(saved[2], std::string(base) + "bexla_vashel_1.rep");
}

}  // namespace
}  // namespace dorna
