#include "common/GuideBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/Renderer.h"
#include "engine/TextureManager.h"

GuideBarCore::~GuideBarCore() {
    if (texture) g_textureManager.Release(texture);
}

void GuideBarCore::Load(int32_t n) {
    char path[32];
    std::snprintf(path, sizeof path, "data/guide/%02d.bmp", n);
    if (texture) g_textureManager.Release(texture);
    int32_t w = 0, h = 0;
    texture = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(texture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    width = sprite.m_width;
    offset = 0.0f;
    alpha = 0;
    shown = false;
}

void GuideBarCore::Update() {
    // Without a picture there is nothing to scroll.
    offset = width > 0.0f ? offset + scrollStep_ : 0.0f;
    if (offset > width) offset -= width;
    if (shown)
        alpha = static_cast<uint8_t>(std::min(255, alpha + 15));
    else
        alpha = static_cast<uint8_t>(std::max(0, alpha - 15));
    sprite.SetColor(static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu);
}

void GuideBarCore::Draw() {
    if (alpha == 0) return;
    g_renderer.SetTextureFilter(2);
    sprite.Draw(-offset, y_);
    if (scrollStep_ != 0.0f) sprite.Draw(width - offset, y_);
    g_renderer.SetTextureFilter(1);
}
