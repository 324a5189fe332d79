#include "common/ScreenFade.h"

#include "engine/Renderer.h"

namespace {

float g_fadeValue = 0.0f;
float g_fadeStep = 0.0f;
uint32_t g_fadeColour = 0;

}  // namespace

void StartScreenFadeOut(uint32_t argb, int32_t frames) {
    g_fadeColour = argb;
    if (frames > 0) {
        g_fadeStep = 1.0f / static_cast<float>(frames);
    } else {
        g_fadeValue = 1.0f;
        g_fadeStep = 0.0f;
    }
}

void StartScreenFadeIn(uint32_t argb, int32_t frames) {
    g_fadeColour = argb;
    if (frames > 0) {
        g_fadeStep = -1.0f / static_cast<float>(frames);
    } else {
        g_fadeValue = 0.0f;
        g_fadeStep = 0.0f;
    }
}

bool IsScreenFadingOut() { return g_fadeStep > 0.0f; }
float GetScreenFadeValue() { return g_fadeValue; }

void StepScreenFade() {
    if (g_fadeStep == 0.0f) return;
    g_fadeValue += g_fadeStep;
    if (g_fadeValue > 1.0f) {
        g_fadeValue = 1.0f;
        g_fadeStep = 0.0f;
    } else if (g_fadeValue < 0.0f) {
        g_fadeValue = 0.0f;
        g_fadeStep = 0.0f;
    }
}

bool DrawScreenFade() {
    if (g_fadeValue <= 0.0f) return true;
    if (!g_renderer.BeginScene()) return false;
    uint32_t alpha = static_cast<uint32_t>(static_cast<float>(g_fadeColour >> 24) * g_fadeValue);
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, (g_fadeColour & 0x00FFFFFFu) | alpha << 24, 1);
    g_renderer.EndScene();
    return true;
}
