#include "tools/SampleSelect.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PatternFormat.h"
#include "tools/PixelText.h"
#include "tools/SampleFighters.h"

namespace tools {

namespace select_screen {

// A 32-bit picture under construction.
struct Picture {
    int w, h;
    std::vector<uint32_t> argb;

    Picture(int width, int height, uint32_t fill = 0)
        : w(width), h(height), argb(static_cast<size_t>(width) * height, fill) {}
    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) argb[static_cast<size_t>(y) * w + x] = c;
    }
    void Fill(int x, int y, int fw, int fh, uint32_t c) {
        for (int j = y; j < y + fh; ++j)
            for (int i = x; i < x + fw; ++i) Put(i, j, c);
    }
    void Frame(uint32_t c, int t = 1) {
        Fill(0, 0, w, t, c);
        Fill(0, h - t, w, t, c);
        Fill(0, 0, t, h, c);
        Fill(w - t, 0, t, h, c);
    }
    // Every 8th row a darker band, so that size and place show.
    void Bands(uint32_t fill) {
        const uint32_t band = (fill & 0xFF000000u) | ((fill >> 1) & 0x7F7F7Fu);
        for (int y = 8; y < h; y += 8) Fill(0, y, w, 1, band);
    }
    void Text(int x, int y, const std::string& text, uint32_t c, int scale) {
        DrawPixelText(argb, w, h, x + (scale + 1) / 2, y + (scale + 1) / 2, text, 0xFF000000u,
                      scale);
        DrawPixelText(argb, w, h, x, y, text, c, scale);
    }
    void Centred(const std::string& text, uint32_t c, int scale) {
        Text((w - PixelTextWidth(text, scale)) / 2, (h - 5 * scale) / 2, text, c, scale);
    }
    void Disc(float cx, float cy, float r, uint32_t c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) Put(x, y, c);
            }
    }
    std::vector<uint8_t> Bitmap() const { return EncodeBitmap32(w, h, argb); }
};

std::vector<uint8_t> Labelled(int w, int h, uint32_t fill, const std::string& label, int scale,
                              uint32_t ink) {
    Picture p(w, h, fill);
    p.Bands(fill);
    p.Frame(0xFFFFFFFFu);
    p.Centred(label, ink, scale);
    return p.Bitmap();
}

