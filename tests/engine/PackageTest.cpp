#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/ScrambleKeys.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"

namespace {

std::vector<uint8_t> TextBytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::string ReadAll(ResourceFile& f) {
    std::string out;
    char buf[7];
    while (f->Read(buf, sizeof buf) && f->GetBytesRead() > 0) out.append(buf, f->GetBytesRead());
    return out;
}

std::string Open(const char* name) {
    ResourceFile f;
    if (!f.Open(name)) return "<none>";
    return ReadAll(f);
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override { g_packageIndex.Clear(); }
    void TearDown() override { g_packageIndex.Clear(); }

    std::string Archive(const std::string& file, const std::vector<tools::ArchiveEntry>& entries) {
        std::string path = dir_.File(file);
        std::string error;
        EXPECT_TRUE(tools::WriteArchive(path, entries, &error)) << error;
        return path;
    }

    fixtures::TempDir dir_{true};
};

TEST_F(PackageTest, LaterMountWinsWhateverTheLetterCase) {
    std::string a = Archive(
        "a.dat", {{"data/one.txt", TextBytes("first")}, {"data/only_a.txt", TextBytes("A")}});
    std::string b = Archive("b.dat", {{"DATA/ONE.TXT", TextBytes("second")}});
    ASSERT_TRUE(LoadPackageDirectory(a.c_str()));
    ASSERT_TRUE(LoadPackageDirectory(b.c_str()));
    EXPECT_EQ(g_packageIndex.MountedCount(), 2u);
    EXPECT_EQ(Open("data/one.txt"), "second");
    EXPECT_EQ(Open("Data/One.Txt"), "second");
    EXPECT_EQ(Open("data/only_a.txt"), "A");
    EXPECT_EQ(g_packageIndex.Find("data/one.txt")->name,
              "data/one.txt");  // case of the first mount
    EXPECT_EQ(g_packageIndex.EntryCount(), 2u);
}

TEST_F(PackageTest, HashChainRules) {
    // '!' and 0x01, '1' and 0x11 differ only in bit 5: these names share a hash.
    ASSERT_EQ(HashNameZ("x!1"), HashNameZ("x!\x11"));
    ASSERT_EQ(HashNameZ("x!1"), HashNameZ("x\x01\x11"));
    std::string single = Archive("s.dat", {{"y!1", TextBytes("single")}});
    ASSERT_TRUE(LoadPackageDirectory(single.c_str()));
    EXPECT_EQ(Open("y\x01\x11"), "single");  // a one-entry chain is not name-checked

    std::string chain =
        Archive("c.dat", {{"x!1", TextBytes("one")}, {"x!\x11", TextBytes("eleven")}});
    ASSERT_TRUE(LoadPackageDirectory(chain.c_str()));
    EXPECT_EQ(Open("x!1"), "one");
    EXPECT_EQ(Open("x!\x11"), "eleven");
    EXPECT_EQ(Open("x\x01\x11"), "<none>");  // longer chain: names must match
    EXPECT_EQ(Open("not/there"), "<none>");
}

TEST_F(PackageTest, ReadsAreClippedAndSeekFollowsTheEntry) {
    std::string a = Archive("a.dat", {{"pre", TextBytes("xxxxxxxx")},
                                      {"e", TextBytes("0123456789")},
                                      {"post", TextBytes("yy")}});
    ASSERT_TRUE(LoadPackageDirectory(a.c_str()));
    ResourceFile f;
    ASSERT_TRUE(f.Open("e"));
    EXPECT_EQ(f->GetSize(), 10u);
    char buf[32] = {};
    ASSERT_TRUE(f->Read(buf, 4));
    EXPECT_EQ(std::string(buf, 4), "0123");
    ASSERT_TRUE(f->Read(buf, 32));  // more than remain: exactly the rest
    EXPECT_EQ(f->GetBytesRead(), 6u);
    EXPECT_EQ(std::string(buf, 6), "456789");
    EXPECT_FALSE(f->Read(buf, 1));
    EXPECT_EQ(f->GetBytesRead(), 0u);

    EXPECT_EQ(f->Seek(7, 0), 7u);
    ASSERT_TRUE(f->Read(buf, 32));
    EXPECT_EQ(std::string(buf, f->GetBytesRead()), "789");
    EXPECT_EQ(f->Seek(0, 2), 10u);
    EXPECT_EQ(f->Seek(3, 2), 7u);
    EXPECT_EQ(f->Seek(-2, 1), 5u);
    EXPECT_EQ(f->Seek(4, 3), 0u);
    EXPECT_EQ(f->Seek(0, 1), 5u);  // the unknown origin moved nothing

    // Before the entry's start nothing is read, never the previous entry's bytes.
    f->Seek(-3, 0);
    EXPECT_FALSE(f->Read(buf, 5));
    EXPECT_EQ(f->GetBytesRead(), 0u);
    f->Seek(100, 0);
    EXPECT_FALSE(f->Read(buf, 5));
}

TEST(EntryScrambling, WideXorMatchesAByteLoop) {
    // Lengths around the 16- and 64-byte steps, at aligned and odd addresses;
    // the guard bytes around the span stay untouched.
    for (size_t length : {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 1000, 4099})
        for (size_t shift : {0, 1, 7, 8, 15})
            for (uint8_t key : {0x00, 0x23, 0x8C, 0xFF}) {
                std::vector<uint8_t> buffer(length + shift + 16);
                for (size_t i = 0; i < buffer.size(); ++i)
                    buffer[i] = static_cast<uint8_t>(i * 37 + 11);
                std::vector<uint8_t> expected = buffer;
                for (size_t i = shift; i < shift + length; ++i) expected[i] ^= key;
                scramble::XorEntryBytes(buffer.data() + shift, length, key);
                EXPECT_EQ(buffer, expected) << length << " bytes at +" << shift << ", key " << +key;
            }
}

TEST_F(PackageTest, LargeReadsFromAnyPositionMatchTheData) {
    // Offsets set the key: two entries with different keys, read whole and
    // from odd positions, so the wide steps start unaligned and end in a tail.
    std::vector<uint8_t> big(200003), other(70001);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<uint8_t>(i * 7 + 3);
    std::string a = Archive("a.dat", {{"odd", TextBytes("x")}, {"big", big}, {"other", other}});
    ASSERT_TRUE(LoadPackageDirectory(a.c_str()));
    struct Case {
        const char* name;
        const std::vector<uint8_t>* data;
        int32_t position;
        uint32_t length;
    };
    for (const Case& c : {Case{"big", &big, 0, 200003}, Case{"big", &big, 12345, 150000},
                          Case{"big", &big, 65535, 65538}, Case{"big", &big, 199000, 5000},
                          Case{"other", &other, 3, 70001}}) {
        ResourceFile f;
        ASSERT_TRUE(f.Open(c.name));
        f->Seek(c.position, 0);
        std::vector<uint8_t> out(c.length);
        ASSERT_TRUE(f->Read(out.data(), c.length));
        const size_t expected = std::min<size_t>(c.length, c.data->size() - c.position);
        ASSERT_EQ(f->GetBytesRead(), expected) << c.name << " at " << c.position;
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<ptrdiff_t>(expected),
                               c.data->begin() + c.position))
            << c.name << " at " << c.position;
    }
}

