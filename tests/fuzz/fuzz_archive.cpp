// Mounts arbitrary bytes as an archive and reads every entry it registers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_archive_" + std::to_string(getpid()) + ".dat";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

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
