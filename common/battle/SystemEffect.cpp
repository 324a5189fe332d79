#include "common/battle/SystemEffect.h"

#include "engine/Renderer.h"
#include "engine/TextureManager.h"

SystemEffectObjectBase::~SystemEffectObjectBase() {
    if (texture != 0) g_textureManager.Release(texture);
    texture = 0;
}

void SystemEffectObjectBase::Draw() {
    g_renderer.SetTextureFilter(2);
    sprite.ResetTransform();
    sprite.ScaleXAbout(scaleX, centreX);
    sprite.ScaleYAbout(scaleY, centreY);
    sprite.Rotate(rotationX, rotationY, rotationZ, centreX, centreY, 0.0f);
    sprite.Translate(x, y, 0.0f);
    sprite.SetColor(color);
    sprite.Draw();
    g_renderer.SetTextureFilter(1);
}

void SystemEffectObject::Create(const char* imagePath, int32_t effectKind, float left, float top) {
    int32_t width = 0, height = 0;
    texture = g_textureManager.LoadFromFile(imagePath, &width, &height);
    if (texture == 0) width = height = 0;
    sprite.Setup(texture, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f,
                 0.0f);
    x = left;
    y = top;
    kind = effectKind;
    Reset();
}

void SystemEffectObject::Reset() {
    if (kind < kFade120 || kind > kFade180) return;
    timer = 0;
    SetAlpha(0);
}

void SystemEffectObject::Update() {
    if (kind < kFade120 || kind > kFade180) return;
    // Kind 1 fades in and out faster and drifts on every tick of its life.
    const bool drift = kind == kDriftFade120;
    if (drift) x += 0.2f;
    const int32_t inStep = drift ? 10 : 3;
    const int32_t outStep = drift ? 5 : 3;
    const int32_t hold = kind == kFade180 ? 180 : 120;
    const int32_t alpha = Alpha();
    if (timer == 0) {
        if (alpha > 255 - inStep) {
            SetAlpha(255);
            timer = 1;
        } else {
            SetAlpha(static_cast<uint8_t>(alpha + inStep));
        }
        return;
    }
    ++timer;
    if (timer < hold) return;
    if (alpha < outStep)
        this->alive = 0;
    else
        SetAlpha(static_cast<uint8_t>(alpha - outStep));
}
