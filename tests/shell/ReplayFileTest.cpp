#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/GameState.h"
#include "shell/ReplayFile.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ReplayTestSupport.h"

namespace {

using replaytest::ReplayEnvironment;
using replaytest::VersusReplayBytes;

// Offsets into the fixture of VersusReplayBytes.
constexpr size_t kHeader = 4;
constexpr size_t kP1 = kHeader + 10;         // character, palette, deck length, 3 ids, side...
constexpr size_t kP1Side = kP1 + 2 + 4 + 6;  // side, control, option
constexpr size_t kP2 = kP1Side + 3;
constexpr size_t kMatchTail = kP2 + 2 + 4 + 4 + 3;  // difficulty, stage, music, seed
constexpr size_t kWordCount = kMatchTail + 3 + 4;

std::vector<uint8_t> With(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> patch) {
    std::memcpy(bytes.data() + at, patch.data(), patch.size());
    return bytes;
}

std::vector<uint8_t> U32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

TEST(ReplayFile, VersionWordRule) {
    struct Case {
        bool earlierDataMissing;
        uint32_t version;
        bool plays;
    };
    const Case cases[] = {
        {false, 200, true},     {false, 0x100C8, true},  // full game: low 16 bits
        {false, 201, false},    {false, 0x200C9, false},
        {true, 0x100C8, true},  {true, 200, false},  // the reduced form plays only its own
        {true, 0x200C8, false},
    };
    for (const Case& c : cases) {
        ReplayEnvironment env(c.earlierDataMissing);
        const std::vector<uint8_t> bytes = VersusReplayBytes(c.version);
        std::string error;
        EXPECT_EQ(ParseReplayFile(bytes.data(), bytes.size(), nullptr, nullptr, &error), c.plays)
            << c.version << " missing=" << c.earlierDataMissing;
        EXPECT_EQ(error.empty(), c.plays);
    }
}

// Each damaged file is refused with a message; the records loaded before stay
// untouched and the file name is emptied.
TEST(ReplayFile, DamagedFilesAreRefusedAndLoseNothing) {
    ReplayEnvironment env;
    fixtures::TempDir dir(true);
    const std::vector<uint8_t> good = VersusReplayBytes();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"no matches", With(good, kHeader + 7, {0})},
        {"more matches than held", With(good, kHeader + 7, {2})},
        {"deck longer than the file", With(good, kP1 + 2, U32(0xFFFFFFFF))},
        {"deck one card too long", With(good, kP1 + 2, U32(4))},
        {"deck past what a match is given", With(good, kP2 + 2, U32(kReplayMaxDeckCards + 1))},
        {"no input word in any match", With(good, kWordCount, U32(0))},
        {"too many words", With(good, kWordCount, U32(kReplayMaxWords + 1))},
        {"words beyond the file", With(good, kWordCount, U32(5))},
        {"fighter 20", With(good, kP1, {20})},
        {"fighter 22", With(good, kP2, {22})},
        {"palette 8", With(good, kP1 + 1, {8})},
        {"side 2", With(good, kP2 + 2 + 4 + 4, {2})},
        {"control kind 4", With(good, kP1Side + 1, {4})},
        {"difficulty 4", With(good, kMatchTail, {4})},
        {"stage 128", With(good, kMatchTail + 1, {128})},
    };
    // Every cut of the file short of its end.
    for (size_t n = 1; n < good.size(); ++n)
        cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + n)});

    fixtures::WriteBytes(dir.File("good.rep"), good);
    for (const Case& c : cases) {
        ReplayRecorder rec;
        ASSERT_TRUE(rec.LoadReplayFile("good.rep"));
        const ReplayMatch before = rec.GetMatch(0);
        fixtures::WriteBytes(dir.File("bad.rep"), c.bytes);
        EXPECT_FALSE(rec.LoadReplayFile("bad.rep")) << c.what << " " << c.bytes.size();
        EXPECT_FALSE(rec.GetLoadError().empty()) << c.what;
        EXPECT_EQ(rec.GetFileName(), "") << c.what;
        EXPECT_EQ(rec.GetMatchCount(), 1u) << c.what;
        EXPECT_EQ(rec.GetMatch(0), before) << c.what;
    }

    ReplayRecorder rec;
    EXPECT_FALSE(rec.LoadReplayFile("missing.rep"));
    EXPECT_EQ(rec.GetLoadError(), "the file cannot be opened");
    // Valid edge values still load: the boss, palette 7, difficulty 3,
    // stage 127, the last control kind, an empty deck and a single word.
    std::vector<uint8_t> edge = With(good, kP2, {21, 7});
    edge = With(edge, kMatchTail, {3, 127});
    edge = With(edge, kP1Side + 1, {3});
    ASSERT_TRUE(ParseReplayFile(edge.data(), edge.size(), nullptr, nullptr, nullptr));
    fixtures::Bytes bare;
    bare.U32(200).U8(0).U8(0).U8(1).U8(1).U8(7).U8(0).U8(0).U8(1).U8(0).U8(0);
    for (int p = 0; p < 2; ++p) bare.U8(0).U8(0).U32(0).U8(p).U8(1).U8(0);
    bare.U8(0).U8(0).U8(0).U32(1).U32(1).U16(0);
    fixtures::WriteBytes(dir.File("bare.rep"), bare);
    ASSERT_TRUE(rec.LoadReplayFile("bare.rep")) << rec.GetLoadError();
    BattleSetup s;
    rec.LoadMatchSetup(0, &s);
    EXPECT_TRUE(s.players[0].deck.empty());
    EXPECT_EQ(s.players[0].input, nullptr);
    EXPECT_FALSE(rec.IsPlaybackDone());
    rec.PopCurrentInput();
    EXPECT_TRUE(rec.IsPlaybackDone());
}

