#include "earlier/battle/CharacterEx.h"

#include "earlier/battle/ICharacterObjectManager.h"

namespace dorna {

CharacterEx::~CharacterEx() = default;

CharacterObject* CharacterEx::SpawnObject(int32_t action, float sx, float sy, int32_t f, int32_t l,
                                          const float* parameters, int32_t count) {
    if (!objectManager) return nullptr;
    return objectManager->CreateObject(nullptr, this, static_cast<int16_t>(action), sx, sy,
                                       static_cast<int8_t>(f), static_cast<int8_t>(l), parameters,
                                       count);
}

}  // namespace dorna
