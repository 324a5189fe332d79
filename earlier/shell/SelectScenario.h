// The scenario select (scene 16): in story mode the player chooses the
// fighter whose story to play and the difficulty.
#pragma once

#include <cstdint>
#include <vector>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace dorna {

class ScoreData;

// Whether a fighter's story table is there to be read; tests put their own.
extern bool (*g_storyTablePresent)(int32_t id);

// The fighters offered, in id order: those whose unlock byte is set, that
// the fighter factory can build (a story of a fighter without a class would
// start a match without a fighter) and whose story table is present (a story
// without one would only go back to the title).
std::vector<int32_t> OfferedStoryFighters(const ScoreData& score);

class CSelectScenario : public CSceneBase {
public:
    CSelectScenario();
    ~CSelectScenario() override;
    CSelectScenario(const CSelectScenario&) = delete;
    CSelectScenario& operator=(const CSelectScenario&) = delete;

    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;
    virtual int32_t UpdateSelection();
    // The stand picture of a fighter; none for random.
    void ShowStand(int32_t id);
    // Whether the list row shows the clear badge: the fighter's story was
    // cleared at the chosen level.
    bool ShowsClearBadge(int32_t id) const;

    std::vector<int32_t> fighters;
    BattleSetup* setup = nullptr;
    CInputManager* input = nullptr;
    ListCursor fighter;     // over the offered fighters, vertical
    ListCursor difficulty;  // 0-3, horizontal
    int32_t slideCounter = 0;
    float slideOffset = 0, slideStart = 0;
    GuideBar guide;

    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }

private:
    void ShowLevel();

    CDesignBase layout_;
    LayoutObjects objects_;
    ManagedHandle backgroundTexture_ = 0, badgeTexture_ = 0, namesTexture_ = 0, standTexture_ = 0;
    CSprite background_, badge_, stand_;
    CTile names_;
};

}  // namespace dorna
