// Effect pattern files as the effect managers load them, then every action
// played by a battle effect for a while: navigation and the per-id rules
// must stay inside the sequences whatever chains, frame counts and indexes
// the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/BattleEffect.h"
#include "common/battle/ObjectSeam.h"
#include "engine/MathUtil.h"

namespace {

CEffectManager<EffectObject>* g_manager = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CEffectManager<EffectObject> manager;
    size_t loads = 0;
    std::string error;
    LoadEffectPatternBytes(
        data, size, "data/effect/",
        [&](const std::string&) { return static_cast<ManagedHandle>(++loads); }, manager.Textures(),
        manager.Sequences(), manager.SequenceQueue(), &error);
    if (manager.Textures().size() != loads) __builtin_trap();

    g_manager = &manager;
    g_objectSeam.spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                                        AnimationObject* owner) {
        // Only ids the file holds, as the game's data guarantees.
        if (!g_manager->Sequences().count(id) || g_manager->Objects().size() > 2000)
            return static_cast<EffectObject*>(nullptr);
        return g_manager->CreateObject(id, x, y, facing, layer, owner);
    };
    SeedRandom(static_cast<uint32_t>(size));
    for (const auto& [id, first] : manager.Sequences()) {
        (void)first;
        if (id != static_cast<int16_t>(id)) continue;  // action ids are 16-bit
        EffectObject* e = manager.CreateObject(id, 100.0f, 50.0f, 1, 1, nullptr);
        e->SelectSequence(id & 0x7FFF);
        e->PreviousSequence();
        e->PreviousFrame();
        e->SetFrame(id);
        e->RestartSequence();
        if (manager.Objects().size() > 64) break;
    }
    for (int tick = 0; tick < 200 && !manager.Objects().empty(); ++tick) manager.Update();
    manager.Clear();
    g_objectSeam.spawnBattleEffect = nullptr;
    g_manager = nullptr;
    return 0;
}
