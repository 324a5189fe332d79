#include "common/SaveFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/FileAccess.h"
#include "platform/File.h"

const uint8_t* SaveReader::Take(size_t n) {
    if (failed_ || n > size_ - pos_) {
        failed_ = true;
        return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

bool SaveReader::U8(uint8_t& out) {
    const uint8_t* p = Take(1);
    if (!p) return false;
    out = p[0];
    return true;
}

bool SaveReader::U16(uint16_t& out) {
    const uint8_t* p = Take(2);
    if (!p) return false;
    out = static_cast<uint16_t>(p[0] | p[1] << 8);
    return true;
}

bool SaveReader::U32(uint32_t& out) {
    const uint8_t* p = Take(4);
    if (!p) return false;
    out = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return true;
}

bool SaveReader::Raw(void* out, size_t n) {
    const uint8_t* p = Take(n);
    if (!p) return false;
    if (n) std::memcpy(out, p, n);
    return true;
}

bool SaveReader::Text(std::string& out, size_t n) {
    const uint8_t* p = Take(n);
    if (!p) return false;
    out.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

SaveBuilder& SaveBuilder::U8(uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    return *this;
}

SaveBuilder& SaveBuilder::U16(uint32_t v) { return U8(v).U8(v >> 8); }

SaveBuilder& SaveBuilder::U32(uint32_t v) { return U16(v).U16(v >> 16); }

SaveBuilder& SaveBuilder::Raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
}

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace

SaveFileRead ReadSaveFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                          std::string* cause) {
    out.clear();
    std::string bytes;
    switch (platform::ReadRegularFile(path, limit, bytes, cause)) {
        case platform::RegularFileRead::kMissing: return SaveFileRead::kMissing;
        case platform::RegularFileRead::kUnreadable: return SaveFileRead::kUnreadable;
        case platform::RegularFileRead::kOk: break;
    }
    out.assign(bytes.begin(), bytes.end());
    return SaveFileRead::kOk;
}

bool WriteSaveFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* cause) {
    CFileWriter writer(path.c_str());
    const bool opened = writer.IsOpen();
    bool ok = opened;
    if (ok && !bytes.empty())
        ok = writer.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) &&
             writer.GetBytesRead() == bytes.size();
    ok = writer.Close() && ok;
    if (ok) return true;
    std::string why;
    if (const char* kind = platform::NotRegularFileKind(path))
        why = std::string(kind) + " has its name";
    else if (!opened && writer.Error() != 0)
        // The save's own new file beside it: the folder is what refused.
        why = "no new file can be made in its folder (" + ErrorText(writer.Error()) + ")";
    else if (writer.Error() != 0)
        why = ErrorText(writer.Error());
    else
        why = "it could not be written";
    const bool kept = platform::IsRegularFile(path);
    std::fprintf(stderr, "%s: not saved: %s%s\n", path.c_str(), why.c_str(),
                 kept ? "; the old file is kept" : "");
    if (cause) *cause = std::move(why);
    return false;
}

std::string KeepUnreadableFile(const std::string& path, const char* why) {
    namespace fs = std::filesystem;
    // Only a damaged save is moved aside; whatever else holds the name is
    // not the game's to move, and a save will not replace it either.
    if (const char* kind = platform::NotRegularFileKind(path)) {
        std::fprintf(stderr, "%s: %s; left where it is (%s, not a regular file)\n", path.c_str(),
                     why, kind);
        return {};
    }
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + ".bad" + (n == 0 ? std::string() : std::to_string(n));
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // A hard link never replaces an existing name; the original name then
        // goes, leaving the file under the new one only.
        fs::create_hard_link(path, target, ec);
        if (ec) {
            if (ec == std::errc::file_exists) continue;
            // File systems without hard links: a plain rename to the free name.
            ec.clear();
            fs::rename(path, target, ec);
            if (ec) break;
        } else {
            fs::remove(path, ec);
        }
        std::fprintf(stderr, "%s: %s; kept as %s\n", path.c_str(), why, target.c_str());
        return target;
    }
    std::fprintf(stderr, "%s: %s; it could not be moved aside (%s)\n", path.c_str(), why,
                 ec.message().c_str());
    return {};
}
