// Sample data of the title and menus: the logo and loading pictures, the
// title layout with its background layers, menu-text sheets and cursor
// gear, the menu overlay's layouts and pictures, and the opening script
// with its pictures. Every picture shows the name of what it is.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleTitleEntries();

// The text colours (0xAARRGGBB) of the title's and menus' pictures, each
// used by no other sample picture of these screens, so that a look at the
// screen tells which of them shows and how much of it.
inline constexpr uint32_t kMenuInk = 0xFFD0D8E8u;           // the menu rows
inline constexpr uint32_t kMenuHighlightInk = 0xFFFFE040u;  // the highlighted rows
inline constexpr uint32_t kTitleLogoInk = 0xFFFFF4C0u;      // element 400
inline constexpr uint32_t kSubtitleInk = 0xFFE0E0FFu;       // element 410
inline constexpr uint32_t kElementInk = 0xFFFFD0D0u;        // element 420
inline constexpr uint32_t kDialogFrameInk = 0xFFA8C8F8u;    // the window's frame
inline constexpr uint32_t kAnswerYesInk = 0xFF203060u;      // the first answer
inline constexpr uint32_t kAnswerNoInk = 0xFF602030u;       // the second answer

}  // namespace tools
