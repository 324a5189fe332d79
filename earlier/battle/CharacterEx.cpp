#include "earlier/battle/CharacterEx.h"

namespace dorna {

CharacterEx::~CharacterEx() = default;

}  // namespace dorna
