#include "common/CardNames.h"

#include <atomic>
#include <mutex>

#include "engine/TextureManager.h"
#include "platform/Text.h"

namespace {

std::atomic<ManagedHandle> g_cardBar{0};
std::mutex g_nameRendererLock;
TextRenderer g_nameRenderer;

}  // namespace

void LoadCardResources(uint8_t r, uint8_t g, uint8_t b, GlyphTagRules rules) {
    ReleaseCardBar();
    g_cardBar.store(g_textureManager.LoadFromFile("data/battle/cardbar.bmp", nullptr, nullptr));
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.SetGradient(255, 255, 255, r, g, b);
    style.outline = 1;
    style.lineSpacing = 2;
    std::lock_guard<std::mutex> guard(g_nameRendererLock);
    g_nameRenderer.SetStyle(style);
    g_nameRenderer.SetTagRules(rules);
}

ManagedHandle RenderCardNames(const std::string& block) {
    std::lock_guard<std::mutex> guard(g_nameRendererLock);
    return g_textureManager.CreateFromText(block.c_str(), &g_nameRenderer, 512, 256, nullptr,
                                           nullptr);
}

void ReleaseCardBar() {
    ManagedHandle bar = g_cardBar.exchange(0);
    if (bar) g_textureManager.Release(bar);
}

ManagedHandle GetCardBarTexture() { return g_cardBar.load(); }
