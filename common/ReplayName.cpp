#include "common/ReplayName.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/GameFiles.h"
#include "engine/FileAccess.h"
#include "platform/File.h"

namespace {

std::atomic<ReplayClock> g_clock{nullptr};

// Names that fill every "_%d" up to here are not worth trying further.
constexpr int kMaxSuffix = 100000;

bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool IsControl(uint8_t b) { return b < 0x20 || b == 0x7F; }

// Length of the character at i: 2 for a lead byte with its trail byte, else
// 1. A trail byte can be 0x5C ('\'), which must not be taken for a separator.
size_t CharLength(const std::string& s, size_t i) {
    if (IsShiftJisLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() &&
        IsTrailByte(static_cast<uint8_t>(s[i + 1])))
        return 2;
    return 1;
}

}  // namespace

void ReplacePlaceholder(std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    size_t start = 0;
    for (size_t at; (at = s.find(from, start)) != std::string::npos; start = at + from.size())
        out.append(s, start, at - start).append(to);
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string SanitiseReplayNamePart(const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size();) {
        const uint8_t b = static_cast<uint8_t>(part[i]);
        const size_t n = CharLength(part, i);
        if (n == 2) {
            out.append(part, i, 2);
        } else if (IsShiftJisLeadByte(b) || IsControl(b) || b == '/' || b == '\\') {
            // A lead byte without its trail byte would join the next character.
            out += '_';
        } else {
            out += static_cast<char>(b);
        }
        i += n;
    }
    // '.' is never a trail byte, so runs of dots are found byte by byte.
    std::string result = out;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] == '.' &&
            ((i > 0 && out[i - 1] == '.') || (i + 1 < out.size() && out[i + 1] == '.')))
            result[i] = '_';
    return result;
}

std::string NormaliseReplayPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return {};
    if (path.size() >= 2 && path[1] == ':') return {};  // a drive: absolute where the data was made
    std::vector<std::string> steps(1);
    for (size_t i = 0; i < path.size();) {
        const size_t n = CharLength(path, i);
        const uint8_t b = static_cast<uint8_t>(path[i]);
        if (n == 1 && IsControl(b)) return {};
        if (n == 1 && (b == '/' || b == '\\'))
            steps.emplace_back();
        else
            steps.back().append(path, i, n);
        i += n;
    }
    std::string out;
    for (const std::string& step : steps) {
        if (step == "..") return {};
        if (step.empty() || step == ".") continue;
        if (!out.empty()) out += '/';
        out += step;
    }
    return out;
}

namespace {

std::string StemOf(const std::string& path) {
    const std::string ending = ".rep";
    if (path.size() >= ending.size() &&
        path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
        return path.substr(0, path.size() - ending.size());
    return path;
}

// A replay's names in its folder: the one asked for, else "<stem>_%d.rep".
struct ReplayNames {
    std::string folder;  // with its '/', empty for the current folder
    std::string plain;
    std::string stem;

    // -1 the plain name, else the n-th ending.
    std::string Path(int n) const {
        return folder + (n < 0 ? plain : stem + "_" + std::to_string(n) + ".rep");
    }
};

ReplayNames NamesOf(const std::string& path) {
    const size_t cut = path.rfind('/');
    ReplayNames names;
    // A folder that differs only in case is the same folder where the data was made.
    if (cut != std::string::npos) names.folder = ResolveGameFile(path.substr(0, cut)) + "/";
    names.plain = path.substr(cut + 1);
    names.stem = StemOf(names.plain);
    return names;
}

// Which of the names a name in the folder is, the case of its letters aside
// (they are one file where the data was made): -1 the plain one, n the n-th
// ending, -2 none.
int EndingOf(const ReplayNames& names, std::string_view entry) {
    if (SameGameFileName(entry, names.plain)) return -1;
    const std::string_view ending = ".rep";
    const size_t head = names.stem.size() + 1;
    if (entry.size() <= head + ending.size() || entry[head - 1] != '_' ||
        !SameGameFileName(entry.substr(0, head - 1), names.stem) ||
        !SameGameFileName(entry.substr(entry.size() - ending.size()), ending))
        return -2;
    const std::string_view digits = entry.substr(head, entry.size() - head - ending.size());
    if (digits.size() > 1 && digits[0] == '0') return -2;  // not a name the endings make
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -2;
        n = n * 10 + (c - '0');
        if (n >= kMaxSuffix) return -2;
    }
    return n;
}

// The names taken in the folder, from one pass over it that keeps no other
// name; with `sweep`, the same pass removes the temporaries that replay saves
// cut short left there.
std::set<int> TakenNames(const ReplayNames& names, bool sweep) {
    std::set<int> taken;
    const auto note = [&](const char* entry) {
        const int n = EndingOf(names, entry);
        if (n >= -1) taken.insert(n);
    };
    const std::string folder = names.folder.empty() ? "." : names.folder;
    if (sweep)
        platform::RemoveLeftoverTemporariesIn(folder, ".rep", note);
    else
        platform::ForEachName(folder, note);
    return taken;
}

}  // namespace

std::string FindFreeReplayName(const std::string& base) {
    const ReplayNames names = NamesOf(base + ".rep");
    const std::set<int> taken = TakenNames(names, false);
    for (int n = -1; n < kMaxSuffix; ++n) {
        if (taken.count(n) != 0) continue;
        std::string path = names.Path(n);
        if (!platform::PathExists(path)) return path;
    }
    return {};
}

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// All the bytes to a new temporary file beside `path`, synced. errno tells a
// failure.
bool WriteTemporary(platform::SaveTemporary& temp, const std::string& path,
                    const std::vector<uint8_t>& bytes) {
    if (!temp.Create(path, 0666)) return false;
    platform::File& file = temp.file();
    uint32_t moved = 0;
    errno = 0;
    if (!bytes.empty() && (!file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &moved) ||
                           moved != bytes.size())) {
        if (errno == 0) errno = ENOSPC;  // a short write without an error number is a full disk
        return false;
    }
    return file.Sync();
}

// The new name kept across a crash: the folder's entry synced as well.
void SyncFolderOf(const std::string& path) {
    const size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string PublishReplayFile(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string* why) {
    const ReplayNames names = NamesOf(path);
    const std::set<int> taken = TakenNames(names, true);
    // Not a ".rep" name, so no list shows it; one per save, so two savers
    // never share it.
    platform::SaveTemporary temp;
    if (!WriteTemporary(temp, names.Path(-1), bytes)) {
        if (why) *why = Reason(errno);
        return {};
    }
    temp.file().Close();
    std::string saved;
    int error = EEXIST;
    for (int n = -1; n < kMaxSuffix && saved.empty(); ++n) {
        if (taken.count(n) != 0) continue;
        const std::string candidate = names.Path(n);
        if (platform::PathExists(candidate)) continue;
        // link() fails when the name exists, whatever it is, so nothing is
        // replaced, not even a file that appeared after the look above.
        if (::link(temp.Name().c_str(), candidate.c_str()) == 0)
            saved = candidate;
        else if ((error = errno) != EEXIST)
            break;
    }
    temp.Remove();
    if (saved.empty()) {
        if (why) *why = error == EEXIST ? "no free file name is left" : Reason(error);
        return {};
    }
    SyncFolderOf(saved);
    return saved;
}

std::tm ReplayLocalTime() {
    if (ReplayClock clock = g_clock.load()) return clock();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

void SetReplayClock(ReplayClock clock) { g_clock.store(clock); }
