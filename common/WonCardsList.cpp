#include "common/WonCardsList.h"

#include <algorithm>

#include "engine/TextureManager.h"

namespace {
constexpr int32_t kRowHeight = 16;
constexpr int32_t kShown = 32;
constexpr int32_t kPerColumn = 16;
}  // namespace

void WonCardsList::SetStyle(const TextStyle& dialogStyle) {
    TextStyle rows = dialogStyle;
    rows.lineSpacing = kRowHeight - rows.height;
    renderer_.SetStyle(rows);
}

void WonCardsList::Build(const char* text, int32_t count) {
    Clear();
    texture_ =
        g_textureManager.CreateFromText(text ? text : "", &renderer_, 512, 512, nullptr, nullptr);
    rows_.Setup(texture_, 0.0f, 0.0f, rowWidth_, static_cast<float>(kRowHeight));
    count_ = countDrawnOnly_ ? std::clamp<int32_t>(count, 0, kShown) : std::max<int32_t>(count, 0);
}

void WonCardsList::Clear() {
    if (texture_) g_textureManager.Release(texture_);
    texture_ = 0;
    count_ = 0;
}

void WonCardsList::Release() {
    Clear();
    renderer_.Release();
}

void WonCardsList::Draw() {
    if (!texture_) return;
    const int32_t shown = std::min(count_, kShown);
    for (int32_t i = 0; i < shown; ++i)
        rows_.DrawCell(60.0f + 260.0f * static_cast<float>(i / kPerColumn),
                       125.0f + 16.0f * static_cast<float>(i % kPerColumn), 0, i);
}
