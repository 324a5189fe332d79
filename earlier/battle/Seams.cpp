#include "earlier/battle/Seams.h"

namespace dorna {

CharacterSeam g_characterSeam;
int32_t g_difficulty = 0;

}  // namespace dorna
