#include "common/LogoScene.h"

#include "engine/Renderer.h"
#include "engine/TextureManager.h"

LogoScene::LogoScene(int32_t nextScene, bool (*busy)()) : next_(nextScene), busy_(busy) {
    texture_ = g_textureManager.LoadFromFile("data/scene/logo/0000.bmp", nullptr, nullptr);
    sprite_.Setup(texture_, 0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 0.0f);
}

LogoScene::~LogoScene() {
    if (texture_) g_textureManager.Release(texture_);
}

int32_t LogoScene::Update() {
    ++counter;
    if (busy_ && busy_()) return kSceneLogo;
    return counter < kMinimumUpdates ? kSceneLogo : next_;
}

bool LogoScene::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    sprite_.ResetTransform();
    sprite_.Draw();
    g_renderer.EndScene();
    return true;
}
