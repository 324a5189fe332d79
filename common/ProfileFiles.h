// The profile screens' file operations, the same in both games but for the
// profile files' extension: names the player types become file names, so
// they are checked before any file is touched, and no operation replaces or
// removes a file it was not asked to. Names are looked up in "profile"
// ignoring letter case.
#pragma once

#include <cstdint>
#include <string>

// Why a typed profile name cannot be used.
enum class ProfileNameFault {
    kNone = 0,
    kEmpty,
    kTooLong,       // more than kProfileNameBytes bytes
    kBadCharacter,  // a separator, a control character or one of <>:"|?*
    kReserved,      // ".." or a leading ".", or a device name (CON, NUL, COM1, ...)
};
constexpr uint32_t kProfileNameBytes = 24;

// The name without the extension; bytes are read as Shift-JIS text, so the
// second byte of a two-byte character is never taken for a separator.
ProfileNameFault CheckProfileName(const std::string& name, const char* extension);
// What the player is told of a refused name (UTF-8); "" for kNone and kEmpty.
const char* ProfileNameFaultText(ProfileNameFault fault);

// Same bytes, ASCII letters compared without case.
bool SameFileNameIgnoringCase(const std::string& a, const std::string& b);
// A file of that name in "profile", ignoring letter case.
bool ProfileFileExists(const std::string& fileName);
// Copies to displayName + "_" + extension, one more "_" while that name is
// taken, until the path would pass the old system's limit; never replaces
// a file. The new file's name, or "" on failure.
std::string CopyProfileFile(const std::string& fileName, const std::string& displayName,
                            const char* extension);
// Removes the profile file (never a folder).
bool DeleteProfileFile(const std::string& fileName);
// Moves the profile to newFileName, replacing a profile of that name in one
// step, so a failed move leaves both files as they were.
bool RenameProfileFile(const std::string& fileName, const std::string& newFileName);
