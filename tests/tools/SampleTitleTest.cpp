// The sample title as a player sees it: the title scene drawn from the
// sample data, then the screen read back to see which of the title's
// pictures show, and whether whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Scenes.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/SampleTitle.h"

namespace {

uint32_t g_now = 1;
uint32_t FakeClock() { return g_now; }

void NoJob(int32_t) {}

// Texels of the picture in the ink, in its rows [row0, row1) of the given
// height (the whole picture with the defaults).
int InkInPicture(const std::string& path, uint32_t ink, int row0 = 0, int row1 = 1,
                 int rowHeight = 0) {
    ImageData image;
    EXPECT_TRUE(LoadImageResource(image, path.c_str())) << path;
    std::vector<uint32_t> texels(static_cast<size_t>(image.width) * image.height);
    EXPECT_TRUE(CopyImageToTexture(texels.data(), image.width * 4, image.format, image)) << path;
    if (rowHeight == 0) rowHeight = image.height;
    int count = 0;
    for (int y = row0 * rowHeight; y < row1 * rowHeight && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (texels[static_cast<size_t>(y) * image.width + x] == ink) ++count;
    return count;
}

// Pixels of the screen in the ink.
int InkOnScreen(uint32_t ink) {
    fixtures::BackBuffer screen;
    int count = 0;
    for (uint32_t y = 0; y < screen.Height(); ++y)
        for (uint32_t x = 0; x < screen.Width(); ++x)
            if (fixtures::NearColor(screen.Pixel(static_cast<int>(x), static_cast<int>(y)),
                                    ink & 0xFFFFFFu))
                ++count;
    return count;
}

class SampleTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        for (const tools::ArchiveEntry& entry : tools::SampleTitleEntries())
            fixtures::WriteBytes(dir_.File(entry.name), entry.data);
        g_packageIndex.Clear();
        g_useConvertedResources = false;
        SetLoaderJobWork(NoJob);
        InitInputs();
        g_sceneRequest = kNoSceneRequest;
        SetGameMode(kModeStory, kReplayRecord);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        // The scene manager's drawing states.
        g_renderer.SetCullMode(1);
        g_renderer.SetDepthMode(0, 0);
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetBlendMode(1);
    }
    void TearDown() override {
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        GetMenuInput()->buttons[0] = 0;
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
};

// Before the menu is called up the rows and element 420 wait wholly off
// screen to the left; once it has slid in they show whole, as do the logo
// and subtitle all along.
TEST_F(SampleTitleTest, TheMenuHidesUntilCalledAndThenShowsWhole) {
    const std::string dir = "data/scene/title/";
    CTitle title;
    title.animation.SetClock(FakeClock);
    title.Enter(kSceneLogo);
    g_now += 60000;  // past the opening's end
    for (int i = 0; i < 3 && title.state == kTitleIntro; ++i) title.Update();
    ASSERT_EQ(title.state, kTitleWaiting);
    const int cursor = title.cursor.position;

    // The cursor's row shows from the highlighted sheet over the normal one.
    const std::string rows = dir + "2_menu_moji1.bmp", lit = dir + "2_menu_moji2.bmp";
    struct Case {
        const char* what;
        uint32_t ink;
        int whole;  // texels of the ink in what the title draws
        bool whileWaiting;
    };
    // clang-format off
    const Case cases[] = {
        {"menu rows", tools::kMenuInk,
         InkInPicture(rows, tools::kMenuInk) - InkInPicture(rows, tools::kMenuInk, cursor, cursor + 1, 24), false},
        {"highlighted row", tools::kMenuHighlightInk,
         InkInPicture(lit, tools::kMenuHighlightInk, cursor, cursor + 1, 24), false},
        {"element 420", tools::kElementInk, InkInPicture(dir + "title_420.bmp", tools::kElementInk), false},
        {"logo 400", tools::kTitleLogoInk, InkInPicture(dir + "title_logo.bmp", tools::kTitleLogoInk), true},
        {"subtitle 410", tools::kSubtitleInk, InkInPicture(dir + "title_sub.bmp", tools::kSubtitleInk), true},
    };
    // clang-format on

    fixtures::ClearBackBuffer();
    ASSERT_TRUE(title.Draw());
    for (const Case& c : cases) {
        ASSERT_GT(c.whole, 0) << c.what;
        EXPECT_EQ(InkOnScreen(c.ink), c.whileWaiting ? c.whole : 0) << c.what << " while waiting";
    }

    GetMenuInput()->buttons[0] = 1;
    title.Update();
    GetMenuInput()->buttons[0] = 0;
    ASSERT_EQ(title.state, kTitleMenu);
    for (int i = 0; i < 20; ++i) title.Update();
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(title.Draw());
    for (const Case& c : cases)
        EXPECT_EQ(InkOnScreen(c.ink), c.whole) << c.what << " with the menu in";
}

}  // namespace
