// The battle HUD drawn from the sample layouts: the second player's
// mirrored objects show whatever culling the frame was left with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Hud.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/DrawingTest.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/SampleCards.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleHud.h"

namespace {

class HudDrawing : public fixtures::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::vector<tools::ArchiveEntry> entries = tools::SampleGraphicsEntries();
        for (tools::ArchiveEntry& e : tools::SampleHudEntries()) entries.push_back(std::move(e));
        std::string error;
        for (tools::ArchiveEntry& e : entries)
            ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
        ASSERT_TRUE(tools::WriteArchive(dir_.File("hud.dat"), entries, &error)) << error;
        ASSERT_TRUE(LoadPackageDirectory(dir_.File("hud.dat").c_str()));
        g_useConvertedResources = true;
    }
    void TearDown() override {
        g_useConvertedResources = false;
        g_packageIndex.Clear();
        DrawingTest::TearDown();
    }
};

uint32_t Green(uint32_t argb) { return argb >> 8 & 0xFF; }

TEST_F(HudDrawing, SideOneMirroredFrameAndHealthBarShowUnderAnyCulling) {
    testfighter::Registration registration;
    auto a = testfighter::MakeFighter(0);
    auto b = testfighter::MakeFighter(1);
    for (uint32_t cull : {1u, 2u, 3u}) {
        SCOPED_TRACE(cull);
        fixtures::ClearBackBuffer();
        {
            CInfoManager hud;
            hud.Load();
            hud.players[0].Bind(a.get());
            hud.players[1].Bind(b.get());
            // Left by whatever drew before the HUD (the device starts
            // culling counter-clockwise quads, which a mirrored quad is).
            g_renderer.SetCullMode(cull);
            hud.Draw();
            g_renderer.EndScene();
            ASSERT_TRUE(g_renderer.BeginScene());
            hud.Release();
        }
        fixtures::BackBuffer bb;
        // The frames: side 0 from x 8, side 1 mirrored to end at x 632.
        const int left = bb.CountLit(8, 8, 264, 40);
        EXPECT_GT(left, 256 * 4);
        EXPECT_NEAR(bb.CountLit(376, 8, 632, 40), left, 64);
        // The full HP bars: side 0's runs red to yellow left to right, side
        // 1's mirror image yellow to red.
        EXPECT_LT(Green(bb.Pixel(20, 24)), 0x60u);
        EXPECT_GT(Green(bb.Pixel(250, 24)), 0xB0u);
        EXPECT_GT(Green(bb.Pixel(390, 24)), 0xB0u);
        EXPECT_LT(Green(bb.Pixel(620, 24)), 0x60u);
    }
    g_renderer.SetCullMode(1);
}

// What the round call spawns under itself (20) frames the call's words
// (FINAL ROUND at scale 2, 384 x 64 about the centre) and covers none of
// them: a square in the middle stood between FINAL and ROUND.
TEST_F(HudDrawing, TheRoundCallsBackdropLeavesItsWordsClear) {
    testfighter::Registration registration;
    auto a = testfighter::MakeFighter(0);
    auto b = testfighter::MakeFighter(1);
    fixtures::ClearBackBuffer();
    {
        CInfoManager hud;
        hud.Load();
        hud.players[0].Bind(a.get());
        hud.players[1].Bind(b.get());
        hud.SpawnCentreEffect(20);
        hud.Draw();
        g_renderer.EndScene();
        ASSERT_TRUE(g_renderer.BeginScene());
        hud.Release();
    }
    fixtures::BackBuffer bb;
    EXPECT_EQ(bb.CountLit(320 - 192, 240 - 32, 320 + 192, 240 + 32), 0);
    EXPECT_GT(bb.CountLit(320 - 200, 240 - 44, 320 + 200, 240 - 32), 384);
    EXPECT_GT(bb.CountLit(320 - 200, 240 + 32, 320 + 200, 240 + 44), 384);
}