// Only what the header and the records count is read: a replay followed by
// gigabytes (a sparse file here) loads at once and plays as the bare one,
// and the list reads its version word just as fast. Counts that need more
// bytes than the file has are refused with one line.
// What the process has read through read calls so far (/proc/self/io's rchar).
uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

TEST(ReplayFile, AReplayOfAnySizeIsReadAsFarAsItsCountsOnly) {
    ReplayEnvironment env;
    fixtures::TempDir dir(true);
    const std::vector<uint8_t> good = VersusReplayBytes();
    fixtures::WriteBytes(dir.File("good.rep"), good);
    fixtures::WriteBytes(dir.File("big.rep"), good);
    std::filesystem::resize_file(dir.File("big.rep"), 3ull << 30);
    ReplayRecorder plain, big;
    ASSERT_TRUE(plain.LoadReplayFile("good.rep"));
    // Bytes the process read, not time: the load reads only what the counts
    // name, so it reads kilobytes of the 3 GiB.
    const uint64_t before = BytesReadSoFar();
    ASSERT_TRUE(big.LoadReplayFile("big.rep")) << big.GetLoadError();
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("big.rep"), 200);
    EXPECT_LT(BytesReadSoFar() - before, 1u << 20);
    EXPECT_EQ(big.GetMatch(0), plain.GetMatch(0));
    EXPECT_EQ(big.GetHeader(), plain.GetHeader());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"words", With(good, kWordCount, U32(kReplayMaxWords)),
         "match 1 of 1: 8388608 input words are more than the file holds"},
        {"deck", With(good, kP1 + 2, U32(kReplayMaxDeckCards)),
         "match 1 of 1: first player: deck of 255 cards is longer than the file"},
        {"matches", With(good, kHeader + 7, {255}), "match 2 of 255: the record ends early"},
    };
    for (const Case& c : cases) {
        fixtures::WriteBytes(dir.File("short.rep"), c.bytes);
        ReplayRecorder rec;
        EXPECT_FALSE(rec.LoadReplayFile("short.rep")) << c.what;
        EXPECT_EQ(rec.GetLoadError(), c.error) << c.what;
    }
}

// `matches` copies of the fixture's record, each counting `words` input
// words left as holes in the file, which is then made `size` bytes long if
// that is more: gigabytes that cost nothing on disk.
void WriteSparseReplay(const std::string& path, uint8_t matches, uint32_t words,
                       uint64_t size = 0) {
    std::vector<uint8_t> head = VersusReplayBytes();
    const std::vector<uint8_t> record(head.begin() + kP1, head.begin() + kWordCount);
    head.resize(kP1);
    head[kHeader + 7] = matches;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(kP1));
    uint64_t at = kP1;
    for (int m = 0; m < matches; ++m) {
        out.seekp(static_cast<std::streamoff>(at));
        out.write(reinterpret_cast<const char*>(record.data()),
                  static_cast<std::streamsize>(record.size()));
        const std::vector<uint8_t> count = U32(words);
        out.write(reinterpret_cast<const char*>(count.data()), 4);
        at += record.size() + 4 + 2 * uint64_t{words};
    }
    out.close();
    std::filesystem::resize_file(path, std::max(at, size));
}

