// What both games' headless runners do with the graphics: start them for
// --draw and write the last drawn frame for --frame.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "tests/battlerun/RunnerCommon.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"

namespace runner {

// Starts the graphics when the run draws, with the states the game's start-up
// leaves before any scene draws. -1 to go on, else the exit status.
inline int StartDrawing(const char* program, bool draw) {
    if (!draw) return -1;
    std::string error;
    if (!fixtures::StartGraphics(&error))
        return Fail(program, "cannot start the graphics: " + error);
    ApplyRendererDefaults();
    return -1;
}

// Writes the back buffer as a bitmap; 0, or the error status after its line.
inline int WriteFrame(const char* program, const std::string& path) {
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h);
    const std::vector<uint8_t> bmp =
        tools::EncodeBitmap32(static_cast<int>(w), static_cast<int>(h), pixels);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    return out ? 0 : Fail(program, "cannot write the frame: " + path);
}

}  // namespace runner
