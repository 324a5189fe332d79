#include "tools/SampleHud.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/OggEncode.h"
#include "tools/PatternFormat.h"
#include "tools/PixelText.h"

namespace tools {

namespace hud {
namespace {

constexpr int kCell = 32, kColumns = 16, kRows = 16;
constexpr int kSheetW = kCell * kColumns, kSheetH = kCell * kRows;

// Ticks each effect's animation lasts: longer than its rule needs, so that
// the rule (not the animation) ends it; 0 loops for ever.
int Lifetime(int id) {
    if (id >= 10 && id <= 13) return 200;  // the round call hands over at 90
    if (id >= 15 && id <= 22) return 400;  // growth, then the fade ends them
    if (id >= 900) return 240;             // music plates: 150 held, 51 fading
    if (id == 30 || id == 31) return 0;
    return 120;
}

// The centre announcements carry their words, on a sheet of their own: the
// round calls (shown at scale 2), "FIGHT", the knock-out, the match's end
// (grown up to 1.5 and 2) and the story's broken card phase, after which the
// opponent's next card starts.
struct Announcement {
    int id;
    const char* words;
    uint32_t ink;
};
constexpr Announcement kAnnouncements[] = {
    {10, "ROUND 1", 0xFFFFE060u},     {11, "ROUND 2", 0xFFFFE060u}, {12, "ROUND 3", 0xFFFFE060u},
    {13, "FINAL ROUND", 0xFFFF8040u}, {15, "FIGHT", 0xFFFF4030u},   {16, "K.O.", 0xFFFF3030u},
    {17, "GAME SET", 0xFFFFFFFFu},    {18, "BREAK", 0xFFC0C0FFu},
};
constexpr int kBannerW = 192, kBannerH = 32;
constexpr int kBannerSheetH = kBannerH * static_cast<int>(std::size(kAnnouncements));

const Announcement* FindAnnouncement(int id) {
    for (const Announcement& a : kAnnouncements)
        if (a.id == id) return &a;
    return nullptr;
}

// What the round call spawns under itself (id 20, at scale 1, half
// translucent): a bar above and a bar below the call's words, which are
// kBannerW x kBannerH at scale 2, so that nothing of it stands over them.
constexpr int kRoundFrameW = 2 * kBannerW + 16, kRoundFrameH = 2 * kBannerH + 16;
constexpr int kRoundFrameBar = 4;

// The burst that the start call (21, with "FIGHT") and the knock-out and
// match-end calls (22) spawn under their words, at scale 1 and growing by
// 0.3 a tick as it fades: a bar above and a bar below, their inner edges
// beyond the words' half height at the calls' largest scale (2, 40 pixels),
// so that the burst never covers a letter.
constexpr int kBurstW = kBannerW + 16, kBurstH = 2 * kBannerH - 8, kBurstBar = 3;

std::vector<uint32_t> BurstFrame() {
    std::vector<uint32_t> px(static_cast<size_t>(kBurstW) * kBurstH, 0);
    for (int y = 0; y < kBurstH; ++y)
        if (y < kBurstBar || y >= kBurstH - kBurstBar)
            for (int x = 0; x < kBurstW; ++x)
                px[static_cast<size_t>(y) * kBurstW + x] = 0xFFFFFFFFu;
    return px;
}

std::vector<uint32_t> RoundCallFrame() {
    std::vector<uint32_t> px(static_cast<size_t>(kRoundFrameW) * kRoundFrameH, 0);
    for (int y = 0; y < kRoundFrameH; ++y)
        if (y < kRoundFrameBar || y >= kRoundFrameH - kRoundFrameBar)
            for (int x = 0; x < kRoundFrameW; ++x)
                px[static_cast<size_t>(y) * kRoundFrameW + x] = 0xFFFFE060u;
    return px;
}

// The words centred in a kBannerW x kBannerH band of the sheet, with a dark
// outline so that they read over any stage.
void DrawBanner(std::vector<uint32_t>& sheet, int row, const Announcement& a) {
    const int scale = 4, y0 = row * kBannerH + (kBannerH - 5 * scale) / 2;
    const int x0 = (kBannerW - PixelTextWidth(a.words, scale)) / 2;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            DrawPixelText(sheet, kBannerW, kBannerSheetH, x0 + dx, y0 + dy, a.words, 0xFF101010u,
                          scale);
    DrawPixelText(sheet, kBannerW, kBannerSheetH, x0, y0, a.words, a.ink, scale);
}

// A w x h picture: a filled square inset by 2 in the colour, framed.
std::vector<uint8_t> Plate(int w, int h, uint32_t colour) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            px[static_cast<size_t>(y) * w + x] =
                (x == 1 || y == 1 || x == w - 2 || y == h - 2) ? 0xFF202020u : colour;
    return EncodeBitmap32(w, h, px);
}

// Card pictures are 32 x 48: the front card shows full size, the four
// behind it at half size.
constexpr int kCardW = 32, kCardH = 48, kSmallCardW = 16, kSmallCardH = 24;
constexpr int32_t kCardBottom = 448;

// Where the card gauge of hand slot i stands: side 0's cards start at the
// part's x, side 1's end there (its gauges are mirrored to match).
int32_t CardSlotX(uint32_t side, uint32_t i) {
    const int32_t step = i == 0 ? 0 : kCardW + 4 + (kSmallCardW + 2) * static_cast<int32_t>(i - 1);
    return side == 0 ? 40 + step : 600 - step;
}

// The lower HUD: five spirit orbs per side (gauge, full, available, broken,
// repair gauge) and above them the five card gauges, on which the battle
// draws the hand; mirrored for the second player.
std::vector<ArchiveEntry> LowerLayout() {
    Layout layout;
    layout.images = {{"hud_orb.bmp", 0, 0, 16, 16},
                     {"hud_orb_full.bmp", 0, 0, 16, 16},
                     {"hud_orb_broken.bmp", 0, 0, 16, 16},
                     {"hud_card_slot.bmp", 0, 0, kCardW, kCardH},
                     {"hud_card_slot_small.bmp", 0, 0, kSmallCardW, kSmallCardH}};
    using O = LayoutObject;
    for (uint32_t side = 0; side < 2; ++side) {
        const uint32_t base = side * 10;
        for (uint32_t i = 0; i < 5; ++i) {
            const int32_t x =
                side == 0 ? 40 + 24 * static_cast<int32_t>(i) : 584 - 24 * static_cast<int32_t>(i);
            layout.objects.push_back(O::Sprite(base + 60 + i, 0, x, 452));
            layout.objects.push_back(O::Gauge(base + 20 + i, 1, 1, x, 452));
            layout.objects.push_back(O::Sprite(base + 40 + i, 1, x, 452));
            layout.objects.push_back(O::Gauge(base + 100 + i, 1, 1, x, 452));
            layout.objects.push_back(O::Sprite(base + 80 + i, 2, x, 452));
            const bool front = i == 0;
            layout.objects.push_back(O::Gauge(base + 120 + i, 1, front ? 3 : 4, CardSlotX(side, i),
                                              kCardBottom - (front ? kCardH : kSmallCardH),
                                              side == 1));
        }
    }
    return {{"data/battle/battleUnder.dat", EncodeLayout(layout)},
            {"data/battle/battleUnderStory.dat", EncodeLayout(layout)},
            {"data/battle/hud_orb.bmp", Plate(16, 16, 0xFF404880u)},
            {"data/battle/hud_orb_full.bmp", Plate(16, 16, 0xFF60A0FFu)},
            {"data/battle/hud_orb_broken.bmp", Plate(16, 16, 0xFF802020u)},
            {"data/battle/hud_card_slot.bmp", Plate(kCardW, kCardH, 0xC0607080u)},
            {"data/battle/hud_card_slot_small.bmp", Plate(kSmallCardW, kSmallCardH, 0xC0607080u)}};
}

// The combo counter: hits, rate, limit and damage, and six flag icons.
std::vector<ArchiveEntry> ComboLayout() {
    Layout layout;
    layout.images = {{"hud_number.bmp", 0, 0, 130, 14}, {"hud_combo_icon.bmp", 0, 0, 12, 12}};
    using O = LayoutObject;
    layout.objects = {
        O::Number(1000, 0, 80, 120, 10, 14, 13, 0, 2, 0),
        O::Number(1001, 0, 80, 136, 10, 14, 13, 0, 3, 0),
        O::Number(1002, 0, 80, 152, 10, 14, 13, 0, 3, 0),
        O::Number(1003, 0, 80, 168, 10, 14, 13, 0, 5, 0),
    };
    for (uint32_t id = 2100; id <= 2105; ++id) layout.objects.push_back(O::Sprite(id, 1, 100, 184));
    return {{"data/battle/combo.dat", EncodeLayout(layout)},
            {"data/battle/hud_combo_icon.bmp", Plate(12, 12, 0xFFFFC040u)}};
}

}  // namespace
}  // namespace hud

