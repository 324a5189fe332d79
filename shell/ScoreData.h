// The score data: progress, unlocks, heard music, seen stages and cards.
// The parts the game-wide state and the music helpers use live here; the
// score file and the card records are the score issue's (LoadScore and
// SaveScore carry interim bodies).
#pragma once

#include <cstdint>
#include <mutex>
#include <set>

class ScoreData {
public:
    // Records the music as heard; nothing while a replay plays back or a
    // network session exists.
    void AddHeardMusic(const char* path);
    bool IsMusicHeard(const char* path) const;
    // Forgets everything.
    void Clear();

private:
    // The music helpers run on the game loop, scene constructors and loader
    // jobs.
    mutable std::mutex lock_;
    std::set<uint32_t> heardMusic_;
};

// Interim until the score file issue: loading keeps the record (false),
// saving writes nothing.
bool LoadScore(ScoreData& score);
void SaveScore(const ScoreData& score);
