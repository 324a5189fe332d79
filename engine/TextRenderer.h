// Glyph text: code page 932 text with inline tags drawn glyph by glyph into a
// 32-bit ARGB buffer (usually a freshly locked, cleared texture level), with
// a vertical two-colour gradient, an optional outline, wrapping, colour tags,
// emphasis dots and ruby.
//
// Tags: <br> new line; <ruby TEXT>base</ruby> small reading text spread over
// the base; <accent>...</accent> a dot above every glyph; <color RRGGBB> (or
// <color=RRGGBB>) ... </color>. Colours do not nest: </color> returns to the
// style. A '<' without a closing '>' ends the text.
//
// The two games differ in one tag: the later game's colour tag runs the
// style's gradient from its top colour to the tag's colour, the earlier
// game's draws the span flat in the tag's colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"

// The look of a text; a plain record, copied as a whole.
struct TextStyle {
    char faceName[256];  // code page 932, zero-terminated
    uint8_t topRed;
    uint8_t bottomRed;
    uint8_t topGreen;
    uint8_t bottomGreen;
    uint8_t topBlue;
    uint8_t bottomBlue;
    int32_t height;  // font cell height in pixels; also the line height and the gradient's rows
    int32_t weight;
    uint8_t italic;
    uint8_t outline;  // 0 none; else outlined, and the pen starts this far right and down
    uint8_t
        wrap;  // 0: a glyph that would cross the right edge is dropped; else it starts a new line
    int32_t reserved;  // 100000; not used by the renderer
    int32_t offsetX;   // pen start after the outline margin; x is also every new line's start
    int32_t offsetY;
    int32_t charSpacing;  // added to every advance
    int32_t lineSpacing;  // added to the height at every new line

    // Weight 400, no italic, outline or wrap, offsets and spacings 0. The face
    // and the colours are the owner's to set; they start empty and black.
    TextStyle();
    void SetFace(const char* cp932Face);
    void SetColors(uint8_t r, uint8_t g, uint8_t b) { SetGradient(r, g, b, r, g, b); }
    void SetGradient(uint8_t topR, uint8_t topG, uint8_t topB, uint8_t bottomR, uint8_t bottomG,
                     uint8_t bottomB);
};

enum class GlyphTagRules { kLater, kEarlier };

// One font opened for the length of a render.
class GlyphFont {
public:
    virtual ~GlyphFont() = default;
    virtual int32_t Ascent() const = 0;
    // Metrics and the 17-level coverage bitmap (rows padded to 4 bytes; empty
    // for a blank glyph) of a code page 932 character; false when the font
    // cannot produce it.
    virtual bool GetGlyph(uint32_t code, platform::GlyphMetrics* metrics,
                          std::vector<uint8_t>* bits) = 0;
};

// Where fonts come from: the system's fonts, or a stand-in in tests.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Null when no font could be made; the render then draws nothing.
    virtual std::unique_ptr<GlyphFont> CreateFont(const TextStyle& style) = 0;
};

// The system's fonts through the platform's font calls.
GlyphSource& SystemGlyphSource();

// 0..9 for the digits, 10..15 for a..f and A..F, 0 for anything else.
int HexDigitValue(char c);

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Null restores the system's fonts. The source must outlive the renderer.
    void SetGlyphSource(GlyphSource* source);

    // For the texts rendered from now on; the later game's by default.
    void SetTagRules(GlyphTagRules rules) { tagRules_ = rules; }

    void SetStyle(const TextStyle& style);
    const TextStyle& GetStyle() const { return style_; }
    // 32-bit pixels, pitch in pixels.
    void SetTarget(uint32_t* pixels, int32_t width, int32_t height, int32_t pitch);
    // Draws a zero-terminated text. The outputs (either may be null) receive
    // the largest right and bottom edges of the glyphs drawn, 0 when none.
    void RenderText(const char* text, int32_t* usedWidth, int32_t* usedHeight);

    void PushColor(uint8_t r, uint8_t g, uint8_t b);
    void ResetColor();
    bool CreateFont();
    void ReleaseFont();
    // Frees the tables, the ruby text and the scratch buffer.
    void Release();

    // The outline pass: scratch holds the drawn text; every inner pixel of
    // the target becomes the darkened text, or, next to text, black with the
    // neighbours' largest alpha. The outermost rows and columns stay.
    static void ApplyOutline(const uint32_t* scratch, uint32_t* target, int32_t width,
                             int32_t height, int32_t pitch);

private:
    struct Target {
        uint32_t* base = nullptr;  // the whole buffer: every write is clipped to it
        int32_t baseWidth = 0;
        int32_t baseHeight = 0;
        int32_t originX = 0;  // this renderer's (0, 0) within the buffer
        int32_t originY = 0;
        int32_t width = 0;  // the extent the layout rules measure against
        int32_t height = 0;
        int32_t pitch = 0;
    };

    void DrawGlyph(uint32_t code);
    void DrawAccentDot(int32_t x, int32_t y);
    // Consumes the tag after a '<' up to and including its '>' (the whole
    // rest when there is none); returns the bytes consumed.
    size_t ParseTag(const char* text, size_t length);
    void DrawRuby();
    void NewLine();
    uint32_t RowColor(int32_t row) const;
    void Put(int32_t x, int32_t y, uint32_t argb);
    void Raise(int32_t right, int32_t bottom);
    static std::vector<uint32_t> BuildGradient(int32_t height, uint8_t r0, uint8_t g0, uint8_t b0,
                                               uint8_t r1, uint8_t g1, uint8_t b1);

    GlyphSource* source_;
    std::unique_ptr<GlyphFont> font_;
    TextStyle style_;
    GlyphTagRules tagRules_ = GlyphTagRules::kLater;
    int32_t penX_ = 0;
    int32_t penY_ = 0;
    int32_t ascent_ = 0;
    Target target_;
    uint32_t* draw_ = nullptr;  // the buffer glyphs go to: the target's, or the outline scratch
    std::vector<uint32_t> scratch_;
    std::vector<uint32_t> styleGradient_;  // empty: flat colour
    // Colours do not nest, so only the latest colour tag's table matters.
    std::vector<uint32_t> pushedGradient_;
    const std::vector<uint32_t>* gradient_ = nullptr;  // current; null: flat colour
    uint32_t flatColor_ = 0;                           // 0x00RRGGBB
    bool accent_ = false;
    bool rubyPending_ = false;
    std::string rubyText_;
    int32_t rubyX_ = 0;
    int32_t rubyY_ = 0;
    // Extent of what this render drew.
    bool drewAny_ = false;
    int32_t usedRight_ = 0;
    int32_t usedBottom_ = 0;
    std::vector<uint8_t> bits_;
};