// A file can hold any count, so the counts are bounded by what a replay holds
// in all its matches, not by the file: past the bound the load stops before
// it reads the words, and the records loaded before stay.
TEST(ReplayFile, InputWordsPastWhatAReplayHoldsAreRefusedBeforeTheyAreRead) {
    ReplayEnvironment env;
    fixtures::TempDir dir(true);
    fixtures::WriteBytes(dir.File("good.rep"), VersusReplayBytes());
    constexpr uint64_t kMiB = 1 << 20;
    const std::string tooMany = " input words are more than a replay holds (8388608)";
    struct Case {
        const char* what;
        uint8_t matches;
        uint32_t words;
        uint64_t size;
        std::string error;  // empty: it loads
        uint64_t mostRead;
    };
    const Case cases[] = {
        {"3 GiB, the first match asking for 2^30 - 1", 1, 0x3FFFFFFF, 3ull << 30,
         "match 1 of 1: 1073741823" + tooMany, kMiB},
        {"255 matches asking for 2^30 - 1", 255, 0x3FFFFFFF, 0,
         "match 1 of 255: 1073741823" + tooMany, kMiB},
        {"255 matches asking for the most each", 255, kReplayMaxWords, 0,
         "match 2 of 255: 8388608 input words after 8388608 in the matches before are more "
         "than a replay holds (8388608)",
         2 * kReplayMaxWords + kMiB},
        {"one word past the bound", 1, kReplayMaxWords + 1, 0, "match 1 of 1: 8388609" + tooMany,
         kMiB},
        {"the bound in one match", 1, kReplayMaxWords, 0, "", 2 * kReplayMaxWords + kMiB},
        {"the bound over two matches", 2, kReplayMaxWords / 2, 0, "", 2 * kReplayMaxWords + kMiB},
    };
    for (const Case& c : cases) {
        WriteSparseReplay(dir.File("big.rep"), c.matches, c.words, c.size);
        ReplayRecorder rec;
        ASSERT_TRUE(rec.LoadReplayFile("good.rep"));
        const ReplayMatch before = rec.GetMatch(0);
        const uint64_t read = BytesReadSoFar();
        EXPECT_EQ(rec.LoadReplayFile("big.rep"), c.error.empty()) << c.what;
        EXPECT_LT(BytesReadSoFar() - read, c.mostRead) << c.what;
        EXPECT_EQ(rec.GetLoadError(), c.error) << c.what;
        if (c.error.empty()) {
            ASSERT_EQ(rec.GetMatchCount(), c.matches) << c.what;
            EXPECT_EQ(rec.UnplayedWordCount(), c.words) << c.what;
        } else {
            EXPECT_EQ(rec.GetMatchCount(), 1u) << c.what;
            EXPECT_EQ(rec.GetMatch(0), before) << c.what;
        }
    }
}

// A deck longer than any a match is given is refused by its count, before
// a card is read: the first 20 bytes of a replay with the first deck's count
// made 0x50000000, in a sparse file of 3 GiB that could hold that many.
TEST(ReplayFile, ADeckPastWhatAMatchIsGivenIsRefusedBeforeItIsRead) {
    ReplayEnvironment env;
    fixtures::TempDir dir(true);
    std::vector<uint8_t> bytes = With(VersusReplayBytes(), kP1 + 2, U32(0x50000000));
    bytes.resize(kP1 + 6);
    fixtures::WriteBytes(dir.File("deck.rep"), bytes);
    std::filesystem::resize_file(dir.File("deck.rep"), 3ull << 30);
    ReplayRecorder rec;
    const uint64_t before = BytesReadSoFar();
    EXPECT_FALSE(rec.LoadReplayFile("deck.rep"));
    EXPECT_LT(BytesReadSoFar() - before, 1u << 20);
    EXPECT_EQ(rec.GetLoadError(),
              "match 1 of 1: first player: deck of 1342177280 cards is too long");
}

TEST(ReplayFile, ReadFileVersion) {
    fixtures::TempDir dir(true);
    fixtures::WriteBytes(dir.File("three.rep"), {0xC8, 0, 0});
    fixtures::WriteBytes(dir.File("four.rep"), {0xC8, 0, 1, 0});
    fixtures::WriteBytes(dir.File("high.rep"), {0xFF, 0xFF, 0xFF, 0xFF, 1});
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("missing.rep"), -1);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("three.rep"), -1);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("four.rep"), 0x100C8);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("high.rep"), 0xFFFFFFFF);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("FOUR.REP"), 0x100C8);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion(dir.File("four.rep")), 0x100C8);
}

}  // namespace
