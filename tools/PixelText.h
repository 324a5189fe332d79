// A 3 x 5 pixel font for labelling generated sample pictures, so that each
// picture shows on screen what it stands for.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// Five rows of three '0'/'1' cells for capitals, digits and a little
// punctuation (lower case is drawn as capitals, anything else blank).
const char* PixelGlyph(char c);

// The least scale of text a player reads: the font at 2 is 10 pixels high,
// which reads at the window's 640 x 480 without a closer look (at 1 it is 5).
// Sample pictures are drawn at their own size, so this is the height on the
// screen too.
inline constexpr int kReadableTextScale = 2;

// Throws std::invalid_argument for text below the readable scale.
void CheckReadableText(const std::string& text, int scale);

// Pixel width of text drawn at scale.
int PixelTextWidth(const std::string& text, int scale);

// Draws text into pixels (width x height, any pixel type) with its top-left
// at (x, y), each font pixel scale x scale; pixels outside are skipped.
// Throws std::invalid_argument below kReadableTextScale.
template <class T>
void DrawPixelText(std::vector<T>& pixels, int width, int height, int x, int y,
                   const std::string& text, T ink, int scale) {
    CheckReadableText(text, scale);
    int pen = x;
    for (char ch : text) {
        const char* g = PixelGlyph(ch);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (g[row * 3 + col] != '1') continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = pen + col * scale + dx, py = y + row * scale + dy;
                        if (px >= 0 && py >= 0 && px < width && py < height)
                            pixels[static_cast<size_t>(py) * width + px] = ink;
                    }
            }
        pen += 4 * scale;
    }
}

}  // namespace tools
