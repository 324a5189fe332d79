// Sample data of the menus around a match: the select screens' menu, the
// story's continue prompt, the practice menu with its weather names, and
// their guide pictures. Every picture shows the name of what it is.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleTitle.h"

namespace tools {

// Velka's whole set: the pieces below and its own practice menu and guide.
std::vector<ArchiveEntry> SampleMenuEntries();
// The select screens' menu and the story's continue prompt, which the
// earlier game shows as they are.
std::vector<ArchiveEntry> SampleSelectMenuEntries();
// The help lines of the select screen's menu and of its profile chooser
// (shared with the records screen), the same in both games.
inline constexpr SampleGuide kSelectMenuGuide = {5, "UP/DOWN CHOOSE  Z DECIDE  X OR ESC BACK"};
inline constexpr SampleGuide kProfileChooserGuide = {
    11, "ARROWS CHOOSE  Z DECIDE  C PROFILE  X OR ESC BACK"};
// The earlier game's practice menu ("data/menu/practice/practice.dat" and
// its pictures): its own spirit and position rows. Each game's practice
// menu names the function keys that game's practice has in a panel under
// its rows.
std::vector<ArchiveEntry> SampleEarlierPracticeEntries();
// The practice menu's guide, the same in both games.
inline constexpr SampleGuide kPracticeMenuGuide = {
    7, "UP/DOWN ITEM  LEFT/RIGHT CHANGE  Z DECIDE  X OR ESC BACK"};

}  // namespace tools
