// Fonts and glyph bitmaps: the handful of GDI-shaped calls the text renderer
// makes, over FreeType and fontconfig. Font handles and device contexts may be
// used from any thread; FreeType itself runs under one lock and every sized
// font keeps a cache of the glyphs it has produced.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum : int32_t { kFwLight = 300, kFwNormal = 400, kFwBold = 700 };
enum : uint32_t {
    kShiftJisCharset = 128,
    kOutTtPrecis = 4,
    kClipDefaultPrecis = 0,
    kProofQuality = 2,
    kFixedPitch = 1,
    kFfModern = 0x30,
    kGgoMetrics = 0,
    kGgoGray4Bitmap = 5,  // one byte per pixel, levels 0..16, rows padded to 4 bytes
    kGdiError = 0xFFFFFFFFu,
};

struct FontObject;
struct DeviceContext;
using FontHandle = FontObject*;
using DcHandle = DeviceContext*;

struct TextMetrics {
    int32_t height = 0;  // ascent + descent: the cell height asked for
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t charSet = 0;
};

struct GlyphMetrics {
    uint32_t blackBoxX = 0;  // bitmap width and height; 1 x 1 for a blank glyph
    uint32_t blackBoxY = 0;
    int32_t originX = 0;   // pen to the box's left edge
    int32_t originY = 0;   // baseline up to the box's top edge
    int16_t cellIncX = 0;  // advance
    int16_t cellIncY = 0;
};

// 16.16 fixed point 2 x 2 matrix; only the identity is supported.
struct Fixed {
    uint16_t fract = 0;
    int16_t value = 0;
};
struct Mat2 {
    Fixed m11{0, 1}, m12{0, 0}, m21{0, 0}, m22{0, 1};
};

// height > 0: cell height (ascent + descent) in pixels; < 0: em height; 0: 16.
// The face name is code page 932. Fonts are fixed-pitch Japanese faces: the
// face names the games use map to IPAGothic; others fall back to it with one
// note on standard error per name. Null when no font file can be opened.
FontHandle CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                       int32_t weight, uint32_t italic, uint32_t underline, uint32_t strikeOut,
                       uint32_t charSet, uint32_t outPrecision, uint32_t clipPrecision,
                       uint32_t quality, uint32_t pitchAndFamily, const char* faceName);
bool DeleteObject(FontHandle font);

// A drawing context with one selected font. The window is not needed here.
DcHandle GetDC(void* window);
int ReleaseDC(void* window, DcHandle dc);
// Returns the font selected before (null at first).
FontHandle SelectObject(DcHandle dc, FontHandle font);
bool GetTextMetricsA(DcHandle dc, TextMetrics* out);

// Glyph of a code page 932 character (lead byte * 256 + trail byte, or one
// byte; sign-extended single bytes are accepted). Format kGgoGray4Bitmap with
// a null buffer or size 0 returns the bitmap's size; with a buffer of at
// least that size it also copies the bitmap. kGgoMetrics fills only the
// metrics. A blank glyph has a 1 x 1 box and a bitmap of size 0. kGdiError
// when the character does not convert, the context has no font, the format or
// transform is unsupported, or the buffer is too small.
uint32_t GetGlyphOutlineA(DcHandle dc, uint32_t character, uint32_t format, GlyphMetrics* metrics,
                          uint32_t bufferSize, void* buffer, const Mat2* transform);

// The font file a face name resolves to (tests and diagnostics); empty when none.
std::string FontFileForFace(const char* faceName);

}  // namespace platform
