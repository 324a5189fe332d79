// The earlier game's stage-id-to-background rule: which background class
// and which tile pictures a stage id shows. The classes themselves are the
// shared ones.
#pragma once

#include <cstdint>

#include "common/battle/Background.h"

namespace dorna {

enum class StageBackground : int32_t { Common, BG02, BG04, BG16 };

struct StageBackgroundRule {
    StageBackground kind;
    int32_t tileStage;  // the stage whose tile pictures load
    int32_t yOffset;    // added to every tile's pivot y
};

// Stages 2, 4 and 16 have classes of their own; 1, 3, 5, 6, 14 and 18 are
// plain; 10 to 13, 15 and 17 are plain and 86 higher; any other id shows
// stage 0's tiles.
StageBackgroundRule StageBackgroundOf(int32_t stageId);

// The background object of a stage id (runs on the stage loader thread too).
::BackgroundBase* CreateBackground(int32_t stageId);

}  // namespace dorna
