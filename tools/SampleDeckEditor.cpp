#include "tools/SampleDeckEditor.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleFighters.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace deckeditor {
namespace {

constexpr uint32_t kPanelFill = 0xC0304060u;
constexpr uint32_t kTabFill = 0xC0203048u;
constexpr uint32_t kMarkFill = 0xFF806020u;
// The card's marks (its type, level or cost) hold a word of up to seven
// letters at the readable size.
constexpr int kMarkW = 64, kMarkH = 14;

// Translucent, so the menu cursor drawn under a cell shows through it.
constexpr uint32_t kCellFill = 0x70305070u;

// 13 cells of 10 x 14 in one row: the digits, plus, minus and point.
std::vector<uint8_t> Digits(uint32_t ink) {
    const int w = 130, h = 14;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    const char cells[] = "0123456789+-.";
    for (int n = 0; n < 13; ++n)
        DrawPixelText(argb, w, h, n * 10 + 2, 2, std::string(1, cells[n]), ink, 2);
    return EncodeBitmap32(w, h, argb);
}

// A clear picture with a frame, so what is behind it stays visible.
std::vector<uint8_t> Frame(int w, int h, uint32_t ink) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
                argb[static_cast<size_t>(y) * w + x] = ink;
    return EncodeBitmap32(w, h, argb);
}

// The editor's list stands left of the card view: the filter tabs, each
// wide enough that its word keeps clear of the lines between them, the
// names, and the counts, which the editor draws up to 61 pixels right of
// object 106 (a digit is about 8 wide). The card view, its marks and the
// card's picture and text (drawn from object 121) start right of all that.
constexpr int kTabX = 8, kTabW = 54, kTabs = 5;
constexpr int kCountsX = 200;
constexpr int kViewX = 282, kViewW = 352, kViewY = 96, kViewH = 124;
constexpr int kCardAnchorX = kViewX - 172, kMarkX = kViewX + 6;

// The fighter's name, drawn by the editor at (0, 0): clear but for a plate
// above the card view.
std::vector<uint8_t> NamePicture(const std::string& label) {
    const int w = kViewX + 194, h = 100, plateX = kViewX + 64;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    for (int y = 74; y < 96; ++y)
        for (int x = plateX; x < w; ++x) argb[static_cast<size_t>(y) * w + x] = 0xFF305070u;
    DrawPixelText(argb, w, h, plateX + 8, 80, label, 0xFFFFFFFFu, 2);
    return EncodeBitmap32(w, h, argb);
}

using O = LayoutObject;

uint32_t AddImage(Layout& l, const std::string& name, int w, int h) {
    l.images.push_back({name, 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
    return static_cast<uint32_t>(l.images.size() - 1);
}

// The grid: cells 100..119 three to a row, the back row 120 under them,
// inside a framed panel in the middle of the screen, which holds each
// cell's menu cursor (its gears 21 left of the cell, its light as wide as
// the cell); the cells let the cursor show through. The panel ends above
// the corner where the fighter's standing picture shows. The layout draws
// the panel, the title and the back row's label (objects with ids are
// anchors, not drawn).
constexpr int kPanelX = 112, kPanelY = 76, kPanelW = 416, kPanelH = 276;
constexpr int kCellX = 148, kCellY = 112, kCellW = 104, kCellH = 26, kColumnStep = 128,
              kRowStep = 30;
constexpr int kBackX = 192, kBackY = 320;

void FighterGrid(std::vector<ArchiveEntry>& out) {
    const std::string dir = "data/profile/deck1/";
    Layout l;
    const uint32_t panel = AddImage(l, "panel.bmp", kPanelW, kPanelH);
    const uint32_t title = AddImage(l, "title.bmp", 300, 24);
    const uint32_t back = AddImage(l, "back.bmp", 256, 24);
    l.objects.push_back(O::Sprite(0, panel, kPanelX, kPanelY));
    l.objects.push_back(O::Sprite(0, title, kPanelX + (kPanelW - 300) / 2, kPanelY + 4));
    for (int i = 0; i < 20; ++i)
        l.objects.push_back(O::Anchor(100 + static_cast<uint32_t>(i),
                                      kCellX + kColumnStep * (i % 3), kCellY + kRowStep * (i / 3)));
    l.objects.push_back(O::Anchor(120, kBackX, kBackY));
    l.objects.push_back(O::Sprite(0, back, kBackX, kBackY));
    out.push_back({dir + "deck1.dat", EncodeLayout(l)});
    out.push_back({dir + "panel.bmp", Frame(kPanelW, kPanelH, 0xFF8090C0u)});
    out.push_back({dir + "title.bmp", LabelledBox(300, 24, kPanelFill, "CHOOSE A FIGHTER", 2)});
    out.push_back({dir + "back.bmp", LabelledBox(256, 24, kPanelFill, "BACK", 2)});
    for (const SampleFighter& f : kSampleFighters) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02da_%s.bmp", dir.c_str(), f.id, f.folder);
        out.push_back({name, LabelledBox(kCellW, kCellH, kCellFill, f.label, 2)});
    }
}

}  // namespace
}  // namespace deckeditor

