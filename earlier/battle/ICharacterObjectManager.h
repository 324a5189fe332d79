// What a fighter of the earlier game sees of its projectile manager. The
// per-fighter managers implement it; the fighter owns its manager.
#pragma once

#include <cstdint>
#include <list>

namespace dorna {

class AttackObject;
class Character;
class CharacterObject;

class ICharacterObjectManager {
public:
    virtual ~ICharacterObjectManager() = default;
    // A new object of the fighter (parent null for the fighter's own), its
    // StartAction already run; null when the pool has none.
    virtual CharacterObject* CreateObject(CharacterObject* parent, AttackObject* source,
                                          int16_t action, float x, float y, int8_t facing,
                                          int8_t layer, const float* parameters,
                                          int32_t parameterCount) = 0;
    // Releases every object.
    virtual void Clear() = 0;
    virtual void UpdateStatus() = 0;
    virtual void Update() = 0;
    // The objects of one layer.
    virtual void Draw(int32_t layer) = 0;
    virtual void DrawShadows() = 0;
    virtual void DrawDebugBoxes() = 0;
    // Every object aimed at `from` takes `to` as its opponent.
    virtual void ReplaceTarget(Character* from, Character* to) = 0;
    // The live objects, in creation order.
    virtual const std::list<CharacterObject*>& GetObjectList() const = 0;
};

}  // namespace dorna
