// What the scripts need of the game shell (its music helpers). The shell
// owns these and fills them in its install function; unset entries do
// nothing.
#pragma once

struct ScenarioShellSeam {
    // Opens a music file without starting it; the current music fades out.
    void (*prepareBgm)(const char* path) = nullptr;
    // Null starts the stream that prepareBgm opened.
    void (*playBgm)(const char* path) = nullptr;
};

extern ScenarioShellSeam g_scenarioShellSeam;
