// The AI tool's view of the game over a memory image built from the input
// (tests/fuzz/MemoryImage.h): every read the tool makes, with the controlled
// side's deck read from a profile file the input also gives. Whatever the
// pointers, counts and indexes say, the lists stay within their bounds and
// the deck is a file's deck.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aitool/AiSettings.h"
#include "aitool/GameMemory.h"
#include "tests/fuzz/MemoryFile.h"
#include "tests/fuzz/MemoryImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static fuzz::MemoryFile profile = [] {
        fuzz::MemoryFile f("fuzz_game_memory");
        f.LinkInFolder({"profile/p.dat"});
        return f;
    }();
    const size_t profileSize = std::min<size_t>(data[1] | size_t{data[2]} << 8, size - 3);
    profile.Set(data + 3, profileSize);
    memfuzz::Image image(data, size, 3 + profileSize);

    aitool::AiSettings settings;
    settings.SetDefaults();
    if (data[0] & 1) settings.Set("default", "Player", "2");
    aitool::GameView view(settings, &image);
    uint8_t scene = 0;
    view.ReadScene(&scene);
    view.ReadBattleState();
    for (int side = 0; side < 2; ++side) {
        if (view.objects[side].size() > 256) __builtin_trap();
        for (const aitool::ObjectInfo& o : view.objects[side])
            if (o.boxes.size() != (o.boxCount >= 1 && o.boxCount <= 15 ? o.boxCount : 0))
                __builtin_trap();
        for (int32_t i = -1; i <= 12; ++i) {
            const int32_t level = view.ReadSkillLevel(side, i);
            if (level < -1 || level > 255 || ((i < 0 || i > 11) && level != -1)) __builtin_trap();
        }
        for (int32_t slot = -1; slot <= 5; ++slot) {
            view.ReadCardId(side, slot);
            view.ReadCardCostWeather(side, slot);
        }
        for (int32_t kind = -1; kind <= 11; ++kind) view.ReadSpecialData(side, kind);
        const auto count = static_cast<int32_t>(view.objects[side].size());
        if (view.ObjectAt(side, -1) || view.ObjectAt(side, count)) __builtin_trap();
        for (int32_t n = 0; n < count; ++n) view.ObjectAt(side, n);
        for (int32_t n = 0; n < 4; ++n) view.OptionObjectAt(side, n);
        if (view.ReadProfileName(side).size() > 20) __builtin_trap();
        uint32_t keys[10];
        view.ReadKeyConfig(side, keys);
    }
    view.CanUseFirstCard();
    uint32_t words[2];
    view.ReadInputSources(words);

    std::vector<int32_t> deck;
    {
        const fuzz::MemoryFile::InFolder inFolder(profile);
        deck = view.ReadDeckList(".");
    }
    if (!deck.empty()) {
        if (deck.back() != -1 || deck.size() > 256) __builtin_trap();
        for (size_t i = 0; i + 1 < deck.size(); ++i)
            if (deck[i] < 0 || deck[i] > 0xFFFF) __builtin_trap();
    }
    return 0;
}
