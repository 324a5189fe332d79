// The character select (scene 3): fighters, colours and decks of both sides,
// then the stage and music, for the two local versus modes and practice.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/LayoutObjects.h"
#include "shell/Menu.h"

struct BattleSetup;

// The lists the select offers, built from the roster and stage tables.
struct SelectLists {
    std::vector<int32_t> characters;  // ends with the random entry 20
    std::vector<int32_t> stages;
    std::vector<int32_t> stageMusic;
    std::vector<int32_t> altMusic;  // parallel to stages, -1 none
    std::vector<int32_t> music;     // stage music, then the alternates; at most 30
    int32_t Selectable() const { return static_cast<int32_t>(characters.size()) - 1; }
};

// Builds the lists. Outside network play a fighter needs its played flag, a
// stage must have been seen; every fighter needs a class the character
// factory can build. With nothing selectable the unfiltered tables are used
// (still limited to buildable fighters).
SelectLists BuildSelectLists(bool reduced, bool network);

// The in-select menu opened with button 3; null while it does not exist.
using SelectMenuFactory = Menu* (*)();
extern SelectMenuFactory g_selectMenuFactory;

enum SelectPhase : uint8_t {
    kPickFighter = 0,
    kPickColour = 1,
    kPickDeckByDirection = 2,
    kPickReady = 3,
};

class CSelect : public CSceneBase {
public:
    CSelect();
    ~CSelect() override;
    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;
    virtual int32_t UpdateSelection();

    struct Side {
        CInputManager* input = nullptr;
        ListCursor character;
        ListCursor deckColumn;  // 0-4, 4 = by direction / random
        ListCursor colour;      // 0-7
        uint8_t phase = kPickFighter;
        uint8_t deckByDirection = 0;
        uint8_t chooses = 0;
        uint8_t asksToLeave = 0;
        int32_t nameSlide = 0, portraitSlide = 0, choosing = 0, deckCircle = 0;
        int32_t colourPanel = 15;
        float wheelRotation = 0;
        ManagedHandle portraitTexture = 0;
        CSprite portrait;
    };

    SelectLists lists;
    Side sides[2];
    int32_t phase = 0;  // 0 fighters, 1 stage
    BattleSetup* setup = nullptr;
    CInputManagerCluster cluster;
    ListCursor stageCursor;
    ListCursor musicCursor;
    int32_t stageAlpha = 0;
    float scroll = 0, scrollStart = 0;
    int32_t wheelCounter = 0;
    int32_t openingSlide = 15;
    uint8_t twoDevices = 0;

    // Writes the choice into the setup: random fighters, decks, stage and
    // music resolved, a colour clash broken.
    void CommitSelection();
    void ShowCharacter(int side, int32_t id);

private:
    void BindInputs();
    void RebindCursors();
    int32_t UpdateFighters();
    int32_t UpdateStage();
    void UpdateFighterSide(int side, Side& s);
    int32_t ColourAvoidingOther(int side, int32_t colour, int step) const;
    void Animate();
    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }

    CDesignBase layout_, bgLayout_;
    LayoutObjects objects_;
    ManagedHandle nameTextures_[21] = {};
    CSprite names_[21];
    std::vector<ManagedHandle> iconTextures_;
    std::vector<CSprite> icons_;
    float iconWidth_ = 0, rowOffset_ = 0;
    std::vector<ManagedHandle> stageTextures_;
    std::vector<CSprite> stagePictures_, stageNames_;
    GuideBar guides_[2];
};
