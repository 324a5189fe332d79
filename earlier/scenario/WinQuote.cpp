#include "earlier/scenario/WinQuote.h"

#include "common/Input.h"

namespace dorna {

void WinQuoteScenario::Reset() { data.Init(GetMenuInput()); }

}  // namespace dorna
