// Pattern files, both variants in both games' layouts, and the earlier fighters' own records:
// parse, then walk every action's chain and every frame's boxes, checking the links and counts
// the objects rely on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/battle/Pattern.h"
#include "earlier/battle/CharacterPattern.h"

namespace {

template <class Frame>
void CheckFrame(const Frame& f) {
    if (f.attackBoxEdges.size() != f.attackBoxes.size()) __builtin_trap();
    if ((f.frameFlags & kFrameHurtFromAttackBoxes) && f.hurtBoxes != f.attackBoxes)
        __builtin_trap();
    if ((f.renderType == kRenderBlended) != static_cast<bool>(f.blend)) __builtin_trap();
}

template <class Map, class Queue>
void CheckChains(const Map& map, const Queue& queue) {
    for (const auto& [id, first] : map) {
        if (!first || first->previous) __builtin_trap();
        auto* s = first;
        size_t steps = 0;
        do {
            if (!s->next || (s != first && s->next != first && s->next->previous != s))
                __builtin_trap();
            s = s->next;
            if (++steps > queue.size()) __builtin_trap();
        } while (s != first);
    }
}

void ParseAs(const uint8_t* data, size_t size, PatternFormat format) {
    {
        SequenceMap map;
        CharacterSequenceQueue queue;
        TextureList textures{1, 2};
        std::string error;
        size_t loads = 0;
        LoadCharacterPatternBytes(
            data, size, "f",
            [&](const std::string&) { return static_cast<ManagedHandle>(++loads); }, map, queue,
            textures, &error, format);
        if (textures.size() != 2 + loads) __builtin_trap();
        CheckChains(map, queue);
        for (const CharacterPatternData& s : queue)
            for (const CharacterFrameData& f : s.frames) CheckFrame(f);
    }
    {
        PatternFileHeader header;
        std::string error;
        if (ReadPatternHeader(data, size, &header, &error, format)) {
            EffectSequenceMap map;
            EffectSequenceQueue queue;
            ReadEffectPatternRecords(data, size, header, map, queue);
            CheckChains(map, queue);
        }
    }
}

void ParseAsEarlierFighter(const uint8_t* data, size_t size) {
    dorna::SequenceMap map;
    dorna::SequenceStore store;
    TextureList textures;
    std::string error;
    dorna::LoadFighterPatternBytes(data, size, "f", nullptr, map, store, textures, &error);
    CheckChains(map, store);
    for (const dorna::CharacterPatternData& s : store)
        for (const dorna::CharacterFrameData& f : s.frames) CheckFrame(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseAs(data, size, PatternFormat::Later);
    ParseAs(data, size, PatternFormat::Earlier);
    ParseAsEarlierFighter(data, size);
    return 0;
}
