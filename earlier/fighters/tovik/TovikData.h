// Constants Tovik's content files share.
#pragma once

#include "earlier/battle/FighterContent.h"

namespace dorna::tovik {

using namespace content;

}  // namespace dorna::tovik
