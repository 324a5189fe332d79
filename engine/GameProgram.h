// What one game's program brings to the shared start-up: its name, its window
// and its archives. Everything else (one copy per user, the window, the
// engine's start, the message loop, shut-down) is the same for every game.
#pragma once

#include <string>

struct GameProgram {
    // Names the one-copy lock and starts every line the program prints.
    const char* title;
    const char* windowClass;
    const char* caption;
    // Mounts the game's archives: false, with what failed in *failure, when a
    // required one cannot be mounted.
    bool (*mountArchives)(std::string* failure);
};

// The program's entry: 1 when another copy runs, 2 when start-up fails (one
// line on stderr says what failed), else 0.
int RunGameProgram(const GameProgram& program, void* instance, int showCommand);
