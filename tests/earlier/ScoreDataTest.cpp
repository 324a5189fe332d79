// The earlier game's "score.dat" against its layout, its unlock rules and
// record keeping, and the later game's one-time import of a file it wrote.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "common/ScoreFile.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/ScoreData.h"
#include "engine/MathUtil.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/SaveFileTestSupport.h"

namespace {

using fixtures::Bytes;

// The file's plain content laid out by hand: version, the progress word, the
// story bytes, the unlock bytes, heard music, the reserved set, common cards,
// then 15 fighter blocks; fighter 3 holds one record, copies times.
Bytes HandMadePlain(int copies = 2) {
    Bytes b;
    b.U32(106).U32(0x101);
    for (int i = 0; i < 20; ++i) b.U8(i == 0 || i == 14 ? 1 : 0);
    for (int i = 0; i < 40; ++i) b.U8(i < 3 || (i >= 20 && i <= 32) ? 1 : 0);
    b.U32(1).U32(HashNameZ("data/bgm/st10.ogg"));
    b.U32(2).U32(10).U32(11);
    b.U32(1).U32(1).U32(4);
    b.U32(15);
    for (int f = 0; f < 15; ++f) {
        if (f != 3) {
            b.U32(0).U32(0);
            continue;
        }
        b.U32(1).U32(200).U32(2);
        b.U32(static_cast<uint32_t>(copies));
        for (int i = 0; i < copies; ++i) b.U32(5).U32(1).U32(7).U32(3).U32(1).U32(900);
    }
    return b;
}

TEST(EarlierScore, ReadsTheLayoutAndWritesItBack) {
    fixtures::TempDir dir(true);
    fixtures::WriteBytes("score.dat", PackScoreFile(HandMadePlain()));
    dorna::ScoreData s;
    ASSERT_TRUE(dorna::LoadScore(s));
    EXPECT_EQ(s.loaded, 1);
    EXPECT_EQ(s.progressAll, 0x101u);
    EXPECT_EQ(s.storyProgress[14], 1);
    EXPECT_TRUE(s.IsMusicHeard("data/bgm/st10.ogg"));
    EXPECT_EQ(s.reservedSet, (std::set<uint32_t>{10, 11}));
    EXPECT_EQ(s.ownedCommonCards.at(1), 4u);
    EXPECT_EQ(s.ownedCards[3].at(200), 2u);
    ASSERT_EQ(s.cardRecords[3].size(), 1u);  // the repeated pair once
    EXPECT_EQ(s.cardRecords[3][0].best, 900);
    // Fighter 0's clear offers fighter 5; fighter 14's sets the 0x100 bit.
    EXPECT_EQ(s.unlockedFighters, (std::vector<int32_t>{0, 1, 2, 5}));

    // Written back: the same content but for the record read once and the
    // unlock the clear earned.
    ASSERT_TRUE(dorna::SaveScore(s));
    std::optional<std::vector<uint8_t>> plain = [] {
        const std::vector<uint8_t> file = fixtures::ReadBytes("score.dat");
        return UnpackScoreFile(file.data(), file.size());
    }();
    ASSERT_TRUE(plain);
    std::vector<uint8_t> expected = HandMadePlain(1).Get();
    expected[8 + 20 + 5] = 1;  // the unlock byte fighter 0's clear set
    EXPECT_EQ(*plain, expected);
}

TEST(EarlierScore, ADamagedFileGivesTheDefaultsAndIsKeptAside) {
    const std::vector<uint8_t> tooManyBlocks = [] {
        Bytes b;
        b.U32(106).U32(0);
        for (int i = 0; i < 60; ++i) b.U8(0);
        b.U32(0).U32(0).U32(0).U32(21);
        for (int f = 0; f < 21; ++f) b.U32(0).U32(0);
        return b.Get();
    }();
    const std::vector<uint8_t> good = PackScoreFile(HandMadePlain());
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"not packed", {1, 2, 3, 4}},
        {"cut short", std::vector<uint8_t>(good.begin() + 5, good.end())},
        {"more fighter blocks than slots", PackScoreFile(tooManyBlocks)},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir(true);
        fixtures::WriteBytes("score.dat", c.file);
        dorna::ScoreData s;
        EXPECT_FALSE(dorna::LoadScore(s)) << c.what;
        EXPECT_EQ(s.loaded, 1) << c.what;
        EXPECT_EQ(s.unlockedFighters, (std::vector<int32_t>{0, 1, 2})) << c.what;
        EXPECT_EQ(s.reservedSet, (std::set<uint32_t>{10, 11})) << c.what;
        EXPECT_EQ(fixtures::ReadBytes("score.dat.bad"), c.file) << c.what;
    }
}

