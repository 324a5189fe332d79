// datpack: packs a folder into a game archive, lists one, or extracts one.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tools/Archive.h"
#include "tools/Folder.h"
#include "tools/Formats.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: datpack create OUT.dat DIR [--convert]\n"
                 "       datpack list ARCHIVE\n"
                 "       datpack extract ARCHIVE DIR\n"
                 "--convert stores BMP, WAV, CSV and TXT files in the converted forms the game\n"
                 "reads (8-bit BMPs named palette* become .pal palettes).\n");
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "datpack: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    std::string error;

    if (command == "create" &&
        (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--convert") == 0))) {
        std::vector<tools::ArchiveEntry> entries;
        if (!tools::ReadFolder(argv[3], &entries, &error)) return Fail(error);
        if (argc == 5) {
            for (tools::ArchiveEntry& e : entries) {
                if (!tools::ConvertForPacking(&e.name, &e.data, &error))
                    return Fail(platform::Cp932ToUtf8(e.name) + ": " + error);
            }
        }
        if (!tools::WriteArchive(argv[2], entries, &error)) return Fail(error);
        return 0;
    }
    if (command == "list" && argc == 3) {
        std::vector<tools::ArchiveEntry> entries;
        if (!tools::ReadArchive(argv[2], &entries, &error))
            return Fail(std::string(argv[2]) + ": " + error);
        for (const tools::ArchiveEntry& e : entries)
            std::printf("%s\t%zu\n", platform::Cp932ToUtf8(e.name).c_str(), e.data.size());
        return 0;
    }
    if (command == "extract" && argc == 4) {
        std::vector<tools::ArchiveEntry> entries;
        if (!tools::ReadArchive(argv[2], &entries, &error))
            return Fail(std::string(argv[2]) + ": " + error);
        if (!tools::WriteFolder(argv[3], entries, &error)) return Fail(error);
        return 0;
    }
    return Usage();
}
