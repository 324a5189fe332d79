// What a player reads on the sample pictures: text at a size that reads at
// the window's 640 x 480, and no text that reads backward on a picture a
// game may draw mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Design.h"
#include "engine/Resource.h"
#include "tools/Archive.h"
#include "tools/PixelText.h"
#include "tools/SampleBattle.h"
#include "tools/SampleBexla.h"
#include "tools/SampleConnectMenu.h"
#include "tools/SampleDeckEditor.h"
#include "tools/SampleEarlierBattle.h"
#include "tools/SampleEarlierBexla.h"
#include "tools/SampleEarlierDecks.h"
#include "tools/SampleEarlierMenus.h"
#include "tools/SampleEarlierSelect.h"
#include "tools/SampleEarlierStory.h"
#include "tools/SampleEarlierTitle.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleMenus.h"
#include "tools/SampleMusicRoom.h"
#include "tools/SampleProfileMenu.h"
#include "tools/SampleScenario.h"
#include "tools/SampleSelect.h"
#include "tools/SampleTitle.h"

namespace {

using Generator = std::vector<tools::ArchiveEntry> (*)();

// A decoded picture: palette indices of an 8-bit one, else 0xAARRGGBB.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> at;
    uint32_t operator()(int x, int y) const { return at[static_cast<size_t>(y) * w + x]; }
};

Pixels Decode(const std::vector<uint8_t>& bmp) {
    ImageData image;
    std::string error;
    EXPECT_TRUE(ParseBitmapImage(bmp.data(), bmp.size(), image, &error)) << error;
    Pixels p;
    p.w = image.width;
    p.h = image.height;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const size_t i = static_cast<size_t>(y) * image.pitch + x;
            uint32_t v = 0;
            if (image.format == 8)
                v = image.pixels[i];
            else
                std::memcpy(&v, image.pixels.get() + 4 * i, 4);
            p.at.push_back(v);
        }
    return p;
}

// The heights of the runs of rows holding ink inside the picture's frame:
// one run per line of text.
std::vector<int> InkLines(const Pixels& p, uint32_t ink) {
    std::vector<int> lines;
    int run = 0;
    for (int y = 1; y < p.h - 1; ++y) {
        bool inked = false;
        for (int x = 1; x < p.w - 1 && !inked; ++x) inked = p(x, y) == ink;
        if (inked) {
            ++run;
        } else if (run > 0) {
            lines.push_back(run);
            run = 0;
        }
    }
    if (run > 0) lines.push_back(run);
    return lines;
}

const std::vector<uint8_t>& EntryData(const std::vector<tools::ArchiveEntry>& entries,
                                      const std::string& name) {
    for (const tools::ArchiveEntry& e : entries)
        if (e.name == name) return e.data;
    ADD_FAILURE() << name;
    static const std::vector<uint8_t> none;
    return none;
}

