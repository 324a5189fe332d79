// The fighters' own objects (projectiles and helpers) as the hit check sees
// them: attack objects kept in a fighter's object manager. The least
// declaration until the character objects are built out.
#pragma once

#include "battle/AttackObject.h"
#include "battle/ObjectManager.h"

class CharacterObject : public AttackObject, public CObjectBase {};
