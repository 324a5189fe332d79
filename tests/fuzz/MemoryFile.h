// Shared by the fuzzers whose readers take a path: the input lives in an
// in-memory file that the product's own file code opens by its path, so
// nothing is left on disk; readers that build their path from a folder name
// find it through a link in a folder of the fuzzer's own.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

class MemoryFile {
public:
    explicit MemoryFile(const char* name)
        : fd_(memfd_create(name, MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {
        if (fd_ < 0) __builtin_trap();
    }
    const std::string& Path() const { return path_; }
    void Set(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0) __builtin_trap();
        for (size_t done = 0; done < size;) {
            ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) __builtin_trap();
            done += static_cast<size_t>(n);
        }
    }
    // Links each relative path (folders made) in a fresh folder of the
    // fuzzer's own to this file.
    void LinkInFolder(std::initializer_list<const char*> relatives) {
        char folder[] = "/tmp/fuzz_XXXXXX";
        if (!mkdtemp(folder)) __builtin_trap();
        folder_ = folder;
        // Gone when the fuzzer ends.
        static std::vector<std::filesystem::path> made;
        if (made.empty())
            std::atexit([] {
                std::error_code ec;
                for (const auto& f : made) std::filesystem::remove_all(f, ec);
            });
        made.push_back(folder_);
        for (const char* relative : relatives) {
            const std::filesystem::path link = folder_ / relative;
            std::filesystem::create_directories(link.parent_path());
            std::filesystem::create_symlink(path_, link);
        }
    }
    // While it lives, the working folder is the linked one (the fuzzer's own
    // paths, such as its corpus, are relative to the one before).
    class InFolder {
    public:
        explicit InFolder(const MemoryFile& file) : previous_(std::filesystem::current_path()) {
            std::filesystem::current_path(file.folder_);
        }
        ~InFolder() { std::filesystem::current_path(previous_); }
        InFolder(const InFolder&) = delete;
        InFolder& operator=(const InFolder&) = delete;

    private:
        std::filesystem::path previous_;
    };

private:
    int fd_;
    std::string path_;
    std::filesystem::path folder_;
};

}  // namespace fuzz
