// Battle objects: reading a fighter-sized pattern file, and one battle
// frame's animation tick plus hit-box rebuild for a crowd of objects.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <string>
#include <vector>

#include "battle/AttackObject.h"
#include "common/battle/Pattern.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/PatternFormat.h"

namespace {

// About 1 MB: 480 actions of three sequences of four frames, each frame
// with a push box, two hurt boxes and an attack box (one in four oriented).
std::vector<uint8_t> FighterSizedFile() {
    tools::PatternFile file;
    file.version = 5;
    for (int i = 0; i < 24; ++i) file.images.push_back("image" + std::to_string(i) + ".bmp");
    for (int action = 0; action < 480; ++action) {
        for (int s = 0; s < 3; ++s) {
            tools::PatternSequence seq;
            for (int f = 0; f < 4; ++f) {
                tools::PatternFrame frame;
                frame.textureIndex = action % 24;
                frame.sourceWidth = 128;
                frame.sourceHeight = 128;
                frame.duration = static_cast<int16_t>(2 + f);
                frame.renderType = f == 3 ? 2 : 1;
                frame.frameFlags = 0x11;
                frame.pushBox = tools::PatternBox{-14, -80, 14, 0};
                frame.hurtBoxes = {{-16, -84, 16, -40}, {-20, -40, 20, 0}};
                frame.attackBoxes = {{{10, -62, 50, -40}, std::nullopt}};
                if (f == 2) frame.attackBoxes[0].edges = tools::PatternEdges{5, -20, 40, 0};
                seq.frames.push_back(frame);
            }
            file.records.push_back(s == 0 ? tools::PatternRecord::Action(action + 300, seq)
                                          : tools::PatternRecord::Continuation(seq));
        }
        if (action % 10 == 0)
            file.records.push_back(tools::PatternRecord::Alias(action + 1000, action + 300));
    }
    return tools::EncodePatternFile(file);
}

void BM_ReadCharacterPatternFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FighterSizedFile();
    for (auto _ : state) {
        SequenceMap map;
        CharacterSequenceQueue queue;
        TextureList textures;
        std::string error;
        bool ok = LoadCharacterPatternBytes(
            bytes.data(), bytes.size(), "f", [](const std::string&) { return ManagedHandle{0}; },
            map, queue, textures, &error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(map.size());
    }
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadCharacterPatternFile)->Unit(benchmark::kMillisecond);

// The same file through the resource opener from disk (no images exist, so
// every texture entry stays 0).
void BM_LoadCharacterPatternsFromDisk(benchmark::State& state) {
    fixtures::TempDir dir(true);
    const std::vector<uint8_t> bytes = FighterSizedFile();
    fixtures::WriteBytes(dir.File("data/character/f/f.pat"), bytes);
    for (auto _ : state) {
        SequenceMap map;
        CharacterSequenceQueue queue;
        TextureList textures;
        LoadCharacterPatterns("f", 0, map, queue, textures);
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_LoadCharacterPatternsFromDisk)->Unit(benchmark::kMillisecond);

class Crowd : public AttackObject {
public:
    void StartAction() override {}
    void Update() override { AdvanceFrame(); }
};

void BM_AdvanceAndBuildHitBoxes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FighterSizedFile();
    SequenceMap map;
    CharacterSequenceQueue queue;
    TextureList textures;
    std::string error;
    LoadCharacterPatternBytes(bytes.data(), bytes.size(), "f", nullptr, map, queue, textures,
                              &error);
    const int count = static_cast<int>(state.range(0));
    std::vector<Crowd> objects(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Crowd& o = objects[static_cast<size_t>(i)];
        o.sequenceMap = &map;
        o.textures = &textures;
        o.x = static_cast<float>(40 + i % 1200);
        o.facing = i % 2 ? 1 : -1;
        o.rotationZ = static_cast<float>(i % 7) * 10.0f;
        o.SetAction(300 + i % 480);
    }
    const int old = std::fegetround();
    std::fesetround(FE_UPWARD);  // the game loop's rounding
    for (auto _ : state) {
        for (Crowd& o : objects) {
            o.Update();
            o.BuildWorldHitBoxes();
        }
        benchmark::ClobberMemory();
    }
    std::fesetround(old);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_AdvanceAndBuildHitBoxes)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
