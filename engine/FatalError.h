#pragma once

#include <functional>

// Shows a message box (caption names the failing service) and throws an int,
// which the engine's threads catch to end the program in order.
[[noreturn]] void FatalError(const char* text, const char* caption);

// Programs that run the game's code outside its game loop and window (the
// battle runner, the benchmarks) run their work through this: a fatal error
// is then one line "program: text" on standard error, without a box, and the
// result is 2.
int RunReportingFatalErrors(const char* program, const std::function<int()>& work);
