// What the save files (configuration, profiles, scores) share: a reader that
// never reads past the bytes it was given, a little-endian builder, whole
// file reads with a size limit, writes that replace the old file only once
// the new one is complete, and keeping an unreadable file aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian fields, each checked against the bytes left. After the first
// failed read every later read fails too, so a decoder can check once.
class SaveReader {
public:
    SaveReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit SaveReader(const std::vector<uint8_t>& bytes)
        : SaveReader(bytes.data(), bytes.size()) {}

    bool U8(uint8_t& out);
    bool U16(uint16_t& out);
    bool U32(uint32_t& out);
    bool Raw(void* out, size_t n);
    // n bytes as text; false when fewer are left.
    bool Text(std::string& out, size_t n);

    size_t Left() const { return failed_ ? 0 : size_ - pos_; }
    bool AtEnd() const { return !failed_ && pos_ == size_; }
    bool Failed() const { return failed_; }

private:
    const uint8_t* Take(size_t n);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class SaveBuilder {
public:
    SaveBuilder& U8(uint32_t v);
    SaveBuilder& U16(uint32_t v);
    SaveBuilder& U32(uint32_t v);
    SaveBuilder& Raw(const void* p, size_t n);

    std::vector<uint8_t> bytes;
};

enum class SaveFileRead {
    kOk,
    kMissing,     // no such file
    kUnreadable,  // there, but could not be read whole (or larger than the limit)
};

// The whole file at path, at most limit bytes. When it is unreadable, cause
// (when given) says why: the system's reason, what holds the name when it is
// not a regular file (never opened), or its size.
SaveFileRead ReadSaveFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                          std::string* cause = nullptr);

// Writes the bytes to a new temporary file beside path, flushes it and
// renames it over path, so that a crash or a full disk leaves the old file
// whole (CFileWriter). False when anything failed; the old file is then
// untouched. A failure is logged with its cause (a full disk, the name taken
// by a folder, a folder where no file can be made...), which also goes to
// cause when given, for the player.
bool WriteSaveFile(const std::string& path, const std::vector<uint8_t>& bytes,
                   std::string* cause = nullptr);

// Renames an unreadable save file to path + ".bad" (or ".bad1", ".bad2", ...
// when taken), never replacing anything, and logs where it went. Returns the
// new path, or empty when it could not be moved (also logged). A name held by
// anything but a regular file (a folder, FIFO, device) is only logged.
std::string KeepUnreadableFile(const std::string& path, const char* why);
