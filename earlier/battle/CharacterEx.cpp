#include "earlier/battle/CharacterEx.h"

#include "earlier/battle/ICharacterObjectManager.h"
#include "engine/MathUtil.h"

namespace dorna {

CharacterEx::~CharacterEx() = default;

CharacterObject* CharacterEx::SpawnObject(int32_t action, float sx, float sy, int32_t f, int32_t l,
                                          const float* parameters, int32_t count) {
    if (!objectManager) return nullptr;
    return objectManager->CreateObject(nullptr, this, static_cast<int16_t>(action), sx, sy,
                                       static_cast<int8_t>(f), static_cast<int8_t>(l), parameters,
                                       count);
}

void CharacterEx::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                        int8_t layer) {
    SpawnAt(id, Ahead(dx), y + dy, values, layer);
}

void CharacterEx::SpawnAt(int16_t id, float px, float py, std::initializer_list<float> values,
                          int8_t layer, int8_t f) {
    SpawnObject(id, px, py, f != 0 ? f : facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void CharacterEx::ScatterStep(int16_t& n, float a, float v) {
    const float px = x + static_cast<float>(facing) * static_cast<float>(n + 1) * 20.0f;
    SpawnAt(807, px, y, {a, v, 0.0f});
    SpawnAt(801, px, y, {static_cast<float>(RandomUInt32() % 360), 0.0f, 1.0f});
    if (n == 1) {
        PlayCharacterSe(0);
        ConsumeSpirit(200, 120);
    }
    ++n;
}

}  // namespace dorna
