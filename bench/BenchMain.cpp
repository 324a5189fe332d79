// The benchmarks run battles outside the game loop: the engine's fatal error
// ends them with one line and status 2 instead of an uncaught throw.
#include <benchmark/benchmark.h>

#include "battle/Seams.h"
#include "engine/FatalError.h"

int main(int argc, char** argv) {
    return RunReportingFatalErrors("velka_bench", [&] {
        // The shared battle objects reach the battle seams that the benches
        // fill only through these forwarders.
        InstallObjectSeam();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
