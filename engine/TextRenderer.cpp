#include "engine/TextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/FileAccess.h"

static_assert(offsetof(TextStyle, height) == 264 && offsetof(TextStyle, reserved) == 276 &&
                  sizeof(TextStyle) == 296,
              "TextStyle keeps its record layout");

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

int32_t SafeAdd(int64_t a) {
    return static_cast<int32_t>(std::clamp<int64_t>(a, INT32_MIN / 2, INT32_MAX / 2));
}

class SystemGlyphFont : public GlyphFont {
public:
    explicit SystemGlyphFont(const TextStyle& style) {
        char face[sizeof(style.faceName)];
        std::memcpy(face, style.faceName, sizeof(face));
        face[sizeof(face) - 1] = '\0';
        font_ = platform::CreateFontA(style.height, 0, 0, 0, style.weight, style.italic, 0, 0,
                                      platform::kShiftJisCharset, platform::kOutTtPrecis,
                                      platform::kClipDefaultPrecis, platform::kProofQuality,
                                      platform::kFfModern | platform::kFixedPitch, face);
        dc_ = platform::GetDC(g_module.window);
        old_ = platform::SelectObject(dc_, font_);
        platform::TextMetrics metrics;
        if (platform::GetTextMetricsA(dc_, &metrics)) ascent_ = metrics.ascent;
    }
    ~SystemGlyphFont() override {
        platform::SelectObject(dc_, old_);
        platform::DeleteObject(font_);
        platform::ReleaseDC(g_module.window, dc_);
    }
    bool IsValid() const { return font_ != nullptr; }

    int32_t Ascent() const override { return ascent_; }

    bool GetGlyph(uint32_t code, platform::GlyphMetrics* metrics,
                  std::vector<uint8_t>* bits) override {
        const platform::Mat2 identity;
        uint32_t size = platform::GetGlyphOutlineA(dc_, code, platform::kGgoGray4Bitmap, metrics, 0,
                                                   nullptr, &identity);
        if (size == platform::kGdiError) return false;
        bits->resize(size);
        if (size == 0) return true;
        return platform::GetGlyphOutlineA(dc_, code, platform::kGgoGray4Bitmap, metrics, size,
                                          bits->data(), &identity) != platform::kGdiError;
    }

private:
    platform::FontHandle font_ = nullptr;
    platform::FontHandle old_ = nullptr;
    platform::DcHandle dc_ = nullptr;
    int32_t ascent_ = 0;
};

class SystemSource : public GlyphSource {
public:
    std::unique_ptr<GlyphFont> CreateFont(const TextStyle& style) override {
        auto font = std::make_unique<SystemGlyphFont>(style);
        if (!font->IsValid()) return nullptr;
        return font;
    }
};

}  // namespace

