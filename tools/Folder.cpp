#include "tools/Folder.h"

#include <algorithm>
#include <filesystem>

#include "platform/File.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace tools {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    platform::File file = platform::File::OpenRead(path);
    if (!file.IsOpen()) return false;
    int64_t size = file.Size();
    if (size < 0 || size > 0xFFFFFFFFll) return false;
    bytes->resize(static_cast<size_t>(size));
    uint32_t moved = 0;
    return size == 0 ||
           (file.Read(bytes->data(), static_cast<uint32_t>(size), &moved) && moved == size);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::MakeSureDirectoryPathExists(path)) return false;
    platform::File file = platform::File::Create(path);
    uint32_t moved = 0;
    return file.IsOpen() && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &moved) &&
           moved == bytes.size();
}

bool ReadFolder(const std::string& dir, std::vector<ArchiveEntry>* entries, std::string* error) {
    entries->clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = dir + " is not a folder";
        return false;
    }
    std::vector<std::string> names;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        names.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    if (ec) {
        if (error) *error = "cannot read " + dir + ": " + ec.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        ArchiveEntry e;
        e.name = platform::Utf8ToCp932(name);
        if (!ReadFileBytes((fs::path(dir) / name).string(), &e.data)) {
            if (error) *error = "cannot read " + name;
            return false;
        }
        entries->push_back(std::move(e));
    }
    return true;
}

bool WriteFolder(const std::string& dir, const std::vector<ArchiveEntry>& entries,
                 std::string* error) {
    for (const ArchiveEntry& e : entries) {
        std::string name = platform::Cp932ToUtf8(e.name);
        std::replace(name.begin(), name.end(), '\\', '/');
        fs::path rel = fs::path(name).lexically_normal();
        bool escapes = name.empty() || rel.is_absolute() || rel.empty() || *rel.begin() == "..";
        if (escapes) {
            if (error) *error = "refusing entry name outside the folder: " + name;
            return false;
        }
        if (!WriteFileBytes((fs::path(dir) / rel).string(), e.data)) {
            if (error) *error = "cannot write " + (fs::path(dir) / rel).string();
            return false;
        }
    }
    return true;
}

}  // namespace tools
