// The game loop's own costs: the frame clock's accuracy and a turn's input,
// hotkey and fade work without a scene.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/InputDevices.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"

namespace {

// Ticks waited for in a row; the second argument is the number of threads
// spinning beside the clock, as other work on a loaded machine would.
void BM_FrameClockTicks(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int ticks = static_cast<int>(state.range(0));
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int64_t i = 0; i < state.range(1); ++i)
        busy.emplace_back([&stop] {
            uint64_t x = 1;
            while (!stop.load(std::memory_order_relaxed)) x = x * 6364136223846793005ull + 1;
            benchmark::DoNotOptimize(x);
        });
    for (auto _ : state) {
        FrameClock clock(16);
        clock.Start();
        FrameClock::TickEvent e = clock.Register();
        clock.WaitTick(e);
        std::vector<double> intervals;
        auto start = Clock::now();
        auto last = start;
        for (int i = 0; i < ticks; ++i) {
            clock.WaitTick(e);
            auto now = Clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        double total = std::chrono::duration<double, std::milli>(last - start).count();
        double worst = 0;
        for (double v : intervals) worst = std::max(worst, std::fabs(v - 16.0));
        state.counters["worst_deviation_ms"] = worst;
        state.counters["drift_ms"] = total - 16.0 * ticks;
        clock.Unregister(e);
    }
    stop = true;
    for (auto& t : busy) t.join();
}
BENCHMARK(BM_FrameClockTicks)
    ->Args({300, 0})
    ->Args({300, 8})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_TurnOverhead(benchmark::State& state) {
    InputDevices devices;
    devices.InitDirectInput(nullptr, nullptr);
    devices.InitKeyboard();
    devices.InitJoysticks();
    CInputManagerEx keyboard;
    KeyConfig config{};
    config.device = kDeviceKeyboard;
    config.up = 200;
    config.down = 208;
    config.left = 203;
    config.right = 205;
    for (int i = 0; i < 8; ++i) config.buttons[i] = 44 + i;
    keyboard.SetKeyConfig(config);
    CInputManagerCluster menu;
    menu.AddMember(&keyboard);
    HotkeyTracker hotkeys;
    hotkeys.Reset();
    for (uint8_t k : {1, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88}) hotkeys.Track(k);
    CFade fade;
    fade.Init();
    for (auto _ : state) {
        devices.PollJoysticks();
        devices.ReadKeyboard();
        devices.ReadMouse();
        hotkeys.Update();
        keyboard.Update();
        menu.Update();
        fade.Update();
        benchmark::DoNotOptimize(menu.horizontal);
    }
    devices.ReleaseDirectInput();
}
BENCHMARK(BM_TurnOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
