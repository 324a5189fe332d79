// Plain files and folders over POSIX calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum SeekOrigin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

// Which file a name led to: the same pair is the same file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

// An open file descriptor; move-only, closed on destruction.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Existing regular file for reading; others may read it at the same
    // time. Anything else (a folder, FIFO, device or socket) is refused
    // without waiting, errno EISDIR for a folder and ENXIO for the rest.
    static File OpenRead(const std::string& path);
    // Created or truncated for writing; never waits on a FIFO or socket,
    // which are refused (ENXIO). A device is written to (the full-disk one
    // stands in for a full disk).
    static File Create(const std::string& path);

    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // True when the system call succeeded, also when it moved fewer bytes.
    bool Read(void* buffer, uint32_t n, uint32_t* moved);
    bool ReadAt(void* buffer, uint32_t n, uint64_t offset, uint32_t* moved);
    bool Write(const void* buffer, uint32_t n, uint32_t* moved);
    // New position, or -1 when the target is invalid.
    int64_t Seek(int64_t distance, int origin);
    int64_t Size() const;
    // The open file's identity; all zero when none is open.
    FileIdentity Identity() const;
    bool Sync();

private:
    friend class SaveTemporary;
    explicit File(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The bytes of one save on their way to their name: a new file beside the
// target, "<target>.<pid>-<n>.tmp", made exclusively and never through a
// link, so that nothing planted under a name in the folder receives the
// bytes or holds the save. While this process holds it, no clean-up takes it
// for a leftover. Destroying it removes the file unless it was renamed.
class SaveTemporary {
public:
    SaveTemporary() = default;
    ~SaveTemporary() { Remove(); }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    // Names already taken are passed over. False, with errno set, when no
    // new file could be made.
    bool Create(const std::string& target, unsigned mode);
    File& file() { return file_; }
    // Empty when there is no file.
    const std::string& Name() const { return name_; }
    // Gives the file the target's name, replacing what is there.
    bool RenameTo(const std::string& target);
    // Drops the file's name (closing it first); one it was linked to stays.
    void Remove();

private:
    void Release();

    File file_;
    std::string name_;
    unsigned long long serial_ = 0;
};

// Removes what saves cut short (killed, a power cut) left beside `target`:
// its "<target>.<pid>-<n>.tmp" whose process is gone, and "<target>.tmp", the
// fixed name saves used before. Only regular files and links go (a link
// itself, never what it leads to); a folder, FIFO or anything else under
// such a name stays, and so does every other name. A folder is read whole
// only at its first save in a process; later saves look only at the names
// the system says appeared in it since (and at a live writer's temporary
// until it goes), so a save beside many files costs what a plain save does.
void RemoveLeftoverTemporaries(const std::string& target);
// The same for every name in `folder` that ends in `ending`: its
// "<name>.<pid>-<n>.tmp" whose process is gone. The same pass hands every
// name it leaves to `seen`, when given. False when the folder cannot be read.
bool RemoveLeftoverTemporariesIn(const std::string& folder, const std::string& ending,
                                 const std::function<void(const char* name)>& seen = nullptr);
// Every name in the folder ("." and ".." too), in one pass that keeps none of
// them. False when the folder cannot be read.
bool ForEachName(const std::string& folder, const std::function<void(const char* name)>& visit);

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// What is there under the name when it is not a regular file, for messages:
// "a folder", "a FIFO", "a socket", "a device"; null when the name is a
// regular file or nothing (symbolic links are followed).
const char* NotRegularFileKind(const std::string& path);
enum class RegularFileRead {
    kOk,
    kMissing,     // nothing under the name (or a link to nothing)
    kUnreadable,  // there, but not a regular file, larger than the limit, or unreadable
};

// The whole regular file at path (a link is followed) into out, when it
// holds at most limit bytes. A folder, FIFO, device or socket is never read
// from and never waited on. When unreadable, cause (when given) says why in a
// few words: what holds the name ("a FIFO has its name"), its size, or the
// system's reason. identity (when given) receives the file read.
RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::string& out,
                                std::string* cause = nullptr, FileIdentity* identity = nullptr);
// Removes the name only while it is itself (not a link to) the regular file
// of that identity: what stands there in its place is left alone.
bool RemoveFileIfSame(const std::string& path, const FileIdentity& identity);
// Atomically replaces `to` with `from` (same folder).
bool RenameReplace(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// Creates every missing folder of the path; a trailing name without "/" is a file.
bool MakeSureDirectoryPathExists(const std::string& path);
std::string GetExecutablePath();
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);

}  // namespace platform
