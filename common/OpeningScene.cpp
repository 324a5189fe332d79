#include "common/OpeningScene.h"

#include "common/Input.h"
#include "engine/Renderer.h"

OpeningScene::OpeningScene(SceneScriptDialect dialect, int32_t nextScene, OpeningEnd end)
    : next_(nextScene), end_(end) {
    animation.RegisterCommands(dialect);
    animation.Load(kScript);
}

OpeningScene::~OpeningScene() { animation.Clear(); }

int32_t OpeningScene::Update() {
    // The first update prepares the script's music and starts its clock.
    if (!animation.Update()) {
        if (end_ == OpeningEnd::kWhiteFade && fade_) fade_->SetColour(0xFFFFFF);
        return next_;
    }
    const CInputManager* in = GetMenuInputState();
    return in && in->buttons[0] == 1 ? next_ : kSceneOpening;
}

bool OpeningScene::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    animation.Draw();
    g_renderer.EndScene();
    return true;
}
