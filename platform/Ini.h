// INI settings with the semantics of the Win32 private-profile calls:
// sections and keys match without regard to ASCII case, blanks around keys and
// values are dropped, a value in matching quotes loses them, ';' starts a
// comment line, and the first section and key of a name win. A leading UTF-8
// byte-order mark is skipped, and a line ends at CR LF, LF or a CR alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The lines of a settings text as the profile reader takes them, without
// their ends: a leading UTF-8 byte-order mark is skipped, and CR LF, LF or a
// CR alone ends a line (a last line without an end counts too). Views into
// `text`.
std::vector<std::string_view> ProfileLines(std::string_view text);

// The value of section/key in the file at path, or nothing when the file,
// section or key is missing.
std::optional<std::string> ReadProfileValue(const std::string& path, const std::string& section,
                                            const std::string& key);

// Copies the value (or the default) into buffer, truncated to size - 1 bytes
// and always terminated; returns the bytes copied.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint32_t size, const std::string& path);

// The value as an integer (decimal, or hexadecimal after "0x", optional sign;
// 0 when it holds no number), or the default when missing or empty.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path);

}  // namespace platform
