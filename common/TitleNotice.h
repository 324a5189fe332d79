// A message (UTF-8) for the player that a game's title shows once when the
// game comes back to it: why a network match or a story ended there. Any
// thread may leave it. Empty: nothing to show.
#pragma once

#include <string>

void SetTitleNotice(const std::string& text);
// The message, emptied.
std::string TakeTitleNotice();
