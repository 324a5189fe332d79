// Constants Zimora's content files share.
#pragma once

#include <cstdint>

#include "earlier/battle/FighterContent.h"

namespace dorna::zimora {

using namespace content;

// The flash of a held attack.
constexpr int32_t kHeldFlash = 62;

// The ribbon-trail shape of her objects.
constexpr int16_t kTrailShape = 991;

}  // namespace dorna::zimora
