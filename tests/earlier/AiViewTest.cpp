// The view the AI player reads: mapped at its fixed addresses, the scene id
// byte, the sides' keyboard keys, profile names and input sources where the
// reader looks for them, the battle manager's address 0 outside battles.
#include <gtest/gtest.h>

#include <cstring>

#include "earlier/shell/AiView.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"

namespace {

template <class T>
T At(uint32_t address) {
    T v;
    std::memcpy(&v, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), sizeof v);
    return v;
}

TEST(AiView, TheGlobalsStandAtTheReadersAddresses) {
    ASSERT_TRUE(dorna::MapAiView());
    ASSERT_TRUE(dorna::MapAiView());  // once
    dorna::PublishScene(3);
    EXPECT_EQ(At<uint8_t>(0x006ECE7C), 3);
    dorna::PublishNoBattle();
    EXPECT_EQ(At<uint32_t>(0x006E6244), 0u);

    dorna::PlayerProfile* p = dorna::GetPlayerProfile(1);
    p->SetDefaults();
    p->keyboard.left = 0x1E;
    p->device = 0;
    dorna::GetPlayerProfile(0)->SetDefaults();
    dorna::PublishProfiles();
    EXPECT_EQ(At<uint32_t>(0x006E6940 + 8), 0x1Eu);
    EXPECT_EQ(At<uint32_t>(0x006E6598 + 16), static_cast<uint32_t>(p->keyboard.buttons[0]));
    EXPECT_EQ(At<uint32_t>(0x006E62DC), 0x6300u);  // the keyboard's side
    EXPECT_EQ(At<uint32_t>(0x006E62E0), 0xF310u);
}

}  // namespace
