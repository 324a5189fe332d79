// The pieces both games' battle HUDs are made of: the HUD effects with the
// centre announcements and the music-title plate, a player's bars, orbs and
// round icons, and the combo counter with its bonus labels. The fighter
// classes differ between the games, so what reads a fighter is a template
// on its class. The templates read the fighter's combo hits, flags, damage
// and limit display by the names both games give them, and what the games
// name apart through functions each game declares beside its fighter:
// HudComboRate, HudComboStartHealth, HudPhaseTimeLeft (the story card
// phase's time left, negative with none) and HudPhaseTime (the front card's
// phase time).
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <vector>

#include "common/battle/EffectManager.h"
#include "common/battle/Environment.h"
#include "engine/Design.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

namespace hud_layout {

// The layout object with this id, or null.
template <class T>
T* Take(CDesignBase& layout, uint32_t id) {
    T* out = nullptr;
    layout.FindObject(&out, id);
    return out;
}

// Shows or hides an object the layout may lack.
inline void Show(CDesignObjectBase* o, bool shown) {
    if (o) o->m_visible = shown ? 1 : 0;
}

}  // namespace hud_layout

// The HUD's effects and the counters they read.
template <class Effect>
class THudEffects : public Environment {
public:
    // Without its effect file (a game folder lacking the HUD's patterns) the
    // HUD shows no effects rather than playing blank ones.
    Effect* SpawnEffect(int32_t id, float x, float y, int8_t facing, int8_t layer) {
        if (!effects.HasSequences()) return nullptr;
        return effects.CreateObject(id, x, y, facing, layer, nullptr);
    }
    // Round calls and announcements, in the middle of the screen.
    void SpawnCentreEffect(int32_t id) { SpawnEffect(id, 320.0f, 240.0f, 1, 0); }
    // The plate of the match's music slides in from the right.
    void ShowMusicTitle(float y) {
        if (musicPlate >= 0) SpawnEffect(musicPlate, 2000.0f, y, 1, 0);
    }
    // Effect `id` at orb `index`'s "available" part of a side's panel; nothing
    // for an index past the five orbs or an orb the layout lacks.
    template <class Panel>
    void SpawnAtOrb(int32_t id, const Panel& panel, int32_t index, int8_t facing) {
        if (index < 0 || index > 4) return;
        if (const CDesignObjectBase* orb = panel.orbAvailable[index])
            SpawnEffect(id, orb->m_x, orb->m_y, facing, 1);
    }
    // A round's start: the slide at `slide`, the frame count and the effects
    // cleared.
    void Restart(int32_t slide) {
        slideOut = slide;
        frameCounter = 0;
        effects.Clear();
    }

    CEffectManager<Effect> effects;
    uint32_t frameCounter = 0;
    int32_t slideOut = 0;  // 0 in place .. 30 slid off the screen
    // The plate of the match's music (900 + music id), -1 none: set by the
    // battle manager when it starts the music.
    int32_t musicPlate = -1;
};

// The vertical distance the HUD has slid: 0 at counter 0, 200 at 30.
inline float HudSlideOffset(int32_t counter) { return (1.0f - CosDegInt(3 * counter)) * 200.0f; }

// The shown health climbs toward the fighter's by 1/120 of its maximum a
// frame and drops at once; the lag falls toward the combo's starting health
// by the same step and rises at once.
void StepHealthGauges(int32_t health, int32_t maxHealth, int32_t comboStartHealth,
                      int32_t& shownHealth, int32_t& shownLag);

// Where a game's lower layout keeps each kind of orb part (plus 10 x side
// plus the orb's index).
struct OrbPartIds {
    uint32_t gauge, repair, full, available, broken;
};

// What the card step reads of one side's hand.
struct HandCardsView {
    int32_t hand = 0;        // cards in the hand
    int32_t pile = 0;        // cards left in the draw pile
    int32_t frontCost = 0;   // the front card's cost; 0 with an empty hand
    bool costCut = false;    // the weather that takes one from a cost over 1
    bool freeCards = false;  // the fighter plays cards without paying for them
};

