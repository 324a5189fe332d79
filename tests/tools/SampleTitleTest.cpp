// The sample title as a player sees it: the title scene drawn from the
// sample data, then the screen read back to see which of the title's
// pictures show, and whether whole.
#include <gtest/gtest.h>

#include <algorithm>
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

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
};

// The smallest box around the screen's pixels in the ink.
Box InkBox(uint32_t ink) {
    fixtures::BackBuffer screen;
    Box box;
    for (int y = 0; y < static_cast<int>(screen.Height()); ++y)
        for (int x = 0; x < static_cast<int>(screen.Width()); ++x)
            if (fixtures::NearColor(screen.Pixel(x, y), ink & 0xFFFFFFu)) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

// A menu that shows the dialog, as the menus do from their Draw.
class DialogMenu : public Menu {
public:
    bool Update() override { return true; }
    void Draw() override { DrawDialog(); }
};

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
        LoadMenuResources(GetMenuInput());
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
        ReleaseMenuResources();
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

// A question shows both answers whole inside its window, the one under the
// cursor highlighted and the other plain, in their places (first left).
TEST_F(SampleTitleTest, TheDialogShowsBothAnswersAndHighlightsTheChosenOne) {
    const std::string dir = "data/menu/";
    OpenMenu(new DialogMenu());
    for (int i = 0; i < 17; ++i) UpdateMenus();  // the overlay fully in

    // With the second answer highlighted the cursor is on the first (position 0).
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second highlighted" : "first highlighted");
        ShowQuestionDialog("QUESTION", second);
        const std::string chosen = second ? "answer_yes_on.bmp" : "answer_no_on.bmp";
        const std::string other = second ? "answer_no.bmp" : "answer_yes.bmp";
        fixtures::ClearBackBuffer();
        ASSERT_TRUE(DrawMenus());
        struct Part {
            std::string picture;
            uint32_t ink;
        };
        const Part parts[] = {{chosen, tools::kAnswerHighlightFill},
                              {chosen, tools::kAnswerHighlightInk},
                              {other, tools::kAnswerFill},
                              {other, tools::kAnswerInk}};
        for (const Part& p : parts) {
            const int whole = InkInPicture(dir + p.picture, p.ink);
            ASSERT_GT(whole, 0) << p.picture;
            EXPECT_EQ(InkOnScreen(p.ink), whole) << p.picture;
        }
        const Box window = InkBox(tools::kDialogFrameInk);
        const Box on = InkBox(tools::kAnswerHighlightFill), off = InkBox(tools::kAnswerFill);
        ASSERT_GE(window.x1, window.x0);
        for (const Box& answer : {on, off}) {
            EXPECT_GT(answer.x0, window.x0);
            EXPECT_GT(answer.y0, window.y0);
            EXPECT_LT(answer.x1, window.x1);
            EXPECT_LT(answer.y1, window.y1);
        }
        // The two answers side by side, apart: the first on the left.
        const Box& first = second ? on : off;
        const Box& secondBox = second ? off : on;
        EXPECT_LT(first.x1, secondBox.x0);
        HideDialog();
    }
}

}  // namespace
