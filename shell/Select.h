// The character select (scene 3): fighters, colours and decks of both sides,
// then the stage and music, for the two local versus modes and practice.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "common/LayoutObjects.h"
#include "common/battle/SelectObject.h"
#include "engine/Design.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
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
        ManagedHandle circleTexture = 0;
        CSprite circle;  // centred
        ManagedHandle gearTexture = 0;
        CSprite gear;  // centred
        SelectObjectManager standManager;
        CSelectObject* stand = nullptr;  // null until a fighter is confirmed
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
    // Loads the fighter's stand pose in the colour; a new circle restarts
    // the pose, otherwise it goes on from the current frame.
    void ShowStandPose(int side, int32_t id, int32_t colour, bool newCircle);

    // What the drawing shows for the current state.
    // The y offset of a side's circle, stand pose and deck icon: out of the
    // way (up for side 0, down for side 1) while the side chooses a fighter.
    float StandOffsetY(int side) const;
    // The deck icon under the stand pose (4 = by direction), -1 while the
    // deck circle is fully out.
    int32_t DeckIcon(int side) const;
    // Top-left corner of deck icon k (0-3) on the deck circle of a side.
    void DeckCirclePosition(int side, int32_t k, float* x, float* y);
    // The music plate (music-list position) shown on wheel row i (0-6).
    int32_t WheelRowPlate(int32_t row) const;
    // The stage-list entry of wheel row i.
    int32_t WheelRowStage(int32_t row) const;
    // The name picture of a side: its fighter, 20 while the pick is random.
    int32_t NameShown(int side) const;
    // The left and right screen edges of the face-icon row.
    float IconRowLeft() { return Obj(500)->m_x + rowOffset_; }
    float IconRowRight() { return IconRowLeft() + iconWidth_ * static_cast<float>(icons_.size()); }

private:
    void BindInputs();
    void RebindCursors();
    int32_t UpdateFighters();
    int32_t UpdateStage();
    void UpdateFighterSide(int side, Side& s);
    int32_t ColourAvoidingOther(int side, int32_t colour, int step) const;
    static void StartChosenPose(Side& s) {
        if (s.stand && s.stand->HasAction(1)) s.stand->SetAction(1);
    }
    void Animate();
    // Looked up once: a missing id gets one hidden stand-in for good, not a
    // new one on every frame.
    CDesignObjectBase* Obj(uint32_t id) { return Cached(layout_, objectCache_, id); }
    CDesignObjectBase* BgObj(uint32_t id) { return Cached(bgLayout_, bgObjectCache_, id); }
    CDesignObjectBase* Cached(const CDesignBase& layout,
                              std::map<uint32_t, CDesignObjectBase*>& cache, uint32_t id) {
        CDesignObjectBase*& o = cache[id];
        if (!o) o = objects_.Find<CDesignObjectBase>(layout, id);
        return o;
    }

    CDesignBase layout_, bgLayout_;
    LayoutObjects objects_;
    std::map<uint32_t, CDesignObjectBase*> objectCache_, bgObjectCache_;
    ManagedHandle nameTextures_[21] = {};
    CSprite names_[21];
    std::vector<ManagedHandle> iconTextures_;
    std::vector<CSprite> icons_;
    float iconWidth_ = 0, rowOffset_ = 0;
    std::vector<ManagedHandle> stageTextures_;
    std::vector<CSprite> stagePictures_, stageNames_;
    std::vector<ManagedHandle> plateTextures_;
    std::vector<CSprite> plates_;  // per music-list entry, pivot top-right
    ManagedHandle deckTexture_ = 0;
    CTile deckIcons_;  // 32 x 32 cells, one per deck column
    GuideBar guides_[2];

    void DrawFighterPanels();
    void DrawSideStand(int side);
    void DrawStagePanel();
    void DrawPlayerName(int side, float x, float y);
};