std::string Name(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// Every stage id of the full and reduced wheels, and every music id they
// offer (stage music, then the alternates).
const int kStages[] = {99, 0,  1,  2,  3,  4,  5,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 30, 31, 32, 33, 34};
const int kMusic[] = {99, 0,  1,  2,  3,  4,  5,  40, 41, 12, 42, 43, 14, 17, 16,
                      20, 31, 30, 32, 33, 35, 19, 18, 22, 21, 10, 11, 13, 15, 34};

// The fighter pictures' colour table (0 clear, 1 outline, 2 ink, then the
// body colours), as the battle's sample fighters use it; the select's stand
// poses draw with the same indices, so one palette colours both.
const std::vector<uint32_t> kFighterColours = {
    0x000000, 0x101018, 0xFFFFFF, 0x3060E0, 0xE04040, 0x40C060,
    0x40D0D0, 0xE0D040, 0x9050E0, 0xF09030, 0xE040C0,
};
enum : uint8_t { kClear = 0, kOutline = 1, kInk = 2, kBody = 3, kAccent = 9 };

// Colours 2 to 7 (0 and 1 come with the fighter): the body colours mixed
// half and half with a tint.
const uint32_t kTints[8] = {0, 0, 0x30C050, 0xA040F0, 0xA0A0A0, 0xF03030, 0xF0D030, 0x202030};

std::vector<uint32_t> TintedColours(uint32_t tint) {
    std::vector<uint32_t> c = kFighterColours;
    for (size_t i = kBody; i < c.size(); ++i)
        c[i] = ((c[i] & 0xFEFEFEu) >> 1) + ((tint & 0xFEFEFEu) >> 1);
    return c;
}

// ---- the stand pose ----------------------------------------------------------

constexpr int kPoseW = 96, kPoseH = 128, kPoseColumns = 5;

// One frame of the stand pose in palette indices: a figure whose arms rise
// with lift (0..3), bobbing by bob pixels. No words: the select may draw the
// pose of the right-hand side mirrored, so the figure is mirror-symmetric.
void PoseCell(std::vector<uint8_t>& sheet, int sheetW, int cell, int bob, int lift) {
    const int ox = (cell % kPoseColumns) * kPoseW, oy = (cell / kPoseColumns) * kPoseH;
    auto put = [&](int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < kPoseW && y < kPoseH)
            sheet[static_cast<size_t>(oy + y) * sheetW + ox + x] = v;
    };
    // Centred on the cell's middle line (between columns 47 and 48): in
    // doubled coordinates, so that both halves match pixel for pixel.
    auto disc = [&](int cy, int r, uint8_t fill) {
        for (int y = cy - r - 1; y <= cy + r + 1; ++y)
            for (int x = 0; x < kPoseW; ++x) {
                const int dx = 2 * x + 1 - kPoseW, dy = 2 * (y - cy);
                const int d = dx * dx + dy * dy;
                if (d <= 4 * r * r)
                    put(x, y, fill);
                else if (d <= 4 * (r + 1) * (r + 1))
                    put(x, y, kOutline);
            }
    };
    auto box = [&](int x0, int y0, int bw, int bh, uint8_t fill) {
        for (int y = y0 - 1; y <= y0 + bh; ++y)
            for (int x = x0 - 1; x <= x0 + bw; ++x) {
                const bool edge = x < x0 || y < y0 || x == x0 + bw || y == y0 + bh;
                put(x, y, edge ? static_cast<uint8_t>(kOutline) : fill);
            }
    };
    const int top = 20 + bob;
    box(38, top + 30, 20, 48, kBody);       // body
    box(40, top + 78, 6, 26 - bob, kBody);  // legs
    box(50, top + 78, 6, 26 - bob, kBody);
    const int armY = top + 34 - lift * 10;  // arms, raised by the pose
    box(28, armY, 8, 30, kAccent);
    box(60, armY, 8, 30, kAccent);
    disc(top + 16, 12, kBody);  // head
}

void AddStandPose(const SampleFighter& f, SelectGame game, std::vector<ArchiveEntry>& out) {
    struct Step {
        int action, bob, lift;
    };
    // Standing, chosen (the arms rise), ready (the arms up).
    const Step steps[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 1},
                          {1, 0, 2}, {1, 0, 3}, {2, 0, 3}, {2, 1, 3}};
    const int cells = static_cast<int>(std::size(steps));
    const int rows = (cells + kPoseColumns - 1) / kPoseColumns;
    const int sheetW = kPoseW * kPoseColumns, sheetH = kPoseH * rows;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH, kClear);
    PatternFile file;
    file.characterVariant = false;
    file.earlier = game == SelectGame::kEarlier;
    file.images = {"stand.bmp"};
    PatternSequence sequences[3];
    sequences[0].loop = 1;
    sequences[2].loop = 1;
    for (int c = 0; c < cells; ++c) {
        const Step& s = steps[c];
        PoseCell(sheet, sheetW, c, s.bob, s.lift);
        PatternFrame frame;
        frame.textureIndex = 0;
        frame.sourceX = static_cast<int16_t>((c % kPoseColumns) * kPoseW);
        frame.sourceY = static_cast<int16_t>((c / kPoseColumns) * kPoseH);
        frame.sourceWidth = kPoseW;
        frame.sourceHeight = kPoseH;
        frame.pivotX = kPoseW / 2;
        frame.pivotY = kPoseH - 4;
        frame.duration = s.action == 1 ? 6 : 10;
        sequences[s.action].frames.push_back(frame);
    }
    for (int a = 0; a < 3; ++a) file.records.push_back(PatternRecord::Action(a, sequences[a]));
    const std::string dir = "data/scene/select/character/" + std::string(f.folder) + "/";
    out.push_back({dir + "stand.pat", EncodePatternFile(file)});
    out.push_back({dir + "stand.bmp", EncodeBitmap8(sheetW, sheetH, sheet, kFighterColours)});
    if (game == SelectGame::kEarlier) {
        out.push_back({dir + "palette000.bmp", EncodeBitmap8(1, 1, {0}, kFighterColours)});
        return;
    }
    for (int k = 2; k < 8; ++k)
        out.push_back({"data/character/" + std::string(f.folder) + "/" + Name("palette%03d.bmp", k),
                       EncodeBitmap8(1, 1, {0}, TintedColours(kTints[k]))});
}