// The editor. The list's rows start at object 100 (16 pixels each, 15 of
// them); the counts hang off 106; the deck view and card view off 121.
void SampleDeckEditorPage(std::vector<ArchiveEntry>& out, const DeckEditorLabels& labels) {
    using namespace deckeditor;
    const bool deckRow = labels.deckRow;
    const std::string dir = "data/profile/deck2/";
    Layout l;
    const uint32_t tabs = AddImage(l, "tabs.bmp", kTabW * kTabs, 16);
    const uint32_t tab = AddImage(l, "tab.bmp", kTabW, 16);
    const uint32_t view = AddImage(l, "view.bmp", kViewW, kViewH);
    const uint32_t deckLabel = deckRow ? AddImage(l, "deckrow.bmp", 200, 20) : 0;
    const uint32_t spell = AddImage(l, "spell.bmp", kMarkW, kMarkH);
    const uint32_t other = AddImage(l, "other.bmp", kMarkW, kMarkH);
    const uint32_t level[5] = {
        AddImage(l, "level0.bmp", kMarkW, kMarkH), AddImage(l, "level1.bmp", kMarkW, kMarkH),
        AddImage(l, "level2.bmp", kMarkW, kMarkH), AddImage(l, "level3.bmp", kMarkW, kMarkH),
        AddImage(l, "level4.bmp", kMarkW, kMarkH)};
    const uint32_t plain = AddImage(l, "digits.bmp", 10, 14);
    const uint32_t red = AddImage(l, "digits_red.bmp", 10, 14);
    const uint32_t count = AddImage(l, "count.bmp", 96, 20);
    const uint32_t cost = AddImage(l, "cost.bmp", kMarkW, kMarkH);

    // clang-format off
    l.objects = {
        O::Sprite(0, tabs, kTabX, 130),
        O::Anchor(100, 24, 150),
        O::Anchor(106, kCountsX, 150),
        O::Anchor(121, kCardAnchorX, 34),
        O::Sprite(141, view, kViewX, kViewY),
        O::Sprite(0, count, 500, 72),
        O::Number(1001, plain, 620, 75, 10, 14, 13, 0, 0, 0),
        O::Number(1002, red, 620, 75, 10, 14, 13, 0, 0, 0),
        O::Sprite(0x7B, spell, kMarkX, 160),
        O::Sprite(124, other, kMarkX, 160),
        O::Sprite(0, cost, kMarkX, 176),
        // Drawn leftward from its x: two digits clear of the COST box.
        O::Number(130, plain, kMarkX + kMarkW + 4 + 20, 175, 10, 14, 13, 0, 0, 0),
    };
    // clang-format on
    if (deckRow) l.objects.insert(l.objects.begin(), O::Sprite(0, deckLabel, 40, 108));
    for (uint32_t i = 0; i < 5; ++i) {
        l.objects.push_back(O::Sprite(101 + i, tab, kTabX + kTabW * static_cast<int32_t>(i), 130));
        l.objects.push_back(O::Sprite(200 + i, level[i], kMarkX, 160));
    }
    out.push_back({dir + "deck2.dat", EncodeLayout(l)});
    // One strip of five tabs; the highlight frames one of them.
    {
        constexpr int w = kTabW * kTabs;
        std::vector<uint32_t> argb(w * 16, kTabFill);
        for (int i = 0; i < kTabs; ++i) {
            for (int y = 0; y < 16; ++y) argb[static_cast<size_t>(y) * w + kTabW * i] = 0xFFFFFFFFu;
            const int tw = PixelTextWidth(labels.tabs[i], 2);
            if (tw > kTabW - 4)
                throw std::invalid_argument(std::string("tab word too wide: ") + labels.tabs[i]);
            DrawPixelText(argb, w, 16, kTabW * i + (kTabW - tw + 1) / 2, 3,
                          std::string(labels.tabs[i]), 0xFFFFFFFFu, 2);
        }
        out.push_back({dir + "tabs.bmp", EncodeBitmap32(w, 16, argb)});
    }
    out.push_back({dir + "tab.bmp", Frame(kTabW, 16, 0xFFFFD040u)});
    out.push_back({dir + "view.bmp", Frame(kViewW, kViewH, 0xFF8090C0u)});
    if (deckRow) out.push_back({dir + "deckrow.bmp", LabelledBox(200, 20, kPanelFill, "DECK", 2)});
    out.push_back({dir + "spell.bmp", LabelledBox(kMarkW, kMarkH, kMarkFill, labels.type2, 2)});
    out.push_back({dir + "other.bmp", LabelledBox(kMarkW, kMarkH, kMarkFill, labels.other, 2)});
    for (int i = 0; i < 5; ++i)
        out.push_back({dir + "level" + std::to_string(i) + ".bmp",
                       LabelledBox(kMarkW, kMarkH, 0xFF307050u,
                                   labels.pips + std::to_string(i + labels.firstPip), 2)});
    out.push_back({dir + "digits.bmp", Digits(0xFFFFFFFFu)});
    out.push_back({dir + "digits_red.bmp", Digits(0xFFFF6060u)});
    out.push_back({dir + "count.bmp", LabelledBox(96, 20, kPanelFill, "CARDS", 2)});
    out.push_back({dir + "cost.bmp", LabelledBox(kMarkW, kMarkH, kMarkFill, "COST", 2)});
    for (const SampleFighter& f : kSampleFighters)
        out.push_back({dir + "name/" + f.folder + ".bmp", NamePicture(f.label)});
}

std::vector<ArchiveEntry> SampleDeckEditorEntries() {
    using namespace deckeditor;
    std::vector<ArchiveEntry> out;
    FighterGrid(out);
    SampleDeckEditorPage(
        out, {{"ALL", "COMMON", "SKILL", "SPELL", "DECK"}, "SPELL", "COMMON", "LEVEL ", 1, true});
    AddSampleGuides(out, {
                             {12, "ARROWS CHOOSE  Z EDIT DECKS  X BACK"},
                             {13, "UP/DOWN CARD  LEFT/RIGHT FILTER  Z EDIT  F1 EMPTY  X END"},
                             {14, "RIGHT/UP ADD  LEFT/DOWN REMOVE  Z OR X DONE"},
                             {23, "LEFT/RIGHT DECK  UP/DOWN LIST  X END"},
                         });
    return out;
}

}  // namespace tools