// The defaults come from the card tables, the default decks and the story
// tables (fighter 0's here; the others have none). A story table names its
// opponents in any letter case; a name of no fighter makes no records.
TEST(EarlierScore, DefaultsFromTheTables) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directories("data/csv/common");
    std::filesystem::create_directories("data/csv/bexla");
    fixtures::WriteText("data/csv/common/spellcard.csv", "1,One,0,1,x,0,0\n2,Two,0,1,x,0,1\n");
    fixtures::WriteText("data/csv/bexla/spellcard.csv", "200,A,0,1,x,0,0\n201,B,0,1,x,0,2\n");
    fixtures::WriteText("data/csv/bexla/deck.csv", "200,200,1,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    fixtures::WriteText("data/csv/bexla/story.csv",
                        "3\nx,Tovik,2\n10,11,12,250\n10,13,14,15\nx,nobody,1\n30,30,30,30\n"
                        "x,DRENNA,1\n20,20,20,20\n");
    dorna::ScoreData s;
    s.SetDefaults();
    EXPECT_EQ(s.ownedCommonCards, (std::map<uint32_t, uint32_t>{{1, 4}, {2, 0}}));
    EXPECT_EQ(s.ownedCards[0], (std::map<uint32_t, uint32_t>{{200, 2}, {201, 0}}));
    EXPECT_TRUE(s.ownedCards[1].empty());
    std::vector<std::array<uint32_t, 3>> records;
    for (const SpellCardRecord& r : s.cardRecords[0])
        records.push_back({r.opponent, r.column, r.cardId});
    EXPECT_EQ(
        records,
        (std::vector<std::array<uint32_t, 3>>{
            {1, 0, 10}, {1, 1, 11}, {1, 2, 12}, {1, 1, 13}, {1, 2, 14}, {1, 3, 15}, {2, 0, 20}}));
    EXPECT_EQ(dorna::ReadCardRarities("bexla"),
              (std::vector<std::pair<uint32_t, uint8_t>>{{200, 0}, {201, 2}}));
}

// The three draws (source, rarity, card) follow the match generator in that
// order, with the award fighter drawn between the first two.
TEST(EarlierScore, AwardRandomCardDrawsInOrder) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directories("data/csv/common");
    std::filesystem::create_directories("data/csv/bexla");
    fixtures::WriteText("data/csv/common/spellcard.csv",
                        "1,C1,0,1,x,0,0\n2,C2,0,1,x,0,1\n3,C3,0,1,x,0,2\n");
    fixtures::WriteText("data/csv/bexla/spellcard.csv", "200,B200,0,1,x,0,0\n201,B201,0,1,x,0,1\n");
    const std::map<int, std::vector<std::string>> byRarity[2] = {
        {{0, {"C1"}}, {1, {"C2"}}, {2, {"C3"}}}, {{0, {"B200"}}, {1, {"B201"}}}};
    int awarded = 0, refused = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        dorna::ScoreData s;
        s.RebuildUnlocks();  // award fighters 0 to 12
        savetest::ReferenceRandom ref(seed);
        const uint32_t x = ref.Int(10);
        int owner = x == 0 ? -1 : 0;
        if (x >= 1 && x <= 4) owner = static_cast<int>(ref.Int(13));
        const uint32_t y = ref.Int(10);
        const int rarity = y == 0 ? 2 : y <= 3 ? 1 : 0;
        std::vector<std::string> pool;
        if (owner <= 0) {
            auto it = byRarity[owner == 0 ? 1 : 0].find(rarity);
            if (it != byRarity[owner == 0 ? 1 : 0].end()) pool = it->second;
        }
        SeedRandom(seed);
        std::string name;
        const bool got = s.AwardRandomCard(0, name);
        ASSERT_EQ(got, !pool.empty()) << seed;
        if (!got) {
            ++refused;
            continue;
        }
        ++awarded;
        EXPECT_EQ(name,
                  pool[ref.Int(static_cast<uint32_t>(pool.size()))] + "<color FF8080> new</color>")
            << seed;
        EXPECT_EQ(RandomUInt32(), ref.Word()) << seed;  // no draw more or less
    }
    EXPECT_GT(awarded, 0);
    EXPECT_GT(refused, 0);
    // A card already owned is not new.
    bool checked = false;
    for (uint32_t seed = 1; seed <= 40 && !checked; ++seed) {
        dorna::ScoreData s;
        s.RebuildUnlocks();
        s.ownedCommonCards = {{1, 1}, {2, 1}, {3, 1}};
        s.ownedCards[0] = {{200, 1}, {201, 1}};
        SeedRandom(seed);
        std::string name;
        if (!s.AwardRandomCard(0, name)) continue;
        EXPECT_EQ(name.find("new"), std::string::npos) << name;
        checked = true;
    }
    EXPECT_TRUE(checked);
}

