// What every test program's entry does around its game's wiring: headless
// video and silent audio unless the caller chose drivers, then every test,
// none of which may write into the folder the program runs in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/AppWindow.h"
#include "tests/main/FolderWatch.h"

namespace testentry {

inline int RunAllTests(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software rasteriser starts a worker per core in every test program;
    // a few are plenty for 640x480 and keep parallel runs light.
    setenv("LP_NUM_THREADS", "2", 0);
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code ec;
    auto* watch = new FolderWatch(std::filesystem::current_path(ec));
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);  // gtest owns it
    int result = RUN_ALL_TESTS();
    for (const std::string& failure : watch->Failures()) {
        std::fprintf(stderr, "[  FAILED  ] %s\n", failure.c_str());
        result = 1;
    }
    // SDL and the GL driver end here, so the driver's worker threads are
    // joined before the process exits (the leak checker stops every thread).
    platform::ShutdownWindowSystem();
    return result;
}

}  // namespace testentry
