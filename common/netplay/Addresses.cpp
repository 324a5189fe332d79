#include "common/netplay/Addresses.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/File.h"

namespace {

constexpr size_t kMaxBookBytes = 64 * 1024;

bool ValidHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' ||
        host.front() == '-')
        return false;
    bool allDigitsAndDots = true;
    for (char c : host) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter && c != '.' && c != '-') return false;
        if (!digit && c != '.') allDigitsAndDots = false;
    }
    if (host.find("..") != std::string::npos) return false;
    if (!allDigitsAndDots) return true;
    // Digits and dots only: a dotted IPv4 address, four parts of 0 to 255.
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 || std::stoi(part) > 255) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

bool ParseHostPort(const std::string& text, HostPort* out, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxAddressText) return fail("アドレスが長すぎます");
    const size_t colon = text.find(':');
    HostPort r;
    r.host = text.substr(0, colon);
    if (!ValidHostName(r.host)) return fail("アドレスが正しくありません");
    if (colon != std::string::npos && colon + 1 < text.size()) {
        const std::string digits = text.substr(colon + 1);
        if (digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("ポート番号が正しくありません");
        const long port = std::stol(digits);
        if (port < 1 || port > 65535) return fail("ポート番号は1から65535です");
        r.port = static_cast<uint16_t>(port);
    }
    if (out) *out = r;
    return true;
}

std::vector<std::string> ParseAddressBook(const std::string& bytes,
                                          std::vector<std::string>* refused) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size() && lines.size() < kAddressBookLines) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        if (end > start) lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> usable;
    for (const std::string& line : lines) {
        if (ParseHostPort(line, nullptr))
            usable.push_back(line);
        else if (refused)
            refused->push_back(line);
    }
    return usable;
}

std::vector<std::string> LoadAddressBookFile(const std::string& path) {
    // A FIFO or device under the name is never opened: it could hold the menu.
    if (const char* kind = platform::NotRegularFileKind(path)) {
        std::fprintf(stderr, "%s: not read (%s has its name)\n", path.c_str(), kind);
        return {};
    }
    platform::File in = platform::File::OpenRead(path);
    if (!in.IsOpen()) return {};
    std::string bytes(kMaxBookBytes, '\0');
    uint32_t moved = 0;
    if (!in.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &moved)) moved = 0;
    bytes.resize(moved);
    // A NUL ends the text, as the book is read as one string.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    std::vector<std::string> refused;
    std::vector<std::string> usable = ParseAddressBook(bytes, &refused);
    for (const std::string& line : refused)
        std::fprintf(stderr, "%s: line not used: %.64s\n", path.c_str(), line.c_str());
    return usable;
}

void AddToHistory(std::vector<std::string>& history, const std::string& entry) {
    const auto same = std::find(history.begin(), history.end(), entry);
    if (same != history.end()) history.erase(same);
    history.insert(history.begin(), entry);
    if (history.size() > kHistoryEntries) history.resize(kHistoryEntries);
}

std::string FindClipboardAddress(const std::string& text) {
    static const std::regex address(R"((\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})\:(\d{1,5}))");
    std::smatch m;
    const std::string bounded = text.substr(0, kMaxAddressText);
    return std::regex_search(bounded, m, address) ? m.str(0) : std::string();
}

bool TypedAddress(const uint16_t parts[4], std::string* text) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    if (text) *text = buffer;
    return std::all_of(parts, parts + 4, [](uint16_t p) { return p <= 255; });
}
