#include "common/NameTexture.h"

#include "engine/Sprite.h"
#include "engine/TextureManager.h"

void DrawNameTexture(ManagedHandle texture, float x, float y, uint32_t colour) {
    if (!texture) return;
    int32_t w = 0, h = 0;
    g_textureManager.GetSize(texture, &w, &h);
    CSprite s;
    s.Setup(texture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    s.SetColor(colour);
    s.Draw(x, y);
}
