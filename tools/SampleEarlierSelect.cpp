#include "tools/SampleEarlierSelect.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleFighters.h"
#include "tools/SampleRecords.h"
#include "tools/SampleSelect.h"

namespace tools {

namespace {

using select_screen::Labelled;

// The grid's fighters by cell (15 is random), as the select places them.
const int kGrid[16] = {0, 2, 5, 1, 3, 6, 7, 4, 8, 10, 11, 9, 12, 13, 14, 15};
// The stage ids of the stage list, entry 0 the random stage.
const int kStages[16] = {99, 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18};
const int kMusic[16] = {99, 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 15, 14, 17, 16, 20};
const int kAltMusic[16] = {-1, 19, 18, 22, 21, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The grid: 4 columns of 48-pixel cells across the middle, 104 pixels a row.
constexpr int kCellW = 48, kCellH = 96, kGridX = 224, kGridY = 16, kRowStep = 104;
constexpr int kPanelW = 200;

std::string Name(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

const char* Label(int id) {
    for (const SampleFighter& f : kSampleFighters)
        if (f.id == id) return f.label;
    return "?";
}

// Text at (x, y) with a black shadow.
void Write(std::vector<uint32_t>& argb, int w, int h, int x, int y, const std::string& text,
           uint32_t ink, int scale) {
    DrawPixelText(argb, w, h, x + 1, y + 1, text, 0xFF000000u, scale);
    DrawPixelText(argb, w, h, x, y, text, ink, scale);
}

// A grid cell, framed, with the fighter's short name and id.
std::vector<uint8_t> Cell(int cell) {
    std::vector<uint32_t> argb(static_cast<size_t>(kCellW) * kCellH, 0xFF203048u);
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            uint32_t& p = argb[static_cast<size_t>(y) * kCellW + x];
            if (x == 0 || y == 0 || x == kCellW - 1 || y == kCellH - 1)
                p = 0xFFA0B0D0u;
            else if (y % 8 == 0)
                p = 0xFF182438u;
        }
    const int id = kGrid[cell];
    const std::string label = id == 15 ? "RND" : std::string(Label(id)).substr(0, 3);
    Write(argb, kCellW, kCellH, (kCellW - PixelTextWidth(label, 2)) / 2, 40, label, 0xFFFFFFFFu, 2);
    if (id != 15) {
        // Under the name, clear of the cursors' side labels at the top and bottom.
        const std::string number = Name("%d", id);
        Write(argb, kCellW, kCellH, (kCellW - PixelTextWidth(number, 2)) / 2, 58, number,
              0xFFA0B0D0u, 2);
    }
    return EncodeBitmap32(kCellW, kCellH, argb);
}

std::vector<uint8_t> CharacterLayout() {
    Layout l;
    for (int cell = 0; cell < 16; ++cell)
        l.images.push_back({Name("chr_cell%02d.bmp", cell), 0, 0, kCellW, kCellH});
    l.images.push_back({"panel_300.bmp", 0, 0, kPanelW, 40});
    l.images.push_back({"panel_301.bmp", 0, 0, kPanelW, 40});
    l.images.push_back({"title.bmp", 0, 0, 192, 16});
    using O = LayoutObject;
    for (int cell = 0; cell < 16; ++cell)
        l.objects.push_back(O::Sprite(100 + static_cast<uint32_t>(cell),
                                      static_cast<uint32_t>(cell), kGridX + (cell % 4) * kCellW,
                                      kGridY + (cell / 4) * kRowStep));
    // Each side's name above its panel, the stand pose standing on the panel.
    l.objects.push_back(O::Anchor(200, 8, 232));
    l.objects.push_back(O::Anchor(201, 432, 232));
    l.objects.push_back(O::Sprite(300, 16, 16, 408));
    l.objects.push_back(O::Sprite(301, 17, 424, 408));
    l.objects.push_back(O::Sprite(0, 18, kGridX, 0));
    return EncodeLayout(l);
}

// A player's plate; the name goes from x 88.
std::vector<uint8_t> Plate(uint32_t fill, const char* side) {
    std::vector<uint32_t> argb(static_cast<size_t>(kPanelW) * 40, fill);
    Write(argb, kPanelW, 40, 8, 10, side, 0xFFFFFFFFu, 4);
    return EncodeBitmap32(kPanelW, 40, argb);
}

std::vector<uint8_t> Cursor(uint32_t c, const char* label, bool top) {
    std::vector<uint32_t> argb(static_cast<size_t>(kCellW) * kCellH, 0);
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x)
            if (x < 3 || y < 3 || x >= kCellW - 3 || y >= kCellH - 3)
                argb[static_cast<size_t>(y) * kCellW + x] = c;
    Write(argb, kCellW, kCellH, 5, top ? 5 : kCellH - 15, label, c, 2);
    return EncodeBitmap32(kCellW, kCellH, argb);
}

// One row of 64 pixels per fighter (or one row alone for a single label).
std::vector<uint8_t> NameStrip(int width, uint32_t fill) {
    const int h = 64 * 15;
    std::vector<uint32_t> argb(static_cast<size_t>(width) * h, 0);
    for (int id = 0; id < 15; ++id) {
        for (int y = 16; y < 48; ++y)
            for (int x = 0; x < 200; ++x) argb[static_cast<size_t>(id * 64 + y) * width + x] = fill;
        Write(argb, width, h, 8, id * 64 + 22, Label(id), 0xFFFFFFFFu, 4);
    }
    return EncodeBitmap32(width, h, argb);
}

// A figure in a soft frame: the portraits and the stand pictures.
// The select draws the right-hand side's portrait mirrored: no words, and
// both halves alike (in doubled coordinates about the middle line).
std::vector<uint8_t> Figure(int w, int h, uint32_t body) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    const int head = h / 6, r = w / 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = 2 * x + 1 - w, dy = 2 * (y - head);
            const bool inHead = dx * dx + dy * dy < 4 * r * r;
            const bool inBody = y > head + r && dx > -3 * r && dx < 3 * r;
            const bool collar = y > head + r + 16 && y < head + r + 24 && dx > -r && dx < r;
            if (collar)
                argb[static_cast<size_t>(y) * w + x] = 0xC0F0F0F0u;
            else if (inHead || inBody)
                argb[static_cast<size_t>(y) * w + x] = body;
        }
    return EncodeBitmap32(w, h, argb);
}

