// Sample data of the character select and the battle menus: the select's two
// layouts, the built fighters' names, face icons, portraits (no words on
// them, nor on the stand poses: a game may draw them mirrored), colour circles,
// stand poses and colours 2 to 7, the gears, deck icons, the stage wheel's
// pictures and music plates, the select's guide bars, and the pause and
// result menu layouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Archive.h"
#include "tools/SampleFighters.h"

namespace tools {

std::vector<ArchiveEntry> SampleSelectEntries();
// The pause menu's layouts by mode ("data/menu/battle/"), items at 100 + 10 i,
// and their item pictures; both games' pause menus read them.
std::vector<ArchiveEntry> SamplePauseMenuEntries();
// The label on an item picture of those layouts, "" for another picture.
std::string SamplePausePictureLabel(const std::string& picture);

// What the earlier game's select data is made of as well.
namespace select_screen {

// A framed box, banded every 8 rows, with its label centred.
std::vector<uint8_t> Labelled(int w, int h, uint32_t fill, const std::string& label, int scale,
                              uint32_t ink = 0xFFFFFFFFu);
// Behind everything: the upper half blue, the lower half red, a dark band
// across the middle.
std::vector<uint8_t> Backdrop();
// A guide bar's picture: the text on a dark strip across the screen.
std::vector<uint8_t> Guide(const std::string& text);

// "stand.pat" and its picture under "data/scene/select/character/<folder>/":
// action 0 stands (looping), 1 plays the pose of a confirmed choice once, 2
// holds it (looping); the pivot is the feet. The later game's file comes
// with the fighter's colours 2 to 7 under "data/character/"; the earlier
// game's, in its own pattern layout, with its first colours beside it.
enum class SelectGame { kLater, kEarlier };
void AddStandPose(const SampleFighter& f, SelectGame game, std::vector<ArchiveEntry>& out);

// A fighter's own colour (translucent), which tells the fighters' portraits
// apart without words.
uint32_t FighterColour(int id);

// The stage wheel ("bg.dat"): pictures at object 100, names at 200, the
// music at 300 (at x, y), the frame and two captions at 500 to 502.
std::vector<uint8_t> WheelLayout(int musicX, int musicY);

}  // namespace select_screen

}  // namespace tools
