#include "tools/SampleTitle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"

namespace tools {

const char* const kTitleItemNames[12] = {"STORY",   "ARCADE",   "VS COM", "VS PLAYER",
                                         "NETWORK", "PRACTICE", "REPLAY", "MUSIC ROOM",
                                         "RECORDS", "PROFILE",  "CONFIG", "QUIT"};

namespace title {
namespace {

struct Canvas {
    int width, height;
    std::vector<uint32_t> argb;

    Canvas(int w, int h, uint32_t fill = 0)
        : width(w), height(h), argb(static_cast<size_t>(w) * h, fill) {}

    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            argb[static_cast<size_t>(y) * width + x] = c;
    }
    void Fill(int x, int y, int w, int h, uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
    void Frame(int x, int y, int w, int h, uint32_t c, int t = 1) {
        Fill(x, y, w, t, c);
        Fill(x, y + h - t, w, t, c);
        Fill(x, y, t, h, c);
        Fill(x + w - t, y, t, h, c);
    }
    // Top to bottom, from one colour to another.
    void VerticalGradient(int x, int y, int w, int h, uint32_t from, uint32_t to) {
        for (int j = 0; j < h; ++j) {
            auto mix = [&](int shift) {
                int a = static_cast<int>((from >> shift) & 0xFF),
                    b = static_cast<int>((to >> shift) & 0xFF);
                return static_cast<uint32_t>(a + (b - a) * j / (h > 1 ? h - 1 : 1)) << shift;
            };
            Fill(x, y + j, w, 1, mix(24) | mix(16) | mix(8) | mix(0));
        }
    }
    // Text in the 3 x 5 font, each font pixel scale x scale, with a dark shadow.
    void Text(int x, int y, const std::string& text, uint32_t c, int scale) {
        CheckReadableText(text, scale);
        for (int pass = 0; pass < 2; ++pass) {
            const int d = pass == 0 ? (scale + 1) / 2 : 0;
            const uint32_t colour = pass == 0 ? 0xFF000000u : c;
            int pen = x;
            for (char ch : text) {
                const char* g = PixelGlyph(ch);
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (g[row * 3 + col] == '1')
                            Fill(pen + col * scale + d, y + row * scale + d, scale, scale, colour);
                pen += 4 * scale;
            }
        }
    }
    static int TextWidth(const std::string& text, int scale) { return PixelTextWidth(text, scale); }
    void CentredText(const std::string& text, uint32_t c, int scale) {
        Text((width - TextWidth(text, scale)) / 2, (height - 5 * scale) / 2, text, c, scale);
    }
    // A gear: a ring with square teeth around it and a hub, the label inside.
    void Gear(int size, uint32_t c) {
        const float r = static_cast<float>(size) / 2.0f;
        const float inner = r * 0.72f, hub = r * 0.2f;
        const int teeth = size > 100 ? 16 : 8;
        for (int j = 0; j < size; ++j) {
            for (int i = 0; i < size; ++i) {
                float dx = static_cast<float>(i) + 0.5f - r, dy = static_cast<float>(j) + 0.5f - r;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dy, dx) * static_cast<float>(teeth) / 6.2831853f;
                bool tooth = a - std::floor(a) < 0.5f;
                if ((d < inner && d > inner * 0.8f) || (d >= inner && d < r - 1 && tooth) ||
                    d < hub)
                    Put(i, j, c);
                else if (d < inner * 0.8f && (std::fabs(dx) < 2 || std::fabs(dy) < 2))
                    Put(i, j, c);
            }
        }
    }
    std::vector<uint8_t> Bitmap() const { return EncodeBitmap32(width, height, argb); }
};

// A labelled placeholder: a framed box of one colour with its name in it.
std::vector<uint8_t> Placeholder(int w, int h, uint32_t fill, const std::string& name, int scale) {
    Canvas c(w, h, fill);
    c.Frame(0, 0, w, h, 0xFFFFFFFFu);
    c.CentredText(name, 0xFFFFFFFFu, scale);
    return c.Bitmap();
}

ArchiveEntry Entry(const std::string& name, std::vector<uint8_t> data) {
    return {name, std::move(data)};
}

std::vector<ArchiveEntry> LogoAndLoading() {
    std::vector<ArchiveEntry> out;
    Canvas logo(640, 480);
    logo.VerticalGradient(0, 0, 640, 480, 0xFF101830, 0xFF304070);
    logo.CentredText("LOGO 0000", 0xFFFFFFFFu, 8);
    logo.Text(200, 300, "SCENE/LOGO/0000.BMP", 0xFFA0B0D0u, 2);
    out.push_back(Entry("data/scene/logo/0000.bmp", logo.Bitmap()));
    Canvas kitou(640, 480);
    kitou.VerticalGradient(0, 0, 640, 480, 0xFF202020, 0xFF403020);
    kitou.CentredText("NOW LOADING - KITOU", 0xFFFFE0A0u, 5);
    out.push_back(Entry("data/scene/logo/kitou.bmp", kitou.Bitmap()));
    Canvas gear(32, 32);
    gear.Gear(32, 0xFFE0C080u);
    out.push_back(Entry("data/scene/logo/gear.bmp", gear.Bitmap()));
    return out;
}

constexpr int kMenuSheetWidth = 160;

std::vector<ArchiveEntry> Title() {
    const std::string dir = "data/scene/title/";
    std::vector<ArchiveEntry> out;
    // Background layers: 15 the sky at the back to 11 the ground in front.
    // Scenery without words: the menu rows pass over the hills and the
    // ground, and the layers scroll under them.
    Canvas sky(640, 480);
    sky.VerticalGradient(0, 0, 640, 480, 0xFF203868, 0xFF8098C0);
    out.push_back(Entry(dir + "15_back.bmp", sky.Bitmap()));
    Canvas clouds(512, 96);
    for (int i = 0; i < 4; ++i) clouds.Fill(20 + i * 128, 30 + (i % 2) * 20, 90, 28, 0xC0F0F0FFu);
    out.push_back(Entry(dir + "14_back.bmp", clouds.Bitmap()));
    Canvas tower(120, 300);
    tower.Fill(40, 20, 40, 280, 0xFF504060u);
    tower.Fill(20, 0, 80, 30, 0xFF706080u);
    tower.Frame(40, 20, 40, 280, 0xFFFFFFFFu);
    out.push_back(Entry(dir + "13_back.bmp", tower.Bitmap()));
    Canvas hills(640, 120);
    for (int i = 0; i < 640; ++i) {
        int h = 60 + static_cast<int>(30.0 * std::sin(i * 6.2831853 / 320.0));
        hills.Fill(i, 120 - h, 1, h, 0xFF305030u);
    }
    out.push_back(Entry(dir + "12_back.bmp", hills.Bitmap()));
    Canvas ground(768, 80);
    ground.Fill(0, 20, 768, 60, 0xFF403020u);
    for (int i = 0; i < 768; i += 48) ground.Fill(i, 20, 24, 6, 0xFF605040u);
    out.push_back(Entry(dir + "11_back.bmp", ground.Bitmap()));

    // The menu rows: normal and highlighted sheets, 12 rows of 24 pixels.
    // The title slides the rows and element 420 in from 160 pixels left of
    // their places, and before that they must be wholly off screen: both
    // lie within the screen's left 160 columns.
    for (int sheet = 0; sheet < 2; ++sheet) {
        Canvas rows(kMenuSheetWidth, 288);
        for (int i = 0; i < 12; ++i)
            rows.Text(8, i * 24 + 5, kTitleItemNames[i], sheet ? kMenuHighlightInk : kMenuInk, 3);
        out.push_back(
            Entry(dir + (sheet ? "2_menu_moji2.bmp" : "2_menu_moji1.bmp"), rows.Bitmap()));
    }
    Canvas gear(24, 24);
    gear.Gear(24, 0xFFFFFFFFu);
    out.push_back(Entry(dir + "2_menu_gear.bmp", gear.Bitmap()));

    // The title's elements, one picture each (a layout shows a picture's
    // rectangle where it lies in its picture).
    // Logo and subtitle stand centred while the title waits and move 80
    // pixels right when the menu comes in.
    Canvas logo(320, 80);
    logo.VerticalGradient(0, 0, 320, 80, 0xFF3050A0u, 0xFF102050u);
    logo.Frame(0, 0, 320, 80, 0xFFFFFFFFu, 2);
    logo.Text(12, 12, "TITLE LOGO 400", kTitleLogoInk, 5);
    Canvas sub(256, 32, 0xC0203040u);
    sub.Text(8, 8, "SUBTITLE 410", kSubtitleInk, 3);
    Canvas element(144, 24, 0xC0402020u);
    element.Text(6, 4, "SAMPLE DATA", kElementInk, 3);
    Canvas highlight(200, 24);
    highlight.VerticalGradient(0, 0, 200, 24, 0xA0FFD040u, 0x40FFD040u);
    Layout layout;
    layout.images = {
        {"title_logo.bmp", 0, 0, 320, 80},    // 0
        {"title_sub.bmp", 0, 0, 256, 32},     // 1
        {"title_420.bmp", 0, 0, 144, 24},     // 2
        {"title_cursor.bmp", 0, 0, 200, 24},  // 3
    };
    using O = LayoutObject;
    // The rows' text starts 8 pixels into the sheet at x 40; the gear turns
    // left of it and the highlight runs under the rows.
    // clang-format off
    layout.objects = {
        O::Anchor(150, 0, 0), O::Anchor(140, 0, 24), O::Anchor(130, 520, 470), O::Anchor(120, 0, 330),
        O::Anchor(110, 0, 400),
        O::Sprite(210, 3, 4, 150),
        O::Sprite(400, 0, 160, 24), O::Sprite(410, 1, 192, 104), O::Sprite(420, 2, 8, 446),
        O::Anchor(300, 32, 150), O::Anchor(200, 20, 162),
    };
    // clang-format on
    out.push_back(Entry(dir + "title_logo.bmp", logo.Bitmap()));
    out.push_back(Entry(dir + "title_sub.bmp", sub.Bitmap()));
    out.push_back(Entry(dir + "title_420.bmp", element.Bitmap()));
    out.push_back(Entry(dir + "title_cursor.bmp", highlight.Bitmap()));
    out.push_back(Entry(dir + "title.dat", EncodeLayout(layout)));
    return out;
}

std::vector<ArchiveEntry> MenuFrame(const DialogAnswerIds& answers) {
    std::vector<ArchiveEntry> out;
    const std::string dir = "data/menu/";
    using O = LayoutObject;
    // The cursor bar: menus stretch it to widths of 128 to 512 from the
    // item they mark, often wider than the item and its panel leave room
    // for, so it lights its first three eighths and fades out by its middle.
    Canvas cursor(512, 24);
    cursor.VerticalGradient(0, 0, 512, 24, 0xC0FFE080u, 0x40FFE080u);
    for (int y = 0; y < 24; ++y)
        for (int x = 192; x < 512; ++x) {
            uint32_t& c = cursor.argb[static_cast<size_t>(y) * 512 + x];
            const uint32_t alpha = x >= 256 ? 0 : (c >> 24) * static_cast<uint32_t>(256 - x) / 64;
            c = (alpha << 24) | (c & 0xFFFFFFu);
        }
    out.push_back(Entry(dir + "cursor.bmp", cursor.Bitmap()));
    out.push_back(Entry(dir + "profile_list_seat.bmp", Placeholder(288, 304, 0xD0182030u, "", 2)));

    // The frame with the two name plates.
    for (int side = 0; side < 2; ++side) {
        Canvas plate(256, 32, side ? 0xC0602020u : 0xC0203060u);
        plate.Frame(0, 0, 256, 32, 0xFFFFFFFFu);
        plate.Text(6, 9, side ? "2P" : "1P", side ? 0xFFFFA0A0u : 0xFFA0A0FFu, 3);
        out.push_back(Entry(dir + (side ? "plate2.bmp" : "plate1.bmp"), plate.Bitmap()));
    }
    Layout frame;
    frame.images = {{"plate1.bmp", 0, 0, 256, 32}, {"plate2.bmp", 0, 0, 256, 32}};
    frame.objects = {O::Sprite(100, 0, 16, 40), O::Sprite(101, 1, 368, 40)};
    out.push_back(Entry(dir + "menuProfile.dat", EncodeLayout(frame)));
    // The plate of the profile that the deck editor or the key
    // configuration changes, which may be either player's or neither's: no
    // side on it, and it stands on the upper bar between the players' plates.
    Canvas edit(256, 32, 0xC0304838u);
    edit.Frame(0, 0, 256, 32, 0xFFFFFFFFu);
    edit.Text(6, 11, "PROFILE", 0xFFC0F0C0u, 2);
    out.push_back(Entry(dir + "plate_edit.bmp", edit.Bitmap()));
    Layout plate;
    plate.images = {{"plate_edit.bmp", 0, 0, 256, 32}};
    plate.objects = {O::Sprite(100, 0, 192, 2)};
    out.push_back(Entry(dir + "menuProfileEdit.dat", EncodeLayout(plate)));

    // The dialog window and its answers. Each answer has a plain and a
    // highlighted picture in the same place, in the window's bottom row under
    // the text line (which starts 10 pixels down the window): the game shows
    // one of each pair, so both answers always read and the chosen one
    // stands out.
    Canvas window(320, 64, 0xE0101828u);
    // No name in it: beside the answers there is no room for one of a
    // readable size, and its frame's colour is the dialog's own.
    window.Frame(0, 0, 320, 64, kDialogFrameInk);
    out.push_back(Entry(dir + "window.bmp", window.Bitmap()));
    const char* const answerFiles[2][2] = {{"answer_yes.bmp", "answer_yes_on.bmp"},
                                           {"answer_no.bmp", "answer_no_on.bmp"}};
    for (int answer = 0; answer < 2; ++answer)
        for (int on = 0; on < 2; ++on) {
            Canvas a(80, 24, on ? kAnswerHighlightFill : kAnswerFill);
            const std::string word = answer ? "NO" : "YES";
            a.Text((80 - Canvas::TextWidth(word, 3)) / 2, 5, word,
                   on ? kAnswerHighlightInk : kAnswerInk, 3);
            out.push_back(Entry(dir + answerFiles[answer][on], a.Bitmap()));
        }
    Layout dialog;
    dialog.images = {{"window.bmp", 0, 0, 320, 64},
                     {"answer_yes.bmp", 0, 0, 80, 24},
                     {"answer_yes_on.bmp", 0, 0, 80, 24},
                     {"answer_no.bmp", 0, 0, 80, 24},
                     {"answer_no_on.bmp", 0, 0, 80, 24}};
    dialog.objects = {O::Sprite(21, 0, 160, 200), O::Sprite(answers.firstPlain, 1, 200, 234),
                      O::Sprite(answers.firstLit, 2, 200, 234),
                      O::Sprite(answers.secondPlain, 3, 360, 234),
                      O::Sprite(answers.secondLit, 4, 360, 234)};
    out.push_back(Entry(dir + "menuWindow.dat", EncodeLayout(dialog)));
    return out;
}

std::vector<ArchiveEntry> MenuOverlay() {
    std::vector<ArchiveEntry> out;
    const std::string dir = "data/menu/";
    using O = LayoutObject;
    // The gear frames: a bar with gears along it; gear sizes vary so the
    // tooth ratios do.
    const int sizes[4] = {40, 64, 96, 128};
    for (int size : sizes) {
        Canvas g(size, size);
        g.Gear(size, 0xFFB09060u);
        out.push_back(Entry(dir + "gear/gear" + std::to_string(size) + ".bmp", g.Bitmap()));
    }
    for (int bar = 0; bar < 2; ++bar) {
        Canvas b(640, 36, 0xE0302820u);
        b.Frame(0, 0, 640, 36, 0xFFB09060u, 2);
        // No words: the profile plate and the help line are drawn over the bars.
        out.push_back(Entry(dir + (bar ? "gear/bar_lower.bmp" : "gear/bar_upper.bmp"), b.Bitmap()));
    }
    Canvas crank(16, 16);
    crank.Fill(2, 2, 12, 12, 0xFFE0C080u);
    out.push_back(Entry(dir + "gear/crank.bmp", crank.Bitmap()));
    auto gearImages = [&](Layout& l, int bar) {
        l.images = {{bar ? "bar_lower.bmp" : "bar_upper.bmp", 0, 0, 640, 36}};
        for (int size : sizes)
            l.images.push_back({"gear" + std::to_string(size) + ".bmp", 0, 0,
                                static_cast<uint32_t>(size), static_cast<uint32_t>(size)});
        l.images.push_back({"crank.bmp", 0, 0, 16, 16});
    };
    Layout upper;
    gearImages(upper, 0);
    for (uint32_t i = 0; i < 21; ++i)
        upper.objects.push_back(O::Sprite(100 + i, 1 + i % 4, static_cast<int32_t>(i * 30) - 20,
                                          static_cast<int32_t>(i % 2 ? -30 : -12)));
    upper.objects.push_back(O::Sprite(0, 0, 0, 0));
    Layout lower;
    gearImages(lower, 1);
    for (uint32_t i = 0; i < 18; ++i)
        lower.objects.push_back(O::Sprite(200 + i, 1 + (i + 2) % 4,
                                          static_cast<int32_t>(i * 36) - 10,
                                          static_cast<int32_t>(i % 2 ? 430 : 448)));
    lower.objects.push_back(O::Sprite(0, 0, 0, 444));
    lower.objects.push_back(O::Sprite(300, 5, 560, 380));
    lower.objects.push_back(O::Sprite(301, 5, 80, 380));
    out.push_back(Entry(dir + "gear/gearUpper.dat", EncodeLayout(upper)));
    out.push_back(Entry(dir + "gear/gearLower.dat", EncodeLayout(lower)));

    // The doors: the left one hangs from its top-left corner, the right one
    // from its top-right.
    // Plain panels: menus, lists and won cards are drawn over them.
    out.push_back(Entry(dir + "door_l.bmp", Placeholder(320, 480, 0xFF404858u, "", 4)));
    out.push_back(Entry(dir + "door_r.bmp", Placeholder(320, 480, 0xFF485040u, "", 4)));
    for (const char* name : {"cursor3.bmp", "cursor4.bmp"}) {
        Canvas g(20, 20);
        g.Gear(20, 0xFFFFE080u);
        out.push_back(Entry(dir + name, g.Bitmap()));
    }
    for (ArchiveEntry& e : MenuFrame(kLaterDialogAnswers)) out.push_back(std::move(e));
    return out;
}

const char kOpeningScript[] =
    "# The opening: plays over the title when the game starts.\n"
    "bpm:0,120\n"
    "bgm:data/bgm/op2.ogg\n"
    "play:0\n"
    "# 1: a black curtain over everything, lifted at the end\n"
    "rect:1,640,480,3,0,1\n"
    "r:1,0,0,0,9\n"
    "g:1,0,0,0,9\n"
    "b:1,0,0,0,9\n"
    "alpha:1,0,0,255,9\n"
    "# 2: the opening's name, growing and turning\n"
    "pic:2,data/scene/opening/op_name.bmp,3,1,1\n"
    "x:2,0,0,320,9\n"
    "y:2,0,0,240,9\n"
    "sx:2,0,0,0.5,9\n"
    "sy:2,0,0,0.5,9\n"
    "alpha:2,0,2,255,0\n"
    "sx:2,0,6,1.2,2\n"
    "sy:2,0,6,1.2,2\n"
    "angle:2,4,2,-8,1\n"
    "angle:2,6,2,0,2\n"
    "# 3: a star crossing the screen, two pictures in turn\n"
    "pic:3,data/scene/opening/op_star1.bmp,3,1,2\n"
    "pic:3,data/scene/opening/op_star2.bmp,3,1,2\n"
    "interval:3,250\n"
    "x:3,0,0,-64,9\n"
    "y:3,0,0,120,9\n"
    "alpha:3,1,1,255,0\n"
    "x:3,1,7,704,0\n"
    "y:3,1,7,380,1\n"
    "notify:8\n"
    "alpha:1,8,2,0,2\n"
    "alpha:2,8,2,0,2\n"
    "alpha:3,8,1,0,0\n"
    "end:10\n";

constexpr int kStarSize = 64, kStarTextScale = 3;
constexpr int kStarBandH = 5 * kStarTextScale + 8, kStarBandY = (kStarSize - kStarBandH) / 2;
constexpr uint32_t kStarBand = 0xFF202030u;

std::vector<ArchiveEntry> Opening() {
    std::vector<ArchiveEntry> out;
    const std::string dir = "data/scene/opening/";
    out.push_back(
        Entry(dir + "opening.txt",
              std::vector<uint8_t>(kOpeningScript, kOpeningScript + sizeof kOpeningScript - 1)));
    Canvas name(320, 96);
    name.VerticalGradient(0, 0, 320, 96, 0xFF402060u, 0xFF201030u);
    name.Frame(0, 0, 320, 96, 0xFFFFE0A0u, 2);
    name.CentredText("OPENING OP_NAME", 0xFFFFE0A0u, 4);
    out.push_back(Entry(dir + "op_name.bmp", name.Bitmap()));
    // The star's name on a dark band across its gear, at 3-pixel strokes,
    // so that it reads on the small, moving picture.
    for (int i = 1; i <= 2; ++i) {
        Canvas star(kStarSize, kStarSize);
        star.Gear(kStarSize, i == 1 ? 0xFFFFFF80u : 0xFFFFC040u);
        star.Fill(0, kStarBandY, kStarSize, kStarBandH, kStarBand);
        star.CentredText(i == 1 ? "STAR1" : "STAR2", 0xFFFFFFFFu, kStarTextScale);
        out.push_back(Entry(dir + (i == 1 ? "op_star1.bmp" : "op_star2.bmp"), star.Bitmap()));
    }
    return out;
}

}  // namespace
}  // namespace title