// The hand of a fighter of either game; its deck tells the pile.
template <class Fighter>
HandCardsView ViewHand(const Fighter& f, bool freeCards) {
    HandCardsView v;
    v.hand = f.handCount;
    v.pile = f.deck ? f.deck->PileCount() : 0;
    v.frontCost = f.hand.empty() ? 0 : f.hand.front().cost;
    v.costCut = f.weather == 2;
    v.freeCards = freeCards;
    return v;
}

// One side's bars, orbs and round icons, as objects of the upper and lower
// layouts (each may be missing).
struct PlayerHudParts {
    // Takes the objects and shows the always-shown ones.
    void LoadParts(int side, CDesignBase& upper, CDesignBase& lower, const OrbPartIds& ids);
    // Binds the gauges to a fighter's values (the gauges own the value
    // objects made here): health and its lag to the shown counters, out of
    // maxHealth; orb i to the spirit from perOrb * i, perOrb long; the repair
    // gauges up to repairGoal, the card gauges up to fullCard. The glows held
    // for the last fighter are forgotten and the round icons hidden.
    void BindGauges(int32_t* shownHealth, int32_t* shownLag, int32_t maxHealth,
                    const int16_t* spirit, float perOrb, const int16_t* repair, float repairGoal,
                    const int16_t* card, float fullCard);
    // Icon i shows while the wins are at least i + 1; the shown ones as bits.
    uint8_t ShowRoundIcons(int32_t wins);
    // Orb i: its gauge while the spirit has not filled it, else the full
    // orb; available while the capacity reaches past it, else broken; the
    // repair gauge on the first broken orb only.
    void ShowOrbs(int32_t spirit, int32_t capacity);

    // The card gauges, spare-card signs, cost signs and beyond-cost signs
    // of the lower layout (120, 140, 200, 205 plus 10 x side plus the slot).
    // The card width and the small-card scale come from the first two card
    // gauges: a layout without them (or with a zero-width first one) draws
    // the cards full size.
    void LoadCardParts(int side, CDesignBase& lower);

    // Where a hand card is drawn: at its card gauge, moved down by the
    // HUD's slide; side 1's cards end at the gauge's x.
    struct CardPlace {
        int index;
        float x, y, scale;
    };
    // The first `count` cards (at most the five gauges) in drawing order,
    // from the last to the front one: the front card full size, the others
    // at the small-card scale.
    std::vector<CardPlace> PlaceCards(int count, int side, float yOffset) const;
    // Draws each placed card's picture with alpha blending.
    template <class Hand>
    void DrawCards(Hand& hand, int count, int side, float yOffset) const {
        g_renderer.SetBlendMode(kBlendAlpha);
        for (const CardPlace& p : PlaceCards(count, side, yOffset)) {
            auto& picture = hand[static_cast<size_t>(p.index)].picture;
            picture.m_scaleX = picture.m_scaleY = p.scale;
            picture.Draw(p.x, p.y);
        }
    }
    // The card step. The gauge shows on the slot the next card will fill;
    // the signs mark how many of the cards held and still to come the front
    // card costs (15, past them all, when it costs more than there are).
    // While the hand pays the cost, each slot it takes holds a glow (HUD
    // effect 32 on the front slot, 33 on the others) that `spawn` (id, x, y,
    // facing) places and answers with its handle; 0 holds nothing.
    template <class Spawn>
    void ShowCards(const HandCardsView& v, int side, Spawn&& spawn) {
        using hud_layout::Show;
        if (v.freeCards) {
            for (int i = 0; i < 5; ++i) {
                Show(spareCardSign[i], true);
                Show(costSign[i], true);
                Show(beyondCostSign[i], false);
            }
            ReleaseHeldEffects();
            return;
        }
        const int32_t total = v.hand + v.pile;
        const int32_t cost = CardCost(v);
        for (int i = 0; i < 5; ++i) {
            const bool coming = total > i;
            Show(cardGauge[i], v.hand == i && coming);
            Show(spareCardSign[i], false);
            Show(costSign[i], cost > i && coming);
            const bool beyond = cost <= i && coming;
            Show(beyondCostSign[i], beyond);
            if (beyond) heldEffect[i] = 0;
        }
        if (cost <= 0 || cost > v.hand) {
            ReleaseHeldEffects();
            return;
        }
        for (int i = 0; i < cost && i < 5; ++i) {
            // A slot the layout lacks has no place for its glow.
            if (heldEffect[i] != 0 || !cardGauge[i]) continue;
            heldEffect[i] = spawn(i == 0 ? 32 : 33, cardGauge[i]->m_x, cardGauge[i]->m_y,
                                  static_cast<int8_t>(side == 0 ? 1 : -1));
        }
    }
    // The front card's cost as the signs count it (0 with an empty hand).
    static int32_t CardCost(const HandCardsView& v);
    // Forgets the glows held over the slots; each plays on to its own end.
    void ReleaseHeldEffects() { std::fill(std::begin(heldEffect), std::end(heldEffect), 0u); }

