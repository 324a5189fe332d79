// One fighter's test world on the data the game ships: BexlaWorld's world
// (flat ground, recorders, seeds) with that fighter's sample pattern as the
// common patterns, fighters made as the factory makes them, a facing pair,
// and one battle update of a fighter's own passes and its objects.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/ShellSeam.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/Archive.h"

namespace sampleworld {

// The pattern "data/character/<folder>/<folder>.pat" out of the fighter's
// sample entries, loaded as the common patterns. The entries are made once
// per program: making them draws every picture of the fighter, seconds under
// the sanitizers, and every world of a test loads the same bytes.
// A pattern file's bytes loaded as the common patterns.
inline void LoadCommonPatternBytes(const std::vector<uint8_t>& bytes, const std::string& folder) {
    bexlatest::ClearCommonPatterns();
    std::string error;
    EXPECT_TRUE(LoadCharacterPatternBytes(bytes.data(), bytes.size(), folder.c_str(), nullptr,
                                          g_commonPatterns.map, g_commonPatterns.queue,
                                          g_commonPatterns.textures, &error))
        << error;
}

inline void LoadCommonPattern(std::vector<tools::ArchiveEntry> (*makeEntries)(),
                              const std::string& folder) {
    static std::map<std::string, std::vector<uint8_t>> patterns;
    const std::string name = "data/character/" + folder + "/" + folder + ".pat";
    if (!patterns.count(name))
        for (tools::ArchiveEntry& e : makeEntries())
            if (e.name == name) patterns[name] = std::move(e.data);
    auto found = patterns.find(name);
    ASSERT_NE(found, patterns.end()) << name;
    LoadCommonPatternBytes(found->second, folder);
}

// A fighter built as the factory builds it, under computer control (in
// `controlMode`), reset for a round.
template <class F>
std::unique_ptr<F> Make(Character* (*create)(const PlayerSetup&), uint8_t side,
                        uint8_t controlMode = 1) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<F> f(static_cast<F*>(create(setup)));
    f->controlMode = controlMode;
    f->ResetForRound();
    return f;
}

// Two fighters facing each other at 400 and 800.
template <class F, std::unique_ptr<F> (*MakeF)(uint8_t)>
struct Pair {
    std::unique_ptr<F> a = MakeF(0);
    std::unique_ptr<F> b = MakeF(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
};

// One battle frame of one fighter's own passes and its objects (the status
// pass left to the fighters that have their own).
template <class F>
void Step(F& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

// The fighter's objects of `id` (in `sequence`, unless it is negative).
template <class F>
std::vector<CharacterObject*> Objects(F& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

// The last damage step's damage and rate, and the number of calls.
struct DamageRecord {
    int32_t damage = -1;
    float rate = 0.0f;
    int32_t calls = 0;
};

// The battle flow's damage step recorded while one lives.
class DamageRecorder {
public:
    DamageRecorder() : saved_(g_battleWorldSeam.applyDamage) {
        last_ = DamageRecord{};
        g_battleWorldSeam.applyDamage = [](Character*, Character*, int32_t damage, float rate,
                                           int32_t, int32_t) {
            last_.damage = damage;
            last_.rate = rate;
            ++last_.calls;
        };
    }
    ~DamageRecorder() { g_battleWorldSeam.applyDamage = saved_; }
    DamageRecorder(const DamageRecorder&) = delete;
    DamageRecorder& operator=(const DamageRecorder&) = delete;

    int32_t damage() const { return last_.damage; }
    float rate() const { return last_.rate; }
    int32_t calls() const { return last_.calls; }

private:
    static inline DamageRecord last_;
    decltype(g_battleWorldSeam.applyDamage) saved_;
};

// The match level (g_cpuLevel) set for a scope, restored after it.
struct LevelScope {
    explicit LevelScope(int32_t level) : saved(g_cpuLevel) { g_cpuLevel = level; }
    ~LevelScope() { g_cpuLevel = saved; }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;
    int32_t saved;
};

}  // namespace sampleworld

namespace bexlatest {

// Replaces the world's synthetic set with Bexla's sample pattern.
inline void LoadSamplePattern() {
    sampleworld::LoadCommonPattern(tools::SampleBexlaEntries, "bexla");
}

}  // namespace bexlatest
