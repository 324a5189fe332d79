// Replays: loading a one-hour versus replay (both players recorded, one
// update per 16 ms tick), and the per-update cost of recording.
#include <benchmark/benchmark.h>

#include "engine/InputManager.h"
#include "fighters/Fighters.h"
#include "shell/GameState.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"

namespace {

constexpr int kUpdatesPerHour = 3600 * 1000 / 16;

void BM_LoadOneHourReplay(benchmark::State& state) {
    fixtures::TempDir dir(true);
    CInputManagerEx in1, in2;
    InputBinding b1{&in1, 0}, b2{&in2, 0};
    {
        ReplayRecorder rec;
        rec.BeginRecording(1, kModeVersus);
        BattleSetup s;
        s.players[0].input = &b1;
        s.players[1].input = &b2;
        for (int i = 0; i < 20; ++i) s.players[0].deck.push_back(static_cast<int16_t>(100 + i));
        rec.StoreMatchSetup(0, s);
        for (int i = 0; i < kUpdatesPerHour; ++i) {
            in1.horizontal = i % 7 - 3;
            in2.buttons[i % 6] = i % 3;
            rec.RecordFrameInputs();
        }
        if (!rec.SaveReplayFile("replay/hour.rep")) state.SkipWithError("not saved");
    }
    // A replay loads only when its fighters (Bexla, id 0, here) can be built.
    InstallFighters();
    ReplayRecorder play;
    bool ok = false;
    for (auto _ : state) {
        ok = play.LoadReplayFile("replay/hour.rep");
        benchmark::DoNotOptimize(ok);
    }
    if (!ok) state.SkipWithError("not loaded");
    state.counters["words"] = static_cast<double>(play.GetMatch(0).inputs.size());
}
BENCHMARK(BM_LoadOneHourReplay)->Unit(benchmark::kMillisecond);

void BM_RecordOneUpdate(benchmark::State& state) {
    CInputManagerEx in1, in2;
    InputBinding b1{&in1, 0}, b2{&in2, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersus);
    BattleSetup s;
    s.players[0].input = &b1;
    s.players[1].input = &b2;
    rec.StoreMatchSetup(0, s);
    int i = 0;
    for (auto _ : state) {
        in1.buttons[0] = ++i & 1;
        rec.RecordFrameInputs();
        // A new match now and then, so the words do not grow without end.
        if ((i & 0xFFFFF) == 0) {
            state.PauseTiming();
            rec.ClearCurrentInputs();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecordOneUpdate);

}  // namespace
