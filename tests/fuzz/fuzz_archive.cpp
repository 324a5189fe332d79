// Mounts arbitrary bytes as an archive and reads every entry it registers.
// The bytes live in an in-memory file that the reader opens by its path, so
// the product's own file code runs and nothing is left on disk.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Package.h"
#include "tests/fuzz/MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file("fuzz_archive");
    file.Set(data, size);
    const std::string& path = file.Path();

    g_packageIndex.Clear();
    std::vector<PackageDirectoryEntry> entries;
    std::string error;
    if (ReadPackageDirectory(path.c_str(), &entries, &error) == PackageDirectoryResult::kOk &&
        LoadPackageDirectory(path.c_str())) {
        for (const PackageDirectoryEntry& e : entries) {
            ResourceFile rf;
            if (!rf.Open(e.name.c_str())) continue;
            char buf[256];
            rf->Seek(-1, 2);
            rf->Read(buf, sizeof buf);
            rf->Seek(0, 0);
            while (rf->Read(buf, sizeof buf)) {
            }
        }
    }
    g_packageIndex.Clear();
    return 0;
}
