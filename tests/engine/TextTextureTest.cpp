// Text rendered into a texture through the texture manager and drawn.
#include <gtest/gtest.h>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Graphics.h"

namespace {

TEST(TextTexture, RendersTextIntoAClearedTexture) {
    ASSERT_TRUE(fixtures::StartGraphics());
    TextRenderer renderer;
    renderer.SetStyle(fixtures::WhiteGameText(24));

    int32_t usedWidth = -1, usedHeight = -1;
    ManagedHandle handle =
        g_textureManager.CreateFromText("AB", &renderer, 128, 32, &usedWidth, &usedHeight);
    ASSERT_NE(handle, 0u);
    EXPECT_GT(usedWidth, 0);
    EXPECT_LE(usedWidth, 128);
    EXPECT_GT(usedHeight, 0);
    int32_t w = 0, h = 0;
    g_textureManager.GetSize(handle, &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 32);

    // Drawn over black: ink where the text is, nothing right of what it used.
    fixtures::ClearBackBuffer(0xFF000000);
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    CSprite sprite;
    sprite.Setup(handle, 0.0f, 0.0f, 128.0f, 32.0f);
    sprite.Draw(0.0f, 0.0f);
    g_renderer.EndScene();
    fixtures::BackBuffer back;
    EXPECT_GT(back.CountLit(0, 0, usedWidth, usedHeight), 20);
    EXPECT_EQ(back.CountLit(usedWidth + 2, 0, 128, 32), 0);

    EXPECT_TRUE(g_textureManager.Release(handle));
    EXPECT_EQ(g_textureManager.CreateFromText("AB", nullptr, 128, 32, &usedWidth, &usedHeight), 0u);
    renderer.Release();
}

}  // namespace
