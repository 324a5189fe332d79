// The earlier game's connect menu: the shared menu steps on this game's
// dialogs, config, network object and scene requests. A typed address is
// checked before anything opens, "address.txt" in the game's folder gives
// its usable rows, and a join that stands asks for the client's select and
// goes to the head of the history the menu lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "earlier/shell/Config.h"
#include "earlier/shell/ConnectMenu.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/PlayerProfile.h"
#include "tests/earlier/MenuFixture.h"

namespace {

// Sub-states of the join steps the tests look at.
constexpr uint8_t kConnectAskPlay = 1, kConnectMessage = 10, kConnectDone = 255;

class DornaConnectMenu : public dorna::EarlierMenuFixture {
protected:
    void SetUp() override {
        EarlierMenuFixture::SetUp();
        saved_ = *dorna::GetConfig();
    }
    void TearDown() override {
        dorna::DeleteNetwork();
        *dorna::GetConfig() = saved_;
        EarlierMenuFixture::TearDown();
        SetLoaderJobWork(nullptr);
    }
    // The top list's item chosen.
    void Choose(dorna::CMenuConnect& menu, int32_t item) {
        menu.top.position = item;
        Step(menu, 0);
    }
    // The typed address joined to play; the menu stepped until the join
    // stands or 15 seconds have passed (a loaded machine answers late).
    void JoinToPlay(dorna::CMenuConnect& menu) {
        Choose(menu, 1);
        Step(menu, 0);   // the address
        Step(menu, -1);  // the question: to play?
        Step(menu, 0);   // yes
        ASSERT_NE(dorna::GetNetwork(), nullptr);
        for (int i = 0; i < 1500 && menu.subState != kConnectDone; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step(menu);
        }
    }
    // A host of this game on loopback, on a port from this process's id,
    // typed into the join entry.
    static uint16_t TypeLoopbackHost(int offset) {
        const uint16_t port = static_cast<uint16_t>(20000 + (getpid() + offset) % 20000);
        dorna::Config* config = dorna::GetConfig();
        config->lastAddress[0] = 127;
        config->lastAddress[1] = config->lastAddress[2] = 0;
        config->lastAddress[3] = 1;
        config->connectPort = port;
        return port;
    }
    dorna::Config saved_;
};

TEST_F(DornaConnectMenu, ATypedAddressIsCheckedBeforeAnythingOpens) {
    struct Case {
        uint16_t parts[4];
        uint32_t port;
        const char* refusal;  // null: accepted
    };
    const Case cases[] = {
        {{127, 0, 0, 256}, 7500, "アドレスが正しくありません"},
        {{127, 0, 0, 1}, 0, "ポート番号は1から65535です"},
        {{127, 0, 0, 1}, 70000, "ポート番号は1から65535です"},
        {{127, 0, 0, 1}, 7500, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        dorna::Config* config = dorna::GetConfig();
        for (int i = 0; i < 4; ++i) config->lastAddress[i] = c.parts[i];
        config->connectPort = c.port;
        dorna::CMenuConnect menu;
        Choose(menu, 1);
        ASSERT_EQ(menu.mode, dorna::CMenuConnect::kJoinTyped);
        Step(menu, 0);
        EXPECT_EQ(dorna::GetNetwork(), nullptr);
        if (c.refusal) {
            EXPECT_EQ(menu.subState, kConnectMessage);
            EXPECT_TRUE(dorna::IsDialogShown());
            EXPECT_EQ(dorna::GetDialogText(), dorna::MenuText(c.refusal));
            // Confirmed, the message leaves for the top list.
            Step(menu, 0);
            EXPECT_EQ(menu.mode, dorna::CMenuConnect::kTop);
        } else {
            EXPECT_EQ(menu.subState, kConnectAskPlay);
            EXPECT_EQ(menu.hostText, "127.0.0.1");
            EXPECT_EQ(menu.port, 7500u);
        }
    }
}

TEST_F(DornaConnectMenu, TheAddressBookListsItsUsableRows) {
    {
        dorna::CMenuConnect menu;
        Choose(menu, 2);  // no address.txt: nothing to list
        EXPECT_EQ(menu.mode, dorna::CMenuConnect::kTop);
    }
    std::ofstream("address.txt") << "10.0.0.9:7000\r\nnot an address\n1.2.3.4:70000\n\n10.0.0.2\n";
    dorna::CMenuConnect menu;
    Choose(menu, 2);
    ASSERT_EQ(menu.mode, dorna::CMenuConnect::kJoinBook);
    EXPECT_EQ(menu.list, (std::vector<std::string>{"10.0.0.9:7000", "10.0.0.2"}));
    Step(menu, -1, 1);  // down to the second row
    Step(menu, 0);
    EXPECT_EQ(menu.subState, kConnectAskPlay);
    EXPECT_EQ(menu.hostText, "10.0.0.2");
    EXPECT_EQ(menu.port, 10800u);
}

TEST_F(DornaConnectMenu, AJoinThatStandsAsksForTheClientsSelectAndHeadsTheHistory) {
    const uint16_t port = TypeLoopbackHost(0);
    dorna::Network host(true, netsession::SessionServices{});
    ASSERT_TRUE(host.Host(port, "Host", false));
    dorna::Config* config = dorna::GetConfig();
    config->hostHistory = {"10.0.0.7:7000", "bad host:1"};

    // A player joins under the chosen profile's name (saved in the scratch
    // folder, the way the profile screen names one).
    const std::string guest = "Guest.dat";
    ASSERT_TRUE(dorna::GetPlayerProfile(0)->Save(&guest));

    dorna::CMenuConnect menu;
    JoinToPlay(menu);
    ASSERT_EQ(menu.subState, kConnectDone) << dorna::GetDialogText();
    EXPECT_EQ(dorna::g_sceneRequest, kSceneSelectClient);
    EXPECT_EQ(dorna::g_sceneRequestMode, dorna::kModeClient);
    EXPECT_TRUE(host.HasPlayer());
    const std::string joined = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(config->hostHistory,
              (std::vector<std::string>{joined, "10.0.0.7:7000", "bad host:1"}));

    // The history item lists the usable entries, the newest first.
    dorna::DeleteNetwork();
    dorna::CMenuConnect again;
    Choose(again, 3);
    ASSERT_EQ(again.mode, dorna::CMenuConnect::kJoinHistory);
    EXPECT_EQ(again.list, (std::vector<std::string>{joined, "10.0.0.7:7000"}));
}

// A profile without a name (its defaults could not be saved) still joins:
// the host refuses an empty name, so the player goes by the default
// profile's.
TEST_F(DornaConnectMenu, APlayerWhoseProfileHasNoNameJoinsUnderTheDefaultName) {
    const uint16_t port = TypeLoopbackHost(1);
    dorna::Network host(true, netsession::SessionServices{});
    ASSERT_TRUE(host.Host(port, "Host", false));
    dorna::GetPlayerProfile(0)->SetDefaults();
    ASSERT_EQ(dorna::GetPlayerProfile(0)->DisplayName(), "");
    dorna::CMenuConnect menu;
    JoinToPlay(menu);
    ASSERT_EQ(menu.subState, kConnectDone) << dorna::GetDialogText();
    EXPECT_TRUE(host.HasPlayer());
    EXPECT_STREQ(host.PlayerName(1), "Profile1P");
}

}  // namespace
