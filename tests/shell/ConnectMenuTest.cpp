// The connect menu: addresses and ports are checked before they are used,
// the address book and the history keep their limits, and a join that is
// refused or fails ends with the session closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/netplay/NetworkSession.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "shell/Config.h"
#include "shell/ConnectMenu.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

TEST(ParseHostPort, TakesAHostAndAnOptionalPortAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"192.168.0.5", true, "192.168.0.5", 10800},
        {"192.168.0.5:", true, "192.168.0.5", 10800},
        {"192.168.0.5:7500", true, "192.168.0.5", 7500},
        {"example.net:1", true, "example.net", 1},
        {"localhost:65535", true, "localhost", 65535},
        {"10.0.0.1:65536", false, "", 0},  // would wrap to port 0
        {"10.0.0.1:99999", false, "", 0},  // would wrap to 34463
        {"10.0.0.1:0", false, "", 0},
        {"10.0.0.1:12ab", false, "", 0},
        {"10.0.0.1:-5", false, "", 0},
        {"10.0.0.1:123456", false, "", 0},
        {"", false, "", 0},
        {":10800", false, "", 0},
        {"300.1.1.1", false, "", 0},  // a part above 255
        {"1.2.3", false, "", 0},
        {"1..2.3", false, "", 0},
        {"host name", false, "", 0},
        {"bad/host:80", false, "", 0},
    };
    for (const Case& c : cases) {
        HostPort hp;
        std::string error;
        EXPECT_EQ(ParseHostPort(c.text, &hp, &error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(hp.host, c.host) << c.text;
            EXPECT_EQ(hp.port, c.port) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    EXPECT_FALSE(ParseHostPort(std::string(1024, 'a'), nullptr));
}

TEST(AddressBook, TakesTheFirstSixteenLinesAndLeavesOutBadOnes) {
    std::string book;
    for (int i = 0; i < 20; ++i)
        book += "10.0.0." + std::to_string(i) + ":" + std::to_string(7000 + i) + "\r\n\n";
    std::vector<std::string> usable = ParseAddressBook(book);
    ASSERT_EQ(usable.size(), 16u);
    EXPECT_EQ(usable.front(), "10.0.0.0:7000");
    EXPECT_EQ(usable.back(), "10.0.0.15:7015");

    std::vector<std::string> refused;
    usable = ParseAddressBook("192.168.0.5\rnot an address\n1.2.3.4:70000\n\n1.2.3.4:80", &refused);
    EXPECT_EQ(usable, (std::vector<std::string>{"192.168.0.5", "1.2.3.4:80"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"not an address", "1.2.3.4:70000"}));
    EXPECT_TRUE(ParseAddressBook("\r\n\r\n").empty());

    // The file: missing, empty, and read up to a NUL.
    fixtures::TempDir dir;
    EXPECT_TRUE(LoadAddressBookFile(dir.File("address.txt")).empty());
    {
        FILE* f = std::fopen(dir.File("address.txt").c_str(), "wb");
        const char bytes[] =
            "10.0.0.1\n\0"
            "10.0.0.2\n";
        std::fwrite(bytes, 1, sizeof bytes - 1, f);
        std::fclose(f);
    }
    EXPECT_EQ(LoadAddressBookFile(dir.File("address.txt")), (std::vector<std::string>{"10.0.0.1"}));

    // A FIFO under the name is not waited on: one line, no addresses.
    const std::string fifo = dir.File("fifo/address.txt");
    fixtures::MakeFifo(fifo);
    std::vector<std::string> addresses = {"x"};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(
        fixtures::ReturnsWithoutWaitingOn(fifo, [&] { addresses = LoadAddressBookFile(fifo); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), fifo + ": not read (a FIFO has its name)\n");
    EXPECT_TRUE(addresses.empty());
}

TEST(ConnectHistory, KeepsFiveNewestFirstWithoutRepeats) {
    std::vector<std::string> history;
    for (int i = 1; i <= 5; ++i) AddToHistory(history, "10.0.0." + std::to_string(i) + ":10800");
    AddToHistory(history, "10.0.0.3:10800");
    EXPECT_EQ(history.front(), "10.0.0.3:10800");
    EXPECT_EQ(history.size(), 5u);
    EXPECT_EQ(std::count(history.begin(), history.end(), "10.0.0.3:10800"), 1);
    AddToHistory(history, "10.0.0.6:10800");
    EXPECT_EQ(history.size(), 5u);
    EXPECT_EQ(history.front(), "10.0.0.6:10800");
    EXPECT_EQ(std::count(history.begin(), history.end(), "10.0.0.1:10800"), 0);  // the oldest
}

TEST(ConnectAddresses, ClipboardAndTypedAddresses) {
    EXPECT_EQ(FindClipboardAddress("join me at 10.0.0.1:10800 tonight"), "10.0.0.1:10800");
    EXPECT_EQ(FindClipboardAddress("no address here 10.0.0.1"), "");
    std::string text;
    const uint16_t good[4] = {192, 168, 0, 1}, bad[4] = {192, 168, 0, 256};
    EXPECT_TRUE(TypedAddress(good, &text));
    EXPECT_EQ(text, "192.168.0.1");
    EXPECT_FALSE(TypedAddress(bad, &text));
}

// ---- joining through the menu --------------------------------------------------

class FakeJoin : public CNetworkBase {
public:
    static inline JoinState state = kJoinWaiting;
    static inline int32_t code = 0;
    static inline int made = 0;
    static inline std::string joined;
    static inline bool joinedToPlay = false;
    static inline std::string name;  // the name hosted or joined under
    bool Host(uint16_t, const char* n, bool) override {
        name = n;
        return true;
    }
    bool Join(const char* host, uint16_t port, bool play, const char* n, uint16_t) override {
        joined = std::string(host) + ":" + std::to_string(port);
        joinedToPlay = play;
        name = n;
        return true;
    }
    JoinState GetJoinState(int32_t* c) override {
        *c = code;
        return state;
    }
};

CNetworkBase* MakeFake(bool) {
    ++FakeJoin::made;
    return new FakeJoin;
}

class ConnectMenuTest : public shelltest::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        saved_ = *GetConfig();
        SetNetworkFactory(MakeFake);
        FakeJoin::made = 0;
        FakeJoin::state = CNetworkBase::kJoinWaiting;
    }
    void TearDown() override {
        DeleteNetwork();
        SetNetworkFactory(nullptr);
        *GetConfig() = saved_;
        MenuScreenTest::TearDown();
    }
    // Menu button n (1 decide, 2 cancel) pressed this frame; 0 none.
    static void Press(int button) { shelltest::PressMenuInput(button - 1); }
    // The menu at the join question answered "yes, to play" for the address.
    static void JoinToPlay(CMenuConnect& menu, const char* host, uint32_t port) {
        menu.mode = CMenuConnect::kJoinBook;
        menu.hostText = host;
        menu.port = port;
        menu.subState = 2;
        ShowQuestionDialog("?", true);  // "yes" highlighted
        Press(1);
        menu.Update();
        Press(0);
    }
    Config saved_;
};

TEST_F(ConnectMenuTest, AJoinThatIsRefusedOrFailsClosesTheSession) {
    struct Case {
        const char* what;
        CNetworkBase::JoinState state;
        int32_t code;
        uint8_t subState;  // 5 offers to watch, 10 a message
    };
    const Case cases[] = {
        {"failed", CNetworkBase::kJoinFailed, 0, 10},
        {"host busy", CNetworkBase::kJoinRejected, 0, 10},
        {"host busy, watching allowed", CNetworkBase::kJoinRejected, 1, 5},
        {"unknown code", CNetworkBase::kJoinRejected, 7, 10},
    };
    for (const Case& c : cases) {
        CMenuConnect menu;
        JoinToPlay(menu, "127.0.0.1", 10800);
        ASSERT_EQ(menu.subState, 3) << c.what;
        ASSERT_NE(GetNetwork(), nullptr) << c.what;
        EXPECT_EQ(FakeJoin::joined, "127.0.0.1:10800");
        EXPECT_TRUE(FakeJoin::joinedToPlay);
        FakeJoin::state = c.state;
        FakeJoin::code = c.code;
        menu.Update();
        EXPECT_EQ(menu.subState, c.subState) << c.what;
        EXPECT_EQ(GetNetwork(), nullptr) << c.what;
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest) << c.what;
        FakeJoin::state = CNetworkBase::kJoinWaiting;
    }
}

