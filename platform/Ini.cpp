#include "platform/Ini.h"

#include <cstring>

#include "platform/File.h"

namespace platform {

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool ReadAll(const std::string& path, std::string& out) {
    File f = File::OpenRead(path);
    if (!f.IsOpen()) return false;
    char buf[4096];
    for (;;) {
        uint32_t moved = 0;
        if (!f.Read(buf, sizeof buf, &moved)) return false;
        if (moved == 0) break;
        out.append(buf, moved);
    }
    return true;
}

}  // namespace

std::vector<std::string_view> ProfileLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Editors save UTF-8 with a byte-order mark; left in, it would hide the
    // first line's section or key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

std::optional<std::string> ReadProfileValue(const std::string& path, const std::string& section,
                                            const std::string& key) {
    std::string text;
    if (!ReadAll(path, text)) return std::nullopt;
    bool inSection = false;
    bool sectionSeen = false;
    for (const std::string_view raw : ProfileLines(text)) {
        std::string line = Trim(std::string(raw));
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            std::string name =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            if (inSection) return std::nullopt;  // the first section of this name had no such key
            inSection = !sectionSeen && EqualNoCase(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        size_t eq = line.find('=');
        std::string k = Trim(line.substr(0, eq));
        if (!EqualNoCase(k, key)) continue;
        std::string v = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return std::nullopt;
}

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint32_t size, const std::string& path) {
    if (!buffer || size == 0) return 0;
    std::optional<std::string> v = ReadProfileValue(path, section ? section : "", key ? key : "");
    std::string value = v ? *v : std::string(defaultValue ? defaultValue : "");
    uint32_t n = static_cast<uint32_t>(value.size() < size - 1 ? value.size() : size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path) {
    std::optional<std::string> v = ReadProfileValue(path, section ? section : "", key ? key : "");
    if (!v || v->empty()) return defaultValue;
    const std::string& s = *v;
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    unsigned base = 10;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    uint32_t value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = value * base + d;  // wraps like the 32-bit Win32 conversion
    }
    return static_cast<int>(negative ? 0u - value : value);
}

}  // namespace platform