GlyphSource& SystemGlyphSource() {
    static SystemSource source;
    return source;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

TextStyle::TextStyle()
    : faceName{},
      topRed(0),
      bottomRed(0),
      topGreen(0),
      bottomGreen(0),
      topBlue(0),
      bottomBlue(0),
      height(0),
      weight(400),
      italic(0),
      outline(0),
      wrap(0),
      reserved(100000),
      offsetX(0),
      offsetY(0),
      charSpacing(0),
      lineSpacing(0) {}

void TextStyle::SetFace(const char* cp932Face) {
    std::memset(faceName, 0, sizeof(faceName));
    if (cp932Face) std::strncpy(faceName, cp932Face, sizeof(faceName) - 1);
}

void TextStyle::SetGradient(uint8_t topR, uint8_t topG, uint8_t topB, uint8_t bottomR,
                            uint8_t bottomG, uint8_t bottomB) {
    topRed = topR;
    topGreen = topG;
    topBlue = topB;
    bottomRed = bottomR;
    bottomGreen = bottomG;
    bottomBlue = bottomB;
}

TextRenderer::TextRenderer() : source_(&SystemGlyphSource()) {}

TextRenderer::~TextRenderer() { Release(); }

void TextRenderer::SetGlyphSource(GlyphSource* source) {
    source_ = source ? source : &SystemGlyphSource();
}

std::vector<uint32_t> TextRenderer::BuildGradient(int32_t height, uint8_t r0, uint8_t g0,
                                                  uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1) {
    // A height of 1 (or less) has no second row to run to: one entry, the top.
    int32_t rows = std::max(1, height);
    std::vector<uint32_t> table(static_cast<size_t>(rows));
    int32_t last = rows - 1;
    for (int32_t i = 0; i < rows; ++i) {
        auto step = [&](int32_t from, int32_t to) {
            return static_cast<uint32_t>(last == 0 ? from : from + (to - from) * i / last);
        };
        table[static_cast<size_t>(i)] = Rgb(step(r0, r1), step(g0, g1), step(b0, b1));
    }
    return table;
}

void TextRenderer::SetStyle(const TextStyle& style) {
    style_ = style;
    pushedGradient_.clear();
    flatColor_ = Rgb(style.topRed, style.topGreen, style.topBlue);
    if (style.topRed == style.bottomRed && style.topGreen == style.bottomGreen &&
        style.topBlue == style.bottomBlue) {
        styleGradient_.clear();
        gradient_ = nullptr;
    } else {
        styleGradient_ = BuildGradient(style.height, style.topRed, style.topGreen, style.topBlue,
                                       style.bottomRed, style.bottomGreen, style.bottomBlue);
        gradient_ = &styleGradient_;
    }
}

void TextRenderer::SetTarget(uint32_t* pixels, int32_t width, int32_t height, int32_t pitch) {
    target_ = Target{};
    target_.base = pixels;
    target_.pitch = std::max(0, pitch);
    target_.width = width;
    target_.height = height;
    target_.baseWidth = std::clamp(width, 0, target_.pitch);
    target_.baseHeight = std::max(0, height);
}

void TextRenderer::PushColor(uint8_t r, uint8_t g, uint8_t b) {
    if (styleGradient_.empty() || tagRules_ == GlyphTagRules::kEarlier) {
        gradient_ = nullptr;
        flatColor_ = Rgb(r, g, b);
        return;
    }
    pushedGradient_ =
        BuildGradient(style_.height, style_.topRed, style_.topGreen, style_.topBlue, r, g, b);
    gradient_ = &pushedGradient_;
}

void TextRenderer::ResetColor() {
    pushedGradient_.clear();
    gradient_ = styleGradient_.empty() ? nullptr : &styleGradient_;
    flatColor_ = Rgb(style_.topRed, style_.topGreen, style_.topBlue);
}

bool TextRenderer::CreateFont() {
    font_ = source_->CreateFont(style_);
    ascent_ = font_ ? font_->Ascent() : 0;
    penX_ = SafeAdd(int64_t{style_.outline} + style_.offsetX);
    penY_ = SafeAdd(int64_t{style_.outline} + style_.offsetY);
    accent_ = false;
    rubyPending_ = false;
    rubyText_.clear();
    // Also the flat colour: a colour tag left open must not tint the next text.
    ResetColor();
    return font_ != nullptr;
}

void TextRenderer::ReleaseFont() {
    ResetColor();
    font_.reset();
}

void TextRenderer::Release() {
    styleGradient_.clear();
    styleGradient_.shrink_to_fit();
    pushedGradient_.clear();
    pushedGradient_.shrink_to_fit();
    gradient_ = nullptr;
    rubyPending_ = false;
    rubyText_.clear();
    rubyText_.shrink_to_fit();
    scratch_.clear();
    scratch_.shrink_to_fit();
}

void TextRenderer::RenderText(const char* text, int32_t* usedWidth, int32_t* usedHeight) {
    if (usedWidth) *usedWidth = 0;
    if (usedHeight) *usedHeight = 0;
    drewAny_ = false;
    usedRight_ = 0;
    usedBottom_ = 0;
    if (!text || !target_.base || target_.baseWidth <= 0 || target_.baseHeight <= 0) return;

    bool outlined = style_.outline != 0;
    if (outlined) {
        scratch_.assign(
            static_cast<size_t>(target_.baseHeight) * static_cast<size_t>(target_.pitch), 0);
        draw_ = scratch_.data();
    } else {
        draw_ = target_.base;
    }

    CreateFont();
    size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (IsShiftJisLeadByte(b)) {
            if (i + 1 >= length) break;  // a lone lead byte at the end
            DrawGlyph(static_cast<uint32_t>(b) << 8 | static_cast<uint8_t>(text[i + 1]));
            i += 2;
            continue;
        }
        ++i;
        if (b == '<') {
            i += ParseTag(text + i, length - i);
            continue;
        }
        DrawGlyph(b);
    }
    ReleaseFont();

    if (outlined) {
        ApplyOutline(scratch_.data(), target_.base, target_.baseWidth, target_.baseHeight,
                     target_.pitch);
        scratch_.clear();
    }
    draw_ = nullptr;
    if (usedWidth) *usedWidth = usedRight_;
    if (usedHeight) *usedHeight = usedBottom_;
}

void TextRenderer::NewLine() {
    penX_ = SafeAdd(int64_t{style_.outline} + style_.offsetX);
    penY_ = SafeAdd(int64_t{penY_} + style_.lineSpacing + style_.height);
}

