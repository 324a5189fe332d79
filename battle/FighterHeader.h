// What a fighter's header stands on: the action code's vocabulary
// (`CharacterEx.h`), the object shorthand (`CharacterObject.h`), action
// dispatch tables (`ActionTable.h`), the families of steps a fighter
// declares with one line (`FighterSteps.h`) and the object managers. A
// fighter's header declares its fighter class and its object class; each content area
// has its own file and its own block in the classes, whose slots are
// declared in the header and defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/ActionTable.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/FighterSteps.h"
#include "common/battle/ObjectManager.h"