// ---- the fighter panels --------------------------------------------------------

// The face icons' width: the row is as wide as the icons of every offered
// fighter side by side, and the largest roster (20 fighters) must fit the
// 640-pixel screen. The cursor frames are as wide as an icon.
constexpr int kIconWidth = 32, kIconHeight = 48;

// Side 0's things sit in the upper half and slide up out of the way, side
// 1's in the lower half and slide down; the icon row runs across the middle.
std::vector<uint8_t> CharacterLayout() {
    Layout l;
    l.images = {{"backdrop.bmp", 0, 0, 640, 480},
                {"strip_11.bmp", 0, 0, 640, 24},
                {"panel_300.bmp", 0, 0, 256, 40},
                {"panel_301.bmp", 0, 0, 256, 40},
                {"frame_400.bmp", 0, 0, kIconWidth, kIconHeight},
                {"frame_401.bmp", 0, 0, kIconWidth, kIconHeight},
                {"back_1000.bmp", 0, 0, 640, 48},
                {"colour_310.bmp", 0, 0, 224, 48},
                {"deck_320.bmp", 0, 0, 224, 48},
                {"tag_710.bmp", 0, 0, 40, 20},
                {"tag_711.bmp", 0, 0, 40, 20},
                {"colour_311.bmp", 0, 0, 224, 48},
                {"deck_321.bmp", 0, 0, 224, 48}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Sprite(0, 0, 0, 0),
        O::Sprite(1000, 6, 0, 150), O::Sprite(1001, 6, 0, 300),
        O::Sprite(310, 7, 8, 404), O::Sprite(311, 11, 408, 70),
        O::Sprite(320, 8, 8, 352), O::Sprite(321, 12, 8, 70),
        O::Anchor(600, 24, 203), O::Anchor(601, 24, 261),
        O::Anchor(700, 330, 184), O::Anchor(701, 310, 412),
        O::Sprite(710, 9, 400, 40), O::Sprite(711, 10, 250, 440),
        O::Anchor(720, 392, 152), O::Anchor(721, 222, 380),
        O::Anchor(800, 330, 132), O::Anchor(801, 310, 360),
        O::Anchor(900, 16, 122), O::Anchor(901, 464, 150),
        O::Anchor(500, 0, 208),
        O::Sprite(400, 4, 0, 208), O::Sprite(401, 5, 0, 208),
        O::Anchor(100, 16, 176), O::Anchor(101, 432, 140),
        O::Sprite(300, 2, 0, 26), O::Sprite(301, 3, 384, 414),
        O::Sprite(11, 1, 0, 0),
    };
    // clang-format on
    return EncodeLayout(l);
}

// The player's plate: the side at the left, the name goes from x 88.
std::vector<uint8_t> Plate(uint32_t fill, const char* side) {
    Picture p(256, 40, fill);
    p.Frame(0xFFFFFFFFu);
    p.Text(8, 10, side, 0xFFFFFFFFu, 4);
    return p.Bitmap();
}

std::vector<uint8_t> Backdrop() {
    Picture p(640, 480);
    for (int y = 0; y < 480; ++y) {
        const uint32_t shade = static_cast<uint32_t>(20 + (y < 232 ? 232 - y : y - 232) / 8);
        const uint32_t c = y < 232 ? 0xFF000000u | shade << 8 | shade * 2
                                   : 0xFF000000u | shade * 2 << 16 | shade << 8 | shade;
        p.Fill(0, y, 640, 1, c);
    }
    p.Fill(0, 200, 640, 64, 0xFF101018u);
    return p.Bitmap();
}

