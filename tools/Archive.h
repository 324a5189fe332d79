// Writing and reading package archives for the packer and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ArchiveEntry {
    std::string name;  // code page 932, "/" separators
    std::vector<uint8_t> data;
};

// The archive bytes for these entries, scrambled as the game reads them.
// Throws std::runtime_error when a name is longer than 255 bytes or there are
// more than 65,535 entries.
std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries);
bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries,
                  std::string* error);

// Every entry of an archive file, unscrambled; false with a one-line reason
// for a damaged or truncated archive. Uses (and re-seeds) the global generator.
bool ReadArchive(const std::string& path, std::vector<ArchiveEntry>* entries, std::string* error);

}  // namespace tools
