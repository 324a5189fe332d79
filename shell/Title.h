// The title screen (scene 2): the hub every scene returns to. It plays the
// opening script as its intro when reached from the logo, turns a main-menu
// choice into a game mode and a scene, opens the title's menus, and turns
// the menus' scene requests into scene changes.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "common/SceneAnimation.h"
#include "common/TitleItems.h"
#include "engine/Design.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

enum TitleState : int32_t { kTitleIntro = 0, kTitleWaiting = 1, kTitleMenu = 2 };

// The menu a title item opens; null while that menu does not exist (the
// item is then inert). The records, replay and other title menus register
// themselves here.
using TitleMenuFactory = Menu* (*)();
void SetTitleMenuFactory(int32_t item, TitleMenuFactory factory);
// The end-of-match menu shown after the ending (no battle manager).
void SetTitleEndMenuFactory(TitleMenuFactory factory);

class CTitle : public CSceneBase {
public:
    CTitle();
    ~CTitle() override;
    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;

    int32_t state = kTitleIntro;
    int32_t slideCounter = 0;
    int32_t swayCounter = 0;
    uint8_t afterEnding = 0;
    int32_t afterEndingCounter = 0;
    ListCursor cursor;
    SceneAnimation animation;

    // The layout's object of the id, or the stand-in of a missing one.
    CDesignObjectBase* Object(uint32_t id) const;

private:
    void Animate();
    // The item's effect; the next scene id, or 2 to stay.
    int32_t Choose(int32_t item);
    void ShowTitleElements();

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* layers_[5] = {};        // 0 unused; 1..4 objects 140, 130, 120, 110
    CDesignObjectBase* menuAnchor_ = nullptr;  // 300
    CDesignObjectBase* gearAnchor_ = nullptr;  // 200
    CDesignObjectBase* highlight_ = nullptr;   // 210
    CDesignObjectBase* slideRight_[2] = {};    // 400, 410
    CDesignObjectBase* slideLeft_ = nullptr;   // 420
    ManagedHandle layerTextures_[5] = {};
    CSprite layerSprites_[5];
    ManagedHandle menuTextures_[2] = {};
    CTile menuText_[2];
    float rowHeight_ = 0;
    ManagedHandle gearTexture_ = 0;
    CSprite gear_;
};
