#include "shell/ScoreData.h"

#include "engine/MathUtil.h"
#include "shell/GameState.h"

void ScoreData::AddHeardMusic(const char* path) {
    if (!path) return;
    if (GetReplayState() == kReplayPlayBack || GetNetwork()) return;
    std::lock_guard<std::mutex> guard(lock_);
    heardMusic_.insert(HashNameZ(path));
}

bool ScoreData::IsMusicHeard(const char* path) const {
    if (!path) return false;
    std::lock_guard<std::mutex> guard(lock_);
    return heardMusic_.count(HashNameZ(path)) != 0;
}

void ScoreData::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    heardMusic_.clear();
}

// Interim: the score file issue replaces both.
bool LoadScore(ScoreData&) { return false; }

void SaveScore(const ScoreData&) {}
