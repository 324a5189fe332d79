// Spirit (five orbs of 200 points that regenerate and break), the card
// gauge and the hand of spell cards drawn from the deck.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "engine/TextureManager.h"

namespace {

constexpr int32_t kOrbRecoveryTime = 4800;

void ShowPlayerEffect(int32_t side, int32_t effect, int32_t value) {
    if (g_battleWorldSeam.showPlayerEffect) g_battleWorldSeam.showPlayerEffect(side, effect, value);
}

void ShowCardName(int32_t side, int32_t cardId, int32_t frames) {
    if (g_battleWorldSeam.showCardName) g_battleWorldSeam.showCardName(side, cardId, frames);
}

int32_t OpponentId(const Character& c) { return c.target ? c.target->characterId : -1; }

}  // namespace

void Character::RefillSpirit() {
    spirit = spiritLimit = kFullSpirit;
    spiritDelay = 0;
    orbRecoveryTimer = 0;
    spellBackgroundTimer = 0;
}

void Character::SpendSpiritOrbs(int8_t n) {
    for (int i = 0; i < n; ++i) {
        if (spiritLimit <= 0) break;
        spiritLimit = static_cast<int16_t>(std::max(spiritLimit - kOrbPoints, 0));
        spirit = spiritLimit;
        spiritDelay = 0;
        ShowPlayerEffect(side, 1, spiritLimit / kOrbPoints);
    }
}

void Character::RegenerateSpirit() {
    if (timeStop != 0) return;
    if (spiritLimit < kFullSpirit && orbRecoveryTimer < kOrbRecoveryTime) {
        int32_t step;
        if (weather == 8) {
            step = 50;
        } else {
            // 5, 7, 10, 18, 28 per frame for one to five broken orbs.
            step = 0;
            if (spiritLimit <= 800) step += 5;
            if (spiritLimit <= 600) step += 2;
            if (spiritLimit <= 400) step += 3;
            if (spiritLimit <= 200) step += 8;
            if (spiritLimit <= 0) step += 10;
        }
        orbRecoveryTimer = static_cast<int16_t>(orbRecoveryTimer + step);
        if (orbRecoveryTimer >= kOrbRecoveryTime) {
            ShowPlayerEffect(side, 2, spiritLimit / kOrbPoints);
            spiritLimit = static_cast<int16_t>(spiritLimit + kOrbPoints);
            orbRecoveryTimer = 0;
        }
    }
    if (spiritDelay > 0) {
        --spiritDelay;
    } else {
        const int32_t gain = (weather == 4 ? 12 : 6) + extraSpiritRegen;
        spirit = static_cast<int16_t>(std::min<int32_t>(spirit + gain, spiritLimit));
    }
}

void Character::GainCardGauge(int32_t points) {
    if (controlMode == 2) return;
    const int32_t freeSlots = handCapacity - handCount;
    if (freeSlots <= 0) return;
    if (freeSlots == 2)
        points = points * 2 / 3;
    else if (freeSlots == 1)
        points = points / 2;
    cardGauge = static_cast<int16_t>(std::min<int32_t>(cardGauge + points, kFullCardGauge));
}

void Character::DrainCardGauge(int32_t points) {
    if (controlMode == 2) return;
    if (cardGauge >= points) {
        cardGauge = static_cast<int16_t>(cardGauge - points);
        return;
    }
    if (hand.empty()) {
        cardGauge = 0;
        return;
    }
    // The front card breaks and pays for the rest.
    cardGauge = static_cast<int16_t>(cardGauge - points + kFullCardGauge);
    if (weather == 7 && g_battleEffectSeam.weatherTimer)
        *g_battleEffectSeam.weatherTimer = *g_battleEffectSeam.weatherTimer * 3 / 4;
    SpawnEffect(160, x, y + 100.0f, facing, 1);
    DiscardFrontCard();
}

