// The character select (scene 3) of the local modes: each side's fighter and
// colour on a 4 × 4 grid, then, outside arcade, the stage and its music.
// The scenario select (SelectScenario.h) shares its first steps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "common/battle/SelectObject.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace dorna {

// The select scenes' music, restarted unless they come from the title.
constexpr const char* kSelectMusic = "data/bgm/op.ogg";
// Releases a texture the scene loaded and forgets it.
void ReleaseTexture(ManagedHandle& h);
// White with the alpha, clamped to 0..255.
uint32_t WhiteWithAlpha(float alpha);

// The grid cell of "random" and the id a side holds while it stands there.
constexpr int32_t kRandomCell = 15;
constexpr int32_t kRandomFighter = 15;
// The fighter in each cell (row × 4 + column); the last is random.
extern const int32_t kSelectGrid[16];

// The cell of a fighter; -1 for an id the grid does not hold.
int32_t GridCellOf(int32_t character);
// The cells hidden while the roster is limited: Tulva's and Morvel's.
bool IsHiddenCell(int32_t cell);

struct StageEntry {
    int32_t stage;
    int32_t music;
    int32_t altMusic;  // -1 none
};
// The stage entries offered for an unlock word: all 16 with bit 0x100; 7
// without alternative music for any other non-zero word; 5 so for 0.
// Entry 0 is the random stage.
std::vector<StageEntry> BuildStageList(uint32_t unlockWord);

// What the select reads of a network session; netplay fills it. Without it
// (or without a session, g_menuSeam.networkExists) the score data decides.
struct SelectSeam {
    uint32_t (*networkUnlockWord)() = nullptr;
};
extern SelectSeam g_selectSeam;

// The unlock word: the session's while one exists, else the score data's
// progress word.
uint32_t SelectUnlockWord();
bool NetworkSessionExists();

// A fighter drawn for a random pick: RandomInt of 13 (limited roster) or 15,
// held below that count. One the fighter factory cannot build gives way to
// the next id that it can (the draw stays one draw); 0 when none can be.
int32_t DrawRandomFighter(bool limited);

// The steps both select scenes take before their own, for the scene's own
// id: while a menu is open, the title when a menu asked for it, else stay;
// a side's third button opens the in-select menu (stay); Esc the title.
// kNoGate when none of them applied.
constexpr int32_t kNoGate = -2;
int32_t SelectSceneGate(int32_t self, std::initializer_list<CInputManager*> inputs);

class CSelect : public CSceneBase {
public:
    CSelect();
    ~CSelect() override;
    CSelect(const CSelect&) = delete;
    CSelect& operator=(const CSelect&) = delete;

    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;
    // After Update has bound the inputs; the network selects call it too.
    virtual int32_t UpdateSelection();
    // The side's portrait and stand pose for a fighter; nothing for random.
    void ShowPortrait(int side, int32_t id);

    struct Side {
        CInputManager* input = nullptr;
        bool active = false;
        bool decided = false;
        bool cancelled = false;  // on this update
        ListCursor column, row;
        ManagedHandle cursorTexture = 0;
        CSprite cursor;
        ManagedHandle portraitTexture = 0;
        CSprite portrait;
        SelectObjectManager* stand = nullptr;  // the shown fighter's poses
        int32_t Cell() const { return row.position * 4 + column.position; }
    };

    int32_t subState = 0;  // 0 fighters, 1 stage
    BattleSetup* setup = nullptr;
    Side sides[2];
    CInputManagerCluster cluster;
    bool waitingForDevice = true;
    bool limited = false;
    std::vector<StageEntry> stages;
    ListCursor stageCursor;
    ListCursor musicCursor;  // 0 default, 1 alternative
    uint8_t panelAlpha = 0;
    int32_t slideCounter = 0;
    float slideOffset = 0, slideStart = 0;
    GuideBar guides[2];  // fighters, stage

private:
    void BindInputs();
    int32_t UpdateFighters();
    void UpdateFighterSide(int side);
    int32_t UpdateStage();
    void CommitStage();
    void ResolveRandom(int side);
    void PlaceCursor(int side, int32_t cell);
    void DrawStagePanel();
    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }
    CDesignObjectBase* StageObj(uint32_t id) {
        return objects_.Find<CDesignObjectBase>(stageLayout_, id);
    }

    CDesignBase layout_, stageLayout_;
    LayoutObjects objects_;
    ManagedHandle backgroundTexture_ = 0, namesTexture_ = 0, randomNameTexture_ = 0;
    ManagedHandle musicTexture_ = 0;
    CSprite background_, randomName_;
    CTile names_, music_;
    std::vector<ManagedHandle> stageTextures_;
    std::vector<CSprite> stagePictures_, stageNames_;
    std::unique_ptr<SelectObjectManager> standManagers_[15];
};

}  // namespace dorna
