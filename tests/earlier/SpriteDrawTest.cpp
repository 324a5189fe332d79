#include <gtest/gtest.h>

#include <vector>

#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/SpriteDraw.h"
#include "engine/EffectSprite.h"
#include "tests/fixtures/DrawingTest.h"

namespace {

using platform::gfx::DeviceCall;

class DornaSpriteDraw : public fixtures::DrawingTest {
protected:
    void SetUp() override {
        fixtures::DrawingTest::SetUp();
        ASSERT_TRUE(LoadSpriteEffect()) << g_spriteEffect.Errors();
    }
    void TearDown() override {
        fixtures::DrawingTest::TearDown();
        ReleaseSpriteEffect();
    }
};

// Each colour mode picks its pass of the sprite effect, fed from the colour
// word; mode 2 and unknown modes draw nothing.
TEST_F(DornaSpriteDraw, ColourModesChooseTheirPass) {
    const ManagedHandle red = Picture("red.bmp", 1, 1, {0xFFFF0000});
    struct Case {
        uint32_t mode;
        int draws;
        int pass;  // -1: the plain draw
        uint32_t pixel;
    };
    const Case cases[] = {
        {dorna::kColourModePlain, 1, -1, 0xFF0000},
        {dorna::kColourModeGrey, 1, 2, 0x4C4C4C},       // 0.299 of red
        {dorna::kColourModeHidden, 0, -1, 0x000000},    //
        {dorna::kColourModeFlash, 1, 1, 0x800080},      // half way to blue
        {dorna::kColourModeMask, 1, 0, 0xFF00FF},       // blue added
        {dorna::kColourModeGreyFlash, 1, 3, 0x2626A6},  // grey, then half way to blue
        {6, 0, -1, 0x000000},
        {0xFFFFFFFFu, 0, -1, 0x000000},
    };
    int i = 0;
    for (const Case& c : cases) {
        dorna::EffectObject o;
        o.sprite.Setup(red, 0, 0, 1, 1, 0, 0);
        o.sprite.ResetTransform();
        o.sprite.ScaleX(4);
        o.sprite.ScaleY(4);
        o.sprite.Translate(10.0f * static_cast<float>(i++), 10, 0);
        o.colorMode = c.mode;
        dorna::SetColourWord(o, 0x800000FFu);  // alpha half, blue
        EXPECT_EQ(0x800000FFu, dorna::ColourWord(o));
        fixtures::CallLog log;
        o.DrawSprite();
        EXPECT_EQ(static_cast<size_t>(c.draws), log.draws.size()) << c.mode;
        const std::vector<DeviceCall> passes = log.Of(DeviceCall::kBeginPass);
        if (c.pass < 0) {
            EXPECT_TRUE(passes.empty()) << c.mode;
        } else {
            ASSERT_EQ(1u, passes.size()) << c.mode;
            EXPECT_EQ(static_cast<uint32_t>(c.pass), passes[0].a) << c.mode;
        }
    }
    EndFrame();
    fixtures::BackBuffer bb;
    for (size_t n = 0; n < std::size(cases); ++n)
        EXPECT_TRUE(fixtures::NearColor(bb.Pixel(10 * static_cast<int>(n) + 1, 11), cases[n].pixel))
            << cases[n].mode << ": " << std::hex << bb.Pixel(10 * static_cast<int>(n) + 1, 11);
}

}  // namespace