std::vector<int> SampleHudEffectIds() {
    using namespace hud;
    std::vector<int> ids;
    AddRange(ids, 1, 2);
    AddRange(ids, 10, 13);
    AddRange(ids, 15, 18);
    AddRange(ids, 20, 22);
    AddRange(ids, 30, 33);
    for (int base = 100; base <= 320; base += 10) AddRange(ids, base, base + 5);
    ids.push_back(394);
    AddRange(ids, 900, 922);
    AddRange(ids, 930, 935);
    AddRange(ids, 940, 943);
    return ids;
}

std::vector<ArchiveEntry> SampleHudEntries() {
    using namespace hud;
    const std::vector<int> ids = SampleHudEffectIds();
    std::vector<uint32_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0);
    PatternFile file;
    file.characterVariant = false;
    file.version = 5;
    file.images = {"info00.bmp", "info01.bmp", "info02.bmp", "info03.bmp"};
    std::vector<uint32_t> banners(static_cast<size_t>(kBannerW) * kBannerSheetH, 0);
    for (size_t i = 0; i < ids.size() && i < kColumns * kRows; ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * kCell;
        // A framed plate, its shade from the id.
        const uint32_t shade = 0xFF000000u | static_cast<uint32_t>(ids[i] * 2654435761u) >> 8;
        for (int y = 2; y < kCell - 2; ++y)
            for (int x = 2; x < kCell - 2; ++x)
                sheet[static_cast<size_t>(cy + y) * kSheetW + cx + x] =
                    (x == 2 || y == 2 || x == kCell - 3 || y == kCell - 3) ? 0xFFFFFFFFu : shade;
        const int life = Lifetime(ids[i]);
        PatternSequence seq;
        seq.loop = life == 0 ? 1 : 0;
        const auto duration = static_cast<int16_t>(life == 0 ? 30 : life);
        if (const Announcement* a = FindAnnouncement(ids[i])) {
            const int row = static_cast<int>(a - kAnnouncements);
            DrawBanner(banners, row, *a);
            PatternFrame f = CellFrame(1, 0, row * kBannerH, kBannerW, duration);
            f.sourceHeight = kBannerH;
            f.pivotY = kBannerH / 2;
            seq.frames.push_back(f);
            file.records.push_back(PatternRecord::Action(ids[i], seq));
            continue;
        }
        if (ids[i] == 20) {
            PatternFrame f = CellFrame(2, 0, 0, kRoundFrameW, duration);
            f.sourceHeight = kRoundFrameH;
            f.pivotY = kRoundFrameH / 2;
            seq.frames.push_back(f);
            file.records.push_back(PatternRecord::Action(ids[i], seq));
            continue;
        }
        if (ids[i] == 21 || ids[i] == 22) {
            PatternFrame f = CellFrame(3, 0, 0, kBurstW, duration);
            f.sourceHeight = kBurstH;
            f.pivotY = kBurstH / 2;
            seq.frames.push_back(f);
            file.records.push_back(PatternRecord::Action(ids[i], seq));
            continue;
        }
        seq.frames.push_back(CellFrame(0, cx, cy, kCell, duration));
        file.records.push_back(PatternRecord::Action(ids[i], seq));
    }
    std::vector<ArchiveEntry> entries = {
        {"data/infoEffect/info00.bmp", EncodeBitmap32(kSheetW, kSheetH, sheet)},
        {"data/infoEffect/info01.bmp", EncodeBitmap32(kBannerW, kBannerSheetH, banners)},
        {"data/infoEffect/info02.bmp",
         EncodeBitmap32(kRoundFrameW, kRoundFrameH, RoundCallFrame())},
        {"data/infoEffect/info03.bmp", EncodeBitmap32(kBurstW, kBurstH, BurstFrame())},
        {"data/infoEffect/effect.pat", EncodePatternFile(file)}};
    for (auto part : {LowerLayout, ComboLayout})
        for (ArchiveEntry& e : part()) entries.push_back(std::move(e));
    // A short tone per stage track; each stage has its own pitch.
    static const int kMusic[] = {1,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43};
    constexpr uint32_t kRate = 22050;
    for (int id : kMusic) {
        char name[32];
        std::snprintf(name, sizeof name, "data/bgm/st%02d.ogg", id);
        const std::vector<int16_t> pcm = SineTone(220.0 + 5.0 * id, kRate / 2, 2, kRate, 0.2);
        entries.push_back({name, EncodeOggVorbis(pcm, 2, kRate, 0.1f)});
    }
    return entries;
}

}  // namespace tools