TEST_F(PackageTest, EmptyArchiveMountsAndDiskIsNoLongerRead) {
    fixtures::WriteText(dir_.File("plain.txt"), "on disk");
    EXPECT_EQ(Open("plain.txt"), "on disk");  // nothing mounted: the disk
    std::string a = Archive("a.dat", {});
    ASSERT_TRUE(LoadPackageDirectory(a.c_str()));
    EXPECT_EQ(g_packageIndex.MountedCount(), 1u);
    EXPECT_EQ(Open("plain.txt"), "<none>");  // mounted: archives only
}

TEST_F(PackageTest, MountingReseedsTheGenerator) {
    std::string a = Archive("a.dat", {{"n", TextBytes("v")}});
    SeedRandom(1234);
    uint32_t before = RandomUInt32();
    SeedRandom(1234);
    ASSERT_TRUE(LoadPackageDirectory(a.c_str()));
    EXPECT_NE(RandomUInt32(), before);
}

TEST_F(PackageTest, MissingArchiveChangesNothing) {
    EXPECT_FALSE(LoadPackageDirectory(dir_.File("none.dat").c_str()));
    EXPECT_EQ(g_packageIndex.MountedCount(), 0u);
}

TEST_F(PackageTest, MalformedArchivesAreRefusedWhole) {
    std::vector<uint8_t> good =
        tools::BuildArchive({{"data/a", TextBytes("abc")}, {"data/b", TextBytes("defg")}});
    const uint32_t dirSize = 2 * 9 + 12;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    cases.push_back({"short header", {good.begin(), good.begin() + 4}});
    cases.push_back({"directory cut", {good.begin(), good.begin() + 6 + dirSize - 1}});
    cases.push_back({"last entry's data cut", {good.begin(), good.end() - 1}});
    {
        std::vector<uint8_t> more = good;
        more[0] = 3;  // three entries claimed, two present
        cases.push_back({"count past the directory", more});
    }
    {
        std::vector<uint8_t> huge = good;
        huge[5] = 0x7F;  // directory size far past the file
        cases.push_back({"directory size past the file", huge});
    }
    for (const Case& c : cases) {
        std::string path = dir_.File("bad.dat");
        fixtures::WriteBytes(path, c.bytes);
        EXPECT_FALSE(LoadPackageDirectory(path.c_str())) << c.what;
        EXPECT_EQ(g_packageIndex.MountedCount(), 0u) << c.what;
        EXPECT_EQ(g_packageIndex.EntryCount(), 0u) << c.what;
    }
    fixtures::WriteBytes(dir_.File("good.dat"), good);
    EXPECT_TRUE(LoadPackageDirectory(dir_.File("good.dat").c_str()));
}

