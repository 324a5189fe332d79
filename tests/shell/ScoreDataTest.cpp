#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/ShellServices.h"
#include "platform/File.h"
#include "shell/Cards.h"
#include "shell/GameState.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/SaveFileTestSupport.h"

namespace {

using fixtures::Bytes;

// The packing as the layout describes it, written apart from the game's:
// zlib, then reversed with each byte XORed by (position x multiplier).
std::vector<uint8_t> Pack(const std::vector<uint8_t>& plain) {
    uLongf n = compressBound(plain.size());
    std::vector<uint8_t> deflated(n);
    EXPECT_EQ(compress(deflated.data(), &n, plain.data(), plain.size()), Z_OK);
    std::vector<uint8_t> file(n);
    for (size_t i = 0; i < n; ++i)
        file[n - 1 - i] = deflated[i] ^ static_cast<uint8_t>(i * kScoreScrambleMultiplier);
    return file;
}

std::vector<uint8_t> Unpack(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> deflated(file.size());
    for (size_t i = 0; i < file.size(); ++i)
        deflated[i] =
            file[file.size() - 1 - i] ^ static_cast<uint8_t>(i * kScoreScrambleMultiplier);
    uLongf n = 0x80000;
    std::vector<uint8_t> plain(n);
    EXPECT_EQ(uncompress(plain.data(), &n, deflated.data(), deflated.size()), Z_OK);
    plain.resize(n);
    return plain;
}

// id, name, type, cost, text, phase, rarity, related 1..3 with chance classes, key, order
std::string Card(int id, int rarity, std::vector<int> related = {0, 0, 0, 0, 0, 0}, int key = -1) {
    std::string row =
        std::to_string(id) + ",Card" + std::to_string(id) + ",3,1,,0," + std::to_string(rarity);
    for (int r : related) row += "," + std::to_string(r);
    return row + "," + std::to_string(key) + ",0\n";
}

// Plain content with the given fighters' owned pairs; no records.
Bytes PlainWith(uint32_t fighters, uint32_t fighter0Card, uint32_t fighter0Count) {
    Bytes b;
    b.U32(200);
    for (int i = 0; i < 16; ++i) b.U32(0);
    b.U32(0).U32(0).U32(0).U32(fighters);
    for (uint32_t f = 0; f < fighters; ++f) {
        if (f == 0)
            b.U32(1).U32(fighter0Card).U32(fighter0Count);
        else
            b.U32(0);
        b.U32(0);
    }
    return b;
}

class Scores : public ::testing::Test {
protected:
    void SetUp() override {
        g_packageIndex.Clear();
        SetEarlierGameDataMissing(false);
        // Common cards 1 (rarity 2, awarded for fighter 3), 2 (rarity 1) and 5.
        fixtures::WriteText("data/csv/common/spellcard.csv",
                            Card(1, 2, {0, 0, 0, 0, 0, 0}, 3) + Card(2, 1) + Card(5, 1, {}, 3));
        fixtures::WriteText(
            "data/csv/bexla/spellcard.csv",
            Card(200, 1, {201, 1, 202, 5, 203, 9}) + Card(201, 3) + Card(202, 2) + Card(203, 1));
        fixtures::WriteText("data/csv/bexla/deck.csv", "200,200,1,201\n");
        fixtures::WriteText("data/csv/bexla/story.csv",
                            "2\n0,tovik,2\n10,11,250,10\n12,12,12,12\n0,DRENNA,1\n10,10,10,10\n");
        LoadCommonCards(255, 96, 96);
    }
    void TearDown() override {
        ReleaseCommonCards();
        SetReplayState(kReplayNone);
        SetEarlierGameDataMissing(false);
    }
    fixtures::TempDir dir_{true};
};

TEST_F(Scores, HandMadeFileLoadsFieldByField) {
    Bytes b;
    b.U32(0x100C8);
    // Mask 5; fighter progress [15] = 1; story unlocked [3] = 1; played [4] = 1.
    std::vector<uint8_t> progress(64, 0);
    progress[0] = 5;
    progress[4 + 15] = 1;
    progress[24 + 3] = 1;
    progress[44 + 4] = 1;
    b.Raw(progress);
    b.U32(2).U32(HashNameZ("data/bgm/x.ogg")).U32(0x1234);
    b.U32(1).U32(40);
    b.U32(2).U32(5).U32(2).U32(5).U32(9);  // a repeated id keeps its first count
    b.U32(20);
    b.U32(1).U32(201).U32(7);
    b.U32(2).U32(1).U32(2).U32(10).U32(3).U32(1).U32(0xFFFFFFFE);
    b.U32(1).U32(3).U32(10).U32(9).U32(9).U32(9);  // same opponent and card: dropped
    for (int f = 1; f < 20; ++f) b.U32(0).U32(0);
    fixtures::WriteBytes("scorevlk.dat", Pack(b.Get()));

    ScoreData s;
    ASSERT_TRUE(LoadScore(s));
    EXPECT_EQ(s.valid, 1);
    EXPECT_EQ(s.storyProgress, 5u);
    EXPECT_EQ(s.fighterProgress[15], 1);
    EXPECT_EQ(s.storyUnlocked[3], 1);
    EXPECT_EQ(s.storyUnlocked[16], 1);  // fighter 15's story cleared
    EXPECT_EQ(s.played[4], 1);
    EXPECT_TRUE(s.IsMusicHeard("DATA/BGM/X.OGG"));
    EXPECT_TRUE(s.IsStageSeen(40));
    EXPECT_TRUE(s.IsStageSeen(31));  // fixed unlocks rebuilt
    EXPECT_EQ(s.commonOwned, (std::map<uint32_t, uint32_t>{{5, 2}}));
    EXPECT_EQ(s.fighterOwned[0], (std::map<uint32_t, uint32_t>{{201, 7}}));
    ASSERT_EQ(s.records[0].size(), 1u);
    EXPECT_EQ(s.records[0][0].cardId, 10u);
    EXPECT_EQ(s.records[0][0].best, -2);
}

TEST_F(Scores, SavedFileFollowsTheLayout) {
    ScoreData s;
    SaveScore(s);  // not valid: nothing written
    EXPECT_FALSE(platform::PathExists("scorevlk.dat"));
    s.valid = 1;
    s.storyProgress = 0x102;
    s.played[19] = 1;
    s.AddHeardMusic("b");
    s.AddHeardMusic("a");
    s.seenStages = {9, 3};
    s.commonOwned = {{7, 1}, {2, 4}};
    s.fighterOwned[19] = {{300, 2}};
    s.records[1].push_back({4, 2, 11, 5, 6, -1});
    SaveScore(s);

    Bytes expected;
    expected.U32(200);
    std::vector<uint8_t> progress(64, 0);
    progress[0] = 2, progress[1] = 1, progress[44 + 19] = 1;
    expected.Raw(progress);
    std::vector<uint32_t> hashes = {HashNameZ("a"), HashNameZ("b")};
    std::sort(hashes.begin(), hashes.end());
    expected.U32(2).U32(hashes[0]).U32(hashes[1]);
    expected.U32(2).U32(3).U32(9);
    expected.U32(2).U32(2).U32(4).U32(7).U32(1);
    expected.U32(20);
    for (int f = 0; f < 20; ++f) {
        if (f == 19)
            expected.U32(1).U32(300).U32(2);
        else
            expected.U32(0);
        if (f == 1)
            expected.U32(1).U32(4).U32(2).U32(11).U32(5).U32(6).U32(0xFFFFFFFF);
        else
            expected.U32(0);
    }
    EXPECT_EQ(Unpack(fixtures::ReadBytes("scorevlk.dat")), expected.Get());
}

TEST_F(Scores, DamagedFilesAreKeptAsideAndTheRecordReset) {
    const std::vector<uint8_t> good = Pack(PlainWith(20, 201, 7));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin() + 1, good.end())});
    cases.push_back({"cut at the end", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0x55);
    cases.push_back({"a byte after the stream", longer});
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x08;
    cases.push_back({"bit-flipped", flipped});
    cases.push_back({"words after the last fighter", Pack(PlainWith(20, 201, 7).U32(0))});
    std::vector<uint8_t> fighters = PlainWith(0, 0, 0).Get();
    fighters[4 + 64 + 12] = 0xFF;  // 255 fighters in no words
    cases.push_back({"fighter count past the words", Pack(fighters)});
    Bytes huge;
    huge.U32(200).Raw(std::vector<uint8_t>(64, 0)).U32(140000);
    huge.Raw(std::vector<uint8_t>(140000 * 4, 0)).U32(0).U32(0).U32(0);
    cases.push_back({"plain content over 512 KB", Pack(huge.Get())});
    Bytes counts = PlainWith(0, 0, 0);
    std::vector<uint8_t> v = counts.Get();
    v[4 + 64 + 3] = 0x40;  // a million heard-music hashes
    cases.push_back({"count past the words", Pack(v)});

    int n = 0;
    for (const Case& c : cases) {
        fixtures::WriteBytes("scorevlk.dat", c.file);
        ScoreData s;
        EXPECT_FALSE(LoadScore(s)) << c.what;
        EXPECT_EQ(s.valid, 1) << c.what;
        EXPECT_EQ(s.fighterOwned[0].at(200), 2u) << c.what;  // the reset's defaults
        const std::string kept = "scorevlk.dat.bad" + (n ? std::to_string(n) : std::string());
        EXPECT_EQ(fixtures::ReadBytes(kept), c.file) << c.what;
        EXPECT_FALSE(platform::PathExists("scorevlk.dat")) << c.what;
        ++n;
    }
    // The next save writes a fresh file that loads.
    ScoreData s;
    LoadScore(s);
    SaveScore(s);
    ScoreData back;
    EXPECT_TRUE(LoadScore(back));
}

