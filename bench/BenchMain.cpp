// The benchmarks run battles outside the game loop: the engine's fatal error
// ends them with one line and status 2 instead of an uncaught throw.
#include <benchmark/benchmark.h>

#include "engine/FatalError.h"

int main(int argc, char** argv) {
    return RunReportingFatalErrors("velka_bench", [&] {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
