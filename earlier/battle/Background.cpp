#include "earlier/battle/Background.h"

#include "common/battle/StageBackgrounds.h"

namespace dorna {

StageBackgroundRule StageBackgroundOf(int32_t stageId) {
    switch (stageId) {
        case 2: return {StageBackground::BG02, 2, 0};
        case 4: return {StageBackground::BG04, 4, 0};
        case 16: return {StageBackground::BG16, 16, 0};
        case 1:
        case 3:
        case 5:
        case 6:
        case 14:
        case 18: return {StageBackground::Common, stageId, 0};
        case 10:
        case 11:
        case 12:
        case 13:
        case 15:
        case 17: return {StageBackground::Common, stageId, 86};
        default: return {StageBackground::Common, 0, 0};
    }
}

::BackgroundBase* CreateBackground(int32_t stageId) {
    const StageBackgroundRule rule = StageBackgroundOf(stageId);
    switch (rule.kind) {
        case StageBackground::BG02: return new ::BG02();
        case StageBackground::BG04: return new ::BG04();
        case StageBackground::BG16: return new ::BG16();
        case StageBackground::Common: break;
    }
    return new ::BGCommon(rule.tileStage, rule.yOffset, kTileNamesNumbered);
}

}  // namespace dorna
