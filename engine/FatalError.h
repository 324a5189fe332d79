#pragma once

// Shows a message box (caption names the failing service) and throws an int,
// which the engine's threads catch to end the program in order.
[[noreturn]] void FatalError(const char* text, const char* caption);