std::vector<uint8_t> CursorFrame(uint32_t c, const char* label) {
    Picture p(kIconWidth, kIconHeight);
    p.Frame(c, 3);
    p.Text(5, 5, label, c, kReadableTextScale);
    return p.Bitmap();
}

// A gear: a ring of square teeth around a hub, white (the select tints it).
std::vector<uint8_t> GearPicture(int size) {
    Picture p(size, size);
    const float r = static_cast<float>(size) / 2.0f, inner = r * 0.72f, hub = r * 0.25f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) * 8.0f / 6.2831853f;
            const bool tooth = a - std::floor(a) < 0.5f;
            if ((d < inner && d > inner * 0.7f) || (d >= inner && d < r - 1 && tooth) || d < hub)
                p.Put(x, y, 0xFFFFFFFFu);
        }
    return p.Bitmap();
}

// The colour circle, drawn additively and turning: a ring with eight dots.
std::vector<uint8_t> CirclePicture(uint32_t c) {
    Picture p(128, 128, 0xFF000000u);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 52.0f && d < 58.0f)
                p.Put(x, y, 0xFF000000u | c);
            else if (d > 44.0f && d < 46.0f)
                p.Put(x, y, 0xFF000000u | ((c >> 1) & 0x7F7F7Fu));
        }
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        p.Disc(63.5f + std::cos(a) * 55.0f, 63.5f + std::sin(a) * 55.0f, 5.0f, 0xFFFFFFFFu);
    }
    return p.Bitmap();
}

// The deck icons: four decks (up, down, left, right on the deck circle) and
// the fifth, chosen by direction or at random.
std::vector<uint8_t> DeckIcons() {
    Picture p(160, 32);
    const uint32_t colours[5] = {0xFF40A0E0u, 0xFFE06040u, 0xFF60C060u, 0xFFE0C040u, 0xFFA060E0u};
    const char* labels[5] = {"1", "2", "3", "4", "?"};
    for (int k = 0; k < 5; ++k) {
        p.Disc(static_cast<float>(k * 32) + 16.0f, 16.0f, 15.0f, 0xFF101018u);
        p.Disc(static_cast<float>(k * 32) + 16.0f, 16.0f, 13.0f, colours[k]);
        p.Text(k * 32 + 11, 8, labels[k], 0xFFFFFFFFu, 3);
    }
    return p.Bitmap();
}

uint32_t FighterColour(int id) {
    const auto channel = [id](int step) { return static_cast<uint32_t>(64 + (id * step) % 160); };
    return 0xC0000000u | channel(67) << 16 | channel(113) << 8 | channel(41);
}

// The fighter's portrait: a bust in the fighter's colour, without words and
// mirror-symmetric, as a game may draw the right-hand side's mirrored (its
// name stands on the name plate).
std::vector<uint8_t> Portrait(uint32_t colour) {
    Picture p(160, 200, 0x00000000u);
    p.Disc(80, 56, 40, colour);
    p.Fill(32, 100, 96, 100, colour);
    p.Fill(56, 118, 48, 8, 0xC0F0F0F0u);  // a collar, so the shape shows on any backdrop
    return p.Bitmap();
}

// ---- the stage wheel -----------------------------------------------------------

std::vector<uint8_t> WheelLayout(int musicX, int musicY) {
    Layout l;
    l.images = {{"wheel_500.bmp", 0, 0, 640, 84},
                {"wheel_501.bmp", 0, 0, 160, 20},
                {"wheel_502.bmp", 0, 0, 200, 20}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Anchor(100, 90, 200), O::Anchor(200, 240, 220), O::Anchor(300, musicX, musicY),
        O::Sprite(500, 0, 0, 192), O::Sprite(501, 1, 240, 168), O::Sprite(502, 2, 430, 280),
    };
    // clang-format on
    return EncodeLayout(l);
}