TEST(EarlierScore, UnlockRules) {
    struct Case {
        std::vector<int> cleared;
        std::vector<int32_t> offered;
    };
    const Case cases[] = {
        {{}, {0, 1, 2}},
        {{0}, {0, 1, 2, 5}},
        {{1}, {0, 1, 2, 3}},
        {{5}, {0, 1, 2, 8, 12}},
        {{1, 2}, {0, 1, 2, 3, 6}},
        {{0, 2}, {0, 1, 2, 4, 5}},
        {{0, 3}, {0, 1, 2, 5, 10}},
        {{13}, {0, 1, 2, 14}},
        {{6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 7, 9, 11}},
    };
    for (const Case& c : cases) {
        dorna::ScoreData s;
        s.SetDefaults();
        for (int f : c.cleared) s.storyProgress[f] = 2;
        s.RebuildUnlocks();
        EXPECT_EQ(s.unlockedFighters, c.offered) << ::testing::PrintToString(c.cleared);
    }
    // An empty list gets fighters 0 to 2 back.
    dorna::ScoreData s;
    s.RebuildUnlocks();
    EXPECT_EQ(s.unlockedFighters, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(s.awardFighters.size(), 13u);
}

TEST(EarlierScore, RecordsStopDuringPlaybackAndOutsideStoryMode) {
    fixtures::TempDir dir(true);
    bool frozen = false, story = true;
    static bool* frozenFlag;
    static bool* storyFlag;
    frozenFlag = &frozen;
    storyFlag = &story;
    dorna::ScoreGate gate;
    gate.frozen = [] { return *frozenFlag; };
    gate.storyMode = [] { return *storyFlag; };
    dorna::SetScoreGate(gate);
    dorna::ScoreData s;
    s.SetDefaults();
    s.cardRecords[3].push_back({5, 1, 7, 0, 0, 0});

    s.CountCardAttempt(3, 5, 7);
    s.CountCardSuccess(3, 5, 7, 300);
    s.CountCardSuccess(3, 5, 7, 200);
    s.CountCardAttempt(3, 5, 8);  // no such record
    EXPECT_EQ(s.cardRecords[3][0].attempts, 1u);
    EXPECT_EQ(s.cardRecords[3][0].successes, 2u);
    EXPECT_EQ(s.cardRecords[3][0].best, 300);
    s.SetStoryProgress(4, 3);
    EXPECT_EQ(s.storyProgress[4], 8);
    EXPECT_EQ(s.unlockFlags[33], 1);
    EXPECT_TRUE(std::filesystem::exists("score.dat"));  // saved at once

    frozen = true;
    s.CountCardAttempt(3, 5, 7);
    s.SetStoryProgress(5, 0);
    EXPECT_EQ(s.cardRecords[3][0].attempts, 1u);
    EXPECT_EQ(s.storyProgress[5], 0);
    frozen = false;
    story = false;
    s.CountCardAttempt(3, 5, 7);
    EXPECT_EQ(s.cardRecords[3][0].attempts, 1u);
    dorna::SetScoreGate({});
}

// The game's own gate lets a story battle count the cards met and beaten:
// none was ever counted, so that the records showed only never-met rows.
TEST(EarlierScore, TheGamesGateCountsCardsInStoryMode) {
    fixtures::TempDir dir(true);
    dorna::InstallScoreGate();
    // Another test may have left a battle's mode behind: this one plays a story.
    dorna::SetGameMode(dorna::kModeStory, dorna::kReplayNone);
    dorna::ScoreData s;
    s.SetDefaults();
    s.cardRecords[3].push_back({5, 1, 7, 0, 0, 0});
    s.CountCardAttempt(3, 5, 7);
    s.CountCardSuccess(3, 5, 7, 300);
    EXPECT_EQ(s.cardRecords[3][0].attempts, 1u);
    EXPECT_EQ(s.cardRecords[3][0].successes, 1u);
    EXPECT_EQ(s.cardRecords[3][0].best, 300);
    dorna::SetReplayState(dorna::kReplayPlayBack);
    s.CountCardAttempt(3, 5, 7);
    EXPECT_EQ(s.cardRecords[3][0].attempts, 1u);
    dorna::SetReplayState(dorna::kReplayNone);
    dorna::SetScoreGate({});
}

// The later game's first start reads the score the earlier game wrote in the
// folder its settings name.
TEST(EarlierScore, TheLaterGameImportsAFileTheEarlierGameWrote) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("dorna");
    fixtures::WriteText("configexvlk.ini", "[dornapath]\npath=dorna\n");
    {
        std::filesystem::current_path("dorna");
        dorna::ScoreData earlier;
        earlier.SetDefaults();
        earlier.AddHeardMusic("data/bgm/st12.ogg");
        ASSERT_TRUE(dorna::SaveScore(earlier));
        std::filesystem::current_path("..");
    }
    ScoreData later;
    later.Reset();
    EXPECT_TRUE(later.IsMusicHeard("data/bgm/st12.ogg"));
    EXPECT_TRUE(later.IsStageSeen(10));
}

}  // namespace
