// Drenna's spell cards, system cards, scripted and story actions.
#include "earlier/fighters/drenna/Drenna.h"

namespace dorna {

bool Drenna::SpellCardBuilt(int16_t) { return false; }

bool Drenna::UpdateSpellCard() { return false; }

}  // namespace dorna
