// The earlier game's progress and records: which stories were cleared at
// which level, which fighters are offered, heard music, owned cards and the
// story opponents' spell-card records, kept in "score.dat" (the packing both
// games share, common/ScoreFile.h).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ScoreFile.h"

namespace dorna {

class ScoreData {
public:
    static constexpr int kSlots = 20;  // fighter-indexed tables
    static constexpr int kFighterBlocks = 15;

    // The default content: every card of every table known with 0 owned,
    // the default decks' cards owned, the records from the story tables,
    // fighters 0 to 2 offered, every fighter 0 to 12 eligible for awards.
    void SetDefaults();
    // Sets the unlock bytes the cleared stories earn (never clears one) and
    // rebuilds the two fighter lists.
    void RebuildUnlocks();
    // A story cleared at a level (0..3); nothing during playback or network
    // play. Saves at once.
    void SetStoryProgress(int32_t fighter, int32_t level);
    // Story mode only, not in playback: the record of that story fighter
    // with that user fighter and card.
    void CountCardAttempt(int32_t fighter, int32_t user, int32_t cardId);
    void CountCardSuccess(int32_t fighter, int32_t user, int32_t cardId, int32_t value);
    // A random card for the player after a story battle of that fighter:
    // the source (common cards, the fighter's, or an award fighter's), then
    // the rarity, then the card, each drawn from the match generator in that
    // order. Its name goes to name, marked new when it was the first owned.
    // False, changing nothing, when the source has no card of that rarity.
    bool AwardRandomCard(int32_t fighter, std::string& name);
    void AddHeardMusic(const char* path);
    bool IsMusicHeard(const char* path) const;

    ScoreContents Contents() const;
    // Takes a file's contents; false (nothing changed) when it holds more
    // fighter blocks than the tables have slots. A record repeating a (user,
    // card) pair of its fighter is read once.
    bool Apply(const ScoreContents& contents);

    uint8_t loaded = 0;
    uint32_t progressAll = 0;
    uint8_t storyProgress[kSlots] = {};
    uint8_t unlockFlags[40] = {};
    std::set<uint32_t> heardMusic;
    std::set<uint32_t> reservedSet;
    std::vector<int32_t> unlockedFighters;
    std::vector<int32_t> awardFighters;
    std::map<uint32_t, uint32_t> ownedCommonCards;
    std::map<uint32_t, uint32_t> ownedCards[kSlots];
    std::vector<SpellCardRecord> cardRecords[kSlots];
};

ScoreData* GetScoreData();

// What stops the records: a replay playing back or a network session (the
// battle and netplay install them; unset, nothing stops them), and whether
// story mode runs (unset: no).
struct ScoreGate {
    bool (*frozen)() = nullptr;
    bool (*storyMode)() = nullptr;
};
void SetScoreGate(const ScoreGate& gate);

// "score.dat": false, with the defaults, when it is missing or unusable (an
// unusable one is kept aside as ".bad" first).
bool LoadScore(ScoreData& score);
// Through a temporary file; nothing (false) while the record is not loaded.
bool SaveScore(const ScoreData& score);

// The ids of a card table ("data/csv/<folder>/spellcard.csv") with their
// rarity, in the table's order.
std::vector<std::pair<uint32_t, uint8_t>> ReadCardRarities(const std::string& folder);

}  // namespace dorna
