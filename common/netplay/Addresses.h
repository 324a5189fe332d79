// The addresses a player connects to, as both games' connect menus take
// them: typed, from the address book ("address.txt"), from the history of
// the last five, or found on the clipboard. Each is checked before any use:
// a host is a dotted IPv4 address or a host name, a port 1 to 65535 (10800
// when none is given); anything else is refused with a reason rather than
// tried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kDefaultJoinPort = 10800;
constexpr size_t kAddressBookLines = 16;
constexpr size_t kHistoryEntries = 5;
constexpr size_t kMaxAddressText = 1023;

struct HostPort {
    std::string host;
    uint16_t port = kDefaultJoinPort;
};

// "host" or "host:port". False, with the reason (UTF-8) in *error, for an
// empty or malformed host, a port that is not 1 to 65535 written in
// digits, or a text of more than 1023 bytes.
bool ParseHostPort(const std::string& text, HostPort* out, std::string* error = nullptr);
// The usable entries of an address book: lines split at CR and LF, empty
// lines skipped, the first 16 lines taken; lines that do not parse are left
// out (named in *refused).
std::vector<std::string> ParseAddressBook(const std::string& bytes,
                                          std::vector<std::string>* refused = nullptr);
// Reads "address.txt" (at most 64 KiB are looked at); empty when missing.
std::vector<std::string> LoadAddressBookFile(const std::string& path = "address.txt");
// Puts "host:port" at the front of the history, once, keeping five.
void AddToHistory(std::vector<std::string>& history, const std::string& entry);
// The first "a.b.c.d:port" in a text, or empty.
std::string FindClipboardAddress(const std::string& text);
// The typed address's text; false when a part is above 255.
bool TypedAddress(const uint16_t parts[4], std::string* text);
