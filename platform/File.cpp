#include "platform/File.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace platform {

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// Opens without waiting (a FIFO with no writer, a device) and keeps the
// handle only when it names a regular file; the reads then block as usual.
int OpenRegular(const std::string& path, int flags, mode_t mode, bool devicesToo) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st {};
    int refusal = 0;
    if (fstat(fd, &st) != 0)
        refusal = errno;
    else if (S_ISDIR(st.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(st.st_mode) && !(devicesToo && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))))
        refusal = ENXIO;
    if (refusal == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

}  // namespace

File File::OpenRead(const std::string& path) { return File(OpenRegular(path, O_RDONLY, 0, false)); }

File File::Create(const std::string& path) {
    return File(OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, 0644, true));
}

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool File::Read(void* buffer, uint32_t n, uint32_t* moved) {
    *moved = 0;
    if (fd_ < 0) return false;
    auto* p = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < n) {
        ssize_t r = ::read(fd_, p + total, n - total);
        if (r < 0) {
            if (errno == EINTR) continue;
            *moved = total;
            return false;
        }
        if (r == 0) break;
        total += static_cast<uint32_t>(r);
    }
    *moved = total;
    return true;
}

bool File::ReadAt(void* buffer, uint32_t n, uint64_t offset, uint32_t* moved) {
    *moved = 0;
    if (fd_ < 0) return false;
    auto* p = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < n) {
        ssize_t r = ::pread(fd_, p + total, n - total, static_cast<off_t>(offset + total));
        if (r < 0) {
            if (errno == EINTR) continue;
            *moved = total;
            return false;
        }
        if (r == 0) break;
        total += static_cast<uint32_t>(r);
    }
    *moved = total;
    return true;
}

bool File::Write(const void* buffer, uint32_t n, uint32_t* moved) {
    *moved = 0;
    if (fd_ < 0) return false;
    auto* p = static_cast<const char*>(buffer);
    uint32_t total = 0;
    while (total < n) {
        ssize_t r = ::write(fd_, p + total, n - total);
        if (r < 0) {
            if (errno == EINTR) continue;
            *moved = total;
            return false;
        }
        total += static_cast<uint32_t>(r);
    }
    *moved = total;
    return true;
}

