// Test world for Bexla, independent of the sample data: a synthetic pattern
// set in which every action and object id has the same shape (10 sequences
// of 10 one-tick frames, the last linking back to the first; the runs that
// wait for a landing or a release loop), a flat ground,
// two Bexlas facing each other, and recorders for the sounds and the music.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "tests/fighters/BexlaSyntheticPatterns.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleBexla.h"

namespace bexlatest {

// The synthetic set as the build wrote it, or encoded here where the file
// is missing (a test program run outside the build's test list).
inline std::vector<uint8_t> SyntheticPatternBytes() {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    if (tools) {
        std::vector<uint8_t> bytes =
            fixtures::ReadBytes(std::string(tools) + "/bexla-synthetic.pat");
        if (!bytes.empty()) return bytes;
    }
    return SyntheticPatternFile();
}

// Sounds and music played, in order.
struct Recorder {
    std::vector<uint32_t> systemSounds;
    std::vector<std::string> music;
};
inline Recorder* g_recorder = nullptr;

inline void LoadSyntheticPatterns() {
    static const std::vector<uint8_t> bytes = SyntheticPatternBytes();
    std::string error;
    if (!LoadCharacterPatternBytes(bytes.data(), bytes.size(), "t", nullptr, g_commonPatterns.map,
                                   g_commonPatterns.queue, g_commonPatterns.textures, &error))
        ADD_FAILURE() << error;
}

inline void ClearCommonPatterns() {
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
}

inline bool g_sharedPatterns = false;

// In the sanitizer build (fixtures::ShortRuns), where loading the synthetic
// set takes half a second, the worlds made while one of these lives share
// its one load instead of loading their own; for tables whose rows only
// read the patterns. Each row still has a world of its own (seams, ground,
// seed) and fighters of its own; elsewhere nothing is shared.
class SharedPatterns {
public:
    SharedPatterns() : owner_(fixtures::ShortRuns() && !g_sharedPatterns) {
        if (!owner_) return;
        LoadSyntheticPatterns();
        g_sharedPatterns = true;
    }
    ~SharedPatterns() {
        if (!owner_) return;
        g_sharedPatterns = false;
        ClearCommonPatterns();
    }
    SharedPatterns(const SharedPatterns&) = delete;
    SharedPatterns& operator=(const SharedPatterns&) = delete;

private:
    bool owner_;
};

class World {
public:
    // Without the synthetic set for the worlds that load a fighter's own
    // pattern in its place.
    explicit World(bool synthetic = true) : shell_(g_battleShellSeam) {
        if (synthetic && !g_sharedPatterns) LoadSyntheticPatterns();
        g_recorder = &recorder;
        g_battleShellSeam.playSystemSe = [](uint32_t n) { g_recorder->systemSounds.push_back(n); };
        g_battleShellSeam.playBgm = [](const char* p) { g_recorder->music.push_back(p); };
        ClearGroundHeights();
        g_activeWeather = kWeatherNone;
        SeedRandom(7);
    }
    ~World() {
        g_recorder = nullptr;
        if (!g_sharedPatterns) ClearCommonPatterns();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A Bexla built as the factory builds her (without the data files),
    // reset for a round.
    static std::unique_ptr<Bexla> Make(uint8_t side) {
        PlayerSetup setup;
        setup.side = side;
        setup.controlKind = kControlComputer;
        std::unique_ptr<Bexla> b(static_cast<Bexla*>(CreateBexla(setup)));
        b->ResetForRound();
        return b;
    }

    Recorder recorder;

private:
    fixtures::ScopedSeam<BattleShellSeam> shell_;
};

// Two Bexlas facing each other.
struct Pair {
    std::unique_ptr<Bexla> a = World::Make(0);
    std::unique_ptr<Bexla> b = World::Make(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
    }
};

// One battle frame of one fighter's own passes and its objects.
inline void Step(Bexla& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

inline size_t LiveObjects(Bexla& f) { return f.objectManager->GetObjectList().size(); }

inline std::vector<int16_t> LiveObjectIds(Bexla& f) {
    std::vector<int16_t> ids;
    for (CharacterObject* o : f.objectManager->GetObjectList()) ids.push_back(o->actionId);
    return ids;
}

// The fighter's update and movement only: the released objects stay as
// spawned, and a time-stop request stays pending where the test can see it.
inline void Tick(Bexla& b) {
    b.Update();
    b.ApplyMovement();
}

}  // namespace bexlatest
