// What both games' title-frame runners share: the command line, a frame
// clock for the title's scene animation, and the loop that updates, draws and
// presents the title frame by frame on the software rasteriser and prints a
// hash of every frame's picture (writing chosen frames as bitmaps). Two
// builds that print the same lines show the same pictures.
#pragma once

#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "tests/battlerun/RunnerDraw.h"

namespace titleframes {

struct Arguments {
    std::string gameDir;
    uint32_t frames = 900;
    std::map<uint32_t, std::string> bitmaps;  // frame -> path (absolute)
};

// -1 to go on, else the exit status.
inline int Parse(int argc, char** argv, const char* program, const char* usage, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--frames" && i + 1 < argc) {
            args->frames = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--bmp" && i + 2 < argc) {
            const uint32_t frame = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
            args->bitmaps[frame] = std::filesystem::absolute(argv[++i]).string();
        } else if (args->gameDir.empty() && a.rfind("--", 0) != 0) {
            args->gameDir = a;
        } else {
            std::fputs(usage, stderr);
            return runner::Fail(program, "unknown or incomplete argument: " + a);
        }
    }
    if (args->gameDir.empty()) {
        std::fputs(usage, stderr);
        return runner::Fail(program, "no game folder");
    }
    if (args->frames == 0) return runner::Fail(program, "--frames must be at least 1");
    return -1;
}

// The title's scene animation reads this clock: 16 ms a frame, so that its
// intro moves with the frames and not with the machine.
inline uint32_t g_frameMs = 0;
inline uint32_t FrameClockMs() { return g_frameMs; }

// FNV-1a over the frame's pixels.
inline uint64_t HashPixels(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : pixels)
        for (int i = 0; i < 4; ++i) h = (h ^ ((p >> (8 * i)) & 0xFF)) * 1099511628211ull;
    return h;
}

// Runs the frames: before each, step(frame) sets what the player would have
// done by then; then the scene's update, its draw and a present. Prints
// "FRAME HASH" per frame. Returns the exit status.
inline int Run(const char* program, const Arguments& args, IScene& title,
               const std::function<void(uint32_t)>& step) {
    for (uint32_t frame = 0; frame < args.frames; ++frame) {
        g_frameMs = 16 * frame;
        step(frame);
        title.Update();
        if (!title.Draw())
            return runner::Fail(program, "frame " + std::to_string(frame) + " not drawn");
        g_frameReady = 1;
        TryPresentFrame();
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        if (!g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h))
            return runner::Fail(program, "cannot read the back buffer");
        std::printf("%u %016" PRIx64 "\n", frame, HashPixels(pixels));
        if (auto it = args.bitmaps.find(frame); it != args.bitmaps.end())
            if (const int status = runner::WriteFrame(program, it->second); status != 0)
                return status;
    }
    return 0;
}

}  // namespace titleframes