// A game's own archive that holds nothing is refused as damaged, with the
// reason; the plain mount still takes it.
TEST_F(PackageTest, AGameArchiveHoldingNothingIsRefused) {
    const std::vector<uint8_t> none = tools::BuildArchive({});
    const std::vector<uint8_t> allZero(4096, 0);
    for (const std::vector<uint8_t>* bytes : {&none, &allZero}) {
        SCOPED_TRACE(bytes->size());
        const std::string path = dir_.File("empty.dat");
        fixtures::WriteBytes(path, *bytes);
        std::string error;
        EXPECT_FALSE(MountGameArchive(path.c_str(), &error));
        EXPECT_EQ(error, "holds no entries");
        EXPECT_EQ(g_packageIndex.MountedCount(), 0u);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(MountGameArchive(path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "archive " + path + ": holds no entries\n");
        EXPECT_TRUE(LoadPackageDirectory(path.c_str()));
        g_packageIndex.Clear();
    }
    const std::string good = Archive("good.dat", {{"n", TextBytes("v")}});
    EXPECT_TRUE(MountGameArchive(good.c_str()));
    EXPECT_EQ(Open("n"), "v");
}

// An archive's name held by a FIFO or a folder is refused at once, and said
// even for an archive whose absence is not (one logged by the mount).
TEST_F(PackageTest, AnArchiveThatIsNotARegularFileIsRefusedAtOnce) {
    const std::string fifo = dir_.File("fifo.dat");
    fixtures::MakeFifo(fifo);
    const std::string folder = dir_.File("folder.dat");
    std::filesystem::create_directory(folder);
    for (const auto& named : {std::pair{fifo, "a FIFO"}, std::pair{folder, "a folder"}}) {
        const std::string& path = named.first;
        const char* kind = named.second;
        SCOPED_TRACE(path);
        std::string error;
        bool mounted = true;
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(
            fifo, [&] { mounted = MountGameArchive(path.c_str(), &error); }));
        EXPECT_FALSE(mounted);
        EXPECT_EQ(error, std::string("not a regular file (") + kind + ")");
        testing::internal::CaptureStderr();
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(
            fifo, [&] { mounted = LoadPackageDirectory(path.c_str()); }));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "archive " + path + ": " + error + "\n");
        EXPECT_FALSE(mounted);
        EXPECT_EQ(g_packageIndex.MountedCount(), 0u);
    }
}

// An archive assembled byte by byte from the documented layout and scrambling
// rules, independently of the packer.
TEST_F(PackageTest, HandMadeArchive) {
    const std::string name = "data/x.bin";
    const std::vector<uint8_t> payload = {0x00, 0x10, 0xFF, 0x7E};
    const uint32_t dirSize = 9 + static_cast<uint32_t>(name.size());
    const uint32_t offset = 6 + dirSize;
    fixtures::Bytes dir;
    dir.U32(offset)
        .U32(static_cast<uint32_t>(payload.size()))
        .U8(static_cast<uint32_t>(name.size()))
        .Str(name);
    std::vector<uint8_t> d = dir.Get();
    SeedRandom(dirSize + scramble::kDirectorySeedAdd);
    for (auto& b : d) b ^= static_cast<uint8_t>(RandomUInt32() & 0xFF);
    uint8_t key = scramble::kDirectoryKeyStart, step = scramble::kDirectoryStepStart;
    for (auto& b : d) {
        b ^= key;
        key += step;
        step += scramble::kDirectoryStepAdd;
    }
    fixtures::Bytes file;
    file.U16(1).U32(dirSize).Raw(d);
    for (uint8_t b : payload) file.U8(b ^ scramble::EntryKey(offset));
    fixtures::WriteBytes(dir_.File("h.dat"), file);

    ASSERT_TRUE(LoadPackageDirectory(dir_.File("h.dat").c_str()));
    ResourceFile f;
    ASSERT_TRUE(f.Open("DATA/X.BIN"));
    uint8_t buf[8];
    ASSERT_TRUE(f->Read(buf, sizeof buf));
    ASSERT_EQ(f->GetBytesRead(), payload.size());
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), payload);
}

}  // namespace
