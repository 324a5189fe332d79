#include "common/CardNameBanner.h"

#include "common/CardNames.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

CardBannerArea CardBannerAreaFor(size_t nameBytes, bool mirrored) {
    // Past 34 bytes the width is capped anyway; the cut keeps the pivot's
    // arithmetic in range for any length.
    const auto bytes = static_cast<int32_t>(nameBytes > 1000 ? 1000 : nameBytes);
    const int32_t width = 8 * bytes < 272 ? 8 * bytes : 272;
    return {width, mirrored ? 7 * bytes - 10 : 10};
}

void CardNameBannerBase::SetUp(bool mirror) {
    mirrored = mirror ? 1 : 0;
    const ManagedHandle bar = GetCardBarTexture();
    int32_t w = 0, h = 0;
    g_textureManager.GetSize(bar, &w, &h);
    barSprite.Setup(bar, 0, 0, static_cast<float>(w), static_cast<float>(h));
    visible = 0;
    barAlpha = nameAlpha = 0;
    frameCount = 0;
}

void CardNameBannerBase::Show(const CardBannerName* name, int32_t frames) {
    if (frames == 0) {
        visible = 0;
        return;
    }
    x = 0;
    y = 360;
    frameCount = 0;
    barAlpha = 15;
    nameAlpha = 5;
    scale = 7;
    riseSpeed = 21;
    hasName = name != nullptr;
    if (name) {
        const CardBannerArea area = CardBannerAreaFor(name->bytes, mirrored != 0);
        nameSprite.SetupCentred(name->texture, 0, static_cast<float>(name->y),
                                static_cast<float>(area.width), 16, static_cast<float>(area.pivotX),
                                9);
    }
    visible = 1;
    displayFrames = frames;
}

void CardNameBannerBase::Update() {
    if (!visible) {
        // Down to 0, never wrapping: an entrance cut short leaves alphas
        // that are not multiples of 5.
        if (barAlpha > 0) {
            barAlpha = barAlpha > 5 ? static_cast<uint8_t>(barAlpha - 5) : 0;
            x -= 10;
        }
        if (nameAlpha > 0) nameAlpha = nameAlpha > 5 ? static_cast<uint8_t>(nameAlpha - 5) : 0;
        return;
    }
    if (frameCount < 80) {
        if (frameCount >= 40 && riseSpeed > 0) {
            y -= riseSpeed;
            riseSpeed -= 0.75f;
        }
        barAlpha = barAlpha < 255 - 12 ? static_cast<uint8_t>(barAlpha + 12) : 255;
        nameAlpha = nameAlpha < 255 - 25 ? static_cast<uint8_t>(nameAlpha + 25) : 255;
        if (scale > 1) {
            scale -= 0.2f;
            if (scale < 1) scale = 1;
        }
    }
    ++frameCount;
    if (displayFrames > 0 && frameCount > displayFrames + 80) visible = 0;
}

void CardNameBannerBase::Draw() {
    if (!visible && barAlpha == 0) return;
    g_renderer.SetBlendMode(1);
    barSprite.SetColor(static_cast<uint32_t>(barAlpha) << 24 | 0xFFFFFFu);
    nameSprite.SetColor(static_cast<uint32_t>(nameAlpha) << 24 | 0xFFFFFFu);
    nameSprite.m_scaleX = nameSprite.m_scaleY = scale;
    if (!mirrored) {
        barSprite.Draw(x, y);
        if (hasName) nameSprite.Draw(x + 20, y + 20);
    } else {
        barSprite.Draw(440 - x, y);
        if (hasName) nameSprite.Draw(620 - x, y + 20);
    }
}
