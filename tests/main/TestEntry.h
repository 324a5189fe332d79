// What every test program's entry does around its game's wiring: headless
// video and silent audio unless the caller chose drivers, then every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AppWindow.h"

namespace testentry {

inline int RunAllTests(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software rasteriser starts a worker per core in every test program;
    // a few are plenty for 640x480 and keep parallel runs light.
    setenv("LP_NUM_THREADS", "2", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // SDL and the GL driver end here, so the driver's worker threads are
    // joined before the process exits (the leak checker stops every thread).
    platform::ShutdownWindowSystem();
    return result;
}

}  // namespace testentry
