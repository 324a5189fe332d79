// The earlier game's title screen (scene 2): twelve items that swing out in
// turn, a pulsing highlight, and the hub of the title's menus. An item either
// chooses a game mode and goes to its first scene or opens a menu; the
// replay browser, the records screen and the network menu leave through a
// scene request, which the title turns into a game mode and a scene.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "common/TitleItems.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace dorna {

// What the title reaches above its layer; a null entry does nothing.
struct TitleSeam {
    // The network object goes whenever the title comes back.
    void (*deleteNetwork)() = nullptr;
};
extern TitleSeam g_titleSeam;

class CTitle : public CSceneBase {
public:
    CTitle();
    ~CTitle() override;
    CTitle(const CTitle&) = delete;
    CTitle& operator=(const CTitle&) = delete;

    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;

    // Item i's swing to the right at frame counter n: 0 except in the last
    // 360 updates of every 1080, item i 20 updates behind the one above.
    static float ItemOffset(int32_t n, int32_t item);
    // The highlight's green and blue at frame counter n (185 +- 70).
    static uint32_t HighlightLevel(int32_t n);

    ListCursor cursor;
    float offsets[kTitleItemCount] = {};
    int32_t frame = 0;

private:
    // The scene a pending menu request leads to, or -2 when there is none.
    int32_t TakeSceneRequest();
    // The chosen item's scene, or the title's own after opening a menu.
    int32_t Choose(int32_t item);

    ManagedHandle baseTexture_ = 0;
    CSprite base_;
    ManagedHandle itemTexture_ = 0;
    CSprite highlight_;
    CTile captions_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[kTitleItemCount] = {};
};

}  // namespace dorna
