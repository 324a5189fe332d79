#include "engine/ShellServices.h"

#include <atomic>

ShellServices g_shellServices;

namespace {
std::atomic<bool> g_earlierGameDataMissing{false};
}

void SetEarlierGameDataMissing(bool missing) { g_earlierGameDataMissing = missing; }

bool IsEarlierGameDataMissing() { return g_earlierGameDataMissing; }