// A record far larger than its packed file still loads whole: the reader's
// buffer grows with the stream up to the limit.
TEST_F(Scores, ALargeRecordLoadsWhole) {
    Bytes b;
    b.U32(200).Raw(std::vector<uint8_t>(64, 0)).U32(120000);
    for (uint32_t i = 0; i < 120000; ++i) b.U32(i == 119999 ? 0xABCDEFu : i % 1000);
    b.U32(0).U32(0).U32(0);
    const std::vector<uint8_t> file = Pack(b.Get());
    ASSERT_LT(file.size() * 4, b.Get().size());
    fixtures::WriteBytes("scorevlk.dat", file);
    ScoreData s;
    ASSERT_TRUE(LoadScore(s));
    const std::set<uint32_t> heard = s.HeardMusic();
    EXPECT_TRUE(heard.count(999) && heard.count(0xABCDEFu));  // the last word read too
}

TEST_F(Scores, FightersPastTwentyAreReadAndNotKept) {
    fixtures::WriteBytes("scorevlk.dat", Pack(PlainWith(23, 203, 4).Get()));
    ScoreData s;
    ASSERT_TRUE(LoadScore(s));
    EXPECT_EQ(s.fighterOwned[0].at(203), 4u);
}

TEST_F(Scores, ResetOwnsTheDefaultDeckAndBuildsRecordsFromTheStoryTable) {
    ScoreData s;
    s.Reset();
    EXPECT_EQ(s.valid, 1);
    // 200 twice in the deck; 201 once; common card 1 at least 4.
    EXPECT_EQ(s.fighterOwned[0],
              (std::map<uint32_t, uint32_t>{{200, 2}, {201, 1}, {202, 0}, {203, 0}}));
    EXPECT_EQ(s.commonOwned, (std::map<uint32_t, uint32_t>{{1, 4}, {2, 0}, {5, 0}}));
    // Stage 1 (tovik = 1): ids 10, 11 and 12 below 200, the first column
    // of each kept; stage 2 (DRENNA = 2, any case): 10 again, another opponent.
    struct Expect {
        uint32_t opponent, column, id;
    };
    const Expect expected[] = {{1, 0, 10}, {1, 1, 11}, {1, 0, 12}, {2, 0, 10}};
    ASSERT_EQ(s.records[0].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.records[0][i].opponent, expected[i].opponent) << i;
        EXPECT_EQ(s.records[0][i].column, expected[i].column) << i;
        EXPECT_EQ(s.records[0][i].cardId, expected[i].id) << i;
    }
    EXPECT_EQ(s.played[0], 1);
    EXPECT_EQ(s.played[14], 1);
    EXPECT_EQ(s.played[18], 0);
    EXPECT_TRUE(s.IsMusicHeard("data/bgm/st22.ogg"));
    EXPECT_EQ(s.fighterList.size(), 18u);
}

