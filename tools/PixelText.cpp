#include "tools/PixelText.h"

namespace tools {

const char* PixelGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // clang-format off
    static const char* const kLetters[26] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111",
    };
    static const char* const kDigits[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
    };
    // clang-format on
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    switch (c) {
        case '_': return "000000000000111";
        case '.': return "000000000000010";
        case '-': return "000000111000000";
        case '/': return "001001010100100";
        case ':': return "000010000010000";
        case '?': return "111001011000010";
        case '<': return "001010100010001";
        case '>': return "100010001010100";
        case '^': return "010101000000000";
        default: return "000000000000000";
    }
}

void CheckReadableText(const std::string& text, int scale) {
    if (scale < kReadableTextScale && !text.empty())
        throw std::invalid_argument("text \"" + text + "\" below the readable scale");
}

int PixelTextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

}  // namespace tools
