// Stencil masks on the earlier game's attack objects: a mask made from an
// action's first frame limits the drawing of a fighter (its own Draw) and of
// a pooled object (the pool's layer draw, which also cuts the trail), and a
// released mask leaves the object whole again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/battle/AnimationObject.h"
#include "common/battle/BattleCamera.h"
#include "earlier/battle/CharacterObject.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

// An attack object drawn as a fighter draws itself.
class FighterProbe : public dorna::AttackObject {
public:
    void StartAction() override {}
    void Update() override {}
};

// A pooled object's fields without a pool: the layer draw only needs them.
class ObjectProbe : public dorna::CharacterObject {
public:
    void StartAction() override {}
    void Update() override {}
};

class DornaMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        LoadSpriteEffect();
        // A 40 x 20 picture: left half red, right half blue.
        std::vector<uint32_t> argb(40 * 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) argb[y * 40 + x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
        fixtures::WritePicture32(dir_.File("two.bmp"), 40, 20, argb);
        int32_t w = 0, h = 0;
        texture_ = g_textureManager.LoadFromFile(dir_.File("two.bmp").c_str(), &w, &h);
        ASSERT_NE(texture_, 0u);
        textures_ = {texture_};
        fixtures::ClearBackBuffer();
        // Camera: ground at screen y 420, world x 320 at the left edge.
        g_battleCamera.Reset(&ground0_, &zero_, &ground1_, &zero_);

        // Action 1 shows the whole picture; the mask action 995 shows its
        // right half only, so a mask from it is 20 units wide.
        auto& whole = store_.emplace_back();
        whole.frames.resize(1);
        whole.frames[0].sourceWidth = 40;
        whole.frames[0].sourceHeight = 20;
        whole.frames[0].pivotY = 20;  // bottom-left corner on the position
        whole.frames[0].renderType = kRenderPlain;
        whole.next = &whole;
        auto& mask = store_.emplace_back(whole);
        mask.frames[0].sourceX = 20;
        mask.frames[0].sourceWidth = 20;
        mask.next = &mask;
        map_[1] = &store_[0];
        map_[995] = &store_[1];
    }
    void TearDown() override {
        // The camera was bound to this fixture's floats.
        g_battleCamera = savedCamera_;
        if (texture_) g_textureManager.Release(texture_);
        ReleaseSpriteEffect();
    }

    template <class T>
    void Place(T& o, float x, float y) {
        o.sequenceMap = &map_;
        o.textures = &textures_;
        o.SetAction(1);
        o.x = x;
        o.y = y;
    }
    template <class F>
    void Frame(F draw) {
        ASSERT_TRUE(g_renderer.BeginScene());
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetCullMode(1);
        draw();
        g_renderer.EndScene();
    }

    fixtures::TempDir dir_;
    ManagedHandle texture_ = 0;
    TextureList textures_;
    dorna::SequenceStore store_;
    dorna::SequenceMap map_;
    float ground0_ = 600, ground1_ = 680, zero_ = 0;
    const BattleCamera savedCamera_ = g_battleCamera;
};

TEST_F(DornaMaskTest, AMaskLimitsFighterAndObjectUntilReleased) {
    FighterProbe fighter;
    ObjectProbe object, plain;
    // The picture covers screen x 120..160, red to 140, blue after.
    Place(fighter, 440, 100);  // screen y 300..320
    Place(object, 440, 200);   // screen y 200..220
    Place(plain, 440, 50);     // screen y 350..370
    object.layer = plain.layer = 1;

    fighter.SetMaskSprite(995);
    ASSERT_TRUE(fighter.maskSprite);
    // Made at the object's place with scale 1; the caller moves it.
    EXPECT_EQ(fighter.maskSprite->x, 440.0f);
    EXPECT_EQ(fighter.maskSprite->scaleX, 1.0f);
    EXPECT_EQ(fighter.maskSprite->facing, 1);
    fighter.maskSprite->x = 450;  // covers screen x 130..150
    object.SetMaskSprite(995);
    object.maskSprite->x = 460;  // covers screen x 140..160
    object.maskSprite->y = 200;

    const uint8_t refBefore = g_maskStencilRef;
    Frame([&] {
        fighter.Draw();
        object.DrawOnLayer(1);
        plain.DrawOnLayer(1);
    });
    EXPECT_EQ(g_maskStencilRef, static_cast<uint8_t>(refBefore + 4));
    EXPECT_TRUE(object.maskSprite) << "the pool's draw keeps the mask";
    fixtures::BackBuffer b;
    // The fighter shows only under its mask: the end of the red half and the
    // start of the blue half.
    EXPECT_EQ(b.Pixel(125, 310), 0u);
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(135, 310), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(145, 310), 0x0000FF));
    EXPECT_EQ(b.Pixel(155, 310), 0u);
    // The object shows only its blue half under its mask.
    EXPECT_EQ(b.Pixel(135, 210), 0u);
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(150, 210), 0x0000FF));
    // Masking ends with each object: the next one is whole.
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(125, 360), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(b.Pixel(155, 360), 0x0000FF));

    // A mask made again replaces the old one; a released one draws whole.
    fighter.SetMaskSprite(995);
    EXPECT_EQ(fighter.maskSprite->x, 440.0f);
    fighter.ReleaseMaskSprite();
    fighter.ReleaseMaskSprite();  // nothing to release
    EXPECT_FALSE(fighter.maskSprite);
    fixtures::ClearBackBuffer();
    Frame([&] { fighter.Draw(); });
    fixtures::BackBuffer after;
    EXPECT_TRUE(fixtures::NearColor(after.Pixel(125, 310), 0xFF0000));
    EXPECT_TRUE(fixtures::NearColor(after.Pixel(155, 310), 0x0000FF));
}

// An action the pattern lacks gives an empty mask rather than a fault: the
// object then draws nowhere while the mask lasts.
TEST_F(DornaMaskTest, AMaskFromAMissingActionHidesTheObject) {
    FighterProbe fighter;
    Place(fighter, 440, 100);
    fighter.SetMaskSprite(777);
    ASSERT_TRUE(fighter.maskSprite);
    Frame([&] { fighter.Draw(); });
    fixtures::BackBuffer b;
    EXPECT_EQ(b.Pixel(125, 310), 0u);
    EXPECT_EQ(b.Pixel(155, 310), 0u);
}

}  // namespace
