// The scenario select (scene 16): the one-player choice of a fighter, a
// difficulty and a deck before story and arcade mode. Only side 0 chooses;
// the opponents come later from the story table or the arcade manager.
#pragma once

#include <cstdint>
#include <vector>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

struct BattleSetup;
class PlayerProfile;

// The fighters offered in story (mode 0: 15, then 16 and 17 once unlocked)
// or arcade (mode 1: the played fighters, ascending). Only fighters the
// character factory can build are offered. An arcade list left empty by the
// played flags (a damaged score file) falls back to the roster in use
// (reduced without the earlier game's data), ascending. Empty when nothing
// of the mode can be built.
std::vector<int32_t> BuildScenarioCandidates(int32_t mode, bool reduced);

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

    // Releases the shown standing picture and shows the fighter's (none for
    // the random entry 20).
    void ShowStand(int32_t id);

    std::vector<int32_t> candidates;
    int32_t mode = 0;
    BattleSetup* setup = nullptr;
    CInputManager* input = nullptr;
    ListCursor fighter;     // over the candidates, vertical
    ListCursor optionRow;   // 0 difficulty, 1 deck; vertical
    ListCursor difficulty;  // 0-3, horizontal
    ListCursor deck;        // 0-3, horizontal
    int32_t phase = 0;      // 0 fighter, 1 options
    float scroll = 0, scrollStart = 0;
    int32_t wheelCounter = 0;
    GuideBar guides[2];
    ManagedHandle standTexture = 0;

private:
    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }
    void DrawWheel();
    void DrawOptions();

    CDesignBase layout_;
    LayoutObjects objects_;
    PlayerProfile* profile_ = nullptr;
    ManagedHandle starTexture_ = 0, plateTexture_ = 0, captionTexture_ = 0, deckTexture_ = 0;
    ManagedHandle difficultyTextures_[4] = {};
    ManagedHandle nameTextures_[20] = {};
    CSprite star_, plate_, captions_, difficultyPictures_[4], names_[20], stand_;
    CTile deckIcons_;
};
