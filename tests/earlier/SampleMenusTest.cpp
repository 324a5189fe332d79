// The earlier game's menus drawn from its sample data and read back: what a
// player sees of the question dialog's answers, of the scene behind a menu
// and of the name plates behind the records' portrait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "earlier/shell/Menu.h"
#include "earlier/shell/Records.h"
#include "engine/Renderer.h"
#include "tests/earlier/MenuFixture.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/SampleEarlierMenus.h"
#include "tools/SampleEarlierSelect.h"
#include "tools/SampleTitle.h"

namespace dorna {
namespace {

// The columns of the screen holding pixels of the colour: [x0, x1], empty
// when x1 < x0.
struct SampleMenuSpan {
    int x0 = 1 << 30, x1 = -1;
    bool Empty() const { return x1 < x0; }
};

SampleMenuSpan ColumnsInColour(uint32_t argb) {
    fixtures::BackBuffer screen;
    SampleMenuSpan span;
    for (int y = 0; y < static_cast<int>(screen.Height()); ++y)
        for (int x = 0; x < static_cast<int>(screen.Width()); ++x)
            if (fixtures::NearColor(screen.Pixel(x, y), argb & 0xFFFFFFu)) {
                span.x0 = std::min(span.x0, x);
                span.x1 = std::max(span.x1, x);
            }
    return span;
}

// The whole screen as drawn.
std::vector<uint32_t> Screen() {
    fixtures::BackBuffer screen;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < static_cast<int>(screen.Height()); ++y)
        for (int x = 0; x < static_cast<int>(screen.Width()); ++x)
            pixels.push_back(screen.Pixel(x, y));
    return pixels;
}

// A menu that shows the dialog, as every menu does from its Draw.
class SampleDialogMenu : public Menu {
public:
    bool Update() override { return true; }
    void Draw() override { DrawDialog(); }
};

class EarlierSampleMenus : public EarlierMenuFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        for (const tools::ArchiveEntry& e : tools::SampleEarlierMenuEntries())
            fixtures::WriteBytes(dir_.File(e.name), e.data);
        for (const tools::ArchiveEntry& e : tools::SampleEarlierSelectEntries())
            fixtures::WriteBytes(dir_.File(e.name), e.data);
        EarlierMenuFixture::SetUp();
        g_renderer.SetCullMode(1);
        g_renderer.SetDepthMode(0, 0);
        g_renderer.SetAlphaMode(1, 1);
    }
    void TearDown() override {
        CloseMenus();
        EarlierMenuFixture::TearDown();
        SetLoaderJobWork(nullptr);
    }
};

// Both answers show all along; the one under the cursor, and only that one,
// stands out, and it follows the cursor both ways.
TEST_F(EarlierSampleMenus, TheQuestionLightsTheChosenAnswerOnly) {
    OpenMenu(new SampleDialogMenu());
    for (int i = 0; i < 17; ++i) UpdateMenus();  // the overlay fully in
    struct Case {
        bool secondHighlighted;
        int32_t move;  // a cursor step before drawing
        bool firstLit;
    };
    const Case cases[] = {
        {false, 0, true}, {true, 0, false}, {false, 1, false}, {true, -1, true}, {true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.secondHighlighted << " " << c.move);
        ShowQuestionDialog("QUESTION", c.secondHighlighted);
        if (c.move) {
            input_.horizontal = c.move;
            ASSERT_EQ(RunQuestionDialog(), kDialogOpen);
            input_.horizontal = 0;
        }
        fixtures::ClearBackBuffer();
        ASSERT_TRUE(DrawMenus());
        const SampleMenuSpan lit = ColumnsInColour(tools::kAnswerHighlightFill);
        const SampleMenuSpan plain = ColumnsInColour(tools::kAnswerFill);
        ASSERT_FALSE(lit.Empty());
        ASSERT_FALSE(plain.Empty());
        // One answer each: the first stands left of the second.
        if (c.firstLit)
            EXPECT_LT(lit.x1, plain.x0);
        else
            EXPECT_LT(plain.x1, lit.x0);
        HideDialog();
    }
}

// The configuration, replay and records screens open over the title, whose
// menu must not read between their rows: once the overlay is in, the screen
// is the same whatever stood behind it, up to its edges.
TEST_F(EarlierSampleMenus, NothingBehindAMenuShowsThrough) {
    OpenMenu(new SampleDialogMenu());
    for (int i = 0; i < 17; ++i) UpdateMenus();
    std::vector<uint32_t> shown[2];
    const uint32_t behind[2] = {0xFFFFFFFFu, 0xFF000000u};
    for (int i = 0; i < 2; ++i) {
        fixtures::ClearBackBuffer(behind[i]);
        ASSERT_TRUE(DrawMenus());
        shown[i] = Screen();
    }
    ASSERT_FALSE(shown[0].empty());
    EXPECT_TRUE(shown[0] == shown[1]);
}

// The records screen draws a fighter's portrait after the players' name
// plates: the sample portrait leaves the plates as the frame drew them.
TEST_F(EarlierSampleMenus, TheRecordsPortraitLeavesTheNamePlatesClear) {
    auto plates = []() {
        fixtures::BackBuffer screen;
        std::vector<uint32_t> pixels;
        for (int x0 : {16, 368})  // the frame's plates, 256 x 32 from y 40
            for (int y = 40; y < 72; ++y)
                for (int x = x0; x < x0 + 256; ++x) pixels.push_back(screen.Pixel(x, y));
        return pixels;
    };
    OpenMenu(new SampleDialogMenu());
    for (int i = 0; i < 17; ++i) UpdateMenus();
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(DrawMenus());
    const std::vector<uint32_t> bare = plates();
    OpenMenu(new CMenuResult());  // the first offered fighter's portrait
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(DrawMenus());
    EXPECT_TRUE(plates() == bare);
}

}  // namespace
}  // namespace dorna