TEST_F(Scores, TheEarlierGamesScoreIsImported) {
    Bytes old;
    old.U32(200).Raw(std::vector<uint8_t>(64, 0xFF));
    old.U32(1).U32(HashNameZ("data/bgm/old.ogg")).U32(1).U32(77);
    old.U32(1).U32(1).U32(50);  // common cards are skipped
    old.U32(15);
    old.U32(3).U32(200).U32(1).U32(201).U32(9).U32(999).U32(5);
    old.U32(1).U32(1).U32(0).U32(10).U32(0).U32(0).U32(0);
    for (int f = 1; f < 15; ++f) old.U32(0).U32(0);
    fixtures::WriteBytes("old/score.dat", Pack(old.Get()));
    fixtures::WriteText("configexvlk.ini", "[dornapath]\npath=" + dir_.File("old") + "\n");

    ScoreData s;
    EXPECT_FALSE(LoadScore(s));  // no own file: reset, with the import
    EXPECT_TRUE(s.IsMusicHeard("data/bgm/old.ogg"));
    EXPECT_TRUE(s.IsStageSeen(77));
    EXPECT_EQ(s.commonOwned.at(1), 4u);
    EXPECT_EQ(s.fighterOwned[0].at(200), 2u);  // the larger count stays
    EXPECT_EQ(s.fighterOwned[0].at(201), 9u);
    EXPECT_EQ(s.fighterOwned[0].count(999), 0u);
    EXPECT_EQ(s.storyProgress, 0u);  // the progress words are not kept

    fixtures::WriteBytes("old/score.dat", {1, 2, 3});  // does not inflate
    ScoreData plain;
    plain.Reset();
    EXPECT_FALSE(plain.IsMusicHeard("data/bgm/old.ogg"));
    EXPECT_TRUE(platform::PathExists("old/score.dat"));  // another game's file: left alone
}

