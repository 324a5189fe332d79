// Glyph text: arbitrary code page 932 text with tags, under an arbitrary
// style, drawn into a small target inside a guarded buffer. Glyphs come from
// a stand-in whose metrics follow the character code (boxes left of the pen,
// above the line, wider than the target), or, when the first byte asks, from
// the system's font.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/TextRenderer.h"
#include "platform/Text.h"

namespace {

class OddGlyphs : public GlyphSource {
    class Font : public GlyphFont {
    public:
        explicit Font(int32_t height) : height_(height) {}
        int32_t Ascent() const override { return height_ * 3 / 4; }
        bool GetGlyph(uint32_t code, platform::GlyphMetrics* m,
                      std::vector<uint8_t>* bits) override {
            if (code % 29 == 7) return false;
            m->blackBoxX = code % 37;
            m->blackBoxY = (code >> 3) % 41;
            m->originX = static_cast<int32_t>(code % 13) - 6;
            m->originY = static_cast<int32_t>((code >> 5) % 53) - 10;
            m->cellIncX = static_cast<int16_t>(static_cast<int32_t>(code % 19) - 4);
            size_t stride = (m->blackBoxX + 3) & ~3u;
            // Sometimes short, as a blank glyph is.
            bits->assign(code % 5 == 0 ? 0 : stride * m->blackBoxY,
                         static_cast<uint8_t>(code % 17));
            return true;
        }

    private:
        int32_t height_;
    };

public:
    std::unique_ptr<GlyphFont> CreateFont(const TextStyle& style) override {
        return std::make_unique<Font>(style.height);
    }
};

constexpr uint32_t kGuard = 0xA5A5A5A5u;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    static OddGlyphs odd;
    static const std::string face = platform::Utf8ToCp932("ＭＳ ゴシック");

    TextStyle style;
    style.SetFace(face.c_str());
    bool realFont = data[0] & 1;
    style.height = static_cast<int8_t>(data[1]) % (realFont ? 33 : 64);
    style.SetGradient(data[2], data[3], data[4], data[5], data[6], data[7]);
    style.outline = data[8] % 4;
    style.wrap = data[8] & 4;
    style.italic = data[8] & 8;
    style.weight = data[8] & 16 ? 700 : 400;
    style.offsetX = static_cast<int8_t>(data[9]) % 24;
    style.offsetY = static_cast<int8_t>(data[10]) % 24;
    style.charSpacing = static_cast<int8_t>(data[11]) % 16;
    style.lineSpacing = static_cast<int8_t>(data[11] >> 4) - 4;
    std::string text(reinterpret_cast<const char*>(data + 12),
                     size - 12);  // a zero byte ends it early

    const int32_t width = 37 + data[0] % 8, height = 23, pitch = 48, margin = 4;
    std::vector<uint32_t> buffer(static_cast<size_t>(pitch) * (height + 2 * margin), kGuard);
    uint32_t* target = buffer.data() + margin * pitch;
    for (int32_t y = 0; y < height; ++y)
        std::memset(target + y * pitch, 0, sizeof(uint32_t) * width);

    TextRenderer renderer;
    if (!realFont) renderer.SetGlyphSource(&odd);
    renderer.SetStyle(style);
    renderer.SetTarget(target, width, height, pitch);
    int32_t usedWidth = -1, usedHeight = -1;
    renderer.RenderText(text.c_str(), &usedWidth, &usedHeight);
    renderer.Release();

    for (int32_t y = 0; y < height + 2 * margin; ++y)
        for (int32_t x = 0; x < pitch; ++x) {
            bool inside = y >= margin && y < margin + height && x < width;
            if (!inside && buffer[static_cast<size_t>(y) * pitch + x] != kGuard) __builtin_trap();
        }
    if (usedWidth < 0 || usedHeight < 0) __builtin_trap();
    return 0;
}