void AddSampleGuides(std::vector<ArchiveEntry>& out, std::initializer_list<SampleGuide> guides) {
    for (const SampleGuide& g : guides) {
        if (PixelTextWidth(g.text, kReadableTextScale) > 640 - 8)
            throw std::invalid_argument(std::string("guide line too long: ") + g.text);
        char path[32];
        std::snprintf(path, sizeof path, "data/guide/%02d.bmp", g.number);
        out.push_back({path, LabelledBox(640, 16, 0xC0000000u, g.text, kReadableTextScale)});
    }
}

std::vector<uint8_t> LabelledBox(int w, int h, uint32_t fill, const std::string& name, int scale) {
    using namespace title;
    return Placeholder(w, h, fill, name, scale);
}

std::vector<uint8_t> TextPanel(int w, int h, uint32_t fill, const std::vector<std::string>& lines) {
    using namespace title;
    Canvas c(w, h, fill);
    c.Frame(0, 0, w, h, 0xFFFFFFFFu);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Canvas::TextWidth(lines[i], kReadableTextScale) > w - 16)
            throw std::invalid_argument("panel line too long: " + lines[i]);
        c.Text(8, 4 + 14 * static_cast<int>(i), lines[i], 0xFFFFFFFFu, kReadableTextScale);
    }
    return c.Bitmap();
}

std::vector<uint8_t> LabelledSheet(int w, int cellHeight, uint32_t fill,
                                   const std::vector<std::string>& names, int scale) {
    using namespace title;
    Canvas c(w, cellHeight * static_cast<int>(names.size()), fill);
    for (size_t i = 0; i < names.size(); ++i) {
        const int y = cellHeight * static_cast<int>(i);
        c.Frame(0, y, w, cellHeight, 0xFFFFFFFFu);
        c.Text((w - Canvas::TextWidth(names[i], scale)) / 2, y + (cellHeight - 5 * scale) / 2,
               names[i], 0xFFFFFFFFu, scale);
    }
    return c.Bitmap();
}

std::vector<ArchiveEntry> SampleMenuFrameEntries(const DialogAnswerIds& answers) {
    return title::MenuFrame(answers);
}

std::vector<ArchiveEntry> SampleTitleEntries() {
    using namespace title;
    std::vector<ArchiveEntry> out = LogoAndLoading();
    for (auto part : {Title, MenuOverlay, Opening})
        for (ArchiveEntry& e : part()) out.push_back(std::move(e));
    return out;
}

}  // namespace tools