TEST_F(ConnectMenuTest, AJoinThatStandsAsksForTheClientsSelectAndIsRemembered) {
    GetConfig()->hostHistory.clear();
    CMenuConnect menu;
    JoinToPlay(menu, "127.0.0.1", 7500);
    FakeJoin::state = CNetworkBase::kJoinConnected;
    menu.Update();
    EXPECT_EQ(g_sceneRequest, kSceneSelectClient);
    EXPECT_EQ(g_sceneRequestMode, kModeNetworkClient);
    ASSERT_NE(GetNetwork(), nullptr);  // the game's now
    EXPECT_EQ(GetConfig()->hostHistory, (std::vector<std::string>{"127.0.0.1:7500"}));
}

TEST_F(ConnectMenuTest, EscapeWhileJoiningClosesTheSession) {
    CMenuConnect menu;
    JoinToPlay(menu, "127.0.0.1", 10800);
    Press(2);
    menu.Update();
    EXPECT_EQ(menu.mode, CMenuConnect::kTop);
    EXPECT_EQ(GetNetwork(), nullptr);
}

// CLIPBOARD with no address there says so, and the message goes back to the
// list; nothing is opened.
TEST_F(ConnectMenuTest, AClipboardWithoutAnAddressIsSaidAndNothingIsOpened) {
    char held[64] = {};
    GetClipboardText(held, sizeof held);
    ASSERT_STREQ(held, "");  // no clipboard headless
    CMenuConnect menu;
    menu.top.position = 4;
    Press(1);
    menu.Update();
    EXPECT_EQ(menu.subState, 10);  // the message
    EXPECT_TRUE(IsDialogShown());
    Press(0);
    menu.Update();
    EXPECT_TRUE(IsDialogShown());  // until confirmed
    Press(1);
    menu.Update();
    EXPECT_EQ(menu.mode, CMenuConnect::kTop);
    EXPECT_FALSE(IsDialogShown());
    EXPECT_EQ(FakeJoin::made, 0);
    EXPECT_EQ(GetNetwork(), nullptr);
}

