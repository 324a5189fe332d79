#include "engine/Package.h"

#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/MathUtil.h"
#include "engine/ScrambleKeys.h"

PackageIndex g_packageIndex;

namespace {

bool EqualNameNoCase(const char* a, const std::string& b) {
    size_t n = std::strlen(a);
    if (n != b.size()) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void PackageIndex::Add(const char* name, uint32_t archive, uint32_t size, uint32_t offset) {
    uint32_t key = HashNameZ(name);
    std::unique_ptr<PackageIndexEntry>& head = names_[key];
    std::unique_ptr<PackageIndexEntry>* link = &head;
    while (*link) {
        if (EqualNameNoCase(name, (*link)->name)) {
            (*link)->archive = archive;
            (*link)->size = size;
            (*link)->offset = offset;
            return;
        }
        link = &(*link)->next;
    }
    auto entry = std::make_unique<PackageIndexEntry>();
    entry->name = name;
    entry->archive = archive;
    entry->size = size;
    entry->offset = offset;
    *link = std::move(entry);
}

const PackageIndexEntry* PackageIndex::Find(const char* name) const {
    if (!name) return nullptr;
    auto it = names_.find(HashNameZ(name));
    if (it == names_.end() || !it->second) return nullptr;
    const PackageIndexEntry* entry = it->second.get();
    if (!entry->next) return entry;
    for (; entry; entry = entry->next.get())
        if (EqualNameNoCase(name, entry->name)) return entry;
    return nullptr;
}

uint32_t PackageIndex::AddArchive(const std::string& path) {
    archives_.push_back(path);
    mountedCount_ = static_cast<uint32_t>(archives_.size());
    return mountedCount_ - 1;
}

size_t PackageIndex::EntryCount() const {
    size_t n = 0;
    for (const auto& [key, head] : names_)
        for (const PackageIndexEntry* e = head.get(); e; e = e->next.get()) ++n;
    return n;
}

void PackageIndex::Clear() {
    // Chains are freed iteratively so a long one cannot exhaust the stack.
    for (auto& [key, head] : names_) {
        std::unique_ptr<PackageIndexEntry> e = std::move(head);
        while (e) e = std::move(e->next);
    }
    names_.clear();
    archives_.clear();
    mountedCount_ = 0;
}

PackageDirectoryResult ReadPackageDirectory(const char* path,
                                            std::vector<PackageDirectoryEntry>* entries,
                                            std::string* error) {
    entries->clear();
    auto malformed = [&](const char* why) {
        if (error) *error = why;
        entries->clear();
        return PackageDirectoryResult::kMalformed;
    };
    if (!path) return PackageDirectoryResult::kCannotOpen;
    platform::File file = platform::File::OpenRead(path);
    if (!file.IsOpen()) {
        if (const char* kind = platform::NotRegularFileKind(path)) {
            if (error) *error = std::string("not a regular file (") + kind + ")";
            return PackageDirectoryResult::kNotAFile;
        }
        if (error) *error = "cannot open the file";
        return PackageDirectoryResult::kCannotOpen;
    }

    int64_t fileSize = file.Size();
    uint8_t header[6];
    uint32_t moved = 0;
    if (!file.Read(header, sizeof header, &moved) || moved != sizeof header)
        return malformed("truncated header");
    uint32_t count = LoadU16LE(header);
    uint32_t dirSize = LoadU32LE(header + 2);
    if (static_cast<int64_t>(dirSize) > fileSize - 6)
        return malformed("directory runs past the end of the file");

    std::vector<uint8_t> dir(dirSize);
    if (dirSize != 0 && (!file.Read(dir.data(), dirSize, &moved) || moved != dirSize))
        return malformed("truncated directory");
    file.Close();

    SeedRandom(dirSize + scramble::kDirectorySeedAdd);
    for (uint8_t& b : dir) b ^= static_cast<uint8_t>(RandomUInt32());
    uint8_t key = scramble::kDirectoryKeyStart;
    uint8_t step = scramble::kDirectoryStepStart;
    for (uint8_t& b : dir) {
        b ^= key;
        key = static_cast<uint8_t>(key + step);
        step = static_cast<uint8_t>(step + scramble::kDirectoryStepAdd);
    }

    entries->reserve(count);
    size_t pos = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (dir.size() - pos < 9) return malformed("directory entry runs past the directory");
        PackageDirectoryEntry e;
        e.offset = LoadU32LE(&dir[pos]);
        e.size = LoadU32LE(&dir[pos + 4]);
        uint32_t nameLength = dir[pos + 8];
        pos += 9;
        if (dir.size() - pos < nameLength) return malformed("entry name runs past the directory");
        e.name.assign(reinterpret_cast<const char*>(&dir[pos]), nameLength);
        pos += nameLength;
        if (e.name.find('\0') != std::string::npos)
            return malformed("entry name holds a zero byte");
        if (static_cast<int64_t>(e.offset) + e.size > fileSize)
            return malformed("entry data runs past the end of the file");
        entries->push_back(std::move(e));
    }
    return PackageDirectoryResult::kOk;
}

namespace {

bool Mount(const char* path, std::string* error, bool refuseEmpty) {
    std::vector<PackageDirectoryEntry> entries;
    std::string why;
    PackageDirectoryResult r = ReadPackageDirectory(path, &entries, &why);
    if (r == PackageDirectoryResult::kOk && refuseEmpty && entries.empty()) {
        r = PackageDirectoryResult::kMalformed;
        why = "holds no entries";
    }
    if (r != PackageDirectoryResult::kOk) {
        // A malformed one is refused whole, like a missing one: nothing is
        // registered.
        if (error)
            *error = why;
        else if (r != PackageDirectoryResult::kCannotOpen)
            std::fprintf(stderr, "archive %s: %s\n", path, why.c_str());
        return false;
    }
    uint32_t archive = g_packageIndex.AddArchive(path);
    for (const PackageDirectoryEntry& e : entries)
        g_packageIndex.Add(e.name.c_str(), archive, e.size, e.offset);
    return true;
}

}  // namespace

bool LoadPackageDirectory(const char* path, std::string* error) {
    return Mount(path, error, false);
}

bool MountGameArchive(const char* path, std::string* error) { return Mount(path, error, true); }

platform::File OpenPackageEntry(const char* name, uint32_t* size, uint32_t* offset) {
    const PackageIndexEntry* entry = g_packageIndex.Find(name);
    if (!entry) return platform::File();
    platform::File file = platform::File::OpenRead(g_packageIndex.ArchivePath(entry->archive));
    if (!file.IsOpen()) return file;
    if (file.Seek(entry->offset, platform::kSeekBegin) < 0) return platform::File();
    *size = entry->size;
    *offset = entry->offset;
    return file;
}

CPackageFileReader::CPackageFileReader(const char* name) {
    file_ = OpenPackageEntry(name, &size_, &offset_);
    key_ = scramble::EntryKey(offset_);
}

bool CPackageFileReader::Read(void* buffer, uint32_t n) {
    bytesMoved_ = 0;
    // A seek before the entry's start reads nothing rather than foreign bytes.
    if (position_ < 0 || position_ >= size_) return false;
    uint32_t left = static_cast<uint32_t>(size_ - position_);
    if (n > left) n = left;
    uint32_t moved = 0;
    file_.ReadAt(buffer, n, static_cast<uint64_t>(offset_) + static_cast<uint64_t>(position_),
                 &moved);
    if (moved == 0) return false;
    position_ += moved;
    scramble::XorEntryBytes(static_cast<uint8_t*>(buffer), moved, key_);
    bytesMoved_ = moved;
    return true;
}

uint32_t CPackageFileReader::Seek(int32_t distance, uint32_t origin) {
    switch (origin) {
        case 0: position_ = distance; break;
        case 1: position_ += distance; break;
        case 2: position_ = static_cast<int64_t>(size_) - distance; break;
        default: return 0;
    }
    return static_cast<uint32_t>(position_);
}
