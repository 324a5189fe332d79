// Package archives: the read-only files all game data ships in, their
// process-wide registry and the reader of one entry.
//
// File layout (little-endian, packed): u16 entry count n, u32 directory size
// d, d scrambled directory bytes, then the scrambled entry data. A directory
// entry is u32 absolute offset, u32 size, u8 name length L, L name bytes
// (code page 932, "/" separators, no terminator).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/FileAccess.h"

struct PackageIndexEntry {
    std::string name;  // as first registered
    uint32_t archive = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
    std::unique_ptr<PackageIndexEntry> next;  // same hash
};

class PackageIndex {
public:
    PackageIndex() = default;
    ~PackageIndex() { Clear(); }
    PackageIndex(const PackageIndex&) = delete;
    PackageIndex& operator=(const PackageIndex&) = delete;

    // A later registration of a name (any letter case) replaces the earlier one.
    void Add(const char* name, uint32_t archive, uint32_t size, uint32_t offset);
    // A single-entry chain is taken without comparing names; a longer one
    // needs a case-insensitive name match.
    const PackageIndexEntry* Find(const char* name) const;
    uint32_t AddArchive(const std::string& path);
    const std::string& ArchivePath(uint32_t archive) const { return archives_[archive]; }
    uint32_t MountedCount() const { return mountedCount_; }
    size_t EntryCount() const;
    void Clear();

private:
    std::vector<std::string> archives_;
    uint32_t mountedCount_ = 0;
    std::map<uint32_t, std::unique_ptr<PackageIndexEntry>> names_;
    // Mounting happens before any other thread exists and the registry is
    // read-only afterwards, so no operation takes this.
    CCriticalSection lock_;
};

extern PackageIndex g_packageIndex;

struct PackageDirectoryEntry {
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string name;
};

// kNotAFile: a folder, FIFO, device or socket holds the name (never read).
enum class PackageDirectoryResult { kOk, kCannotOpen, kMalformed, kNotAFile };

// Reads, unscrambles and checks the directory of an archive file: every entry
// and its data must lie inside the file. Re-seeds the global generator.
PackageDirectoryResult ReadPackageDirectory(const char* path,
                                            std::vector<PackageDirectoryEntry>* entries,
                                            std::string* error);

// Mounts one archive; false when the file cannot be opened, is not a regular
// file or its directory is malformed (then nothing is registered). Re-seeds
// the global generator. The reason goes to *error when given, else anything
// but a missing archive is logged. An archive of 0 entries mounts.
bool LoadPackageDirectory(const char* path, std::string* error = nullptr);

// A game's own archive: mounted as by LoadPackageDirectory, but one that
// holds no entry (an all-zero file, say) is refused as damaged, since the
// game's data would be missing from it.
bool MountGameArchive(const char* path, std::string* error = nullptr);

// A handle on the archive positioned at the entry, with its size and offset;
// an empty handle when the name is unknown or the archive cannot be opened.
platform::File OpenPackageEntry(const char* name, uint32_t* size, uint32_t* offset);

// Reads one archive entry, unscrambling as it goes.
class CPackageFileReader : public CFileReader {
public:
    explicit CPackageFileReader(const char* name);

    // Reads at most to the entry's end; false when no byte moved.
    bool Read(void* buffer, uint32_t n) override;
    // Origin 0 entry start + d, 1 current + d, 2 entry end - d; others return 0.
    uint32_t Seek(int32_t distance, uint32_t origin) override;
    uint32_t GetSize() override { return size_; }

private:
    uint32_t size_ = 0;
    uint32_t offset_ = 0;
    int64_t position_ = 0;
    uint8_t key_ = 0;
};
