// The earlier game's scene manager (its scenes by SceneId) and its simple
// scenes: the logo, the opening and the loading screen.
#pragma once

#include <cstdint>

#include "common/LogoScene.h"
#include "common/OpeningScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace dorna {

// A new scene of the id; null for an id without one. The title, selects,
// battle and network scenes come with the game's menus, battle and
// netplay: until then their ids make no scene.
IScene* CreateScene(int32_t id);
// Where the opening goes: the title once the game has one, until then back
// to the logo.
int32_t SceneAfterOpening();

// The logo, then the opening; Escape ends the game here, as nothing else
// does before the title.
class CLogo : public LogoScene {
public:
    CLogo();
    int32_t Update() override;
};

// The shared opening in the earlier game's dialect; Escape ends the game.
class Opening : public OpeningScene {
public:
    Opening();
    int32_t Update() override;
};

// Shown while loader job 3 loads the match: a blinking picture in the corner.
class CLoading : public IScene {
public:
    CLoading();
    ~CLoading() override;
    CLoading(const CLoading&) = delete;
    CLoading& operator=(const CLoading&) = delete;
    // 6 while a loader job runs, else 5.
    int32_t Update() override;
    bool Draw() override;
    // The picture's alpha at a counter: 127 + 127 cos(5 counter degrees),
    // the cosine's part cut toward zero.
    static uint32_t PictureAlpha(uint16_t counter);

    uint16_t counter = 0;

private:
    ManagedHandle texture_ = 0;
    CSprite sprite_;
};

}  // namespace dorna