    CDesignGage* healthGauge = nullptr;
    CDesignGage* lagGauge = nullptr;
    CDesignGage* orbGauge[5] = {};
    CDesignGage* orbRepair[5] = {};
    CDesignObjectBase* orbFull[5] = {};
    CDesignObjectBase* orbAvailable[5] = {};
    CDesignObjectBase* orbBroken[5] = {};
    CDesignObjectBase* roundIcon[3] = {};
    CDesignGage* cardGauge[5] = {};
    float cardWidth = 0.0f;
    float smallCardScale = 1.0f;
    CDesignObjectBase* spareCardSign[5] = {};
    CDesignObjectBase* costSign[5] = {};
    CDesignObjectBase* beyondCostSign[5] = {};
    // The handles of the glows held over the card slots; 0 none. Only
    // handles are kept: a glow that has ended is never read.
    uint32_t heldEffect[5] = {};
};

// How a combo counter notices new bonus flags: on every update, or only on
// an update that also brings new hits.
enum class ComboFlagRule { Always, WithNewHits };

// The combo counter of one side.
template <class Fighter>
struct TComboDisplay {
    struct FlagEntry {
        float offset = 0.0f;
        int32_t timer = 0;
        int32_t bit = 0;
    };

    void Init(const Fighter* f) {
        fighter = f;
        slideTimer = 90;
        displayTimer = 0;
        lastFlags = 0;
    }
    // A new combo starts.
    void Reset() {
        slideTimer = 10;
        displayTimer = 0;
        lastHits = 0;
        lastFlags = 0;
        flags.clear();
    }
    void Update(int side, ComboFlagRule rule = ComboFlagRule::Always) {
        if (!fighter) return;
        const bool newHits = fighter->comboHits != lastHits;
        if (newHits) {
            lastHits = fighter->comboHits;
            if (lastHits >= 2) displayTimer = 180;
        }
        if ((newHits || rule == ComboFlagRule::Always) && fighter->comboFlags > lastFlags) {
            const int32_t added = fighter->comboFlags - lastFlags;
            for (int32_t bit = 0; bit < 6; ++bit)
                if (added & (1 << bit)) flags.push_back(FlagEntry{0.0f, 10, bit});
            lastFlags = fighter->comboFlags;
        }
        if (displayTimer == 0) return;
        --displayTimer;
        if (slideTimer > 0) {
            slideX = 300.0f * (1.0f - CosDegInt(9 * slideTimer));
            --slideTimer;
        } else {
            slideX = 0.0f;
        }
        for (FlagEntry& e : flags) {
            if (e.timer <= 0) continue;
            --e.timer;
            e.offset = 300.0f * (1.0f - CosDegInt(9 * e.timer));
            if (side == 0) e.offset = -e.offset;
        }
    }
    // The hit count shown (capped at 99).
    int32_t ShownHits() const { return fighter ? std::min<int32_t>(fighter->comboHits, 99) : 0; }

    const Fighter* fighter = nullptr;
    float slideX = 0.0f;
    float slideY = 0.0f;
    int32_t lastHits = 0;
    int32_t slideTimer = 0;
    int32_t displayTimer = 0;
    int32_t lastFlags = 0;
    std::deque<FlagEntry> flags;
};

// "data/battle/combo.dat": the counter's numbers and its six bonus labels
// (combo-flag bits 0 .. 5), drawn for one side's combo display at a time.
struct ComboLayoutView {
    // False when the file is missing or malformed (nothing is drawn then).
    bool Load();
    void Clear();

