#include "platform/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"

namespace platform {

// What a FontObject holds: named (not in the anonymous namespace below), as
// FontObject is declared in the header.
namespace fontcache {

struct Face {
    FT_Face face = nullptr;
    std::string file;
    int32_t upem = 0;
    int32_t ascender = 0;   // font units, from the horizontal header
    int32_t descender = 0;  // positive
};

struct GlyphEntry {
    bool ok = false;
    GlyphMetrics metrics;
    std::vector<uint8_t> bits;  // rows padded to 4 bytes
};

struct SizedFont {
    Face* face = nullptr;
    FT_Size size = nullptr;
    int32_t ppem = 0;
    bool bold = false;
    bool italic = false;
    int32_t ascent = 0;
    int32_t descent = 0;
    std::unordered_map<uint32_t, GlyphEntry> glyphs;

    ~SizedFont() {
        if (size) FT_Done_Size(size);
    }
};

}  // namespace fontcache

using fontcache::Face;
using fontcache::GlyphEntry;
using fontcache::SizedFont;

namespace {

constexpr const char* kDefaultFamily = "IPAGothic";
constexpr int32_t kMaxPpem = 1024;  // larger requests are clamped; nothing draws text that big
constexpr size_t kMaxSizedFonts = 32;
constexpr size_t kMaxGlyphsPerFont = 8192;

// Face names the games ask for, and the family that stands in for each.
struct FaceAlias {
    const char* name;  // UTF-8
    const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"ＭＳ ゴシック", kDefaultFamily},
    {"IPAGothic", kDefaultFamily},
};

using SizedKey = std::tuple<Face*, int32_t, bool, bool>;

// Everything FreeType, fontconfig and iconv touch, under one lock. Never
// destroyed: fonts may still be released from static destructors.
struct Library {
    std::mutex mutex;
    FT_Library ft = nullptr;
    bool ftFailed = false;
    iconv_t toUtf32 = reinterpret_cast<iconv_t>(-1);
    std::map<std::string, std::unique_ptr<Face>> facesByFile;
    std::map<std::string, Face*> facesByName;  // code page 932 name → face (null: none found)
    std::map<SizedKey, std::shared_ptr<SizedFont>> sized;
};

Library& Lib() {
    static Library* lib = new Library;
    return *lib;
}

}  // namespace

struct FontObject {
    std::shared_ptr<SizedFont> sized;
    TextMetrics metrics;
};

struct DeviceContext {
    FontObject* selected = nullptr;
};

namespace {

bool EnsureFreeType(Library& lib) {
    if (lib.ft) return true;
    if (lib.ftFailed) return false;
    if (FT_Init_FreeType(&lib.ft) != 0) {
        lib.ft = nullptr;
        lib.ftFailed = true;
        std::fprintf(stderr, "font: FreeType could not start\n");
        return false;
    }
    return true;
}

// Font file and index of the best match for a family; empty file when
// fontconfig has nothing. The matched family name goes to *family.
std::string MatchFamily(const char* wanted, int* index, std::string* family) {
    std::string file;
    static const bool started = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);  // fontconfig keeps its configuration until then
        return true;
    }();
    if (!started) return file;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted));
    if (!pattern) return file;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        int idx = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
        family->clear();
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (std::strcmp(reinterpret_cast<const char*>(name), wanted) == 0 || family->empty())
                *family = reinterpret_cast<const char*>(name);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

Face* OpenFaceFile(Library& lib, const std::string& file, int index) {
    std::string key = file + "#" + std::to_string(index);
    auto it = lib.facesByFile.find(key);
    if (it != lib.facesByFile.end()) return it->second.get();
    if (!EnsureFreeType(lib)) return nullptr;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(lib.ft, file.c_str(), index, &ftFace) != 0) {
        std::fprintf(stderr, "font: cannot open %s\n", file.c_str());
        lib.facesByFile[key] = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE);
    auto face = std::make_unique<Face>();
    face->face = ftFace;
    face->file = file;
    face->upem = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 2048;
    face->ascender = ftFace->ascender;
    face->descender = -ftFace->descender;
    if (face->ascender + face->descender <= 0) {
        face->ascender = face->upem * 7 / 8;
        face->descender = face->upem - face->ascender;
    }
    Face* raw = face.get();
    lib.facesByFile[key] = std::move(face);
    return raw;
}

