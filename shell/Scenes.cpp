#include "shell/Scenes.h"

#include "engine/Scene.h"
#include "shell/LogoScenes.h"
#include "shell/Title.h"

IScene* CreateShellScene(int32_t id) {
    switch (id) {
        case kSceneLogo: return new CLogo();
        case kSceneTitle: return new CTitle();
        case kSceneLoading: return new CLoading();
        default: return nullptr;
    }
}
