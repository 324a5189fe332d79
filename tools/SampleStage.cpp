#include "tools/SampleStage.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/PatternFormat.h"

namespace tools {

namespace stage {
namespace {

// 3 x 5 glyphs of the digits.
constexpr const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
};

// A 32-bit picture being painted.
struct Picture {
    Image image;
    Picture(int w, int h, uint32_t fill) : image(Image::Blank(32, w, h)) {
        for (uint32_t& p : image.pixels) p = fill;
    }
    void Fill(int x, int y, int w, int h, uint32_t argb) {
        for (int j = y; j < y + h && j < image.height; ++j)
            for (int i = x; i < x + w && i < image.width; ++i)
                if (i >= 0 && j >= 0) image.At(i, j) = argb;
    }
    // A number in glyphs of 3 x 5 cells of size s, its top-left at (x, y).
    void Number(int value, int x, int y, int s, uint32_t argb) {
        const std::string text = std::to_string(value);
        for (size_t n = 0; n < text.size(); ++n)
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigits[text[n] - '0'][row * 3 + col] == '1')
                        Fill(x + static_cast<int>(n) * 4 * s + col * s, y + row * s, s, s, argb);
    }
    std::vector<uint8_t> Converted() const { return EncodeConvertedImage(image); }
    std::vector<uint8_t> Bitmap() const {
        return EncodeBitmap32(image.width, image.height, image.pixels);
    }
};

// A distinct opaque colour per stage.
uint32_t StageColour(int stage) {
    const uint32_t h = static_cast<uint32_t>(stage) * 2654435761u;
    return 0xFF000000u | (0x40 + (h >> 8 & 0x7F)) << 16 | (0x40 + (h >> 16 & 0x7F)) << 8 |
           (0x40 + (h >> 24 & 0x7F));
}

std::string Cv2(const std::string& bmpName) {
    return bmpName.substr(0, bmpName.size() - 4) + ".cv2";
}

// A 256 x 256 tile: the stage colour, lighter on every other cell, a rule
// along its top and left, and the stage number.
std::vector<uint8_t> Tile(int stage, int row, int column) {
    const uint32_t base = StageColour(stage);
    const uint32_t fill = (row + column) % 2 ? base : (base | 0x00202020u);
    Picture p(256, 256, fill);
    p.Fill(0, 0, 256, 2, 0xFF000000u);
    p.Fill(0, 0, 2, 256, 0xFF000000u);
    p.Number(stage, 88, 98, 12, 0xFFFFFFFFu);
    return p.Converted();
}

void AddTiles(std::vector<ArchiveEntry>& out, int stage, bool grid, int count,
              const char* prefix = "0000") {
    char name[80];
    for (int i = 0; i < count; ++i) {
        const int row = i / 6, column = i % 6;
        if (grid)
            std::snprintf(name, sizeof name, "data/background/BG%02d/%s[%02d][%02d].cv2", stage,
                          prefix, row + 1, column + 1);
        else
            std::snprintf(name, sizeof name, "data/background/BG%02d/%s_%02d.cv2", stage, prefix,
                          i);
        out.push_back({name, Tile(stage, row, column)});
    }
}

// A part picture: a framed block in the colour, converted.
void AddPart(std::vector<ArchiveEntry>& out, const std::string& bmpName, int w, int h,
             uint32_t argb) {
    Picture p(w, h, argb);
    p.Fill(0, 0, w, 1, 0xFFFFFFFFu);
    p.Fill(0, h - 1, w, 1, 0xFFFFFFFFu);
    out.push_back({Cv2(bmpName), p.Converted()});
}

void StageParts(std::vector<ArchiveEntry>& out) {
    char name[80];
    for (int n = 0; n < 16; ++n) {
        const uint32_t glow = 0xFF000000u | static_cast<uint32_t>(0x10 * n) << 8 | 0x600000u;
        std::snprintf(name, sizeof name, "data/background/BG02/left/a%02d.bmp", n);
        AddPart(out, name, 32, 48, glow);
        std::snprintf(name, sizeof name, "data/background/BG02/center/b%02d.bmp", n);
        AddPart(out, name, 48, 48, glow);
        std::snprintf(name, sizeof name, "data/background/BG02/right/c%02d.bmp", n);
        AddPart(out, name, 32, 48, glow);
    }
    {
        // A cloud band that fades out downward, tileable across.
        Picture cloud(640, 192, 0);
        for (int y = 0; y < 192; ++y)
            cloud.Fill(0, y, 640, 1, static_cast<uint32_t>(200 - y) << 24 | 0xF0F0F0u);
        out.push_back({"data/background/BG04/cloud2.cv2", cloud.Converted()});
    }
    for (const char* s : {"12", "36", "37"}) {
        AddPart(out, std::string("data/background/BG") + s + "/tori1.bmp", 24, 96, 0xFFE0E0D0u);
        if (std::string(s) != "37")
            AddPart(out, std::string("data/background/BG") + s + "/tori2.bmp", 24, 96, 0xFFD0D0C0u);
    }
    for (const char* s : {"36", "37", "38"}) {
        AddPart(out, std::string("data/background/BG") + s + "/clowd_l.bmp", 512, 128, 0xC0FFFFFFu);
        AddPart(out, std::string("data/background/BG") + s + "/clowd_s.bmp", 256, 64, 0xC0F0F0FFu);
    }
    AddPart(out, "data/background/BG16/0001.bmp", 256, 256, 0xFF2040A0u);
    AddPart(out, "data/background/BG16/0002.bmp", 256, 256, 0xFF4020A0u);
    AddPart(out, "data/background/BG16/0003.bmp", 128, 128, 0xFF203060u);
    AddPart(out, "data/background/BG16/0004.bmp", 64, 64, 0xFFFFE080u);
    AddPart(out, "data/background/BG33/0001.bmp", 1400, 64, 0xFF304050u);
    AddPart(out, "data/background/BG33/0002.bmp", 700, 64, 0xFF506070u);
    AddPart(out, "data/background/BG34/0001.bmp", 1400, 240, 0xFF808890u);
    AddPart(out, "data/background/BG34/0002.bmp", 700, 230, 0xFF406080u);
    AddPart(out, "data/background/BG34/0003.bmp", 700, 480, 0xFF304858u);
    AddPart(out, "data/background/BG34/0004.bmp", 64, 64, 0xFF8080FFu);
    for (int n = 0; n < 30; ++n) {
        std::snprintf(name, sizeof name, "data/background/BG34/object/objectFa%03d.bmp", n);
        AddPart(out, name, 48, 48, 0xFF000000u | static_cast<uint32_t>(0x100008u * n));
    }
}

// A vertical sky gradient whose colours depend on the picture number.
std::vector<uint8_t> Sky(int number) {
    const int w = 256, h = 128;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    const uint32_t hue = static_cast<uint32_t>(number) * 37u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t r = (hue + static_cast<uint32_t>(y)) & 0xFF;
            uint32_t g = (hue * 3 + static_cast<uint32_t>(y) / 2) & 0xFF;
            uint32_t b = 160u + static_cast<uint32_t>(y * 95 / h);
            argb[static_cast<size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return EncodeBitmap24(w, h, argb);
}

// A row for every stage id 0..38: weather n shows sky picture n, no
// weather (21) none.
std::vector<uint8_t> SkyTable() {
    std::vector<std::vector<std::string>> rows;
    for (int stage = 0; stage <= 38; ++stage) {
        std::vector<std::string> row = {std::to_string(stage)};
        for (int weather = 0; weather < 22; ++weather)
            row.push_back(weather == 21 ? "-1" : std::to_string(weather));
        rows.push_back(row);
    }
    const std::string text =
        "# stage, sky picture per weather 0..21 (-1: none)\n" + EncodeCsv(rows);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Frame count, duration and loop per id, so that each rule ends its object
// its own way: the rain falls on one long frame and splashes on a short
// one, pulses and drifters loop, and 170 plays once.
struct Timing {
    int frames = 2;
    int16_t duration = 8;
    bool loop = true;
    int16_t firstDuration = 0;  // 0: as the others
};

Timing TimingOf(int id) {
    Timing t;
    if (id == 41 || id == 42) t.loop = false, t.firstDuration = 32767;
    if (id == 170) t.loop = false, t.duration = 30;
    if (id == 86 || id == 101 || id == 131 || id == 191 || id == 205 || id == 206) t.frames = 1;
    return t;
}

uint32_t WeatherColour(int id) {
    if (id <= 5 || id == 185) return 0xFFFFFFE0u;              // sun
    if (id == 41 || id == 42 || id == 11) return 0xFF90B0FFu;  // rain
    if (id >= 61 && id <= 72) return 0xFFE0F0FFu;              // mist, snow
    if (id >= 81 && id <= 86) return 0xFFC080FFu;              // aurora
    if (id >= 151 && id <= 155) return 0xFFFF90C0u;            // petals
    if (id >= 201) return 0xFFFFD080u;
    return 0xFFC0E0C0u;
}

}  // namespace
}  // namespace stage

std::vector<ArchiveEntry> SampleWeatherEffectEntries() {
    using namespace stage;
    const std::vector<int> ids = SampleWeatherEffectIds();
    const int cell = 32, columns = 16;
    const int rows = static_cast<int>((ids.size() + columns - 1) / columns);
    Picture sheet(cell * columns, cell * rows, 0);
    PatternFile file;
    file.characterVariant = false;
    file.version = 5;
    file.images = {"wx00.bmp"};
    for (size_t i = 0; i < ids.size(); ++i) {
        const int cx = static_cast<int>(i % columns) * cell,
                  cy = static_cast<int>(i / columns) * cell;
        const uint32_t colour = WeatherColour(ids[i]);
        // A soft square: opaque core, half-transparent rim.
        sheet.Fill(cx + 4, cy + 4, cell - 8, cell - 8, (colour & 0x00FFFFFFu) | 0x80000000u);
        sheet.Fill(cx + 10, cy + 10, cell - 20, cell - 20, colour);
        const Timing timing = TimingOf(ids[i]);
        PatternSequence seq;
        seq.loop = timing.loop ? 1 : 0;
        for (int n = 0; n < timing.frames; ++n) {
            seq.frames.push_back(
                CellFrame(0, cx, cy, cell,
                          n == 0 && timing.firstDuration ? timing.firstDuration : timing.duration));
        }
        file.records.push_back(PatternRecord::Action(ids[i], seq));
    }
    return {{"data/weather/effect/wx00.bmp", sheet.Bitmap()},
            {"data/weather/effect/effect.pat", EncodePatternFile(file)}};
}

std::vector<int> SampleStageIds() {
    using namespace stage;
    return {0,  1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14, 15,
            16, 17, 18, 30, 31, 32, 33, 34, 35, 36, 37, 38};
}

std::vector<int> SampleWeatherEffectIds() {
    using namespace stage;
    return {1,   2,   3,   4,   5,   11,  41,  42,  61,  62,  63,  71,  72,  81,  82,
            83,  84,  85,  86,  91,  101, 111, 121, 131, 132, 133, 141, 151, 152, 153,
            154, 155, 170, 185, 191, 192, 193, 194, 201, 202, 203, 204, 205, 206, 211};
}

std::vector<ArchiveEntry> SampleOneStageEntries(int onlyStage) {
    return SampleStageEntriesOf(onlyStage < 0 ? SampleStageIds() : std::vector<int>{onlyStage});
}

std::vector<ArchiveEntry> SampleStageEntriesOf(const std::vector<int>& stages) {
    using namespace stage;
    std::vector<ArchiveEntry> out;
    for (int stage : stages) {
        const bool grid = stage >= 30;
        if (stage == 33) {
            AddTiles(out, stage, true, 24);
        } else if (stage == 34) {
            AddTiles(out, stage, true, 30, "0000");
            AddTiles(out, stage, true, 30, "0001");
        } else {
            AddTiles(out, stage, grid, 30);
        }
    }
    StageParts(out);
    char name[32];
    for (int i = 0; i < 22; ++i) {
        std::snprintf(name, sizeof name, "data/weather/%02d.bmp", i);
        out.push_back({name, Sky(i)});
    }
    out.push_back({"data/csv/background/sky.csv", SkyTable()});
    for (ArchiveEntry& e : SampleWeatherEffectEntries()) out.push_back(std::move(e));
    return out;
}

std::vector<ArchiveEntry> SampleStageEntries() { return SampleOneStageEntries(-1); }

}  // namespace tools