Face* ResolveFace(Library& lib, const char* faceName) {
    std::string name = faceName ? faceName : "";
    auto it = lib.facesByName.find(name);
    if (it != lib.facesByName.end()) return it->second;

    std::string utf8 = Cp932ToUtf8(name);
    const char* family = nullptr;
    for (const FaceAlias& alias : kFaceAliases)
        if (utf8 == alias.name) family = alias.family;
    if (!family) {
        family = kDefaultFamily;
        std::fprintf(stderr, "font: no face \"%s\"; using %s\n", utf8.c_str(), family);
    }
    int index = 0;
    std::string matched;
    std::string file = MatchFamily(family, &index, &matched);
    Face* face = nullptr;
    if (file.empty()) {
        std::fprintf(stderr, "font: no font file for %s\n", family);
    } else {
        if (matched != family)
            std::fprintf(stderr, "font: %s is not installed; using %s\n", family, matched.c_str());
        face = OpenFaceFile(lib, file, index);
    }
    lib.facesByName[name] = face;
    return face;
}

int32_t RoundDiv(int64_t a, int64_t b) { return static_cast<int32_t>((2 * a + b) / (2 * b)); }

// Unicode scalar of one code page 932 character; 0 when it does not convert.
char32_t ToUnicode(Library& lib, uint32_t code) {
    if (lib.toUtf32 == reinterpret_cast<iconv_t>(-1)) {
        lib.toUtf32 = iconv_open("UTF-32LE", "CP932");
        if (lib.toUtf32 == reinterpret_cast<iconv_t>(-1)) return 0;
    }
    char in[2];
    size_t inLeft = 0;
    if (code > 0xFF) {
        in[0] = static_cast<char>(code >> 8);
        in[1] = static_cast<char>(code & 0xFF);
        inLeft = 2;
    } else {
        in[0] = static_cast<char>(code);
        inLeft = 1;
    }
    unsigned char out[8] = {};
    char* src = in;
    char* dst = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    iconv(lib.toUtf32, nullptr, nullptr, nullptr, nullptr);
    if (iconv(lib.toUtf32, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) ||
        inLeft != 0 || outLeft != sizeof(out) - 4)
        return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                 static_cast<uint32_t>(out[3]) << 24);
}

GlyphEntry RenderGlyph(Library& lib, SizedFont& font, uint32_t code) {
    GlyphEntry entry;
    char32_t cp = ToUnicode(lib, code);
    if (cp == 0 && code != 0) return entry;
    FT_Face face = font.face->face;
    if (FT_Activate_Size(font.size) != 0) return entry;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return entry;
    FT_GlyphSlot slot = face->glyph;
    int16_t advance = static_cast<int16_t>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Synthesised like the system does for faces without their own bold
        // and italic: smeared sideways, sheared; the advance stays, so
        // fixed-pitch text keeps its cells.
        if (font.bold)
            FT_Outline_EmboldenXY(&slot->outline, std::max<FT_Pos>(64, font.ppem * 64 / 24), 0);
        if (font.italic) {
            FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return entry;
    const FT_Bitmap& bitmap = slot->bitmap;
    entry.ok = true;
    entry.metrics.cellIncX = advance;
    entry.metrics.cellIncY = 0;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        entry.metrics.blackBoxX = 1;
        entry.metrics.blackBoxY = 1;
        entry.metrics.originX = 0;
        entry.metrics.originY = 0;
        return entry;
    }
    uint32_t width = bitmap.width;
    uint32_t rows = bitmap.rows;
    uint32_t stride = (width + 3) & ~3u;
    entry.metrics.blackBoxX = width;
    entry.metrics.blackBoxY = rows;
    entry.metrics.originX = slot->bitmap_left;
    entry.metrics.originY = slot->bitmap_top;
    entry.bits.assign(static_cast<size_t>(stride) * rows, 0);
    uint32_t grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (uint32_t y = 0; y < rows; ++y) {
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* dst = entry.bits.data() + static_cast<size_t>(y) * stride;
        for (uint32_t x = 0; x < width; ++x)
            dst[x] = static_cast<uint8_t>((src[x] * 16u + grays / 2) / grays);
    }
    return entry;
}

bool IsIdentity(const Mat2* m) {
    if (!m) return true;
    auto is = [](const Fixed& f, int16_t v) { return f.fract == 0 && f.value == v; };
    return is(m->m11, 1) && is(m->m12, 0) && is(m->m21, 0) && is(m->m22, 1);
}

}  // namespace