std::vector<uint8_t> WheelFrame() {
    Picture p(640, 84);
    p.Frame(0xFFFFD040u, 2);
    return p.Bitmap();
}

// The pause menu's items: every mode shows a subset, each item its own plate.
// The first resumes what was paused, a story's scene as well as a fight.
constexpr const char* kPauseItems[5] = {"RESUME", "1P KEY CONFIG", "2P KEY CONFIG",
                                        "BACK TO THE SELECT", "BACK TO THE TITLE"};
constexpr const char* kRecordsItem = "BACK TO THE RECORDS";

// The pictures of the items; "item_4_records.bmp" stands for item 4 where it
// leads back to the records screen.
std::vector<uint8_t> MenuLayout(std::initializer_list<const char*> pictures) {
    Layout l;
    int n = 0;
    for (const char* picture : pictures) {
        l.images.push_back({picture, 0, 0, 256, 24});
        l.objects.push_back(LayoutObject::Sprite(100 + 10 * n, n, 192, 160 + 32 * n));
        ++n;
    }
    return EncodeLayout(l);
}

std::vector<uint8_t> Guide(const std::string& text) {
    Picture p(640, 16, 0xC0000000u);
    p.Text(8, 3, text, 0xFFFFFFFFu, 2);
    return p.Bitmap();
}

}  // namespace select_screen

std::vector<ArchiveEntry> SampleSelectEntries() {
    using namespace select_screen;
    std::vector<ArchiveEntry> out;
    const std::string c = "data/scene/select/character/";
    out.push_back({c + "character.dat", CharacterLayout()});
    out.push_back({c + "backdrop.bmp", Backdrop()});
    out.push_back({c + "strip_11.bmp", Labelled(640, 24, 0xFF304060u, "CHARACTER SELECT", 3)});
    out.push_back({c + "panel_300.bmp", Plate(0xC0203060u, "1P")});
    out.push_back({c + "panel_301.bmp", Plate(0xC0602030u, "2P")});
    out.push_back({c + "frame_400.bmp", CursorFrame(0xFF60A0FFu, "1P")});
    out.push_back({c + "frame_401.bmp", CursorFrame(0xFFFF6060u, "2P")});
    Picture strip(640, 48, 0x30607090u);
    strip.Bands(0x60607090u);
    out.push_back({c + "back_1000.bmp", strip.Bitmap()});
    out.push_back({c + "colour_310.bmp", Labelled(224, 48, 0xC0503020u, "1P UP/DOWN: COLOUR", 2)});
    out.push_back({c + "colour_311.bmp", Labelled(224, 48, 0xC0503020u, "2P UP/DOWN: COLOUR", 2)});
    out.push_back({c + "deck_320.bmp", Labelled(224, 48, 0xC0205030u, "1P LEFT/RIGHT: DECK", 2)});
    out.push_back({c + "deck_321.bmp", Labelled(224, 48, 0xC0205030u, "2P LEFT/RIGHT: DECK", 2)});
    out.push_back({c + "tag_710.bmp", Labelled(40, 20, 0xFF2040A0u, "1P", 2)});
    out.push_back({c + "tag_711.bmp", Labelled(40, 20, 0xFFA02040u, "2P", 2)});
    out.push_back({c + "kidoairaku.bmp", DeckIcons()});
    out.push_back({c + "gear_0.bmp", GearPicture(40)});
    out.push_back({c + "gear_1.bmp", GearPicture(40)});
    out.push_back({c + "01b_name/name_20.bmp", Labelled(192, 24, 0xFF505050u, "RANDOM", 3)});
    for (const SampleFighter& f : kSampleFighters) {
        out.push_back(
            {c + Name("01b_name/name_%02d.bmp", f.id), Labelled(192, 24, 0xFF2050A0u, f.label, 3)});
        out.push_back(
            {c + Name("05a_selcha/selcha_%02d.bmp", f.id),
             Labelled(kIconWidth, kIconHeight, 0xFF8040A0u, std::string(f.label).substr(0, 3), 2)});
        out.push_back(
            {c + Name("09b_character/character_%02d.bmp", f.id), Portrait(FighterColour(f.id))});
        out.push_back({c + Name("08b_circle/circle_%02d.bmp", f.id), CirclePicture(0x4080FF)});
        AddStandPose(f, SelectGame::kLater, out);
    }
    const std::string b = "data/scene/select/bg/";
    out.push_back({b + "bg.dat", WheelLayout(630, 220)});
    out.push_back({b + "wheel_500.bmp", WheelFrame()});
    out.push_back({b + "wheel_501.bmp", Labelled(160, 20, 0xC0304060u, "UP/DOWN: STAGE", 2)});
    out.push_back({b + "wheel_502.bmp", Labelled(200, 20, 0xC0604030u, "LEFT/RIGHT: MUSIC", 2)});
    for (int s : kStages) {
        const std::string label = s == 99 ? std::string("RANDOM") : Name("STAGE %02d", s);
        out.push_back(
            {b + Name("bg_pict%02d.bmp", s), Labelled(128, 64, 0xFF305030u + 0x10u * s, label, 2)});
        out.push_back({b + Name("bg_name%02d.bmp", s), Labelled(160, 24, 0xFF503030u, label, 2)});
    }
    for (int m : kMusic) {
        const std::string label = m == 99 ? std::string("MUSIC: RANDOM") : Name("MUSIC ST%02d", m);
        out.push_back(
            {Name("data/infoeffect/st%02d.bmp", m), Labelled(200, 24, 0xC0202040u, label, 2)});
    }
    out.push_back({"data/guide/90.bmp", Guide("ARROWS MOVE  Z DECIDE  X BACK  A RANDOM  C MENU")});
    out.push_back({"data/guide/91.bmp", Guide("UP/DOWN STAGE  LEFT/RIGHT MUSIC  Z FIGHT  X BACK")});
    out.push_back(
        {"data/guide/03.bmp", Guide("ARROWS MOVE  Z DECIDE  X BACK  A RANDOM  ESC LEAVE")});
    out.push_back({"data/guide/04.bmp", Guide("UP/DOWN STAGE  LEFT/RIGHT MUSIC  Z FIGHT  X BACK")});
    for (ArchiveEntry& e : SamplePauseMenuEntries()) out.push_back(std::move(e));
    return out;
}

