#include "earlier/shell/AiView.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"

namespace dorna {

namespace {

constexpr uintptr_t kBase = 0x006E0000;
// The fixed globals lie below 0x006EE000; the records of battles follow.
constexpr size_t kSize = 0x120000;
constexpr uint32_t kScene = 0x006ECE7C, kBattleManager = 0x006E6244, kFrame = 0x006E6238;
constexpr uint32_t kInputSource[2] = {0x006E62DC, 0x006E62E0};
constexpr uint32_t kKeyConfig[2] = {0x006E6598, 0x006E6940};
constexpr uint32_t kProfileName[2] = {0x006E6578, 0x006E68B4};
// The low halves of the addresses of the objects that feed a side, as the
// reader tells the keyboard from the rest.
constexpr uint32_t kKeyboardSource = 0x6300, kOtherSource = 0xF310;

bool g_mapped = false;

void Write(uint32_t address, const void* data, size_t n) {
    if (!g_mapped) return;
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), data, n);
}

template <class T>
void Put(uint32_t address, T value) {
    Write(address, &value, sizeof value);
}

}  // namespace

bool MapAiView() {
    if (g_mapped) return true;
    void* at = mmap(reinterpret_cast<void*>(kBase), kSize, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (at != reinterpret_cast<void*>(kBase)) {
        if (at != MAP_FAILED) munmap(at, kSize);
        std::fprintf(stderr,
                     "dorna: the AI player's view is not available (its addresses are taken)\n");
        return false;
    }
    g_mapped = true;
    return true;
}

bool AiViewMapped() { return g_mapped; }

void PublishScene(int32_t scene) {
    const uint8_t id = static_cast<uint8_t>(scene);
    // The scene's change is the last write readers see.
    std::atomic_thread_fence(std::memory_order_release);
    Put<uint8_t>(kScene, id);
}

void PublishProfiles() {
    for (int side = 0; side < 2; ++side) {
        const PlayerProfile* p = GetPlayerProfile(side);
        const KeyConfig& k = p->keyboard;
        const int32_t keys[10] = {k.up,         k.down,       k.left,       k.right,
                                  k.buttons[0], k.buttons[1], k.buttons[2], k.buttons[3],
                                  k.buttons[4], k.buttons[5]};
        for (uint32_t i = 0; i < 10; ++i)
            Put<uint32_t>(kKeyConfig[side] + 4 * i, static_cast<uint32_t>(keys[i]));
        char name[20] = {};
        const std::string& file = p->FileName();
        const std::string stem = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
        std::memcpy(name, stem.data(), std::min(stem.size(), sizeof name - 1));
        Write(kProfileName[side], name, sizeof name);
        Put<uint32_t>(kInputSource[side], p->device == 0xFF ? kKeyboardSource : kOtherSource);
    }
}

void PublishNoBattle() {
    Put<uint32_t>(kBattleManager, 0);
    Put<uint32_t>(kFrame, 0);
}

}  // namespace dorna
