// What the tool shows a player while it looks for the game and as it starts
// the game itself: the game by its own name, the one the player knows.
#include <gtest/gtest.h>

#include <string>

#include "aitool/AiSettings.h"
#include "aitool/Tool.h"
#include "platform/Text.h"

namespace {

TEST(ToolSearch, TheTitleAndTheStartLineNameTheGame) {
    aitool::AiSettings settings;
    settings.SetDefaults();
    settings.Set("default", "GamePath", "/bin/true");
    aitool::AiTool tool(settings);
    // No display is open: the one search finds no window, so the tool
    // starts the game from GamePath; the stop then ends the wait.
    int polls = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tool.Attach([&] { return ++polls == 1; }));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform::Cp932ToUtf8(tool.console.Title()), "dornaを検索しています");
    EXPECT_EQ(said, "waiting for dorna to start\ndornaを自動起動します(/bin/true)\n");
}

}  // namespace