TEST_F(Scores, ReducedFormWithdrawsTheEarlierGamesFightersAndStages) {
    SetEarlierGameDataMissing(true);
    ScoreData s;
    s.Reset();
    s.SetCharacterPlayed(2);
    EXPECT_EQ(s.played[2], 1);
    s.RebuildUnlocks();
    EXPECT_EQ(s.played[2], 0);
    EXPECT_EQ(s.played[3], 0);
    EXPECT_EQ(s.played[15], 1);
    EXPECT_FALSE(s.IsStageSeen(0));
    EXPECT_TRUE(s.IsStageSeen(10));
    EXPECT_FALSE(s.IsMusicHeard("data/bgm/st10.ogg"));
    EXPECT_EQ(s.fighterList, (std::vector<int32_t>{0, 1, 15, 16, 17}));
}

TEST_F(Scores, ClearingAStoryRecordsItAndSavesOutsidePlaybackOnly) {
    ScoreData s;
    s.Reset();
    SetReplayState(kReplayPlayBack);
    s.SetStoryProgress(15, 2);
    s.AddHeardMusic("data/bgm/new.ogg");
    s.SetCharacterPlayed(18);
    s.AddSeenStage(60);
    s.CountCardAttempt(0, 1, 10);
    EXPECT_EQ(s.storyProgress, 0u);
    EXPECT_FALSE(s.IsMusicHeard("data/bgm/new.ogg"));
    EXPECT_EQ(s.played[18], 0);
    EXPECT_FALSE(s.IsStageSeen(60));
    EXPECT_EQ(s.records[0][0].attempts, 0u);
    EXPECT_FALSE(platform::PathExists("scorevlk.dat"));

    SetReplayState(kReplayNone);
    s.SetStoryProgress(15, 2);
    EXPECT_EQ(s.storyProgress, 4u);
    EXPECT_EQ(s.fighterProgress[15], 4);
    EXPECT_EQ(s.storyUnlocked[16], 1);
    EXPECT_EQ(s.storyUnlocked[17], 0);
    ScoreData back;
    ASSERT_TRUE(LoadScore(back));
    EXPECT_EQ(back.fighterProgress[15], 4);

    s.CountCardAttempt(0, 1, 10);
    s.CountCardSuccess(0, 1, 10, -3);
    s.CountCardSuccess(0, 1, 10, 8);
    s.CountCardSuccess(0, 1, 10, 5);
    s.CountCardSuccess(0, 7, 10, 5);  // no such record
    EXPECT_EQ(s.records[0][0].attempts, 1u);
    EXPECT_EQ(s.records[0][0].successes, 3u);
    EXPECT_EQ(s.records[0][0].best, 8);
}

// Always two draws, so a network peer or a replay with other score data
// plays the same match.
TEST_F(Scores, RandomAwardDrawsARarityThenACandidate) {
    ScoreData s;
    s.Reset();
    // Candidates by rarity: 1 -> common 2, 5, then fighter 0's 200, 203;
    // 2 -> common 1, then 202; 3 -> 201; 4 and 5 -> none.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        savetest::ReferenceRandom reference(seed);
        const uint32_t r = reference.Int(100);
        const int rarity = r >= 50 ? 1 : r >= 20 ? 2 : r >= 6 ? 3 : r >= 2 ? 4 : 5;
        std::vector<uint32_t> candidates;
        if (rarity == 1) candidates = {20u << 16 | 2, 20u << 16 | 5, 200, 203};
        if (rarity == 2) candidates = {20u << 16 | 1, 202};
        if (rarity == 3) candidates = {201};
        s.ClearMatchCards();
        SeedRandom(seed);
        const bool awarded = s.AwardRandomCard();
        EXPECT_EQ(awarded, !candidates.empty()) << seed;
        if (candidates.empty()) {
            EXPECT_TRUE(s.wonThisMatch.empty()) << seed;
            // The pick is drawn all the same: the match generator moves by
            // two draws whatever cards this player's data holds.
            reference.Word();
        } else {
            const uint32_t pick = reference.Int(static_cast<uint32_t>(candidates.size()));
            EXPECT_EQ(s.wonThisMatch, std::set<uint32_t>{candidates[pick]}) << seed;
        }
        EXPECT_EQ(RandomUInt32(), reference.Word()) << seed;
    }
}

