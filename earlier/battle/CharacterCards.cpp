// Spirit, the card gauge and the hand.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/Seams.h"
#include "engine/Sound.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

constexpr int32_t kStoryPhaseCardType = 255;

void ShowCardName(uint8_t side, int32_t cardId, int32_t frames) {
    if (g_characterSeam.showCardName) g_characterSeam.showCardName(side, cardId, frames);
}

// A card's cost in cards to remove: weather 2 lowers it by one, never below 1.
int32_t CardsToRemove(const HandCard& card, int32_t weather) {
    return std::max<int32_t>(card.cost - (weather == 2 ? 1 : 0), 1);
}

}  // namespace

// ---- Spirit ----

void Character::RefillSpirit() {
    spirit = spiritCapacity = kFullSpirit;
    spiritDelay = orbRepair = 0;
    spellBackgroundTimer = 0;
}

void Character::SpendSpiritOrbs(int8_t n) {
    for (int8_t i = 0; i < n && spiritCapacity > 0; ++i) {
        spiritCapacity = static_cast<int16_t>(std::max(spiritCapacity - kOrbSpirit, 0));
        spirit = spiritCapacity;
        spiritDelay = 0;
        if (g_characterSeam.showPlayerEffect)
            g_characterSeam.showPlayerEffect(1, side, spiritCapacity / kOrbSpirit);
    }
}

void CharacterEx::ConsumeSpirit(int16_t amount, int32_t delay) {
    spirit = static_cast<int16_t>(std::max(spirit - amount, 0));
    if (weather == 5 && delay != 1) delay = 0;
    spiritDelay = SaturateToInt16(std::max<int32_t>(spiritDelay, delay));
}

// ---- Card gauge ----

void Character::GainCardGauge(int32_t points) {
    if (controlMode == kControlStoryCards || handCount >= handCapacity) return;
    const int32_t free = handCapacity - handCount;
    int32_t gain = points;
    if (free == 2)
        gain = points * 2 / 3;
    else if (free == 1)
        gain = points / 2;
    cardGauge = static_cast<int16_t>(std::min<int64_t>(int64_t{cardGauge} + gain, kFullCardGauge));
}

int32_t CharacterEx::AddCardGaugeScaled(int32_t points) {
    float scaled;
    if (handCount >= 4)
        scaled = static_cast<float>(points) * 0.5f * cardGainFactor;
    else if (handCount == 3)
        scaled = static_cast<float>(points) * 0.66f * cardGainFactor;
    else
        scaled = static_cast<float>(points) * cardGainFactor;
    const int32_t added = TruncToInt32(scaled);
    cardGauge = SaturateToInt16(int64_t{cardGauge} + added);
    return added;
}

void Character::DrainCardGauge(int32_t points) {
    if (controlMode == kControlStoryCards) return;
    if (cardGauge >= points) {
        cardGauge = SaturateToInt16(int64_t{cardGauge} - points);
    } else if (!hand.empty()) {
        // The missing points cost the front card.
        cardGauge = SaturateToInt16(int64_t{cardGauge} - points + kFullCardGauge);
        SpawnEffect(160, x, y + 100.0f, facing, 1);
        DiscardFrontCard();
    } else {
        cardGauge = 0;
    }
}

// ---- Hand ----