void Character::DrawCard() {
    if (handCount >= handCapacity || !deck || deck->IsPileEmpty()) return;
    cardGauge = 0;
    const int32_t id = deck->DrawCard();
    BattleCardInfo info;
    if (id < 0 || !deck->FindCard(id, &info)) return;
    HandCard card;
    card.id = static_cast<uint16_t>(id);
    card.cost = static_cast<uint16_t>(info.type == 1 ? 1 : info.cost);
    if (info.picture != 0) {
        int32_t w = 0, h = 0;
        g_textureManager.GetSize(info.picture, &w, &h);
        card.picture.Setup(info.picture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    }
    hand.push_back(card);
    handCount = static_cast<int8_t>(hand.size());
}

void Character::DiscardFrontCard() {
    if (hand.empty()) return;  // the practice keys may discard more than is held
    hand.pop_front();
    handCount = static_cast<int8_t>(hand.size());
    if (hand.empty() || !deck) return;
    BattleCardInfo info;
    if (deck->FindCard(hand.front().id, &info) && info.type == -1)
        maxHealth = static_cast<int16_t>(hand.front().cost);
}

void Character::RedrawHand() {
    const size_t n = hand.size();
    if (deck)
        for (const HandCard& card : hand) deck->ReturnCard(card.id);
    hand.clear();
    handCount = 0;
    if (deck) deck->Shuffle();
    for (size_t i = 0; i < n; ++i) DrawCard();
}

bool Character::AdvanceStoryCardPhase() {
    if (controlMode != 2 || hand.empty()) return false;
    ShowCardName(side, 0, 0);
    const HandCard front = hand.front();
    if (phaseWon && front.id < 200 && g_battleShellSeam.countCardSuccess)
        g_battleShellSeam.countCardSuccess(OpponentId(*this), characterId, front.id,
                                           cardPhaseTimeLeft);
    DiscardFrontCard();
    phaseWon = 0;
    cardPhaseTimeLeft = -1;
    frontCardPhaseTime = -1;
    if (hand.empty()) return false;
    maxHealth = static_cast<int16_t>(hand.front().cost);
    BattleCardInfo info;
    if (hand.front().id <= 199 && deck && deck->FindCard(hand.front().id, &info))
        frontCardPhaseTime = info.phaseTime;
    return true;
}

void CharacterEx::RotateHand() {
    if (hand.empty()) return;
    HandCard card = hand.front();
    hand.pop_front();
    hand.push_back(card);
    handCount = static_cast<int8_t>(hand.size());
}

bool CharacterEx::CanUseHandCard(int32_t position) const {
    if (position < 0 || position >= handCount || static_cast<size_t>(position) >= hand.size())
        return false;
    int32_t needed = hand[static_cast<size_t>(position)].cost;
    if (weather == 2) needed -= 1;
    needed = std::max(needed, 1);
    if (handCount >= needed) return true;
    return weather == 11 && handCount > 0;
}

void CharacterEx::UseHandCard(int32_t position, int32_t count, int32_t frames) {
    if (hand.empty() || position < 0 || static_cast<size_t>(position) >= hand.size()) return;
    const HandCard& card = hand[static_cast<size_t>(position)];
    int32_t remove = count != 0 ? count : card.cost;
    if (weather == 2) remove -= 1;
    remove = std::max(remove, 1);
    const uint16_t id = card.id;
    if (id > 199 && frames > 0) cutIn.Start();
    ShowCardName(side, id, frames);
    usedCards.push_back(id);
    auto first = hand.begin() + position;
    const auto n = std::min<std::ptrdiff_t>(remove, hand.end() - first);
    hand.erase(first, first + n);
    handCount = static_cast<int8_t>(hand.size());
}

int32_t CharacterEx::ShowFrontCardName(int32_t frames) {
    if (hand.empty()) return 0;
    const uint16_t id = hand.front().id;
    if (frames != 0) {
        if (frontCardPhaseTime >= 0) cardPhaseTimeLeft = frontCardPhaseTime;
        if (g_battleShellSeam.countCardAttempt)
            g_battleShellSeam.countCardAttempt(OpponentId(*this), characterId, id);
        cutIn.Start();
    }
    ShowCardName(side, id, frames);
    return 1;
}
