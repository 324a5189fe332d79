#include "tools/Archive.h"

#include <stdexcept>

#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/ScrambleKeys.h"
#include "platform/File.h"

namespace tools {

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
    out[at + 2] = static_cast<uint8_t>(v >> 16);
    out[at + 3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries) {
    if (entries.size() > 0xFFFF) throw std::runtime_error("more than 65535 entries");
    uint64_t dirSize = 0;
    for (const ArchiveEntry& e : entries) {
        if (e.name.size() > 255) throw std::runtime_error("name longer than 255 bytes: " + e.name);
        dirSize += 9 + e.name.size();
    }
    uint64_t total = 6 + dirSize;
    for (const ArchiveEntry& e : entries) total += e.data.size();
    if (total > 0xFFFFFFFFull) throw std::runtime_error("archive larger than 4 GiB");

    std::vector<uint8_t> out(static_cast<size_t>(total));
    out[0] = static_cast<uint8_t>(entries.size());
    out[1] = static_cast<uint8_t>(entries.size() >> 8);
    PutU32(out, 2, static_cast<uint32_t>(dirSize));

    size_t dirPos = 6;
    size_t dataPos = 6 + static_cast<size_t>(dirSize);
    for (const ArchiveEntry& e : entries) {
        uint32_t offset = static_cast<uint32_t>(dataPos);
        PutU32(out, dirPos, offset);
        PutU32(out, dirPos + 4, static_cast<uint32_t>(e.data.size()));
        out[dirPos + 8] = static_cast<uint8_t>(e.name.size());
        std::copy(e.name.begin(), e.name.end(), out.begin() + static_cast<ptrdiff_t>(dirPos + 9));
        dirPos += 9 + e.name.size();
        uint8_t key = scramble::EntryKey(offset);
        for (uint8_t b : e.data) out[dataPos++] = b ^ key;
    }

    // The directory's scrambling is a pure XOR stream by position, so writing
    // applies the same two passes the reader undoes.
    uint8_t* dir = out.data() + 6;
    SeedRandom(static_cast<uint32_t>(dirSize) + scramble::kDirectorySeedAdd);
    for (uint64_t i = 0; i < dirSize; ++i) dir[i] ^= static_cast<uint8_t>(RandomUInt32());
    uint8_t key = scramble::kDirectoryKeyStart;
    uint8_t step = scramble::kDirectoryStepStart;
    for (uint64_t i = 0; i < dirSize; ++i) {
        dir[i] ^= key;
        key = static_cast<uint8_t>(key + step);
        step = static_cast<uint8_t>(step + scramble::kDirectoryStepAdd);
    }
    return out;
}

bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries,
                  std::string* error) {
    std::vector<uint8_t> bytes;
    try {
        bytes = BuildArchive(entries);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // A per-write temporary made exclusively, as the games' saves: nothing
    // planted beside the archive receives its bytes.
    platform::SaveTemporary temp;
    uint32_t moved = 0;
    if (!temp.Create(path, 0644) ||
        !temp.file().Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &moved) ||
        moved != bytes.size() || !temp.file().Sync() || !temp.RenameTo(path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadArchive(const std::string& path, std::vector<ArchiveEntry>* entries, std::string* error) {
    entries->clear();
    std::vector<PackageDirectoryEntry> dir;
    if (ReadPackageDirectory(path.c_str(), &dir, error) != PackageDirectoryResult::kOk)
        return false;
    platform::File file = platform::File::OpenRead(path);
    if (!file.IsOpen()) {
        if (error) *error = "cannot open the file";
        return false;
    }
    for (const PackageDirectoryEntry& d : dir) {
        ArchiveEntry e;
        e.name = d.name;
        e.data.resize(d.size);
        uint32_t moved = 0;
        if (d.size != 0 &&
            (!file.ReadAt(e.data.data(), d.size, d.offset, &moved) || moved != d.size)) {
            if (error) *error = "truncated entry data: " + d.name;
            entries->clear();
            return false;
        }
        scramble::XorEntryBytes(e.data.data(), e.data.size(), scramble::EntryKey(d.offset));
        entries->push_back(std::move(e));
    }
    return true;
}

}  // namespace tools