uint32_t TextRenderer::RowColor(int32_t row) const {
    if (!gradient_ || gradient_->empty()) return flatColor_;
    int32_t last = static_cast<int32_t>(gradient_->size()) - 1;
    return (*gradient_)[static_cast<size_t>(std::clamp(row, 0, last))];
}

void TextRenderer::Put(int32_t x, int32_t y, uint32_t argb) {
    int64_t bx = int64_t{target_.originX} + x;
    int64_t by = int64_t{target_.originY} + y;
    if (bx < 0 || by < 0 || bx >= target_.baseWidth || by >= target_.baseHeight) return;
    draw_[by * target_.pitch + bx] = argb;
}

void TextRenderer::Raise(int32_t right, int32_t bottom) {
    drewAny_ = true;
    usedRight_ = std::max(usedRight_, right);
    usedBottom_ = std::max(usedBottom_, bottom);
}

void TextRenderer::DrawGlyph(uint32_t code) {
    platform::GlyphMetrics m;
    if (!font_ || !font_->GetGlyph(code, &m, &bits_)) return;
    int32_t boxW = static_cast<int32_t>(std::min<uint32_t>(m.blackBoxX, 1u << 16));
    int32_t boxH = static_cast<int32_t>(std::min<uint32_t>(m.blackBoxY, 1u << 16));
    int32_t left = SafeAdd(int64_t{penX_} + m.originX);
    int32_t top = SafeAdd(int64_t{penY_} + ascent_ - m.originY);
    if (top + boxH >= target_.height) return;
    if (left + boxW > target_.width) {
        if (!style_.wrap) return;
        NewLine();
        left = SafeAdd(int64_t{penX_} + m.originX);
        top = SafeAdd(int64_t{penY_} + ascent_ - m.originY);
        // The new line is below the buffer: dropped like any text there.
        if (top + boxH >= target_.height) return;
    }

    size_t stride = (static_cast<size_t>(boxW) + 3) & ~size_t{3};
    for (int32_t y = 0; y < boxH; ++y) {
        uint32_t color = RowColor(top + y - penY_);
        size_t row = static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < boxW; ++x) {
            size_t at = row + static_cast<size_t>(x);
            uint32_t level = at < bits_.size() ? std::min<uint32_t>(bits_[at], 16) : 0;
            Put(left + x, top + y, (level * 255 / 16) << 24 | color);
        }
    }
    if (accent_)
        DrawAccentDot(SafeAdd(int64_t{penX_} + m.cellIncX / 2),
                      SafeAdd(int64_t{penY_} - style_.height));
    penX_ = SafeAdd(int64_t{penX_} + m.cellIncX + style_.charSpacing);
    // A wrapped glyph counts where it was drawn: its place before the wrap
    // lies past the right edge and above the line it ended on.
    Raise(left + boxW, top + boxH);
}

void TextRenderer::DrawAccentDot(int32_t x, int32_t y) {
    platform::GlyphMetrics m;
    std::vector<uint8_t>& bits = bits_;  // the glyph's own bitmap is drawn by now
    if (!font_ || !font_->GetGlyph('.', &m, &bits)) return;
    int32_t boxW = static_cast<int32_t>(std::min<uint32_t>(m.blackBoxX, 1u << 16));
    int32_t boxH = static_cast<int32_t>(std::min<uint32_t>(m.blackBoxY, 1u << 16));
    int32_t left = x - boxW / 2;
    int32_t top = SafeAdd(int64_t{y} + ascent_ - m.originY);
    if (top < 0 || top + boxH > target_.height) return;
    uint32_t color = gradient_ && !gradient_->empty() ? gradient_->front() : flatColor_;
    size_t stride = (static_cast<size_t>(boxW) + 3) & ~size_t{3};
    for (int32_t row = 0; row < boxH; ++row) {
        for (int32_t col = 0; col < boxW; ++col) {
            size_t at = static_cast<size_t>(row) * stride + static_cast<size_t>(col);
            uint32_t level = at < bits.size() ? std::min<uint32_t>(bits[at], 16) : 0;
            // Only the dot's ink: its box reaches into the line above.
            if (level) Put(left + col, top + row, (level * 255 / 16) << 24 | color);
        }
    }
}

