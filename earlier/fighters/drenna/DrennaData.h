// Constants and small helpers Drenna's content files share.
#pragma once

#include <cstdint>

#include "earlier/battle/FighterContent.h"

namespace dorna::drenna {

using namespace content;

constexpr float F(int32_t v) { return static_cast<float>(v); }

}  // namespace dorna::drenna
