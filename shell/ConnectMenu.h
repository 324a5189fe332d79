// The title's network item: host a match on a port, or join one as a player
// or a spectator at an address typed, picked from the address book
// ("address.txt") or the history of the last five, or found on the
// clipboard; and the choice of the local profile. Once the connection
// stands the menu asks the title for the first network scene.
//
// Addresses are checked before any use: a host is a dotted IPv4 address or a
// host name, a port 1 to 65535 (10800 when none is given); anything else is
// refused with a message rather than tried.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

struct Config;
class CNetworkBase;

constexpr uint16_t kDefaultJoinPort = 10800;
constexpr size_t kAddressBookLines = 16;
constexpr size_t kHistoryEntries = 5;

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

// The seam through which the menu makes a session: the game's wiring point
// installs the real host and client; without one nothing can connect.
using NetworkFactory = CNetworkBase* (*)(bool host);
void SetNetworkFactory(NetworkFactory factory);

class CMenuConnect : public Menu {
public:
    enum Mode : uint8_t {
        kTop = 0,
        kHost,
        kJoinTyped,
        kJoinBook,
        kJoinHistory,
        kJoinClipboard,
        kProfile,
    };
    static constexpr int32_t kItems = 7;

    CMenuConnect();
    ~CMenuConnect() override;
    void Resume() override;
    bool Update() override;
    void Draw() override;

    uint8_t mode = kTop;
    uint8_t subState = 0;
    uint8_t play = 1;
    uint8_t spectators = 0;
    ListCursor top;
    ListCursor digit;
    ListCursor value;
    uint16_t parts[4] = {};
    uint32_t port = 0;
    std::string hostText;
    std::vector<std::string> list;
    ListCursor listCursor;
    Config* config = nullptr;

    // 0 going on, 1 confirmed, 2 cancelled.
    int32_t UpdatePortEntry();
    int32_t UpdateAddressEntry();
    int32_t UpdateAddressList();
    bool LoadAddressBook();
    bool LoadHistory();
    // False (a message shown) when the transport could not start.
    bool StartHost();
    bool StartJoin();

private:
    void BeginPortEntry();
    void BeginAddressEntry();
    int32_t UpdateDigits(int32_t count);
    int32_t DigitAt(int32_t position) const;
    void SetDigitAt(int32_t position, int32_t digit);
    void BindList();
    void ShowGuide(int32_t index);
    // Back to the top list with the session closed.
    void Drop();
    // Refuses an address with its reason: a message until confirmed.
    void Refuse(const std::string& reason);
    void UpdateTop();
    void UpdateHost();
    void UpdateJoin();

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[kItems] = {};
    ManagedHandle fontTexture_ = 0, listTexture_ = 0;
    CTile digits_;
    CSprite arrow_, separators_;
    CTile listRows_;
    GuideBar guides_[8];
    bool closing_ = false;
};

Menu* MakeConnectMenu();
