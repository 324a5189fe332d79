// Test world for Bexla, independent of the sample data: a synthetic pattern
// set in which every action and object id has the same shape (10 sequences
// of 10 one-tick frames, the last linking back to the first; the runs that
// wait for a landing or a release loop), a flat ground,
// two Bexlas facing each other, and recorders for the sounds and the music.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "battle/ShellSeam.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"

namespace bexlatest {

constexpr int kSequences = 10;
constexpr int kFrames = 10;

inline std::vector<uint8_t> SyntheticPatternFile() {
    tools::PatternFile file;
    file.images.push_back("blank.bmp");
    tools::PatternSequence seq;
    for (int f = 0; f < kFrames; ++f) {
        tools::PatternFrame frame;
        frame.sourceWidth = frame.sourceHeight = 16;
        frame.frameFlags = 0x20;
        frame.hurtBoxes.push_back({-10, -80, 10, 0});
        frame.pushBox = tools::PatternBox{-10, -80, 10, 0};
        seq.frames.push_back(frame);
    }
    std::vector<int> ids;
    for (int id = 0; id <= 230; ++id) ids.push_back(id);
    for (int id = 300; id <= 699; ++id) ids.push_back(id);
    for (int id = 700; id <= 1260; ++id) ids.push_back(id);
    // The sequences whose end the code decides (rolls and dash runs waiting
    // for a landing or a release, shots flying until they hit or leave,
    // standing runes and mines) loop, as the fighter's data has them.
    auto loops = [](int id, int s) {
        struct Loop {
            int id, sequence;
        };
        // clang-format off
        static constexpr Loop kLoops[] = {
            {197, 1}, {198, 1}, {200, 1}, {223, 1}, {800, 0}, {801, 1}, {810, 1}, {810, 2},
            {811, 0}, {812, 1}, {815, 3}, {816, 0}, {816, 4}, {817, 0}, {817, 9}, {822, 0},
            // Spell cards: the releasing sequences run until the code leaves them;
            // the scripted falls fall until they land.
            {600, 1}, {601, 1}, {607, 1}, {669, 1}, {856, 1},
            {780, 0}, {795, 0}, {797, 0}, {798, 0}, {711, 3},
        };
        // clang-format on
        for (const Loop& l : kLoops)
            if (l.id == id && l.sequence == s) return true;
        return false;
    };
    for (int id : ids) {
        tools::PatternSequence first = seq;
        first.loop = loops(id, 0) ? 1 : 0;
        file.records.push_back(tools::PatternRecord::Action(id, first));
        for (int s = 1; s < kSequences; ++s) {
            tools::PatternSequence next = seq;
            next.loop = loops(id, s) ? 1 : 0;
            file.records.push_back(tools::PatternRecord::Continuation(next));
        }
    }
    return tools::EncodePatternFile(file);
}

// Sounds and music played, in order.
struct Recorder {
    std::vector<uint32_t> systemSounds;
    std::vector<std::string> music;
};
inline Recorder* g_recorder = nullptr;

class World {
public:
    World() : shell_(g_battleShellSeam) {
        static const std::vector<uint8_t> bytes = SyntheticPatternFile();
        std::string error;
        if (!LoadCharacterPatternBytes(bytes.data(), bytes.size(), "t", nullptr,
                                       g_commonPatterns.map, g_commonPatterns.queue,
                                       g_commonPatterns.textures, &error))
            ADD_FAILURE() << error;
        g_recorder = &recorder;
        g_battleShellSeam.playSystemSe = [](uint32_t n) { g_recorder->systemSounds.push_back(n); };
        g_battleShellSeam.playBgm = [](const char* p) { g_recorder->music.push_back(p); };
        ClearGroundHeights();
        g_activeWeather = kWeatherNone;
        SeedRandom(7);
    }
    ~World() {
        g_recorder = nullptr;
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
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

}  // namespace bexlatest
