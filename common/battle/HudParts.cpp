#include "common/battle/HudParts.h"

using hud_layout::Show;
using hud_layout::Take;

void StepHealthGauges(int32_t health, int32_t maxHealth, int32_t comboStartHealth,
                      int32_t& shownHealth, int32_t& shownLag) {
    const int32_t step = maxHealth / 120;
    shownHealth = shownHealth < health ? std::min(shownHealth + step, health) : health;
    shownLag = shownLag > comboStartHealth ? std::max(shownLag - step, comboStartHealth)
                                           : comboStartHealth;
}

void PlayerHudParts::LoadParts(int side, CDesignBase& upper, CDesignBase& lower,
                               const OrbPartIds& ids) {
    const uint32_t s = static_cast<uint32_t>(side);
    healthGauge = Take<CDesignGage>(upper, 10 + s);
    lagGauge = Take<CDesignGage>(upper, 15 + s);
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t at = s * 10 + i;
        orbGauge[i] = Take<CDesignGage>(lower, ids.gauge + at);
        orbRepair[i] = Take<CDesignGage>(lower, ids.repair + at);
        orbFull[i] = Take<CDesignObjectBase>(lower, ids.full + at);
        orbAvailable[i] = Take<CDesignObjectBase>(lower, ids.available + at);
        orbBroken[i] = Take<CDesignObjectBase>(lower, ids.broken + at);
        Show(orbGauge[i], true);
        Show(orbAvailable[i], true);
    }
    for (uint32_t i = 0; i < 3; ++i) roundIcon[i] = Take<CDesignObjectBase>(upper, s * 5 + 20 + i);
    Show(healthGauge, true);
    Show(lagGauge, true);
}

void PlayerHudParts::BindGauges(int32_t* shownHealth, int32_t* shownLag, int32_t maxHealth,
                                const int16_t* spirit, float perOrb, const int16_t* repair,
                                float repairGoal, const int16_t* card, float fullCard) {
    const float maxHp = static_cast<float>(maxHealth);
    if (healthGauge)
        healthGauge->m_gage.SetValue(new TGageValue<int32_t*>(shownHealth, 0.0f, maxHp));
    if (lagGauge) lagGauge->m_gage.SetValue(new TGageValue<int32_t*>(shownLag, 0.0f, maxHp));
    for (int i = 0; i < 5; ++i) {
        if (orbGauge[i])
            orbGauge[i]->m_gage.SetValue(
                new TGageValue<const int16_t*>(spirit, perOrb * static_cast<float>(i), perOrb));
        if (orbRepair[i])
            orbRepair[i]->m_gage.SetValue(new TGageValue<const int16_t*>(repair, 0.0f, repairGoal));
        if (cardGauge[i])
            cardGauge[i]->m_gage.SetValue(new TGageValue<const int16_t*>(card, 0.0f, fullCard));
    }
    ReleaseHeldEffects();
    for (CDesignObjectBase* icon : roundIcon) Show(icon, false);
}

uint8_t PlayerHudParts::ShowRoundIcons(int32_t wins) {
    uint8_t shown = 0;
    for (int i = 0; i < 3; ++i) {
        const bool won = wins >= i + 1;
        if (won) shown |= static_cast<uint8_t>(1u << i);
        Show(roundIcon[i], won);
    }
    return shown;
}

void PlayerHudParts::ShowOrbs(int32_t spirit, int32_t capacity) {
    for (int i = 0; i < 5; ++i) {
        const bool filling = spirit < 200 * (i + 1);
        Show(orbGauge[i], filling);
        Show(orbFull[i], !filling);
        const bool available = capacity > 200 * i;
        Show(orbAvailable[i], available);
        Show(orbBroken[i], !available);
        Show(orbRepair[i], capacity == 200 * i);
    }
}

void PlayerHudParts::LoadCardParts(int side, CDesignBase& lower) {
    const uint32_t s = static_cast<uint32_t>(side) * 10;
    for (uint32_t i = 0; i < 5; ++i) {
        cardGauge[i] = Take<CDesignGage>(lower, 120 + s + i);
        spareCardSign[i] = Take<CDesignObjectBase>(lower, 140 + s + i);
        costSign[i] = Take<CDesignObjectBase>(lower, 200 + s + i);
        beyondCostSign[i] = Take<CDesignObjectBase>(lower, 205 + s + i);
        Show(costSign[i], true);
    }
    cardWidth = cardGauge[0]
                    ? static_cast<float>(static_cast<int32_t>(cardGauge[0]->m_gage.m_width))
                    : 0.0f;
    smallCardScale =
        cardGauge[1] && cardWidth > 0.0f ? cardGauge[1]->m_gage.m_width / cardWidth : 1.0f;
    ReleaseHeldEffects();
}

std::vector<PlayerHudParts::CardPlace> PlayerHudParts::PlaceCards(int count, int side,
                                                                  float yOffset) const {
    std::vector<CardPlace> places;
    for (int i = std::min(count, 5) - 1; i >= 0; --i) {
        const CDesignGage* place = cardGauge[i];
        if (!place) continue;
        const float scale = i == 0 ? 1.0f : smallCardScale;
        const float x = side == 0 ? place->m_x : place->m_x - cardWidth * scale;
        places.push_back({i, x, yOffset + place->m_y, scale});
    }
    return places;
}

int32_t PlayerHudParts::CardCost(const HandCardsView& v) {
    if (v.hand <= 0) return 0;
    int32_t cost = v.frontCost;
    if (v.costCut && cost > 1) --cost;
    return cost > v.hand + v.pile ? 15 : cost;
}

bool ComboLayoutView::Load() {
    if (!layout.Load("data/battle/combo.dat")) return false;
    static constexpr uint32_t kIcons[6] = {2103, 2104, 2105, 2100, 2101, 2102};
    for (int i = 0; i < 6; ++i) icons[i] = Take<CDesignObjectBase>(layout, kIcons[i]);
    if (auto* n = Take<CDesignNumber>(layout, 1000))
        n->m_number.SetValue(new TNumberValue<int32_t*>(&hitsShown));
    if (auto* n = Take<CDesignNumber>(layout, 1001))
        n->m_number.SetValue(new TNumberValue<float*>(&rateShown));
    if (auto* n = Take<CDesignNumber>(layout, 1002))
        n->m_number.SetValue(new TNumberValue<int32_t*>(&limitShown));
    if (auto* n = Take<CDesignNumber>(layout, 1003))
        n->m_number.SetValue(new TNumberValue<int32_t*>(&damageShown));
    return true;
}

void ComboLayoutView::Clear() {
    layout.Clear();
    std::fill(std::begin(icons), std::end(icons), nullptr);
}
