#include "engine/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are built, before main runs.
const Clock::time_point g_launch = Clock::now();

bool TraceOn() {
    static const bool on = [] {
        const char* v = std::getenv("VELKA_STARTUP_TRACE");
        return v && v[0] != '\0' && std::strcmp(v, "0") != 0;
    }();
    return on;
}

}  // namespace

double StartupElapsedMs() {
    return std::chrono::duration<double, std::milli>(Clock::now() - g_launch).count();
}

void StartupTrace(const char* step) {
    if (!TraceOn()) return;
    std::fprintf(stderr, "startup: %8.1f ms %s\n", StartupElapsedMs(), step);
}