// The luminance contrast ratio of two opaque colours, 1 (alike) to 21.
double Contrast(uint32_t a, uint32_t b) {
    auto luminance = [](uint32_t c) {
        auto channel = [&](int shift) {
            const double v = ((c >> shift) & 0xFF) / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// src over dst, dst opaque; src's colour first multiplied by the tint.
uint32_t Over(uint32_t src, uint32_t dst, uint32_t tint = 0xFFFFFFFFu) {
    const uint32_t a = (src >> 24) * (tint >> 24) / 255;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t s = ((src >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255,
                       d = (dst >> shift) & 0xFF;
        out |= (s * a + d * (255 - a)) / 255 << shift;
    }
    return out;
}

// The least contrast between a pixel in the ink and a pixel beside it that
// is not, on a composed picture; 21 when no ink shows.
double LeastContrastBesideInk(const Pixels& ink, uint32_t inkColour, const Pixels& shown) {
    double least = 21;
    for (int y = 1; y < ink.h - 1; ++y)
        for (int x = 1; x < ink.w - 1; ++x) {
            if (ink(x, y) != inkColour) continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (ink(x + dx, y + dy) != inkColour)
                    least = std::min(least, Contrast(shown(x, y), shown(x + dx, y + dy)));
        }
    return least;
}

TEST(SampleText, TextBelowTheReadableSizeIsRefused) {
    std::vector<uint32_t> px(64 * 16, 0);
    EXPECT_THROW(tools::DrawPixelText(px, 64, 16, 0, 0, std::string("HELP"), 1u, 1),
                 std::invalid_argument);
    tools::DrawPixelText(px, 64, 16, 2, 2, std::string("HELP"), 1u, tools::kReadableTextScale);
    EXPECT_EQ(InkLines({64, 16, px}, 1u), std::vector<int>({10}));
    // Lines too long for the strip or the panel at that size are refused
    // rather than cut off.
    const std::string tooLong(80, 'W');
    std::vector<tools::ArchiveEntry> out;
    EXPECT_THROW(tools::AddSampleGuides(out, {{7, tooLong.c_str()}}), std::invalid_argument);
    EXPECT_THROW(tools::TextPanel(560, 20, 0, {tooLong}), std::invalid_argument);
}

// Every help line of both games' screens, and the practice menu's panel
// of function keys, reads in lines 10 pixels high.
TEST(SampleText, EveryHelpLineReadsAtTheWindowsSize) {
    const std::regex guide("data/guide/[0-9]+\\.bmp");
    int guides = 0;
    for (Generator g : {tools::SampleSelectEntries, tools::SampleMenuEntries,
                        tools::SampleDeckEditorEntries, tools::SampleProfileMenuEntries,
                        tools::SampleConnectMenuEntries, tools::SampleMusicRoomEntries,
                        tools::SampleEarlierSelectEntries, tools::SampleEarlierMenuEntries,
                        tools::SampleEarlierDeckEntries, tools::SampleEarlierStoryEntries})
        for (const tools::ArchiveEntry& e : g()) {
            if (!std::regex_match(e.name, guide)) continue;
            SCOPED_TRACE(e.name);
            ++guides;
            const std::vector<int> lines = InkLines(Decode(e.data), 0xFFFFFFFFu);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_GE(lines[0], 5 * tools::kReadableTextScale);
        }
    EXPECT_GE(guides, 20);

    struct Panel {
        Generator game;
        size_t lines;
    };
    for (const Panel& p :
         {Panel{tools::SampleMenuEntries, 3}, {tools::SampleEarlierMenuEntries, 2}})
        for (const tools::ArchiveEntry& e : p.game()) {
            if (e.name != "data/menu/practice/keys.bmp") continue;
            const std::vector<int> lines = InkLines(Decode(e.data), 0xFFFFFFFFu);
            ASSERT_EQ(lines.size(), p.lines);
            for (int h : lines) EXPECT_EQ(h, 5 * tools::kReadableTextScale);
        }
}

// The opening's star names read on their small, moving gears: letters of
// 3-pixel strokes that no part of the gear touches.
TEST(SampleText, TheOpeningsStarsCarryTheirNamesClearOfTheGear) {
    int stars = 0;
    for (const tools::ArchiveEntry& e : tools::SampleTitleEntries()) {
        if (e.name.find("data/scene/opening/op_star") != 0) continue;
        SCOPED_TRACE(e.name);
        ++stars;
        const Pixels p = Decode(e.data);
        const uint32_t gear = p(p.w / 2, p.h / 2 - p.h * 5 / 16);  // on the ring
        ASSERT_NE(gear, 0xFFFFFFFFu);
        ASSERT_NE(gear, 0u);
        EXPECT_EQ(InkLines(p, 0xFFFFFFFFu), std::vector<int>({15}));
        int touching = 0, inked = 0;
        for (int y = 1; y < p.h - 1; ++y)
            for (int x = 1; x < p.w - 1; ++x) {
                if (p(x, y) != 0xFFFFFFFFu) continue;
                ++inked;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) touching += p(x + dx, y + dy) == gear;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(touching, 0);
    }
    EXPECT_EQ(stars, 2);
}

// Both games' deck editors: each filter tab's word keeps two pixels clear of
// the lines between the tabs, and the counts (drawn up to 61 pixels right
// of object 106, a digit about 8 wide) keep clear of the card view (141).
TEST(SampleText, TheDeckEditorsWordsAndCountsKeepClearOfTheirLines) {
    for (Generator g : {tools::SampleDeckEditorEntries, tools::SampleEarlierDeckEntries}) {
        const std::vector<tools::ArchiveEntry> entries = g();
        auto find = [&](const std::string& name) -> const std::vector<uint8_t>& {
            for (const tools::ArchiveEntry& e : entries)
                if (e.name == name) return e.data;
            ADD_FAILURE() << name;
            static const std::vector<uint8_t> none;
            return none;
        };
        DesignFileData layout;
        std::string error;
        const std::vector<uint8_t>& dat = find("data/profile/deck2/deck2.dat");
        ASSERT_TRUE(ParseDesignFile(dat.data(), dat.size(), &layout, &error)) << error;
        auto object = [&](uint32_t id) {
            for (const DesignObjectRecord& o : layout.objects)
                if (o.id == id) return o;
            ADD_FAILURE() << "object " << id;
            return DesignObjectRecord{};
        };
        EXPECT_LE(object(106).x + 61 + 8 + 4, object(141).x);

        const Pixels tabs = Decode(find("data/profile/deck2/tabs.bmp"));
        int separators = 0, touching = 0;
        for (int x = 0; x < tabs.w; ++x) {
            if (tabs(x, 0) != 0xFFFFFFFFu || tabs(x, tabs.h - 1) != 0xFFFFFFFFu) continue;
            ++separators;  // a line down the whole strip
            for (int y = 0; y < tabs.h; ++y)
                for (int dx : {-2, -1, 1, 2})
                    if (x + dx >= 0 && x + dx < tabs.w) touching += tabs(x + dx, y) == 0xFFFFFFFFu;
        }
        EXPECT_GE(separators, 4);
        EXPECT_EQ(touching, 0);
    }
}

// The battle's counts (the weather and phase timers, the combo counter) read
// on the palest stage as on a dark one: each digit's strokes stand on their
// own dark edge, whatever the picture is drawn over.
TEST(SampleText, TheBattlesDigitsReadOnAPaleStage) {
    const Pixels digits =
        Decode(EntryData(tools::SampleGraphicsEntries(), "data/battle/hud_number.bmp"));
    int inked = 0;
    for (uint32_t v : digits.at) inked += v == 0xFFFFFFFFu;
    EXPECT_GT(inked, 13 * 8);
    for (uint32_t stage : {0xFFFFFFFFu, 0xFFF0E8A0u, 0xFF101010u}) {
        Pixels shown = digits;
        for (uint32_t& v : shown.at) v = Over(v, stage);
        EXPECT_GE(LeastContrastBesideInk(digits, 0xFFFFFFFFu, shown), 4.5) << std::hex << stage;
    }
}

// dorna's title: every item, chosen in turn, reads on the highlight bar at
// both ends of its pulse (white and light red), as the title draws it: the
// base picture, the bar at 1.5 times its width from 4 rows below the item's
// anchor, and the caption over both.
TEST(SampleText, TheEarlierTitlesChosenItemReadsOnItsBar) {
    const std::vector<tools::ArchiveEntry> entries = tools::SampleEarlierTitleEntries();
    const Pixels base = Decode(EntryData(entries, "data/scene/title/base.bmp"));
    const Pixels sheet = Decode(EntryData(entries, "data/scene/title/menu_item.bmp"));
    const std::vector<uint8_t>& dat = EntryData(entries, "data/scene/title/title.dat");
    DesignFileData layout;
    std::string error;
    ASSERT_TRUE(ParseDesignFile(dat.data(), dat.size(), &layout, &error)) << error;
    ASSERT_EQ(base.w, 640);
    constexpr int kBarRows = 16, kCaptionRows = 24;
    int items = 0;
    for (const DesignObjectRecord& o : layout.objects) {
        if (o.id < 100 || o.id > 111) continue;
        ++items;
        const int item = static_cast<int>(o.id - 100);
        SCOPED_TRACE(testing::Message() << "item " << item);
        for (uint32_t tint : {0xFFFFFFFFu, 0xFFFF7373u}) {
            Pixels caption{sheet.w, kCaptionRows, {}}, shown = caption;
            for (int y = 0; y < kCaptionRows; ++y)
                for (int x = 0; x < sheet.w; ++x) {
                    const int sx = o.x - sheet.w / 2 + x, sy = o.y + y;
                    ASSERT_TRUE(sx >= 0 && sx < base.w && sy >= 0 && sy < base.h);
                    uint32_t v = base(sx, sy);
                    const int bx = static_cast<int>((sx - (o.x - 0.75 * sheet.w)) / 1.5);
                    if (y >= 4 && y < 4 + kBarRows && bx >= 0 && bx < sheet.w)
                        v = Over(sheet(bx, y - 4), v, tint);
                    const uint32_t c = sheet(x, kBarRows + kCaptionRows * item + y);
                    caption.at.push_back(c);
                    shown.at.push_back(Over(c, v));
                }
            EXPECT_GE(LeastContrastBesideInk(caption, tools::kMenuInk, shown), 4.5)
                << std::hex << tint;
        }
    }
    EXPECT_EQ(items, 12);
}

// Pictures a game may draw mirrored: the select's portraits (the right-hand
// side's) and stand poses, a story's stand pictures (the right-hand
// speaker's), and the fighters' frames, faces and effects (drawn facing
// either way). Each frame is mirror-symmetric, or its ink (the marks in it)
// is, so that nothing on it reads backward.
TEST(SampleMirrored, PicturesAGameMayDrawMirroredReadTheSameMirrored) {
    struct Kind {
        const char* what;
        std::vector<Generator> sources;
        const char* paths;
        int cellW, cellH;  // 0: the whole picture is one frame
        bool whole;        // every pixel, else the ink alone
        uint32_t ink;
    };
    const std::vector<Kind> kinds = {
        {"portraits",
         {tools::SampleSelectEntries, tools::SampleEarlierSelectEntries},
         "data/scene/select/character/(09b_character/character_[0-9]+|cha_[a-z]+)\\.bmp",
         0,
         0,
         true,
         0},
        {"stand poses",
         {tools::SampleSelectEntries, tools::SampleEarlierSelectEntries},
         "data/scene/select/character/[a-z]+/stand\\.bmp",
         96,
         128,
         true,
         0},
        {"story stands",
         {tools::SampleScenarioEntries, tools::SampleEarlierStoryEntries},
         "data/character/[a-z]+/stand/[a-z]+\\.bmp",
         0,
         0,
         true,
         0},
        {"fighter frames",
         {tools::SampleBattleEntries, tools::SampleBexlaEntries, tools::SampleEarlierBexlaEntries},
         "data/character/([a-z]+)/\\1[0-9]+\\.bmp",
         64,
         96,
         false,
         2},
        {"faces",
         {tools::SampleBexlaEntries, tools::SampleEarlierBexlaEntries},
         "data/character/[a-z]+/face/face[0-9]+\\.bmp",
         0,
         0,
         false,
         0xFFFFFFFFu},
        {"effects",
         {tools::SampleBattleEntries, tools::SampleEarlierBattleEntries},
         "data/effect/effect[0-9]+\\.bmp",
         48,
         48,
         false,
         0xFFFFFFFFu},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::regex paths(k.paths);
        int pictures = 0;
        for (Generator g : k.sources)
            for (const tools::ArchiveEntry& e : g()) {
                if (!std::regex_match(e.name, paths)) continue;
                ++pictures;
                const Pixels p = Decode(e.data);
                const int cw = k.cellW ? k.cellW : p.w, ch = k.cellH ? k.cellH : p.h;
                int asymmetric = 0, inked = 0;
                for (int oy = 0; oy + ch <= p.h; oy += ch)
                    for (int ox = 0; ox + cw <= p.w; ox += cw) {
                        // The ink's own middle: a mark stands where the frame has room.
                        int left = cw, right = -1;
                        for (int y = 0; y < ch; ++y)
                            for (int x = 0; x < cw; ++x)
                                if (p(ox + x, oy + y) == k.ink) {
                                    left = std::min(left, x);
                                    right = std::max(right, x);
                                }
                        for (int y = 0; y < ch; ++y)
                            for (int x = 0; x < cw; ++x) {
                                const uint32_t v = p(ox + x, oy + y);
                                if (k.whole) {
                                    asymmetric += v != p(ox + cw - 1 - x, oy + y);
                                } else if (v == k.ink) {
                                    ++inked;
                                    asymmetric += p(ox + left + right - x, oy + y) != k.ink;
                                }
                            }
                    }
                EXPECT_EQ(asymmetric, 0) << e.name;
                if (!k.whole) {
                    EXPECT_GT(inked, 0) << e.name << ": no mark to tell frames apart";
                }
            }
        EXPECT_GT(pictures, 0);
    }
}

}  // namespace
