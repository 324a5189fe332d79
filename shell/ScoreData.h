// The score data: progress, unlocks, heard music, seen stages, owned cards,
// the story's spell-card records and the cards won in the current match,
// kept in "scorevlk.dat" (the plain words deflated, then scrambled).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/ScoreFile.h"
#include "shell/BattleSetup.h"

class ScoreData {
public:
    static constexpr int kFighters = 20;
    static constexpr uint32_t kCommonOwner = 20;

    // A fresh record: every card of every table known with count 0, default
    // decks' cards owned, the records from the story tables, the earlier
    // game's score imported, the fixed unlocks; valid.
    void Reset();
    // Re-derives the fixed unlocks and the fighter list.
    void RebuildUnlocks();
    // Forgets everything (not valid).
    void Clear();

    // The progress updates: nothing while a replay plays back or a network
    // session exists.
    void SetCharacterPlayed(int32_t fighter);
    void SetStoryProgress(int32_t fighter, int32_t difficulty);
    void AddSeenStage(uint32_t stage);
    bool IsStageSeen(uint32_t stage) const;
    void AddHeardMusic(const char* path);
    bool IsMusicHeard(const char* path) const;
    std::set<uint32_t> HeardMusic() const;

    // Story mode only, not in playback: the first record of the story
    // fighter with that opponent and card.
    void CountCardAttempt(int32_t storyFighter, int32_t opponent, int32_t cardId);
    void CountCardSuccess(int32_t storyFighter, int32_t opponent, int32_t cardId, int32_t value);

    // Cards won in the current match, as (owner << 16) | id with owner the
    // fighter or 20 for a common card. These run in every mode.
    void ClearMatchCards();
    bool AwardRandomCard();
    bool AwardCommonCardFor(int32_t key);
    void RollDefeatedDeckCards(int32_t fighter, const CardDeck& deck);
    void RollUsedCardDrops(int32_t fighter, const CardDeck& deck);
    // Moves the won cards into the owned counts and lists their names, each
    // followed by "<br>" (a first copy marked new); returns how many there were.
    int32_t CommitWonCards(std::string& text);

    // The record as a file holds it, and the record from a file's contents.
    ScoreContents Contents() const;
    void Apply(const ScoreContents& contents);
    // Merges an earlier game's score: its music and stages, and for cards
    // known here the larger count.
    void Import(const ScoreContents& contents);

    uint8_t valid = 0;
    uint32_t storyProgress = 0;
    uint8_t fighterProgress[kFighters] = {};
    uint8_t storyUnlocked[kFighters] = {};
    uint8_t played[kFighters] = {};
    std::set<uint32_t> seenStages;
    std::vector<int32_t> fighterList;
    std::map<uint32_t, uint32_t> commonOwned;
    std::map<uint32_t, uint32_t> fighterOwned[kFighters];
    std::set<uint32_t> wonThisMatch;
    std::vector<SpellCardRecord> records[kFighters];

    // Held by every operation: the music helpers and the character factory
    // call in from the loader and scene threads.
    mutable std::recursive_mutex lock;

private:
    SpellCardRecord* FindRecord(int32_t storyFighter, int32_t opponent, int32_t cardId);
    void ImportEarlierGameScore();

    std::set<uint32_t> heardMusic_;
};

// Reads "scorevlk.dat"; when it is missing or unreadable (an unreadable one
// is kept aside first) the record is reset, false.
bool LoadScore(ScoreData& score);
// Writes "scorevlk.dat" through a temporary file; nothing while the record
// is not valid.
void SaveScore(const ScoreData& score);
