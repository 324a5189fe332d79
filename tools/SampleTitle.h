// Sample data of the title and menus: the logo and loading pictures, the
// title layout with its background layers, menu-text sheets and cursor
// gear, the menu overlay's layouts and pictures, and the opening script
// with its pictures. Every picture but the scenery and the dialog window shows
// the name of what it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleTitleEntries();

// The dialog window's answer objects: which one shows each answer plain and
// which highlighted. The games light different pairs for the chosen answer.
struct DialogAnswerIds {
    uint32_t firstPlain, firstLit, secondPlain, secondLit;
};
// The first answer chosen shows 0x7B and 222, the second 122 and 223.
inline constexpr DialogAnswerIds kLaterDialogAnswers = {122, 0x7B, 222, 223};
// The first answer chosen shows 122 and 222, the second 123 and 223.
inline constexpr DialogAnswerIds kEarlierDialogAnswers = {123, 122, 222, 223};

// What every menu of both games shares: the cursor bar, the profile
// chooser's backing, the frame with the players' name plates
// ("menuProfile.dat"), the edited profile's plate ("menuProfileEdit.dat")
// and the dialog window with its answers ("menuWindow.dat", laid out for
// the game whose answer objects are given).
std::vector<ArchiveEntry> SampleMenuFrameEntries(const DialogAnswerIds& answers);

// A framed box of one colour with its name in it (capitals, digits, "_.-/:"),
// each font pixel scale x scale: a picture that says what it stands for.
std::vector<uint8_t> LabelledBox(int w, int h, uint32_t fill, const std::string& name, int scale);
// Guide pictures "data/guide/NN.bmp": a dark strip across the screen with
// its help line at the readable size. Throws std::invalid_argument for a
// line the strip cannot hold (velka's strip stands still: a longer line
// would be cut off).
struct SampleGuide {
    int number;
    const char* text;
};
void AddSampleGuides(std::vector<ArchiveEntry>& out, std::initializer_list<SampleGuide> guides);
// A framed box with lines of text at the readable size, 14 pixels apart from
// (8, 4); throws std::invalid_argument for a line wider than the box.
std::vector<uint8_t> TextPanel(int w, int h, uint32_t fill, const std::vector<std::string>& lines);
// A sheet of such boxes one above the other, each w x cellHeight.
std::vector<uint8_t> LabelledSheet(int w, int cellHeight, uint32_t fill,
                                   const std::vector<std::string>& names, int scale);

// The main menu's twelve item names, in item order.
extern const char* const kTitleItemNames[12];

// The text colours (0xAARRGGBB) of the title's and menus' pictures, each
// used by no other sample picture of these screens, so that a look at the
// screen tells which of them shows and how much of it.
inline constexpr uint32_t kMenuInk = 0xFFD0D8E8u;              // the menu rows
inline constexpr uint32_t kMenuHighlightInk = 0xFFFFE040u;     // the highlighted rows
inline constexpr uint32_t kTitleLogoInk = 0xFFFFF4C0u;         // element 400
inline constexpr uint32_t kSubtitleInk = 0xFFE0E0FFu;          // element 410
inline constexpr uint32_t kElementInk = 0xFFFFD0D0u;           // element 420
inline constexpr uint32_t kDialogFrameInk = 0xFFA8C8F8u;       // the window's frame
inline constexpr uint32_t kAnswerFill = 0xFF2C3850u;           // an answer not chosen
inline constexpr uint32_t kAnswerInk = 0xFFD8E0F0u;            // its word
inline constexpr uint32_t kAnswerHighlightFill = 0xFFFFD040u;  // the chosen answer
inline constexpr uint32_t kAnswerHighlightInk = 0xFF302010u;   // its word

}  // namespace tools
