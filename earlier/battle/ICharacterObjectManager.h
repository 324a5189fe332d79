// What a fighter of the earlier game sees of its projectile manager, and the
// manager itself: the fighters' pool both games share, on this game's object
// layout (objects attack for an AttackObject source and carry float creation
// parameters). The fighter owns its manager.
#pragma once

#include "common/battle/ObjectManager.h"

namespace dorna {

class AttackObject;
class Character;
class CharacterObject;

// CreateObject (parent null for the fighter's own objects; the object's
// StartAction has run), Clear, UpdateStatus, Update, Draw (one layer),
// DrawShadows, DrawDebugBoxes, ReplaceTarget (every object aimed at the old
// opponent takes the new one) and GetObjectList (live, in creation order).
using ICharacterObjectManager =
    ::TCharacterObjectManagerInterface<Character, CharacterObject, AttackObject, float>;

// The manager of fighter C with projectile class CObj (CharacterObject.h).
template <class C, class CObj>
using CharacterObjectManager =
    ::CharacterObjectManager<C, CObj, CharacterObject, Character, AttackObject, float>;

}  // namespace dorna
