// Constants Bexla's content files share.
#pragma once

#include <cstdint>

#include "earlier/battle/FighterContent.h"

namespace dorna::bexla {

using namespace content;

// The flash of a charged (held) attack.
constexpr int32_t kChargeFlash = 62;

}  // namespace dorna::bexla