    // While the display runs: white, fading over its last 30 frames; the
    // numbers from the fighter; the queued labels 12 apart at their slide
    // offsets; side 0 slides in from the left, side 1 at x 520.
    template <class Fighter>
    void Draw(const TComboDisplay<Fighter>& c, int side) {
        if (c.displayTimer <= 0 || !c.fighter || layout.ObjectCount() == 0) return;
        const uint32_t alpha =
            c.displayTimer < 30 ? static_cast<uint32_t>(c.displayTimer * 255 / 30) : 255u;
        g_renderer.SetBlendMode(kBlendAlpha);
        layout.SetColor(alpha << 24 | 0x00FFFFFFu);
        damageShown = c.fighter->comboDamage;
        hitsShown = c.ShownHits();
        rateShown = HudComboRate(*c.fighter) * 100.0f;
        limitShown = c.fighter->comboLimitShown;
        for (CDesignObjectBase* icon : icons) hud_layout::Show(icon, false);
        for (size_t k = 0; k < c.flags.size(); ++k) {
            const int32_t bit = c.flags[k].bit;
            CDesignObjectBase* icon = bit >= 0 && bit < 6 ? icons[bit] : nullptr;
            if (!icon) continue;
            hud_layout::Show(icon, true);
            icon->m_offsetX = c.flags[k].offset;
            icon->m_offsetY = 12.0f * static_cast<float>(k);
        }
        layout.DrawOffset(side == 1 ? c.slideX + 520.0f : -c.slideX, 0.0f);
    }

    CDesignBase layout;
    CDesignObjectBase* icons[6] = {};
    // The values the layout's numbers show while it draws a side.
    int32_t hitsShown = 0;
    int32_t damageShown = 0;
    float rateShown = 0.0f;
    int32_t limitShown = 0;
};

// A battle HUD's own files, loaded and released alike by both games' HUDs:
// the HUD effects' patterns and the combo counter's layout; releasing also
// empties the upper and lower layouts.
template <class Hud>
void LoadHudFiles(Hud& hud) {
    hud.effects.Load("data/infoEffect/effect.pat", 0);
    hud.comboLayout.Load();
}
// The layouts of the versus HUD (both sides' panels) and of the story HUD
// (the player's panel on side 0, the opponent's panel beside it).
template <class Hud>
void LoadVersusHudLayouts(Hud& hud) {
    hud.upper.Load("data/battle/battleUpper.dat");
    hud.lower.Load("data/battle/battleUnder.dat");
    for (int s = 0; s < 2; ++s) hud.players[s].Load(s, hud.upper, hud.lower);
}
template <class Hud>
void LoadStoryHudLayouts(Hud& hud) {
    hud.upper.Load("data/battle/battleUpperStory.dat");
    hud.lower.Load("data/battle/battleUnderStory.dat");
    hud.player.Load(0, hud.upper, hud.lower);
    hud.panel.Load(hud.upper, &hud.effects);
}
template <class Hud>
void ReleaseHudFiles(Hud& hud) {
    hud.upper.Clear();
    hud.lower.Clear();
    hud.comboLayout.Clear();
    hud.effects.Release();
}

// The base both games' battle HUDs stand on: the upper and lower layouts,
// the two combo counters with their layout, the card-name banners (one per
// side, of the shell's kind: `Banner` is the game's banner slot over its
// deck) and the slots each game's versus and story HUDs fill.
template <class Fighter, class Effect, class Banner>
class THudBase : public THudEffects<Effect> {
public:
    // `createBanner` is the shell's banner maker; null: no banners.
    explicit THudBase(Banner* (*createBanner)()) {
        if (createBanner)
            for (auto& banner : cardBanners) banner.reset(createBanner());
    }
    virtual ~THudBase() = default;
    THudBase(const THudBase&) = delete;
    THudBase& operator=(const THudBase&) = delete;

    virtual void Load() { LoadHudFiles(*this); }
    virtual void Release() { ReleaseHudFiles(*this); }
    virtual void Reset() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // HUD effect `effect` at the place of orb `index` of a side.
    virtual void ShowPlayerEffect(int32_t effect, int32_t side, int32_t index) = 0;

    // The side's banner names the cards of the fighter's deck.
    void BindCardBanner(int side, const Fighter* f) {
        if (cardBanners[side]) cardBanners[side]->Init(f->deck.get(), side == 1);
    }
    // The side's banner shows the card's name for `frames` updates.
    void ShowCardName(int32_t side, int32_t cardId, int32_t frames) {
        if ((side == 0 || side == 1) && cardBanners[side])
            cardBanners[side]->ShowCard(cardId, frames);
    }
    void DrawCombos() {
        for (int s = 0; s < 2; ++s) comboLayout.Draw(combo[s], s);
    }
    void DrawCardBanners() {
        for (auto& banner : cardBanners)
            if (banner) banner->Draw();
    }

