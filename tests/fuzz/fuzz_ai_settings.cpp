// The AI tool's settings files: any bytes as each of its three files, loaded
// over the defaults as the tool loads them (as the second of two copies too),
// then the startup script's name expanded for fighters picked by the input.
// Stored texts stay within their limit, keys stay unique, and an expanded
// name keeps no placeholder.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "aitool/AiSettings.h"
#include "aitool/LuaHost.h"
#include "aitool/Tool.h"
#include "tests/fuzz/MemoryFile.h"

namespace {

void CheckStore(const aitool::AiSettings& settings) {
    std::set<std::string> keys;
    for (const aitool::AiSettings::Entry& e : settings.Entries()) {
        if (e.section.size() > 255 || e.key.size() > 255 || e.value.size() > 255 ||
            !keys.insert(e.key).second)
            __builtin_trap();
        const std::optional<std::string> value = settings.Get(e.key);
        if (!value || *value != e.value) __builtin_trap();
        settings.Number(e.key, -1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file = [] {
        fuzz::MemoryFile f("fuzz_ai_settings");
        f.LinkInFolder({"VekAddr.ini", "dorna_ai.ini", "dev.ini"});
        return f;
    }();
    file.Set(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    aitool::AiSettings one;
    const int stored = one.ReadText(text);
    if (stored < -2 || (stored >= 0 && one.Entries().size() > static_cast<size_t>(stored)))
        __builtin_trap();
    CheckStore(one);

    static aitool::AiSettings settings;
    static aitool::AiTool tool(settings);
    static aitool::LuaHost host(tool);
    {
        const fuzz::MemoryFile::InFolder inFolder(file);
        aitool::LoadSettings(settings, "", size % 2 ? 2 : 1);
    }
    CheckStore(settings);
    const int64_t player = settings.Number("Player", 1);
    if (size % 2 && player != 1 && player != 2) __builtin_trap();

    tool.view.me.characterId = size > 0 ? static_cast<int8_t>(data[0]) : 0;
    tool.view.enemy.characterId = size > 1 ? data[1] % 17 : 0;
    const std::string name = host.ExpandName(settings.Get("StartupAI").value_or(""));
    if (name.find('%') != std::string::npos) __builtin_trap();
    return 0;
}
