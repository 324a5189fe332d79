// Reading a folder tree into archive entries and writing entries back out.
#pragma once

#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

// Every regular file below dir, named relative to it with "/" separators and
// converted to code page 932, in byte order of the names.
bool ReadFolder(const std::string& dir, std::vector<ArchiveEntry>* entries, std::string* error);

// Writes each entry under dir. Names that are absolute or climb out of dir
// with ".." are refused.
bool WriteFolder(const std::string& dir, const std::vector<ArchiveEntry>& entries,
                 std::string* error);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tools