std::string SamplePausePictureLabel(const std::string& picture) {
    if (picture == "item_4_records.bmp") return select_screen::kRecordsItem;
    int item = -1;
    if (std::sscanf(picture.c_str(), "item_%d.bmp", &item) != 1 || item < 0 || item >= 5) return "";
    return select_screen::kPauseItems[item];
}

std::vector<ArchiveEntry> SamplePauseMenuEntries() {
    using namespace select_screen;
    std::vector<ArchiveEntry> out;
    const std::string m = "data/menu/battle/";
    out.push_back({m + "pause.dat", MenuLayout({"item_0.bmp", "item_1.bmp", "item_2.bmp",
                                                "item_3.bmp", "item_4.bmp"})});
    out.push_back({m + "pauseStory.dat",
                   MenuLayout({"item_0.bmp", "item_1.bmp", "item_3.bmp", "item_4.bmp"})});
    // Only a battle started from the records screen uses this layout: the
    // title that its last item leads to shows that screen again.
    out.push_back(
        {m + "pausePractice.dat", MenuLayout({"item_0.bmp", "item_1.bmp", "item_4_records.bmp"})});
    for (int item = 0; item < 5; ++item)
        out.push_back(
            {m + Name("item_%d.bmp", item), Labelled(256, 24, 0x60304080u, kPauseItems[item], 2)});
    out.push_back({m + "item_4_records.bmp", Labelled(256, 24, 0x60304080u, kRecordsItem, 2)});
    return out;
}

}  // namespace tools
