// Archive speed: entry reads against a plain memcpy, mounting and lookups.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Package.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"

namespace {

constexpr size_t kEntryBytes = 4 << 20;

struct ArchiveFixture {
    fixtures::TempDir dir;
    std::string big;
    std::string many;
    std::vector<std::string> names;

    ArchiveFixture() {
        std::vector<uint8_t> payload(kEntryBytes);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 31);
        big = dir.File("big.dat");
        tools::WriteArchive(big, {{"data/big.bin", payload}}, nullptr);

        std::vector<tools::ArchiveEntry> entries;
        for (int i = 0; i < 10000; ++i) {
            std::string name = "data/character/fighter" + std::to_string(i % 21) + "/frame" +
                               std::to_string(i) + ".cv2";
            names.push_back(name);
            entries.push_back({name, std::vector<uint8_t>(16, static_cast<uint8_t>(i))});
        }
        many = dir.File("many.dat");
        tools::WriteArchive(many, entries, nullptr);
    }
};

ArchiveFixture& Fixture() {
    static ArchiveFixture f;
    return f;
}

void BM_PackageEntryRead(benchmark::State& state) {
    ArchiveFixture& f = Fixture();
    g_packageIndex.Clear();
    LoadPackageDirectory(f.big.c_str());
    std::vector<uint8_t> out(kEntryBytes);
    for (auto _ : state) {
        ResourceFile rf;
        rf.Open("data/big.bin");
        rf->Read(out.data(), static_cast<uint32_t>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntryBytes);
    g_packageIndex.Clear();
}
BENCHMARK(BM_PackageEntryRead)->Unit(benchmark::kMillisecond);

void BM_PlainMemcpy(benchmark::State& state) {
    std::vector<uint8_t> in(kEntryBytes, 7), out(kEntryBytes);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntryBytes);
}
BENCHMARK(BM_PlainMemcpy)->Unit(benchmark::kMillisecond);

void BM_Mount10000Entries(benchmark::State& state) {
    ArchiveFixture& f = Fixture();
    for (auto _ : state) {
        g_packageIndex.Clear();
        LoadPackageDirectory(f.many.c_str());
    }
    g_packageIndex.Clear();
}
BENCHMARK(BM_Mount10000Entries)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state) {
    ArchiveFixture& f = Fixture();
    g_packageIndex.Clear();
    LoadPackageDirectory(f.many.c_str());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_packageIndex.Find(f.names[i].c_str()));
        i = (i + 7919) % f.names.size();
    }
    g_packageIndex.Clear();
}
BENCHMARK(BM_Lookup);

}  // namespace