void Character::DrawCard() {
    if (handCount >= handCapacity || !deck || deck->IsPileEmpty()) return;
    cardGauge = 0;
    const int32_t id = deck->DrawCard();
    BattleCardInfo info;
    if (id < 0 || id > 0xFFFF || !deck->FindCard(id, &info)) return;
    HandCard card;
    card.id = static_cast<uint16_t>(id);
    card.cost = static_cast<uint16_t>(info.type == 1 ? 1 : std::clamp(info.cost, 0, 0xFFFF));
    if (info.picture != 0) {
        int32_t w = 0, h = 0;
        g_textureManager.GetSize(info.picture, &w, &h);
        card.picture.Setup(info.picture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    }
    hand.push_back(card);
    RefreshHandCount();
}

void Character::DiscardFrontCard() {
    if (hand.empty()) return;
    hand.pop_front();
    RefreshHandCount();
    if (hand.empty() || !deck) return;
    BattleCardInfo info;
    if (deck->FindCard(hand.front().id, &info) && info.type == kStoryPhaseCardType)
        maxHealth = SaturateToInt16(hand.front().cost);
}

int32_t Character::FrontCardTimeValue() const {
    if (hand.empty() || hand.front().id >= kFirstSpellCardId || !deck) return -1;
    BattleCardInfo info;
    return deck->FindCard(hand.front().id, &info) ? info.timeValue : -1;
}

bool Character::AdvanceStoryCardPhase() {
    if (controlMode != kControlStoryCards || hand.empty()) return false;
    ShowCardName(side, hand.front().id, 0);
    if (phaseWon && hand.front().id < kFirstSpellCardId && g_characterSeam.countCardSuccess)
        g_characterSeam.countCardSuccess(opponent ? opponent->characterId : 0, characterId,
                                         hand.front().id, phaseTimer);
    DiscardFrontCard();
    phaseWon = 0;
    phaseTimer = -1;
    if (!hand.empty()) {
        maxHealth = SaturateToInt16(hand.front().cost);
        phaseTimeValue = FrontCardTimeValue();
        return true;
    }
    phaseTimeValue = -1;
    return false;
}

void CharacterEx::ShowFrontCardName(int32_t frames) {
    if (hand.empty()) return;
    const uint16_t id = hand.front().id;
    if (frames != 0) {
        if (phaseTimeValue >= 0) phaseTimer = phaseTimeValue;
        if (g_characterSeam.countCardAttempt)
            g_characterSeam.countCardAttempt(opponent ? opponent->characterId : 0, characterId, id);
        cutIn.Start();
    }
    ShowCardName(side, id, frames);
}

bool CharacterEx::CanUseHandCard(int32_t position) const {
    if (position < 0 || position >= handCount || static_cast<size_t>(position) >= hand.size())
        return false;
    return CardsToRemove(hand[static_cast<size_t>(position)], weather) <= handCount;
}

void CharacterEx::UseHandCard(int32_t position, int32_t /*ignored*/, int32_t frames) {
    // A position past the hand names no card: nothing is used.
    if (position < 0 || static_cast<size_t>(position) >= hand.size()) return;
    const HandCard& card = hand[static_cast<size_t>(position)];
    const int32_t count = CardsToRemove(card, weather);
    if (card.id >= kFirstSpellCardId) cutIn.Start();
    ShowCardName(side, card.id, frames);
    const auto first = hand.begin() + position;
    const auto last = first + std::min<std::ptrdiff_t>(count, hand.end() - first);
    hand.erase(first, last);
    RefreshHandCount();
}

int32_t CharacterEx::RotateHand() {
    if (hand.empty()) return 0;
    HandCard front = hand.front();
    hand.pop_front();
    hand.push_back(front);
    return handCount;
}

// ---- Sounds and spell backgrounds ----

void CharacterEx::PlayCharacterSe(int32_t n) {
    if (n < 0 || n >= kSoundSlots) return;
    g_soundManager.Play(sounds[n]);
}

void CharacterEx::ShowSpellBackground(int32_t n, int16_t frames) {
    spellBackgroundIndex = static_cast<int8_t>(n);
    const ManagedHandle texture =
        n >= 0 && static_cast<size_t>(n) < spellBackgrounds.size() ? spellBackgrounds[n] : 0;
    auto show = [texture](int32_t slot) {
        if (g_characterSeam.setSpellBackground) g_characterSeam.setSpellBackground(slot, texture);
    };
    if (spellBackgroundTimer == 0 && !(opponent && opponent->spellBackgroundTimer != 0)) {
        show(0);
        show(1);
    } else {
        show(side);
    }
    spellBackgroundTimer = frames;
}

}  // namespace dorna
