// The earlier game's battle HUD: the fighters' faces and names, the upper
// and lower layouts with their gauges, the weather timer, the hand cards,
// the combo counters with their bonus labels, the card-name banners and the
// HUD effects; it slides off the screen while the win quote or a story
// scene plays. CInfoManager serves versus, practice, network, replay and
// arcade play, CInfoManagerStory the story battles. The battle manager
// reaches the one HUD of a battle through g_hud.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/CardNameBanner.h"
#include "common/battle/HudParts.h"
#include "earlier/battle/InfoEffect.h"
#include "engine/Design.h"

class CSprite;

namespace dorna {

class Character;
class IBattleDeck;

// What the shared HUD pieces read of the fighter under this game's names:
// the combo rate is its combo damage rate, the combo's starting health its
// recoverable health, and the card phase its phase timer and time value.
float HudComboRate(const Character& f);
int32_t HudComboStartHealth(const Character& f);
int32_t HudPhaseTimeLeft(const Character& f);
int32_t HudPhaseTime(const Character& f);

using ComboDisplay = ::TComboDisplay<Character>;
using StoryHudPanel = ::TStoryHudPanel<Character, InfoEffectObject>;

// The banner that names the card a fighter uses; the HUD owns one per side,
// the shell provides its kind.
class ICardNameBanner : public TCardNameBannerSlot<IBattleDeck> {};

// What the HUD reads of neighbours built elsewhere; each owner fills its
// entries at the program's wiring point, and a missing one gives nothing.
struct HudSeam {
    // The battle manager's fighter of a side (0 or 1).
    Character* (*getFighter)(int32_t side) = nullptr;
    // A new card-name banner of the shell's kind; the HUD owns it.
    ICardNameBanner* (*createCardNameBanner)() = nullptr;
    // A human side's name plate: the network object's in network play, else
    // the player profile's; null during replay playback. `length` receives
    // the name's length in characters.
    CSprite* (*playerName)(int32_t side, int32_t* length) = nullptr;
};
extern HudSeam g_hudSeam;

// One side's panel: HP and damage-lag bars, spirit and broken orbs, round
// icons, the card gauge, the cost signs and the hand.
struct PlayerHud : ::PlayerHudParts {
    // Lower-layout ids (plus 10 x side plus the orb's index) of the orbs.
    static constexpr OrbPartIds kOrbParts = {20, 40, 60, 80, 100};

    // Takes the side's layout objects; the card width and the small-card
    // scale come from the first two card-gauge parts.
    void Load(int side, CDesignBase& upper, CDesignBase& lower);
    // At match start: the gauges over the fighter's values.
    void Bind(Character* f);
    void Update();
    // The cards in drawing order, from the last to the front one (full
    // size, the others at the small-card scale); none while the fighter
    // hides its hand.
    std::vector<CardPlace> PlaceHand(float yOffset) const;
    void DrawHand(float yOffset);

    int side = 0;
    int32_t displayedHealth = 0;
    int32_t displayedLag = 0;
    Character* fighter = nullptr;
};

class CInfoManagerBase : public ::THudBase<Character, InfoEffectObject, ICardNameBanner> {
public:
    CInfoManagerBase();
    ~CInfoManagerBase() override;

    // A new combo of the side's attacker.
    void ResetCombo(int32_t side);
    // The results and story scenes slide the HUD out (up to 30), the story
    // round call back in (down to 0).
    void SlideOut();
    void SlideIn();

protected:
    // The side's combo display, face and card-name banner follow a fighter.
    void BindSide(int side, Character* f);
    // Cull mode none and alpha blending; the faces, slid up by c.
    void DrawFaces(float c);

public:
    CSprite* faces[2] = {};  // the fighters' face pictures; null: none
};

class CInfoManager : public CInfoManagerBase {
public:
    CInfoManager();
    ~CInfoManager() override;
    void Load() override;
    void Reset() override;
    void Update() override;
    void Draw() override;
    void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) override;

    float weatherDisplay = 0.0f;  // the weather timer / 10
    // Upper parts 100 (time to the next weather, shown with no weather
    // active) and 101 (time left of the active one).
    CDesignNumber* noWeatherPart = nullptr;
    CDesignNumber* weatherPart = nullptr;
    PlayerHud players[2];
};

class CInfoManagerStory : public CInfoManagerBase {
public:
    CInfoManagerStory();
    ~CInfoManagerStory() override;
    void Load() override;
    void Reset() override;
    void Update() override;
    void Draw() override;
    void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) override;

    // The story manager's next opponent (fighter 1) takes side 1.
    void BindOpponent();
    void RefreshPanel();

    PlayerHud player;
    StoryHudPanel panel;
};

// The battle's HUD; null outside battles.
extern CInfoManagerBase* g_hud;

// A battle's HUD of a kind (kHudVersus, kHudStory) becomes g_hud; DeleteHud
// ends it (the battle objects' deletion calls it), leaving g_hud empty.
void CreateHud(int32_t kind);
void DeleteHud();

// Fills the entries the HUD owns: its creation for loader job 2, the
// battle manager's calls of Reset, Update, Draw and the combo reset (and the
// HUD's view of the manager's fighters), the fighters' card-name banners and
// orb effects, and the HUD effects' spawning and round-start flag (the
// effects read the slide counter of the HUD that lives).
void InstallHudSeams();

}  // namespace dorna