// The bursts spawned with the start call (21, under "FIGHT") and with the
// knock-out and match-end calls (22) cover no letter of those words, which
// stand within 40 pixels of the centre's row at the calls' largest scale,
// neither when they appear nor as they grow: a square stood over FIGHT.
TEST_F(HudDrawing, TheCallsBurstsLeaveTheirWordsClear) {
    testfighter::Registration registration;
    auto a = testfighter::MakeFighter(0);
    auto b = testfighter::MakeFighter(1);
    for (int id : {21, 22})
        for (int ticks : {0, 4}) {
            SCOPED_TRACE(testing::Message() << "effect " << id << " after " << ticks);
            fixtures::ClearBackBuffer();
            {
                CInfoManager hud;
                hud.Load();
                hud.players[0].Bind(a.get());
                hud.players[1].Bind(b.get());
                hud.SpawnCentreEffect(id);
                for (int t = 0; t < ticks; ++t) hud.Update();
                hud.Draw();
                g_renderer.EndScene();
                ASSERT_TRUE(g_renderer.BeginScene());
                hud.Release();
            }
            fixtures::BackBuffer bb;
            EXPECT_EQ(bb.CountLit(320 - 200, 240 - 20, 320 + 200, 240 + 20), 0);
            EXPECT_GT(bb.CountLit(150, 100, 490, 240 - 20), 200);
            EXPECT_GT(bb.CountLit(150, 240 + 20, 490, 380), 200);
        }
}

// Both hands of five show their pictures at the card gauges: the front card
// full size (side 0 from the gauge's x, side 1 ending there), the four behind
// it small. The HUD drew none, so that practice's F2 seemed to deal only the
// few glows over the slots that the front card's cost takes.
TEST_F(HudDrawing, BothHandsShowTheirCardPictures) {
    testfighter::Registration registration;
    auto a = testfighter::MakeFighter(0);
    auto b = testfighter::MakeFighter(1);
    std::vector<tools::ArchiveEntry> entries;
    const std::string card = "data/card/common/card000.bmp";  // blue, framed light grey
    for (tools::ArchiveEntry& e : tools::SampleCardEntries())
        if (e.name == card) entries.push_back(std::move(e));
    std::string error;
    for (tools::ArchiveEntry& e : entries)
        ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
    ASSERT_TRUE(tools::WriteArchive(dir_.File("cards.dat"), entries, &error)) << error;
    ASSERT_TRUE(LoadPackageDirectory(dir_.File("cards.dat").c_str()));
    int32_t w = 0, h = 0;
    const ManagedHandle picture = g_textureManager.LoadFromFile(card.c_str(), &w, &h);
    ASSERT_NE(picture, 0u);
    ASSERT_EQ(w, 32);
    for (Character* f : {a.get(), b.get()}) {
        f->hand.resize(5);
        for (HandCard& c : f->hand)
            c.picture.Setup(picture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        f->handCount = 5;
    }
    fixtures::ClearBackBuffer();
    {
        CInfoManager hud;
        hud.Load();
        hud.players[0].Bind(a.get());
        hud.players[1].Bind(b.get());
        hud.Draw();
        g_renderer.EndScene();
        ASSERT_TRUE(g_renderer.BeginScene());
        hud.Release();
    }
    g_textureManager.Release(picture);
    fixtures::BackBuffer bb;
    auto blue = [&](int x, int y) {
        const uint32_t p = bb.Pixel(x, y);
        return (p & 0xFF) > (p >> 16 & 0xFF) + 0x40;
    };
    // The front cards, 32 x 48 above y 448: side 0 at x 40, side 1 to x 600.
    EXPECT_TRUE(blue(56, 424));
    EXPECT_TRUE(blue(584, 424));
    // The fifth card, 16 x 24: side 0 from x 130, side 1 to x 510.
    EXPECT_TRUE(blue(138, 436));
    EXPECT_TRUE(blue(502, 436));
    // Nothing right of side 0's last card.
    EXPECT_FALSE(blue(150, 436));
}

}  // namespace
