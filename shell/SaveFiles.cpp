#include "shell/SaveFiles.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/FileAccess.h"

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

SaveFileRead ReadSaveFile(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
    out.clear();
    CFileReader reader(path.c_str());
    if (!reader.IsOpen())
        return platform::PathExists(path) ? SaveFileRead::kUnreadable : SaveFileRead::kMissing;
    if (platform::IsDirectory(path)) return SaveFileRead::kUnreadable;
    const uint32_t size = reader.GetSize();
    if (size > limit) return SaveFileRead::kUnreadable;
    out.resize(size);
    if (size != 0 && (!reader.Read(out.data(), size) || reader.GetBytesRead() != size)) {
        out.clear();
        return SaveFileRead::kUnreadable;
    }
    return SaveFileRead::kOk;
}

bool WriteSaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    CFileWriter writer(path.c_str());
    bool ok = writer.IsOpen();
    if (ok && !bytes.empty())
        ok = writer.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) &&
             writer.GetBytesRead() == bytes.size();
    ok = writer.Close() && ok;
    if (!ok) std::fprintf(stderr, "%s: could not be written; the old file is kept\n", path.c_str());
    return ok;
}

std::string KeepUnreadableFile(const std::string& path, const char* why) {
    namespace fs = std::filesystem;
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
