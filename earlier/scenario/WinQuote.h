// The earlier game's win quote, which its versus battle plays after a
// decided match (g_battleManagerHooks.createWinQuote).
#pragma once

#include "common/scenario/WinQuotePlayer.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/scenario/ScenarioData.h"

namespace dorna {

// Each quote starts over on the game's menu input as it is then.
class WinQuoteScenario : public WinQuotePlayer<IWinQuoteScenario, CScenarioData> {
public:
    void Reset() override;
};

}  // namespace dorna