size_t TextRenderer::ParseTag(const char* text, size_t length) {
    const char* end = static_cast<const char*>(std::memchr(text, '>', length));
    if (!end) return length;
    size_t tagLength = static_cast<size_t>(end - text);

    std::string tokens[2];
    size_t count = 0;
    size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '=' || c == '\t' || c == '\n'; };
    while (i < tagLength && count < 2) {
        while (i < tagLength && separator(text[i])) ++i;
        size_t start = i;
        while (i < tagLength && !separator(text[i])) ++i;
        if (i > start) tokens[count++].assign(text + start, i - start);
    }
    const std::string& name = tokens[0];
    bool argument = count >= 2;

    if (name == "br") {
        NewLine();
    } else if (name == "ruby") {
        if (argument) {
            rubyPending_ = true;
            rubyText_ = tokens[1];
            rubyX_ = penX_;
            rubyY_ = penY_;
        }
    } else if (name == "/ruby") {
        if (rubyPending_) DrawRuby();
        rubyPending_ = false;
        rubyText_.clear();
    } else if (name == "accent") {
        accent_ = true;
    } else if (name == "/accent") {
        accent_ = false;
    } else if (name == "color") {
        if (argument) {
            // Missing digits count as 0.
            char d[6] = {};
            std::memcpy(d, tokens[1].data(), std::min<size_t>(6, tokens[1].size()));
            PushColor(static_cast<uint8_t>(HexDigitValue(d[0]) * 16 + HexDigitValue(d[1])),
                      static_cast<uint8_t>(HexDigitValue(d[2]) * 16 + HexDigitValue(d[3])),
                      static_cast<uint8_t>(HexDigitValue(d[4]) * 16 + HexDigitValue(d[5])));
        }
    } else if (name == "/color") {
        ResetColor();
    }
    return tagLength + 1;
}

void TextRenderer::DrawRuby() {
    int32_t rubyHeight = style_.height / 3;
    if (rubyHeight <= 0 || rubyY_ < rubyHeight) return;

    TextStyle style;
    std::memcpy(style.faceName, style_.faceName, sizeof(style.faceName));
    style.height = rubyHeight;
    style.SetColors(style_.topRed, style_.topGreen, style_.topBlue);

    // Spread the ruby evenly over the base text drawn since the ruby tag.
    int64_t baseWidth = int64_t{penX_} - style_.charSpacing - rubyX_;
    if (baseWidth > 0) {
        int64_t characters = 0;
        for (size_t i = 0; i < rubyText_.size(); ++i, ++characters)
            if (IsShiftJisLeadByte(static_cast<uint8_t>(rubyText_[i])) && i + 1 < rubyText_.size())
                ++i;
        int64_t natural = int64_t{rubyHeight} * static_cast<int64_t>(rubyText_.size()) / 2;
        int32_t spread = SafeAdd((baseWidth - natural) / (characters + 1));
        style.offsetX = spread;
        style.charSpacing = spread;
    }

    TextRenderer ruby;
    ruby.source_ = source_;
    ruby.SetStyle(style);
    // Same buffer (the scratch one when outlined, so the ruby is outlined
    // too), same extent, from the ruby's origin; writes stay clipped to the
    // whole buffer.
    ruby.target_ = target_;
    ruby.target_.base = draw_;
    ruby.target_.originX = SafeAdd(int64_t{target_.originX} + rubyX_);
    ruby.target_.originY = SafeAdd(int64_t{target_.originY} + rubyY_ - rubyHeight);
    // The ruby's own outputs would restart this render's measurement at 0
    // and in the ruby's coordinates; its extent is added in ours instead.
    ruby.RenderText(rubyText_.c_str(), nullptr, nullptr);
    if (ruby.drewAny_) Raise(rubyX_ + ruby.usedRight_, rubyY_ - rubyHeight + ruby.usedBottom_);
    ruby.Release();
}

void TextRenderer::ApplyOutline(const uint32_t* scratch, uint32_t* target, int32_t width,
                                int32_t height, int32_t pitch) {
    if (!scratch || !target || height <= 2 || width <= 2) return;
    auto alpha = [](uint32_t p) { return p >> 24; };
    for (int32_t y = 1; y < height - 1; ++y) {
        const uint32_t* s = scratch + static_cast<ptrdiff_t>(y) * pitch;
        uint32_t* t = target + static_cast<ptrdiff_t>(y) * pitch;
        for (int32_t x = 1; x < width - 1; ++x) {
            uint32_t p = s[x];
            uint32_t a = alpha(p);
            if (a != 0) {
                uint32_t f = a < 223 ? a + 33 : 256;
                uint32_t r = ((p >> 16) & 0xFF) * f / 256;
                uint32_t g = ((p >> 8) & 0xFF) * f / 256;
                uint32_t b = (p & 0xFF) * f / 256;
                t[x] = 0xFF000000u | r << 16 | g << 8 | b;
            } else {
                uint32_t m = std::max(
                    {alpha(s[x - 1]), alpha(s[x + 1]), alpha(s[x - pitch]), alpha(s[x + pitch])});
                t[x] = (t[x] & 0x00FFFFFFu) | m << 24;
            }
        }
    }
}