// The music captions: row n entry n's music, row n + 15 its alternative.
std::vector<uint8_t> MusicStrip() {
    const int w = 512, h = 16 * 20;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    auto row = [&](int r, const std::string& text) {
        Write(argb, w, h, 4, r * 16 + 3, text, 0xFFFFF0C0u, 2);
    };
    for (int k = 0; k < 16; ++k)
        row(k, kMusic[k] == 99 ? std::string("MUSIC: RANDOM") : Name("MUSIC %02d", kMusic[k]));
    for (int k = 0; k < 16; ++k)
        if (kAltMusic[k] >= 0) row(k + 15, Name("MUSIC %02d (ALTERNATIVE)", kAltMusic[k]));
    return EncodeBitmap32(w, h, argb);
}

// The scenario select: the strips up to 501, the plate and the four level
// indicators above the list. The level hint stands below the wheel's last
// name (y 384 to 416).
std::vector<uint8_t> ScenarioLayout() {
    Layout l;
    l.images = {{"top_500.bmp", 0, 0, 640, 32},  {"hint_501.bmp", 0, 0, 224, 20},
                {"more_502.bmp", 0, 0, 16, 200}, {"plate_300.bmp", 0, 0, kPanelW, 40},
                {"easy_600.bmp", 0, 0, 128, 24}, {"normal_601.bmp", 0, 0, 128, 24},
                {"hard_602.bmp", 0, 0, 128, 24}, {"lunatic_603.bmp", 0, 0, 128, 24}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Sprite(500, 0, 0, 0), O::Sprite(501, 1, 400, 428),
        O::Sprite(502, 2, 616, 140),
        O::Sprite(300, 3, 0, 400),
        O::Sprite(600, 4, 496, 40), O::Sprite(601, 5, 496, 40),
        O::Sprite(602, 6, 496, 40), O::Sprite(603, 7, 496, 40),
        O::Anchor(100, 320, 220), O::Anchor(200, 352, 208),
    };
    // clang-format on
    return EncodeLayout(l);
}

}  // namespace

std::vector<int> SampleEarlierStageIds() {
    std::vector<int> ids;
    for (int s : kStages)
        if (s != 99) ids.push_back(s);
    return ids;
}

