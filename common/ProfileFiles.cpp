#include "common/ProfileFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/FileNames.h"
#include "common/GameFiles.h"
#include "engine/FileAccess.h"

namespace fs = std::filesystem;

namespace {

// The longest path a copy tries, as on the system the files come from.
constexpr size_t kMaxPath = 260;

uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

// A valid name holds a backslash only as the second byte of a two-byte
// character, which the case-blind look-up would take for a separator.
std::string ProfileFilePath(const std::string& fileName) {
    if (fileName.find('\\') != std::string::npos)
        return ResolveGameFile("profile") + "/" + fileName;
    return ResolveGameFile("profile/" + fileName);
}

bool IsDeviceName(const std::string& name) {
    // The part before the first dot counts: "con.txt" is the device too.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(Lower(static_cast<uint8_t>(c)));
    for (const char* d : {"con", "prn", "aux", "nul", "conin$", "conout$", "clock$"})
        if (base == d) return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool SameFileNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(static_cast<uint8_t>(a[i])) != Lower(static_cast<uint8_t>(b[i]))) return false;
    return true;
}

ProfileNameFault CheckProfileName(const std::string& name, const char* extension) {
    if (name.empty()) return ProfileNameFault::kEmpty;
    if (name.size() > kProfileNameBytes) return ProfileNameFault::kTooLong;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<uint8_t>(name[i]);
        if (IsShiftJisLeadByte(b) && i + 1 < name.size()) {
            ++i;  // the second byte may be any value, '\' and '|' included
            continue;
        }
        if (b < 0x20 || b == 0x7F) return ProfileNameFault::kBadCharacter;
        for (char bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
            if (b == static_cast<uint8_t>(bad)) return ProfileNameFault::kBadCharacter;
    }
    const std::string fileName = name + extension;
    if (name[0] == '.' || fileName.find("..") != std::string::npos || IsDeviceName(name))
        return ProfileNameFault::kReserved;
    // What a profile itself accepts as a file name.
    if (!IsPlainFileName(fileName)) return ProfileNameFault::kBadCharacter;
    return ProfileNameFault::kNone;
}

const char* ProfileNameFaultText(ProfileNameFault fault) {
    switch (fault) {
        case ProfileNameFault::kTooLong: return "名前は24バイトまでです";
        case ProfileNameFault::kBadCharacter: return "名前に使えない文字があります";
        case ProfileNameFault::kReserved: return "この名前は使えません";
        default: return "";
    }
}

bool ProfileFileExists(const std::string& fileName) {
    std::error_code ec;
    fs::directory_iterator it(ResolveGameFile("profile"), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (SameFileNameIgnoringCase(it->path().filename().string(), fileName)) return true;
    return false;
}

std::string CopyProfileFile(const std::string& fileName, const std::string& displayName,
                            const char* extension) {
    if (!IsPlainFileName(fileName)) return {};
    const std::string source = ProfileFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return {};
    const std::string folder = ResolveGameFile("profile");
    for (size_t marks = 1;; ++marks) {
        const std::string target = displayName + std::string(marks, '_') + extension;
        const std::string path = "profile/" + target;
        if (IsPlainFileName(target) && !ProfileFileExists(target)) {
            // Never over a file: the copy fails when the name was taken
            // since the look-up.
            ec.clear();
            if (fs::copy_file(source, folder + "/" + target, fs::copy_options::none, ec))
                return target;
            if (ec != std::errc::file_exists) {
                std::fprintf(stderr, "%s: copy failed: %s\n", path.c_str(), ec.message().c_str());
                std::error_code ignored;
                fs::remove(folder + "/" + target, ignored);  // only the part this copy wrote
                return {};
            }
        }
        if (path.size() >= kMaxPath) return {};
    }
}

bool DeleteProfileFile(const std::string& fileName) {
    if (!IsPlainFileName(fileName)) return false;
    const std::string path = ProfileFilePath(fileName);
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(path, ec);
    if (ec || !fs::exists(s) || fs::is_directory(s)) return false;
    return fs::remove(path, ec) && !ec;
}

bool RenameProfileFile(const std::string& fileName, const std::string& newFileName) {
    if (!IsPlainFileName(fileName) || !IsPlainFileName(newFileName)) return false;
    const std::string from = ProfileFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // A profile of the new name under another letter case is the one
    // replaced; rename replaces it in one step.
    const std::string to = ProfileFilePath(newFileName);
    if (SameFileNameIgnoringCase(from, to)) return false;
    fs::rename(from, to, ec);
    if (ec) {
        std::fprintf(stderr, "%s: rename failed: %s\n", to.c_str(), ec.message().c_str());
        return false;
    }
    // Spelled as typed; the profile is already safe under the old spelling.
    const std::string typed = ResolveGameFile("profile") + "/" + newFileName;
    if (to != typed) {
        std::error_code ignored;
        fs::rename(to, typed, ignored);
    }
    return true;
}