FontHandle CreateFontA(int32_t height, int32_t /*width*/, int32_t /*escapement*/,
                       int32_t /*orientation*/, int32_t weight, uint32_t italic,
                       uint32_t /*underline*/, uint32_t /*strikeOut*/, uint32_t charSet,
                       uint32_t /*outPrecision*/, uint32_t /*clipPrecision*/, uint32_t /*quality*/,
                       uint32_t pitchAndFamily, const char* faceName) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    Face* face = ResolveFace(lib, faceName);
    if (!face) return nullptr;

    int32_t cell = face->ascender + face->descender;
    int64_t ppem = 0;
    if (height > 0)
        ppem = RoundDiv(static_cast<int64_t>(height) * face->upem, cell);
    else if (height < 0)
        ppem = -static_cast<int64_t>(height);
    else
        ppem = RoundDiv(int64_t{16} * face->upem, cell);
    ppem = std::clamp<int64_t>(ppem, 1, kMaxPpem);
    bool bold = weight >= 600;
    bool slanted = italic != 0;

    SizedKey key{face, static_cast<int32_t>(ppem), bold, slanted};
    std::shared_ptr<SizedFont>& slot = lib.sized[key];
    if (!slot) {
        auto sized = std::make_shared<SizedFont>();
        sized->face = face;
        sized->ppem = static_cast<int32_t>(ppem);
        sized->bold = bold;
        sized->italic = slanted;
        if (FT_New_Size(face->face, &sized->size) != 0 || FT_Activate_Size(sized->size) != 0 ||
            FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(ppem)) != 0) {
            lib.sized.erase(key);
            return nullptr;
        }
        sized->ascent = RoundDiv(static_cast<int64_t>(face->ascender) * ppem, face->upem);
        sized->descent = RoundDiv(static_cast<int64_t>(face->descender) * ppem, face->upem);
        slot = sized;
        // Forget sizes nobody holds once there are many.
        if (lib.sized.size() > kMaxSizedFonts) {
            for (auto it = lib.sized.begin(); it != lib.sized.end();) {
                if (it->first != key && it->second.use_count() == 1)
                    it = lib.sized.erase(it);
                else
                    ++it;
            }
        }
    }
    std::shared_ptr<SizedFont> sized = lib.sized[key];

    auto* font = new FontObject;
    font->sized = sized;
    TextMetrics& tm = font->metrics;
    tm.ascent = sized->ascent;
    tm.descent = sized->descent;
    tm.height = tm.ascent + tm.descent;
    tm.internalLeading = std::max(0, tm.height - sized->ppem);
    tm.aveCharWidth = sized->ppem / 2;
    tm.maxCharWidth = sized->ppem;
    tm.weight = weight > 0 ? weight : kFwNormal;
    tm.italic = slanted ? 1 : 0;
    tm.pitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    tm.charSet = static_cast<uint8_t>(charSet);
    return font;
}

bool DeleteObject(FontHandle font) {
    if (!font) return false;
    std::lock_guard<std::mutex> lock(Lib().mutex);
    delete font;
    return true;
}

DcHandle GetDC(void* /*window*/) { return new DeviceContext; }

int ReleaseDC(void* /*window*/, DcHandle dc) {
    if (!dc) return 0;
    delete dc;
    return 1;
}

FontHandle SelectObject(DcHandle dc, FontHandle font) {
    if (!dc) return nullptr;
    FontHandle old = dc->selected;
    dc->selected = font;
    return old;
}

bool GetTextMetricsA(DcHandle dc, TextMetrics* out) {
    if (!dc || !dc->selected || !out) return false;
    *out = dc->selected->metrics;
    return true;
}

uint32_t GetGlyphOutlineA(DcHandle dc, uint32_t character, uint32_t format, GlyphMetrics* metrics,
                          uint32_t bufferSize, void* buffer, const Mat2* transform) {
    if (!dc || !dc->selected || !metrics) return kGdiError;
    if (format != kGgoGray4Bitmap && format != kGgoMetrics) return kGdiError;
    if (!IsIdentity(transform)) return kGdiError;
    if (character >= 0xFFFFFF00u) character &= 0xFF;  // a sign-extended single byte
    if (character > 0xFFFF) return kGdiError;

    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    SizedFont& font = *dc->selected->sized;
    auto it = font.glyphs.find(character);
    if (it == font.glyphs.end()) {
        if (font.glyphs.size() >= kMaxGlyphsPerFont) font.glyphs.clear();
        it = font.glyphs.emplace(character, RenderGlyph(lib, font, character)).first;
    }
    const GlyphEntry& glyph = it->second;
    if (!glyph.ok) return kGdiError;
    *metrics = glyph.metrics;
    if (format == kGgoMetrics) return 0;
    uint32_t size = static_cast<uint32_t>(glyph.bits.size());
    if (!buffer || bufferSize == 0) return size;
    if (bufferSize < size) return kGdiError;
    if (size) std::memcpy(buffer, glyph.bits.data(), size);
    return size;
}

std::string FontFileForFace(const char* faceName) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    Face* face = ResolveFace(lib, faceName);
    return face ? face->file : std::string();
}

}  // namespace platform