std::vector<ArchiveEntry> SampleEarlierSelectEntries() {
    std::vector<ArchiveEntry> out;
    const std::string c = "data/scene/select/character/";
    out.push_back({"data/scene/select/bg.bmp", select_screen::Backdrop()});
    out.push_back({c + "character.dat", CharacterLayout()});
    for (int cell = 0; cell < 16; ++cell)
        out.push_back({c + Name("chr_cell%02d.bmp", cell), Cell(cell)});
    out.push_back({c + "panel_300.bmp", Plate(0xC0203060u, "1P")});
    out.push_back({c + "panel_301.bmp", Plate(0xC0602030u, "2P")});
    out.push_back({c + "title.bmp", Labelled(192, 16, 0xFF304060u, "CHARACTER SELECT", 2)});
    out.push_back({c + "chr_cursor1p.bmp", Cursor(0xFF60A0FFu, "1P", true)});
    out.push_back({c + "chr_cursor2p.bmp", Cursor(0xFFFF6060u, "2P", false)});
    out.push_back({c + "chr_name.bmp", NameStrip(256, 0xC0204080u)});
    out.push_back({c + "chr_name_rnd.bmp", Labelled(256, 64, 0xC0505050u, "RANDOM", 4)});
    for (const SampleFighter& f : kSampleFighters) {
        if (f.id >= 15) continue;
        out.push_back(
            {c + "cha_" + f.folder + ".bmp", Figure(200, 360, select_screen::FighterColour(f.id))});
        select_screen::AddStandPose(f, select_screen::SelectGame::kEarlier, out);
        // The records screen draws it over the players' name plates and
        // under its rows: the later game's picture keeps clear of both.
        out.push_back({std::string("data/stand/") + f.folder + ".bmp", StandPicture(f.label)});
    }
    const std::string b = "data/scene/select/bg/";
    out.push_back({b + "bg.dat", select_screen::WheelLayout(240, 248)});
    out.push_back({b + "wheel_500.bmp", Labelled(640, 84, 0x00000000u, "", 1, 0xFFFFD040u)});
    out.push_back({b + "wheel_501.bmp", Labelled(160, 20, 0xC0304060u, "UP/DOWN: STAGE", 2)});
    out.push_back({b + "wheel_502.bmp", Labelled(200, 20, 0xC0604030u, "LEFT/RIGHT: MUSIC", 2)});
    for (int s : kStages) {
        const std::string label = s == 99 ? std::string("RANDOM") : Name("STAGE %02d", s);
        out.push_back(
            {b + Name("bg_pict%02d.bmp", s),
             Labelled(128, 64, 0xFF305030u + 0x10u * static_cast<uint32_t>(s), label, 2)});
        out.push_back({b + Name("bg_name%02d.bmp", s), Labelled(160, 24, 0xFF503030u, label, 2)});
    }
    out.push_back({b + "bg_music.bmp", MusicStrip()});
    const std::string s = "data/scene/select/scenario/";
    out.push_back({s + "sc.dat", ScenarioLayout()});
    out.push_back(
        {s + "top_500.bmp", Labelled(640, 32, 0xFF304060u, "STORY: SELECT A FIGHTER", 3)});
    out.push_back({s + "hint_501.bmp", Labelled(224, 20, 0xC0203040u, "LEFT/RIGHT: LEVEL", 2)});
    out.push_back({s + "more_502.bmp", Labelled(16, 200, 0xFF60A0A0u, "", 1)});
    out.push_back({s + "plate_300.bmp", Plate(0xC0203050u, "1P")});
    const char* levels[4] = {"EASY", "NORMAL", "HARD", "LUNATIC"};
    const char* files[4] = {"easy_600.bmp", "normal_601.bmp", "hard_602.bmp", "lunatic_603.bmp"};
    for (int k = 0; k < 4; ++k)
        out.push_back(
            {s + files[k],
             Labelled(128, 24, 0xFF406080u + 0x200000u * static_cast<uint32_t>(k), levels[k], 2)});
    out.push_back({s + "clear.bmp", Labelled(24, 24, 0xFFFFE040u, "C", 2, 0xFF000000u)});
    out.push_back({s + "chr_name.bmp", NameStrip(256, 0xC0402060u)});
    out.push_back(
        {"data/guide/90.bmp",
         select_screen::Guide("ARROWS MOVE  Z DECIDE (D HELD: 2ND COLOUR)  X BACK  C MENU")});
    out.push_back({"data/guide/91.bmp",
                   select_screen::Guide("UP/DOWN STAGE  LEFT/RIGHT MUSIC  Z FIGHT  X BACK")});
    out.push_back(
        {"data/guide/03.bmp", select_screen::Guide("ARROWS MOVE  Z DECIDE  X BACK  ESC LEAVE")});
    out.push_back({"data/guide/04.bmp",
                   select_screen::Guide("UP/DOWN STAGE  LEFT/RIGHT MUSIC  Z FIGHT  X BACK")});
    out.push_back(
        {"data/guide/92.bmp",
         select_screen::Guide("UP/DOWN FIGHTER  LEFT/RIGHT LEVEL  Z START  X BACK  C MENU")});
    return out;
}

}  // namespace tools
