// The earlier game's scene manager (its scenes by SceneId) and its simple
// scenes: the logo, the opening and the loading screen.
#pragma once

#include <cstdint>

#include "common/LogoScene.h"
#include "common/OpeningScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace dorna {

// A new scene of the id (the network scenes' too); null for an id without
// one.
IScene* CreateScene(int32_t id);
// Where the opening goes: the title.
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
    CLoading() : CLoading(true) {}
    ~CLoading() override;
    CLoading(const CLoading&) = delete;
    CLoading& operator=(const CLoading&) = delete;
    // 6 while a loader job runs, then 5; a match that cannot start
    // (battle_steps::MatchStartFault) goes back where a finished match goes,
    // unloaded, with a notice.
    int32_t Update() override;
    bool Draw() override;
    // The picture's alpha at a counter: 127 + 127 cos(5 counter degrees),
    // the cosine's part cut toward zero.
    static uint32_t PictureAlpha(uint16_t counter);

    uint16_t counter = 0;

protected:
    // The picture, and the load started at once when asked.
    explicit CLoading(bool startLoad);

private:
    ManagedHandle texture_ = 0;
    CSprite sprite_;
};

// The scene a battle result leads to: 1 (the match is over) the title
// during replay playback, else the scenario select in story mode, else the
// character select; 2 the title; 3 the ending; anything else the battle.
int32_t BattleResultScene(int32_t result, int32_t gameMode, int32_t replayState);

// What the battle scene closes when it is left; the menus' owner fills it.
struct BattleSceneSeam {
    // The menus above the stack's base.
    void (*closeMenus)() = nullptr;
    // The screen fade, cleared at once.
    void (*clearScreenFade)() = nullptr;
};
extern BattleSceneSeam g_battleSceneSeam;

// The battle: drives the battle manager once per update.
class CBattle : public IScene {
public:
    CBattle() = default;
    // Hands loader job 5 (unload the match) to the loader unless Leave did.
    ~CBattle() override;
    CBattle(const CBattle&) = delete;
    CBattle& operator=(const CBattle&) = delete;

    // The manager's result as a scene (BattleResultScene); without a
    // manager there is no battle to stay in: the title.
    int32_t Update() override;
    bool Draw() override;
    // Closes the menus, clears the screen fade and starts the unload at
    // once: the scene is deleted on its own thread after the next scene has
    // started, and an unload started from there could follow the next
    // match's load and take its fighters.
    void Leave(int32_t nextId) override;

private:
    void StartUnload();
    bool unloadStarted_ = false;
};

}  // namespace dorna
