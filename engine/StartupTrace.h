// Start-up trace: with VELKA_STARTUP_TRACE set (to anything but "0"), each
// step of start-up prints "startup: <ms since launch> ms <step>" to stderr,
// so a slow start can be taken apart step by step on any machine.
#pragma once

// Prints one step when tracing is on; cheap when it is off.
void StartupTrace(const char* step);
// Milliseconds since the program was loaded.
double StartupElapsedMs();