TEST_F(ConnectMenuTest, AnOutOfRangeHostPortIsRefusedAndNothingIsOpened) {
    CMenuConnect menu;
    menu.mode = CMenuConnect::kHost;
    menu.subState = 0;
    menu.port = 99999;
    Press(1);
    menu.Update();
    EXPECT_EQ(menu.subState, 10);  // the message
    EXPECT_EQ(FakeJoin::made, 0);
    EXPECT_EQ(GetNetwork(), nullptr);
}

// A host refuses an empty player name: a profile without one (a file named
// only ".pf", or defaults that could not be saved) hosts and joins under the
// default profile's name; a named profile under its own.
TEST_F(ConnectMenuTest, APlayerWhoseProfileHasNoNamePlaysUnderTheDefaultName) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory(dir.File("profile"));
    PlayerProfile* profile = GetPlayerProfile(0);
    struct Case {
        const char* file;  // null: the defaults, never saved
        const char* name;
    };
    const Case cases[] = {{nullptr, "profile1p"}, {".pf", "profile1p"}, {"Guest.pf", "Guest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->SetDefaults();
        if (c.file) {
            const std::string file = c.file;
            ASSERT_TRUE(profile->Save(&file));
        }
        FakeJoin::name.clear();
        {
            CMenuConnect menu;
            JoinToPlay(menu, "127.0.0.1", 10800);
        }
        EXPECT_EQ(FakeJoin::name, c.name);
        // The host side takes the hello that name makes.
        netsession::CNetworkServer host{netsession::SessionServices{}};
        const std::vector<uint8_t> hello =
            netsession::CNetworkClient::MakeHello(true, FakeJoin::name.c_str());
        int32_t code = 99;
        const uint8_t* reply = nullptr;
        uint16_t replyLength = 0;
        EXPECT_EQ(host.OnHandshake(0, &code, hello.data(), static_cast<uint16_t>(hello.size()),
                                   &reply, &replyLength),
                  0);
        EXPECT_STREQ(host.PlayerName(1), c.name);
        DeleteNetwork();

        FakeJoin::name.clear();
        CMenuConnect menu;
        menu.mode = CMenuConnect::kHost;
        menu.subState = 1;  // the spectators question, answered
        ShowQuestionDialog("?", true);
        Press(1);
        menu.Update();
        Press(0);
        EXPECT_EQ(FakeJoin::name, c.name);
        DeleteNetwork();
    }
    profile->SetDefaults();
}

}  // namespace