TEST_F(Scores, DefeatedDeckAndUsedCardDrawsComeInDeckOrder) {
    ScoreData s;
    s.Reset();
    const CardDeck deck = {200, 1, 203, 999};  // 1: a common card, skipped; 999: unknown
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        savetest::ReferenceRandom reference(seed);
        std::set<uint32_t> expected;
        // 200: its own coin, then related 201 (class 1, owned 1: never won),
        // 202 (class 5, owned 0) and 203 (class 9: never); all three are
        // drawn even when 202 wins, so the player's cards never change how
        // many numbers the roll takes.
        if (reference.Word() & 1) expected.insert(200);
        for (int i = 0; i < 3; ++i) {
            const uint32_t roll = reference.Int(100);
            if (i == 1 && roll < 10) expected.insert(202);
        }
        // 203: its coin and three related draws of class 0.
        if (reference.Word() & 1) expected.insert(203);
        for (int i = 0; i < 3; ++i) reference.Int(100);
        s.ClearMatchCards();
        SeedRandom(seed);
        s.RollDefeatedDeckCards(0, deck);
        EXPECT_EQ(s.wonThisMatch, expected) << seed;
        EXPECT_EQ(RandomUInt32(), reference.Word()) << seed;
    }
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        savetest::ReferenceRandom reference(seed);
        std::set<uint32_t> expected;
        if (reference.Int(2 + 3) == 0) expected.insert(200);  // owned twice
        if (reference.Int(0 + 3) == 0) expected.insert(203);
        s.ClearMatchCards();
        SeedRandom(seed);
        s.RollUsedCardDrops(0, deck);
        EXPECT_EQ(s.wonThisMatch, expected) << seed;
        EXPECT_EQ(RandomUInt32(), reference.Word()) << seed;
    }
    // The boss has no counts: it draws the same numbers and wins nothing.
    s.ClearMatchCards();
    s.RollDefeatedDeckCards(21, deck);
    s.RollUsedCardDrops(21, deck);
    EXPECT_TRUE(s.wonThisMatch.empty());
}

TEST_F(Scores, CommittedCardsAreCountedAndAFirstCopyIsMarkedNew) {
    ScoreData s;
    s.Reset();
    EXPECT_TRUE(s.AwardCommonCardFor(3));  // the first common card for fighter 3: id 1
    EXPECT_FALSE(s.AwardCommonCardFor(9));
    s.wonThisMatch.insert(202);
    s.wonThisMatch.insert(21u << 16 | 5);  // no counts for the boss: skipped
    std::string text;
    EXPECT_EQ(s.CommitWonCards(text), 3);
    EXPECT_EQ(text, "Card202<color FF8080> new</color><br>Card1<br>");
    EXPECT_EQ(s.fighterOwned[0].at(202), 1u);
    EXPECT_EQ(s.commonOwned.at(1), 5u);
    EXPECT_TRUE(s.wonThisMatch.empty());
    s.wonThisMatch.insert(202);
    EXPECT_EQ(s.CommitWonCards(text), 1);
    EXPECT_EQ(text, "Card202<br>");
}

TEST_F(Scores, ACrashWhileSavingLeavesTheOldFileWhole) {
    ScoreData s;
    s.Reset();
    SaveScore(s);
    const std::vector<uint8_t> before = fixtures::ReadBytes("scorevlk.dat");
    s.storyProgress = 3;
    EXPECT_TRUE(savetest::CrashWhileSaving([&] { SaveScore(s); }));
    EXPECT_EQ(fixtures::ReadBytes("scorevlk.dat"), before);
    ScoreData back;
    ASSERT_TRUE(LoadScore(back));
    EXPECT_EQ(back.storyProgress, 0u);
}

}  // namespace