    CDesignBase upper;
    CDesignBase lower;
    ComboLayoutView comboLayout;
    TComboDisplay<Fighter> combo[2];
    std::unique_ptr<Banner> cardBanners[2];
};

// The story opponent's panel: its HP bars (upper objects 11 and 16, the
// side-1 places of the versus bars) and the countdown of its timed card
// phase (number 110 and object 120; 111 and 121 are bound and kept).
template <class Fighter, class Effect>
struct TStoryHudPanel {
    void Load(CDesignBase& upper, CEffectManager<Effect>* e) {
        using hud_layout::Take;
        effects = e;
        healthGauge = Take<CDesignGage>(upper, 11);
        lagGauge = Take<CDesignGage>(upper, 16);
        hud_layout::Show(healthGauge, true);
        hud_layout::Show(lagGauge, true);
        numbers[0] = Take<CDesignNumber>(upper, 110);
        numbers[1] = Take<CDesignNumber>(upper, 111);
        countdownObjects[0] = Take<CDesignObjectBase>(upper, 120);
        countdownObjects[1] = Take<CDesignObjectBase>(upper, 121);
    }
    void Bind(const Fighter* f) {
        fighter = f;
        Refresh();
        phaseSeconds = 0.0f;
        fadeAlpha = 0;
        ShowCountdown(false);
    }
    // Rebinds the bars to the fighter's (new) maximum HP.
    void Refresh() {
        if (!fighter) return;
        displayedHealth = fighter->health;
        displayedLag = HudComboStartHealth(*fighter);
        // A maximum HP of 0 gives an empty bar (the gauge value checks its range).
        const float maxHp = static_cast<float>(fighter->maxHealth);
        if (healthGauge)
            healthGauge->m_gage.SetValue(new TGageValue<int32_t*>(&displayedHealth, 0.0f, maxHp));
        if (lagGauge)
            lagGauge->m_gage.SetValue(new TGageValue<int32_t*>(&displayedLag, 0.0f, maxHp));
        for (CDesignNumber* n : numbers)
            if (n) n->m_number.SetValue(new TNumberValue<float*>(&phaseSeconds));
    }
    void Update() {
        if (!fighter) return;
        StepHealthGauges(fighter->health, fighter->maxHealth, HudComboStartHealth(*fighter),
                         displayedHealth, displayedLag);
        const int32_t left = HudPhaseTimeLeft(*fighter);
        if (left >= 0) {
            phaseSeconds = static_cast<float>(static_cast<double>(left) / 60.0);
            // The countdown fades in once the phase has run for over a second.
            if (HudPhaseTime(*fighter) - left > 60 && fadeAlpha < 255) fadeAlpha += 15;
            SetCountdownColour();
            ShowCountdown(true);
        } else if (fadeAlpha > 0) {
            fadeAlpha -= 15;
            SetCountdownColour();
            if (fadeAlpha == 0) ShowCountdown(false);
        }
    }

    int32_t displayedHealth = 0;
    int32_t displayedLag = 0;
    float phaseSeconds = 0.0f;
    uint8_t fadeAlpha = 0;
    CEffectManager<Effect>* effects = nullptr;
    const Fighter* fighter = nullptr;
    CDesignGage* healthGauge = nullptr;
    CDesignGage* lagGauge = nullptr;
    CDesignNumber* numbers[2] = {};               // upper ids 110, 111
    CDesignObjectBase* countdownObjects[2] = {};  // upper ids 120, 121

private:
    void SetCountdownColour() {
        const uint32_t argb = static_cast<uint32_t>(fadeAlpha) << 24 | 0x00FFFFFFu;
        if (numbers[0]) numbers[0]->SetColor(argb);
        if (countdownObjects[0]) countdownObjects[0]->SetColor(argb);
    }
    void ShowCountdown(bool shown) {
        hud_layout::Show(numbers[0], shown);
        hud_layout::Show(countdownObjects[0], shown);
    }
};
