// A deck for the tests in place of the shell's: card ids with their
// definitions given by the test, the pile in order (shuffled only when asked,
// by rotating it once so a shuffle is visible), installed through the shell
// seam for the life of a DeckSeam.
#pragma once

#include <algorithm>
#include <deque>
#include <map>

#include "battle/CharacterSetup.h"
#include "battle/ShellSeam.h"

namespace testdeck {

class TestDeck : public IBattleDeck {
public:
    static inline std::map<int32_t, BattleCardInfo> cards;  // the card table

    void SetDeck(const CardDeck& d) override {
        deck_ = d;
        pile_.assign(d.begin(), d.end());
    }
    void LoadCards(int32_t, bool storySet) override { storySet_ = storySet; }
    void ResetDrawPile(bool shuffle) override {
        pile_.assign(deck_.begin(), deck_.end());
        if (shuffle) Shuffle();
    }
    int32_t DrawCard() override {
        if (pile_.empty()) return -1;
        const int32_t id = pile_.front();
        pile_.pop_front();
        return id;
    }
    void Shuffle() override {
        ++shuffles;
        if (pile_.size() > 1) std::rotate(pile_.begin(), pile_.begin() + 1, pile_.end());
    }
    void ReturnCard(int32_t id) override { pile_.push_back(id); }
    bool FindCard(int32_t id, BattleCardInfo* out) const override {
        auto it = cards.find(id);
        if (it == cards.end()) return false;
        *out = it->second;
        return true;
    }
    bool IsPileEmpty() const override { return pile_.empty(); }
    int32_t PileCount() const override { return static_cast<int32_t>(pile_.size()); }
    int32_t DeckSize() const override { return static_cast<int32_t>(deck_.size()); }

    const std::deque<int32_t>& Pile() const { return pile_; }
    int shuffles = 0;

private:
    CardDeck deck_;
    std::deque<int32_t> pile_;
    bool storySet_ = false;
};

class DeckSeam {
public:
    DeckSeam() {
        saved_ = g_battleShellSeam.createBattleDeck;
        g_battleShellSeam.createBattleDeck = []() -> IBattleDeck* { return new TestDeck; };
    }
    ~DeckSeam() {
        g_battleShellSeam.createBattleDeck = saved_;
        TestDeck::cards.clear();
    }
    DeckSeam(const DeckSeam&) = delete;
    DeckSeam& operator=(const DeckSeam&) = delete;

private:
    decltype(g_battleShellSeam.createBattleDeck) saved_;
};

}  // namespace testdeck