int64_t File::Seek(int64_t distance, int origin) {
    if (fd_ < 0) return -1;
    int whence = origin == kSeekBegin     ? SEEK_SET
                 : origin == kSeekCurrent ? SEEK_CUR
                 : origin == kSeekEnd     ? SEEK_END
                                          : -1;
    if (whence < 0) return -1;
    off_t r = ::lseek(fd_, static_cast<off_t>(distance), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t File::Size() const {
    if (fd_ < 0) return -1;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

FileIdentity File::Identity() const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool File::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

namespace {

// The serials of the temporaries this process holds: a clean-up that finds
// one of them under this process's number leaves it, and one of an earlier
// process that had the same number goes.
std::mutex g_heldLock;
std::set<unsigned long long> g_held;
std::atomic<unsigned long long> g_serial{0};

// Names taken by leftovers this process's number shares are passed over;
// past this many, something else is wrong.
constexpr int kTemporaryTries = 1000;

// A decimal number as to_string writes it: digits only, no leading zero.
bool ParseDecimal(const std::string& text, unsigned long long max, unsigned long long* out) {
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (v > (max - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *out = v;
    return true;
}

// "<stem>.<pid>-<n>.tmp", exactly as SaveTemporary names its files.
bool ParseTemporaryName(const std::string& name, std::string* stem, pid_t* pid,
                        unsigned long long* serial) {
    const std::string ending = ".tmp";
    if (name.size() <= ending.size() ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return false;
    const std::string rest = name.substr(0, name.size() - ending.size());
    const size_t dot = rest.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const size_t dash = rest.find('-', dot);
    if (dash == std::string::npos) return false;
    unsigned long long number = 0;
    if (!ParseDecimal(rest.substr(dot + 1, dash - dot - 1), INT_MAX, &number) || number == 0 ||
        !ParseDecimal(rest.substr(dash + 1), ~0ULL, serial))
        return false;
    *pid = static_cast<pid_t>(number);
    *stem = rest.substr(0, dot);
    return true;
}

// With g_heldLock held. A number the system does not know is a process that
// is gone; one it knows, even another user's, is left to its owner.
bool WriterIsGone(pid_t pid, unsigned long long serial) {
    if (pid == ::getpid()) return g_held.count(serial) == 0;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

enum class Verdict {
    kNotTarget,  // not a temporary of the target's saves
    kRemoved,    // a leftover, removed (or the name was free already)
    kLive,       // a temporary whose writer still runs
    kStays,      // under a temporary's name, but neither a file nor a link
};

// Removes `name` from the folder when it is a leftover of a target's saves:
// the fixed name (when not empty) or "<stem>.<pid>-<n>.tmp" whose stem
// `isTarget` takes and whose writer is gone. Never follows a link, never
// removes anything but a regular file or a link.
Verdict RemoveIfLeftover(int folder, const char* name, const std::string& fixedName,
                         const std::function<bool(const std::string& stem)>& isTarget) {
    std::string stem;
    pid_t pid = 0;
    unsigned long long serial = 0;
    const bool fixed = !fixedName.empty() && name == fixedName;
    if (!fixed && !(ParseTemporaryName(name, &stem, &pid, &serial) && isTarget(stem)))
        return Verdict::kNotTarget;
    struct stat st {};
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Verdict::kRemoved;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return Verdict::kStays;
    // Held across the unlink: a temporary this process makes under that
    // name meanwhile is its own, not the leftover.
    std::lock_guard<std::mutex> hold(g_heldLock);
    if (!fixed && !WriterIsGone(pid, serial)) return Verdict::kLive;
    ::unlinkat(folder, name, 0);
    return Verdict::kRemoved;
}

// One pass over the folder's names, which are kept nowhere; `visit` gets the
// folder's descriptor for calls relative to it. False when it cannot be read.
bool VisitNames(const std::string& folder,
                const std::function<void(int folderFd, const char* name)>& visit) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) visit(fd, entry->d_name);
    ::closedir(dir);
    return true;
}

// The temporaries of one folder's saves that this process keeps an eye on:
// those it found in the folder once, and those the system said appeared
// since, until each is known to be no leftover. Reading a folder of many
// files costs far more than a save, so only a folder's first save in a
// process reads it whole.
struct WatchedFolder {
    bool listed = false;  // read whole since its watch began
    bool full = false;    // more names than are kept: read it whole again
    std::set<std::string> names;
};

// Temporaries' names kept for one folder, and folders watched: beyond
// these, saves fall back to reading the folder.
constexpr size_t kWatchedNamesMax = 4096;
constexpr size_t kWatchedFoldersMax = 64;

struct Watches {
    std::mutex lock;
    pid_t owner = 0;  // a child makes its own: reading the shared one would take its parent's news
    int fd = -1;      // the system's notices of new names; -1 when it gives none
    std::map<int, WatchedFolder> folders;  // by watch descriptor
};
Watches g_watches;

void Note(WatchedFolder& folder, const char* name) {
    const size_t length = std::strlen(name);
    if (length <= 4 || std::strcmp(name + length - 4, ".tmp") != 0) return;
    if (folder.names.size() < kWatchedNamesMax)
        folder.names.emplace(name, length);
    else
        folder.full = true;
}

// Every notice the system has queued: new names into their folders' sets.
void ReadNotices(Watches& w) {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (size_t at = 0; at + sizeof(inotify_event) <= static_cast<size_t>(n);) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += sizeof(inotify_event) + e->len;
            if (e->mask & IN_Q_OVERFLOW) {
                // Notices were lost: every folder is read whole again.
                for (auto& folder : w.folders) folder.second = WatchedFolder();
                continue;
            }
            const auto it = w.folders.find(e->wd);
            if (it == w.folders.end()) continue;
            if (e->mask & IN_IGNORED)
                w.folders.erase(it);  // the folder is gone
            else if (e->len != 0)
                Note(it->second, e->name);
        }
    }
}

// With w.lock held: the folder's record, its notices read up to now; null
// when the system keeps no watch on it.
WatchedFolder* Watch(Watches& w, const std::string& folder) {
    const pid_t self = ::getpid();
    if (w.owner != self) {
        if (w.fd >= 0) ::close(w.fd);
        w.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        w.owner = self;
        w.folders.clear();
    }
    if (w.fd < 0) return nullptr;
    if (w.folders.size() >= kWatchedFoldersMax) {
        for (const auto& f : w.folders) ::inotify_rm_watch(w.fd, f.first);
        w.folders.clear();
    }
    // The same folder, by whatever path, gives the same descriptor.
    const int wd = ::inotify_add_watch(w.fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    if (wd < 0) return nullptr;
    ReadNotices(w);
    return &w.folders[wd];
}

}  // namespace

bool SaveTemporary::Create(const std::string& target, unsigned mode) {
    Remove();
    const std::string prefix = target + "." + std::to_string(::getpid()) + "-";
    for (int i = 0; i < kTemporaryTries; ++i) {
        const unsigned long long serial = g_serial.fetch_add(1);
        {
            // Held before the file exists, so no clean-up can take it.
            std::lock_guard<std::mutex> hold(g_heldLock);
            g_held.insert(serial);
        }
        const std::string name = prefix + std::to_string(serial) + ".tmp";
        // A new file or nothing: whatever holds the name (a link, FIFO,
        // folder, an older file) is neither opened nor followed.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0) {
            file_ = File(fd);
            name_ = name;
            serial_ = serial;
            return true;
        }
        const int error = errno;
        {
            std::lock_guard<std::mutex> hold(g_heldLock);
            g_held.erase(serial);
        }
        errno = error;
        if (error != EEXIST) return false;
    }
    return false;
}

bool SaveTemporary::RenameTo(const std::string& target) {
    if (name_.empty()) {
        errno = ENOENT;
        return false;
    }
    if (::rename(name_.c_str(), target.c_str()) != 0) return false;
    Release();
    return true;
}

void SaveTemporary::Remove() {
    file_.Close();
    if (name_.empty()) return;
    const int error = errno;
    ::unlink(name_.c_str());
    Release();
    errno = error;
}

void SaveTemporary::Release() {
    std::lock_guard<std::mutex> hold(g_heldLock);
    g_held.erase(serial_);
    name_.clear();
}

void RemoveLeftoverTemporaries(const std::string& target) {
    const size_t cut = target.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : target.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? target : target.substr(cut + 1);
    if (name.empty()) return;
    const std::string fixedName = name + ".tmp";
    const auto isTarget = [&](const std::string& stem) { return stem == name; };
    std::lock_guard<std::mutex> hold(g_watches.lock);
    WatchedFolder* watched = Watch(g_watches, folder);
    if (!watched) {
        VisitNames(folder, [&](int fd, const char* entry) {
            RemoveIfLeftover(fd, entry, fixedName, isTarget);
        });
        return;
    }
    if (!watched->listed || watched->full) {
        // What was there before the watch began (or past what it kept).
        *watched = WatchedFolder();
        watched->listed = VisitNames(folder, [&](int fd, const char* entry) {
            const Verdict verdict = RemoveIfLeftover(fd, entry, fixedName, isTarget);
            if (verdict == Verdict::kNotTarget || verdict == Verdict::kLive) Note(*watched, entry);
        });
    }
    if (watched->names.empty()) return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    for (auto it = watched->names.begin(); it != watched->names.end();) {
        const Verdict verdict = RemoveIfLeftover(fd, it->c_str(), fixedName, isTarget);
        struct stat st {};
        // Another target's stays for its saves while it is there.
        const bool keep = verdict == Verdict::kLive ||
                          (verdict == Verdict::kNotTarget &&
                           ::fstatat(fd, it->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0);
        it = keep ? std::next(it) : watched->names.erase(it);
    }
    ::close(fd);
}

bool RemoveLeftoverTemporariesIn(const std::string& folder, const std::string& ending,
                                 const std::function<void(const char* name)>& seen) {
    const auto isTarget = [&](const std::string& stem) {
        return stem.size() > ending.size() &&
               stem.compare(stem.size() - ending.size(), ending.size(), ending) == 0;
    };
    return VisitNames(folder.empty() ? "." : folder, [&](int fd, const char* name) {
        if (RemoveIfLeftover(fd, name, std::string(), isTarget) != Verdict::kRemoved && seen)
            seen(name);
    });
}

bool ForEachName(const std::string& folder, const std::function<void(const char* name)>& visit) {
    return VisitNames(folder.empty() ? "." : folder, [&](int, const char* name) { visit(name); });
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* NotRegularFileKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "not a regular file";
}

RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::string& out,
                                std::string* cause, FileIdentity* identity) {
    out.clear();
    auto unreadable = [&](std::string why) {
        out.clear();
        if (cause) *cause = std::move(why);
        return RegularFileRead::kUnreadable;
    };
    auto tooLarge = [&] { return unreadable("larger than " + std::to_string(limit) + " bytes"); };
    if (const char* kind = NotRegularFileKind(path))
        return unreadable(std::string(kind) + " has its name");
    errno = 0;
    File file = File::OpenRead(path);
    if (!file.IsOpen()) {
        const int error = errno;
        if (!PathExists(path)) return RegularFileRead::kMissing;
        // Something else took the name between the look and the open.
        if (const char* kind = NotRegularFileKind(path))
            return unreadable(std::string(kind) + " has its name");
        return unreadable(std::generic_category().message(error != 0 ? error : EACCES));
    }
    const int64_t size = file.Size();
    if (size < 0) return unreadable(std::generic_category().message(errno));
    if (static_cast<uint64_t>(size) > limit) return tooLarge();
    // One byte past the limit tells a file that grew since the look.
    out.resize(static_cast<size_t>(size) + 1);
    size_t total = 0;
    for (;;) {
        if (total == out.size()) {
            if (total > limit) return tooLarge();
            out.resize(std::min(limit + 1, total * 2 + 1));
        }
        const uint32_t want = static_cast<uint32_t>(std::min<size_t>(out.size() - total, 1u << 20));
        uint32_t moved = 0;
        errno = 0;
        if (!file.Read(out.data() + total, want, &moved)) {
            const int error = errno;
            return unreadable(std::generic_category().message(error != 0 ? error : EIO));
        }
        total += moved;
        if (moved < want) break;
    }
    if (total > limit) return tooLarge();
    out.resize(total);
    if (identity) *identity = file.Identity();
    return RegularFileRead::kOk;
}

bool RemoveFileIfSame(const std::string& path, const FileIdentity& identity) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_dev) != identity.device ||
        static_cast<uint64_t>(st.st_ino) != identity.inode)
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool RenameReplace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool MakeSureDirectoryPathExists(const std::string& path) {
    // Only the folders: everything up to the last separator.
    size_t end = path.find_last_of("/\\");
    if (end == std::string::npos) return true;
    std::string dir = path.substr(0, end);
    for (char& c : dir)
        if (c == '\\') c = '/';
    size_t pos = 0;
    while (pos <= dir.size()) {
        size_t next = dir.find('/', pos);
        if (next == std::string::npos) next = dir.size();
        std::string part = dir.substr(0, next);
        if (!part.empty() && !IsDirectory(part)) {
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        pos = next + 1;
    }
    return true;
}

std::string GetExecutablePath() {
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string GetCurrentDir() {
    std::vector<char> buf(PATH_MAX + 1);
    if (!::getcwd(buf.data(), buf.size())) return std::string();
    return std::string(buf.data());
}

bool SetCurrentDir(const std::string& path) { return ::chdir(path.c_str()) == 0; }

}  // namespace platform
