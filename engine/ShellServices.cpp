#include "engine/ShellServices.h"

#include <atomic>

#include "engine/SeamLog.h"

ShellServices g_shellServices;

std::vector<const char*> EmptyEntries(const ShellServices& s) {
    // A new entry must be named below as well.
    static_assert(sizeof(ShellServices) == 6 * sizeof(void*));
    std::vector<const char*> empty;
    if (!s.initGameData) empty.push_back("initGameData");
    if (!s.shutdownGameData) empty.push_back("shutdownGameData");
    if (!s.updateInputsAndMenus) empty.push_back("updateInputsAndMenus");
    if (!s.drawScreenOverlay) empty.push_back("drawScreenOverlay");
    if (!s.startLoaderJob) empty.push_back("startLoaderJob");
    if (!s.createScene) empty.push_back("createScene");
    return empty;
}

void LogEmptyShellServices() {
    LogEmptySeamEntries("ShellServices", EmptyEntries(g_shellServices));
}

namespace {
std::atomic<bool> g_earlierGameDataMissing{false};
}

void SetEarlierGameDataMissing(bool missing) { g_earlierGameDataMissing = missing; }

bool IsEarlierGameDataMissing() { return g_earlierGameDataMissing; }
