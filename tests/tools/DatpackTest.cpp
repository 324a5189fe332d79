#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string output;  // stdout and stderr
};

Result Datpack(const std::string& args) {
    const char* dir = std::getenv("VELKA_TOOLS_DIR");
    std::string tool = std::string(dir ? dir : "tools") + "/datpack";
    std::string command = tool + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Q(const std::string& s) { return "'" + s + "'"; }

TEST(Datpack, RoundTripsAFolderByteForByte) {
    fixtures::TempDir dir;
    std::mt19937 rng(7);
    std::string src = dir.File("src");
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"data/empty.bin", {}},
        {"data/csv/system/music.csv", {}},
        {"data/scene/title/\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB.bmp",
         {}},  // Japanese name
        {"top.txt", {}},
    };
    for (int i = 0; i < 20; ++i) files.push_back({"data/rand/f" + std::to_string(i) + ".raw", {}});
    for (auto& [name, bytes] : files) {
        if (name != "data/empty.bin") {
            bytes.resize(rng() % 70000);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        }
        fixtures::WriteBytes(src + "/" + name, bytes);
    }
    std::string archive = dir.File("out.dat");
    Result create = Datpack("create " + Q(archive) + " " + Q(src));
    ASSERT_EQ(create.exitCode, 0) << create.output;

    Result list = Datpack("list " + Q(archive));
    ASSERT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(
        list.output.find("data/csv/system/music.csv\t" + std::to_string(files[1].second.size())),
        std::string::npos);
    EXPECT_NE(list.output.find("data/empty.bin\t0"), std::string::npos);

    std::string out = dir.File("out");
    Result extract = Datpack("extract " + Q(archive) + " " + Q(out));
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(fixtures::ReadBytes(out + "/" + name), bytes) << name;
    size_t count = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) count += e.is_regular_file();
    EXPECT_EQ(count, files.size());
}

TEST(Datpack, DamagedArchivesGiveOneLineAndExitOne) {
    fixtures::TempDir dir;
    std::vector<uint8_t> good = tools::BuildArchive({{"data/a.bin", std::vector<uint8_t>(100, 1)},
                                                     {"data/b.bin", std::vector<uint8_t>(50, 2)}});
    for (size_t cut : {size_t{0}, size_t{3}, size_t{10}, good.size() - 1}) {
        std::string path = dir.File("cut.dat");
        fixtures::WriteBytes(
            path, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)));
        for (const char* verb : {"list", "extract"}) {
            std::string args =
                std::string(verb) + " " + Q(path) + (verb[0] == 'e' ? " " + Q(dir.File("x")) : "");
            Result r = Datpack(args);
            EXPECT_EQ(r.exitCode, 1) << verb << " cut at " << cut;
            EXPECT_EQ(r.output.rfind("datpack: ", 0), 0u) << r.output;
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
    }
    EXPECT_EQ(Datpack("list " + Q(dir.File("missing.dat"))).exitCode, 1);
    EXPECT_EQ(Datpack("bogus").exitCode, 2);
}

TEST(Datpack, ExtractRefusesNamesOutsideTheFolder) {
    fixtures::TempDir dir;
    std::string archive = dir.File("evil.dat");
    ASSERT_TRUE(tools::WriteArchive(archive, {{"../escaped.txt", {'x'}}}, nullptr));
    Result r = Datpack("extract " + Q(archive) + " " + Q(dir.File("out")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(fs::exists(dir.File("escaped.txt")));
    ASSERT_TRUE(tools::WriteArchive(archive, {{"/abs.txt", {'x'}}}, nullptr));
    EXPECT_EQ(Datpack("extract " + Q(archive) + " " + Q(dir.File("out"))).exitCode, 1);
}

}  // namespace
